// The main menu's version corner and its three dialogs, frame by frame on the fake platform with
// scripted pointer events: the corner's button only on the title page, an open dialog keeping
// the mouse from the menu beneath it (silently) while its own buttons and links work, which
// button closes which dialog, the newest version's "1." and, at start-up, the news reply's
// dialog replacing the what's-new page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Main.hpp"
#include "online/ServiceAddresses.hpp"
#include "quorant/Web.hpp"
#include "screens/ConfirmationDialog.hpp"
#include "screens/ConfirmationDialogData.hpp"
#include "screens/Menu_Main.hpp"
#include "src/app/MainFixture.hpp"
#include "src/app/WidgetFixture.hpp"
#include "ui/TextCache.hpp"

namespace {

using quorant::Point;
using varnel::Menu_Main;
using varnel::TextCache;

class VersionDialogTest : public varnel_test::WidgetFixture {
 protected:
  void SetUp() override {
    WidgetFixture::SetUp();
    varnel_test::loadMenuPictures();
    app->mainMenu = std::make_unique<Menu_Main>(app->scene, app.get());
    menu = app->mainMenu.get();
    varnel::ServiceAddresses::setTestLinkBase("https://links.example");
    varnel::ServiceAddresses::setTestSiteUrl("https://site.example");
    quorant::Web::set_opener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    pointer(300, 5);
    frame();
  }
  void TearDown() override {
    quorant::Web::set_opener(nullptr);
    WidgetFixture::TearDown();
  }
  // A point given from the scene's centre.
  static Point fromCentre(double dx, double dy) { return Point(276 + dx, 207 + dy); }
  static std::string shown(const char* id) {
    auto it = TextCache::entityCache.find(id);
    return it == TextCache::entityCache.end() ? "<none>" : it->second.entity->text;
  }

