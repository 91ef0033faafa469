// The corner control of the menus and the world: its three quads and what they show, the
// speaker that mutes everything but the menu music, and the second button that closes a dialog,
// goes back a page, quits, or opens the world's pause screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "globalsave/GlobalSave.hpp"
#include "inventory/Inventory.hpp"
#include "quorant/Audio.hpp"
#include "screens/Menu_Pause.hpp"
#include "src/app/GameFixture.hpp"

namespace {

using quorant::Point;
using varnel::Main;

// The game scene's width, and points over the speaker, over the second button and away.
constexpr double VOLUME_W = 552;
const Point VOLUME_SPEAKER(VOLUME_W - 40, 10);
const Point VOLUME_SECOND(VOLUME_W - 12, 10);
const Point VOLUME_AWAY(200, 200);

class VolumeControl : public varnel_test::GameFixture {
 protected:
  void TearDown() override {
    quorant::Audio::set_masterVolume(1);
    GameFixture::TearDown();
  }
  quorant::QuadPoolEntity::Quad quad(int32_t i) { return *app->volumeAndCloseEntity->quadAt(i); }
  double offsetOf(int32_t i) {
    return app->volumeAndCloseEntity->extraValues("colorOffset")[static_cast<size_t>(i * 24)];
  }
  void pointer(Point p) { platform->mouseMove(p.x, p.y); }
  // A click whose release the next run of the control sees.
  void press(Point p) {
    pointer(p);
    platform->mouseDown(p.x, p.y);
    seePresses();
    platform->mouseUp(p.x, p.y);
  }
  // A click in the menus, over two frames.
  void clickInMenu(Point p) {
    pointer(p);
    platform->mouseDown(p.x, p.y);
    frame();
    platform->mouseUp(p.x, p.y);
    frame();
  }
  bool queued() {
    for (const auto& e : app->scene->get_renderQueue())
      if (e.get() == app->volumeAndCloseEntity.get()) return true;
    return false;
  }
  // A sound long enough to be still playing when a test looks, started.
  static std::shared_ptr<quorant::Sound> playing(const std::string& name,
                                                 quorant::AudioTag tag = quorant::AudioTag::SFX) {
    loadSound(name, 30);
    auto s = quorant::AssetManager::getSound(name + "_0");
    s->tag = tag;
    s->play();
    return s;
  }
  static bool isPlaying(const quorant::Sound& s) {
    return s.source && s.source->state() == platform::AudioSource::State::PLAYING;
  }
};

TEST_F(VolumeControl, InTheMenusTheSecondButtonClosesTheVersionDialogGoesBackOrQuits) {
  struct Case {
    int32_t versionDialog, page;
    bool dialogShowing;
    int32_t versionAfter, pageAfter;
    bool closed;
  };
  const Case cases[] = {
      {2, 3, false, 1, 3, false},  // the version dialog closes first
      {1, 3, false, 1, 1, false},  // a sub-page goes back to the title page
      {1, 1, false, 1, 1, true},   // the title page quits
      {1, 1, true, 1, 1, false},   // nothing while the modal dialog shows
      {4, 2, true, 4, 2, false},
  };
  for (const Case& c : cases) {
    app->mainMenu->versionDialogFrame = c.versionDialog;
    app->mainMenu->currentFrame = c.page;
    app->confirmationDialog->visible = c.dialogShowing;
    platform->window.closed = false;
    clickInMenu(VOLUME_SECOND);
    EXPECT_EQ(app->mainMenu->versionDialogFrame, c.versionAfter) << c.versionDialog << "/" << c.page;
    EXPECT_EQ(app->mainMenu->currentFrame, c.pageAfter) << c.versionDialog << "/" << c.page;
    EXPECT_EQ(platform->window.closed, c.closed) << c.versionDialog << "/" << c.page;
  }
}

TEST_F(VolumeControl, TheMenuQuadsShowTheSpeakerAndTheCrossWithoutAPanel) {
  pointer(VOLUME_AWAY);
  frame();
  ASSERT_TRUE(app->volumeAndCloseEntity);
  EXPECT_EQ(app->volumeAndCloseEntity->layer, 23);
  EXPECT_TRUE(app->volumeAndCloseEntity->isTransparent);
  EXPECT_EQ(app->volumeAndCloseEntity->numQuads, 3);
  EXPECT_EQ(quad(0).size.x, 0) << "no panel in the menus";
  EXPECT_EQ(quad(1).position.x, VOLUME_W - 56);
  EXPECT_EQ(quad(1).position.y, -1);
  EXPECT_EQ(quad(1).texPosition.x, 16);
  EXPECT_EQ(quad(1).size.x, 32);
  EXPECT_EQ(quad(2).position.x, VOLUME_W - 30);
  EXPECT_EQ(quad(2).texPosition.x, 32);
  EXPECT_EQ(offsetOf(1), 0);
  EXPECT_EQ(offsetOf(2), 0);

  pointer(VOLUME_SECOND);
  app->volumeAndClose();
  EXPECT_EQ(offsetOf(2), 0.2) << "hovered: lighter";
  EXPECT_EQ(offsetOf(1), 0);
  EXPECT_EQ(app->cursor, platform::MouseCursor::POINTER);
  EXPECT_EQ(app->uiHoverID, "") << "no part in the widget hover";
  pointer(Point(VOLUME_W - 29, 10));
  app->volumeAndClose();
  EXPECT_EQ(offsetOf(1), 0.2) << "the speaker's hit box ends 28 pixels in";
  pointer(Point(VOLUME_W - 40, 26));
  app->volumeAndClose();
  EXPECT_EQ(offsetOf(1), 0.2);
  pointer(Point(VOLUME_W - 40, 27));
  app->volumeAndClose();
  EXPECT_EQ(offsetOf(1), 0);
}

TEST_F(VolumeControl, MutingSilencesEverythingAndStopsTheWorldSongsButNotTheMenuMusic) {
  std::vector<std::shared_ptr<quorant::Sound>> songs;
  for (int i = 1; i <= 5; ++i) songs.push_back(playing(quorant::cat("song", i)));
  // As music, so that the menu does not start it again by itself.
  auto menuMusic = playing("mainSong", quorant::AudioTag::MUSIC);
  app->confirmationDialog->visible = true;  // the speaker works over the dialog
  clickInMenu(VOLUME_SPEAKER);
  EXPECT_TRUE(app->MUTED);
  EXPECT_EQ(quorant::Audio::get_masterVolume(), 0);
  for (auto& s : songs) EXPECT_FALSE(isPlaying(*s));
  EXPECT_TRUE(isPlaying(*menuMusic)) << "plays on at master volume 0";
  // The narrow speaker from the frame after the click on.
  EXPECT_EQ(quad(1).texSize.x, 16);
  frame();
  EXPECT_EQ(quad(1).texSize.x, 8);
  EXPECT_EQ(quad(1).size.x, 16);
  EXPECT_EQ(quad(1).size.y, 32);

  songs[0]->play();
  clickInMenu(VOLUME_SPEAKER);
  EXPECT_FALSE(app->MUTED);
  EXPECT_EQ(quorant::Audio::get_masterVolume(), 1);
  EXPECT_FALSE(isPlaying(*songs[0])) << "unmuting stops them too";
  frame();
  EXPECT_EQ(quad(1).texSize.x, 16);
  EXPECT_EQ(quad(1).size.x, 32);
}

TEST_F(VolumeControl, InTheWorldThePanelShowsAndTheSecondButtonPauses) {
  open();
  pointer(VOLUME_AWAY);
  app->volumeAndClose();
  EXPECT_EQ(quad(0).position.x, VOLUME_W - 56);
  EXPECT_EQ(quad(0).position.y, 0);
  EXPECT_EQ(quad(0).texPosition.x, 41);
  EXPECT_EQ(quad(0).texPosition.y, 208);
  EXPECT_EQ(quad(0).texSize.x, 28);
  EXPECT_EQ(quad(0).size.x, 56);
  EXPECT_EQ(quad(0).size.y, 30);
  EXPECT_EQ(quad(2).texPosition.x, 46);
  EXPECT_EQ(quad(2).texPosition.y, 112);

  pointer(VOLUME_SECOND);
  app->volumeAndClose();
  EXPECT_EQ(quad(2).texPosition.x, 62) << "the pause glyph has a hovered cell of its own";
  EXPECT_EQ(offsetOf(2), 0);
  EXPECT_EQ(app->cursor, platform::MouseCursor::POINTER);
  press(VOLUME_SECOND);
  app->volumeAndClose();
  EXPECT_TRUE(game->get_pawsed());
  EXPECT_TRUE(game->showPauseScreenOnNextFrame);
}

TEST_F(VolumeControl, WithThePauseScreenOpenNeitherButtonReacts) {
  open();
  game->blackScreen->gotoAndStop(3);
  game->set_pawsed(true);
  for (Point p : {VOLUME_SPEAKER, VOLUME_SECOND}) {
    app->cursor = platform::MouseCursor::DEFAULT;
    press(p);
    app->volumeAndClose();
    EXPECT_EQ(offsetOf(1), 0);
    EXPECT_EQ(quad(2).texPosition.x, 46);
    EXPECT_EQ(app->cursor, platform::MouseCursor::DEFAULT);
  }
  EXPECT_FALSE(app->MUTED);
  EXPECT_EQ(game->blackScreen->currentFrame, 3);
}

TEST_F(VolumeControl, WithTheInventoryOpenTheSecondButtonShowsTheCrossAndClosesIt) {
  open();
  game->inventario->gotoAndStop(2);
  pointer(VOLUME_AWAY);
  app->volumeAndClose();
  EXPECT_EQ(quad(2).texPosition.x, 32);
  EXPECT_EQ(quad(0).size.x, 56) << "the panel stays";
  pointer(VOLUME_SECOND);
  app->volumeAndClose();
  EXPECT_EQ(quad(2).texPosition.x, 32);
  EXPECT_EQ(offsetOf(2), 0.2);
  press(VOLUME_SECOND);
  app->volumeAndClose();
  // The cross closes the inventory screen and pauses nothing.
  EXPECT_EQ(game->inventario->currentFrame, 1);
  EXPECT_FALSE(game->get_pawsed());
}

TEST_F(VolumeControl, WithTheInterfaceHiddenItShowsOnlyNearTheCornerButStillWorks) {
  varnel::GlobalSave::hideGUI = true;
  pointer(VOLUME_AWAY);
  app->volumeAndClose();
  EXPECT_FALSE(queued());
  app->scene->clear();
  pointer(Point(VOLUME_W - 66, 38));
  app->volumeAndClose();
  EXPECT_TRUE(queued());
  app->scene->clear();
  pointer(Point(VOLUME_W - 67, 20));
  app->volumeAndClose();
  EXPECT_FALSE(queued());
  app->scene->clear();
  press(VOLUME_SPEAKER);
  app->volumeAndClose();
  EXPECT_TRUE(app->MUTED);
  varnel::GlobalSave::hideGUI = false;
  app->scene->clear();
  pointer(VOLUME_AWAY);
  app->volumeAndClose();
  EXPECT_TRUE(queued());
}

}  // namespace
