// The mob head renderer: the placed and item heads and their sizes, mirroring, the dragon's three
// quads and its powered jaw, player heads cut from skins downloaded through the world screen
// (shared requests, each answered once, failures, an answer after the renderer is gone), the
// head's place in a skin picture, and a worn dragon head's jaw.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/MainThread.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Image.hpp"
#include "quorant/ImageData.hpp"
#include "renderers/Textures.hpp"
#include "renderers/blocks/Q_MobHead.hpp"
#include "skins/SkinLoader.hpp"
#include "skins/SkinRequests.hpp"
#include "skins/WorldSkins.hpp"
#include "src/skins/SkinTestSupport.hpp"
#include "src/renderers/RendererFixture.hpp"

namespace varnel_test {
namespace {

using quorant::Dyn;
using varnel::Textures;

Dyn headItem(Dyn extras) { return Dyn::array({Dyn("mh"), Dyn(1), Dyn(0), std::move(extras)}); }
Dyn typed(const char* type) {
  Dyn e = Dyn::map();
  e.set("type", Dyn(type));
  return e;
}
// The one-quad head at the renderer's cell (2, 3), optionally mirrored.
QuadWrite head(const char* state, bool mirrored = false) {
  const quorant::Rectangle c = Textures::getTexture("mob_head", state);
  const double h = 1.4976 * c.get_height() / c.get_width();
  return {0,
          RENDER_DX - 0.2488,
          RENDER_DY + 1 - h,
          mirrored ? c.x + c.get_width() : c.x,
          c.y,
          mirrored ? -c.get_width() : c.get_width(),
          c.get_height(),
          1.4976,
          h,
          {},
          {}};
}

class MobHeadTest : public RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    quorant::AssetManager::loadImage("assets/images/world/quibbet.png", varnel::SkinLoader::DEFAULT_SKIN_IMAGE);
    quorant::AssetManager::waitForDecodes();
    platform::MainThread::runPosted();
  }
  quorant::Ref<varnel::Q_MobHead> itemHead(const Dyn& item, quorant::Ref<RecordingPool>& pool) {
    pool = quorant::makeRef<RecordingPool>();
    auto r = quorant::makeRef<varnel::Q_MobHead>();
    r->construct(pool, RENDER_DX, RENDER_DY);
    r->access = &game->access;
    r->fromItem(item);
    r->update();
    return r;
  }
  // The world screen's skins step.
  void answerSkins() {
    for (const std::string& id : game->skins.skinLoadingCallbacks.keys()) game->getSkinObject(id);
  }
};

TEST_F(MobHeadTest, PlacedAndItemHeads) {
  const quorant::Rectangle zombie = Textures::getTexture("mob_head", "zombie");
  ASSERT_EQ(zombie.get_width(), 16);
  EXPECT_NEAR(head("zombie").y, RENDER_DY - 0.4976, 1e-12);
  check({
      {"renderers.blocks.Q_MobHead", "mh", Dyn(), Dyn(), nullptr, [] { return std::vector<QuadWrite>{head("default")}; }},
      {"renderers.blocks.Q_MobHead", "mh", Dyn("zombie"), Dyn(), nullptr, [] { return std::vector<QuadWrite>{head("zombie")}; }},
      {"renderers.blocks.Q_MobHead", "mh", Dyn("creeper"), Dyn(2), nullptr,
       [] { return std::vector<QuadWrite>{head("creeper", true)}; }},
      {"renderers.blocks.Q_MobHead", "mh", Dyn("skeleton"), Dyn("2"), nullptr,
       [] { return std::vector<QuadWrite>{head("skeleton", true)}; }},
      {"renderers.blocks.Q_MobHead", "mh", Dyn("skeleton"), Dyn(1), nullptr, [] { return std::vector<QuadWrite>{head("skeleton")}; }},
  });
  // An item is never mirrored; extras that are not a record are the default head.
  struct ItemCase {
    Dyn extras;
    const char* shows;
  };
  for (const ItemCase& c : std::vector<ItemCase>{{typed("creeper"), "creeper"},
                                                 {Dyn::map(), "default"},
                                                 {Dyn(), "default"},
                                                 {Dyn(5), "default"},
                                                 {Dyn("zombie"), "default"}}) {
    quorant::Ref<RecordingPool> pool;
    auto r = itemHead(headItem(c.extras), pool);
    ASSERT_EQ(pool->writes.size(), 1u) << c.extras.toString();
    EXPECT_EQ(pool->writes[0], head(c.shows)) << c.extras.toString();
  }
}

