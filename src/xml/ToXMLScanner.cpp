#include "xml/ToXMLScanner.hpp"

#include <algorithm>
#include <functional>

#include "xml/Trim.hpp"

namespace hv::orv {
namespace {

constexpr auto npos = std::u16string_view::npos;
constexpr std::u16string_view kNameEnds = u" \t\n\r";
constexpr std::u16string_view kAttributeStarts = u" \t";
constexpr std::u16string_view kContentBlanks = u" \t";

// The first occurrence of `pattern` at or after `from`. A closing tag holds its ">" only at its
// end, and a search that compares from the end reads each unit a bounded number of times for such
// a pattern; a plain search would be quadratic for a name like "</</</...".
std::size_t Find(std::u16string_view text, std::u16string_view pattern, std::size_t from) {
  const std::u16string_view rest = text.substr(from);
  const auto found = std::search(
      rest.begin(), rest.end(), std::boyer_moore_horspool_searcher(pattern.begin(), pattern.end()));
  return found == rest.end() ? npos : from + static_cast<std::size_t>(found - rest.begin());
}

std::u16string_view NameOf(std::u16string_view tag) {
  return tag.substr(0, tag.find_first_of(kNameEnds));
}

}  // namespace

ToXMLScanner::ToXMLScanner(std::u16string_view text, bool positioned, bool trim)
    : text_(text), trim_(trim) {
  if (positioned && !NextElement()) {
    position_ = tagStart_ = contentStart_ = closingTag_ = text_.size();
  }
}

bool ToXMLScanner::NextElement() {
  const std::u16string_view text = text_;
  const std::size_t open = text.find(u'<', position_);
  if (open == npos) return false;
  const std::size_t tagStart = open + 1;
  // The tag ends at the first ">" after its "<": a stray ">" between elements ends no tag.
  const std::size_t tagEnd = text.find(u'>', tagStart);
  if (tagEnd == npos) return false;
  std::u16string closing = u"</";
  closing += NameOf(text.substr(tagStart, tagEnd - tagStart));
  closing += u'>';
  const std::size_t closingTag = Find(text, closing, tagEnd + 1);
  if (closingTag == npos) return false;

  tagStart_ = tagStart;
  tagLength_ = tagEnd - tagStart;
  closingTag_ = closingTag;
  const std::u16string_view whole = text.substr(tagEnd + 1, closingTag - tagEnd - 1);
  const std::u16string_view content = trim_ ? Trim(whole, kContentBlanks) : whole;
  // An all-blank content trims to an empty view that need not point into the text.
  contentStart_ =
      content.empty() ? tagEnd + 1 : static_cast<std::size_t>(content.data() - text.data());
  contentLength_ = content.size();
  position_ = closingTag + closing.size();
  return true;
}

std::u16string_view ToXMLScanner::Tag() const {
  return std::u16string_view(text_).substr(tagStart_, tagLength_);
}

std::u16string_view ToXMLScanner::ElementName() const { return NameOf(Tag()); }

std::u16string_view ToXMLScanner::ElementContent() const {
  return std::u16string_view(text_).substr(contentStart_, contentLength_);
}

std::u16string_view ToXMLScanner::AttributeText() const {
  const std::u16string_view tag = Tag();
  const std::size_t blank = tag.find_first_of(kAttributeStarts);
  return blank == npos ? std::u16string_view() : tag.substr(blank + 1);
}

std::u16string_view ToXMLScanner::Rest() const {
  return std::u16string_view(text_).substr(position_);
}

ToXMLScanner::Extent ToXMLScanner::ElementExtent() const {
  return {tagStart_ - 1, tagStart_ + tagLength_ + 1, closingTag_};
}

}  // namespace hv::orv
