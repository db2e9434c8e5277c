#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace hv::orv {

/// Walks the elements of a parameter text from left to right. Elements are found by plain text
/// search, not parsed: an element is "<" tag ">" content "</" name ">", what lies between
/// elements is skipped, and the content, nested elements and all, runs up to the first closing
/// tag of the element's name. A tag whose closing tag never follows ends the walk.
///
/// The scanner keeps its own copy of the text. The views it hands out point into that copy and
/// live as long as the scanner; a copy of the scanner hands out views of its own copy. Every
/// search is linear in the length of the text, whatever the text holds.
class ToXMLScanner {
 public:
  /// Where the current element lies in the text: the "<" of its tag, the first unit after the
  /// tag's ">" and the "<" of its closing tag, the content lying untrimmed between the last two.
  /// Meaningful only while the scanner stands on an element.
  struct Extent {
    std::size_t tagOpen;
    std::size_t contentBegin;
    std::size_t closingTag;
  };

  /// A positioned scanner stands on the first element at once; without one, or when there is
  /// none, the current element is empty. With `trim`, a content leaves out the spaces and tabs
  /// at its ends (line ends stay).
  ToXMLScanner(std::u16string_view text, bool positioned, bool trim);

  /// Moves to the next element. False when there is none: then nothing changes, and every later
  /// call is false too.
  bool NextElement();

  /// The tag up to its first space, tab, line feed or carriage return. May be empty.
  std::u16string_view ElementName() const;
  std::u16string_view ElementContent() const;
  /// The tag after its first space or tab, unparsed; empty when it has neither. A name ended by a
  /// line end is followed by attributes only from the next space or tab on.
  std::u16string_view AttributeText() const;
  /// The text after the current element.
  std::u16string_view Rest() const;
  Extent ElementExtent() const;

  std::u16string_view Text() const { return text_; }
  bool Trims() const { return trim_; }

 private:
  std::u16string_view Tag() const;

  std::u16string text_;
  std::size_t position_ = 0;  // where the search for the next element starts
  std::size_t tagStart_ = 0;  // first unit after the "<"
  std::size_t tagLength_ = 0;
  std::size_t contentStart_ = 0;
  std::size_t contentLength_ = 0;
  std::size_t closingTag_ = 0;
  bool trim_;
};

}  // namespace hv::orv
