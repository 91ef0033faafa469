// The signal map's sources and wire: the lever, the button and the torch writing and withdrawing
// their cells, dust carrying a signal on, the worked example in every order of registration, and
// long wires and torch rings under the sanitizers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "blocks/redstone/Block_Button.hpp"
#include "blocks/redstone/Block_Lever.hpp"
#include "blocks/redstone/Block_Redstone.hpp"
#include "blocks/redstone/Block_TorchRedstone.hpp"
#include "blocks/redstone/SignalPass.hpp"
#include "src/blocks/RedstoneFixture.hpp"

namespace {

using quorant::Dyn;
using varnel_test::RedstoneTest;

// The worked example: a stone floor, an on lever at (0, 1), dust at (1..3, 1), a lamp at (4, 1).
TEST_F(RedstoneTest, WorkedExampleSettlesInEveryOrder) {
  struct Placed {
    int32_t x;
    const char* id;
  };
  std::array<Placed, 5> placed{{{0, "lever"}, {1, "rsd"}, {2, "rsd"}, {3, "rsd"}, {4, "light"}}};
  std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.x < b.x; });
  int orders = 0;
  do {
    makeWorld(16, 16);
    std::string order;
    for (const Placed& p : placed) {
      order += quorant::cat(p.x);
      if (std::string_view(p.id) == "lever")
        putLever(p.x, 1, true);
      else
        put(p.x, 1, p.id);
    }
    frame(4);  // two even ticks
    EXPECT_EQ(entry(1, 1), "[16,1]") << order;
    EXPECT_EQ(entry(2, 1), "[15,1]") << order;
    EXPECT_EQ(entry(3, 1), "[14,1]") << order;
    EXPECT_EQ(entry(4, 1), "[13,1]") << order;
    EXPECT_EQ(entry(4, 2), "[13,1]") << order;
    EXPECT_EQ(entry(1, 0), "[16,1]") << order;
    EXPECT_TRUE(strength(2, 0) == 16 || strength(2, 0) == 15) << order;
    EXPECT_EQ(entry(3, 0), "[14,1]") << order;
    frame(2);
    EXPECT_TRUE(view.lights.count("blockX4Y1")) << order << ": the lamp is lit by the third even tick";
    ++orders;
  } while (std::next_permutation(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.x < b.x; }));
  EXPECT_EQ(orders, 120);
}

TEST_F(RedstoneTest, SwitchingTheLeverOffEmptiesTheWire) {
  for (bool leverFirst : {true, false}) {
    makeWorld(16, 16);
    if (leverFirst) putLever(0, 1, true);
    for (int32_t x = 1; x <= 4; ++x) put(x, 1, "rsd");
    if (!leverFirst) putLever(0, 1, true);
    frame(4);
    ASSERT_EQ(strength(4, 1), 13);
    dynamic_cast<varnel::Block_Lever*>(world->getBlock(0, 1))->useEvent();
    frame(2);
    std::string wire;
    for (int32_t x = 1; x <= 4; ++x) wire += quorant::cat(strength(x, 1), " ");
    EXPECT_EQ(wire, leverFirst ? "0 0 0 0 " : "0 15 14 13 ") << "lever first: " << leverFirst;
    frame(2);
    wire.clear();
    for (int32_t x = 1; x <= 4; ++x) wire += quorant::cat(strength(x, 1), " ");
    EXPECT_EQ(wire, "0 0 0 0 ") << "lever first: " << leverFirst;
  }
  // The reversed clicks: "on" going off, "off" going on.
  makeWorld(16, 16);
  putLever(0, 1, false);
  auto* lever = dynamic_cast<varnel::Block_Lever*>(world->getBlock(0, 1));
  lever->useEvent();
  lever->useEvent();
  EXPECT_EQ(sounds(), (std::vector<std::string>{"off", "on"}));
}

TEST_F(RedstoneTest, LeversAtBothEndsKeepTheStrongerSignal) {
  // The left lever registered first, so its signal runs the whole wire first; the right one's
  // then climbs back until it meets a cell that holds as much. Where the two are equal (the
  // middle of seven) the cell keeps the first arrival's direction; of six, each middle cell keeps
  // its own side's.
  struct Case {
    int32_t dust;
    std::string expected;
    std::vector<std::pair<int32_t, std::string>> middle;
  } cases[] = {{6, "16 15 14 14 15 16 ", {{3, "[14,1]"}, {4, "[14,-1]"}}},
               {7, "16 15 14 13 14 15 16 ", {{3, "[14,1]"}, {4, "[13,1]"}, {5, "[14,-1]"}}}};
  for (const Case& c : cases) {
    makeWorld(16, 16);
    putLever(0, 1, true);
    for (int32_t x = 1; x <= c.dust; ++x) put(x, 1, "rsd");
    putLever(c.dust + 1, 1, true);
    frame(6);
    std::string wire;
    for (int32_t x = 1; x <= c.dust; ++x) wire += quorant::cat(strength(x, 1), " ");
    EXPECT_EQ(wire, c.expected);
    for (const auto& [x, e] : c.middle) EXPECT_EQ(entry(x, 1), e) << c.dust << " dust, cell " << x;
  }
}

