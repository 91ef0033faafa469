// The typed view of the mob records: what each kind of stored value reads as through the
// integer, number, flag and text fields.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "entities/MobTick.hpp"
#include "world/FieldPlaces.hpp"
#include "world/MobRecord.hpp"

namespace {

using quorant::Dyn;
using varnel::MobRecord;
using varnel::MobTmpRecord;

TEST(MobRecord, ReadsOfEveryKindOfValue) {
  constexpr int32_t MAX = std::numeric_limits<int32_t>::max();
  constexpr int32_t MIN = std::numeric_limits<int32_t>::min();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    std::optional<Dyn> stored;  // none: the key is absent
    std::optional<int32_t> integer;
    std::optional<double> number;
  };
  const Case cases[] = {
      {"absent", std::nullopt, std::nullopt, std::nullopt},
      {"null", Dyn(), std::nullopt, std::nullopt},
      {"text", Dyn("12"), std::nullopt, std::nullopt},
      {"bool", Dyn(true), std::nullopt, std::nullopt},
      {"int", Dyn(7), 7, 7},
      {"fraction", Dyn(2.5), 2, 2.5},
      {"negative fraction", Dyn(-2.5), -2, -2.5},
      {"NaN", Dyn(nan), 0, nan},
      {"huge", Dyn(1e300), MAX, 1e300},
      {"huge negative", Dyn(-1e300), MIN, -1e300},
  };
  for (const Case& c : cases) {
    MobRecord mob(Dyn::record());
    if (c.stored) {
      mob.set(MobRecord::FUSE, *c.stored);
      mob.set(MobRecord::HEALTH, *c.stored);
    }
    EXPECT_EQ(mob.get(MobRecord::FUSE), c.integer) << c.name;
    std::optional<double> number = mob.get(MobRecord::HEALTH);
    ASSERT_EQ(number.has_value(), c.number.has_value()) << c.name;
    if (number) {
      EXPECT_TRUE(*number == *c.number || (std::isnan(*number) && std::isnan(*c.number))) << c.name;
    }
  }
}

TEST(MobRecord, FlagsAndTextsOfTheWrongKindReadAsAbsent) {
  MobRecord mob(Dyn::record(
      {{"tamed", Dyn(1)}, {"sitting", Dyn(true)}, {"tamedBy", Dyn(5)}, {"type", Dyn("wolf")}, {"target", Dyn()}}));
  EXPECT_FALSE(mob.get(MobRecord::TAMED));
  EXPECT_FALSE(mob.isSet(MobRecord::TAMED));
  EXPECT_TRUE(mob.isSet(MobRecord::SITTING));
  EXPECT_FALSE(mob.get(MobRecord::TAMED_BY));
  EXPECT_EQ(mob.type(), "wolf");
  EXPECT_EQ(mob.typeView(), "wolf");
  EXPECT_EQ(mob.textView(MobRecord::TAMED_BY), "") << "a number is no text, with or without a copy";
  EXPECT_EQ(mob.textView(MobRecord::NAME), "");
  EXPECT_FALSE(mob.get(MobRecord::TARGET));
  EXPECT_TRUE(mob.has(MobRecord::TARGET)) << "present with null";
  EXPECT_FALSE(mob.has(MobRecord::FOCUS));
  // A missing record reads as empty and is no record.
  MobRecord none{Dyn()};
  EXPECT_FALSE(none.exists());
  EXPECT_EQ(none.type(), "");
  EXPECT_EQ(none.typeView(), "");
  EXPECT_FALSE(none.isBaby());
  // The transient record has fields of the same names as the mob record's, kept apart.
  MobTmpRecord tmp(Dyn::record({{"animationFrame", Dyn(3)}}));
  EXPECT_EQ(tmp.get(MobTmpRecord::JUMP_FRAME), 3);
}

// The tick's places of fields stay the fields' own while the record keeps its shape, and are
// given up when a field is added or removed, or another record takes the mob's place.
TEST(MobRecord, TheTicksFieldPlacesHoldOnlyWhileTheRecordKeepsItsShape) {
  using Places = varnel::FieldPlaces<2>;
  const std::array<std::string_view, 2> keys{MobRecord::X.key, MobRecord::Y.key};
  const std::array<uint32_t, 2> hashes{MobRecord::X.hash, MobRecord::Y.hash};
  Dyn record = Dyn::record({{"x", Dyn(1.5)}, {"y", Dyn(-3.0)}, {"type", Dyn("pig")}});
  Places places;
  ASSERT_TRUE(places.find(record, keys, hashes));
  EXPECT_TRUE(places.valid(record));
  *places.at[0] = Dyn(4.0);
  EXPECT_EQ(MobRecord(record).x(), 4.0) << "a write through the place lands in the record";
  record.set("y", Dyn(2.0));
  EXPECT_TRUE(places.valid(record)) << "rewriting a field keeps the shape";
  EXPECT_EQ(places.at[1]->asFloat(), 2.0);
  EXPECT_FALSE(places.valid(Dyn::record({{"x", Dyn(4.0)}, {"y", Dyn(2.0)}}))) << "an equal record is another one";
  record.set("speedX", Dyn(0.0));
  EXPECT_FALSE(places.valid(record)) << "a field added may move the others";
  record.remove("y");
  EXPECT_FALSE(places.find(record, keys, hashes)) << "a missing field leaves the places unset";
  EXPECT_FALSE(places.valid(record));
  EXPECT_TRUE(places.missing(record, 1)) << "missing while the record keeps its shape";
  EXPECT_FALSE(places.missing(record, 0));
  record.set("y", Dyn(5.0));
  EXPECT_FALSE(places.missing(record, 1)) << "a field added may be the missing one";
  EXPECT_FALSE(places.find(Dyn(), keys, hashes));
}

// A field the tick adds keeps the other places when the record kept its room, and gets its own;
// when the record had to move its fields, the places are found anew instead.
TEST(MobRecord, TheTicksFieldPlacesFollowAFieldItAdds) {
  using Places = varnel::FieldPlaces<3>;
  const std::array<std::string_view, 3> keys{MobRecord::X.key, MobRecord::Y.key, MobRecord::SPEED_X.key};
  const std::array<uint32_t, 3> hashes{MobRecord::X.hash, MobRecord::Y.hash, MobRecord::SPEED_X.hash};
  for (const bool roomy : {true, false}) {
    Dyn record = Dyn::record();
    if (roomy) record.fields().reserve(8);
    record.set("x", Dyn(1.5));
    record.set("y", Dyn(-3.0));
    Places places;
    EXPECT_FALSE(places.find(record, keys, hashes));
    record.set(keys[2], hashes[2], Dyn(0.25));
    places.added(record, 2, keys, hashes);
    EXPECT_EQ(places.valid(record), roomy) << "a record that kept its room keeps the places";
    Dyn* const* at = places.places(record, keys, hashes);
    ASSERT_NE(at, nullptr);
    for (size_t i = 0; i < 3; ++i) ASSERT_NE(at[i], nullptr) << i;
    *at[0] = Dyn(2.0);
    *at[2] = Dyn(0.5);
    EXPECT_EQ(MobRecord(record).x(), 2.0);
    EXPECT_EQ(at[1]->asFloat(), -3.0);
    EXPECT_EQ(MobRecord(record).numberOr0(MobRecord::SPEED_X), 0.5);
    // Two fields added at once are no single addition: the places are given up.
    record.set("falling", Dyn(true));
    record.set("keys", Dyn::record());
    places.added(record, 2, keys, hashes);
    EXPECT_FALSE(places.valid(record));
  }
}

}  // namespace
