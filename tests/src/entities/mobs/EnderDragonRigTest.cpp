// The ender dragon's rig drawn into a recording mob pool: the points on its parts before and after
// the chain is laid out (and mirrored), the 24 quads in the parts' order, the head steering after
// the flight and the links after the head, and the jaw's and the wings' keyframe runs.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "world/MobRecord.hpp"
#include "entities/mobs/Entity_Mob_EnderDragon.hpp"
#include "src/entities/mobs/MobKindsFixture.hpp"

namespace mob_kinds_test {
namespace {

using varnel::EnderDragonClip;
using varnel::EnderDragonMovie;
using varnel::MobRecord;
using D = varnel::Entity_Mob_EnderDragon;

class DragonRig : public MobKinds {
 protected:
  // A dragon's view, not drawn yet, its drawing position on whole pixels at (20, -10).
  D& dragon() {
    world->entities = Dyn::map();
    world->mobs = Dyn::map();
    Dyn record = Entity_Mob::prepareMobData(*game, "enderdragon", "d", 20, -10);
    world->mobs.set("d", record);
    game->entityLogicMob("d");
    D& view = dynamic_cast<D&>(world->entities.get("d").object());
    view.movieX = 20;
    view.movieY = -10;
    return view;
  }
  void fly(double speedX, double speedY) {
    MobRecord(world->mobs.get("d")).set(MobRecord::SPEED_X, Dyn(speedX));
    MobRecord(world->mobs.get("d")).set(MobRecord::SPEED_Y, Dyn(speedY));
  }
  // A point of a part from the dragon's drawing position.
  static quorant::Point from(const D& view, D::Part part, double fx, double fy) {
    const quorant::Point p = view.getPointOnPart(part, fx, fy);
    return quorant::Point(p.x - view.movieX, p.y - view.movieY);
  }
};

void expectNear(const quorant::Point& got, double x, double y, const std::string& what) {
  EXPECT_NEAR(got.x, x, 1e-5) << what;
  EXPECT_NEAR(got.y, y, 1e-5) << what;
}

TEST_F(DragonRig, PointsOnPartsBeforeAndAfterTheChainIsLaidOut) {
  D& d = dragon();
  // Before the first drawing every clip sits at the origin.
  expectNear(from(d, D::HEAD, 0.5, 0.5), -0.95609, -0.80900, "head before");
  expectNear(from(d, D::BODY, 0.5, 0.5), 2.72117, 0.51482, "body before");
  // By name as its callers ask, the same points; a name that is no part gives the origin.
  expectNear(d.get_headCenter(), 20 - 0.95609, -10 - 0.80900, "headCenter");
  expectNear(d.getPointOnPart("nothing", 0.5, 0.5), 20, -10, "no such part");

  fly(-1, 0);  // flying left
  d.render();
  expectNear(from(d, D::BODY, 0.5, 0.5), 5.22117, 0.51482, "body centre");
  const quorant::Point a = from(d, D::BODY, 0, 0), b = from(d, D::BODY, 1, 1);
  expectNear(a, 2.05873, -0.51482, "body corner");
  expectNear(b, 8.38361, 1.54445, "opposite corner");
  expectNear(quorant::Point((a.x + b.x) / 2, (a.y + b.y) / 2), 5.22117, 0.51482, "the corners' midpoint");
  expectNear(from(d, D::HAND, 0.5, 0.5), 4.03667, 2.32667, "hand");
  expectNear(from(d, D::FOOT, 0.5, 0.5), 10.17, 2.26667, "foot");
  // The links, each from the one ahead, the first tail link farther from the body.
  const double links[] = {0,        0,        0.83333, 1.66667,  2.5,      8.83333, 9.66667, 10.5,
                          11.33333, 12.16667, 13,      13.83333, 14.66667, 15.5,    16.33333};
  for (size_t i = 0; i < EnderDragonMovie::CLIP_COUNT; ++i) {
    EXPECT_NEAR(d.mobMovie.clips[i].x, links[i], 1e-5) << EnderDragonMovie::NAMES[i];
    EXPECT_NEAR(d.mobMovie.clips[i].y, 0, 1e-12) << EnderDragonMovie::NAMES[i];
  }

  // The body quad as drawn has the corners the points give: the body takes no keyframe.
  ASSERT_EQ(d.quadPositions.size(), 24u);
  const Extent body = extentOf(quad(d, D::BODY).vertices);
  EXPECT_NEAR(body.left - 20, 2.05873, 1e-5);
  EXPECT_NEAR(body.bottom + 10, 1.54445, 1e-5);
  // Every part's quad is cut from its own place of the sheet, in the table's order.
  for (size_t k = 0; k < D::PART_COUNT; ++k) {
    const RecordingPool::Write& w = quad(d, k);
    EXPECT_EQ(w.clipPosition.x, D::pieces[k].clip.x) << D::pieces[k].name;
    EXPECT_EQ(w.clipSize.y, D::pieces[k].clip.get_height()) << D::pieces[k].name;
    EXPECT_EQ(w.attributes.at("texBlend"), Entity_Mob::blendMob) << D::pieces[k].name;
  }

  // Mirrored, the centre lies on the other side of the snapped position.
  d.scaleX = -1;
  expectNear(from(d, D::BODY, 0.5, 0.5), -5.22117, 0.51482, "mirrored body");
  // A position off the pixel grid is snapped down first (zoom 30).
  d.scaleX = 1;
  d.movieX = 20.02;
  expectNear(d.get_bodyCenter(), 20 + 5.22117, -10 + 0.51482, "snapped");
}

TEST_F(DragonRig, TheHeadSteersAfterTheFlightAndTheLinksAfterTheHead) {
  struct Heading {
    const char* what;
    Dyn speedX, speedY;
    double rotateTo, headScaleY;
  };
  const Heading headings[] = {
      {"left", Dyn(-2.0), Dyn(0.0), 0, 1},         {"right", Dyn(2.0), Dyn(0.0), 180, -1},
      {"hovering", Dyn(0.0), Dyn(0.0), 180, -1},   {"hovering, an int speed", Dyn(0), Dyn(0), 180, -1},
      {"no speeds at all", Dyn(), Dyn(), 180, -1}, {"straight down", Dyn(0.0), Dyn(3.0), 90, -1},
  };
  for (const Heading& h : headings) {
    D& d = dragon();
    MobRecord(world->mobs.get("d")).set(MobRecord::SPEED_X, h.speedX);
    MobRecord(world->mobs.get("d")).set(MobRecord::SPEED_Y, h.speedY);
    d.render();
    EXPECT_DOUBLE_EQ(d.mobMovie.head().rotateTo, h.rotateTo) << h.what;
    EXPECT_EQ(d.mobMovie.head().scaleY, h.headScaleY) << h.what;
    EXPECT_DOUBLE_EQ(d.mobMovie.head().rotation, h.rotateTo == 0 ? 0 : 10) << h.what << ": 10 degrees a frame";
  }

  // The short way round through 180: 170 -> 180, 190, then stored as -170.
  D& turning = dragon();
  turning.mobMovie.head().rotation = 170;
  fly(2, -2 * std::tan(10.0 / 180 * M_PI));  // a heading of -170
  std::vector<double> seen;
  for (int i = 0; i < 3; ++i) {
    turning.render();
    seen.push_back(turning.mobMovie.head().rotation);
  }
  EXPECT_NEAR(seen[0], 180, 1e-9);
  EXPECT_NEAR(seen[1], 190, 1e-9);
  EXPECT_NEAR(seen[2], -170, 1e-9);

  // A right turn of 90 degrees takes the head 9 frames; the neck eases after it, a quarter of
  // its gap a frame, and every link lags the one ahead.
  D& d = dragon();
  fly(0, 3);
  for (int frame = 1; frame <= 9; ++frame) {
    const double firstLinkBefore = d.mobMovie[EnderDragonMovie::T1].rotation;
    d.render();
    EXPECT_DOUBLE_EQ(d.mobMovie.head().rotation, 10.0 * frame) << frame;
    EXPECT_DOUBLE_EQ(d.mobMovie[EnderDragonMovie::T1].rotation,
                     firstLinkBefore + (d.mobMovie.head().rotation - firstLinkBefore) * 0.25)
        << frame;
    for (size_t i = EnderDragonMovie::T2; i <= EnderDragonMovie::T14; ++i)
      EXPECT_LT(d.mobMovie.clips[i].rotation, d.mobMovie.clips[i - 1].rotation) << frame << " " << i;
  }

  // Flying right, each link is drawn upside down from the frame its rotation passes 90, so the
  // whole dragon ends up mirrored, not on its back.
  D& right = dragon();
  fly(2, 0);
  bool flipped = false;
  for (int frame = 0; frame < 200 && !flipped; ++frame) {
    right.render();
    const EnderDragonClip& c = right.mobMovie[EnderDragonMovie::T1];
    EXPECT_EQ(c.scaleY, c.rotation > 90 ? -1 : 1) << frame;
    flipped = c.rotation > 90;
  }
  EXPECT_TRUE(flipped);
  for (int frame = 0; frame < 200; ++frame) right.render();
  for (const EnderDragonClip& c : right.mobMovie.clips) {
    EXPECT_NEAR(c.rotation, 180, 1e-6);
    EXPECT_EQ(c.scaleY, -1);
  }
  // Mirrored flying left: the body lies to the left of the head.
  EXPECT_LT(right.get_bodyCenter().x, right.get_headCenter().x);
}

TEST_F(DragonRig, TheJawAndTheWingsPlayTheirKeyframesOnce) {
  const auto indexOf = [](D::Animated a, int32_t frame) {
    return static_cast<int>(&D::keyframe(a, frame) - D::anims[a].data());
  };
  // At rest every animated part shows its keyframe 0; steps past either end read 0 as well.
  for (D::Animated a : {D::JAW_ANIMATION, D::WING1_ANIMATION, D::WING2_ANIMATION})
    for (int32_t frame : {0, -1, -7, 200}) EXPECT_EQ(indexOf(a, frame), 0) << a << " " << frame;
  EXPECT_EQ(D::anims[D::JAW_ANIMATION].size(), 6u);
  EXPECT_EQ(D::anims[D::WING2_ANIMATION].size(), 27u);

  // A bite's run from frame 0: frames 1 to 23, keyframes 0 x3, 1 x2, 2 x12, 3, 4, 5 x2, then at
  // rest on 0 with the jaw still.
  D& d = dragon();
  fly(-1, 0);
  d.mobMovie.head().playing = true;
  std::vector<int> shown;
  std::vector<int32_t> frames;
  for (int i = 0; i < 25; ++i) {
    d.render();
    frames.push_back(d.mobMovie.head().frame);
    shown.push_back(indexOf(D::JAW_ANIMATION, d.mobMovie.head().frame));
  }
  std::vector<int32_t> expectedFrames;
  for (int32_t f = 1; f <= 23; ++f) expectedFrames.push_back(f);
  expectedFrames.insert(expectedFrames.end(), {0, 0});
  EXPECT_EQ(frames, expectedFrames);
  EXPECT_EQ(shown, (std::vector<int>{0, 0, 0, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 4, 4, 5, 5, 0, 0}));
  EXPECT_FALSE(d.mobMovie.head().playing);

  // The open jaw hangs below the shut one, its far end lowest.
  const Extent shut = extentOf(quad(d, D::JAW).vertices);
  d.mobMovie.head().frame = 6;  // a flame ball's run starts wide open, at step 3
  d.mobMovie.head().playing = true;
  d.render();
  EXPECT_EQ(indexOf(D::JAW_ANIMATION, d.mobMovie.head().frame), 2);
  const Extent open = extentOf(quad(d, D::JAW).vertices);
  EXPECT_GT(open.bottom, shut.bottom + 0.5);
  EXPECT_NEAR(open.right, shut.right, 0.5) << "it turns about its end at the head";

  // A wing beat: 80 frames; at step 24 the first wing shrinks to a point while the second shows
  // its keyframe 16.
  d.mobMovie.body().playing = true;
  for (int i = 0; i < 48; ++i) d.render();
  ASSERT_EQ(d.mobMovie.body().frame, 48);
  EXPECT_EQ(indexOf(D::WING1_ANIMATION, 48), 16);
  EXPECT_EQ(indexOf(D::WING2_ANIMATION, 49), 16);
  const Extent gone = extentOf(quad(d, D::WING1).vertices);
  EXPECT_DOUBLE_EQ(gone.left, gone.right);
  EXPECT_DOUBLE_EQ(gone.top, gone.bottom);
  const Extent other = extentOf(quad(d, D::WING2).vertices);
  EXPECT_GT(other.right - other.left, 1);
  for (int i = 0; i < 31; ++i) d.render();
  EXPECT_EQ(d.mobMovie.body().frame, 79);
  d.render();
  EXPECT_EQ(d.mobMovie.body().frame, 0);
  EXPECT_FALSE(d.mobMovie.body().playing);
}

TEST_F(DragonRig, ThePointerFindsTheDragonByTheRigsBodyCentre) {
  D& d = dragon();
  fly(-1, 0);
  d.render();
  world->worldX = 21;  // the player within seven blocks of the dragon
  world->worldY = -10;
  const quorant::Point body = d.get_bodyCenter();
  const auto search = [&](double x, double y) {
    game->mouseWorldPosition = quorant::Point(x, y);
    game->gCMTimer = 15;
    game->mouse.mouseD = 1;
    return game->getClosestMob();
  };
  // Within seven blocks right of the body centre (and one above, as the pointer is read): found;
  // beyond: not, though the rig's origin is no nearer.
  EXPECT_EQ(search(body.x + 6.9, body.y - 1), std::optional<std::string>("d"));
  EXPECT_EQ(search(body.x + 7.1, body.y - 1), std::nullopt);
}

}  // namespace
}  // namespace mob_kinds_test
