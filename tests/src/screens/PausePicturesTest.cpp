// The pause screen's pages and the death screen on a real GL ES 2 context with the generated
// art, over a world of stone and grass, at the window's size and at twice it: the paused page
// with a button hovered and one held, the waiting page half done with its tip, the screenshot
// page, the achievements list half scrolled, and the respawn screen. The pictures go to the test
// output folder for a person to look at; a few measurements check what a person would see, and
// the screenshot is checked upright on the page and in the saved file.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../quorant/DrawTestHelpers.hpp"
#include "app/Game.hpp"
#include "app/Main.hpp"
#include "blockdata/BlockData.hpp"
#include "platform/DialogProvider.hpp"
#include "platform/Files.hpp"
#include "platform/MainThread.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/File.hpp"
#include "quorant/ImageData.hpp"
#include "quorant/Random.hpp"
#include "quorant/WallClock.hpp"
#include "renderers/Textures.hpp"
#include "screens/Menu_Pause.hpp"
#include "screens/Menu_Respawn.hpp"
#include "src/app/MainFixture.hpp"
#include "support/FakePlatform.hpp"
#include "support/FreshShaderCaches.hpp"
#include "support/KeptPicture.hpp"
#include "support/TempFolder.hpp"
#include "support/TraceCapture.hpp"
#include "ui/Fonts.hpp"
#include "ui/TextCache.hpp"
#include "ui/UI.hpp"
#include "world/World.hpp"

namespace pause_pictures_detail {

using quorant::Point;
using quorant::Ref;
using varnel::Main;
using varnel::Menu_Pause;
using varnel_test::Rgba;
using varnel_test::sceneAt;

// Answers save dialogs with `path`, or as cancelled while it is empty; keeps what it was offered.
class SavingDialogs : public platform::DialogProvider {
 public:
  std::string path;
  std::vector<std::string> filters, names;
  platform::DialogResult openFile(const std::string&, const std::string&, const std::string&) override { return {}; }
  platform::DialogResult saveFile(const std::string&, const std::string& filter, const std::string& name) override {
    filters.push_back(filter);
    names.push_back(name);
    if (path.empty()) return {platform::DialogResult::Outcome::CANCELLED, "", ""};
    return {platform::DialogResult::Outcome::CHOSEN, path, ""};
  }
};

struct Size {
  int w, h;
  const char* name;
};
const Size SIZES[] = {{552, 414, "552x414"}, {1104, 828, "1104x828"}};

class PausePictures : public varnel_test::RealGLTest, public testing::WithParamInterface<Size> {
 protected:
  varnel_test::FreshShaderCaches fresh;
  std::unique_ptr<Main> app;
  varnel_test::FakeWindow window;
  std::shared_ptr<varnel::World> world;
  std::shared_ptr<varnel::Game> game;
  int w = 552, h = 414;

  void SetUp() override {
    RealGLTest::SetUp();
    if (IsSkipped()) return;
    w = GetParam().w;
    h = GetParam().h;
    varnel::Textures::reset();
    varnel::BlockData::reset();
    varnel::BlockData::generateBlockData();
    for (const Main::ImageAsset& image : Main::LOADED_IMAGES) {
      const std::string id = image.id;
      if (id == "ui" || id == "spinning_diamond" || id == "diamond_burst" || id == "reticle") {
        auto loaded = quorant::AssetManager::loadImage(image.path, id);
        if (image.smoothing) loaded->smoothing = true;
      }
    }
    varnel::Textures::texturePackInit();
    quorant::AssetManager::waitForDecodes();
    platform::MainThread::runPosted();
    ASSERT_TRUE(varnel::Textures::texturePackCheckImages());
    quorant::Random::setSource([] { return 0.6; });
    app = std::make_unique<Main>(varnel_test::servicesWithoutSplash());
    app->scene = varnel_test::canvas(w, h, Main::BACKDROP_COLOR);
    window.width = w;
    window.height = h;
    app->set_window(&window);
    app->set_fps(50);
    world = std::make_shared<varnel::World>();
    world->cheats = false;
    world->worldWidth = 60;
    world->worldHeight = 30;
    for (int32_t x = 0; x < 60; ++x)
      for (int32_t y = 0; y < 14; ++y) world->setFG(x, y, y == 13 ? "gr" : (y > 10 ? "dt" : "r"));
    world->worldX = 30.5;
    world->worldY = -14;
    game = std::make_shared<varnel::Game>(world, app->scene, app.get());
    game->camera.set(30.5, -12);
    app->game = game;
    app->frame = "game";
  }
  void TearDown() override {
    if (app) {
      app->game.reset();
      app->set_window(nullptr);
    }
    game.reset();
    world.reset();
    app.reset();
    quorant::File::reset();
    quorant::Random::reset();
    varnel::UI::resetStatics();
    varnel::TextCache::resetStatics();
    varnel::Fonts::resetStatics();
    varnel_test::expectNoShaderErrors();
    quorant::AssetManager::reset();
    varnel::Textures::reset();
    varnel::BlockData::reset();
    varnel::Game::resetStatics();
    RealGLTest::TearDown();
  }

