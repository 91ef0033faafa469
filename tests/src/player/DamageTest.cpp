// Every hit on the player: who can be hurt, the causes that armour takes part of, protection,
// the wear of worn pieces, the health lost, the hurt sound and animation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/app/GameFixture.hpp"

namespace {

using quorant::Dyn;
using varnel_test::scriptRandom;

class PlayerDamage : public varnel_test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    loadSound("ouch1");
    loadSound("ouch2");
  }
  void wear(int32_t slot, const char* type, int32_t wearSoFar = 0, Dyn extras = Dyn::record()) {
    world->armors.set(slot, Dyn::array({Dyn(type), Dyn(wearSoFar), extras}));
  }
  void wearSet(const char* material, Dyn extras = Dyn()) {
    const char* pieces[4] = {"Cap", "Shirt", "Pants", "Shoes"};
    for (int32_t i = 0; i < 4; ++i)
      wear(i, (std::string(material) + pieces[i]).c_str(), 0, extras.isNull() ? Dyn::record() : extras);
  }
  int32_t wearOf(int32_t slot) const { return world->armors.get(slot).get(1).asInt(); }
  std::string typeOf(int32_t slot) const { return world->armors.get(slot).get(0).asString(); }
  bool hurtShown() const { return game->model.hurtAnimation && game->screenTilter > 0; }
};

TEST_F(PlayerDamage, TheCausesThatArmourTakesPartOf) {
  // A full iron set with every draw 0.5: armour causes let 0.38 of 10 through (4 lost) and wear
  // every piece; the others take the whole 10 and wear nothing.
  struct Case {
    const char* cause;
    bool armour;
  };
  const std::vector<Case> cases{
      {"anvil", true},   {"fall", true},     {"lava", true},   {"acid", true},   {"explosion", true},
      {"fire", true},    {"lightning", true}, {"attack", true}, {"arrow", true},  {"cactus", true},
      {"hunger", false}, {"void", false},    {"water", false}, {"suffocate", false}, {"potion", false},
      {"poison", false},
  };
  for (const Case& c : cases) {
    wearSet("Iron");
    world->health = 20;
    varnel_test::fixRandom(0.5);
    game->ouch(1, 10, c.cause);
    std::string cause = c.cause;
    if (cause == "anvil") {
      // The cap alone: worn by ceil(5) and 0.4 of the blow comes through.
      EXPECT_EQ(world->health, 16);
      EXPECT_EQ(wearOf(0), 5);
      EXPECT_EQ(wearOf(1), 0);
    } else if (c.armour) {
      EXPECT_EQ(world->health, 16) << cause;
      for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(wearOf(i), 5) << cause;
    } else {
      EXPECT_EQ(world->health, 10) << cause;
      for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(wearOf(i), 0) << cause;
    }
  }
}

TEST_F(PlayerDamage, NothingHurtsTheDeadCreativeSpectatorsOrDuringTheDragonsEnd) {
  world->dead = 1;
  game->ouch(1, 5, "attack");
  EXPECT_EQ(world->health, 20);
  world->dead = 0;
  for (int32_t mode : {1, 3}) {
    world->gamemode = mode;
    game->ouch(1, 5, "attack");
    EXPECT_EQ(world->health, 20) << mode;
  }
  world->gamemode = 0;
  world->mobs.set("enderdragon1", Dyn::record({{"type", "enderdragon"}}));
  game->ENDING = "enderdragon1";
  game->ouch(1, 5, "void");
  EXPECT_EQ(world->health, 20);
  EXPECT_FALSE(game->model.hurtAnimation);
  // Once the record is gone the player can be hurt again.
  world->mobs.remove("enderdragon1");
  varnel_test::fixRandom(0.5);
  game->ouch(1, 5, "void");
  EXPECT_EQ(world->health, 15);
}

TEST_F(PlayerDamage, FireResistanceCancelsFireLavaAndLightningButNotAcid) {
  wearSet("Iron");
  game->addEffect("char", "fireresistance", 30);
  for (const char* cause : {"fire", "lava", "lightning"}) {
    game->ouch(1, 6, cause);
    EXPECT_EQ(world->health, 20) << cause;
    EXPECT_EQ(wearOf(0), 0) << cause;
  }
  EXPECT_FALSE(game->model.hurtAnimation);
  varnel_test::fixRandom(0.5);
  game->ouch(1, 6, "acid");
  EXPECT_LT(world->health, 20);
}

