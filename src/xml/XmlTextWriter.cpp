#include "xml/XmlTextWriter.hpp"

#include <algorithm>

#include "tfx/ThrowError.hpp"

namespace hv::orv {
namespace {

constexpr std::u16string_view kDeclaration = u"<?xml version='1.0' encoding='UTF-16'?>";

// What each context escapes. The apostrophe is left alone here: only the apostrophe-delimited
// results need it escaped, and they do it themselves. A reader turns a literal tab or line break
// in a value into a blank, and a carriage return anywhere into a line feed, so those go as
// character references and read back as written.
constexpr std::u16string_view kAttributeSpecials = u"<&\"\t\n\r";
constexpr std::u16string_view kTextSpecials = u"<>&\"\r";

std::u16string_view EntityOf(char16_t c) {
  switch (c) {
    case u'<':
      return u"&lt;";
    case u'>':
      return u"&gt;";
    case u'&':
      return u"&amp;";
    case u'"':
      return u"&quot;";
    case u'\'':
      return u"&apos;";
    case u'\t':
      return u"&#9;";
    case u'\n':
      return u"&#10;";
    case u'\r':
      return u"&#13;";
    default:
      return {};
  }
}

// Appends `text` to `out` with each character of `specials` replaced by its entity. The
// entities themselves are never scanned again.
void AppendEscaped(std::u16string& out, std::u16string_view text, std::u16string_view specials) {
  for (const char16_t c : text) {
    if (specials.find(c) == std::u16string_view::npos) {
      out += c;
    } else {
      out += EntityOf(c);
    }
  }
}

// Only the blank is refused; the callers' names are fixed words, and a name of any other
// characters is theirs to choose.
bool IsValidName(std::u16string_view name) { return name.find(u' ') == std::u16string_view::npos; }

}  // namespace

void XmlTextWriter::BeginElement(std::u16string_view name) {
  if (state_ == State::RootClosed) {
    ThrowError(u"tried to create a second root elemenet. not allowed in XML!",
               Status::InternalError);
  }
  if (!IsValidName(name)) ThrowError(u"illegal tagName", Status::IllegalContent);

  std::u16string piece(StartTagEnd());
  piece += u'<';
  piece += name;
  elements_.emplace_back(name);
  try {
    output_ += piece;
  } catch (...) {
    elements_.pop_back();
    throw;
  }
  attributeNames_.clear();
  state_ = State::StartTagOpen;
}

void XmlTextWriter::AddAttribute(std::u16string_view name, std::u16string_view value) {
  if (elements_.empty()) return;
  if (state_ != State::StartTagOpen)
    ThrowError(u"wrong place for attribute", Status::IllegalContent);
  if (!IsValidName(name)) ThrowError(u"illegal attribute name", Status::IllegalContent);
  const tfx::String key(name);
  if (std::ranges::any_of(attributeNames_,
                          [&](const tfx::String& used) { return tfx::EqualsNoCase(used, key); })) {
    ThrowError(u"attribute name already used", Status::IllegalContent);
  }

  std::u16string piece = u" ";
  piece += name;
  piece += u"=\"";
  const std::size_t opening = output_.size() + piece.size() - 1;
  AppendEscaped(piece, value, kAttributeSpecials);
  const std::size_t closing = output_.size() + piece.size();
  piece += u'"';

  valueDelimiters_.reserve(valueDelimiters_.size() + 1);
  attributeNames_.push_back(key);
  try {
    output_ += piece;
  } catch (...) {
    attributeNames_.pop_back();
    throw;
  }
  valueDelimiters_.emplace_back(opening, closing);  // room was reserved: cannot throw
}

void XmlTextWriter::AddText(std::u16string_view text) {
  if (elements_.empty()) return;
  std::u16string piece(StartTagEnd());
  AppendEscaped(piece, text, kTextSpecials);
  output_ += piece;
  state_ = State::InContent;
}

void XmlTextWriter::AddCData(std::u16string_view text) {
  if (elements_.empty()) return;
  if (text.find(u"]]>") != std::u16string_view::npos) {
    ThrowError(u"invalid cdata string", Status::IllegalContent);
  }
  std::u16string piece(StartTagEnd());
  piece += u"<![CDATA[";
  piece += text;
  piece += u"]]>";
  output_ += piece;
  state_ = State::InContent;
}

void XmlTextWriter::EndElement() {
  if (elements_.empty()) return;
  if (state_ == State::StartTagOpen) {
    output_ += u"/>";
  } else {
    std::u16string piece = u"</";
    piece += elements_.back();
    piece += u'>';
    output_ += piece;
  }
  elements_.pop_back();
  state_ = elements_.empty() ? State::RootClosed : State::InContent;
}

tfx::String XmlTextWriter::GetDocument() {
  CloseAll();
  std::u16string document(kDeclaration);
  document += WithApostrophes();
  return tfx::String(document);
}

tfx::String XmlTextWriter::GetDocumentWithDoubleQuotes() {
  CloseAll();
  std::u16string document(kDeclaration);
  document += output_;
  return tfx::String(document);
}

tfx::String XmlTextWriter::GetFragment() {
  CloseAll();
  return tfx::String(WithApostrophes());
}

void XmlTextWriter::CloseAll() {
  while (!elements_.empty()) EndElement();
}

// Double quotes in values are escaped, so swapping the delimiters leaves only the apostrophe to
// escape, and only inside values: elsewhere (text, CDATA) it stays as it was written.
std::u16string XmlTextWriter::WithApostrophes() const {
  const std::u16string_view output = output_;
  std::u16string result;
  result.reserve(output.size());
  std::size_t done = 0;
  for (const auto& [opening, closing] : valueDelimiters_) {
    result += output.substr(done, opening - done);
    result += u'\'';
    AppendEscaped(result, output.substr(opening + 1, closing - opening - 1), u"'");
    result += u'\'';
    done = closing + 1;
  }
  result += output.substr(done);
  return result;
}

}  // namespace hv::orv
