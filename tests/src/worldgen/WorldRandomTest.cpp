#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/TraceCapture.hpp"
#include "worldgen/WorldRandom.hpp"

using varnel::WorldRandom;

TEST(WorldRandom, DrawsFromStateZeroGiveTheKnownSequence) {
  double state = 0;
  std::vector<int32_t> digits;
  for (int i = 0; i < 6; ++i) digits.push_back(WorldRandom::randomNumber(state, 0, 9));
  EXPECT_EQ(digits, (std::vector<int32_t>{2, 7, 5, 7, 8, 0}));

  state = 0;
  EXPECT_EQ(WorldRandom::getRandom(state), 0.21132115912208504);
  EXPECT_EQ(WorldRandom::getRandom(state), 0.7094221536351166);
  EXPECT_EQ(WorldRandom::getRandom(state), 0.5467721193415638);
}

TEST(WorldRandom, ANegativeStateLandsInRangeOnItsFirstStep) {
  double state = -2147483648.0;
  EXPECT_EQ(WorldRandom::randomNumber(state, 0, 3), 2);
  EXPECT_EQ(state, 134609);
  // The largest state times the multiplier leaves 32 bits: still exact in doubles.
  EXPECT_EQ(WorldRandom::next(233279), std::fmod(233279.0 * 9301 + 49297, 233280));
}

TEST(WorldRandom, TheQuickStepOfWholeStatesIsTheFloatingPointRemainderBitForBit) {
  auto slow = [](double state) {
    double r = std::fmod(state * 9301 + 49297, 233280);
    return r < 0 ? r + 233280 : r;
  };
  auto same = [](double a, double b) { return a == b && std::signbit(a) == std::signbit(b); };
  for (double state = 0; state < 233280; ++state) ASSERT_TRUE(same(WorldRandom::next(state), slow(state))) << state;
  // Seeds: the whole 32-bit range (both ends, and a value whose step lands on a zero remainder
  // of a negative number), and states that are no whole number or lie past the quick range.
  for (double state :
       {-2147483648.0, 2147483647.0, -4294967296.0, 4294967296.0, -210637.0, -1.0, -185.0, 0.5, -7.25, 1e12, -1e15}) {
    EXPECT_TRUE(same(WorldRandom::next(state), slow(state))) << state;
  }
  EXPECT_TRUE(std::signbit(WorldRandom::next(-210637.0)));  // -233280 x 8399: a negative zero
}

TEST(WorldRandom, ASingleValueRangeStillAdvancesTheState) {
  double state = 12345;
  for (int i = 0; i < 3; ++i) {
    double before = state;
    EXPECT_EQ(WorldRandom::randomNumber(state, 5, 5), 5);
    EXPECT_EQ(state, WorldRandom::next(before));
  }
}

TEST(WorldRandom, TheDivisionComesBeforeTheScaling) {
  // From 167795 the state steps to 67392, and 45 x 67392 / 233280 is exactly 13; divided first,
  // 67392 / 233280 rounds down in the last bit and the draw is 12.
  double state = 167795;
  EXPECT_EQ(WorldRandom::randomNumber(state, 0, 44), 12);
  EXPECT_EQ(state, 67392);
}

// A run keeps the state in an integer between syncs: its draws, and the state it writes back,
// must be those of the plain draws from any starting state, across syncs and reloads.
TEST(WorldRandom, ARunDrawsWhatThePlainDrawsDraw) {
  auto same = [](double a, double b) { return a == b && std::signbit(a) == std::signbit(b); };
  for (double start : {0.0, -0.0, 12345.0, 233279.0, 233280.0, -2147483648.0, 0.5, -7.25, 1e12}) {
    double plain = start;
    double held = start;
    {
      WorldRandom::Run run(held);
      for (int i = 0; i < 50; ++i) {
        const double max = i % 7 == 0 ? 0 : 1300.0 / (i % 5 + 1);
        ASSERT_EQ(run.randomNumber(-3, max), WorldRandom::randomNumber(plain, -3, max)) << start << " draw " << i;
        if (i == 20) {
          run.sync();
          EXPECT_TRUE(same(held, plain)) << start;
          // Someone else draws between syncs; the run goes on from there.
          EXPECT_EQ(WorldRandom::randomNumber(held, 0, 9), WorldRandom::randomNumber(plain, 0, 9));
        }
      }
    }
    EXPECT_TRUE(same(held, plain)) << start;
  }
  // A run that never draws leaves even a negative zero alone.
  double untouched = -0.0;
  { WorldRandom::Run run(untouched); }
  EXPECT_TRUE(std::signbit(untouched));
}

