/*
 * Checks how Unserializer reads the text form: the value for each tag, the exact message and
 * position for bad text, shared references, repair of invalid UTF-8, and the limits on nesting and
 * on the number of values. Most tests hand a short literal to Unserializer::run and compare the
 * result with deepEquals, while errorOf turns a FormatError into its message. Where the writer
 * takes part, text goes through Serializer::run as well, so both sides must agree. The last test
 * reads a stored file, which catches a format change that writer and reader make together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <limits>
#include <sstream>

#include "FormatTypes.hpp"
#include "quorant/Serializer.hpp"
#include "quorant/Unserializer.hpp"

using format_test::colorEnum;
using format_test::sample;
using format_test::sampleClass;
using format_test::shapeEnum;
using quorant::Dyn;
using quorant::FormatError;
using quorant::Serializer;
using quorant::Unserializer;

namespace {

// Returns the message of the FormatError, or a marker text when reading succeeds, so a missing
// error shows as a plain mismatch. Exceptions of other types are not caught and fail the test.
// Tests of the value limit pass a small maxElements to keep their texts short.
std::string errorOf(std::string_view text, uint64_t maxElements = Unserializer::MAX_ELEMENTS) {
  try {
    Unserializer(text, maxElements).unserialize();
  } catch (const FormatError& e) {
    return e.what();
  }
  return "(no error)";
}

std::string repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Integers wrap at 32 bits: 4294967297 is 2^32 + 1 and reads as 1. In by1:ai1R0i2h the key a comes
// twice, the second time from the cache, and the later value 2 wins. In s1:A the one character
// carries 6 bits, too few for a byte. Reading stops after the first complete value, so text behind
// it is no error.
TEST(Unserializer, ReadsEachTag) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Matches q:1i5:-2zh, where a colon and digits form the key and a tagged value follows: 1 gives
  // 5 and -2 gives 0.
  Dyn intMap = Dyn::intMap();
  intMap.set(1, 5);
  intMap.set(-2, 0);
  Dyn list = Dyn::list();
  list.push(Dyn());
  list.push("x");
  struct Case {
    const char* text;
    Dyn value;
  } cases[] = {
      {"n", Dyn()},
      {"t", true},
      {"f", false},
      {"z", 0},
      {"i42", 42},
      {"i-42", -42},
      {"i", 0},  // no digits
      {"i-", 0},
      {"i4294967297", 1},  // wraps like 32-bit arithmetic
      {"i2147483648", std::numeric_limits<int32_t>::min()},
      {"k", nan},
      {"m", -inf},
      {"p", inf},
      {"d2.5", 2.5},
      {"d-0.5", -0.5},
      {"d1e+21", 1e21},
      {"d.5", 0.5},
      {"d5.", 5.0},
      {"d+2", 2.0},
      {"d1e", 1.0},  // an exponent without digits is not part of the number
      {"d1e999", inf},
      {"d-1e999", -inf},
      {"d1e-999", 0.0},
      {"d", nan},
      {"d-", nan},
      {"d.", nan},
      {"ad1,5i2h", Dyn::array({1.0, 2})},  // the whole run is consumed, its prefix converted
      {"y0:", ""},
      {"y5:a+b%2", "a b%2"},
      {"y9:a%20b%2Bc", "a b+c"},
      {"y6:%c3%a9", "\xC3\xA9"},  // either case of hex digit
      {"y3:%zz", "%zz"},
      {"y3:%00", std::string("\0", 1)},
      {"ay1:aR0h", Dyn::array({"a", "a"})},
      {"ah", Dyn::array()},
      {"au3h", Dyn::array({nullptr, nullptr, nullptr})},
      {"au0h", Dyn::array()},
      {"ai1u2nh", Dyn::array({1, nullptr, nullptr, nullptr})},
      {"oy1:xi1y1:yi-2g", Dyn::record({{"x", 1}, {"y", -2}})},
      {"bh", Dyn::map()},
      {"bhjunk after the value", Dyn::map()},
      {"by1:ai1R0i2h", Dyn::map({{"a", 2}})},
      {"bi5y1:vnzh", Dyn::map({{"5", "v"}, {"null", 0}})},  // scalar keys by their text
      {"q:1i5:-2zh", intMap},
      {"lny1:xh", list},
      {"v1700000000000", Dyn::date(1700000000000.0)},
      {"v-5.5", Dyn::date(-5.5)},
      {"s4:AAEC", Dyn::bytes({0, 1, 2})},
      {"s2::w", Dyn::bytes({0xFF})},
      {"s3:::8", Dyn::bytes({0xFF, 0xFF})},
      {"s1:A", Dyn::bytes({})},            // a lone last character adds nothing
      {"s4:!!!!", Dyn::bytes({0, 0, 0})},  // characters outside the alphabet count as 0
      {"wy11:tests.Colory4:BLUE:0", Dyn::enumValue(colorEnum(), 2)},
      {"jy11:tests.Color:1:0", Dyn::enumValue(colorEnum(), 1)},
      {"wy11:tests.Shapey4:Rect:2i2i3", Dyn::enumValue(shapeEnum(), 1, {2, 3})},
      {"cy12:tests.Sampley1:ai1g", sample({{"a", 1}})},
      {"Ay12:tests.Sample", Dyn::classRef(sampleClass())},
      {"By11:tests.Color", Dyn::classRef(colorEnum())},
  };
  for (const Case& c : cases) {
    Dyn got = Unserializer::run(c.text);
    // The NaN rows pass because deepEquals takes two NaN values as equal, which the == of doubles
    // would not.
    EXPECT_TRUE(got.deepEquals(c.value)) << c.text << " read as " << got.toString();
  }
}

// Positions count bytes from 0 and point at the byte that could not be used. At the end of the
// text there is no such byte, so the character in the message is blank and the position is the
// length of the text: "ai1" fails at 3.
TEST(Unserializer, BadTextGivesTheExactError) {
  // One array too many: the first 512 letters open permitted levels, and the letter at position
  // 512 would open level 513.
  std::string deep = repeat("a", Unserializer::MAX_DEPTH + 1);
  struct Case {
    std::string text;
    const char* error;
  } cases[] = {
      {"", "Invalid char  at position 0"},
      {"e", "Invalid char e at position 0"},
      {"a", "Invalid char  at position 1"},
      {"ai1", "Invalid char  at position 3"},
      {"bi1", "Invalid char  at position 3"},
      {"by1:a", "Invalid char  at position 5"},
      {"l", "Invalid char  at position 1"},
      {"M", "Invalid char  at position 1"},
      {"\x01", "Invalid char %01 at position 0"},
      {"a\xC3\xA9", "Invalid char \xC3\xA9 at position 1"},
      {"y3:ab", "Invalid string length"},
      {"y3ab", "Invalid string length"},
      {"y-1:", "Invalid string length"},
      {"y4294967295:", "Invalid string length"},  // wraps to -1
      {"R0", "Invalid string reference"},
      {"ay1:aR1h", "Invalid string reference"},
      {"R-1", "Invalid string reference"},
      {"oi1i2g", "Invalid object key"},
      {"oy1:ai1", "Invalid object"},
      {"o", "Invalid object"},
      {"cy12:tests.Sampley1:a", "Invalid char  at position 21"},
      {"cy12:tests.Sampley1:ai1", "Invalid object"},
      {"q", "Invalid IntMap format"},
      {"q:1i1x", "Invalid IntMap format"},
      {"s5:AAEC", "Invalid bytes length"},
      {"s-1:", "Invalid bytes length"},
      {"s4AAEC", "Invalid bytes length"},
      {"wy11:tests.Colory5:GREEN", "Invalid enum format"},
      {"wy11:tests.Colory5:GREEN:9", "Invalid enum format"},  // more arguments than text
      {"wy11:tests.Colory5:GREEN:-1", "Invalid enum format"},
      {"wy4:nopey1:A:0", "Enum not found nope"},
      {"wy11:tests.Colory4:PINK:0", "Unknown enum constructor PINK of tests.Color"},
      {"jy11:tests.Color:7:0", "Unknown enum index tests.Color@7"},
      {"jy11:tests.Color:-1:0", "Unknown enum index tests.Color@-1"},
      {"cy4:nopeg", "Class not found nope"},
      {"Ay4:nope", "Class not found nope"},
      {"Ay11:tests.Color", "Class not found tests.Color"},
      {"By4:nope", "Enum not found nope"},
      {"By12:tests.Sample", "Enum not found tests.Sample"},
      {"Cy12:tests.Sampleg", "Cannot read custom data of tests.Sample"},
      {"Cy4:nopeg", "Class not found nope"},
      {"r0", "Invalid reference"},
      {"ar0h", "Invalid reference"},  // a container that holds itself
      {"aahr2h", "Invalid reference"},
      {"xy4:boom", "boom"},
      {"xi5", "5"},
      {"bahi1h", "Invalid map key at position 1"},
      {"au-1h", "Invalid null run at position 2"},
      {"v2024-01-01", "Invalid date"},
      {"v2024-01-01T00:00:00", "Invalid date"},
      {deep, "Nesting deeper than 512 levels at position 512"},
  };
  for (const Case& c : cases) EXPECT_EQ(errorOf(c.text), c.error) << c.text;
}

// The x tag makes the reader throw the value that follows it. The message is that value's text,
// which for a record is just "record", so the fields can be reached only through e.value.
TEST(Unserializer, CarriedErrorKeepsItsValue) {
  try {
    Unserializer::run("xoy4:codei7g");
    FAIL();
  } catch (const FormatError& e) {
    EXPECT_STREQ(e.what(), "record");
    EXPECT_EQ(e.value["code"].asInt(), 7);
  }
}

TEST(Unserializer, ReferencesShareEarlierObjects) {
  // Arrays and dates are numbered as they begin: the outer array is 0, the inner array 1, the date
  // 2. r1 and r2 repeat the last two, so the result holds the inner array twice and then the date
  // twice.
  Dyn v = Unserializer::run("aazhr1v5r2h");
  ASSERT_EQ(v.size(), 4u);
  // This tests identity, not equal content: a change made through one element has to show in the
  // other.
  EXPECT_TRUE(v[0].same(v[1]));
  EXPECT_TRUE(v[0].deepEquals(Dyn::array({0})));
  EXPECT_TRUE(v[3].deepEquals(Dyn::date(5)));
}

TEST(Unserializer, EqualStringKeysOfAnObjectMapStayApart) {
  // The writer gives the second equal string as a cache reference; the map keeps both keys.
  Dyn m = Dyn::objectMap();
  // The two keys have equal text but are separate values, and an object map tells keys apart by
  // identity, so the second set adds an entry instead of replacing the first.
  m.objectMap_().set(Dyn("k"), 1);
  m.objectMap_().set(Dyn("k"), 2);
  std::string text = Serializer::run(m);
  EXPECT_EQ(text, "My1:ki1R0i2h");
  // The reader must build a new key for R0. Handing out the cached string object itself would
  // merge both entries into one.
  EXPECT_EQ(Unserializer::run(text).size(), 2u);
  EXPECT_EQ(Serializer::run(Unserializer::run(text)), text);
}

// Keys, values and cache references all carry the repaired text; the writer's text of it reads
// back the same.
TEST(Unserializer, BytesThatAreNoUtf8BecomeTheReplacementCharacter) {
  const std::string R = "\xEF\xBF\xBD";
  // The key is the escaped byte FF and its value the raw byte FE, neither of which is valid UTF-8.
  // R0 then repeats the first string, so it shows that the cache holds the repaired text. The
  // lengths 3 and 1 count the bytes in the text before the repair.
  Dyn v = Unserializer::run("by3:%FFy1:\xFEy2:okR0h");
  ASSERT_TRUE(v.isMap());
  EXPECT_EQ(v.keys(), (std::vector<std::string>{R, "ok"}));
  EXPECT_EQ(v[R].asString(), R);
  EXPECT_EQ(v["ok"].asString(), R);
  std::string text = Serializer::run(v);
  EXPECT_TRUE(Unserializer::run(text).deepEquals(v)) << text;
}

// This form of a date carries no zone and is read as local time, so the test fixes the zone to UTC
// to get one known result.
TEST(Unserializer, LocalDateTimeForm) {
  const char* old = std::getenv("TZ");
  // The value is copied because setenv may invalidate the pointer from getenv. Afterwards the
  // pointer serves only to tell whether TZ was set at all.
  std::string saved = old ? old : "";
  setenv("TZ", "UTC", 1);
  tzset();
  Dyn d = Unserializer::run("v2024-03-05 06:07:08");
  // The date has no closing letter. The reader must take exactly its 19 characters, so that the i1
  // behind it is still read as the next element.
  Dyn inArray = Unserializer::run("av2024-03-05 06:07:08i1h");
  if (old)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  // tzset makes the C library read the restored zone again. This comes before the checks, so a
  // failed check does not leave UTC behind for other tests.
  tzset();
  EXPECT_TRUE(d.deepEquals(Dyn::date(1709618828000.0))) << d.toString();
  EXPECT_TRUE(inArray.deepEquals(Dyn::array({Dyn::date(1709618828000.0), 1})));
}

TEST(Unserializer, BoundsWhatOneTextCanMake) {
  // Null runs and references count with everything they hold.
  EXPECT_TRUE(Unserializer("au99h", 100).unserialize().isArray());
  // The array counts too: with 99 nulls the total is exactly 100 and passes, with 100 nulls it is
  // 101. Position 5 lies just behind the digits of the run.
  EXPECT_EQ(errorOf("au100h", 100), "Too many values in one text (more than 100) at position 5");
  EXPECT_TRUE(Unserializer("aau40hr1h", 100).unserialize().isArray());
  // The inner array with its 40 nulls is 41 values. Outer and inner array make 42, the first r1
  // brings 83, and the second would bring 124, which is over 100.
  EXPECT_EQ(errorOf("aau40hr1r1h", 100), "Too many values in one text (more than 100) at position 10");
  // A doubling chain of references would expand to 2^40 values; it stops at the cap.
  std::string chain = "aah";
  // Array i + 1 holds array i twice, so a few characters per step double the size. Counting
  // references as single values would let this short text pass.
  for (int i = 1; i <= 40; ++i) chain += "ar" + std::to_string(i) + "r" + std::to_string(i) + "h";
  EXPECT_NE(errorOf(chain + "h").find("Too many values"), std::string::npos);
  // A huge null run is refused before anything is allocated.
  EXPECT_NE(errorOf("au2000000000h").find("Too many values"), std::string::npos);
  // The writer's long runs are fine.
  EXPECT_EQ(Unserializer::run("au1000000h").size(), 1000000u);

  // Nesting through references counts the referenced object's own depth.
  int half = Unserializer::MAX_DEPTH / 2 + 10;
  // With half at 266, the text itself never nests deeper than 267. The r1 at the bottom of the
  // second chain adds the 266 levels of the first, which makes 533 and crosses the limit of 512.
  std::string deep = "a" + repeat("a", half) + repeat("h", half) + repeat("a", half) + "r1" + repeat("h", half) + "h";
  EXPECT_NE(errorOf(deep).find("Nesting deeper than 512 levels"), std::string::npos);
  // Exactly 512 levels are still allowed, the same boundary the writer keeps.
  std::string deepest = repeat("a", Unserializer::MAX_DEPTH) + repeat("h", Unserializer::MAX_DEPTH);
  EXPECT_TRUE(Unserializer::run(deepest).isArray());
}

TEST(Unserializer, GoldenFileStillReads) {
  // Opened as binary so that no line ends are converted, since the text is compared byte for byte
  // below.
  std::ifstream in(std::string(VARNEL_TEST_DATA_DIR) + "/storage/golden.txt", std::ios::binary);
  ASSERT_TRUE(in) << "missing golden file";
  std::stringstream ss;
  ss << in.rdbuf();
  std::string text = ss.str();

  Dyn intMap = Dyn::intMap();
  intMap.set(2, "two");
  intMap.set(-40, Dyn::array({nullptr, nullptr, 1}));
  Dyn list = Dyn::list();
  list.push("first");
  list.push(Dyn());
  // The entries cover most kinds of value. The name comes a second time under "again" to bring in
  // a string reference, and "flags" has three nulls in a row to bring in a null run.
  Dyn expected = Dyn::map({
      {"worldVer", "1.31.1"},
      {"name", "Golden World \xC3\xA9"},
      {"health", 20},
      {"zero", 0},
      {"ratio", 0.75},
      {"big", 1e21},
      {"flags", Dyn::array({true, false, nullptr, nullptr, nullptr, "x"})},
      {"item", Dyn::array({"dt", 64, 0, Dyn::record({{"sharpness2", "enchant"}, {"anvilUses", 1}})})},
      {"again", "Golden World \xC3\xA9"},
      {"states", intMap},
      {"queue", list},
      {"saved", Dyn::date(1700000000000.0)},
      {"blob", Dyn::bytes({0, 1, 2, 253, 254, 255, 7})},
      {"color", Dyn::enumValue(colorEnum(), 2)},
      {"shape", Dyn::enumValue(shapeEnum(), 1, {3, 4.5})},
      {"thing", sample({{"a", "alpha"}, {"b", Dyn::array({1})}})},
      {"kind", Dyn::classRef(sampleClass())},
      {"special", Dyn::array({std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity()})},
  });
  // The stored text must give this value, and writing the value must give the stored text again.
  // The second check also fixes the order of the keys and means the file must not end in a line
  // break.
  EXPECT_TRUE(Unserializer::run(text).deepEquals(expected));
  EXPECT_EQ(Serializer::run(expected), text);
}

}  // namespace