TEST_F(MobHeadTest, TheDragonHeadAndItsPoweredJaw) {
  quorant::Ref<varnel::Q_Base> kept;
  const StateCase dragon{"renderers.blocks.Q_MobHead", "mh", Dyn("enderdragon"), Dyn(), nullptr, nullptr};
  std::vector<QuadWrite> w = draw(dragon, &kept);
  auto& r = dynamic_cast<varnel::Q_MobHead&>(*kept);
  ASSERT_EQ(r.quadPositions.size(), 3u);
  EXPECT_TRUE(r.hasFrameEvent);
  ASSERT_EQ(w.size(), 3u);
  const quorant::Rectangle base = Textures::getTexture("mob_head", "enderdragon_base");
  EXPECT_EQ(w[0], (QuadWrite{r.quadPositions[0], RENDER_DX - 0.125, RENDER_DY, base.x, base.y, base.get_width(),
                             base.get_height(), 2, 1, {}, {}}));
  EXPECT_EQ(w[2].x, RENDER_DX - 0.125);
  EXPECT_EQ(w[2].w, 1);
  // Powered with 16 from below: 2 phase units a frame; after the power the jaw runs on to the
  // nearer end and rests.
  world->setFG(RENDER_CELL_X, RENDER_CELL_Y - 1, "r");
  world->hasSignal.set(RENDER_CELL_X, RENDER_CELL_Y - 1, Dyn::array({Dyn(16), Dyn(0)}));
  const int32_t signal = world->getSignal(RENDER_CELL_X, RENDER_CELL_Y - 1);
  ASSERT_GT(signal, 0);
  for (int i = 0; i < 10; ++i) r.update();
  EXPECT_DOUBLE_EQ(r.dragonMPosition, 10 * signal * 0.125);
  world->hasSignal.remove(RENDER_CELL_X, RENDER_CELL_Y - 1);
  r.dragonMPosition = 20;
  for (int i = 0; i < 38; ++i) r.update();
  EXPECT_DOUBLE_EQ(r.dragonMPosition, 1);
  r.update();
  r.update();
  EXPECT_DOUBLE_EQ(r.dragonMPosition, 0.5);  // below 1: at rest from here on
  r.update();
  EXPECT_DOUBLE_EQ(r.dragonMPosition, 0.5);
  r.dragonMPosition = 30;
  for (int i = 0; i < 40; ++i) r.update();
  EXPECT_DOUBLE_EQ(r.dragonMPosition, 0);
  // Wide open at phase 25: the jaw turned by 15 degrees about the point (0.75, 0.875) of its square.
  auto turn = [&r] {
    quorant::Vector3 b(0, 1, 0);
    r.jawMatrix.apply(b);
    const double px = 0.75 + RENDER_DX - 0.125, py = 0.875 + RENDER_DY;
    return std::atan2(b.y - py, b.x - px) - std::atan2(0.125, -0.75);
  };
  r.worldLocation.reset();  // as worn: the jaw goes where it is told
  r.updateMouth(0);
  EXPECT_NEAR(turn(), 0, 1e-9);
  r.updateMouth(0.5);
  EXPECT_NEAR(std::fabs(turn()), 3.141592653589793 / 12, 1e-9);
  // An item view changing from a zombie to a dragon head gives back one quad and takes three.
  quorant::Ref<RecordingPool> pool;
  auto item = itemHead(headItem(typed("zombie")), pool);
  ASSERT_EQ(item->quadPositions.size(), 1u);
  item->fromItem(headItem(typed("enderdragon")));
  EXPECT_TRUE(item->quadPositions.empty());
  item->update();
  EXPECT_EQ(item->quadPositions.size(), 3u);
}

