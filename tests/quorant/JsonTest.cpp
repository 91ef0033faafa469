#include <gtest/gtest.h>

#include <cmath>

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
  const char* bad[] = {"", "{", "[1,]", "{\"a\" 1}", "tru", "[1] x", "\"\xff\"", "{\"a\":}"};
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
