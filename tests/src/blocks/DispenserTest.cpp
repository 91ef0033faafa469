// Dispensers and droppers: the facing, one firing per signal edge from a random non-empty slot,
// the kind table with what each kind leaves in the world or does to the cells in front, and the
// dropper's chest feeding.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/Game.hpp"
#include "blocks/redstone/Block_Dispenser.hpp"
#include "entities/Entity_Drop.hpp"
#include "entities/Entity_Egg.hpp"
#include "items/ItemView.hpp"
#include "quorant/Helpers.hpp"
#include "src/blocks/BlockWorldFixture.hpp"
#include "world/MobRecord.hpp"
#include "world/SignalEntryView.hpp"

namespace dispenser_test {

using quorant::Dyn;
using varnel::ItemView;

// Builds a stack of type, count, damage and extras. The default extras are made anew at each call,
// so two stacks do not share a record by accident.
Dyn item(const std::string& type, int32_t count = 1, int32_t damage = 0, Dyn extras = Dyn::record()) {
  return Dyn::array({Dyn(type), Dyn(count), Dyn(damage), extras});
}

// Fixture for one dispenser or dropper at a time. `place` remembers the position, and `give`,
// `contents`, `countAt` and `fire` then work on that block until the next `place`. The usual order
// is place, give, optionally scriptFiring, then fire.
class Dispensers : public varnel_test::BlockWorldTest {
 protected:
  void SetUp() override {
    BlockWorldTest::SetUp();
    // Emptying the area makes the cell in front air unless a test puts something there.
    clear(0, 10, 39, 30);
    world->gamemode = 0;
    varnel::Game::soundProbe = [this](std::string_view name, double, double) { sounds.emplace_back(name); };
  }
  void TearDown() override {
    // The probe captures this fixture, so it is removed before the fixture goes away; a sound
    // played later would otherwise call into a destroyed object.
    varnel::Game::soundProbe = nullptr;
    BlockWorldTest::TearDown();
  }
  // A dispenser (or dropper) at (x, y) facing 1 left, 2 right, 3 up, 4 down.
  void place(int32_t x, int32_t y, int32_t facing, const std::string& id = "dispense") {
    // The facing is stored before the block is made, since the block works out its drop offsets
    // from it.
    world->states.set(x, y, Dyn(facing));
    put(x, y, id);
    dx = x;
    dy = y;
  }
  // Returns the world's own list of nine slots, not a copy, so what `give` sets is what the
  // dispenser finds.
  Dyn contents() const { return world->states2.get(dx, dy); }
  void give(int32_t slot, Dyn stack) { contents().set(slot, stack); }
  // One signal edge: a frame without power, then one with.
  // The draws scripted by scriptFiring start with the powered frame.
  void fire() {
    // The frame without a signal comes first because a block that is already powered sees no edge,
    // and a second `fire` in a row would do nothing.
    world->hasSignal.remove(dx, dy);
    blockFrames();
    // The script is put in after the unpowered frame, so draws made during that frame cannot use
    // it up. `pending` is cleared by hand because a moved-from container has no promised content.
    if (!pending.empty()) script = std::move(pending);
    pending.clear();
    world->hasSignal.set(dx, dy, varnel::SignalEntryView::make(15, 0));
    blockFrames();
  }
  // The draws of one firing: the smoke's speeds, the slot, then the kind's own.
  void scriptFiring(double slotDraw, std::initializer_list<double> kindDraws = {}) {
    // The draws are only stored here and take effect at the next `fire`. The order matters: with
    // the smoke's two speeds left out, the slot draw would be spent on the smoke.
    pending = {0.5, 0.5, slotDraw};
    pending.insert(pending.end(), kindDraws.begin(), kindDraws.end());
  }
  // The single record of a map.
  static Dyn only(const Dyn& map) {
    // A non-fatal check is used because gtest's fatal ones need a function that returns void. An
    // empty map yields null, and the caller's checks then fail on it.
    EXPECT_EQ(map.size(), 1u);
    const std::vector<std::string> keys = map.keys();
    return keys.empty() ? Dyn() : map.get(keys[0]);
  }
  int32_t countAt(int32_t slot) const { return ItemView(contents().get(slot)).count(); }
  std::string typeAt(int32_t slot) const { return ItemView(contents().get(slot)).type(); }

