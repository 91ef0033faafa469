// The data-tags notation: every example and every message in one table, the number reading, the
// nesting limit and texts of any length.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "console/DataTagParser.hpp"
#include "quorant/Text.hpp"

namespace {

using quorant::Dyn;
using varnel::DataTagParser;

// A compact picture of a parsed value: records {a:1,b:'x'}, arrays [1,2], texts in apostrophes,
// and the number kinds apart (an int 7, a double 7.5, NaN).
std::string show(const Dyn& v) {
  if (v.isBool()) return v.asBool() ? "true" : "false";
  if (v.isInt()) return std::to_string(v.asInt());
  if (v.isFloat()) return std::isnan(v.asFloat()) ? "NaN" : quorant::cat("d", v.asFloat());
  if (v.isString()) return "'" + v.asString() + "'";
  std::string out;
  if (v.isArray()) {
    for (const Dyn& e : v.items()) out += (out.empty() ? "" : ",") + show(e);
    return "[" + out + "]";
  }
  if (v.isKeyed()) {
    v.fields().forEach([&](const std::string& k, const Dyn& e) { out += (out.empty() ? "" : ",") + k + ":" + show(e); });
    return "{" + out + "}";
  }
  return "?";
}

// "n record" for a success, "! message" for a failure.
std::string outcome(const std::string& text) {
  Dyn r = DataTagParser::parse(text);
  EXPECT_EQ(r.size(), 2u) << text;
  if (r.get(0).asInt() == -1) return "! " + r.get(1).asString();
  return std::to_string(r.get(0).asInt()) + " " + show(r.get(1));
}

struct Case {
  std::string text;
  std::string expected;
};

TEST(DataTagParser, ReadsTheNotationAndNamesEachFault) {
  const std::string memberValue = "! expected ', \", [, or {, or number";
  const std::string element = "! expected ', \", or number";
  const std::vector<Case> cases = {
      // Where reading starts and stops.
      {"", "! unbalanced { at end"},
      {"   ", "! unbalanced { at end"},
      {"{", "! unbalanced { at end"},
      {"{}", "2 {}"},
      {"  {a:1}", "7 {a:1}"},
      {"{a:1}xyz", "5 {a:1}"},
      {"{a:1}}}]'", "5 {a:1}"},
      {"x{a:1}", "! invalid object"},
      // Members and separators.
      {"{a:1,}", "6 {a:1}"},
      {"{a:[1,]}", element},
      {"{a:[]}", element},
      {"{a:[,1]}", element},
      {"{ a : 1 , b : 'x y' }", "21 {a:1,b:'x y'}"},
      {"{a b:1}", "! expected colon"},
      {"{1a:1}", "! name can not start with '1'"},
      {"{,}", "! name can not start with ','"},
      {"{a}", "! unexpected '}' in name"},
      {"{a.b:1}", "! unexpected '.' in name"},
      {"{a-b_1:2}", "9 {a-b_1:2}"},
      {"{a:1,a:2}", "9 {a:2}"},
      {"{a:1 b:2}", "! expected , or }"},
      {"{a:[1 2]}", "! expected , or ]"},
      // Words.
      {"{a:TRUE,b:fAlSe}", "16 {a:true,b:false}"},
      {"{a:[true,False]}", "16 {a:[true,false]}"},
      {"{a:tru}", "! unexpected 't'"},
      {"{a:Tx}", "! unexpected 'T'"},
      {"{a:f", "! unexpected 'f'"},
      {"{a:truex}", "! expected , or }"},
      {"{a:true}", "8 {a:true}"},
      {"{a:null}", memberValue},
      {"{a:[null]}", element},
      // Numbers: whole ones that fit an int are ints.
      {"{a:1.2.3}", "9 {a:d1.2}"},
      {"{a:007,b:5.,c:-.5}", "18 {a:7,b:5,c:d-0.5}"},
      {"{a:-}", "5 {a:NaN}"},
      {"{a:-0}", "6 {a:d-0}"},
      {"{a:2147483648}", "14 {a:d2147483648}"},
      {"{a:1e5}", "! unexpected 'e' in number"},
      {"{a:1-2}", "! unexpected '-' in number"},
      {"{a:.5}", memberValue},
      {"{a:+5}", memberValue},
      {"{a:1]}", "! unexpected ] in number"},
      {"{a:[1}", "! unexpected } in number"},
      {"{a:[1,2],b:3}", "13 {a:[1,2],b:3}"},
      // Unfinished texts.
      {"{a:[1", "! unbalanced [ at end"},
      {"{a:['x'", "! unbalanced [ at end"},
      {"{a:'x'", "! unbalanced { at end"},
      {"{a:'x", "! unbalanced { at end"},
      {"{a:[{b:'x", "! unbalanced { at end"},
      // Nesting.
      {"{a:[[1],[2,{b:true}],{}]}", "25 {a:[[1],[2,{b:true}],{}]}"},
      // Strings and their escapes.
      {"{a:'it\\'s'}", "11 {a:'it's'}"},
      {"{a:\"say \\\"hi\\\" it's\"}", "21 {a:'say \"hi\" it's'}"},
      {"{a:'say \"hi\"'}", "14 {a:'say \"hi\"'}"},
      {"{a:'C:\\\\'}", "10 {a:'C:\\'}"},
      {"{a:'C:\\\\',b:1}", "14 {a:'C:\\',b:1}"},
      {"{a:'x\\ny'}", "10 {a:'x\\ny'}"},
      {"{a:'\\'}", "! unbalanced { at end"},
      {"{a:'{[,:]}'}", "12 {a:'{[,:]}'}"},
      {"{a:''}", "6 {a:''}"},
      // Only the space is white space.
      {"{a:\t1}", memberValue},
      {"{\ta:1}", "! name can not start with '\t'"},
      {"\t{a:1}", "! invalid object"},
      // Code points: messages quote whole characters, the length counts characters, a bad byte
      // reads as U+FFFD.
      {"{é:1}", "! name can not start with 'é'"},
      {"{a:'日本'}", "8 {a:'日本'}"},
      {"{a\xff:1}", "! unexpected '\xEF\xBF\xBD' in name"},
      {"{a:'\xff'}", "7 {a:'\xEF\xBF\xBD'}"},
  };
  for (const Case& c : cases) EXPECT_EQ(outcome(c.text), c.expected) << c.text;
}

TEST(DataTagParser, NumbersReadTheirLongestDecimalPrefix) {
  const double inf = INFINITY;
  const std::vector<std::pair<std::string, double>> cases = {
      {"12", 12},   {"007", 7},           {"1.2.3", 1.2},  {"5.", 5}, {"-.5", -0.5}, {"-5..2", -5},
      {"0.5", 0.5}, {std::string(310, '9'), inf}, {"-" + std::string(310, '9'), -inf},
      {"0." + std::string(400, '0') + "1", 0},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(DataTagParser::readNumber(text), expected) << text;
  for (const char* text : {"-", "", ".", "-.", "-..5"}) EXPECT_TRUE(std::isnan(DataTagParser::readNumber(text))) << text;
}

TEST(DataTagParser, NestingStopsAtFiveHundredAndTwelveOpenContainers) {
  auto nested = [](size_t depth) {  // the outermost record and depth - 1 arrays inside it
    return "{a:" + std::string(depth - 1, '[') + "1" + std::string(depth - 1, ']') + "}";
  };
  Dyn accepted = DataTagParser::parse(nested(DataTagParser::MAX_DEPTH));
  ASSERT_EQ(accepted.get(0).asInt(), static_cast<int32_t>(nested(DataTagParser::MAX_DEPTH).size()));
  Dyn inner = accepted.get(1).get("a");
  for (size_t d = 2; d <= DataTagParser::MAX_DEPTH; ++d) inner = inner.get(0);
  EXPECT_EQ(show(inner), "1");
  EXPECT_EQ(outcome(nested(DataTagParser::MAX_DEPTH + 1)), "! too deeply nested");
  // A command book of a million brackets: refused, and nothing deep is left to free.
  EXPECT_EQ(outcome("{a:" + std::string(1000000, '[')), "! too deeply nested");
  EXPECT_EQ(outcome("{a:" + std::string(1000000, '{')), "! name can not start with '{'");
  std::string records = "{";
  for (int i = 0; i < 600; ++i) records += "a:{";
  EXPECT_EQ(outcome(records), "! too deeply nested");
}

TEST(DataTagParser, LongTextsReadWhole) {
  const size_t n = 1 << 20;
  std::string escapes = "{a:'" + std::string(n, '\\') + "'}";  // n / 2 escaped backslashes
  Dyn r = DataTagParser::parse(escapes);
  ASSERT_EQ(r.get(0).asInt(), static_cast<int32_t>(escapes.size()));
  EXPECT_EQ(r.get(1).get("a").asString(), std::string(n / 2, '\\'));
  std::string spaces = "{" + std::string(n, ' ') + "a:1}";
  EXPECT_EQ(DataTagParser::parse(spaces).get(0).asInt(), static_cast<int32_t>(spaces.size()));
  std::string digits = "{a:" + std::string(n, '7') + "}";
  EXPECT_EQ(DataTagParser::parse(digits).get(1).get("a").asFloat(), INFINITY);
}

}  // namespace