TEST_F(PlayerDamage, TheLossIsTheCeilingAndComesWithTheHurtSoundAndShake) {
  // No armour: the transmission draws never come, only the sound's pitch.
  scriptRandom({0.5});
  game->ouch(1, 0.4, "attack");
  EXPECT_EQ(world->health, 19);
  EXPECT_TRUE(hurtShown());
  EXPECT_EQ(game->screenTilter, 1);
  EXPECT_TRUE(game->soundCarousel.count("ouch1"));
  EXPECT_FALSE(game->soundCarousel.count("ouch2"));
  scriptRandom({0.5});
  game->ouch(2, 1, "fall");
  EXPECT_EQ(world->health, 18);
  EXPECT_TRUE(game->soundCarousel.count("ouch2"));
  EXPECT_EQ(game->screenTilter, 2);
  // A zero damage does nothing at all.
  scriptRandom({});
  game->ouch(1, 0, "void");
  EXPECT_EQ(world->health, 18);
  EXPECT_EQ(game->screenTilter, 2);
}

TEST_F(PlayerDamage, AnAnvilOnADiamondCap) {
  wear(0, "DiamondCap");
  wear(1, "DiamondShirt");
  scriptRandom({0.5});  // the sound only: the anvil draws no transmission
  game->ouch(1, 10, "anvil");
  EXPECT_EQ(world->health, 17);
  EXPECT_EQ(wearOf(0), 5);
  EXPECT_EQ(wearOf(1), 0);
}

TEST_F(PlayerDamage, AnAnvilsCapWearsTwiceUnderUnbreaking) {
  // The cap's two calls of the wear each draw the unbreaking chance: ceil(5) first, then 0.
  wear(0, "IronCap", 0, Dyn::record({{"unbreaking3", "enchant"}}));
  scriptRandom({0.0, 0.0, 0.5});  // wears (floor(0 x 3) = 0), wears by 0, the sound
  game->ouch(1, 10, "anvil");
  EXPECT_EQ(wearOf(0), 5);
  EXPECT_EQ(world->health, 16);
}

TEST_F(PlayerDamage, FullSetsWithEveryDrawAtAHalf) {
  struct Case {
    const char* material;
    double multiplier;
    int32_t lost;
    int32_t wearEach;
  };
  const std::vector<Case> cases{
      {"Iron", 0.3799999999999999, 4, 5},
      {"Dragon", 0.20000000000000007, 3, 6},
  };
  for (const Case& c : cases) {
    wearSet(c.material);
    world->health = 20;
    // Four transmission draws, then the sound's pitch.
    scriptRandom({0.5, 0.5, 0.5, 0.5, 0.5});
    game->ouch(1, 10, "attack");
    EXPECT_EQ(world->health, 20 - c.lost) << c.material;
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(wearOf(i), c.wearEach) << c.material;
    // The multiplier itself, from the same sums in the same order.
    double t = std::string(c.material) == "Iron" ? 0.48 - 0.5 * (4 * 0.0 + 0.2) : 0.36 - 0.5 * (4 * 0.0 + 0.32);
    double m = 1;
    for (int i = 0; i < 4; ++i) m = m - (1 - t) * 0.25;
    EXPECT_EQ(m, c.multiplier) << c.material;
  }
}

TEST_F(PlayerDamage, DragonScaleAgainstFireDrawsASecondTime) {
  wear(0, "DragonCap");
  // T = 0.2 x 0.5^3 = 0.025: absorbed 0.975, wear floor(10 x 0.975 x 0.75 + 0.5) = 7.
  scriptRandom({0.5, 0.5, 0.5});
  game->ouch(1, 10, "fire");
  EXPECT_EQ(wearOf(0), 7);
  EXPECT_EQ(world->health, 20 - 8);  // 10 x (1 - 0.975 x 0.25) = 7.5625
}

