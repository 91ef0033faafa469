// The mob kinds' drawings into a recording mob pool: the frame every kind shares (its block of
// quads, the snapped mob transform, the tint, hidden quads, the flame) and each kind's own parts,
// tables and the little state its drawing keeps.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "blockdata/Colors.hpp"
#include "entities/Entity_Mob.hpp"
#include "entities/mobs/Entity_Mob_Bat.hpp"
#include "entities/mobs/Entity_Mob_Blaze.hpp"
#include "entities/mobs/Entity_Mob_Creeper.hpp"
#include "entities/mobs/Entity_Mob_MagmaCube.hpp"
#include "entities/mobs/Entity_Mob_Rabbit.hpp"
#include "entities/mobs/Entity_Mob_Spider.hpp"
#include "entities/mobs/Entity_Mob_Squid.hpp"
#include "entities/mobs/Entity_Mob_Wolf.hpp"
#include "entities/mobs/Entity_Mob_Zombie.hpp"
#include "entities/mobs/MobDrawing.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Matrix4.hpp"
#include "quorant/Random.hpp"
#include "renderers/EntityPool.hpp"
#include "renderers/Q_Base.hpp"
#include "renderers/QuadPoolEntity_MatrixState.hpp"
#include "renderers/Textures.hpp"
#include "renderers/armor/ArmorOffset.hpp"
#include "renderers/armor/Q_WornPiece.hpp"
#include "src/app/GameFixture.hpp"
#include "src/entities/mobs/MobKindsFixture.hpp"
#include "world/MobRecord.hpp"

