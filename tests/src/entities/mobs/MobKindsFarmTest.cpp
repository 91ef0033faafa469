// The farm animals, the skeleton, the ghast, the slime, the nethereye, the enderman and the
// zombie pigman drawn into a recording mob pool: their parts, tables and the little state their
// drawings keep (the chicken's glow, the slime's hop, the held item's block of quads).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "app/Game.hpp"
#include "blockdata/Colors.hpp"
#include "entities/mobs/Entity_Mob_Chicken.hpp"
#include "entities/mobs/Entity_Mob_Cow.hpp"
#include "entities/mobs/Entity_Mob_Enderman.hpp"
#include "entities/mobs/Entity_Mob_Ghast.hpp"
#include "entities/mobs/Entity_Mob_Nethereye.hpp"
#include "entities/mobs/Entity_Mob_Pig.hpp"
#include "entities/mobs/Entity_Mob_Sheep.hpp"
#include "entities/mobs/Entity_Mob_Skeleton.hpp"
#include "entities/mobs/Entity_Mob_Slime.hpp"
#include "entities/mobs/Entity_Mob_Wolf.hpp"
#include "entities/mobs/Entity_Mob_ZombiePigman.hpp"
#include "renderers/Item.hpp"
#include "renderers/Q_Base.hpp"
#include "renderers/Textures.hpp"
#include "src/entities/mobs/MobKindsFixture.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace mob_kinds_test {

using varnel::MobRecord;
using varnel::MobValue;

// Builds an item the way the records hold one: type, count, a fixed 0, then a record of extras,
// which is where an enchantment goes. A count of 0 makes an item that is present but must be
// treated as absent, as the saddle and mustache tests check. The default extras are evaluated anew
// on each call.
Dyn itemOf(const char* type, int32_t count = 1, Dyn extras = Dyn::record()) {
  return Dyn::array({Dyn(type), Dyn(count), Dyn(0), extras});
}

// World y grows downward, so a part that rises has a smaller centreY than before.
double centreY(const RecordingPool::Write& w) { return centreOf(w.vertices).y; }
// A quad's vertices as the pool keeps them (the item renderers write places and sizes, which the
// pool turns into vertices through its matrix).
std::vector<double> poolVertices(RecordingPool& pool, int32_t index) {
  // A quad takes 18 values, so index 2 covers values 36 to 53. The slice is returned as a copy, so
  // it keeps its numbers when a later render rewrites the pool.
  const std::vector<double>& v = pool.vertices();
  const auto at = static_cast<std::ptrdiff_t>(18 * index);
  return std::vector<double>(v.begin() + at, v.begin() + at + 18);
}

// The pig's three quads are counted before it has a saddle. Gaining or losing one therefore only
// shows or hides quad 1, and the number of quads need not change.
TEST_F(MobKinds, PigSaddleIsHiddenYetReservedAndRidesTheStride) {
  auto pig = mob("pig");
  ASSERT_EQ(pig->quadPositions.size(), 3u);
  EXPECT_TRUE(hidden(*pig, 1)) << "no saddle";
  record().set("saddleItem", itemOf("saddle", 0));
  pig->render();
  EXPECT_TRUE(hidden(*pig, 1)) << "a saddle of count 0";
  record().set("saddleItem", itemOf("saddle"));
  pig->gotoAndStop(1);
  pig->render();
  ASSERT_FALSE(hidden(*pig, 1));
  const RecordingPool::Write& saddle = quad(*pig, 1);
  EXPECT_EQ(saddle.clipPosition.x, varnel::Textures::getTexture("saddle").x);
  EXPECT_EQ(saddle.attributes.at("texBlend"), Entity_Mob::blendItems);
  // The height is kept as a plain number, to compare with the saddle's height after later renders.
  const double standing = centreY(saddle);
  pig->gotoAndStop(2);
  pig->render();
  EXPECT_EQ(quad(*pig, 0).clipPosition.x, 20) << "column 1";
  EXPECT_NEAR(centreY(quad(*pig, 1)), standing - 0.1, 1e-9) << "the back rises a body texel";
  // Frame 7 draws column 0 again, so the saddle must come back down to its standing height and not
  // keep the lift of frame 2.
  pig->gotoAndStop(7);
  pig->render();
  EXPECT_EQ(quad(*pig, 0).clipPosition.x, 0);
  EXPECT_NEAR(centreY(quad(*pig, 1)), standing, 1e-9);
}

