// Every text, dialog and link button that names a service address, read in a copy with no
// addresses at all and in one with them set: without them each reads whole in the game's own
// words (no empty name, no doubled space, no path without its address), with them each is
// exactly the text that names them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "online/ServiceAddresses.hpp"
#include "platform/MainThread.hpp"
#include "quorant/Web.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "screens/ConfirmationDialog.hpp"
#include "screens/ConfirmationDialogData.hpp"
#include "screens/LinkButtons.hpp"
#include "screens/Menu_Main.hpp"
#include "screens/Menu_Settings.hpp"
#include "servers/TestHttpServer.hpp"
#include "src/app/GameFixture.hpp"
#include "support/HangGuard.hpp"

namespace {

using varnel::Menu_Main;
using varnel::Menu_Settings;
using varnel::ServiceAddresses;

class ServiceAddressTexts : public varnel_test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // Whatever this build sets, the copy starts with none.
    ServiceAddresses::setTestBuildSettingsEmpty(true);
    quorant::Web::set_opener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    quorant::Web::reset();
    GameFixture::TearDown();
  }
  // The addresses set: the site is the loopback peer (every request to it fails with 500), the
  // links under a base of their own.
  void setAddresses() {
    ServiceAddresses::setTestSiteUrl(site.url(""));
    ServiceAddresses::setTestLinkBase("https://links.example");
  }
  varnel::ConfirmationDialog& dialog() { return *app->confirmationDialog; }
  // What the modal dialog shows, as "title: body"; empty when it is closed.
  std::string shownDialog() {
    if (!dialog().visible) return "";
    return dialog().dialogData->titleText + ": " + dialog().dialogData->bodyText;
  }
  // What a link button's click does: the pages it opened, or the notice it showed.
  std::string clickLink(const std::string& id) {
    opened.clear();
    dialog().close();
    varnel::LinkButtons::follow(app.get(), id);
    std::string out = shownDialog();
    for (const std::string& url : opened) out += "opens " + url;
    return out;
  }
  // The Scavenger Hunt's dialog after asking for a party's server.
  std::string askForAServer() {
    dialog().close();
    varnel::ScavengerManager::getScavengerServer("", nullptr);
    EXPECT_TRUE(varnel_test::eventually([] { return !varnel::ScavengerManager::matchmakingPending; },
                                        [] { platform::MainThread::runPosted(); }));
    return shownDialog();
  }

  varnel_test::TestHttpServer site{[](const varnel_test::TestHttpRequest&) {
    varnel_test::TestHttpReply r;
    r.status = 500;
    return r;
  }};
  std::vector<std::string> opened;
};

// A text that names no address where one is missing: whole words, no gap, no bare path.
void expectWhole(const std::string& text, const std::string& row) {
  EXPECT_FALSE(text.empty()) << row;
  for (const char* gap : {"  ", " .", " ,", " !", "\n.", "\n/", "//", "[URI: ]", "127.0.0.1", "links.example"})
    EXPECT_EQ(text.find(gap), std::string::npos) << row << " has \"" << gap << "\": " << text;
}

