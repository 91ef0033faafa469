// Balloons: the hand balloon's checks and wear, the pull and the snap of a tied string, strings
// tied to mobs and fences, free flight and its pop, the pop's colours, and speeds from saves.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "blockdata/Colors.hpp"
#include "entities/Entity_Balloon.hpp"
#include "quorant/Random.hpp"
#include "src/app/GameFixture.hpp"
#include "world/World.hpp"

namespace {

using quorant::Dyn;
using varnel::Entity_Balloon;

// Each test works on a pair that shares one id: a record in world->balloons, which holds the
// state, and an Entity_Balloon view in world->entities, whose run() advances that record by a
// frame. Hand balloons go through runWorldLogic instead, which makes, updates and removes both
// halves. Sounds and mining particles reach the tests through the probes set in SetUp.
class Balloon : public varnel_test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    game->camera = quorant::Point(20, -14);
    game->zoom = 30;
    varnel::Game::soundProbe = [this](std::string_view name, double, double) { sounds.emplace_back(name); };
    varnel::Game::particleProbe = [this](std::string_view kind, varnel::ParticleSpan x, varnel::ParticleSpan y,
                                         const Dyn& options) {
      // Only the start of each span is kept, and particles of other kinds are ignored, so pops
      // holds the balloon's bursts alone.
      if (kind == "mining") pops.push_back({x.start, y.start, options});
    };
  }
  void TearDown() override {
    // The probes are static and capture this fixture, so they must be cleared before it is
    // destroyed.
    varnel::Game::soundProbe = nullptr;
    varnel::Game::particleProbe = nullptr;
    GameFixture::TearDown();
  }
  // A free balloon record of some life in the open air above the stone, and its view.
  Entity_Balloon& balloon(const std::string& id, double x, double y, Dyn extra = Dyn::record()) {
    // The string's end starts 3.5 blocks below the balloon, inside the four-block reach, so a
    // default balloon feels no pull.
    Dyn record = Dyn::record({{"x", x},
                              {"y", y},
                              {"speedX", 0},
                              {"speedY", 0},
                              {"stringX", x},
                              {"stringY", y + 3.5},
                              {"life", 5},
                              {"type", "white"}});
    // Extra fields overwrite the defaults, so a case can replace the life or the type as well as
    // add a tie or a timer.
    for (const std::string& key : extra.keys()) record.set(key, extra.get(key));
    world->balloons.set(id, record);
    // Tests reuse ids. With the old view dropped, entityLogic builds the returned one from the new
    // record.
    world->entities.remove(id);
    game->entityLogic("balloon", world->balloons, id);
    return view(id);
  }
  // The cast throws std::bad_cast if the id belongs to another kind of entity.
  Entity_Balloon& view(const std::string& id) {
    return dynamic_cast<Entity_Balloon&>(world->entities.get(id).object());
  }
  double field(const std::string& id, const char* key) { return world->balloons.get(id).get(key).asFloat(); }
  // The player holding a balloon item of a colour in slot 2, and the pass that makes its record.
  void holdBalloon(const char* colour = "red", int32_t damage = 3) {
    world->set_selectedInventoryItem(2);
    world->setInventoryItem(2, varnel::Game::item("bl", 1, Dyn(damage), Dyn::record({{"type", colour}})));
    game->runWorldLogic();
  }
  int popSounds() const {
    int n = 0;
    // Pop sounds carry a number after the word, as in "balloon3", so the prefix is matched and
    // each match adds one.
    for (const std::string& s : sounds) n += s.starts_with("balloon");
    return n;
  }

  struct Pop {
    double x, y;
    Dyn options;
  };
  std::vector<std::string> sounds;
  std::vector<Pop> pops;
};

TEST_F(Balloon, AHandBalloonGoesSilentlyWhenItsSlotNoLongerHoldsIt) {
  struct Case {
    const char* why;
    void (*change)(varnel::World&);
  } const cases[] = {
      {"another slot", [](varnel::World& w) { w.set_selectedInventoryItem(3); }},
      {"another item", [](varnel::World& w) { w.setInventoryItem(2, varnel::Game::item("dt", 1)); }},
      {"more worn", [](varnel::World& w) { w.setInventoryItemDamage(2, 6); }},
      {"another colour",
       [](varnel::World& w) {
         w.setInventoryItem(2, varnel::Game::item("bl", 1, Dyn(3), Dyn::record({{"type", "blue"}})));
       }},
  };
  for (const Case& c : cases) {
    world->balloons = Dyn::map();
    holdBalloon();
    // Without this the absence checks below would pass even if no hand balloon had ever been made.
    ASSERT_TRUE(world->entities.has("Hand2Ofchar")) << c.why;
    c.change(*world);
    game->runWorldLogic();
    EXPECT_FALSE(world->balloons.has("Hand2Ofchar")) << c.why;
    EXPECT_FALSE(world->entities.has("Hand2Ofchar")) << c.why;
    // Neither list is cleared between cases, so one pop in an earlier case would fail the later
    // ones too.
    EXPECT_EQ(popSounds(), 0) << c.why;
    EXPECT_TRUE(pops.empty()) << c.why;
  }
}

