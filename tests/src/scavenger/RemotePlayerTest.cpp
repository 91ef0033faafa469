// Another member's figure in a hunt's world, drawn into a recording pool in place of the display's
// pool of all figures, with the engine tick scripted: how it follows the member's reports, its
// facing and death, when it shows, its leaving, and its drawing (the skin frame of each pose, the
// walks, the swing and the hand item, a failed skin, its block of quads, the cart poses' tilt and
// the name tag).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "quorant/Dyn.hpp"
#include "quorant/Matrix4.hpp"
#include "quorant/Point.hpp"
#include "quorant/Quorant.hpp"
#include "renderers/EntityPool.hpp"
#include "renderers/Item.hpp"
#include "renderers/Q_Base.hpp"
#include "scavenger/Entity_Mob_Scavenger.hpp"
#include "skins/SkinTextureManager.hpp"
#include "src/renderers/RecordingPool.hpp"
#include "src/scavenger/HuntViewFixture.hpp"
#include "ui/Console.hpp"
#include "world/World.hpp"

namespace {

using quorant::Dyn;
using varnel::Entity_Mob_Scavenger;
using varnel::ScavengerManager;

class RemotePlayer : public varnel_test::HuntViewFixture {
 protected:
  void SetUp() override {
    HuntViewFixture::SetUp();
    start({"dt"});
    played();
    pool = quorant::makeRef<varnel_test::RecordingMatrixPool>();
    view().scavengerPlayers = std::make_shared<varnel::EntityPool>("scavengerPlayers", pool, 1);
    bo = join("m2", "Bo");
    game->addScavengerMob(*bo);
    figure = bo->entity;
    game->camera = quorant::Point(0, 0);
    setTick(1000);
  }
  void TearDown() override {
    figure = nullptr;
    bo.reset();
    HuntViewFixture::TearDown();
  }

  static void setTick(uint32_t t) { quorant::Quorant::instance->tick = t; }
  varnel::Scavenger_Member::MobData& d() { return bo->mobData; }
  // A report of (x, y) with the speeds, `ago` ticks old.
  void report(double x, double y, double xSpeed = 0, double ySpeed = 0, uint32_t ago = 0) {
    d().x = x;
    d().y = y;
    d().xSpeed = xSpeed;
    d().ySpeed = ySpeed;
    d().lastTick = quorant::Quorant::instance->tick - ago;
  }
  // Frames as the display runs them: on a reference of their own.
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      const quorant::Ref<Entity_Mob_Scavenger> running = bo->entity;
      if (running) running->run();
    }
  }
  // The skin frame of the body quad's last write; -1 when it was last written empty.
  int bodyFrame() {
    const int32_t body = figure->quadPositions.front();
    for (auto it = pool->writes.rbegin(); it != pool->writes.rend(); ++it) {
      if (it->slot != body) continue;
      if (it->cw == 0) return -1;
      EXPECT_EQ(it->cw, 16);
      EXPECT_EQ(it->ch, 22);
      return static_cast<int>((it->cx - figure->skinTexture->rect.x) / 16);
    }
    return -2;
  }
  std::vector<int> frames(int count) {
    std::vector<int> seen;
    for (int i = 0; i < count; ++i) {
      step();
      seen.push_back(bodyFrame());
    }
    return seen;
  }
  // The stored corners of a slot: A, C, B, B, C, D.
  std::vector<double> corners(int32_t slot) const {
    const std::vector<double>& v = pool->vertices();
    return std::vector<double>(v.begin() + slot * 18, v.begin() + slot * 18 + 18);
  }
  // The turn of a slot's top edge (A to B), degrees.
  double edgeDegrees(int32_t slot) const {
    const std::vector<double> c = corners(slot);
    return std::atan2(c[7] - c[1], c[6] - c[0]) * 180 / std::numbers::pi;
  }
  static int count(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }

  quorant::Ref<varnel_test::RecordingMatrixPool> pool;
  std::shared_ptr<varnel::Scavenger_Member> bo;
  quorant::Ref<Entity_Mob_Scavenger> figure;
};

// [SECTION] the model

