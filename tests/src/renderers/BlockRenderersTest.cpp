// The block renderers of the stairs, pistons, gates, torches, furniture, crystal, TNT, magma,
// glass, crops and carts on a recording pool: for each class, the quads one update writes for a
// table of stored states, neighbours and ticks, the item views, and the random choices scripted.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "blockdata/BlockData.hpp"
#include "quorant/Random.hpp"
#include "renderers/Q_Base.hpp"
#include "app/Game.hpp"
#include "renderers/blocks/Q_Cauldron.hpp"
#include "renderers/blocks/Q_CoralLantern.hpp"
#include "renderers/blocks/Q_Crop.hpp"
#include "renderers/blocks/Q_Dispenser.hpp"
#include "renderers/blocks/Q_Foliage.hpp"
#include "renderers/blocks/Q_Gate.hpp"
#include "renderers/blocks/Q_Glass.hpp"
#include "renderers/blocks/Q_HealingCrystal.hpp"
#include "renderers/blocks/Q_LilyPad.hpp"
#include "renderers/blocks/Q_TNT.hpp"
#include "renderers/blocks/Q_TorchRedstone.hpp"
#include "src/renderers/RendererFixture.hpp"
#include "blockdata/Colors.hpp"
#include "world/BlockState.hpp"
#include "world/World.hpp"

