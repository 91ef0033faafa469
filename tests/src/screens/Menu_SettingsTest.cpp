// The settings screen in a running application on the fake platform, driven by the pointer and the
// keys as the player drives it: opened from the title page and from the pause screen, its panel,
// the options page's settings and the seed dispenser, the key bindings page's rows and clash rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Main.hpp"
#include "particles/Particle_SS_Smoke2.hpp"
#include "persistence/GlobalSave.hpp"
#include "platform/Files.hpp"
#include "quorant/Audio.hpp"
#include "quorant/LocalStorage.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Unserializer.hpp"
#include "screens/ChickenNonsense.hpp"
#include "screens/Menu_Main.hpp"
#include "screens/Menu_Pause.hpp"
#include "screens/Menu_Settings.hpp"
#include "src/app/WidgetFixture.hpp"
#include "src/screens/MenuTestHelpers.hpp"
#include "ui/TextCache.hpp"
#include "ui/UI.hpp"
#include "world/World.hpp"

namespace {

using quorant::Dyn;
using quorant::Point;
using varnel::GlobalSave;
using varnel::Menu_Settings;
using varnel::TextCache;

class SettingsScreen : public varnel_test::WidgetFixture {
 protected:
  void SetUp() override {
    WidgetFixture::SetUp();
    varnel_test::loadMenuPictures();
    loadSound("on", 1);
    loadSound("off", 1);
  }
  void TearDown() override {
    quorant::LocalStorage::flushSaves();
    WidgetFixture::TearDown();
  }

