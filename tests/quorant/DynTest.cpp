#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "quorant/ClassRegistry.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Text.hpp"

using quorant::Dyn;
using quorant::DynKind;

TEST(Dyn, InlineKindsStayApart) {
  EXPECT_EQ(Dyn().kind(), DynKind::NUL);
  EXPECT_EQ(Dyn(true).kind(), DynKind::BOOL);
  EXPECT_EQ(Dyn(2).kind(), DynKind::INT);
  EXPECT_EQ(Dyn(2.0).kind(), DynKind::FLOAT);
  EXPECT_FALSE(Dyn(2).deepEquals(Dyn(2.0)));
  EXPECT_TRUE(Dyn(2).deepEquals(Dyn(2)));
  EXPECT_EQ(Dyn(2.7).asInt(), 2);
  EXPECT_EQ(Dyn(-2.7).asInt(), -2);
  EXPECT_EQ(Dyn(std::nan("")).asInt(), 0);
  EXPECT_EQ(Dyn(1e12).asInt(), 0);
  EXPECT_DOUBLE_EQ(Dyn(3).asFloat(), 3.0);
  EXPECT_EQ(sizeof(Dyn), 16u);
}

TEST(Dyn, ContainersAreSharedReferences) {
  Dyn a = Dyn::array({1, 2});
  Dyn b = a;
  b.push(3);
  EXPECT_EQ(a.size(), 3u);
  EXPECT_TRUE(a.same(b));
  EXPECT_EQ(a.heap()->refCount(), 2);

  Dyn r = Dyn::record();
  Dyn r2 = r;
  r2.set("x", 5);
  EXPECT_EQ(r["x"].asInt(), 5);
  EXPECT_FALSE(Dyn::record().same(Dyn::record()));
}

TEST(Dyn, MissingFieldsAndWrongKindsReadNull) {
  Dyn r = Dyn::record({{"a", 1}});
  EXPECT_TRUE(r["b"].isNull());
  EXPECT_TRUE(Dyn(5)["a"].isNull());
  EXPECT_TRUE(Dyn::array({1})[7].isNull());
  EXPECT_TRUE(Dyn::array({1})[-1].isNull());
  EXPECT_EQ(Dyn().asString(), "");
  EXPECT_FALSE(Dyn().truthy());
  EXPECT_TRUE(Dyn(0).truthy());
}

TEST(Dyn, MapsKeepInsertionOrderThroughRemovalAndGrowth) {
  Dyn m = Dyn::map();
  for (int i = 0; i < 100; ++i) m.set("k" + std::to_string(i), i);
  for (int i = 0; i < 100; i += 2) EXPECT_TRUE(m.remove("k" + std::to_string(i)));
  EXPECT_FALSE(m.remove("k0"));
  m.set("k0", -1);  // re-added keys go to the end
  auto keys = m.keys();
  ASSERT_EQ(keys.size(), 51u);
  EXPECT_EQ(keys.front(), "k1");
  EXPECT_EQ(keys[49], "k99");
  EXPECT_EQ(keys.back(), "k0");
  EXPECT_EQ(m["k51"].asInt(), 51);
  EXPECT_TRUE(m["k50"].isNull());
  m.set("k51", 7);  // overwriting keeps the place
  EXPECT_EQ(m.keys()[25], "k51");
}

// Readers that bring the key's hash along find exactly what the plain lookups find, in maps
// searched linearly and in indexed ones, for short keys and for long keys that differ only late.
TEST(Dyn, LookupsWithAGivenHashMatchThePlainOnes) {
  const std::string longKey(40, 'q');
  const std::string longTwin = longKey.substr(0, 39) + "r";
  for (int size : {3, 100}) {
    Dyn m = Dyn::record();
    for (int i = 0; i < size; ++i) m.set("k" + std::to_string(i), i);
    m.set(longKey, 1);
    m.set(longTwin, 2);
    for (const std::string& k : {std::string("k0"), std::string("k2"), longKey, longTwin, std::string("k"), std::string("")}) {
      EXPECT_EQ(m.get(k, quorant::textKeyHash(k)).toString(), m.get(k).toString()) << size << " " << k;
    }
    // A write through the hashed form lands where the plain read looks.
    m.set("k2", quorant::textKeyHash("k2"), Dyn(-5));
    m.set("new", quorant::textKeyHash("new"), Dyn(9));
    EXPECT_EQ(m.get("k2").asInt(), -5);
    EXPECT_EQ(m.get("new").asInt(), 9);
    EXPECT_EQ(m.get(longTwin, quorant::textKeyHash(longTwin)).asInt(), 2);
  }
  static_assert(quorant::textKeyHash("x") != quorant::textKeyHash("y"));
}

