/*
 * Pins down the exact text Serializer::run gives for a value and checks that Unserializer::run
 * turns such text back into an equal value. A table of values with their expected text comes
 * first, then a larger worked example, values that must raise a FormatError, nesting at the depth
 * limit shared with the reader, and a broad round trip. Comparing whole strings means that one
 * changed byte in the writer's output fails a test. The sample enums and class come from
 * FormatTypes.hpp, which the reader's tests use as well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "FormatTypes.hpp"
#include "quorant/Serializer.hpp"
#include "quorant/Unserializer.hpp"

using format_test::colorEnum;
using format_test::sample;
using format_test::sampleClass;
using format_test::shapeEnum;
using format_test::workedExample;
using quorant::Dyn;
using quorant::FormatError;
using quorant::Serializer;
using quorant::Unserializer;

namespace {

Dyn bytes(std::vector<uint8_t> b) { return Dyn::bytes(std::move(b)); }

// The number in front of a string counts its encoded text, not the value: "a b+c" has five
// characters but becomes a%20b%2Bc, so it is written as y9. Each row is a run of its own and
// starts with an empty string cache, which is why tests.Color is spelled out in full in several
// rows.
TEST(Serializer, WritesEachKindAsItsTag) {
  const double inf = std::numeric_limits<double>::infinity();
  Dyn intMap = Dyn::intMap();
  intMap.set(3, "x");
  intMap.set(-1, Dyn());
  Dyn objectMap = Dyn::objectMap();
  // Keys of an object map are values and carry their own tag, so key 1 is written as i1. Keys of
  // an int map are a colon and plain digits, so key 3 is written as :3.
  objectMap.objectMap_().set(Dyn(1), "x");
  Dyn list = Dyn::list();
  for (Dyn v : {Dyn(), Dyn(), Dyn(1)}) list.push(v);
  struct Case {
    Dyn value;
    const char* text;
  } cases[] = {
      {Dyn(), "n"},
      {true, "t"},
      {false, "f"},
      {0, "z"},
      {5, "i5"},
      {std::numeric_limits<int32_t>::min(), "i-2147483648"},
      {std::numeric_limits<double>::quiet_NaN(), "k"},
      {-inf, "m"},
      {inf, "p"},
      {0.1, "d0.1"},
      {1e21, "d1e+21"},
      {-0.5, "d-0.5"},
      {1.0 / 3.0, "d0.333333333333333"},
      {2.0, "d2"},  // floats stay floats, whole or not
      {1700000000000.0, "d1700000000000"},
      {1e-7, "d1e-07"},
      {"", "y0:"},
      {"a b+c", "y9:a%20b%2Bc"},
      {"\xC3\xA9", "y6:%C3%A9"},
      {"!'()*-._~", "y11:!'()*-._%7E"},
      {Dyn::map(), "bh"},
      {Dyn::record(), "og"},
      {Dyn::array(), "ah"},
      {Dyn::array({nullptr}), "anh"},
      {Dyn::array({nullptr, nullptr, 1}), "au2i1h"},
      {Dyn::array({1, nullptr, nullptr}), "ai1u2h"},
      {Dyn::array({nullptr, 1, nullptr, nullptr, nullptr}), "ani1u3h"},
      {list, "lnni1h"},  // null runs belong to arrays only
      {intMap, "q:3y1:x:-1nh"},
      {objectMap, "Mi1y1:xh"},
      {Dyn::date(1700000000000.0), "v1700000000000"},
      {Dyn::date(-5.5), "v-5.5"},
      {bytes({0, 1, 2}), "s4:AAEC"},
      {bytes({0xFF}), "s2::w"},
      {bytes({0xFF, 0xFF}), "s3:::8"},
      {bytes({}), "s0:"},
      {Dyn::enumValue(colorEnum(), 1), "wy11:tests.Colory5:GREEN:0"},
      {Dyn::enumValue(shapeEnum(), 1, {2, "s"}), "wy11:tests.Shapey4:Rect:2i2y1:s"},
      {sample({{"a", 1}, {"b", "B"}}), "cy12:tests.Sampley1:ai1y1:by1:Bg"},
      {Dyn::classRef(sampleClass()), "Ay12:tests.Sample"},
      {Dyn::classRef(colorEnum()), "By11:tests.Color"},
      // One string cache for values, keys, field names and type names.
      {Dyn::array({"a", "a", "b", "a"}), "ay1:aR0y1:bR0h"},
      {Dyn::map({{"k", "k"}}), "by1:kR0h"},
      {Dyn::array({Dyn::enumValue(colorEnum(), 0), Dyn::enumValue(colorEnum(), 0)}),
       "awy11:tests.Colory3:RED:0wR0R1:0h"},
  };
  for (const Case& c : cases) EXPECT_EQ(Serializer::run(c.value), c.text) << c.value.toString();
}

TEST(Serializer, WorkedExampleComesOutByteForByte) {
  // Strings enter the cache in writing order: title 0, the world name 1, count 2, flags 3, pos 4,
  // x 5. That makes R1 under "again" the world name and R5 in the list the text "x".
  EXPECT_EQ(Serializer::run(workedExample()),
            "by5:titley10:My%20worldy5:counti3y5:flagsatu2d2.5hy3:posoy1:xi1y1:yi-2gy5:againR1y5:emptyzy5:ratioky4:"
            "listanR5hh");
  EXPECT_TRUE(Unserializer::run(Serializer::run(workedExample())).deepEquals(workedExample()));
}

// A value that cannot be written raises even when it sits inside a container, as the function in
// the map shows. The message names the offending value, not the map around it.
TEST(Serializer, ValuesWithoutTextRaise) {
  struct Case {
    Dyn value;
    const char* error;
  } cases[] = {
      {Dyn::function([](std::span<const Dyn>) { return Dyn(); }), "Cannot serialize function"},
      {Dyn::map({{"f", Dyn::function([](std::span<const Dyn>) { return Dyn(); })}}), "Cannot serialize function"},
      {Dyn::date(std::numeric_limits<double>::quiet_NaN()), "Cannot serialize Date(NaN)"},
      {Dyn::instance(quorant::makeRef<quorant::Object>()), "Cannot serialize Object"},
  };
  for (const Case& c : cases) {
    try {
      Serializer::run(c.value);
      ADD_FAILURE() << "no error for " << c.error;
    } catch (const FormatError& e) {
      EXPECT_STREQ(e.what(), c.error);
    }
  }
}

TEST(Serializer, RefusesNestingTheReaderWouldRefuse) {
  // Builds arrays nested to the given number of levels. The root is level one, so the loop starts
  // at 1: nested(3) is an array in an array in an array.
  auto nested = [](int levels) {
    Dyn root = Dyn::array();
    // A second handle on the same array. Pushing through it grows the tree under root, and moving
    // it to the new inner array goes one level down.
    Dyn at = root;
    for (int i = 1; i < levels; ++i) {
      Dyn inner = Dyn::array();
      at.push(inner);
      at = inner;
    }
    return root;
  };
  // Exactly MAX_DEPTH levels must pass in both directions, and one more must fail in the writer,
  // so that nothing is saved that cannot be loaded again.
  std::string deepest = Serializer::run(nested(Unserializer::MAX_DEPTH));
  EXPECT_TRUE(Unserializer::run(deepest).isArray());
  EXPECT_THROW(Serializer::run(nested(Unserializer::MAX_DEPTH + 1)), FormatError);

  // A structure that contains itself has no text: an error, not a crash.
  Dyn loop = Dyn::array();
  // The writer has no short form for an array it is already inside, so it descends until the depth
  // limit ends the walk.
  loop.push(loop);
  try {
    Serializer::run(loop);
    ADD_FAILURE();
  } catch (const FormatError& e) {
    EXPECT_STREQ(e.what(), "Cannot serialize array: nested deeper than 512 levels");
  }
  loop.items().clear();  // break the cycle so the test does not leak it
}

TEST(Serializer, EveryKindReadsBack) {
  Dyn intMap = Dyn::intMap();
  intMap.set(-7, Dyn::array({1, 2}));
  Dyn list = Dyn::list();
  list.push("a");
  list.push(Dyn());
  // The texts aim at the escaping: %25 in the source value must not be decoded as a percent sign,
  // and the string with a zero byte is given its length of 8 because a plain literal would end at
  // that byte.
  Dyn value = Dyn::map({
      {"ints", Dyn::array({0, 1, -1, 2147483647, std::numeric_limits<int32_t>::min()})},
      {"floats", Dyn::array({0.5, -0.0, 1e300, 2.0, std::numeric_limits<double>::infinity()})},
      {"text",
       Dyn::array({"", "plain", "sp ace+plus%25", "\xE2\x82\xAC \xF0\x9F\x98\x80", std::string("nul\0byte", 8)})},
      {"nested", Dyn::record({{"a", Dyn::record({{"b", Dyn::array({Dyn::map(), Dyn::record()})}})}})},
      {"nulls", Dyn::array({nullptr, nullptr, nullptr, 1, nullptr})},
      {"intMap", intMap},
      {"list", list},
      {"date", Dyn::date(1234567890123.0)},
      {"bytes", bytes({1, 2, 3, 4, 5, 250, 251})},
      {"enum", Dyn::enumValue(shapeEnum(), 0, {Dyn::array({1.5})})},
      {"instance", sample({{"a", Dyn::record({{"deep", true}})}})},
      {"class", Dyn::classRef(sampleClass())},
  });
  std::string text = Serializer::run(value);
  Dyn back = Unserializer::run(text);
  EXPECT_TRUE(back.deepEquals(value)) << text;
  // Writing the value that was read must repeat the text, a check that does not depend on what
  // deepEquals counts as equal.
  EXPECT_EQ(Serializer::run(back), text);
  EXPECT_EQ(back["instance"].object().getClass(), sampleClass());
  // Storage files stay printable ASCII on one line.
  for (char c : text) EXPECT_TRUE(c > 0x20 && c < 0x7F) << int(c);
}

}  // namespace
