// The worn pieces on the player's figure: where the body-part placements put them on screen, the
// quads they take in the figure's pool and keep, rebuilds when the worn item changes, the hide
// flags, the dye of leather, the armour switch, the head offset of worn mob heads and the jaw of
// a worn dragon head. The world screen is not stepped: the tests call renderPlayer themselves.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "blockdata/Colors.hpp"
#include "globalsave/GlobalSave.hpp"
#include "quorant/Matrix4.hpp"
#include "renderers/QuadPoolEntity_MatrixState.hpp"
#include "renderers/Textures.hpp"
#include "renderers/armor/Q_Boots.hpp"
#include "renderers/armor/Q_Chestplate.hpp"
#include "renderers/armor/Q_Helmet.hpp"
#include "renderers/armor/Q_Leggings.hpp"
#include "src/app/GameFixture.hpp"

namespace varnel_test {
namespace {

using quorant::Dyn;

Dyn piece(const char* type, Dyn extras = Dyn::map()) { return Dyn::array({Dyn(type), Dyn(0), std::move(extras)}); }
Dyn colour(const char* name) {
  Dyn e = Dyn::map();
  e.set("type", Dyn(name));
  return e;
}

class ArmorDrawingTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    open();
    game->camera = quorant::Point(10, -50);
    world->worldX = 10;
    world->worldY = -50;
    wear("air", "air", "air", "air");
  }
  void wear(const char* cap, const char* shirt, const char* pants, const char* shoes) {
    world->armors = Dyn::array({piece(cap), piece(shirt), piece(pants), piece(shoes)});
  }
  void draw(int times = 1) {
    for (int i = 0; i < times; ++i) game->renderPlayer();
  }
  varnel::QuadPoolEntity_MatrixState& pool() const { return *game->model.characterPool; }
  template <class T>
  T& renderer(size_t i) const {
    return dynamic_cast<T&>(*game->model.characterArmorRenderers[i]);
  }
  // Corner `c` (0 first, 5 opposite) of a quad of the figure's pool.
  quorant::Point corner(int32_t quad, size_t c) const {
    const std::vector<double>& v = pool().vertices();
    return {v[static_cast<size_t>(quad) * 18 + c * 3], v[static_cast<size_t>(quad) * 18 + c * 3 + 1]};
  }
  // Whether a quad of the pool is collapsed (all six corners on one point).
  bool collapsed(int32_t quad) const {
    for (size_t c = 1; c < 6; ++c)
      if (corner(quad, c).x != corner(quad, 0).x || corner(quad, c).y != corner(quad, 0).y) return false;
    return true;
  }
  double alphaOf(int32_t quad) const { return pool().extraValues("color")[static_cast<size_t>(quad) * 24 + 3]; }
  void expectIdleState() const {
    EXPECT_EQ(pool().currentMatrix.values, quorant::Matrix4::identity.values);
    EXPECT_EQ(pool().overrideEmptySearchIndex, -1);
    EXPECT_TRUE(pool().attributeMultipliers.empty());
  }
};

TEST_F(ArmorDrawingTest, PlacementsCountInPixelsFromTheFeet) {
  wear("IronCap", "air", "IronPants", "IronShoes");
  draw(2);
  // The first leg's matrix origin: 1.5 (-2.9, -8.9) px from the feet (276, 204.6).
  quorant::Vector3 origin(0, 0, 0);
  game->model.armorOffsets[2].matrix.apply(origin);
  EXPECT_NEAR(origin.x, 271.65, 1e-6);
  EXPECT_NEAR(origin.y, 191.25, 1e-6);
  // The iron cap: 24 px square from (264, 143.7).
  const std::vector<int32_t>& cap = renderer<varnel::Q_Helmet>(0).quadPositions;
  ASSERT_EQ(cap.size(), 1u);
  EXPECT_NEAR(corner(cap[0], 0).x, 264, 1e-6);
  EXPECT_NEAR(corner(cap[0], 0).y, 143.7, 1e-6);
  EXPECT_NEAR(corner(cap[0], 5).x, 288, 1e-6);
  EXPECT_NEAR(corner(cap[0], 5).y, 167.7, 1e-6);
  // Facing right, x is mirrored about the feet.
  game->model.characterXScale = -1;
  draw();
  origin = quorant::Vector3(0, 0, 0);
  game->model.armorOffsets[2].matrix.apply(origin);
  EXPECT_NEAR(origin.x, 280.35, 1e-6);
  // The same sizes at another zoom: the cap stays 24 px across.
  game->zoom = 45;
  draw();
  EXPECT_NEAR(std::fabs(corner(cap[0], 5).x - corner(cap[0], 0).x), 24, 1e-6);
  expectIdleState();
}