  // The title page's "Settings/Skins": page 7 of the menu.
  Menu_Settings& openFromTitle() {
    app->mainMenu->gotoAndStop(7);
    frame();
    return *app->settings;
  }
  // The pause screen's options page over the open world.
  Menu_Settings& openFromPause() {
    open();
    game->set_pawsed(true);
    game->blackScreen->gotoAndStop(varnel::Menu_Pause::PAUSED_PAGE);
    game->blackScreen->gotoAndStop(varnel::Menu_Pause::OPTIONS_PAGE);
    frame();
    return *app->settings;
  }
  static std::string textOf(const std::string& id) { return TextCache::entityCache.at(id).entity->text; }
  // A key goes down, a frame sees it, and it goes up again.
  void press(int32_t key) {
    platform->keyDown(key);
    frame();
    platform->keyUp(key);
    frame();
  }
  // Whether a copy of the sound is playing; each is stopped.
  bool played(const std::string& name) {
    bool any = false;
    for (int i = 0; i < 5; ++i) {
      auto s = quorant::AssetManager::getSound(quorant::cat(name, "_", i));
      if (s && s->source && s->source->state() == platform::AudioSource::State::PLAYING) {
        any = true;
        s->stop();
      }
    }
    return any;
  }
  Dyn storedSettings() {
    quorant::LocalStorage::flushSaves();
    return quorant::Unserializer::run(platform::Files::readFile((dir / "Varnel").string()));
  }
  // The top-left corners and sizes of the panel's nine-slices.
  static std::vector<std::vector<double>> panelBoxes(Menu_Settings& s) {
    std::vector<std::vector<double>> out;
    for (int32_t i = 0; i + 8 < s.blackBoxWithRadius->size(); i += 9) {
      if (s.blackBoxWithRadius->isFree(i)) continue;
      auto first = s.blackBoxWithRadius->quadAt(i), last = s.blackBoxWithRadius->quadAt(i + 8);
      if (!first || !last) continue;
      const Point tl = *s.blackBoxWithRadius->quadTopLeft(i);
      const Point br = *s.blackBoxWithRadius->quadTopLeft(i + 8);
      out.push_back({tl.x, tl.y, br.x, br.y});
    }
    return out;
  }
};

// --- the screen ---

TEST_F(SettingsScreen, OneScreenForTheRunMovesItsLayersAndBackActionWithItsOpener) {
  Menu_Settings& s = openFromTitle();
  EXPECT_EQ(s.scene, app->scene);
  EXPECT_EQ(s.currentFrame, 1);
  EXPECT_EQ(s.blackBoxWithRadius->layer, 9);
  EXPECT_EQ(s.buttonEntity->layer, 10);
  EXPECT_EQ(s.chickenNonsenseDispenser->layer, 10);
  EXPECT_EQ(TextCache::entityCache.at("settingsText").entity->layer, 11);
  EXPECT_EQ(s.keyNames.size(), 56u);
  EXPECT_STREQ(s.keyNames[27], "Space");
  EXPECT_EQ(s.keyValues[28], 16);
  ASSERT_EQ(s.skinViewerFrames.size(), 8u);
  EXPECT_EQ(s.skinViewerFrames[4].name, "Mine");
  EXPECT_EQ(s.skinViewerFrames[4].frames.size(), 5u);

  // Back to the title page, then into a paused world: the same object on the pause screen's base.
  s.callBackCallback();
  EXPECT_EQ(app->mainMenu->currentFrame, 1);
  Menu_Settings& again = openFromPause();
  EXPECT_EQ(&again, &s);
  EXPECT_EQ(s.blackBoxWithRadius->layer, 29);
  EXPECT_EQ(s.buttonEntity->layer, 30);
  EXPECT_EQ(s.skinUploadProgressEntity->layer, 30);
  EXPECT_EQ(TextCache::entityCache.at("settingsText").entity->layer, 31);
  s.callBackCallback();
  EXPECT_EQ(game->blackScreen->currentFrame, varnel::Menu_Pause::PAUSED_PAGE);
  EXPECT_EQ(app->mainMenu->currentFrame, 1) << "the title page's action is not run any more";
}

TEST_F(SettingsScreen, APageSwitchDropsTheWaitingBindingAndTheHoverButTheSamePageKeepsThem) {
  Menu_Settings& s = openFromTitle();
  s.gotoAndStop(2);
  s.bindKey = "up";
  app->uiHoverID = "keybindup";
  app->uiOccupiedTick = -1;  // no claim yet in this frame
  s.gotoAndStop(2);
  EXPECT_EQ(s.bindKey, "up");
  EXPECT_EQ(app->uiHoverID, "keybindup");
  s.gotoAndStop(1);
  EXPECT_EQ(s.bindKey, "");
  EXPECT_EQ(app->uiHoverID, "");
  EXPECT_TRUE(heard().empty()) << "silently";
  s.gotoAndStop(9);
  s.run();  // draws nothing, raises nothing
  EXPECT_EQ(s.currentFrame, 9);
}

TEST_F(SettingsScreen, ThePanelIsTwoBoxesOnTheOptionsPageAndOneElsewhereCentredInTheScene) {
  struct Case {
    int w, h;
    double dx, dy;
  };
  for (const Case& c : {Case{552, 414, 0, 0}, Case{1104, 828, 276, 207}}) {
    auto scene = quorant::makeRef<quorant::Scene>(c.w, c.h);
    scene->setup2D(c.w, c.h, quorant::Color(0xFF000000));
    Menu_Settings s(scene, 5, app.get());
    // The nine-slice's first quad starts at the box's corner, its last ends 6 pixels in.
    std::vector<std::vector<double>> two = panelBoxes(s);
    ASSERT_EQ(two.size(), 2u) << c.w;
    EXPECT_EQ(two[0], (std::vector<double>{57 + c.dx, 90 + c.dy, 57 + c.dx + 432, 90 + c.dy + 60}));
    EXPECT_EQ(two[1], (std::vector<double>{57 + c.dx, 174 + c.dy, 57 + c.dx + 432, 174 + c.dy + 161}));
    s.gotoAndStop(2);
    std::vector<std::vector<double>> one = panelBoxes(s);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0], (std::vector<double>{57 + c.dx, 74 + c.dy, 57 + c.dx + 432, 74 + c.dy + 261}));
  }
}

// --- the options page ---

