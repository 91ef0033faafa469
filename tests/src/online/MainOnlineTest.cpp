// The online services of the running application: the start-up call and the news check against
// the loopback HTTP server (the form as the server received it, and what each kind of reply does
// to the menu, the version fields and the party invitation), the presence of an open world by
// game mode and progress, the Discord presence through the scripted Discord peer, and the link
// buttons' pages.
#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "online/ServiceAddresses.hpp"
#include "online/WebLinks.hpp"
#include "platform/MainThread.hpp"
#include "platform/services/DiscordRpc.hpp"
#include "quorant/WallClock.hpp"
#include "quorant/Web.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "scavenger/Scavenger_Item_Found.hpp"
#include "scavenger/Scavenger_Member.hpp"
#include "screens/Menu_Main.hpp"
#include "servers/TestDiscordPeer.hpp"
#include "servers/TestHttpServer.hpp"
#include "src/app/GameFixture.hpp"
#include "support/HangGuard.hpp"
#include "support/TraceCapture.hpp"

namespace {

using quorant::Web;
using varnel::Menu_Main;
using varnel::ScavengerManager;
using varnel::ServiceAddresses;
using varnel_test::TestHttpReply;
using varnel_test::TestHttpRequest;
using varnel_test::TestHttpServer;

constexpr double NOW = 1.7e12;

class MainOnlineTest : public varnel_test::GameFixture {
 protected:
  // The base set-up comes first because it provides the application whose menu is taken here.
  // Without a menu the set-up fails at once, before a test can follow a null pointer.
  void SetUp() override {
    GameFixture::SetUp();
    quorant::WallClock::setSource([] { return NOW; });
    menu = app->mainMenu.get();
    ASSERT_NE(menu, nullptr);
  }
  void TearDown() override {
    // The clock source is shared by the whole process, so it is put back before the next test
    // runs.
    quorant::WallClock::reset();
    GameFixture::TearDown();
  }
  // The real requests in place of the recorder.
  void sendForReal() { app->mainServices.webSend = &Web::send; }
  // Runs the completions of the requests on their way, as the frames do.
  static void deliverReplies() {
    // Runs the posted work while it waits, since the completions would otherwise stay queued. A
    // failed ASSERT leaves this helper but not the test that called it.
    ASSERT_TRUE(varnel_test::eventually([] { return Web::pending() == 0; }, [] { platform::MainThread::runPosted(); }));
  }

  // Borrowed from app->mainMenu, which keeps ownership, so it is valid no longer than that menu.
  Menu_Main* menu = nullptr;
};

TEST_F(MainOnlineTest, TheStartUpCallPostsItsFormOnceAndNeedsAnAddressAndAnId) {
  // The body would announce version 9.9 if it were read, so the untouched version field and dialog
  // further down show that the reply is ignored.
  TestHttpServer api([](const TestHttpRequest&) {
    TestHttpReply r;
    r.status = 500;  // whatever it answers, nobody reads it
    r.body = "ver=9.9&has=never";
    return r;
  });
  // Has to come before preRun, or the call would go to the recorder and never reach the server.
  sendForReal();
  ServiceAddresses::setTestGameApi(api.url("/"), "AB12CD");
  app->preRun();
  // Waits for the request to arrive first, then for its completion to run; the checks need both.
  ASSERT_TRUE(api.waitForRequests(1));
  deliverReplies();
  const TestHttpRequest r = api.requests()[0];
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.path, "/assets/script/gameAPI");
  EXPECT_EQ(r.header("Content-Type"), "application/x-www-form-urlencoded");
  // Compares the whole body, so the order of the fields counts, and so does the empty url field at
  // the end.
  EXPECT_EQ(r.body, "op=connect&id=AB12CD&version=1.31.1&url=");
  EXPECT_EQ(app->newestVersion, "");
  EXPECT_EQ(menu->versionDialogFrame, 1);

  // No address, or no id: nothing goes out.
  ServiceAddresses::setTestGameApi(api.url("/"), "");
  // The address is set but the id is empty, which is enough to keep the call back.
  app->preRun();
  ServiceAddresses::setTestGameApi("", "");
  app->preRun();
  // Lets a request that was sent by mistake finish before the count is taken.
  deliverReplies();
  EXPECT_EQ(api.requestCount(), 1u);
}