  int32_t dx = 0, dy = 0;
  std::deque<double> pending;
  std::vector<std::string> sounds;
};

TEST_F(Dispensers, ANewDispenserFacesLeftAndFiresOncePerEdge) {
  place(5, 10, 0);
  // `place` set the remembered position; now the stored facing goes and the block is made again,
  // so that it has to choose a default by itself, which is 1, left.
  world->states.remove(5, 10);
  put(5, 10, "air");
  put(5, 10, "dispense");
  auto* d = dynamic_cast<varnel::Block_Dispenser*>(block(5, 10));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(world->states.get(5, 10).asInt(), 1);
  EXPECT_EQ(d->dropX, -20);
  EXPECT_EQ(d->dropY, 0);
  ASSERT_EQ(contents().size(), 9u);
  for (int32_t i = 0; i < 9; ++i) EXPECT_EQ(typeAt(i), "air");
  // Nothing in it: the edge is spent and nothing is drawn.
  draws = 0;
  fire();
  // Neither smoke nor slot may be drawn for an empty dispenser, or the random sequence would shift
  // for everything after it.
  EXPECT_EQ(draws, 0);

  // Facings, the odd one left; the signal below fires it like its own.
  const std::pair<int32_t, std::pair<int32_t, int32_t>> facings[] = {
      {2, {20, 0}}, {3, {0, -20}}, {4, {0, 20}}, {7, {-20, 0}}};
  // Offsets are 20 units towards the facing, with up negative. The unknown facing 7 gives the same
  // -20, 0 as left.
  for (const auto& [facing, offsets] : facings) {
    place(20, 12, facing);
    auto* f = dynamic_cast<varnel::Block_Dispenser*>(block(20, 12));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->dropX, offsets.first) << facing;
    EXPECT_EQ(f->dropY, offsets.second) << facing;
  }
  place(5, 14, 2);
  give(0, item("dt", 3));
  // The signal stands before the block has run a frame, so the first frame sees power without
  // having seen its absence and must not fire.
  world->hasSignal.set(5, 13, varnel::SignalEntryView::make(15, 0));
  blockFrames();
  EXPECT_EQ(countAt(0), 3) << "powered from the start: waits for an edge";
  world->hasSignal.remove(5, 13);
  blockFrames();
  world->hasSignal.set(5, 13, varnel::SignalEntryView::make(15, 0));
  // Three powered frames in a row hold a single edge, so one item leaves, 3 to 2, and not three.
  blockFrames(3);
  EXPECT_EQ(countAt(0), 2) << "the cell below fires it, once for a steady signal";
  // The signal below has to go too, or the first frame of `fire` would still be powered and there
  // would be no edge.
  world->hasSignal.remove(5, 13);
  fire();
  fire();
  EXPECT_EQ(ItemView::isEmptyItem(contents().get(0)) || typeAt(0) == "air", true);
  // The last item leaves an ordinary empty slot behind, not a stack of dirt with count 0.
  EXPECT_EQ(typeAt(0), "air");
}

TEST_F(Dispensers, TheSlotIsDrawnAmongTheCandidatesAfterTheSmoke) {
  place(5, 10, 2);
  give(2, item("dt", 5));
  give(7, item("sand", 5));
  struct Case {
    double slotDraw;
    int32_t fired;
  };
  // Only the two filled slots take part: 0.49 × 2 is below 1 and picks the first, slot 2, while
  // 0.5 × 2 reaches 1 and picks slot 7. Drawing among all nine slots would land on empty ones.
  for (const Case c : {Case{0.49, 2}, Case{0.5, 7}}) {
    const int32_t before2 = countAt(2), before7 = countAt(7);
    // The smoke's two speeds, then the slot.
    scriptFiring(c.slotDraw);
    fire();
    EXPECT_EQ(countAt(2), before2 - (c.fired == 2 ? 1 : 0)) << c.slotDraw;
    EXPECT_EQ(countAt(7), before7 - (c.fired == 7 ? 1 : 0)) << c.slotDraw;
  }
}

