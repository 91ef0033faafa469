#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "quorant/Json.hpp"

using quorant::Dyn;
using quorant::Json;
using quorant::JsonError;

TEST(Json, NumbersKeepIntAndFloatApart) {
  struct Case {
    const char* text;
    quorant::DynKind kind;
    double value;
  } cases[] = {
      {"2", quorant::DynKind::INT, 2},
      {"-2147483648", quorant::DynKind::INT, -2147483648.0},
      {"2147483648", quorant::DynKind::FLOAT, 2147483648.0},
      {"2.0", quorant::DynKind::FLOAT, 2},
      {"1e2", quorant::DynKind::FLOAT, 100},
      {"-0.5", quorant::DynKind::FLOAT, -0.5},
      {"12345678901234", quorant::DynKind::FLOAT, 12345678901234.0},
  };
  for (const auto& c : cases) {
    Dyn v = Json::parse(c.text);
    EXPECT_EQ(v.kind(), c.kind) << c.text;
    EXPECT_DOUBLE_EQ(v.asFloat(), c.value) << c.text;
  }
}

TEST(Json, ObjectsKeepMemberOrder) {
  Dyn v = Json::parse(R"({"z":1,"a":[true,null,"x"],"m":{"q":2.5}})");
  ASSERT_TRUE(v.isRecord());
  EXPECT_EQ(v.keys(), (std::vector<std::string>{"z", "a", "m"}));
  EXPECT_EQ(Json::stringify(v), R"({"z":1,"a":[true,null,"x"],"m":{"q":2.5}})");
}

TEST(Json, WriterChoices) {
  Dyn r = Dyn::record({{"w", 3.0}, {"n", std::nan("")}, {"i", INFINITY}, {"s", "a\"b\\c\n\x01é"}});
  EXPECT_EQ(Json::stringify(r), "{\"w\":3,\"n\":null,\"i\":null,\"s\":\"a\\\"b\\\\c\\n\\u0001é\"}");
  EXPECT_EQ(Json::stringify(Dyn::map({{"k", Dyn::array()}})), R"({"k":[]})");
  EXPECT_EQ(Json::stringify(Dyn::array({1, Dyn::record({{"a", 1}})}), "  "), "[\n  1,\n  {\n    \"a\": 1\n  }\n]");
}

TEST(Json, RoundTripKeepsUtf8AndEscapes) {
  std::string text = R"(["é™Ẽ","\u00e9","tab\there"])";
  Dyn v = Json::parse(text);
  EXPECT_EQ(v[0].asString(), "é™Ẽ");
  EXPECT_EQ(v[1].asString(), "é");
  EXPECT_TRUE(Json::parse(Json::stringify(v)).deepEquals(v));
}

TEST(Json, MalformedTextGivesClearErrorsWithOffsets) {
  const char* bad[] = {"", "{", "[1,]", "{\"a\" 1}", "tru", "[1] x", "\"\\u12\"", "{\"a\":}"};
  for (const char* t : bad) {
    try {
      Json::parse(t);
      ADD_FAILURE() << "accepted: " << t;
    } catch (const JsonError& e) {
      EXPECT_NE(std::string(e.what()).find("offset"), std::string::npos) << e.what();
    }
  }
}

TEST(Json, DeepNestingIsRefusedNotACrash) {
  std::string deep(100000, '[');
  EXPECT_THROW(Json::parse(deep), JsonError);
  Dyn a = Dyn::array();
  a.push(a);  // a cycle has no text
  EXPECT_THROW(Json::stringify(a), JsonError);
  a.items().clear();  // break the cycle so the array is freed
}

namespace json_test {
constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double DMAX = std::numeric_limits<double>::max();
constexpr double DENORM_MIN = std::numeric_limits<double>::denorm_min();

bool sameBits(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }
}  // namespace json_test

using json_test::DENORM_MIN;
using json_test::DMAX;
using json_test::INF;
using json_test::sameBits;