// Each reply through the loopback site, as start-up asks for it.
TEST_F(MainOnlineTest, TheNewsRepliesDriveTheMenuTheVersionFieldsAndTheInvitation) {
  struct Case {
    const char* name;
    const char* reply;
    int status;
    const char* party;  // the pending invitation
    // Gets the application and the menu after the reply was handled. An ASSERT inside it ends this
    // check alone, and the loop goes on.
    std::function<void(varnel::Main&, Menu_Main&)> check;
  };
  using S = std::vector<std::string>;
  // Each reply is a form. A version newer than 1.31.1 opens dialog frame 3, but not without notes:
  // "1.40" with an empty has stays on frame 1. The exact text "true" in isMessage opens frame 4
  // whatever the version, so even 1.20 shows its message.
  const std::vector<Case> cases = {
      {"empty reply", "", 200, "",
       [](varnel::Main& m, Menu_Main& menu) {
         ASSERT_NE(menu.newsLoader, nullptr);  // setNews ran, with two empty texts
         EXPECT_EQ(menu.newsLoader->text, "");
         EXPECT_EQ(menu.newsURL, "");
         // The reply has no jumpText, so the old list stays.
         EXPECT_EQ(menu.jumpTexts, S{"kept"});
         EXPECT_EQ(menu.versionDialogFrame, 1);
         EXPECT_EQ(m.newestVersion, "");
         EXPECT_FALSE(m.isMessage);
         EXPECT_EQ(ScavengerManager::serverWarning, "old hint");
       }},
      {"news and a jump text list with two commas in a row",
       "news=Big+news&newsURL=https%3A%2F%2Fexample.org&jumpText=a,,b", 200, "",
       [](varnel::Main&, Menu_Main& menu) {
         // The form decoding turns each plus sign into a space, and the escaped address below it
         // becomes plain text again.
         EXPECT_EQ(menu.newsLoader->text, "Big news");
         EXPECT_EQ(menu.newsURL, "https://example.org");
         // The two commas in a row keep an empty entry between them, so three texts come out and
         // not two.
         EXPECT_EQ(menu.jumpTexts, (S{"a", "", "b"}));
       }},
      {"a newer version without notes", "ver=1.40&has=", 200, "",
       [](varnel::Main& m, Menu_Main& menu) {
         EXPECT_EQ(m.newestVersion, "1.40");
         EXPECT_EQ(menu.versionDialogFrame, 1);
       }},
      {"a newer version with notes", "ver=1.32&has=Lots+of+fixes", 200, "",
       [](varnel::Main& m, Menu_Main& menu) {
         EXPECT_EQ(m.newestVersionHas, "Lots of fixes");
         EXPECT_EQ(menu.versionDialogFrame, 3);
       }},
      {"the running version: the comparison is strict", "ver=1.31.1&has=Notes", 200, "",
       [](varnel::Main&, Menu_Main& menu) { EXPECT_EQ(menu.versionDialogFrame, 1); }},
      {"a message, whatever the version", "ver=1.20&has=Hello+all&isMessage=true", 200, "",
       [](varnel::Main& m, Menu_Main& menu) {
         EXPECT_TRUE(m.isMessage);
         EXPECT_EQ(menu.versionDialogFrame, 4);
       }},
      {"a message without a version", "has=Hello&isMessage=true", 200, "",
       [](varnel::Main&, Menu_Main& menu) { EXPECT_EQ(menu.versionDialogFrame, 4); }},
      {"\"True\" is no message: the version decides", "ver=1.32&has=Notes&isMessage=True", 200, "",
       [](varnel::Main& m, Menu_Main& menu) {
         EXPECT_FALSE(m.isMessage);
         EXPECT_EQ(menu.versionDialogFrame, 3);
       }},
      {"an empty server hint replaces the old one", "she=", 200, "",
       [](varnel::Main&, Menu_Main&) { EXPECT_EQ(ScavengerManager::serverWarning, ""); }},
      {"a server hint", "she=Try+later", 200, "",
       [](varnel::Main&, Menu_Main&) { EXPECT_EQ(ScavengerManager::serverWarning, "Try later"); }},
      {"a failed check changes nothing", "ver=1.32&has=Notes&news=x", 500, "",
       [](varnel::Main& m, Menu_Main& menu) {
         // Here the loader stays null, while the empty reply with status 200 creates one. The
         // status decides whether a reply is used, not its content.
         EXPECT_EQ(menu.newsLoader, nullptr);
         EXPECT_EQ(m.newestVersion, "");
         EXPECT_EQ(menu.versionDialogFrame, 1);
       }},
      {"an invitation opens the party page with its code", "", 200, "K3Q9ABC",
       [](varnel::Main&, Menu_Main& menu) {
         EXPECT_EQ(menu.currentFrame, 8);
         EXPECT_EQ(menu.scavengerTokenEntry, "K3Q9ABC");
       }},
  };
  // The server's handler captures these two by reference, so a case has to set them before it
  // asks. They are declared ahead of the server and therefore outlive it.
  std::string reply;
  int status = 200;
  TestHttpServer site([&](const TestHttpRequest&) {
    TestHttpReply r;
    r.status = status;
    r.body = reply;
    return r;
  });
  sendForReal();
  ServiceAddresses::setTestSiteUrl(site.url(""));
  size_t asked = 0;
  // Picks the news requests out of whatever the site received, by their path.
  auto versionAsks = [&] {
    std::vector<TestHttpRequest> asks;
    for (const TestHttpRequest& q : site.requests())
      if (q.path == "/1/scripts/currentVersion") asks.push_back(q);
    return asks;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reply = c.reply;
    status = c.status;
    ScavengerManager::partyDeeplink = c.party;
    ScavengerManager::serverWarning = "old hint";
    app->newestVersion = "";
    app->newestVersionHas = "";
    app->isMessage = false;
    // Cleared for each case, so a loader found afterwards must come from this reply and not from
    // an earlier one.
    menu->newsLoader = nullptr;
    menu->jumpTexts = {"kept"};
    menu->versionDialogFrame = 1;
    menu->currentFrame = 1;
    app->getNews();
    // The expected number of news requests so far; the wait below goes on until that many have
    // arrived.
    ++asked;
    // A reply with a party code also sends the party's own requests: the news asks are counted
    // apart from them.
    for (size_t seen = site.requests().size(); versionAsks().size() < asked;) ASSERT_TRUE(site.waitForRequests(++seen));
    deliverReplies();
    // The last news request belongs to this case, because each case waits for its own before the
    // next one starts.
    const TestHttpRequest r = versionAsks().back();
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.path, "/1/scripts/currentVersion");
    // The party parameter is added just when a code is pending: "version=1.31.1" becomes
    // "version=1.31.1&party=K3Q9ABC".
    EXPECT_EQ(r.query, std::string("version=1.31.1") + (*c.party ? std::string("&party=") + c.party : ""));
    c.check(*app, *menu);
    // Without an invitation the news must not move the player away from the page that is open.
    if (!*c.party) {
      EXPECT_EQ(menu->currentFrame, 1);
    }
  }
  // Static, so a code left here would go out with the next news request in this process.
  ScavengerManager::partyDeeplink = "";
}

