// Base64 (the standard alphabet with "+", "/" and "=" padding) for bytes that travel as text:
// the Newgrounds calls, a skin sent to the party server.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorant {

class Base64 {
 public:
  static std::string encode(std::span<const uint8_t> bytes);
  // False on any character outside the alphabet (white space included), a misplaced "=" or a
  // length no encoder makes; `out` then holds nothing useful.
  static bool decode(std::string_view text, std::vector<uint8_t>& out);
};

}  // namespace quorant
