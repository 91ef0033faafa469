// Which blocks a piston push moves, and when it is refused.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "blocks/PistonRules.hpp"
#include "src/world/FakeWorld.hpp"

namespace {

using varnel::BlockCell;

class PistonPushTest : public varnel_test::RulesTest {
 protected:
  // The piston base at (0, 0) pushes to the right; kinds stand from column 1 on ("" is air).
  std::optional<std::vector<BlockCell>> pushRight(const std::vector<std::string>& line) {
    world.grid.clear();
    world.put(0, 0, "piston");
    for (size_t i = 0; i < line.size(); ++i)
      if (!line[i].empty()) world.put(static_cast<int32_t>(i) + 1, 0, line[i]);
    return varnel::piston_rules::collectPush(world, 1, 0, 1, 0, 0, 0, 12);
  }
};

TEST_F(PistonPushTest, WhatAPushMoves) {
  struct Case {
    std::vector<std::string> line;
    int moved;  // -1: the push is refused
  };
  const std::vector<std::string> twelve(12, "r");
  std::vector<std::string> thirteen(13, "r");
  std::vector<std::string> twelveAndTorches = twelve;
  twelveAndTorches.insert(twelveAndTorches.begin() + 12, "th");
  const std::vector<Case> cases{
      {{}, 0},  // nothing in front
      {{"r", "r", ""}, 2},
      {twelve, 12},
      {thirteen, -1},              // a thirteenth block is one too many
      {twelveAndTorches, 12},      // a torch ends the line and does not count
      {{"r", "th", "r", "r"}, 1},  // nothing beyond a torch is pushed
      {{"th", "r"}, 0},
      {{"r", "ob"}, -1},  // obsidian stops the whole push
      {{"r", "dr1"}, -1},
      {{"r", "piston1"}, -1},
      {{"wr", "r"}, 0},  // liquids give way like torches
  };
  for (const Case& c : cases) {
    std::optional<std::vector<BlockCell>> moved = pushRight(c.line);
    std::string label;
    for (const std::string& k : c.line) label += (k.empty() ? "air" : k) + " ";
    if (c.moved < 0) {
      EXPECT_FALSE(moved) << label;
    } else {
      ASSERT_TRUE(moved) << label;
      EXPECT_EQ(static_cast<int>(moved->size()), c.moved) << label;
    }
  }
}

TEST_F(PistonPushTest, SlimeDragsItsNeighboursButLeavesTheImmovable) {
  world.put(0, 0, "piston");
  world.put(1, 0, "slimeb");
  world.put(1, 1, "r");    // dragged along
  world.put(1, -1, "ob");  // left where it is
  std::optional<std::vector<BlockCell>> moved = varnel::piston_rules::collectPush(world, 1, 0, 1, 0, 0, 0, 12);
  ASSERT_TRUE(moved);
  ASSERT_EQ(moved->size(), 2u);
  EXPECT_EQ((*moved)[0], (BlockCell{1, 0}));
  EXPECT_EQ((*moved)[1], (BlockCell{1, 1}));
}

TEST_F(PistonPushTest, NothingMovesIntoThePistonItself) {
  // A sticky piston at (0, 0) pulls the block two cells away back towards itself.
  world.put(0, 0, "spiston1");
  world.put(2, 0, "r");
  std::optional<std::vector<BlockCell>> pulled = varnel::piston_rules::collectPush(world, 2, 0, -1, 0, 0, 0, 12);
  ASSERT_TRUE(pulled);
  EXPECT_EQ(pulled->size(), 1u);
  world.put(1, 0, "r");
  EXPECT_FALSE(varnel::piston_rules::collectPush(world, 2, 0, -1, 0, 0, 0, 12))
      << "the nearer block would enter the piston's cell";
  // A slime block never drags the piston's own cell.
  world.grid.clear();
  world.put(0, 0, "piston");
  world.put(0, 1, "slimeb");
  std::optional<std::vector<BlockCell>> up = varnel::piston_rules::collectPush(world, 0, 1, 0, 1, 0, 0, 12);
  ASSERT_TRUE(up);
  EXPECT_EQ(up->size(), 1u);
}

}  // namespace
