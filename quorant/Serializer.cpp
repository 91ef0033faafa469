/*
 * Writes a value as text by recursive descent: `write` switches on the kind, appends a tag and its
 * payload to `buf_`, and calls itself one level deeper for each child. Strings, including field,
 * class and constructor names, go through `writeString`, which looks them up in one cache for the
 * whole serializer. The order of writing therefore matters: a reference is the position of a
 * string among the distinct strings written so far. Repeated `serialize` calls continue the same
 * text and cache, so later values may refer back to strings of earlier ones.
 */
#include "quorant/Serializer.hpp"

#include <array>
#include <charconv>
#include <cmath>

#include "quorant/ClassRegistry.hpp"
#include "quorant/Text.hpp"
#include "quorant/Unserializer.hpp"

namespace quorant {

namespace {

constexpr std::array<bool, 256> makeUnreserved() {
  std::array<bool, 256> t{};
  for (int c = 'A'; c <= 'Z'; ++c) t[static_cast<size_t>(c)] = true;
  for (int c = 'a'; c <= 'z'; ++c) t[static_cast<size_t>(c)] = true;
  for (int c = '0'; c <= '9'; ++c) t[static_cast<size_t>(c)] = true;
  for (char c : std::string_view("!'()*-._")) t[static_cast<unsigned char>(c)] = true;
  return t;
}
constexpr std::array<bool, 256> kUnreserved = makeUnreserved();

// A character's position is its 6-bit value. The last two differ from standard Base64, so a
// standard decoder does not fit this text.
constexpr char kBytesAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789%:";

}  // namespace

void Serializer::escape(std::string& out, std::string_view s) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (char ch : s) {
    // Plain `char` may be signed, and a UTF-8 byte above 127 would then index the table with a
    // negative number. The two bytes C3 A9 come out as "%C3%A9".
    auto c = static_cast<unsigned char>(ch);
    if (kUnreserved[c]) {
      out.push_back(ch);
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
}

std::string Serializer::escape(std::string_view s) {
  std::string out;
  escape(out, s);
  return out;
}

// A fresh serializer for each call starts with an empty cache, so the string indices of each text
// count from 0.
std::string Serializer::run(const Dyn& value) {
  Serializer s;
  s.serialize(value);
  return s.take();
}

void Serializer::serialize(const Dyn& value) { write(value, 0); }

void Serializer::writeInt(int64_t i) {
  // The longest 64-bit value takes 20 characters with its sign, so the conversion cannot run out
  // of room.
  char tmp[24];
  auto r = std::to_chars(tmp, tmp + sizeof tmp, i);
  buf_.append(tmp, r.ptr);
}

void Serializer::writeFloat(double d) {
  // Fifteen significant digits, as printf's "%.15g" gives them; to_chars is locale-independent.
  char tmp[40];
  // Fifteen digits do not preserve every double: 0.1 + 0.2 is written as "0.3" and reads back as a
  // slightly different number.
  auto r = std::to_chars(tmp, tmp + sizeof tmp, d, std::chars_format::general, 15);
  buf_.append(tmp, r.ptr);
}

int32_t Serializer::StringCache::findOrAdd(std::string_view s) {
  // At least half the slots stay empty, so the probe below always meets either the string or an
  // empty slot. The first call makes 64 slots; the 33rd distinct string doubles them.
  if ((spans_.size() + 1) * 2 > slots_.size()) grow();
  size_t h64 = std::hash<std::string_view>{}(s);
  auto h = static_cast<uint32_t>(h64 ^ (h64 >> 32));
  size_t mask = slots_.size() - 1;
  for (size_t i = h & mask;; i = (i + 1) & mask) {
    uint64_t slot = slots_[i];
    if (slot == 0) {
      // Storing the index plus one keeps an occupied slot nonzero even for index 0 with a zero
      // hash.
      slots_[i] = (uint64_t{h} << 32) | (spans_.size() + 1);
      // The offset is the arena's size before the append, so the span has to be recorded first.
      spans_.push_back((uint64_t{arena_.size()} << 32) | s.size());
      arena_.append(s);
      return -1;
    }
    // The stored hash rejects most other strings without touching the arena; equal hashes still
    // need the length and bytes compared.
    if (static_cast<uint32_t>(slot >> 32) != h) continue;
    uint32_t index = static_cast<uint32_t>(slot) - 1;
    uint64_t span = spans_[index];
    if (static_cast<uint32_t>(span) == s.size() && arena_.compare(span >> 32, s.size(), s) == 0)
      return static_cast<int32_t>(index);
  }
}

// Rehashes from the hashes kept in the slots. The entries are known to be distinct, so no strings
// are compared, and their indices stay as they are, which keeps references already written valid.
// Sizes remain powers of two, as the masks require.
void Serializer::StringCache::grow() {
  std::vector<uint64_t> old = std::move(slots_);
  slots_.assign(old.empty() ? 64 : old.size() * 2, 0);
  size_t mask = slots_.size() - 1;
  for (uint64_t slot : old) {
    if (slot == 0) continue;
    size_t i = (slot >> 32) & mask;
    while (slots_[i] != 0) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

// The first "name" in a text gives "y4:name", and a second one gives "R0".
void Serializer::writeString(std::string_view s) {
  int32_t seen = cache_.findOrAdd(s);
  if (seen >= 0) {
    buf_.push_back('R');
    writeInt(seen);
    return;
  }
  size_t plain = 0;
  // The length prefix counts escaped characters, so it must be known before the text is written.
  // "a b" has 2 plain bytes and 1 escaped: 2 + 1 * 3 = 5, giving "y5:a%20b".
  for (char ch : s) plain += kUnreserved[static_cast<unsigned char>(ch)] ? 1 : 0;
  buf_.push_back('y');
  writeInt(static_cast<int64_t>(plain + (s.size() - plain) * 3));
  buf_.push_back(':');
  if (plain == s.size())
    buf_.append(s);
  else
    escape(buf_, s);
}

void Serializer::writeBytes(const std::vector<uint8_t>& data) {
  size_t n = data.size();
  // Rounds up to whole 6-bit characters without padding: 1 byte gives 2 characters, 2 give 3, 3
  // give 4.
  size_t chars = (n * 8 + 5) / 6;
  buf_.push_back('s');
  writeInt(static_cast<int64_t>(chars));
  buf_.push_back(':');
  size_t i = 0;
  for (; i + 3 <= n; i += 3) {
    uint32_t v = (uint32_t{data[i]} << 16) | (uint32_t{data[i + 1]} << 8) | data[i + 2];
    buf_.push_back(kBytesAlphabet[(v >> 18) & 63]);
    buf_.push_back(kBytesAlphabet[(v >> 12) & 63]);
    buf_.push_back(kBytesAlphabet[(v >> 6) & 63]);
    buf_.push_back(kBytesAlphabet[v & 63]);
  }
  // The one or two bytes left over are shifted up so that the unused low bits of the last
  // character are zero.
  if (n - i == 1) {
    uint32_t v = data[i];
    buf_.push_back(kBytesAlphabet[v >> 2]);
    buf_.push_back(kBytesAlphabet[(v << 4) & 63]);
  } else if (n - i == 2) {
    uint32_t v = (uint32_t{data[i]} << 8) | data[i + 1];
    buf_.push_back(kBytesAlphabet[v >> 10]);
    buf_.push_back(kBytesAlphabet[(v >> 4) & 63]);
    buf_.push_back(kBytesAlphabet[(v << 2) & 63]);
  }
}

// A text nested deeper than the reader accepts could never be read back; this also stops a
// structure that contains itself.
void Serializer::checkDepth(const Dyn& v, int depth) {
  // The outermost container has depth 0, so exactly `MAX_DEPTH` nested containers pass.
  if (depth >= Unserializer::MAX_DEPTH)
    throw FormatError(
        cat("Cannot serialize ", kindName(v.kind()), ": nested deeper than ", Unserializer::MAX_DEPTH, " levels"));
}

void Serializer::write(const Dyn& v, int depth) {
  if (Unserializer::isContainer(v.kind())) checkDepth(v, depth);
  switch (v.kind()) {
    case DynKind::NUL:
      buf_.push_back('n');
      return;
    case DynKind::BOOL:
      buf_.push_back(v.asBool() ? 't' : 'f');
      return;
    case DynKind::INT:
      if (v.asInt() == 0) {
        buf_.push_back('z');
      } else {
        buf_.push_back('i');
        writeInt(v.asInt());
      }
      return;
    case DynKind::FLOAT: {
      double d = v.asFloat();
      // NaN and the infinities have tags of their own and carry no digits.
      if (std::isnan(d))
        buf_.push_back('k');
      else if (std::isinf(d))
        buf_.push_back(d < 0 ? 'm' : 'p');
      else {
        buf_.push_back('d');
        writeFloat(d);
      }
      return;
    }
    case DynKind::STRING:
      writeString(v.asString());
      return;
    case DynKind::ARRAY: {
      buf_.push_back('a');
      // A run of nulls is held back and written as one count: null, null, 5 becomes "au2i5h".
      size_t nulls = 0;
      auto flushNulls = [&] {
        if (nulls == 1) {
          buf_.push_back('n');
        } else if (nulls > 1) {
          buf_.push_back('u');
          writeInt(static_cast<int64_t>(nulls));
        }
        nulls = 0;
      };
      for (const Dyn& e : v.items()) {
        if (e.isNull()) {
          ++nulls;
          continue;
        }
        flushNulls();
        write(e, depth + 1);
      }
      // Nulls at the end have no later element to flush them; without this the array would lose
      // its tail.
      flushNulls();
      buf_.push_back('h');
      return;
    }
    case DynKind::RECORD:
    case DynKind::MAP:
      buf_.push_back(v.isRecord() ? 'o' : 'b');
      v.fields().forEach([&](const std::string& k, const Dyn& e) {
        writeString(k);
        write(e, depth + 1);
      });
      buf_.push_back(v.isRecord() ? 'g' : 'h');
      return;
    case DynKind::INT_MAP:
      buf_.push_back('q');
      v.intMap_().forEach([&](int32_t k, const Dyn& e) {
        // The colon marks that another key follows, where the end marker could stand instead: 3
        // mapped to true gives "q:3th".
        buf_.push_back(':');
        writeInt(k);
        write(e, depth + 1);
      });
      buf_.push_back('h');
      return;
    case DynKind::OBJECT_MAP:
      buf_.push_back('M');
      v.objectMap_().forEach([&](const Dyn& k, const Dyn& e) {
        // Keys are full values here, so a container used as a key counts towards the depth limit
        // too.
        write(k, depth + 1);
        write(e, depth + 1);
      });
      buf_.push_back('h');
      return;
    case DynKind::LIST:
      buf_.push_back('l');
      for (const Dyn& e : v.items()) write(e, depth + 1);
      buf_.push_back('h');
      return;
    case DynKind::DATE: {
      double ms = v.dateMillis();
      // "v" + an infinity or NaN would not read back as a date.
      if (!std::isfinite(ms)) throw FormatError("Cannot serialize " + v.toString());
      buf_.push_back('v');
      writeFloat(ms);
      return;
    }
    case DynKind::BYTES:
      writeBytes(v.bytesData());
      return;
    case DynKind::ENUM: {
      const DynEnum& e = v.enumObject();
      // The index is checked before the constructor's name is looked up and before any tag is
      // written.
      if (!e.type || e.index < 0 || static_cast<size_t>(e.index) >= e.type->constructors.size())
        throw FormatError("Cannot serialize " + v.toString());
      buf_.push_back('w');
      writeString(e.type->name);
      writeString(e.constructorName());
      buf_.push_back(':');
      // The parameter count takes the place of an end marker.
      writeInt(static_cast<int64_t>(e.params.size()));
      for (const Dyn& p : e.params) write(p, depth + 1);
      return;
    }
    case DynKind::INSTANCE: {
      const Object& o = v.object();
      const ClassInfo* cls = o.getClass();
      if (!cls) throw FormatError("Cannot serialize " + v.toString());
      buf_.push_back('c');
      writeString(cls->name);
      for (const std::string& f : o.fieldNames()) {
        writeString(f);
        write(o.getField(f), depth + 1);
      }
      buf_.push_back('g');
      return;
    }
    case DynKind::CLASS: {
      const ClassInfo* cls = v.classInfo();
      // Only the name is written, so the tag has to tell an enum type from a class.
      buf_.push_back(cls->isEnum ? 'B' : 'A');
      writeString(cls->name);
      return;
    }
    case DynKind::FUNCTION:
      throw FormatError("Cannot serialize function");
  }
  throw FormatError("Cannot serialize " + v.toString());
}

}  // namespace quorant
