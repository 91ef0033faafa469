// Rails: the shape a new rail takes from the rails around it, slopes that lie down and rails that
// break, the rail power passed along a track, and the powered and detector rails that make it.
#include <gtest/gtest.h>

#include <string>

#include "blocks/rails/Block_Rail.hpp"
#include "blocks/rails/Block_RailDetector.hpp"
#include "blocks/rails/RailStateView.hpp"
#include "blocks/redstone/SignalPass.hpp"
#include "src/blocks/RedstoneFixture.hpp"

namespace rails_test {

using quorant::Dyn;
using varnel::RailStateView;

class Rails : public varnel_test::RedstoneTest {
 protected:
  // The rail state at a cell as "shape power direction" ("-" for an unchosen shape), "none"
  // without one.
  std::string rail(int32_t x, int32_t y) const {
    const Dyn* s = world->states.find(x, y);
    if (!RailStateView::isState(s)) return "none";
    const Dyn state = *s;
    const RailStateView v(state);
    const std::optional<int32_t> shape = v.shape();
    return quorant::cat(shape ? quorant::cat(*shape) : std::string("-"), " ", v.power(), " ", v.direction());
  }
  void setPair(int32_t x, int32_t y, int32_t power, int32_t dir) {
    const Dyn state = world->states.get(x, y);
    RailStateView(state).setPair(power, dir);
  }
  // The pass-on of the rail at a cell, as its frame would start it.
  void pass(int32_t x, int32_t y) {
    varnel::Block* b = world->getBlock(x, y);
    ASSERT_NE(b, nullptr);
    b->updateSignal();
  }
};

TEST_F(Rails, ANewRailTakesItsShapeFromTheRailsAroundIt) {
  // Alone on the ground: flat, no power.
  put(10, 1, "rail");
  EXPECT_EQ(rail(10, 1), "1 0 0");

  // One step up and to the right of a flat rail: the lower one now rises to the right.
  put(21, 1, "r");
  put(20, 1, "rail");
  put(21, 2, "rail");
  EXPECT_EQ(rail(20, 1), "3 0 0");
  EXPECT_EQ(rail(21, 2), "1 0 0");

  // One step down and to the right of a rail: the new one rises to the left.
  put(30, 1, "r");
  put(30, 2, "rail");
  put(31, 1, "rail");
  EXPECT_EQ(rail(31, 1), "2 0 0");
  EXPECT_EQ(rail(30, 2), "1 0 0");

  // Rails both up-left and up-right: it rises to the left. The flat rails above keep their
  // shapes, since they are higher, not lower.
  put(39, 1, "r");
  put(41, 1, "r");
  put(39, 2, "rail");
  put(41, 2, "rail");
  put(40, 1, "rail");
  EXPECT_EQ(rail(40, 1), "2 0 0");

  // Up and to the right of a rail that already rises to the left: that rail keeps its slope.
  put(50, 1, "r");
  put(51, 1, "r");
  world->states.set(50, 2, RailStateView::make(Dyn(2)));
  put(50, 2, "rail");
  EXPECT_EQ(rail(50, 2), "2 0 0") << "a loaded rail keeps its shape";
  put(51, 2, "r");
  put(51, 3, "rail");
  EXPECT_EQ(rail(50, 2), "2 0 0");

  // With nothing below, the shape stays unchosen (and saved so) until the frame removes it.
  world->setFG(5, 5, "rail");
  EXPECT_EQ(rail(5, 5), "- 0 0");
}

TEST_F(Rails, SlopesLieDownAndUnsupportedRailsBreak) {
  put(21, 1, "r");
  put(20, 1, "rail");
  put(21, 2, "rail");
  ASSERT_EQ(rail(20, 1), "3 0 0");
  frame();
  EXPECT_EQ(rail(20, 1), "3 0 0") << "the block it leans on is there";
  put(21, 2, "air");
  put(21, 1, "air");
  frame();
  EXPECT_EQ(rail(20, 1), "1 0 0");

  // The block below goes: the rail drops one of itself and is removed.
  world->setFG(30, 5, "r");
  world->setFG(30, 6, "rail");
  log->clear();
  world->setFG(30, 5, "air");
  frame();
  EXPECT_EQ(world->getFG(30, 6), "air");
  EXPECT_EQ(std::count(log->begin(), log->end(), "drop rail x1"), 1);

  // Not in creative mode's case: nothing drops.
  world->gamemode = 1;
  world->setFG(32, 5, "r");
  world->setFG(32, 6, "rail");
  log->clear();
  world->setFG(32, 5, "air");
  frame();
  EXPECT_EQ(world->getFG(32, 6), "air");
  EXPECT_EQ(std::count(log->begin(), log->end(), "drop rail x1"), 0);
}

TEST_F(Rails, PowerRunsDownBothTracksAndFallsToNothingInOneCall) {
  for (int32_t x = 10; x <= 20; ++x) put(x, 1, "rail");
  setPair(15, 1, 16, 0);
  pass(15, 1);
  for (int32_t i = 1; i <= 5; ++i) {
    EXPECT_EQ(rail(15 + i, 1), quorant::cat("1 ", 16 - i, " 1")) << i;
    EXPECT_EQ(rail(15 - i, 1), quorant::cat("1 ", 16 - i, " -1")) << i;
  }
  // The source falls: zero down both tracks within the one call.
  setPair(15, 1, 0, 0);
  pass(15, 1);
  for (int32_t i = 1; i <= 5; ++i) {
    EXPECT_EQ(rail(15 + i, 1), "1 0 1") << i;
    EXPECT_EQ(rail(15 - i, 1), "1 0 -1") << i;
  }
}

TEST_F(Rails, AFeedReplacesWhatTheTargetHoldsByStrengthAndWay) {
  struct Case {
    int32_t targetPower, targetDir, feed, feedDir;
    const char* after;
  };
  const Case cases[] = {
      {12, -1, 10, 1, "1 12 -1"},  // travelling the other way, weaker: kept
      {12, -1, 14, 1, "1 14 1"},   // stronger: replaced
      {12, 1, 10, 1, "1 10 1"},    // weaker, the same way: replaced (how a track loses power)
      {12, 0, 10, 1, "1 10 1"},    // onto a both-ways pair: replaced
      {10, -1, 10, 1, "1 10 -1"},  // exactly what it would get: nothing written
  };
  for (const Case& c : cases) {
    // A rail behind the feeder keeps it from resetting itself.
    for (int32_t x = 9; x <= 11; ++x) put(x, 1, "rail");
    setPair(11, 1, c.targetPower, c.targetDir);
    // The feeding rail holds one more than it passes on.
    setPair(10, 1, c.feed + 1, c.feedDir);
    auto* feeder = dynamic_cast<varnel::Block_Rail*>(world->getBlock(10, 1));
    ASSERT_NE(feeder, nullptr);
    feeder->updateSignal();
    EXPECT_EQ(rail(11, 1), c.after) << c.targetPower << " " << c.targetDir << " fed " << c.feed;
    for (int32_t x = 9; x <= 11; ++x) {
      put(x, 1, "air");
      world->states.remove(x, 1);
    }
  }
}

TEST_F(Rails, APlainRailCarriesPowerForOneFrameAndLosesItWithoutARailBehind) {
  put(10, 1, "railp");
  put(11, 1, "rail");
  put(12, 1, "railp");
  world->hasSignal.set(10, 1, varnel::SignalEntryView::make(16, 0));
  // The plain rail passes on what it receives, and its own frame event, later in the frame, sets
  // it back to nothing; the rail beyond keeps what it got.
  for (int i = 0; i < 2; ++i) {
    frame();
    EXPECT_EQ(rail(10, 1), "1 16 0");
    EXPECT_EQ(rail(11, 1), "1 0 0");
    EXPECT_EQ(rail(12, 1), "1 14 1");
  }

  // A rail whose rail behind it went resets on its next pass, unless it is a source.
  for (int32_t x = 30; x <= 33; ++x) put(x, 1, "railp");
  setPair(31, 1, 15, 1);
  put(30, 1, "air");
  world->states.remove(30, 1);
  pass(31, 1);
  EXPECT_EQ(rail(31, 1), "1 0 0");
  setPair(32, 1, 16, 0);
  put(31, 1, "air");
  world->states.remove(31, 1);
  pass(32, 1);
  EXPECT_EQ(rail(32, 1), "1 16 0");
  EXPECT_EQ(rail(33, 1), "1 15 1");
}

TEST_F(Rails, APoweredRailIsASourceWhileItsCellHasASignal) {
  for (const char* id : {"railp", "raila"}) {
    put(10, 1, id);
    put(11, 1, id);
    put(12, 1, "rail");
    world->hasSignal.set(10, 1, varnel::SignalEntryView::make(1, 0));
    frame();
    EXPECT_EQ(rail(10, 1), "1 16 0") << id << ": strength 1 is enough";
    world->hasSignal.remove(10, 1);
    frame();
    EXPECT_EQ(rail(10, 1), "1 0 0") << id;
    // Power a neighbour passes in is not its own to clear.
    setPair(11, 1, 15, 1);
    world->getBlock(11, 1)->updateState();
    EXPECT_EQ(rail(11, 1), "1 15 1") << id;
    for (int32_t x = 10; x <= 12; ++x) {
      put(x, 1, "air");
      world->states.remove(x, 1);
    }
  }
}

TEST_F(Rails, ADetectorRailPowersItsCellsOnlyUntilItsNextFrame) {
  put(10, 1, "raild");
  put(11, 1, "rail");
  auto* detector = dynamic_cast<varnel::Block_RailDetector*>(world->getBlock(10, 1));
  ASSERT_NE(detector, nullptr);
  frame();
  EXPECT_EQ(entry(10, 1), "none") << "no cart: nothing written";
  EXPECT_EQ(entry(9, 1), "none");

  // A cart arrives (the entity pass, after the block frames).
  detector->cartHere = true;
  detector->updateState();
  EXPECT_FALSE(detector->cartHere);
  for (const auto& [x, y] : {std::pair{10, 1}, {11, 1}, {9, 1}, {10, 0}})
    EXPECT_EQ(entry(x, y), "[16,0]") << x << "," << y;
  EXPECT_EQ(rail(10, 1), "1 16 0");
  EXPECT_EQ(rail(11, 1), "1 15 1");

  // Its next frame event clears all four, also the cells a lever wrote; a reader later in that
  // frame misses the cart's writes.
  world->hasSignal.set(9, 1, varnel::SignalEntryView::make(16, 0));
  detector->frameEvent();
  for (const auto& [x, y] : {std::pair{10, 1}, {11, 1}, {9, 1}, {10, 0}})
    EXPECT_EQ(entry(x, y), "none") << x << "," << y;
  EXPECT_EQ(rail(10, 1), "1 0 0");
  // Once idle it leaves the cells alone.
  world->hasSignal.set(11, 1, varnel::SignalEntryView::make(5, 0));
  detector->frameEvent();
  EXPECT_EQ(entry(11, 1), "[5,0]");
}

TEST_F(Rails, ALongTrackRunsOnTheExplicitStack) {
  constexpr int32_t LENGTH = 20000;
  makeWorld(LENGTH + 8, 8);
  for (int32_t x = 2; x < LENGTH + 2; ++x) put(x, 1, "rail");
  setPair(2, 1, 16, 0);
  pass(2, 1);
  EXPECT_EQ(rail(3, 1), "1 15 1");
  EXPECT_EQ(rail(17, 1), "1 1 1");
  EXPECT_EQ(rail(18, 1), "1 0 0") << "0 onto 0 writes nothing";
  // The source falls: the zero runs the whole way, and back on.
  setPair(2, 1, 0, 0);
  for (int32_t x = 2; x < LENGTH + 2; ++x) setPair(x, 1, 5, 1);
  setPair(2, 1, 0, 0);
  varnel::SignalPass::resetDeepest();
  pass(2, 1);
  EXPECT_EQ(rail(LENGTH + 1, 1), "1 0 1");
  EXPECT_GE(varnel::SignalPass::deepest(), static_cast<size_t>(LENGTH - 1));
}

}  // namespace rails_test
