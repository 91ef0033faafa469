#include "quorant/Json.hpp"

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <cmath>
#include <vector>

#include "quorant/ClassRegistry.hpp"
#include "quorant/Text.hpp"

namespace quorant {

namespace {

struct Builder : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Builder> {
  struct Frame {
    Dyn container;
    std::string key;
    bool isObject;
  };
  std::vector<Frame> stack;
  Dyn root;
  bool tooDeep = false;

  bool put(Dyn v) {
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
  bool Int(int i) { return put(Dyn(static_cast<int32_t>(i))); }
  // Non-negative numbers arrive here even when they fit an int.
  bool Uint(unsigned u) {
    return u <= 2147483647u ? put(Dyn(static_cast<int32_t>(u))) : put(Dyn(static_cast<double>(u)));
  }
  bool Int64(int64_t i) { return put(Dyn(static_cast<double>(i))); }
  bool Uint64(uint64_t u) { return put(Dyn(static_cast<double>(u))); }
  bool Double(double d) { return put(Dyn(d)); }
  bool String(const char* s, rapidjson::SizeType n, bool) { return put(Dyn(std::string_view(s, n))); }
  bool StartObject() { return open(Dyn::record(), true); }
  bool Key(const char* s, rapidjson::SizeType n, bool) {
    stack.back().key.assign(s, n);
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

void newline(std::string& out, std::string_view indent, int depth) {
  if (indent.empty()) return;
  out.push_back('\n');
  for (int i = 0; i < depth; ++i) out.append(indent);
}

void write(std::string& out, const Dyn& v, std::string_view indent, int depth);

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
    case DynKind::FLOAT: {
      double d = v.asFloat();
      out.append(std::isfinite(d) ? numberToString(d) : "null");
      return;
    }
    case DynKind::DATE: out.append(numberToString(v.dateMillis())); return;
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

}  // namespace

Dyn Json::parse(std::string_view text) {
  rapidjson::Reader reader;
  Builder b;
  rapidjson::MemoryStream ms(text.data(), text.size());
  auto r = reader.Parse<rapidjson::kParseFullPrecisionFlag | rapidjson::kParseStopWhenDoneFlag |
                        rapidjson::kParseValidateEncodingFlag>(ms, b);
  if (b.tooDeep) throw JsonError(cat("JSON nested too deeply at offset ", r.Offset()), r.Offset());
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
  out.push_back('"');
  for (unsigned char c : s) {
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
          out.append("\\u00");
          out.push_back(hex[c >> 4]);
          out.push_back(hex[c & 15]);
        } else {
          out.push_back(static_cast<char>(c));
        }
    }
  }
  out.push_back('"');
}

std::string Json::stringify(const Dyn& value, std::string_view indent) {
  std::string out;
  write(out, value, indent, 0);
  return out;
}

}  // namespace quorant
