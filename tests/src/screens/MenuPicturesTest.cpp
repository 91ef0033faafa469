// The modal dialog and the main menu's start-up pictures on a real GL ES 2 context, with the
// generated art: a page of widgets under a two-button dialog (the deny button hovered with the
// chicken in its first pose; the affirm button held with the chicken waiting), and the menu's
// background, logo with its blurred shadow and first diamond frame. The pictures go to the test
// output folder for a person to look at; a few measurements check what a person would see.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../../quorant/DrawTestHelpers.hpp"
#include "app/Main.hpp"
#include "online/ServiceAddresses.hpp"
#include "particles/Particle_SS_Grow.hpp"
#include "particles/Particle_SS_Heart.hpp"
#include "particles/Particle_SS_Mining.hpp"
#include "particles/Particle_SS_Smoke2.hpp"
#include "particles/Particle_SS_Spark.hpp"
#include "platform/MainThread.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Random.hpp"
#include "quorant/WallClock.hpp"
#include "quorant/shader/BasicTexture.hpp"
#include "renderers/Textures.hpp"
#include "screens/ChickenNonsense.hpp"
#include "screens/ConfirmationDialog.hpp"
#include "screens/Menu_Main.hpp"
#include "shader/BlockShader.hpp"
#include "src/app/MainFixture.hpp"
#include "support/FakePlatform.hpp"
#include "support/FreshShaderCaches.hpp"
#include "support/KeptPicture.hpp"
#include "support/TraceCapture.hpp"
#include "ui/Fonts.hpp"
#include "ui/TextCache.hpp"
#include "ui/UI.hpp"

namespace menu_pictures_detail {

using quorant::Point;
using quorant::QuadPoolEntity;
using quorant::Ref;
using varnel::ConfirmationDialogData;
using varnel::Main;
using varnel::TextCache;
using varnel::UI;

// Two runs of frames, the same picture frame for frame: no byte differs.
void expectSamePictures(const std::vector<Ref<quorant::Image>>& a, const std::vector<Ref<quorant::Image>>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t t = 0; t < a.size(); ++t) {
    const quorant::ImageData& x = *a[t]->data;
    const quorant::ImageData& y = *b[t]->data;
    ASSERT_EQ(x.bytes.size(), y.bytes.size());
    size_t differing = 0;
    for (size_t i = 0; i < x.bytes.size(); ++i) differing += x.bytes[i] != y.bytes[i] ? 1 : 0;
    EXPECT_EQ(differing, 0u) << "frame " << t;
  }
}

struct MenuPictures : varnel_test::RealGLTest {
  varnel_test::FreshShaderCaches fresh;
  std::unique_ptr<Main> app;
  // Gives the application its frame rate; the drawing goes to the real context.
  varnel_test::FakeWindow window;

  void SetUp() override {
    RealGLTest::SetUp();
    if (IsSkipped()) return;
    varnel::Textures::reset();
    for (const Main::ImageAsset& image : Main::LOADED_IMAGES) {
      const std::string id = image.id;
      if (id == "ui" || id == "mobs" || id == "title_logo" || id == "main_menu_bg" || id == "spinning_diamond" ||
          id == "orvath_title" || id == "things_to_other_places" || id == "pick_crack") {
        auto loaded = quorant::AssetManager::loadImage(image.path, id);
        if (image.smoothing) loaded->smoothing = true;
      }
    }
    quorant::AssetManager::waitForDecodes();
    platform::MainThread::runPosted();
    app = std::make_unique<Main>(varnel_test::servicesWithoutSplash());
    app->scene = varnel_test::canvas(552, 414, Main::BACKDROP_COLOR);
    app->set_window(&window);
    app->set_fps(50);
    app->confirmationDialog = std::make_unique<varnel::ConfirmationDialog>(app->scene, app.get());
  }
  void TearDown() override {
    varnel::UI::resetStatics();
    if (app) app->set_window(nullptr);
    app.reset();
    varnel_test::expectNoShaderErrors();
    varnel::Fonts::resetStatics();
    quorant::AssetManager::reset();
    varnel::Textures::reset();
    RealGLTest::TearDown();
  }

