#pragma once

#include <cstdint>
#include <string>

#include "datacache/Structure.hpp"
#include "vrk/plugins/orv/DocumentWriter.hpp"

namespace vrk::orvdoc {

/// Appends instances to a document's text, with every value and instance attribute, and hands
/// the text to the sink whenever enough has gathered, so that a large store never stands in
/// memory as text whole. Values are read from the data cache a block at a time.
class InstanceWriter {
 public:
  InstanceWriter(std::u16string& out, const TextSink& sink) : out_(out), sink_(sink) {}

  void Write(ToInstDa& instance);
  /// Hands the text so far to the sink: always, or once enough has gathered.
  void Flush(bool always = false);

 private:
  /// Ends the instance's start tag before its first child.
  void OpenContent();
  void References(ToInstDa& instance, const DataCache::IAttributeDa& attribute, uint64_t count);
  void Column(ToInstDa& instance, const DataCache::IAttributeDa& attribute, uint64_t count);
  void InstanceAttributes(ToInstDa& instance);

  std::u16string& out_;
  const TextSink& sink_;
  bool opened_ = false;
};

}  // namespace vrk::orvdoc