// Numbers come from servers and files: each reads as the nearest double or a clear error, and
// none reads out of bounds (some of these crashed or aborted the reader once).
TEST(Json, NumbersReadExactlyOrFailClearly) {
  struct Case {
    const char* text;
    std::optional<quorant::DynKind> kind;  // none: a JsonError
    double value;
  } cases[] = {
      {"2.7966931403572463e-334", quorant::DynKind::FLOAT, 0.0},
      {"68901234931348623157e308", quorant::DynKind::FLOAT, INF},
      {"-68901234931348623157e308", quorant::DynKind::FLOAT, -INF},
      {"0e-80", quorant::DynKind::FLOAT, 0.0},
      {"1.2345678901234567e-330", quorant::DynKind::FLOAT, 0.0},
      {"-1.2345678901234567e-330", quorant::DynKind::FLOAT, -0.0},
      {"1.79769313486232e+308", quorant::DynKind::FLOAT, INF},
      {"1.7976931348623157e308", quorant::DynKind::FLOAT, DMAX},
      {"4.9406564584124654e-324", quorant::DynKind::FLOAT, DENORM_MIN},
      {"2.2250738585072014e-308", quorant::DynKind::FLOAT, std::numeric_limits<double>::min()},
      {"0.30000000000000004", quorant::DynKind::FLOAT, 0.30000000000000004},
      {"0.1", quorant::DynKind::FLOAT, 0.1},
      {"123456789.123456789", quorant::DynKind::FLOAT, 123456789.123456789},
      {"123456789012345678901234567890", quorant::DynKind::FLOAT, 123456789012345678901234567890.0},
      {"1E+2", quorant::DynKind::FLOAT, 100},
      {"-0.0", quorant::DynKind::FLOAT, -0.0},
      {"2147483647", quorant::DynKind::INT, 2147483647},
      {"-2147483649", quorant::DynKind::FLOAT, -2147483649.0},
      {"-0", quorant::DynKind::INT, 0},
      // rapidjson's scanner itself refuses a number whose whole digits or exponent pass the range.
      {"1e309", std::nullopt, 0},
      {"01", std::nullopt, 0},
      {"1.", std::nullopt, 0},
      {".5", std::nullopt, 0},
      {"+1", std::nullopt, 0},
      {"1e", std::nullopt, 0},
      {"NaN", std::nullopt, 0},
      {"-Infinity", std::nullopt, 0},
  };
  for (const Case& c : cases) {
    if (!c.kind) {
      EXPECT_THROW(Json::parse(c.text), JsonError) << c.text;
      continue;
    }
    Dyn v = Json::parse(c.text);
    EXPECT_EQ(v.kind(), *c.kind) << c.text;
    EXPECT_TRUE(sameBits(v.asFloat(), c.value)) << c.text << " read as " << v.asFloat();
  }
  // Inside a structure, as a reply would carry them.
  Dyn r = Json::parse(R"({"a":[2.7966931403572463e-334,1.79769313486232e+308],"b":7})");
  EXPECT_EQ(r["a"][0].asFloat(), 0.0);
  EXPECT_EQ(r["a"][1].asFloat(), INF);
  EXPECT_EQ(r["b"].asInt(), 7);
}

TEST(Json, EveryFiniteDoubleIsWrittenSoThatItReadsBackTheSame) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {0.30000000000000004, "0.30000000000000004"},
      {123456789.123456789, "123456789.12345679"},
      {DMAX, "1.7976931348623157e+308"},
      {-DMAX, "-1.7976931348623157e+308"},
      {DENORM_MIN, "5e-324"},
      {0.1, "0.1"},
      {1e-7, "1e-07"},
      // Whole values below 1e15 keep their plain integer text.
      {1000000.0, "1000000"},
      {-3.0, "-3"},
      {999999999999999.0, "999999999999999"},
      {1e15, "1e+15"},
      {1234567890123456.0, "1234567890123456"},
      {1e21, "1e+21"},
  };
  for (const Case& c : cases) {
    std::string text = Json::stringify(Dyn(c.value));
    EXPECT_EQ(text, c.text);
    EXPECT_TRUE(sameBits(Json::parse(text).asFloat(), c.value)) << text;
  }
}