TEST_F(SettingsScreen, TheOptionsPageStoresEachSettingAsItChanges) {
  openFromTitle();
  GlobalSave::songVol = 50;
  GlobalSave::completedTutorial = true;
  click(Point(226, 189));  // SFX up: 50 -> 55
  EXPECT_EQ(GlobalSave::soundVol, 55);
  click(Point(226, 219));  // music up
  EXPECT_EQ(GlobalSave::songVol, 55);
  EXPECT_DOUBLE_EQ(quorant::Audio::get_musicVolume(), 0.55);
  click(Point(226, 231));  // music down, twice
  click(Point(226, 231));
  EXPECT_EQ(GlobalSave::songVol, 45);

  click(Point(188, 256));
  EXPECT_FALSE(GlobalSave::focusPause);
  click(Point(188, 286));
  EXPECT_FALSE(GlobalSave::showArmor);
  click(Point(188, 316));
  EXPECT_TRUE(GlobalSave::hideGUI);
  click(Point(388, 196));
  EXPECT_TRUE(GlobalSave::touchControls);
  EXPECT_FALSE(GlobalSave::completedTutorial);

  // Quality: the list opens under its box; its first row is "Low".
  click(Point(400, 286));
  click(Point(400, 308));
  EXPECT_EQ(GlobalSave::qual, 1);
  click(Point(400, 316));
  click(Point(400, 358));
  EXPECT_EQ(GlobalSave::particles, 2);
  // In memory only, until the screen is left.
  EXPECT_NE(storedSettings().get("qual").asInt(), 1);
  click(Point(140, 372));
  EXPECT_EQ(app->mainMenu->currentFrame, 1);
  Dyn stored = storedSettings();
  EXPECT_EQ(stored.get("qual").asInt(), 1);
  EXPECT_EQ(stored.get("particles").asInt(), 2);
  EXPECT_EQ(stored.get("songVol").asInt(), 45);
}

TEST_F(SettingsScreen, ATypedVolumeIsHeldToAHundred) {
  openFromTitle();
  click(Point(195, 196));
  for (int i = 0; i < 3; ++i) press(platform::KeyCode::BACKSPACE);
  platform->text("250");
  frame(2);
  EXPECT_EQ(GlobalSave::soundVol, 100);
}

TEST_F(SettingsScreen, OverTheTitlePageTheWorldControlsAreGreyNormalTickedAndInert) {
  openFromTitle();
  EXPECT_EQ(varnel_test::cachedTextColor("settingsHeaderDifficulty"), 0xFF999999u);
  EXPECT_EQ(varnel_test::cachedTextColor("settingsHeaderPassiveMobs"), 0xFF999999u);
  EXPECT_EQ(varnel_test::cachedTextColor("settingsHeaderQuality"), 0xFFFFFFFFu);
  EXPECT_EQ(textOf("difficulty"), "Normal");
  click(Point(400, 226));
  EXPECT_TRUE(!varnel::UI::currentDropdown || !varnel::UI::currentDropdown->open) << "a disabled list never opens";
}

TEST_F(SettingsScreen, InAWorldTheDifficultyAndPassiveMobsChangeTheWorld) {
  struct Case {
    const char* stored;
    bool hardcore;
    bool scavenger;
    const char* shown;
    bool enabled;
  };
  for (const Case& c : {Case{"normal", false, false, "Normal", true}, Case{"odd", false, false, "Peaceful", true},
                        Case{"easy", true, false, "Hard", false}, Case{"easy", false, true, "Easy", false}}) {
    world->difficulty = c.stored;
    world->hardcore = c.hardcore;
    game->isScavenger = c.scavenger;
    openFromPause();
    EXPECT_EQ(textOf("difficulty"), c.shown) << c.stored;
    EXPECT_EQ(varnel_test::cachedTextColor("settingsHeaderDifficulty"), c.enabled ? 0xFFFFFFFFu : 0xFF999999u);
    app->settings->callBackCallback();
  }
  world->hardcore = false;
  game->isScavenger = false;
  world->difficulty = "normal";
  world->gameRules = Dyn::map();
  openFromPause();
  // Asking for the missing rule stores its default.
  EXPECT_TRUE(world->gameRules.get("passivemobs").deepEquals(Dyn(true)));
  click(Point(400, 226));
  click(Point(400, 270));  // "Easy", the second row
  EXPECT_EQ(world->difficulty, "easy");
  click(Point(388, 256));
  EXPECT_TRUE(world->gameRules.get("passivemobs").deepEquals(Dyn(false)));
  click(Point(388, 256));
  EXPECT_TRUE(world->gameRules.get("passivemobs").deepEquals(Dyn(true)));
}

