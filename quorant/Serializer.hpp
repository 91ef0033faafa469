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
#include <unordered_map>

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

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };

  void write(const Dyn& v, int depth);
  void writeString(std::string_view s);
  void writeInt(int64_t i);
  void writeFloat(double d);
  void writeBytes(const std::vector<uint8_t>& data);
  void enter(const Dyn& v, int depth);

  std::string buf_;
  std::unordered_map<std::string, int32_t, Hash, std::equal_to<>> cache_;
};

}  // namespace quorant