// Cells are 27 wide and 20 high, four to a row, starting at y 122. Frame 6 has index 5, so it is
// column 1 of row 1: x 27, y 142. Frame 0 is pinned as well: index -1 gives x -27 and y 102, a
// floored row with a remainder that keeps its sign.
TEST_F(MobKinds, CowCellsByFrameNumber) {
  using varnel::Entity_Mob_Cow;
  struct Cell {
    int32_t frame;
    double x, y;
  };
  for (const Cell& c : {Cell{1, 0, 122}, Cell{6, 27, 142}, Cell{12, 81, 162}, Cell{0, -27, 102}, Cell{9, 0, 162}}) {
    const quorant::Rectangle r = Entity_Mob_Cow::cell(c.frame);
    EXPECT_EQ(r.x, c.x) << c.frame;
    EXPECT_EQ(r.y, c.y) << c.frame;
  }
  // The table alone proves little about the picture, so one frame is also drawn and must show the
  // same cell as the static function gives.
  auto cow = mob("cow");
  cow->gotoAndStop(6);
  cow->render();
  EXPECT_EQ(quad(*cow, 0).clipPosition.x, 27);
  EXPECT_EQ(quad(*cow, 0).clipPosition.y, 142);
}

TEST_F(MobKinds, SheepFleeceColourMustacheAndGrazing) {
  // No colour, or one the table lacks: drawn and stored white.
  for (const Dyn& colour : {Dyn(), Dyn("nocolour")}) {
    Dyn fields = Dyn::record();
    if (!colour.isNull()) fields.set("color", colour);
    auto sheep = mob("sheep", fields);
    // The field is taken out after the mob is made, so the render below meets a record with no
    // colour at all.
    if (colour.isNull()) record().remove("color");
    sheep->render();
    // The drawing writes its fallback into the record, so an unknown name such as "nocolour" is
    // replaced there too, not just drawn as white.
    EXPECT_EQ(MobValue::text(record().get("color")).value_or(""), "white");
  }
  auto sheep = mob("sheep", Dyn::record({{"color", Dyn("blue")}}));
  for (const Dyn& sheared : {Dyn(false), Dyn(), Dyn("yes")}) {
    record().set("sheared", sheared);
    sheep->render();
    EXPECT_FALSE(hidden(*sheep, 1)) << "only a stored true shears";
  }
  // Fleece and wolf collar must agree on the tint for a colour name. Index 2 is the blue channel.
  EXPECT_EQ(quad(*sheep, 1).attributes.at("color")[2], varnel::Entity_Mob_Wolf::collarTint(std::string("blue"))[2]);
  record().set("sheared", Dyn(true));
  sheep->render();
  EXPECT_TRUE(hidden(*sheep, 1));
  // The wool has to be back before the next checks, which measure the fleece quad.
  record().set("sheared", Dyn(false));

  // Frame 1 drops the fleece a texel (of 2.4); the body stays.
  sheep->gotoAndStop(1);
  sheep->render();
  const double fleece1 = centreY(quad(*sheep, 1)), body1 = centreY(quad(*sheep, 0));
  sheep->gotoAndStop(3);
  sheep->render();
  // One fleece texel is 2.4 of the 30 units in a block, so 2.4 / 30 = 0.08. Frame 1 has the larger
  // y, which means the lower fleece.
  EXPECT_NEAR(fleece1 - centreY(quad(*sheep, 1)), 0.08, 1e-9);
  EXPECT_NEAR(centreY(quad(*sheep, 0)), body1, 1e-9);

  // A mustache cap: none of count 0; grazing moves the mustache and the flame down 7 texels.
  record().set("armor", Dyn::array({itemOf("MustacheCap", 0), itemOf("air"), itemOf("air"), itemOf("air")}));
  sheep->render();
  EXPECT_TRUE(hidden(*sheep, 2));
  // This replaces the cap inside the array already stored in the record; the three other armour
  // places stay "air".
  record().get("armor").set(0, itemOf("MustacheCap"));
  world->burningEntities.set("m1", Dyn(true));
  sheep->fire = true;
  sheep->gotoAndStop(1);
  sheep->render();
  ASSERT_FALSE(hidden(*sheep, 2));
  const double mustache = centreY(quad(*sheep, 2)), flame = centreY(quad(*sheep, 3));
  sheep->gotoAndStop(4);
  sheep->render();
  EXPECT_NEAR(centreY(quad(*sheep, 2)) - mustache, 7.0 / 30, 1e-9);
  EXPECT_NEAR(centreY(quad(*sheep, 3)) - flame, 7.0 / 30, 1e-9);
  EXPECT_EQ(quad(*sheep, 1).clipPosition.x, 22) << "the grazing fleece";
}

