// Pumpkins (faces, shearing, the snow golem), ropes, barriers, J, fences and gates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks/building/Block_FenceGate.hpp"
#include "blocks/plants/Block_Pumpkin.hpp"
#include "blocks/special/Block_Barrier.hpp"
#include "inventory/Inventory.hpp"
#include "renderers/blocks/Q_Barrier.hpp"
#include "renderers/blocks/Q_Fence.hpp"
#include "renderers/blocks/Q_Gate.hpp"
#include "src/blocks/BlockWorldFixture.hpp"
#include "src/renderers/RecordingPool.hpp"
#include "world/MobRecord.hpp"

namespace building_pieces_test {

using quorant::Dyn;

// Each test starts on a cleared strip, x 0 to 39 and y 10 to 40, in game mode 0. Draws that are
// not scripted return 0.99, and the names of played sounds are collected in order.
class BuildingPieces : public varnel_test::BlockWorldTest {
 protected:
  void SetUp() override {
    BlockWorldTest::SetUp();
    clear(0, 10, 39, 40);
    // Replaces the base fixture's 0.5, so a pumpkin placed without a scripted draw gets face 1.
    fallback = 0.99;
    world->gamemode = 0;
    varnel::Game::soundProbe = [this](std::string_view name, double, double) { sounds.emplace_back(name); };
  }
  // Selects slot 0 and overwrites it, so each call replaces whatever was in the hand before.
  void hold(const char* type) {
    world->selectedInventoryItem = 0;
    world->setInventoryItem(0, Dyn::array({Dyn(type), Dyn(1), Dyn(0), Dyn::record()}));
  }
  std::vector<std::string> sounds;
};

// [SECTION] pumpkins

TEST_F(BuildingPieces, ANewPumpkinTakesAFaceAndALoadedOneKeepsItsOwn) {
  put(10, 11, "dt");
  // Queued after the dirt is placed, so that the pumpkin takes this draw. The queue is then empty
  // and the next pumpkin falls back to 0.99.
  script = {0.05};
  put(10, 12, "pk");
  EXPECT_EQ(world->states.get(10, 12).asInt(), 2);
  put(12, 12, "pk");  // 0.99: the plain face
  EXPECT_EQ(world->states.get(12, 12).asInt(), 1);
  // The state has to be there before the pumpkin is placed, because a face is drawn only for a
  // cell that has none.
  world->states.set(14, 12, Dyn(7));
  put(14, 12, "pk");
  EXPECT_EQ(world->states.get(14, 12).asInt(), 7);
  // On one snow block and dirt: still a pumpkin.
  put(16, 11, "snowblock");
  put(16, 10, "dt");
  put(16, 12, "pk");
  EXPECT_EQ(at(16, 12), "pk");
  EXPECT_TRUE(mobKinds().empty());
}

TEST_F(BuildingPieces, APumpkinOnTwoSnowBlocksBecomesASnowGolem) {
  put(10, 10, "snowblock");
  put(10, 11, "snowblock");
  // The pumpkin goes on last: placing it is what sets off the change, with no block frame needed.
  put(10, 12, "pk");
  for (int32_t y : {10, 11, 12}) EXPECT_EQ(at(10, y), "air") << y;
  EXPECT_TRUE(drops().empty());
  ASSERT_EQ(mobKinds(), std::vector<std::string>{"snowgolem"});
  const varnel::MobRecord golem(world->mobs.get(world->mobs.keys().back()));
  EXPECT_EQ(golem.x(), 10.5);
  // Cell centres lie at -(y + 0.5), so -10.5 is the middle of cell 10, where the lower snow block
  // stood.
  EXPECT_EQ(golem.y(), 1.5 - 12);
}

// A chunk still being made cannot be reached by the golem's removals: once it is complete its
// cells are made again from what they hold, so no pumpkin or snow objects stay over "air".
TEST_F(BuildingPieces, APumpkinLoadedOnTwoSnowBlocksBecomesAGolemToo) {
  // With the chunks gone, the three setFG calls only store ids. The block objects are first made
  // by getChunk below, as when a saved world is loaded.
  world->resetWorldChunks();
  world->setFG(10, 10, "snowblock");
  world->setFG(10, 11, "snowblock");
  world->setFG(10, 12, "pk");
  varnel::WorldChunk* chunk = world->getChunk(10, 12, true);
  ASSERT_EQ(mobKinds(), std::vector<std::string>{"snowgolem"});
  for (int32_t y : {10, 11, 12}) {
    EXPECT_EQ(at(10, y), "air") << y;
    // The chunk starts at cell (8, 8), so the column is tile x 2, y 2 to 4. The object is checked
    // as well as the stored id, since the two could disagree.
    EXPECT_EQ(chunk->tile(10 - 8, y - 8)->asBlock()->get_fg(), "air") << y;
  }
}

TEST_F(BuildingPieces, ShearsStepThePumpkinsFaceRoundElevenFaces) {
  struct Case {
    Dyn state;
    int32_t after;
  };
  put(10, 11, "dt");
  // Face 11 wraps round to 1, a missing state also gives 1, and the string "4" is read as a number
  // and steps to 5.
  for (const Case& c : {Case{Dyn(11), 1}, Case{Dyn(), 1}, Case{Dyn(1), 2}, Case{Dyn(10), 11}, Case{Dyn("4"), 5}}) {
    put(10, 12, "pk");
    // The state is set or removed after placing, since placing the pumpkin would fill an empty
    // state with a drawn face.
    if (c.state.isNull()) {
      world->states.remove(10, 12);
    } else {
      world->states.set(10, 12, c.state);
    }
    hold("Shear");
    block(10, 12)->useEvent();
    EXPECT_EQ(world->states.get(10, 12).asInt(), c.after) << c.state.toString();
    // The block object reports its own state, which must follow the one stored in the world.
    EXPECT_EQ(block(10, 12)->get_blockState().states1.asInt(), c.after);
    put(10, 12, "air");
  }
  // Anything else in the hand leaves the face.
  world->states.set(10, 12, Dyn(3));
  put(10, 12, "pk");
  hold("r");
  block(10, 12)->useEvent();
  EXPECT_EQ(world->states.get(10, 12).asInt(), 3);
}

// [SECTION] ropes

TEST_F(BuildingPieces, ARopeStaysWhileSomethingHoldsIt) {
  struct Case {
    const char* above;
    const char* left;
    const char* right;
    bool stays;
  };
  // One solid neighbour above, left or right is enough. The last case shows that "th" above does
  // not hold a rope.
  for (const Case& c : {Case{"r", "air", "air", true}, Case{"air", "r", "air", true}, Case{"air", "air", "r", true},
                        Case{"air", "air", "air", false}, Case{"th", "air", "air", false}}) {
    clear(9, 20, 11, 21);
    put(10, 21, c.above);
    put(9, 20, c.left);
    put(11, 20, c.right);
    // The rope goes in last, when its surroundings are ready, and the block frame then decides
    // whether it stays.
    put(10, 20, "rp");
    blockFrames();
    EXPECT_EQ(at(10, 20) == "rp", c.stays) << c.above << " " << c.left << " " << c.right;
  }
  // Under a rope that hangs: stays; beside a rope only: falls.
  clear(9, 19, 11, 21);
  // The rope at (10, 19) hangs from the one above it, which hangs from "r". The rope at (11, 19)
  // has only a rope to its left, and that does not count as support.
  put(10, 21, "r");
  put(10, 20, "rp");
  put(10, 19, "rp");
  put(11, 19, "rp");
  blockFrames();
  EXPECT_EQ(at(10, 19), "rp");
  EXPECT_EQ(at(11, 19), "air");
}

TEST_F(BuildingPieces, AChainOfRopesFallsOneRopeAStepFromTheTop) {
  for (const int32_t mode : {0, 1}) {
    world->gamemode = mode;
    // Starts each mode with no drops, so that the count at the end belongs to that mode alone.
    world->drops = Dyn::map();
    put(12, 22, "r");
    for (int32_t y = 17; y <= 21; ++y) put(12, y, "rp");
    // A frame with the support still in place; removing it afterwards starts the fall.
    blockFrames();
    put(12, 22, "air");
    std::vector<int> left;
    // Five ropes lose one per frame, from 4 left down to 0. The sixth step shows that nothing more
    // happens once the chain is gone.
    for (int step = 0; step < 6; ++step) {
      blockFrames();
      int n = 0;
      for (int32_t y = 17; y <= 21; ++y) n += at(12, y) == "rp";
      left.push_back(n);
    }
    EXPECT_EQ(left, (std::vector<int>{4, 3, 2, 1, 0, 0})) << mode;
    // Mode 0 drops every one of the five ropes, mode 1 none; a kind that is absent from the map
    // reads as 0.
    EXPECT_EQ(drops()["rp"], mode == 1 ? 0 : 5) << mode;
  }
}

// [SECTION] barriers and J

TEST_F(BuildingPieces, ABarrierShowsWhileABarrierIsHeld) {
  put(10, 12, "b");
  giveRenderer(10, 12);
  // Valid only after giveRenderer, which makes the block build its drawing object.
  auto* drawn = dynamic_cast<varnel::Q_Barrier*>(block(10, 12)->renderer.get());
  ASSERT_NE(drawn, nullptr);
  hold("b");
  blockFrames();
  EXPECT_TRUE(drawn->visible);
  // The block keeps a visible flag of its own beside the renderer's, and both must turn on.
  EXPECT_TRUE(dynamic_cast<varnel::Block_Barrier*>(block(10, 12))->visible);
  hold("r");
  blockFrames();
  EXPECT_FALSE(drawn->visible);
}

TEST_F(BuildingPieces, JOpensItsPageOnlyFromAClosedScreen) {
  put(10, 12, "j");
  block(10, 12)->useEvent();
  EXPECT_EQ(game->inventario->currentFrame, 7);
  // Frame 2 stands for a screen that is already open, so the second use must leave it alone.
  game->inventario->gotoAndStop(2);
  block(10, 12)->useEvent();
  EXPECT_EQ(game->inventario->currentFrame, 2);
}

// [SECTION] fences and gates

TEST_F(BuildingPieces, AGateOpensAndClosesWithItsSounds) {
  put(10, 12, "fncg");
  // Checked for its type first: a new gate writes a real false instead of leaving the state empty.
  EXPECT_TRUE(world->states.get(10, 12).isBool());
  EXPECT_FALSE(world->states.get(10, 12).asBool()) << "a new gate is closed";
  block(10, 12)->useEvent();
  EXPECT_TRUE(world->states.get(10, 12).asBool());
  block(10, 12)->useEvent();
  EXPECT_FALSE(world->states.get(10, 12).asBool());
  // Compared before the loop below, whose further uses would add more sounds.
  EXPECT_EQ(sounds, (std::vector<std::string>{"dooropen", "doorclose"}));
  // A missing state, or one that is not a bool, counts as closed: the use opens.
  for (const Dyn& state : {Dyn(), Dyn(1), Dyn("true")}) {
    if (state.isNull()) {
      world->states.remove(10, 12);
    } else {
      world->states.set(10, 12, state);
    }
    block(10, 12)->useEvent();
    EXPECT_TRUE(world->states.get(10, 12).asBool()) << state.toString();
  }
  // A loaded state stays when the gate's object is made.
  world->states.set(12, 12, Dyn(true));
  put(12, 12, "nfncg");
  EXPECT_TRUE(world->states.get(12, 12).asBool());
}

TEST_F(BuildingPieces, FencesJoinTheirOwnKindInTheSameFrame) {
  struct Case {
    const char* fence;
    const char* neighbour;
    bool joins;
  };
  // Wooden-style pairs join within "fnc"/"fncg" and within "nfnc"/"nfncg" but not across them,
  // "ibar" joins itself, and the block "r" is joined although it is no fence.
  for (const Case& c : {Case{"fnc", "fnc", true}, Case{"fnc", "fncg", true}, Case{"fnc", "nfnc", false},
                        Case{"fnc", "nfncg", false}, Case{"nfnc", "nfncg", true}, Case{"ibar", "ibar", true},
                        Case{"ibar", "fnc", false}, Case{"fnc", "r", true}, Case{"fnc", "air", false}}) {
    // Takes away the last case's neighbour, so that the first frame below starts from an unjoined
    // fence.
    clear(9, 12, 11, 12);
    put(10, 12, c.fence);
    giveRenderer(10, 12);
    auto* drawn = dynamic_cast<varnel::Q_Fence*>(block(10, 12)->renderer.get());
    ASSERT_NE(drawn, nullptr) << c.fence;
    blockFrames();
    EXPECT_FALSE(drawn->attachRight) << c.fence;
    put(11, 12, c.neighbour);
    blockFrames();
    EXPECT_EQ(drawn->attachRight, c.joins) << c.fence << " beside " << c.neighbour;
  }
  // The gate's drawing follows its state in the next frame.
  clear(9, 12, 11, 12);
  put(10, 12, "fncg");
  giveRenderer(10, 12);
  block(10, 12)->useEvent();
  blockFrames();
  EXPECT_TRUE(block(10, 12)->get_blockState().states1.asBool());
}

TEST_F(BuildingPieces, FencesAndGatesRewriteTheirQuadOnlyWhenWhatTheyShowChanges) {
  auto recording = quorant::makeRef<varnel_test::RecordingPool>();
  // Must be set before giveRenderer, which makes a plain pool only when there is none yet.
  pool = recording;
  put(10, 12, "fnc");
  put(14, 12, "fncg");
  giveRenderer(10, 12);
  giveRenderer(14, 12);
  auto* fence = dynamic_cast<varnel::Q_Fence*>(block(10, 12)->renderer.get());
  auto* gate = dynamic_cast<varnel::Q_Gate*>(block(14, 12)->renderer.get());
  ASSERT_NE(fence, nullptr);
  ASSERT_NE(gate, nullptr);
  // Returns a copy of the quad as it is now, so values read earlier are not altered by later
  // writes.
  const auto quad = [&](const varnel::Q_Base& r) { return *recording->quadAt(r.quadPositions.at(0)); };
  blockFrames();
  // The width of a fence with nothing beside it, kept to compare with the joined and the separated
  // fence below.
  const double cutWidth = quad(*fence).size.x;
  const double gateClipX = quad(*gate).texPosition.x;
  // Counted after one frame, so that any writes made while the renderers settle are not mistaken
  // for needless ones.
  const size_t settled = recording->writes.size();
  for (int i = 0; i < 3; ++i) blockFrames();
  EXPECT_EQ(recording->writes.size(), settled) << "nothing changed beside them";

  // A neighbour joins the fence: its quad widens in that frame.
  put(11, 12, "fnc");
  // The neighbour is drawn too, but the width compared next is that of the first fence.
  giveRenderer(11, 12);
  blockFrames();
  EXPECT_GT(quad(*fence).size.x, cutWidth);
  put(11, 12, "air");
  blockFrames();
  EXPECT_DOUBLE_EQ(quad(*fence).size.x, cutWidth);

  // The gate's state turns its picture in the next frame, and back.
  block(14, 12)->useEvent();
  blockFrames();
  EXPECT_NE(quad(*gate).texPosition.x, gateClipX);
  block(14, 12)->useEvent();
  blockFrames();
  EXPECT_DOUBLE_EQ(quad(*gate).texPosition.x, gateClipX);

  // A slot freed under them (the pool cleared) is written again.
  recording->removeQuad(fence->quadPositions.at(0), true);
  recording->removeQuad(gate->quadPositions.at(0), true);
  blockFrames();
  EXPECT_TRUE(quad(*fence).used);
  // The width and the clip position match the earlier ones, so the freed slots got their full
  // contents back although neither block had changed.
  EXPECT_DOUBLE_EQ(quad(*fence).size.x, cutWidth);
  EXPECT_TRUE(quad(*gate).used);
  EXPECT_DOUBLE_EQ(quad(*gate).texPosition.x, gateClipX);
}

}  // namespace building_pieces_test