TEST_F(RemotePlayer, FollowsTheLastReportForUpToNineTicks) {
  // No report yet: the member record's first values, the frames taken from it.
  d().characterFrameNumber = 3;
  d().characterFrameTimer = 7;
  step();
  EXPECT_EQ(figure->xPos, 0);
  EXPECT_EQ(figure->yPos, 0);
  EXPECT_EQ(figure->currentFrame, 1);
  EXPECT_EQ(figure->frameNumber, 3);
  EXPECT_EQ(figure->frameTimer, 7);
  EXPECT_TRUE(figure->wasOnScreen);

  struct Case {
    const char* what;
    double x, y, xSpeed, ySpeed;
    uint32_t ago;
    double collideY;
    double expectX, expectY;
  };
  const Case cases[] = {
      {"3 ticks old", 5, 2, 6, 3, 3, 0, 5.6, 1.7},     {"12 ticks old: 2 ticks' worth", 5, 2, 6, 3, 12, 0, 5.4, 1.8},
      {"10 ticks old: none", 5, 2, 6, 3, 10, 0, 5, 2}, {"held at collideY", 0, 5.4, 0, 0, 0, 5, 0, 5},
      {"falling past it", 0, 5, 0, -3, 4, 5, 0, 5},    {"no limit at collideY 0", 0, 5.4, 0, 0, 0, 0, 0, 5.4},
  };
  for (const Case& c : cases) {
    report(c.x, c.y, c.xSpeed, c.ySpeed, c.ago);
    d().collideY = c.collideY;
    step();
    EXPECT_NEAR(figure->xPos, c.expectX, 1e-9) << c.what;
    EXPECT_NEAR(figure->yPos, c.expectY, 1e-9) << c.what;
    // Drawn one frame behind: where the previous frame left it.
    step();
    EXPECT_NEAR(figure->movieX, c.expectX, 1e-9) << c.what;
    EXPECT_NEAR(figure->movieY, c.expectY - 1.0 / 6, 1e-9) << c.what;
  }
  // After the first report the frames are the drawing's own.
  d().characterFrameNumber = 11;
  step();
  EXPECT_EQ(figure->frameNumber, 3);
}

TEST_F(RemotePlayer, FacesItsSpeedAndKeepsItAtRest) {
  const struct {
    double xSpeed;
    double scaleX;
  } cases[] = {{0, 1}, {-2, -1}, {0, -1}, {3, 1}, {0, 1}};
  for (const auto& c : cases) {
    report(0, 0, c.xSpeed);
    step();
    EXPECT_EQ(figure->scaleX, c.scaleX) << c.xSpeed;
  }
}

TEST_F(RemotePlayer, ADeadMemberTurnsRedAndTipsOverWithinFortyFrames) {
  report(0, 0);
  d().dead = 1;
  step();
  EXPECT_NEAR(figure->rotation, -90 * std::sqrt(1.0 / 40), 1e-9) << "about 14.23 degrees, facing right";
  EXPECT_EQ(figure->colorTransform, Entity_Mob_Scavenger::DYING_TINT);
  EXPECT_EQ(d().dead, 2);
  step(39);
  EXPECT_DOUBLE_EQ(figure->rotation, -90);
  step(5);
  EXPECT_DOUBLE_EQ(figure->rotation, -90) << "and stays there";
  EXPECT_EQ(d().dead, 46);
  // The tint and the tilt reach the body quad.
  const varnel_test::QuadWrite& body = pool->writes[pool->writes.size() - 2];
  ASSERT_EQ(body.slot, figure->quadPositions.front());
  EXPECT_EQ(std::vector<double>(body.color.begin(), body.color.begin() + 4), (std::vector<double>{1, 0.3, 0.3, 1}));
  // Facing left it tips the other way; alive again, upright and untinted.
  report(0, 0, -1);
  step();
  EXPECT_DOUBLE_EQ(figure->rotation, 90);
  d().dead = 0;
  step();
  EXPECT_EQ(figure->rotation, 0);
  EXPECT_EQ(figure->colorTransform, Entity_Mob_Scavenger::NO_TINT);
}