TEST_F(MobKinds, ChickenHeadShadesAndItsOwnGlow) {
  using varnel::Entity_Mob_Chicken;
  EXPECT_EQ(Entity_Mob_Chicken::cell(10).x, 0);
  EXPECT_EQ(Entity_Mob_Chicken::cell(10).y, 197);
  EXPECT_EQ(Entity_Mob_Chicken::cell(11).x, 14);
  EXPECT_EQ(Entity_Mob_Chicken::cell(11).y, 197);

  auto view = mob("chicken");
  auto* chicken = dynamic_cast<Entity_Mob_Chicken*>(view.get());
  ASSERT_TRUE(chicken);
  // -1 stands for holding no glow. A chicken takes a slot in the shared gradient pool only once it
  // burns.
  EXPECT_EQ(chicken->gradientQuadPosition, -1);
  chicken->gotoAndStop(1);
  chicken->render();
  const Extent head = extentOf(quad(*chicken, 1).vertices);
  EXPECT_EQ(quad(*chicken, 1).clipPosition.x, 28);
  const double x = MobDrawing::snap(20.5, 30);
  EXPECT_NEAR(head.left, x - 16.0 / 30, 1e-9);
  chicken->gotoAndStop(2);
  chicken->render();
  EXPECT_NEAR(extentOf(quad(*chicken, 1).vertices).top - head.top, -2.0 / 30, 1e-9) << "-19/30 at size 2";
  // Looking back: the head (and the shades) turn about their own pivot.
  tmp().set("lookingBackwards", Dyn(true));
  record().set("armor", Dyn::array({itemOf("ShadesCap"), itemOf("air"), itemOf("air"), itemOf("air")}));
  chicken->gotoAndStop(1);
  chicken->render();
  // The left edge moves from 16/30 to 14/30 left of the chicken's x, because the turn is about the
  // head's own pivot and not about the body's middle.
  EXPECT_NEAR(extentOf(quad(*chicken, 1).vertices).left, x - 14.0 / 30, 1e-9);
  ASSERT_FALSE(hidden(*chicken, 2));
  EXPECT_EQ(quad(*chicken, 2).clipPosition.x, varnel::Textures::getTexture("shades", "armor").x);

  // Burning (invisible, even): a glow of 20/3 about the body's middle, no flame.
  const quorant::Ref<quorant::QuadPoolEntity>& glows = game->worldView.worldGradientEntity;
  ASSERT_TRUE(glows);
  world->burningEntities.set("m1", Dyn(true));
  // With alpha 0 the body is invisible, yet the glow must still be drawn, so it may not depend on
  // the view's alpha.
  chicken->alpha = 0;
  chicken->render();
  const int32_t own = chicken->gradientQuadPosition;
  ASSERT_NE(own, -1);
  const std::vector<double>& v = glows->vertices();
  const Extent g = extentOf(std::vector<double>(v.begin() + 18 * own, v.begin() + 18 * own + 18));
  EXPECT_NEAR(g.right - g.left, 20.0 / 3, 1e-9);
  // The tolerance of 1/30 leaves room for the position being snapped to a thirtieth of a block;
  // the width above needs no such room.
  EXPECT_NEAR((g.left + g.right) / 2, chicken->movieX, 1.0 / 30);
  EXPECT_NEAR((g.top + g.bottom) / 2, chicken->movieY - 0.5, 1.0 / 30);

  // A second burner holds a glow of its own; removing the first frees only its own.
  Dyn second = Entity_Mob::prepareMobData(*game, "chicken", "m2", 21.5, -10);
  world->mobs.set("m2", second);
  world->burningEntities.set("m2", Dyn(true));
  // The order matters here: the record is put into the world first, then the mob logic runs for
  // its id, and only then is the view fetched and drawn.
  game->entityLogicMob("m2");
  auto other = game->getMob("m2");
  ASSERT_TRUE(other);
  other->render();
  const int32_t theirs = dynamic_cast<Entity_Mob_Chicken*>(other.get())->gradientQuadPosition;
  ASSERT_NE(theirs, -1);
  EXPECT_NE(theirs, own);
  chicken->remove();
  // Going back to -1 matters because the freed slot can be handed to another burner, and a stale
  // index would then point at that one's glow.
  EXPECT_EQ(chicken->gradientQuadPosition, -1);
  EXPECT_TRUE(glows->isFree(own));
  EXPECT_FALSE(glows->isFree(theirs));
  // Out of the fire: the glow goes on the next drawing.
  world->burningEntities.remove("m2");
  // Leaving the burning list does not free the slot by itself. The chicken's next render notices
  // the change and gives the glow back.
  EXPECT_FALSE(glows->isFree(theirs));
  other->render();
  EXPECT_TRUE(glows->isFree(theirs));
}

