// JSON text in and out of Dyn values.
//
// Reading: objects become records (member order kept), a number without fraction or exponent
// that fits 32 bits becomes an int, every other number a float. Writing: records, string maps
// and instances as objects, whole floats without ".0", non-finite numbers as null.
//
// Strings are UTF-8. A text may also hold a surrogate without its partner in its three-byte form
// (WTF-8; the encoded world texts of a backup do): the writer escapes it as "\uXXXX", and a
// reader asked to keep such surrogates reads the escape back into that form. Otherwise a lone
// surrogate reads as U+FFFD.
#pragma once

#include <cstddef>
#include <cstdint>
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
  enum class LoneSurrogates { REPLACE, KEEP };
  // Raises JsonError ("... at offset N") on malformed text or nesting deeper than the limit.
  // With KEEP, string values (not member names) keep lone surrogates in their three-byte form;
  // error offsets past a lone "\uXXXX" escape then count it as three bytes.
  // More than `maxValues` values (containers and members counted) raise too: text from outside
  // whose size alone would let it fill the memory.
  static Dyn parse(std::string_view text, LoneSurrogates surrogates = LoneSurrogates::REPLACE,
                   size_t maxValues = NO_VALUE_LIMIT);
  // indent empty: compact; otherwise pretty-printed with that indent per level.
  static std::string stringify(const Dyn& value, std::string_view indent = "");
  static void quote(std::string& out, std::string_view s);

  static constexpr int MAX_DEPTH = 512;
  static constexpr size_t NO_VALUE_LIMIT = SIZE_MAX;
};

}  // namespace quorant
