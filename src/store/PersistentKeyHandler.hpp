#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "orv/IContainer.hpp"
#include "orv/IInstance.hpp"
#include "orv/IStore.hpp"
#include "orv/InterfacePtr.hpp"

namespace hv::orv {

class CEnvironment;

/// One attribute of a start tag, as the parser delivered it (entities resolved).
struct KeyAttribute {
  std::u16string_view name;
  std::u16string_view value;
};

/// Turns the events of one persistent key's document into the stores and instances that it
/// names. Stores are connected through the environment as their basepoints are needed: for an
/// address when it is read, for a list of basepoints alone when the list ends. Element names
/// are matched ignoring case; elements it does not know are passed over, their content read as
/// if they were not there.
///
/// One handler serves one evaluation, on the caller's thread, with the environment's lock held.
/// It owns a reference to everything it opened or found; whatever it still holds when it goes
/// is released then, so an evaluation that fails keeps nothing open.
class PersistentKeyHandler {
 public:
  PersistentKeyHandler(CEnvironment& environment, bool reuse) noexcept
      : environment_(environment), reuse_(reuse) {}

  void StartElement(std::u16string_view name, std::span<const KeyAttribute> attributes);
  void EndElement(std::u16string_view name);
  /// Text of the current element, in as many pieces as the parser likes.
  void Characters(std::u16string_view text);

  /// A new container of the stores or of the instances named, in document order; -501 when the
  /// document held no address list at all.
  tInterfacePtr<IContainer> TakeResult();

 private:
  enum class State : uint8_t {
    Document,
    AddressGroup,
    AddressList,
    Basepoint,
    Type,
    Param,
    Address,
    BasepointRef,
    AbsKey,
    Path,
  };
  enum class ResultKind : uint8_t { None, Stores, Instances };

  struct Basepoint {
    std::u16string name;
    std::u16string storeName;
    std::u16string type;
    std::u16string param;
    tInterfacePtr<IStore> store;  // connected on first use
  };
  struct Address {
    std::u16string basepointRef;
    std::u16string absKey;
    std::u16string path;
  };

  State Top() const noexcept { return states_.back(); }
  void StartInBasepoint(std::u16string_view name, std::span<const KeyAttribute> attributes);
  void StartInParam(std::u16string_view name, std::span<const KeyAttribute> attributes);
  tInterfacePtr<IStore> OpenBasepoint(const Basepoint& basepoint);
  void ResolveAddress();
  void FinishAddressList();

  CEnvironment& environment_;
  const bool reuse_;
  std::vector<State> states_{State::Document};
  std::vector<Basepoint> basepoints_;  // those of the current address list, in order
  Basepoint basepoint_;                // being read
  Address address_;                    // being read
  ResultKind kind_ = ResultKind::None;
  std::vector<tInterfacePtr<IStore>> stores_;
  std::vector<tInterfacePtr<IInstance>> instances_;
};

}  // namespace hv::orv