// Frames 2 to 6 walk through columns 1, 2, 1, 3, 0. Frames outside the walk, here -1, 1 and 7,
// fall back to column 0, the standing pose.
TEST_F(MobKinds, SkeletonStrideAndBow) {
  using varnel::Entity_Mob_Skeleton;
  std::vector<int32_t> walk;
  for (int32_t f = 2; f <= 6; ++f) walk.push_back(Entity_Mob_Skeleton::column(f));
  EXPECT_EQ(walk, (std::vector<int32_t>{1, 2, 1, 3, 0}));
  EXPECT_EQ(Entity_Mob_Skeleton::column(1), 0);
  EXPECT_EQ(Entity_Mob_Skeleton::column(-1), 0);
  EXPECT_EQ(Entity_Mob_Skeleton::column(7), 0);
  auto skeleton = mob("skeleton");
  skeleton->gotoAndStop(1);
  skeleton->render();
  const double base = centreY(quad(*skeleton, 1));
  EXPECT_EQ(quad(*skeleton, 1).attributes.at("texBlend"), Entity_Mob::blendItems);
  for (int32_t f = 2; f <= 6; ++f) {
    skeleton->gotoAndStop(f);
    skeleton->render();
    // Frames 2 to 4 use columns 1, 2, 1 and carry the bow about 0.095 of a block higher. Frames 5
    // and 6 use columns 3 and 0 and leave it at the height of frame 1.
    const double lift = f <= 4 ? 2.858276 / 30 : 0;
    EXPECT_NEAR(centreY(quad(*skeleton, 1)), base - lift, 1e-9) << f;
  }
}

