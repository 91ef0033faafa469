// The game's application object on the real window: it opens as the build says and the engine's
// window scene clears the window every frame.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "app/Main.hpp"
#include "persistence/GlobalSave.hpp"
#include "platform/SdlKit.hpp"
#include "quorant/ExitListeners.hpp"
#include "quorant/LocalStorage.hpp"
#include "quorant/Scene.hpp"

namespace {

class TenFrames : public varnel::Main {
 public:
  std::array<uint8_t, 4> pixel{};
  int32_t fpsInLoop = 0;
  void loop() override {
    Main::loop();
    fpsInLoop = get_fps();
    gl->readPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    if (tick == 9) get_window()->close();
  }
};

TEST(Main, OpensTheWindowAndItsWindowSceneClearsIt) {
  platform::WindowAttributes a = varnel::Main::windowAttributes();
  EXPECT_EQ(a.title, "Varnel");
  EXPECT_EQ(a.width, 552);
  EXPECT_EQ(a.height, 414);
  EXPECT_EQ(a.frameRate, 50);
  EXPECT_TRUE(a.resizable);
  EXPECT_FALSE(a.vsync);
  EXPECT_EQ(a.samples, 0);

  TenFrames app;
  // Start-up reads and writes the settings: keep them out of the player's folder.
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "varnel-main-window";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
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
  // What the previous frame left in the window: the window scene's opaque black.
  EXPECT_EQ(app.pixel, (std::array<uint8_t, 4>{0, 0, 0, 255}));
  EXPECT_EQ(app.internalScene->get_width(), 552);
  EXPECT_EQ(app.scene->get_height(), 414);
  EXPECT_TRUE(varnel::GlobalSave::loaded);
  EXPECT_TRUE(std::filesystem::exists(dir / "Varnel"));

  quorant::ExitListeners::reset();
  varnel::GlobalSave::reset();
  quorant::LocalStorage::setDirectory(std::nullopt);
  std::filesystem::remove_all(dir);
}

}  // namespace
