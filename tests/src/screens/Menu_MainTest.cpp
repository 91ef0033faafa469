// The main menu object on the fake platform: what its constructor builds (sizes from the logo,
// layers, blend functions, start values), the help page's table, and the actions its pages hand
// to their widgets, called directly as the widgets would.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../../quorant/DrawTestHelpers.hpp"
#include "items/Item.hpp"
#include "persistence/GlobalSave.hpp"
#include "quorant/Image.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Scene.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "scavenger/Scavenger_CompleteLeaderboard.hpp"
#include "screens/Menu_Main.hpp"
#include "screens/Menu_Settings.hpp"
#include "skins/Skin.hpp"
#include "src/app/WidgetFixture.hpp"

namespace {

using quorant::Dyn;
using varnel::GlobalSave;
using varnel::Menu_Main;
using varnel::ScavengerManager;

// Fixture for the tests that need a running app. They work either on the app's own menu, through
// the pointer below, or on separate menus built against the same app and scene. The tests of
// static functions at the FAQ and comparison ends do without it.
class MenuTest : public varnel_test::WidgetFixture {
 protected:
  void SetUp() override {
    WidgetFixture::SetUp();
    // Set before any test acts, because the search delay is counted in frames: the expected 16 in
    // the action table holds only at this rate.
    app->set_fps(50);
    menu = app->mainMenu.get();
    // A fatal failure in SetUp keeps the test body from running, so the tests can dereference the
    // pointer without checking it again.
    ASSERT_NE(menu, nullptr);
    // The probe is a static hook that captures this fixture, so it is installed anew for each
    // test. Each call appends one entry; the tests compare how many there are, not the flag's
    // value.
    ScavengerManager::closeSocketProbe = [this](bool forget) { closes.push_back(forget); };
  }
  // A menu of its own, made with the menu's pictures in the cache and the logo at that size.
  std::unique_ptr<Menu_Main> menuWithLogo(uint32_t w, uint32_t h) {
    for (const char* id :
         {"ui", "things_to_other_places", "orvath_title", "spinning_diamond", "main_menu_bg", "pick_crack"})
      quorant::AssetManager::images[id] = quorant::makeRef<quorant::Image>(96, 32, 0xFF808080);
    // Overwrites the cache entry left by an earlier call, so a loop over several sizes gets a menu
    // laid out from its own logo each time.
    quorant::AssetManager::images["title_logo"] = quorant::makeRef<quorant::Image>(w, h, 0xFF336699);
    return std::make_unique<Menu_Main>(app->scene, app.get());
  }