namespace block_renderers_test {

using quorant::Dyn;
using varnel_test::atlas;
using varnel_test::empty;
using varnel_test::mirrored;
using varnel_test::sized;
using varnel_test::QuadWrite;
using varnel_test::StateCase;
using varnel_test::textureOf;
using varnel_test::whole;
using varnel_test::withColor;
constexpr double DX = varnel_test::RENDER_DX;
constexpr double DY = varnel_test::RENDER_DY;

using varnel_test::itemOf;

class BlockRenderers : public varnel_test::RendererTest {
 protected:
  static double channel(const char* colour, std::string_view key) {
    return varnel::Colors::colors.get(colour).get(key).asFloat();
  }
};

// The part (left a, top b, width w, height h) of the cell showing the same part of the clip.
QuadWrite part(int32_t slot, const quorant::Rectangle& c, double a, double b, double w, double h) {
  return {slot,     DX + a, DY + b, c.x + a * c.get_width(), c.y + b * c.get_height(), w * c.get_width(),
          h * c.get_height(), w,      h,      {},        {}};
}
QuadWrite at(QuadWrite q, double x, double y) {
  q.x = x;
  q.y = y;
  return q;
}

const std::vector<double> CLOCKWISE{0, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 0};
const std::vector<double> HALF{1, 1, 1, 0, 0, 1, 0, 1, 1, 0, 0, 0};
const std::vector<double> COUNTER_CLOCKWISE{1, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 1};

using varnel_test::as;
using varnel_test::poolOf;

auto growth(Dyn value) {
  return [value](varnel::BlockState& s) { s.wheat = value; };
}

// [SECTION] crops and lily pads

TEST_F(BlockRenderers, CropsShowTheirGrowthStageAndFaceAtRandomOnceForTheirLife) {
  const char* crop = "renderers.blocks.Q_Crop";
  // A draw below one half faces right (the whole picture), any other faces left (mirrored).
  quorant::Random::setSource([] { return 0.25; });
  auto stage = [](const char* texture, const char* state) {
    return [texture, state] { return std::vector{whole(0, atlas(texture, state), DX, DY)}; };
  };
  auto missing = [] { return std::vector{whole(0, atlas("missing"), DX, DY)}; };
  check({
      {crop, "seed", {}, {}, growth(Dyn(7)), stage("seeds", "crop_6")},
      {crop, "seed", {}, {}, growth(Dyn(1)), stage("seeds", "crop_0")},
      {crop, "seed", {}, {}, {}, stage("seeds", "crop_0")},
      {crop, "carrot", {}, {}, growth(Dyn(5)), stage("carrot", "crop_2")},
      {crop, "potato", {}, {}, growth(Dyn(3)), stage("potato", "crop_1")},
      {crop, "nw", {}, {}, growth(Dyn(7)), stage("nether_wart", "crop_2")},
      {crop, "nw", {}, {}, growth(Dyn(3)), stage("nether_wart", "crop_0")},
      {crop, "bseed", {}, {}, growth(Dyn(7)), stage("beetroot_seed", "crop_3")},
      // Kept: growth 0 asks for the stage before the first (stages start at 1).
      {crop, "seed", {}, {}, growth(Dyn(0)), missing},
      // A stored value no whole number holds (a crafted save): no picture, no undefined cast.
      {crop, "seed", {}, {}, growth(Dyn(1e300)), missing},
      {crop, "seed", {}, {}, growth(Dyn(-1e300)), missing},
  });

  quorant::Random::setSource([] { return 0.5; });
  varnel::Q_Crop left;
  EXPECT_FALSE(left.facesRight) << "0.5 is not below one half";
  quorant::Random::setSource([] { return 0.49; });
  varnel::Q_Crop right;
  EXPECT_TRUE(right.facesRight);

  // Drawn facing left, then updated again and again with other draws waiting: always left.
  quorant::Random::setSource([] { return 0.75; });
  quorant::Ref<varnel::Q_Base> kept;
  EXPECT_EQ(draw({crop, "seed", {}, {}, growth(Dyn(7)), {}}, &kept),
            std::vector{mirrored(0, atlas("seeds", "crop_6"), DX, DY)});
  int draws = 0;
  quorant::Random::setSource([&draws] { return ++draws, 0.1; });
  varnel_test::RecordingPool& pool = poolOf(kept);
  pool.clearRecord();
  for (int i = 0; i < 5; ++i) kept->update();
  EXPECT_EQ(draws, 0);
  ASSERT_EQ(pool.writes.size(), 5u);
  EXPECT_EQ(pool.writes.back(), mirrored(0, atlas("seeds", "crop_6"), DX, DY));
  EXPECT_TRUE(pool.reservations.empty());
}

TEST_F(BlockRenderers, ACropItemShowsTheFirstStageAndPlantItemsAreMarkedAsItems) {
  quorant::Random::setSource([] { return 0.1; });
  quorant::Ref<varnel::Q_Base> r;
  // The crop's own class draws its first stage (the stems' items go through it).
  EXPECT_EQ(drawItem("renderers.blocks.Q_Crop", itemOf("carrot"), &r),
            std::vector{whole(0, atlas("carrot", "crop_0"), DX, DY)});
  // The crop's own item reading leaves the plant base's marks alone (the crop reads none).
  EXPECT_FALSE(dynamic_cast<varnel::Q_Foliage&>(*r).isItem);
  // The game draws a seed item as its plain picture: the row names the base for the item.
  EXPECT_EQ(varnel::BlockData::get("seed", "itemRenderer").classInfo()->name, "renderers.Q_Base");

  varnel::Q_Foliage plant;
  EXPECT_FALSE(plant.isItem);
  EXPECT_FALSE(plant.flip);
  plant.fromItem(itemOf("gasd"));
  EXPECT_TRUE(plant.isItem);
  EXPECT_EQ(plant.textureName(), "golden_apple_seed[item]");
}

TEST_F(BlockRenderers, ALilyPadLiesTwoTexelsLowOnTheWaterAndIsMirroredAtRandomOnce) {
  const char* pad = "renderers.blocks.Q_LilyPad";
  auto low = [](QuadWrite q) {
    q.y += 0.125;
    return q;
  };
  const quorant::Rectangle& clip = atlas("lily_pad");
  struct Case {
    double draw;
    QuadWrite expected;
  } cases[] = {
      {0.49, low(mirrored(0, clip, DX, DY))},  // below one half: mirrored
      {0.5, low(whole(0, clip, DX, DY))},
      {0.9, low(whole(0, clip, DX, DY))},
  };
  for (const Case& c : cases) {
    int draws = 0;
    quorant::Random::setSource([&draws, &c] { return ++draws, c.draw; });
    quorant::Ref<varnel::Q_Base> r;
    EXPECT_EQ(draw({pad, "lp", {}, {}, {}, {}}, &r), std::vector{c.expected}) << c.draw;
    // Covers y from 3.125 to 4.125: it reaches into the cell below.
    EXPECT_EQ(c.expected.y, DY + 0.125);
    r->update();
    r->update();
    EXPECT_EQ(draws, 1) << "one draw, on the first update";
    EXPECT_EQ(poolOf(r).writes.back(), c.expected);
  }
}

// [SECTION] glass and backdrops

TEST_F(BlockRenderers, GlassIsPlainOrStainedInTheColourItsStateNames) {
  const char* glass = "renderers.blocks.Q_Glass";
  auto plain = [] { return std::vector{whole(0, atlas("glass"), DX, DY)}; };
  auto stained = [](const char* colour) {
    return [colour] {
      return std::vector{withColor(whole(0, atlas("glass", "stained"), DX, DY), channel(colour, "r"),
                                   channel(colour, "g"), channel(colour, "b"), 1)};
    };
  };
  check({
      {glass, "gs", Dyn("red"), {}, {}, stained("red")},
      {glass, "gs", Dyn("lightblue"), {}, {}, stained("lightblue")},
      {glass, "gs", Dyn("crimson"), {}, {}, plain},  // not a colour of the table
      {glass, "gs", Dyn(3), {}, {}, plain},
      {glass, "gs", {}, {}, {}, plain},
  });
  ASSERT_TRUE(varnel::Colors::colors.has("lightblue"));
}

TEST_F(BlockRenderers, AGlassItemIsStainedByItsExtrasAndAPlainItemAfterItIsPlainAgain) {
  const char* glass = "renderers.blocks.Q_Glass";
  const QuadWrite blue = withColor(whole(0, atlas("glass", "stained"), DX, DY), channel("blue", "r"),
                                   channel("blue", "g"), channel("blue", "b"), 1);
  const QuadWrite plain = whole(0, atlas("glass"), DX, DY);
  EXPECT_EQ(drawItem(glass, itemOf("gs", Dyn::record({{"type", Dyn("blue")}}))), std::vector{blue});
  EXPECT_EQ(drawItem(glass, itemOf("gs")), std::vector{plain});
  EXPECT_EQ(drawItem(glass, itemOf("gs", Dyn("blue"))), std::vector{plain}) << "extras that are not a record";
  EXPECT_EQ(drawItem(glass, itemOf("gs", Dyn::record({{"name", Dyn("x")}}))), std::vector{plain});
  // One renderer, the item changing: stained, then plain at colour 1 (no "color" given).
  quorant::Ref<varnel::Q_Base> r;
  drawItem(glass, itemOf("gs", Dyn::record({{"type", Dyn("blue")}})), &r);
  varnel_test::RecordingPool& pool = poolOf(r);
  pool.clearRecord();
  r->fromItem(itemOf("gs"));
  r->update();
  EXPECT_EQ(pool.writes, std::vector{plain});
  const std::vector<double>& colours = pool.extraValues("color");
  const size_t first = static_cast<size_t>(r->quadPositions[0]) * 24;
  ASSERT_GE(colours.size(), first + 24);
  EXPECT_EQ(std::vector<double>(colours.begin() + first, colours.begin() + first + 24), std::vector<double>(24, 1.0));
}

TEST_F(BlockRenderers, BackdropsShowTheirMaterialAtSixtyPercent) {
  const char* backdrop = "renderers.blocks.Q_Backdrop";
  auto dim = [](const char* texture) {
    return [texture] { return std::vector{withColor(whole(0, atlas(texture), DX, DY), 0.6, 0.6, 0.6, 1)}; };
  };
  check({
      {backdrop, "bdr", {}, {}, {}, dim("stone")},
      {backdrop, "bdwp", {}, {}, {}, dim("wooden_planks")},
      {backdrop, "bdbooks", {}, {}, {}, dim("bookshelf")},
      {backdrop, "bdbbb", {}, {}, {}, dim("bamboo_block")},
  });
  EXPECT_EQ(drawItem(backdrop, itemOf("bdr")), dim("stone")());
}

// [SECTION] stairs, pistons, dispensers, gates

TEST_F(BlockRenderers, StairsCutTheirMaterialIntoAStepByTheirState) {
  const char* stairs = "renderers.blocks.Q_Stairs";
  const quorant::Rectangle& c = atlas("cobblestone");
  ASSERT_EQ(c.get_width(), 16);
  ASSERT_EQ(c.get_height(), 16);
  auto shape = [&c](std::array<double, 4> first, std::array<double, 4> second) {
    return [&c, first, second] {
      return std::vector{part(0, c, first[0], first[1], first[2], first[3]),
                         part(1, c, second[0], second[1], second[2], second[3])};
    };
  };
  auto nothing = [] { return std::vector{empty(0, DX, DY), empty(1, DX, DY)}; };
  check({
      {stairs, "staircs", Dyn(1), {}, {}, shape({0.5, 0, 0.5, 0.5}, {0, 0.5, 1, 0.5})},
      {stairs, "staircs", {}, {}, {}, shape({0.5, 0, 0.5, 0.5}, {0, 0.5, 1, 0.5})},
      {stairs, "staircs", Dyn(2), {}, {}, shape({0, 0, 0.5, 0.5}, {0, 0.5, 1, 0.5})},
      {stairs, "staircs", Dyn(3), {}, {}, shape({0, 0, 1, 0.5}, {0.5, 0.5, 0.5, 0.5})},
      {stairs, "staircs", Dyn("4"), {}, {}, shape({0, 0, 1, 0.5}, {0, 0.5, 0.5, 0.5})},
      {stairs, "staircs", Dyn("3rd"), {}, {}, shape({0, 0, 1, 0.5}, {0.5, 0.5, 0.5, 0.5})},  // leading digits
      {stairs, "staircs", Dyn("x"), {}, {}, nothing},
      {stairs, "staircs", Dyn(5), {}, {}, nothing},
      {stairs, "staircs", Dyn(0), {}, {}, nothing},
  });
  // The worked numbers of state 1: the upper right quarter and the lower half of the picture.
  const std::vector<QuadWrite> one = shape({0.5, 0, 0.5, 0.5}, {0, 0.5, 1, 0.5})();
  EXPECT_EQ(one[0], (QuadWrite{0, DX + 0.5, DY, c.x + 8, c.y, 8, 8, 0.5, 0.5, {}, {}}));
  EXPECT_EQ(one[1], (QuadWrite{1, DX, DY + 0.5, c.x, c.y + 8, 16, 8, 1, 0.5, {}, {}}));
  // The material's picture for each kind; the item is the state 1 shape.
  check({{stairs, "stairbbb", {}, {}, {}, [] {
            const quorant::Rectangle& b = atlas("bamboo_block");
            return std::vector{part(0, b, 0.5, 0, 0.5, 0.5), part(1, b, 0, 0.5, 1, 0.5)};
          }}});
  EXPECT_EQ(drawItem(stairs, itemOf("staircs")), one);
}

TEST_F(BlockRenderers, PistonsTurnAndDispensersMirrorOrTurnToTheirFacing) {
  const char* piston = "renderers.blocks.Q_Piston";
  const char* dispenser = "renderers.blocks.Q_Dispenser";
  auto look = [](const char* texture, const std::vector<double>* uvs, const char* state = nullptr) {
    return [texture, uvs, state] {
      const quorant::Rectangle& c = state ? atlas(texture, state) : atlas(texture);
      return std::vector{uvs ? varnel_test::withUVs(whole(0, c, DX, DY), *uvs) : whole(0, c, DX, DY)};
    };
  };
  auto flipped = [](const char* texture) { return [texture] { return std::vector{mirrored(0, atlas(texture), DX, DY)}; }; };
  auto nothing = [] { return std::vector{empty(0, DX, DY)}; };
  check({
      {piston, "piston", {}, {}, {}, look("piston", &CLOCKWISE)},  // facing right
      {piston, "piston", Dyn(1), {}, {}, look("piston", nullptr)},
      {piston, "piston", Dyn("2"), {}, {}, look("piston", &CLOCKWISE)},
      {piston, "piston", Dyn(3), {}, {}, look("piston", &HALF)},
      {piston, "spiston", Dyn(4), {}, {}, look("piston_sticky", &COUNTER_CLOCKWISE)},
      {piston, "piston1", Dyn(4), {}, {}, look("piston", &COUNTER_CLOCKWISE, "base")},
      {piston, "spiston2", Dyn(1), {}, {}, look("piston_sticky", nullptr, "arm")},
      {piston, "piston", Dyn(5), {}, {}, nothing},  // kept: counts as up for the block, drawn as nothing
      {piston, "piston", Dyn("up"), {}, {}, nothing},
      {dispenser, "dispense", {}, {}, {}, flipped("dispenser")},
      {dispenser, "dispense", Dyn(1), {}, {}, look("dispenser", nullptr)},
      {dispenser, "dispense", Dyn(2), {}, {}, flipped("dispenser")},
      {dispenser, "dropper", Dyn(3), {}, {}, look("dropper", &CLOCKWISE)},
      {dispenser, "dropper", Dyn(4), {}, {}, look("dropper", &COUNTER_CLOCKWISE)},
      {dispenser, "dispense", Dyn(0), {}, {}, nothing},
  });
  // Mirrored: the clip read right to left.
  const quorant::Rectangle& d = atlas("dispenser");
  EXPECT_EQ(flipped("dispenser")()[0], (QuadWrite{0, DX, DY, d.x + 16, d.y, -16, 16, 1, 1, {}, {}}));
  // Items face the new renderer's way: right for a piston, mirrored for a dispenser.
  EXPECT_EQ(drawItem(piston, itemOf("piston")), look("piston", &CLOCKWISE)());
  EXPECT_EQ(drawItem(dispenser, itemOf("dispense")), flipped("dispenser")());
}

TEST_F(BlockRenderers, AGateIsCutOnEachSideWithNothingToJoinAndShowsWhetherItIsOpen) {
  const char* gate = "renderers.blocks.Q_Gate";
  constexpr int32_t X = varnel_test::RENDER_CELL_X;
  constexpr int32_t Y = varnel_test::RENDER_CELL_Y;
  struct Case {
    const char* type;
    const char* left;
    const char* right;
    Dyn state;
    const char* picture;
    double l, r;  // the cut on each side
  } cases[] = {
      {"fncg", "r", "r", Dyn(), "open", 0, 0},  // between two solid blocks
      {"fncg", "air", "r", Dyn(), "open", 0.1875, 0},
      {"fncg", "r", "air", Dyn(true), "open", 0, 0.1875},
      {"fncg", "air", "air", Dyn(false), "closed", 0.1875, 0.1875},
      {"fncg", "fnc", "fncg", Dyn(), "open", 0, 0},     // its own kind's fence and gate
      {"fncg", "nfnc", "r", Dyn(), "open", 0.1875, 0},  // the other kind's fence
      {"nfncg", "nfnc", "fnc", Dyn(), "open", 0, 0.1875},
      {"fncg", "r", "r", Dyn("true"), "closed", 0, 0},  // only the truth value true is open
      {"fncg", "r", "r", Dyn(1), "closed", 0, 0},
  };
  for (const Case& c : cases) {
    world->setFG(X - 1, Y, c.left);
    world->setFG(X + 1, Y, c.right);
    const quorant::Rectangle& clip = atlas(textureOf(c.type), c.picture);
    EXPECT_EQ(draw({gate, c.type, c.state, {}, {}, {}}), std::vector{part(0, clip, c.l, 0, 1 - c.l - c.r, 1)})
        << c.type << " between " << c.left << " and " << c.right << " " << c.state.toString();
  }
  // Air on the left, worked: 0.8125 wide from x + 0.1875, three texels in from the clip's left.
  world->setFG(X - 1, Y, "air");
  world->setFG(X + 1, Y, "r");
  const quorant::Rectangle& open = atlas("fence_gate", "open");
  const StateCase besideAir{gate, "fncg", {}, {}, {}, {}};
  EXPECT_EQ(draw(besideAir), (std::vector{QuadWrite{0, DX + 0.1875, DY, open.x + 3, open.y, 13, 16, 0.8125, 1, {}, {}}}));
  // The item: open, joined on both sides.
  quorant::Ref<varnel::Q_Base> r;
  EXPECT_EQ(drawItem(gate, itemOf("fncg"), &r), std::vector{whole(0, open, DX, DY)});
  EXPECT_TRUE(as<varnel::Q_Gate>(r).gateConnects.has("fnc"));
}

// [SECTION] redstone torches and coral lanterns

TEST_F(BlockRenderers, ARedstoneTorchGoesDarkWhileTheBlockHoldingItCarriesASignal) {
  const char* torch = "renderers.blocks.Q_TorchRedstone";
  constexpr int32_t X = varnel_test::RENDER_CELL_X;
  constexpr int32_t Y = varnel_test::RENDER_CELL_Y;
  struct Case {
    Dyn state;
    int32_t sx, sy;  // where the signal is
    int32_t strength;
    const char* picture;
    bool mirror;
  } cases[] = {
      {Dyn(), X, Y - 1, 5, "floor_off", false},  // standing on a powered block
      {Dyn(1), X, Y - 1, 0, "floor_on", false},
      {Dyn(1), X, Y + 1, 15, "floor_on", false},  // a signal above does not hold it
      {Dyn(2), X - 1, Y, 3, "wall_off", false},
      {Dyn(2), X + 1, Y, 3, "wall_on", false},
      {Dyn(3), X + 1, Y, 1, "wall_off", true},
      {Dyn(3), X - 1, Y, 1, "wall_on", true},
      {Dyn(7), X, Y - 1, 9, "floor_off", false},  // any other state stands
      {Dyn("3"), X + 1, Y, 16, "wall_off", true},
  };
  for (const Case& c : cases) {
    world->hasSignal.clear();
    if (c.strength) world->hasSignal.set(c.sx, c.sy, Dyn::array({Dyn(c.strength), Dyn(0)}));
    quorant::Ref<varnel::Q_Base> r;
    const quorant::Rectangle& clip = atlas("redstone_torch", c.picture);
    EXPECT_EQ(draw({torch, "rstorch", c.state, {}, {}, {}}, &r),
              std::vector{c.mirror ? mirrored(0, clip, DX, DY) : whole(0, clip, DX, DY)})
        << c.state.toString() << " signal at " << c.sx << ", " << c.sy;
    EXPECT_EQ(as<varnel::Q_TorchRedstone>(r).powered, std::string_view(c.picture).ends_with("on"));
  }
}

TEST_F(BlockRenderers, ACoralLanternGlowsInTheWorldScreensGradientPoolUntilDestroyed) {
  auto glow = quorant::makeRef<varnel_test::RecordingPool>();
  game->worldView.worldGradientEntity = glow;
  auto at1040 = [](varnel::BlockState& s) {
    s.x = 10;
    s.y = 40;
  };
  quorant::Ref<varnel::Q_Base> r;
  EXPECT_EQ(draw({"renderers.blocks.Q_CoralLantern", "lant", Dyn(2), {}, at1040, {}}, &r),
            std::vector{whole(0, atlas("coral_lantern", "wall"), DX, DY)});
  // The wide glow and the small core, both centred on the block's centre (10.5, -40.5).
  ASSERT_EQ(glow->writes.size(), 2u);
  EXPECT_EQ(glow->writes[0], (QuadWrite{0, 10.5 - 6.89, -40.5 - 6.89, 0, 0, 1, 1, 13.78, 13.78, {}, {}}));
  EXPECT_NEAR(glow->writes[0].x, 3.61, 1e-12);
  EXPECT_NEAR(glow->writes[0].y, -47.39, 1e-12);
  EXPECT_EQ(glow->writes[1], (QuadWrite{1, 9, -42, 0, 0, 1, 1, 3, 3, {}, {}}));
  std::vector<double> inner, outer;
  for (int i = 0; i < 6; ++i) {
    inner.insert(inner.end(), {1, 0.38, 1, 0.3});
    outer.insert(outer.end(), {1, 0.38, 1, 0});
  }
  for (const auto& attribs : glow->writeAttribs) {
    EXPECT_EQ(attribs.at("colori"), inner);
    EXPECT_EQ(attribs.at("coloro"), outer);
  }
  auto& lantern = as<varnel::Q_CoralLantern>(r);
  EXPECT_EQ(lantern.gradientQuadPositions, (std::vector<int32_t>{0, 1}));
  // A second update neither adds nor moves the glow.
  glow->clearRecord();
  r->update();
  EXPECT_TRUE(glow->writes.empty());
  EXPECT_TRUE(glow->reservations.empty());
  // Destroy frees three: the glow's two and the lantern's own.
  r->destroy();
  EXPECT_TRUE(lantern.gradientQuadPositions.empty());
  EXPECT_TRUE(r->quadPositions.empty());
  EXPECT_EQ(glow->nearestConsecutiveEmpty(2, 0), 0);
  EXPECT_EQ(poolOf(r).nearestConsecutiveEmpty(1, 0), 0);

  // An item view makes no glow.
  glow->clearRecord();
  EXPECT_EQ(drawItem("renderers.blocks.Q_CoralLantern", itemOf("lant")),
            std::vector{whole(0, atlas("coral_lantern", "floor"), DX, DY)});
  EXPECT_TRUE(glow->writes.empty());
  // The game draws the lantern's item through the base, with its own picture.
  EXPECT_EQ(varnel::BlockData::get("lant", "itemRenderer").classInfo()->name, "renderers.Q_Base");
}

// [SECTION] furniture

TEST_F(BlockRenderers, TheEnchantmentTablesBookFloatsTenTexelsAboveIt) {
  const char* table = "renderers.blocks.Q_EnchantmentTable";
  const std::vector<QuadWrite> drawn{whole(0, atlas("enchantment_table"), DX, DY),
                                     whole(1, atlas("enchantment_table", "book_4"), DX, DY - 0.625)};
  check({{table, "enchant", {}, {}, {}, [&drawn] { return drawn; }}});
  EXPECT_EQ(drawItem(table, itemOf("enchant")), drawn);
}

TEST_F(BlockRenderers, CauldronsAndCompostersShowTheirFillOnlyWhileExposed) {
  auto make = [this](const char* type) {
    auto pool = quorant::makeRef<varnel_test::RecordingPool>();
    auto r = varnel_test::makeRenderer("renderers.blocks.Q_Cauldron", pool, DX, DY, &game->access);
    r->fromBlock(snapshotOf({"", type, {}, {}, {}, {}}));
    return r;
  };
  auto fill = [](const quorant::Rectangle& e, double s) {
    return QuadWrite{2, DX, DY + 1 - s, e.x, e.y + (1 - s) * e.get_height(), e.get_width(), s * e.get_height(),
                     1, s, {}, {}};
  };
  const quorant::Rectangle& composter = atlas("composter");
  // The first update shows the vessel alone, even exposed: the contents' places are taken empty.
  auto r = make("cmp");
  auto& c = as<varnel::Q_Cauldron>(r);
  c.exposed = true;
  c.state = 0.3;
  r->update();
  EXPECT_EQ(poolOf(r).writes, (std::vector{whole(0, composter, DX, DY), empty(1, DX, DY, composter.x, composter.y),
                                           empty(2, DX, DY, composter.x, composter.y)}));
  // From the next update: the background and the lowest 0.3 of the fill in the lowest 0.3.
  poolOf(r).clearRecord();
  r->update();
  const quorant::Rectangle& e = atlas("composter", "foreground");
  const std::vector<QuadWrite> shown{whole(0, composter, DX, DY), whole(1, atlas("composter", "background"), DX, DY),
                                     fill(e, 0.3)};
  EXPECT_EQ(poolOf(r).writes, shown);
  EXPECT_NEAR(shown[2].y, DY + 0.7, 1e-12);
  EXPECT_NEAR(shown[2].cy, e.y + 11.2, 1e-12);
  EXPECT_NEAR(shown[2].ch, 4.8, 1e-12);
  // Full: the finished compost over the whole cell.
  c.state = 1;
  poolOf(r).clearRecord();
  r->update();
  EXPECT_EQ(poolOf(r).writes.back(), whole(2, atlas("composter", "foreground_final"), DX, DY));
  // The pointer leaves: nothing but the vessel.
  c.exposed = false;
  poolOf(r).clearRecord();
  r->update();
  EXPECT_EQ(poolOf(r).writes, (std::vector{whole(0, composter, DX, DY), empty(1, DX, DY), empty(2, DX, DY)}));
  EXPECT_EQ(r->quadPositions, (std::vector<int32_t>{0, 1, 2}));

  // A full cauldron has no finished picture: its fill, whole.
  auto cauldron = make("cauldron");
  auto& k = as<varnel::Q_Cauldron>(cauldron);
  cauldron->update();
  k.exposed = true;
  k.state = 1;
  poolOf(cauldron).clearRecord();
  cauldron->update();
  EXPECT_EQ(poolOf(cauldron).writes,
            (std::vector{whole(0, atlas("cauldron"), DX, DY), whole(1, atlas("cauldron", "background"), DX, DY),
                         whole(2, atlas("cauldron", "foreground"), DX, DY)}));
}

TEST_F(BlockRenderers, BrewingStandsCountTheirBottlesAndCakesTheirSlices) {
  const char* stand = "renderers.blocks.Q_BrewingStand";
  const char* cake = "renderers.blocks.Q_Cake";
  auto brewing = [](Dyn record) { return [record](varnel::BlockState& s) { s.toBrew = record; }; };
  auto potion = itemOf("potion", Dyn::record({{"type", Dyn("swiftness")}}));
  auto none = Dyn::array({Dyn("air"), Dyn(0), Dyn(0), Dyn::record()});
  auto look = [](const char* texture, const char* state) {
    return [texture, state] { return std::vector{whole(0, state ? atlas(texture, state) : atlas(texture), DX, DY)}; };
  };
  check({
      {stand, "brew", {}, {}, brewing(Dyn::record({{"output", Dyn::array({potion, none, potion})}})),
       look("brewing_stand", "2")},
      {stand, "brew", {}, {}, brewing(Dyn::record({{"output", Dyn::array({potion, potion, potion})}})),
       look("brewing_stand", "3")},
      {stand, "brew", {}, {}, {}, look("brewing_stand", "0")},
      {stand, "brew", {}, {}, brewing(Dyn::record({{"fuel", Dyn(3)}})), look("brewing_stand", "0")},
      {stand, "brew", {}, {}, brewing(Dyn::record({{"output", Dyn(7)}})), look("brewing_stand", "0")},
      {stand, "brew", {}, {}, brewing(Dyn("junk")), look("brewing_stand", "0")},
      {cake, "cake", Dyn(4), {}, {}, look("cake", "3")},
      {cake, "cake", Dyn(1), {}, {}, look("cake", "0")},
      {cake, "cake", {}, {}, {}, look("cake", "0")},
      {cake, "ccake", Dyn(7), {}, {}, look("cactus_cake", "6")},
      {cake, "cake", Dyn(0), {}, {}, look("missing", nullptr)},      // kept: slices start at 1
      {cake, "cake", Dyn(1e300), {}, {}, look("missing", nullptr)},  // no whole number holds it
  });
  EXPECT_EQ(drawItem(cake, itemOf("cake")), look("cake", "0")());
  EXPECT_EQ(drawItem(stand, itemOf("brew")), look("brewing_stand", "0")());
}

// [SECTION] the healing crystal

TEST_F(BlockRenderers, TheHealingCrystalsBeamRunsFromItsCentreAndScrollsWithTheTick) {
  auto pool = quorant::makeRef<varnel_test::RecordingPool>();
  auto r = varnel_test::makeRenderer("renderers.blocks.Q_HealingCrystal", pool, 2, 5, &game->access);
  r->fromBlock(snapshotOf({"", "hcl", {}, {}, {}, {}}));
  auto& crystal = as<varnel::Q_HealingCrystal>(r);
  varnel::Game::set_fps(50);
  game->zoom = 30;
  const quorant::Rectangle& beam = atlas("ehc_beam");
  ASSERT_EQ(beam.get_width(), 256);
  // The corners of a written beam: x and y ranges.
  auto span = [&pool](size_t write) {
    const std::vector<double>& v = pool->writeVertices.at(write);
    double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
      x0 = std::min(x0, v[i]), x1 = std::max(x1, v[i]);
      y0 = std::min(y0, v[i + 1]), y1 = std::max(y1, v[i + 1]);
    }
    return std::array<double, 4>{x0, x1, y0, y1};
  };