TEST_F(RedstoneTest, LeverPatternsByMount) {
  struct Case {
    int32_t mount;
    int32_t dustX;  // dust beside the lever, or 0 for none
    std::vector<std::pair<std::pair<int32_t, int32_t>, std::string>> cells;
  };
  // The lever at (8, 2) on a stone pillar: support below, left or right.
  const std::vector<Case> cases{
      {1, 9, {{{8, 2}, "[16,0]"}, {{8, 1}, "[16,-1]"}, {{9, 2}, "[16,1]"}, {{10, 1}, "[16,1]"}, {{7, 2}, "[16,-1]"},
              {{6, 1}, "none"}}},
      {2, 0, {{{8, 2}, "[16,0]"}, {{7, 2}, "[16,0]"}, {{6, 2}, "[16,-1]"}, {{9, 2}, "[16,1]"}, {{8, 1}, "[16,0]"},
              {{7, 1}, "[16,0]"}}},
      {3, 0, {{{8, 2}, "[16,0]"}, {{9, 2}, "[16,0]"}, {{10, 2}, "[16,1]"}, {{7, 2}, "[16,-1]"}, {{8, 1}, "[16,0]"},
              {{9, 1}, "[16,0]"}}},
  };
  for (const Case& c : cases) {
    makeWorld(16, 16);
    for (int32_t x = 6; x <= 10; ++x) put(x, 1, "r");
    put(7, 2, "r");
    put(9, 2, "r");
    if (c.mount == 1) {
      put(7, 2, "air");
      put(9, 2, "air");
    }
    if (c.dustX) put(c.dustX, 2, "rsd");
    putLever(8, 2, true, c.mount);
    frame(2);
    for (const auto& [cell, e] : c.cells)
      EXPECT_EQ(entry(cell.first, cell.second), e) << "mount " << c.mount << " at " << cell.first << "," << cell.second;
    // Only a standing lever writes its mount back as 1.
    EXPECT_EQ(world->states.get(8, 2).asInt(), c.mount) << c.mount;
    // Off, every cell of the pattern goes, whoever wrote it.
    world->hasSignal.set(8, 1, varnel::SignalEntryView::make(5, 0));
    dynamic_cast<varnel::Block_Lever*>(world->getBlock(8, 2))->useEvent();
    frame(2);
    EXPECT_EQ(entry(8, 1), "none") << c.mount;
  }
}

TEST_F(RedstoneTest, ButtonCountsTenUpdatesAndReleasesOnce) {
  putMounted(8, 1, "button", 1);
  auto button = [&] { return dynamic_cast<varnel::Block_Button*>(world->getBlock(8, 1)); };
  // A new button releases on its first update: "off" once, then idle.
  frame(2);
  EXPECT_EQ(sounds(), std::vector<std::string>{"off"});
  EXPECT_EQ(button()->timer, -1);
  frame(1);  // an odd tick
  button()->useEvent();
  EXPECT_EQ(entry(8, 1), "[16,0]") << "the press writes at once";
  EXPECT_EQ(entry(8, 0), "[16,-1]");
  int updates = 0;
  int frames = 0;
  while (strength(8, 1) != 0 && frames < 40) {
    frame();
    ++frames;
    if ((world->tick & 1) == 0) ++updates;
  }
  EXPECT_EQ(updates, 10);
  EXPECT_EQ(frames, 19);
  EXPECT_EQ(world->states2.get(8, 1).asInt(), 0);
  // Two presses in quick succession: powered for ten updates after the second.
  view.sounds.clear();
  button()->useEvent();
  frame(6);
  button()->useEvent();
  int held = 0;
  while (strength(8, 1) != 0 && held < 40) {
    frame();
    ++held;
  }
  EXPECT_EQ(held, 20);
  EXPECT_EQ(sounds(), (std::vector<std::string>{"on", "on", "off"}));
  // A button whose support goes during its count breaks without "off".
  button()->useEvent();
  view.sounds.clear();
  put(8, 0, "air");
  frame(2);
  EXPECT_EQ(world->getFG(8, 1), "air");
  for (const std::string& s : sounds()) EXPECT_NE(s, "off");
  EXPECT_EQ(entry(8, 1), "none") << "its removal withdrew the pattern";
}