  // One frame with the dialog's two passes around the screen beneath, read back.
  Ref<quorant::Image> frame(const Point& pointer, const std::function<void()>& beneath,
                            const std::function<void()>& events = nullptr) {
    app->tick += 1;
    app->mouse = pointer;
    if (events) events();
    // The engine's handlers take window pixels; the pointer stays where the test put it.
    app->mouse = pointer;
    app->scene->clear();
    app->confirmationDialog->prepareInteraction();
    beneath();
    app->confirmationDialog->run();
    app->scene->render();
    return varnel_test::keptPicture(*app->scene);
  }
};

// A few buttons and labels: the widgets page the dialog covers.
struct WidgetsPage {
  Ref<QuadPoolEntity> pool;
  WidgetsPage() {
    pool = quorant::makeRef<QuadPoolEntity>(
        quorant::AssetManager::getImage("ui"), std::nullopt, varnel::shader::BlockShader::getShader(),
        QuadPoolEntity::AttribValues{{"color", std::vector<double>(24, 1.0)},
                                     {"colorOffset", std::vector<double>(24, 0.0)}});
    pool->isTransparent = true;
    pool->layer = 20;
  }
  void draw(Main& app) {
    pool->clearPool();
    const char* labels[] = {"Play!", "Settings/Skins", "Create new world", "Backup", "Delete", "Cancel"};
    for (int i = 0; i < 6; ++i) {
      const int32_t x = 40 + (i % 2) * 250;
      const int32_t y = 40 + (i / 2) * 120;
      UI::addSimpleButtonBetter(quorant::cat("page", i), *pool, x, y, 220, 40, 1.77, [] {});
      auto text = TextCache::get(quorant::cat("pageLabel", i), labels[i], Point(x + 110, y + 20),
                                 varnel::Fonts::get_volter(), quorant::Color::white, 2, quorant::TextAlignment::CENTER);
      text->layer = 21;
      app.scene->draw(text);
    }
    pool->resetUnusedQuads();
    app.scene->draw(pool);
  }
};

TEST_F(MenuPictures, TheWidgetsPageUnderATwoButtonDialog) {
  WidgetsPage page;
  auto d = std::make_shared<ConfirmationDialogData>(
      "Delete world?",
      "Are you sure you want to delete \"My World\"? It will be gone forever, and no backup can "
      "bring it back.",
      "Delete!", [] {}, "Cancel", [] {});
  d->lastClickedChicken = -1000;
  app->confirmationDialog->open(d);
  auto beneath = [&] { page.draw(*app); };
  frame(Point(5, 5), beneath);
  const Point denyAt(app->confirmationDialog->denyButtonX + 20, app->confirmationDialog->buttonsY + 10);
  const Point affirmAt(app->confirmationDialog->affirmButtonX + 20, app->confirmationDialog->buttonsY + 10);
  frame(denyAt, beneath);
  auto hovered = frame(denyAt, beneath);
  const std::string first = varnel_test::savePicture(*hovered, "dialog-deny-hovered.png");
  ASSERT_FALSE(first.empty());
  const auto denyHovered = varnel_test::sceneAt(*hovered, static_cast<int>(denyAt.x), static_cast<int>(denyAt.y));
  const auto affirmIdle = varnel_test::sceneAt(*hovered, static_cast<int>(affirmAt.x), static_cast<int>(affirmAt.y));
  // The page beneath is darkened by half; its button under the box's left keeps no hover.
  const auto pageBeneath = varnel_test::sceneAt(*hovered, 60, 60);

  // The affirm button held, the chicken in its waiting pose after a click.
  frame(affirmAt, beneath);
  d->lastClickedChicken = static_cast<int32_t>(app->tick);
  auto held = frame(affirmAt, beneath, [&] { app->onMouseDown(affirmAt.x, affirmAt.y, 0); });
  held = frame(affirmAt, beneath);
  const std::string second = varnel_test::savePicture(*held, "dialog-affirm-pressed.png");
  ASSERT_FALSE(second.empty());
  EXPECT_EQ(app->confirmationDialog->dialog->quadAt(20)->texPosition.x, 112);
  const auto affirmHeld = varnel_test::sceneAt(*held, static_cast<int>(affirmAt.x), static_cast<int>(affirmAt.y));
  auto brightness = [](const varnel_test::Rgba& c) { return c[0] + c[1] + c[2]; };
  EXPECT_GT(brightness(denyHovered), brightness(affirmIdle)) << varnel_test::show(denyHovered);
  EXPECT_LT(brightness(affirmHeld), brightness(affirmIdle)) << varnel_test::show(affirmHeld);
  EXPECT_LT(brightness(pageBeneath), 3 * 200);
  // The chicken's two poses differ.
  const int cx = app->confirmationDialog->dialogData->x + 16;
  const int cy = app->confirmationDialog->dialogData->y + 25;
  int differing = 0;
  for (int y = cy; y < cy + 33; ++y)
    for (int x = cx; x < cx + 42; ++x)
      if (!varnel_test::near(varnel_test::sceneAt(*hovered, x, y), varnel_test::sceneAt(*held, x, y), 8)) ++differing;
  EXPECT_GT(differing, 20);
}

