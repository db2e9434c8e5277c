// Turns a filter text into its syntax tree: a tokenizer, then a descent that counts its depth.

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "orv/Exception.hpp"
#include "vrk/filter/Syntax.hpp"

namespace vrk::filter {
namespace {

using hv::orv::ExceptionUserMsg;
using hv::orv::Status;
using hv::tfx::String;

// A user text quotes at most this much of the filter.
constexpr std::size_t kQuotedLength = 200;

std::u16string Ascii(std::string_view text) { return std::u16string(text.begin(), text.end()); }
std::u16string Decimal(std::size_t n) { return Ascii(std::to_string(n)); }

/// The start of the filter as a user text can show it: control characters become blanks.
std::u16string Quote(std::u16string_view text) {
  std::u16string quoted(text.substr(0, kQuotedLength));
  for (char16_t& c : quoted) {
    if (c < u' ') c = u' ';
  }
  if (text.size() > kQuotedLength) quoted += u"\u2026";
  return quoted;
}

// Offsets count from 0, the positions shown from 1. Only the user text quotes the filter.
[[noreturn]] void Malformed(std::u16string_view text, std::size_t offset, std::u16string_view why) {
  const std::u16string position = Decimal(offset + 1);
  throw ExceptionUserMsg(u"malformed filter at position " + position + u": " + std::u16string(why),
                         Status::InvalidPath,
                         u"The filter \"" + Quote(text) + u"\" is malformed at position " +
                             position + u": " + std::u16string(why) + u".");
}

bool IsBlank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
// Every unit from 0x80 up counts as a letter, which also keeps both halves of a surrogate pair in
// one word.
bool StartsWord(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c >= 0x80;
}
bool ContinuesWord(char16_t c) { return StartsWord(c) || IsDigit(c); }

// Offset and length refer to the filter text, where the parser reads names and numbers; only a
// quoted text is stored, since undoing its quotes changes it.
struct Token {
  enum class Kind : uint8_t { Word, Number, Text, Operator, Open, Close, End };
  Kind kind = Kind::End;
  std::size_t offset = 0;
  std::size_t length = 0;
  Op op = Op::Equal;
  String text;  ///< of a Text token, the quotes and doubled quotes undone
};

class Tokenizer {
 public:
  explicit Tokenizer(std::u16string_view text) : text_(text) {}

  // Each call of Next moves on by at least one unit or throws, so the loop ends. The closing End
  // token stands at the text's length, so an error there points just past the text.
  std::vector<Token> Run() {
    std::vector<Token> tokens;
    for (;;) {
      while (at_ < text_.size() && IsBlank(text_[at_])) ++at_;
      if (at_ == text_.size()) break;
      tokens.push_back(Next());
    }
    Token end;
    end.offset = text_.size();
    tokens.push_back(std::move(end));
    return tokens;
  }

 private:
  Token Next() {
    Token t;
    t.offset = at_;
    const char16_t c = text_[at_];
    if (c == u'\'') {
      ReadText(t);
    } else if (c == u'(' || c == u')') {
      t.kind = c == u'(' ? Token::Kind::Open : Token::Kind::Close;
      ++at_;
    } else if (c == u'=' || c == u'!' || c == u'<' || c == u'>') {
      ReadOperator(t);
    } else if (StartsWord(c)) {
      t.kind = Token::Kind::Word;
      while (at_ < text_.size() && ContinuesWord(text_[at_])) ++at_;
    } else if (const std::size_t length = ScanNumber(text_.substr(at_)); length > 0) {
      t.kind = Token::Kind::Number;
      at_ += length;
      // Without this check 12abc would split into a number and a word. 1.2.3 is refused at its
      // second point, position 4 when it starts the filter.
      if (at_ < text_.size() && (ContinuesWord(text_[at_]) || text_[at_] == u'.')) {
        Malformed(text_, at_, u"the number does not end properly");
      }
    } else if (c < u' ') {
      Malformed(text_, at_, u"a control character may stand only inside a quoted text");
    } else {
      Malformed(text_, at_, u"'" + std::u16string(1, c) + u"' is not expected here");
    }
    t.length = at_ - t.offset;
    return t;
  }

  // 'it''s' becomes it's, and '' alone is the empty text. at_ moves only once the closing quote is
  // found, so the error for a missing one points at the opening quote.
  void ReadText(Token& t) {
    t.kind = Token::Kind::Text;
    std::u16string value;
    for (std::size_t i = at_ + 1;; ++i) {
      if (i == text_.size()) Malformed(text_, at_, u"the quoted text has no closing quote");
      if (text_[i] != u'\'') {
        value.push_back(text_[i]);
      } else if (i + 1 < text_.size() && text_[i + 1] == u'\'') {
        value.push_back(u'\'');
        ++i;
      } else {
        at_ = i + 1;
        break;
      }
    }
    t.text = String(std::u16string_view(value));
  }