// Prepared ranges and chances work in integers: over every whole state they must give exactly
// what the floating-point draw gives, the states where the value is a whole number included.
TEST(WorldRandom, PreparedRangesAndChancesDrawWhatThePlainDrawsDrawFromEveryState) {
  struct Case {
    double min, max;
    int32_t limit;
  };
  const Case cases[] = {{0, 99, 50}, {0, 1300, 7},    {0, 1500, 0}, {0, 2, 1},     {-3, 17, -3},
                        {0, 0, 0},   {0, 8.5, 4},     {1, 23, 12},  {0, 999, 10},  {-2.5, 4, 0},
                        {0, 3, 3},   {0, 1500, 1500}, {0, 99, -1},  {0, 1e7, 5000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " at most " << c.limit);
    const WorldRandom::Range range(c.min, c.max);
    const WorldRandom::Chance chance(c.min, c.max, c.limit);
    for (uint32_t whole = 0; whole < 233280; ++whole) {
      double plain = whole, prepared = whole, held = whole;
      const int32_t expected = WorldRandom::randomNumber(plain, c.min, c.max);
      ASSERT_EQ(WorldRandom::randomNumber(prepared, range), expected) << whole;
      WorldRandom::Run run(held);
      double again = whole;
      WorldRandom::Run second(again);
      ASSERT_EQ(run.randomNumber(range), expected) << whole;
      ASSERT_EQ(second.atMost(chance), expected <= c.limit) << whole;
      double pair = whole, plainPair = whole;
      WorldRandom::Run both(pair);
      int32_t a = 0, b = 0;
      both.twoNumbers(range, a, b);
      both.sync();
      ASSERT_EQ(a, WorldRandom::randomNumber(plainPair, c.min, c.max)) << whole;
      ASSERT_EQ(b, WorldRandom::randomNumber(plainPair, c.min, c.max)) << whole;
      ASSERT_EQ(pair, plainPair) << whole;
    }
  }
  // A state that is no whole number takes the plain way.
  double a = 0.5, b = 0.5, d = 0.5, e = 0.5;
  const WorldRandom::Range range(0, 99);
  EXPECT_EQ(WorldRandom::randomNumber(a, range), WorldRandom::randomNumber(b, 0, 99));
  WorldRandom::Run run(d);
  EXPECT_EQ(run.atMost(WorldRandom::Chance(0, 99, 40)), WorldRandom::randomNumber(e, 0, 99) <= 40);
}

// A row of chances stops at the first that succeeds, with the state of that draw, as the same
// draws made one by one do; ruled-out chances draw and never succeed.
TEST(WorldRandom, ARowOfChancesStopsWhereTheDrawsOneByOneStop) {
  const WorldRandom::Chance row[] = {WorldRandom::Chance(0, 1300, 40), WorldRandom::Chance(0, 1500, 30),
                                     WorldRandom::Chance(0, 1500, 30), WorldRandom::Chance(0, 1500, 20),
                                     WorldRandom::Chance(0, 1500, 5),  WorldRandom::Chance(0, 1500, 25),
                                     WorldRandom::Chance(0, 1200, 30), WorldRandom::Chance(0, 1200, 900)};
  int hits = 0;
  for (double start : {0.0, 1.0, 12345.0, 233279.0, 0.5, 233280.0, -7.0}) {
    double state = start;
    for (int cell = 0; cell < 20000; ++cell) {
      const uint32_t ruledOut = cell % 3 == 0 ? 0u : 0x15u;
      double plain = state;
      int expected = -1;
      for (int k = 0; k < 8 && expected < 0; ++k)
        if (WorldRandom::randomNumber(plain, row[k].min, row[k].max) <= row[k].limit && (ruledOut >> k & 1) == 0)
          expected = k;
      int got = 0;
      {
        WorldRandom::Run run(state);
        got = run.firstAtMost(row, 8, ruledOut);
      }
      ASSERT_EQ(got, expected) << start << " cell " << cell;
      ASSERT_EQ(state, plain) << start << " cell " << cell;
      hits += got >= 0;
    }
  }
  EXPECT_GT(hits, 1000) << "the row's successes are exercised, each of its places among them";
}

TEST(WorldRandom, SeedTexts) {
  struct Case {
    std::string text;
    int32_t seed;
  };
  const std::vector<Case> cases{
      {"12345", 12345},
      {" 42", 42},
      {"42abc", 42},
      {"-7.5", -8},
      {"1e3", 1000},
      {"0", 0},
      {"abc", 1 * 97 + 2 * 98 + 3 * 99},
      {"0.5", 1 * 48 + 2 * 46 + 3 * 53},
      {"", 0},
      // Decimal only: the number is the 0 before the x.
      {"0x10", 0},
      {"\t\n+5", 5},
      {"-0", 0},
      {"5.", 5},
      {".5e1", 5},
      {"2e", 2},   // an exponent without digits is not part of the number
      {"1,5", 1},  // the decimal point is "." whatever the locale
      {"3000000000", static_cast<int32_t>(3000000000LL - 4294967296LL)},
      {"-2147483649", 2147483647},  // the low 32 bits of the 64-bit value
      {"inf", 1 * 105 + 2 * 110 + 3 * 102},
      {"nan", 1 * 110 + 2 * 97 + 3 * 110},
      // Beyond the 64-bit range the number counts as 0, and the characters are summed.
      {"1e19", 1 * 49 + 2 * 101 + 3 * 49 + 4 * 57},
      {"1e400", 1 * 49 + 2 * 101 + 3 * 52 + 4 * 48 + 5 * 48},
      {"1e-400", 0},  // too small: exactly 0
      {"-0.25", -1},
      // UTF-16 code units: U+00E9 is one unit, U+1F600 the two units D83D DE00.
      {"\xC3\xA9", 0xE9},
      {"a\xF0\x9F\x98\x80", 1 * 97 + 2 * 0xD83D + 3 * 0xDE00},
  };
  for (const Case& c : cases) EXPECT_EQ(WorldRandom::stringToSeed(c.text), c.seed) << '"' << c.text << '"';
}

TEST(WorldRandom, ASummedSeedWritesEachTerm) {
  varnel_test::clearTrace();
  EXPECT_EQ(WorldRandom::stringToSeed("abc"), 590);
  std::vector<std::string> terms;
  for (const auto& line : varnel_test::traceLines()) terms.push_back(line.message);
  EXPECT_EQ(terms, (std::vector<std::string>{"97", "196", "297"}));
  // A long text sums in unsigned 32-bit arithmetic.
  std::string longText(1000, '\xFF');  // each byte decodes as U+FFFD
  uint32_t expected = 0;
  for (uint32_t i = 0; i < 1000; ++i) expected += (i + 1) * 0xFFFDu;
  EXPECT_EQ(WorldRandom::stringToSeed(longText), static_cast<int32_t>(expected));
}