// Keys of one length whose hashes are equal still read apart: for lengths on both sides of each
// way the map compares keys (two words of 2, 4 and 8 bytes, or word by word past 16), a pair
// that shares its hash but not its bytes is found by search and stored side by side.
TEST(Dyn, KeysWithEqualHashesStayApart) {
  for (size_t n : {3u, 4u, 5u, 7u, 8u, 9u, 15u, 16u, 17u, 24u, 25u, 40u}) {
    std::unordered_map<uint32_t, std::string> seen;
    std::string first, second;
    for (uint32_t i = 0; second.empty(); ++i) {
      // i in 62 digits, the last place first, filled out to n places.
      static constexpr std::string_view DIGITS = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
      std::string k(n, '0');
      for (uint32_t v = i, at = 0; v > 0 && at < n; v /= 62, ++at) k[at] = DIGITS[v % 62];
      auto [at, fresh] = seen.emplace(quorant::textKeyHash(k), k);
      if (!fresh) {
        first = at->second;
        second = k;
      }
    }
    Dyn small = Dyn::record();
    Dyn large = Dyn::record();
    for (int i = 0; i < 20; ++i) large.set("filler" + std::to_string(i), i);
    for (Dyn m : {small, large}) {
      m.set(first, 1);
      EXPECT_TRUE(m.get(second).isNull()) << n << ": " << first << " / " << second;
      m.set(second, 2);
      EXPECT_EQ(m.get(first).asInt(), 1) << n;
      EXPECT_EQ(m.get(second).asInt(), 2) << n;
    }
  }
}

// A value found in a map stays its key's own place until the map's shape changes: writes of
// existing keys keep the shape, adding, removing, clearing and reserving change it.
TEST(Dyn, MapShapeCountsTheChangesThatMoveEntries) {
  Dyn m = Dyn::record({{"a", 1}, {"b", 2}});
  auto& fields = m.fields();
  const uint32_t start = fields.shape();
  Dyn* b = fields.findHashed("b", quorant::textKeyHash("b"));
  ASSERT_NE(b, nullptr);
  m.set("b", 5);
  m.set("a", Dyn("text"));
  EXPECT_EQ(fields.shape(), start);
  EXPECT_EQ(b->asInt(), 5);
  *b = Dyn(6);
  EXPECT_EQ(m.get("b").asInt(), 6);
  uint32_t last = fields.shape();
  for (auto change : std::vector<std::function<void()>>{[&] { m.set("c", 3); }, [&] { m.remove("a"); },
                                                        [&] { fields.reserve(64); }, [&] { fields.clear(); }}) {
    change();
    EXPECT_NE(fields.shape(), last);
    last = fields.shape();
  }
  EXPECT_FALSE(m.remove("absent"));
  EXPECT_EQ(fields.shape(), last) << "removing a missing key changes nothing";
}

// A key's index is its entry's place among the raw entries, in small maps and in indexed ones,
// also after removals left holes; a missing key has none.
TEST(Dyn, AKeysIndexIsItsEntrysPlace) {
  for (const int n : {3, 40}) {
    Dyn m = Dyn::map();
    for (int i = 0; i < n; ++i) m.set(quorant::cat("k", i), i);
    m.remove("k1");
    const auto& fields = m.fields();
    for (int i = 0; i < n; ++i) {
      const std::string key = quorant::cat("k", i);
      const int32_t at = fields.indexOf(key, quorant::textKeyHash(key));
      if (i == 1) {
        EXPECT_EQ(at, -1) << n;
        continue;
      }
      ASSERT_GE(at, 0) << n << " " << key;
      const auto& entry = fields.rawEntries()[static_cast<size_t>(at)];
      EXPECT_TRUE(entry.alive);
      EXPECT_EQ(entry.key, key);
      EXPECT_EQ(entry.value.asInt(), i);
    }
  }
}

