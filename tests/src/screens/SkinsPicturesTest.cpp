// The skins area's pages on a real GL ES 2 context with the generated art: the skins menu with
// the player's skin, a database page of four results, one result's details, the loading and
// error states, and the upload wizard's pages with their preview scenes. The pictures go to the test output folder for
// a person to look at; a few measurements check what a person would see.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "../../quorant/DrawTestHelpers.hpp"
#include "app/Main.hpp"
#include "platform/MainThread.hpp"
#include "quorant/AssetManager.hpp"
#include "renderers/Textures.hpp"
#include "screens/Menu_Settings.hpp"
#include "skins/SkinLoader.hpp"
#include "skins/SkinSearchManager.hpp"
#include "skins/SkinTextureManager.hpp"
#include "src/app/MainFixture.hpp"
#include "support/FakePlatform.hpp"
#include "support/FreshShaderCaches.hpp"
#include "support/KeptPicture.hpp"
#include "support/TraceCapture.hpp"
#include "ui/Fonts.hpp"
#include "ui/TextCache.hpp"
#include "ui/UI.hpp"

namespace {

using quorant::Dyn;
using quorant::Point;
using quorant::Ref;
using varnel::Main;
using varnel::Menu_Settings;
using varnel::SkinLoader;
using varnel::SkinSearchManager;

struct SkinsPictures : varnel_test::RealGLTest {
  varnel_test::FreshShaderCaches fresh;
  std::unique_ptr<Main> app;
  varnel_test::FakeWindow window;
  std::unique_ptr<Menu_Settings> settings;

  void SetUp() override {
    RealGLTest::SetUp();
    if (IsSkipped()) return;
    varnel::Textures::reset();
    for (const Main::ImageAsset& image : Main::LOADED_IMAGES) {
      const std::string id = image.id;
      if (id == "ui" || id == "quibbet" || id == "skin_upload_progress" || id == "mobs")
        quorant::AssetManager::loadImage(image.path, id);
    }
    // The upload previews draw blocks from the atlas.
    varnel::Textures::texturePackInit();
    quorant::AssetManager::waitForDecodes();
    platform::MainThread::runPosted();
    ASSERT_TRUE(varnel::Textures::texturePackCheckImages());
    app = std::make_unique<Main>(varnel_test::servicesWithoutSplash());
    app->scene = varnel_test::canvas(552, 414, Main::BACKDROP_COLOR);
    app->set_window(&window);
    app->set_fps(50);
    SkinLoader::loadDefault(false, *SkinLoader::frames, true);
    settings = std::make_unique<Menu_Settings>(app->scene, 5, app.get());
    settings->gotoAndStop(3);
  }
  void TearDown() override {
    settings.reset();
    varnel::UI::resetStatics();
    if (app) app->set_window(nullptr);
    app.reset();
    varnel_test::expectNoShaderErrors();
    varnel::Fonts::resetStatics();
    quorant::AssetManager::reset();
    varnel::Textures::reset();
    RealGLTest::TearDown();
  }

