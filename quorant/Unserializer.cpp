/*
 * Turns one type-tagged text into Dyn values by recursive descent. read() takes a tag character
 * and builds leaves itself; containers go to readContainer(), which calls read() again one level
 * deeper, and both move the shared position pos_ forward. Strings and objects are numbered in
 * strings_ and objects_ as they are read, and later tags refer to them by number, so the moment an
 * entry is pushed is part of the format. count() charges values to one running total, and height_
 * hands the height of the value just read back to its caller.
 */
#include "quorant/Unserializer.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <iterator>
#include <limits>

#include "quorant/ClassRegistry.hpp"
#include "quorant/Text.hpp"

namespace quorant {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Six bits per character: 'A' is 0, 'a' is 26, '0' is 52. A character outside the alphabet raises
// no error and decodes like 'A'.
int bytesValue(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '%') return 62;
  if (c == ':') return 63;
  return 0;  // outside the alphabet
}

// Wider than a number can be: readFloat() consumes the whole run but parses only its valid prefix,
// so "1,5" reads as 1 and the ",5" is skipped with it.
bool isFloatRunChar(char c) {
  return isDigit(c) || c == '+' || c == ',' || c == '-' || c == '.' || c == '/' || c == 'E' || c == 'e';
}

// The text of a value used as a name or a message: composite values by their kind only, so a
// small text cannot make a huge message.
std::string shortText(const Dyn& v) {
  if (v.isString()) return v.asString();
  if (Unserializer::isContainer(v.kind())) return kindName(v.kind());
  return v.toString();
}

}  // namespace

bool Unserializer::isContainer(DynKind kind) {
  switch (kind) {
    case DynKind::ARRAY:
    case DynKind::RECORD:
    case DynKind::MAP:
    case DynKind::INT_MAP:
    case DynKind::OBJECT_MAP:
    case DynKind::LIST:
    case DynKind::ENUM:
    case DynKind::INSTANCE:
      return true;
    default:
      return false;
  }
}

// Keeps a view, not a copy: the text must outlive the reader.
Unserializer::Unserializer(std::string_view text, uint64_t maxElements) : text_(text), maxElements_(maxElements) {}

Dyn Unserializer::run(std::string_view text) { return Unserializer(text).unserialize(); }

// A further call goes on at pos_ with the same caches and element total, so a second value may
// refer to strings and objects of the first.
Dyn Unserializer::unserialize() { return read(0); }

// A total equal to the cap still passes. Null runs are charged before scratch_ grows, so a huge
// run throws instead of allocating.
void Unserializer::count(uint64_t n) {
  elements_ += n;
  if (elements_ > maxElements_)
    throw FormatError(cat("Too many values in one text (more than ", maxElements_, ") at position ", pos_));
}

// Takes the container's number before its contents are read, so it comes before the objects inside
// it. Returns an index because nested reads grow objects_ and may move its entries.
size_t Unserializer::openCache(Dyn v) {
  objects_.push_back(Cached{std::move(v), 0, 0, false});
  return objects_.size() - 1;
}

// `elementsBefore` is the total from before the container counted itself. For "ai1i2h" that is 0
// and the total is now 3, so the entry holds 3 elements and height 1. From here on an 'r' tag may
// refer to it.
Dyn Unserializer::close(Dyn container, size_t slot, uint64_t elementsBefore, int childHeight) {
  height_ = childHeight + 1;
  Cached& c = objects_[slot];
  c.elements = elements_ - elementsBefore;
  c.height = height_;
  c.done = true;
  return container;
}

// Shows printable ASCII as it is, a well-formed UTF-8 character whole, and other bytes in hex: a
// line feed becomes "%0A". At the end of the text the character is left empty.
void Unserializer::invalidChar(size_t at) const {
  std::string ch;
  if (at < text_.size()) {
    auto b = static_cast<unsigned char>(text_[at]);
    if (b >= 0x20 && b < 0x7F) {
      ch.push_back(static_cast<char>(b));
    } else {
      size_t p = at;
      char32_t cp = b >= 0x80 ? utf8Next(text_, p) : 0xFFFD;
      if (cp != 0xFFFD) {
        ch.assign(text_.substr(at, p - at));
      } else {
        ch.push_back('%');
        ch.push_back("0123456789ABCDEF"[b >> 4]);
        ch.push_back("0123456789ABCDEF"[b & 15]);
      }
    }
  }
  throw FormatError(cat("Invalid char ", ch, " at position ", at));
}

