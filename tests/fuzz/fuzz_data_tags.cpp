// Fuzz target for the data tags of commands: the parser and the three conversions that read its
// records, over the real block and colour tables.
//
// Any bytes must give [-1, one of the parser's messages] or [n, record] with n no more than the
// text's length in code points, a record no deeper than the limit and valid UTF-8 in every text;
// the text cut after n characters must read the same. Each record then goes through the block
// state, item and extras conversions for the blocks and items they treat specially: no crash,
// sanitizer report or escaping exception.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "blockdata/BlockData.hpp"
#include "console/DataTagConverter.hpp"
#include "console/DataTagParser.hpp"
#include "quorant/Text.hpp"

using quorant::Dyn;
using varnel::DataTagParser;

namespace {

[[noreturn]] void fail(const char* what, std::string_view text) {
  std::fprintf(stderr, "%s\n%.*s\n", what, static_cast<int>(text.size()), text.data());
  std::abort();
}

// A message with one quoted character: before + 'c' + after.
bool quotesOneCharacter(std::string_view message, std::string_view before, std::string_view after) {
  if (!message.starts_with(before) || !message.ends_with(after)) return false;
  std::string_view middle = message.substr(before.size(), message.size() - before.size() - after.size());
  return middle.size() >= 3 && middle.front() == '\'' && middle.back() == '\'' &&
         quorant::utf8Length(middle.substr(1, middle.size() - 2)) == 1 &&
         quorant::utf8IsValid(middle.substr(1, middle.size() - 2));
}

bool knownMessage(std::string_view m) {
  for (std::string_view fixed :
       {DataTagParser::INVALID_OBJECT, DataTagParser::EXPECTED_COLON, DataTagParser::EXPECTED_MEMBER_VALUE,
        DataTagParser::EXPECTED_ELEMENT, DataTagParser::BRACKET_IN_NUMBER, DataTagParser::BRACE_IN_NUMBER,
        DataTagParser::EXPECTED_COMMA_OR_BRACE, DataTagParser::EXPECTED_COMMA_OR_BRACKET,
        DataTagParser::UNBALANCED_ARRAY, DataTagParser::UNBALANCED_RECORD, DataTagParser::TOO_DEEP})
    if (m == fixed) return true;
  return quotesOneCharacter(m, "name can not start with ", "") || quotesOneCharacter(m, "unexpected ", " in name") ||
         quotesOneCharacter(m, "unexpected ", " in number") || quotesOneCharacter(m, "unexpected ", "");
}

// Containers open at once, counting `v` itself; false on a text that is not UTF-8.
bool withinCap(const Dyn& v, size_t depth) {
  if (v.isString()) return quorant::utf8IsValid(v.asString());
  if (!v.isArray() && !v.isKeyed()) return v.isNumber() || v.isBool();
  if (depth > DataTagParser::MAX_DEPTH) return false;
  if (v.isArray()) {
    for (const Dyn& e : v.items())
      if (!withinCap(e, depth + 1)) return false;
    return true;
  }
  bool ok = true;
  v.fields().forEach([&](const std::string& k, const Dyn& e) { ok = ok && quorant::utf8IsValid(k) && withinCap(e, depth + 1); });
  return ok;
}

const varnel::DataTagConverter& converter() {
  static const varnel::DataTagConverter c = [] {
    varnel::BlockData::generateBlockData();
    Dyn names = Dyn::record({{"sharpness1", Dyn("Sharpness I")},
                             {"sharpness2", Dyn("Sharpness II")},
                             {"silkTouch", Dyn("Silk Touch")},
                             {"fireAspect", Dyn("Fire Aspect")}});
    Dyn potions = Dyn::map({{"swiftness", Dyn::map({{"effects", Dyn::array({Dyn::map({{"speed", Dyn(1)}})})}})}});
    auto kind = [](std::string_view typed) -> std::optional<std::string> {
      if (typed == "zombie" || typed == "Sheep") return std::string(typed);
      return std::nullopt;
    };
    return varnel::DataTagConverter(varnel::DataTagTables{names, potions, kind, kind});
  }();
  return c;
}

constexpr const char* BLOCKS[] = {"th",    "lever", "piston", "dispense", "dropper", "hay",   "wd",   "dr",
                                  "oven",  "brew",  "chest",  "enchant",  "sign",    "anvil", "cloth", "gs",
                                  "bed1",  "mh",    "sl",     "seed",     "r",       "air"};
constexpr const char* ITEMS[] = {"potion", "cbook", "megg", "carpet", "cloth", "bed", "LeatherCap", "bl",
                                 "mh",     "DiamondSword", "r", "air"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    Dyn r = DataTagParser::parse(text);
    if (!r.isArray() || r.size() != 2 || !r.get(0).isInt()) fail("not a parse result", text);
    int32_t n = r.get(0).asInt();
    if (n == -1) {
      if (!r.get(1).isString() || !knownMessage(r.get(1).asString())) fail("unknown message", r.get(1).asString());
      return 0;
    }
    if (n < 2 || static_cast<size_t>(n) > quorant::utf8Length(text)) fail("length read out of range", text);
    if (!r.get(1).isRecord() || !withinCap(r.get(1), 1)) fail("record beyond the cap", text);
    Dyn again = DataTagParser::parse(quorant::utf8Substr(text, 0, static_cast<size_t>(n)));
    if (again.get(0).asInt() != n || !again.get(1).deepEquals(r.get(1))) fail("the text cut at its end reads otherwise", text);

    const varnel::DataTagConverter& c = converter();
    for (const char* id : BLOCKS) c.toBlockState(id, DataTagParser::parse(text).get(1));
    for (const char* type : ITEMS) c.toExtras(type, r.get(1));
    c.toItem(r.get(1));
  } catch (const std::exception& e) {
    fail(e.what(), text);
  }
  return 0;
}