TEST_F(MobHeadTest, PlayerHeadsComeFromTheirSkins) {
  const quorant::Ref<quorant::Image> quibbet = quorant::AssetManager::getImage(varnel::SkinLoader::DEFAULT_SKIN_IMAGE);
  ASSERT_TRUE(quibbet && quibbet->data);
  SkinDatabase db;
  db.put("quibbet", pngOf(*quibbet->data));
  quorant::Ref<RecordingPool> pool1, pool2, pool3;
  auto a = itemHead(headItem(typed("quibbet")), pool1);
  auto b = itemHead(headItem(typed("quibbet")), pool2);
  EXPECT_EQ(pool1->writes.back(), head("default"));
  // Two requests, one download: the first hears when it ends, the second waits at the skins step.
  ASSERT_EQ(game->skins.skinLoadingCallbacks.get("quibbet").get(varnel::WorldSkins::SUCCESS).size(), 1u);
  pool1->clearRecord();
  ASSERT_TRUE(deliverReplies());
  ASSERT_TRUE(Textures::hasTexture("mob_head", "quibbet"));
  EXPECT_EQ(a->variation, "quibbet");
  // Drawn in place at once, 16 x 9 of the skin: 0.8424 high.
  ASSERT_EQ(pool1->writes.size(), 1u);
  EXPECT_NEAR(pool1->writes[0].h, 0.8424, 1e-9);
  EXPECT_EQ(pool1->writes[0].slot, a->quadPositions[0]);
  EXPECT_EQ(b->variation, "default");
  answerSkins();
  EXPECT_TRUE(game->skins.skinLoadingCallbacks.get("quibbet").isNull());
  EXPECT_EQ(b->variation, "quibbet");
  EXPECT_EQ(pool1->writes.size(), 1u);
  // Now in the atlas: a new head shows it at once, without a fetch.
  auto c = itemHead(headItem(typed("quibbet")), pool3);
  EXPECT_EQ(c->variation, "quibbet");
  EXPECT_EQ(db.targets(), std::vector<std::string>{"/1/skins/quibbet.png"});

  // A name the database does not have: the default head, with no error.
  quorant::Ref<RecordingPool> pool4;
  auto d = itemHead(headItem(typed("somebody")), pool4);
  ASSERT_TRUE(deliverReplies());
  answerSkins();
  EXPECT_EQ(d->variation, "default");
  EXPECT_FALSE(Textures::hasTexture("mob_head", "somebody"));

  // An answer after the head is gone touches nothing (the sanitizers watch).
  db.put("late", pngOf(*quibbet->data));
  quorant::Ref<RecordingPool> pool5;
  {
    auto gone = itemHead(headItem(typed("late")), pool5);
    gone->destroy();
  }
  ASSERT_TRUE(deliverReplies());
  answerSkins();
}

TEST_F(MobHeadTest, TheHeadRectangleOfASkin) {
  struct Case {
    int firstRow;  // -1: no pixel at all
    double y;
  };
  for (const Case& c : std::vector<Case>{{0, 0}, {3, 0}, {4, 2}, {5, 3}, {10, 6}, {20, 13}, {-1, 14}}) {
    quorant::Image image(272, 22);
    image.fromData(quorant::makeRef<quorant::ImageData>(272, 22));
    if (c.firstRow >= 0) image.data->setPixel32(7, c.firstRow, 0xFF112233u);
    image.data->setPixel32(20, 0, 0xFF112233u);  // outside the first frame: not read
    image.data->setPixel32(3, 21, 0xFF112233u);  // the last row: not read
    const quorant::Rectangle r = varnel::SkinLoader::getMobHeadRect(image);
    EXPECT_EQ((std::vector<double>{r.x, r.y, r.get_width(), r.get_height()}), (std::vector<double>{0, c.y, 16, 9}))
        << c.firstRow;
  }
  // A faint pixel (alpha 16) does not count.
  quorant::Image faint(272, 22);
  faint.fromData(quorant::makeRef<quorant::ImageData>(272, 22));
  faint.data->setPixel32(1, 1, 0x10FFFFFFu);
  faint.data->setPixel32(1, 8, 0x11FFFFFFu);
  EXPECT_EQ(varnel::SkinLoader::getMobHeadRect(faint).y, 5);
}

}  // namespace
}  // namespace varnel_test
