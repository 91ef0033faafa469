// Lightning: where a strike aims and starts, its frames, the thunder, the player thrown and hurt,
// mobs hurt or marked for their change, a search that finds nothing, the bolt's line, and a
// branching that always ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "entities/Entity_Lightning.hpp"
#include "entities/Entity_Mob.hpp"
#include "quorant/Color.hpp"
#include "quorant/ImageVector.hpp"
#include "quorant/Point.hpp"
#include "render/Clouds.hpp"
#include "src/entities/HeardGameFixture.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace {

using quorant::Dyn;
using varnel::Entity_Lightning;
using varnel::Game;

class Lightning : public varnel_test::HeardGameFixture {
 protected:
  void SetUp() override {
    HeardGameFixture::SetUp();
    ASSERT_TRUE(game->sky.clouds);
    // The clouds 28 rows up: a searched bolt starts at row 30.
    game->sky.clouds->y = -28;
    varnel_test::fixRandom(0.5);
  }
  quorant::Ref<Entity_Lightning> strike() { return game->newLightning(); }
  std::string mob(const char* kind, double x, double y) {
    std::string id = varnel::Entity_Mob::spawnMob(*game, kind, x, y);
    game->entityLogicMob(id);
    return id;
  }
};

TEST_F(Lightning, AnAimedStrikeStartsTenRowsUpOrAboveTheCloudsAndEndsOnTheRowBelow) {
  struct Case {
    int32_t x, y;
    int32_t startY, endY;
  };
  const Case cases[] = {
      {10, 20, 30, 19},
      {10, 25, 35, 24},
      {3, INT32_MAX, INT32_MAX, INT32_MAX - 1},
      {3, INT32_MIN, 30, INT32_MIN},
  };
  for (const Case& c : cases) {
    quorant::Ref<Entity_Lightning> s = strike();
    s->doAt(c.x, c.y);
    EXPECT_EQ(s->startX, c.x);
    EXPECT_EQ(s->endX, c.x);
    EXPECT_EQ(s->startY, c.startY) << c.y;
    EXPECT_EQ(s->endY, c.endY) << c.y;
    EXPECT_TRUE(s->explicitPosition);
    EXPECT_TRUE(s->playing);
    EXPECT_EQ(s->currentFrame, 3) << "it strikes on the next run";
  }
}

TEST_F(Lightning, TheBoltShowsOnFramesThreeToFourSevenToTwelveAndTheStrikeEndsAtFifteen) {
  quorant::Ref<Entity_Lightning> s = strike();
  s->doAt(10, 10);
  std::string shown;
  while (world->entities.has(s->id)) {
    const int32_t frame = s->currentFrame;
    s->run();
    if (world->entities.has(s->id)) shown += quorant::cat(frame, s->graphicOps.empty() ? "-" : "B", " ");
  }
  EXPECT_EQ(shown, "3B 4B 5- 6- 7B 8B 9B 10B 11B 12B 13- 14- ");
  EXPECT_EQ(s->currentFrame, 15);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "boom"), 1);
}

TEST_F(Lightning, ThePlayerBesideTheTargetIsThrownUpAndAwayAndHurtButNoSpectator) {
  struct Case {
    double worldX;
    int32_t mode;
    bool hit;
    double xSpeed;
  };
  const Case cases[] = {
      {10.5, 0, true, -10}, {8.5, 0, true, 10}, {10, 0, true, 0}, {12, 0, false, 0}, {10.5, 3, false, 0},
  };
  for (const Case& c : cases) {
    particles.clear();
    world->worldX = c.worldX;
    world->worldY = -10;
    world->xSpeed = 0;
    world->ySpeed = 0;
    world->health = 20;
    world->gamemode = c.mode;
    quorant::Ref<Entity_Lightning> s = strike();
    s->doAt(10, 10);
    s->run();
    EXPECT_EQ(world->health, c.hit ? 15 : 20) << c.worldX << " mode " << c.mode;
    EXPECT_DOUBLE_EQ(world->xSpeed, c.xSpeed) << c.worldX;
    EXPECT_DOUBLE_EQ(world->ySpeed, c.hit ? 10 : 0);
    EXPECT_DOUBLE_EQ(world->worldY, c.hit ? -10 - 1.0 / 3 : -10);
    EXPECT_EQ(particles, c.hit ? std::vector<std::string>{"smoke2"} : std::vector<std::string>{});
  }
}