  void ReadOperator(Token& t) {
    t.kind = Token::Kind::Operator;
    const char16_t c = text_[at_++];
    const bool withEqual = at_ < text_.size() && text_[at_] == u'=';
    switch (c) {
      // Returns before the shared step over a following =, so == makes two operators and
      // ParseComparison refuses the second.
      case u'=':
        t.op = Op::Equal;
        return;
      case u'!':
        if (!withEqual) Malformed(text_, at_ - 1, u"'!' stands only in '!='");
        t.op = Op::NotEqual;
        break;
      case u'<':
        t.op = withEqual ? Op::LessEqual : Op::Less;
        break;
      default:
        t.op = withEqual ? Op::GreaterEqual : Op::Greater;
        break;
    }
    if (withEqual) ++at_;
  }

  std::u16string_view text_;
  std::size_t at_ = 0;
};

/// A text of 8, 10, 12, 14, 17, 20 or 23 digits: a date, then hours, minutes, seconds and the
/// three groups of sub-second digits.
std::optional<hv::util::Timestamp> CompactTime(std::u16string_view text) {
  constexpr std::array<std::size_t, 7> kLengths = {8, 10, 12, 14, 17, 20, 23};
  if (std::find(kLengths.begin(), kLengths.end(), text.size()) == kLengths.end()) return {};
  std::string digits;
  // Length alone is not enough: 2024-02-29 has ten units too, but its hyphens rule it out.
  for (const char16_t c : text) {
    if (!IsDigit(c)) return {};
    digits.push_back(static_cast<char>(c));
  }
  hv::util::Timestamp time;
  time.FromText(digits);
  return time;
}

// Descends from or to and to unary, one method per level of binding, and appends each comparison
// to the syntax as it is met. The tokens are complete before the descent starts, so an unexpected
// character is reported ahead of any error of grammar. They do not change afterwards, which keeps
// the references from Peek and Take valid while later tokens are read.
class Parser {
 public:
  Parser(std::u16string_view text, Syntax& syntax)
      : text_(text), tokens_(Tokenizer(text).Run()), syntax_(syntax) {}

  void Run() {
    if (Peek().kind == Token::Kind::End) return;
    syntax_.root = ParseOr(0);
    // ParseOr stops at the first token it cannot use, so a rest such as the second comparison in a
    // = 1 b = 2 has to be refused here.
    const Token& t = Peek();
    if (t.kind == Token::Kind::Close) Malformed(text_, t.offset, u"this ')' has no '('");
    if (t.kind != Token::Kind::End) {
      Malformed(text_, t.offset, u"'and', 'or' or the end of the filter is expected here");
    }
  }

 private:
  // Looking past the last token yields End again, and Take does not step over it, so callers need
  // no bounds check.
  const Token& Peek(std::size_t ahead = 0) const {
    return tokens_[std::min(next_ + ahead, tokens_.size() - 1)];
  }
  const Token& Take() {
    const Token& t = Peek();
    if (t.kind != Token::Kind::End) ++next_;
    return t;
  }

  // Expects the keyword in lower case; only the letters A to Z of the word are folded.
  bool IsKeyword(const Token& t, std::u16string_view keyword) const {
    if (t.kind != Token::Kind::Word || t.length != keyword.size()) return false;
    for (std::size_t i = 0; i < keyword.size(); ++i) {
      char16_t c = text_[t.offset + i];
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
      if (c != keyword[i]) return false;
    }
    return true;
  }
  bool IsAnyKeyword(const Token& t) const {
    return IsKeyword(t, u"and") || IsKeyword(t, u"or") || IsKeyword(t, u"not");
  }

  // A single operand stands for itself, so And and Or nodes hold at least two and parentheses
  // leave no node of their own.
  Node Joined(Node::Kind kind, std::vector<Node> operands) {
    if (operands.size() == 1) return std::move(operands.front());
    Node node;
    node.kind = kind;
    node.operands = std::move(operands);
    return node;
  }

  // The operands are whole and-chains: a = 1 or b = 2 and c = 3 becomes an Or of the first
  // comparison and an And of the other two. Long chains grow by the loop, not by recursion.
  Node ParseOr(uint32_t depth) {
    std::vector<Node> operands;
    operands.push_back(ParseAnd(depth));
    while (IsKeyword(Peek(), u"or")) {
      Take();
      operands.push_back(ParseAnd(depth));
    }
    return Joined(Node::Kind::Or, std::move(operands));
  }

  Node ParseAnd(uint32_t depth) {
    std::vector<Node> operands;
    operands.push_back(ParseUnary(depth));
    while (IsKeyword(Peek(), u"and")) {
      Take();
      operands.push_back(ParseUnary(depth));
    }
    return Joined(Node::Kind::And, std::move(operands));
  }