  Menu_Main* menu = nullptr;
  Strings opened;
};

TEST_F(VersionDialogTest, TheVersionButtonWorksOnlyOnTheTitlePageWhileTheLabelShowsOnEvery) {
  const Point corner(10, 408);
  for (int32_t page : {5, 6, 1}) {
    SCOPED_TRACE(page);
    menu->currentFrame = page;
    click(corner);
    EXPECT_EQ(shown("version"), "1.31.1");
    const auto& label = *TextCache::entityCache.at("version").entity;
    EXPECT_EQ(label.transform.getX(), 3);
    EXPECT_EQ(label.transform.getY(), 414 - 2 * label.font->height);
    EXPECT_EQ(menu->versionDialogFrame, page == 1 ? 2 : 1);
  }
  // Hovered on the title page (no dialog open): the prompt over its dark box.
  menu->versionDialogFrame = 1;
  pointer(corner.x, corner.y);
  frame(2);
  EXPECT_EQ(app->getUIHover(), "versionButton");
  EXPECT_EQ(shown("versionPrompt"), "Click to show updates");
}

TEST_F(VersionDialogTest, AnOpenDialogKeepsTheMenuBeneathFromTheMouseButNotItsOwnControls) {
  menu->versionDialogFrame = 2;
  // The title page's "Play!" lies under the dialog: it neither lights up nor fires, and the
  // dialog's claim makes no sound.
  const Point play(276, 173);
  heard();
  click(play);
  EXPECT_EQ(app->getUIHover(), "versionDialog");
  EXPECT_EQ(menu->currentFrame, 1);
  EXPECT_EQ(heard(), Strings{});
  // Its links open their pages and leave it open; the link under the pointer lights up.
  click(fromCentre(66 + 10, 60 + 6));
  EXPECT_EQ(app->getUIHover(), "versionReadChangelog");
  EXPECT_EQ(TextCache::entityCache.at("versionReadChangelog").color.get_hex(), 0xFFFFFFAAu);
  click(fromCentre(-224 + 10, 60 + 6));
  EXPECT_EQ(opened, (Strings{"https://links.example/maker/n/98", "https://links.example/video"}));
  EXPECT_EQ(menu->versionDialogFrame, 2);
  // The version button cannot open a dialog over itself.
  click(Point(10, 408));
  EXPECT_EQ(app->getUIHover(), "versionDialog");
  // "Close" closes it; the menu has the mouse again.
  click(fromCentre(0, 127 + 18));
  EXPECT_EQ(menu->versionDialogFrame, 1);
  click(play);
  EXPECT_EQ(menu->currentFrame, 2);
}

// A link without its page shows the notice over the dialog; the notice has the mouse until its
// "Okay" closes it, and the dialog beneath stays as it was.
TEST_F(VersionDialogTest, ALinkWithoutItsPageShowsTheNoticeWhoseOkayAnswersOverTheDialog) {
  varnel::ServiceAddresses::setTestLinkBase("");
  varnel::ServiceAddresses::setTestBuildSettingsEmpty(true);
  menu->versionDialogFrame = 2;
  click(fromCentre(-224 + 10, 60 + 6));
  varnel::ConfirmationDialog& notice = *app->confirmationDialog;
  ASSERT_TRUE(notice.visible);
  EXPECT_EQ(notice.dialogData->bodyText, "This copy of Varnel has no address configured for the update video.");
  EXPECT_EQ(opened, Strings{});
  // The dialog's own link under the notice does not answer.
  click(fromCentre(66 + 10, 60 + 6));
  EXPECT_EQ(notice.dialogData->bodyText, "This copy of Varnel has no address configured for the update video.");
  frame();  // laid out from the next frame on
  click(Point(notice.affirmButtonX + notice.affirmButtonWidth / 2, notice.buttonsY + 13));
  EXPECT_FALSE(notice.visible);
  EXPECT_EQ(menu->versionDialogFrame, 2);
  EXPECT_EQ(opened, Strings{});
}

TEST_F(VersionDialogTest, EachDialogClosesOnlyByItsCloseButton) {
  struct Case {
    int32_t dialog;
    Point other;  // a control that keeps the dialog
    Point close;
    const char* opens;
  } cases[] = {
      {3, fromCentre(0, 89 + 18), fromCentre(0, 131 + 12), "https://site.example/1"},
      {4, fromCentre(150, 0), fromCentre(0, 112 + 18), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    opened.clear();
    app->newestVersion = "1.32";
    app->newestVersionHas = "A long description of everything the newest version brings, wrapped.";
    menu->versionDialogFrame = c.dialog;
    click(c.other);
    EXPECT_EQ(menu->versionDialogFrame, c.dialog);
    EXPECT_EQ(opened, c.opens ? Strings{c.opens} : Strings{});
    EXPECT_EQ(app->newestVersion, "1.32");
    click(c.close);
    EXPECT_EQ(menu->versionDialogFrame, 1);
  }
}

TEST_F(VersionDialogTest, TheNewestVersionGetsOneDotInFrontUnlessItStartsWithOne) {
  const std::pair<const char*, const char*> cases[] = {{"32", "1.32"}, {"1.32", "1.32"}, {"2.0", "1.2.0"}, {"", "1."}};
  menu->versionDialogFrame = 3;
  for (const auto& [newest, text] : cases) {
    app->newestVersion = newest;
    frame();
    EXPECT_EQ(shown("updateNewVersionVersion"), text) << newest;
  }
  EXPECT_EQ(shown("updateCurrentVersionVersion"), "1.31.1");
  // The description is wrapped at 211 pixels and scaled by 13/9 at its place.
  app->newestVersionHas = "Lots of fixes and a great many new things to find in every corner of the world";
  frame();
  const auto& description = *TextCache::entityCache.at("updateDescription").entity;
  EXPECT_EQ(description.maxLineWidth, 211);
  EXPECT_GT(description.calculatedHeight, description.font->height);
  EXPECT_NEAR(description.transform.getX(), 277, 1e-9);
  EXPECT_EQ(description.layer, 7);
}

using VersionStartTest = varnel_test::MainFixture;

// The settings find an older version (the what's-new page), then the news announces a newer one:
// the update dialog shows instead.
TEST_F(VersionStartTest, AnOlderStoredVersionAndANewerNewsVersionShowTheUpdateDialog) {
  putSettings(quorant::Dyn::map({{"worldList", quorant::Dyn::map()}, {"version", "1.30"}}));
  varnel::ServiceAddresses::setTestSiteUrl("https://news.example");
  varnel::MainServices services = recording();
  services.webSend = [](const std::string&, bool, const quorant::Dyn&, quorant::Web::DataHandler onData,
                        quorant::Web::ErrorHandler) { onData("ver=1.32&has=Notes"); };
  app = std::make_unique<varnel::Main>(services);
  quorant::LocalStorage::setDirectory(dir.string());
  app->initialize();
  EXPECT_EQ(app->mainMenu->versionDialogFrame, 3);
}

}  // namespace