// Text that is not UTF-8 and surrogates without a partner become U+FFFD on the way in, in
// values and keys alike; a valid pair and an escaped backslash stay what they are.
TEST(Json, TextThatIsNoCharacterBecomesTheReplacementCharacter) {
  const std::string R = "\xEF\xBF\xBD";
  struct Case {
    std::string json;
    std::string value;
  } cases[] = {
      {R"("\udc00")", R},
      {R"("\ud800")", R},
      {R"("a\ud800b")", "a" + R + "b"},
      {R"("\ud800\u0041")", R + "A"},
      {R"("\ud800\ud800\udc00")", R + "\xF0\x90\x80\x80"},
      {R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},
      {R"("\\ud800")", "\\ud800"},
      {"\"\xff\"", R},
      {"\"x\xC3\"", "x" + R},
      {"\"\xED\xA0\x80\"", R + R + R},
      {"\"\xC3\xA9\"", "\xC3\xA9"},
  };
  for (const Case& c : cases) {
    Dyn v = Json::parse(c.json);
    ASSERT_TRUE(v.isString()) << c.json;
    EXPECT_EQ(v.asString(), c.value) << c.json;
    // What was read writes and reads again unchanged.
    EXPECT_EQ(Json::parse(Json::stringify(v)).asString(), c.value) << c.json;
  }
  Dyn keyed = Json::parse("{\"\\udc00\":1,\"k\xff\":2}");
  EXPECT_EQ(keyed.keys(), (std::vector<std::string>{R, "k" + R}));
  // The replacement keeps the offsets of later errors where they were.
  try {
    Json::parse(R"(["\ud800", x])");
    ADD_FAILURE();
  } catch (const JsonError& e) {
    EXPECT_EQ(e.offset, 11u) << e.what();
  }
}

// Kept, a lone surrogate stays in its three-byte form in values (member names still get
// U+FFFD), a high one directly before a low one becomes their character, and the writer escapes
// a lone one again, so such a text goes out and comes back as itself.
TEST(Json, KeptLoneSurrogatesReadAndWriteBackAsThemselves) {
  const std::string R = "\xEF\xBF\xBD";
  struct Case {
    std::string json;
    std::string value;
    std::string written;
  } cases[] = {
      {R"("\ud800")", "\xED\xA0\x80", R"("\ud800")"},
      {R"("a\udfffb")", "a\xED\xBF\xBF" "b", R"("a\udfffb")"},
      {R"("\udc00\ud800")", "\xED\xB0\x80\xED\xA0\x80", R"("\udc00\ud800")"},
      {R"("\ud83d\ude00")", "\xF0\x9F\x98\x80", "\"\xF0\x9F\x98\x80\""},
      {"\"\xED\xA0\x80\"", "\xED\xA0\x80", R"("\ud800")"},
      {"\"\xED\xA0\xBD\xED\xB8\x80\"", "\xF0\x9F\x98\x80", "\"\xF0\x9F\x98\x80\""},
      {"\"\xff\"", R, "\"" + R + "\""},
  };
  for (const Case& c : cases) {
    Dyn v = Json::parse(c.json, Json::LoneSurrogates::KEEP);
    ASSERT_TRUE(v.isString()) << c.json;
    EXPECT_EQ(v.asString(), c.value) << c.json;
    EXPECT_EQ(Json::stringify(v), c.written) << c.json;
    EXPECT_EQ(Json::parse(Json::stringify(v), Json::LoneSurrogates::KEEP).asString(), c.value) << c.json;
  }
  EXPECT_EQ(Json::parse(R"({"\ud800":1})", Json::LoneSurrogates::KEEP).keys(), std::vector<std::string>{R});
  // Many escapes are one pass: a long text of them reads at once.
  std::string many = "\"";
  for (int i = 0; i < 200000; ++i) many += "\\ud800";
  EXPECT_EQ(Json::parse(many + "\"", Json::LoneSurrogates::KEEP).asString().size(), 600000u);
}

// A reader given a limit counts every value, containers and members alike.
TEST(Json, MoreValuesThanTheLimitAreRefused) {
  EXPECT_EQ(Json::parse("[1,[2,3]]", Json::LoneSurrogates::REPLACE, 5).items().size(), 2u);
  EXPECT_THROW(Json::parse("[1,[2,3]]", Json::LoneSurrogates::REPLACE, 4), JsonError);
  EXPECT_THROW(Json::parse(R"({"a":1,"b":2})", Json::LoneSurrogates::REPLACE, 2), JsonError);
}