TEST_F(MobKinds, GhastTentaclesLeanWithItsSpeedAndItsFaceWithTheCooldown) {
  using varnel::Entity_Mob_Ghast;
  for (int64_t tick : {0, 7, 100})
    for (int32_t i = 1; i <= 6; ++i) {
      // Speeds below 1 in both directions give exactly 0, so a ghast that barely drifts has
      // neither lean nor sway.
      EXPECT_EQ(Entity_Mob_Ghast::swing(0.9, -0.9, 1, tick, 50, i), 0);
      const double leaning = Entity_Mob_Ghast::swing(2, 0, 1, tick, 50, i);
      EXPECT_LE(std::fabs(leaning - 34), 2.5 + 1e-9);
      // Mirroring negates the lean but not the sway. With a sway of 2 the angle is 34 + 2 = 36
      // unmirrored and -34 + 2 = -32 mirrored, which is 36 - 68.
      EXPECT_NEAR(Entity_Mob_Ghast::swing(2, 0, -1, tick, 50, i), -68 + leaning, 1e-9) << "mirrored";
      EXPECT_LE(std::fabs(Entity_Mob_Ghast::swing(0, 1, 1, tick, 50, i)), 2.5 + 1e-9) << "sway, no lean";
    }
  // A missing cooldown, 0 and 15 all count as not attacking; 7 does, so the attack face covers
  // only part of the countdown.
  EXPECT_FALSE(Entity_Mob_Ghast::attacking(std::nullopt));
  EXPECT_FALSE(Entity_Mob_Ghast::attacking(0));
  EXPECT_FALSE(Entity_Mob_Ghast::attacking(15));
  EXPECT_TRUE(Entity_Mob_Ghast::attacking(7));

  auto ghast = mob("ghast");
  ASSERT_EQ(ghast->quadPositions.size(), 7u);
  record().set("attackCooldown", Dyn(7));
  ghast->fire = true;
  ghast->render();
  EXPECT_EQ(quad(*ghast, 6).clipPosition.y, 126) << "the body last, no flame";
  for (size_t t = 0; t < 6; ++t) {
    const std::vector<double>& c = quad(*ghast, t).attributes.at("color");
    // The first three tentacles are drawn at half brightness and the other three at full. Only the
    // colour channels are halved, since a lowered alpha would let the background show through.
    EXPECT_EQ(c[0], t < 3 ? 0.5 : 1) << t;
    EXPECT_EQ(c[3], 1) << "alpha kept";
  }
  record().set("attackCooldown", Dyn(15));
  ghast->render();
  EXPECT_EQ(quad(*ghast, 6).clipPosition.y, 112);
}

// The squash frame climbs slowly with the counter and stops at 8, so a slime that stays in the air
// for 1000 draws still has a valid cell.
TEST_F(MobKinds, SlimeSquashesHopsAndLandsOnce) {
  using varnel::Entity_Mob_Slime;
  EXPECT_EQ(Entity_Mob_Slime::squashFrame(1, 50), 1);
  EXPECT_EQ(Entity_Mob_Slime::squashFrame(2, 50), 2);
  EXPECT_EQ(Entity_Mob_Slime::squashFrame(3, 50), 2);
  EXPECT_EQ(Entity_Mob_Slime::squashFrame(30, 50), 8);
  EXPECT_EQ(Entity_Mob_Slime::squashFrame(1000, 50), 8);
  // Size 2.9 draws as 2: one block square, standing on its position.
  auto slime = mob("slime", Dyn::record({{"size", Dyn(2.9)}, {"falling", Dyn(false)}}));
  tmp().set("animationFrame", Dyn(0));
  slime->render();
  const Extent e = extentOf(quad(*slime, 0).vertices);
  // The fraction of a size is dropped, and size 2 is one block wide. The bottom edge lies 1/6 of a
  // block, or 5 of 30 units, above the record's y.
  EXPECT_NEAR(e.right - e.left, 1, 1e-9);
  EXPECT_NEAR(e.bottom, MobDrawing::snap(-10 - 1.0 / 6, 30), 1e-9);

  // One hop: the jump sound once, then the landing's particles before its one sound.
  for (const char* s : {"slimejump1", "slimejump2", "slimeland1", "slimeland2", "slimeland3", "slimeland4"})
    loadSound(s);
  // Particles and sounds go into one list, so their order relative to each other can be checked
  // and not just their number.
  std::vector<std::string> events;
  varnel::Game::particleProbe = [&](std::string_view kind, varnel::ParticleSpan x, varnel::ParticleSpan,
                                    const Dyn&) { events.push_back(std::string(kind) + " " + std::to_string(x.size)); };
  varnel::Game::soundProbe = [&](std::string_view name, double, double) {
    // The sounds come in numbered variants, so the name is cut to nine characters: "slimeland3"
    // becomes "slimeland" and the result does not depend on which variant played.
    events.push_back(std::string(name).substr(0, 9));
  };
  const Dyn before = record().get("animationFrame");
  record().set("falling", Dyn(true));
  for (int i = 0; i < 5; ++i) slime->render();
  EXPECT_EQ(tmp().get("animationFrame").asFloat(), 5) << "counted in the transient record";
  EXPECT_TRUE(record().get("animationFrame").deepEquals(before)) << "not in the mob record";
  record().set("falling", Dyn(false));
  // The first render after the fall plays the landing; the second one shows that it is not played
  // again.
  slime->render();
  slime->render();
  // The probes are static and capture the local list by reference, so they are cleared before that
  // list goes out of scope.
  varnel::Game::particleProbe = nullptr;
  varnel::Game::soundProbe = nullptr;
  EXPECT_EQ(events, (std::vector<std::string>{"slimejump", "slime 1.000000", "slimeland"}));
  EXPECT_EQ(tmp().get("animationFrame").asFloat(), 0);

  // A landing throws 2 x size per level above 1 (8 at setting 3 for size 2); a size from a save
  // counts as 16 at most.
  for (const auto& [size, made] : {std::pair<int32_t, size_t>{2, 8}, {1, 4}, {40, 64}, {-3, 0}})
    EXPECT_EQ(landingParticles(*slime, size), made) << "size " << size;
}