TEST_F(ServiceAddressTexts, EachReadsWholeWithoutItsAddressAndAsBeforeWithIt) {
  struct Row {
    std::string name;
    std::function<std::string()> text;
    std::string withoutAddress;
    // With the addresses set; "{site}" stands for the site's address, "{host}" for its host.
    std::string withAddress;
  };
  auto faqAnswer = [](size_t i) { return [i] { return Menu_Main::faqEntries().at(i).answer; }; };
  auto link = [this](const char* id) { return [this, id] { return clickLink(id); }; };
  const std::string notice = "No Link: This copy of Varnel has no address configured for ";
  const std::vector<Row> rows = {
      {"skin database, loading", &Menu_Settings::skinDatabaseLoadingText,
       "This copy of Varnel has\nno skin database configured.",
       "If this takes a long time,\nyou may have no connection\nto {host}."},
      {"skin database, error", &Menu_Settings::skinDatabaseErrorText,
       "No skin database!\n\nThis copy of Varnel has\nno skin database configured.",
       "Couldn't connect to skin database!\n\nCheck your internet connection\nand that {host} can be reached."},
      {"help: the next update", faqAnswer(1),
       "You can follow the progress of the next update on the home page of the game's web site.",
       "You can follow the progress of the next update on the home page of {host}."},
      {"help: mobile", faqAnswer(2),
       "For now, you can play on mobile by visiting the game's web site on your phone. An app version may be made in "
       "a future update.",
       "For now, you can play on mobile by visiting {host} on your phone. An app version may be made in a future "
       "update."},
      {"help: download", faqAnswer(5), "Download the latest version from the download page of the game's web site.",
       "Download the latest version from {host}/1/download."},
      {"help: skins", faqAnswer(9),
       "Moderation may be a bit behind in queue. See the skins page of the game's web site for details.",
       "Moderation may be a bit behind in queue. See {host}/1/skins for details."},
      {"party invitation", [] { return Menu_Main::inviteText("AB12"); },
       "Let's play Varnel Scavenger Hunt! Party code: AB12",
       "Let's play Varnel Scavenger Hunt! Party code: AB12 \n{site}/1/join/AB12"},
      {"Scavenger Hunt's connection dialog", [this] { return askForAServer(); },
       "Connection Error: This copy of Varnel has no Scavenger Hunt site configured, so it cannot create or join a "
       "party.",
       "Connection Error: Double check your connection to the {site} website, or adjust your firewall settings."},
      {"title page: Help - Wiki", link("Help - Wiki"), notice + "the wiki.", "opens {site}/1/wiki"},
      {"title page: Discord", link("discordLink"), notice + "the Discord server.",
       "opens https://links.example/discord"},
      {"title page: X", link("xLink"), notice + "the game's page on X.", "opens https://links.example/x"},
      {"title page: YouTube", link("youtubeLink"), notice + "the YouTube channel.",
       "opens https://links.example/youtube"},
      {"title page: the maker's logo", link("orvathLink"), notice + "the maker's web site.",
       "opens https://links.example/maker"},
      {"pause page: Wiki/Help", link("pauseHelp"), notice + "the wiki.", "opens {site}/1/wiki"},
      // Without their addresses the credits leave these two lines out (the credits page's own
      // test); a click that came anyway would get the notice.
      {"credits: the maker's line", link("creditsOrvathLink"), notice + "the maker's web site.",
       "opens https://links.example/maker"},
      {"credits: the site's line", link("creditsPyrrhanLink"), notice + "the game's web site.", "opens {site}"},
      {"what's new: the video", link("versionWatchAnnouncement"), notice + "the update video.",
       "opens https://links.example/video"},
      {"what's new: the changelog", link("versionReadChangelog"), notice + "the changelog.",
       "opens https://links.example/maker/n/98"},
      {"update: play the new version", link("updatePlayNewVersion"), notice + "the new version.", "opens {site}/1"},
      {"skins: download the default skin", link("skinsDownloadDefault"), notice + "the default skin's download.",
       "opens {site}/1/skins/download"},
  };
  for (const Row& row : rows) {
    const std::string text = row.text();
    EXPECT_EQ(text, row.withoutAddress) << row.name;
    expectWhole(text, row.name);
  }

  setAddresses();
  const std::string address = site.url("");
  const std::string host = ServiceAddresses::hostOf(address);
  auto filled = [&](std::string form) {
    for (auto [mark, value] : {std::pair<std::string, std::string>{"{site}", address}, {"{host}", host}})
      for (size_t at = form.find(mark); at != std::string::npos; at = form.find(mark, at + value.size()))
        form.replace(at, mark.size(), value);
    return form;
  };
  for (const Row& row : rows) EXPECT_EQ(row.text(), filled(row.withAddress)) << row.name;
}

}  // namespace