TEST_F(Dispensers, ShotsLeaveTwoThirdsOfABlockOutAlongTheFacing) {
  place(5, 10, 2);
  give(0, item("arrow", 2));
  fire();
  const Dyn arrow = only(world->arrows);
  // The block's centre is at 5.5, and two thirds of a block to the right gives 6.1667. The height
  // stays at the centre of row 10, which is -10.5.
  EXPECT_DOUBLE_EQ(arrow.get("x").asFloat(), 6.166666666666667);
  EXPECT_DOUBLE_EQ(arrow.get("y").asFloat(), -10.5);
  EXPECT_EQ(arrow.get("speedX").asFloat(), 10);
  EXPECT_EQ(arrow.get("speedY").asFloat(), 0);
  EXPECT_EQ(arrow.get("rotation").asFloat(), 0);
  EXPECT_EQ(arrow.get("shotBy").asString(), "dispenserblockX5Y10");
  EXPECT_EQ(arrow.get("timer").asInt(), 0);
  EXPECT_EQ(arrow.get("cooldown").asInt(), 1);
  // Names and order of the fields are both compared, so a field added to, dropped from or moved
  // within the arrow's record fails here.
  EXPECT_EQ(arrow.keys(), (std::vector<std::string>{"x", "y", "speedX", "speedY", "rotation", "shotBy", "timer",
                                                    "cooldown"}));
  EXPECT_EQ(countAt(0), 1);

  place(10, 12, 3);
  give(0, item("bshur"));
  give(1, item("snowb"));
  // With two filled slots, a draw of 0.0 picks the first, the shuriken. Its slot is then empty, so
  // the same draw picks the snowball next.
  scriptFiring(0.0);
  fire();
  const Dyn shuriken = only(world->shurikens);
  EXPECT_EQ(shuriken.get("speedY").asFloat(), -15);
  EXPECT_EQ(shuriken.get("type").asString(), "bone");
  scriptFiring(0.0);
  fire();
  const Dyn snowball = only(world->snowballs);
  EXPECT_EQ(snowball.get("speedY").asFloat(), -10);
  EXPECT_DOUBLE_EQ(snowball.get("rotation").asFloat(), 3.141592653589793);
  EXPECT_EQ(snowball.get("cooldown").asInt(), 4);
  EXPECT_EQ(snowball.keys(), (std::vector<std::string>{"x", "y", "speedX", "speedY", "rotation", "timer", "cooldown",
                                                       "shotBy"}));
}

TEST_F(Dispensers, SplashPotionsCarryACopyOfTheirEffectsAndDrinkablesStay) {
  place(5, 10, 2);
  const Dyn effects = Dyn::array({Dyn::record({{"name", Dyn("speed")}})});
  give(0, item("potion", 1, 0, Dyn::record({{"category", Dyn("splash")}, {"type", Dyn("swift")}, {"effects", effects}})));
  fire();
  const Dyn splash = only(world->splashPotions);
  EXPECT_EQ(splash.get("speedY").asFloat(), 0);
  EXPECT_EQ(splash.get("type").asString(), "swift");
  EXPECT_TRUE(splash.get("effects").deepEquals(quorant::Helpers::clone(effects)));
  // The thrown potion must own its effects: with a shared list, a change to one would alter the
  // other.
  EXPECT_FALSE(splash.get("effects").same(effects)) << "deep-copied";
  EXPECT_FALSE(splash.get("showParticles").asBool());

  world->splashPotions = Dyn::map();
  // The splash potion's slot is empty by now, so the drinkable one is the only candidate and the
  // firing surely picks it.
  give(1, item("potion", 1, 0, Dyn::record({{"category", Dyn("drink")}})));
  fire();
  EXPECT_EQ(world->splashPotions.size(), 0u);
  EXPECT_EQ(countAt(1), 1) << "a drinkable potion stays, and the edge is spent";
  EXPECT_TRUE(world->drops.size() == 0);
}

