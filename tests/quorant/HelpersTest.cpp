/*
 * Checks the static helpers for dynamic values: kind names, strict equality, the timer, text
 * trimming and filtering, map merging, conversion between records and maps, and cloning through
 * JSON text. Several tests hold a table of inputs and expected results and run it through one
 * loop, streaming the input into the message so that a failing row can be told apart. The class
 * registry and the clock are reached through static calls, so what a test sets there outlives its
 * own objects; the timer test therefore resets its source at the end.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "quorant/ClassRegistry.hpp"
#include "quorant/Clock.hpp"
#include "quorant/Helpers.hpp"
#include "quorant/Unserializer.hpp"

using quorant::Dyn;
using quorant::Helpers;

TEST(Helpers, KindNames) {
  struct Case {
    Dyn v;
    const char* name;
  } cases[] = {{3, "int"},
               {3.5, "Number"},
               {"", "String"},
               {Dyn::array(), "Array"},
               {false, "Boolean"},
               {Dyn(), "Object"},
               {Dyn::record(), "Object"},
               {Dyn::map(), "Object"},
               {Dyn::intMap(), "Object"}};
  for (const auto& c : cases) EXPECT_EQ(Helpers::getQualifiedClassName(c.v), c.name) << c.v.toString();
}

TEST(Helpers, TripleEqual) {
  // Held in a variable so that the table can compare one record with itself. Two fresh empty
  // records are unequal, so records compare by identity and not by content.
  Dyn rec = Dyn::record();
  struct Case {
    Dyn a, b;
    bool eq;
  } cases[] = {
      {Dyn(), Dyn(), true},
      {1, "1", false},
      {"ab", "ab", true},
      {2, 2, true},
      {2, 2.0, false},
      {1, 1.5, false},
      {Dyn::record(), Dyn::record(), false},
      {rec, rec, true},
      {true, true, true},
      {true, 1, false},
      {Dyn(), 0, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Helpers::tripleEqual(c.a, c.b), c.eq) << c.a.toString() << " vs " << c.b.toString();
}

TEST(Helpers, TripleEqualOnInstancesNeedsTheSameClass) {
  quorant::ClassInfo a;
  a.name = "test.A";
  quorant::ClassRegistry::registerClass(a);
  Dyn x = Dyn::instance(quorant::ClassRegistry::create("test.A"));
  EXPECT_TRUE(Helpers::tripleEqual(x, x));
  // A second instance of the same class is still unequal: only the same instance matches.
  EXPECT_FALSE(Helpers::tripleEqual(x, Dyn::instance(quorant::ClassRegistry::create("test.A"))));
}

TEST(Helpers, TimerFollowsTheClockAndNeverGoesNegative) {
  // A source before zero must read as 0, not as -5.
  quorant::Clock::setSource([] { return int64_t{-5}; });
  EXPECT_EQ(Helpers::getTimer(), 0);
  quorant::Clock::setSource([] { return int64_t{1234}; });
  EXPECT_EQ(Helpers::getTimer(), 1234);
  // Without this the fixed 1234 would stay the time for tests that run later in the process.
  quorant::Clock::setSource(nullptr);
}

TEST(Helpers, Trim) {
  EXPECT_EQ(Helpers::trim(std::string_view("\t a b \r\n")), "a b");
  EXPECT_EQ(Helpers::trim(Dyn()), "");
  EXPECT_EQ(Helpers::trim(std::string_view("   ")), "");
  // Vertical tab and form feed are trimmed too.
  EXPECT_EQ(Helpers::trim(std::string_view("\x0b"
                                           "x\x0c")),
            "x");
}

TEST(Helpers, RestrictKeepsOnlyAllowedCharacters) {
  struct Case {
    const char *text, *set, *out;
  } cases[] = {
      {"a1-b2", "a-z", "ab"},
      {"12.5kg", "0-9.", "12.5"},
      {"Hello World!", "A-Za-z ", "Hello World"},
      {"", "a-z", ""},
      // Characters, not bytes: an accented letter is kept or dropped whole.
      {"Zoë ÿ™", "A-Za-zë", "Zoë"},
      {"a^bé", "^a", "a^"},  // a leading caret in the set is a literal
  };
  for (const auto& c : cases) EXPECT_EQ(Helpers::restrict(c.text, c.set), c.out) << c.text << " / " << c.set;
  // A range whose end comes before its start is an error, not an empty set.
  EXPECT_THROW(Helpers::restrict("x", "z-a"), std::invalid_argument);
}

TEST(Helpers, MapConcat) {
  Dyn target = Dyn::map({{"a", 1}});
  Dyn out = Helpers::mapConcat(target, Dyn::map({{"a", 2}, {"b", 3}}));
  // The merge writes into its first argument and returns that same map, so callers see the change
  // without using the result.
  EXPECT_TRUE(out.same(target));
  EXPECT_TRUE(target.deepEquals(Dyn::map({{"a", 2}, {"b", 3}})));

  Dyn t2 = Dyn::map({{"a", 1}});
  // With false, keys already present win: "a" stays 1 and only "b" is added.
  Helpers::mapConcat(t2, Dyn::map({{"a", 2}, {"b", 3}}), false);
  EXPECT_TRUE(t2.deepEquals(Dyn::map({{"a", 1}, {"b", 3}})));
  EXPECT_TRUE(Helpers::mapConcat(t2, Dyn()).same(t2));
}

TEST(Helpers, MappifyAndObjectifyConvertEveryLevel) {
  Dyn inner = Dyn::record({{"c", 1}});
  Dyn rec = Dyn::record({{"a", Dyn::record({{"b", Dyn::array({inner, 2, Dyn()})}})}});
  Dyn m = Helpers::mappifyObjectsInMap(rec);
  ASSERT_TRUE(m.isMap());
  ASSERT_TRUE(m["a"].isMap());
  Dyn b = m["a"]["b"];
  ASSERT_TRUE(b.isArray());
  EXPECT_TRUE(b[0].isMap());
  EXPECT_EQ(b[0]["c"].asInt(), 1);
  // The record inside the array is replaced by a new map, so the conversion also reaches through
  // arrays.
  EXPECT_FALSE(b[0].same(inner));
  EXPECT_EQ(b[1].asInt(), 2);
  EXPECT_TRUE(b[2].isNull());
  EXPECT_TRUE(rec["a"].isRecord());  // the input is unchanged

  Dyn back = Helpers::objectifyObjectsInMap(m);
  EXPECT_TRUE(back.deepEquals(rec));
  EXPECT_TRUE(Helpers::mappifyObjectsInMap(Dyn()).isMap());
}

TEST(Helpers, CloneGoesThroughJsonText) {
  Dyn item = Dyn::array({"air", 5, 0, Dyn::map()});
  Dyn c = Helpers::clone(item);
  EXPECT_TRUE(c.deepEquals(item));
  EXPECT_FALSE(c.same(item));
  EXPECT_TRUE(c[3].isMap());
  EXPECT_FALSE(c[3].same(item[3]));

  Dyn two = Helpers::clone(Dyn::map({{"v", 2.0}}));
  // A whole double loses its kind on the way through text: 2.0 comes back as the int 2.
  EXPECT_TRUE(two["v"].isInt());
  EXPECT_EQ(two["v"].asInt(), 2);
  // JSON has no NaN, so it turns into null.
  EXPECT_TRUE(Helpers::clone(Dyn(std::nan(""))).isNull());
  EXPECT_TRUE(Helpers::clone(Dyn(2.5)).isFloat());
  // 3e9 is whole but above 2147483647, the largest 32-bit int, so it stays a float.
  EXPECT_TRUE(Helpers::clone(Dyn(3e9)).isFloat());
}

TEST(Helpers, CloneKeepsEveryDoubleBitForBit) {
  for (double d : {0.30000000000000004, 123456789.123456789, std::numeric_limits<double>::max(),
                   -std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min(),
                   std::numeric_limits<double>::min(), 1e300 / 3}) {
    Dyn c = Helpers::clone(Dyn::map({{"v", d}}));
    ASSERT_TRUE(c["v"].isFloat()) << d;
    // Comparing bits lets no rounding through: 0.30000000000000004 needs 17 significant digits and
    // would become 0.3 with fewer.
    EXPECT_EQ(std::bit_cast<uint64_t>(c["v"].asFloat()), std::bit_cast<uint64_t>(d)) << d;
  }
}

// A save of another machine may hold any byte in a text: the storage reader hands on a character
// in its place, and the copy of an item with such an extra no longer raises.
TEST(Helpers, TextFromAStorageFileThatIsNoUtf8ClonesWithoutRaising) {
  // U+FFFD, the replacement character, in UTF-8. The number after "y" counts the escaped
  // characters: "%FF" is 3 characters for one byte, and the 9 of "%ED%B0%80" stand for three
  // bytes, each replaced on its own.
  const std::string R = "\xEF\xBF\xBD";
  struct Case {
    const char* stored;
    std::string text;
  } cases[] = {
      {"y3:%FF", R},
      {"y9:%ED%B0%80", R + R + R},  // an encoded lone surrogate
      {"y7:a%C3%A9", "a\xC3\xA9"},
  };
  for (const Case& c : cases) {
    Dyn text = quorant::Unserializer::run(c.stored);
    EXPECT_EQ(text.asString(), c.text) << c.stored;
    Dyn item = Dyn::array({"dt", 1, 0, Dyn::map({{"name", text}})});
    Dyn copy;
    ASSERT_NO_THROW(copy = Helpers::clone(item)) << c.stored;
    EXPECT_EQ(copy[3]["name"].asString(), c.text) << c.stored;
  }
}