// --- the seed dispenser ---

TEST_F(SettingsScreen, TheLeverThrowsThirtySeedsWithSmokeThenOnlyFlips) {
  Menu_Settings& s = openFromTitle();
  EXPECT_EQ(s.chickenNonsenseDispenser->numQuads, 0) << "no toy yet, no dispenser";
  auto toy = quorant::makeRef<varnel::ChickenNonsense>(*app, Point(10, 10));
  app->mainMenu->chickenNonsense = toy;
  frame();
  EXPECT_EQ(s.chickenNonsenseDispenser->numQuads, 2);

  // r1 and r2, then for each puff s1 and s2 before the three the puff draws for its own look.
  draws = {0.5, 0.25};
  // (an id of its own first: a taken id would draw again).
  for (int i = 0; i < 4; ++i) draws.insert(draws.end(), {0.75, 0.5, 0.1 * (i + 1), 0, 0});
  app->particles.clear();
  s.pullLever(57);
  ASSERT_EQ(toy->seeds.size(), 1u);
  EXPECT_EQ(toy->seeds[0].position.x, 105);
  EXPECT_EQ(toy->seeds[0].position.y, 53);
  EXPECT_EQ(toy->seeds[0].speed.x, 8);
  EXPECT_EQ(toy->seeds[0].speed.y, 0);
  EXPECT_EQ(toy->seeds[0].random, 0.5);
  int puffs = 0;
  for (const auto& [id, p] : app->particles) {
    auto* puff = dynamic_cast<varnel::Particle_SS_Smoke2*>(p.get());
    ASSERT_NE(puff, nullptr);
    EXPECT_EQ(puff->xSpeed, 7.5);
    EXPECT_EQ(puff->ySpeed, 0.5);
    EXPECT_EQ(puff->x, 105);
    EXPECT_EQ(puff->y, 53);
    ++puffs;
  }
  EXPECT_EQ(puffs, 4);
  EXPECT_TRUE(draws.empty());
  EXPECT_TRUE(played("off"));
  s.pullLever(57);
  EXPECT_TRUE(played("on"));
  EXPECT_FALSE(s.leverOn);

  for (int i = 1; i < 31; ++i) {
    s.pullLever(57);
    s.pullLever(57);
  }
  EXPECT_EQ(toy->seeds.size(), 30u);
  EXPECT_EQ(toy->seedsToDispense, 0);
  app->MUTED = true;
  played("on");
  played("off");
  s.pullLever(57);
  EXPECT_TRUE(s.leverOn);
  EXPECT_FALSE(played("off"));

  // The click area, as the player pulls it.
  toy->seedsToDispense = 1;
  click(Point(80, 54));
  EXPECT_FALSE(s.leverOn);
  click(Point(80, 54));
  EXPECT_TRUE(s.leverOn);
  EXPECT_EQ(toy->seeds.size(), 31u);
  EXPECT_FALSE(played("off")) << "muted, it dispenses silently";
}

TEST_F(SettingsScreen, NoDispenserOverThePauseScreen) {
  app->mainMenu->chickenNonsense = quorant::makeRef<varnel::ChickenNonsense>(*app, Point(10, 10));
  Menu_Settings& s = openFromPause();
  frame();
  EXPECT_EQ(s.chickenNonsenseDispenser->numQuads, 0);
}

// --- the key bindings page ---

