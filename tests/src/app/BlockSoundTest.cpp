// The material sound of a block.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/world/FakeWorld.hpp"

namespace {

class BlockSoundTest : public varnel_test::RulesTest {};

TEST_F(BlockSoundTest, SoundsByMaterial) {
  struct Case {
    const char* kind;
    double draw;
    const char* sound;  // "" for silence
  };
  // The draw picks among numbered variants: for slimeb 0.5 gives the third and 0.99 the fourth,
  // for lgr 0 gives the first and 0.7 the third.
  const std::vector<Case> cases{
      {"r", 0, "stone"},
      {"slimeb", 0.5, "slimeland3"},
      {"slimeb", 0.99, "slimeland4"},
      {"lgr", 0, "crunch1"},
      {"lgr", 0.7, "crunch3"},
      {"wp", 0, "wood"},
      {"dt", 0, "smush"},
      {"wr", 0, ""},
      {"air", 0, ""},
      {"TNT", 0, ""},  // no material
  };
  for (const Case& c : cases) {
    // The world keeps adding to this list, so a sound left from the previous row would spoil the
    // count.
    world.sounds.clear();
    world.put(0, 0, c.kind);
    varnel_test::fixRandom(c.draw);
    game.blockSound(0, 0, 1.5, -2);
    if (!*c.sound) {
      EXPECT_TRUE(world.sounds.empty()) << c.kind;
      continue;
    }
    // Stops the test here when nothing was recorded, since the next lines index the first entry.
    ASSERT_EQ(world.sounds.size(), 1u) << c.kind;
    EXPECT_EQ(world.sounds[0].name, c.sound) << c.kind;
    EXPECT_EQ(world.sounds[0].dx, 1.5);
    EXPECT_EQ(world.sounds[0].dy, -2);
    EXPECT_EQ(world.sounds[0].pitchSpread, 1);
  }
}

}  // namespace
