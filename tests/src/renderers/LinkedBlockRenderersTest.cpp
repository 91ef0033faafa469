// The renderers of redstone wire, fences, liquids and fire on a recording pool: for each class the
// quads one update writes for a table of neighbours, signals, levels and ticks, the item views,
// the world's shared level pair and the fire's scripted flicker.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "quorant/Random.hpp"
#include "renderers/blocks/Q_Fence.hpp"
#include "renderers/blocks/Q_Fire.hpp"
#include "renderers/blocks/Q_Liquid.hpp"
#include "renderers/blocks/Q_Redstone.hpp"
#include "src/renderers/RendererFixture.hpp"
#include "world/BlockState.hpp"
#include "world/World.hpp"

namespace linked_block_renderers_test {

using quorant::Dyn;
using varnel_test::atlas;
using varnel_test::empty;
using varnel_test::mirrored;
using varnel_test::QuadWrite;
using varnel_test::StateCase;
using varnel_test::whole;
using varnel_test::withColor;
constexpr double DX = varnel_test::RENDER_DX;
constexpr double DY = varnel_test::RENDER_DY;
constexpr int32_t X = varnel_test::RENDER_CELL_X;
constexpr int32_t Y = varnel_test::RENDER_CELL_Y;

using varnel_test::as;
using varnel_test::itemOf;
using varnel_test::poolOf;

class LinkedRenderers : public varnel_test::RendererTest {};

// The part (left a, width w) of the cell showing the same part of the clip.
QuadWrite columns(const quorant::Rectangle& c, double a, double w) {
  return {0, DX + a, DY, c.x + a * c.get_width(), c.y, w * c.get_width(), c.get_height(), w, 1, {}, {}};
}

// [SECTION] redstone wire

TEST_F(LinkedRenderers, WireClimbsTowardsWireDiagonallyAboveAndItsRedFollowsTheSignal) {
  struct Case {
    const char* upLeft;
    const char* above;
    const char* upRight;
    int32_t strength;  // 0: no signal entry
    const char* picture;
    bool mirror;
    double red;
  } cases[] = {
      {"air", "air", "air", 0, "floor", false, 0.4},  // unpowered: darker than any signal
      {"rsd", "air", "air", 0, "wall", false, 0.4},
      {"air", "air", "rsd", 1, "wall", true, 0.55},
      {"rsd", "air", "rsd", 10, "walls", false, 1.0},
      {"air", "rsd", "air", 16, "floor", false, 1.3},  // wire straight above does not count
      {"r", "air", "r", 5, "floor", false, 0.75},      // a solid block up there is no wire
  };
  for (const Case& c : cases) {
    world->setFG(X - 1, Y + 1, c.upLeft);
    world->setFG(X, Y + 1, c.above);
    world->setFG(X + 1, Y + 1, c.upRight);
    auto signal = [&c](varnel::BlockState& s) {
      if (c.strength) s.hasSignal = Dyn::array({Dyn(c.strength), Dyn(1)});
    };
    const quorant::Rectangle& clip = atlas("redstone", c.picture);
    QuadWrite q = c.mirror ? mirrored(0, clip, DX, DY) : whole(0, clip, DX, DY);
    quorant::Ref<varnel::Q_Base> r;
    EXPECT_EQ(draw({"renderers.blocks.Q_Redstone", "rsd", {}, {}, signal, {}}, &r),
              std::vector{withColor(q, c.red, 1, 1, 1)})
        << c.upLeft << " " << c.above << " " << c.upRight << " strength " << c.strength;
    EXPECT_EQ(as<varnel::Q_Redstone>(r).power, c.strength / 10.0);
  }
  // An empty signal entry is no signal.
  auto emptySignal = [](varnel::BlockState& s) { s.hasSignal = Dyn::array(); };
  world->setFG(X - 1, Y + 1, "air");
  world->setFG(X + 1, Y + 1, "air");
  EXPECT_EQ(draw({"renderers.blocks.Q_Redstone", "rsd", {}, {}, emptySignal, {}}),
            std::vector{withColor(whole(0, atlas("redstone", "floor"), DX, DY), 0.4, 1, 1, 1)});
}

// [SECTION] fences

TEST_F(LinkedRenderers, AFenceReachesOnlyTowardsWhatItJoinsAndEndsOnSolidGround) {
  const char* fence = "renderers.blocks.Q_Fence";
  struct Case {
    const char* type;
    const char* left;
    const char* right;
    const char* below;
    double a, w;  // the columns shown, when not the end post
    int end;      // 1 the end post as drawn, -1 mirrored
  } cases[] = {
      {"fnc", "air", "air", "dt", 0.4375, 0.125, 0},  // the bare post, even on the ground
      {"fnc", "fnc", "air", "dt", 0, 0, -1},           // joined on the left, on dirt: the end
      {"fnc", "air", "fncg", "r", 0, 0, 1},
      {"fnc", "fnc", "air", "air", 0, 0.5625, 0},  // over air: the plain picture's left 9/16
      {"fnc", "lgr", "r", "air", 0.4375, 0.5625, 0},  // grass one walks through joins nothing
      {"fnc", "r", "r", "dt", 0, 1, 0},
      {"ibar", "air", "r", "r", 0.4375, 0.5625, 0},  // iron bars have no end post
      {"ibar", "ibar", "fnc", "r", 0, 0.5625, 0},  // another kind's fence joins nothing
      {"nfnc", "nfncg", "air", "r", 0, 0.5625, 0},  // nor the nether fence
  };
  for (const Case& c : cases) {
    world->setFG(X - 1, Y, c.left);
    world->setFG(X + 1, Y, c.right);
    world->setFG(X, Y - 1, c.below);
    const std::string texture = varnel_test::textureOf(c.type);
    const QuadWrite expected = c.end == 0   ? columns(atlas(texture), c.a, c.w)
                               : c.end > 0 ? whole(0, atlas(texture, "end"), DX, DY)
                                           : mirrored(0, atlas(texture, "end"), DX, DY);
    EXPECT_EQ(draw({fence, c.type, {}, {}, {}, {}}), std::vector{expected})
        << c.type << " between " << c.left << " and " << c.right << " on " << c.below;
  }
  // The bare post, worked: 0.125 wide from x + 0.4375, seven texels in, two wide.
  world->setFG(X - 1, Y, "air");
  world->setFG(X + 1, Y, "air");
  const quorant::Rectangle& plain = atlas("fence");
  EXPECT_EQ(draw({fence, "fnc", {}, {}, {}, {}}),
            (std::vector{QuadWrite{0, DX + 0.4375, DY, plain.x + 7, plain.y, 2, 16, 0.125, 1, {}, {}}}));

  // Kept: the end post stays the clip, so a later cut (the neighbour gone, the ground too) cuts
  // the end picture.
  world->setFG(X - 1, Y, "fnc");
  world->setFG(X, Y - 1, "dt");
  quorant::Ref<varnel::Q_Base> r;
  draw({fence, "fnc", {}, {}, {}, {}}, &r);
  world->setFG(X, Y - 1, "air");
  as<varnel::Q_Fence>(r).attachLeft = false;
  poolOf(r).clearRecord();
  r->update();
  EXPECT_EQ(poolOf(r).writes, std::vector{columns(atlas("fence", "end"), 0.4375, 0.125)});

  // The item: the whole picture, the kind's join list kept.
  EXPECT_EQ(drawItem(fence, itemOf("fnc"), &r), std::vector{whole(0, plain, DX, DY)});
  EXPECT_TRUE(as<varnel::Q_Fence>(r).gateConnects.has("fncg"));
}

// [SECTION] liquids

class Liquids : public LinkedRenderers {
 protected:
  // The first update of a liquid cell at world (x, y) with the pair as the world's level pair.
  quorant::Ref<varnel::Q_Base> cell(const char* type, Dyn pair, int32_t x = X, int32_t y = Y) {
    auto at = [pair, x, y](varnel::BlockState& s) {
      s.water = pair;
      s.x = x;
      s.y = y;
    };
    quorant::Ref<varnel::Q_Base> r;
    draw({"renderers.blocks.Q_Liquid", type, {}, {}, at, {}}, &r);
    return r;
  }
  static const std::vector<double>& vertices(const quorant::Ref<varnel::Q_Base>& r) {
    return poolOf(r).writeVertices.back();
  }
  // How far below the cell's top the surface lies on the left and on the right.
  static std::pair<double, double> depths(const quorant::Ref<varnel::Q_Base>& r) {
    return {vertices(r)[1] - DY, vertices(r)[7] - DY};
  }
};

TEST_F(Liquids, TheSurfaceSlopesBetweenTheLevelsAtTheCellsEdges) {
  struct Case {
    const char* type;
    int32_t level;
    double depth;
  } cases[] = {
      {"wr", 3, 1},
      {"wr", 4, 0.9192388155425117},
      {"wr", 5, 0.8306623862918074},
      {"wr", 8, 0.4743416490252569},
      {"wr", 0, 1.2103718436910205},  // below the cell: the quad folds into the cell below
      {"wr", 9, 0},                   // falling: full height
      {"wr", 10, 0},
      {"la", 5, 1},
      {"la", 6, 0.8612007121842542},
      {"la", 7, 0.695221787153807},
      {"ad", 8, 0.4743416490252569},
  };
  for (const Case& c : cases) {
    auto r = cell(c.type, Dyn::array({Dyn(c.level), Dyn(c.level)}));
    auto [left, right] = depths(r);
    EXPECT_DOUBLE_EQ(left, c.depth) << c.type << " " << c.level;
    EXPECT_DOUBLE_EQ(right, c.depth) << c.type << " " << c.level;
  }

  // [8, 5] at (5, 15) on tick 0, worked: U = 1 x 0.25, p = -240, V = (-15 mod 4) x 0.25 = -0.75.
  auto r = cell("wr", Dyn::array({Dyn(8), Dyn(5)}));
  const double dl = 0.4743416490252569, dr = 0.8306623862918074;
  const std::vector<double> corners{DX,     DY + dl, 0, DX, DY + 1, 0, DX + 1, DY + dr, 0,
                                    DX + 1, DY + dr, 0, DX, DY + 1, 0, DX + 1, DY + 1,  0};
  ASSERT_EQ(vertices(r).size(), 18u);
  for (size_t i = 0; i < 18; ++i) EXPECT_DOUBLE_EQ(vertices(r)[i], corners[i]) << i;
  const std::vector<double> uvs{0.25, -0.75 + dl * 0.25, 0.25, -0.5, 0.5, -0.75 + dr * 0.25,
                                0.5,  -0.75 + dr * 0.25, 0.25, -0.5, 0.5, -0.5};
  const QuadWrite& q = poolOf(r).writes.back();
  ASSERT_EQ(q.uvs.size(), 12u);
  for (size_t i = 0; i < 12; ++i) EXPECT_DOUBLE_EQ(q.uvs[i], uvs[i]) << i;
  const quorant::Rectangle& water = atlas("water");
  EXPECT_EQ((QuadWrite{q.slot, q.x, q.y, q.cx, q.cy, q.cw, q.ch, q.w, q.h, {}, {}}), whole(0, water, DX, DY))
      << "the whole 4 x 4 tile is the clip; the uvs pick the cell's quarter";
  EXPECT_TRUE(q.color.empty());

  // A pair of one level reads the right one as 0; none reads both as 0.
  auto [l1, r1] = depths(cell("wr", Dyn::array({Dyn(10)})));
  EXPECT_EQ(l1, 0);
  EXPECT_DOUBLE_EQ(r1, 1.2103718436910205);
  auto [l0, r0] = depths(cell("wr", Dyn::array()));
  EXPECT_DOUBLE_EQ(l0, 1.2103718436910205);
}

TEST_F(Liquids, TheTileIsAnchoredToTheWorldAndScrollsDownATexelEverySixteenTicks) {
  struct Case {
    int32_t x, y, tick;
    double u, v;
  } cases[] = {
      {0, 10, 0, 0, -0.5},         // p = -160: -10 mod 4 = -2
      {0, 10, 16, 0, -0.515625},   // p = -161
      {0, 10, 17, 0, -0.53125},    // p = floor(-161.0625) = -162
      {-1, 10, 0, -0.25, -0.5},    // the shader wraps it to the tile's last quarter
      {6, -3, 0, 0.5, 0.75},       // p = 48: 3 mod 4
      {6, -2, 32, 0.5, 0.46875},   // p = 30: 1.875 mod 4
  };
  for (const Case& c : cases) {
    world->tick = c.tick;
    auto r = cell("wr", Dyn::array({Dyn(10), Dyn(10)}), c.x, c.y);
    const QuadWrite& q = poolOf(r).writes.back();
    EXPECT_DOUBLE_EQ(q.uvs[0], c.u) << c.x << ", " << c.y << " tick " << c.tick;
    EXPECT_DOUBLE_EQ(q.uvs[1], c.v) << c.x << ", " << c.y << " tick " << c.tick;
  }
}

TEST_F(Liquids, ACellHoldsTheWorldsOwnPairAndIsRedrawnOnOneTickInFour) {
  world->water.set(X, Y, Dyn::array({Dyn(8), Dyn(5)}));
  world->tick = 5;
  quorant::Ref<varnel::Q_Base> r;
  const StateCase placed{"renderers.blocks.Q_Liquid", "wr", {}, {}, [this](varnel::BlockState& s) {
                           s = varnel::BlockState::fromBlock(X, Y, *world);
                           s.type = "wr";
                         }, {}};
  ASSERT_EQ(draw(placed, &r).size(), 1u) << "the first update draws whatever the tick";
  auto& liquid = as<varnel::Q_Liquid>(r);
  EXPECT_TRUE(liquid.water.same(world->water.get(X, Y)));
  EXPECT_TRUE(r->hasFrameEvent);
  EXPECT_EQ(liquid.liquidStates, 7);
  auto& pool = poolOf(r);

  // The world writes into its pair: nothing until the next tick that is a multiple of 4.
  world->water.get(X, Y).set(0, Dyn(3));
  pool.clearRecord();
  world->tick = 6;
  r->update();
  world->tick = 7;
  r->update();
  EXPECT_TRUE(pool.writes.empty());
  world->tick = 8;
  r->update();
  ASSERT_EQ(pool.writes.size(), 1u);
  EXPECT_DOUBLE_EQ(pool.writeVertices[0][1], DY + 1);

  // setWater writes into the same pair, and may be handed that very pair.
  liquid.setWater(Dyn::array({Dyn(6)}));
  EXPECT_TRUE(world->water.get(X, Y).deepEquals(Dyn::array({Dyn(6), Dyn(0)})));
  EXPECT_TRUE(liquid.water.same(world->water.get(X, Y)));
  Dyn swapped = Dyn::array({Dyn(2), Dyn(9)});
  liquid.setWater(swapped);
  liquid.setWater(liquid.water);
  EXPECT_TRUE(liquid.water.deepEquals(swapped));
  liquid.setWater(Dyn());  // no level array: the levels stay
  liquid.setWater(Dyn(4));
  EXPECT_TRUE(liquid.water.deepEquals(swapped));
  liquid.setWater(Dyn::array());
  EXPECT_TRUE(liquid.water.deepEquals(Dyn::array({Dyn(0), Dyn(0)})));

  // A cell with no pair of the world keeps its own full one.
  auto own = cell("la", Dyn());
  EXPECT_TRUE(as<varnel::Q_Liquid>(own).water.deepEquals(Dyn::array({Dyn(10), Dyn(10)})));
}

TEST_F(Liquids, NoLevelCountOrCraftedLevelPutsANaNIntoTheVertices) {
  struct Case {
    int32_t liquidStates;
    Dyn level;
    double depth;
  } cases[] = {
      {2, Dyn(5), 0},           // a zero denominator
      {2, Dyn(8), 0},           // nought over nought
      {0, Dyn(3), 0},           // unset count, a negative radicand
      {0, Dyn(8), 0.4743416490252569},
      {7, Dyn(40), 0},
      {7, Dyn(-1e300), NAN},  // far below the cell, but a number
      {7, Dyn("x"), 1.2103718436910205},  // not a number reads 0
  };
  for (const Case& c : cases) {
    auto r = cell("wr", Dyn::array({c.level, c.level}));
    as<varnel::Q_Liquid>(r).liquidStates = c.liquidStates;
    world->tick = 0;
    poolOf(r).clearRecord();
    r->update();
    for (double v : vertices(r)) EXPECT_TRUE(std::isfinite(v)) << c.liquidStates << " " << c.level.toString();
    if (!std::isnan(c.depth)) {
      EXPECT_DOUBLE_EQ(depths(r).first, c.depth) << c.liquidStates << " " << c.level.toString();
    }
  }
}

TEST_F(Liquids, AnItemShowsTheTilesTopLeftFifthOnEveryCall) {
  quorant::Ref<varnel::Q_Base> r;
  const quorant::Rectangle& lava = atlas("lava");
  const QuadWrite icon{0, DX, DY, lava.x, lava.y, lava.get_width() / 5, lava.get_height() / 5, 1, 1, {}, {}};
  world->tick = 5;
  EXPECT_EQ(drawItem("renderers.blocks.Q_Liquid", itemOf("la"), &r), std::vector{icon});
  EXPECT_FALSE(r->hasFrameEvent);
  world->tick = 6;
  r->update();
  EXPECT_EQ(poolOf(r).writes, (std::vector{icon, icon}));
}

// [SECTION] fire

class Fire : public LinkedRenderers {
 protected:
  // A lit flame's write: the frame's clip, half opaque, at the cell.
  static QuadWrite flame(int32_t slot, const char* frame, bool bottom) {
    const quorant::Rectangle& c = atlas("fire", frame);
    QuadWrite q{slot, DX, DY, c.x, c.y, c.get_width(), c.get_height(), bottom ? 1.0 : 0.0, bottom ? 1.0 : 0.0, {}, {}};
    return withColor(q, 1, 1, 1, 0.5);
  }
};

TEST_F(Fire, FlamesBurnTowardsBurnableNeighboursAndFlickerOnePickPerFlame) {
  const char* fire = "renderers.blocks.Q_Fire";
  struct Case {
    const char* below;
    const char* left;
    const char* right;
    const char* above;
    std::vector<QuadWrite> expected;  // with the draws 0, 0.25, 0.5, 0.75: top "1", left "2", ...
  } cases[] = {
      {"air", "air", "air", "air", {empty(0, DX, DY), empty(1, DX, DY), empty(2, DX, DY), empty(3, DX, DY)}},
      {"n", "air", "air", "n", {flame(0, "1", false), empty(1, DX, DY), empty(2, DX, DY), flame(3, "4", true)}},
      {"r", "wd", "air", "air", {empty(0, DX, DY), flame(1, "2", false), empty(2, DX, DY), empty(3, DX, DY)}},
      {"magma", "n", "n", "n",
       {flame(0, "1", false), flame(1, "2", false), flame(2, "3", false), flame(3, "4", true)}},
  };
  for (const Case& c : cases) {
    world->setFG(X, Y - 1, c.below);
    world->setFG(X - 1, Y, c.left);
    world->setFG(X + 1, Y, c.right);
    world->setFG(X, Y + 1, c.above);
    world->tick = 3;  // the first update picks the top frame whatever the tick
    script({0, 0.25, 0.5, 0.75});
    EXPECT_EQ(draw({fire, "fire", {}, {}, {}, {}}), c.expected) << c.below << " " << c.left << " " << c.right << " "
                                                                 << c.above;
    EXPECT_EQ(drawnRandom(), 4u) << "one pick per flame, lit or not";
  }
}

TEST_F(Fire, TheTopFlameHangsAndKeepsItsFrameOnOddTicksWhileTheSidesLeanUp) {
  world->setFG(X, Y - 1, "n");
  world->setFG(X - 1, Y, "n");
  world->setFG(X + 1, Y, "n");
  world->setFG(X, Y + 1, "n");
  script({0.9, 0, 0, 0});
  quorant::Ref<varnel::Q_Base> r;
  draw({"renderers.blocks.Q_Fire", "fire", {}, {}, {}, {}}, &r);
  auto& pool = poolOf(r);
  EXPECT_EQ(pool.reservations.size(), 1u);
  EXPECT_EQ(pool.reservations[0].count, 4);
  // The top flame: upside down in the top 0.4; the left one leans 0.3 above the cell, the right
  // one too, from the other side.
  const double x = DX, y = DY;
  EXPECT_EQ(pool.writeVertices[0],
            (std::vector<double>{x + 1, y + 0.4, 0, x + 1, y, 0, x, y + 0.4, 0, x, y + 0.4, 0, x + 1, y, 0, x, y, 0}));
  EXPECT_EQ(pool.writeVertices[1], (std::vector<double>{x + 0.6, y - 0.3, 0, x, y, 0, x + 0.6, y + 0.7, 0, x + 0.6,
                                                        y + 0.7, 0, x, y, 0, x, y + 1, 0}));
  EXPECT_EQ(pool.writeVertices[2], (std::vector<double>{x + 0.4, y + 0.7, 0, x + 1, y + 1, 0, x + 0.4, y - 0.3, 0,
                                                        x + 0.4, y - 0.3, 0, x + 1, y + 1, 0, x + 1, y, 0}));
  EXPECT_TRUE(pool.writeVertices[3].empty()) << "the bottom flame is the cell's own quad";
  EXPECT_EQ(as<varnel::Q_Fire>(r).randomTexture, 3) << "fire[4]";

  // An odd tick: three picks, the top keeps "4"; an even one: four picks.
  world->tick = 7;
  script({0.3, 0.3, 0.3, 0.3});
  pool.clearRecord();
  r->update();
  EXPECT_EQ(drawnRandom(), 3u);
  EXPECT_EQ(pool.writes[0], flame(0, "4", false));
  EXPECT_EQ(pool.writes[3], flame(3, "2", true));
  world->tick = 8;
  script({0.3, 0.3, 0.3, 0.3});
  pool.clearRecord();
  r->update();
  EXPECT_EQ(drawnRandom(), 4u);
  EXPECT_EQ(pool.writes[0], flame(0, "2", false));

  // setLit redraws nothing; the next update shows the new sides.
  pool.clearRecord();
  as<varnel::Q_Fire>(r).setLit(false, true, false, false);
  EXPECT_TRUE(pool.writes.empty());
  script({0, 0, 0, 0});
  r->update();
  EXPECT_EQ(pool.writes, (std::vector{empty(0, DX, DY), flame(1, "1", false), empty(2, DX, DY), empty(3, DX, DY)}));
}

TEST_F(Fire, AnUnlitFlameIsWrittenEmptyOnlyWhenItsQuadShowsSomethingElse) {
  world->setFG(X, Y - 1, "n");  // the bottom flame alone
  script({0, 0, 0, 0});
  quorant::Ref<varnel::Q_Base> r;
  draw({"renderers.blocks.Q_Fire", "fire", {}, {}, {}, {}}, &r);
  auto& pool = poolOf(r);
  const auto update = [&] {
    script({0.5, 0.5, 0.5, 0.5});
    pool.clearRecord();
    r->update();
    EXPECT_EQ(drawnRandom(), 4u) << "one pick per flame, lit or not";
    return pool.writes;
  };
  // The three unlit quads already show nothing there: only the bottom flame is rewritten, and
  // the pool holds what rewriting them would have written.
  world->tick = 2;
  EXPECT_EQ(update(), std::vector{flame(3, "3", true)});
  for (int32_t slot : {0, 1, 2}) {
    const auto quad = pool.quadAt(r->quadPositions[static_cast<size_t>(slot)]);
    ASSERT_TRUE(quad);
    EXPECT_TRUE(quad->used);
    EXPECT_EQ(quad->position.x, DX);
    EXPECT_EQ(quad->position.y, DY);
    EXPECT_EQ(quad->size.x, 0);
    EXPECT_EQ(quad->texSize.x, 0);
  }
  // Moved, the empty quads go to the new place; a slot changed behind the renderer's back, or a
  // flame gone out, is written empty again.
  r->set_x(DX + 1);
  QuadWrite bottom = flame(3, "3", true);
  bottom.x = DX + 1;
  EXPECT_EQ(update(), (std::vector{empty(0, DX + 1, DY), empty(1, DX + 1, DY), empty(2, DX + 1, DY), bottom}));
  pool.removeQuad(r->quadPositions[1]);
  EXPECT_EQ(update(), (std::vector{empty(1, DX + 1, DY), bottom}));
  as<varnel::Q_Fire>(r).setLit(false, false, false, false);
  EXPECT_EQ(update(), std::vector{empty(3, DX + 1, DY)});
  EXPECT_TRUE(update().empty());
}

TEST_F(Fire, AFlameNeverKeepsAClipTheAtlasNoLongerGives) {
  world->setFG(X - 1, Y, "n");
  script({0, 0.25, 0, 0});
  quorant::Ref<varnel::Q_Base> r;
  EXPECT_EQ(draw({"renderers.blocks.Q_Fire", "fire", {}, {}, {}, {}}, &r)[1], flame(1, "2", false));
  ASSERT_GT(atlas("fire", "2").get_width(), 0);
  // Without an atlas every lookup gives the empty clip: no flame keeps the clip it had.
  varnel::Textures::reset();
  world->tick = 2;
  script({0, 0.25, 0, 0});
  poolOf(r).clearRecord();
  r->update();
  EXPECT_EQ(poolOf(r).writes, std::vector{flame(1, "2", false)});
  EXPECT_EQ(flame(1, "2", false).cw, 0);
}

TEST_F(Fire, TheIconIsTheBottomFlameAloneAtHalfOpacity) {
  script({0.6, 0.6, 0.6, 0.6});
  quorant::Ref<varnel::Q_Base> r;
  EXPECT_EQ(drawItem("renderers.blocks.Q_Fire", itemOf("fire"), &r),
            (std::vector{empty(0, DX, DY), empty(1, DX, DY), empty(2, DX, DY), flame(3, "3", true)}));
  EXPECT_FALSE(r->hasFrameEvent);
}

// [SECTION] registration

TEST_F(LinkedRenderers, EachClassIsBuiltUnderItsRowName) {
  for (const char* id : {"rsd", "fnc", "nfnc", "ibar", "wr", "la", "ad", "fire"}) {
    const quorant::ClassInfo* info = varnel::BlockData::get(id, "renderer").classInfo();
    ASSERT_NE(info, nullptr) << id;
    EXPECT_TRUE(info->built) << id << " " << info->name;
  }
}

}  // namespace linked_block_renderers_test