TEST_F(Balloon, AHandBalloonWearsItsItemAsItsLifeGoes) {
  holdBalloon("red", 3);
  EXPECT_EQ(world->getInventoryItemDamage(2), 3);
  // get() hands back the record itself, so set() changes the world's balloon. The next pass
  // carries life over to the item: a life of 4 becomes a wear of 6, the two adding up to 10.
  world->balloons.get("Hand2Ofchar").set("life", Dyn(4));
  game->runWorldLogic();
  EXPECT_EQ(world->getInventoryItemDamage(2), 6);
  // Its life spent, it pops and the item goes.
  world->balloons.get("Hand2Ofchar").set("life", Dyn(0));
  game->runWorldLogic();
  EXPECT_FALSE(world->balloons.has("Hand2Ofchar"));
  EXPECT_EQ(popSounds(), 1);
  EXPECT_EQ(world->inventoryItem(2).get(0).toString(), "air");
}

TEST_F(Balloon, ATiedStringPullsItBackBeyondFourBlocksAndSnapsBeyondEight) {
  // Tied to a fence, five blocks straight over it: half the excess back at once, and speed down.
  world->setFG(20, 10, "fnc");
  const Dyn tie = Dyn::record({{"attached", Dyn::record({{"type", "block"}, {"x", 20}, {"y", 10}})}});
  balloon("b", 20.5, -11 - 5, tie).run();
  const double speedY = field("b", "speedY");
  EXPECT_GT(speedY, 0) << "toward the string's reach";
  // The string is 5 blocks long, 1 over its reach of 4. Half of that, 0.5, is taken back at once,
  // from -16 to -15.5, and the frame's own step of speedY / 30 comes on top.
  EXPECT_NEAR(field("b", "y"), -16 + 0.5 + speedY / 30, 1e-9);
  EXPECT_DOUBLE_EQ(field("b", "stringX"), 20.5) << "the middle of the fence's column";
  // Rows count upward while y grows downward, so the top of row 10 lies at -(10 + 1) = -11.
  EXPECT_DOUBLE_EQ(field("b", "stringY"), -11) << "the top of its cell";

  // A hand balloon carried more than 8 blocks from the hand: the item is gone from the hotbar and
  // the balloon flies on free under a key of its own.
  holdBalloon();
  world->balloons.get("Hand2Ofchar").set("x", Dyn(world->worldX + 9));
  game->runWorldLogic();
  EXPECT_FALSE(world->balloons.has("Hand2Ofchar"));
  EXPECT_EQ(world->inventoryItem(2).get(0).toString(), "air");
  // The freed balloon's key is not known beforehand, so it is found as the one that is not "b". If
  // there is none, the string stays empty and the prefix check fails.
  std::string free;
  for (const std::string& key : world->balloons.keys())
    if (key != "b") free = key;
  ASSERT_TRUE(free.starts_with("balloon")) << free;
  EXPECT_TRUE(world->balloons.get(free).get("attached").isNull());
  EXPECT_TRUE(world->balloons.get(free).get("inventory").isNull());
  EXPECT_EQ(popSounds(), 0);
  game->runWorldLogic();
  EXPECT_TRUE(world->entities.has(free)) << "the next pass gives it a view";
}

TEST_F(Balloon, AStringTiedToAMobHangsAtItsBackAndAMinedFenceLetsGo) {
  struct Case {
    Dyn direction;
    // Only direction 1 puts the string on the right; 0 counts as facing left, like -1.
    double side;
  } const cases[] = {{Dyn(1), 10}, {Dyn(-1), -10}, {Dyn(0), -10}};
  for (const Case& c : cases) {
    world->mobs.set("pig", Dyn::record({{"type", "pig"},
                                        {"x", 12.0},
                                        {"y", -10.0},
                                        {"speedX", 1.5},
                                        {"speedY", 0.6},
                                        {"direction", c.direction}}));
    balloon("m", 12, -13, Dyn::record({{"attached", Dyn::record({{"type", "mob"}, {"id", "pig"}})}})).run();
    // Offset and speed are both divided by 30. Direction 1 gives 12 + 11.5 / 30, about 12.383, and
    // direction -1 gives 12 - 8.5 / 30, about 11.717.
    EXPECT_NEAR(field("m", "stringX"), 12 + (c.side + 1.5) / 30, 1e-12) << c.direction.toString();
    EXPECT_NEAR(field("m", "stringY"), -10 + 0.6 / 30 - 1, 1e-12);
  }
  // The mob gone, the string is let go.
  world->mobs.remove("pig");
  view("m").run();
  EXPECT_TRUE(world->balloons.get("m").get("attached").isNull());

  world->setFG(25, 10, "nfnc");
  Entity_Balloon& tied =
      balloon("f", 25.5, -13, Dyn::record({{"attached", Dyn::record({{"type", "block"}, {"x", 25}, {"y", 10}})}}));
  tied.run();
  // The tie must hold while the fence stands, or the release after mining would prove nothing.
  EXPECT_FALSE(world->balloons.get("f").get("attached").isNull());
  world->setFG(25, 10, "air");
  tied.run();
  EXPECT_TRUE(world->balloons.get("f").get("attached").isNull());
  // From the frame after, its string trails below it.
  const double stringY = field("f", "stringY");
  tied.run();
  // y grows downward, so a larger stringY is a lower string end.
  EXPECT_GT(field("f", "stringY"), stringY);
}

