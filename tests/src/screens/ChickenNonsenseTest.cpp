// The title screen's chicken toy in a running menu on the fake platform: its eggs and chickens as
// records, then the toy frame by frame as the player's pointer drives it (cracking, hatching,
// carrying, the golden chicken and its wave, eating, growing, laying, walking), then its pictures
// read back from its pool. Random draws come from the scripted source (0 once used up).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/Main.hpp"
#include "particles/Particle_SS_Grow.hpp"
#include "particles/Particle_SS_Heart.hpp"
#include "particles/Particle_SS_Mining.hpp"
#include "quorant/Geom.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Text.hpp"
#include "screens/ChickenNonsense.hpp"
#include "screens/Menu_Main.hpp"
#include "src/app/WidgetFixture.hpp"

namespace {

using quorant::Point;
using varnel::ChickenNonsense;
using varnel::MenuChicken;
using varnel::MenuEgg;

// Runs the chicken toy inside the main menu with a scripted pointer and scripted random draws, and
// checks its records, sounds, particles and quads after single frames. A test wakes a toy, which
// comes with one egg, puts eggs, chicks or seeds where it needs them, and then calls frame(),
// press() and release(). Expectations count exact frames, so the frames that the helpers use up
// are part of the numbers. Sounds are taken with heard(), which also silences them, and random
// draws are consumed in the order the toy asks for them.
constexpr double W = 552;
// The floor is the scene's lower edge. An egg rests at y 414 - 16 = 398 and a chick of size 1.3 at
// 414 - 15 x 1.3 = 394.5.
constexpr double H = 414;

// Holds the toy under test and the helpers that place, click and listen.
class ChickenToy : public varnel_test::WidgetFixture {
 protected:
  void SetUp() override {
    WidgetFixture::SetUp();
    varnel_test::loadMenuPictures();
    for (const char* name : {"layEgg", "pop", "crunch1", "crunch2", "crunch3", "chicken1", "chicken2", "chicken3"})
      loadSound(name, 1);
    // Positions, pans and wave delays below are worked out from W and H, so a scene of another
    // size has to stop the test here.
    ASSERT_EQ(app->scene->get_width(), W);
    ASSERT_EQ(app->scene->get_height(), H);
  }

  // Puts a new toy into the menu, whose frames then drive it, and drains the sound of its first
  // egg. The reference returned lasts while `toy` holds this one, that is until the next wake().
  ChickenNonsense& wake(const Point& at) {
    toy = quorant::makeRef<ChickenNonsense>(*app, at);
    app->mainMenu->chickenNonsense = toy;
    heard();
    return *toy;
  }
  // The toy's sounds playing since the last look, as "name_copy", each then stopped.
  Strings heard() {
    // The result follows the order of the names in the list and then the copy number, not the
    // order of playing, so expected lists have to be written that way round.
    Strings out;
    for (const char* name : {"layEgg", "pop", "crunch1", "crunch2", "crunch3", "chicken1", "chicken2", "chicken3"})
      for (int i = 0; i < 5; ++i) {
        auto s = quorant::AssetManager::getSound(quorant::cat(name, "_", i));
        // Copies that are missing or have no source are passed over, so a sound that was not
        // loaded simply counts as not heard.
        if (!s || !s->source || s->source->state() != platform::AudioSource::State::PLAYING) continue;
        out.push_back(quorant::cat(name, "_", i));
        s->stop();
      }
    return out;
  }
  static std::shared_ptr<quorant::Sound> sound(const std::string& name) { return quorant::AssetManager::getSound(name); }
  // Screen particles of a kind (a heart that is not a sparkle with `exact`).
  template <class T>
  int count(bool exact = false) {
    int n = 0;
    for (const auto& [id, p] : app->particles) {
      T* kind = dynamic_cast<T*>(p.get());
      // dynamic_cast also accepts derived kinds, and a sparkle passes as a heart; `exact` takes
      // those out again.
      if (kind && !(exact && dynamic_cast<varnel::Particle_SS_Grow*>(p.get()))) ++n;
    }
    return n;
  }
  // A chick standing still on the floor at x, its countdowns long.
  MenuChicken& standingChick(double x) {
    toy->chickens.emplace_back(*app, Point(x, 0));
    MenuChicken& c = toy->chickens.back();
    // Places the feet on the floor for the current size. A test that changes the size afterwards
    // has to set y again.
    c.position.y = H - 15 * c.size;
    // Cancels the hop upward that each new chicken starts with.
    c.speed = Point(0, 0);
    // With 100000 frames to go, neither a walk nor an egg can come in the middle of a test; a test
    // that wants one sets the countdown to 1.
    c.movementTimer = 100000;
    c.layTimer = 100000;
    return c;
  }
  // Puts an egg at rest on the floor, where a click can crack it, without waiting for its fall.
  void restEgg(MenuEgg& egg) {
    egg.position.y = H - 16;
    egg.speed = Point(0, 0);
  }
  // Takes two frames: one with the pointer in place and the button still up, and one with the
  // button down. release() adds a third, in which the click takes effect.
  void press(const Point& p) {
    pointer(p.x, p.y);
    frame();
    platform->mouseDown(p.x, p.y);
    frame();
  }
  void release(const Point& p) {
    platform->mouseUp(p.x, p.y);
    frame();
  }