TEST_F(Lightning, StruckPigsAndCreepersAreMarkedUnhurtAndOtherMobsTakeFive) {
  world->worldX = 30;
  const std::string pig = mob("pig", 10.5, -10);
  const std::string creeper = mob("creeper", 9.5, -10);
  const std::string zombie = mob("zombie", 11.5, -10);
  const std::string far = mob("zombie", 12.5, -10);
  const double before = varnel::MobRecord(world->mobs.get(zombie)).health();
  quorant::Ref<Entity_Lightning> s = strike();
  s->doAt(10, 10);
  s->run();
  EXPECT_TRUE(game->transformMobs.count(pig));
  EXPECT_TRUE(game->transformMobs.count(creeper));
  EXPECT_FALSE(game->transformMobs.count(zombie));
  EXPECT_DOUBLE_EQ(varnel::MobRecord(world->mobs.get(zombie)).health(), before - 5);
  EXPECT_DOUBLE_EQ(varnel::MobRecord(world->mobs.get(far)).health(), before);
  EXPECT_EQ(particles, std::vector<std::string>{"smoke2"}) << "only the zombie smokes";
}

TEST_F(Lightning, APlayedStrikeSearchesBelowTheCloudsAndEndsQuietlyWhenItFindsNothing) {
  // Draws of 0.95: the bolt ten columns right of the player, away from it.
  varnel_test::fixRandom(0.95);
  world->worldX = 15.5;
  quorant::Ref<Entity_Lightning> found = strike();
  found->play();
  EXPECT_EQ(found->currentFrame, 1);
  found->run();
  found->run();
  EXPECT_TRUE(sounds.empty()) << "the strike comes on frame 3";
  found->run();
  // The player's column 15, minus 9, plus int(0.95 x 20); the stone's top row is 9.
  EXPECT_EQ(found->startX, 25);
  EXPECT_EQ(found->startY, 30);
  EXPECT_EQ(found->endY, 9);
  // Its start row was still 0 when the close thunder was asked about: the player stands above.
  EXPECT_EQ(sounds, std::vector<std::string>{"boom"});
  EXPECT_FALSE(found->graphicOps.empty());

  // Clouds so high that 41 rows down stay in the air: four columns tried, then it ends.
  sounds.clear();
  game->sky.clouds->y = -98;
  quorant::Ref<Entity_Lightning> lost = strike();
  lost->gotoAndPlay(2);
  EXPECT_EQ(lost->currentFrame, 3);
  lost->run();
  EXPECT_FALSE(world->entities.has(lost->id));
  EXPECT_TRUE(lost->graphicOps.empty());
  EXPECT_TRUE(sounds.empty());
  // An aimed strike above the player thunders close by.
  quorant::Ref<Entity_Lightning> aimed = strike();
  aimed->doAt(10, 10);
  aimed->run();
  EXPECT_EQ(sounds, (std::vector<std::string>{"closeThunder4", "boom"}));
}

TEST_F(Lightning, TheBoltIsAThreePixelPaleGreenLineAndEachOfItsBoltsDiffers) {
  ASSERT_TRUE(game->worldView.vectorRenderer);
  quorant::ImageVector& canvas = *game->worldView.vectorRenderer;
  canvas.clear();
  game->camera = quorant::Point(10, -25);
  // A source of halves: no jitter, no branches, a straight line down column 10.
  quorant::Ref<Entity_Lightning> s = strike();
  s->doAt(10, 20);
  s->run();
  const uint32_t on = canvas.getPixel32(276, 207);
  EXPECT_EQ(on >> 24, 119u);
  const int32_t rgb[] = {204, 255, 85};
  for (int32_t i = 0; i < 3; ++i)
    EXPECT_NEAR(static_cast<int32_t>((on >> (16 - 8 * i)) & 0xFF), rgb[i], 2) << "channel " << i;
  EXPECT_NE(canvas.getPixel32(277, 207) >> 24, 0u);
  EXPECT_EQ(canvas.getPixel32(279, 207) >> 24, 0u) << "three pixels wide at zoom 30";

  // With a source that changes, the three bolts of a strike are three different paths.
  uint64_t state = 12345;
  quorant::Random::setSource([&state] {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<double>(state >> 11) / 9007199254740992.0;
  });
  quorant::Ref<Entity_Lightning> t = strike();
  t->doAt(10, 20);
  std::vector<std::vector<double>> bolts;
  for (int32_t frame = 3; frame <= 11; ++frame) {
    t->run();
    if (frame == 3 || frame == 7 || frame == 11) {
      std::vector<double> xs;
      for (const Entity_Lightning::GraphicOp& op : t->graphicOps) xs.push_back(op.x);
      bolts.push_back(xs);
    }
  }
  ASSERT_EQ(bolts.size(), 3u);
  EXPECT_NE(bolts[0], bolts[1]);
  EXPECT_NE(bolts[1], bolts[2]);
}