TEST_F(Dispensers, RaftsCartsAndTNTLookAtTheFrontCell) {
  place(5, 10, 2);
  give(0, item("raft"));
  fire();
  EXPECT_EQ(world->rafts.size(), 0u) << "no water in front";
  EXPECT_EQ(countAt(0), 1);
  // The raft was kept by the refused firing, so the same item is tried again, now with water in
  // front.
  put(6, 10, "wr");
  fire();
  const Dyn raft = only(world->rafts);
  EXPECT_DOUBLE_EQ(raft.get(1).asFloat(), 6.166666666666667);
  EXPECT_DOUBLE_EQ(raft.get(2).asFloat(), -10.833333333333334);
  EXPECT_EQ(raft.get(5).asString(), "");

  put(6, 10, "air");

  // Carts onto a rail in front, or one cell higher.
  place(5, 14, 2);
  give(0, item("cartTNT"));
  put(6, 13, "r");
  put(6, 14, "railp");
  fire();
  Dyn cart = only(world->carts);
  EXPECT_EQ(cart.get("type").asString(), "TNT");
  EXPECT_DOUBLE_EQ(cart.get("x").asFloat(), 6.5);
  // The cart stands in the middle of the rail's cell, x 6.5, and five sixths of a block above its
  // floor, 14 + 0.8333. With the rail one cell higher, the value below moves by exactly one.
  EXPECT_DOUBLE_EQ(cart.get("y").asFloat(), -14.833333333333334);
  EXPECT_EQ(cart.get("health").asInt(), 3);
  // The map is replaced between firings so that `only` finds the new cart alone.
  world->carts = Dyn::map();
  give(0, item("cart"));
  put(6, 14, "r");
  put(6, 15, "rail");
  fire();
  cart = only(world->carts);
  EXPECT_EQ(cart.get("type").asString(), "");
  EXPECT_DOUBLE_EQ(cart.get("y").asFloat(), -15.833333333333334);
  world->carts = Dyn::map();
  give(0, item("cart"));
  put(6, 15, "air");
  fire();
  EXPECT_EQ(world->carts.size(), 0u) << "no rail";
  // A cart without a rail is not thrown out as a drop in its place; it stays in the slot.
  EXPECT_EQ(countAt(0), 1);

  // Lit TNT into air or water, not into a block.
  place(5, 18, 2);
  give(0, item("TNT", 2));
  put(6, 18, "r");
  fire();
  EXPECT_EQ(world->fallingBlocks.size(), 0u);
  put(6, 18, "air");
  // The number is worked out before firing, from the counter's next value. It serves both as the
  // key of the new entry, as text, and as its first element.
  const int32_t n = world->fallingBlockNum + 1;
  scriptFiring(0.0, {0.75});
  fire();
  const Dyn tnt = world->fallingBlocks.get(quorant::cat(n));
  ASSERT_TRUE(tnt.isArray());
  EXPECT_EQ(tnt.get(0).asInt(), n);
  EXPECT_EQ(tnt.get(1).asString(), "TNT");
  // Lit TNT starts at the centre of the front cell, 6.5 and -18.5, and not two thirds of a block
  // out as the shots do.
  EXPECT_DOUBLE_EQ(tnt.get(2).asFloat(), 6.5);
  EXPECT_DOUBLE_EQ(tnt.get(3).asFloat(), -18.5);
  EXPECT_DOUBLE_EQ(tnt.get(4).asFloat(), 0.25);
  EXPECT_DOUBLE_EQ(tnt.get(5).asFloat(), -2.5);
  EXPECT_EQ(tnt.get(6).asInt(), 10);
  EXPECT_TRUE(tnt.get(7).asBool());
}