  // Out of range: zero-length, transparent beams; the crystal shows.
  r->update();
  ASSERT_EQ(pool->writes.size(), 3u);
  EXPECT_EQ(pool->writes[0].color, withColor(QuadWrite{}, 1, 1, 1, 0).color);
  EXPECT_EQ(pool->writes[1].color, withColor(QuadWrite{}, 1, 1, 1, 0).color);
  EXPECT_NEAR(span(0)[0], span(0)[1], 1e-12);
  EXPECT_EQ(pool->writes[2], whole(2, atlas("healing_crystal"), 2, 5));

  // Beaming 3 blocks to the right at full strength, at tick 80 (one period at 50 fps).
  world->tick = 80;
  crystal.width = 3;
  crystal.alpha = 1;
  pool->clearRecord();
  r->update();
  ASSERT_EQ(pool->writes.size(), 3u);
  for (size_t i = 0; i < 2; ++i) {
    const std::array<double, 4> s = span(i);
    EXPECT_NEAR(s[0], 2.5, 1e-9);
    EXPECT_NEAR(s[1], 5.5, 1e-9);
    EXPECT_NEAR(s[2], 5.18, 1e-9);
    EXPECT_NEAR(s[3], 5.82, 1e-9);
    EXPECT_EQ(pool->writes[i].cx, beam.x);
    EXPECT_EQ(pool->writes[i].cw, 256);
  }
  // 90 of the image's 256 texels along the beam, the outer a quarter image ahead.
  EXPECT_EQ(pool->writes[0].uvs, (std::vector<double>{0.25, 0, 0.25, 1, 0.6015625, 0, 0.6015625, 0, 0.25, 1,
                                                      0.6015625, 1}));
  EXPECT_EQ(pool->writes[1].uvs, (std::vector<double>{0, 0, 0, 1, 0.3515625, 0, 0.3515625, 0, 0, 1, 0.3515625, 1}));
  EXPECT_EQ(pool->writes[0].color, withColor(QuadWrite{}, 1, 1, 1, 0.5).color);
  EXPECT_EQ(pool->writes[1].color, withColor(QuadWrite{}, 1, 1, 1, 1).color);
  // The outer bar's picture is flipped across the axis: its first corner lies on the other side.
  EXPECT_NEAR(pool->writeVertices[0][1] + pool->writeVertices[1][1], 2 * 5.5, 1e-9);