class KeyBindings : public SettingsScreen {
 protected:
  void SetUp() override {
    SettingsScreen::SetUp();
    openFromTitle();
    click(Point(380, 120));  // "Controls"
    ASSERT_EQ(app->settings->currentFrame, 2);
    frame();
  }
  Menu_Settings& s() { return *app->settings; }
  // The row buttons: column 1 at x 72, column 2 at 271, rows 30 apart from y 91.
  static Point row(int column, int r) { return Point(column == 1 ? 102 : 301, 102 + 30 * (r - 1)); }
  static std::string caption(const char* action) { return textOf(std::string("keybind") + action); }
  static int32_t getKey(const char* action) { return GlobalSave::keyBindings.get(action).get("id").asInt(); }
  // The line under the rows that says why a key was refused, as one frame of the page draws it;
  // "" when it draws none.
  std::string refusalDrawn() {
    s().scene->get_renderQueue();
    s().run();
    std::string drawn;
    auto it = TextCache::entityCache.find("keybindRefusal");
    if (it != TextCache::entityCache.end())
      for (const auto& e : s().scene->get_renderQueue())
        if (e.get() == it->second.entity.get()) drawn = it->second.entity->text;
    // The page's widgets keep their state by frame: the next frame starts from a whole one.
    frame();
    return drawn;
  }
  std::vector<std::string> captions() {
    std::vector<std::string> out;
    for (const char* a : {"inventory", "dropItem", "tasks", "openHelp", "commands", "gui", "screenshot", "pick", "left",
                          "right", "up", "down", "down2", "secondClick", "altClick"})
      out.push_back(caption(a));
    return out;
  }
};

TEST_F(KeyBindings, TheDefaultsShowInTwoColumns) {
  EXPECT_EQ(captions(), (std::vector<std::string>{"E", "Q", "R", "H", "T", "F1", "F2", "C", "A", "D", "W", "S", "S",
                                                  "Shift", "Shift"}));
  EXPECT_EQ(textOf("keybindleftLabel"), "Move left");
  EXPECT_EQ(TextCache::entityCache.count("keybindsecondClickLabel"), 1u) << "the box's label under that id";
  EXPECT_EQ(textOf("keybindsecondClickLabel"), "Use for right-click");
}

TEST_F(KeyBindings, ARowWaitsBlinkingAndTakesOnlyAFreeKeyOfTheTable) {
  click(row(2, 1));  // "Move left"
  EXPECT_EQ(s().bindKey, "left");
  app->tick = 40;
  s().run();
  EXPECT_EQ(caption("left"), "> A <");
  app->tick = 60;
  s().run();
  EXPECT_EQ(caption("left"), ">A<");
  EXPECT_EQ(refusalDrawn(), "");

  // A key another binding holds ends the wait, and the page says which binding holds it.
  press('d');
  EXPECT_EQ(s().bindKey, "");
  EXPECT_EQ(getKey("left"), 65);
  EXPECT_EQ(refusalDrawn(), "D is already used by Move right");
  EXPECT_EQ(caption("left"), "A") << "no longer blinking";

  click(row(2, 1));
  EXPECT_EQ(refusalDrawn(), "") << "a new wait clears the line";
  press(platform::KeyCode::ESCAPE);
  press('1');
  EXPECT_EQ(s().bindKey, "left") << "keys outside the table are not taken";
  EXPECT_EQ(app->settings.get(), &s());
  press('j');
  EXPECT_EQ(s().bindKey, "");
  EXPECT_TRUE(GlobalSave::keyBindings.get("left").deepEquals(Dyn::map({{"id", 74}, {"name", "J"}})));
  frame();
  EXPECT_EQ(caption("left"), "J");
  EXPECT_EQ(refusalDrawn(), "");

  // Each holder by the name the page gives it; the second click has no label of its own.
  struct Case {
    Point row;
    int32_t key;
    std::string line;
  } cases[] = {
      {row(1, 2), 'e', "E is already used by Open inventory"},
      {row(2, 3), 'c', "C is already used by Pick block"},
      {row(1, 1), platform::KeyCode::LEFT_SHIFT, "Shift is already used by Second click"},
  };
  for (const Case& c : cases) {
    click(c.row);
    press(c.key);
    EXPECT_EQ(s().bindKey, "") << c.line;
    EXPECT_EQ(refusalDrawn(), c.line);
  }
  click(Point(400, 372));  // "Settings": the line goes with the page
  click(Point(380, 120));
  EXPECT_EQ(refusalDrawn(), "");

  // Sneak may share the key of flying down.
  click(row(2, 4));
  press('s');
  EXPECT_EQ(s().bindKey, "");
}