TEST_F(MenuPictures, TheMenuBackgroundTheLogoWithItsBlurredShadowAndTheFirstDiamondFrame) {
  varnel::Menu_Main menu(app->scene, app.get());
  ASSERT_TRUE(menu.titleImage && menu.scrollingBackground && menu.spinningDiamondImage);
  const double W = 552;
  const double H = 414;
  // Where the title page puts them: the background filling the height, the logo centred at the
  // top with its shadow 15 left and 10 up of it, the diamond under it.
  auto& bg = *menu.scrollingBackgroundEntity;
  bg.transform.reset()
      .translate(menu.scrollingBackground->width / 2.0, menu.scrollingBackground->height / 2.0, 0)
      .scale2D((H + 10) / menu.scrollingBackground->height);
  const double x = W / 2 - menu.titleWidth / 2.0;
  const double y = 24;
  menu.titleDropShadowImageEntity->transform.reset()
      .translate(menu.titleDropShadowImage->width / 2.0, menu.titleDropShadowImage->height / 2.0, 0)
      .translate(x - 15, y - 10, 0);
  menu.titleImageEntity->transform.reset()
      .translate(menu.titleImage->width / 2.0, menu.titleImage->height / 2.0, 0)
      .scale2D(menu.titleHeight / static_cast<double>(menu.titleImage->height))
      .translate(x, y, 0);
  const double frameWidth = std::floor(menu.spinningDiamondImage->width / 3.0);
  menu.spinningDiamondEntity->transform.reset()
      .translate(frameWidth / 2, menu.spinningDiamondImage->height / 2.0, 0)
      .translate(W / 2 - frameWidth / 2, 150, 0);
  app->scene->clear();
  for (auto* e : {&menu.scrollingBackgroundEntity, &menu.titleDropShadowImageEntity, &menu.titleImageEntity,
                  &menu.spinningDiamondEntity})
    app->scene->draw(*e);
  app->scene->render();
  auto shot = app->scene->toImage();
  ASSERT_FALSE(varnel_test::savePicture(*shot, "menu-background-logo-diamond.png").empty());

  // The shadow alone, over white: it must stand upright like the logo. Darkness where the logo
  // has ink against where it has none, with the logo read upright and read upside down.
  auto white = varnel_test::canvas(menu.titleDropShadowImage->width, menu.titleDropShadowImage->height, 0xFFFFFFFF);
  menu.titleDropShadowImageEntity->transform.reset().translate(menu.titleDropShadowImage->width / 2.0,
                                                               menu.titleDropShadowImage->height / 2.0, 0);
  white->draw(menu.titleDropShadowImageEntity);
  white->render();
  auto shadow = white->toImage();
  ASSERT_FALSE(varnel_test::savePicture(*shadow, "menu-logo-shadow.png").empty());
  const quorant::ImageData& logo = *menu.titleImage->data;
  const double scale = menu.titleHeight / static_cast<double>(logo.height);
  auto contrast = [&](bool upsideDown) {
    double ink = 0, inkCount = 0, bare = 0, bareCount = 0;
    for (int32_t ly = 0; ly < logo.height; ++ly)
      for (int32_t lx = 0; lx < logo.width; ++lx) {
        const int32_t row = upsideDown ? logo.height - 1 - ly : ly;
        const bool hasInk = logo.bytes[(static_cast<size_t>(row) * static_cast<size_t>(logo.width) + lx) * 4 + 3] > 128;
        const auto px = varnel_test::sceneAt(*shadow, static_cast<int>(15 + (lx + 0.5) * scale),
                                             static_cast<int>(15 + (ly + 0.5) * scale));
        const double dark = 255 - px[0];
        (hasInk ? ink : bare) += dark;
        (hasInk ? inkCount : bareCount) += 1;
      }
    return ink / inkCount - bare / bareCount;
  };
  EXPECT_GT(contrast(false), contrast(true) + 5) << contrast(false) << " " << contrast(true);
  // Blurred: no hard black, and darkest inside the silhouette.
  EXPECT_GT(varnel_test::sceneAt(*shadow, 2, 2)[0], 200);
}

