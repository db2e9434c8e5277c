/*
 * Turns the event stream of one XML document into calls on the model and instance assemblies. A
 * stack of open elements decides which child is allowed and what character data means, while a
 * phase keeps the root's children in order. A `use` starts a nested read with a handler of its
 * own, which shares only the `ReadContext`, so that models pile up in one place and cycles show.
 * Attributes are gathered in a draft and handed over when their element ends. The model must be
 * finished before the first instance is assembled, and the handler sees to that for documents that
 * may have instances.
 */
#include "vrk/plugins/orv/DocumentHandler.hpp"

#include <algorithm>
#include <optional>
#include <utility>

#include "orv/Exception.hpp"
#include "vrk/BuiltInFiles.hpp"
#include "vrk/plugins/orv/Refusal.hpp"
#include "vrk/plugins/orv/TagAttributes.hpp"
#include "vrk/plugins/orv/TextEscape.hpp"
#include "vrk/plugins/orv/ValueTokens.hpp"
#include "vrk/plugins/orv/Vocabulary.hpp"
#include "vrk/plugins/orv/XmlStream.hpp"

namespace vrk::orvdoc {
namespace {

namespace el = element;
namespace at = attribute;

/// How deep models may use one another.
constexpr std::size_t kMaxUseDepth = 8;

// The kinds of element the handler can have open. `Child` maps a name to one of these according to
// its parent, and `NameOf` maps it back for refusals.
enum class Node : uint8_t {
  Root,
  Use,
  Model,
  Entity,
  Id,
  Attribute,
  Item,
  Relation,
  Instances,
  Instance,
  Value,
  InstanceAttribute,
  Text,
  Unset,
};

/// Where the root's children are: they come in this order.
enum class Phase : uint8_t { Uses, Models, Instances, Done };

/// Follows one document's elements, building its models into the context and its instances, if
/// it may have any, into `instances`.
class Handler final : public XmlEvents {
 public:
  // A null `instances` makes this a model-only read: `Child` then refuses the instances element,
  // so the cases that dereference the pointer cannot be reached.
  Handler(ReadContext& context, const ModelDocument& document, InstanceAssembly* instances,
          const std::vector<std::u16string>* schemaFiles)
      : context_(context), document_(document), instances_(instances), schemaFiles_(schemaFiles) {}

  // Checks the element against its parent, lets the matching case act on its attributes, and only
  // then pushes it. The root goes another way, since it has no parent and `StartRoot` pushes it
  // itself.
  void StartElement(std::u16string_view name, std::span<const XmlAttribute> attributes) override {
    if (stack_.empty()) return StartRoot(name, attributes);
    const Node parent = stack_.back();
    const std::optional<Node> child = Child(parent, name);
    if (!child) {
      Refuse(u"the element " + Tag(name) + u" is not allowed in " + Tag(NameOf(parent)));
    }
    switch (*child) {
      case Node::Use:
        Use(TagAttributes(attributes, name, {at::kNamespace, at::kFile}));
        break;
      case Node::Model:
        Model(TagAttributes(attributes, name, {at::kNamespace}));
        break;
      case Node::Entity:
        Entity(TagAttributes(attributes, name, {at::kName, at::kSupertype, at::kBaseType}));
        break;
      case Node::Id:
      case Node::Attribute:
      case Node::Relation:
        Attribute(*child, TagAttributes(attributes, name,
                                        {at::kName, at::kBase, at::kType, at::kList, at::kOptional,
                                         at::kMin, at::kMax, at::kTo, at::kKind, at::kInverse}));
        break;
      case Node::Item:
        Item(TagAttributes(attributes, name, {at::kText, at::kNumber}));
        break;
      case Node::Instances:
        Instances(TagAttributes(attributes, name, {at::kNextId}));
        break;
      case Node::Instance: {
        const TagAttributes tag(attributes, name, {at::kEntity, at::kId});
        instances_->BeginInstance(tag.Required(at::kEntity), tag.Required(at::kId));
        break;
      }
      case Node::Value:
        instances_->BeginValue(
            TagAttributes(attributes, name, {at::kAttribute}).Required(at::kAttribute));
        break;
      case Node::InstanceAttribute: {
        const TagAttributes tag(attributes, name, {at::kName, at::kType});
        instances_->BeginInstanceAttribute(tag.Required(at::kName), tag.Required(at::kType));
        break;
      }
      case Node::Text:
      case Node::Unset:
        TagAttributes(attributes, name, {});
        // Whether a value is made of text elements or of tokens depends on the value begun last,
        // so the instance assembly has to be asked.
        if (!instances_->TakesTexts()) {
          Refuse(u"this value is made of tokens, not of " + Tag(name) + u" elements");
        }
        text_.clear();
        break;
      case Node::Root:
        break;
    }
    stack_.push_back(*child);
  }

