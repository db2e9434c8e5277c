#pragma once

// The parsed form of a filter, shared by the parser and the evaluator.

#include <cstdint>
#include <optional>
#include <vector>

#include "tfx/StringBase.hpp"
#include "util/Timestamp.hpp"
#include "vrk/filter/Filter.hpp"
#include "vrk/filter/Number.hpp"

namespace vrk::filter {

enum class Op : uint8_t { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

/// The literal of a comparison in every form a value may need it in, worked out once.
struct Literal {
  bool isText = false;
  /// The text of a text literal; a number literal as written.
  hv::tfx::String text;
  /// A number literal, or a text literal that reads as a number in full.
  std::optional<Number> number;
  /// A text literal in the compact time form.
  std::optional<hv::util::Timestamp> time;
};

struct Comparison {
  hv::tfx::String name;
  Op op = Op::Equal;
  Literal literal;
};

/// A node of the expression. Nesting is bounded by the parser, so walking it recursively is safe.
struct Node {
  enum class Kind : uint8_t { Compare, And, Or, Not };
  Kind kind = Kind::Compare;
  uint32_t comparison = 0;     ///< of a Compare node: its index in `Syntax::comparisons`
  std::vector<Node> operands;  ///< two or more of And and Or, one of Not
};

struct Syntax {
  FilterSettings settings;
  std::vector<Comparison> comparisons;
  std::optional<Node> root;  ///< none for an empty text
};

}  // namespace vrk::filter