TEST_F(RemotePlayer, ShowsOnlyOnScreenInThePlayersSceneAndHidesItsQuadsOnce) {
  // In another scene: never drawn, even on screen, and held away until the next report.
  report(1, 1);
  d().dimension = 2;
  step();
  EXPECT_TRUE(pool->writes.empty());
  EXPECT_FALSE(figure->wasOnScreen);
  EXPECT_EQ(d().x, -1000);
  EXPECT_EQ(d().y, -1000);
  step();
  EXPECT_EQ(figure->xPos, -1000);

  // Drawn, then off the screen: its two quads collapsed on that frame only.
  report(1, 1);
  d().dimension = 1;
  step();
  ASSERT_EQ(figure->quadPositions.size(), 2u);
  pool->clearRecord();
  report(40, 1);
  step();
  ASSERT_EQ(pool->writes.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(pool->writes[i].slot, figure->quadPositions[i]);
    EXPECT_EQ(pool->writes[i].w, 0);
    EXPECT_EQ(pool->writes[i].h, 0);
  }
  EXPECT_EQ(d().x, -1000);
  pool->clearRecord();
  step(3);
  EXPECT_TRUE(pool->writes.empty()) << "staying off screen costs no quad work";
}

TEST_F(RemotePlayer, ALeaverPuffsAndGoesOnTheNextFrame) {
  // Leaving while it mines: the hand item goes with it.
  report(2, 3);
  bo->handItem = Dyn::array({Dyn("IronPickaxe"), Dyn(1), Dyn(0), Dyn::record()});
  d().characterCurrentFrame = 3;
  game->renderScavengerUI();
  std::vector<int32_t> quads = figure->quadPositions;
  ASSERT_EQ(quads.size(), 2u);
  const quorant::Ref<varnel::Item> hand = figure->characterHandItemRenderer;
  ASSERT_FALSE(hand->renderer->quadPositions.empty());
  quads.insert(quads.end(), hand->renderer->quadPositions.begin(), hand->renderer->quadPositions.end());
  forgetHeard();
  bo->removeOnGameOver = true;
  figure = nullptr;  // the display's references are all there is
  game->renderScavengerUI();
  EXPECT_FALSE(bo->entity);
  EXPECT_EQ(particles, std::vector<std::string>{"slime"});
  EXPECT_EQ(sounds, std::vector<std::string>{"scavengerPlayerLeft"});
  for (int32_t q : quads) EXPECT_TRUE(pool->isFree(q)) << q;
  pool->clearRecord();
  game->renderScavengerUI();
  EXPECT_TRUE(pool->writes.empty()) << "not run again";
}

TEST_F(RemotePlayer, ASecondFigureForTheMemberDestroysTheFirst) {
  report(2, 3);
  step();
  const std::vector<int32_t> quads = figure->quadPositions;
  game->addScavengerMob(*bo);
  ASSERT_NE(bo->entity, figure);
  EXPECT_TRUE(figure->quadPositions.empty());
  for (int32_t q : quads) EXPECT_TRUE(pool->isFree(q)) << q;
  step();
  EXPECT_EQ(bo->entity->quadPositions.size(), 2u);
  // The figures belong to their screen: when it goes, the member keeps none.
  figure = nullptr;
  game.reset();
  EXPECT_FALSE(bo->entity);
}

// [SECTION] the drawing

TEST_F(RemotePlayer, EachPoseShowsItsSkinFrame) {
  report(0, 0);
  const struct {
    int32_t pose;
    bool sneaking;
    int frame;
  } cases[] = {{1, false, 0},  {1, true, 6},   {4, false, 14}, {5, false, 8},
               {6, false, 15}, {7, false, 15}, {8, false, 16}, {9, false, 16}};
  for (const auto& c : cases) {
    d().characterCurrentFrame = c.pose;
    d().sneaking = c.sneaking;
    step();
    EXPECT_EQ(bodyFrame(), c.frame) << c.pose << (c.sneaking ? " sneaking" : "");
  }
}

TEST_F(RemotePlayer, AnUnknownPoseLeavesTheBodyAndPlacementsButShowsEveryPart) {
  // A fresh figure in pose 0: the block built, the body left empty.
  report(0, 0);
  d().characterCurrentFrame = 0;
  step();
  EXPECT_EQ(bodyFrame(), -1);
  // Sitting hides a leg and a boot; pose 10 then draws nothing new and shows them again.
  d().characterCurrentFrame = 6;
  step();
  EXPECT_TRUE(figure->armorOffsets[3].hide);
  pool->clearRecord();
  d().characterCurrentFrame = 10;
  step();
  EXPECT_EQ(bodyFrame(), -2) << "the body quad not written";
  EXPECT_FALSE(figure->armorOffsets[3].hide);
  EXPECT_FALSE(figure->armorOffsets[5].hide);
  EXPECT_EQ(figure->armorOffsets[2].x, -4.5) << "the sitting placement stays";
}