TEST_F(Dispensers, EggsAndSpawnEggs) {
  place(5, 10, 2);
  give(0, item("egg"));
  // The kind's own draw becomes part of the entity's key, so scripting 0.125 lets the test find
  // the egg as egg0.125.
  scriptFiring(0.0, {0.125});
  fire();
  const Dyn egg = world->entities.get("egg0.125");
  auto* e = egg.isInstance() ? dynamic_cast<varnel::Entity_Egg*>(&egg.object()) : nullptr;
  ASSERT_NE(e, nullptr);
  EXPECT_DOUBLE_EQ(e->get_x(), 6.166666666666667);
  EXPECT_EQ(e->xSpeed, 10);

  // Down: two blocks below the centre; up: two thirds above it.
  struct Case {
    int32_t facing;
    double y;
  };
  // The centre of row 20 is -20.5. Down gives -20.5 + 2 = -18.5, and up gives -20.5 - 0.6667 =
  // -21.1667.
  for (const Case c : {Case{4, -18.5}, Case{3, -21.166666666666666}}) {
    place(12, 20, c.facing);
    give(0, item("megg", 2, 0, Dyn::record({{"type", Dyn("pig")}})));
    const std::vector<std::string> before = world->mobs.keys();
    fire();
    std::vector<std::string> now = world->mobs.keys();
    // The size is checked fatally because the next line takes the last key for the new mob, which
    // also relies on new keys coming at the end.
    ASSERT_EQ(now.size(), before.size() + 1) << c.facing;
    EXPECT_DOUBLE_EQ(varnel::MobRecord(world->mobs.get(now.back())).y(), c.y) << c.facing;
    EXPECT_EQ(countAt(0), 1);
  }
  // No mob kind: nothing is made and the egg stays.
  place(20, 20, 2);
  // The extras are empty, so the egg names no mob; it must stay in the slot and not be thrown out
  // as a drop.
  give(0, item("megg"));
  const size_t mobs = world->mobs.size();
  fire();
  EXPECT_EQ(world->mobs.size(), mobs);
  EXPECT_EQ(countAt(0), 1);
}

TEST_F(Dispensers, AnythingElseIsThrownOutAsADrop) {
  place(5, 10, 2);
  give(0, item("dt", 2));
  fire();
  ASSERT_EQ(world->drops.size(), 1u);
  EXPECT_EQ(drops()["dt"], 1);
  EXPECT_EQ(countAt(0), 1);
  bool thrown = false;
  for (const std::string& id : world->entities.keys()) {
    const Dyn v = world->entities.get(id);
    if (auto* d = v.isInstance() ? dynamic_cast<varnel::Entity_Drop*>(&v.object()) : nullptr) {
      // The speed is random and not scripted here, so a range is checked. The `thrown` flag makes
      // sure that the loop found a drop at all.
      EXPECT_GE(d->speedX, 2.5);
      EXPECT_LT(d->speedX, 4.17);
      thrown = true;
    }
  }
  EXPECT_TRUE(thrown);
}

// Each tilled cell adds 1 damage. At 32 the hoe survives with 33, and at 33 the next use breaks it
// but still tills the cell. Stone and grass are not tilled and cost no wear.
TEST_F(Dispensers, HoesTillAndWearUntilTheyBreak) {
  struct Case {
    const char* front;
    int32_t damage;
    const char* after;
    int32_t damageAfter;  // -1: broken
  };
  const Case cases[] = {
      {"dt", 0, "farm", 1}, {"dt", 32, "farm", 33}, {"dt", 33, "farm", -1}, {"r", 0, "r", 0}, {"gr", 5, "gr", 5}};
  for (const Case& c : cases) {
    place(5, 10, 2);
    put(6, 10, c.front);
    give(0, item("GoldHoe", 1, c.damage));
    fire();
    EXPECT_EQ(at(6, 10), c.after) << c.front << " " << c.damage;
    if (c.damageAfter < 0) {
      // A broken hoe leaves an empty slot, so there is no damage left to read and only the type is
      // checked.
      EXPECT_EQ(typeAt(0), "air") << c.damage;
    } else {
      EXPECT_EQ(ItemView(contents().get(0)).damage(), c.damageAfter) << c.front << " " << c.damage;
      EXPECT_EQ(typeAt(0), "GoldHoe");
    }
  }
}