  // The depth is passed by value, so only nesting counts and siblings do not add up. The 64th
  // level is allowed; the 65th is refused at the token that opens it.
  uint32_t Deeper(uint32_t depth, const Token& at) const {
    if (depth == Filter::kMaxDepth) {
      Malformed(text_, at.offset,
                u"more than " + Decimal(Filter::kMaxDepth) + u" parentheses and 'not's are nested");
    }
    return depth + 1;
  }

  Node ParseUnary(uint32_t depth) {
    const Token& t = Peek();
    // The operator test lets an attribute be called not: "not not = 1" negates a comparison of the
    // name not.
    if (IsKeyword(t, u"not") && Peek(1).kind != Token::Kind::Operator) {
      const uint32_t inner = Deeper(depth, t);
      Take();
      Node node;
      node.kind = Node::Kind::Not;
      // Takes only the next unary, so not a = 1 and b = 2 negates the first comparison alone.
      node.operands.push_back(ParseUnary(inner));
      return node;
    }
    if (t.kind == Token::Kind::Open) {
      const uint32_t inner = Deeper(depth, t);
      Take();
      Node node = ParseOr(inner);
      const Token& close = Peek();
      if (close.kind != Token::Kind::Close) {
        Malformed(text_, close.offset, u"')' is expected here");
      }
      Take();
      return node;
    }
    return ParseComparison();
  }

  Node ParseComparison() {
    // After this Take, Peek is the token behind the name, which decides whether a keyword may pass
    // as a name.
    const Token& name = Take();
    if (name.kind != Token::Kind::Word ||
        (IsAnyKeyword(name) && Peek().kind != Token::Kind::Operator)) {
      Malformed(text_, name.offset, u"a comparison is expected here");
    }
    const Token& op = Take();
    if (op.kind != Token::Kind::Operator) {
      Malformed(text_, op.offset, u"one of = != < <= > >= is expected here");
    }
    const Token& value = Take();
    Comparison c;
    c.name = String(text_.substr(name.offset, name.length));
    c.op = op.op;
    if (value.kind == Token::Kind::Text) {
      c.literal.isText = true;
      c.literal.text = value.text;
      // The type of the value is not known while parsing, so both readings are kept: '20240229' is
      // a number and a time, '2024' only a number.
      c.literal.number = ReadNumber(value.text.view());
      c.literal.time = CompactTime(value.text.view());
    } else if (value.kind == Token::Kind::Number) {
      const std::u16string_view written = text_.substr(value.offset, value.length);
      // Text values compare with this form, so 1.50 stays "1.50" although its number equals 1.5.
      c.literal.text = String(written);
      c.literal.number = ReadNumber(written);
    } else {
      Malformed(text_, value.offset, u"a number or a quoted text is expected here");
    }
    Node node;
    // Nodes hold an index, not a pointer, because the vector may move its elements as it grows. It
    // must be taken before the append.
    node.comparison = static_cast<uint32_t>(syntax_.comparisons.size());
    syntax_.comparisons.push_back(std::move(c));
    return node;
  }

  std::u16string_view text_;
  std::vector<Token> tokens_;
  std::size_t next_ = 0;
  Syntax& syntax_;
};

}  // namespace

Filter::Filter(std::unique_ptr<const Syntax> syntax) noexcept : syntax_(std::move(syntax)) {}
// The moves and the destructor are defined here because Filter.hpp only declares Syntax, and
// deleting it through the pointer needs the complete type.
Filter::Filter(Filter&&) noexcept = default;
Filter& Filter::operator=(Filter&&) noexcept = default;
Filter::~Filter() = default;

// Checks the language and the length before any token is made. The syntax can change only until
// the filter takes it over as const; an exception on the way frees it.
Filter Filter::Parse(std::u16string_view text, const FilterSettings& settings) {
  if (settings.language != static_cast<uint32_t>(Language::Comparisons)) {
    const std::u16string language = Decimal(settings.language);
    throw ExceptionUserMsg(u"unknown filter language " + language, Status::InvalidPath,
                           u"The filter language " + language + u" is not known; use 0.");
  }
  if (text.size() > kMaxLength) {
    throw ExceptionUserMsg(u"filter too long", Status::InvalidPath,
                           u"The filter \"" + Quote(text) + u"\" is longer than " +
                               Decimal(kMaxLength) + u" characters.");
  }
  auto syntax = std::make_unique<Syntax>();
  syntax->settings = settings;
  Parser(text, *syntax).Run();
  return Filter(std::move(syntax));
}

// A filter that was moved from has no syntax left and must not be asked.
bool Filter::KeepsAll() const noexcept { return !syntax_->root.has_value(); }

}  // namespace vrk::filter