  // Completes what the start tag began. The name is not needed, as the top of the stack tells
  // which element ends.
  void EndElement(std::u16string_view) override {
    const Node node = stack_.back();
    stack_.pop_back();
    switch (node) {
      case Node::Id:
      case Node::Attribute:
      case Node::Relation:
        // Added only now, because the items of an enumeration arrive as children after the start
        // tag. The draft is moved out; `Attribute` resets it before the next use.
        context_.models.AddAttribute(*entity_, std::move(draft_));
        break;
      case Node::Entity:
        entity_ = nullptr;
        break;
      case Node::Value:
      case Node::InstanceAttribute:
        instances_->EndValue();
        break;
      case Node::Text:
        instances_->Text(Unescape(text_));
        break;
      case Node::Unset:
        instances_->UnsetText();
        break;
      case Node::Instances:
        instances_->Finish();
        break;
      case Node::Root:
        // Reached with work to do only when a store document had no instances element: the phase
        // is then not `Done`, and both assemblies still need finishing. A used model skips this,
        // since whoever reads the outermost document finishes the shared model.
        if (instances_ != nullptr && phase_ != Phase::Done) {
          context_.models.Finish();
          instances_->Finish();
        }
        break;
      default:
        break;
    }
  }

  // Routes text by the innermost open element: collected for a text element, passed on at once for
  // a value, and elsewhere allowed only if blank, which permits indentation between tags. Text
  // outside the root is judged as if it were in the root.
  void Characters(std::u16string_view text) override {
    const Node node = stack_.empty() ? Node::Root : stack_.back();
    if (node == Node::Text) {
      text_ += text;
      return;
    }
    if (node == Node::Value || node == Node::InstanceAttribute) {
      instances_->Characters(text);
      return;
    }
    if (!std::ranges::all_of(text, IsBlank)) Refuse(u"text is not allowed in " + Tag(NameOf(node)));
  }

 private:
  static std::u16string_view NameOf(Node node) {
    switch (node) {
      case Node::Root:
        return el::kRoot;
      case Node::Use:
        return el::kUse;
      case Node::Model:
        return el::kModel;
      case Node::Entity:
        return el::kEntity;
      case Node::Id:
        return el::kId;
      case Node::Attribute:
        return el::kAttribute;
      case Node::Item:
        return el::kItem;
      case Node::Relation:
        return el::kRelation;
      case Node::Instances:
        return el::kInstances;
      case Node::Instance:
        return el::kInstance;
      case Node::Value:
        return el::kValue;
      case Node::InstanceAttribute:
        return el::kInstanceAttribute;
      case Node::Text:
        return el::kText;
      case Node::Unset:
        return el::kUnsetText;
    }
    return {};
  }

