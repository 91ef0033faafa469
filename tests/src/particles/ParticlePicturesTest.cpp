// The world's particles drawn through the render chunks and the particle pool on a real GL ES 2
// context, read back: rain over a pond and a hill, snow over a snowy field, the fragments of a
// block being mined, and every other kind in one scene. The random source is seeded; the
// pictures go to the test output folder for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "../../quorant/DrawTestHelpers.hpp"
#include "app/Game.hpp"
#include "particles/Particle_Critical.hpp"
#include "particles/Particle_Dust.hpp"
#include "particles/Particle_Effect.hpp"
#include "particles/Particle_EnderSparkle.hpp"
#include "particles/Particle_Grow.hpp"
#include "particles/Particle_Heart.hpp"
#include "particles/Particle_LavaBubble.hpp"
#include "particles/Particle_Mining.hpp"
#include "particles/Particle_RayThing.hpp"
#include "particles/Particle_Shockwave.hpp"
#include "particles/Particle_Smoke.hpp"
#include "particles/Particle_Smoke2.hpp"
#include "particles/Particle_Spark.hpp"
#include "particles/Particle_TorchTip.hpp"
#include "particles/Particle_Water.hpp"
#include "particles/WorldParticles.hpp"
#include "quorant/Geom.hpp"
#include "quorant/Image.hpp"
#include "quorant/ImageData.hpp"
#include "quorant/Matrix4.hpp"
#include "quorant/QuadBatchEntity.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "renderers/Textures.hpp"
#include "shader/BlockShader.hpp"
#include "shader/ParticleShader.hpp"
#include "src/app/GamePictureFixture.hpp"
#include "support/KeptPicture.hpp"
#include "world/World.hpp"

namespace varnel_test {
namespace {

constexpr uint32_t SKY = 0xFF1E2A44u;

struct ParticlePictures : ChunkPictureTest {
  ParticlePictures() : ChunkPictureTest(SKY) {}

