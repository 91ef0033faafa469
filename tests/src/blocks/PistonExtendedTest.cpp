// The extended piston: its base pulls the arm in when its power goes (a sticky one pulls a block
// back), and an arm whose base is gone removes itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Game.hpp"
#include "src/blocks/BlockWorldFixture.hpp"
#include "world/SignalEntryView.hpp"

namespace piston_extended_test {

using quorant::Dyn;

class ExtendedPistons : public varnel_test::BlockWorldTest {
 protected:
  void SetUp() override {
    BlockWorldTest::SetUp();
    clear(0, 10, 39, 30);
    world->gamemode = 0;
    varnel::Game::soundProbe = [this](std::string_view name, double, double) { sounds.emplace_back(name); };
  }
  void TearDown() override {
    varnel::Game::soundProbe = nullptr;
    BlockWorldTest::TearDown();
  }
  // An extended piston: base at (x, y) facing 1 up, 2 right, 3 down or 4 left, its arm in front.
  void extended(int32_t x, int32_t y, int32_t facing, const std::string& kind = "piston") {
    static constexpr int32_t DX[] = {0, 1, 0, -1};
    static constexpr int32_t DY[] = {1, 0, -1, 0};
    world->states.set(x, y, Dyn(facing));
    world->states.set(x + DX[facing - 1], y + DY[facing - 1], Dyn(facing));
    put(x + DX[facing - 1], y + DY[facing - 1], kind + "2");
    put(x, y, kind + "1");
  }
  // An on lever standing at (x, y).
  void leverOn(int32_t x, int32_t y) {
    world->states.set(x, y, Dyn(1));
    world->states2.set(x, y, Dyn(1));
    put(x, y, "lever");
  }
  void frameAt(int32_t tick) {
    world->tick = tick;
    blockFrames();
  }
  std::vector<std::string> sounds;
};

TEST_F(ExtendedPistons, AnUnpoweredBaseRetractsOnAnEvenTick) {
  struct Case {
    const char* kind;
    int32_t facing;
    int32_t x, y;      // the base
    int32_t bx, by;    // the block beyond the arm
    int32_t px, py;    // where a sticky piston pulls it
    const char* block;
    bool pulled;
  };
  const Case cases[] = {
      {"piston", 1, 3, 12, 3, 14, 3, 13, "dt", false},
      {"spiston", 1, 3, 12, 3, 14, 3, 13, "dt", true},
      {"spiston", 4, 10, 12, 8, 12, 9, 12, "dt", true},
      {"spiston", 2, 20, 12, 22, 12, 21, 12, "dt", true},
      {"spiston", 3, 30, 20, 30, 18, 30, 19, "dt", true},
      {"spiston", 4, 10, 16, 8, 16, 9, 16, "br", false},  // bedrock stays, the piston is in all the same
  };
  for (const Case& c : cases) {
    clear(0, 10, 39, 30);
    sounds.clear();
    extended(c.x, c.y, c.facing, c.kind);
    put(c.bx, c.by, c.block);
    frameAt(1);
    EXPECT_EQ(at(c.x, c.y), std::string(c.kind) + "1") << c.kind << " " << c.facing << ": odd ticks do nothing";
    frameAt(2);
    EXPECT_EQ(at(c.x, c.y), c.kind) << c.kind << " " << c.facing;
    EXPECT_EQ(at(c.px, c.py), c.pulled ? c.block : "air") << c.kind << " " << c.facing;
    EXPECT_EQ(at(c.bx, c.by), c.pulled ? "air" : c.block) << c.kind << " " << c.facing;
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Piston in"), 1) << c.kind << " " << c.facing;
  }
}

TEST_F(ExtendedPistons, APowerOfOneKeepsItOutAndZeroDoesNot) {
  extended(5, 12, 2);
  world->hasSignal.set(5, 12, varnel::SignalEntryView::make(1, 0));
  frameAt(2);
  EXPECT_EQ(at(5, 12), "piston1");
  world->hasSignal.set(5, 12, varnel::SignalEntryView::make(0, 0));
  frameAt(4);
  EXPECT_EQ(at(5, 12), "piston");
  EXPECT_EQ(at(6, 12), "air");
}

TEST_F(ExtendedPistons, AnArmWithoutItsBaseRemovesItself) {
  for (int32_t facing = 1; facing <= 4; ++facing) {
    clear(0, 10, 39, 30);
    extended(10, 15, facing);
    world->hasSignal.set(10, 15, varnel::SignalEntryView::make(15, 0));
    static constexpr int32_t DX[] = {0, 1, 0, -1};
    static constexpr int32_t DY[] = {1, 0, -1, 0};
    const int32_t ax = 10 + DX[facing - 1], ay = 15 + DY[facing - 1];
    frameAt(2);
    EXPECT_EQ(at(ax, ay), "piston2") << facing;
    world->setFG(10, 15, "dt");
    frameAt(3);
    EXPECT_EQ(at(ax, ay), "piston2") << facing << ": odd ticks do nothing";
    frameAt(4);
    EXPECT_EQ(at(ax, ay), "air") << facing;
  }
}

TEST_F(ExtendedPistons, ALeverExtendsAndRetractsAStickyPiston) {
  world->states.set(10, 10, Dyn(1));
  put(10, 10, "spiston");
  put(10, 12, "dt");
  // A lever standing beside it.
  leverOn(11, 10);
  for (int32_t t = 1; t <= 6; ++t) frameAt(t);
  EXPECT_EQ(at(10, 10), "spiston1");
  EXPECT_EQ(at(10, 11), "spiston2");
  EXPECT_EQ(at(10, 12), "dt");
  block(11, 10)->useEvent();
  for (int32_t t = 7; t <= 12; ++t) frameAt(t);
  EXPECT_EQ(at(10, 10), "spiston");
  EXPECT_EQ(at(10, 11), "dt") << "pulled back onto where the arm was";
  EXPECT_EQ(at(10, 12), "air");
}

// The dust in front of a piston powers it; extending, the piston breaks that dust, and with it the
// power the dust gave its cell. The extended base, made in that pass, runs in it: it finds its
// cell unpowered and pulls the arm straight back in. The piston it turns back into runs in that
// pass too, finds nothing, and stays in from then on.
TEST_F(ExtendedPistons, APistonThatBreaksTheDustFeedingItRetractsInThatPassThenStaysIn) {
  world->states.set(5, 10, Dyn(2));
  put(5, 10, "piston");
  put(6, 10, "rsd");
  // A lever standing beyond the dust feeds it from the right.
  leverOn(7, 10);
  auto pistonSounds = [&] {
    std::vector<std::string> out;
    for (const std::string& s : sounds)
      if (s.rfind("Piston", 0) == 0) out.push_back(s);
    return out;
  };
  int32_t tick = 0;
  while (pistonSounds().empty() && tick < 12) frameAt(++tick);
  ASSERT_EQ(pistonSounds(), (std::vector<std::string>{"Piston out", "Piston in"}))
      << "out and back in one pass, tick " << tick;
  EXPECT_EQ(tick % 2, 0);
  EXPECT_EQ(at(5, 10), "piston");
  EXPECT_EQ(at(6, 10), "air");
  EXPECT_EQ(drops()["rsd"], 1) << "the dust broke with its drop";
  for (int32_t later = tick + 1; later <= tick + 12; ++later) frameAt(later);
  EXPECT_EQ(at(5, 10), "piston");
  EXPECT_EQ(pistonSounds().size(), 2u) << "it stays in";
}

}  // namespace piston_extended_test