TEST_F(Dispensers, CompostersPlantsAndBonemeal) {
  place(5, 10, 2);
  put(6, 10, "cmp");
  give(0, item("seed", 5));
  fire();
  EXPECT_EQ(countAt(0), 5) << "a never-used composter takes nothing";
  world->states.set(6, 10, Dyn(2));
  // After the slot draw, 0.0 passes the seed's chance and 0.9 picks the sound: 0.9 × 3 = 2.7, the
  // third crunch.
  scriptFiring(0.0, {0.0, 0.9});
  // Cleared just before firing, so the exact comparison below covers this firing alone.
  sounds.clear();
  fire();
  EXPECT_EQ(countAt(0), 4);
  EXPECT_EQ(world->states.get(6, 10).asInt(), 3);
  EXPECT_EQ(sounds, (std::vector<std::string>{"crunch3"}));
  world->states.set(6, 10, Dyn(5));
  fire();
  EXPECT_EQ(countAt(0), 4) << "full";

  // Seeds onto farmland: in front above farmland, or on top of farmland in front. (Rain spares
  // the crops the light test of a dry day, which the shade of this fixture fails.)
  world->raining = 1;
  struct Case {
    const char* below;
    const char* front;
    int32_t plantY;  // -1: nothing planted
  };
  // In the first row the seed goes into the front cell, 14, above the farmland at 13. In the
  // second the front cell is the farmland itself, so the seed goes on top at 15. Dirt below takes
  // nothing.
  for (const Case c : {Case{"farm", "air", 14}, Case{"r", "farm", 15}, Case{"dt", "air", -1}}) {
    clear(0, 10, 39, 30);
    // Water close by keeps the farmland from drying.
    const int32_t farmRow = std::string(c.below) == "farm" ? 13 : 14;
    // A stone floor one row lower carries the water at x 8, and the stone at x 9 bounds it on the
    // right. The cells of the case itself are put afterwards, over this floor.
    for (int32_t x = 4; x <= 10; ++x) put(x, farmRow - 1, "r");
    put(9, farmRow, "r");
    put(8, farmRow, "wr");
    place(5, 14, 2);
    put(6, 13, c.below);
    put(6, 14, c.front);
    give(0, item("seed", 5));
    fire();
    EXPECT_EQ(at(6, 13), c.below) << draws;
    if (c.plantY < 0) {
      EXPECT_EQ(countAt(0), 5) << c.below << " " << c.front;
    } else {
      EXPECT_EQ(at(6, c.plantY), "seed") << c.below << " " << c.front;
      EXPECT_EQ(countAt(0), 4);
    }
  }
  // Bone meal that does nothing stays.
  clear(0, 10, 39, 30);
  place(5, 14, 2);
  // Only air is in front, so there is nothing to grow, and all three bone meals must remain.
  give(0, item("bonem", 3));
  fire();
  EXPECT_EQ(countAt(0), 3);
}

TEST_F(Dispensers, BucketsTakeFullSourcesAndPourIntoAir) {
  place(5, 10, 2);
  put(6, 10, "wr");
  // A level of 9 marks water that is flowing; 10 is a full source, the only kind the bucket takes
  // in this test.
  world->water.set(6, 10, Dyn::array({Dyn(9), Dyn(9)}));
  give(0, item("bk", 3));
  fire();
  EXPECT_EQ(typeAt(0), "bk") << "flowing water is not taken";
  world->water.set(6, 10, Dyn::array({Dyn(10), Dyn(10)}));
  fire();
  EXPECT_EQ(typeAt(0), "wbk");
  // All three buckets turn into water buckets for one source, because the type of the stack is
  // changed and not one item split off.
  EXPECT_EQ(countAt(0), 3) << "the whole stack, its count kept";
  EXPECT_EQ(at(6, 10), "air");
  fire();
  EXPECT_EQ(typeAt(0), "bk");
  // The next firing pours the water back into the same cell as a full source of 10, and the whole
  // stack is empty buckets again.
  EXPECT_EQ(at(6, 10), "wr");
  EXPECT_EQ(world->water.get(6, 10).get(0).asInt(), 10);
  put(7, 14, "r");
  place(6, 14, 2);
  give(0, item("lbk"));
  fire();
  EXPECT_EQ(typeAt(0), "lbk") << "stone in front";
}