// The title page as the program shows it: the fixed random source and date give both jumpers a
// text and a tilt; they are caught in the air. Then "Play!" held, the pickaxe at the pointer.
TEST_F(MenuPictures, TheTitlePageAtRestAndWithPlayHeld) {
  quorant::Random::setSource([] { return 0.3; });
  quorant::WallClock::setSource([] { return 1.7e12; });
  app->mainMenu = std::make_unique<varnel::Menu_Main>(app->scene, app.get());
  varnel::Menu_Main& menu = *app->mainMenu;
  menu.setNews("Version 1.31.1 is out: new worlds, new blocks!", "https://example.org/news");
  menu.jumper1Time = 14;
  menu.jumper2Time = 21;
  auto titleFrame = [&](const Point& pointer, const std::function<void()>& events = nullptr) {
    return frame(
        pointer,
        [&] {
          menu.prepare();
          menu.run();
        },
        events);
  };
  const Point away(520, 20);
  titleFrame(away);
  auto rest = titleFrame(away);
  ASSERT_FALSE(varnel_test::savePicture(*rest, "title-page.png").empty());
  const Point play(276, 207 + 16 - 50);
  titleFrame(play);
  titleFrame(play, [&] { app->onMouseDown(play.x, play.y, 0); });
  auto held = titleFrame(play);
  ASSERT_FALSE(varnel_test::savePicture(*held, "title-page-play-held.png").empty());
  EXPECT_EQ(menu.mouseAnimation, 1);
  // The texts in the air are drawn over the half-clear background, not dimmed beneath it.
  app->scene->clear();
  menu.prepare();
  menu.run();
  const auto queue = app->scene->get_renderQueue();
  const auto placeOf = [&](const Ref<quorant::Entity>& e) {
    return std::find_if(queue.begin(), queue.end(), [&](const Ref<quorant::Entity>& q) { return q.get() == e.get(); }) -
           queue.begin();
  };
  const auto background = placeOf(menu.scrollingBackgroundEntity);
  ASSERT_LT(background, std::ssize(queue));
  for (const auto* jumper : {&menu.blurredJumper1Entity, &menu.blurredJumper2Entity}) {
    const auto place = placeOf(*jumper);
    ASSERT_LT(place, std::ssize(queue));
    EXPECT_GT(place, background);
  }
  app->scene->render();
  // The held button is darker than the same button at rest.
  auto brightness = [](const varnel_test::Rgba& c) { return c[0] + c[1] + c[2]; };
  EXPECT_LT(brightness(varnel_test::sceneAt(*held, 230, 160)), brightness(varnel_test::sceneAt(*rest, 230, 160)));
  quorant::Random::reset();
  quorant::WallClock::reset();
}

