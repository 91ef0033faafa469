// The shared skin texture: where slots lie, what a request gets when all are taken, which slot a
// new id takes over, loads that end after their slot went, redraws, the ticks of each kind of
// owner, and the texture as a drawer reads it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../../quorant/DrawTestHelpers.hpp"
#include "quorant/GLContext.hpp"
#include "skins/Skin.hpp"
#include "skins/SkinTextureManager.hpp"
#include "src/app/GameFixture.hpp"
#include "src/skins/SkinTestSupport.hpp"

namespace varnel_test {
namespace {

using varnel::SkinSlot;
using varnel::SkinTextureManager;

std::vector<double> rectOf(const SkinSlot& s) { return {s.rect.x, s.rect.y, s.rect.get_width(), s.rect.get_height()}; }

// The slots' texture on the fake platform: ticks of the application or of a world screen.
class SkinSlotsTest : public GameFixture {
 protected:
  void TearDown() override {
    quorant::Web::reset();
    platform::MainThread::reset();
    GameFixture::TearDown();
  }
  // Fills every slot with a picture, ids "s0" to "s91", at the current tick.
  void fillAll(SkinTextureManager& m) {
    for (int i = 0; i < SkinTextureManager::SLOT_COUNT; ++i) m.getTextureSlot("s" + std::to_string(i), picture.get());
  }
  // Asks again for every slot but these, at the current tick.
  void refreshAllBut(SkinTextureManager& m, std::vector<int> skipped) {
    for (int i = 0; i < SkinTextureManager::SLOT_COUNT; ++i)
      if (std::find(skipped.begin(), skipped.end(), i) == skipped.end()) m.getTextureSlot("s" + std::to_string(i));
  }
  quorant::Ref<quorant::Image> picture = skinPicture(0xFF445566u, 0xFF0000FFu);
};

TEST_F(SkinSlotsTest, SlotsFillTwoColumnsTopToBottom) {
  SkinTextureManager m(nullptr);
  ASSERT_EQ(m.skinTexture->width, 810u);
  ASSERT_EQ(m.skinTexture->height, 1012u);
  std::vector<std::vector<double>> rects;
  for (int i = 0; i < SkinTextureManager::SLOT_COUNT; ++i)
    rects.push_back(rectOf(m.getTextureSlot("s" + std::to_string(i), picture.get())));
  EXPECT_EQ(rects[0], (std::vector<double>{0, 0, 272, 22}));
  EXPECT_EQ(rects[1], (std::vector<double>{0, 22, 272, 22}));
  EXPECT_EQ(rects[45], (std::vector<double>{0, 990, 272, 22}));
  EXPECT_EQ(rects[46], (std::vector<double>{272, 0, 272, 22}));
  EXPECT_EQ(rects[91], (std::vector<double>{272, 990, 272, 22}));
  EXPECT_TRUE(m.unusedSlots.empty());
  // A filled slot holds the picture where drawers clip it, top row first; it is not "loaded".
  const SkinSlot& s = m.getTextureSlot("s47");
  EXPECT_EQ(m.skinTexture->data->getPixel32(s.rect.x + 3, s.rect.y + 5), 0xFF0000FFu);
  EXPECT_EQ(m.skinTexture->data->getPixel32(s.rect.x + 4, s.rect.y + 5), 0xFF445566u);
  EXPECT_FALSE(s.loaded);
  EXPECT_EQ(m.skinTexture->data->getPixel32(600, 10), 0u);  // right of the second column
  EXPECT_TRUE(m.slotIDExists("s91"));
  EXPECT_FALSE(m.slotIDExists("s92"));
}

TEST_F(SkinSlotsTest, ANewIdTakesAFailedOrOldSlotOrGetsTheBlankSlot) {
  varnel::Game::set_fps(50);
  SkinTextureManager m(nullptr);
  app->tick = 1000;
  fillAll(m);
  // All asked for in this tick: nothing can be had, and nothing changes.
  const SkinSlot& none = m.getTextureSlot("new", picture.get());
  EXPECT_EQ(&none, &SkinTextureManager::blankSlot);
  EXPECT_EQ(none.slotID, "-1");
  EXPECT_EQ(rectOf(none), (std::vector<double>{0, 0, 0, 0}));
  EXPECT_TRUE(none.loaded);
  EXPECT_EQ(none.tickUpdated, -1);
  EXPECT_FALSE(m.slotIDExists("new"));
  app->tick = 1001;  // one tick on: the previous tick's requests still hold
  EXPECT_EQ(&m.getTextureSlot("new"), &SkinTextureManager::blankSlot);

  struct Case {
    const char* what;
    std::vector<std::pair<int, uint32_t>> lastAsked;  // slot, tick; the rest asked at 2000
    int taken;                                        // -1: the blank slot
  } cases[] = {
      // Past fps x 10 (500) ticks it goes at once, even with an older one later in the walk.
      {"older than 500 first", {{10, 1400}, {20, 1100}}, 10},
      {"exactly 500 is not too old", {{10, 1500}, {20, 1499}}, 20},
      {"the least recent otherwise", {{10, 1700}, {20, 1600}, {30, 1600}}, 20},
      {"the previous tick is kept", {{10, 1999}}, -1},
      {"two ticks back is not", {{10, 1998}}, 10},
  };
  for (const Case& c : cases) {
    SkinTextureManager fresh(nullptr);
    app->tick = 0;
    fillAll(fresh);
    std::vector<int> skipped;
    for (auto [slot, tick] : c.lastAsked) {
      app->tick = tick;
      fresh.getTextureSlot("s" + std::to_string(slot));
      skipped.push_back(slot);
    }
    app->tick = 2000;
    refreshAllBut(fresh, skipped);
    const SkinSlot& got = fresh.getTextureSlot("new", picture.get());
    if (c.taken < 0) {
      EXPECT_EQ(&got, &SkinTextureManager::blankSlot) << c.what;
      continue;
    }
    EXPECT_EQ(&got, &fresh.slots[static_cast<size_t>(c.taken)]) << c.what;
    EXPECT_EQ(got.slotID, "new") << c.what;
    EXPECT_EQ(got.tickUpdated, 2000) << c.what;
    EXPECT_FALSE(fresh.slotIDExists("s" + std::to_string(c.taken))) << c.what;
  }

  // A failed slot goes to the next new id even when it was asked for in this very tick: no site
  // address, so a load by id fails at once.
  SkinTextureManager withFailure(nullptr);
  app->tick = 3000;
  for (int i = 0; i < 91; ++i) withFailure.getTextureSlot("s" + std::to_string(i), picture.get());
  const SkinSlot& failed = withFailure.getTextureSlot("nobody");
  EXPECT_TRUE(failed.loaded && failed.failed);
  const SkinSlot& next = withFailure.getTextureSlot("somebody", picture.get());
  EXPECT_EQ(&next, &failed);
  EXPECT_FALSE(next.loaded || next.failed);
  EXPECT_EQ(withFailure.skinTexture->data->getPixel32(next.rect.x + 3, next.rect.y + 5), 0xFF0000FFu);
}

TEST_F(SkinSlotsTest, ALoadThatEndsAfterItsSlotWentIsDropped) {
  SkinDatabase db;
  db.put("late", pngOf(*skinPicture(0xFF00FF00u, 0xFFFF0000u)->data), 300);
  db.put("prompt", pngOf(*skinPicture(0xFF00FF00u, 0xFFFF0000u)->data));
  SkinTextureManager m(nullptr);
  app->tick = 0;
  const SkinSlot& prompt = m.getTextureSlot("prompt");
  const SkinSlot& late = m.getTextureSlot("late");
  EXPECT_FALSE(late.loaded);
  for (int i = 2; i < 92; ++i) m.getTextureSlot("s" + std::to_string(i), picture.get());
  // While "late" is on its way, its slot goes to another id.
  app->tick = 600;
  refreshAllBut(m, {0, 1});
  m.getTextureSlot("prompt");
  const SkinSlot& other = m.getTextureSlot("other", skinPicture(0xFF123456u).get());
  ASSERT_EQ(&other, &late);
  ASSERT_TRUE(deliverReplies());
  EXPECT_TRUE(prompt.loaded && !prompt.failed);
  EXPECT_EQ(m.skinTexture->data->getPixel32(prompt.rect.x + 3, prompt.rect.y + 5), 0xFFFF0000u);
  EXPECT_EQ(other.slotID, "other");
  EXPECT_FALSE(other.loaded || other.failed);
  EXPECT_EQ(m.skinTexture->data->getPixel32(other.rect.x + 4, other.rect.y + 5), 0xFF123456u);
  std::vector<std::string> targets = db.targets();
  std::sort(targets.begin(), targets.end());
  EXPECT_EQ(targets, (std::vector<std::string>{"/1/skins/late.png", "/1/skins/prompt.png"}));
}

TEST_F(SkinSlotsTest, OnlyUpdateTextureSlotRedrawsAHeldSlot) {
  SkinTextureManager m(nullptr);
  const SkinSlot& s = m.getTextureSlot("7", picture.get());
  auto at = [&] { return m.skinTexture->data->getPixel32(s.rect.x + 3, s.rect.y + 5); };
  auto changed = skinPicture(0u, 0x80FFFFFFu);
  m.getTextureSlot("7", changed.get());
  EXPECT_EQ(at(), 0xFF0000FFu);
  m.updateTextureSlot(s, *changed);
  EXPECT_EQ(at(), 0x80FFFFFFu);
  EXPECT_EQ(m.skinTexture->data->getPixel32(s.rect.x + 4, s.rect.y + 5), 0u);  // replaced, not blended
  // A record whose id no longer holds the slot draws nothing.
  SkinSlot stale = s;
  stale.slotID = "gone";
  m.updateTextureSlot(stale, *picture);
  EXPECT_EQ(at(), 0x80FFFFFFu);
}

TEST_F(SkinSlotsTest, AWorldScreensSlotsCountWorldTicks) {
  SkinTextureManager& m = *game->skins.spawnskinTextureManager;
  EXPECT_EQ(m.game, game.get());
  world->tick = 700;
  app->tick = 5;
  EXPECT_EQ(m.getTextureSlot("a", picture.get()).tickUpdated, 700);
  // The world tick stands still while the screen is paused, and with it every slot's age.
  open();
  game->set_pawsed(true);
  frame(3);
  EXPECT_EQ(world->tick, 700);
  EXPECT_EQ(m.getTextureSlot("a").tickUpdated, 700);
  SkinTextureManager menus(nullptr);
  EXPECT_EQ(menus.getTextureSlot("a", picture.get()).tickUpdated, static_cast<int64_t>(app->tick));
}

// The slots' texture on a real context: what a drawer binds shows each slot upright at its rect,
// after the first upload and after later changes of single slots.
class SkinSlotPictures : public RealGLTest {};

TEST_F(SkinSlotPictures, TheTextureShowsEachSlotUprightAtItsRect) {
  SkinTextureManager m(nullptr);
  auto textureAt = [&](double x, double y) {
    m.skinTexture->getTextureBuffer();
    auto view = quorant::makeRef<quorant::Image>();
    view->fromGLTexture(810, 1012, m.skinTexture->textureLocation);
    return view->getPixel32(x, y);
  };
  auto mark = [](uint32_t c) {
    auto p = skinPicture(0xFF000000u | c, 0xFFFFFFFFu);
    p->data->setPixel32(0, 0, 0xFFFF0000u);  // the top-left corner of the picture
    return p;
  };
  std::vector<const SkinSlot*> held;
  for (int i = 0; i < 50; ++i) held.push_back(&m.getTextureSlot("s" + std::to_string(i), mark(0x10 + i).get()));
  for (int i : {0, 1, 45, 46, 49}) {
    const SkinSlot& s = *held[static_cast<size_t>(i)];
    EXPECT_EQ(textureAt(s.rect.x, s.rect.y), 0xFFFF0000u) << i;
    EXPECT_EQ(textureAt(s.rect.x + 3, s.rect.y + 5), 0xFFFFFFFFu) << i;
    EXPECT_EQ(textureAt(s.rect.x + 271, s.rect.y + 21), 0xFF000000u | (0x10 + i)) << i;
  }
  // Later changes go up a slot's rows at a time, and show.
  gl.gl().resetCounts();
  m.updateTextureSlot(*held[46], *mark(0xABCDEF));
  m.updateTextureSlot(*held[1], *mark(0x123456));
  EXPECT_EQ(textureAt(272 + 100, 10), 0xFFABCDEFu);
  EXPECT_EQ(textureAt(100, 22 + 10), 0xFF123456u);
  EXPECT_EQ(textureAt(100, 10), 0xFF000010u);
  EXPECT_EQ(gl.gl().calls(quorant::GLCall::TEX_SUB_IMAGE_2D), 1u);  // rows 0 to 43, both slots
  EXPECT_EQ(gl.gl().calls(quorant::GLCall::TEX_IMAGE_2D), 0u);
}

}  // namespace
}  // namespace varnel_test