// The mode is looked at before the hunt, so a spectator in a hunt is still shown as a spectator.
// Hardcore replaces the survival title but keeps the achievement line, and a mode number outside 0
// to 3 reads "In game".
TEST_F(MainOnlineTest, AWorldsPresenceShowsItsModeAndProgress) {
  struct Case {
    const char* name;
    int32_t gamemode;
    bool scavenger;
    bool hardcore;
    std::vector<int32_t> achieve;
    bool member;
    double endTime;  // -1: none
    const char* details;
    const char* state;
  } cases[] = {
      {"creative", 1, false, false, {}, false, -1, "Creative mode", ""},
      {"adventure", 2, false, false, {}, false, -1, "Adventure mode", ""},
      {"spectator", 3, false, false, {}, false, -1, "Spectator mode", "(Probably birdwatching!)"},
      {"spectator in a hunt", 3, true, false, {}, true, NOW + 5000, "Spectator mode", "(Probably birdwatching!)"},
      {"a mode past the four", 7, false, false, {}, false, -1, "In game", ""},
      {"survival, nothing unlocked", 0, false, false, {}, false, -1, "Survival mode", "0 of 46 achievements"},
      {"hardcore, two unlocked", 0, false, true, {1, 0, 1, 2}, false, -1, "Hardcore mode", "2 of 46 achievements"},
      {"a hunt with time left",
       0,
       true,
       false,
       {1},
       true,
       NOW + 75200,
       "Scavenger hunt",
       "2 items found | 150 points | 1m 16s remaining"},
      {"a hunt whose end has passed",
       0,
       true,
       false,
       {},
       true,
       NOW - 3000,
       "Scavenger hunt",
       "2 items found | 150 points | 0s remaining"},
      {"a hunt with no end yet, outside a party",
       0,
       true,
       false,
       {},
       false,
       -1,
       "Scavenger hunt",
       "0 items found | 0 points | 0s remaining"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world->gamemode = c.gamemode;
    world->hardcore = c.hardcore;
    // A new array for each case, so no achievements are left over. Entries equal to 1 count as
    // unlocked: 1, 0, 1, 2 gives two.
    world->achieve = quorant::Dyn::array();
    for (int32_t v : c.achieve) world->achieve.push(quorant::Dyn(v));
    game->isScavenger = c.scavenger;
    // Cleared first, so a case without a member really runs without one and shows 0 items and 0
    // points.
    ScavengerManager::userMember = nullptr;
    if (c.member) {
      ScavengerManager::userMember = std::make_shared<varnel::Scavenger_Member>("me", "Me", false, "");
      // Two finds and the score of 150 are where "2 items found | 150 points" comes from.
      for (int32_t i = 0; i < 2; ++i)
        ScavengerManager::userMember->itemsFound.push_back(std::make_shared<varnel::Scavenger_Item_Found>(i, true));
      ScavengerManager::userMember->score = 150;
    }
    // Seconds are rounded up: 75200 ms is 75.2 s, shown as 76 s, or "1m 16s". An end 3000 ms in
    // the past gives "0s" and no negative time, and a missing end gives the same.
    ScavengerManager::endTime = c.endTime < 0 ? std::nullopt : std::optional<double>(c.endTime);
    // Emptied so that the size check below counts the updates of this case alone.
    presences.clear();
    app->discordUseWorld(*game);
    ASSERT_EQ(presences.size(), 1u);
    EXPECT_EQ(presences[0].details, c.details);
    EXPECT_EQ(presences[0].state, c.state);
    EXPECT_EQ(presences[0].largeImageKey, "varnel");
  }
  ScavengerManager::userMember = nullptr;
  ScavengerManager::endTime = std::nullopt;

  // The shown start time changes only with a time stamp other than -1.
  presences.clear();
  // Sets the start time once. The next two calls, with the default argument and with -1, have to
  // keep it.
  app->discordUseWorld(*game, 1700000123);
  app->discordUseWorld(*game);
  app->discordUseWorld(*game, -1);
  ASSERT_EQ(presences.size(), 3u);
  for (const auto& p : presences) EXPECT_EQ(p.startTimestamp, 1700000123);
  // The last thing recorded after a presence update is a run of the Discord callbacks.
  EXPECT_EQ(calls.back(), "discordCallbacks");
}

// The real presence layer under the application: the client's READY shows the menu's presence
// with the time of the connection; a peer that leaves is only written down; without a peer the
// frames go on.
TEST_F(MainOnlineTest, ThroughTheDiscordPeerReadyShowsTheMenuWithItsTimeStamp) {
  using platform::services::DiscordRpc;
  varnel_test::TestDiscordPeer peer;
  // Puts the real functions in place of the fixture's recorders, so the presence goes through the
  // socket to the peer.
  app->mainServices.discordUpdatePresence = &DiscordRpc::updatePresence;
  app->mainServices.discordRunCallbacks = &DiscordRpc::runCallbacks;
  // As start-up starts it (the application's id is a build setting, empty here).
  DiscordRpc::setTestSocketFolder(peer.folder());
  DiscordRpc::Handlers handlers;
  handlers.ready = [this] { app->discordReady(); };
  // Writes the reason into the trace, where the check after the hang-up looks for it.
  handlers.disconnected = [](int32_t, const std::string& message) { quorant::trace(message); };
  DiscordRpc::initialize("123456789012345678", handlers);
  // Zero means no time is known yet, so the first presence has to go out without a timestamps
  // field.
  app->discordCurrentTimestamp = 0;
  // Sent before the connection stands, so it has to be held until the handshake is done.
  app->discordUseMain();
  // Taken in whole seconds before the connection is made, as the lower bound for the time that
  // READY stores.
  const int64_t before = static_cast<int64_t>(std::time(nullptr));
  // The frames run the Discord callbacks, and without them the connection would not move on. Three
  // messages are needed before the checks can index the list.
  ASSERT_TRUE(varnel_test::eventually([&] { return peer.received().size() >= 3; }, [&] { frame(); }));
  // The handshake, the presence that waited (no time yet), then the one READY made.
  const auto got = peer.received();
  EXPECT_EQ(got[0].opcode, DiscordRpc::HANDSHAKE);
  EXPECT_NE(got[1].body.find("\"details\":\"Main menuing\""), std::string::npos);
  EXPECT_EQ(got[1].body.find("timestamps"), std::string::npos);
  EXPECT_NE(got[2].body.find("\"details\":\"Main menuing\""), std::string::npos);
  EXPECT_GE(app->discordCurrentTimestamp, before);
  // The start time in the message must be the very one the application stored, not just a recent
  // one.
  EXPECT_NE(got[2].body.find("\"timestamps\":{\"start\":" + std::to_string(app->discordCurrentTimestamp) + "}"),
            std::string::npos);

  peer.hangUp();
  ASSERT_TRUE(varnel_test::eventually([] { return !DiscordRpc::connected(); }, [&] { frame(); }));
  // One more frame, so that the disconnected handler has had its turn before the trace is
  // searched.
  frame();
  EXPECT_TRUE(varnel_test::traced("Discord closed the connection"));
  frame(5);
  // The frame loop is still in its running state after the peer has gone.
  EXPECT_EQ(app->quorantFrame, "run");
}

TEST_F(MainOnlineTest, EachLinkOpensItsPageAndAnUnsetPageOpensNothing) {
  std::vector<std::string> opened;
  // Records the page in place of opening a browser. It holds a reference to a local list, so it
  // has to be removed before the test ends.
  Web::set_opener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  // No link base or site address has been set in this test yet, so these buttons have no page to
  // open.
  for (const char* id : {"versionWatchAnnouncement", "versionReadChangelog", "updatePlayNewVersion", "orvathLink"})
    varnel::WebLinks::open(id);
  EXPECT_TRUE(opened.empty());

  ServiceAddresses::setTestLinkBase("https://links.example");
  // The slash at the end is deliberate: the site page is expected without it, and the page below
  // the site with a single slash, not two.
  ServiceAddresses::setTestSiteUrl("https://site.example/");
  // Two different buttons lead to the same maker page, so the ids are not unique per page.
  const std::vector<std::pair<std::string, std::string>> pages = {
      {"discordLink", "https://links.example/discord"},
      {"xLink", "https://links.example/x"},
      {"youtubeLink", "https://links.example/youtube"},
      {"orvathLink", "https://links.example/maker"},
      {"creditsOrvathLink", "https://links.example/maker"},
      {"creditsPyrrhanLink", "https://site.example"},
      {"versionWatchAnnouncement", "https://links.example/video"},
      {"versionReadChangelog", "https://links.example/maker/n/98"},
      {"updatePlayNewVersion", "https://site.example/1"},
  };
  for (const auto& [id, page] : pages) {
    opened.clear();
    varnel::WebLinks::open(id);
    // Compares the whole list, so a button that opened its page twice would fail as well.
    EXPECT_EQ(opened, std::vector<std::string>{page}) << id;
  }
  Web::set_opener(nullptr);
}

}  // namespace