// The title page's own layers skip the depth test, which can hide nothing on a page drawn flat,
// and the background at its whole-number scale takes the program that places its texels per
// vertex: every frame is the same picture, pixel for pixel, as with the test on for everything
// drawn and the background on the general program. Twelve ticks (every step of the scroll), at
// rest with the news line and both texts in the air, with "Play!" hovered, held and released.
// The other pages keep the depth test, and a scale between whole numbers the general program.
TEST_F(MenuPictures, TheTitlePageShowsWhatItShowsWithTheDepthTestAndTheGeneralProgram) {
  quorant::Random::setSource([] { return 0.3; });
  quorant::WallClock::setSource([] { return 1.7e12; });
  const Point away(520, 20);
  const Point play(276, 207 + 16 - 50);
  auto frames = [&](bool asBefore) {
    app->tick = 1300;  // scrolled 260 texels: the picture wraps at the right of the page
    app->mainMenu = std::make_unique<varnel::Menu_Main>(app->scene, app.get());
    varnel::Menu_Main& menu = *app->mainMenu;
    menu.setNews("Version 1.31.1 is out: new worlds, new blocks!", "https://example.org/news");
    menu.jumper1Time = 8;
    menu.jumper2Time = 17;
    std::vector<Ref<quorant::Image>> pictures;
    size_t untested = 0;
    size_t placedPerVertex = 0;
    for (int32_t i = 0; i < 12; ++i) {
      const Point at = i < 4 ? away : play;
      pictures.push_back(frame(
          at,
          [&] {
            menu.prepare();
            menu.run();
            for (const Ref<quorant::Entity>& e : app->scene->get_renderQueue()) {
              untested += e->depthTested ? 0 : 1;
              if (asBefore) e->depthTested = true;
            }
            quorant::Entity& background = *menu.scrollingBackgroundEntity;
            placedPerVertex += background.shaderProgram == quorant::shader::BasicTexture::getQuadShader() ? 1 : 0;
            if (asBefore) background.shaderProgram = quorant::shader::BasicTexture::getShader();
          },
          [&] {
            if (i == 6) app->onMouseDown(play.x, play.y, 0);
            if (i == 9) app->onMouseUp(play.x, play.y, 0);
          }));
    }
    EXPECT_EQ(placedPerVertex, 12u);
    return std::make_pair(pictures, untested);
  };
  auto [flat, untested] = frames(false);
  EXPECT_GE(untested, 100u) << "the page's layers are drawn without the depth test";
  ASSERT_FALSE(varnel_test::savePicture(*flat[5], "title-page-hovered.png").empty());
  auto tested = frames(true).first;
  expectSamePictures(flat, tested);
  app->mainMenu->gotoAndStop(2);
  app->mainMenu->prepare();
  EXPECT_TRUE(app->mainMenu->scrollingBackgroundEntity->depthTested);
  EXPECT_TRUE(app->mainMenu->blackBoxWithRadius->depthTested);
  app->scene->setDimensions(600, 450);
  app->mainMenu->prepare();
  EXPECT_EQ(app->mainMenu->scrollingBackgroundEntity->shaderProgram, quorant::shader::BasicTexture::getShader());
  quorant::Random::reset();
  quorant::WallClock::reset();
}

// Both texts through one whole jump: each radius of the jump is blurred once per text (the fall
// reuses the rise's blurs), and every frame is the same picture, pixel for pixel, as with the
// text blurred anew on that frame.
TEST_F(MenuPictures, AJumpBlursEachRadiusOnceAndShowsTheSamePicturesAsBlurringEveryFrame) {
  quorant::Random::setSource([] { return 0.3; });
  quorant::WallClock::setSource([] { return 1.7e12; });
  app->mainMenu = std::make_unique<varnel::Menu_Main>(app->scene, app.get());
  varnel::Menu_Main& menu = *app->mainMenu;
  const Point away(520, 20);
  auto jump = [&](bool blurEveryFrame) {
    app->tick = 100;
    menu.jumper1Time = -1;  // both start their jump on the next frame
    menu.jumper2Time = -1;
    std::vector<Ref<quorant::Image>> pictures;
    std::vector<int64_t> blurs;
    for (int32_t t = 0; t < 40; ++t) {
      if (blurEveryFrame) {
        menu.jumper1Blurs.forget();
        menu.jumper2Blurs.forget();
      }
      pictures.push_back(frame(away, [&] {
        menu.prepare();
        menu.run();
      }));
      blurs.push_back(menu.jumper1Blurs.blursMade() + menu.jumper2Blurs.blursMade());
    }
    return std::make_pair(pictures, blurs);
  };
  const int64_t before = menu.jumper1Blurs.blursMade() + menu.jumper2Blurs.blursMade();
  auto [kept, keptBlurs] = jump(false);
  ASSERT_EQ(menu.jumper1Time, 39);
  // Radius 15 (t = 0) down to 1, held at 1 for t = 15 to 25: 16 radii for each text.
  EXPECT_EQ(keptBlurs.back() - before, 2 * 16);
  EXPECT_EQ(keptBlurs[20], keptBlurs.back()) << "the fall blurs nothing";
  ASSERT_FALSE(varnel_test::savePicture(*kept[30], "title-page-jumpers-falling.png").empty());
  auto [fresh, freshBlurs] = jump(true);
  expectSamePictures(kept, fresh);
  quorant::Random::reset();
  quorant::WallClock::reset();
}