  /// The node an element makes inside `parent`, none where the vocabulary has no such element.
  std::optional<Node> Child(Node parent, std::u16string_view name) const {
    // The same name can be allowed in one place and not in another: an item belongs only in an
    // attribute, not in an id or a relation. Kinds that fall to the default, such as `Use` and
    // `Item`, take no children.
    switch (parent) {
      case Node::Root:
        if (name == el::kUse) return Node::Use;
        if (name == el::kModel) return Node::Model;
        if (name == el::kInstances && instances_ != nullptr) return Node::Instances;
        break;
      case Node::Model:
        if (name == el::kEntity) return Node::Entity;
        break;
      case Node::Entity:
        if (name == el::kId) return Node::Id;
        if (name == el::kAttribute) return Node::Attribute;
        if (name == el::kRelation) return Node::Relation;
        break;
      case Node::Attribute:
        if (name == el::kItem) return Node::Item;
        break;
      case Node::Instances:
        if (name == el::kInstance) return Node::Instance;
        break;
      case Node::Instance:
        if (name == el::kValue) return Node::Value;
        if (name == el::kInstanceAttribute) return Node::InstanceAttribute;
        break;
      case Node::Value:
      case Node::InstanceAttribute:
        if (name == el::kText) return Node::Text;
        if (name == el::kUnsetText) return Node::Unset;
        break;
      default:
        break;
    }
    return std::nullopt;
  }

  // Checks the root's name before its version, so that a foreign XML file is refused as such
  // rather than for a missing version.
  void StartRoot(std::u16string_view name, std::span<const XmlAttribute> attributes) {
    if (name != el::kRoot) {
      Refuse(u"this is no ORV document: its root element is " + Tag(name) + u", not " +
             Tag(el::kRoot));
    }
    const std::u16string version =
        TagAttributes(attributes, name, {at::kVersion}).Required(at::kVersion);
    if (version != kFormatVersion) {
      Refuse(u"the document is of format version " + Quoted(version) +
             u", which this library does not read");
    }
    stack_.push_back(Node::Root);
    // Schema files go in here, before any child of the root is seen, and so come ahead of the
    // document's own uses. They do not pass through `Enter`, and the phase stays at `Uses`.
    if (schemaFiles_ != nullptr) {
      for (const std::u16string& schema : *schemaFiles_) UseFile(schema);
    }
  }

  // Moves on to a phase or stays in it, but never goes back. Several models in a row are fine, as
  // the phases are equal; a use after a model is refused, as `Uses` is less than `Models`. A
  // second instances element is refused because `Done` follows `Instances`.
  void Enter(Phase phase, std::u16string_view element) {
    if (phase < phase_) {
      Refuse(Tag(element) + u" comes too late: " + Tag(el::kUse) + u", " + Tag(el::kModel) +
             u" and " + Tag(el::kInstances) + u" come in this order");
    }
    phase_ = phase;
  }

  void Use(const TagAttributes& tag) {
    Enter(Phase::Uses, el::kUse);
    const std::optional<std::u16string> uri = tag.Get(at::kNamespace);
    const std::optional<std::u16string> file = tag.Get(at::kFile);
    // Equal answers mean that both or neither were given; exactly one is required.
    if (uri.has_value() == file.has_value()) {
      Refuse(Tag(el::kUse) + u" names either a namespace or a file");
    }
    if (file) return UseFile(*file);
    if (ModelFilePath(*uri).empty()) Refuse(Quoted(*uri) + u" is no model namespace");
    const std::u16string key = UseKey(*uri);
    // The cycle check comes first, so that a model that leads back to itself is refused even if
    // its namespace is already defined. A defined namespace is not read again.
    if (!Enterable(key) || context_.models.IsDefined(*uri)) return;
    std::optional<ModelDocument> found = FindModelNamespace(*uri);
    if (!found) Refuse(u"the model " + Quoted(*uri) + u" is not installed");
    ReadUsed(*found, key);
  }

  void UseFile(const std::u16string& file) {
    ModelDocument found;
    // A failed search throws an exception with a user text; it is turned into a refusal here, so
    // that it is reported like other faults in the document that names the file.
    try {
      found = FindModelFile(file, &document_);
    } catch (const hv::orv::ExceptionUserMsg& e) {
      Refuse(u"the model file cannot be used: " + e.UserText());
    }
    const std::u16string key = UseKey(found);
    if (Enterable(key)) ReadUsed(found, key);
  }