// Digits are optional: without them the result is 0. Nothing is rejected for size, so 2147483648
// reads as -2147483648 and 4294967297 as 1; callers check the range they need.
int32_t Unserializer::readInt() {
  bool negative = false;
  if (peek() == '-') {
    negative = true;
    ++pos_;
  }
  // Wraps around like 32-bit arithmetic.
  uint32_t v = 0;
  while (pos_ < text_.size() && isDigit(text_[pos_])) {
    v = v * 10u + static_cast<uint32_t>(text_[pos_] - '0');
    ++pos_;
  }
  return static_cast<int32_t>(negative ? 0u - v : v);
}

double Unserializer::readFloat() {
  size_t start = pos_;
  while (pos_ < text_.size() && isFloatRunChar(text_[pos_])) ++pos_;
  std::string_view run = text_.substr(start, pos_ - start);
  // The longest prefix of the form [sign] digits [. digits] [e [sign] digits].
  size_t i = 0;
  bool negative = false;
  if (i < run.size() && (run[i] == '+' || run[i] == '-')) negative = run[i++] == '-';
  size_t mantissa = i;
  size_t digits = 0;
  while (i < run.size() && isDigit(run[i])) ++i, ++digits;
  if (i < run.size() && run[i] == '.') {
    ++i;
    while (i < run.size() && isDigit(run[i])) ++i, ++digits;
  }
  // A run without mantissa digits is not an error. ".5" and "5." both pass, since digits on either
  // side of the point count.
  if (digits == 0) return std::numeric_limits<double>::quiet_NaN();
  size_t end = i;
  if (i < run.size() && (run[i] == 'e' || run[i] == 'E')) {
    size_t j = i + 1;
    if (j < run.size() && (run[j] == '+' || run[j] == '-')) ++j;
    size_t expDigits = j;
    while (j < run.size() && isDigit(run[j])) ++j;
    // An exponent counts only when it has digits: "2e+" reads as 2.
    if (j > expDigits) end = j;
  }
  // Too large becomes an infinity, too small zero, as decimal conversion does.
  double value = decimalToDouble(run.substr(mantissa, end - mantissa));
  return negative ? -value : value;
}

// Two forms share the tag: four digits and a '-' begin a calendar date, anything else is read as a
// number and handed to Dyn::date() unchanged.
Dyn Unserializer::readDate() {
  bool local = pos_ + 5 <= text_.size() && isDigit(text_[pos_]) && isDigit(text_[pos_ + 1]) &&
               isDigit(text_[pos_ + 2]) && isDigit(text_[pos_ + 3]) && text_[pos_ + 4] == '-';
  if (!local) return Dyn::date(readFloat());
  // YYYY-MM-DD HH:MM:SS in local time.
  if (text_.size() - pos_ < 19) throw FormatError("Invalid date");
  std::string_view s = text_.substr(pos_, 19);
  static constexpr std::string_view kShape = "dddd-dd-dd dd:dd:dd";
  for (size_t i = 0; i < kShape.size(); ++i) {
    bool ok = kShape[i] == 'd' ? isDigit(s[i]) : s[i] == kShape[i];
    if (!ok) throw FormatError("Invalid date");
  }
  // Needs no checks of its own, as the shape test has already proved these positions to be digits.
  auto num = [&](size_t at, size_t n) {
    int v = 0;
    for (size_t i = 0; i < n; ++i) v = v * 10 + (s[at + i] - '0');
    return v;
  };
  std::tm tm{};
  // std::tm counts years from 1900 and months from 0, so "2024-03" becomes 124 and 2.
  tm.tm_year = num(0, 4) - 1900;
  tm.tm_mon = num(5, 2) - 1;
  tm.tm_mday = num(8, 2);
  tm.tm_hour = num(11, 2);
  tm.tm_min = num(14, 2);
  tm.tm_sec = num(17, 2);
  // Negative lets mktime work out whether daylight saving time applies on that date.
  tm.tm_isdst = -1;
  // The shape test looks at digits only; mktime carries fields that are out of range over, so 30
  // February 2023 becomes 2 March.
  std::time_t t = std::mktime(&tm);
  pos_ += 19;
  return Dyn::date(static_cast<double>(t) * 1000.0);
}

std::string_view Unserializer::readCounted(const char* error) {
  int32_t len = readInt();
  // The order matters: finding ':' proves that pos_ is inside the text, so the subtraction cannot
  // wrap below zero, and a negative length is refused before the cast would make it huge.
  if (peek() != ':' || len < 0 || text_.size() - pos_ - 1 < static_cast<size_t>(len)) throw FormatError(error);
  ++pos_;
  count(1);
  std::string_view body = text_.substr(pos_, static_cast<size_t>(len));
  pos_ += static_cast<size_t>(len);
  return body;
}

