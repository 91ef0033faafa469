// Static helpers for untyped values: kinds, strict equality, the millisecond clock, deep copies,
// trimming, character filtering, map merging and the record/map conversions.
#pragma once

#include <string>
#include <string_view>

#include "quorant/Dyn.hpp"

namespace quorant {

class Helpers {
 public:
  // "Array", "String", "int", "Number", "Boolean" or "Object" (everything else, null included).
  static std::string getQualifiedClassName(const Dyn& v);
  static bool tripleEqual(const Dyn& a, const Dyn& b);
  // Milliseconds since the program started (0 while the clock reads 0 or less).
  static int32_t getTimer();
  // A deep copy through JSON text: maps come back as new maps, whole floats that fit 32 bits as
  // ints, NaN and the infinities as null.
  static Dyn clone(const Dyn& v);
  static std::string trim(const Dyn& text);
  static std::string trim(std::string_view text);
  // Removes every character that the character-class body `chars` does not allow. `chars` is
  // regular-expression syntax and must come from the program, never from outside input; an
  // invalid set raises std::invalid_argument with the expression library's message.
  static std::string restrict(std::string_view text, std::string_view chars);
  static Dyn mappifyObjectsInMap(const Dyn& record);
  static Dyn mappifyObjectsInArray(const Dyn& array);
  static Dyn objectifyObjectsInMap(const Dyn& map);
  static Dyn objectifyObjectsInArray(const Dyn& array);
  static Dyn mapConcat(const Dyn& target, const Dyn& source, bool overwrite = true);
};

}  // namespace quorant