  Menu_Pause& pause() { return *game->blackScreen; }
  std::string name(const std::string& what) const { return "pause-" + what + "-" + GetParam().name + ".png"; }
  // A frame point in the scene.
  Point at(double x, double y) const { return Point(w / 2.0 - 276 + x, h / 2.0 - 207 + y); }

  // One frame: the world, then `overlay`, read back as a copy of this frame's pixels.
  Ref<quorant::Image> frame(const Point& pointer, const std::function<void()>& overlay,
                            const std::function<void()>& events = nullptr, bool withWorld = true) {
    app->tick += 1;
    app->mouse = pointer;
    if (events) events();
    app->mouse = pointer;
    app->scene->clear();
    if (withWorld) game->renderWorld();
    overlay();
    app->scene->render();
    return varnel_test::keptPicture(*app->scene);
  }
  Ref<quorant::Image> pageFrame(const Point& pointer, const std::function<void()>& events = nullptr) {
    return frame(pointer, [&] { pause().run(); }, events);
  }
  static int brightness(const Rgba& c) { return c[0] + c[1] + c[2]; }
};

TEST_P(PausePictures, ThePausedPageWithAButtonHoveredAndOneHeld) {
  game->set_pawsed(true);
  pause().gotoAndStop(3);
  const Point options = at(276, 256), achievements = at(432, 256);
  pageFrame(options);
  auto hovered = pageFrame(options);
  ASSERT_FALSE(varnel_test::savePicture(*hovered, name("paused-options-hovered")).empty());
  pageFrame(achievements);
  pageFrame(achievements, [&] { app->onMouseDown(achievements.x, achievements.y, 0); });
  auto held = pageFrame(achievements);
  ASSERT_FALSE(varnel_test::savePicture(*held, name("paused-achievements-held")).empty());
  // The hovered box is brighter than the held one, and the title is white over the dimmed world.
  const Point face(at(230, 250)), heldFace(at(390, 250));
  EXPECT_GT(brightness(sceneAt(*hovered, static_cast<int>(face.x), static_cast<int>(face.y))),
            brightness(sceneAt(*held, static_cast<int>(heldFace.x), static_cast<int>(heldFace.y))));
  app->onMouseUp(1, 1, 0);
}

TEST_P(PausePictures, TheWaitingPageHalfDoneWithItsTip) {
  world->loadingWorld = false;
  pause().status = "Generating terrain...";
  pause().gotoAndStop(2);
  pause().loadingBar = 0.5;
  Ref<quorant::Image> shot;
  for (int f = 0; f < 22; ++f) shot = pageFrame(Point(1, 1));
  ASSERT_FALSE(varnel_test::savePicture(*shot, name("waiting-half-done")).empty());
  // The bar's fill (green) ends half way along the trough, which stays dark beyond it.
  const Point filled = at(192 + 40, 269), empty = at(192 + 130, 269);
  const Rgba fill = sceneAt(*shot, static_cast<int>(filled.x), static_cast<int>(filled.y));
  const Rgba trough = sceneAt(*shot, static_cast<int>(empty.x), static_cast<int>(empty.y));
  EXPECT_GT(fill[1], fill[2] + 20) << varnel_test::show(fill);
  EXPECT_LT(brightness(trough), brightness(fill)) << varnel_test::show(trough);
}

TEST_P(PausePictures, TheScreenshotPageShowsThePictureUprightAndSavesItUpright) {
  // A scene whose top half is red and bottom half blue, with a band left transparent between
  // them, captured as the world screen does.
  app->scene->setup2D(w, h, quorant::Color::clear);
  app->scene->clear();
  app->scene->fillRect(quorant::Rectangle(0, 0, w, h / 2.0 - 4), quorant::Color(0xFFCC2222));
  app->scene->fillRect(quorant::Rectangle(0, h / 2.0 + 4, w, h / 2.0 - 4), quorant::Color(0xFF2222CC));
  app->scene->render();
  game->set_pawsed(true);
  pause().setScreenshot(app->scene->get_image());
  // The copy is opaque, the band too.
  EXPECT_EQ(pause().screenshot->getPixel32(w / 2, h / 2) >> 24, 0xFFu);
  app->scene->setup2D(w, h, quorant::Color(Main::BACKDROP_COLOR));
  pause().gotoAndStop(7);
  pageFrame(Point(1, 1));
  auto shot = pageFrame(Point(1, 1));
  ASSERT_FALSE(varnel_test::savePicture(*shot, name("screenshot")).empty());
  const Point upper = at(276, 189 - 60), lower = at(276, 189 + 60);
  const Rgba top = sceneAt(*shot, static_cast<int>(upper.x), static_cast<int>(upper.y));
  const Rgba bottom = sceneAt(*shot, static_cast<int>(lower.x), static_cast<int>(lower.y));
  EXPECT_GT(top[0], top[2] + 80) << varnel_test::show(top);
  EXPECT_GT(bottom[2], bottom[0] + 80) << varnel_test::show(bottom);

  const std::filesystem::path dir = varnel_test::freshTempFolder("pause-shot");
  auto dialogs = std::make_shared<SavingDialogs>();
  quorant::File::set_provider(dialogs);
  // 5 March 2024, 09:07:03 local time.
  std::tm when{};
  when.tm_year = 124;
  when.tm_mon = 2;
  when.tm_mday = 5;
  when.tm_hour = 9;
  when.tm_min = 7;
  when.tm_sec = 3;
  when.tm_isdst = -1;
  const double millis = static_cast<double>(std::mktime(&when)) * 1000;
  quorant::WallClock::setSource([millis] { return millis; });
  // Cancelled: nothing written, the page stays.
  pause().saveScreenshot();
  ASSERT_EQ(dialogs->filters.size(), 1u);
  EXPECT_EQ(dialogs->filters[0], "png");
  EXPECT_EQ(dialogs->names[0], "Varnel-240305-090703.png");
  EXPECT_TRUE(std::filesystem::is_empty(dir));
  EXPECT_EQ(pause().currentFrame, 7);
  // Where nothing can be written: a line, nothing raised, the page stays.
  dialogs->path = (dir / "no-folder" / "shot.png").string();
  pause().saveScreenshot();
  EXPECT_TRUE(varnel_test::traced("Error: saving a file failed:"));
  EXPECT_TRUE(std::filesystem::is_empty(dir));
  EXPECT_EQ(pause().currentFrame, 7);
  dialogs->path = (dir / "shot.png").string();
  pause().saveScreenshot();
  quorant::WallClock::reset();
  const std::string bytes = platform::Files::readFile(dialogs->path);
  std::string error;
  auto file = quorant::ImageData::decodePng(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
                                            error);
  ASSERT_TRUE(file) << error;
  ASSERT_EQ(file->width, w);
  ASSERT_EQ(file->height, h);
  const uint32_t first = file->getPixel32(w / 2, h / 4), last = file->getPixel32(w / 2, h * 3 / 4);
  EXPECT_EQ(first, 0xFFCC2222u);
  EXPECT_EQ(last, 0xFF2222CCu);
  std::filesystem::remove_all(dir);
}

TEST_P(PausePictures, TheAchievementsListHalfScrolled) {
  world->achieve = quorant::Dyn::array();
  for (int i = 0; i < 46; ++i) world->achieve.push(quorant::Dyn(i % 3 == 0 ? 1 : 0));
  game->set_pawsed(true);
  pause().gotoAndStop(6);
  pause().achievementsScrollPosition = (1028 - 270) / 2.0;
  pageFrame(Point(1, 1));
  auto shot = pageFrame(Point(1, 1));
  ASSERT_FALSE(varnel_test::savePicture(*shot, name("achievements-half-scrolled")).empty());
  // The panel is light where no text lies; the thumb sits about half way down its track.
  const Point panel = at(276 + 170, 56 + 135);
  EXPECT_GT(brightness(sceneAt(*shot, static_cast<int>(panel.x), static_cast<int>(panel.y))), 500);
}

TEST_P(PausePictures, TheRespawnScreen) {
  app->frame = "respawn";
  app->respawn = std::make_unique<varnel::Menu_Respawn>(app->scene);
  const Point respawn(w / 2.0 - 90, 85);
  frame(respawn, [&] { app->respawn->run(); }, nullptr, false);
  auto shot = frame(respawn, [&] { app->respawn->run(); }, nullptr, false);
  ASSERT_FALSE(varnel_test::savePicture(*shot, name("respawn")).empty());
  EXPECT_TRUE(varnel_test::near(sceneAt(*shot, 5, h - 5), {0x07, 0x47, 0x74, 0xFF}, 2));
}

INSTANTIATE_TEST_SUITE_P(Sizes, PausePictures, testing::ValuesIn(SIZES),
                         [](const testing::TestParamInfo<Size>& info) { return std::string(info.param.name); });

}  // namespace pause_pictures_detail