TEST_F(MobKinds, NethereyeLooksAlongItsFlight) {
  using varnel::Entity_Mob_Nethereye;
  struct Heading {
    double speedX, speedY, degrees;
  };
  // A speed below 1 is ignored on its axis, so (1, 0.9) looks straight ahead. (1, 1.5) gives -45
  // and not the -56.3 of the true angle. Downward flight has negative degrees, and a mob at rest
  // gets 0.
  for (const Heading& h : {Heading{2, 0, 0}, Heading{-2, 0, 180}, Heading{0, 3, -90}, Heading{0, -3, 90},
                           Heading{1, 0.9, 0}, Heading{1, 1.5, -45}, Heading{-2, 0.5, 180}, Heading{0, 0, 0}})
    EXPECT_NEAR(Entity_Mob_Nethereye::heading(h.speedX, h.speedY), h.degrees, 1e-9) << h.speedX << " " << h.speedY;
  auto eye = mob("nethereye", Dyn::record({{"speedX", Dyn(1)}, {"speedY", Dyn(1.5)}}));
  eye->rotation = 70;  // tipped over while dying: the heading still wins
  eye->render();
  EXPECT_NEAR(eye->rotation, -45, 1e-9);
  const std::vector<double> body = quad(*eye, 0).vertices;
  // The mirror flag is flipped and the vertices must stay exactly equal: flying left is shown by
  // the 180 degree heading alone, and a mirror on top would turn the eye the wrong way.
  eye->scaleX = -eye->scaleX;
  eye->render();
  EXPECT_EQ(quad(*eye, 0).vertices, body) << "never mirrored";
}