size_t Unserializer::readStringBody() {
  std::string_view raw = readCounted("Invalid string length");
  // A view into the input will do only when decoding would change nothing: no '%' or '+', and
  // valid UTF-8 already.
  if (raw.find_first_of("%+") == std::string_view::npos && utf8IsValid(raw)) {
    strings_.push_back(CachedString{raw, Dyn()});
  } else {
    // Texts of other machines may hold any byte: what is not UTF-8 becomes U+FFFD here, so that
    // nothing that handles the text later refuses it.
    std::string decoded = urlDecode(raw);
    Dyn v(utf8IsValid(decoded) ? std::move(decoded) : utf8MakeValid(decoded));
    std::string_view text = v.asString();
    strings_.push_back(CachedString{text, std::move(v)});
  }
  return strings_.size() - 1;
}

// A reference is charged as one value although it adds no cache entry, so repeating a string still
// uses up the cap.
size_t Unserializer::readStringRef() {
  int32_t i = readInt();
  if (i < 0 || static_cast<size_t>(i) >= strings_.size()) throw FormatError("Invalid string reference");
  count(1);
  return static_cast<size_t>(i);
}

// The reference points into strings_, which the next new string may reallocate; read() copies it
// into its result at once.
const Dyn& Unserializer::stringValue(size_t index) {
  CachedString& c = strings_[index];
  if (c.value.isNull()) c.value = Dyn(c.text);
  return c.value;
}

// A key that is a string ("y" or "R") comes back as text without making a value; any other
// value comes back in `other`.
bool Unserializer::readKey(int depth, std::string_view& key, Dyn& other) {
  char c = peek();
  // Keys go through the string cache too, so they take numbers that later 'R' tags rely on.
  if (c == 'y') {
    ++pos_;
    key = strings_[readStringBody()].text;
    return true;
  }
  if (c == 'R') {
    ++pos_;
    key = strings_[readStringRef()].text;
    return true;
  }
  other = read(depth + 1);
  return false;
}

Dyn Unserializer::readEnumArgs(const ClassInfo* type, int index, int depth) {
  if (peek() != ':') throw FormatError("Invalid enum format");
  ++pos_;
  int32_t n = readInt();
  // Every argument takes at least one character.
  if (n < 0 || static_cast<size_t>(n) > text_.size() - pos_) throw FormatError("Invalid enum format");
  std::vector<Dyn> params;
  int h = 0;
  for (int32_t i = 0; i < n; ++i) {
    params.push_back(read(depth + 1));
    h = std::max(h, height_);
  }
  // An enum value counts as a container even without arguments, so its height is at least 1.
  height_ = h + 1;
  return Dyn::enumValue(type, index, std::move(params));
}

// Reads pairs of key and value up to 'g', for records and class instances alike. Unlike map keys,
// field names must be strings.
int Unserializer::readFields(const Dyn& target, int depth) {
  int h = 0;
  while (true) {
    if (atEnd()) throw FormatError("Invalid object");
    if (peek() == 'g') {
      ++pos_;
      break;
    }
    std::string_view key;
    Dyn other;
    if (!readKey(depth, key, other)) throw FormatError("Invalid object key");
    Dyn value = read(depth + 1);
    // Has to be taken after each value, because the next read() overwrites height_.
    h = std::max(h, height_);
    target.set(key, std::move(value));
  }
  return h;
}

