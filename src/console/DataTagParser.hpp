// The data tags of commands: a compact object notation close to JSON ({id:stone, count:3,
// items:[{id:'dirt'}]}), read in one pass with an explicit state and two stacks.
//
// Member names go without quotes; strings are in single or double quotes; numbers are a digit
// or "-" followed by digits and points; true and false in any letter case; arrays and records
// nest. Only the space is white space. Reading stops at the brace that closes the outermost
// record: what follows is not read.
//
// The text is read as UTF-8 code points (a byte that starts no valid sequence reads as U+FFFD),
// so a message quotes whole characters and the index of a success counts code points. Nesting is
// limited to MAX_DEPTH open containers: the result is freed recursively, and a text of a million
// brackets (a command book of an imported world) must not take the stack with it.
#pragma once

#include <cstddef>
#include <string_view>

#include "quorant/Dyn.hpp"

namespace varnel {

class DataTagParser {
 public:
  // The most containers open at once, the outermost record included.
  static constexpr size_t MAX_DEPTH = 512;

  static constexpr std::string_view INVALID_OBJECT = "invalid object";
  static constexpr std::string_view EXPECTED_COLON = "expected colon";
  static constexpr std::string_view EXPECTED_MEMBER_VALUE = "expected ', \", [, or {, or number";
  static constexpr std::string_view EXPECTED_ELEMENT = "expected ', \", or number";
  static constexpr std::string_view BRACKET_IN_NUMBER = "unexpected ] in number";
  static constexpr std::string_view BRACE_IN_NUMBER = "unexpected } in number";
  static constexpr std::string_view EXPECTED_COMMA_OR_BRACE = "expected , or }";
  static constexpr std::string_view EXPECTED_COMMA_OR_BRACKET = "expected , or ]";
  static constexpr std::string_view UNBALANCED_ARRAY = "unbalanced [ at end";
  static constexpr std::string_view UNBALANCED_RECORD = "unbalanced { at end";
  static constexpr std::string_view TOO_DEEP = "too deeply nested";

  // [index after the closing brace (code points), the record] on success; [-1, message] on
  // failure. Never throws; a failure keeps nothing of what was read.
  static quorant::Dyn parse(std::string_view text);

  // A number of the notation: the longest leading part of the form "-"? digits* ("." digits*)?
  // that holds a digit, read as a decimal in any locale; NaN when there is none; an infinity when
  // it is too large for a double.
  static double readNumber(std::string_view text);
};

}  // namespace varnel