// A bolt runs from above the clouds down to the ground, mostly above the view: the lines whose
// stroke cannot reach the canvas are left out of the stroked path, and every pixel is still the
// one the whole path stroked gives, with the canvas's line ends and corners as any earlier
// stroke left them, at several zooms and with the view across the bolt's top, its foot and a side.
TEST_F(Lightning, TheBoltStrokesOnlyTheLinesThatReachTheCanvasAndInksWhatTheWholeBoltInks) {
  ASSERT_TRUE(game->worldView.vectorRenderer && game->scene);
  quorant::ImageVector& canvas = *game->worldView.vectorRenderer;
  uint64_t state = 777;
  quorant::Random::setSource([&state] {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<double>(state >> 11) / 9007199254740992.0;
  });
  struct Case {
    double zoom;
    double cameraX, cameraY;
    const char* cap;
    const char* join;
  };
  const Case cases[] = {{30, 10, -22, nullptr, nullptr},  {30, 10, -5, "round", "round"},
                        {60, 14, -12, "butt", "miter"},   {12, 10, -40, "square", "bevel"},
                        {90, 10.5, -29, "butt", "miter"}};
  for (const Case& c : cases) {
    game->zoom = c.zoom;
    game->camera = quorant::Point(c.cameraX, c.cameraY);
    canvas.lineStyle(1, std::nullopt, c.cap ? std::optional<std::string_view>(c.cap) : std::nullopt,
                     c.join ? std::optional<std::string_view>(c.join) : std::nullopt);
    quorant::Ref<Entity_Lightning> s = strike();
    s->doAt(10, 0);
    s->makeBolt();
    canvas.clear();
    s->render();
    const std::vector<uint8_t> drawn = canvas.data->bytes;
    const size_t kept = canvas.cairo->path().size();

    // The whole path on a canvas of its own, in the same style.
    quorant::ImageVector whole(canvas.data->width, canvas.data->height, 0);
    whole.lineStyle(1, std::nullopt, c.cap ? std::optional<std::string_view>(c.cap) : std::nullopt,
                    c.join ? std::optional<std::string_view>(c.join) : std::nullopt);
    whole.beginPath();
    whole.lineStyle(c.zoom / 30 * 3, quorant::Color(0x77CCFF55));
    const double halfW = game->scene->get_width() * 0.5, halfH = game->scene->get_height() * 0.5;
    for (const Entity_Lightning::GraphicOp& op : s->graphicOps) {
      const double sx = (op.x - c.cameraX) * c.zoom + halfW, sy = (op.y - c.cameraY) * c.zoom + halfH;
      if (op.move)
        whole.moveTo(sx, sy);
      else
        whole.lineTo(sx, sy);
    }
    whole.stroke();
    const std::string at = "zoom " + std::to_string(c.zoom) + ", camera row " + std::to_string(c.cameraY);
    EXPECT_LT(kept, s->graphicOps.size()) << at << ": lines off the canvas are left out";
    size_t inked = 0, differ = 0;
    for (size_t k = 0; k < drawn.size(); ++k) {
      inked += drawn[k] != 0 ? 1 : 0;
      differ += drawn[k] != whole.data->bytes[k] ? 1 : 0;
    }
    EXPECT_GT(inked, 100u) << at;
    EXPECT_EQ(differ, 0u) << at;
  }
}

TEST_F(Lightning, BranchesOfBranchesStopAtEightLevels) {
  // A source stuck below a tenth: every point branches, and every step of a branch branches.
  varnel_test::fixRandom(0.05);
  quorant::Ref<Entity_Lightning> s = strike();
  s->strag(0, 0, 0, 0, 15);
  // Each level's run takes int(0.55 x its length) + 1 steps: 9, 5, 3, 2, then 1 a level down to
  // the eighth; each step adds a point and each branch its return.
  size_t expected = 0;
  size_t runs = 1;
  double length = 15;
  for (int32_t level = 0; level < Entity_Lightning::MAX_BRANCH_DEPTH; ++level) {
    const size_t steps = static_cast<size_t>(0.05 * length + length * 0.5) + 1;
    expected += runs * (steps + 1);
    runs *= steps;
    length *= 0.5;
  }
  EXPECT_EQ(s->graphicOps.size(), expected);
}

}  // namespace