// The backups page in both of its layouts (the load button with its prompts; the choices of an
// opened backup with duplicates), at the window's first size and at twice it, where the page
// stays 552 x 414 in the middle.
TEST_F(MenuPictures, TheBackupsPageInBothLayoutsAtTwoSizes) {
  quorant::Random::setSource([] { return 0.3; });
  quorant::WallClock::setSource([] { return 1.7e12; });
  struct Size {
    int32_t w, h;
    const char* name;
  } sizes[] = {{552, 414, "552x414"}, {1104, 828, "1104x828"}};
  for (const Size& size : sizes) {
    app->scene = varnel_test::canvas(size.w, size.h, Main::BACKDROP_COLOR);
    app->confirmationDialog = std::make_unique<varnel::ConfirmationDialog>(app->scene, app.get());
    app->mainMenu = std::make_unique<varnel::Menu_Main>(app->scene, app.get());
    varnel::Menu_Main& menu = *app->mainMenu;
    menu.currentFrame = 9;
    menu.backupSaveText = "This will save your 3 worlds and current settings to a .VLWB file.";
    menu.backupLoadText = "After you click this, you can choose what to restore.";
    auto pageFrame = [&] {
      return frame(Point(5, 5), [&] {
        menu.prepare();
        menu.run();
      });
    };
    pageFrame();
    auto load = pageFrame();
    ASSERT_FALSE(varnel_test::savePicture(*load, quorant::cat("backups-page-", size.name, ".png")).empty());
    menu.loadBackupFrame = 2;
    menu.duplicateWorldOption = "add";
    menu.duplicateWorldOptionDisabled = false;
    menu.backupLoadText2 = "2 worlds already exist. What would you like to do?";
    pageFrame();
    auto choices = pageFrame();
    ASSERT_FALSE(varnel_test::savePicture(*choices, quorant::cat("backups-page-choices-", size.name, ".png")).empty());
    // The load box grows downward to hold the choices.
    const int32_t x0 = size.w / 2 - 276, y0 = size.h / 2 - 207;
    EXPECT_NE(varnel_test::sceneAt(*load, x0 + 100, y0 + 320), varnel_test::sceneAt(*choices, x0 + 100, y0 + 320));
    app->mainMenu.reset();
  }
  quorant::Random::reset();
  quorant::WallClock::reset();
}

