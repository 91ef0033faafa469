// Writes values as type-tagged text, the text form of storage files.
//
// Every value is a one-character tag and its fields; containers end with a marker. Strings are
// percent-escaped and written in full once per text, later as a reference into the string cache.
// No object references are written: a value met twice is written twice. Enum values are written
// by constructor name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "quorant/Dyn.hpp"
#include "quorant/FormatError.hpp"

namespace quorant {

class Serializer {
 public:
  // Appends the text of one value. Raises FormatError ("Cannot serialize function", "Cannot
  // serialize " + the value's text) for values that have no text; the text so far is then
  // unusable.
  void serialize(const Dyn& value);
  const std::string& toString() const { return buf_; }
  std::string take() { return std::move(buf_); }

  // The whole text of one value.
  static std::string run(const Dyn& value);

  // Percent-escaping of the format: letters, digits and !'()*-._ stay, every other byte of the
  // UTF-8 text becomes "%" and two upper-case hex digits.
  static void escape(std::string& out, std::string_view s);
  static std::string escape(std::string_view s);

  // Raises FormatError for a value `depth` levels down that the reader could not take back.
  static void checkDepth(const Dyn& v, int depth);

 private:
  // The string cache: strings written in full, by index, in one arena with a flat hash index.
  class StringCache {
   public:
    // The index of an equal string written before, or -1 after adding this one.
    int32_t findOrAdd(std::string_view s);

   private:
    void grow();
    std::string arena_;
    std::vector<uint64_t> spans_;  // offset << 32 | length, per index
    std::vector<uint64_t> slots_;  // hash << 32 | index + 1; 0 is empty
  };

  void write(const Dyn& v, int depth);
  void writeString(std::string_view s);
  void writeInt(int64_t i);
  void writeFloat(double d);
  void writeBytes(const std::vector<uint8_t>& data);

  std::string buf_;
  StringCache cache_;
};

}  // namespace quorant