namespace mob_kinds_test {

// Each kind goes through the pass and then two more runs in one shared pool. The slots have to be
// consecutive because drawing addresses a quad by its slot in `quadPositions`, and the search
// count shows that a later run reuses the block instead of asking the pool for another.
TEST_F(MobKinds, EveryKindHoldsOneBlockOfQuadsForGood) {
  struct Case {
    const char* kind;
    const char* className;
    // The block's size while the mob is neither burning nor charged: slots for hidden parts count
    // too. The snow golem's 2 are its body and a flame that covers no area until it burns.
    size_t quads;
  };
  const Case cases[] = {
      {"snowgolem", "entities.Entity_Mob_SnowGolem", 2},
      {"bat", "entities.Entity_Mob_Bat", 2},
      {"rabbit", "entities.Entity_Mob_Rabbit", 2},
      {"spider", "entities.Entity_Mob_Spider", 6},
      {"creeper", "entities.Entity_Mob_Creeper", 9},
      {"wolf", "entities.Entity_Mob_Wolf", 4},
      {"magmacube", "entities.Entity_Mob_MagmaCube", 9},
      {"squid", "entities.Entity_Mob_Squid", 7},
      {"blaze", "entities.Entity_Mob_Blaze", 8},
      {"zombie", "entities.Entity_Mob_Zombie", 3},
      {"pig", "entities.Entity_Mob_Pig", 3},
      {"cow", "entities.Entity_Mob_Cow", 2},
      {"sheep", "entities.Entity_Mob_Sheep", 4},
      {"chicken", "entities.Entity_Mob_Chicken", 3},
      {"skeleton", "entities.Entity_Mob_Skeleton", 3},
      {"ghast", "entities.Entity_Mob_Ghast", 7},
      {"slime", "entities.Entity_Mob_Slime", 2},
      {"nethereye", "entities.Entity_Mob_Nethereye", 2},
      {"enderman", "entities.Entity_Mob_Enderman", 8},
  };
  for (const Case& c : cases) {
    auto view = mob(c.kind);
    ASSERT_TRUE(view) << c.kind;
    EXPECT_EQ(view->getClass()->name, c.className);
    EXPECT_EQ(view->quadPositions.size(), c.quads) << c.kind;
    // Starts at 1, as slot 0 is the base the others are measured from: with a base of 40, slot 3
    // must be 43.
    for (size_t i = 1; i < view->quadPositions.size(); ++i)
      EXPECT_EQ(view->quadPositions[i], view->quadPositions[0] + static_cast<int32_t>(i)) << c.kind;
    const std::vector<int32_t> first = view->quadPositions;
    // Read only after `mob()` has made the view, since finding the first block is itself a search.
    // What counts is that the two runs below add none.
    const int searches = pool->searches;
    view->run();
    view->run();
    EXPECT_EQ(view->quadPositions, first) << c.kind;
    EXPECT_EQ(pool->searches, searches) << c.kind << " searched again";
    // Ends the view before the next kind is made in the same pool; afterwards it must hold no quad
    // positions.
    view->destroy();
    EXPECT_TRUE(view->quadPositions.empty());
  }
}

// The transform puts a mob on whole pixels, 30 to the block, and scales it about that point. A
// baby takes 0.7 of the size, and a direction of 1 turns the sign of `scaleX` only, so the height
// stays positive.
TEST_F(MobKinds, TheMobTransformMirrorsBabiesAndSnapsToPixels) {
  EXPECT_DOUBLE_EQ(MobDrawing::snap(10.0166, 30), 10);
  // Snapping goes down, not to the nearest pixel or towards zero: -10.0166 x 30 is -300.498, which
  // becomes -301, while 10.0166 x 30 is 300.498 and becomes 300. Rounding towards zero would make
  // pixels around 0 behave unlike the rest.
  EXPECT_DOUBLE_EQ(MobDrawing::snap(-10.0166, 30), -301.0 / 30);
  EXPECT_DOUBLE_EQ(MobDrawing::snap(1e300, 30), 1e300) << "no int overflow far away";

  // A golem facing right and one facing left: the same size, mirrored about the position.
  auto left = mob("snowgolem");
  const Extent l = extentOf(quad(*left, 0).vertices);
  auto baby = mob("snowgolem", Dyn::record({{"direction", Dyn(1)}, {"babyTimer", Dyn(100)}}));
  EXPECT_DOUBLE_EQ(baby->scaleX, -0.7);
  EXPECT_DOUBLE_EQ(baby->scaleY, 0.7);
  const Extent b = extentOf(quad(*baby, 0).vertices);
  // The drawing's origin lies a sixth of a block, 5 pixels, above the mob's position, as y grows
  // downwards. The expected value goes through `snap` as well, so that both sides round alike.
  const double x = MobDrawing::snap(20.5, 30), y = MobDrawing::snap(-10 - 1.0 / 6, 30);
  EXPECT_NEAR(l.bottom, y, 1e-9);
  EXPECT_NEAR(b.bottom, y, 1e-9);
  EXPECT_NEAR((b.right - b.left) / (l.right - l.left), 0.7, 1e-9);
  // The adult's left edge is l.left - x from the pivot, a negative distance. Mirrored and shrunk
  // it becomes the baby's right edge: an adult edge 0.5 to the left gives a baby edge 0.35 to the
  // right.
  EXPECT_NEAR(b.right - x, -(l.left - x) * 0.7, 1e-9) << "mirrored about the pivot";
}

// One golem is drawn repeatedly with a scripted random source, so the flame's picture is known.
// The body takes the colour transform and the alpha, the flame the alpha alone.
TEST_F(MobKinds, TintAlphaAndTheFlame) {
  std::vector<double> draws{0.9, 0.1};
  size_t next = 0;
  // The source hands out 0.9 and 0.1 in turn. It replaces a global one, which the fixture's
  // `TearDown` puts back.
  quorant::Random::setSource([&] { return draws[next++ % draws.size()]; });
  auto golem = mob("snowgolem");
  golem->colorTransform = {1, 0, 0, 1, 255, 0, 0, 0};
  golem->alpha = 0.5;
  golem->fire = true;
  world->tick = 4;
  // Making the golem may already have used up draws, so the script restarts here. The drawing at
  // tick 4 then gets 0.9, picture "4", and the one at tick 6 gets 0.1, picture "1".
  next = 0;
  golem->render();
  // `quad` returns a reference into the pool's map of writes. A later drawing overwrites that
  // record in place, so tests that compare two drawings copy the vertices or uvs first.
  const RecordingPool::Write& body = quad(*golem, 0);
  for (int v = 0; v < 6; ++v) {
    EXPECT_EQ(std::vector<double>(body.attributes.at("color").begin() + 4 * v,
                                  body.attributes.at("color").begin() + 4 * v + 4),
              (std::vector<double>{1, 0, 0, 0.5}));
    // The offset is brought from 0..255 to 0..1 and multiplied by the alpha: 255 / 255 x 0.5 =
    // 0.5. The tint above keeps its red at 1 and carries the alpha in its fourth number.
    EXPECT_EQ(std::vector<double>(body.attributes.at("colorOffset").begin() + 4 * v,
                                  body.attributes.at("colorOffset").begin() + 4 * v + 4),
              (std::vector<double>{0.5, 0, 0, 0}));
  }
  EXPECT_EQ(body.attributes.at("texBlend"), Entity_Mob::blendMob);
  // The flame: an atlas picture, faded but never tinted.
  EXPECT_EQ(golem->randomFireTexture, "4");
  const RecordingPool::Write& flame = quad(*golem, 1);
  EXPECT_EQ(flame.attributes.at("texBlend"), Entity_Mob::blendItems);
  EXPECT_EQ(flame.attributes.count("colorOffset"), 0u);
  EXPECT_EQ(std::vector<double>(flame.attributes.at("color").begin(), flame.attributes.at("color").begin() + 4),
            (std::vector<double>{1, 1, 1, 0.5}));
  const quorant::Rectangle& fire4 = varnel::Textures::getTexture("fire", "4");
  EXPECT_EQ(flame.clipPosition.x, fire4.x);
  EXPECT_EQ(flame.clipSize.x, fire4.get_width());
  // Odd ticks keep the picture; the next even tick draws again.
  world->tick = 5;
  golem->render();
  EXPECT_EQ(golem->randomFireTexture, "4");
  world->tick = 6;
  golem->render();
  EXPECT_EQ(golem->randomFireTexture, "1");
  // Out of the fire: the flame quad is kept but covers no area, in the same drawing.
  golem->fire = false;
  golem->render();
  EXPECT_TRUE(hidden(*golem, 1));
  const std::vector<double>& stored = pool->vertices();
  // A stored quad is 18 numbers, six vertices of x, y and z. This looks at the pool's own array
  // because `hidden` sees only what was passed to `updateQuad`, not what the pool made of it.
  const size_t at = 18 * static_cast<size_t>(MobDrawing::quadAt(*golem, 1));
  const Extent e = extentOf(std::vector<double>(stored.begin() + at, stored.begin() + at + 18));
  EXPECT_EQ((e.right - e.left) * (e.bottom - e.top), 0);
  // An index one past the end and one below the start both read as 0, so a frame outside a table
  // yields a neutral value instead of reading beyond the array.
  EXPECT_EQ(MobDrawing::tableAt(std::array<int, 2>{1, 2}, 2), 0);
  EXPECT_EQ(MobDrawing::tableAt(std::array<int, 2>{1, 2}, -1), 0);
}

// The armour pieces' quads sit between the zombie's own, so a change of armour can change the
// length of the block and the places of everything behind it. The steps go from bare to two pieces
// to one, then check the walking offsets that place the pieces.
TEST_F(MobKinds, ZombieArmourLaysItsBlockOutOnlyWhenItMust) {
  using varnel::Entity_Mob_Zombie;
  // An armour slot is an array of four, with the type first; an empty slot holds the type "air".
  // In the armour array, index 0 is the helmet and index 2 the leggings.
  const auto item = [](const char* type) { return Dyn::array({Dyn(type), Dyn(1), Dyn(0), Dyn::record()}); };
  const auto air = [&] { return item("air"); };
  auto view = mob("zombie", Dyn::record({{"armor", Dyn::array({air(), air(), air(), air()})}}));
  auto* zombie = dynamic_cast<Entity_Mob_Zombie*>(view.get());
  ASSERT_TRUE(zombie);
  const int32_t first = zombie->quadPositions[0];
  EXPECT_EQ(zombie->quadPositions, (std::vector<int32_t>{first, first + 1, first + 2})) << "bare: body, arms, flame";
  const int searches = pool->searches;
  zombie->run();
  EXPECT_EQ(pool->searches, searches) << "never laid out again";

  // Iron leggings and a helmet: body, leggings, helmet, arms, flame.
  record().set("armor", Dyn::array({item("IronCap"), air(), item("IronPants"), air()}));
  zombie->run();
  // A reference to the renderer's live list, not a copy: it turns empty once the helmet is taken
  // off.
  const auto& helmet = zombie->armorRenderers[0]->quadPositions;
  const auto& leggings = zombie->armorRenderers[2]->quadPositions;
  ASSERT_FALSE(helmet.empty());
  ASSERT_FALSE(leggings.empty());
  const int32_t body = zombie->quadPositions[0];
  // Block order decides what covers what among quads of one pool, so the leggings come straight
  // after the body, then the helmet, with arms and flame last. The zombie's own three positions
  // are no longer consecutive here.
  EXPECT_EQ(leggings.front(), body + 1);
  EXPECT_EQ(helmet.front(), leggings.back() + 1);
  EXPECT_EQ(zombie->quadPositions[1], helmet.back() + 1) << "arms";
  EXPECT_EQ(zombie->quadPositions[2], helmet.back() + 2) << "flame";
  // Length of the whole block, from the body to the flame with both included. Were each piece a
  // single quad, it would be 5, and 4 without the helmet.
  const int32_t withBoth = zombie->quadPositions[2] - body + 1;
  // Taken by value now, because the list behind `helmet` is emptied by the next run.
  const int32_t helmetQuads = static_cast<int32_t>(helmet.size());

  // The helmet taken off: one set shorter.
  record().get("armor").set(0, air());
  zombie->run();
  EXPECT_TRUE(zombie->armorRenderers[0]->quadPositions.empty());
  EXPECT_EQ(zombie->quadPositions[2] - zombie->quadPositions[0] + 1, withBoth - helmetQuads);

  // Walking column 2: the second leg and the first boot's places; the arms one texel up.
  zombie->gotoAndStop(3);
  // `gotoAndStop` only chooses the frame; the offsets and quads checked below are refreshed by
  // this drawing.
  zombie->render();
  EXPECT_EQ(Entity_Mob_Zombie::column(3), 2);
  // Frame 7 is back at column 0, so frame numbers beyond the walking pictures still find a valid
  // column.
  EXPECT_EQ(Entity_Mob_Zombie::column(7), 0);
  const varnel::ArmorOffset& leg = zombie->armorOffsets[3];
  EXPECT_EQ((std::array<double, 3>{leg.x, leg.y, leg.rotation}), (std::array<double, 3>{3.2, -10.1, -45}));
  const varnel::ArmorOffset& boot = zombie->armorOffsets[4];
  EXPECT_EQ((std::array<double, 3>{boot.x, boot.y, boot.rotation}), (std::array<double, 3>{-9.6, -3.2, 90}));
  EXPECT_EQ(quad(*zombie, 1).clipPosition.y, 22);
  EXPECT_EQ(quad(*zombie, 0).clipPosition.x, 26);
  // No piece writes meanwhile leaves the atlas blend in the pool.
  EXPECT_EQ(pool->attributeMultipliers.count("texBlend"), 0u);
}

// `closeChain` with a `KeptTurn` may reuse work from the frame before, so it is right only if it
// notices each input that changed. The four-argument result is compared with the three-argument
// one, which keeps nothing.
TEST_F(MobKinds, AKeptTurnClosesTheChainAsTheWholeChainDoes) {
  // A figure's matrix closed through its kept turn and size, frame after frame, against the whole
  // chain made anew: the same bits whether the mob moved, turned, changed size (a -0 and a NaN
  // too) or its chain started elsewhere.
  quorant::Ref<Entity_Mob> view = mob("zombie");
  ASSERT_TRUE(view);
  struct Step {
    const char* what;
    double rotation, scaleX, scaleY, x, startX, k;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The order matters: most steps change one input, so a kept value that went stale shows up under
  // that step's name. The last step returns to the first one's inputs after a NaN, which must not
  // linger.
  const Step steps[] = {
      {"first", 0, 1, 1, 20.5, -0.25, 2.727081},        {"again", 0, 1, 1, 20.5, -0.25, 2.727081},
      {"moved", 0, 1, 1, 20.45, -0.25, 2.727081},       {"turned", 30, 1, 1, 20.45, -0.25, 2.727081},
      {"mirrored", 30, -1, 1, 20.4, -0.25, 2.727081},   {"a -0 turn", -0.0, -1, 1, 20.4, -0.25, 2.727081},
      {"taller", -0.0, -1, 1.5, 20.4, -0.25, 2.727081}, {"another start", -0.0, -1, 1.5, 20.4, 0.5, 2.727081},
      {"another factor", -0.0, -1, 1.5, 20.4, 0.5, 1},  {"a NaN size", -0.0, nan, 1.5, 20.4, 0.5, 1},
      {"back", 0, 1, 1, 20.5, -0.25, 2.727081}};
  // Declared outside the loop so that it carries over from step to step; made inside, it would
  // have nothing to go stale.
  MobDrawing::KeptTurn kept;
  for (const Step& s : steps) {
    view->rotation = s.rotation;
    view->scaleX = s.scaleX;
    view->scaleY = s.scaleY;
    view->movieX = s.x;
    // Both matrices start from the same translation, as `closeChain` continues a chain already
    // begun. The kept turn must not absorb that start, which the step "another start" checks.
    quorant::Matrix4 viaKept, whole;
    viaKept.translate(s.startX, -0.73);
    whole.translate(s.startX, -0.73);
    MobDrawing::closeChain(*view, viaKept, s.k, kept);
    MobDrawing::closeChain(*view, whole, s.k);
    // Bytes are compared, since == calls -0 and 0 equal and a NaN unequal to itself: it would miss
    // a wrong sign and fail on a correct NaN.
    EXPECT_EQ(std::memcmp(viaKept.values.data(), whole.values.data(), sizeof whole.values), 0) << s.what;
  }
}

TEST(MobKindsArmorOffset, AKeptPlacementBuildsWhatAFreshOneBuildsToTheBit) {
  // A walking figure: its matrix moves every step while the part's place changes only now and
  // then, comes back to an earlier one, or the placement serves another part. Each build of the
  // kept placement holds exactly what a fresh placement builds from the same inputs.
  struct Step {
    std::size_t part;
    // `figureX` is the figure's own movement. Only the matrix passed to `buildPart` depends on it,
    // so it changes while the part's place stays as it was.
    double x, y, rotation, zoom, figureX;
  };
  const double negZero = -0.0;
  // The first three steps move only the figure. The fourth changes the place and the fifth goes
  // back to the earlier one; then the zoom, the part, the rotation and at last the sign of a zero
  // x change.
  const Step steps[] = {{varnel::ArmorOffset::FIRST_LEG, 0, 0, 30, 30, 0.1},
                        {varnel::ArmorOffset::FIRST_LEG, 0, 0, 30, 30, 0.05},
                        {varnel::ArmorOffset::FIRST_LEG, 0, 0, 30, 30, negZero},
                        {varnel::ArmorOffset::FIRST_LEG, 0.5, -0.25, -12.5, 30, -0.05},
                        {varnel::ArmorOffset::FIRST_LEG, 0, 0, 30, 30, -0.1},
                        {varnel::ArmorOffset::FIRST_LEG, 0, 0, 30, 24, -0.15},
                        {varnel::ArmorOffset::SECOND_BOOT, 0, 0, 30, 24, -0.2},
                        {varnel::ArmorOffset::SECOND_BOOT, 0, 0, -90, 24, -0.2},
                        {varnel::ArmorOffset::SECOND_BOOT, negZero, 0, -90, 24, -0.25}};
  // Lives through the whole loop and so meets each step with the state of the one before, while
  // `fresh` starts empty each time.
  varnel::ArmorOffset kept;
  int n = 0;
  for (const Step& s : steps) {
    quorant::Matrix4 figure;
    figure.scale(-2.727, 2.727).translate(s.figureX, 3);
    varnel::ArmorOffset fresh;
    for (varnel::ArmorOffset* o : {&kept, &fresh}) {
      // Place and rotation are fields that `buildPart` reads, so they have to be set before the
      // call; part, zoom and figure are passed in. The result is left in `matrix`.
      o->x = s.x;
      o->y = s.y;
      o->rotation = s.rotation;
      o->buildPart(s.part, s.zoom, figure);
    }
    EXPECT_EQ(std::memcmp(kept.matrix.values.data(), fresh.matrix.values.data(), sizeof kept.matrix.values), 0)
        << "step " << n;
    ++n;
  }
}

// `ProductMemo` hands back a 4 x 4 product and may keep it while its factors are unchanged. The
// factors are altered in place between the checks, so the memo has to compare their values and
// can't rely on their being the same objects.
TEST(MobKindsArmorOffset, AKeptProductIsTheMatrixProductToTheBit) {
  // The worn pieces' kept products against `Matrix4::multiply`: the first product, factors that
  // change by one element, by a -0, to a NaN, an infinity and back, each a fresh product's bits.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  quorant::Matrix4 a, b;
  a.scale(-16, 16).rotate2D(0.3).translate(0.25, -0.75);
  b.scale(2.727081, -2.727081).translate(1e-3, 3e5);
  varnel::worn_pieces::ProductMemo memo;
  const auto check = [&](const char* what) {
    // The expected product is made on a temporary built from `a`'s values, so `a` keeps its
    // factors for the checks that follow.
    const std::array<double, 16> expected = quorant::Matrix4(a.values).multiply(b.values).values;
    EXPECT_EQ(std::memcmp(memo.product(a.values, b.values).data(), expected.data(), sizeof expected), 0) << what;
  };
  check("first");
  check("asked again");
  // One element of one factor changes, here the x translation; a memo that overlooked it would
  // return the product from before the move.
  b.values[12] += 0.05;
  check("the figure moved");
  b.values[13] = -0.0;
  check("a -0");
  a.values[1] = nan;
  check("a NaN");
  // A NaN is unequal to itself, so a repeated question with one among the factors is a case of its
  // own: whether kept or multiplied again, the bits must be the same.
  check("the NaN asked again");
  a.values[1] = 0.5;
  b.values[0] = inf;
  check("an infinity");
  // Makes the factors finite again, but not the first ones: `a.values[1]` stays 0.5 and
  // `b.values[13]` stays -0.
  b.values[0] = 2.727081;
  check("back");
}

TEST_F(MobKinds, TheSecondBootMirrorsWhenItTurnsBackwards) {
  // Standing, the second boot (-90 degrees) is mirrored and not turned; walking (30) it is
  // turned by 60 degrees and not mirrored.
  struct Case {
    double rotation;
    // The sign of the x scale: -1 flips the boot left to right.
    double mirror;
    // Degrees, turned into radians for `rotate2D` in the expected chain.
    double turn;
  };
  for (const Case& c : {Case{-90, -1, 0}, Case{30, 1, 60}}) {
    varnel::ArmorOffset o;
    o.rotation = c.rotation;
    o.buildPart(varnel::ArmorOffset::SECOND_BOOT, 30, quorant::Matrix4::identity);
    quorant::Matrix4 expected;
    // The chain is written out in the order the placement applies it, as matrix steps do not
    // commute: the mirror comes before the turn, and the zoom of 30 passed to `buildPart` returns
    // in the divisions by 30.
    expected.scale(13.6 * c.mirror, 13.6)
        .rotate2D(c.turn / 180 * 3.141592653589793)
        .translate(0, 0)
        .scale2D(1.5 / 30)
        .scale2D(0.36670333700036667)
        .translate(8.0 / 30, 22.0 / 30);
    // A tolerance instead of equal bits, since this chain is multiplied in its own way and may
    // round differently.
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(o.matrix.values[i], expected.values[i], 1e-12) << c.rotation << " " << i;
  }
}

TEST_F(MobKinds, CreeperLegsAndTheChargedAura) {
  using varnel::Entity_Mob_Creeper;
  auto creeper = mob("creeper");
  creeper->gotoAndStop(1);
  creeper->render();
  const double x = MobDrawing::snap(20.5, 30), y = MobDrawing::snap(-10 - 1.0 / 6, 30);
  // Leg centres in pixels from the snapped origin: leg 0 is at x = 20.5 - 8.5 / 30, about 20.217.
  // Legs 0 and 2 share a place at frame 1, as do 1 and 3.
  const double centres[4][2] = {{-8.5, -3.6}, {8.8, -3.5}, {-8.5, -3.6}, {8.8, -3.5}};
  for (size_t i = 0; i < 4; ++i) {
    const quorant::Point c = centreOf(quad(*creeper, i).vertices);
    EXPECT_NEAR(c.x, x + centres[i][0] / 30, 1e-9) << i;
    EXPECT_NEAR(c.y, y + centres[i][1] / 30, 1e-9) << i;
  }
  for (int32_t frame : {0, 6})
    for (size_t i = 0; i < 4; ++i) {
      // At frames 0 and 6 each leg's pose is all zeros, so a frame without a pose leaves the leg
      // unmoved.
      const varnel::LegPose p = Entity_Mob_Creeper::legs().pose(i, frame);
      EXPECT_EQ((std::array<double, 3>{p.x, p.y, p.rotation}), (std::array<double, 3>{0, 0, 0})) << frame;
    }
  // Uncharged: the aura's three quads hidden; charged, they slide a whole tile in 200 ticks.
  for (size_t k = 5; k < 8; ++k) EXPECT_TRUE(hidden(*creeper, k));
  record().set("charged", Dyn(true));
  world->tick = 0;
  creeper->render();
  const RecordingPool::Write& head = quad(*creeper, 5);
  // Two numbers for each of six vertices. This must hold before the indexing below, so it is an
  // ASSERT that ends the test.
  ASSERT_EQ(head.uvs.size(), 12u);
  EXPECT_NEAR(head.uvs[0], -0.135031, 1e-6);
  EXPECT_NEAR(head.uvs[1], -0.679012, 1e-6);
  EXPECT_EQ(head.clipPosition.x, 96);
  // A copy, as the drawing at tick 200 writes over the record that `head` refers to.
  const std::vector<double> atZero = head.uvs;
  world->tick = 200;
  creeper->render();
  for (size_t i = 0; i < 12; ++i) EXPECT_NEAR(quad(*creeper, 5).uvs[i], atZero[i] + 1, 1e-12);
  // The corners in the vertex order A, C, B, B, C, D.
  std::vector<double> uvs;
  // A region is divided by 77.76 to give the aura's coordinates: 2.43 / 77.76 = 0.03125 and 4.86 /
  // 77.76 = 0.0625. Tick 0 adds no slide.
  Entity_Mob_Creeper::auraUvs(quorant::Rectangle(0, 0, 2.43, 4.86), 0, uvs);
  EXPECT_EQ(uvs, (std::vector<double>{0, 0, 0, 0.0625, 0.03125, 0, 0.03125, 0, 0, 0.0625, 0.03125, 0.0625}));
}

TEST_F(MobKinds, SpiderLegsHangFromTheirPivots) {
  const double pivots[4][3] = {{7, -15.4, 45}, {5.65, -19.6, 12.9}, {5.7, -19.55, -17}, {3.8, -15.6, -45}};
  for (size_t i = 0; i < 4; ++i) {
    const varnel::LegPose p = varnel::Entity_Mob_Spider::legs().pose(i, 1);
    // A pose is relative to a base of (6, -18.55) pixels. Leg 0 at frame 1 has the pose (1, 3.15),
    // which gives the pivot (7, -15.4).
    EXPECT_NEAR(p.x + 6, pivots[i][0], 1e-9) << i;
    EXPECT_NEAR(p.y - 18.55, pivots[i][1], 1e-9) << i;
    EXPECT_EQ(p.rotation, pivots[i][2]) << i;
    EXPECT_EQ(varnel::Entity_Mob_Spider::legs().pose(i, 9).rotation, 0);
  }
  // The drawn leg's pivot (the middle of its top edge) lands there.
  auto spider = mob("spider");
  spider->gotoAndStop(1);
  spider->render();
  const std::vector<double>& v = quad(*spider, 0).vertices;
  // Vertices 0 and 2 are the corners A and B, the ends of the top edge. The leg turns about their
  // middle, so this point stays put whatever the angle is.
  const quorant::Point top((v[0] + v[6]) / 2, (v[1] + v[7]) / 2);
  EXPECT_NEAR(top.x, MobDrawing::snap(20.5, 30) + 7.0 / 30, 1e-9);
  EXPECT_NEAR(top.y, MobDrawing::snap(-10 - 1.0 / 6, 30) - 15.4 / 30, 1e-9);
}

TEST_F(MobKinds, WolfTailCollarAndFrames) {
  using varnel::Entity_Mob_Wolf;
  EXPECT_EQ(Entity_Mob_Wolf::bodyRegion(3).toArray(), (std::array<double, 4>{172, 64, 22, 16}));
  EXPECT_EQ(Entity_Mob_Wolf::bodyRegion(11).toArray(), (std::array<double, 4>{128, 96, 22, 16}));
  // The angles at frames 6, 7 and 10 follow the health as 65 - 4 x health: 20 gives -15, 12 gives
  // 17 and 0 gives 65. Frames 3 and 11 don't: at frame 11 a health of 3 would give 53, yet the
  // angle is -15.
  struct Tail {
    int32_t frame, health;
    double angle;
  };
  for (const Tail& t : {Tail{3, 20, 21.3}, Tail{7, 20, -15}, Tail{10, 12, 17}, Tail{11, 3, -15}, Tail{6, 0, 65}})
    EXPECT_DOUBLE_EQ(Entity_Mob_Wolf::tailAngle(t.frame, t.health), t.angle) << t.frame;
  const std::array<double, 3> white = Entity_Mob_Wolf::collarTint(std::string("white"));
  EXPECT_GT(white[0], 0.9);
  // An unknown colour name and no name at all both fall back to white, so a damaged record still
  // draws a collar.
  EXPECT_EQ(Entity_Mob_Wolf::collarTint(std::string("nocolour")), white);
  EXPECT_EQ(Entity_Mob_Wolf::collarTint(std::nullopt), white);
  const quorant::Dyn blue = varnel::Colors::colors.get("blue");
  const std::array<double, 3> tint = Entity_Mob_Wolf::collarTint(std::string("blue"));
  EXPECT_EQ(tint[2], blue.get("b").asFloat());

  auto wolf = mob("wolf", Dyn::record({{"collarColor", Dyn("blue")}}));
  wolf->gotoAndStop(3);
  wolf->render();
  EXPECT_EQ(quad(*wolf, 0).clipPosition.x, 172);
  EXPECT_EQ(quad(*wolf, 1).clipPosition.y, 64) << "the wild tail";
  EXPECT_TRUE(hidden(*wolf, 2)) << "no collar on a wild wolf";
  // Frame 7 belongs to the tame wolf, so the collar's quad, kept but hidden at frame 3, is now
  // drawn.
  wolf->gotoAndStop(7);
  wolf->render();
  EXPECT_EQ(quad(*wolf, 2).clipPosition.y, 76);
  // Index 2 is the blue of the first vertex, as the colours are stored as four numbers per vertex.
  EXPECT_EQ(quad(*wolf, 2).attributes.at("color")[2], tint[2]);
}

TEST_F(MobKinds, MagmaCubeSquashesJumpsAndLands) {
  using varnel::Entity_Mob_MagmaCube;
  std::vector<int32_t> frames;
  // At 50 frames a second the counter is halved, rounding down, before it indexes the table: 9
  // reads entry 4, picture 3, and 10 reads entry 5, picture 4, the same as a counter of 5 at 25.
  for (int n = 1; n <= 10; ++n) frames.push_back(Entity_Mob_MagmaCube::jumpFrame(n, 50));
  EXPECT_EQ(frames, (std::vector<int32_t>{1, 2, 2, 2, 2, 3, 3, 3, 3, 4}));
  EXPECT_EQ(Entity_Mob_MagmaCube::jumpFrame(30, 50), 7);
  EXPECT_EQ(Entity_Mob_MagmaCube::jumpFrame(5, 25), 4) << "the counter itself indexes the table at 25 fps";
  // Twice the size, with the size held to 0..16: 3 gives 6, a million gives 32, -4 gives 0. A
  // landing multiplies this by the particle setting less 1, so at setting 3 size 3 makes 6 x 2 =
  // 12.
  EXPECT_EQ(Entity_Mob_MagmaCube::particlesPerLevel(3), 6);
  EXPECT_EQ(Entity_Mob_MagmaCube::particlesPerLevel(1000000), 32) << "counted as size 16 at most";
  EXPECT_EQ(Entity_Mob_MagmaCube::particlesPerLevel(-4), 0);

  // At rest a size-2 cube is one block square standing on its position.
  auto cube = mob("magmacube", Dyn::record({{"size", Dyn(2)}}));
  // Starts inside out, so that the first tile's edges replace all four; the loop then grows it
  // over the cube's eight tiles.
  Extent all{1e9, 1e9, -1e9, -1e9};
  for (size_t t = 0; t < 8; ++t) {
    const Extent e = extentOf(quad(*cube, t).vertices);
    all = {std::min(all.left, e.left), std::min(all.top, e.top), std::max(all.right, e.right),
           std::max(all.bottom, e.bottom)};
  }
  EXPECT_NEAR(all.right - all.left, 1, 1e-9);
  EXPECT_NEAR(all.bottom - all.top, 1, 1e-9);
  EXPECT_NEAR(all.bottom, MobDrawing::snap(-10 - 1.0 / 6, 30), 1e-9);
  EXPECT_TRUE(hidden(*cube, 8));

  // One jump: one jump sound on the first frame in the air, one landing with its particles.
  loadSound("slimejump1");
  loadSound("slimejump2");
  for (int i = 1; i <= 4; ++i) loadSound("slimeland" + std::to_string(i));
  std::vector<std::string> particles;
  // The probe is static and captures the local list by reference, so it is cleared below before
  // that list goes away.
  varnel::Game::particleProbe = [&](std::string_view kind, varnel::ParticleSpan x, varnel::ParticleSpan, const Dyn&) {
    particles.push_back(std::string(kind) + " " + std::to_string(x.size));
  };
  world->worldX = 20.5;
  world->worldY = -10;
  record().set("size", Dyn(3));
  record().set("falling", Dyn(true));
  // The counter in the mob's temporary data goes up by one per drawing in the air, so five
  // drawings leave it at 5 and only the first may play the jump.
  for (int i = 0; i < 5; ++i) cube->render();
  EXPECT_EQ(tmp().get("animationFrame").asFloat(), 5);
  record().set("falling", Dyn(false));
  cube->render();
  // A second drawing on the ground: it must not land again, which the single landing and single
  // particle call below confirm.
  cube->render();
  varnel::Game::particleProbe = nullptr;
  int jumps = 0, landings = 0;
  for (const auto& [name, copy] : game->soundCarousel) {
    // The carousel's number for a sound counts from 0, so a name standing at 0 was played once.
    // Names are matched by prefix and summed, as any of the numbered variants may have been the
    // one played.
    if (name.rfind("slimejump", 0) == 0) jumps += copy + 1;
    if (name.rfind("slimeland", 0) == 0) landings += copy + 1;
  }
  EXPECT_EQ(jumps, 1);
  EXPECT_EQ(landings, 1);
  // One call for the landing, its width half a block per size: 3 / 2 = 1.5.
  EXPECT_EQ(particles, (std::vector<std::string>{"magmacube 1.500000"}));
  EXPECT_EQ(tmp().get("animationFrame").asFloat(), 0);
  // What a landing makes at setting 3: 2 x size per level above 1, a size counted as 16 at most.
  for (const auto& [size, made] : {std::pair<int32_t, size_t>{3, 12}, {40, 64}, {-4, 0}})
    EXPECT_EQ(landingParticles(*cube, size), made) << "size " << size;

  // Without a size: half the size of a size-1 cube (u = 0.1171875).
  auto small = mob("magmacube");
  record().remove("size");
  small->render();
  const Extent e = extentOf(quad(*small, 0).vertices);
  // This comes to 0.25 block: a size-2 cube is 1 wide, so size 1 is 0.5 and a cube without a size
  // half of that.
  EXPECT_NEAR(e.right - e.left, 16.0 / 30 * 4 * 0.1171875, 1e-9);
}

TEST_F(MobKinds, SquidTentaclesFollowThePulse) {
  using varnel::Entity_Mob_Squid;
  const double d = Entity_Mob_Squid::opening(Dyn(10), 0);
  EXPECT_EQ(d, 80);
  const double expected[4] = {-39.90, 39.90, -19.18, 19.18};
  const int32_t phases[4] = {1, 4, 2, 3};
  // Phases 1 and 4 give opposite angles, and so do 2 and 3, which spreads the tentacles evenly to
  // both sides. The phases are listed in drawing order, not in rising order.
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(Entity_Mob_Squid::tentacleAngle(phases[k], d, 0.4), expected[k], 0.01);
  // A missing value counts as closed, 0, whatever the second argument is.
  EXPECT_EQ(Entity_Mob_Squid::opening(Dyn(), 40), 0);
  EXPECT_NEAR(Entity_Mob_Squid::tentacleAngle(1, 0, -1.7), -80, 1e-12);
  // The name has to match as a whole, with case ignored; an empty or missing name is no ghost.
  struct Name {
    std::optional<std::string> name;
    bool ghost;
  };
  for (const Name& n :
       {Name{"ghost", true}, Name{"GhOsT", true}, Name{"ghosts", false}, Name{"", false}, Name{std::nullopt, false}})
    EXPECT_EQ(Entity_Mob_Squid::isGhost(n.name), n.ghost) << n.name.value_or("none");

  // Facing either way it is drawn the same; its body is the ghost's when named so.
  auto squid = mob("squid", Dyn::record({{"name", Dyn("Ghost")}}));
  squid->render();
  EXPECT_EQ(quad(*squid, 4).clipPosition.x, 205);
  const std::vector<double> facing = quad(*squid, 4).vertices;
  // Flipping the sign of `scaleX` would mirror the drawn vertices of another kind; the squid's
  // must come out identical.
  squid->scaleX = -squid->scaleX;
  squid->render();
  EXPECT_EQ(quad(*squid, 4).vertices, facing);
}

TEST_F(MobKinds, BatBeatsHangsAndFacesItsFlight) {
  auto bat = mob("bat", Dyn::record({{"hanging", Dyn(true)}}));
  tmp().set("flyFrame", Dyn(2.5));
  bat->render();
  EXPECT_EQ(bat->currentFrame, 6);
  EXPECT_EQ(quad(*bat, 0).clipPosition.x, 95);
  EXPECT_EQ(tmp().get("flyFrame").asFloat(), 2.5) << "kept while hanging";

  // A beat advances by 0.05 a drawing, or by 0.5 while climbing, and wraps at 5: 4.97 + 0.05 =
  // 5.02 becomes 0.02. The picture is the whole part plus 1, so 0.02 shows frame 1 and 3.1 shows
  // frame 4.
  struct Beat {
    double from;
    bool climbing;
    double to;
    int32_t frame;
  };
  for (const Beat& b : {Beat{4.97, false, 0.02, 1}, Beat{2.6, true, 3.1, 4}}) {
    record().set("hanging", Dyn(false));
    bat->get_keys().set("up", Dyn(b.climbing));
    tmp().set("flyFrame", Dyn(b.from));
    bat->render();
    EXPECT_NEAR(tmp().get("flyFrame").asFloat(), b.to, 1e-9);
    EXPECT_EQ(bat->currentFrame, b.frame);
  }
  // No speed faces right (mirrored); flying left keeps the sheet's facing.
  EXPECT_LT(bat->scaleX, 0);
  record().set("speedX", Dyn(-1.0));
  bat->render();
  EXPECT_GT(bat->scaleX, 0);
  // The flame does not turn with the bat.
  bat->fire = true;
  bat->render();
  // Both quads are copied before the turn, as the next drawing overwrites their records.
  const std::vector<double> upright = quad(*bat, 1).vertices;
  const std::vector<double> body = quad(*bat, 0).vertices;
  bat->rotation = 90;
  bat->render();
  EXPECT_EQ(quad(*bat, 1).vertices, upright);
  EXPECT_NE(quad(*bat, 0).vertices, body);
}

TEST_F(MobKinds, BlazeRodsSwingAndWrap) {
  auto view = mob("blaze");
  auto* blaze = dynamic_cast<varnel::Entity_Mob_Blaze*>(view.get());
  ASSERT_TRUE(blaze);
  // The view's first drawing was the pass's: rod 1 swung to 8 degrees, rod 6 to 5.7.
  EXPECT_EQ(blaze->arms[0].s, 8);
  EXPECT_NEAR(blaze->arms[0].x, 0.948, 5e-4);
  EXPECT_NEAR(blaze->arms[5].s, 5.7, 1e-12);
  EXPECT_NEAR(blaze->arms[5].x, 3.596, 5e-4);
  // The tick is not advanced here: the rods move on with each drawing. Together with the one `mob`
  // made, these four give the five steps of 11.5 degrees.
  for (int i = 0; i < 4; ++i) blaze->render();
  EXPECT_NEAR(blaze->arms[2].s, 7.5, 1e-9) << "310 + 11.5 x 5 wraps";
}

TEST_F(MobKinds, RabbitCoatsAndHops) {
  using varnel::Entity_Mob_Rabbit;
  // `before` is the type in the record and `after` the type once the mob is drawn. A special name,
  // whatever its case, replaces the type in the record itself; "toast bunny" is not such a name
  // and keeps its 2.
  struct Coat {
    const char* name;
    int32_t before, after;
    double x, y;
  };
  for (const Coat& c : {Coat{"TOAST", 2, 7, 128, 48}, Coat{"Toast", 3, 7, 128, 48}, Coat{"Moose", 1, 8, 176, 48},
                        Coat{"toast bunny", 2, 2, 176, 0}}) {
    auto rabbit = mob("rabbit", Dyn::record({{"name", Dyn(c.name)}, {"rabbitType", Dyn(c.before)}}));
    EXPECT_EQ(quorant::Mathz::truncateToInt(record().get("rabbitType").asFloat()), c.after) << c.name;
    EXPECT_EQ(quad(*rabbit, 0).clipPosition.x, c.x) << c.name;
    EXPECT_EQ(quad(*rabbit, 0).clipPosition.y, c.y) << c.name;
  }
  // In the air the vertical speed selects the picture: 0.3 gives frame 2 and 0 gives frame 3.
  auto rabbit = mob("rabbit", Dyn::record({{"rabbitType", Dyn(4)}, {"falling", Dyn(true)}, {"speedY", Dyn(0.3)}}));
  rabbit->render();
  EXPECT_EQ(rabbit->currentFrame, 2);
  EXPECT_EQ(quad(*rabbit, 0).clipPosition.x, 188);
  EXPECT_EQ(quad(*rabbit, 0).clipPosition.y, 16);
  record().set("speedY", Dyn(0));
  rabbit->render();
  EXPECT_EQ(rabbit->currentFrame, 3);
  record().remove("rabbitType");
  record().set("falling", Dyn(false));
  rabbit->render();
  EXPECT_EQ(quad(*rabbit, 0).clipPosition.x, 128) << "type 1 without a type";
  // The 176 is the x that the type 2 coat above is drawn from.
  EXPECT_EQ(Entity_Mob_Rabbit::frameRegion(1, 2).x, 176);
}

}  // namespace mob_kinds_test