  // After 2,621,440 ticks (15 hours at 50 fps) the pool still gets the image's fraction.
  world->tick = 2621440;
  pool->clearRecord();
  r->update();
  EXPECT_EQ(pool->writes[0].uvs[0], 0.25);
  EXPECT_EQ(pool->writes[1].uvs[0], 0);
  // Half a period on: half an image further.
  world->tick = 40;
  pool->clearRecord();
  r->update();
  EXPECT_EQ(pool->writes[0].uvs[0], 0.75);
  EXPECT_EQ(pool->writes[1].uvs[0], 0.5);

  // Turned 90 degrees: clockwise on the screen, down the cell frame.
  crystal.rotation = 90;
  pool->clearRecord();
  r->update();
  const std::array<double, 4> down = span(1);
  EXPECT_NEAR(down[0], 2.18, 1e-9);
  EXPECT_NEAR(down[1], 2.82, 1e-9);
  EXPECT_NEAR(down[2], 5.5, 1e-9);
  EXPECT_NEAR(down[3], 8.5, 1e-9);
  EXPECT_EQ(r->quadPositions, (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(pool->reservations.size(), 0u);
}

// [SECTION] TNT and magma

TEST_F(BlockRenderers, LitTNTFlashesEveryOtherTwentiethAndSwellsOverTheLastFifth) {
  struct Case {
    double fuse;
    double brightness;
    double size;
  } cases[] = {{0, 1, 1}, {0.07, 1.3, 1}, {0.1, 1, 1}, {0.55, 1.3, 1}, {0.8, 1, 1}, {0.9, 1, 1.25}, {1, 1, 1.5}};
  for (const Case& c : cases) {
    auto pool = quorant::makeRef<varnel_test::RecordingPool>();
    auto r = varnel_test::makeRenderer("renderers.blocks.Q_TNT", pool, DX, DY, &game->access);
    r->fromItem(itemOf("TNT"));
    as<varnel::Q_TNT>(r).fusePercentage = c.fuse;
    r->update();
    ASSERT_EQ(pool->writes.size(), 1u);
    const QuadWrite& q = pool->writes[0];
    const quorant::Rectangle& tnt = atlas("tnt");
    EXPECT_EQ(q.color, withColor(QuadWrite{}, c.brightness, c.brightness, c.brightness, 1).color) << c.fuse;
    EXPECT_NEAR(q.w, c.size, 1e-9) << c.fuse;
    EXPECT_NEAR(q.h, c.size, 1e-9) << c.fuse;
    // Centred on its cell.
    EXPECT_NEAR(q.x, DX - (c.size - 1) / 2, 1e-9) << c.fuse;
    EXPECT_NEAR(q.y, DY - (c.size - 1) / 2, 1e-9) << c.fuse;
    EXPECT_EQ(q.cx, tnt.x);
    EXPECT_EQ(q.cw, tnt.get_width());
  }
}

TEST_F(BlockRenderers, MagmaShowsEachOfItsFourPicturesForTwentyTicks) {
  auto pool = quorant::makeRef<varnel_test::RecordingPool>();
  // A free slot at the start: magma adds its quad there.
  pool->addQuad(quorant::Vector3(), quorant::Point(0, 0), quorant::Point(1, 1));
  pool->addQuad(quorant::Vector3(), quorant::Point(0, 0), quorant::Point(1, 1));
  pool->removeQuad(0);
  pool->clearRecord();
  auto r = varnel_test::makeRenderer("renderers.blocks.Q_Magma", pool, DX, DY, &game->access);
  r->fromBlock(snapshotOf({"", "magma", {}, {}, {}, {}}));
  EXPECT_FALSE(r->hasFrameEvent);
  world->tick = 0;
  r->update();
  EXPECT_TRUE(r->hasFrameEvent);
  EXPECT_EQ(r->quadPositions, std::vector<int32_t>{0});
  EXPECT_TRUE(pool->reservations.empty());
  struct Case {
    int32_t tick;
    const char* picture;
  } cases[] = {{19, "1"}, {20, "2"}, {59, "3"}, {60, "4"}, {79, "4"}, {80, "1"}, {2147483646, "3"}};
  for (const Case& c : cases) {
    world->tick = c.tick;
    pool->clearRecord();
    r->update();
    EXPECT_EQ(pool->writes, std::vector{whole(0, atlas("magma_block", c.picture), DX, DY)}) << c.tick;
  }
  EXPECT_EQ(r->quadPositions, std::vector<int32_t>{0});
}

// [SECTION] carts and the barrier

TEST_F(BlockRenderers, APlacedBarrierShowsNothingAndItsItemTheWholePicture) {
  const char* barrier = "renderers.blocks.Q_Barrier";
  const quorant::Rectangle& b = atlas("barrier");
  quorant::Ref<varnel::Q_Base> placed;
  draw({barrier, "b", {}, {}, {}, {}}, &placed);
  varnel_test::RecordingPool& pool = poolOf(placed);
  EXPECT_EQ(pool.adds, std::vector{sized(whole(0, b, DX, DY), 0, 0)});
  const int32_t quads = pool.numQuads;
  pool.clearRecord();
  placed->update();
  placed->update();
  EXPECT_EQ(pool.writes, (std::vector{QuadWrite{0, DX, DY, 0, 0, 0, 0, 0, 0, {}, {}},
                                      QuadWrite{0, DX, DY, 0, 0, 0, 0, 0, 0, {}, {}}}));
  EXPECT_EQ(pool.numQuads, quads);
  EXPECT_TRUE(pool.adds.empty());

  quorant::Ref<varnel::Q_Base> item;
  drawItem(barrier, itemOf("b"), &item);
  EXPECT_EQ(poolOf(item).adds, std::vector{whole(0, b, DX, DY)});
  poolOf(item).clearRecord();
  item->update();
  EXPECT_EQ(poolOf(item).writes, (std::vector{QuadWrite{0, DX, DY, 0, 0, 0, 0, 1, 1, {}, {}}}));
}

TEST_F(BlockRenderers, CartsAndRaftsAreTwoBlocksWideAndCarryTheirBlockInFront) {
  using varnel_test::sized;
  EXPECT_EQ(drawItem("renderers.blocks.Q_Minecart", itemOf("cart")),
            std::vector{sized(whole(0, atlas("minecart"), DX - 0.5, DY), 2, 1)});
  EXPECT_EQ(drawItem("renderers.blocks.Q_Minecart", itemOf("raft")),
            std::vector{sized(whole(0, atlas("raft"), DX - 0.5, DY), 2, 1)});
  struct Case {
    const char* type;
    const char* block;
    const char* state;
  } cases[] = {{"cartTNT", "tnt", nullptr}, {"cartchest", "chest", nullptr}, {"cartoven", "furnace", "off"}};
  for (const Case& c : cases) {
    quorant::Ref<varnel::Q_Base> r;
    const std::vector<QuadWrite> drawn{whole(0, c.state ? atlas(c.block, c.state) : atlas(c.block), DX, DY),
                                       sized(whole(1, atlas("minecart"), DX - 0.5, DY + 0.125), 2, 1)};
    EXPECT_EQ(drawItem("renderers.blocks.Q_Minecart_Block", itemOf(c.type), &r), drawn) << c.type;
    // Drawn again: the same two slots.
    poolOf(r).clearRecord();
    r->update();
    EXPECT_EQ(poolOf(r).writes, drawn) << c.type;
  }
  // A cart kind in a cell (a crafted save) has no carried block's picture: that quad is empty.
  EXPECT_EQ(draw({"renderers.blocks.Q_Minecart_Block", "cartoven", {}, {}, {}, {}}),
            (std::vector{empty(0, DX, DY), sized(whole(1, atlas("minecart"), DX - 0.5, DY + 0.125), 2, 1)}));
}

// [SECTION] outside a world

class RenderersOutsideAWorld : public varnel_test::GameFixture {};

TEST_F(RenderersOutsideAWorld, ItemsAndPicturesDrawnWithNoWorldOpenReadTickZeroAndAir) {
  ASSERT_EQ(app->game, nullptr);  // no world screen is open
  auto pool = quorant::makeRef<varnel_test::RecordingPool>();
  // A magma item in a menu: the first picture.
  auto magma = varnel_test::makeRenderer("renderers.blocks.Q_Magma", pool, 0, 0);
  magma->fromItem(itemOf("magma"));
  magma->update();
  EXPECT_EQ(pool->adds, std::vector{whole(0, atlas("magma_block", "1"), 0, 0)});
  // A lantern makes no glow without a world screen; a gate sees air; the crystal stands still.
  auto lantern = varnel_test::makeRenderer("renderers.blocks.Q_CoralLantern", pool, 1, 0);
  varnel::BlockState s;
  s.type = "lant";
  s.x = 3;
  s.y = 4;
  lantern->fromBlock(s);
  lantern->update();
  EXPECT_TRUE(as<varnel::Q_CoralLantern>(lantern).gradientQuadPositions.empty());
  lantern->destroy();
  auto gate = varnel_test::makeRenderer("renderers.blocks.Q_Gate", pool, 2, 0);
  s.type = "fncg";
  gate->fromBlock(s);
  EXPECT_FALSE(as<varnel::Q_Gate>(gate).attachLeft);
  EXPECT_FALSE(as<varnel::Q_Gate>(gate).attachRight);
  auto crystal = varnel_test::makeRenderer("renderers.blocks.Q_HealingCrystal", pool, 3, 0);
  s.type = "hcl";
  crystal->fromBlock(s);
  as<varnel::Q_HealingCrystal>(crystal).width = 1;
  pool->clearRecord();
  crystal->update();
  ASSERT_EQ(pool->writes.size(), 3u);
  EXPECT_EQ(pool->writes[0].uvs[0], 0.25);
  EXPECT_EQ(pool->writes[0].uvs[4], 0.25 + 30.0 / 256);
}

TEST_F(BlockRenderers, EveryClassOfTheGroupIsBuiltUnderItsRowName) {
  for (const char* name :
       {"renderers.blocks.Q_Stairs", "renderers.blocks.Q_Piston", "renderers.blocks.Q_Dispenser",
        "renderers.blocks.Q_Gate", "renderers.blocks.Q_TorchRedstone", "renderers.blocks.Q_CoralLantern",
        "renderers.blocks.Q_EnchantmentTable", "renderers.blocks.Q_Cauldron", "renderers.blocks.Q_BrewingStand",
        "renderers.blocks.Q_Cake", "renderers.blocks.Q_HealingCrystal", "renderers.blocks.Q_TNT",
        "renderers.blocks.Q_Magma", "renderers.blocks.Q_Glass", "renderers.blocks.Q_Backdrop",
        "renderers.blocks.Q_LilyPad", "renderers.blocks.Q_Crop", "renderers.blocks.Q_Barrier",
        "renderers.blocks.Q_Minecart", "renderers.blocks.Q_Minecart_Block"}) {
    const quorant::ClassInfo* info = quorant::ClassRegistry::findClass(name);
    ASSERT_NE(info, nullptr) << name;
    EXPECT_TRUE(info->built) << name;
  }
  // The plant base is the real class the crops build on.
  quorant::Ref<quorant::Object> made = quorant::ClassRegistry::create("renderers.blocks.Q_Foliage");
  EXPECT_NE(dynamic_cast<varnel::Q_Foliage*>(made.get()), nullptr);
  // The rows reach them, and the derived classes share their bases' code.
  EXPECT_EQ(varnel::BlockData::get("dispense", "renderer").classInfo()->name, "renderers.blocks.Q_Dispenser");
  made = quorant::ClassRegistry::create("renderers.blocks.Q_Dispenser");
  EXPECT_NE(dynamic_cast<varnel::Q_Piston*>(made.get()), nullptr);
  made = quorant::ClassRegistry::create("renderers.blocks.Q_CoralLantern");
  EXPECT_NE(dynamic_cast<varnel::Q_Torch*>(made.get()), nullptr);
  made = quorant::ClassRegistry::create("renderers.blocks.Q_Crop");
  EXPECT_NE(dynamic_cast<varnel::Q_Foliage*>(made.get()), nullptr);
}

}  // namespace block_renderers_test