TEST_F(MobKinds, EndermanStandsOnItsRecordAndCarriesItsBlockBetweenItsArms) {
  using varnel::Entity_Mob_Enderman;
  // Joints are given in thirtieths of a block from the enderman's position, with negative y
  // upward. Parts 0 and 2 are the thighs at -37.8, or 1.26 blocks up; parts 1 and 3 start lower,
  // at -21.1.
  const Entity_Mob_Enderman::Joint thigh1 = Entity_Mob_Enderman::leg(0, 1), thigh2 = Entity_Mob_Enderman::leg(2, 1);
  EXPECT_EQ((std::array<double, 3>{thigh1.x, thigh1.y, thigh1.r}), (std::array<double, 3>{-5.2, -37.8, 0}));
  EXPECT_EQ((std::array<double, 3>{thigh2.x, thigh2.y, thigh2.r}), (std::array<double, 3>{4.3, -37.8, 0}));
  EXPECT_EQ(Entity_Mob_Enderman::leg(1, 1).y, -21.1);
  EXPECT_EQ(Entity_Mob_Enderman::leg(3, 1).y, -21.1);
  EXPECT_EQ(Entity_Mob_Enderman::leg(0, 0).x, 0);
  EXPECT_EQ(Entity_Mob_Enderman::arm(0, false).r, 7.5);
  EXPECT_EQ(Entity_Mob_Enderman::arm(1, false).r, -7.7);

  auto view = mob("enderman", Dyn::record({{"handItems", Dyn::array({itemOf("air")})}}));
  auto* enderman = dynamic_cast<Entity_Mob_Enderman*>(view.get());
  ASSERT_TRUE(enderman);
  // Both offsets are zeroed so the checks below can be worked out from the record's position
  // alone.
  tmp().set("offsetX", Dyn(0));
  tmp().set("offsetY", Dyn(0));
  enderman->gotoAndStop(1);
  enderman->render();
  // The thigh hangs from its joint, at the record's position (the other kinds stand 1/6 higher).
  const std::vector<double>& v = quad(*enderman, 0).vertices;
  // Values 0 and 6 are the x of two of the quad's corners and 1 and 7 their y, so these averages
  // give the middle of the edge at which the thigh hangs.
  EXPECT_NEAR((v[0] + v[6]) / 2, MobDrawing::snap(MobRecord(record()).x(), 30) - 5.2 / 30, 1e-9);
  EXPECT_NEAR((v[1] + v[7]) / 2, MobDrawing::snap(MobRecord(record()).y(), 30) - 37.8 / 30, 1e-9);
  EXPECT_EQ(quad(*enderman, 4).clipPosition.x, 233.1);

  // The first block: the block rebuilt to n + 8, the block over "arm1", under "arm2".
  record().get("handItems").set(0, itemOf("dt"));
  enderman->render();
  ASSERT_TRUE(enderman->item);
  const std::vector<int32_t>& block = enderman->item->renderer->quadPositions;
  ASSERT_FALSE(block.empty());
  const int32_t first = enderman->quadPositions[0];
  // The count is copied because "block" refers to the renderer's own list, which is empty once the
  // item is gone.
  const auto n = static_cast<int32_t>(block.size());
  // Six quads lie under the block, then come its n quads, "arm2" and the flame. With n = 3 the
  // block takes first + 6 to first + 8, "arm2" first + 9 and the flame first + 10, 11 in all.
  EXPECT_EQ(static_cast<int32_t>(enderman->quadPositions.size()), n + 8);
  EXPECT_EQ(block.front(), first + 6);
  EXPECT_EQ(pool->writes[first + 6 + n].clipPosition.x, 247) << "arm2 after the block";
  // 0.4875 of a block turned by 8.5 degrees.
  const Extent b = extentOf(poolVertices(*pool, block.front()));
  // A square of side s turned by an angle a spans s x (cos a + sin a), here 0.4875 x 1.1368, or
  // about 0.554 of a block.
  EXPECT_NEAR(b.right - b.left, 0.4875 * (std::cos(8.5 / 180 * std::numbers::pi) + std::sin(8.5 / 180 * std::numbers::pi)), 1e-6);
  // Burning: the flame after "arm2", over everything.
  world->burningEntities.set("m1", Dyn(true));
  enderman->fire = true;
  const int searches = pool->searches;
  enderman->render();
  // The flame's quad was reserved along with the block, so catching fire needs no new search in
  // the pool, which could put the flame in a slot under other parts.
  EXPECT_EQ(pool->searches, searches) << "laid out for good";
  EXPECT_EQ(pool->writes[first + 7 + n].clipPosition.x, varnel::Textures::getTexture("fire", enderman->randomFireTexture).x);

  // The hand emptied: no block that very frame, the arms back, "arm2" and the flame in slots 6
  // and 7, on the block's old quads.
  const quorant::Ref<varnel::Q_Base> renderer = enderman->item->renderer;
  record().get("handItems").set(0, itemOf("air"));
  enderman->render();
  EXPECT_FALSE(enderman->item);
  // The test's own reference keeps the renderer alive after the enderman drops the item, so its
  // emptied list can still be read.
  EXPECT_TRUE(renderer->quadPositions.empty());
  EXPECT_EQ(quad(*enderman, 6).clipPosition.x, 247);
  EXPECT_EQ(MobDrawing::quadAt(*enderman, 6), first + 6);
}