TEST_F(RedstoneTest, TorchBurnsAndGoesOutByItsSupport) {
  // A torch on (8, 1) with a solid block above it at (8, 3).
  put(8, 1, "r");
  put(8, 3, "r");
  putMounted(8, 2, "rstorch", 1);
  frame(2);
  EXPECT_EQ(entry(9, 2), "[16,1]");
  EXPECT_EQ(entry(7, 2), "[16,-1]");
  EXPECT_EQ(entry(8, 3), "[16,0]");
  EXPECT_EQ(entry(8, 4), "[16,0]");
  EXPECT_EQ(entry(9, 3), "[16,1]");
  EXPECT_EQ(entry(7, 3), "[16,-1]");
  EXPECT_EQ(entry(8, 1), "none") << "never its support";
  EXPECT_EQ(view.lights.at("blockX8Y2"), "BLOCK 8.5 2.5");
  // Power the support: out on the next even tick; a dust-lowered entry stays.
  world->hasSignal.set(7, 3, varnel::SignalEntryView::make(12, -1));
  world->hasSignal.set(8, 1, varnel::SignalEntryView::make(16, 0));
  frame(2);
  EXPECT_EQ(entry(9, 2), "none");
  EXPECT_EQ(entry(8, 3), "none");
  EXPECT_EQ(entry(7, 3), "[12,-1]");
  EXPECT_EQ(view.lights.count("blockX8Y2"), 0u);
  // abortSignalz takes only 16s.
  world->hasSignal.set(9, 2, varnel::SignalEntryView::make(15, 1));
  world->hasSignal.set(7, 2, varnel::SignalEntryView::make(16, -1));
  world->getBlock(8, 2)->abortSignalz();
  EXPECT_EQ(entry(9, 2), "[15,1]");
  EXPECT_EQ(entry(7, 2), "none");
  // Without a block above nothing is written above; without dust beside, the cell under the
  // neighbour is cleared on every even tick.
  makeWorld(16, 16);
  putMounted(8, 1, "rstorch", 1);
  world->hasSignal.set(9, 0, varnel::SignalEntryView::make(16, 0));
  frame(2);
  EXPECT_EQ(entry(8, 2), "none");
  EXPECT_EQ(entry(9, 0), "none");
  put(9, 1, "rsd");
  frame(2);
  EXPECT_EQ(entry(9, 0), "[16,1]");
}

TEST_F(RedstoneTest, DustAcrossTheGround) {
  struct Case {
    const char* what;
    int32_t dustY;  // dust at (5, dustY) holding [10, +1], on a block
    std::vector<std::pair<std::pair<int32_t, int32_t>, std::string>> blocks;
    std::vector<std::pair<std::pair<int32_t, int32_t>, std::string>> expected;
  };
  const std::vector<Case> cases{
      {"flat, dust to the right", 1, {{{6, 1}, "rsd"}}, {{{6, 1}, "[9,1]"}, {{6, 0}, "[9,1]"}, {{4, 1}, "none"}}},
      {"a block to climb",
       1,
       {{{6, 1}, "r"}, {{7, 1}, "r"}, {{6, 2}, "rsd"}},
       {{{6, 1}, "[9,1]"}, {{6, 2}, "[9,1]"}, {{7, 2}, "[8,1]"}}},
      {"a step down", 2, {{{6, 1}, "rsd"}}, {{{6, 1}, "[9,1]"}, {{6, 0}, "[9,1]"}, {{6, 2}, "none"}}},
      {"a drop into air", 2, {}, {{{6, 2}, "none"}, {{6, 1}, "none"}}},
  };
  for (const Case& c : cases) {
    makeWorld(16, 16);
    for (const auto& [cell, id] : c.blocks) put(cell.first, cell.second, id);
    if (c.dustY == 2) put(5, 1, "r");
    world->hasSignal.set(5, c.dustY, varnel::SignalEntryView::make(10, 1));
    put(5, c.dustY, "rsd");
    world->getBlock(5, c.dustY)->updateSignal();
    for (const auto& [cell, e] : c.expected)
      EXPECT_EQ(entry(cell.first, cell.second), e) << c.what << " at " << cell.first << "," << cell.second;
  }
  // Towards a walk-through cell that is no dust: that cell, and the block under it set to 0.
  makeWorld(16, 16);
  world->hasSignal.set(6, 0, varnel::SignalEntryView::make(16, -1));
  world->hasSignal.set(5, 1, varnel::SignalEntryView::make(10, 1));
  put(5, 1, "rsd");
  world->getBlock(5, 1)->updateSignal();
  EXPECT_EQ(entry(6, 1), "[9,1]");
  EXPECT_EQ(entry(6, 0), "[0,-1]");
  // Direction -1 never writes to the right; a damaged own entry becomes [0, 0].
  world->hasSignal.clear();
  world->hasSignal.set(5, 1, varnel::SignalEntryView::make(10, -1));
  world->getBlock(5, 1)->updateSignal();
  EXPECT_EQ(entry(6, 1), "none");
  EXPECT_EQ(entry(4, 1), "[9,-1]");
  world->hasSignal.set(5, 1, Dyn("junk"));
  world->getBlock(5, 1)->updateSignal();
  EXPECT_EQ(entry(5, 1), "[0,0]");
  // An equal entry is neither rewritten nor woken.
  world->hasSignal.set(5, 1, varnel::SignalEntryView::make(10, 1));
  const Dyn same = varnel::SignalEntryView::make(9, -1);
  world->hasSignal.set(6, 1, same);
  world->getBlock(5, 1)->updateSignal();
  EXPECT_TRUE(world->hasSignal.get(6, 1).same(same));
  // Without support the dust breaks on the next frame, even an odd one.
  put(5, 0, "air");
  frame();
  EXPECT_EQ(world->tick & 1, 1);
  EXPECT_EQ(world->getFG(5, 1), "air");
}

