// Fuzz target for the JSON reader and writer.
//
// Any input must give a value or a JsonError: no crash, leak, hang or undefined behaviour. When
// it gives a value, every text in it is UTF-8, and the writer's text of it reads back to the same
// value, numbers bit for bit. The writer's own rules stand: a whole double below 1e15 reads back
// as the int of its value, and a number JSON has no text for (an infinity) as null; after that
// one round, the text is stable.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "quorant/Json.hpp"
#include "quorant/Text.hpp"

using quorant::Dyn;
using quorant::DynKind;
using quorant::Json;
using quorant::JsonError;

namespace {

[[noreturn]] void fail(const char* what, const std::string& text) {
  std::fprintf(stderr, "%s\n%s\n", what, text.c_str());
  std::abort();
}

bool sameValue(const Dyn& first, const Dyn& again) {
  switch (first.kind()) {
    case DynKind::FLOAT: {
      double d = first.asFloat();
      if (!std::isfinite(d)) return again.isNull();
      if (again.isInt()) return std::trunc(d) == d && static_cast<double>(again.asInt()) == d;
      return again.isFloat() && std::bit_cast<uint64_t>(again.asFloat()) == std::bit_cast<uint64_t>(d);
    }
    case DynKind::INT:
      return again.isInt() && again.asInt() == first.asInt();
    case DynKind::STRING:
      return again.isString() && again.asString() == first.asString() && quorant::utf8IsValid(first.asString());
    case DynKind::ARRAY: {
      if (!again.isArray() || again.items().size() != first.items().size()) return false;
      for (size_t i = 0; i < first.items().size(); ++i)
        if (!sameValue(first.items()[i], again.items()[i])) return false;
      return true;
    }
    case DynKind::RECORD: {
      if (!again.isRecord() || again.keys() != first.keys()) return false;
      for (const std::string& k : first.keys()) {
        if (!quorant::utf8IsValid(k) || !sameValue(first[k], again[k])) return false;
      }
      return true;
    }
    default:
      return first.kind() == again.kind() && first.deepEquals(again);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  Dyn value;
  try {
    value = Json::parse(text);
  } catch (const JsonError&) {
    return 0;
  }
  std::string written = Json::stringify(value);
  Dyn again;
  try {
    again = Json::parse(written);
  } catch (const JsonError& e) {
    fail(e.what(), written);
  }
  if (!sameValue(value, again)) fail("writer output reads back as another value:", written);
  // The rules above act once (-0.0 is written "-0" and then is the int 0); from there on the
  // text stays as it is.
  std::string second = Json::stringify(again);
  if (Json::stringify(Json::parse(second)) != second) fail("writer output changes on a third round:", second);
  return 0;
}