// The credits page with both links set, and the help page half scrolled with an entry cut at the
// window's top, at the window's first size and at twice it, where the pages stay 552 x 414 in the
// middle. The links are yellow and underlined in yellow.
TEST_F(MenuPictures, TheCreditsAndHelpPagesAtTwoSizes) {
  quorant::Random::setSource([] { return 0.3; });
  quorant::WallClock::setSource([] { return 1.7e12; });
  varnel::ServiceAddresses::setTestLinkBase("https://orvath.example");
  varnel::ServiceAddresses::setTestSiteUrl("https://varnel.example");
  struct Size {
    int32_t w, h;
    const char* name;
  } sizes[] = {{552, 414, "552x414"}, {1104, 828, "1104x828"}};
  for (const Size& size : sizes) {
    app->scene = varnel_test::canvas(size.w, size.h, Main::BACKDROP_COLOR);
    app->confirmationDialog = std::make_unique<varnel::ConfirmationDialog>(app->scene, app.get());
    app->mainMenu = std::make_unique<varnel::Menu_Main>(app->scene, app.get());
    varnel::Menu_Main& menu = *app->mainMenu;
    auto pageFrame = [&] {
      return frame(Point(5, 5), [&] {
        menu.prepare();
        menu.run();
      });
    };
    menu.currentFrame = 5;
    pageFrame();
    auto credits = pageFrame();
    ASSERT_FALSE(varnel_test::savePicture(*credits, quorant::cat("credits-page-", size.name, ".png")).empty());
    const int32_t x0 = size.w / 2 - 276, y0 = size.h / 2 - 207;
    const double h = varnel::Fonts::get_volter()->height * 14.0 / 9.0;
    for (int32_t y : {116, 221}) {
      // The one-pixel line covers the centre of the row it starts in, or of the next.
      const auto row = static_cast<int32_t>(std::floor(y0 + y + h - 2 + 0.5));
      const varnel_test::Rgba line = varnel_test::sceneAt(*credits, x0 + 276, row);
      EXPECT_GT(line[0], 200) << y;
      EXPECT_GT(line[1], 200) << y;
      EXPECT_LT(line[2], 80) << y << ": the yellow underline";
    }
    menu.gotoAndStop(6);
    menu.faqScrollPosition = 775;
    pageFrame();
    auto help = pageFrame();
    ASSERT_FALSE(varnel_test::savePicture(*help, quorant::cat("help-page-", size.name, ".png")).empty());
    // The list's light panel where the credits page has its dark one.
    auto brightness = [](const varnel_test::Rgba& c) { return c[0] + c[1] + c[2]; };
    EXPECT_GT(brightness(varnel_test::sceneAt(*help, x0 + 300, y0 + 300)),
              brightness(varnel_test::sceneAt(*credits, x0 + 300, y0 + 300)) + 150);
    app->mainMenu.reset();
  }
  varnel::ServiceAddresses::setTestLinkBase("");
  varnel::ServiceAddresses::setTestSiteUrl("");
  quorant::Random::reset();
  quorant::WallClock::reset();
}

// The screen-space particles over the title page: hearts and sparkles by the chickens, chips of
// a clicked egg, a puff of smoke at the lever, and a ring of sparks thrown out of a found item.
TEST_F(MenuPictures, TheScreenParticlesOverTheTitlePage) {
  // The particles draw from the block atlas.
  varnel::Textures::texturePackInit();
  quorant::AssetManager::waitForDecodes();
  platform::MainThread::runPosted();
  ASSERT_TRUE(varnel::Textures::texturePackCheckImages());
  quorant::Random::reset(8);
  quorant::WallClock::setSource([] { return 1.7e12; });
  app->mainMenu = std::make_unique<varnel::Menu_Main>(app->scene, app.get());
  varnel::Menu_Main& menu = *app->mainMenu;
  auto titleFrame = [&](int32_t i) {
    if (i % 6 == 0) quorant::makeRef<varnel::Particle_SS_Heart>(80, 330, *app);
    if (i % 6 == 3) quorant::makeRef<varnel::Particle_SS_Grow>(110, 320, *app);
    if (i == 10)
      for (int k = 0; k < 6; ++k) quorant::makeRef<varnel::Particle_SS_Mining>(470, 330, *app);
    if (i % 9 == 0) quorant::makeRef<varnel::Particle_SS_Smoke2>(60, 120, *app, 2.0, -1.0);
    if (i == 4)
      for (int k = 0; k < 12; ++k) {
        const double a = k * 3.14159265358979 / 6;
        quorant::makeRef<varnel::Particle_SS_Spark>(440 + 8 * std::cos(a), 110 + 8 * std::sin(a), *app, 2 * std::cos(a),
                                                    2 * std::sin(a));
      }
    return frame(Point(520, 20), [&] {
      menu.prepare();
      menu.run();
      app->screenspaceParticlePass.run(app->particles);
      if (app->screenspaceParticleEntity) {
        app->screenspaceParticleEntity->resetUnusedQuads();
        app->scene->draw(app->screenspaceParticleEntity);
      }
    });
  };
  Ref<quorant::Image> shot;
  for (int32_t i = 0; i < 24; ++i) shot = titleFrame(i);
  ASSERT_FALSE(varnel_test::savePicture(*shot, "title-page-screen-particles.png").empty());
  ASSERT_TRUE(app->screenspaceParticleEntity);
  EXPECT_EQ(app->screenspaceParticleEntity->layer, 24);
  size_t hearts = 0, sparks = 0, puffs = 0;
  for (const auto& [id, p] : app->particles) {
    hearts += dynamic_cast<varnel::Particle_SS_Heart*>(p.get()) != nullptr;
    sparks += dynamic_cast<varnel::Particle_SS_Spark*>(p.get()) != nullptr;
    puffs += dynamic_cast<varnel::Particle_SS_Smoke2*>(p.get()) != nullptr;
  }
  EXPECT_GE(hearts, 6u);  // sparkles count as hearts
  EXPECT_EQ(sparks, 12u);
  EXPECT_GE(puffs, 1u);
  // The sparks' ring has opened out round its middle, over the page.
  int bright = 0;
  for (int y = 80; y < 140; ++y)
    for (int x = 410; x < 470; ++x) {
      const auto c = varnel_test::sceneAt(*shot, x, y);
      if (c[0] + c[1] + c[2] > 600) ++bright;
    }
  EXPECT_GT(bright, 4);
  app->particles.clear();
  quorant::Random::reset();
  quorant::WallClock::reset();
}