// `depth` is the number of containers around this one, so 512 nested levels pass and the next one
// throws. Loops that wait for 'h' also end on a cut-off text, because read() throws there.
Dyn Unserializer::readContainer(char tag, size_t tagPos, int depth) {
  if (depth >= MAX_DEPTH) throw FormatError(cat("Nesting deeper than ", MAX_DEPTH, " levels at position ", tagPos));
  uint64_t before = elements_;
  count(1);
  int h = 0;
  switch (tag) {
    case 'a': {
      Dyn arr = Dyn::array();
      size_t slot = openCache(arr);
      // Nested arrays share scratch_ as a stack. In "ai1ai2hh" the outer array starts at 0 and
      // pushes 1; the inner one starts at 1, pushes 2, takes that element and shrinks scratch_
      // back to 1 before the outer array goes on.
      size_t base = scratch_.size();
      while (true) {
        char c = peek();
        if (c == 'h') {
          ++pos_;
          break;
        }
        // A run of nulls: "u3" adds three of them.
        if (c == 'u') {
          ++pos_;
          size_t at = pos_;
          int32_t n = readInt();
          if (n < 0) throw FormatError(cat("Invalid null run at position ", at));
          count(static_cast<uint64_t>(n));
          scratch_.resize(scratch_.size() + static_cast<size_t>(n));
          continue;
        }
        scratch_.push_back(read(depth + 1));
        h = std::max(h, height_);
      }
      arr.items().assign(std::make_move_iterator(scratch_.begin() + static_cast<ptrdiff_t>(base)),
                         std::make_move_iterator(scratch_.end()));
      scratch_.resize(base);
      return close(arr, slot, before, h);
    }
    case 'o': {
      Dyn rec = Dyn::record();
      size_t slot = openCache(rec);
      h = readFields(rec, depth);
      return close(rec, slot, before, h);
    }
    case 'b': {
      Dyn map = Dyn::map();
      size_t slot = openCache(map);
      DynMap& fields = map.fields();
      while (peek() != 'h') {
        size_t keyAt = pos_;
        std::string_view key;
        Dyn other;
        bool isText = readKey(depth, key, other);
        // Keys that are not strings are stored under their toString() text; container kinds are
        // refused before the value is read.
        if (!isText && isContainer(other.kind())) throw FormatError(cat("Invalid map key at position ", keyAt));
        Dyn value = read(depth + 1);
        h = std::max(h, height_);
        if (isText)
          fields.set(key, std::move(value));
        else
          fields.set(other.toString(), std::move(value));
      }
      ++pos_;
      return close(map, slot, before, h);
    }
    case 'q': {
      Dyn map = Dyn::intMap();
      size_t slot = openCache(map);
      while (true) {
        // The end of the text gives '\0', which is neither ':' nor 'h' and so throws below.
        // Entries look like ":3z", which maps 3 to 0.
        char c = atEnd() ? '\0' : text_[pos_++];
        if (c == ':') {
          int32_t key = readInt();
          Dyn value = read(depth + 1);
          h = std::max(h, height_);
          map.intMap_().set(key, std::move(value));
          continue;
        }
        if (c != 'h') throw FormatError("Invalid IntMap format");
        break;
      }
      return close(map, slot, before, h);
    }
    case 'M': {
      Dyn map = Dyn::objectMap();
      size_t slot = openCache(map);
      while (peek() != 'h') {
        Dyn key = read(depth + 1);
        // Keys go by identity: a key taken from the string cache must not become the same key as
        // an earlier equal string.
        if (key.isString()) key = Dyn(key.asString());
        // Keys may be containers here, so their height counts as well as that of the values.
        h = std::max(h, height_);
        Dyn value = read(depth + 1);
        h = std::max(h, height_);
        map.objectMap_().set(key, std::move(value));
      }
      ++pos_;
      return close(map, slot, before, h);
    }
    case 'l': {
      Dyn list = Dyn::list();
      size_t slot = openCache(list);
      while (peek() != 'h') {
        list.items().push_back(read(depth + 1));
        h = std::max(h, height_);
      }
      ++pos_;
      return close(list, slot, before, h);
    }
    case 'w':
    case 'j': {
      Dyn name = read(depth + 1);
      std::string typeName = shortText(name);
      const ClassInfo* type = ClassRegistry::findEnum(typeName);
      if (!type) throw FormatError("Enum not found " + typeName);
      int index;
      if (tag == 'w') {
        Dyn ctor = read(depth + 1);
        // A constructor name that is not a string gets -1, the same path as an unknown name.
        index = ctor.isString() ? type->constructorIndex(ctor.asString()) : -1;
        if (index < 0) throw FormatError(cat("Unknown enum constructor ", shortText(ctor), " of ", typeName));
      } else {
        if (!atEnd()) ++pos_;  // the ":"
        int32_t i = readInt();
        if (i < 0 || static_cast<size_t>(i) >= type->constructors.size())
          throw FormatError(cat("Unknown enum index ", typeName, "@", i));
        index = i;
      }
      Dyn value = readEnumArgs(type, index, depth);
      // Pushed only after the arguments, so objects inside an enum value take lower numbers than
      // the value itself, the reverse of containers that use openCache().
      objects_.push_back(Cached{value, elements_ - before, height_, true});
      return value;
    }
    case 'c':
    case 'C': {
      Dyn name = read(depth + 1);
      std::string className = shortText(name);
      if (!ClassRegistry::findClass(className)) throw FormatError("Class not found " + className);
      // No class of the game writes data of its own.
      if (tag == 'C') throw FormatError("Cannot read custom data of " + className);
      Ref<Object> obj = ClassRegistry::create(className);
      if (!obj) throw FormatError("Cannot create " + className);
      Dyn inst = Dyn::instance(obj);
      size_t slot = openCache(inst);
      h = readFields(inst, depth);
      return close(inst, slot, before, h);
    }
    // The text carries an error: its value is read in full, then thrown with its short text as the
    // message.
    case 'x': {
      Dyn carried = read(depth + 1);
      throw FormatError(shortText(carried), carried);
    }
    default:
      invalidChar(tagPos);
  }
}

