#include "quorant/Json.hpp"

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include <charconv>
#include <cmath>
#include <vector>

#include "quorant/ClassRegistry.hpp"
#include "quorant/Text.hpp"

namespace quorant {

namespace json_detail {

// The surrogate of a three-byte (WTF-8) form at `at`, or 0 when there is none.
uint32_t surrogateAt(std::string_view s, size_t at) {
  if (at + 3 > s.size() || static_cast<unsigned char>(s[at]) != 0xED) return 0;
  const auto b1 = static_cast<unsigned char>(s[at + 1]);
  const auto b2 = static_cast<unsigned char>(s[at + 2]);
  if (b1 < 0xA0 || b1 > 0xBF || (b2 & 0xC0) != 0x80) return 0;
  return 0xD000 | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
}

// utf8MakeValid, except that a surrogate in its three-byte form stays, or (for a key, which
// names storage and must be valid) is one U+FFFD; a high one directly followed by a low one
// becomes their character.
std::string wtf8MakeValid(std::string_view s, bool keepSurrogates) {
  if (utf8IsValid(s)) return std::string(s);
  std::string out;
  out.reserve(s.size() + 8);
  for (size_t pos = 0; pos < s.size();) {
    if (uint32_t u = surrogateAt(s, pos)) {
      const uint32_t next = u <= 0xDBFF ? surrogateAt(s, pos + 3) : 0;
      if (next >= 0xDC00) {
        utf8Append(out, 0x10000 + ((u - 0xD800) << 10) + (next - 0xDC00));
        pos += 6;
      } else {
        if (keepSurrogates)
          out.append(s.substr(pos, 3));
        else
          utf8Append(out, 0xFFFD);
        pos += 3;
      }
      continue;
    }
    const size_t at = pos;
    const char32_t cp = utf8Next(s, pos);
    if (cp == 0xFFFD && pos - at != 3)
      utf8Append(out, cp);
    else
      out.append(s.substr(at, pos - at));
  }
  return out;
}

// Numbers arrive as their text and are converted here: rapidjson's own conversion reads out of
// bounds on some long fractions and exponents. Strings are repaired to well-formed UTF-8.
struct Builder : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Builder> {
  struct Frame {
    Dyn container;
    std::string key;
    bool isObject;
  };
  std::vector<Frame> stack;
  Dyn root;
  bool tooDeep = false;
  bool keepLoneSurrogates = false;
  size_t valuesLeft = Json::NO_VALUE_LIMIT;
  bool tooMany = false;

  bool put(Dyn v) {
    if (valuesLeft == 0) {
      tooMany = true;
      return false;
    }
    --valuesLeft;
    if (stack.empty()) {
      root = std::move(v);
      return true;
    }
    Frame& f = stack.back();
    if (f.isObject) f.container.fields().set(f.key, std::move(v));
    else f.container.items().push_back(std::move(v));
    return true;
  }
  bool open(Dyn c, bool isObject) {
    if (stack.size() >= static_cast<size_t>(Json::MAX_DEPTH)) {
      tooDeep = true;
      return false;
    }
    put(c);
    stack.push_back(Frame{std::move(c), std::string(), isObject});
    return true;
  }
  bool Null() { return put(Dyn()); }
  bool Bool(bool b) { return put(Dyn(b)); }
  // The scanner has checked the grammar: [-] int [frac] [exp].
  bool RawNumber(const char* s, rapidjson::SizeType n, bool) {
    std::string_view text(s, n);
    if (text.find_first_of(".eE") == std::string_view::npos) {
      int32_t i = 0;
      auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), i);
      if (error == std::errc() && end == text.data() + text.size()) return put(Dyn(i));
    }
    return put(Dyn(decimalToDouble(text)));
  }
  bool String(const char* s, rapidjson::SizeType n, bool) {
    std::string_view text(s, n);
    return put(Dyn(keepLoneSurrogates ? wtf8MakeValid(text, true) : utf8MakeValid(text)));
  }
  bool StartObject() { return open(Dyn::record(), true); }
  bool Key(const char* s, rapidjson::SizeType n, bool) {
    std::string_view text(s, n);
    stack.back().key = keepLoneSurrogates ? wtf8MakeValid(text, false) : utf8MakeValid(text);
    return true;
  }
  bool EndObject(rapidjson::SizeType) {
    stack.pop_back();
    return true;
  }
  bool StartArray() { return open(Dyn::array(), false); }
  bool EndArray(rapidjson::SizeType) {
    stack.pop_back();
    return true;
  }
};

bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The code unit of a "\uXXXX" escape at `at`, or -1 when there is none.
int32_t escapedUnit(std::string_view text, size_t at) {
  if (at + 6 > text.size() || text[at] != '\\' || text[at + 1] != 'u') return -1;
  int32_t unit = 0;
  for (size_t i = at + 2; i < at + 6; ++i) {
    if (!isHex(text[i])) return -1;
    char c = text[i];
    unit = unit * 16 + (c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
  }
  return unit;
}

// A surrogate escape without its partner stands for no character, which the reader refuses. It
// becomes "\\uFFFD", of the same length, so that error offsets stay where they were; or, keeping
// it, the surrogate's own three bytes. One pass, into a new text: a file of nothing but such
// escapes takes no longer than any other.
std::string replaceLoneSurrogates(std::string_view text, bool keep) {
  std::string out;
  out.reserve(text.size());
  bool inString = false;
  size_t copied = 0;  // text before this is in `out`
  for (size_t i = 0; i < text.size();) {
    char c = text[i];
    if (!inString) {
      inString = c == '"';
      ++i;
      continue;
    }
    if (c == '"') {
      inString = false;
      ++i;
      continue;
    }
    if (c != '\\') {
      ++i;
      continue;
    }
    int32_t unit = escapedUnit(text, i);
    if (unit < 0xD800 || unit > 0xDFFF) {
      i += unit < 0 ? 2 : 6;
      continue;
    }
    int32_t next = unit <= 0xDBFF ? escapedUnit(text, i + 6) : -1;
    if (next >= 0xDC00 && next <= 0xDFFF) {
      i += 12;
      continue;
    }
    out.append(text.substr(copied, i - copied));
    if (keep) {
      out.push_back(static_cast<char>(0xE0 | (unit >> 12)));
      out.push_back(static_cast<char>(0x80 | ((unit >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
    } else {
      out.append("\\uFFFD");
    }
    i += 6;
    copied = i;
  }
  out.append(text.substr(copied));
  return out;
}

void newline(std::string& out, std::string_view indent, int depth) {
  if (indent.empty()) return;
  out.push_back('\n');
  for (int i = 0; i < depth; ++i) out.append(indent);
}

void write(std::string& out, const Dyn& v, std::string_view indent, int depth);

// Every finite double reads back as itself; JSON has no text for the others.
void writeNumber(std::string& out, double d) {
  if (std::isfinite(d))
    appendShortestNumber(out, d);
  else
    out.append("null");
}

// Writes "{", the members, "}" with the separators and indentation of one level.
struct ObjectWriter {
  std::string& out;
  std::string_view indent;
  int depth;
  bool first = true;
  ObjectWriter(std::string& o, std::string_view i, int d) : out(o), indent(i), depth(d) { out.push_back('{'); }
  void member(std::string_view key, const Dyn& value) {
    if (!first) out.push_back(',');
    first = false;
    newline(out, indent, depth + 1);
    Json::quote(out, key);
    out.push_back(':');
    if (!indent.empty()) out.push_back(' ');
    write(out, value, indent, depth + 1);
  }
  void close() {
    if (!first) newline(out, indent, depth);
    out.push_back('}');
  }
};

void write(std::string& out, const Dyn& v, std::string_view indent, int depth) {
  // A structure that contains itself has no text; nothing the game writes nests this deep.
  if (depth > Json::MAX_DEPTH) throw JsonError("Cannot write JSON: value nested too deeply or cyclic", out.size());
  switch (v.kind()) {
    case DynKind::NUL: out.append("null"); return;
    case DynKind::BOOL: out.append(v.asBool() ? "true" : "false"); return;
    case DynKind::INT: out.append(std::to_string(v.asInt())); return;
    case DynKind::FLOAT: writeNumber(out, v.asFloat()); return;
    case DynKind::DATE: writeNumber(out, v.dateMillis()); return;
    case DynKind::STRING: Json::quote(out, v.asString()); return;
    case DynKind::ARRAY:
    case DynKind::LIST: {
      const auto& items = v.items();
      out.push_back('[');
      for (size_t i = 0; i < items.size(); ++i) {
        if (i) out.push_back(',');
        newline(out, indent, depth + 1);
        write(out, items[i], indent, depth + 1);
      }
      if (!items.empty()) newline(out, indent, depth);
      out.push_back(']');
      return;
    }
    case DynKind::RECORD:
    case DynKind::MAP: {
      ObjectWriter w{out, indent, depth};
      v.fields().forEach([&](const std::string& k, const Dyn& val) { w.member(k, val); });
      w.close();
      return;
    }
    case DynKind::INT_MAP: {
      ObjectWriter w{out, indent, depth};
      v.intMap_().forEach([&](int32_t k, const Dyn& val) { w.member(std::to_string(k), val); });
      w.close();
      return;
    }
    case DynKind::INSTANCE: {
      const Object& o = v.object();
      ObjectWriter w{out, indent, depth};
      for (const std::string& f : o.fieldNames()) w.member(f, o.getField(f));
      w.close();
      return;
    }
    default:
      // Functions, bytes, enums and classes have no JSON form.
      out.append("null");
      return;
  }
}

}  // namespace json_detail

Dyn Json::parse(std::string_view original, LoneSurrogates surrogates, size_t maxValues) {
  // Read in place, in a copy: strings and numbers then need none of the reader's own stack (whose
  // first growth does arithmetic on a null pointer in this rapidjson).
  const bool keep = surrogates == LoneSurrogates::KEEP;
  std::string buffer = json_detail::replaceLoneSurrogates(original, keep);
  std::string_view text = buffer;
  rapidjson::Reader reader;
  json_detail::Builder b;
  b.keepLoneSurrogates = keep;
  b.valuesLeft = maxValues;
  rapidjson::InsituStringStream ms(buffer.data());
  auto r = reader.Parse<rapidjson::kParseInsituFlag | rapidjson::kParseNumbersAsStringsFlag |
                        rapidjson::kParseStopWhenDoneFlag>(ms, b);
  if (b.tooDeep) throw JsonError(cat("JSON nested too deeply at offset ", r.Offset()), r.Offset());
  if (b.tooMany)
    throw JsonError(cat("JSON holds more than ", static_cast<int64_t>(maxValues), " values at offset ", r.Offset()),
                    r.Offset());
  if (r.IsError()) {
    throw JsonError(cat("Invalid JSON: ", rapidjson::GetParseError_En(r.Code()), " at offset ", r.Offset()),
                    r.Offset());
  }
  // Only white space may follow the value.
  for (size_t i = ms.Tell(); i < text.size(); ++i) {
    char c = text[i];
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
      throw JsonError(cat("Invalid JSON: unexpected text after the value at offset ", i), i);
  }
  return b.root;
}

void Json::quote(std::string& out, std::string_view s) {
  static const char* hex = "0123456789abcdef";
  auto escape = [&](uint32_t unit) {
    out.append("\\u");
    for (int shift = 12; shift >= 0; shift -= 4) out.push_back(hex[(unit >> shift) & 15]);
  };
  out.push_back('"');
  for (size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    switch (c) {
      case '"': out.append("\\\""); break;
      case '\\': out.append("\\\\"); break;
      case '\n': out.append("\\n"); break;
      case '\r': out.append("\\r"); break;
      case '\t': out.append("\\t"); break;
      case '\b': out.append("\\b"); break;
      case '\f': out.append("\\f"); break;
      default:
        if (c < 0x20) {
          escape(c);
        } else if (uint32_t unit = c == 0xED ? json_detail::surrogateAt(s, i) : 0) {
          // A lone surrogate (WTF-8) is no UTF-8: JSON holds it only as an escape.
          escape(unit);
          i += 2;
        } else {
          out.push_back(static_cast<char>(c));
        }
    }
  }
  out.push_back('"');
}

std::string Json::stringify(const Dyn& value, std::string_view indent) {
  std::string out;
  json_detail::write(out, value, indent, 0);
  return out;
}

}  // namespace quorant
