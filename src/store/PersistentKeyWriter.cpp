#include "store/PersistentKeyWriter.hpp"

#include <string>
#include <string_view>

#include "orv/IInstance.hpp"
#include "store/PersistentKeyNames.hpp"
#include "tfx/ThrowError.hpp"

namespace hv::orv {
namespace {

/// The parameter text with each double quote written as its entity, whose "&" the text writer
/// escapes once more. The reader turns the entities back, so the text's own markup, which may
/// quote its attribute values either way, comes back as it was.
std::u16string PrepareParameter(std::u16string_view parameter) {
  std::u16string prepared;
  prepared.reserve(parameter.size());
  for (const char16_t c : parameter) {
    if (c == u'"') {
      prepared += key::kQuoteEntity;
    } else {
      prepared += c;
    }
  }
  return prepared;
}

}  // namespace

AddressGroupWriter::AddressGroupWriter() {
  xml_.BeginElement(key::kAddressGroup);
  xml_.AddAttribute(key::kVersion, key::kFormatVersion);
}

void AddressGroupWriter::AddStore(IStore& store) { StartBasepoint(store); }

void AddressGroupWriter::AddInstance(IInstance& instance) {
  const tInterfacePtr<IStore> store = tInterfacePtr<IStore>::Adopt(instance.GetStore());
  // Only an instance of a store can be found again.
  if (!store) {
    ThrowError(u"cannot create persistent key for an instance without a store",
               Status::IllegalContent);
  }
  const std::u16string instanceKey = instance.GetKey();
  if (store != current_) StartBasepoint(*store);
  xml_.BeginElement(key::kAddress);
  xml_.BeginElement(key::kBasepointRef);
  xml_.AddText(key::kBasepointName);
  xml_.EndElement();
  xml_.BeginElement(key::kAbsKey);
  xml_.AddText(instanceKey);
  xml_.EndElement();
  xml_.EndElement();
}

tfx::String AddressGroupWriter::GetDocument() { return xml_.GetDocument(); }

void AddressGroupWriter::StartBasepoint(IStore& store) {
  const std::u16string name = store.GetName();
  const std::u16string type = store.GetType();
  const std::u16string parameter = PrepareParameter(store.GetParameter());
  if (current_) {
    current_.Reset();
    xml_.EndElement();
  }
  xml_.BeginElement(key::kAddressList);
  xml_.BeginElement(key::kBasepoint);
  xml_.AddAttribute(key::kName, key::kBasepointName);
  xml_.BeginElement(key::kOrvStore);
  // The document's delimiters are apostrophes: the text writer writes one in a name as its
  // entity, so a store whose name holds one is still found again.
  xml_.AddAttribute(key::kName, name);
  xml_.BeginElement(key::kType);
  xml_.AddText(type);
  xml_.EndElement();
  xml_.BeginElement(key::kParam);
  xml_.AddText(parameter);
  xml_.EndElement();
  xml_.EndElement();
  xml_.EndElement();
  current_ = tInterfacePtr<IStore>(&store);
}

}  // namespace hv::orv
