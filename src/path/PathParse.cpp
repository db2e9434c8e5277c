#include "path/PathParse.hpp"

#include <optional>
#include <utility>
#include <vector>

#include "path/PathLexer.hpp"
#include "path/PathTokenAttribute.hpp"
#include "path/PathTokenIndexer.hpp"
#include "path/PathTokenInstList.hpp"

namespace hv::orv {
namespace {

/// A path may nest only as deep as a shift-reduce parse whose stack holds fewer than this many
/// entries: every symbol it shifts and every empty symbol it reduces to costs one, a reduction
/// gives back all but one of its symbols. An attribute name costs four (name, no filter, no index,
/// "."), so 2499 names parse and 2500 do not. `depth_` keeps that count, and the look-ahead is
/// read at the same points as in such a parse, so that the same texts reach the limit.
constexpr size_t kStackLimit = 10000;

/// Reads the path once from left to right and builds the chain as it goes; nothing recurses, so
/// the length of a path costs no stack. Every step that can fail returns false with `result_`
/// set.
class Parser {
 public:
  Parser(vrk::iVrk* context, std::u16string_view text) noexcept : context_(context), lexer_(text) {}

  PathParseResult Run(std::unique_ptr<iPathToken>& chain) {
    const PathTokenCode first = Peek();
    const bool parsed = first == PathTokenCode::Slash  ? StorePath()
                        : first == PathTokenCode::Name ? AttributeChain()
                                                       : SyntaxError();
    if (!parsed) return result_;
    if (Peek() != PathTokenCode::End) return PathParseResult::SyntaxError;
    chain = std::move(head_);
    return PathParseResult::Accepted;
  }

 private:
  /// "/" "#" ["#"] entity item ["." attribute chain]; the look-ahead is the "/".
  bool StorePath() {
    if (!Shift() || !Expect(PathTokenCode::Hash)) return false;
    auto mode = PathSearchMode::WithSubtypes;
    if (Peek() == PathTokenCode::Hash) {
      if (!Shift()) return false;
      Reduce(2);
      mode = PathSearchMode::EntityOnly;
    } else {
      Reduce(1);
    }
    if (Peek() != PathTokenCode::Name) return SyntaxError();
    const std::u16string_view entity = value_.text;
    if (!Shift()) return false;
    std::u16string_view filter;
    std::unique_ptr<tPathTokenIndexer> index;
    if (!FilterAndIndex(filter, index)) return false;
    Append(std::make_unique<tPathTokenInstList>(context_, entity, filter, mode, std::move(index)));
    if (Peek() != PathTokenCode::Dot) return true;
    if (!Shift()) return false;
    return Peek() == PathTokenCode::Name ? AttributeChain() : SyntaxError();
  }

  /// name item {"." name item}; the look-ahead is the first name.
  bool AttributeChain() {
    for (;;) {
      const std::u16string_view name = value_.text;
      if (!Shift()) return false;
      std::u16string_view filter;
      std::unique_ptr<tPathTokenIndexer> index;
      if (!FilterAndIndex(filter, index)) return false;
      Append(std::make_unique<tPathTokenAttribute>(context_, name, filter, std::move(index)));
      if (Peek() != PathTokenCode::Dot) return PushEmpty();  // the end of the chain
      if (!Shift()) return false;
      if (Peek() != PathTokenCode::Name) return SyntaxError();
    }
  }

  /// [filter] ["[" item {"," item} "]"], each absent part an empty symbol.
  bool FilterAndIndex(std::u16string_view& filter, std::unique_ptr<tPathTokenIndexer>& index) {
    if (Peek() == PathTokenCode::Filter) {
      filter = value_.text;
      if (!Shift()) return false;
      Reduce(1);
    } else if (!PushEmpty()) {
      return false;
    }
    if (Peek() != PathTokenCode::OpenBracket) return PushEmpty();
    if (!Shift()) return false;
    std::vector<PathIndexRange> items;
    if (!IndexItem(items)) return false;
    Reduce(1);
    for (;;) {
      const PathTokenCode code = Peek();
      if (code == PathTokenCode::CloseBracket) break;
      if (code != PathTokenCode::Comma) return SyntaxError();
      if (!Shift() || !IndexItem(items)) return false;
      Reduce(3);
    }
    if (!Shift()) return false;
    Reduce(3);
    index = std::make_unique<tPathTokenIndexer>(context_, std::move(items));
    return true;
  }

  /// number [".." number]; a range is kept as a range, however long.
  bool IndexItem(std::vector<PathIndexRange>& items) {
    if (Peek() != PathTokenCode::Number) return SyntaxError();
    const uint32_t first = value_.number;
    if (!Shift()) return false;
    if (Peek() != PathTokenCode::DotDot) {
      Reduce(1);
      items.push_back({first, first});
      return true;
    }
    if (!Shift() || !Expect(PathTokenCode::Number)) return false;
    Reduce(3);
    items.push_back({first, value_.number});
    return true;
  }

  PathTokenCode Peek() {
    if (!lookahead_) {
      lookahead_ = PathLexerNextToken(lexer_);
      value_ = lexer_.value;
    }
    return *lookahead_;
  }

  /// Takes the look-ahead; its value stays in `value_` until the next `Peek`.
  bool Shift() {
    lookahead_.reset();
    return PushEmpty();
  }

  bool Expect(PathTokenCode code) { return Peek() == code ? Shift() : SyntaxError(); }

  bool PushEmpty() {
    if (depth_ + 1 >= kStackLimit) {
      result_ = PathParseResult::TooDeep;
      return false;
    }
    ++depth_;
    return true;
  }

  /// n symbols (at least one) become one.
  void Reduce(size_t n) noexcept { depth_ -= n - 1; }

  bool SyntaxError() noexcept {
    result_ = PathParseResult::SyntaxError;
    return false;
  }

  void Append(std::unique_ptr<iPathToken> token) noexcept {
    iPathToken* added = token.get();
    if (tail_ == nullptr) {
      head_ = std::move(token);
    } else {
      tail_->SetNext(std::move(token));
    }
    tail_ = added;
  }

  vrk::iVrk* context_;
  PathLexerState lexer_;
  std::optional<PathTokenCode> lookahead_;
  PathTokenValue value_;
  size_t depth_ = 1;  // the start state
  PathParseResult result_ = PathParseResult::SyntaxError;
  std::unique_ptr<iPathToken> head_;
  iPathToken* tail_ = nullptr;
};

}  // namespace

PathParseResult PathParse(vrk::iVrk* context, std::u16string_view text,
                          std::unique_ptr<iPathToken>& chain) {
  return Parser(context, text).Run(chain);
}

}  // namespace hv::orv
