#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "orv/IFileControl.hpp"
#include "orv/InterfacePtr.hpp"
#include "tfx/CriticalSection.hpp"
#include "tfx/StringBase.hpp"
#include "values/tObject.hpp"
#include "vrk/StructurePtr.hpp"

namespace vrk {
class IFilePlugin;
}

namespace hv::orv {

/// Moves and lists the files of stores through the file interface of the plug-in of their store
/// type, so that the format that knows a store's files does the work.
///
/// Made for one store type, it always uses that type's plug-in. Made without one, it finds the
/// plug-in of each path by the path's extension ("rwf" and "rwfs" only) and keeps the last one
/// found. The plug-ins are attached to a data-cache structure of the object's own.
///
/// Lock: `lock_` serialises `Move` and `ListFiles` and guards the cached interface and extension.
class CFileControl final : public tObject<IFileControl> {
 public:
  /// -4125 when `storeType` is not empty and no file interface of it can be had; -800 when there
  /// is no memory for the object or its structure.
  static tInterfacePtr<IFileControl> Create(std::u16string_view storeType);

  /// -1007 for a progress other than 0 or a path that is not absolute, -4125 when no plug-in
  /// serves the source, -4200 with the plug-in's text when the move fails.
  void Move(std::u16string_view source, std::u16string_view destination,
            uint32_t progress) override;
  /// -1007 for a path that is not absolute, -4125 when no plug-in serves it, -4200 with the
  /// plug-in's text when listing fails.
  IContainer* ListFiles(std::u16string_view path) override;

  /// The text after the last "." of the path; empty when it has none.
  static std::u16string_view GetExtension(std::u16string_view path) noexcept;

 private:
  explicit CFileControl(std::u16string_view storeType);
  ~CFileControl() override;

  /// Attaches the plug-in of the store type to the structure and gives its file interface.
  tInterfacePtr<vrk::IFilePlugin> AttachFilePlugin(std::u16string_view storeType);
  /// The file interface for one call on `path`. Caller holds `lock_`.
  vrk::IFilePlugin& FilePluginForPath(std::u16string_view path);

  tfx::CriticalSection lock_;
  vrk::StructurePtr structure_;
  // The interface of the store type given at creation; null when none was given.
  tInterfacePtr<vrk::IFilePlugin> fixed_;
  // The interface last found by extension, and that extension: both set or both empty.
  tInterfacePtr<vrk::IFilePlugin> cached_;
  tfx::String cachedExtension_;
};

}  // namespace hv::orv