  void SetUp() override {
    ChunkPictureTest::SetUp();
    if (IsSkipped()) return;
    varnel::GlobalSave::particles = 3;
    for (int32_t x = 0; x < 40; ++x)
      for (int32_t y = 0; y < 10; ++y) world->setFG(x, y, y < 7 ? "r" : "dt");
    world->worldX = 20.5;
    world->worldY = -10;
    world->biomeList.assign(40, "forest");
  }
  // `frames` of the weather and the particle pass, then one frame of the world and its
  // particles, read back.
  quorant::Ref<quorant::Image> weather(int frames) {
    for (int32_t i = 0; i < frames; ++i) {
      ++world->tick;
      game->inGame1();
      game->runParticles();
    }
    scene->clear();
    game->renderWorld();
    game->runParticles();
    scene->render();
    auto picture = kept();
    expectThePoolsOwnPicture(*picture);
    return picture;
  }
  // The pass draws its pool through a batch indexed into the pool's own arrays: the same frame
  // drawn again from the pool's six vertices a quad (the pass's quads as it left them) is the
  // same picture, pixel for pixel.
  void expectThePoolsOwnPicture(const quorant::Image& picture) {
    ASSERT_NE(game->worldParticles.batch(), nullptr);
    EXPECT_EQ(game->worldParticles.batch()->form(), quorant::QuadBatchEntity::Form::OVER_POOL);
    scene->clear();
    game->renderWorld();
    scene->draw(game->particleEntity);
    scene->render();
    auto ownPicture = scene->toImage();
    int differ = 0;
    for (int py = 0; py < 414; ++py)
      for (int px = 0; px < 552; ++px)
        if (!near(sceneAt(picture, px, py), sceneAt(*ownPicture, px, py), 0)) ++differ;
    EXPECT_EQ(differ, 0);
  }
  // A pool of transparent quads alone on the cleared scene, read back.
  quorant::Ref<quorant::Image> drawnAlone(const quorant::Ref<quorant::QuadPoolEntity>& pool) {
    pool->isTransparent = true;
    scene->clear();
    scene->draw(pool);
    scene->render();
    return kept();
  }
  // One frame of the world and its particles on an even tick (when torches show their flames),
  // read back.
  quorant::Ref<quorant::Image> frameOnAnEvenTick() {
    if (world->tick % 2 != 0) ++world->tick;
    scene->clear();
    game->renderWorld();
    game->runParticles();
    scene->render();
    return kept();
  }
  // The scene read back into a picture of its own, to compare with a later one.
  quorant::Ref<quorant::Image> kept() { return varnel_test::keptPicture(*scene); }
  // Pixels above the ground (screen rows above y1) that are not the sky.
  int marked(const quorant::Image& image, int y1) const {
    int n = 0;
    for (int y = 0; y < y1; ++y)
      for (int x = 0; x < 552; ++x)
        if (!near(sceneAt(image, x, y), {0x1E, 0x2A, 0x44, 0xFF}, 2)) ++n;
    return n;
  }
};

TEST_F(ParticlePictures, RainFallsOverAPondAndAHill) {
  for (int32_t x = 14; x < 18; ++x) world->setFG(x, 9, "wr");
  for (int32_t y = 10; y < 13; ++y)
    for (int32_t x = 24; x < 28 - (y - 10); ++x) world->setFG(x, y, "dt");
  world->raining = 1;
  makeOpenGame(20.5, -13);
  quorant::Random::reset(3);
  auto picture = weather(120);
  EXPECT_GT(game->particles.size(), 40u);
  // The streaks show against the sky above the ground (whose top is at screen row 207 + 90).
  EXPECT_GT(marked(*picture, 200), 300);
  EXPECT_FALSE(savePicture(*picture, "particles-rain.png").empty());
}

TEST_F(ParticlePictures, SnowFallsOverASnowyField) {
  for (int32_t x = 0; x < 40; ++x) world->snowRegions.set(x, quorant::Dyn(true));
  world->raining = 1;
  makeOpenGame(20.5, -13);
  quorant::Random::reset(4);
  auto picture = weather(400);
  EXPECT_GT(game->particles.size(), 20u);
  EXPECT_GT(marked(*picture, 200), 100);
  EXPECT_FALSE(savePicture(*picture, "particles-snow.png").empty());
}

TEST_F(ParticlePictures, MiningABlockThrowsItsFragments) {
  world->setFG(20, 10, "wd");
  world->setFG(21, 10, "cs");
  makeOpenGame(20.5, -11);
  quorant::Random::reset(5);
  game->mineBlock(20, 10);
  game->mineBlock(21, 10);
  game->addParticles("portal", 4, 0, {17, 1}, {-12, 1});
  auto picture = weather(6);
  EXPECT_EQ(game->particles.size(), 24u);
  EXPECT_GT(marked(*picture, 200), 100);
  EXPECT_FALSE(savePicture(*picture, "particles-mining.png").empty());
}

// A pond with bubbles rising and sinking and drops splashing over it, two torches with their
// flames and smoke, a lava pool throwing blobs, hearts and sparkles, dust at the feet, critical
// stars, a swirl of a status effect, ender sparkles, a spark burst, an explosion's smoke and
// rings, and rays standing over the ground.
TEST_F(ParticlePictures, EveryKindInOneScene) {
  for (int32_t x = 12; x < 16; ++x)
    for (int32_t y = 7; y < 10; ++y) world->setFG(x, y, "wr");
  for (int32_t x = 18; x < 20; ++x) world->setFG(x, 9, "la");
  world->setFG(16, 10, "th");
  world->setFG(28, 10, "th");
  makeOpenGame(20.5, -13);
  quorant::Random::reset(6);
  using varnel::ParticleSpan;
  auto at = [](double start, double size = 0) { return ParticleSpan{start, size}; };
  varnel::GlobalSave::particles = 1;
  const int32_t FRAMES = 720;
  // A torch's flame stands on the tip of its stick: a fifteenth of a block over the cell's middle.
  const double tipY = -(10 + 0.5) - 1.0 / 15;
  for (int32_t i = 0; i < FRAMES; ++i) {
    ++world->tick;
    // Rays wait a long while before they show: new ones all along.
    if (i % 24 == 0) game->addParticles("raythings", 1, 0, at(27, 2), at(-10, 0));
    const int32_t late = i - (FRAMES - 60);
    if (late >= 0) {
      game->addParticles("torchtip", 0, 0, at(16.5), at(tipY));
      game->addParticles("torchtip", 0, 0, at(28.5), at(tipY));
      if (late % 12 == 0) {
        game->addParticles("smoke", 1, 0, at(16.5), at(-10.5));
        game->addParticles("smoke", 1, 0, at(28.5), at(-10.5));
      }
      if (late % 6 == 0) {
        game->addParticles("water", 1, 0, at(12, 4), at(-9, 2), false, quorant::Dyn::record({{"bubble", "up"}}));
        game->addParticles("water", 1, 0, at(12, 4), at(-8, 0.5), false, quorant::Dyn::record({{"bubble", "down"}}));
        game->addParticles("lavabubble", 1, 0, at(18, 2), at(-10.2));
      }
      if (late % 15 == 0) game->addParticles("water", 3, 0, at(13.5, 1), at(-10.5));
      if (late % 20 == 0) game->addParticles("heart", 2, 0, at(20, 1), at(-11, 0.5));
      if (late % 20 == 10) game->addParticles("grow", 2, 0, at(21, 1), at(-11, 0.5));
      if (late % 10 == 0) varnel::Particle_Dust::create(*game, 20.5, -10, 4);
      if (late == 52) game->addParticles("criticalhit", 8, 0, at(23), at(-11));
      if (late % 5 == 0)
        game->addParticles("effect", 1, 0, at(22.5, 1), at(-11, 1), false,
                           quorant::Dyn::record({{"r", 0.49}, {"g", 0.69}, {"b", 0.87}}));
      if (late % 8 == 0) game->addParticles("ender", 3, 0, at(24, 1), at(-12, 1));
      if (late == 40) game->addParticles("spark", 16, 0, at(25), at(-13));
      if (late == 36) {
        game->addParticles("smoke2", 12, 0, at(26, 1), at(-11, 1));
        game->addParticles("shockwave", 4, 0, at(26, 1), at(-11, 1));
      }
    }
    game->runParticles();
  }
  auto picture = frameOnAnEvenTick();
  expectThePoolsOwnPicture(*picture);
  EXPECT_FALSE(savePicture(*picture, "particles-every-kind.png").empty());
  std::map<std::type_index, int> kinds;
  for (const auto& [id, p] : game->particles) {
    const varnel::Particle_Base& particle = *p;
    ++kinds[std::type_index(typeid(particle))];
  }
  for (const std::type_info* kind :
       {&typeid(varnel::Particle_TorchTip), &typeid(varnel::Particle_Smoke), &typeid(varnel::Particle_Water),
        &typeid(varnel::Particle_LavaBubble), &typeid(varnel::Particle_Heart), &typeid(varnel::Particle_Grow),
        &typeid(varnel::Particle_Dust), &typeid(varnel::Particle_Critical), &typeid(varnel::Particle_Effect),
        &typeid(varnel::Particle_EnderSparkle), &typeid(varnel::Particle_Spark), &typeid(varnel::Particle_Smoke2),
        &typeid(varnel::Particle_Shockwave), &typeid(varnel::Particle_RayThing)})
    EXPECT_GT(kinds[std::type_index(*kind)], 0) << kind->name();
  EXPECT_EQ(kinds[std::type_index(typeid(varnel::Particle_TorchTip))], 2);
  // Flames on both torches' tips: orange pixels (the flame's, not the stick's tan or the head's
  // yellow) in the rows just over the flame's foot, none further down the stick.
  auto orange = [&](int x0, int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0 - 5; x < x0 + 5; ++x) {
        const auto p = sceneAt(*picture, x, y);
        if (p[0] > 200 && p[1] > 90 && p[1] < 150 && p[2] < 80) ++n;
      }
    return n;
  };
  // Screen x = 276 + (x - 20.5) x 30 and y = 207 + (y + 13) x 30 for the flames' feet.
  const int foot = static_cast<int>(std::floor(207 + (tipY + 13) * 30));
  EXPECT_GT(orange(156, foot - 10, foot + 1), 3);
  EXPECT_GT(orange(516, foot - 10, foot + 1), 3);
  EXPECT_EQ(orange(156, foot + 2, 296), 0) << "no flame halfway down the stick";
  EXPECT_GT(marked(*picture, 290), 1500);
}

// A torch's flame stands on its head, for a torch on the floor and on either wall: the
// flame's pixels (what the flames add to the frame) are centred within a pixel on the head's
// (the top three rows of the torch's art), at the default zoom.
TEST_F(ParticlePictures, TheFlameStandsOnTheTorchsHeadOnTheFloorAndOnEitherWall) {
  put(16, 10, "th", quorant::Dyn(1));
  put(17, 10, "r");
  put(18, 10, "th", quorant::Dyn(2));  // the wall on its left
  put(21, 10, "r");
  put(20, 10, "th", quorant::Dyn(3));  // the wall on its right
  makeOpenGame(20.5, -13);
  varnel::GlobalSave::particles = 1;
  // No puff of smoke beside the flames (a draw of 0.9 never makes one).
  quorant::Random::setSource([] { return 0.9; });
  struct Restore {
    ~Restore() { quorant::Random::setSource(nullptr); }
  } restore;
  scene->clear();
  game->renderWorld();
  scene->render();
  auto bare = kept();
  // The torches' frame events ask for their flames; they show on even ticks.
  for (int i = 0; i < 2; ++i) {
    ++world->tick;
    game->runBlockEventsFrame();
    game->runParticles();
  }
  auto lit = frameOnAnEvenTick();
  EXPECT_FALSE(savePicture(*lit, "torch-flames.png").empty());
  for (int32_t x : {16, 18, 20}) {
    SCOPED_TRACE(x);
    // The torch's cell on the screen, and its art's top row there.
    const quorant::Point corner = screenOf(x, 10, -0.5, -0.5);
    const int left = static_cast<int>(std::lround(corner.x)), top = static_cast<int>(std::lround(corner.y));
    int headTop = -1;
    double headSum = 0, headCount = 0, flameSum = 0, flameCount = 0;
    for (int y = top; y < top + 30; ++y)
      for (int sx = left; sx < left + 30; ++sx) {
        if (sceneAt(*bare, sx, y) != sceneAt(*bare, left, top - 1)) {
          if (headTop < 0) headTop = y;
          if (y < headTop + 6) headSum += sx, ++headCount;  // three texels of two pixels
        }
      }
    for (int y = top - 30; y < top + 30; ++y)
      for (int sx = left - 15; sx < left + 45; ++sx)
        if (sceneAt(*lit, sx, y) != sceneAt(*bare, sx, y)) flameSum += sx, ++flameCount;
    ASSERT_GT(headCount, 0);
    ASSERT_GT(flameCount, 10) << "a flame";
    EXPECT_NEAR(flameSum / flameCount, headSum / headCount, 1.0);
  }
}

// The particle program draws what the block program draws: every particle picture at sizes from
// 0.4 to 2.6 times its own (70 pixels at most), some turned, tinted, through the game's atlas, by one pool on
// each program, compared pixel by pixel. The pictures are sampled at the nearest texel, where
// the block program's half-texel inset picks the same texel; what differs is the tint's rounding,
// and a pixel whose centre falls on a texel's edge taking the texel on one side or the other.
TEST_F(ParticlePictures, TheParticleProgramDrawsTheBlockProgramsPictures) {
  makeOpenGame(20.5, -13);
  using quorant::QuadPoolEntity;
  QuadPoolEntity::AttribValues blockAttribs{{"color", std::vector<double>(24, 1.0)},
                                            {"colorOffset", std::vector<double>(24, 0.0)}};
  QuadPoolEntity::AttribValues particleAttribs{{"color", std::vector<double>(24, 1.0)}};
  auto byBlock = quorant::makeRef<QuadPoolEntity>(varnel::Textures::blockTextures, std::nullopt,
                                                  varnel::shader::BlockShader::getShader(), blockAttribs);
  auto byParticle = quorant::makeRef<QuadPoolEntity>(varnel::Textures::blockTextures, std::nullopt,
                                                     varnel::shader::ParticleShader::getShader(), particleAttribs);
  const std::vector<std::pair<const char*, const char*>> pictures{
      {"particle_critical", nullptr},    {"particle_dust", nullptr}, {"particle_effect", "3"},
      {"particle_ender", nullptr},       {"particle_grow", nullptr}, {"particle_heart", nullptr},
      {"particle_lava_bubble", nullptr}, {"particle_rain", nullptr}, {"particle_raything", nullptr},
      {"particle_shockwave", "5"},       {"particle_snow", "2"},     {"particle_spark", "start"},
      {"particle_square", nullptr},      {"particle_torchtip", "3"}, {"particle_water", nullptr},
      {"particle_bubble", nullptr}};
  const std::vector<std::array<double, 4>> tints{{1, 1, 1, 1}, {0.9, 0.3, 0.6, 0.55}, {1, 1, 1, 0.2}};
  double x = 4;
  double y = 4;
  double rowHeight = 0;
  int quads = 0;
  std::vector<double> corners(18);
  for (const auto& [name, state] : pictures) {
    const quorant::Rectangle clip =
        state ? varnel::Textures::getTexture(name, std::string_view(state)) : varnel::Textures::getTexture(name);
    ASSERT_GT(clip.get_width(), 0) << name;
    for (double scale : {0.4, 1.3, 2.6}) {
      const double w = std::min(70.0, clip.get_width() * scale);
      const double h = std::min(70.0, clip.get_height() * scale);
      if (x + w * 1.5 > 548) {
        x = 4;
        y += rowHeight + 4;
        rowHeight = 0;
      }
      const double turn = quads % 3 == 1 ? 0.4 : 0;
      quorant::Matrix4 m;
      m.translate(-w / 2, -h / 2).rotate2D(turn).translate(x + w * 0.75, y + h * 0.75);
      quorant::Geom::quadMatrixHelper(quorant::Rectangle(0, 0, w, h), m, corners);
      const auto& tint = tints[static_cast<size_t>(quads) % tints.size()];
      QuadPoolEntity::AttribValues blockValues{{"color", {}}, {"colorOffset", std::vector<double>(24, 0.0)}};
      for (int v = 0; v < 6; ++v) blockValues["color"].insert(blockValues["color"].end(), tint.begin(), tint.end());
      QuadPoolEntity::AttribValues particleValues{{"color", blockValues["color"]}};
      const quorant::Point at(clip.x, clip.y);
      const quorant::Point size(clip.get_width(), clip.get_height());
      byBlock->addQuad(std::nullopt, at, size, false, std::nullopt, &corners, nullptr, &blockValues);
      byParticle->addQuad(std::nullopt, at, size, false, std::nullopt, &corners, nullptr, &particleValues);
      x += w * 1.5 + 4;
      rowHeight = std::max(rowHeight, h * 1.5);
      ++quads;
    }
  }
  ASSERT_LT(y + rowHeight, 414) << "the quads fit the scene";
  auto expected = drawnAlone(byBlock);
  auto actual = drawnAlone(byParticle);
  EXPECT_FALSE(savePicture(*expected, "particles-block-program.png").empty());
  EXPECT_FALSE(savePicture(*actual, "particles-particle-program.png").empty());
  int drawn = 0;
  int offByOne = 0;
  int other = 0;
  for (int py = 0; py < 414; ++py)
    for (int px = 0; px < 552; ++px) {
      const Rgba a = sceneAt(*expected, px, py);
      const Rgba b = sceneAt(*actual, px, py);
      if (!near(a, {0x1E, 0x2A, 0x44, 0xFF}, 0)) ++drawn;
      if (near(a, b, 0)) continue;
      if (near(a, b, 1))
        ++offByOne;
      else
        ++other;
    }
  EXPECT_GT(drawn, 10000) << "the pictures show";
  std::printf("[ FIGURE   ] %d pixels drawn: %d one level off, %d more\n", drawn, offByOne, other);
  // Rounding of the tint: at most one level. A texel taken across an edge: a few pixels only.
  EXPECT_LT(other, drawn / 200) << offByOne << " pixels one level off, " << other << " more";
}

// A picture with empty margins drawn on the part of it that shows (the ray's beam, the shock
// wave's rings) draws what its whole square draws: quads of several sizes, turned every way,
// faded, compared pixel by pixel with their whole quads (a pixel on a texel's edge aside); and
// the parts are smaller than the squares where there are margins to cut.
TEST_F(ParticlePictures, APictureDrawnOnItsVisiblePartDrawsTheSamePixels) {
  makeOpenGame(20.5, -13);
  using quorant::QuadPoolEntity;
  struct Case {
    std::string_view name;
    std::string_view frame;
    // The part's share of the square is at most this.
    double shareAtMost;
  };
  const Case cases[] = {{"particle_raything", "", 0.9},
                        {"particle_shockwave", "1", 0.1},
                        {"particle_shockwave", "4", 1},
                        {"particle_shockwave", "7", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "[" + std::string(c.frame) + "]");
    const quorant::Rectangle clip = varnel::Textures::getTexture(std::string(c.name), std::string(c.frame));
    const quorant::Rectangle part = varnel::Particle_Base::opaquePart(clip);
    EXPECT_LE(part.get_width() * part.get_height(), c.shareAtMost * clip.get_width() * clip.get_height());
    QuadPoolEntity::AttribValues attribs{{"color", std::vector<double>(24, 1.0)}};
    auto whole = quorant::makeRef<QuadPoolEntity>(varnel::Textures::blockTextures, std::nullopt,
                                                  varnel::shader::ParticleShader::getShader(), attribs);
    auto fitted = quorant::makeRef<QuadPoolEntity>(varnel::Textures::blockTextures, std::nullopt,
                                                   varnel::shader::ParticleShader::getShader(), attribs);
    std::vector<double> corners(18);
    int quads = 0;
    for (double turn : {0.0, 0.35, 1.2, 2.5, 3.3, 4.4, 5.9})
      for (double size : {0.45, 1.1}) {
        // The ray's own matrix (its foot at the particle's place), then the world's 30 pixels a
        // block, about the scene's middle and a bit apart.
        quorant::Matrix4 m;
        m.translate(-2.5, -5)
            .scale(2 * size * 0.4, 2 * size)
            .rotate2D(-turn)
            .scale(30 * 0.35, 30 * 0.35)
            .translate(70 + (quads % 7) * 70, 150 + (quads / 7) * 150);
        QuadPoolEntity::AttribValues faded{{"color", {}}};
        for (int v = 0; v < 6; ++v) faded["color"].insert(faded["color"].end(), {1, 1, 1, 0.7});
        const double cw = clip.get_width();
        const double ch = clip.get_height();
        quorant::Geom::quadMatrixHelper(quorant::Rectangle(0, 0, 5, 5), m, corners);
        whole->addQuad(std::nullopt, quorant::Point(clip.x, clip.y), quorant::Point(cw, ch), false, std::nullopt,
                       &corners, nullptr, &faded);
        quorant::Geom::quadMatrixHelper(
            quorant::Rectangle(part.x * 5 / cw, part.y * 5 / ch, part.get_width() * 5 / cw, part.get_height() * 5 / ch),
            m, corners);
        fitted->addQuad(std::nullopt, quorant::Point(clip.x + part.x, clip.y + part.y),
                        quorant::Point(part.get_width(), part.get_height()), false, std::nullopt, &corners, nullptr,
                        &faded);
        ++quads;
      }
    auto expected = drawnAlone(whole);
    auto actual = drawnAlone(fitted);
    if (c.name == "particle_raything") {
      EXPECT_FALSE(savePicture(*actual, "particles-rays-fitted.png").empty());
    }
    int drawn = 0;
    int differ = 0;
    for (int py = 0; py < 414; ++py)
      for (int px = 0; px < 552; ++px) {
        const Rgba a = sceneAt(*expected, px, py);
        if (!near(a, {0x1E, 0x2A, 0x44, 0xFF}, 0)) ++drawn;
        if (!near(a, sceneAt(*actual, px, py), 0)) ++differ;
      }
    std::printf("[ FIGURE   ] %s[%s] on %g x %g of its %g x %g picture: %d pixels drawn, %d differ\n",
                std::string(c.name).c_str(), std::string(c.frame).c_str(), part.get_width(), part.get_height(),
                clip.get_width(), clip.get_height(), drawn, differ);
    EXPECT_GT(drawn, 1000);
    // The part's corners are worked out again from the whole quad's: a pixel whose centre lies on
    // a texel's edge (of a turned quad) can take the texel on the other side. One in a thousand.
    EXPECT_LE(differ, drawn / 1000);
  }
}

// The pool's quads drawn through a batch (four indexed corners, or point sprites) draw the pool's
// own pixels: every particle picture at three sizes, some turned, some mirrored, tinted, with
// raindrop streaks, a quad larger than the largest point (tiled) and empty quads among them, in
// an order where later quads cover earlier ones. Indexed corners are the same triangles: no
// pixel differs. A point sprite finds each pixel's texel from gl_PointCoord, which the software
// rasteriser works out to less than the triangles' precision: a pixel whose centre lies near a
// texel's edge may take its neighbour (two in a hundred, most on the large turned ray).
TEST_F(ParticlePictures, ABatchOfThePoolsQuadsDrawsThePoolsPixels) {
  makeOpenGame(20.5, -13);
  using quorant::QuadBatchEntity;
  using quorant::QuadPoolEntity;
  QuadPoolEntity::AttribValues attribs{{"color", std::vector<double>(24, 1.0)}};
  auto pool = quorant::makeRef<QuadPoolEntity>(varnel::Textures::blockTextures, std::nullopt,
                                               varnel::shader::ParticleShader::getShader(), attribs);
  const std::vector<std::pair<const char*, const char*>> pictures{
      {"particle_critical", nullptr}, {"particle_dust", nullptr},  {"particle_effect", "3"},
      {"particle_heart", nullptr},    {"particle_rain", nullptr},  {"particle_shockwave", "5"},
      {"particle_snow", "2"},         {"particle_spark", "start"}, {"particle_square", nullptr},
      {"particle_torchtip", "3"},     {"particle_water", nullptr}, {"particle_raything", nullptr}};
  const std::vector<std::array<double, 4>> tints{{1, 1, 1, 1}, {0.9, 0.3, 0.6, 0.55}, {1, 1, 1, 0.2}};
  std::vector<double> corners(18);
  int quads = 0;
  int mirrored = 0;
  auto add = [&](const quorant::Rectangle& clip, const quorant::Matrix4& m, double w, double h) {
    quorant::Geom::quadMatrixHelper(quorant::Rectangle(0, 0, w, h), m, corners);
    QuadPoolEntity::AttribValues values{{"color", {}}};
    const auto& tint = tints[static_cast<size_t>(quads++) % tints.size()];
    for (int v = 0; v < 6; ++v) values["color"].insert(values["color"].end(), tint.begin(), tint.end());
    pool->addQuad(std::nullopt, quorant::Point(clip.x, clip.y), quorant::Point(clip.get_width(), clip.get_height()),
                  false, std::nullopt, &corners, nullptr, &values);
  };
  // A ray over the lower right, 300 pixels tall and turned: tiled as points.
  const quorant::Rectangle ray = varnel::Textures::getTexture("particle_raything");
  quorant::Matrix4 big;
  big.translate(-60, -150).rotate2D(0.5).translate(420, 260);
  add(ray, big, 120, 300);
  double x = 4, y = 4, rowHeight = 0;
  for (const auto& [name, state] : pictures) {
    const quorant::Rectangle clip =
        state ? varnel::Textures::getTexture(name, std::string_view(state)) : varnel::Textures::getTexture(name);
    ASSERT_GT(clip.get_width(), 0) << name;
    for (double scale : {0.45, 1.3, 2.6}) {
      const double w = std::min(60.0, clip.get_width() * scale * 1.5);
      const double h = std::min(60.0, clip.get_height() * scale);
      if (x + w * 1.5 > 548) {
        x = 4;
        y += rowHeight + 4;
        rowHeight = 0;
      }
      quorant::Matrix4 m;
      m.translate(-w / 2, -h / 2);
      if (quads % 3 == 1) m.rotate2D(0.4);
      // Mirrored: culled as the pool's triangles are.
      if (quads % 4 == 2) {
        m.scale(-1, 1);
        ++mirrored;
      }
      m.translate(std::floor(x + w * 0.75), std::floor(y + h * 0.75));
      add(clip, m, w, h);
      // An empty quad between two pictures: nothing shows.
      if (quads % 5 == 0) pool->addQuad(quorant::Vector3(x, y, 0), quorant::Point(0, 0), quorant::Point(0, 0), false);
      x += w * 1.5 + 4;
      rowHeight = std::max(rowHeight, h * 1.5);
    }
  }
  // Streaks across the pictures' first row: drawn after them, over them.
  const quorant::Rectangle rain = varnel::Textures::getTexture("particle_rain");
  for (int k = 0; k < 40; ++k) {
    quorant::Matrix4 m;
    m.translate(4 + k * 13, 2 + (k % 5) * 3);
    add(rain, m, 1.5, 24);
  }
  auto expected = drawnAlone(pool);
  struct Form {
    QuadBatchEntity::Form form;
    const char* file;
    double shareAtMost;
  };
  for (const Form& f : {Form{QuadBatchEntity::Form::INDEXED, "particles-batch-indexed.png", 0},
                        Form{QuadBatchEntity::Form::OVER_POOL, "particles-batch-over-pool.png", 0},
                        Form{QuadBatchEntity::Form::POINTS, "particles-batch-points.png", 0.025}}) {
    SCOPED_TRACE(f.file);
    auto batch = quorant::makeRef<QuadBatchEntity>(f.form, f.form == QuadBatchEntity::Form::POINTS
                                                               ? varnel::shader::ParticleShader::getPointShader()
                                                               : pool->shaderProgram);
    // The scene's pixels are the pool's units, y down.
    QuadBatchEntity::FlatView view;
    view.shown = quorant::Rectangle(0, 0, 552, 414);
    view.culled = scene->cull ? (scene->isBackFace ? 1 : -1) : 0;
    batch->build(*pool, &view);
    // Empty quads are left out; so are culled ones as points, which have no face to cull.
    EXPECT_EQ(batch->quads(), f.form == QuadBatchEntity::Form::POINTS ? quads - mirrored : quads);
    batch->isTransparent = true;
    scene->clear();
    scene->draw(batch);
    scene->render();
    auto actual = kept();
    EXPECT_FALSE(savePicture(*actual, f.file).empty());
    int drawn = 0, differ = 0;
    for (int py = 0; py < 414; ++py)
      for (int px = 0; px < 552; ++px) {
        const Rgba a = sceneAt(*expected, px, py);
        if (!near(a, {0x1E, 0x2A, 0x44, 0xFF}, 0)) ++drawn;
        if (!near(a, sceneAt(*actual, px, py), 0)) ++differ;
      }
    std::printf("[ FIGURE   ] %s: %d quads as %d vertices, %d pixels drawn, %d differ\n", f.file, batch->quads(),
                batch->vertexCount(), drawn, differ);
    EXPECT_GT(drawn, 10000);
    EXPECT_LE(differ, f.shareAtMost * drawn);
  }
}

}  // namespace
}  // namespace varnel_test
