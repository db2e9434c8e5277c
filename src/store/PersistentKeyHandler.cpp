/*
 * Runs a state machine over start tags, text and end tags: StartElement pushes a state for an
 * element it knows in that place, Characters appends to the field the state stands for, and
 * EndElement pops the state when the matching name closes. A finished basepoint joins the current
 * list, and a finished address is resolved against that list at once, so a basepoint has to
 * precede the addresses that refer to it. The end of a list opens its basepoints only if no
 * address has been read so far, then empties the list. TakeResult comes last and wraps whichever
 * kind was collected.
 */
#include "store/PersistentKeyHandler.hpp"

#include <algorithm>
#include <optional>
#include <utility>

#include "orv/IInstList.hpp"
#include "orv/INode.hpp"
#include "orv/Query.hpp"
#include "store/Environment.hpp"
#include "store/PersistentKeyNames.hpp"
#include "tfx/ThrowError.hpp"
#include "values/Container.hpp"
#include "values/ValueArray.hpp"
#include "xml/OptionReaders.hpp"
#include "xml/ToXMLScanner.hpp"

namespace hv::orv {
namespace {

using key::IsWord;

// Attribute names are compared exactly, unlike element names, so "Name" is not found as "name".
// The result points into the caller's span and is null when the attribute is absent.
const KeyAttribute* Find(std::span<const KeyAttribute> attributes, std::u16string_view name) {
  const auto found = std::ranges::find(attributes, name, &KeyAttribute::name);
  return found == attributes.end() ? nullptr : &*found;
}

// The search resumes behind the inserted text, so a replacement is not itself searched again.
// `what` must not be empty, since an empty text is found at every position.
void ReplaceAll(std::u16string& text, std::u16string_view what, std::u16string_view with) {
  for (std::size_t at = text.find(what); at != std::u16string::npos;
       at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
}

/// Older clients address the first test as "test[1]"; nodes count from 0 after "/#".
std::u16string RewriteLegacyPath(std::u16string_view path) {
  constexpr std::u16string_view kLegacyStart = u"test[1]";
  // A path shorter than the prefix fails the length test in IsWord and is returned unchanged. Only
  // the leading step is rewritten: "TEST[1]/a[2]" becomes "/#test[0]/a[2]".
  if (IsWord(path.substr(0, kLegacyStart.size()), kLegacyStart)) {
    return u"/#test[0]" + std::u16string(path.substr(kLegacyStart.size()));
  }
  return std::u16string(path);
}

/// The parameter text without its model element; none when it has none.
std::optional<std::u16string> WithoutModel(std::u16string_view parameter) {
  constexpr std::u16string_view kModel = u"model";
  const std::optional<ToXMLScanner> model =
      FindOptionElement(ToXMLScanner(parameter, false, true), kModel);
  if (!model) return std::nullopt;
  const ToXMLScanner::Extent extent = model->ElementExtent();
  // In "<model>a</model><x/>" the closing tag starts at 8, so the end is 8 + 5 + 3 = 16 and "<x/>"
  // remains.
  const std::size_t end = extent.closingTag + kModel.size() + 3;  // "</" name ">"
  std::u16string rest(parameter.substr(0, extent.tagOpen));
  rest += parameter.substr(end);
  return rest;
}

}  // namespace

void PersistentKeyHandler::StartElement(std::u16string_view name,
                                        std::span<const KeyAttribute> attributes) {
  switch (Top()) {
    case State::Document:
      if (IsWord(name, key::kAddressGroup)) states_.push_back(State::AddressGroup);
      break;
    case State::AddressGroup:
      if (IsWord(name, key::kAddressList)) states_.push_back(State::AddressList);
      break;
    case State::AddressList:
      if (IsWord(name, key::kBasepoint)) {
        const KeyAttribute* basepointName = Find(attributes, key::kName);
        // Addresses find a basepoint by this name, so one without it is refused before anything of
        // it is read.
        if (basepointName == nullptr || basepointName->value.empty()) {
          ThrowError(u"basepoint needs to have a name", Status::InvalidPersistentKey);
        }
        basepoint_.name = basepointName->value;
        states_.push_back(State::Basepoint);
      } else if (IsWord(name, key::kAddress)) {
        states_.push_back(State::Address);
      }
      break;
    case State::Basepoint:
      StartInBasepoint(name, attributes);
      break;
    case State::Param:
      StartInParam(name, attributes);
      break;
    case State::Address:
      if (IsWord(name, key::kBasepointRef)) {
        states_.push_back(State::BasepointRef);
      } else if (IsWord(name, key::kAbsKey)) {
        states_.push_back(State::AbsKey);
      } else if (IsWord(name, key::kPath)) {
        states_.push_back(State::Path);
      }
      break;
    case State::Type:
    case State::BasepointRef:
    case State::AbsKey:
    case State::Path:
      break;
  }
}

void PersistentKeyHandler::StartInBasepoint(std::u16string_view name,
                                            std::span<const KeyAttribute> attributes) {
  // The store element gets no state of its own: its type and param children arrive while Basepoint
  // is still on top, and its end tag is passed over there.
  if (IsWord(name, key::kOrvStore) || IsWord(name, key::kOrvSource)) {
    if (const KeyAttribute* storeName = Find(attributes, key::kName)) {
      basepoint_.storeName = storeName->value;
    }
  } else if (IsWord(name, key::kType)) {
    states_.push_back(State::Type);
  } else if (IsWord(name, key::kParam)) {
    states_.push_back(State::Param);
  }
}

// A parameter text written as markup inside `param` is taken back as text. Attribute values
// come as the parser resolved them and go between apostrophes.
void PersistentKeyHandler::StartInParam(std::u16string_view name,
                                        std::span<const KeyAttribute> attributes) {
  // Together with EndElement this writes an empty element as a pair of tags: <a b="1"/> comes back
  // as <a b='1'></a>.
  std::u16string& param = basepoint_.param;
  param += u'<';
  param += name;
  for (const KeyAttribute& attribute : attributes) {
    param += u' ';
    param += attribute.name;
    param += u"='";
    param += attribute.value;
    param += u'\'';
  }
  param += u'>';
}

void PersistentKeyHandler::EndElement(std::u16string_view name) {
  switch (Top()) {
    case State::AddressList:
      if (IsWord(name, key::kAddressList)) {
        FinishAddressList();
        states_.pop_back();
      }
      break;
    case State::Basepoint:
      if (IsWord(name, key::kBasepoint)) {
        // The exchange leaves an empty basepoint behind, which the next one needs because
        // Characters only appends.
        basepoints_.push_back(std::exchange(basepoint_, Basepoint{}));
        states_.pop_back();
      }
      break;
    case State::Type:
      if (IsWord(name, key::kType)) states_.pop_back();
      break;
    case State::Param:
      if (IsWord(name, key::kParam)) {
        states_.pop_back();
      } else {
        // Inside param, an end tag of another name belongs to the parameter's own markup and is
        // kept as text.
        basepoint_.param += u"</";
        basepoint_.param += name;
        basepoint_.param += u'>';
      }
      break;
    case State::Address:
      if (IsWord(name, key::kAddress)) {
        states_.pop_back();
        ResolveAddress();
      }
      break;
    case State::BasepointRef:
      if (IsWord(name, key::kBasepointRef)) states_.pop_back();
      break;
    case State::AbsKey:
      if (IsWord(name, key::kAbsKey)) states_.pop_back();
      break;
    case State::Path:
      if (IsWord(name, key::kPath)) states_.pop_back();
      break;
    // Neither state is popped. Document at the bottom keeps the stack from running empty, so Top()
    // can read its last entry without a test.
    case State::Document:
    case State::AddressGroup:
      break;
  }
}

void PersistentKeyHandler::Characters(std::u16string_view text) {
  switch (Top()) {
    case State::Type:
      basepoint_.type += text;
      break;
    case State::Param:
      basepoint_.param += text;
      break;
    case State::BasepointRef:
      address_.basepointRef += text;
      break;
    case State::AbsKey:
      address_.absKey += text;
      break;
    case State::Path:
      address_.path += text;
      break;
    // Text between the elements, such as line breaks and indentation, belongs to no field and is
    // dropped.
    default:
      break;
  }
}

// A parameter text with a model element asks for a new store, whose file is made, or replaced,
// at its first commit. The store that a key names was made before the key was written: it is
// the store that made it, when re-use is asked for and that is still open, and otherwise the
// file that it made, which is opened as it is and never started anew.
tInterfacePtr<IStore> PersistentKeyHandler::OpenBasepoint(const Basepoint& basepoint) {
  // The writer wrote each double quote of the parameter text as an entity of its own.
  std::u16string param = basepoint.param;
  ReplaceAll(param, key::kQuoteEntity, u"\"");
  const tfx::String name(basepoint.storeName);
  const tfx::String type(basepoint.type);
  const tfx::String parameter(param);
  // The quotes have to be restored before this scan, which otherwise would meet entities where the
  // markup has its attribute delimiters.
  const std::optional<std::u16string> ofTheFile = WithoutModel(param);
  if (!ofTheFile) return environment_.FindOrOpenStore(name, type, parameter, nullptr, reuse_);
  if (reuse_) {
    // The lookup uses the full text, model included, because that is the parameter the maker was
    // opened with; the shortened text serves only for opening the file.
    if (tInterfacePtr<IStore> maker = environment_.FindReusableStore(name, type, parameter)) {
      return maker;
    }
  }
  return environment_.FindOrOpenStore(name, type, tfx::String(*ofTheFile), nullptr, reuse_);
}

void PersistentKeyHandler::ResolveAddress() {
  // An earlier list without addresses has already collected stores, and one result holds either
  // stores or instances, not both.
  if (kind_ == ResultKind::Stores) {
    ThrowError(u"Persistent key points to more than one node type", Status::InvalidPersistentKey);
  }
  kind_ = ResultKind::Instances;
  const tfx::String reference(address_.basepointRef);
  // Names match ignoring case, and of two basepoints with the same name the first in the list is
  // taken.
  const auto basepoint = std::ranges::find_if(basepoints_, [&](const Basepoint& b) {
    return tfx::EqualsNoCase(tfx::String(b.name), reference);
  });
  if (basepoint == basepoints_.end()) {
    ThrowError(u"Basepoint ref cannot be satisfied: " + address_.basepointRef,
               Status::InvalidPersistentKey);
  }
  // The store is kept in the list entry, so further addresses that refer to this basepoint use the
  // same connection.
  if (!basepoint->store) basepoint->store = OpenBasepoint(*basepoint);
  IStore& store = *basepoint->store;

  // A key takes precedence over a path when an address has both. With neither, the basepoint is
  // still connected but no instance is added.
  if (!address_.absKey.empty()) {
    instances_.push_back(tInterfacePtr<IInstance>::Adopt(store.EvalInstKey(address_.absKey)));
  } else if (!address_.path.empty()) {
    const tInterfacePtr<INode> node = Query<INode>(&store);
    // A path may select several instances; they are appended in the order of the list, and empty
    // entries are left out.
    const tInterfacePtr<IInstList> list =
        tInterfacePtr<IInstList>::Adopt(node->GetInstList(RewriteLegacyPath(address_.path)));
    const uint32_t size = list->Size();
    for (uint32_t i = 0; i < size; ++i) {
      tInterfacePtr<IInstance> instance = tInterfacePtr<IInstance>::Adopt(list->GetAt(i));
      if (instance) instances_.push_back(std::move(instance));
    }
  }
  // Without this reset the next address would append to the old texts, and a second "theStore"
  // would read "theStoretheStore".
  address_ = Address{};
}

void PersistentKeyHandler::FinishAddressList() {
  // Once an address has been read, the result is instances, so basepoints that no address used are
  // dropped without being opened.
  if (kind_ != ResultKind::Instances) {
    kind_ = ResultKind::Stores;
    for (const Basepoint& basepoint : basepoints_) {
      stores_.push_back(basepoint.store ? basepoint.store : OpenBasepoint(basepoint));
    }
  }
  // A basepoint serves only the addresses of its own list.
  basepoints_.clear();
}

tInterfacePtr<IContainer> PersistentKeyHandler::TakeResult() {
  ValueArray values;
  bool stored = false;
  switch (kind_) {
    case ResultKind::None:
      // No break is needed here, as ThrowError leaves the function by an exception.
      ThrowError(u"no data available", Status::NoData);
    case ResultKind::Stores:
      stored = values.SetStores(stores_);
      break;
    case ResultKind::Instances:
      stored = values.SetInstances(instances_);
      break;
  }
  if (!stored) ThrowError(u"Out of memory", Status::OutOfMemory);
  stores_.clear();
  instances_.clear();
  return tInterfacePtr<IContainer>::Adopt(CreateContainerWithFlags(values, nullptr));
}

}  // namespace hv::orv
