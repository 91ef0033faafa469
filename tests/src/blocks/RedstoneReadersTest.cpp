// The readers of the signal map: lamps, TNT and its lighting, pressure plates, doors and
// trapdoors, note blocks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks/building/Block_Door.hpp"
#include "blocks/building/Block_TrapDoor.hpp"
#include "blocks/redstone/Block_Lever.hpp"
#include "blocks/redstone/Block_NoteBlock.hpp"
#include "blocks/redstone/Block_PressurePlate.hpp"
#include "blocks/redstone/Block_TNT.hpp"
#include "src/blocks/RedstoneFixture.hpp"
#include "world/DropRecord.hpp"
#include "world/FallingBlockRecord.hpp"

namespace {

using quorant::Dyn;
using varnel::SignalEntryView;
using varnel_test::RedstoneTest;

void flip(varnel::World& world, int32_t x, int32_t y) { dynamic_cast<varnel::Block_Lever*>(world.getBlock(x, y))->useEvent(); }

TEST_F(RedstoneTest, LampFollowsItsCellAndIdlesWhenUnchanged) {
  put(5, 1, "light");
  putLever(4, 1, false);
  frame(2);
  EXPECT_EQ(view.lights.count("blockX5Y1"), 0u);
  flip(*world, 4, 1);
  toEvenTick();
  EXPECT_EQ(view.lights.count("blockX5Y1"), 0u) << "the lamp ran before the lever wrote";
  toEvenTick();
  EXPECT_EQ(view.lights.at("blockX5Y1"), "TORCH 5.5 1.5");
  const int calls = view.lightCalls;
  frame(10);
  EXPECT_EQ(view.lightCalls, calls) << "no light calls on an unchanged signal";
  flip(*world, 4, 1);
  frame(4);
  EXPECT_EQ(view.lights.count("blockX5Y1"), 0u);
  // An entry of strength 0 leaves it dark.
  world->hasSignal.set(5, 1, SignalEntryView::make(0, 1));
  frame(2);
  EXPECT_EQ(view.lights.count("blockX5Y1"), 0u);
}

TEST_F(RedstoneTest, PoweredTntBecomesALitRecord) {
  put(5, 1, "TNT");
  world->fallingBlockNum = 7;
  world->hasSignal.set(5, 1, SignalEntryView::make(1, 0));
  frame();  // an odd tick: TNT reads every frame
  EXPECT_EQ(world->getFG(5, 1), "air");
  const Dyn record = world->fallingBlocks.get("8");
  ASSERT_TRUE(record.isArray());
  EXPECT_EQ(record.get(varnel::FallingBlockRecord::NUMBER).asInt(), 8);
  EXPECT_EQ(record.get(varnel::FallingBlockRecord::TYPE).asString(), "TNT");
  EXPECT_DOUBLE_EQ(record.get(varnel::FallingBlockRecord::X).asFloat(), 5.5);
  EXPECT_DOUBLE_EQ(record.get(varnel::FallingBlockRecord::Y).asFloat(), -1.5);
  EXPECT_DOUBLE_EQ(record.get(varnel::FallingBlockRecord::SPEED_Y).asFloat(), -2.5);
  EXPECT_TRUE(record.get(varnel::FallingBlockRecord::IS_TNT).asBool());
  EXPECT_EQ(world->litTNTFuses.size(), 0u) << "a signal records no fuse";
  // Lit by an explosion: the fuse goes under the number of the record made.
  put(7, 1, "TNT");
  auto* tnt = dynamic_cast<varnel::Block_TNT*>(world->getBlock(7, 1));
  tnt->setPlayingTNT = 150;
  tnt->explode();
  EXPECT_TRUE(world->fallingBlocks.get("9").isArray());
  EXPECT_EQ(world->litTNTFuses.get(varnel::FallingBlockRecord::playingTNTKey(9)).asInt(), 150);
  // Strength 0 at the end of a wire lights nothing.
  put(9, 1, "TNT");
  world->hasSignal.set(9, 1, SignalEntryView::make(0, 1));
  frame(2);
  EXPECT_EQ(world->getFG(9, 1), "TNT");
}

TEST_F(RedstoneTest, PressurePlatesFindWhatStandsOnThem) {
  struct Case {
    const char* what;
    const char* plate;
    double playerX, playerY;  // the player; far away when x is 0
    Dyn mob, drop;
    bool pressed;
  } cases[] = {
      {"player 0.35 left", "pp", 9.65, -4.9, Dyn(), Dyn(), true},
      {"player 0.45 left", "pp", 9.55, -4.9, Dyn(), Dyn(), false},
      {"a mob", "pp", 0, 0, Dyn::record({{"x", 10.5}, {"y", -4.5}}), Dyn(), true},
      {"a mob without x or y", "pp", 0, 0, Dyn::record({{"y", -4.5}}), Dyn(), false},
      {"a drop on wood", "wpp", 0, 0, Dyn(), varnel::DropRecord::make(10.5, -5, "dt", 0, 1, Dyn::record()), true},
      {"a drop below the edge", "wpp", 0, 0, Dyn(),
       varnel::DropRecord::make(10.5, -5.34, "dt", 0, 1, Dyn::record()), false},
      {"a drop on stone", "pp", 0, 0, Dyn(), varnel::DropRecord::make(10.5, -5, "dt", 0, 1, Dyn::record()), false},
  };
  for (const Case& c : cases) {
    makeWorld(32, 16);
    put(10, 4, "r");
    put(11, 5, "rsd");
    put(11, 4, "r");
    put(10, 5, c.plate);
    if (c.playerX != 0) {
      world->worldX = c.playerX;
      world->worldY = c.playerY;
    }
    if (!c.mob.isNull()) world->mobs.set("m1", c.mob);
    if (!c.drop.isNull()) world->drops.set("d1", c.drop);
    frame(2);
    // Unpressed, the cell may hold the 0 that the dust beside passes on.
    EXPECT_EQ(strength(10, 5), c.pressed ? 16 : 0) << c.what;
    if (c.pressed) {
      EXPECT_EQ(entry(11, 5), "[16,1]") << c.what;
      EXPECT_EQ(entry(12, 4), "[16,1]") << c.what << ": under the dust beside it";
      EXPECT_EQ(sounds(), std::vector<std::string>{"on"}) << c.what;
    }
  }
  // Off it: one "off", and the pattern goes even where a lever wrote it.
  world->drops = Dyn::map();
  world->mobs = Dyn::map();
  world->worldX = 9.65;
  world->worldY = -4.9;
  frame(2);
  world->worldX = 30;
  world->hasSignal.set(9, 5, SignalEntryView::make(16, -1));
  frame(2);
  EXPECT_EQ(entry(9, 5), "none");
  EXPECT_EQ(sounds(), (std::vector<std::string>{"on", "off"}));
  // In spectator mode the player presses nothing; a plate without support breaks on any frame.
  world->gamemode = 3;
  world->worldX = 10.5;
  frame(2);
  EXPECT_EQ(strength(10, 5), 0);
  put(10, 4, "air");
  frame();
  EXPECT_EQ(world->getFG(10, 5), "air");
}

TEST_F(RedstoneTest, DoorsAndTrapdoorsFollowPowerChanges) {
  struct Case {
    const char* lower;
    int32_t powerX, powerY;
    const char* movedTo;  // the lower half after power came, or null when it stays
  } cases[] = {
      {"dr3", 5, 1, "dr1"},  {"dr1", 5, 1, "dr3"}, {"idr3", 5, 1, "idr1"},
      {"dr3", 5, 0, "dr1"},  {"dr3", 5, 2, nullptr},
  };
  for (const Case& c : cases) {
    makeWorld(16, 16);
    const std::string prefix(c.lower, std::string_view(c.lower).size() - 1);
    const bool open = std::string_view(c.lower).back() == '1';
    put(5, 2, prefix + (open ? "2" : "4"));
    put(5, 1, c.lower);
    world->hasSignal.set(c.powerX, c.powerY, SignalEntryView::make(16, 0));
    frame();
    EXPECT_EQ(world->getFG(5, 1), c.movedTo ? c.movedTo : c.lower) << c.lower << " " << c.powerY;
    if (!c.movedTo) continue;
    EXPECT_EQ(view.achievements, std::vector<int32_t>{32});
    frame(3);
    EXPECT_EQ(world->getFG(5, 1), c.movedTo) << "moves once per change";
    world->hasSignal.remove(c.powerX, c.powerY);
    frame();
    EXPECT_EQ(world->getFG(5, 1), c.lower) << "power off moves it back";
    EXPECT_EQ(view.achievements, (std::vector<int32_t>{32, 32}));
  }
  // The player: an iron door ignores the hand; the upper half of an open door closes it.
  makeWorld(16, 16);
  put(5, 1, "idr3");
  put(5, 2, "idr4");
  world->getBlock(5, 2)->useEvent();
  EXPECT_EQ(world->getFG(5, 1), "idr3");
  put(7, 1, "dr1");
  put(7, 2, "dr2");
  world->getBlock(7, 2)->useEvent();
  EXPECT_EQ(world->getFG(7, 1), "dr3");
  EXPECT_EQ(world->getFG(7, 2), "dr4");
  EXPECT_EQ(sounds(), std::vector<std::string>{"doorclose"});
  // A lone half writes both cells; a door placed powered waits for a change.
  put(9, 2, "dr4");
  world->getBlock(9, 2)->useEvent();
  EXPECT_EQ(world->getFG(9, 1), "dr1");
  world->hasSignal.set(11, 1, SignalEntryView::make(16, 0));
  put(11, 1, "dr3");
  put(11, 2, "dr4");
  frame(3);
  EXPECT_EQ(world->getFG(11, 1), "dr3");
  // A trapdoor closes when powered and opens when the power goes.
  put(13, 1, "td1");
  world->hasSignal.set(13, 1, SignalEntryView::make(3, 0));
  frame();
  EXPECT_EQ(world->getFG(13, 1), "td2");
  world->hasSignal.remove(13, 1);
  frame();
  EXPECT_EQ(world->getFG(13, 1), "td1");
}

TEST_F(RedstoneTest, NoteBlocksTunePlayAndFollowTheSignal) {
  struct Case {
    const char* below;
    Dyn pitch;  // stored before; null for a new block
    const char* played;
    int32_t after;
  } cases[] = {
      {"light", Dyn(), "piano2", 2},   {"light", Dyn(25), "piano1", 1}, {"wp", Dyn(25), "bass1", 1},
      {"r", Dyn(3), "kick", 4},        {"dt", Dyn(3), "snare", 4},   {"light", Dyn(7), "piano8", 8},
      {"light", Dyn("junk"), "piano2", 2},
  };
  for (const Case& c : cases) {
    makeWorld(16, 16);
    put(5, 1, c.below);
    if (!c.pitch.isNull()) world->states.set(5, 2, c.pitch);
    put(5, 2, "note");
    world->getBlock(5, 2)->useEvent();
    EXPECT_EQ(sounds(), std::vector<std::string>{c.played}) << c.below;
    EXPECT_EQ(world->states.get(5, 2).asInt(), c.after) << c.below;
  }
  // Mining plays on its first frame only; a signal plays once per rise.
  view.sounds.clear();
  varnel::Block* note = world->getBlock(5, 2);
  note->punchEvent();
  note->mining = true;
  note->punchEvent();
  EXPECT_EQ(sounds(), std::vector<std::string>{"piano2"});
  world->hasSignal.set(5, 2, SignalEntryView::make(16, 0));
  frame(3);
  world->hasSignal.remove(5, 2);
  frame();
  world->hasSignal.set(5, 2, SignalEntryView::make(16, 0));
  frame();
  EXPECT_EQ(sounds(), (std::vector<std::string>{"piano2", "piano2", "piano2"}));
}

}  // namespace