  /// Whether a used model is still to be read; refuses one that uses itself.
  bool Enterable(const std::u16string& key) {
    if (std::ranges::find(context_.useStack, key) != context_.useStack.end()) {
      Refuse(key + u" uses itself");
    }
    // The stack holds the models now being read, so with eight keys on it a ninth is refused.
    // `ReadModel` puts the key of its own document there first, which leaves seven levels below
    // it; a store document starts with an empty stack.
    if (context_.useStack.size() >= kMaxUseDepth)
      Refuse(u"models use each other more than eight deep");
    return context_.models.TakeUse(key);
  }

  // Reads a used document with a nested handler that may have no instances. A refusal inside is
  // wrapped with the document's name and line, once per level, so the cause shows the whole path
  // of uses. The key stays on the stack in that case, as the refusal ends the entire read.
  void ReadUsed(const ModelDocument& used, const std::u16string& key) {
    context_.useStack.push_back(key);
    try {
      ReadDocument(context_, used, nullptr, nullptr);
    } catch (const DocumentError& e) {
      Refuse(u"in " + Display(used) + u": " + LinePrefix(e.line) + e.cause);
    }
    context_.useStack.pop_back();
  }

  // Without a namespace the model begins under the empty name. Nothing happens at its end tag; the
  // entities that follow go to the model begun last.
  void Model(const TagAttributes& tag) {
    Enter(Phase::Models, el::kModel);
    context_.models.BeginModel(tag.Get(at::kNamespace).value_or(u""));
  }

  void Entity(const TagAttributes& tag) {
    const std::u16string name = tag.Required(at::kName);
    std::optional<DataCache::BaseType> baseType;
    if (const std::optional<std::u16string> text = tag.Get(at::kBaseType)) {
      baseType = BaseTypeOfName(*text);
      if (!baseType) Refuse(Quoted(*text) + u" is no base type");
    }
    entity_ = &context_.models.AddEntity(name, tag.Get(at::kSupertype).value_or(u""), baseType);
  }

  // Reads the start tag of an id, an attribute or a relation into the draft. The caller accepts
  // the names of all three elements together, so each branch first refuses those that do not fit
  // its own.
  void Attribute(Node node, const TagAttributes& tag) {
    std::u16string_view element = NameOf(node);
    auto refuseAttribute = [&](std::u16string_view name) {
      if (tag.Get(name)) {
        Refuse(u"the attribute " + Quoted(name) + u" is not allowed in " + Tag(element));
      }
    };
    draft_ = AttributeDraft{};
    draft_.line = CurrentLine();
    draft_.name = tag.Required(at::kName);
    draft_.base = tag.Get(at::kBase).value_or(u"");
    // An id is fixed as a 64-bit integer and takes only a name and a base. It returns early, so
    // the cardinality below is not read for it.
    if (node == Node::Id) {
      for (auto name : {at::kType, at::kList, at::kOptional, at::kMin, at::kMax, at::kTo, at::kKind,
                        at::kInverse}) {
        refuseAttribute(name);
      }
      draft_.isId = true;
      draft_.type = cValTypDa::Int64;
      return;
    }
    if (node == Node::Attribute) {
      for (auto name : {at::kTo, at::kKind, at::kInverse}) refuseAttribute(name);
      if (const std::optional<std::u16string> type = tag.Get(at::kType)) {
        const std::optional<cValTypDa> parsed = TypeOfName(*type);
        if (!parsed) Refuse(Quoted(*type) + u" is no value type");
        draft_.type = *parsed;
      }
    } else {
      refuseAttribute(at::kType);
      draft_.isRelation = true;
      draft_.to = tag.Required(at::kTo);
      draft_.inverse = tag.Get(at::kInverse).value_or(u"");
      if (const std::optional<std::u16string> kind = tag.Get(at::kKind)) {
        const std::optional<DataCache::RelationKind> parsed = KindOfName(*kind);
        if (!parsed) Refuse(Quoted(*kind) + u" is no kind of relation");
        draft_.kind = *parsed;
      }
    }
    // Defaults describe one optional value: no list, optional, minimum 0, maximum 1. A list
    // without a maximum gets -1 instead, which stands for no upper limit, as does the `kUnlimited`
    // text.
    draft_.list = tag.Flag(at::kList, false);
    draft_.optional = tag.Flag(at::kOptional, true);
    draft_.minimum = tag.Int32(at::kMin).value_or(0);
    draft_.maximum = draft_.list ? -1 : 1;
    if (const std::optional<std::u16string> max = tag.Get(at::kMax)) {
      draft_.maximum = *max == kUnlimited ? -1 : tag.Int32(at::kMax).value_or(1);
    }
    if (draft_.minimum < 0 || draft_.maximum < -1) Refuse(u"a cardinality is below zero");
  }

