// The hunt display's frame: a find's flash, check mark and darkening; the timer's text, size,
// place and colour with the end sound; the heartbeat's period; the slot tooltips; the hand-over
// to the celebration; and nothing at all without the player's own member.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/Main.hpp"
#include "quorant/BitmapFont.hpp"
#include "quorant/Color.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Entity.hpp"
#include "quorant/Scene.hpp"
#include "scavenger/Scavenger_Item.hpp"
#include "src/scavenger/HuntViewFixture.hpp"
#include "ui/Fonts.hpp"
#include "world/World.hpp"

namespace {

using quorant::Dyn;
using varnel::ScavengerManager;

class HuntFrame : public varnel_test::HuntViewFixture {};

TEST_F(HuntFrame, AFindFlashesThenShowsItsCheckMarkAndDarkens) {
  start({"dt", "r"});
  played();
  find(*me, 0);
  const double found = wall;
  struct Case {
    double t;
    double red, alpha;      // the overlay's offset
    double checkW, checkH;  // the check mark's size
  };
  const Case cases[] = {
      {0.25, 1, 0.5, 0, 0}, {1, 0, 0, 0, 0}, {1.25, 0, 0, 9, 8}, {1.75, 0, 0.25, 19, 16}, {3, 0, 0.5, 19, 16}};
  for (const Case& c : cases) {
    wall = found + c.t * 1000;
    game->renderScavengerUI();
    const auto top = used(*view().scavengerUITopEntity);
    ASSERT_EQ(top.size(), 2u) << c.t << ": the overlay and the check mark of the one find";
    EXPECT_EQ(view().scavengerUITopEntity->extraValues("colorOffset")[0], c.red) << c.t;
    EXPECT_NEAR(offsetAlpha(*view().scavengerUITopEntity, 0), c.alpha, 1e-12) << c.t;
    EXPECT_EQ(top[0].size.x, 28) << c.t;
    EXPECT_EQ(top[1].size.x, c.checkW) << c.t;
    EXPECT_EQ(top[1].size.y, c.checkH) << c.t;
  }
  // Settled: 4 pixels below the risen slot's centre (262, 7).
  EXPECT_DOUBLE_EQ(used(*view().scavengerUITopEntity)[1].position.x, 262 - 9.5);
  EXPECT_DOUBLE_EQ(used(*view().scavengerUITopEntity)[1].position.y, 7 - 8 + 8 - 4);
  // The strip, its line and the two slots.
  const auto strip = used(*view().scavengerUIBackdropEntity);
  ASSERT_GE(strip.size(), 2u);
  EXPECT_EQ(strip[0].size.x, 552);
  EXPECT_EQ(strip[0].size.y, 48);
  EXPECT_EQ(strip[1].position.y, 48);
  EXPECT_NEAR(offsetAlpha(*view().scavengerUIBackdropEntity, 0), 0.2, 1e-12);
  const auto slots = used(*view().scavengerUIEntity);
  ASSERT_EQ(slots.size(), 2u);
  EXPECT_EQ(slots[1].position.x, 290 - 14);
  EXPECT_EQ(slots[1].texPosition.x, 128);
  // The ring of twelve sparks came once, on the find's first frame.
  EXPECT_EQ(sparks().size(), 12u);
}

TEST_F(HuntFrame, TheTimerGrowsMovesAndPulsesRedNearTheEndAndSoundsOnce) {
  start({"dt"});
  played();
  const double fh = varnel::Fonts::get_volter()->height;
  struct Case {
    double left;
    std::string text;
    double scale;
    bool centred;  // on (68, 28), else its corner at (5, 7)
  };
  const Case cases[] = {{125, "2m 5s", 3, false},
                        {45, "45s", 3, false},
                        {31, "31s", 3.5, false},
                        {30, "30s", 4, true},
                        {5.05, "6s", 4, true}};
  for (const Case& c : cases) {
    secondsLeft(c.left);
    game->renderScavengerUI();
    EXPECT_EQ(textOf("scavengerTimer"), c.text) << c.left;
    auto& shadow = *cached("scavengerTimerShadow")->entity;
    EXPECT_NEAR(shadow.transform.values[0], c.scale, 1e-9) << c.left;
    if (c.centred) {
      EXPECT_NEAR(shadow.transform.values[12], 68 - shadow.calculatedWidth / 2.0 * c.scale, 1e-9) << c.left;
      EXPECT_NEAR(shadow.transform.values[13], 28 - fh / 2 * c.scale, 1e-9) << c.left;
    } else if (c.scale == 3) {
      EXPECT_NEAR(shadow.transform.values[12], 5, 1e-9) << c.left;
      EXPECT_NEAR(shadow.transform.values[13], 7, 1e-9) << c.left;
    }
    // The text lies one scaled pixel above its shadow.
    EXPECT_NEAR(cached("scavengerTimer")->entity->transform.values[13], shadow.transform.values[13] - c.scale, 1e-9);
    EXPECT_EQ(cached("scavengerTimer")->color.get_hex(), 0xFFFFFFFFu) << c.left << ": white between the beats";
  }
  // Half a second into a beat the timer is larger and red.
  secondsLeft(5.55);
  game->renderScavengerUI();
  EXPECT_GT(cached("scavengerTimerShadow")->entity->transform.values[0], 4.1);
  EXPECT_EQ(cached("scavengerTimer")->color.get_r(), 255);
  EXPECT_LT(cached("scavengerTimer")->color.get_g(), 230);

  // "scavengerEnd_0" once, from 10 seconds left; once the end time is gone the timer reads 0s.
  start({"dt"});
  played();
  auto ends = [&] {
    int n = 0;
    for (const std::string& name : partySoundNames()) n += name == "scavengerEnd_0";
    return n;
  };
  for (const auto& [left, count] : {std::pair{10.5, 0}, {10.0, 1}, {9.0, 1}, {3.0, 1}}) {
    secondsLeft(left);
    game->renderScavengerUI();
    EXPECT_EQ(ends(), count) << left;
  }
  ScavengerManager::endTime.reset();
  game->renderScavengerUI();
  EXPECT_EQ(textOf("scavengerTimer"), "0s");
}

TEST_F(HuntFrame, TheHeartbeatGoesOutEverySecondFrameOrEveryHalfSecondWhenAlone) {
  start({"dt"});
  played();
  struct Case {
    int32_t lastSeen;  // as the client keeps it
    uint32_t from, to;
    size_t sent;
    const char* mode;
  };
  const Case cases[] = {
      {100, 100, 104, 3, "game"},     // others report: ticks 100, 102, 104
      {49, 100, 150, 3, "game"},      // silent for more than a second: 100, 125, 150
      {-6, 4, 7, 2, "game"},          // the tick wrapped past 2^32 - 6: 10 ticks ago
      {100, 100, 104, 0, "respawn"},  // never on the respawn screen
  };
  for (const Case& c : cases) {
    tap->texts.clear();
    ScavengerManager::lastSeenSomeone = c.lastSeen;
    app->frame = c.mode;
    for (uint32_t tick = c.from; tick <= c.to; ++tick) {
      app->tick = tick;
      game->renderScavengerUI();
    }
    EXPECT_EQ(heartbeats().size(), c.sent) << c.lastSeen << " " << c.mode;
  }
  app->frame = "game";
  tap->texts.clear();
  app->tick = 0;
  world->xSpeed = 1.234;
  game->renderScavengerUI();
  ASSERT_EQ(heartbeats().size(), 1u);
  EXPECT_EQ(heartbeats()[0], "hb20.5;-10;1.23;0;1;0;0;0;0;0;1;0");
}

TEST_F(HuntFrame, CollideYIsTheFirstBlockMetAlongTheMotionToTheHalfBlock) {
  start({"dt"});
  played();
  app->tick = 0;
  auto collideY = [&] {
    tap->texts.clear();
    game->renderScavengerUI();
    const std::string hb = heartbeats().at(0);
    size_t at = 0;
    for (int field = 0; field < 9; ++field) at = hb.find(';', at) + 1;
    return hb.substr(at, hb.find(';', at) - at);
  };
  struct Case {
    double y, ySpeed;
    const char* collideY;
  };
  // The stone's surface lies at y -10, the player 3.2 above it.
  const Case cases[] = {
      {-13.2, -30, "-9"},    // probes a block apart: the first in stone is -9.2, to the half block -9
      {-13.2, -15, "-9.5"},  // half a block apart: -9.7
      {-13.2, -9, "0"},      // a third of a block apart: ten steps end at -10.2, in the air
      {-13.2, 0, "0"},       // not moving that way
      {-13.2, 30, "0"},
  };
  for (const Case& c : cases) {
    world->worldY = c.y;
    world->ySpeed = c.ySpeed;
    EXPECT_EQ(collideY(), c.collideY) << c.y << " " << c.ySpeed;
  }
}

TEST_F(HuntFrame, SlotTooltipsShowTheFindTheHintAndGridOrTheSecretsReveal) {
  start({"dt", "r", ""});
  Dyn recipe = Dyn::array({Dyn("dt"), Dyn(), Dyn(), Dyn(), Dyn::array({Dyn("r"), Dyn(1), Dyn(0), Dyn::record()})});
  ScavengerManager::items[1]->tooltipData.t = "Two of these";
  ScavengerManager::items[1]->tooltipData.sc = recipe;
  ScavengerManager::secondsFromEndToReveal = 60;
  find(*me, 0, 30);
  // During the sequence no tooltip shows.
  view().secondsSinceAnimationStart = 9;
  view().secondsUntilAnimationEnd = 0.5;
  pointer(240, 10);
  game->renderScavengerUI();
  EXPECT_EQ(cached("bottomTooltip"), nullptr);

  played();
  struct Case {
    double x;
    std::string title, line;
  };
  const Case cases[] = {{240, game->getItemName(ScavengerManager::items[0]->item), "Found for 30 points."},
                        {268, game->getItemName(ScavengerManager::items[1]->item), "Two of these"},
                        {300, "Secret item", "Reveals in 1m 30s."}};
  for (const Case& c : cases) {
    secondsLeft(150);
    pointer(c.x, 10);
    game->renderScavengerUI();
    EXPECT_EQ(textOf("bottomTooltip"), c.title) << c.x;
    EXPECT_EQ(textOf("bottomTooltipSmall"), c.line) << c.x;
    if (c.x == 268) {
      EXPECT_TRUE(game->tooltips.lastTooltipRecipeShown.same(recipe)) << "the hint's small grid";
    }
  }
  // A found secret shows its points; one without points shows "null".
  me->addItemFromPacket(varnel::ScavengerWire::FoundRecord{2, std::nullopt, 0});
  game->renderScavengerUI();
  EXPECT_EQ(textOf("bottomTooltipSmall"), "Found for null points.");
}

TEST_F(HuntFrame, TheCelebrationStartsOnTheLastFindAndNeverWithoutItems) {
  start({"dt", "r"});
  played();
  find(*me, 0);
  game->renderScavengerUI();
  EXPECT_FALSE(view().scavengerWinPlayerEntity);
  find(*me, 1);
  game->renderScavengerUI();
  EXPECT_TRUE(view().scavengerWinPlayerEntity);
  EXPECT_EQ(partySoundNames().back(), "scavengerWin_0");

  me->itemsFound.clear();
  me->isItemFound.clear();
  start({});
  played();
  game->renderScavengerUI();
  EXPECT_FALSE(view().scavengerWinPlayerEntity);
}

TEST_F(HuntFrame, WithoutThePlayersMemberNothingIsDrawnOrSent) {
  start({"dt"});
  played();
  ScavengerManager::userMember = nullptr;
  app->tick = 0;
  game->renderScavengerUI();
  EXPECT_TRUE(used(*view().scavengerUIBackdropEntity).empty());
  EXPECT_TRUE(heartbeats().empty());
}

TEST_F(HuntFrame, TheOtherPlayersSceneFollowsTheScreensSize) {
  start({"dt"});
  ASSERT_TRUE(view().scavengerPlayersScene);
  EXPECT_EQ(view().scavengerPlayersScene->get_width(), 552);
  const quorant::Ref<quorant::Entity> before = view().scavengerPlayersEntity;
  game->scene->setup2D(640, 480, quorant::Color::clear);
  view().renderPlayers();
  EXPECT_EQ(view().scavengerPlayersScene->get_width(), 640);
  EXPECT_EQ(view().scavengerPlayersScene->get_height(), 480);
  EXPECT_NE(view().scavengerPlayersEntity, before) << "a picture of the scene at its new size";
  EXPECT_EQ(view().scavengerPlayersEntity->layer, 0);
  game->scene->setup2D(552, 414, quorant::Color::clear);
}

}  // namespace