// Each write wakes the next cell: the pass runs on a stack of its own, not on the call stack.
TEST_F(RedstoneTest, TwentyThousandCellWireRunsInOneUpdate) {
  const int32_t length = 20000;
  makeWorld(length + 16, 8);
  for (int32_t x = 1; x <= length; ++x) put(x, 1, "rsd");
  putLever(0, 1, true);
  frame(4);
  EXPECT_EQ(strength(1, 1), 16);
  EXPECT_EQ(strength(15, 1), 2);
  EXPECT_EQ(strength(16, 1), 1);
  EXPECT_EQ(strength(17, 1), 0);
  EXPECT_EQ(strength(length, 1), 0);
  dynamic_cast<varnel::Block_Lever*>(world->getBlock(0, 1))->useEvent();
  frame(4);
  EXPECT_EQ(strength(2, 1), 0);
}

TEST_F(RedstoneTest, SwitchingForEverKeepsTheDepthFlat) {
  // A lever flipped every ten frames drives a wire of 30 dust into a lamp and a torch's support.
  putLever(0, 1, true);
  for (int32_t x = 1; x <= 30; ++x) put(x, 1, "rsd");
  put(31, 1, "light");
  putMounted(32, 1, "rstorch", 2);  // hangs on the lamp
  varnel::SignalPass::resetDeepest();
  std::vector<size_t> depths;
  for (int i = 0; i < 1000; ++i) {
    if (i % 10 == 0) dynamic_cast<varnel::Block_Lever*>(world->getBlock(0, 1))->useEvent();
    frame();
    if (i == 99) depths.push_back(varnel::SignalPass::deepest());
  }
  depths.push_back(varnel::SignalPass::deepest());
  EXPECT_EQ(depths.front(), depths.back());
  EXPECT_LE(depths.back(), 31u);
}

// A torch clock: a torch hanging on the left of a block feeds, over the block above it and two
// dust, that very block, so it puts itself out and lights again for ever. Its switching never
// stops and the pass-on stack never grows.
TEST_F(RedstoneTest, ATorchClockSwitchesForEverAtAFlatDepth) {
  put(4, 1, "r");                   // the torch's support
  putMounted(5, 1, "rstorch", 2);   // hangs on it
  put(5, 2, "r");                   // the block above the torch, which the flame powers
  put(5, 3, "rsd");                 // dust on that block...
  put(4, 2, "rsd");                 // ...stepping down onto the support's dust, and so the support
  varnel::SignalPass::resetDeepest();
  std::vector<int> switchesPerHundred(10, 0);
  bool burning = view.lights.count("blockX5Y1") != 0;
  size_t depthAt100 = 0;
  for (int i = 0; i < 1000; ++i) {
    frame();
    const bool now = view.lights.count("blockX5Y1") != 0;
    if (now != burning) ++switchesPerHundred[static_cast<size_t>(i / 100)];
    burning = now;
    if (i == 99) depthAt100 = varnel::SignalPass::deepest();
  }
  // The same rhythm in every hundred frames, to the last.
  for (size_t h = 0; h < switchesPerHundred.size(); ++h) {
    EXPECT_GE(switchesPerHundred[h], 10) << "frames " << h * 100 << " on";
    EXPECT_NEAR(switchesPerHundred[h], switchesPerHundred[0], 1) << "frames " << h * 100 << " on";
  }
  EXPECT_GT(depthAt100, 0u);
  EXPECT_EQ(varnel::SignalPass::deepest(), depthAt100);
  EXPECT_EQ(world->getFG(5, 1), "rstorch") << "the torch never burns out of its cell";
}

}  // namespace