TEST_F(PlayerDamage, ProtectionEnchantmentsByCause) {
  // One leather cap, draw 0.5, damage 40: T = 0.72 - 0.5 (4M + 0.08), absorbed = 0.32 + 2M, and
  // the wear floor(40 x absorbed x 0.75 + 0.5) = floor(10.1 + 60M) tells M.
  struct Case {
    Dyn extras;
    const char* cause;
    int32_t wear;
  };
  auto rec = [](std::initializer_list<const char*> keys) {
    Dyn r = Dyn::record();
    for (const char* k : keys) r.set(k, Dyn("enchant"));
    return r;
  };
  const std::vector<Case> cases{
      {rec({}), "attack", 10},                              // M 0
      {rec({"protection1"}), "attack", 11},                 // 0.02
      {rec({"protection4", "protection1"}), "attack", 11},  // the first level found counts
      {rec({"protection3", "protection5"}), "attack", 17},  // 0.05 + 0.08
      {rec({"protectionFire2"}), "lava", 13},               // 0.055
      {rec({"protectionFire2"}), "attack", 10},             // not against this cause
      {rec({"protectionBlast3"}), "explosion", 14},         // 0.07
      {rec({"protectionProjectile1"}), "arrow", 12},        // 0.04
      {rec({"protectionFalling3"}), "fall", 19},            // 0.16
  };
  for (const Case& c : cases) {
    wear(0, "LeatherCap", 0, c.extras);
    world->health = 20;
    varnel_test::fixRandom(0.5);
    game->ouch(1, 40, c.cause);
    EXPECT_EQ(wearOf(0), c.wear) << c.cause << " with " << c.extras.keys().size() << " enchantments";
  }
}

TEST_F(PlayerDamage, UnbreakableArmourAbsorbsUnworn) {
  wearSet("Iron", Dyn::record({{"unbreakable", "enchant"}}));
  varnel_test::fixRandom(0.5);
  game->ouch(1, 10, "attack");
  EXPECT_EQ(world->health, 16);
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(wearOf(i), 0);
}

TEST_F(PlayerDamage, APieceThatBreaksEmptiesItsSlotAndIsNotReadAgain) {
  wear(0, "LeatherCap", 58);  // life 60
  wear(1, "IronShirt", 201);  // worn past its life already: counts, absorbs nothing, goes
  varnel_test::fixRandom(0.5);
  game->ouch(1, 10, "attack");
  EXPECT_EQ(typeOf(0), "air");
  EXPECT_EQ(typeOf(1), "air");
  EXPECT_EQ(world->armors.get(0).get(2).size(), 0u);
  // The cap absorbed 1 - 0.68, the shirt nothing: 10 x (1 - 0.32 x 0.25) = 9.2.
  EXPECT_EQ(world->health, 10);
}

TEST_F(PlayerDamage, AMissingExtrasRecordIsStored) {
  world->armors.set(2, Dyn::array({Dyn("IronPants"), Dyn(0)}));
  varnel_test::fixRandom(0.5);
  game->ouch(1, 4, "attack");
  EXPECT_TRUE(world->armors.get(2).get(2).isKeyed());
}

TEST_F(PlayerDamage, NegativeDamageHealsAndWearsNothing) {
  // A charging cowctus with weakness hits for less than nothing: kept as a heal, but the armour
  // is not mended by it.
  wearSet("Iron");
  world->armors.get(0).set(1, Dyn(10));
  world->health = 10;
  scriptRandom({0.5, 0.5, 0.5, 0.5});  // the transmissions; no sound for a heal
  game->ouch(1, -4, "attack");
  EXPECT_EQ(world->health, 11);  // -4 x 0.38 = -1.52, ceil -1
  EXPECT_EQ(wearOf(0), 10);
  for (int32_t i = 1; i < 4; ++i) EXPECT_EQ(wearOf(i), 0);
  EXPECT_FALSE(game->model.hurtAnimation);
}

TEST_F(PlayerDamage, HugeAndNonNumberDamagesReachNoCast) {
  varnel_test::fixRandom(0.5);
  game->ouch(1, std::nan(""), "attack");
  EXPECT_EQ(world->health, 20);
  game->ouch(1, 1e300, "void");
  EXPECT_EQ(world->health, -2147483647 - 1);
  world->health = 5;
  game->ouch(1, -1e300, "void");
  EXPECT_EQ(world->health, 2147483647);
  wearSet("Diamond");
  world->health = 20;
  game->ouch(1, 1e300, "attack");
  EXPECT_LT(world->health, 1);
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(typeOf(i), "air");
}

TEST_F(PlayerDamage, WearOfANegativeAmountCountsAsNothing) {
  wear(3, "IronShoes", 3);
  game->damageArmor(3, -10);
  EXPECT_EQ(wearOf(3), 3);
  game->damageArmor(3, std::nan(""));
  EXPECT_EQ(wearOf(3), 3);
  game->damageArmor(3, 2.5);
  EXPECT_EQ(wearOf(3), 6);
}

}  // namespace