TEST_F(RemotePlayer, WalksSprintsAndSneakWalksInDrawnFrames) {
  report(0, 0);
  d().characterCurrentFrame = 2;
  std::vector<int> walk;
  for (int f = 1; f <= 4; ++f) walk.insert(walk.end(), 4, f);
  walk.insert(walk.end(), 6, 5);
  walk.push_back(1);
  EXPECT_EQ(frames(23), walk) << "22 frames, then over again";
  d().wasSprinting = true;
  EXPECT_EQ(frames(12), (std::vector<int>{1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 5, 5})) << "the counter restarts at 0";
  d().sneaking = true;
  std::vector<int> sneak(16, 6);
  sneak.insert(sneak.end(), 16, 7);
  EXPECT_EQ(frames(32), sneak);
  EXPECT_EQ(figure->armorOffsets[0].y, -33.6);
  EXPECT_EQ(figure->armorOffsets[4].x, -5.7);
  // A walk frame outside the seven columns places every part at 0.
  figure->frameTimer = -8;
  d().sneaking = false;
  d().wasSprinting = false;
  figure->walkAnimation = 0;
  step();
  EXPECT_EQ(figure->frameNumber, -1);
  for (const varnel::ArmorOffset& o : figure->armorOffsets) {
    EXPECT_EQ(o.y, 0);
    EXPECT_EQ(o.rotation, 0);
  }
}

TEST_F(RemotePlayer, MiningSwingsTheHandItemFromWhereTheTimerStands) {
  report(2, 3);
  bo->handItem = Dyn::array({Dyn("IronPickaxe"), Dyn(1), Dyn(0), Dyn::record()});
  d().characterCurrentFrame = 3;
  figure->frameTimer = 25;  // left from a sneak walk: not reset on entering the swing
  step();
  EXPECT_EQ(bodyFrame(), 15);
  EXPECT_EQ(figure->frameTimer, 6);
  EXPECT_TRUE(figure->handItemIsDisplaying);
  varnel::Q_Base& held = *figure->characterHandItemRenderer->renderer;
  ASSERT_FALSE(held.quadPositions.empty());
  const int32_t item = held.quadPositions.front();
  // Unturned, its centre at the body's feet.
  EXPECT_NEAR(edgeDegrees(item), 0, 1e-9);
  std::vector<double> c = corners(item);
  const quorant::Matrix4& m = figure->characterMatrix;
  const double fx = 8.0 / 30, fy = 22.0 / 30;
  EXPECT_NEAR((c[0] + c[15]) / 2, fx * m.values[0] + fy * m.values[4] + m.values[12], 1e-6);
  EXPECT_NEAR((c[1] + c[16]) / 2, fx * m.values[1] + fy * m.values[5] + m.values[13], 1e-6);
  // The next frame swings it: frame 10, turned 21.5 degrees.
  step();
  EXPECT_EQ(bodyFrame(), 10);
  EXPECT_NEAR(std::fabs(edgeDegrees(item)), 21.5, 1e-6);
  // Standing again: the item collapsed once, on the first frame.
  d().characterCurrentFrame = 1;
  step();
  EXPECT_FALSE(figure->handItemIsDisplaying);
  c = corners(item);
  for (size_t i = 3; i < 18; i += 3) {
    EXPECT_DOUBLE_EQ(c[i], c[0]);
    EXPECT_DOUBLE_EQ(c[i + 1], c[1]);
  }
  // An empty hand shows nothing while mining.
  bo->handItem = Dyn::array();
  d().characterCurrentFrame = 3;
  step();
  EXPECT_TRUE(figure->characterHandItemRenderer->renderer->quadPositions.empty());
}