  // Not owned: the app holds this menu, and tests that build their own leave it alone.
  Menu_Main* menu = nullptr;
  std::vector<bool> closes;
};

// The title is 78 high and its width follows the logo's proportions, 78 * w / h. A 300x100 logo
// gives 234, 301x100 gives 234.78 cut to 234, and 218x52 gives 327. The 0x0 case must come out as
// 0 instead of dividing by zero.
TEST_F(MenuTest, TheLogosSizeGivesTheTitleWidthAndItsShadowScene) {
  struct Case {
    uint32_t w, h;
    int32_t width;
  };
  // Truncated, never rounded; a logo that is not there has no width.
  for (const Case& c : {Case{300, 100, 234}, Case{301, 100, 234}, Case{218, 52, 327}, Case{0, 0, 0}}) {
    auto m = menuWithLogo(c.w, c.h);
    EXPECT_EQ(m->titleHeight, 78);
    EXPECT_EQ(m->titleWidth, c.width) << c.w << "x" << c.h;
    // The shadow's scene is 30 larger than the title in both directions, so a 327 wide title has a
    // 357 wide scene. With no logo, the scene is still 30 x 108.
    EXPECT_EQ(m->titleDropShadow->get_width(), c.width + 30);
    EXPECT_EQ(m->titleDropShadow->get_height(), 108);
    EXPECT_TRUE(m->titleDropShadowImageEntity->isTransparent);
    // The missing logo makes no demand on the title's image entity; the shadow's entity is checked
    // in every case.
    if (c.h > 0) {
      EXPECT_TRUE(m->titleImageEntity->isTransparent);
    }
  }
}

TEST_F(MenuTest, TheConstructorBuildsItsEntitiesOnTheirLayersWithTheirBlendFunctions) {
  auto m = menuWithLogo(300, 100);
  // The two lists differ only in the first factor. GL_SRC_ALPHA scales the incoming colour by its
  // alpha, while GL_ONE adds it at full strength.
  const std::vector<int32_t> overlay{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE};
  const std::vector<int32_t> additive{GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE};
  EXPECT_EQ(m->spinningDiamondEntity->layer, 2);
  EXPECT_EQ(m->topLayerUIEntity->layer, 4);
  EXPECT_EQ(m->dialog->layer, 5);
  EXPECT_EQ(m->dialog->customBlendFunc, overlay);
  EXPECT_EQ(m->pickCrackEntity->layer, 65);
  EXPECT_EQ(m->pickCrackEntity->customBlendFunc, additive);
  EXPECT_EQ(m->blurredJumper1Entity->customBlendFunc, overlay);
  EXPECT_EQ(m->blurredJumper2Entity->customBlendFunc, overlay);
  EXPECT_EQ(m->buttonEntity->layer, 0);
  // Tests that no blend function was set at all, which is different from one set to an empty list.
  EXPECT_FALSE(m->buttonEntity->customBlendFunc);
  // The interface pools carry the two per-vertex tints; the plain ones none.
  for (auto* pool : {&m->buttonEntity, &m->topLayerUIEntity, &m->dialog, &m->mainMenuButtonEntity,
                     &m->blackBoxWithRadius, &m->thingsToOtherPlacesEntity}) {
    // Looking up with at() makes a missing attribute fail the test by exception instead of
    // comparing against a default.
    EXPECT_EQ((*pool)->extraAttribsNamesAndDefaults().at("color"), std::vector<double>(24, 1.0));
    EXPECT_EQ((*pool)->extraAttribsNamesAndDefaults().at("colorOffset"), std::vector<double>(24, 0.0));
    EXPECT_TRUE((*pool)->isTransparent);
  }
  EXPECT_TRUE(m->mainMenuButtonShadow->extraAttribsNamesAndDefaults().empty());
  EXPECT_EQ(m->blackBoxWithRadius->numQuads, 9);
  // The jumpers' scenes are 220 x 30 whatever their text.
  for (auto* s : {&m->jumper1Scene, &m->jumper2Scene}) {
    EXPECT_EQ((*s)->get_width(), 220);
    EXPECT_EQ((*s)->get_height(), 30);
  }
  EXPECT_EQ(m->jumper1->text.back(), '!');  // each jumper starts with a text
  // Start values.
  EXPECT_EQ(m->currentFrame, 1);
  // For the version dialogs, 1 is the closed state; higher numbers each show a dialog.
  EXPECT_EQ(m->versionDialogFrame, 1);
  EXPECT_EQ(m->worldName, "New World");
  EXPECT_EQ(m->gameType, "survival");
  EXPECT_TRUE(m->cheatsEnabled);
  EXPECT_TRUE(m->replaceSettings);
  EXPECT_EQ(m->duplicateWorldOption, "add");
  EXPECT_EQ(m->scavengerSelectedTab, "info");
  EXPECT_EQ(m->scavengerTickSinceSwitchingSelectedTab, 0);
  EXPECT_EQ(m->scavengerFrame, varnel::ScavengerFrames::NONE);
  EXPECT_TRUE(m->scavengerFirstUsernameFrame);
  EXPECT_EQ(m->loadBackupFrame, 1);
  // Stays null until a backup is prepared; the "Save everything" case below shows it being filled.
  EXPECT_TRUE(m->finalData.isNull());
  EXPECT_EQ(m->chickenNonsense, nullptr);
  EXPECT_EQ(m->newsLoader, nullptr);
}

TEST(MenuFaq, ThirteenEntriesInOrderWithTheMultiplayerAnswersBreaksKept) {
  const auto faq = Menu_Main::faqEntries();
  // Fatal on purpose: the lines below take front(), back() and fixed indexes up to 11, which need
  // a full list.
  ASSERT_EQ(faq.size(), 13u);
  EXPECT_EQ(faq.front().answer, "It was! But I spent 2 years remaking it into a HTML5 game.");
  EXPECT_EQ(faq.back().question, "Why is my screen black when I enter the game?");
  EXPECT_EQ(faq[11].question, "My worlds wont save!");
  const std::string& multiplayer = faq[3].answer;
  EXPECT_EQ(faq[3].question, "How do I play multiplayer?");
  size_t breaks = 0;
  // The search resumes one character after each hit. The pattern holds a single carriage return,
  // at its start, so hits cannot overlap and none is counted twice.
  for (size_t at = multiplayer.find("\r\n\t\t\t"); at != std::string::npos; at = multiplayer.find("\r\n\t\t\t", at + 1))
    ++breaks;
  EXPECT_EQ(breaks, 2u);
  // With a start position of 0, rfind can match only at the very beginning, so a result of 0 means
  // "starts with".
  EXPECT_EQ(faq[4].answer.rfind("Just me, Orvath. :) ", 0), 0u);
  EXPECT_NE(faq[4].answer.find("Check out the credits menu."), std::string::npos);
  EXPECT_EQ(faq[9].answer.rfind("Moderation may be a bit behind in queue.", 0), 0u);
}

// Every action built here, as its widget calls it, from a menu with a few fields set.
TEST_F(MenuTest, EachActionChangesOnlyWhatItsRowSays) {
  // Two worlds, because the table's expected values depend on them: the names listed by "Play!",
  // the plural in the backup text and the totals of "Save everything".
  GlobalSave::worldList = Dyn::map(
      {{"w1", Dyn::map({{"id", "w1"}, {"name", "First"}})}, {"w2", Dyn::map({{"id", "w2"}, {"name", "Second"}})}});
  // One row of the table: act does what the widget would do, check looks at the menu afterwards,
  // and closes is the number of socket closings that act alone must cause.
  struct Case {
    const char* name;
    std::function<void(Menu_Main&)> act;
    std::function<void(Menu_Main&)> check;
    size_t closes;
  };
  const std::vector<Case> cases = {
      {"Play!", [](Menu_Main& m) { m.backToWorldList(); },
       [](Menu_Main& m) {
         EXPECT_EQ(m.currentFrame, 2);
         EXPECT_EQ(m.worldListStrings, (std::vector<std::string>{"First", "Second"}));
       },
       1},
      {"Create new world", [](Menu_Main& m) { m.worldsCreateWorld(); },
       [](Menu_Main& m) { EXPECT_EQ(m.currentFrame, 3); }, 1},
      {"Minigames", [](Menu_Main& m) { m.worldsGameTypeDropdown(); },
       [](Menu_Main& m) { EXPECT_TRUE(m.gameTypeDropdownOpen); }, 0},
      {"world row", [](Menu_Main& m) { m.worldListChosen(1, "ignored"); },
       [](Menu_Main& m) { EXPECT_EQ(m.selectedWorldListIndex, 1); }, 0},
      {"Backup", [](Menu_Main& m) { m.worldsBackups(); },
       [](Menu_Main& m) {
         EXPECT_EQ(m.currentFrame, 9);
         EXPECT_EQ(m.backupSaveText, "This will save your 2 worlds and current settings to a .VLWB file.");
         EXPECT_EQ(m.backupLoadText, "After you click this, you can choose what to restore.");
       },
       1},
      {"worldName", [](Menu_Main& m) { m.worldNameChanged("Home"); },
       [](Menu_Main& m) { EXPECT_EQ(m.worldName, "Home"); }, 0},
      {"worldSeed", [](Menu_Main& m) { m.worldSeedChanged("42"); }, [](Menu_Main& m) { EXPECT_EQ(m.worldSeed, "42"); },
       0},
      {"Creative", [](Menu_Main& m) { m.chooseCreative(); },
       [](Menu_Main& m) {
         EXPECT_EQ(m.gameType, "creative");
         EXPECT_TRUE(m.useCheats);
         EXPECT_TRUE(m.cheatsEnabled);
       },
       0},
      {"Hardcore clears and locks the cheats box",
       [](Menu_Main& m) {
         // The box starts unticked, so it is ticked first; otherwise the check could not tell
         // clearing from doing nothing.
         m.useCheats = true;
         m.chooseHardcore();
       },
       [](Menu_Main& m) {
         EXPECT_EQ(m.gameType, "hardcore");
         EXPECT_FALSE(m.useCheats);
         EXPECT_FALSE(m.cheatsEnabled);
       },
       0},
      {"Survival after hardcore",
       [](Menu_Main& m) {
         // Going through hardcore first shows that survival unlocks the box again but does not
         // tick it.
         m.chooseHardcore();
         m.chooseSurvival();
       },
       [](Menu_Main& m) {
         EXPECT_EQ(m.gameType, "survival");
         EXPECT_FALSE(m.useCheats);
         EXPECT_TRUE(m.cheatsEnabled);
       },
       0},
      {"cheats and bonus chest boxes",
       [](Menu_Main& m) {
         // One toggle against two: cheats end up ticked, while the bonus chest returns to its
         // unticked start.
         m.toggleCheats();
         m.toggleBonusChest();
         m.toggleBonusChest();
       },
       [](Menu_Main& m) {
         EXPECT_TRUE(m.useCheats);
         EXPECT_FALSE(m.useBonusChest);
       },
       0},
      {"Save everything counts and keeps the list it rebuilt",
       [](Menu_Main& m) {
         // Leftovers of an earlier run, set so that the reset to page 1 and to no failures can be
         // seen.
         m.loadBackupFrame = 2;
         m.worldsFailed = 3;
         m.backupsSave();
       },
       [](Menu_Main& m) {
         EXPECT_EQ(m.loadBackupFrame, 1);
         EXPECT_TRUE(m.savingBackup);
         EXPECT_EQ(m.totalWorlds, 2);
         EXPECT_EQ(m.orderedWorldList.size(), 2u);
         EXPECT_EQ(m.worldsToBackUp.size(), 2u);
         EXPECT_EQ(m.worldsFailed, 0);
         EXPECT_TRUE(m.finalData.get("settings").isKeyed());
         // The action only prepares the backup: the settings are already in, but both worlds are
         // still waiting in worldsToBackUp.
         EXPECT_EQ(m.finalData.get("worlds").size(), 0u);
       },
       0},
      {"duplicate choices",
       [](Menu_Main& m) {
         m.chooseSkipDuplicates();
         m.chooseReplaceDuplicates();
       },
       [](Menu_Main& m) { EXPECT_EQ(m.duplicateWorldOption, "replace"); }, 0},
      {"Add duplicates",
       [](Menu_Main& m) {
         // "add" is the start value, so another choice has to come first for the action to have
         // something to change.
         m.chooseReplaceDuplicates();
         m.chooseAddDuplicates();
       },
       [](Menu_Main& m) { EXPECT_EQ(m.duplicateWorldOption, "add"); }, 0},
      {"Replace settings box", [](Menu_Main& m) { m.toggleReplaceSettings(); },
       [](Menu_Main& m) { EXPECT_FALSE(m.replaceSettings); }, 0},
      {"version button", [](Menu_Main& m) { m.versionButton(); },
       [](Menu_Main& m) { EXPECT_EQ(m.versionDialogFrame, 2); }, 0},
      {"version dialogs' buttons",
       [](Menu_Main& m) {
         // Checked inside the loop, since each of the three must close a dialog by itself; one
         // check at the end would see only the last.
         for (auto close :
              {&Menu_Main::versionLetsGo, &Menu_Main::updateContinueOldVersion, &Menu_Main::closeMessageFromOrvath}) {
           m.versionDialogFrame = 3;
           (m.*close)();
           EXPECT_EQ(m.versionDialogFrame, 1);
         }
       },
       [](Menu_Main&) {}, 0},
      {"party code field", [](Menu_Main& m) { m.partyCodeEntryChanged("ABC1234"); },
       [](Menu_Main& m) { EXPECT_EQ(m.scavengerTokenEntry, "ABC1234"); }, 0},
      {"reveal buttons",
       [](Menu_Main& m) {
         // The two codes have separate flags. One press reveals the entry field, and two presses
         // on the invite code hide it again.
         m.showLobbyCodeButton();
         m.revealInviteCodeButton();
         m.revealInviteCodeButton();
       },
       [](Menu_Main& m) {
         EXPECT_TRUE(m.scavengerTokenEntryRevealed);
         EXPECT_FALSE(m.scavengerTokenRevealed);
       },
       0},
      {"chat field", [](Menu_Main& m) { m.chatInputChanged("hi"); },
       [](Menu_Main& m) { EXPECT_EQ(m.chatInputValue, "hi"); }, 0},
      {"display name field", [](Menu_Main& m) { m.displayNameChanged("Ann"); },
       [](Menu_Main& m) { EXPECT_EQ(m.scavengerNewUsername, "Ann"); }, 0},
      {"skin search waits a third of a second at 50 fps", [](Menu_Main& m) { m.skinSearchChanged("cat"); },
       [](Menu_Main& m) {
         EXPECT_EQ(m.searchEntry, "cat");
         // 50 / 3 is 16.67, cut to 16 frames.
         EXPECT_EQ(m.searchDebounceTimer, 16);
       },
       0},
  };
  for (const Case& c : cases) {
    // A new menu for each row, so no field set by one action reaches the next. The world list is
    // global and stays shared.
    auto m = std::make_unique<Menu_Main>(app->scene, app.get());
    // Cleared after the menu is built, so a closing during construction is not counted against the
    // action.
    closes.clear();
    c.act(*m);
    SCOPED_TRACE(c.name);
    c.check(*m);
    EXPECT_EQ(closes.size(), c.closes);
  }
}

TEST_F(MenuTest, SettingsSkinsTwiceMakesOneSettingsScreenAtBaseFive) {
  menu->openSettings();
  ASSERT_NE(app->settings, nullptr);
  // Kept as a plain pointer to compare identity later; the app owns the screen.
  varnel::Menu_Settings* first = app->settings.get();
  EXPECT_EQ(menu->currentFrame, 7);
  EXPECT_EQ(first->renderLayerBase, 5);
  EXPECT_EQ(first->currentFrame, 1);
  // The pause menu moves it to its own base and page; the menu takes it back.
  first->updateRenderLayerBase(25);
  first->gotoAndStop(3);
  menu->currentFrame = 1;
  menu->openSettings();
  EXPECT_EQ(app->settings.get(), first);
  EXPECT_EQ(first->renderLayerBase, 5);
  EXPECT_EQ(first->currentFrame, 1);
  // One closing for each of the two openings, even though the second reuses the screen.
  EXPECT_EQ(closes.size(), 2u);
  // Its back action is the menu's: the title page.
  first->backCallback();
  EXPECT_EQ(menu->currentFrame, 1);
}

TEST_F(MenuTest, RestoreAndCancelBothReturnToPageOneAndOnlyARestoreTouchesTheSettings) {
  // The stored volume is 100 and the backup's is 30. It becomes 30 only when the restore is
  // confirmed and replaceSettings is on; soundVol is the value expected at the end.
  struct Case {
    bool restore;
    bool replaceSettings;
    int32_t soundVol;
  };
  for (const Case& c : {Case{false, true, 100}, Case{true, false, 100}, Case{true, true, 30}}) {
    // The volume is global, so it is put back for each case.
    GlobalSave::soundVol = 100;
    Menu_Main m(app->scene, app.get());
    // With no worlds in the backup there is nothing to restore one by one, which lets a single
    // step finish the process.
    m.finalData = Dyn::record({{"settings", Dyn::map({{"soundVol", 30}})}, {"worlds", Dyn::record()}});
    m.loadBackupFrame = 2;
    m.replaceSettings = c.replaceSettings;
    if (c.restore)
      m.backupsLoadRestore();
    else
      m.backupsLoadCancel();
    EXPECT_EQ(m.loadBackupFrame, 1);
    EXPECT_EQ(m.loadingBackup, c.restore);
    // The settings come with the worlds, when the restore ends: here at its first step.
    EXPECT_EQ(GlobalSave::soundVol, 100);
    // Called after a cancel as well, where loadingBackup is false and the step must leave the
    // volume at 100.
    m.runBackupProcess();
    EXPECT_FALSE(m.loadingBackup);
    EXPECT_EQ(GlobalSave::soundVol, c.soundVol) << c.restore << c.replaceSettings;
  }
  // "Backup" while the backups page is on a later page keeps the restore prompt; one world has
  // no plural.
  GlobalSave::worldList = Dyn::map({{"w1", Dyn::map({{"name", "Only"}})}});
  menu->loadBackupFrame = 2;
  menu->backupLoadText = "Choose what to restore";
  menu->worldsBackups();
  EXPECT_EQ(menu->backupLoadText, "Choose what to restore");
  EXPECT_EQ(menu->backupSaveText, "This will save your 1 world and current settings to a .VLWB file.");
  // A direct reset is held back on page 2 too, so the prompt survives both ways in.
  menu->resetLoadText();
  EXPECT_EQ(menu->backupLoadText, "Choose what to restore");
}

TEST_F(MenuTest, TheLeaderboardArrowsStepTheIndexAndAnIndexOutsideTheListShowsNoItems) {
  // Two boards make 0 and 1 the valid indexes.
  ScavengerManager::completeLeaderboards = {std::make_shared<varnel::Scavenger_CompleteLeaderboard>(),
                                            std::make_shared<varnel::Scavenger_CompleteLeaderboard>()};
  // One item to begin with, so that the list being empty later proves it was cleared.
  menu->scavengerLeaderboardItems = {quorant::makeRef<varnel::Item>(nullptr, 0, 0, nullptr, quorant::Dyn())};
  menu->scavengerLeaderboardScrollPosition = 40;
  // Left adds one and right subtracts one: the index goes from 0 to 1, then through 0 to -1. The
  // scroll position of 40 must not carry over to the next board.
  menu->leaderboardLeftButton();
  EXPECT_EQ(menu->lookingAtLeaderboard, 1);
  EXPECT_EQ(menu->scavengerLeaderboardScrollPosition, 0);
  menu->leaderboardRightButton();
  menu->leaderboardRightButton();
  EXPECT_EQ(menu->lookingAtLeaderboard, -1);
  EXPECT_TRUE(menu->scavengerLeaderboardItems.empty());
  menu->setLookingAtLeaderboard(2);  // at the list's end
  EXPECT_TRUE(menu->scavengerLeaderboardItems.empty());
}

TEST_F(MenuTest, ThePartyCodeFilterLeavesTheLastSevenCharactersInUpperCase) {
  struct Case {
    const char* typed;
    const char* kept;
  };
  // Surrounding white space goes before the last seven characters are taken. In the last case é t
  // é a b c d are seven characters in nine bytes; é keeps its bytes and only the ASCII letters
  // change. Its literals are split because a hex escape would otherwise swallow the "abcd" that
  // follows as more digits.
  for (const Case& c : {Case{"https://example.org/1/join/abc1234", "ABC1234"}, Case{"  xy12 \n", "XY12"},
                        Case{"abcdefg", "ABCDEFG"}, Case{"", ""}, Case{"\t", ""},
                        // Seven characters, not seven bytes.
                        Case{"code:\xC3\xA9t\xC3\xA9"
                             "abcd",
                             "\xC3\xA9T\xC3\xA9"
                             "ABCD"}}) {
    EXPECT_EQ(Menu_Main::partyCodeFilter(c.typed), c.kept) << c.typed;
  }
}

TEST_F(MenuTest, TheTabSetterNotesTheTickAndTheSkinHandOverNeedsASkinAndAPreview) {
  // An arbitrary tick, different from the start value 0, so the setter's note of it can be
  // recognised.
  app->tick = 321;
  EXPECT_EQ(menu->set_scavengerSelectedTab("chat"), "chat");
  EXPECT_EQ(menu->scavengerTickSinceSwitchingSelectedTab, 321);

  // Gone by the time the download finished: nothing happens.
  menu->skinDownloaded();
  EXPECT_FALSE(menu->skinCanBeReverted);
  // The skin alone is not enough: without the preview entity the second call changes nothing
  // either.
  menu->temporarySkin = quorant::makeRef<varnel::Skin>();
  menu->skinDownloaded();
  EXPECT_FALSE(menu->skinCanBeReverted);
  // The preview starts from a picture 22 high and the skin's is 44 high, so texSize shows which
  // one the entity uses after the hand-over.
  menu->mainSkinEntity =
      quorant::makeRef<quorant::QuadPoolEntity>(quorant::makeRef<quorant::Image>(272, 22, 0xFFFFFFFF));
  menu->temporarySkin->image = quorant::makeRef<quorant::Image>(272, 44, 0xFF000000);
  menu->skinDownloaded();
  EXPECT_TRUE(menu->skinCanBeReverted);
  EXPECT_EQ(varnel_test::uniformOf(*menu->mainSkinEntity, "texSize"), (std::vector<double>{272, 44}));
}

TEST(MenuComparisons, AreTestsOfOneObject) {
  std::string a = "x";
  std::string b = "x";
  EXPECT_TRUE(Menu_Main::sameText(&a, &a));
  // Equal contents in two objects do not count, since the comparison is by address.
  EXPECT_FALSE(Menu_Main::sameText(&a, &b));
  // Two nulls are not the same field either, so having no field never matches having no field.
  EXPECT_FALSE(Menu_Main::sameInputField(nullptr, nullptr));
  EXPECT_FALSE(Menu_Main::sameInputField(nullptr, &a));
}

}  // namespace