TEST(Dyn, SmallMapRemovalKeepsOrder) {
  Dyn m = Dyn::map({{"a", 1}, {"b", 2}, {"c", 3}});
  m.remove("b");
  EXPECT_EQ(m.keys(), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(m["c"].asInt(), 3);
}

TEST(Dyn, IntAndObjectMaps) {
  Dyn im = Dyn::intMap();
  im.set(-3, "x");
  im.set(7, "y");
  EXPECT_EQ(im[-3].asString(), "x");
  EXPECT_EQ(im.size(), 2u);

  Dyn om = Dyn::objectMap();
  Dyn k1 = Dyn::record(), k2 = Dyn::record();
  om.objectMap_().set(k1, 1);
  om.objectMap_().set(k2, 2);
  EXPECT_EQ(om.objectMap_().get(k1).asInt(), 1);
  EXPECT_EQ(om.objectMap_().get(k2).asInt(), 2);
  EXPECT_TRUE(om.objectMap_().get(Dyn::record()).isNull());
}

TEST(Dyn, EnumsInstancesAndClassesComeFromTheRegistry) {
  auto* e = quorant::ClassRegistry::registerEnum("test.Colour", {"Red", "Green"});
  Dyn g = Dyn::enumValue(e, 1);
  EXPECT_EQ(g.enumObject().constructorName(), "Green");
  EXPECT_EQ(quorant::ClassRegistry::findEnum("test.Colour"), e);
  EXPECT_EQ(quorant::ClassRegistry::findClass("test.Colour"), nullptr);

  quorant::ClassInfo info;
  info.name = "test.Thing";
  auto* c = quorant::ClassRegistry::registerClass(info);
  auto obj = quorant::ClassRegistry::create("test.Thing");
  ASSERT_TRUE(obj);
  EXPECT_EQ(obj->getClass(), c);
  Dyn inst = Dyn::instance(obj);
  inst.set("hp", 3);
  EXPECT_EQ(inst["hp"].asInt(), 3);
  EXPECT_EQ(Dyn::classRef(c).classInfo(), c);
  EXPECT_FALSE(quorant::ClassRegistry::create("test.Missing"));

  // A class with a typed factory keeps no record of its own: it answers for its fields itself.
  struct Typed : quorant::Object {};
  quorant::ClassInfo typedInfo;
  typedInfo.name = "test.Typed";
  typedInfo.factory = [] { return quorant::Ref<quorant::Object>(new Typed()); };
  quorant::ClassRegistry::registerClass(typedInfo);
  Dyn typed = Dyn::instance(quorant::ClassRegistry::create("test.Typed"));
  typed.set("hp", 3);
  EXPECT_TRUE(typed["hp"].isNull());
  EXPECT_TRUE(typed.keys().empty());
  EXPECT_LT(sizeof(quorant::Object), sizeof(quorant::RecordObject));
  // Without one, the fields are kept in the order they were first set.
  inst.set("mp", 1);
  inst.set("hp", 4);
  EXPECT_EQ(inst.keys(), (std::vector<std::string>{"hp", "mp"}));
}

TEST(Dyn, FunctionsAreCallable) {
  Dyn f = Dyn::function([](std::span<const Dyn> a) { return Dyn(a[0].asInt() + a[1].asInt()); });
  EXPECT_EQ(f.call({2, 3}).asInt(), 5);
  EXPECT_TRUE(Dyn(1).call({}).isNull());
}

TEST(Dyn, TextOfValues) {
  EXPECT_EQ(Dyn(5.0).toString(), "5");
  EXPECT_EQ(Dyn(2.5).toString(), "2.5");
  EXPECT_EQ(Dyn(1.0 / 3).toString(), "0.333333333333333");
  EXPECT_EQ(Dyn(1e21).toString(), "1e+21");
  EXPECT_EQ(Dyn(-7).toString(), "-7");
  EXPECT_EQ(Dyn(std::nan("")).toString(), "NaN");
  EXPECT_EQ(Dyn::array({1, "a", Dyn()}).toString(), "[1,a,null]");
}