  Ref<quorant::Image> frame(const Point& pointer = Point(5, 5), std::optional<uint32_t> tick = std::nullopt) {
    app->tick = tick ? *tick : app->tick + 1;
    app->mouse = pointer;
    app->scene->clear();
    settings->run();
    app->scene->render();
    return varnel_test::keptPicture(*app->scene);
  }
  // The page of `count` results, each the default skin recoloured, their slots filled at once.
  void results(int count) {
    settings->run();  // the first frame makes the search manager
    SkinSearchManager& q = *settings->skinSearchManager;
    const char* names[] = {"Red Knight", "Frost Mage", "Moss Ranger", "Gold Miner"};
    const uint32_t tints[] = {0xFFCC3333, 0xFF66AAFF, 0xFF55AA44, 0xFFE0B040};
    q.currentResults = Dyn::array();
    for (int i = 0; i < count; ++i) {
      Dyn r = Dyn::map();
      r.set(SkinSearchManager::RESULT_ID, Dyn(4711 + i));
      r.set(SkinSearchManager::RESULT_NAME, Dyn(names[i]));
      r.set(SkinSearchManager::RESULT_AUTHOR, Dyn("Wren"));
      r.set(SkinSearchManager::RESULT_DATE, Dyn("Sep. 13, 2020"));
      q.currentResults.push(r);
      auto picture = SkinLoader::frames->image->clone();
      for (int32_t y = 0; y < 22; ++y)
        for (int32_t x = 0; x < 272; ++x) {
          const uint32_t p = picture->getPixel32(x, y);
          // The clothes (the bluish pixels) take the result's colour.
          if ((p >> 24) != 0 && (p & 0xFF) > ((p >> 16) & 0xFF) + 20) picture->setPixel(x, y, tints[i]);
        }
      q.viewer->getTextureSlot(quorant::cat(4711 + i), picture.get());
    }
    q.hasMorePages = true;
    settings->skinPreviewerFrame = Menu_Settings::DATABASE_LIST;
  }
  // The share of pixels of a rectangle (scene rows bottom first) that differ from `color`.
  static double differing(const quorant::Image& image, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t color) {
    int32_t n = 0;
    const int32_t height = image.data->height;
    for (int32_t j = y; j < y + h; ++j)
      for (int32_t i = x; i < x + w; ++i) n += (image.data->getPixel32(i, height - 1 - j) & 0xFFFFFF) != color;
    return static_cast<double>(n) / (w * h);
  }
};

TEST_F(SkinsPictures, TheSkinsMenuWithThePlayersSkin) {
  frame();
  auto shot = frame(Point(98 + 57, 98 + 114 / 0.7325102880658436 + 8));  // the viewer's button hovered
  ASSERT_FALSE(varnel_test::savePicture(*shot, "skins-menu.png").empty());
  // The viewer's box shows its checker and the skin on it.
  EXPECT_GT(differing(*shot, 100, 100, 110, 150, 0), 0.5);
}

TEST_F(SkinsPictures, ADatabasePageOfFourResultsAndOneResultsDetails) {
  settings->skinFrame = Menu_Settings::SKINS_DATABASE;
  results(4);
  frame();
  auto list = frame(Point(70 + 108 + 41, 116 + 82 / 0.7325102880658436 + 11));  // the second "View" hovered
  ASSERT_FALSE(varnel_test::savePicture(*list, "skins-database-list.png").empty());
  for (int i = 0; i < 4; ++i) EXPECT_GT(differing(*list, 72 + 108 * i, 120, 78, 100, 0), 0.3) << "card " << i;

  settings->viewSkinAction(1);
  frame();
  auto details = frame();
  ASSERT_FALSE(varnel_test::savePicture(*details, "skins-database-details.png").empty());
}

TEST_F(SkinsPictures, TheLoadingAndTheErrorStates) {
  settings->skinFrame = Menu_Settings::SKINS_DATABASE;
  settings->skinPreviewerFrame = Menu_Settings::DATABASE_LOADING;
  frame();
  auto loading = frame();
  ASSERT_FALSE(varnel_test::savePicture(*loading, "skins-database-loading.png").empty());
  settings->skinPreviewerFrame = Menu_Settings::DATABASE_FAILED;
  frame();
  auto failed = frame();
  ASSERT_FALSE(varnel_test::savePicture(*failed, "skins-database-error.png").empty());
}

// The default skin on an opaque background (keyed in the preview), as a player would pick it,
// its top six rows background.
void pickForUpload(Menu_Settings& settings) {
  constexpr uint32_t BACKGROUND = 0xFF3F8FBF;
  auto picture = SkinLoader::frames->image->clone();
  for (int32_t y = 0; y < 22; ++y)
    for (int32_t x = 0; x < 272; ++x)
      if (y < 6 || (picture->getPixel32(x, y) >> 24) == 0) picture->setPixel(x, y, BACKGROUND);
  settings.skinForDatabase = picture->clone();
  settings.skinForDatabasePreview = picture;
  SkinLoader::addTransparencyToImage(*settings.skinForDatabasePreview);
  settings.skinFrame = Menu_Settings::SKINS_UPLOAD;
  settings.gotoSkinUploadFrame(2);
}

TEST_F(SkinsPictures, TheUploadWizardsStartPageAndSteps) {
  settings->skinFrame = Menu_Settings::SKINS_UPLOAD;
  settings->gotoSkinUploadFrame(1);
  frame();
  ASSERT_FALSE(varnel_test::savePicture(*frame(Point(276, 182)), "skin-upload-start.png").empty());

  pickForUpload(*settings);
  settings->skinNameEntry = "the frost knight";
  settings->authorEntry = "wren";
  frame(Point(5, 5), 149);
  auto step1 = frame(Point(5, 5), 150);  // walking, the jumper in the air
  ASSERT_FALSE(varnel_test::savePicture(*step1, "skin-upload-step1.png").empty());
  // Every window shows its scene: blocks, sky and the skin.
  for (int k = 0; k < 4; ++k) EXPECT_GT(differing(*step1, 71 + 80 * k + 5, 142 + 5, 60, 100, 0), 0.9) << k;

  settings->gotoSkinUploadFrame(3);
  auto step2 = frame(Point(5, 5), 200);
  ASSERT_FALSE(varnel_test::savePicture(*step2, "skin-upload-step2.png").empty());
  // The picture's empty top rows show the checker through the first close-up: a column of it
  // matches the checker one period (8 pixels) away in the gap beside the close-up.
  const int32_t left = 276 - 205, top = 142, height = step2->data->height;
  for (int32_t y = top + 1; y < top + 20; ++y)
    EXPECT_EQ(step2->data->getPixel32(left + 72, height - 1 - y), step2->data->getPixel32(left + 136, height - 1 - y))
        << y;

  settings->gotoSkinUploadFrame(6);
  frame();
  ASSERT_FALSE(varnel_test::savePicture(*frame(), "skin-upload-step5.png").empty());
}

TEST_F(SkinsPictures, TheUploadWaitingTakenAndRefused) {
  pickForUpload(*settings);
  settings->skinUploadFrame = Menu_Settings::UPLOAD_DONE;
  settings->skinUploaded = false;
  frame();
  ASSERT_FALSE(varnel_test::savePicture(*frame(), "skin-upload-waiting.png").empty());
  settings->skinUploaded = true;
  frame();
  ASSERT_FALSE(varnel_test::savePicture(*frame(Point(276, 283)), "skin-upload-taken.png").empty());
  settings->skinUploadFailed = true;
  SkinLoader::msg = "An error occurred! Name already taken.";
  frame();
  ASSERT_FALSE(varnel_test::savePicture(*frame(), "skin-upload-refused.png").empty());
}

}  // namespace