TEST_F(KeyBindings, OfSeveralKeysHeldTheOnePressedLastIsBound) {
  click(row(2, 3));  // "Jump"
  app->isDown['k'] = 5;
  app->isDown['x'] = 9;
  app->isDown['b'] = 9;
  s().run();
  EXPECT_EQ(GlobalSave::keyBindings.get("up").get("id").asInt(), 66) << "B: pressed with X, the lower code";
  app->isDown.clear();
}

TEST_F(KeyBindings, TheAltClickSharesTheSecondClickKeyOnlyWhileThatIsNoRightButton) {
  GlobalSave::keyBindings.set("altClick", GlobalSave::keyBindingOf(65 + 25));  // Z
  frame();
  click(row(2, 7));
  press(platform::KeyCode::LEFT_SHIFT);
  EXPECT_EQ(caption("altClick"), "Shift");

  GlobalSave::completedTutorial = true;
  click(Point(346, 252));  // "Use for right-click"
  EXPECT_TRUE(GlobalSave::useRightClickKey);
  EXPECT_FALSE(GlobalSave::completedTutorial);
  frame();
  EXPECT_EQ(caption("altClick"), "None") << "the alt click loses the shared key";
  click(row(2, 7));
  press(platform::KeyCode::LEFT_SHIFT);
  EXPECT_EQ(caption("altClick"), "None") << "refused while it is a right button";
  EXPECT_EQ(refusalDrawn(), "Shift is already used by Second click");
  click(Point(346, 252));
  EXPECT_FALSE(GlobalSave::useRightClickKey);
  EXPECT_EQ(getKey("altClick"), 16) << "and has it back";

  // Ticked again with the alt click on a key of its own: it keeps that key.
  GlobalSave::keyBindings.set("altClick", GlobalSave::keyBindingOf(65 + 25));
  click(Point(346, 252));
  EXPECT_EQ(getKey("altClick"), 90);
}

TEST_F(KeyBindings, UseDefaultRestoresTheKeysAndBoxesAndOnlyBackToMenuSaves) {
  click(row(1, 1));
  press('j');
  click(Point(396, 162));  // "Spacebar"
  EXPECT_FALSE(GlobalSave::spaceJump);
  click(Point(400, 372));  // "Settings"
  EXPECT_EQ(s().currentFrame, 1);
  click(Point(380, 120));
  EXPECT_EQ(caption("inventory"), "J") << "kept in memory";
  EXPECT_NE(storedSettings().get("keyBindings").get("inventory").get("id").asInt(), 74);

  click(row(1, 2));  // waiting when "Use default" is clicked: the wait ends
  click(Point(276, 374));  // "Use default"
  EXPECT_EQ(s().bindKey, "");
  frame();
  EXPECT_EQ(caption("dropItem"), "Q") << "no longer blinking";
  EXPECT_EQ(caption("inventory"), "E");
  EXPECT_TRUE(GlobalSave::spaceJump);
  EXPECT_FALSE(GlobalSave::useRightClickKey);

  click(row(2, 3));
  press('j');
  click(Point(140, 372));  // "Back to menu"
  EXPECT_EQ(s().currentFrame, 1);
  EXPECT_EQ(app->mainMenu->currentFrame, 1);
  EXPECT_EQ(storedSettings().get("keyBindings").get("up").get("id").asInt(), 74);
}

TEST_F(KeyBindings, AStoredBindingOutsideTheTableShowsNoneAndIsReplacedByTheKeyBound) {
  GlobalSave::keyBindings.set("left", Dyn::map({{"id", 121}}));
  GlobalSave::keyBindings.set("up", Dyn(5));
  GlobalSave::keyBindings.remove("pick");
  frame();
  EXPECT_EQ(caption("left"), "None");
  EXPECT_EQ(caption("up"), "None");
  EXPECT_EQ(caption("pick"), "None");
  click(row(2, 3));
  press('j');
  EXPECT_TRUE(GlobalSave::keyBindings.get("up").deepEquals(Dyn::map({{"id", 74}, {"name", "J"}})));
  click(row(1, 8));
  press('p');
  EXPECT_EQ(caption("pick"), "P");
}

}  // namespace