TEST_F(Balloon, AFreeBalloonPopsInItsFrameAfterFpsTimes30ButNotAgainstACeiling) {
  const int32_t longest = static_cast<int32_t>(varnel::Game::get_fps() * 30);
  // The first run brings the timer to exactly the limit, which is still allowed; the second goes
  // one past it and pops.
  Entity_Balloon& open = balloon("open", 15.5, -16, Dyn::record({{"flightTimer", longest - 1}}));
  open.run();
  EXPECT_TRUE(world->balloons.has("open")) << "at fps x 30 it still flies";
  // A fixed draw makes the choice of pop sound predictable, here "balloon3".
  quorant::Random::setSource([] { return 0.6; });
  open.run();
  EXPECT_FALSE(world->balloons.has("open"));
  EXPECT_EQ(sounds, (std::vector<std::string>{"balloon3"}));

  // Pressed against a ceiling the clock stands at 0.
  world->setFG(25, 16, "r");
  // Row 16 spans y from -17 to -16, so the balloon sits just under the block. Its timer starts 100
  // past the limit and would pop it at once if the ceiling did not reset it.
  Entity_Balloon& held = balloon("held", 25.5, -15.7, Dyn::record({{"flightTimer", longest + 100}}));
  for (int frame = 0; frame < 5; ++frame) held.run();
  EXPECT_TRUE(world->balloons.has("held"));
  EXPECT_EQ(field("held", "flightTimer"), 0);
}

TEST_F(Balloon, APopShowsTheBalloonsColourWhereItMovedTo) {
  // The expected values come from the game's own table, so the test checks the lookup and its
  // fallback, not particular shades.
  const auto rgbOf = [](const char* colour) {
    const Dyn c = varnel::Colors::colors.get(colour);
    return std::vector<double>{c.get("r").asFloat(), c.get("g").asFloat(), c.get("b").asFloat()};
  };
  struct Case {
    const char* type;
    std::vector<double> rgb;
  } const cases[] = {
      {"red", rgbOf("red")}, {"ghast", rgbOf("white")}, {"plaid", rgbOf("white")},  // a colour the table lacks is white
  };
  for (const Case& c : cases) {
    pops.clear();
    // A life of 0 makes it pop in its first frame, while speedX 6 moves it far enough to tell the
    // old place from the new.
    Entity_Balloon& b = balloon("b", 15.5, -16, Dyn::record({{"type", c.type}, {"life", 0}, {"speedX", 6}}));
    const double before = field("b", "x");
    // The pop takes the record out of the map, but this handle keeps it readable, with the
    // position it had reached.
    Dyn record = world->balloons.get("b");
    b.run();
    ASSERT_EQ(pops.size(), 1u) << c.type;
    EXPECT_GT(record.get("x").asFloat(), before) << "it moved first";
    EXPECT_DOUBLE_EQ(pops[0].x, record.get("x").asFloat() - 1.0 / 3);
    const Dyn rgb = pops[0].options.get("color");
    ASSERT_TRUE(rgb.isArray()) << c.type;
    for (int32_t i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(rgb.get(i).asFloat(), c.rgb[static_cast<size_t>(i)]) << c.type;
  }
  EXPECT_FALSE(world->entities.has("b"));
}

TEST_F(Balloon, SavedSpeedsThatAreNoNumberOrHugeNeitherHangNorBreakIt) {
  // Added to a position, either value would make it non-finite for good, so the coordinates are
  // checked as well as the speed.
  Entity_Balloon& broken = balloon("nan", 15.5, -16, Dyn::record({{"speedX", std::nan("")}, {"speedY", INFINITY}}));
  broken.run();
  EXPECT_TRUE(std::isfinite(field("nan", "x")));
  EXPECT_TRUE(std::isfinite(field("nan", "y")));
  EXPECT_TRUE(std::isfinite(field("nan", "speedX")));

  Entity_Balloon& huge = balloon("huge", 25.5, -16, Dyn::record({{"speedX", 1e300}}));
  huge.run();  // returns: the sub-steps are capped
  // The cap must shorten the move, not cancel it: the balloon still goes right.
  EXPECT_GT(field("huge", "x"), 25.5);
}

}  // namespace
