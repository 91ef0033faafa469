// The frame loop of the application object: the modes and their screens, the fade and its
// frame counts, the texture atlas holding frames back, the screen-space particles and medals.
#include <gtest/gtest.h>

#include "particles/Particle_Base_SS.hpp"
#include "quorant/BitmapFontEntity.hpp"
#include "quorant/InputField.hpp"
#include "quorant/Vector3.hpp"
#include "src/app/MainFixture.hpp"
#include "support/FakePlatform.hpp"
#include "ui/Fonts.hpp"

namespace {

using varnel::Main;
using varnel_test::FakePlatform;

class MainFrame : public varnel_test::MainFixture {
 protected:
  // A Main past start-up, on its first running frames, at 50 frames per second.
  Main& running() {
    Main& m = makeMain();
    platform = std::make_unique<FakePlatform>(m);
    platform->preloadComplete();
    platform->frame(4);
    EXPECT_EQ(m.quorantFrame, "run");
    EXPECT_EQ(varnel::Textures::state, varnel::TextureLoadingState::DONE);
    calls.clear();
    presences.clear();
    return m;
  }
  void TearDown() override {
    platform.reset();
    MainFixture::TearDown();
  }
  // Frames until the fade reaches `opacity`, at most `limit`.
  int framesUntil(Main& m, double opacity, int limit = 100) {
    for (int n = 1; n <= limit; ++n) {
      platform->frame();
      if (m.fadeOpacity == opacity) return n;
    }
    return -1;
  }