TEST_F(ArmorDrawingTest, AnIronSetTakesTheQuadsAfterTheFigureAndKeepsThem) {
  wear("IronCap", "IronShirt", "IronPants", "IronShoes");
  draw();
  EXPECT_EQ(renderer<varnel::Q_Leggings>(2).quadPositions, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(renderer<varnel::Q_Boots>(3).quadPositions, (std::vector<int32_t>{3, 4}));
  EXPECT_EQ(renderer<varnel::Q_Chestplate>(1).quadPositions, (std::vector<int32_t>{5}));
  EXPECT_EQ(renderer<varnel::Q_Helmet>(0).quadPositions, (std::vector<int32_t>{6}));
  expectIdleState();
  const quorant::Ref<varnel::Q_Base> capPicture = renderer<varnel::Q_Helmet>(0).itemRenderer;
  draw(3);
  EXPECT_EQ(renderer<varnel::Q_Helmet>(0).itemRenderer.get(), capPicture.get());
  EXPECT_EQ(renderer<varnel::Q_Boots>(3).quadPositions, (std::vector<int32_t>{3, 4}));
  EXPECT_EQ(pool().size(), 7);
  // The iron leggings' clip is the atlas texture, one quad a leg, no dye.
  const quorant::Rectangle legs = varnel::Textures::getTexture("iron_leggings");
  EXPECT_EQ(pool().clip()[1 * 24], legs.x);
  EXPECT_FALSE(renderer<varnel::Q_Leggings>(2).textureColorClip.has_value());

  // A renamed cap rebuilds it, collapsed until its next update.
  Dyn renamed = Dyn::map();
  renamed.set("nameChange", Dyn("Pot"));
  world->armors.set(0, piece("IronCap", renamed));
  varnel::Q_Helmet& helmet = renderer<varnel::Q_Helmet>(0);
  helmet.setItem(world->armorsAsItem(0), game->model.characterQuad, game->model.armorOffsets[0].matrix);
  EXPECT_NE(helmet.itemRenderer.get(), capPicture.get());
  EXPECT_EQ(helmet.quadPositions, (std::vector<int32_t>{6}));
  EXPECT_TRUE(collapsed(6));
  expectIdleState();
  helmet.update();
  EXPECT_FALSE(collapsed(6));

  // A chest piece given to the helmet clears it.
  helmet.setItem(world->armorsAsItem(1), game->model.characterQuad, game->model.armorOffsets[0].matrix);
  EXPECT_TRUE(helmet.quadPositions.empty());
  EXPECT_EQ(helmet.itemRenderer.get(), nullptr);
  EXPECT_TRUE(pool().isFree(6));
}

TEST_F(ArmorDrawingTest, APieceWritesItsColourOverAMultiplierAlreadySetAndTakesItBack) {
  // The piece lends the pool its colour while its picture writes. With a "color" multiplier set
  // already, the piece's colour is written over that one (the quad shows the same colour as
  // without it) and the entry goes with the piece's; the next update lends its own again.
  wear("IronCap", "air", "air", "air");
  draw(2);
  varnel::Q_Helmet& helmet = renderer<varnel::Q_Helmet>(0);
  helmet.parentColor = std::vector<double>{0.5, 0.25, 1, 0.75};
  const size_t at = static_cast<size_t>(helmet.quadPositions.front()) * 24;
  const auto colourOfQuad = [&] {
    const std::vector<double>& c = pool().extraValues("color");
    return std::vector<double>(c.begin() + static_cast<std::ptrdiff_t>(at),
                               c.begin() + static_cast<std::ptrdiff_t>(at + 24));
  };
  helmet.update();
  const std::vector<double> own = colourOfQuad();
  EXPECT_EQ(own[1], 0.25);
  expectIdleState();
  for (const char* step : {"over one set already", "its own again"}) {
    SCOPED_TRACE(step);
    if (step == std::string("over one set already")) pool().attributeMultipliers["color"] = {0.1, 0.2, 0.3, 0.4};
    helmet.update();
    EXPECT_EQ(colourOfQuad(), own);
    expectIdleState();
  }
}

TEST_F(ArmorDrawingTest, HiddenPartsAndTheTunicsDye) {
  world->armors.set(1, piece("LeatherShirt", colour("red")));
  world->armors.set(3, piece("LeatherShoes", colour("red")));
  game->model.characterColorTransform = {1, 0.3, 0.3, 1, 0, 0, 0, 0};
  draw(2);
  // The tunic: the leather, then its dye quad tinted red times the figure's colour.
  const std::vector<int32_t>& tunic = renderer<varnel::Q_Chestplate>(1).quadPositions;
  ASSERT_EQ(tunic.size(), 2u);
  const Dyn red = varnel::Colors::colors.get("red");
  EXPECT_NEAR(red.get("r").asFloat(), 190.0 / 255, 1e-9);
  const double* dye = &pool().extraValues("color")[static_cast<size_t>(tunic[1]) * 24];
  EXPECT_NEAR(dye[0], 190.0 / 255, 1e-9);
  EXPECT_NEAR(dye[1], 0, 1e-9);
  EXPECT_NEAR(dye[3], 1, 1e-9);
  // Leather boots: base and dye per foot.
  EXPECT_EQ(renderer<varnel::Q_Boots>(3).quadPositions.size(), 4u);
  // Seated: the second foot keeps its quads at alpha 0; the first shows.
  world->riding = "raft1";
  draw();
  const std::vector<int32_t>& boots = renderer<varnel::Q_Boots>(3).quadPositions;
  EXPECT_EQ(alphaOf(boots[0]), 1);
  EXPECT_EQ(alphaOf(boots[2]), 0);
  EXPECT_EQ(alphaOf(boots[3]), 0);
  // Dead long enough: every piece fully transparent.
  world->riding.clear();
  world->dead = 40;
  draw();
  EXPECT_EQ(alphaOf(tunic[0]), 0);
  EXPECT_EQ(alphaOf(boots[0]), 0);
}

TEST_F(ArmorDrawingTest, LeatherDyeTable) {
  struct Case {
    Dyn extras;
    std::vector<double> dye;  // r, g, b, a of the dye quad
  };
  const Dyn blue = varnel::Colors::colors.get("blue");
  draw();  // the figure's pool
  const std::vector<Case> cases = {
      {colour("blue"), {blue.get("r").asFloat(), blue.get("g").asFloat(), blue.get("b").asFloat(), 1}},
      {Dyn::map(), {0, 0, 0, 0}},  // undyed
      {colour("no such colour"), {0, 0, 0, 0}},
      {Dyn(7), {0, 0, 0, 0}},  // not a record (a save's or a command's): no dye
      {Dyn("red"), {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    varnel::Q_Leggings legs(game->model.characterPool);
    quorant::Matrix4 m1, m2;
    legs.setItem(Dyn::array({Dyn("LeatherPants"), Dyn(1), Dyn(0), c.extras}), 0, m1, m2);
    legs.update();
    ASSERT_EQ(legs.quadPositions.size(), 4u) << c.extras.toString();
    const double* dye = &pool().extraValues("color")[static_cast<size_t>(legs.quadPositions[1]) * 24];
    EXPECT_EQ((std::vector<double>(dye, dye + 4)), c.dye) << c.extras.toString();
    legs.remove();
    varnel::Q_Boots boots(game->model.characterPool);
    boots.setItem(Dyn::array({Dyn("LeatherShoes"), Dyn(1), Dyn(0), c.extras}), 0, m1, m2);
    EXPECT_EQ(boots.quadPositions.size(), 4u) << c.extras.toString();
    boots.remove();
  }
  expectIdleState();
}

TEST_F(ArmorDrawingTest, TheSecondFootIsMirroredWhenItTurnsBackwards) {
  wear("air", "air", "air", "IronShoes");
  draw();
  // Standing: second foot rotation -90, drawn mirrored (its first corner right of its last).
  const std::vector<int32_t>& boots = renderer<varnel::Q_Boots>(3).quadPositions;
  auto mirrored = [this](int32_t quad) {
    quorant::Vector3 a(0, 0, 0), b(1, 0, 0);
    (void)quad;
    game->model.armorOffsets[5].matrix.apply(a);
    game->model.armorOffsets[5].matrix.apply(b);
    return b.x < a.x;
  };
  EXPECT_TRUE(mirrored(boots[1]));
  // Walking frame 1: rotation 30, not mirrored.
  game->movement.keysX = true;
  world->xSpeed = 3;
  draw();
  EXPECT_EQ(game->model.armorOffsets[5].rotation, 30);
  EXPECT_FALSE(mirrored(boots[1]));
}

TEST_F(ArmorDrawingTest, TheArmourSwitchAndRebuilds) {
  // Before the first frame there are no renderers: a rebuild asks nothing of them.
  game->updateArmorRenderers();
  EXPECT_TRUE(game->model.characterArmorRenderers.empty());
  wear("DiamondCap", "DiamondShirt", "DiamondPants", "DiamondShoes");
  draw();
  EXPECT_EQ(pool().size(), 7);
  varnel::GlobalSave::showArmor = false;
  draw();
  for (int32_t q = 1; q < 7; ++q) EXPECT_TRUE(pool().isFree(q)) << q;
  varnel::GlobalSave::showArmor = true;
  draw();
  for (int32_t q = 1; q < 7; ++q) EXPECT_FALSE(pool().isFree(q)) << q;
  // A piece that wore out goes on the same frame.
  world->armors.set(3, piece("air"));
  game->updateArmorRenderers();
  EXPECT_TRUE(renderer<varnel::Q_Boots>(3).quadPositions.empty());
  EXPECT_EQ(renderer<varnel::Q_Helmet>(0).quadPositions.size(), 1u);
  expectIdleState();
}

TEST_F(ArmorDrawingTest, MobHeadOffsetsAndTheDragonJaw) {
  struct Case {
    Dyn worn;
    double headX;
  };
  Dyn creeper = Dyn::map(), dragon = Dyn::map(), zombie = Dyn::map();
  creeper.set("type", Dyn("creeper"));
  dragon.set("type", Dyn("enderdragon"));
  zombie.set("type", Dyn("zombie"));
  const std::vector<Case> cases = {{piece("mh", creeper), 1.5},
                                   {piece("mh", dragon), -3.5},
                                   {piece("mh", zombie), 0.25},
                                   {piece("mh", Dyn::map()), 0.25},
                                   {piece("mh", Dyn("creeper")), 0.25},
                                   {piece("IronCap"), 0},
                                   {piece("pk"), 0}};
  for (const Case& c : cases) {
    world->armors.set(0, c.worn);
    draw();
    EXPECT_EQ(game->model.armorOffsets[0].x, c.headX) << c.worn.toString();
  }
  // Standing with the jaw part-way: it runs on by 0.5 a frame; at 50.5 it rests at 1.
  world->armors.set(0, piece("mh", dragon));
  varnel::Q_Helmet& helmet = renderer<varnel::Q_Helmet>(0);
  helmet.dragonHeadAnimationCache = 20;
  draw(60);
  EXPECT_DOUBLE_EQ(helmet.dragonHeadAnimationCache, 50);
  draw();
  EXPECT_DOUBLE_EQ(helmet.dragonHeadAnimationCache, 1);
  draw(3);
  EXPECT_DOUBLE_EQ(helmet.dragonHeadAnimationCache, 1);
  // Walking moves it with the speed, wrapping after 50.
  game->movement.keysX = true;
  world->xSpeed = -4;
  helmet.dragonHeadAnimationCache = 49;
  draw();
  EXPECT_DOUBLE_EQ(helmet.dragonHeadAnimationCache, 1);
  draw();
  EXPECT_DOUBLE_EQ(helmet.dragonHeadAnimationCache, 3);
}

}  // namespace
}  // namespace varnel_test
