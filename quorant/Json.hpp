// JSON text in and out of Dyn values.
//
// Reading: objects become records (member order kept), a number without fraction or exponent
// that fits 32 bits becomes an int, every other number a float. Writing: records, string maps
// and instances as objects, whole floats without ".0", non-finite numbers as null.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "quorant/Dyn.hpp"

namespace quorant {

class JsonError : public std::runtime_error {
 public:
  JsonError(const std::string& what, size_t offset) : std::runtime_error(what), offset(offset) {}
  size_t offset;
};

class Json {
 public:
  // Raises JsonError ("... at offset N") on malformed text or nesting deeper than the limit.
  static Dyn parse(std::string_view text);
  // indent empty: compact; otherwise pretty-printed with that indent per level.
  static std::string stringify(const Dyn& value, std::string_view indent = "");
  static void quote(std::string& out, std::string_view s);

  static constexpr int MAX_DEPTH = 512;
};

}  // namespace quorant