  quorant::Ref<ChickenNonsense> toy;
};

// --- eggs and chickens ---

TEST_F(ChickenToy, EggsAreNumberedInTurnAndSoundFromWhereTheyAreLaidUnlessMuted) {
  MenuEgg first(*app, Point(0, 10), -0.5, 6);
  EXPECT_EQ(first.id, 0);
  EXPECT_EQ(first.speed.y, 6);
  EXPECT_EQ(heard(), Strings{"layEgg_0"});
  EXPECT_DOUBLE_EQ(sound("layEgg_0")->get_pan(), -0.5);
  EXPECT_DOUBLE_EQ(sound("layEgg_0")->get_volume(), 0.5);
  app->MUTED = true;
  MenuEgg second(*app, Point(276, 10), 0, 0);
  // The number moves on for a muted egg too; muting affects the sound alone.
  EXPECT_EQ(second.id, 1);
  EXPECT_TRUE(heard().empty());
}

TEST_F(ChickenToy, AChickenHatchesHoppingWithSixFragmentsAndDrawnCountdowns) {
  struct Case {
    double r1, r2;
    int32_t movement, lay;
  };
  // The first draw gives 150 + floor(r x 500) frames until the first walk, so 0.99999 gives 649.
  // The second gives 750 + floor(r x 1500) until laying may begin, so 0.5 gives 1500.
  const Case cases[] = {{0, 0.99999, 150, 2249}, {0.99999, 0, 649, 750}, {0.5, 0.5, 400, 1500}};
  int32_t id = 0;
  for (const Case& k : cases) {
    app->particles.clear();
    // The two countdowns have to be drawn before the fragments use random numbers, or these values
    // would go to the wrong place.
    draws = {k.r1, k.r2};
    MenuChicken c(*app, Point(30, 40));
    EXPECT_EQ(c.id, id++);
    EXPECT_EQ(c.movementTimer, k.movement);
    EXPECT_EQ(c.layTimer, k.lay);
    EXPECT_EQ(c.speed.x, 0);
    EXPECT_EQ(c.speed.y, -8);
    EXPECT_EQ(c.size, 1.3);
    EXPECT_EQ(count<varnel::Particle_SS_Mining>(), 6);
    for (const auto& [pid, p] : app->particles) {
      EXPECT_NEAR(p->x, 30, 0.5);
      EXPECT_NEAR(p->y, 40, 0.5);
    }
  }
}

TEST_F(ChickenToy, ClucksWalkTheFiveCopiesAndPitchBySizeButNotWhenMuted) {
  MenuChicken c(*app, Point(138, 40));
  heard();
  // The copy number moves on before it is used and wraps after 4: from 0 the clucks use 1, 2, 3,
  // 4, 0 and 1 again.
  for (int variant : {1, 2, 3, 4, 0, 1}) {
    draws = {0.5, 0.5};  // "chicken2", no pitch wobble
    c.makeSound(*app);
    EXPECT_EQ(heard(), Strings{quorant::cat("chicken2_", variant)});
    EXPECT_NEAR(sound(quorant::cat("chicken2_", variant))->get_speed(), 1.175, 1e-9);
    // The pan runs from -0.5 at the left edge to 0.5 at the right; 138 / 552 - 0.5 is -0.25.
    EXPECT_DOUBLE_EQ(sound(quorant::cat("chicken2_", variant))->get_pan(), 138 / W - 0.5);
  }
  app->MUTED = true;
  draws = {0.9, 0.9};
  c.makeSound(*app);
  EXPECT_TRUE(heard().empty());
  // Still at the 1 of the sixth cluck: a muted cluck does not use up a copy.
  EXPECT_EQ(MenuChicken::soundCarousel, 1);
  EXPECT_EQ(draws.size(), 2u) << "a muted cluck draws nothing";
}

// --- the toy frame by frame ---

TEST_F(ChickenToy, ThreeClicksOnTheFloorCrackAndHatchTheEgg) {
  ChickenNonsense& t = wake(Point(40, 100));
  ASSERT_EQ(t.eggs.size(), 1u);
  EXPECT_EQ(t.eggs[0].speed.x, -0.5);
  // Long enough for the egg to fall from y 100 and finish bouncing. The check after it matters
  // because a click in the air would crack nothing.
  for (int i = 0; i < 200; ++i) frame();
  ASSERT_EQ(t.eggs[0].position.y, H - 16) << "it has landed";
  heard();
  for (int crack = 1; crack <= 3; ++crack) {
    // Worked out anew for each crack, as the hop may have carried the egg to another place.
    const Point at(t.eggs[0].position.x + 8, t.eggs[0].position.y + 8);
    app->particles.clear();
    press(at);
    release(at);
    if (crack < 3) {
      ASSERT_EQ(t.eggs.size(), 1u);
      EXPECT_EQ(t.eggs[0].cracking, crack);
      EXPECT_EQ(t.eggs[0].crackAnimation, 24) << "25 at the crack, one counted in its own frame";
      EXPECT_LT(t.eggs[0].speed.y, 0) << "a hop";
      EXPECT_EQ(heard(), Strings{"crunch1_0"});
      EXPECT_EQ(count<varnel::Particle_SS_Mining>(), 3);
      EXPECT_TRUE(t.chickens.empty());
      // A click while it is in the air is no crack.
      press(at);
      release(at);
      EXPECT_EQ(t.eggs[0].cracking, crack);
      // Lets the hop end before the next crack; its landing sound is then drained so that it does
      // not mix with the next crunch.
      for (int i = 0; i < 60; ++i) frame();
      heard();
    } else {
      EXPECT_TRUE(t.eggs.empty());
      ASSERT_EQ(t.chickens.size(), 1u);
      EXPECT_EQ(t.chickens[0].id, 0);
      // The third click both cracks and hatches, so the crunch and the pop are heard in one frame.
      EXPECT_EQ(heard(), (Strings{"pop_0", "crunch1_0"}));
      // Three fragments come from the crack and six from the new chicken.
      EXPECT_EQ(count<varnel::Particle_SS_Mining>(), 3 + 6);
    }
  }
}

TEST_F(ChickenToy, AnEggCarriedUpAndReleasedFallsBumpsAndBouncesWithoutCracking) {
  ChickenNonsense& t = wake(Point(40, 100));
  for (int i = 0; i < 200; ++i) frame();
  MenuEgg& egg = t.eggs[0];
  const Point at(egg.position.x + 8, egg.position.y + 8);
  press(at);
  // Ten steps of 10 to the right and 20 up end 100 pixels to the right and 200 above the floor
  // position.
  for (int i = 1; i <= 10; ++i) {
    pointer(at.x + 10 * i, at.y - 20 * i);
    frame();
  }
  EXPECT_NEAR(egg.position.y, H - 16 - 200, 1e-9) << "held wherever the pointer goes";
  release(Point(at.x + 100, at.y - 200));
  // Letting go after carrying is no click, so the egg stays whole although the button went down
  // and up on it.
  EXPECT_EQ(t.eggs[0].cracking, 0);
  EXPECT_GT(t.eggs[0].speed.x, 0) << "it flies on with its last movement";
  heard();
  int landing = 0;
  // Ends in the very frame of the landing, so that the sound and the new speed are read before
  // another frame changes them. If the egg never lands, `landing` ends at 99 and the check below
  // fails.
  for (int i = 0; i < 100 && t.eggs[0].position.y < H - 16; ++i) {
    frame();
    landing = i;
  }
  ASSERT_LT(landing, 99);
  EXPECT_EQ(heard(), Strings{"pop_0"});
  EXPECT_LT(t.eggs[0].speed.y, 0) << "faster than 3: a bounce";
  // A slow landing: above 1 it bumps, at 3 or less it stops.
  t.eggs[0].position.y = H - 17;
  // From one pixel above the floor the egg lands in the next frame. With 0.5 of gravity and the
  // factor 0.98 the speed is about 2.06, between the limits 1 and 3.
  t.eggs[0].speed = Point(0, 1.6);
  frame();
  EXPECT_EQ(heard(), Strings{"pop_0"});
  EXPECT_EQ(t.eggs[0].speed.y, 0);
}

TEST_F(ChickenToy, TheTenthChickenTurnsTheOldestGoldenAndUnlocksTheMedal) {
  ChickenNonsense& t = wake(Point(500, 100));
  // The chicks stand from x 20 to 260, well away from the egg at 500, so the click reaches the
  // egg.
  for (int i = 0; i < 9; ++i) standingChick(20 + 30 * i);
  restEgg(t.eggs[0]);
  // Two cracks are set by hand, so one click hatches the tenth chicken.
  t.eggs[0].cracking = 2;
  frame();
  const Point at(t.eggs[0].position.x + 8, t.eggs[0].position.y + 8);
  press(at);
  release(at);
  ASSERT_EQ(t.chickens.size(), 10u);
  EXPECT_TRUE(t.chickens[0].golden);
  EXPECT_EQ(t.chickens[0].size, 1.8);
  for (size_t i = 1; i < 10; ++i) EXPECT_FALSE(t.chickens[i].golden);
  EXPECT_TRUE(app->ngMedalsUnlocked[ChickenNonsense::GOLDEN_MEDAL]);
  // Three seeds make a chicken grown; the golden one goes from 1.8 to 3, where an ordinary one
  // reaches 2.
  t.chickens[0].seedsEaten = 3;
  frame();
  EXPECT_EQ(t.chickens[0].size, 3) << "grown, the golden one is bigger";
  // Ten, and a grown chicken due to lay: no egg comes.
  t.chickens[5].seedsEaten = 3;
  t.chickens[5].layTimer = 1;
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_TRUE(t.eggs.empty());
  // The countdown still runs out; it is the laying that ten chickens hold back, and the countdown
  // is not set again.
  EXPECT_LE(t.chickens[5].layTimer, 0);
}

TEST_F(ChickenToy, ClickingTheGoldenChickenSendsAJumpingWaveWithFourHearts) {
  ChickenNonsense& t = wake(Point(500, 100));
  t.eggs.clear();
  for (double x : {100.0, 200.0, 376.0}) standingChick(x);
  t.chickens[1].golden = true;
  t.chickens[1].size = 1.8;
  t.chickens[1].position.y = H - 15 * 1.8;
  frame();
  const Point at(t.chickens[1].position.x + 10, t.chickens[1].position.y + 10);
  press(at);
  std::vector<int32_t> expected;
  // Taken before the release that starts the wave, while the chickens still stand. The delay is
  // floor(distance / 552 x 75) + 1 frames: 100 pixels away gives 14 and 176 pixels away gives 24.
  for (const MenuChicken& c : t.chickens)
    expected.push_back(static_cast<int32_t>(std::floor(c.position.distanceTo(t.chickens[1].position) / W * 75)) + 1);
  app->particles.clear();
  release(at);
  EXPECT_EQ(count<varnel::Particle_SS_Heart>(true), 4);
  EXPECT_EQ(expected[1], 1);
  EXPECT_LT(t.chickens[1].speed.y, -10) << "its own jump comes in the same frame";
  EXPECT_EQ(t.chickens[1].jumpTimer, 0);
  // The countdown already runs in the frame of the click, so one frame is gone: about 13 and 23
  // are left, and the golden one with its delay of 1 is at 0.
  EXPECT_EQ(t.chickens[0].jumpTimer, expected[0] - 1);
  EXPECT_EQ(t.chickens[2].jumpTimer, expected[2] - 1);
  EXPECT_GT(expected[2], expected[0]) << "the farther, the later";
}

TEST_F(ChickenToy, AChickClickedOnTheFloorGetsAHeartAndACluckAndThenStandsStill) {
  ChickenNonsense& t = wake(Point(500, 100));
  t.eggs.clear();
  MenuChicken& c = standingChick(100);
  // Gives the chick somewhere to walk, so that the click can be seen to cancel it; -1 means no
  // target.
  c.target = 300;
  frame();
  heard();
  app->particles.clear();
  const Point at(c.position.x + 8, c.position.y + 8);
  press(at);
  release(at);
  EXPECT_EQ(count<varnel::Particle_SS_Heart>(true), 1);
  // The draw 0 picks the first of the three clucks, and copy 1 is the one after the starting 0.
  EXPECT_EQ(heard(), Strings{"chicken1_1"});
  EXPECT_EQ(t.chickens[0].target, -1);
  EXPECT_EQ(t.chickens[0].movementTimer, 150) << "3 seconds with the draw 0";
  EXPECT_LT(t.chickens[0].speed.y, 0);
}

TEST_F(ChickenToy, AChickEatsASeedAtItsFeetAfterTwoSecondsAndGrowsAtTheThird) {
  ChickenNonsense& t = wake(Point(500, 100));
  t.eggs.clear();
  MenuChicken& c = standingChick(100);
  // The middle of the chick, 100 + 7 x 1.3 = 109.1. A seed is 16 pixels wide, so placing it 8 to
  // the left puts it centred beneath.
  const double feetX = c.position.x + 7 * c.size;
  t.seeds.push_back({Point(0, 0), 0, Point(feetX - 8, H - 16)});
  for (int i = 0; i < 99; ++i) frame();
  EXPECT_EQ(t.seeds.size(), 1u);
  EXPECT_EQ(t.chickens[0].eatTimer, 99);
  frame();
  EXPECT_TRUE(t.seeds.empty()) << "the timer passed 100 in the hundredth frame";
  EXPECT_EQ(t.chickens[0].seedsEaten, 1);

  // Held, it eats nothing.
  t.seeds.push_back({Point(0, 0), 0, Point(feetX - 8, H - 16)});
  t.chickens[0].dragging = true;
  t.chickens[0].eatTimer = 0;
  // The button is pressed again in each frame to keep the chick held; the eating time must not
  // begin although the seed lies at its feet.
  for (int i = 0; i < 3; ++i) {
    platform->mouseDown(feetX, H - 10);
    frame();
  }
  EXPECT_EQ(t.chickens[0].eatTimer, 0);
  platform->mouseUp(feetX, H - 10);
  frame();
  t.chickens[0].dragging = false;
  t.chickens[0].position = Point(100, H - 15 * 1.3);
  t.chickens[0].speed = Point(0, 0);

  // The seed it could not eat while held still lies there and becomes its third, the one that
  // makes it grow.
  t.chickens[0].seedsEaten = 2;
  app->particles.clear();
  for (int i = 0; i < 100; ++i) frame();
  EXPECT_TRUE(t.seeds.empty());
  EXPECT_EQ(count<varnel::Particle_SS_Grow>(), 5);
  EXPECT_EQ(t.chickens[0].size, 2);
  // Size 2 is wider, so x has to move left from 100 to 109.1 - 14 = 95.1; with x unchanged the
  // chick would jump sideways.
  EXPECT_NEAR(t.chickens[0].position.x + 7 * 2, feetX, 1e-9) << "grown about its middle";
}

TEST_F(ChickenToy, SeedTargetsLieNearTheFloorAndRightOfZero) {
  struct Case {
    double seedX, seedY;
    int32_t target;  // with the random draw 0, a walk target of 0
  };
  // The seed's x is cut to a whole number, so 300.7 gives 300. At 0.5 it becomes 0, which does not
  // count as a seed target, and a seed 31 above the lower edge is too high; both rows fall back to
  // the random walk.
  const Case cases[] = {{300, H - 16, 300}, {300.7, H - 20, 300}, {0.5, H - 16, 0}, {300, H - 31, 0}};
  for (const Case& k : cases) {
    ChickenNonsense& t = wake(Point(500, 100));
    t.eggs.clear();
    MenuChicken& c = standingChick(100);
    // Runs out in the next frame, which is when the chick picks its target.
    c.movementTimer = 1;
    t.seeds.push_back({Point(0, 0), 0, Point(k.seedX, k.seedY)});
    draws = {};
    frame();
    EXPECT_EQ(t.chickens[0].target, k.target) << k.seedX << " " << k.seedY;
  }
}

TEST_F(ChickenToy, WalkingPushesOnlyBeyondFivePixelsAndTurnsTheHeadToTheFront) {
  struct Case {
    double offset;
    bool pushed, direction;
  };
  // Within five pixels the chick counts as arrived and is not pushed; without that margin it could
  // swing around its target. At +6 it also turns to the right, at -6 it goes left.
  const Case cases[] = {{4, false, false}, {-4, false, false}, {6, true, true}, {-6, true, false}};
  for (const Case& k : cases) {
    ChickenNonsense& t = wake(Point(500, 100));
    t.eggs.clear();
    MenuChicken& c = standingChick(200);
    c.direction = false;
    // Starts turned back, so that the change of facing is what brings the head to the front.
    c.headFlipped = true;
    c.target = static_cast<int32_t>(200 + k.offset);
    frame();
    EXPECT_EQ(t.chickens[0].speed.x != 0, k.pushed) << k.offset;
    EXPECT_EQ(t.chickens[0].direction, k.direction) << k.offset;
    if (k.direction) {
      EXPECT_FALSE(t.chickens[0].headFlipped);
    }
  }
}

TEST_F(ChickenToy, AChickenThrownAtTheRightEdgeStopsSixteenPixelsASizeShort) {
  ChickenNonsense& t = wake(Point(500, 100));
  t.eggs.clear();
  MenuChicken& c = standingChick(W - 30);
  // One frame at 40 would carry the chick from 522 far past the limit of 552 - 16 x 1.3 = 531.2,
  // so it is set back to that limit.
  c.speed = Point(40, 0);
  frame();
  EXPECT_NEAR(t.chickens[0].position.x, W - 16 * 1.3, 1e-9);
  // The factors work out to -8 pixels a frame.
  EXPECT_NEAR(t.chickens[0].speed.x, -0.5 * 40 * 0.8 * 0.5, 1e-9) << "back at half speed (and the floor's halving)";
}

TEST_F(ChickenToy, AGrownChickenLaysOnlyOnceItsLastEggHasHatched) {
  ChickenNonsense& t = wake(Point(500, 100));
  t.eggs.clear();
  MenuChicken& c = standingChick(200);
  c.seedsEaten = 3;
  c.size = 2;
  c.position.y = H - 30;
  c.layTimer = 1;
  frame();
  ASSERT_EQ(t.eggs.size(), 1u);
  // The chicken remembers its egg by number, and this number is what holds up its countdown while
  // the egg exists.
  EXPECT_EQ(t.chickens[0].lastEgg, t.eggs[0].id);
  EXPECT_NEAR(t.eggs[0].speed.y, (-5 + 0.5) * 0.98, 1e-9) << "thrown up (after a frame of its flight)";
  EXPECT_NEAR(t.eggs[0].speed.x, -3 * 0.98, 1e-9) << "and backward";
  EXPECT_EQ(t.chickens[0].layTimer, 750);
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(t.chickens[0].layTimer, 750) << "no countdown while its egg is there";
  t.eggs.clear();
  // Stands in for hatching: once no egg with the remembered number is left, the countdown runs
  // again from the next frame.
  frame();
  EXPECT_EQ(t.chickens[0].layTimer, 749);
}

// --- its pictures ---

TEST_F(ChickenToy, SeedsChickensThenEggsAreDrawnWithTheHeadPlacedByFacingAndTurn) {
  struct Case {
    bool direction, headFlipped;
    double headX;  // times the size, from x
    bool bodyMirrored, headMirrored;
  };
  // The body is mirrored when the chicken faces right, the head when exactly one of the two flags
  // is set. The head's offset grows with the size: -2 at size 1.3 puts it at 200 - 2.6 = 197.4,
  // and 11 puts it at 214.3.
  const Case cases[] = {
      {false, false, -2, false, false}, {false, true, 0, false, true}, {true, false, 11, true, true}, {true, true, 9, true, false}};
  const std::vector<double> mirrored(quorant::Geom::flippedQuadUVs.begin(), quorant::Geom::flippedQuadUVs.end());
  for (const Case& k : cases) {
    ChickenNonsense& t = wake(Point(500, 100));
    restEgg(t.eggs[0]);
    t.seeds.push_back({Point(0, 0), 0.25, Point(30, H - 16)});
    MenuChicken& c = standingChick(200);
    c.direction = k.direction;
    c.headFlipped = k.headFlipped;
    // Tied to the turned head so that the same four cases cover both tints.
    c.golden = k.headFlipped;
    draws = {0.5, 0.5};  // the head keeps its turn
    frame();
    const quorant::QuadPoolEntity& pool = *t.entity;
    // A chicken takes two quads, its body and then its head, which with one seed and one egg makes
    // four; the slots read next rely on that order.
    ASSERT_EQ(pool.numQuads, 4);
    const auto seed = pool.quadAt(0), body = pool.quadAt(1), head = pool.quadAt(2), egg = pool.quadAt(3);
    EXPECT_EQ(seed->size.x, 16);
    EXPECT_GE(seed->position.y, H - 24);
    EXPECT_LE(seed->position.y, H - 16);
    EXPECT_EQ(body->texPosition.y, 182);
    EXPECT_NEAR(body->size.x, 14 * 1.3, 1e-4);
    EXPECT_NEAR(head->position.x, 200 + k.headX * 1.3, 1e-4);
    EXPECT_NEAR(head->position.y, H - 15 * 1.3 - 3 * 1.3, 1e-4);
    EXPECT_EQ(head->texPosition.x, 28);
    EXPECT_EQ(egg->position.x, 500);
    auto uvsOf = [&](int slot) {
      // A quad has six corners of two texture coordinates each, so slot 2 starts at value 24.
      return std::vector<double>(pool.uvs().begin() + slot * 12, pool.uvs().begin() + slot * 12 + 12);
    };
    EXPECT_EQ(uvsOf(1) == mirrored, k.bodyMirrored);
    EXPECT_EQ(uvsOf(2) == mirrored, k.headMirrored);
    for (int slot : {1, 2}) {
      EXPECT_EQ(pool.extraValues("texBlend")[slot * 6], 1);
      // Colour has four values a corner, 24 a quad. The second and third of the first corner are
      // lowered to 0.8 and 0.3 for a golden chicken and stay 1 for an ordinary one.
      EXPECT_FLOAT_EQ(pool.extraValues("color")[slot * 24 + 1], k.headFlipped ? 0.8 : 1);
      EXPECT_FLOAT_EQ(pool.extraValues("color")[slot * 24 + 2], k.headFlipped ? 0.3 : 1);
    }
    EXPECT_EQ(pool.extraValues("texBlend")[3 * 6], 0);
  }
}

TEST_F(ChickenToy, TheEntityIsMadeOnceAndACrackedEggShakesForTwentyFourFrames) {
  ChickenNonsense& t = wake(Point(100, 100));
  frame();
  // A second reference to the entity, kept so that the end of the test can tell whether later
  // frames replaced it.
  const auto entity = t.entity;
  ASSERT_NE(entity, nullptr);
  EXPECT_EQ(entity->layer, 42);
  restEgg(t.eggs[0]);
  // Counted down before the picture is drawn, so a value of 25 shows 24 shaken frames.
  t.eggs[0].crackAnimation = 25;
  int shaking = 0;
  for (int i = 0; i < 40; ++i) {
    draws = {0};  // a shake of a pixel to the left
    frame();
    // Half a pixel lies between no shake and a shake of one pixel, so rounding in the stored
    // position cannot change the count.
    if (std::abs(entity->quadAt(0)->position.x - t.eggs[0].position.x) > 0.5) ++shaking;
  }
  EXPECT_EQ(shaking, 24);
  EXPECT_EQ(t.entity, entity);
}

}  // namespace
