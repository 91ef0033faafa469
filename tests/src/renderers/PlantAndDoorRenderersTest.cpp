// The renderers of plants, dirt and grass, portals, doors and anvils on a recording pool: for each
// class the quads one update writes for a table of neighbours, states and ticks, with the random
// mirrorings and turns scripted, the item views, and what they draw with no world open.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "blockdata/BlockData.hpp"
#include "quorant/Text.hpp"
#include "renderers/blocks/Q_Anvil.hpp"
#include "renderers/blocks/Q_CropStem.hpp"
#include "renderers/blocks/Q_Dirt.hpp"
#include "renderers/blocks/Q_Door.hpp"
#include "renderers/blocks/Q_Foliage.hpp"
#include "renderers/blocks/Q_Portal.hpp"
#include "src/renderers/RendererFixture.hpp"
#include "world/BlockState.hpp"
#include "world/World.hpp"

namespace plant_and_door_renderers_test {

using quorant::Dyn;
using varnel_test::as;
using varnel_test::atlas;
using varnel_test::empty;
using varnel_test::itemOf;
using varnel_test::mirrored;
using varnel_test::poolOf;
using varnel_test::QuadWrite;
using varnel_test::sized;
using varnel_test::StateCase;
using varnel_test::whole;
using varnel_test::withUVs;
constexpr double DX = varnel_test::RENDER_DX;
constexpr double DY = varnel_test::RENDER_DY;
constexpr int32_t X = varnel_test::RENDER_CELL_X;
constexpr int32_t Y = varnel_test::RENDER_CELL_Y;

// The same atlas clip.
bool sameClip(const quorant::Rectangle& a, const quorant::Rectangle& b) {
  return a.x == b.x && a.y == b.y && a.get_width() == b.get_width() && a.get_height() == b.get_height();
}

class PlantAndDoorRenderers : public varnel_test::RendererTest {};

// [SECTION] plants

TEST_F(PlantAndDoorRenderers, APlantIsMirroredByOneDrawOnItsFirstUpdateAndAnItemNever) {
  struct Case {
    const char* type;
    double r;
    bool mirror;
  } cases[] = {{"fw1", 0.3, true}, {"fw2", 0.7, false}, {"lgr", 0.49, true}, {"ds", 0.5, false}, {"gasd", 0, true}};
  for (const Case& c : cases) {
    script({c.r});
    quorant::Ref<varnel::Q_Base> r;
    const quorant::Rectangle& clip = atlas(varnel_test::textureOf(c.type));
    const QuadWrite q = c.mirror ? mirrored(0, clip, DX, DY) : whole(0, clip, DX, DY);
    EXPECT_EQ(draw({"renderers.blocks.Q_Foliage", c.type, {}, {}, {}, {}}, &r), std::vector{q}) << c.type;
    // Drawn again: the same slot and the same side, no new draw.
    poolOf(r).clearRecord();
    r->update();
    EXPECT_EQ(poolOf(r).writes, std::vector{q}) << c.type;
    EXPECT_TRUE(poolOf(r).reservations.empty());
    EXPECT_EQ(drawnRandom(), 1u) << c.type;
    EXPECT_FALSE(r->hasFrameEvent);
  }
  // The icon: one draw all the same, never mirrored.
  script({0.1});
  quorant::Ref<varnel::Q_Base> r;
  EXPECT_EQ(drawItem("renderers.blocks.Q_Foliage", itemOf("fw1"), &r),
            std::vector{whole(0, atlas("yellow_flower"), DX, DY)});
  EXPECT_TRUE(as<varnel::Q_Foliage>(r).flip);
  EXPECT_TRUE(as<varnel::Q_Foliage>(r).isItem);
}

TEST_F(PlantAndDoorRenderers, ShrubsDryOnSandAndCactusTopsShowWhereNoCactusStandsAbove) {
  struct Case {
    const char* renderer;
    const char* type;
    int32_t dy;  // the neighbour looked at: -1 below, 1 above
    const char* neighbour;
    const char* picture;  // null: the plain one
  } cases[] = {
      {"renderers.blocks.Q_Shrub", "shrub", -1, "sd", "desert"},
      {"renderers.blocks.Q_Shrub", "shrub", -1, "r", nullptr},
      {"renderers.blocks.Q_Shrub", "shrub", -1, "air", nullptr},
      {"renderers.blocks.Q_Shrub", "shrub", -1, "dt", nullptr},
      {"renderers.blocks.Q_Cactus", "ct", 1, "ct", nullptr},
      {"renderers.blocks.Q_Cactus", "ct", 1, "air", "top"},
      {"renderers.blocks.Q_Cactus", "ct", 1, "r", "top"},
  };
  for (const Case& c : cases) {
    world->setFG(X, Y + c.dy, c.neighbour);
    script({0.9});  // the shrub's side: as drawn
    const std::string texture = varnel_test::textureOf(c.type);
    const quorant::Rectangle& clip = c.picture ? atlas(texture, c.picture) : atlas(texture);
    EXPECT_EQ(draw({c.renderer, c.type, {}, {}, {}, {}}), std::vector{whole(0, clip, DX, DY)})
        << c.type << " by " << c.neighbour;
    world->setFG(X, Y + c.dy, "air");
  }
  // The shrub mirrors as any plant does; the icons are the plain pictures.
  world->setFG(X, Y - 1, "sd");
  script({0.2});
  EXPECT_EQ(draw({"renderers.blocks.Q_Shrub", "shrub", {}, {}, {}, {}}),
            std::vector{mirrored(0, atlas("shrub", "desert"), DX, DY)});
  script({0.2});
  EXPECT_EQ(drawItem("renderers.blocks.Q_Shrub", itemOf("shrub")), std::vector{whole(0, atlas("shrub"), DX, DY)});
  world->setFG(X, Y + 1, "air");
  EXPECT_EQ(drawItem("renderers.blocks.Q_Cactus", itemOf("ct")), std::vector{whole(0, atlas("cactus"), DX, DY)});
}

TEST_F(PlantAndDoorRenderers, AStemShowsItsStageAndBendsTowardsItsFruitOnceFullyGrown) {
  struct Case {
    const char* type;
    Dyn growth;
    Dyn side;  // the stem's state: 1 right, -1 left
    const char* left;
    const char* right;
    double r;  // the facing drawn at construction: below 0.5 right
    const char* picture;
    bool mirror;
  } cases[] = {
      {"pseed", Dyn(), Dyn(-1), "pk", "pk", 0.2, "crop_0", false},  // no growth: the facing stays
      {"pseed", Dyn(), Dyn(1), "air", "air", 0.8, "crop_0", true},
      {"pseed", Dyn(1), Dyn(), "air", "air", 0.8, "crop_0", true},
      {"pseed", Dyn(3), Dyn(), "air", "air", 0.2, "crop_1", false},
      {"pseed", Dyn(7), Dyn(1), "air", "pk", 0.8, "crop_attached", false},
      {"pseed", Dyn(7), Dyn(-1), "pk", "air", 0.2, "crop_attached", true},
      {"wseed", Dyn(7), Dyn(1), "air", "mel", 0.8, "crop_attached", false},
      {"pseed", Dyn(7), Dyn(1), "air", "air", 0.8, "crop_5", false},  // no fruit: the last stage
      {"pseed", Dyn(7), Dyn(-1), "air", "pk", 0.2, "crop_5", true},   // the fruit on the other side
      {"pseed", Dyn(7), Dyn(1), "air", "mel", 0.8, "crop_5", false},  // the other stem's fruit
      {"pseed", Dyn(6), Dyn(1), "air", "pk", 0.8, "crop_4", false},   // not grown yet
      {"pseed", Dyn(7), Dyn(0), "pk", "pk", 0.8, "crop_5", true},     // facing no side: the random one
      {"pseed", Dyn(7), Dyn(0), "pk", "pk", 0.2, "crop_5", false},
      {"pseed", Dyn(1e300), Dyn(1), "air", "air", 0.2, "missing", false},  // a crafted stage
  };
  for (const Case& c : cases) {
    world->setFG(X - 1, Y, c.left);
    world->setFG(X + 1, Y, c.right);
    script({c.r});
    auto records = [&c](varnel::BlockState& s) { s.wheat = c.growth; };
    const std::string texture = varnel_test::textureOf(c.type);
    const quorant::Rectangle& clip = atlas(texture, c.picture);
    const QuadWrite q = c.mirror ? mirrored(0, clip, DX, DY) : whole(0, clip, DX, DY);
    EXPECT_EQ(draw({"renderers.blocks.Q_CropStem", c.type, c.side, {}, records, {}}), std::vector{q})
        << c.type << " growth " << c.growth.toString() << " side " << c.side.toString() << " between " << c.left
        << " and " << c.right;
    EXPECT_EQ(drawnRandom(), 1u) << "one draw, at construction";
  }
  // The icon is the first stage.
  script({0.2});
  EXPECT_EQ(drawItem("renderers.blocks.Q_CropStem", itemOf("wseed")),
            std::vector{whole(0, atlas("melon_seed", "crop_0"), DX, DY)});
}

// [SECTION] dirt and grass

TEST_F(PlantAndDoorRenderers, DirtTurnsByAQuarterDrawnOnceAndGrassFollowsTheStateValue) {
  // The six corners' uvs of each turn, in the pool's corner order.
  const std::vector<double> turns[4] = {
      {},
      {0, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 0},
      {1, 1, 1, 0, 0, 1, 0, 1, 1, 0, 0, 0},
      {1, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 1},
  };
  struct Case {
    const char* type;
    Dyn state;
    double r;
    int turn;
    bool grass;
  } cases[] = {
      {"dt", Dyn(1), 0, 0, true},     {"dt", Dyn("1"), 0.25, 1, true}, {"dt", Dyn(0), 0.5, 2, false},
      {"dt", Dyn(2), 0.74, 2, false}, {"dt", Dyn(), 0.75, 3, false},   {"dt", Dyn(1.0), 0.99, 3, true},
      {"dtg", Dyn(), 0.3, 1, false},  // the grass kind without a state value is bare
      {"dtg", Dyn(1), 0.3, 1, true},  {"dt", Dyn("1.0"), 0, 0, false},
  };
  const quorant::Rectangle& dirt = atlas("dirt");
  const quorant::Rectangle& grass = atlas("dirt", "grass");
  for (const Case& c : cases) {
    script({c.r});
    quorant::Ref<varnel::Q_Base> r;
    const QuadWrite ground = c.turn ? withUVs(whole(0, dirt, DX, DY), turns[c.turn]) : whole(0, dirt, DX, DY);
    // The fringe stays upright whatever the turn.
    const QuadWrite fringe = c.grass ? whole(1, grass, DX, DY) : empty(1, DX, DY);
    EXPECT_EQ(draw({"renderers.blocks.Q_Dirt", c.type, c.state, {}, {}, {}}, &r), (std::vector{ground, fringe}))
        << c.type << " " << c.state.toString() << " r " << c.r;
    EXPECT_EQ(poolOf(r).reservations, (std::vector<varnel_test::RecordingPool::Reservation>{{2, 0}}));
    EXPECT_EQ(drawnRandom(), 1u);
  }

  // Grass dies and comes back: the fringe's quad collapses and is reused, the turn stays.
  script({0.5});
  quorant::Ref<varnel::Q_Base> r;
  StateCase cell{"renderers.blocks.Q_Dirt", "dt", Dyn(1), {}, {}, {}};
  draw(cell, &r);
  auto& pool = poolOf(r);
  for (int state : {2, 1}) {
    cell.states1 = Dyn(state);
    pool.clearRecord();
    r->fromBlock(varnel::BlockState(snapshotOf(cell)));
    r->update();
    EXPECT_EQ(pool.writes, (std::vector{withUVs(whole(0, dirt, DX, DY), turns[2]),
                                        state == 1 ? whole(1, grass, DX, DY) : empty(1, DX, DY)}));
    EXPECT_TRUE(pool.reservations.empty());
  }

  // The icons: by the kind, never turned.
  script({0.5});
  EXPECT_EQ(drawItem("renderers.blocks.Q_Dirt", itemOf("dtg")),
            (std::vector{whole(0, dirt, DX, DY), whole(1, grass, DX, DY)}));
  script({0.5});
  EXPECT_EQ(drawItem("renderers.blocks.Q_Dirt", itemOf("dt")), (std::vector{whole(0, dirt, DX, DY), empty(1, DX, DY)}));
}

// [SECTION] portals

// The uvs of the turned square at angle a, written out corner by corner.
std::vector<double> turnedSquare(double a) {
  auto at = [a](double t) { return std::vector<double>{0.5 + 0.5 * std::cos(a + t), 0.5 + 0.5 * std::sin(a + t)}; };
  const double q = std::numbers::pi / 2;
  std::vector<double> out;
  for (double t : {0.0, q, 3 * q, 3 * q, q, 2 * q}) {
    auto p = at(t);
    out.insert(out.end(), p.begin(), p.end());
  }
  return out;
}
void expectUVs(const std::vector<double>& got, const std::vector<double>& want, const std::string& what) {
  ASSERT_EQ(got.size(), 12u) << what;
  for (size_t i = 0; i < 12; ++i) EXPECT_NEAR(got[i], want[i], 1e-12) << what << " uv " << i;
}

class Portals : public PlantAndDoorRenderers {
 protected:
  quorant::Ref<varnel::Q_Base> portalAt(int32_t x, int32_t y) {
    auto at = [x, y](varnel::BlockState& s) {
      s.x = x;
      s.y = y;
    };
    quorant::Ref<varnel::Q_Base> r;
    draw({"renderers.blocks.Q_Portal", "portal", {}, {}, at, {}}, &r);
    return r;
  }
};

TEST_F(Portals, TheSwirlTurnsWithTheTickCheckerboardWiseAndTheGlowLiesOverTheCellAbove) {
  // Tick 0, worked: the corners at the middles of the picture's edges.
  world->tick = 0;
  auto r = portalAt(0, 0);
  const quorant::Rectangle& portal = atlas("portal");
  const quorant::Rectangle& glow = atlas("portal", "gradient");
  auto& pool = poolOf(r);
  ASSERT_EQ(pool.writes.size(), 2u);
  expectUVs(pool.writes[0].uvs, {1, 0.5, 0.5, 1, 0.5, 0, 0.5, 0, 0.5, 1, 0, 0.5}, "tick 0");
  EXPECT_EQ(withUVs(pool.writes[0], {}), whole(0, portal, DX, DY));
  // The glow, upright and still, at (dx, dy - 1), the portal's clip size.
  EXPECT_EQ(pool.writes[1],
            (QuadWrite{1, DX, DY - 1, glow.x, glow.y, portal.get_width(), portal.get_height(), 1, 1, {}, {}}));
  EXPECT_EQ(pool.reservations, (std::vector<varnel_test::RecordingPool::Reservation>{{2, 0}}));
  EXPECT_TRUE(r->hasFrameEvent);

  // Even coordinate sums turn by -pi/120 a tick, odd ones by +pi/120; the remainder keeps the
  // sum's sign.
  struct Case {
    int32_t x, y;
    double sign;
  } cases[] = {{0, 0, -1}, {1, 0, 1}, {1, 1, -1}, {-1, 0, 1}, {-3, 1, -1}, {0, -5, 1}, {100, 7, 1}};
  for (const Case& c : cases) {
    world->tick = 37;
    auto cell = portalAt(c.x, c.y);
    EXPECT_DOUBLE_EQ(as<varnel::Q_Portal>(cell).rotSpeed, c.sign * std::numbers::pi / 120) << c.x << ", " << c.y;
    expectUVs(poolOf(cell).writes[0].uvs, turnedSquare(c.sign * std::numbers::pi / 120 * 37),
              quorant::cat(c.x, ", ", c.y));
  }

  // Once drawn, a frame rewrites only the swirl's uvs: no position, clip or size, no glow.
  auto& portalCell = as<varnel::Q_Portal>(r);
  for (int32_t tick : {1, 120, 240}) {
    world->tick = tick;
    pool.clearRecord();
    r->update();
    ASSERT_EQ(pool.writes.size(), 1u);
    EXPECT_EQ(withUVs(pool.writes[0], {}), (QuadWrite{0, 0, 0, 0, 0, 0, 0, 0, 0, {}, {}}));
    EXPECT_TRUE(pool.writeVertices[0].empty());
    expectUVs(pool.writes[0].uvs, turnedSquare(-std::numbers::pi / 120 * tick), quorant::cat("tick ", tick));
  }
  // A full turn in 240 ticks.
  expectUVs(pool.writes[0].uvs, {1, 0.5, 0.5, 1, 0.5, 0, 0.5, 0, 0.5, 1, 0, 0.5}, "tick 240");
  // The quad stays where the full update put it.
  const std::vector<double>& v = std::as_const(*r->entity).vertices();
  EXPECT_EQ(v[0], DX);
  EXPECT_EQ(v[1], DY);
  // frameEvent is the same step, reachable on its own.
  world->tick = 60;
  pool.clearRecord();
  portalCell.frameEvent();
  ASSERT_EQ(pool.writes.size(), 1u);
  expectUVs(pool.writes[0].uvs, turnedSquare(-std::numbers::pi / 2), "frameEvent at tick 60");
}

TEST_F(Portals, TheIconTurnsWholeOnEveryUpdateWithoutItsGlowAndTheFrameShowsItsEye) {
  world->tick = 30;
  quorant::Ref<varnel::Q_Base> r;
  const quorant::Rectangle& portal = atlas("portal");
  const std::vector<QuadWrite> icon = drawItem("renderers.blocks.Q_Portal", itemOf("portal"), &r);
  ASSERT_EQ(icon.size(), 2u);
  EXPECT_EQ(withUVs(icon[0], {}), whole(0, portal, DX, DY));
  expectUVs(icon[0].uvs, turnedSquare(-std::numbers::pi / 4), "icon at tick 30");
  EXPECT_EQ(icon[1], (QuadWrite{1, 0, 0, 0, 0, 0, 0, 0, 0, {}, {}})) << "the glow collapsed";
  EXPECT_FALSE(r->hasFrameEvent);
  world->tick = 90;
  poolOf(r).clearRecord();
  r->update();
  ASSERT_EQ(poolOf(r).writes.size(), 2u) << "a full update every time";
  expectUVs(poolOf(r).writes[0].uvs, turnedSquare(-3 * std::numbers::pi / 4), "icon at tick 90");

  struct Case {
    Dyn state;
    bool eye;
  } cases[] = {{Dyn(2), true}, {Dyn(2.0), true}, {Dyn(0), false}, {Dyn(1), false}, {Dyn(3), false}, {Dyn(), false}};
  for (const Case& c : cases)
    EXPECT_EQ(draw({"renderers.blocks.Q_PortalFrame", "pf", c.state, {}, {}, {}}),
              std::vector{whole(0, c.eye ? atlas("portal_frame", "eye") : atlas("portal_frame"), DX, DY)})
        << c.state.toString();
}

// [SECTION] doors and anvils

TEST_F(PlantAndDoorRenderers, ADoorHangsAsItsLowerCellsStateSaysAndItsIconIsTheOpenDoorAtHalfSize) {
  struct Case {
    const char* type;
    Dyn own;    // the cell's own state value
    Dyn lower;  // the state value of the cell below
    bool mirror;
  } cases[] = {
      {"dr3", Dyn(2), Dyn(), true},  {"dr3", Dyn(1), Dyn(), false},  {"dr3", Dyn(0), Dyn(), false},
      {"dr3", Dyn(), Dyn(2), false},                                  // a lower cell reads its own
      {"dr4", Dyn(), Dyn(2), true},  {"dr4", Dyn(2), Dyn(1), false},  // an upper cell reads the one below
      {"dr4", Dyn(2), Dyn(), false}, {"idr3", Dyn(2), Dyn(), true},  {"idr4", Dyn(), Dyn(2), true},
      {"bdr3", Dyn(2), Dyn(), true}, {"bdr4", Dyn(), Dyn(2), true},  {"bdr4", Dyn(), Dyn("2"), false},
      {"dr1", Dyn(2), Dyn(), true},  // the open wooden lower cell
      {"dr1", Dyn(1), Dyn(), false},
  };
  for (const Case& c : cases) {
    if (c.lower.isNull())
      world->states.remove(X, Y - 1);
    else
      world->states.set(X, Y - 1, c.lower);
    const quorant::Rectangle& clip = atlas(varnel_test::textureOf(c.type));
    EXPECT_EQ(draw({"renderers.blocks.Q_Door", c.type, c.own, {}, {}, {}}),
              std::vector{c.mirror ? mirrored(0, clip, DX, DY) : whole(0, clip, DX, DY)})
        << c.type << " " << c.own.toString() << " over " << c.lower.toString();
  }
  world->states.remove(X, Y - 1);
  // Kept as the table has it: the other open cells are drawn by the base, never mirrored.
  for (const char* open : {"idr1", "bdr1", "dr2", "idr2", "bdr2"}) {
    const quorant::ClassInfo* info = varnel::BlockData::get(open, "renderer").classInfo();
    EXPECT_TRUE(info == nullptr || info == varnel::Q_Base::classInfo()) << open;
    EXPECT_EQ(draw({"renderers.Q_Base", open, Dyn(2), {}, {}, {}}),
              std::vector{whole(0, atlas(varnel_test::textureOf(open)), DX, DY)})
        << open;
  }

  for (const char* door : {"dr", "idr", "bbdr"}) {
    const std::string texture = varnel_test::textureOf(door);
    quorant::Ref<varnel::Q_Base> r;
    const std::vector<QuadWrite> icon{
        sized(whole(0, atlas(texture, "open_top"), DX + 0.25, DY), 0.5, 0.5),
        sized(whole(1, atlas(texture, "open_bottom"), DX + 0.25, DY + 0.5), 0.5, 0.5),
    };
    EXPECT_EQ(drawItem("renderers.blocks.Q_Door", itemOf(door), &r), icon) << door;
    EXPECT_EQ(poolOf(r).reservations, (std::vector<varnel_test::RecordingPool::Reservation>{{2, 0}}));
  }
}

TEST_F(PlantAndDoorRenderers, AnAnvilShowsItsWearAsTheTextOfANumberMissingBelowOne) {
  struct Case {
    Dyn state;
    const char* variation;
  } cases[] = {
      {Dyn(1), "0"},     {Dyn(2), "1"},   {Dyn(3), "2"},
      {Dyn(7), "2"},     {Dyn(), "0"},    {Dyn(2.0), "1"},
      {Dyn(0), "-1"},                                                // kept: no picture, "missing"
      {Dyn(2.5), "1.5"}, {Dyn("3"), "2"}, {Dyn(-1e300), "-1e+300"},  // a double's text, no whole-number cast
      {Dyn("x"), "NaN"},
  };
  for (const Case& c : cases) {
    quorant::Ref<varnel::Q_Base> r;
    // The atlas has "0" to "2"; any other text draws "missing".
    EXPECT_EQ(draw({"renderers.blocks.Q_Anvil", "anvil", c.state, {}, {}, {}}, &r),
              std::vector{whole(0, atlas("anvil", c.variation), DX, DY)})
        << c.state.toString();
    EXPECT_EQ(as<varnel::Q_Anvil>(r).variation, c.variation) << c.state.toString();
  }
  EXPECT_TRUE(sameClip(atlas("anvil", "-1"), atlas("missing")));

  // The item: its "damage" extra; extras without it, new; no extras, the last picture kept.
  quorant::Ref<varnel::Q_Base> r;
  EXPECT_EQ(drawItem("renderers.blocks.Q_Anvil", itemOf("anvil", Dyn::record({{"damage", Dyn(2)}})), &r),
            std::vector{whole(0, atlas("anvil", "1"), DX, DY)});
  r->fromItem(itemOf("anvil", Dyn::record({{"damage", Dyn(5)}})));
  EXPECT_EQ(as<varnel::Q_Anvil>(r).variation, "2");
  r->fromItem(itemOf("anvil"));
  EXPECT_EQ(as<varnel::Q_Anvil>(r).variation, "2");
  r->fromItem(itemOf("anvil", Dyn::record()));
  EXPECT_EQ(as<varnel::Q_Anvil>(r).variation, "0");
  EXPECT_EQ(drawItem("renderers.blocks.Q_Anvil", itemOf("anvil", Dyn::record({{"damage", Dyn(-1e300)}}))),
            std::vector{whole(0, atlas("missing"), DX, DY)});
}

// [SECTION] outside a world

class PlantAndDoorRenderersOutsideAWorld : public varnel_test::GameFixture {};

TEST_F(PlantAndDoorRenderersOutsideAWorld, IconsAndCellsReadTickZeroAndAir) {
  ASSERT_EQ(app->game, nullptr);  // no world screen is open
  world->tick = 100;  // a world that is not open is not read
  auto pool = quorant::makeRef<varnel_test::RecordingPool>();
  // The portal icon stands still at tick 0, every update.
  auto portal = varnel_test::makeRenderer("renderers.blocks.Q_Portal", pool, 0, 0);
  portal->fromItem(itemOf("portal"));
  portal->update();
  portal->update();
  ASSERT_EQ(pool->writes.size(), 4u);
  expectUVs(pool->writes[2].uvs, {1, 0.5, 0.5, 1, 0.5, 0, 0.5, 0, 0.5, 1, 0, 0.5}, "icon with no world");
  // Cells made outside a world (a picture of a structure): what the fixture's world holds around
  // (3, 4) is not read. The upper door half hangs plain, the shrub and the cactus see air, the
  // stem no fruit.
  world->states.set(3, 3, Dyn(2));
  world->setFG(3, 3, "sd");
  world->setFG(3, 5, "ct");
  world->setFG(4, 4, "pk");
  auto cellOf = [](const char* type) {
    varnel::BlockState s;
    s.type = type;
    s.x = 3;
    s.y = 4;
    return s;
  };
  auto door = varnel_test::makeRenderer("renderers.blocks.Q_Door", pool, 1, 0);
  door->fromBlock(cellOf("dr4"));
  EXPECT_FALSE(as<varnel::Q_Door>(door).flip);
  auto cactus = varnel_test::makeRenderer("renderers.blocks.Q_Cactus", pool, 2, 0);
  EXPECT_TRUE(sameClip(*cactus->fromBlock(cellOf("ct")).textureClip, atlas("cactus", "top")));
  auto shrub = varnel_test::makeRenderer("renderers.blocks.Q_Shrub", pool, 3, 0);
  EXPECT_TRUE(sameClip(*shrub->fromBlock(cellOf("shrub")).textureClip, atlas("shrub")));
  varnel::BlockState grown = cellOf("pseed");
  grown.wheat = Dyn(7);
  grown.states1 = Dyn(1);
  auto stem = varnel_test::makeRenderer("renderers.blocks.Q_CropStem", pool, 4, 0);
  EXPECT_TRUE(sameClip(*stem->fromBlock(grown).textureClip, atlas("pumpkin_seed", "crop_5")));
}

// [SECTION] registration

TEST_F(PlantAndDoorRenderers, EachClassIsBuiltUnderItsRowName) {
  for (const char* id : {"fw1", "shrub", "pseed", "ct", "dt", "dtg", "portal", "pf", "dr3", "dr4", "dr", "anvil"}) {
    const quorant::ClassInfo* info = varnel::BlockData::get(id, "renderer").classInfo();
    ASSERT_NE(info, nullptr) << id;
    EXPECT_TRUE(info->built) << id << " " << info->name;
  }
  // The stem is a crop, the shrub a plant: they share their bases' drawing.
  script({0.2});
  EXPECT_NE(dynamic_cast<varnel::Q_Crop*>(quorant::ClassRegistry::create("renderers.blocks.Q_CropStem").get()),
            nullptr);
  EXPECT_NE(dynamic_cast<varnel::Q_Foliage*>(quorant::ClassRegistry::create("renderers.blocks.Q_Shrub").get()),
            nullptr);
}

}  // namespace plant_and_door_renderers_test
