// The fields of the record-backed entities: how each kind of field reads and writes, the two
// record forms, and a saved keyed record that is no map.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "entities/Entity_Cart.hpp"
#include "entities/SplashPotionRecord.hpp"
#include "entities/XpOrbRecord.hpp"
#include "src/app/GameFixture.hpp"
#include "support/TraceCapture.hpp"
#include "world/FallingBlockRecord.hpp"
#include "world/RecordFields.hpp"
#include "world/World.hpp"

namespace {

using quorant::Dyn;
using varnel::RecordFields;

// Unlike the optional reads of MobRecord, these have no absent result: null and text come back as
// 0 and false. In each row the flag agrees with the integer being nonzero, so 0.5 reads as false
// because it first truncates to 0.
TEST(RecordFields, EachKindOfFieldReadsByItsRule) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    Dyn stored;
    double number;
    int32_t integer;
    bool flag;
  };
  // Truncation goes toward zero, -2.9 giving -2, and values beyond int32_t clamp to its limits.
  // Text is not parsed: "3" reads as 0.
  const Case cases[] = {
      {Dyn(2.9), 2.9, 2, true},
      {Dyn(-2.9), -2.9, -2, true},
      {Dyn(0.5), 0.5, 0, false},
      {Dyn(7), 7, 7, true},
      {Dyn(true), 1, 1, true},
      {Dyn(false), 0, 0, false},
      {Dyn(), 0, 0, false},
      {Dyn("3"), 0, 0, false},
      {Dyn(1e300), 1e300, INT32_MAX, true},
      {Dyn(-1e300), -1e300, INT32_MIN, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RecordFields::number(c.stored), c.number) << c.stored.toString();
    EXPECT_EQ(RecordFields::integer(c.stored), c.integer) << c.stored.toString();
    EXPECT_EQ(RecordFields::flag(c.stored), c.flag) << c.stored.toString();
  }
  // NaN stays out of the table because it never equals itself, so the EXPECT_EQ on the number
  // column would fail.
  EXPECT_EQ(RecordFields::integer(Dyn(nan)), 0);
  EXPECT_TRUE(RecordFields::text(Dyn()).isNull());
  EXPECT_EQ(RecordFields::text(Dyn(5)).asString(), "5");
  EXPECT_TRUE(RecordFields::list(Dyn::record()).isNull());
}

TEST(RecordFields, PositionalRecordsReadPastTheEndAsAbsentAndGrowWhenWritten) {
  // An orb of five elements: no amount, no timeout.
  const varnel::XpOrbRecord orb(Dyn::array({Dyn("o"), Dyn(1.0), Dyn(2.0), Dyn(0.5), Dyn(0.25)}));
  EXPECT_EQ(orb.amount(), 0);
  EXPECT_TRUE(orb.timeoutValue().isNull());
  EXPECT_TRUE(orb.getData(Dyn()).deepEquals(Dyn("o"))) << "null designates element 0";

  // Eight elements, so the valid indices are 0 to 7 and index 8 is the first one past the end.
  Dyn stored = Dyn::array({Dyn(1), Dyn("sd"), Dyn(1.0), Dyn(2.0), Dyn(0), Dyn(5), Dyn(10), Dyn(false)});
  const varnel::FallingBlockRecord block(stored);
  EXPECT_EQ(block.setData(Dyn(8), Dyn(2)).asInt(), 2);
  // The growth shows in `stored` because the record wraps the same array and does not copy it.
  EXPECT_EQ(stored.size(), 9u);
  EXPECT_TRUE(block.getData(Dyn(9)).isNull());
  EXPECT_TRUE(block.getData(Dyn(-1)).isNull());
  block.setData(Dyn(-1), Dyn(3));
  EXPECT_EQ(stored.size(), 9u) << "a negative element stores nothing";
  // Element 8 still holds the 2 written above, so the write to -1 did not wrap round to the last
  // element.
  EXPECT_EQ(block.extraInfo().asInt(), 2);
}

TEST(RecordFields, KeyedRecordsConvertOnTheWayInAndRefuseWhatIsNoMap) {
  const varnel::SplashPotionRecord potion(Dyn::map());
  EXPECT_TRUE(potion.getData("nothing").isNull());
  EXPECT_EQ(potion.cooldown(), 0);
  EXPECT_TRUE(potion.shotBy().isNull());
  EXPECT_EQ(potion.set_speedY(2.75), 2.75);
  EXPECT_EQ(potion.speedY(), 2.75);
  // The setter converts before it stores: 3.9 becomes the integer 3, which is both returned and
  // kept.
  EXPECT_EQ(potion.set_cooldown(Dyn(3.9)), 3);
  EXPECT_TRUE(potion.getData("cooldown").isInt());

  struct Shown {
    Dyn stored;
    bool reads;
  };
  for (const Shown& s : {Shown{Dyn(1), true}, Shown{Dyn(true), true}, Shown{Dyn(0), false}, Shown{Dyn(false), false},
                         Shown{Dyn(), false}}) {
    // setData puts the value in as given, so the number, bool or null is judged only when
    // showParticles reads it.
    potion.setData("showParticles", s.stored);
    EXPECT_EQ(potion.showParticles(), s.reads) << s.stored.toString();
  }

  // The construction and the read share the try block, so the exception may come from either.
  for (const Dyn& wrong : {Dyn(), Dyn(4), Dyn::array()}) {
    try {
      (void)varnel::SplashPotionRecord(wrong).x();
      ADD_FAILURE() << wrong.toString();
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "Invalid Cast");
    }
  }
}

class RecordEntities : public varnel_test::GameFixture {};

TEST_F(RecordEntities, ACartStoresItsHealthWhole) {
  world->carts.set("c1", Dyn::record({{"x", 3.0}, {"y", -10.0}}));
  game->entityLogicCart("cart", world->carts, "c1", world->carts.get("c1"));
  auto& cart = dynamic_cast<varnel::Entity_Cart&>(world->entities.get("c1").object());
  // Truncation, not rounding down: -2.9 gives -2 where a floor would give -3.
  EXPECT_EQ(cart.set_health(3.9), 3);
  // Read back through world->carts, which shows that the setter writes to the saved record and not
  // just to the entity.
  EXPECT_TRUE(world->carts.get("c1").get("health").deepEquals(Dyn(3)));
  EXPECT_EQ(cart.set_health(-2.9), -2);
  EXPECT_EQ(cart.set_health(std::nan("")), 0);
}

TEST_F(RecordEntities, ASavedKeyedRecordThatIsNoMapIsDroppedWithATrace) {
  world->balloons.set("b1", Dyn(4));
  world->splashPotions.set("p1", Dyn::array({Dyn(1)}));
  // Shares its map with the bad p1, so dropping one entry must not keep the others from getting
  // their entities.
  world->splashPotions.set("p2", Dyn::record({{"x", 3.0}, {"y", -15.0}, {"speedX", 0}, {"speedY", 0}}));
  game->runWorldLogic();
  EXPECT_FALSE(world->balloons.has("b1"));
  EXPECT_FALSE(world->splashPotions.has("p1"));
  EXPECT_TRUE(world->entities.has("p2")) << "a good one is untouched";
  EXPECT_TRUE(varnel_test::traced("dropped the balloon b1"));
  EXPECT_TRUE(varnel_test::traced("dropped the splashPotion p1"));
}

}  // namespace
