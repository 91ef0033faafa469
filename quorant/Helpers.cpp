/*
 * Converts, compares and cleans untyped values, and keeps no state between calls except one cache
 * of compiled character sets. The two map converters and the two array converters call each other
 * in pairs, so nesting is followed to its end. A deep copy chains them: wrap, turn maps into
 * records, write and parse JSON text, turn records back into maps, unwrap. Strict equality first
 * asks the loose comparison and then narrows its answer by class and kind.
 */
#include "quorant/Helpers.hpp"

#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "quorant/Clock.hpp"
#include "quorant/Json.hpp"
#include "quorant/Regex.hpp"

namespace quorant {

namespace {

// Ordinary equality of untyped values: numbers by value, strings by text, the rest by identity.
bool looseEqual(const Dyn& a, const Dyn& b) {
  // Settled first, so that null equals only null and never reaches the text comparison below.
  if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
  if (a.isNumber() && b.isNumber()) return a.asFloat() == b.asFloat();
  // One string is enough to compare by text, so a number can match its own digits here;
  // `tripleEqual` rejects such a pair afterwards.
  if (a.isString() || b.isString()) return a.toString() == b.toString();
  if (a.isBool() && b.isBool()) return a.asBool() == b.asBool();
  return a.same(b);
}

// The set is compiled negated, because the caller removes what matches: "0-9" becomes "[^0-9]",
// which turns "a1b2" into "12". The returned reference outlives the lock because map nodes do not
// move on insertion and nothing is erased. A set that fails to compile is not cached and throws
// again next time.
const Regex& compiledSet(std::string_view chars) {
  static std::mutex lock;
  static std::map<std::string, Regex, std::less<>> cache;
  std::lock_guard<std::mutex> g(lock);
  auto it = cache.find(chars);
  if (it != cache.end()) return it->second;
  std::string error;
  std::optional<Regex> set = Regex::compile("[^" + std::string(chars) + "]", &error);
  if (!set) throw std::invalid_argument("Invalid character set \"" + std::string(chars) + "\": " + error);
  return cache.emplace(std::string(chars), std::move(*set)).first->second;
}

}  // namespace

std::string Helpers::getQualifiedClassName(const Dyn& v) {
  if (v.isArray()) return "Array";
  if (v.isString()) return "String";
  if (v.isInt()) return "int";
  if (v.isFloat()) return "Number";
  if (v.isBool()) return "Boolean";
  return "Object";
}

bool Helpers::tripleEqual(const Dyn& a, const Dyn& b) {
  if (!looseEqual(a, b)) return false;
  // Strings, arrays and class instances must be of exactly the same class.
  auto classOf = [](const Dyn& v) -> const void* {
    // The literals act only as tags, compared by address and not by their text.
    if (v.isString()) return "String";
    if (v.isArray()) return "Array";
    if (v.isInstance()) return v.object().getClass();
    return nullptr;
  };
  bool aIsInstance = a.isString() || a.isArray() || a.isInstance();
  if (aIsInstance) {
    bool bIsInstance = b.isString() || b.isArray() || b.isInstance();
    return bIsInstance && classOf(a) == classOf(b) && a.kind() == b.kind();
  }
  return a.kind() == b.kind();
}

int32_t Helpers::getTimer() {
  int64_t t = Clock::millis();
  if (t <= 0) return 0;
  return static_cast<int32_t>(t);
}

Dyn Helpers::clone(const Dyn& v) {
  // The wrapper lets a value of whatever kind pass through the converters, which accept only keyed
  // values at the top; a bare 5 travels as {"value": 5}.
  Dyn m = Dyn::map({{"value", v}});
  Dyn r = objectifyObjectsInMap(m);
  Dyn back = Json::parse(Json::stringify(r));
  return mappifyObjectsInMap(back)["value"];
}

std::string Helpers::trim(const Dyn& text) {
  if (text.isNull()) return "";
  // A temporary string made here lives until the full call has returned, and the result is a copy,
  // so the view does not dangle.
  return trim(std::string_view(text.isString() ? text.asString() : text.toString()));
}

std::string Helpers::trim(std::string_view text) {
  // Codes 9 to 13 are tab, line feed, vertical tab, form feed and carriage return. Text made only
  // of these and spaces moves `a` up to `b` and gives an empty string.
  auto ws = [](char c) { return c == ' ' || (c >= 9 && c <= 13); };
  size_t a = 0, b = text.size();
  while (a < b && ws(text[a])) ++a;
  while (b > a && ws(text[b - 1])) --b;
  return std::string(text.substr(a, b - a));
}

std::string Helpers::restrict(std::string_view text, std::string_view chars) {
  // Text that is not valid UTF-8 cannot be matched in UTF mode: such text keeps nothing.
  return compiledSet(chars).removeAll(text).value_or(std::string());
}

Dyn Helpers::mappifyObjectsInMap(const Dyn& record) {
  Dyn map = Dyn::map();
  auto convert = [&](const std::string& f, const Dyn& v) {
    if (v.isNull())
      map.set(f, Dyn());
    else if (v.isKeyed())
      map.set(f, mappifyObjectsInMap(v));
    else if (v.isArray())
      map.set(f, mappifyObjectsInArray(v));
    else
      map.set(f, v);
  };
  if (record.isKeyed()) {
    record.fields().forEach(convert);
  } else if (record.isInstance()) {
    // An instance has its fields read by name. A record that is neither keyed nor an instance
    // leaves the map empty.
    for (const std::string& f : record.object().fieldNames()) convert(f, record.object().getField(f));
  }
  return map;
}

Dyn Helpers::mappifyObjectsInArray(const Dyn& array) {
  Dyn out = Dyn::array();
  if (!array.isArray()) return out;
  auto& dst = out.items();
  dst.reserve(array.items().size());
  for (const Dyn& v : array.items()) {
    if (v.isKeyed())
      dst.push_back(mappifyObjectsInMap(v));
    else if (v.isArray())
      dst.push_back(mappifyObjectsInArray(v));
    else
      dst.push_back(v);
  }
  return out;
}

Dyn Helpers::objectifyObjectsInMap(const Dyn& map) {
  Dyn rec = Dyn::record();
  // Unlike `mappifyObjectsInMap`, this does not open instances: whatever is not keyed gives an
  // empty record.
  if (!map.isKeyed()) return rec;
  map.fields().forEach([&](const std::string& k, const Dyn& v) {
    if (v.isNull())
      rec.set(k, Dyn());
    else if (v.isKeyed())
      rec.set(k, objectifyObjectsInMap(v));
    else if (v.isArray())
      rec.set(k, objectifyObjectsInArray(v));
    else
      rec.set(k, v);
  });
  return rec;
}

Dyn Helpers::objectifyObjectsInArray(const Dyn& array) {
  Dyn out = Dyn::array();
  if (!array.isArray()) return out;
  auto& dst = out.items();
  dst.reserve(array.items().size());
  for (const Dyn& v : array.items()) {
    if (v.isKeyed())
      dst.push_back(objectifyObjectsInMap(v));
    else if (v.isArray())
      dst.push_back(objectifyObjectsInArray(v));
    else
      dst.push_back(v);
  }
  return out;
}

// Changes `target` itself and returns it. With target {a: 1} and source {a: 2, b: 3} the result is
// {a: 2, b: 3}, or {a: 1, b: 3} when `overwrite` is false.
Dyn Helpers::mapConcat(const Dyn& target, const Dyn& source, bool overwrite) {
  if (source.isNull() || !source.isKeyed() || !target.isKeyed()) return target;
  for (const std::string& k : source.keys()) {
    if (!overwrite && target.has(k)) continue;
    target.set(k, source.get(k));
  }
  return target;
}

}  // namespace quorant