Dyn Unserializer::read(int depth) {
  size_t at = pos_;
  if (atEnd()) invalidChar(at);
  char tag = text_[pos_++];
  // Leaves keep this 0; containers replace it when they end.
  height_ = 0;
  switch (tag) {
    case 'n':
      count(1);
      return Dyn();
    case 't':
      count(1);
      return Dyn(true);
    case 'f':
      count(1);
      return Dyn(false);
    case 'z':
      count(1);
      return Dyn(int32_t{0});
    case 'k':
      count(1);
      return Dyn(std::numeric_limits<double>::quiet_NaN());
    case 'm':
      count(1);
      return Dyn(-std::numeric_limits<double>::infinity());
    case 'p':
      count(1);
      return Dyn(std::numeric_limits<double>::infinity());
    case 'i':
      count(1);
      return Dyn(readInt());
    case 'd':
      count(1);
      return Dyn(readFloat());
    case 'y':
      return stringValue(readStringBody());
    case 'R':
      return stringValue(readStringRef());
    case 'r': {
      int32_t i = readInt();
      if (i < 0 || static_cast<size_t>(i) >= objects_.size() || !objects_[static_cast<size_t>(i)].done)
        throw FormatError("Invalid reference");
      const Cached& c = objects_[static_cast<size_t>(i)];
      // A reference puts the whole object at the current depth: at depth 510 an object of height 2
      // fits, one of height 3 does not.
      if (depth + c.height > MAX_DEPTH)
        throw FormatError(cat("Nesting deeper than ", MAX_DEPTH, " levels at position ", at));
      // Charges all the object holds, so a short text cannot multiply a large object by repeating
      // its reference.
      count(c.elements);
      height_ = c.height;
      return c.value;
    }
    case 'v': {
      count(1);
      Dyn d = readDate();
      // Dates and bytes are leaves but still take an object number; without the push, later
      // references would point to the wrong objects.
      objects_.push_back(Cached{d, 1, 0, true});
      return d;
    }
    case 's': {
      std::string_view enc = readCounted("Invalid bytes length");
      size_t full = enc.size() / 4, rest = enc.size() % 4;
      std::vector<uint8_t> out;
      // Four characters give three bytes; two left over give one, three give two, and a single one
      // is dropped. "SGk" gives 0x48 and 0x69.
      out.reserve(full * 3 + (rest >= 2 ? rest - 1 : 0));
      size_t i = 0;
      for (; i + 4 <= enc.size(); i += 4) {
        uint32_t v = (uint32_t(bytesValue(enc[i])) << 18) | (uint32_t(bytesValue(enc[i + 1])) << 12) |
                     (uint32_t(bytesValue(enc[i + 2])) << 6) | uint32_t(bytesValue(enc[i + 3]));
        out.push_back(static_cast<uint8_t>(v >> 16));
        out.push_back(static_cast<uint8_t>(v >> 8));
        out.push_back(static_cast<uint8_t>(v));
      }
      if (rest >= 2) {
        uint32_t v = (uint32_t(bytesValue(enc[i])) << 18) | (uint32_t(bytesValue(enc[i + 1])) << 12) |
                     (rest == 3 ? uint32_t(bytesValue(enc[i + 2])) << 6 : 0u);
        out.push_back(static_cast<uint8_t>(v >> 16));
        if (rest == 3) out.push_back(static_cast<uint8_t>(v >> 8));
      }
      Dyn b = Dyn::bytes(std::move(out));
      objects_.push_back(Cached{b, 1, 0, true});
      return b;
    }
    case 'A':
    case 'B': {
      Dyn name = read(depth + 1);
      std::string typeName = shortText(name);
      const ClassInfo* cls = tag == 'A' ? ClassRegistry::findClass(typeName) : ClassRegistry::findEnum(typeName);
      if (!cls) throw FormatError((tag == 'A' ? "Class not found " : "Enum not found ") + typeName);
      count(1);
      // Reading the name has set height_, but a class reference is itself a leaf.
      height_ = 0;
      return Dyn::classRef(cls);
    }
    case 'a':
    case 'o':
    case 'b':
    case 'q':
    case 'M':
    case 'l':
    case 'w':
    case 'j':
    case 'c':
    case 'C':
    case 'x':
      return readContainer(tag, at, depth);
    default:
      invalidChar(at);
  }
}

}  // namespace quorant