TEST_F(MobKinds, AnEnchantedBlockLeavesTheFrontArmItsOwnQuad) {
  // The rest of the test rests on this name being known as an enchantment, so it stops here if the
  // table lacks it.
  ASSERT_TRUE(varnel::Game::enchantmentNames.has("sharpness1"));
  auto view = mob("enderman",
                  Dyn::record({{"handItems", Dyn::array({itemOf("dt", 1, Dyn::record({{"sharpness1", Dyn("enchant")}}))})}}));
  auto* enderman = dynamic_cast<varnel::Entity_Mob_Enderman*>(view.get());
  ASSERT_TRUE(enderman && enderman->item);
  enderman->render();
  const int32_t glint = enderman->item->enchantmentGlintQuad;
  ASSERT_NE(glint, -1);
  // The glint lies behind the block's own quads and has to count as part of the item. If
  // lastItemQuad left it out, "arm2" would land on the glint's slot.
  const int32_t arm2 = enderman->lastItemQuad() + 1;
  EXPECT_EQ(arm2, glint + 1);
  EXPECT_NE(pool->writes[glint].clipPosition.x, 247) << "the glint is not overwritten by the arm";
  EXPECT_EQ(pool->writes[arm2].clipPosition.x, 247);
  EXPECT_EQ(arm2 + 1, enderman->quadPositions.back()) << "the flame on the block's last quad";
  // Its removal frees the glint's quad only.
  record().get("handItems").set(0, itemOf("air"));
  enderman->render();
  EXPECT_TRUE(pool->isFree(glint));
  // The block's old quads now serve "arm2" and the flame. Freeing them with the item would let
  // another mob take slots that this one still draws into.
  EXPECT_FALSE(pool->isFree(varnel::MobDrawing::quadAt(*enderman, 6)));
  EXPECT_FALSE(pool->isFree(varnel::MobDrawing::quadAt(*enderman, 7)));
}

TEST_F(MobKinds, PigmanHoldsItsSwordOverItsFlame) {
  using varnel::Entity_Mob_ZombiePigman;
  auto view = mob("zombiepigman", Dyn::record({{"handItems", Dyn::array({itemOf("GoldSword")})}}));
  auto* pigman = dynamic_cast<Entity_Mob_ZombiePigman*>(view.get());
  ASSERT_TRUE(pigman && pigman->item);
  pigman->gotoAndStop(1);
  pigman->render();
  EXPECT_EQ(quad(*pigman, 0).clipPosition.x, 0);
  EXPECT_EQ(quad(*pigman, 0).clipPosition.y, 213);
  const std::vector<int32_t>& sword = pigman->item->renderer->quadPositions;
  ASSERT_FALSE(sword.empty());
  // The pigman's own quads are its body and its flame, so the sword starts at offset 2 and is
  // drawn over both.
  EXPECT_EQ(sword.front(), pigman->quadPositions[0] + 2) << "right after its own two";
  const double standing = centreOf(poolVertices(*pool, sword.front())).y;
  for (int32_t f : {2, 3, 4, 5}) {
    pigman->gotoAndStop(f);
    pigman->render();
    const int32_t c = Entity_Mob_ZombiePigman::column(f);
    // The sword rises about 0.095 of a block in columns 1 and 2 and rests at standing height in
    // the others, the same lift as the skeleton's bow.
    EXPECT_NEAR(centreOf(poolVertices(*pool, sword.front())).y, standing - (c == 1 || c == 2 ? 2.858276 / 30 : 0), 1e-9) << f;
  }
  // Drawing a held item changes settings on the shared mob pool. Multipliers or a search index
  // left behind would affect whatever is written to the pool next; -1 means no override is set.
  EXPECT_EQ(pool->attributeMultipliers.size(), 0u) << "the pool's state put back";
  EXPECT_EQ(pool->overrideEmptySearchIndex, -1);
  record().get("handItems").set(0, itemOf("air"));
  pigman->render();
  EXPECT_FALSE(pigman->item);
}

}  // namespace mob_kinds_test
