// Effect swirls, ender sparkles, rays, shockwaves and torch flames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "particles/Particle_Effect.hpp"
#include "particles/Particle_EnderSparkle.hpp"
#include "particles/Particle_RayThing.hpp"
#include "particles/Particle_Shockwave.hpp"
#include "particles/Particle_TorchTip.hpp"
#include "quorant/Rectangle.hpp"
#include "renderers/Textures.hpp"
#include "src/particles/ParticleFixture.hpp"
#include "world/World.hpp"

namespace {

using quorant::Dyn;
using varnel::Game;

// Runs at 50 frames a second with particle setting 1, and the frame counts in these tests hold
// only at that rate. A paused frame, a fixed or scripted draw and a count of frames until the end
// together pin each particle's whole life.
class EffectParticles : public varnel_test::ParticleFixture {
 protected:
  void SetUp() override {
    ParticleFixture::SetUp();
    Game::set_fps(50);
    varnel::GlobalSave::particles = 1;
  }
  // Empties the particle map first, so begin() is the new particle. KIND must be the class that
  // the kind string creates, since the cast is unchecked. The result is a bare reference: a test
  // that reads it after the particle ends must hold its own Ref.
  template <class KIND>
  KIND& spawned(const char* kind, double x, double y, const Dyn& options = Dyn()) {
    game->particles.clear();
    game->addParticles(kind, 1, 0, {x, 0}, {y, 0}, false, options);
    EXPECT_EQ(game->particles.size(), 1u) << kind;
    return static_cast<KIND&>(*game->particles.begin()->second);
  }
};

TEST_F(EffectParticles, ASwirlTakesItsCallersColourStartsAtRestAndRisesThroughFivePictures) {
  varnel_test::fixRandom(0.5);
  game->set_pawsed(true);
  auto& swirl = spawned<varnel::Particle_Effect>("effect", 10, -5, Dyn::record({{"r", 0.25}, {"g", 1}}));
  // Keeps the swirl in memory once the game drops it, because the loop below still asks
  // alive(swirl) after the last frame.
  quorant::Ref<varnel::Particle_Base> hold = game->particles.begin()->second;
  EXPECT_EQ(swirl.color, (std::vector<double>{0.25, 1, 0}));
  EXPECT_EQ(swirl.x, 10);
  // Paused, it is drawn at rest with its first picture, in its colour, never see-through.
  for (int i = 0; i < 5; ++i) game->runParticles();
  EXPECT_EQ(swirl.y, -5);
  EXPECT_TRUE(draws(swirl, "particle_effect", "1"));
  EXPECT_EQ(tint(swirl), (std::vector<double>{0.25, 1, 0, 1}));
  EXPECT_NEAR(drawnWidth(swirl), 8.0 / 15, 1e-9);
  game->set_pawsed(false);
  std::string pictures;
  double y = swirl.y, rise = 0;
  while (alive(swirl) && pictures.size() < 100) {
    game->runParticles();
    // The frame that ends the swirl is left out, so the string holds only frames on which it was
    // drawn.
    if (!alive(swirl)) break;
    for (char p = '1'; p <= '5'; ++p)
      if (draws(swirl, "particle_effect", std::string(1, p))) pictures += p;
    EXPECT_EQ(swirl.x, 10) << "no sideways drift";
    // Up is towards smaller y, so the rise is the old y minus the new. Starting from a rise of 0
    // makes even the first frame move it.
    EXPECT_GT(y - swirl.y, rise) << "rising ever faster";
    rise = y - swirl.y;
    y = swirl.y;
  }
  // One digit per drawn frame: five pictures of six frames each, 30 frames or 0.6 seconds at 50
  // frames a second.
  EXPECT_EQ(pictures, "111111222222333333444444555555");
  // A missing colour reads black; the default white of the set-up never shows.
  auto& dark = spawned<varnel::Particle_Effect>("effect", 10, -5);
  game->runParticles();
  EXPECT_EQ(tint(dark), (std::vector<double>{0, 0, 0, 1}));
}

// At 5 hundredths a frame full strength takes 20 frames; fading at 2.5 hundredths takes 40 more.
TEST_F(EffectParticles, AnEnderSparkleFadesInToFullThenOutAtHalfThePace) {
  varnel_test::fixRandom(0.5);
  auto sparkle = quorant::makeRef<varnel::Particle_EnderSparkle>(10, -5, game.get(), world.get());
  // int(0.5 x 11 - 5) = 0: no motion; the fade halved to 5 hundredths a frame.
  EXPECT_EQ(sparkle->xSpeed, 0);
  EXPECT_EQ(sparkle->alphaSpeed, 5);
  EXPECT_EQ(sparkle->scale, 0.55);
  int frames = 0;
  double peak = 0;
  while (alive(*sparkle) && frames < 200) {
    game->runParticles();
    ++frames;
    // Read only while it lives. The ending frame still counts in frames, though not in the peak.
    if (alive(*sparkle)) peak = std::max(peak, tint(*sparkle)[3]);
  }
  EXPECT_EQ(peak, 1);
  EXPECT_EQ(frames, 60);  // 20 in, 40 out
}

// The script must match the order in which the constructor draws: one extra or missing draw shifts
// every value after it. The alpha starts far below zero and climbs, so the ray lives long before
// it is seen.
TEST_F(EffectParticles, ARayWithLittleHeadRoomWaitsLongAndPeaksNearFourFifths) {
  // rS, aA = 19, rotation, scale, raysize, the id.
  varnel_test::scriptRandom({0.7, 0.95, 0.25, 0, 0.5, 0.5});
  auto ray = quorant::makeRef<varnel::Particle_RayThing>(10, -5, game.get(), world.get());
  EXPECT_EQ(ray->alpha, -18.5);
  EXPECT_DOUBLE_EQ(ray->rS, 0.5);
  EXPECT_EQ(ray->rotation, 90);
  int invisible = 0, frames = 0;
  double peak = -100;
  while (alive(*ray) && frames < 2000) {
    game->runParticles();
    ++frames;
    if (!alive(*ray)) break;
    if (ray->alpha <= 0) {
      ++invisible;
      // A ray with no positive alpha is kept alive at zero width instead of being drawn.
      EXPECT_EQ(drawnWidth(*ray), 0);
    } else {
      peak = std::max(peak, ray->alpha);
      // A beam ten blocks long (scale 1), 0.4 of that wide, standing on its foot.
      EXPECT_EQ(tint(*ray)[3], ray->alpha);
    }
  }
  EXPECT_EQ(invisible, 739);
  EXPECT_NEAR(peak, 0.825, 1e-9);
  // 739 unseen frames, 89 visible ones and the one that ends it.
  EXPECT_EQ(frames, 829);
  // It turns on every frame, the unseen ones and the last included, and the angle is not wrapped:
  // 90 + 414.5 = 504.5.
  EXPECT_DOUBLE_EQ(ray->rotation, 90 + 829 * 0.5);
}

TEST_F(EffectParticles, AShockwaveWaitsUnseenThenShowsSevenRings) {
  varnel_test::fixRandom(0.5);
  game->set_pawsed(true);
  auto& ring = spawned<varnel::Particle_Shockwave>("shockwave", 10, -5, Dyn::record({{"scale", 1.5}}));
  // Needed for the same reason as with the swirl: the loop reads the ring after the game has let
  // it go.
  quorant::Ref<varnel::Particle_Base> hold = game->particles.begin()->second;
  EXPECT_EQ(ring.scale, 1.5);
  game->runParticles();
  EXPECT_EQ(drawnWidth(ring), 0);
  // Unpaused, a draw of 0.5 never starts it.
  game->set_pawsed(false);
  for (int i = 0; i < 20; ++i) game->runParticles();
  EXPECT_FALSE(ring.playing);
  EXPECT_EQ(drawnWidth(ring), 0);
  // Low enough to start the wave, where 0.5 was not.
  varnel_test::fixRandom(0.05);
  std::string rings;
  while (alive(ring) && rings.size() < 100) {
    game->runParticles();
    if (!alive(ring)) break;
    // A '0' stands for a frame with nothing drawn, so a gap between rings would show in the string
    // too.
    char shown = '0';
    for (char p = '1'; p <= '7'; ++p)
      if (drawnWidth(ring) > 0 && drawsPartOf(ring, "particle_shockwave", std::string(1, p))) shown = p;
    rings += shown;
    if (shown != '0') {
      // Drawn on the ring's visible part: that part's share of the whole square, 3.2 blocks.
      const quorant::Rectangle whole = varnel::Textures::getTexture("particle_shockwave", std::string(1, shown));
      const quorant::Rectangle part = varnel::Particle_Base::opaquePart(whole);
      EXPECT_NEAR(drawnWidth(ring), 16.0 / 15 * 3 * part.get_width() / whole.get_width(), 1e-9);
    }
  }
  // The frame that starts the wave still draws nothing. Rings 1 to 6 then last four frames each
  // and ring 7 three, as its fourth frame ends the wave.
  EXPECT_EQ(rings, "0111122223333444455556666777");
}

class TorchTips : public EffectParticles {
 protected:
  void SetUp() override {
    EffectParticles::SetUp();
    // Row 10 spans y from -11 to -10, so a flame asked for at y -10.2 belongs to this torch.
    world->setFG(12, 10, "th");
  }
};

TEST_F(TorchTips, OneFlamePerSquareShownOnEvenTicksGoneWithItsTorch) {
  varnel_test::fixRandom(0.5);
  game->addParticles("torchtip", 0, 0, {12.5, 3}, {-10.2, 3});
  game->addParticles("torchtip", 9, 9, {12.5, 0}, {-10.2, 0});
  // Another point of the same square: 12.9 and -10.99 round down to 12 and -11, just as 12.5 and
  // -10.2 do. The flame already there stays, with its x of 12.5.
  game->addParticles("torchtip", 0, 0, {12.9, 0}, {-10.99, 0});
  ASSERT_EQ(game->particles.size(), 1u);
  // A Ref of its own, so the flame can still be compared after the game has dropped it.
  auto flame = game->particles.begin()->second;
  EXPECT_EQ(flame->id, "particle,12,-11");
  EXPECT_EQ(flame->x, 12.5);
  EXPECT_EQ(flame->quadPosition, 0);
  EXPECT_EQ(pool().numQuads, 1);
  // Nothing at setting 0 unless forced.
  varnel::GlobalSave::particles = 0;
  // Column 14 has no flame yet, so the one-per-square rule cannot be what refuses this one.
  game->addParticles("torchtip", 0, 0, {14.5, 0}, {-10.2, 0});
  EXPECT_EQ(game->particles.size(), 1u);
  varnel::GlobalSave::particles = 1;

  struct Case {
    int32_t tick;
    bool paused, shown;
  } cases[] = {{0, false, true}, {1, false, false}, {2, false, true}, {7, false, false}, {4, true, false}};
  for (const Case& c : cases) {
    world->tick = c.tick;
    game->set_pawsed(c.paused);
    game->runParticles();
    ASSERT_TRUE(alive(*flame));
    // Hidden on odd ticks or while paused, the flame keeps its quad and only shrinks to zero
    // width.
    EXPECT_FALSE(pool().isFree(flame->quadPosition)) << c.tick;
    EXPECT_NEAR(drawnWidth(*flame), c.shown ? 0.21 : 0, 1e-9) << c.tick;
    if (c.shown) {
      EXPECT_TRUE(draws(*flame, "particle_torchtip", "4"));
    }
  }
  // Standing on its point: the foot at the flame's snapped position.
  world->tick = 0;
  game->set_pawsed(false);
  game->runParticles();
  // Positions snap down to a thirtieth of a block. The corner is the upper one, 0.285 above the
  // foot.
  EXPECT_NEAR(corner(*flame).y, std::floor(-10.2 * 30) / 30 - 0.285, 1e-9);

  // The torch broken: the flame goes on its next update, paused or not.
  world->setFG(12, 10, "air");
  game->set_pawsed(true);
  game->runParticles();
  EXPECT_TRUE(game->particles.empty());
  EXPECT_TRUE(pool().isFree(0));
  // A torch put back asks again, and its place, free now, takes a new flame.
  world->setFG(12, 10, "th");
  game->addParticles("torchtip", 0, 0, {12.5, 0}, {-10.2, 0});
  ASSERT_EQ(game->particles.size(), 1u);
  // The old flame is still held here, so its address cannot be reused and differing pointers prove
  // a new object.
  EXPECT_NE(game->particles.begin()->second.get(), flame.get());
}

}  // namespace