TEST_F(RemotePlayer, AFailedSkinIsDrawnFromSlotOneWithOneLine) {
  varnel::SkinTextureManager& skins = *ScavengerManager::playerSkinsTexture;
  const_cast<varnel::SkinSlot*>(bo->skinSlot)->failed = true;
  report(0, 0);
  step(50);
  ASSERT_NE(figure->skinTexture, bo->skinSlot);
  EXPECT_EQ(figure->skinTexture->slotID, "1");
  EXPECT_FALSE(figure->skinTexture->failed) << "the built-in skin, put there at once, never fetched";
  EXPECT_TRUE(skins.slotIDExists("1"));
  EXPECT_EQ(pool->writes[pool->writes.size() - 2].cx, figure->skinTexture->rect.x);
  EXPECT_EQ(count(consoleLines(), "[INFO] Failed to load scavenger skin for m2"), 1) << "once, not per frame";
  // Mended, then failed again: one more line.
  const_cast<varnel::SkinSlot*>(bo->skinSlot)->failed = false;
  step();
  EXPECT_EQ(figure->skinTexture, bo->skinSlot);
  const_cast<varnel::SkinSlot*>(bo->skinSlot)->failed = true;
  step(3);
  EXPECT_EQ(count(consoleLines(), "[INFO] Failed to load scavenger skin for m2"), 2);
}

TEST_F(RemotePlayer, WithoutArmourItsBlockIsTwoQuadsLaidOutOnce) {
  report(0, 0);
  step(5);
  ASSERT_EQ(figure->quadPositions.size(), 2u);
  EXPECT_EQ(figure->quadPositions[1], figure->quadPositions[0] + 1);
  EXPECT_EQ(pool->reservations.front(), (varnel_test::RecordingPool::Reservation{2, 0}));
  int searches = 0;
  for (const auto& r : pool->reservations) searches += r.count == 2;
  EXPECT_EQ(searches, 1) << "the block stays put while the armour does not change";
  for (const quorant::Ref<varnel::Q_Base>& r : figure->armorRenderers) EXPECT_TRUE(r->quadPositions.empty());
  // The last quad is written empty every frame.
  EXPECT_EQ(pool->writes.back().slot, figure->quadPositions[1]);
  EXPECT_EQ(pool->writes.back().cw, 0);
}

TEST_F(RemotePlayer, TheCartSlopesTiltTheBodyBothWays) {
  report(0, 0);
  step();
  const double upright = edgeDegrees(figure->quadPositions.front());
  d().characterCurrentFrame = 8;
  step();
  const double a = edgeDegrees(figure->quadPositions.front()) - upright;
  d().characterCurrentFrame = 9;
  step();
  const double b = edgeDegrees(figure->quadPositions.front()) - upright;
  EXPECT_NEAR(std::fabs(a), 45, 1e-6);
  EXPECT_NEAR(b, -a, 1e-6);
}

TEST_F(RemotePlayer, TheNameTagShowsNearThePointerAndThePlayer) {
  report(0, 0);
  struct Case {
    const char* what;
    double pointerX, pointerY, playerX, playerY;
    bool named;
    bool shows;
  };
  const Case cases[] = {
      {"pointer on it, player near", 1.5, -1.5, 1, 0, true, true},
      {"pointer 2 blocks off", 2, 0, 1, 0, true, false},
      {"pointer 4 blocks from the player", 1, 0, 5, 0, true, false},
      {"pointer 3.9 from the player", 0, 1.9, 0, -2, true, true},
      {"no name", 0, 0, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    bo->username = c.named ? "Bo" : "";
    game->mouseWorldPosition = quorant::Point(c.pointerX, c.pointerY);
    world->worldX = c.playerX;
    world->worldY = c.playerY;
    step();
    EXPECT_EQ(figure->showNametag, c.shows) << c.what;
  }
  // Decided at the end of one drawing, drawn at the start of the next: the text and its shadow.
  bo->username = "Bo";
  game->mouseWorldPosition = quorant::Point(0, -1);
  world->worldX = 0;
  world->worldY = 0;
  step(2);
  EXPECT_EQ(textOf("nametagm2"), "Bo");
  EXPECT_EQ(textOf("nametagm2shadow"), "Bo");
  EXPECT_EQ(cached("nametagm2")->entity->layer, 1);
}

}  // namespace
