// The renderers of the colour table's kinds and of the dials on a recording pool: wool, dye,
// carpet, wool backdrops and balloons with the rainbow's wave, beds, the compass and the clock
// turning and wandering, glass backdrops; their item views, and what they draw with no world
// open.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "blockdata/Colors.hpp"
#include "quorant/Random.hpp"
#include "renderers/Item.hpp"
#include "renderers/blocks/Q_Bed.hpp"
#include "renderers/blocks/Q_Carpet.hpp"
#include "renderers/blocks/Q_Clock.hpp"
#include "renderers/blocks/Q_Compass.hpp"
#include "renderers/blocks/Q_Wool.hpp"
#include "src/renderers/RendererFixture.hpp"
#include "world/BlockState.hpp"
#include "world/World.hpp"

namespace coloured_block_renderers_test {

using quorant::Dyn;
using varnel_test::atlas;
using varnel_test::empty;
using varnel_test::QuadWrite;
using varnel_test::sized;
using varnel_test::whole;
using varnel_test::withColor;
// The drawn cell's corner, which the renderers and every expected quad in these tests share.
// Expected positions are written as offsets from it, in cells.
constexpr double DX = varnel_test::RENDER_DX;
constexpr double DY = varnel_test::RENDER_DY;
constexpr double PI = std::numbers::pi;

// An item value as the renderers' fromItem takes it: four entries, the type first and the extras
// last. Left out, the extras are null, which is how the uncoloured items below are made.
Dyn item(const char* type, Dyn extras = Dyn()) { return Dyn::array({Dyn(type), Dyn(1), Dyn(0), std::move(extras)}); }
// Extras with a single "type" entry, which is where an item's colour name is read from; a placed
// block has the bare name in states1 instead.
Dyn typed(const char* type) { return Dyn::record({{"type", Dyn(type)}}); }

template <class T>
T& as(const quorant::Ref<varnel::Q_Base>& r) {
  // A cast to a reference throws std::bad_cast when the renderer is of another class, so a wrong
  // class fails the test at once and callers need no null check.
  return dynamic_cast<T&>(*r);
}
varnel_test::RecordingPool& poolOf(const quorant::Ref<varnel::Q_Base>& r) {
  // Unchecked, unlike as(): the renderer must have been built on a RecordingPool, as placed() and
  // itemView() do.
  return static_cast<varnel_test::RecordingPool&>(*r->entity);
}

// The colour table's channels of a colour.
QuadWrite tinted(QuadWrite q, const char* colour, double factor = 1) {
  // The colour has to be a name of the table, since its channels are read straight away. The
  // factor scales red, green and blue only and alpha stays 1: "red" at 0.6 gives 0.6 * 190 / 255,
  // about 0.447, for the red channel.
  const Dyn c = varnel::Colors::colors.get(colour);
  return withColor(q, factor * c.get(varnel::Colors::KEY_R).asFloat(), factor * c.get(varnel::Colors::KEY_G).asFloat(),
                   factor * c.get(varnel::Colors::KEY_B).asFloat(), 1);
}
// The carpet's strip: the clip's rows from 0.875 of a pixel, two pixels high, along the cell's
// bottom (or its middle for the item).
QuadWrite strip(int32_t slot, double y) {
  // Two rows of a 16-pixel picture fill 2 / 16 = 0.125 of the cell's height. Placed at DY + 0.875
  // the strip ends exactly on the cell's bottom edge; at DY + 0.4375 it reaches from 0.4375 to
  // 0.5625, centred on the middle.
  const quorant::Rectangle& c = atlas("carpet");
  return {slot, DX, y, c.x, c.y + 0.875, 16, 2, 1, 0.125, {}, {}};
}

// Gives each test renderers that are already set from a block or an item but not yet updated, so
// the first drawn() call shows the first frame. Tests set the world's tick before that call,
// because a rainbow's colour is taken when it draws.
class ColouredRenderers : public varnel_test::RendererTest {
 protected:
  // A renderer of the class for a placed position: the state and the world cell given.
  quorant::Ref<varnel::Q_Base> placed(const char* renderer, const char* type, Dyn states1, int32_t x = 0,
                                      int32_t y = 0) {
    // A pool of its own for every renderer, so its quads are numbered from slot 0 and the expected
    // slots do not depend on what was made before.
    auto pool = quorant::makeRef<varnel_test::RecordingPool>();
    auto r = varnel_test::makeRenderer(renderer, pool, DX, DY, &game->access);
    varnel::BlockState s;
    s.type = type;
    s.states1 = std::move(states1);
    s.x = x;
    s.y = y;
    r->fromBlock(s);
    return r;
  }
  // The item counterpart of placed(): the same fresh pool and cell, but filled through fromItem,
  // which leaves the renderer without a world cell.
  quorant::Ref<varnel::Q_Base> itemView(const char* renderer, const Dyn& it) {
    auto r = varnel_test::makeRenderer(renderer, quorant::makeRef<varnel_test::RecordingPool>(), DX, DY, &game->access);
    r->fromItem(it);
    return r;
  }
  // Every quad one more update adds or writes.
  static std::vector<QuadWrite> drawn(const quorant::Ref<varnel::Q_Base>& r) {
    // The record is cleared first, so the result holds this one update alone. Added quads come
    // before rewritten ones whatever order they were made in; a test that cares which of the two
    // happened looks at the pool's adds or writes itself.
    auto& pool = poolOf(r);
    pool.clearRecord();
    r->update();
    std::vector<QuadWrite> all = pool.adds;
    all.insert(all.end(), pool.writes.begin(), pool.writes.end());
    return all;
  }
};

// [SECTION] wool, dye, carpet, backdrops, balloons

TEST_F(ColouredRenderers, TheWoolFamilyIsTintedByTheColourOfItsPositionOrItem) {
  // The expected colours are written out as numbers here, not taken from the code under test.
  // Other tests call Q_Wool::rainbow for their expected values, so these rainbow rows are what
  // pins the wave itself: grey 0.5 at cell (0, 0) on tick 0, and other values once the cell or the
  // tick changes.
  const char* wool = "renderers.blocks.Q_Wool";
  const QuadWrite cloth = whole(0, atlas("wool"), DX, DY);
  struct Case {
    const char* renderer;
    const char* type;
    Dyn state;
    int32_t x, y, tick;
    std::vector<QuadWrite> expected;
  } cases[] = {
      {wool, "cloth", Dyn("red"), 0, 0, 0, {withColor(cloth, 190.0 / 255, 0, 0, 1)}},
      {wool, "cloth", Dyn("white"), 0, 0, 0, {withColor(cloth, 247.0 / 255, 247.0 / 255, 247.0 / 255, 1)}},
      {wool, "cloth", Dyn("ghast"), 0, 0, 0, {cloth}},  // no colour's name: untinted
      {wool, "cloth", Dyn(), 0, 0, 0, {cloth}},
      {wool, "cloth", Dyn(3), 0, 0, 0, {cloth}},
      {wool, "cloth", Dyn("rainbow"), 0, 0, 0, {withColor(cloth, 0.5, 0.5, 0.5, 1)}},
      {wool,
       "cloth",
       Dyn("rainbow"),
       1,
       0,
       0,
       {withColor(cloth, 0.6552835016601875, 0.3522398966693302, 0.7925486364702311, 1)}},
      {wool,
       "cloth",
       Dyn("rainbow"),
       -3,
       7,
       40,
       {withColor(cloth, 0.0023558384619780104, 0.8468691700395602, 0.9546487134128409, 1)}},
      {"renderers.blocks.Q_Carpet",
       "carpet",
       Dyn("blue"),
       0,
       0,
       0,
       {withColor(strip(0, DY + 0.875), 0, 0, 210.0 / 255, 1)}},
      {"renderers.blocks.Q_Carpet", "carpet", Dyn(), 0, 0, 0, {strip(0, DY + 0.875)}},
      {"renderers.blocks.Q_Backdrop_Wool", "bdcloth", Dyn("red"), 0, 0, 0, {tinted(cloth, "red", 0.6)}},
      {"renderers.blocks.Q_Backdrop_Wool", "bdcloth", Dyn("rainbow"), 1, 0, 0, {withColor(cloth, 0.6, 0.6, 0.6, 1)}},
      {"renderers.blocks.Q_Backdrop_Wool", "bdcloth", Dyn(), 0, 0, 0, {cloth}},
  };
  for (const Case& c : cases) {
    // Set before the renderer is made and updated, or a rainbow row would be drawn with the tick
    // of the row before it.
    world->tick = c.tick;
    auto r = placed(c.renderer, c.type, c.state, c.x, c.y);
    EXPECT_EQ(drawn(r), c.expected) << c.type << " " << c.state.toString() << " at " << c.x << ", " << c.y;
    // drawn() joins adds and writes, so the comparison above would also pass if the quad had been
    // written into a slot never reserved; this tells the two apart.
    EXPECT_EQ(poolOf(r).adds.size(), 1u) << "the first update adds its quad";
    // Only a rainbow needs redrawing on each frame. The string test comes first because some rows
    // have a null or a number as their state.
    EXPECT_EQ(r->hasFrameEvent, c.state.isString() && c.state.asString() == "rainbow") << c.state.toString();
  }
}

TEST_F(ColouredRenderers, WoolFamilyItemsTakeTheirExtrasColourAndTheBalloonItsGhast) {
  const QuadWrite cloth = whole(0, atlas("wool"), DX, DY);
  const QuadWrite balloon = whole(0, atlas("balloon"), DX, DY);
  // A tick other than 0, so that an item which ignored the tick would show grey 0.5 and fail.
  world->tick = 40;
  const QuadWrite rainbowItem = withColor(cloth, 0.9343648090179347, 0.8586780454497613, 0.9744923096777931, 1);
  // The rows cover a known colour, an unknown one, the rainbow and extras of the wrong shape. For
  // the balloon "ghast" selects another picture, drawn untinted, while for wool the same word is
  // merely an unknown colour.
  struct Case {
    const char* renderer;
    Dyn item;
    std::vector<QuadWrite> expected;
    bool frameEvent;
  } cases[] = {
      {"renderers.blocks.Q_Wool", item("cloth", typed("red")), {tinted(cloth, "red")}, false},
      {"renderers.blocks.Q_Wool", item("cloth", typed("rainbow")), {rainbowItem}, true},  // as at cell (0, 0)
      {"renderers.blocks.Q_Wool", item("cloth", typed("ghast")), {cloth}, false},
      {"renderers.blocks.Q_Wool", item("cloth", Dyn("red")), {cloth}, false},  // extras that are no record
      {"renderers.blocks.Q_Wool",
       item("dye", typed("blue")),
       {withColor(whole(0, atlas("dye"), DX, DY), 0, 0, 210.0 / 255, 1)},
       false},
      {"renderers.blocks.Q_Carpet", item("carpet", typed("lime")), {strip(0, DY + 0.4375)}, false},
      {"renderers.blocks.Q_Carpet", item("carpet", typed("yellow")), {tinted(strip(0, DY + 0.4375), "yellow")}, false},
      {"renderers.blocks.Q_Backdrop_Wool", item("bdcloth", typed("blue")), {tinted(cloth, "blue", 0.6)}, false},
      {"renderers.blocks.Q_Balloon", item("bl", typed("red")), {tinted(balloon, "red")}, false},
      {"renderers.blocks.Q_Balloon", item("bl", typed("ghast")), {whole(0, atlas("balloon", "ghast"), DX, DY)}, false},
      {"renderers.blocks.Q_Balloon", item("bl"), {balloon}, false},
      {"renderers.blocks.Q_Balloon",
       item("bl", typed("rainbow")),
       {withColor(balloon, 0.9343648090179347, 0.8586780454497613, 0.9744923096777931, 1)},
       true},
  };
  for (const Case& c : cases) {
    auto r = itemView(c.renderer, c.item);
    EXPECT_EQ(drawn(r), c.expected) << c.renderer << " " << c.item.toString();
    EXPECT_EQ(r->hasFrameEvent, c.frameEvent) << c.item.toString();
  }
  // "lime" is no colour of the table: the carpet item stays untinted. A balloon starts untinted
  // on every fromItem; wool keeps its colour.
  auto r = itemView("renderers.blocks.Q_Balloon", item("bl", typed("red")));
  // The same renderer is filled a second time without being drawn in between, so what shows is the
  // colour left over from the first fromItem. The two kinds differ: red is dropped by the balloon
  // and kept by the wool.
  r->fromItem(item("bl"));
  EXPECT_EQ(drawn(r), std::vector{balloon});
  r = itemView("renderers.blocks.Q_Wool", item("cloth", typed("red")));
  r->fromItem(item("cloth", typed("nosuch")));
  EXPECT_EQ(drawn(r), std::vector{tinted(cloth, "red")});
}

TEST_F(ColouredRenderers, ARainbowIsRedrawnInPlaceEveryFrameAndItsBackdropDarkerAfterTheFirst) {
  const QuadWrite cloth = whole(0, atlas("wool"), DX, DY);
  // The first frame is drawn at tick 0 and its result dropped; it only makes the quad exist, so
  // that the updates after it have a slot to rewrite.
  world->tick = 0;
  auto r = placed("renderers.blocks.Q_Wool", "cloth", Dyn("rainbow"), 1, 0);
  drawn(r);
  // Later updates rewrite the same quad through the frame event, in the colour of the tick.
  world->tick = 40;
  // The expected colour comes from the class's own function, so this test proves that drawing uses
  // the cell and the current tick, not that the wave has the right values.
  const auto [r40, g40, b40] = varnel::Q_Wool::rainbow(quorant::Point(1, 0), 40);
  auto& pool = poolOf(r);
  EXPECT_EQ(drawn(r), std::vector{withColor(cloth, r40, g40, b40, 1)});
  EXPECT_TRUE(pool.adds.empty());
  // Cleared so that the writes below can only come from the frame event, called here without an
  // update. The tick is still 40, hence the same colour again.
  pool.clearRecord();
  as<varnel::Q_Wool>(r).frameEvent();
  EXPECT_EQ(pool.writes, std::vector{withColor(cloth, r40, g40, b40, 1)});
  // Still the one slot after three drawings: redrawing has neither added a quad nor recorded the
  // slot twice.
  EXPECT_EQ(r->quadPositions, std::vector<int32_t>{0});

  // Kept: a rainbow backdrop's first frame is the table's rainbow white at 0.6; from then on its
  // wave at 0.4, never brighter.
  auto backdrop = placed("renderers.blocks.Q_Backdrop_Wool", "bdcloth", Dyn("rainbow"), 4, -2);
  EXPECT_EQ(drawn(backdrop), std::vector{withColor(cloth, 0.6, 0.6, 0.6, 1)});
  // The backdrop has had its first frame just above, so each tick here exercises the later, darker
  // path. A channel of 0.5 in the wave, for example, has to come out as 0.2.
  for (int32_t tick : {1, 77, 150, 301}) {
    world->tick = tick;
    const auto [rr, gg, bb] = varnel::Q_Wool::rainbow(quorant::Point(4, -2), tick);
    EXPECT_EQ(drawn(backdrop), std::vector{withColor(cloth, 0.4 * rr, 0.4 * gg, 0.4 * bb, 1)}) << tick;
    // The bound is checked on the recorded colour apart from the comparison above, so it would
    // still catch a wave that rose above 1, which the computed expectation would simply follow.
    for (int i = 0; i < 3; ++i) EXPECT_LE(poolOf(backdrop).writes[0].color[i], 0.4) << tick;
  }

  // Kept: a colour name the table does not know keeps the colour the renderer had.
  auto red = placed("renderers.blocks.Q_Wool", "cloth", Dyn("red"));
  // fromBlock on a renderer that is already red. A new renderer given an unknown name would be
  // untinted, so only this reuse shows that the old colour survives.
  red->fromBlock([] {
    varnel::BlockState s;
    s.type = "cloth";
    s.states1 = Dyn("crimson");
    return s;
  }());
  EXPECT_EQ(drawn(red), std::vector{tinted(cloth, "red")});
}

TEST_F(ColouredRenderers, AFrameEventBeforeTheQuadExistsAddsItInsteadOfWritingAnotherRenderersSlot) {
  // One pool for both renderers, unlike placed(): the stone has to own slot 0, so that a wool
  // renderer assuming slot 0 for itself would be seen overwriting it.
  auto pool = quorant::makeRef<varnel_test::RecordingPool>();
  auto stone = varnel_test::makeRenderer("renderers.Q_Base", pool, 0, 0, &game->access);
  varnel::BlockState s;
  s.type = "r";
  stone->fromBlock(s);
  stone->update();
  ASSERT_EQ(stone->quadPositions, std::vector<int32_t>{0});
  auto wool = varnel_test::makeRenderer<varnel::Q_Wool>("renderers.blocks.Q_Wool", pool, DX, DY, &game->access);
  // The same state object is reused; type and states1 are both set anew before the wool reads it.
  s.type = "cloth";
  s.states1 = Dyn("red");
  wool->fromBlock(s);
  // Drops the stone's own quad from the record, leaving only what the wool's frame event does. The
  // wool has been filled but never updated, so it owns no quad at this point.
  pool->clearRecord();
  wool->frameEvent();
  EXPECT_TRUE(pool->writes.empty()) << "slot 0 is the stone's";
  EXPECT_EQ(pool->adds, std::vector{tinted(whole(1, atlas("wool"), DX, DY), "red")});
  EXPECT_EQ(wool->quadPositions, std::vector<int32_t>{1});
  // Without a texture there is nothing to draw yet.
  auto bare = varnel_test::makeRenderer<varnel::Q_Wool>("renderers.blocks.Q_Wool", pool, DX, DY, &game->access);
  // Neither fromBlock nor fromItem has been called on this one, so both ways of drawing are tried
  // with no texture set, and neither may claim a slot.
  bare->frameEvent();
  bare->update();
  EXPECT_TRUE(bare->quadPositions.empty());
}

// [SECTION] beds

TEST_F(ColouredRenderers, ABedHalfIsItsFrameUnderSheetsInTheBedsColour) {
  // The expected quads of one half in slot order: the frame first and the sheets in the next slot,
  // both over the whole cell.
  auto half = [](const char* side, int32_t slot) {
    return std::vector{whole(slot, atlas("bed", std::string("frame_") + side), DX, DY),
                       whole(slot + 1, atlas("bed", std::string("sheets_") + side), DX, DY)};
  };
  auto sheetsIn = [](std::vector<QuadWrite> q, const char* colour) {
    // Only the second quad, the sheets, takes the colour; the frame stays as drawn. The vector is
    // passed by value, so the tint changes a copy.
    q[1] = tinted(q[1], colour);
    return q;
  };
  // Colour and side are decided separately: a null state or a name the table lacks leaves the
  // sheets untinted, but the id still picks the half.
  struct Case {
    const char* type;
    Dyn state;
    std::vector<QuadWrite> expected;
  } cases[] = {
      {"bed1", Dyn("red"), sheetsIn(half("left", 0), "red")},
      {"bed2", Dyn("red"), sheetsIn(half("right", 0), "red")},
      {"bed1", Dyn("white"), sheetsIn(half("left", 0), "white")},
      {"bed2", Dyn(), half("right", 0)},
      {"bed1", Dyn("ghast"), half("left", 0)},
      {"bed", Dyn("blue"), sheetsIn(half("right", 0), "blue")},  // any other id: the right half
  };
  for (const Case& c : cases) {
    auto r = placed("renderers.blocks.Q_Bed", c.type, c.state);
    EXPECT_EQ(drawn(r), c.expected) << c.type << " " << c.state.toString();
    // Both quads are reserved in one go, which gives frame and sheets neighbouring slots.
    EXPECT_EQ(poolOf(r).reservations, (std::vector<varnel_test::RecordingPool::Reservation>{{2, 0}}));
    EXPECT_FALSE(r->hasFrameEvent);
  }
  auto r = placed("renderers.blocks.Q_Bed", "bed1", Dyn("red"));
  // Twenty-four numbers are four channels for each of a quad's six corners, so index 20 is 5 * 4 +
  // 0, the red channel of the last corner. Checking the last corner shows that the tint reaches
  // the whole quad and not just its start.
  EXPECT_EQ(as<varnel::Q_Bed>(r).colorUV.size(), 24u);
  EXPECT_EQ(as<varnel::Q_Bed>(r).colorUV[20], 190.0 / 255);
}

TEST_F(ColouredRenderers, TheBedItemShowsBothHalvesAtHalfSizeAcrossTheCellsMiddle) {
  // Half a cell wide and high, starting a quarter down, so the picture covers 0.25 to 0.75 of the
  // cell's height. The two halves start at DX and DX + 0.5 and together span its full width.
  auto quarter = [](int32_t slot, const char* state, double x) {
    return sized(whole(slot, atlas("bed", state), x, DY + 0.25), 0.5, 0.5);
  };
  // Both frames come before both sheets, so the tinted quads are numbers 2 and 3, not 1 and 3 as
  // they would be with the halves one after the other.
  const std::vector<QuadWrite> plain{quarter(0, "frame_left", DX), quarter(1, "frame_right", DX + 0.5),
                                     quarter(2, "sheets_left", DX), quarter(3, "sheets_right", DX + 0.5)};
  std::vector<QuadWrite> red = plain;
  red[2] = tinted(red[2], "red");
  red[3] = tinted(red[3], "red");
  // A record without a "type", no extras at all and an unknown colour must all end in the untinted
  // bed.
  struct Case {
    Dyn extras;
    std::vector<QuadWrite> expected;
  } cases[] = {
      {typed("red"), red},
      {Dyn::record({{"name", Dyn("Cot")}}), plain},
      {Dyn(), plain},
      {typed("nosuch"), plain},
  };
  for (const Case& c : cases) {
    // A new renderer for each row, since a renderer used again could carry over the colour of the
    // row before.
    auto r = itemView("renderers.blocks.Q_Bed", item("bed", c.extras));
    EXPECT_EQ(drawn(r), c.expected) << c.extras.toString();
    EXPECT_EQ(poolOf(r).reservations, (std::vector<varnel_test::RecordingPool::Reservation>{{4, 0}}));
  }
  // A renderer switched to the other form gives its quads back and reserves the form's count.
  auto r = itemView("renderers.blocks.Q_Bed", item("bed", typed("red")));
  drawn(r);
  varnel::BlockState s;
  s.type = "bed1";
  r->fromBlock(s);
  drawn(r);
  EXPECT_EQ(r->quadPositions.size(), 2u);
}

// [SECTION] compass and clock

class Dials : public ColouredRenderers {
 protected:
  // The dial's six corners: the unit cell turned by `angle` (counter-clockwise as seen) and
  // scaled about its centre, at the drawn cell.
  static std::vector<double> turned(double angle, double scale) {
    std::vector<double> out;
    // Two triangles that share the edge from (1, 0) to (0, 1), in the order the pool records the
    // vertices. Three numbers are stored for each corner, so the result has 18.
    const double corners[6][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (const auto& c : corners) {
      // The corner is taken relative to the cell's centre, turned and scaled there, then moved
      // back. As y runs downward, the signs make a positive angle turn counter-clockwise on
      // screen: at pi/2 the offset (0.5, 0) on the right becomes (0, -0.5), straight up.
      const double px = c[0] - 0.5, py = c[1] - 0.5;
      out.insert(out.end(), {DX + 0.5 + scale * (px * std::cos(angle) + py * std::sin(angle)),
                             DY + 0.5 + scale * (-px * std::sin(angle) + py * std::cos(angle)), 0});
    }
    return out;
  }
  static void expectCorners(const std::vector<double>& got, const std::vector<double>& want, const char* what) {
    // Stops this helper before the loop can read past a shorter list. The corners are compared
    // with a small tolerance because they come from sines and cosines.
    ASSERT_EQ(got.size(), 18u) << what;
    for (size_t i = 0; i < 18; ++i) EXPECT_NEAR(got[i], want[i], 1e-12) << what << " " << i;
  }
  quorant::Ref<varnel::Q_Base> dial(const char* kind) {
    // The name is kept in a local so that its c_str() stays valid during the call. The kind is
    // compared as a std::string, by its text and not by pointer; whatever is not "compass" becomes
    // a clock.
    const std::string cls = std::string("renderers.blocks.Q_") + (kind == std::string("compass") ? "Compass" : "Clock");
    return itemView(cls.c_str(), item(kind));
  }
  static varnel::Q_Dial& dialOf(const quorant::Ref<varnel::Q_Base>& r) { return as<varnel::Q_Dial>(r); }
};

TEST_F(Dials, InTheOverworldTheCompassPointsToTheSpawnAndTheClockShowsTheTimeOfDay) {
  world->spawnPoint = quorant::Point(world->worldX, world->worldY);
  // Worked: a spawn point 3 left and 3 below gives atan2(-3, -3), which is -3 pi/4. The clock goes
  // back a quarter turn for every 25 of the time, from pi/2 at 0 to 0 at 25 and -pi at 75.
  struct Case {
    const char* kind;
    double spawnDx, spawnDy;  // the spawn point from the player, y downward
    int32_t tim;
    double rotation;
  } cases[] = {
      {"compass", 0, 0, 0, 0},             // on the spawn point: atan2(0, 0)
      {"compass", 12, 0, 0, 0},            // straight to the right
      {"compass", 0, -5, 0, PI / 2},       // straight above
      {"compass", -3, 3, 0, -3 * PI / 4},  // down and to the left
      {"compass", -10, 0, 0, -PI},         // to the left: atan2(-0, -10)
      {"clock", 0, 0, 0, PI / 2},
      {"clock", 0, 0, 25, 0},
      {"clock", 0, 0, 50, -PI / 2},
      {"clock", 0, 0, 75, -PI},
  };
  for (const Case& c : cases) {
    // Taken relative to the player, so the rows hold wherever the fixture's world puts the player.
    world->spawnPoint = quorant::Point(world->worldX + c.spawnDx, world->worldY + c.spawnDy);
    world->tim = c.tim;
    // A random number is made available although none should be needed; the count checked below
    // then shows that the overworld leaves it untouched.
    script({0.5});
    auto r = dial(c.kind);
    const bool compass = c.kind == std::string("compass");
    const std::string texture = c.kind;
    const std::vector<QuadWrite> writes = drawn(r);
    // The sign matters for the spawn point straight to the left: a reading of +pi looks the same
    // on screen but fails here, because the height difference of zero is negated before atan2.
    EXPECT_NEAR(dialOf(r).rotation, c.rotation, 1e-12) << c.kind << " " << c.spawnDx << ", " << c.spawnDy;
    EXPECT_FALSE(dialOf(r).randomize);
    EXPECT_EQ(dialOf(r).targetRotation, 0) << "the overworld picks no target";
    EXPECT_EQ(drawnRandom(), 0u);
    // The dial: turned about the cell's centre, the compass's a further eighth of a turn back, the
    // clock's enlarged; the frame over it, upright.
    const quorant::Rectangle& d = atlas(texture, "dial");
    ASSERT_EQ(writes.size(), 2u);
    // The dial is written by its corners, so position and size are zero in this record and only
    // slot and clip are compared; the next line checks the corners themselves.
    EXPECT_EQ(writes[0], (QuadWrite{0, 0, 0, d.x, d.y, d.get_width(), d.get_height(), 0, 0, {}, {}}));
    expectCorners(poolOf(r).writeVertices[0], turned(c.rotation - (compass ? PI / 4 : 0), compass ? 1 : 1.08), c.kind);
    EXPECT_EQ(writes[1], whole(1, atlas(texture, "frame"), DX, DY));
    EXPECT_TRUE(r->hasFrameEvent);
  }
  // Worked: the compass at rotation 0 has its picture turned by -pi/4; the unturned clock reaches
  // 0.04 beyond its cell on every side.
  world->spawnPoint = quorant::Point(world->worldX + 1, world->worldY);
  auto compass = dial("compass");
  drawn(compass);
  // Half the diagonal of the unit cell. An eighth of a turn puts the corners on the axes through
  // the centre, so the cell's top left corner lands at (0.5, 0.5 - h), straight above the centre.
  const double h = std::sqrt(0.5);
  expectCorners(poolOf(compass).writeVertices[0],
                {DX + 0.5, DY + 0.5 - h, 0, DX + 0.5 - h, DY + 0.5, 0, DX + 0.5 + h, DY + 0.5, 0, DX + 0.5 + h,
                 DY + 0.5, 0, DX + 0.5 - h, DY + 0.5, 0, DX + 0.5, DY + 0.5 + h, 0},
                "compass at 0");
  // At time 25 the clock's rotation is 0, so what is left to see is the enlargement alone: 1.08 *
  // 0.5 = 0.54 from the centre to each side.
  world->tim = 25;
  auto clock = dial("clock");
  drawn(clock);
  expectCorners(poolOf(clock).writeVertices[0],
                {DX - 0.04, DY - 0.04, 0, DX - 0.04, DY + 1.04, 0, DX + 1.04, DY - 0.04, 0, DX + 1.04, DY - 0.04, 0,
                 DX - 0.04, DY + 1.04, 0, DX + 1.04, DY + 1.04, 0},
                "clock at noon");
}

TEST_F(Dials, ElsewhereADialWandersTheShorterWayTowardATargetPickedEveryEighthFrame) {
  // Any reading taken from the spawn point or the time would now show up as a wrong rotation,
  // because this scene must use the random motion.
  world->sceneNum = 2;
  auto r = dial("clock");
  auto& d = dialOf(r);
  // Worked: 6.2 - 0.1 is 6.1, more than half a turn, so the dial first goes up a full turn to
  // 6.3832 and then moves a tenth of the remaining -0.1832, ending at 6.3649. Frame 9 is no
  // multiple of 8, so the target stays as set.
  d.rotation = 0.1;
  d.targetRotation = 6.2;
  app->tick = 9;
  script({0.25});
  drawn(r);
  EXPECT_TRUE(d.randomize);
  EXPECT_DOUBLE_EQ(d.rotation, 6.364866776461628);
  EXPECT_EQ(d.targetRotation, 6.2);
  EXPECT_EQ(drawnRandom(), 0u) << "frame 9 picks no target";
  expectCorners(poolOf(r).writeVertices[0], turned(d.rotation, 1.08), "wandering clock");

  // The target is the random number times a full turn: 0.25 gives pi/2. Worked for the second row:
  // from 6 to pi/4 is more than half a turn, so 6 becomes -0.2832 and a tenth of the way adds
  // 0.1069, giving about -0.1763. Angles are therefore not kept within 0 to 2 pi.
  struct Case {
    uint32_t tick;
    double from, draw;
    double target, to;
  } cases[] = {
      {16, 1, 0.25, PI / 2, 1 + (PI / 2 - 1) / 10},                    // a new target on frame 16
      {0, 6, 0.125, PI / 4, 6 - 2 * PI + (PI / 4 - 6 + 2 * PI) / 10},  // down a turn, the shorter way
      {8, 1, 0.75, 3 * PI / 2, 1 + 2 * PI + (3 * PI / 2 - 1 - 2 * PI) / 10},
      {0xFFFFFFF8u, 2, 0.5, PI, 2 + (PI - 2) / 10},  // the counter read unsigned
  };
  for (const Case& c : cases) {
    // All rows run on the one dial, so the starting angle is set each time; the old target does
    // not matter, since every tick in the table is a multiple of 8 and replaces it.
    app->tick = c.tick;
    d.rotation = c.from;
    script({c.draw});
    drawn(r);
    EXPECT_EQ(drawnRandom(), 1u) << c.tick;
    EXPECT_DOUBLE_EQ(d.targetRotation, c.target) << c.tick;
    EXPECT_DOUBLE_EQ(d.rotation, c.to) << c.tick;
  }

  // fromItem again before a drawing keeps the motion; back in the overworld the dial jumps to its
  // reading and the target stays.
  r->fromItem(item("clock"));
  EXPECT_DOUBLE_EQ(d.rotation, 2 + (PI - 2) / 10);
  // Frame 24 would pick a target in another scene. In the overworld it must not, so the target is
  // still the pi of the last row, and the rotation takes the reading for time 50 in one step.
  world->sceneNum = 1;
  world->tim = 50;
  app->tick = 24;
  drawn(r);
  EXPECT_FALSE(d.randomize);
  EXPECT_DOUBLE_EQ(d.rotation, -PI / 2);
  EXPECT_DOUBLE_EQ(d.targetRotation, PI);
}

TEST_F(Dials, ADialInACellHasNoFrameToDraw) {
  // A crafted save can place a compass: fromBlock (the base's) sets no frame clip; the frame
  // quad is written empty instead of reading it.
  for (const char* kind : {"compass", "clock"}) {
    const std::string cls = std::string("renderers.blocks.Q_") + (kind == std::string("compass") ? "Compass" : "Clock");
    // Placed as a block, not shown as an item: the frame's clip and the frame event, both present
    // in the item tests, are absent here. Two quads are written all the same.
    auto r = placed(cls.c_str(), kind, Dyn());
    const std::vector<QuadWrite> writes = drawn(r);
    ASSERT_EQ(writes.size(), 2u) << kind;
    EXPECT_EQ(writes[1], empty(1, DX, DY)) << kind;
    EXPECT_FALSE(dialOf(r).textureClipFrame) << kind;
    EXPECT_FALSE(r->hasFrameEvent) << kind;
  }
}

// [SECTION] glass backdrops

TEST_F(ColouredRenderers, AGlassBackdropIsDarkenedGreyOrItsStainAtSixTenths) {
  const char* backdrop = "renderers.blocks.Q_Backdrop_Glass";
  // Two different pictures are expected: no colour or an unknown one takes the clear glass in
  // grey, a colour of the table takes the stained glass. Red is 0.6 * 190 / 255 = 0.447.
  const QuadWrite plain = withColor(whole(0, atlas("glass"), DX, DY), 0.6, 0.6, 0.6, 1);
  const QuadWrite stained = whole(0, atlas("glass", "stained"), DX, DY);
  struct Case {
    Dyn state;
    QuadWrite expected;
  } cases[] = {
      {Dyn(), plain},
      {Dyn("red"), withColor(stained, 0.4470588235294118, 0, 0, 1)},
      {Dyn("crimson"), plain},
      {Dyn("rainbow"), withColor(stained, 0.6, 0.6, 0.6, 1)},
      {Dyn("white"), tinted(stained, "white", 0.6)},
  };
  for (const Case& c : cases) {
    auto r = placed(backdrop, "bdgs", c.state);
    EXPECT_EQ(drawn(r), std::vector{c.expected}) << c.state.toString();
    // Drawn twice with the same expected quad, so a factor applied again to an already darkened
    // colour would show as 0.36 instead of 0.6. The rainbow row also shows that glass has no wave:
    // it keeps the table's white and asks for no frame event.
    EXPECT_EQ(drawn(r), std::vector{c.expected}) << "every update sets the colour again";
    EXPECT_FALSE(r->hasFrameEvent);
  }
  EXPECT_EQ(drawn(itemView(backdrop, item("bdgs", typed("blue")))), std::vector{tinted(stained, "blue", 0.6)});
  EXPECT_EQ(drawn(itemView(backdrop, item("bdgs"))), std::vector{plain});
  // The glass itself reads the same table at full strength.
  EXPECT_EQ(drawn(placed("renderers.blocks.Q_Glass", "gs", Dyn("red"))), std::vector{tinted(stained, "red")});
}

// [SECTION] drawn items

TEST_F(Dials, DrawnItemsUseTheirKindsClassAndTheDialsMoveOnEveryRedraw) {
  struct Case {
    const char* type;
    Dyn extras;
    size_t quads;
    bool frameEvent;
  } cases[] = {
      {"cloth", typed("rainbow"), 1, true}, {"dye", typed("red"), 1, false}, {"carpet", typed("red"), 1, false},
      {"bl", typed("red"), 1, false},       {"bed", typed("red"), 4, false}, {"bdgs", typed("red"), 1, false},
      {"compass", Dyn(), 2, true},          {"clock", Dyn(), 2, true},
  };
  for (const Case& c : cases) {
    auto pool = quorant::makeRef<varnel_test::RecordingPool>();
    // Making the Item is enough to get a renderer that has drawn: the quad counts below are read
    // without any further render call.
    auto drawnItem = quorant::makeRef<varnel::Item>(pool, 0, 0, &game->access, item(c.type, c.extras));
    ASSERT_TRUE(drawnItem->renderer) << c.type;
    // Compared with the class in the block table's own row, so the expectation follows the table
    // when a row changes.
    EXPECT_EQ(drawnItem->renderer->getClass(), varnel::BlockData::get(c.type, "renderer").classInfo()) << c.type;
    EXPECT_EQ(drawnItem->renderer->quadPositions.size(), c.quads) << c.type;
    EXPECT_EQ(drawnItem->renderer->hasFrameEvent, c.frameEvent) << c.type;
  }
  world->sceneNum = 3;
  script({0.5});
  auto pool = quorant::makeRef<varnel_test::RecordingPool>();
  // Must be set before the Item is made, because its first drawing happens then. Frame 8 picks the
  // target, 0.5 of a full turn or pi; frame 9 picks none, and the redraw only moves the dial
  // closer to it.
  app->tick = 8;
  auto compass = quorant::makeRef<varnel::Item>(pool, 0, 0, &game->access, item("compass"));
  auto& d = dialOf(compass->renderer);
  const double first = d.rotation;
  app->tick = 9;
  compass->render();
  EXPECT_DOUBLE_EQ(d.targetRotation, PI);
  EXPECT_GT(d.rotation, first);
}

// [SECTION] outside a world

class ColouredRenderersOutsideAWorld : public varnel_test::GameFixture {};

TEST_F(ColouredRenderersOutsideAWorld, ARainbowShowsTickZeroAndADialKeepsItsAngle) {
  // The world exists but is not the open one: a menu draws the icons.
  world->tick = 40;
  // Tick and scene are both set to values that would show: an open world at tick 40 would colour
  // the rainbow differently, and scene 2 would set a dial wandering.
  world->sceneNum = 2;
  // All renderers of this test share the pool, so the wool has slot 0 and the backdrop slot 1.
  auto pool = quorant::makeRef<varnel_test::RecordingPool>();
  auto wool = varnel_test::makeRenderer("renderers.blocks.Q_Wool", pool, DX, DY);
  wool->fromItem(item("cloth", typed("rainbow")));
  wool->update();
  EXPECT_EQ(pool->adds, std::vector{withColor(whole(0, atlas("wool"), DX, DY), 0.5, 0.5, 0.5, 1)});
  auto backdrop = varnel_test::makeRenderer("renderers.blocks.Q_Backdrop_Wool", pool, DX, DY);
  backdrop->fromItem(item("bdcloth", typed("rainbow")));
  backdrop->update();
  pool->clearRecord();
  backdrop->update();
  // The backdrop's second frame, the first one to use the wave: 0.4 * 0.5 = 0.2 in each channel at
  // tick 0.
  EXPECT_EQ(pool->writes, std::vector{withColor(whole(1, atlas("wool"), DX, DY), 0.2, 0.2, 0.2, 1)});

  int draws = 0;
  // Counts the random numbers asked for, so the test can show that none were.
  quorant::Random::setSource([&draws] {
    ++draws;
    return 0.5;
  });
  // A multiple of 8, on which a dial in an open world outside the overworld would pick a new
  // target.
  app->tick = 16;
  for (const char* cls : {"renderers.blocks.Q_Compass", "renderers.blocks.Q_Clock"}) {
    auto dial = varnel_test::makeRenderer<varnel::Q_Dial>(cls, pool, DX, DY);
    dial->fromItem(item(cls == std::string("renderers.blocks.Q_Compass") ? "compass" : "clock"));
    // Set after fromItem and to values no reading would give, so that any movement in the two
    // updates is noticed. Each update writes dial and frame, four writes in all.
    dial->rotation = 1.25;
    dial->targetRotation = 2;
    pool->clearRecord();
    dial->update();
    dial->update();
    EXPECT_EQ(dial->rotation, 1.25) << cls;
    EXPECT_EQ(dial->targetRotation, 2) << cls;
    EXPECT_TRUE(dial->randomize) << cls;
    EXPECT_EQ(pool->writes.size(), 4u) << cls << ": drawn all the same";
  }
  EXPECT_EQ(draws, 0);
}

// [SECTION] registration

TEST_F(ColouredRenderers, EachClassIsBuiltUnderItsRowName) {
  for (const char* id :
       {"cloth", "dye", "carpet", "bdcloth", "bl", "bed", "bed1", "bed2", "compass", "clock", "bdgs"}) {
    // The class is looked up through the block table, as a drawn item's is. The null check has to
    // stop the test, because the next line reads through the pointer.
    const quorant::ClassInfo* info = varnel::BlockData::get(id, "renderer").classInfo();
    ASSERT_NE(info, nullptr) << id;
    EXPECT_TRUE(info->built) << id << " " << info->name;
  }
}

}  // namespace coloured_block_renderers_test
