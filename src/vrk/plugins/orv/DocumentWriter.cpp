/*
 * Puts a structure into document text: models first, then instances, the order the reader demands.
 * The full document goes to a sink through an `InstanceWriter`, while the two model-only forms
 * return a string and share `WriteModels` with it, so that their model text agrees.
 */
#include "vrk/plugins/orv/DocumentWriter.hpp"

#include "vrk/plugins/orv/InstanceWriter.hpp"
#include "vrk/plugins/orv/LiveInstances.hpp"
#include "vrk/plugins/orv/MarkupText.hpp"
#include "vrk/plugins/orv/ModelWriter.hpp"
#include "vrk/plugins/orv/Refusal.hpp"
#include "vrk/plugins/orv/Vocabulary.hpp"

namespace vrk::orvdoc {
namespace {

namespace el = element;
namespace at = attribute;

constexpr std::u16string_view kDeclaration = u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n";

void AppendRootStart(std::u16string& out) {
  AppendStartTag(out, 0, el::kRoot);
  AppendAttribute(out, at::kVersion, kFormatVersion);
  out += u">\n";
}

}  // namespace

void WriteStoreDocument(ToStructureDa& structure, const TextSink& sink) {
  std::u16string out(kDeclaration);
  AppendRootStart(out);
  WriteModels(out, structure);
  AppendStartTag(out, 1, el::kInstances);
  AppendAttribute(out, at::kNextId, Decimal(structure.GetNextInstanceId()));
  out += u">\n";
  // The writer works on the same `out` that holds the text so far. The end tags are therefore
  // appended to it before the last flush.
  InstanceWriter writer(out, sink);
  for (ToInstDa* instance : LiveInstances(structure)) writer.Write(*instance);
  AppendEndTag(out, 1, el::kInstances);
  AppendEndTag(out, 0, el::kRoot);
  writer.Flush(true);
}

std::u16string ModelText(const ToStructureDa& structure) {
  std::u16string out;
  WriteModels(out, structure);
  return out;
}

std::u16string ModelsDocument(const ToStructureDa& structure) {
  std::u16string out;
  AppendRootStart(out);
  WriteModels(out, structure);
  AppendEndTag(out, 0, el::kRoot);
  return out;
}

}  // namespace vrk::orvdoc