  std::unique_ptr<FakePlatform> platform;
};

TEST_F(MainFrame, AHalfSecondFadeIsBlackOnItsTwentyFifthFrameAndCallsBackOnTheTwentySixth) {
  Main& m = running();
  int called = 0;
  m.fadeOut(0.5, [&] { ++called; });
  EXPECT_TRUE(m.fadingOut);
  EXPECT_EQ(m.fadeDuration, 0.5);
  EXPECT_EQ(m.fadeOpacity, 0);  // a fade starts from where the opacity is
  EXPECT_EQ(framesUntil(m, 1.0), 25);
  EXPECT_EQ(called, 0);
  platform->frame();
  EXPECT_EQ(called, 1);
  platform->frame(10);
  EXPECT_EQ(called, 1);
  EXPECT_EQ(m.fadeOpacity, 1.0);  // black stays black

  // The defaults: half a second, no callback.
  m.fadeIn();
  EXPECT_EQ(m.fadeDuration, 0.5);
  EXPECT_EQ(framesUntil(m, 0.0), 25);
  EXPECT_FALSE(m.isFading());

  // From clear, a fade-in has already ended: its callback runs on its first frame.
  m.fadeIn(0.5, [&] { ++called; });
  platform->frame();
  EXPECT_EQ(called, 2);
}

TEST_F(MainFrame, ASecondFadeGoesOnFromTheCurrentOpacityAndOnlyItsCallbackRuns) {
  Main& m = running();
  std::vector<std::string> ran;
  m.fadeOut(0.5, [&] { ran.push_back("first"); });
  platform->frame(10);
  EXPECT_NEAR(m.fadeOpacity, 0.4, 1e-9);
  m.fadeOut(1.0, [&] { ran.push_back("second"); });
  platform->frame();
  EXPECT_NEAR(m.fadeOpacity, 0.42, 1e-9);
  EXPECT_EQ(framesUntil(m, 1.0), 29);
  platform->frame(2);
  EXPECT_EQ(ran, (std::vector<std::string>{"second"}));
}

TEST_F(MainFrame, ACallbackThatStartsTheNextFadeKeepsThatFadesCallback) {
  Main& m = running();
  std::vector<std::string> ran;
  m.fadeOut(0.5, [&] {
    ran.push_back("black");
    m.fadeIn(0.5, [&] { ran.push_back("clear"); });
  });
  platform->frame(26);
  EXPECT_EQ(ran, (std::vector<std::string>{"black"}));
  ASSERT_TRUE(m.fadeCallback);
  EXPECT_EQ(framesUntil(m, 0.0), 25);
  platform->frame();
  EXPECT_EQ(ran, (std::vector<std::string>{"black", "clear"}));
  platform->frame(3);
  EXPECT_EQ(ran.size(), 2u);
}

TEST_F(MainFrame, AFadeThatSwitchesTheModeShowsTheNewScreenAsTheOverlayClears) {
  Main& m = running();
  m.fadeOut(0.5, [&] {
    m.set_frame("credits");
    m.fadeIn();
  });
  platform->frame(25);
  EXPECT_EQ(m.frame, "menu");
  platform->frame();
  EXPECT_EQ(m.frame, "credits");
  EXPECT_FALSE(m.credits);  // the switch came at the end of that frame
  EXPECT_EQ(m.fadeOpacity, 1.0);
  platform->frame();
  ASSERT_TRUE(m.credits);
  EXPECT_NEAR(m.fadeOpacity, 0.96, 1e-12);
  EXPECT_EQ(framesUntil(m, 0.0), 24);

  // The overlay: one transparent quad in layer 60 over the whole game scene.
  ASSERT_TRUE(m.fadeEntity);
  EXPECT_TRUE(m.fadeEntity->isTransparent);
  EXPECT_EQ(m.fadeEntity->layer, 60);
  quorant::Vector3 low = m.fadeEntity->transform.apply(quorant::Vector3(-0.5, -0.5));
  quorant::Vector3 high = m.fadeEntity->transform.apply(quorant::Vector3(0.5, 0.5));
  EXPECT_EQ(low.x, 0);
  EXPECT_EQ(low.y, 0);
  EXPECT_EQ(high.x, 552);
  EXPECT_EQ(high.y, 414);
}

TEST_F(MainFrame, WhileTheAtlasLoadsNeitherTheScreenNorTheFadeAdvances) {
  Main& m = running();
  m.fadeOut();
  varnel::Textures::state = varnel::TextureLoadingState::LOADING_IMAGES;
  m.set_frame("respawn");
  platform->frame();
  EXPECT_EQ(m.fadeOpacity, 0);
  EXPECT_FALSE(m.respawn);
  EXPECT_EQ(varnel::Textures::state, varnel::TextureLoadingState::DONE);
  platform->frame();
  EXPECT_NEAR(m.fadeOpacity, 0.04, 1e-12);
  EXPECT_TRUE(m.respawn);
}

TEST_F(MainFrame, SetFrameSwitchesTheModeWithItsSideEffectsOnlyOnAChange) {
  Main& m = running();
  quorant::InputField field(quorant::makeRef<quorant::BitmapFontEntity>(varnel::Fonts::get_volter(), std::string("x")),
                            quorant::Point(60, 10));
  field.set_focused(true);
  m.mainMenu->mouseAnimation = 7;

  // The same mode: nothing at all.
  EXPECT_EQ(m.set_frame("menu"), "menu");
  EXPECT_TRUE(presences.empty());
  EXPECT_EQ(quorant::InputField::focus, &field);
  EXPECT_TRUE(field.get_focused());
  EXPECT_EQ(m.mainMenu->mouseAnimation, 7);

  // Leaving the menu: its pointer animation stops, no presence, and the focused text field is
  // unfocused: it no longer gets the keys and knows it, and the window's text input goes off.
  platform->frame();
  EXPECT_TRUE(platform->window.get_textInputEnabled());
  EXPECT_EQ(m.set_frame("credits"), "credits");
  EXPECT_EQ(m.frame, "credits");
  EXPECT_EQ(m.mainMenu->mouseAnimation, 0);
  EXPECT_EQ(quorant::InputField::focus, nullptr);
  EXPECT_FALSE(field.get_focused());
  EXPECT_TRUE(presences.empty());
  platform->frame();
  EXPECT_FALSE(platform->window.get_textInputEnabled());
  varnel::Menu_EnderCredits* credits = m.credits.get();
  ASSERT_NE(credits, nullptr);

  // Back in the menu: the main menu's presence. A field unfocused by the change takes focus
  // again when its owner asks.
  field.set_focused(true);
  m.set_frame("menu");
  ASSERT_EQ(presences.size(), 1u);
  EXPECT_EQ(presences[0].details, "Main menuing");
  EXPECT_EQ(quorant::InputField::focus, nullptr);
  EXPECT_FALSE(field.get_focused());
  field.set_focused(true);
  EXPECT_EQ(quorant::InputField::focus, &field);
  field.set_focused(false);
  platform->frame();

  // Each visit to the ending makes it afresh (the one left behind had finished); the death
  // screen is made once and kept.
  credits->fadeDirection = false;
  m.set_frame("credits");
  platform->frame();
  ASSERT_NE(m.credits, nullptr);
  EXPECT_TRUE(m.credits->fadeDirection) << "a fresh ending";
  m.set_frame("respawn");
  platform->frame();
  varnel::Menu_Respawn* respawn = m.respawn.get();
  ASSERT_NE(respawn, nullptr);
  m.set_frame("credits");
  m.set_frame("respawn");
  platform->frame();
  EXPECT_EQ(m.respawn.get(), respawn);

  // A world mode without a world, or an unknown mode, runs no screen and raises nothing.
  m.set_frame("game");
  platform->frame();
  m.set_frame("elsewhere");
  platform->frame();
  EXPECT_EQ(m.frame, "elsewhere");
}

TEST_F(MainFrame, ScreenSpaceParticlesMoveOnlyOnceTheirPoolExists) {
  struct Counting : varnel::Particle_Base_SS {
    int* updates;
    // Put into the map by hand, as if registered with a quad.
    Counting(int* u, Main& app) : Particle_Base_SS(0, 0, app), updates(u) { quadPosition = 0; }
    void update() override { ++*updates; }
  };
  Main& m = running();
  int updates = 0;
  // Put in place by hand: constructing a screen particle would make the pool.
  m.particles["p1"] = quorant::makeRef<Counting>(&updates, m);
  platform->frame();
  EXPECT_EQ(updates, 0);

  quorant::Ref<quorant::QuadPoolEntity> pool = m.getScreenspaceParticleEntity();
  EXPECT_EQ(m.getScreenspaceParticleEntity(), pool);
  EXPECT_TRUE(pool->isTransparent);
  EXPECT_EQ(pool->layer, 24);
  platform->frame(3);
  EXPECT_EQ(updates, 3);
}

TEST_F(MainFrame, InjectedKeysAndAReleasedMouseReachTheEngineAsRealOnes) {
  Main& m = running();
  m.onKeyDownOverride(65);
  EXPECT_EQ(m.getIsDown().count(65), 1u);
  EXPECT_EQ(m.keyDown(65), 1);
  // Released before a frame saw it: held for that frame, as a real quick key is.
  m.onKeyUpOverride(65);
  EXPECT_EQ(m.keyDown(65), 1);
  platform->frame();
  EXPECT_EQ(m.keyDown(65), 0);
  EXPECT_EQ(m.keyUp(65), 1);

  platform->mouseDown(10, 10, 0);
  platform->frame(2);
  EXPECT_GT(m.mouseDown(), 1);
  m.resetMouseDown();
  EXPECT_EQ(m.mouseDown(), 0);
  EXPECT_EQ(m.rightMouseDown(), 0);
  platform->mouseDown(10, 10, 0);
  EXPECT_EQ(m.mouseDown(), 1);
}

TEST_F(MainFrame, AMedalIsRecordedAndHandedOnOncePerRun) {
  Main& m = makeMain();
  m.unlockNewgroundsMedal("Hatch a Golden Chicken");
  m.unlockNewgroundsMedal("Scavenge 7 Items");
  m.unlockNewgroundsMedal("Hatch a Golden Chicken");
  EXPECT_EQ(medals, (std::vector<std::string>{"Hatch a Golden Chicken", "Scavenge 7 Items"}));
  EXPECT_EQ(m.ngMedalsUnlocked.size(), 2u);
  EXPECT_TRUE(m.ngMedalsUnlocked["Hatch a Golden Chicken"]);
}

}  // namespace
