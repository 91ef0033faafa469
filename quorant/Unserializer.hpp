// Reads type-tagged text back into values.
//
// The reader takes the value the text begins with and ignores what follows. Class and enum
// names are resolved only through the class registry. Texts come from other machines (world
// import), so the reader bounds what one text can make: a nesting limit, a cap on the elements
// created (references to earlier objects count with everything they hold), and lengths and
// counts checked against the text before anything is allocated. Bad text raises FormatError.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "quorant/Dyn.hpp"
#include "quorant/FormatError.hpp"

namespace quorant {

class Unserializer {
 public:
  // Containers inside containers; the writer refuses to go deeper, so all it writes reads back.
  static constexpr int MAX_DEPTH = 512;
  // Values one text may create, null runs and referenced objects included.
  static constexpr uint64_t MAX_ELEMENTS = uint64_t{1} << 25;

  explicit Unserializer(std::string_view text, uint64_t maxElements = MAX_ELEMENTS);

  // Kinds that hold other values: the nesting limit counts them, on both sides.
  static bool isContainer(DynKind kind);

  // Reads the next value at the current position.
  Dyn unserialize();
  size_t position() const { return pos_; }

  // The value the text begins with.
  static Dyn run(std::string_view text);

 private:
  struct Cached {
    Dyn value;
    uint64_t elements;  // values it holds, itself included
    int height;         // containers from it down to its deepest leaf (0 for a leaf)
    bool done;          // references to an object still being read would make a cycle
  };

  Dyn read(int depth);
  Dyn readContainer(char tag, size_t tagPos, int depth);
  Dyn readEnumArgs(const ClassInfo* type, int index, int depth);
  int readFields(const Dyn& target, int depth);  // the tallest field value
  bool readKey(int depth, std::string_view& key, Dyn& other);
  // A length, ":" and that many characters of the text, counted as one value.
  std::string_view readCounted(const char* error);
  size_t readStringBody();
  size_t readStringRef();  // a string cache index
  const Dyn& stringValue(size_t index);
  int32_t readInt();
  double readFloat();
  Dyn readDate();
  std::string nameText(const Dyn& v) const;
  void count(uint64_t n);
  size_t openCache(Dyn v);
  Dyn close(Dyn container, size_t slot, uint64_t elementsBefore, int childHeight);
  [[noreturn]] void invalidChar(size_t at) const;
  char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
  bool atEnd() const { return pos_ >= text_.size(); }

  std::string_view text_;
  size_t pos_ = 0;
  uint64_t maxElements_;
  uint64_t elements_ = 0;
  int height_ = 0;  // height of the value read last
  // The string cache. Keys are used as text only; the value is made when a string is first
  // used as a value.
  struct CachedString {
    std::string_view text;  // into the input, or into `value` when it had escapes
    Dyn value;
  };
  std::vector<CachedString> strings_;
  std::vector<Dyn> scratch_;  // elements of the arrays being read, moved in when each one ends
  std::vector<Cached> objects_;
};

}  // namespace quorant
