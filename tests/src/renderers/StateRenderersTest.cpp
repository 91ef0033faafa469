// The state-driven block renderers on a recording pool: for each class and stored state, the
// quads one update writes (slot, place, clip, size, uvs), and the item view where the class
// draws one. The atlas is the game's own, built by the running application of the fixture.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "blockdata/BlockData.hpp"
#include "quorant/Random.hpp"
#include "renderers/Q_Base.hpp"
#include "renderers/blocks/Q_Pumpkin.hpp"
#include "renderers/blocks/Q_RandomRotation.hpp"
#include "renderers/blocks/Q_Torch.hpp"
#include "src/renderers/RendererFixture.hpp"
#include "world/BlockState.hpp"

namespace state_renderers_test {

using quorant::Dyn;
using varnel_test::atlas;
using varnel_test::QuadWrite;

using varnel_test::StateCase;
using varnel_test::textureOf;
// Cell (2, 3) of the pool. The fixture's draw() places its renderers there too, so expected quads
// built with these constants and quads drawn through check() agree on their place.
constexpr double DX = varnel_test::RENDER_DX;
constexpr double DY = varnel_test::RENDER_DY;

using StateRenderers = varnel_test::RendererTest;

using varnel_test::empty;
using varnel_test::mirrored;
using varnel_test::whole;
using varnel_test::withUVs;

// Six (u, v) pairs, one for each vertex of the quad's two triangles. In each of these lists the
// third and fourth pairs are equal, and so are the second and fifth, because the triangles share
// those two corners. Changing one pair of such a couple without the other would tear the picture
// along the diagonal.
const std::vector<double> QUARTER_CLOCKWISE{0, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 0};
const std::vector<double> HALF_TURN{1, 1, 1, 0, 0, 1, 0, 1, 1, 0, 0, 0};
const std::vector<double> QUARTER_ANTICLOCKWISE{1, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 1};
// Not a plain turn: this is QUARTER_CLOCKWISE with each u replaced by 1 - u, so (0, 1) becomes (1,
// 1) and (1, 1) becomes (0, 1). The lever is turned and mirrored, and none of the three lists
// above can stand in for it.
const std::vector<double> LEVER_WALL{1, 1, 0, 1, 1, 0, 1, 0, 0, 1, 0, 0};

// The stored state is read as a whole number: the string "3" counts as 3, and 2.9 is cut to 2
// rather than rounded to 3. In the table 2 and 3 select a wall, and everything else, including
// null and a word, falls back to the floor picture.
TEST_F(StateRenderers, TorchesStandOnTheFloorOrHangOnEitherWall) {
  // The expected quads are wrapped in functions, which check() calls once for each case just after
  // drawing it.
  auto floor = [] { return std::vector{whole(0, atlas("torch", "floor"), DX, DY)}; };
  auto wall = [] { return std::vector{whole(0, atlas("torch", "wall"), DX, DY)}; };
  auto otherWall = [] { return std::vector{mirrored(0, atlas("torch", "wall"), DX, DY)}; };
  check({
      {"renderers.blocks.Q_Torch", "th", Dyn(2), {}, {}, wall},
      {"renderers.blocks.Q_Torch", "th", Dyn(3), {}, {}, otherWall},
      {"renderers.blocks.Q_Torch", "th", Dyn("3"), {}, {}, otherWall},
      {"renderers.blocks.Q_Torch", "th", Dyn(2.9), {}, {}, wall},
      {"renderers.blocks.Q_Torch", "th", Dyn(1), {}, {}, floor},
      {"renderers.blocks.Q_Torch", "th", Dyn(0), {}, {}, floor},
      {"renderers.blocks.Q_Torch", "th", Dyn(4), {}, {}, floor},
      {"renderers.blocks.Q_Torch", "th", Dyn(), {}, {}, floor},
      {"renderers.blocks.Q_Torch", "th", Dyn("wall"), {}, {}, floor},
      {"renderers.blocks.Q_Torch",
       "ortorch",
       Dyn(2),
       {},
       {},
       [] { return std::vector{whole(0, atlas(textureOf("ortorch"), "wall"), DX, DY)}; }},
  });
}

// A rope stores no state of its own here; its look comes from the world. The cell above is asked
// first, and if it supports the rope the right neighbour does not matter. Otherwise this is a top
// end, drawn as it is against stone on the right and mirrored when the right is air.
TEST_F(StateRenderers, ARopeIsStraightUnderSupportAndTiedToTheWallAtItsTopEnd) {
  // The rope's cell is (5, 15), in open air above the fixture's ground.
  auto straight = [] { return std::vector{whole(0, atlas("rope", "straight"), DX, DY)}; };
  // The last member is an empty std::function, which throws when called. This case therefore goes
  // straight to draw(), and the expectations come from the table below instead of through check().
  StateCase rope{"renderers.blocks.Q_Rope", "rp", {}, {}, {}, {}};
  struct Around {
    const char* above;
    const char* right;
    std::function<std::vector<QuadWrite>()> expected;
  } cases[] = {
      {"air", "air", [] { return std::vector{mirrored(0, atlas("rope", "wall"), DX, DY)}; }},
      {"air", "r", [] { return std::vector{whole(0, atlas("rope", "wall"), DX, DY)}; }},
      {"th", "r", [] { return std::vector{whole(0, atlas("rope", "wall"), DX, DY)}; }},  // a torch is no support
      {"rp", "air", straight},
      {"r", "air", straight},
      {"wp", "air", straight},
  };
  // Each round writes both neighbours, air included, so nothing of the round before is left, and
  // draw() makes a new renderer that has to look at the world again.
  for (const Around& a : cases) {
    // World rows count upwards, so the cell above row 15 is 16. On the pool y grows downwards.
    // These literals must follow RENDER_CELL_X and RENDER_CELL_Y if the drawn cell moves.
    world->setFG(5, 16, a.above);
    world->setFG(6, 15, a.right);
    quorant::Ref<varnel::Q_Base> r;
    EXPECT_EQ(draw(rope, &r), a.expected()) << a.above << " / " << a.right;
  }
  // The item is the straight rope.
  auto pool = quorant::makeRef<varnel_test::RecordingPool>();
  // Built by hand because the item path goes through fromItem, while draw() feeds a renderer from
  // a position's snapshot.
  auto item = varnel_test::makeRenderer("renderers.blocks.Q_Rope", pool, DX, DY, &game->access);
  item->fromItem(Dyn::array({Dyn("rp"), Dyn(1), Dyn(0), Dyn()}));
  item->update();
  EXPECT_EQ(pool->writes, straight());
}

// The first state picks the wall and the second the switch. Wall values are read from their
// leading digits, so "2nd" is wall 2, while "x" and null leave the quad upright. The switch is on
// for positive numbers: 5 and "1" are on, and "0", "-1" and null are off.
TEST_F(StateRenderers, LeversButtonsAndPlatesShowOnOrOffTurnedToTheirWall) {
  // One class draws levers, buttons and plates; the type of the block chooses the texture, and the
  // state chooses its "on" or "off" clip.
  const char* lever = "renderers.blocks.Q_Lever";
  check({
      {lever,
       "lever",
       Dyn("3"),
       Dyn("1"),
       {},
       [] { return std::vector{withUVs(whole(0, atlas("lever", "on"), DX, DY), QUARTER_ANTICLOCKWISE)}; }},
      {lever,
       "lever",
       Dyn("3"),
       Dyn("0"),
       {},
       [] { return std::vector{withUVs(whole(0, atlas("lever", "off"), DX, DY), QUARTER_ANTICLOCKWISE)}; }},
      {lever,
       "lever",
       Dyn(2),
       Dyn(5),
       {},
       [] { return std::vector{withUVs(whole(0, atlas("lever", "on"), DX, DY), LEVER_WALL)}; }},
      {lever,
       "lever",
       Dyn("2nd"),
       Dyn(),
       {},
       [] { return std::vector{withUVs(whole(0, atlas("lever", "off"), DX, DY), LEVER_WALL)}; }},
      {lever, "button", Dyn(1), Dyn(1), {}, [] { return std::vector{whole(0, atlas("button", "on"), DX, DY)}; }},
      {lever, "pp", Dyn(), Dyn(), {}, [] { return std::vector{whole(0, atlas("pressure_plate", "off"), DX, DY)}; }},
      {lever,
       "wpp",
       Dyn("x"),
       Dyn("-1"),
       {},
       [] { return std::vector{whole(0, atlas(textureOf("wpp"), "off"), DX, DY)}; }},
  });
}

// Here the state is compared as a whole and not parsed: 2, 2.0 and "2" lay the block down, but "2
// " with its trailing space does not, unlike the lever's "2nd".
TEST_F(StateRenderers, LogsAndHayLaidSidewaysAreTurned) {
  const char* sideways = "renderers.blocks.Q_CanPlaceSideways";
  // The returned function runs later, inside check(), after this call has ended, so id has to be
  // captured by value. The pointer stays valid because the callers pass string literals.
  auto turned = [](const char* id) {
    return [id] { return std::vector{withUVs(whole(0, atlas(textureOf(id)), DX, DY), QUARTER_CLOCKWISE)}; };
  };
  // An upright quad is expected without a uv list of its own, which differs from one that spells
  // out the unturned corners.
  auto upright = [](const char* id) { return [id] { return std::vector{whole(0, atlas(textureOf(id)), DX, DY)}; }; };
  check({
      {sideways, "wd", Dyn(2), {}, {}, turned("wd")},
      {sideways, "wd", Dyn("2"), {}, {}, turned("wd")},
      {sideways, "hay", Dyn(2.0), {}, {}, turned("hay")},
      {sideways, "wd", Dyn(1), {}, {}, upright("wd")},
      {sideways, "wd", Dyn(3), {}, {}, upright("wd")},
      {sideways, "wd", Dyn("2 "), {}, {}, upright("wd")},
      {sideways, "hay", Dyn(), {}, {}, upright("hay")},
  });
}

// State n shows face n - 1: 2 gives "face_1" and 11 gives "face_10". State 1 is the plain pumpkin
// and null reads the same way. Two quads are written in each case, whatever the state.
TEST_F(StateRenderers, PumpkinsShowTheirCarvedFaceOverThePlainPumpkin) {
  const char* pumpkin = "renderers.blocks.Q_Pumpkin";
  // The face sits in the higher slot, over the pumpkin in slot 0, so the order of the two writes
  // is part of the expectation.
  auto faced = [](const char* face) {
    return [face] { return std::vector{whole(0, atlas("pumpkin"), DX, DY), whole(1, atlas("pumpkin", face), DX, DY)}; };
  };
  check({
      {pumpkin,
       "pk",
       Dyn(1),
       {},
       {},
       [] {
         // With no face to show, the second quad is still written, as an empty one. Leaving it out
         // would make this a single write and fail the comparison.
         return std::vector{whole(0, atlas("pumpkin"), DX, DY), empty(1, DX, DY)};
       }},
      {pumpkin,
       "pk",
       Dyn(),
       {},
       {},
       [] {
         return std::vector{whole(0, atlas("pumpkin"), DX, DY), empty(1, DX, DY)};
       }},
      {pumpkin, "pk", Dyn(2), {}, {}, faced("face_1")},
      {pumpkin, "pk", Dyn(11), {}, {}, faced("face_10")},
      {pumpkin, "pk", Dyn("7"), {}, {}, faced("face_6")},
      // Not a number: "face_-1", which the atlas lacks.
      {pumpkin,
       "pk",
       Dyn("carved"),
       {},
       {},
       [] {
         return std::vector{whole(0, atlas("pumpkin"), DX, DY), whole(1, atlas("missing"), DX, DY)};
       }},
  });
}

// The state is passed by reference and updated in place. The three steps share one variable and
// expect 4, then 3, then 0, so a step that wrongly kept the old value would show. A word reads as
// 0, not as "keep".
TEST_F(StateRenderers, PistonsShareThePumpkinsReadingOfTheirFacing) {
  // A bare base object with no pool is enough, since only the reading of the snapshot is tested
  // and nothing is drawn.
  varnel::Q_Base r;
  int32_t state = 4;
  varnel::BlockState s;
  s.type = "pk";
  varnel::Q_Pumpkin::fromFacingBlock(r, state, s);
  EXPECT_EQ(state, 4);  // no state: kept
  s.states1 = Dyn("3");
  varnel::Q_Pumpkin::fromFacingBlock(r, state, s);
  EXPECT_EQ(state, 3);
  s.states1 = Dyn("up");
  varnel::Q_Pumpkin::fromFacingBlock(r, state, s);
  EXPECT_EQ(state, 0);
  // Fatal on purpose of order: the next lines dereference the clip, so the test has to stop here
  // if none was set.
  ASSERT_TRUE(r.textureClip);
  EXPECT_EQ(r.textureClip->x, atlas("pumpkin").x);
  EXPECT_EQ(r.textureClip->y, atlas("pumpkin").y);
}

// Neither block has a stored state in these cases; the snapshot's records alone decide. A furnace
// is lit by a fuelTimer above 0, in a record or a map, so 0.5 is enough. Other shapes, a missing
// timer or a word leave it off. A lamp looks at the first number of its signal, and an empty list
// counts as no signal.
TEST_F(StateRenderers, FurnacesBurnAndLampsShineByTheirPositionsRecords) {
  const char* furnace = "renderers.blocks.Q_Furnace";
  const char* lamp = "renderers.blocks.Q_RedstoneLamp";
  auto look = [](const char* id, const char* state) {
    return [id, state] { return std::vector{whole(0, atlas(textureOf(id), state), DX, DY)}; };
  };
  // The result fills the case's "more" member. snapshotOf() calls it last, once type, states and
  // cell are set, so the record goes into the snapshot and the world itself is not touched.
  auto smelting = [](Dyn record) { return [record](varnel::BlockState& s) { s.toSmelt = record; }; };
  auto signal = [](Dyn entry) { return [entry](varnel::BlockState& s) { s.hasSignal = entry; }; };
  check({
      {furnace, "oven", {}, {}, smelting(Dyn::record({{"fuelTimer", Dyn(0.5)}})), look("oven", "on")},
      {furnace, "oven", {}, {}, smelting(Dyn::map({{"fuelTimer", Dyn(30)}})), look("oven", "on")},
      {furnace, "oven", {}, {}, smelting(Dyn::record({{"fuelTimer", Dyn(0)}})), look("oven", "off")},
      {furnace, "oven", {}, {}, smelting(Dyn::record({{"smeltTimer", Dyn(5)}})), look("oven", "off")},
      {furnace, "oven", {}, {}, {}, look("oven", "off")},
      {furnace, "oven", {}, {}, smelting(Dyn("burning")), look("oven", "off")},
      {furnace, "oven", {}, {}, smelting(Dyn::array({Dyn(5)})), look("oven", "off")},
      {furnace, "oven", {}, {}, smelting(Dyn::record({{"fuelTimer", Dyn("lots")}})), look("oven", "off")},
      {lamp, "light", {}, {}, signal(Dyn::array({Dyn(15), Dyn(0)})), look("light", "on")},
      {lamp, "light", {}, {}, signal(Dyn::array({Dyn(1), Dyn(2)})), look("light", "on")},
      {lamp, "light", {}, {}, signal(Dyn::array({Dyn(0), Dyn(0)})), look("light", "off")},
      {lamp, "light", {}, {}, {}, look("light", "off")},
      {lamp, "light", {}, {}, signal(Dyn::array({})), look("light", "off")},
  });
}

// Null, 1 and "1" give the lower half. The other values in the table, 2 and the word "top", give
// the upper one.
TEST_F(StateRenderers, SlabsFillTheLowerOrUpperHalfOfTheCell) {
  const char* slab = "renderers.blocks.Q_Slab";
  // Place and clip have to move together. With DY at 3, a lower slab covers 3.5 to 4 and an upper
  // one 3 to 3.5. For a clip at y 32 with height 16, the lower slab samples from 40 and the upper
  // from 32, both 8 high. Moving only the place would show the wrong half of the texture.
  auto half = [](const char* id, bool lower) {
    return [id, lower] {
      const quorant::Rectangle& c = atlas(textureOf(id));
      const double ch = c.get_height();
      // Filled by position: slot, place, clip, then size in cells. Reordering the members of
      // QuadWrite could still compile here and compare the wrong values.
      return std::vector{QuadWrite{
          0, DX, lower ? DY + 0.5 : DY, c.x, lower ? c.y + ch * 0.5 : c.y, c.get_width(), ch * 0.5, 1, 0.5, {}, {}}};
    };
  };
  check({
      {slab, "halfr", Dyn(), {}, {}, half("halfr", true)},
      {slab, "halfr", Dyn(1), {}, {}, half("halfr", true)},
      {slab, "halfwp", Dyn("1"), {}, {}, half("halfwp", true)},
      {slab, "halfr", Dyn(2), {}, {}, half("halfr", false)},
      {slab, "halfdb", Dyn("top"), {}, {}, half("halfdb", false)},
  });
  // The item: the lower half of the texture in the middle of the cell.
  auto pool = quorant::makeRef<varnel_test::RecordingPool>();
  auto item = varnel_test::makeRenderer("renderers.blocks.Q_Slab", pool, DX, DY, &game->access);
  item->fromItem(Dyn::array({Dyn("halfr"), Dyn(1), Dyn(0), Dyn()}));
  item->update();
  // The next lines index the first write, so an empty list has to end the test here.
  ASSERT_EQ(pool->writes.size(), 1u);
  // Half a cell high and starting a quarter down, the item covers 3.25 to 3.75, centred on 3.5.
  EXPECT_EQ(pool->writes[0].y, DY + 0.25);
  EXPECT_EQ(pool->writes[0].h, 0.5);
}

// A rail keeps both values in the first state as [shape, signal]. Shape 1 is straight, 2 is the
// slope mirrored and 3 the slope as drawn. The first number of the signal decides the power, so 15
// and 4 are "on", while 0 and an empty list are "off".
TEST_F(StateRenderers, RailsLieFlatOrSlopeAndLightUpWhenPowered) {
  const char* rail = "renderers.blocks.Q_Rail";
  auto flat = [](const char* id, const char* look) {
    return [id, look] { return std::vector{whole(0, atlas(textureOf(id), look), DX, DY)}; };
  };
  // A slope is drawn 2/15 of a cell higher. Since y grows downwards this is subtracted: 3 becomes
  // about 2.867. Only the place changes; size and clip stay those of a whole cell.
  auto raised = [](const char* id, const char* look, bool mirror) {
    return [id, look, mirror] {
      const quorant::Rectangle& c = atlas(textureOf(id), look);
      return std::vector{mirror ? mirrored(0, c, DX, DY - 2.0 / 15) : whole(0, c, DX, DY - 2.0 / 15)};
    };
  };
  // Packs both values into the single list that goes into states1; states2 stays empty in the
  // whole table.
  auto shape = [](Dyn s, Dyn signal) { return Dyn::array({std::move(s), std::move(signal)}); };
  check({
      {rail, "railp", shape(Dyn(2), Dyn::array({Dyn(15), Dyn(1)})), {}, {}, raised("railp", "on_slope", true)},
      {rail, "railp", shape(Dyn(1), Dyn::array({Dyn(0), Dyn(0)})), {}, {}, flat("railp", "off_straight")},
      {rail, "raild", shape(Dyn(3), Dyn::array({Dyn(4)})), {}, {}, raised("raild", "on_slope", false)},
      {rail, "raila", shape(Dyn("1"), Dyn::array({})), {}, {}, flat("raila", "off_straight")},
      // Plain rails take no power.
      {rail, "rail", shape(Dyn(2), Dyn::array({Dyn(15), Dyn(1)})), {}, {}, raised("rail", "off_slope", true)},
      // A shape that does not parse is 0: a slope's texture, drawn flat.
      {rail, "railp", shape(Dyn("bent"), Dyn::array({Dyn(0)})), {}, {}, flat("railp", "off_slope")},
      // Not a [shape, signal] list: state 1, not powered.
      {rail, "railp", Dyn(2), {}, {}, flat("railp", "off_straight")},
      {rail, "railp", Dyn("2"), {}, {}, flat("railp", "off_straight")},
      {rail, "rail", Dyn(), {}, {}, flat("rail", "off_straight")},
  });
}

TEST_F(StateRenderers, GroundBlocksTurnAtRandomOnceForTheirLife) {
  struct Case {
    double draw;
    std::vector<double> uvs;  // empty: upright
  } cases[] = {{0.1, {}}, {0.3, QUARTER_CLOCKWISE}, {0.55, HALF_TURN}, {0.99, QUARTER_ANTICLOCKWISE}};
  for (const Case& c : cases) {
    int draws = 0;
    // This source refers to the round's own counter and case, so it is replaced at the start of
    // each round, and after the loop by one that captures nothing.
    quorant::Random::setSource([&draws, &c] {
      ++draws;
      return c.draw;
    });
    auto pool = quorant::makeRef<varnel_test::RecordingPool>();
    auto r = varnel_test::makeRenderer<varnel::Q_RandomRotation>("renderers.blocks.Q_RandomRotation", pool, DX, DY, &game->access);
    varnel::BlockState s;
    s.type = "cdt";
    r->fromBlock(s);
    EXPECT_EQ(draws, 0);  // the turn is drawn by the first update
    // Repeated updates must give the same picture. The turn is kept after the first, so three
    // updates make three equal writes from one draw and one reservation; drawing again each time
    // would make the ground flicker between turns.
    r->update();
    r->update();
    r->update();
    EXPECT_EQ(draws, 1) << c.draw;
    QuadWrite turned = whole(0, atlas(textureOf("cdt")), DX, DY);
    // For the first case this assigns an empty list, which leaves the quad as whole() made it.
    turned.uvs = c.uvs;
    EXPECT_EQ(pool->writes, (std::vector{turned, turned, turned})) << c.draw;
    EXPECT_EQ(pool->reservations.size(), 1u);
  }
  // An item is never turned.
  quorant::Random::setSource([] { return 0.99; });
  auto pool = quorant::makeRef<varnel_test::RecordingPool>();
  auto item = varnel_test::makeRenderer("renderers.blocks.Q_RandomRotation", pool, DX, DY, &game->access);
  item->fromItem(Dyn::array({Dyn("gdt"), Dyn(1), Dyn(0), Dyn()}));
  item->update();
  // Had the item been turned, the 0.99 from the source would have given QUARTER_ANTICLOCKWISE, so
  // upright quads here prove the draw has no effect.
  EXPECT_EQ(pool->writes, std::vector{whole(0, atlas(textureOf("gdt")), DX, DY)});
}

// Stage n shows crack n + 1 over the ice: 1 gives "2" and 4 gives "5". Stage 0 has no crack, and
// its second quad is written empty. Null and words count as stage 0 too, so an unreadable state
// gives whole ice, where the pumpkin would show the missing texture.
TEST_F(StateRenderers, FrostedIceCracksByItsMeltingStage) {
  const char* ice = "renderers.blocks.Q_FrostedIce";
  auto cracked = [](const char* stage) {
    return [stage] {
      return std::vector{whole(0, atlas(textureOf("fice")), DX, DY), whole(1, atlas("break", stage), DX, DY)};
    };
  };
  check({
      {ice, "fice", Dyn(4), {}, {}, cracked("5")},
      {ice, "fice", Dyn(1), {}, {}, cracked("2")},
      {ice, "fice", Dyn("3"), {}, {}, cracked("4")},
      {ice,
       "fice",
       Dyn(0),
       {},
       {},
       [] {
         return std::vector{whole(0, atlas(textureOf("fice")), DX, DY), empty(1, DX, DY)};
       }},
      {ice,
       "fice",
       Dyn(),
       {},
       {},
       [] {
         return std::vector{whole(0, atlas(textureOf("fice")), DX, DY), empty(1, DX, DY)};
       }},
      {ice,
       "fice",
       Dyn("thin"),
       {},
       {},
       [] {
         return std::vector{whole(0, atlas(textureOf("fice")), DX, DY), empty(1, DX, DY)};
       }},
  });
  auto pool = quorant::makeRef<varnel_test::RecordingPool>();
  auto item = varnel_test::makeRenderer("renderers.blocks.Q_FrostedIce", pool, DX, DY, &game->access);
  item->fromItem(Dyn::array({Dyn("fice"), Dyn(1), Dyn(0), Dyn()}));
  item->update();
  // The item is fixed at crack "3", the one stage 2 would show in the world. The first pair of
  // brackets builds the expectation and the second runs it.
  EXPECT_EQ(pool->writes, cracked("3")());
}

// An item brings no wall and no switch state, so these are drawn upright with their "off" clip.
TEST_F(StateRenderers, ItemViewsOfTheSwitchesAndFurnaceAreOff) {
  struct Case {
    const char* renderer;
    const char* type;
  } cases[] = {{"renderers.blocks.Q_Lever", "lever"},
               {"renderers.blocks.Q_Lever", "pp"},
               {"renderers.blocks.Q_Furnace", "oven"},
               {"renderers.blocks.Q_RedstoneLamp", "light"}};
  for (const Case& c : cases) {
    auto pool = quorant::makeRef<varnel_test::RecordingPool>();
    auto r = varnel_test::makeRenderer(c.renderer, pool, DX, DY, &game->access);
    r->fromItem(Dyn::array({Dyn(c.type), Dyn(1), Dyn(0), Dyn()}));
    r->update();
    EXPECT_EQ(pool->writes, std::vector{whole(0, atlas(textureOf(c.type), "off"), DX, DY)}) << c.type;
  }
}

// Covers the life of a reservation on one shared pool: a run is taken on the first update, kept by
// later ones, and given back by destroy(). The order of the steps matters, since each renderer's
// slots depend on what the earlier ones hold.
TEST_F(StateRenderers, QuadsAreReservedOnceAsARunAndRewrittenInPlace) {
  auto pool = quorant::makeRef<varnel_test::RecordingPool>();
  // Slot 0 taken, slot 1 free, then 2 and 3 taken: a two-quad renderer takes the run after them.
  for (int i = 0; i < 4; ++i) pool->addQuad(quorant::Vector3(), quorant::Point(0, 0), quorant::Point(1, 1));
  // Opens a gap one slot wide, too small for the pumpkin's two neighbouring quads but enough for
  // the torch later.
  pool->removeQuad(1);
  // Drops what the set-up recorded, so the reservations and writes compared below come from the
  // renderers alone.
  pool->clearRecord();
  auto pumpkin = varnel_test::makeRenderer("renderers.blocks.Q_Pumpkin", pool, DX, DY, &game->access);
  varnel::BlockState s;
  s.type = "pk";
  s.states1 = Dyn(3);
  pumpkin->fromBlock(s);
  pumpkin->update();
  pumpkin->update();
  // Two updates, yet one reservation: the second update reuses the slots held since the first.
  EXPECT_EQ(pool->reservations, (std::vector<varnel_test::RecordingPool::Reservation>{{2, 0}}));
  EXPECT_EQ(pumpkin->quadPositions, (std::vector<int32_t>{4, 5}));
  // Two quads times two updates. Entries 2 and 3 are the second update, and they must name the
  // same slots as the run, 4 and 5.
  ASSERT_EQ(pool->writes.size(), 4u);
  EXPECT_EQ(pool->writes[2].slot, 4);
  EXPECT_EQ(pool->writes[3].slot, 5);
  // A one-quad renderer fills the gap.
  auto torch = varnel_test::makeRenderer("renderers.blocks.Q_Torch", pool, DX, DY, &game->access);
  // The snapshot is reused with its first state still 3. That changes which torch is drawn but not
  // how many quads it takes.
  s.type = "th";
  torch->fromBlock(s);
  torch->update();
  // Slot 1 is now filled, so slots 0 to 3 are all taken and the next pair cannot start before 4.
  EXPECT_EQ(torch->quadPositions, std::vector<int32_t>{1});
  // Given back, the run is free again and the next two-quad renderer reuses it.
  pumpkin->destroy();
  // A different class takes over the run, which shows that the freed slots belong to the pool and
  // not to the class that held them.
  auto again = varnel_test::makeRenderer("renderers.blocks.Q_FrostedIce", pool, DX, DY, &game->access);
  s.type = "fice";
  again->fromBlock(s);
  again->update();
  EXPECT_EQ(again->quadPositions, (std::vector<int32_t>{4, 5}));
}

// The same id can give two names, depending on whether an item or a placed block is asked for:
// "st" is "stick[item]" as an item and "stick" as a block. Stone has no item picture, so its item
// keeps the plain block name.
TEST_F(StateRenderers, TheTextureNameIsTheItemsOwnThenTheKindsThenItsIdentifier) {
  struct Case {
    const char* id;
    bool isItem;
    const char* expected;
  } cases[] = {
      {"st", true, "stick[item]"},                          // itemTextureID
      {"st", false, "stick"},                               // textureID
      {"th", true, "torch[item]"}, {"th", false, "torch"},  // identifier
      {"r", true, "stone"},                                 // an item without a texture of its own
  };
  for (const Case& c : cases) {
    varnel::Q_Base r;
    r.setBlockTextureID(c.id, c.isItem);
    EXPECT_EQ(r.textureName(), c.expected) << c.id << " " << c.isItem;
  }
  // An unknown kind is tolerated: the call returns and leaves textureID null, with no substitute
  // name.
  varnel::Q_Base unknown;
  unknown.setBlockTextureID("no such kind");
  EXPECT_TRUE(unknown.textureID.isNull());
}

// Renderers are found by name at run time, so a class that is renamed or not registered would
// still compile. This list catches that, and a new class of the family needs its row here to be
// covered.
TEST_F(StateRenderers, EveryClassOfTheFamilyIsBuiltUnderItsRowName) {
  for (const char* name : {"renderers.blocks.Q_Torch",
                           "renderers.blocks.Q_Rope",
                           "renderers.blocks.Q_Lever",
                           "renderers.blocks.Q_CanPlaceSideways",
                           "renderers.blocks.Q_Pumpkin",
                           "renderers.blocks.Q_Furnace",
                           "renderers.blocks.Q_RedstoneLamp",
                           "renderers.blocks.Q_Slab",
                           "renderers.blocks.Q_Rail",
                           "renderers.blocks.Q_RandomRotation",
                           "renderers.blocks.Q_FrostedIce",
                           "renderers.blocks.Q_Potion",
                           "renderers.blocks.Q_SpawnEgg",
                           "renderers.blocks.Q_FishingRod",
                           "renderers.blocks.Q_EnderPearl",
                           "renderers.blocks.Q_ArmorLeather",
                           "renderers.blocks.Q_ArmorLeather_Pants",
                           "renderers.blocks.Q_ArmorLeather_Boots",
                           "renderers.blocks.Q_Armor_Leggings",
                           "renderers.blocks.Q_Armor_Boots",
                           "blocks.Block"}) {
    // The lookup gives null for an unknown name, so the check after it is fatal before info is
    // read.
    const quorant::ClassInfo* info = quorant::ClassRegistry::findClass(name);
    ASSERT_NE(info, nullptr) << name;
    EXPECT_TRUE(info->built) << name;
  }
  // The rows reach them: a torch cell is drawn by a torch renderer.
  EXPECT_EQ(varnel::BlockData::get("th", "renderer").classInfo()->name, "renderers.blocks.Q_Torch");
  // Making a rope by name and casting it to the torch class succeeds only if the object is a
  // Q_Torch or derived from it, so this also pins the rope's place in the class tree.
  quorant::Ref<quorant::Object> made = quorant::ClassRegistry::create("renderers.blocks.Q_Rope");
  EXPECT_NE(dynamic_cast<varnel::Q_Torch*>(made.get()), nullptr);
}

}  // namespace state_renderers_test
