/*
 * Turns instances into document text, appended to a buffer shared with the caller and passed to
 * the sink in pieces. `Write` begins the start tag, goes through the model's attributes by index,
 * sending references and other values down separate paths that read in blocks, and ends with the
 * instance attributes. `opened_` records whether the instance has had a child yet, which decides
 * how its tag is closed. A refusal throws midway, when earlier text may already be with the sink.
 * After the last instance the caller needs `Flush(true)` to hand over the rest.
 */
#include "vrk/plugins/orv/InstanceWriter.hpp"

#include <algorithm>
#include <optional>
#include <type_traits>
#include <vector>

#include "datacache/CErrCodeDa.hpp"
#include "vrk/plugins/InstanceAttributeNames.hpp"
#include "vrk/plugins/orv/MarkupText.hpp"
#include "vrk/plugins/orv/Refusal.hpp"
#include "vrk/plugins/orv/TextEscape.hpp"
#include "vrk/plugins/orv/ValueTokens.hpp"
#include "vrk/plugins/orv/Vocabulary.hpp"

namespace vrk::orvdoc {
namespace {

namespace el = element;
namespace at = attribute;
namespace Err = DataCache::Err;
using DataCache::IAttributeDa;
using hv::tfx::String;
using hv::util::Timestamp;

/// Text is handed to the sink in pieces of about this many units.
constexpr std::size_t kFlushUnits = std::size_t{1} << 20;
/// Values are read from the data cache this many at a time.
constexpr int32_t kBlock = 65536;

// Must follow each block read before the block is used, since after a failure its contents cannot
// be relied on.
void CheckRead(cErrCodeDa status, const ToInstDa& instance, const IAttributeDa& attribute) {
  if (status != Err::Ok) {
    Refuse(u"the values of " + Quoted(attribute.GetAppName().view()) + u" of instance " +
           Decimal(instance.GetId()) + u" cannot be read (status " +
           Decimal(static_cast<int32_t>(status)) + u")");
  }
}

// Gives the text of the first item with this number. A number without an item is refused, because
// the document holds enumeration values as texts only and has no form for it.
std::u16string_view EnumText(const IAttributeDa& attribute, int32_t number) {
  for (const auto& item : attribute.GetEnumItems()) {
    if (item.value == number) return item.text.view();
  }
  Refuse(u"the attribute " + Quoted(attribute.GetAppName().view()) +
         u" holds a number its enumeration does not have");
}

// Keeps an empty text apart from an unset one: the first becomes `<s></s>`, the second `<unset/>`.
void AppendText(std::u16string& out, std::u16string_view text, bool set) {
  if (!set) {
    out += u"<unset/>";
    return;
  }
  out += u"<s>";
  AppendEscaped(out, text, TextPlace::Content);
  out += u"</s>";
}

/// One value as the document holds it: a text, or a token after a blank unless it is `first`.
/// `attribute` is the value's attribute, null for an instance attribute.
template <class T>
void AppendValue(std::u16string& out, const IAttributeDa* attribute, const T& value, bool set,
                 bool& first) {
  // Texts stand in elements of their own, so they need no blank between them and leave `first`
  // alone.
  if constexpr (std::is_same_v<T, String>) {
    AppendText(out, value.view(), set);
    return;
  } else {
    if constexpr (std::is_same_v<T, int32_t>) {
      if (attribute != nullptr && attribute->HasEnumeration()) {
        // The number behind an unset value is not looked up, since it need not belong to the
        // enumeration.
        AppendText(out, set ? EnumText(*attribute, value) : u"", set);
        return;
      }
    }
    if (!first) out += u' ';
    first = false;
    if (!set) {
      out += kUnsetToken;
      return;
    }
    // Integers are widened by their signedness, so -1 stays negative and the largest unsigned
    // value keeps its size.
    if constexpr (std::is_same_v<T, Timestamp> || std::is_floating_point_v<T>) {
      AppendToken(out, value);
    } else if constexpr (std::is_signed_v<T>) {
      AppendToken(out, static_cast<int64_t>(value));
    } else {
      AppendToken(out, static_cast<uint64_t>(value));
    }
  }
}

}  // namespace

void InstanceWriter::Write(ToInstDa& instance) {
  AppendStartTag(out_, 2, el::kInstance);
  AppendAttribute(out_, at::kEntity, instance.GetMyEntity()->GetName().view());
  AppendAttribute(out_, at::kId, Decimal(instance.GetId()));
  // The start tag has no closing bracket yet; `OpenContent` adds it before the first child, or the
  // end of this method closes the tag as an empty element.
  opened_ = false;
  const ToEntityDa& entity = *instance.GetMyEntity();
  for (uint32_t index = 1; index <= entity.CountAttributes(); ++index) {
    const IAttributeDa& attribute = *entity.GetAttributeAt(index - 1);
    uint64_t count = 0;
    // The id already stands on the start tag, and an attribute without values gets no element.
    if (attribute.IsId() || instance.CountValues64(index, count) != Err::Ok || count == 0) {
      continue;
    }
    OpenContent();
    AppendStartTag(out_, 3, el::kValue);
    AppendAttribute(out_, at::kAttribute, attribute.GetAppName().view());
    out_ += u'>';
    if (attribute.IsReference()) {
      References(instance, attribute, count);
    } else {
      Column(instance, attribute, count);
    }
    AppendEndTag(out_, 0, el::kValue);
    Flush();
  }
  InstanceAttributes(instance);
  if (opened_) {
    AppendEndTag(out_, 2, el::kInstance);
  } else {
    out_ += u"/>\n";
  }
  Flush();
}

// The buffer is cleared right after the call, so a sink that needs the text later must copy it.
// With `always`, even an empty buffer is handed over.
void InstanceWriter::Flush(bool always) {
  if (always || out_.size() >= kFlushUnits) {
    sink_(out_);
    out_.clear();
  }
}

void InstanceWriter::OpenContent() {
  if (!opened_) out_ += u">\n";
  opened_ = true;
}

void InstanceWriter::References(ToInstDa& instance, const IAttributeDa& attribute, uint64_t count) {
  // The block is no larger than the list needs: three references take three slots, not 65536.
  std::vector<ToInstDa*> block(static_cast<std::size_t>(std::min<uint64_t>(count, kBlock)));
  for (uint64_t done = 0; done < count;) {
    // A list of 150000 is read as 65536, 65536 and 18928 values, from the 1-based positions 1,
    // 65537 and 131073.
    const auto n = static_cast<int32_t>(std::min<uint64_t>(count - done, kBlock));
    CheckRead(
        instance.GetVal64(attribute.GetIndex(), done + 1, n, block.data(), cValTypDa::Instance),
        instance, attribute);
    for (int32_t i = 0; i < n; ++i) {
      // Tests the position in the whole list, not in the block, so that ids on either side of a
      // block boundary stay apart.
      if (done + static_cast<uint64_t>(i) > 0) out_ += u' ';
      AppendToken(out_, block[i]->GetId());
    }
    done += static_cast<uint64_t>(n);
    Flush();
  }
}

void InstanceWriter::Column(ToInstDa& instance, const IAttributeDa& attribute, uint64_t count) {
  const uint32_t index = attribute.GetIndex();
  DataCache::VisitStoredType(
      attribute.StoredType(),
      [&](auto type) {
        using T = typename decltype(type)::type;
        // Instance pointers are compiled out here, because `Write` sends references to
        // `References`.
        if constexpr (!std::is_same_v<T, ToInstDa*>) {
          std::vector<T> block(static_cast<std::size_t>(std::min<uint64_t>(count, kBlock)));
          // Declared outside the block loop, so a blank also separates the last token of one block
          // from the first of the next.
          bool first = true;
          for (uint64_t done = 0; done < count;) {
            const auto n = static_cast<int32_t>(std::min<uint64_t>(count - done, kBlock));
            CheckRead(instance.GetVal64(index, done + 1, n, block.data(), DataCache::kTypeOf<T>),
                      instance, attribute);
            for (int32_t i = 0; i < n; ++i) {
              // Asked for each value by its 1-based position, because the block alone does not
              // tell an unset value from a stored default.
              const bool set = instance.IsValueSet64(index, done + static_cast<uint64_t>(i) + 1);
              AppendValue(out_, &attribute, block[i], set, first);
            }
            done += static_cast<uint64_t>(n);
            Flush();
          }
        }
      },
      [] {});
}

void InstanceWriter::InstanceAttributes(ToInstDa& instance) {
  for (const String& name : InstanceAttributeNames(instance)) {
    const cValTypDa type = instance.GetInstanceAttributeType(name.view());
    const std::optional<std::u16string_view> typeName = TypeName(type);
    if (!typeName) {
      Refuse(u"the instance attribute " + Quoted(name.view()) + u" of instance " +
             Decimal(instance.GetId()) + u" holds a type the format cannot keep");
    }
    // An unset instance attribute is still written with its name and type, so that reading the
    // document creates it again without a value.
    bool set = false;
    instance.IsSetInstanceAttribute(name.view(), set);
    OpenContent();
    AppendStartTag(out_, 3, el::kInstanceAttribute);
    AppendAttribute(out_, at::kName, name.view());
    AppendAttribute(out_, at::kType, *typeName);
    out_ += u'>';
    DataCache::VisitStoredType(
        type,
        [&](auto t) {
          using T = typename decltype(t)::type;
          if constexpr (!std::is_same_v<T, ToInstDa*>) {
            T value{};
            if (set && instance.GetInstanceAttribute(name.view(), &value, type) != Err::Ok) {
              set = false;
            }
            bool first = true;
            // The null attribute makes a 32-bit integer come out as a plain token, as no
            // enumeration applies. With `first` true and a single value, no blank is written.
            AppendValue(out_, nullptr, value, set, first);
          }
        },
        [] {});
    AppendEndTag(out_, 0, el::kInstanceAttribute);
  }
}

}  // namespace vrk::orvdoc
