// The game's application object on the real window: it opens as the build says and the engine's
// game scene, filled with the backdrop, fills the window every frame.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "app/Main.hpp"
#include "globalsave/GlobalSave.hpp"
#include "platform/SdlKit.hpp"
#include "quorant/ExitListeners.hpp"
#include "quorant/LocalStorage.hpp"
#include "quorant/Renderer.hpp"
#include "quorant/Scene.hpp"
#include "src/app/MainFixture.hpp"
#include "support/TempFolder.hpp"

namespace {

// The window's bottom-left pixel as the previous frame left it (the frame loop is between its
// draws: the window is bound again here, and the renderer told so).
std::array<uint8_t, 4> windowPixel() {
  std::array<uint8_t, 4> p{};
  quorant::GLContext* gl = quorant::Quorant::gl;
  gl->bindFramebuffer(GL_FRAMEBUFFER, 0);
  quorant::Renderer::forgetRenderTarget();
  gl->readPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
  return p;
}

// The shell alone: without the main menu, whose title page covers the backdrop.
varnel::MainServices shellServices() {
  varnel::MainServices s = varnel_test::servicesWithoutSplash();
  s.createMainMenu = nullptr;
  return s;
}

class TenFrames : public varnel::Main {
 public:
  TenFrames() : Main(shellServices()) {}
  std::array<uint8_t, 4> pixel{};
  int32_t fpsInLoop = 0;
  void loop() override {
    Main::loop();
    fpsInLoop = get_fps();
    pixel = windowPixel();
    if (tick == 9) get_window()->close();
  }
};

TEST(Main, OpensTheWindowAndShowsTheGameScenesBackdropInIt) {
  platform::WindowAttributes a = varnel::Main::windowAttributes();
  EXPECT_EQ(a.title, "Varnel");
  EXPECT_EQ(a.width, 552);
  EXPECT_EQ(a.height, 414);
  EXPECT_EQ(a.frameRate, 50);
  EXPECT_TRUE(a.resizable);
  EXPECT_FALSE(a.vsync);
  EXPECT_EQ(a.samples, 0);

  quorant::Renderer::reset();
  TenFrames app;
  // Start-up reads and writes the settings: keep them out of the player's folder.
  std::filesystem::path dir = varnel_test::freshTempFolder("main-window");
  quorant::LocalStorage::setDirectory(dir.string());
  quorant::ExitListeners::reset();
  varnel::GlobalSave::reset();
  EXPECT_EQ(varnel::Main::Instance, &app);
  EXPECT_EQ(quorant::Quorant::instance, &app);
  a.pace = false;
  platform::SdlKit kit;
  EXPECT_EQ(kit.run(app, a), 0);
  EXPECT_EQ(app.quorantFrame, "run");
  EXPECT_EQ(app.tick, 10u);
  EXPECT_EQ(app.fpsInLoop, 50);
  // What the previous frame left in the window: the backdrop 0xFF074774 of the game scene.
  EXPECT_EQ(app.pixel, (std::array<uint8_t, 4>{7, 71, 116, 255}));
  EXPECT_EQ(app.internalScene->get_width(), 552);
  EXPECT_EQ(app.scene->get_height(), 414);
  EXPECT_TRUE(varnel::GlobalSave::loaded);
  EXPECT_TRUE(std::filesystem::exists(dir / "Varnel"));

  quorant::ExitListeners::reset();
  varnel::GlobalSave::reset();
  quorant::LocalStorage::setDirectory(std::nullopt);
  std::filesystem::remove_all(dir);
}

// A fade over the menu: the window darkens through the backdrop to black.
class Fading : public varnel::Main {
 public:
  Fading() : Main(shellServices()) {}
  std::map<uint32_t, std::array<uint8_t, 4>> pixels;  // by tick: what the frame before showed
  void loop() override {
    if (tick == 2) fadeOut(0.5);
    Main::loop();
    pixels[tick] = windowPixel();
    if (tick == 28) get_window()->close();
  }
};

TEST(Main, TheFadeOverlayDarkensTheWholeGameSceneToBlack) {
  std::filesystem::path dir = varnel_test::freshTempFolder("main-fade");
  quorant::ExitListeners::reset();
  varnel::GlobalSave::reset();
  quorant::Renderer::reset();
  {
    Fading app;
    quorant::LocalStorage::setDirectory(dir.string());
    platform::WindowAttributes a = varnel::Main::windowAttributes();
    a.pace = false;
    platform::SdlKit kit;
    EXPECT_EQ(kit.run(app, a), 0);
    auto near = [](const std::array<uint8_t, 4>& p, std::array<int, 3> rgb) {
      for (int i = 0; i < 3; ++i)
        if (std::abs(p[i] - rgb[i]) > 2) return false;
      return p[3] == 255;
    };
    // The white window before the first frame; the backdrop until frame 2 starts the fade;
    // frame 14 at opacity 0.52; frame 26 black.
    EXPECT_TRUE(near(app.pixels[0], {255, 255, 255}));
    EXPECT_TRUE(near(app.pixels[2], {7, 71, 116}));
    EXPECT_TRUE(near(app.pixels[15], {3, 34, 56}));
    EXPECT_TRUE(near(app.pixels[27], {0, 0, 0}));
  }
  quorant::ExitListeners::reset();
  varnel::GlobalSave::reset();
  quorant::LocalStorage::setDirectory(std::nullopt);
  std::filesystem::remove_all(dir);
}

}  // namespace