  // Relies on `Attribute` having filled the draft from the parent's start tag, so the type is
  // known before the first item.
  void Item(const TagAttributes& tag) {
    if (draft_.type != cValTypDa::Text) Refuse(u"an enumeration has the type String");
    DataCache::Enumeration::Item item{hv::tfx::String(std::u16string_view(tag.Required(at::kText))),
                                      0};
    const std::optional<int32_t> number = tag.Int32(at::kNumber);
    if (!number) Refuse(Tag(el::kItem) + u" needs the attribute " + Quoted(at::kNumber));
    item.value = *number;
    // Texts and numbers must each be unique, so that either one identifies an item. After A with
    // 1, both A with 2 and B with 1 are refused.
    for (const auto& other : draft_.items) {
      if (other.text == item.text || other.value == item.value) {
        Refuse(u"the enumeration of " + Quoted(draft_.name) + u" gives a text or number twice");
      }
    }
    draft_.items.push_back(std::move(item));
  }

  void Instances(const TagAttributes& tag) {
    Enter(Phase::Instances, el::kInstances);
    // The model must be complete before instances are read against it, and no use or model can
    // follow from here on.
    context_.models.Finish();
    if (const std::optional<std::u16string> next = tag.Get(at::kNextId))
      instances_->SetNextId(*next);
    // Marks the instances as seen: a second such element is refused by `Enter`, and the end of the
    // root does not finish the assemblies again.
    phase_ = Phase::Done;
  }

  ReadContext& context_;
  const ModelDocument& document_;
  // Null when the document may only hold models.
  InstanceAssembly* instances_;
  const std::vector<std::u16string>* schemaFiles_;
  // The open elements, the root first; empty before the root starts and after it ends.
  std::vector<Node> stack_;
  Phase phase_ = Phase::Uses;
  // The entity that attributes are added to, owned by the model assembly; null outside an entity
  // element.
  ToEntityDa* entity_ = nullptr;
  AttributeDraft draft_;
  // The raw text of the open text element. It may arrive in several pieces, so it is unescaped
  // only at the end, when no escape can be cut in two.
  std::u16string text_;
};

}  // namespace

std::u16string Display(const ModelDocument& document) {
  return document.builtIn ? u"the built-in " + document.path : document.path;
}

std::u16string LinePrefix(uint64_t line) {
  if (line == 0) return {};
  std::u16string text = u"line ";
  AppendToken(text, static_cast<uint64_t>(line));
  return text + u": ";
}

// The differing prefixes keep a namespace and a file of the same spelling apart. The key also
// serves as the subject of the message that a model uses itself.
std::u16string UseKey(std::u16string_view namespaceUri) {
  return u"the model " + std::u16string(namespaceUri);
}

std::u16string UseKey(const ModelDocument& file) { return u"the model file " + Display(file); }

// Each document gets a fresh handler, and thus its own element stack and phase; only the context
// carries over between nested reads.
void ReadDocument(ReadContext& context, const ModelDocument& document, InstanceAssembly* instances,
                  const std::vector<std::u16string>* schemaFiles) {
  Handler handler(context, document, instances, schemaFiles);
  ParseXml(document.bytes, handler);
}

}  // namespace vrk::orvdoc