TEST_F(Dispensers, ArmourGoesOntoAPlayerInFront) {
  struct Case {
    double worldX, worldY;
    int32_t gamemode;
    bool worn;
  };
  // The dispenser at x 5 faces the cell from 6 to 7. A player at 6.5 stands in it and is dressed,
  // one at 7.4 is past it, and gamemode 3 is passed over even in the right place.
  const Case cases[] = {{6.5, -9.9, 0, true}, {7.4, -9.9, 0, false}, {6.5, -9.9, 3, false}};
  for (const Case& c : cases) {
    // The armour slot is emptied for each row; the cap put on in the first row would otherwise
    // still be there in the next two.
    world->armors.set(0, varnel::ArmorView::emptyPiece());
    world->worldX = c.worldX;
    world->worldY = c.worldY;
    world->gamemode = c.gamemode;
    place(5, 10, 2);
    const Dyn extras = Dyn::record({{"nameChange", Dyn("Hat")}});
    give(0, item("LeatherCap", 1, 7, extras));
    fire();
    const varnel::ArmorView worn(world->armors.get(0));
    EXPECT_EQ(worn.type(), c.worn ? "LeatherCap" : "air") << c.worldX << " " << c.gamemode;
    if (c.worn) {
      EXPECT_EQ(worn.damage(), 7);
      EXPECT_EQ(worn.extras().get("nameChange").asString(), "Hat");
      // The worn piece gets the same name and damage but a record of its own, apart from the one
      // the stack carried.
      EXPECT_FALSE(worn.extras().same(extras));
      EXPECT_EQ(typeAt(0), "air");
    }
  }
}

TEST_F(Dispensers, FlintAndSteelLightsAMobOrAFire) {
  place(5, 10, 2);
  world->mobs.set("mob1", Dyn::record({{"type", Dyn("pig")}, {"x", Dyn(5.9)}, {"y", Dyn(-10.0)}}));
  give(0, item("fas", 1, 0));
  fire();
  EXPECT_TRUE(world->burningEntities.get("mob1").asBool());
  EXPECT_EQ(ItemView(contents().get(0)).damage(), 1);
  // A mob within reach comes first: it is lit, the tool wears by 1, and the cell in front gets no
  // fire in the same firing.
  EXPECT_EQ(at(6, 10), "air") << "only the mob";
  // With the mob gone, the next firing has to turn to the cell in front.
  world->mobs = Dyn::map();
  // Facing air beside a block that burns: fire in front.
  put(7, 10, "wd");
  fire();
  EXPECT_EQ(at(6, 10), "fire");
  // The same tool is used on, so its wear adds up: 1 for the mob and 1 for the fire.
  EXPECT_EQ(ItemView(contents().get(0)).damage(), 2);
  // Facing stone with nothing to burn: nothing, no wear.
  clear(0, 10, 39, 30);
  place(5, 14, 2);
  put(6, 14, "r");
  give(0, item("fas", 1, 0));
  fire();
  // The cell above the stone is checked too, so that a fire set on top of the block would be
  // noticed.
  EXPECT_EQ(at(6, 15), "air");
  EXPECT_EQ(ItemView(contents().get(0)).damage(), 0);
}

TEST_F(Dispensers, ADropperFeedsAChestAndThrowsOutTheRest) {
  place(5, 10, 2, "dropper");
  give(0, item("arrow", 5));
  fire();
  EXPECT_EQ(world->arrows.size(), 0u) << "never shot";
  EXPECT_EQ(drops()["arrow"], 1);
  EXPECT_EQ(countAt(0), 4);

  put(6, 10, "chest");
  // The arrow goes into the chest's first slot, so the count falls to 3 while the drops stay at
  // the 1 from before.
  fire();
  EXPECT_EQ(countAt(0), 3);
  EXPECT_EQ(ItemView(world->chests.get(6, 10).get(0)).type(), "arrow");
  EXPECT_EQ(drops()["arrow"], 1);
  // A full chest: the item is thrown out instead.
  const Dyn full = world->chests.get(6, 10);
  // This handle is the world's own list, so filling it fills the chest. Every slot gets a full
  // stack of another kind, which leaves the arrow neither a free slot nor a stack to join.
  for (int32_t i = 0; i < 27; ++i) full.set(i, item("dt", 64));
  fire();
  // A refused item still leaves the dropper: 3 becomes 2, and the thrown arrows go from 1 to 2.
  EXPECT_EQ(countAt(0), 2);
  EXPECT_EQ(drops()["arrow"], 2);
}

}  // namespace dispenser_test