// The chicken toy over the title page: resting eggs (one shaking from a crack), seeds on the floor,
// chicks facing both ways, a grown hen laying and the golden chicken.
TEST_F(MenuPictures, TheChickenToyOverTheTitlePage) {
  varnel::Textures::texturePackInit();
  quorant::AssetManager::waitForDecodes();
  platform::MainThread::runPosted();
  ASSERT_TRUE(varnel::Textures::texturePackCheckImages());
  quorant::Random::reset(3);
  quorant::WallClock::setSource([] { return 1.7e12; });
  app->mainMenu = std::make_unique<varnel::Menu_Main>(app->scene, app.get());
  varnel::Menu_Main& menu = *app->mainMenu;
  app->MUTED = true;
  auto toy = quorant::makeRef<varnel::ChickenNonsense>(*app, Point(60, 398));
  menu.chickenNonsense = toy;
  toy->eggs.emplace_back(*app, Point(90, 398), 0, 0);
  toy->eggs.back().crackAnimation = 25;
  for (int i = 0; i < 5; ++i) toy->seeds.push_back({Point(0, 0), 0.2 * i, Point(150 + 22 * i, 398)});
  auto chicken = [&](double x, double size, bool right) -> varnel::MenuChicken& {
    toy->chickens.emplace_back(*app, Point(x, 414 - 15 * size));
    varnel::MenuChicken& c = toy->chickens.back();
    c.speed = Point(0, 0);
    c.size = size;
    c.direction = right;
    c.movementTimer = 100000;
    c.layTimer = 100000;
    return c;
  };
  chicken(270, 1.3, true);
  chicken(310, 1.3, false);
  varnel::MenuChicken& hen = chicken(360, 2, false);
  hen.seedsEaten = 3;
  hen.layTimer = 3;
  varnel::MenuChicken& golden = chicken(440, 3, true);
  golden.seedsEaten = 3;
  golden.golden = true;
  Ref<quorant::Image> shot;
  for (int32_t i = 0; i < 8; ++i)
    shot = frame(Point(520, 20), [&] {
      menu.prepare();
      menu.run();
    });
  app->particles.clear();
  ASSERT_FALSE(varnel_test::savePicture(*shot, "title-page-chicken-toy.png").empty());
  EXPECT_EQ(toy->eggs.size(), 3u) << "the hen has laid";
  // The golden chicken's body is orange: more red than blue.
  int orange = 0;
  for (int y = 370; y < 414; ++y)
    for (int x = 440; x < 482; ++x) {
      const auto c = varnel_test::sceneAt(*shot, x, y);
      if (c[0] > 150 && c[2] < 110) ++orange;
    }
  EXPECT_GT(orange, 50);
  quorant::Random::reset();
  quorant::WallClock::reset();
}

}  // namespace menu_pictures_detail
