// The Scavenger Hunt client against loopback peers of its own: the WebSocket server for the
// connection, its welcome, its framing, restarts and rejoins; the HTTP server for matchmaking.
// The connection is polled frame by frame through the engine's tick, and the rejoin timers run
// on a scripted clock. A connection that reaches no network (the tap) stands in where only the
// client's own rules are looked at.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "online/ServiceAddresses.hpp"
#include "persistence/GlobalSave.hpp"
#include "platform/MainThread.hpp"
#include "platform/Timers.hpp"
#include "platform/net/Http.hpp"
#include "platform/net/WebSocket.hpp"
#include "quorant/Event.hpp"
#include "quorant/WallClock.hpp"
#include "quorant/Web.hpp"
#include "quorant/WebSocket.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "scavenger/Scavenger_Item.hpp"
#include "scavenger/Scavenger_Member.hpp"
#include "screens/ConfirmationDialog.hpp"
#include "screens/ConfirmationDialogData.hpp"
#include "screens/Menu_Main.hpp"
#include "servers/TestHttpServer.hpp"
#include "servers/TestWebSocketServer.hpp"
#include "src/app/MainFixture.hpp"
#include "src/scavenger/ScavengerTap.hpp"
#include "support/TraceCapture.hpp"

namespace {

using varnel::ScavengerManager;
using varnel_test::TestWebSocketServer;
using varnel_test::TestWsScript;
using varnel_test::TestWsSend;

class ScavengerConnection : public varnel_test::MainFixture {
 protected:
  void SetUp() override {
    MainFixture::SetUp();
    makeMain();
    // What the game has built before anyone can reach the Scavenger Hunt: the main menu, the
    // application's dialog and the settings storage.
    app->mainMenu = std::make_unique<varnel::Menu_Main>(app->scene, app.get());
    app->confirmationDialog = std::make_unique<varnel::ConfirmationDialog>(app->scene, app.get());
    varnel::GlobalSave::initialize(nullptr);
    platform::Timers::setClock([this] { return clock; });
    quorant::WallClock::setSource([this] { return 1.7e12 + static_cast<double>(clock); });
    platform::net::WebSocket::setTestTimeouts(5000, 5000, 30000);
  }
  void TearDown() override {
    ScavengerManager::reset();
    quorant::WebSocket::resetTestHooks();
    platform::net::WebSocket::resetTestOverrides();
    platform::net::Http::resetTestOverrides();
    platform::Timers::reset();
    quorant::WallClock::reset();
    MainFixture::TearDown();
  }
  // One frame's tick, as the engine fires it.
  void frame() { app->runEvents(quorant::Event::TICK, {quorant::Dyn()}); }
  template <class Done>
  void framesUntil(Done done) {
    ASSERT_TRUE(varnel_test::eventually(done, [&] { frame(); }));
  }
  // Moves the scripted clock and runs the timers due.
  void advance(int64_t millis) {
    clock += millis;
    platform::Timers::runDue();
  }
  varnel::ConfirmationDialog& dialog() { return *app->confirmationDialog; }
  std::string dialogTitle() { return dialog().visible ? dialog().dialogData->titleText : std::string(); }
  std::string dialogBody() { return dialog().visible ? dialog().dialogData->bodyText : std::string(); }
  std::string dialogButton() { return dialog().visible ? dialog().dialogData->buttonAffirmText : std::string(); }
  static TestWsScript welcoming(const std::string& welcome = "0;1abc") {
    TestWsScript s;
    s.onOpen = {{welcome}};
    return s;
  }
  void connect(const std::string& url) {
    ScavengerManager::WEBSOCKET_URI = url;
    ScavengerManager::openSocket();
    framesUntil([] { return ScavengerManager::get_socketConnected(); });
  }

  int64_t clock = 1000;
};

TEST_F(ScavengerConnection, TheWelcomeGivesTheIdAndARefusalSaysWhy) {
  EXPECT_FALSE(ScavengerManager::get_socketConnected());
  TestWebSocketServer server(welcoming());
  ScavengerManager::WEBSOCKET_URI = server.url();
  ScavengerManager::openSocket();
  EXPECT_TRUE(ScavengerManager::socketConnecting);
  EXPECT_FALSE(ScavengerManager::get_socketConnected());  // a socket, still connecting
  framesUntil([] { return ScavengerManager::userID == "abc"; });
  EXPECT_TRUE(ScavengerManager::get_socketConnected());
  EXPECT_FALSE(ScavengerManager::socketConnecting);
  EXPECT_TRUE(varnel_test::traced("Socket opened"));
  ScavengerManager::closeSocket();
  EXPECT_EQ(ScavengerManager::socket, nullptr);
  EXPECT_TRUE(varnel_test::traced("Socket closed"));

  TestWebSocketServer full(welcoming("0;01"));
  connect(full.url());
  framesUntil([&] { return dialog().visible; });
  EXPECT_EQ(dialogTitle(), "Too Many Connections");
  EXPECT_EQ(dialogBody(), "Sorry, the server has too many connections right now. Please try again later!");
  EXPECT_EQ(dialogButton(), "Okay");
  EXPECT_TRUE(varnel_test::traced("Error joining: 1"));
  EXPECT_TRUE(ScavengerManager::get_socketConnected());  // the message alone changes nothing
}

// Without the application's dialog or its main menu the messages that would show them only
// leave a line.
TEST_F(ScavengerConnection, WithoutTheDialogOrTheMenuAMessageLeavesALine) {
  app->confirmationDialog.reset();
  app->mainMenu.reset();
  varnel_test::ScavengerTap tap;
  ScavengerManager::packetFromServer_welcome("01");
  EXPECT_TRUE(varnel_test::traced(
      "No dialog for \"Too Many Connections\": Sorry, the server has too many connections right now. Please try "
      "again later!"));
  EXPECT_TRUE(varnel_test::traced("Error joining: 1"));
  app->set_frame("game");
  ScavengerManager::packetFromServer_restart("0");
  ScavengerManager::tick();
  EXPECT_EQ(ScavengerManager::socket, nullptr);
  EXPECT_EQ(app->frame, "menu");
}

TEST_F(ScavengerConnection, MessagesAreSplitAtTheFirstSemicolonAndUnknownOnesAreOnlyNamed) {
  TestWsScript s = welcoming();
  s.onOpen.push_back({"5;a;b"});
  s.onOpen.push_back({"9;x"});
  s.onOpen.push_back({"no code at all"});
  s.onOpen.push_back({"5;last"});
  TestWebSocketServer server(s);
  ScavengerManager::WEBSOCKET_URI = server.url();
  ScavengerManager::openSocket();
  std::vector<std::string> heartbeats;
  ScavengerManager::packetHandlers["5"] = [&](const std::string& body) { heartbeats.push_back(body); };
  framesUntil([&] { return heartbeats.size() == 2; });
  EXPECT_EQ(heartbeats, (std::vector<std::string>{"a;b", "last"}));
  EXPECT_TRUE(varnel_test::traced("Unknown packet: 9"));
  EXPECT_TRUE(varnel_test::traced("Unknown packet: no code at all"));
}

TEST_F(ScavengerConnection, OpeningWhileAConnectionExistsOnlyRunsTheCallback) {
  TestWebSocketServer server(welcoming());
  ScavengerManager::WEBSOCKET_URI = server.url();
  int calls = 0;
  ScavengerManager::openSocket([&] { ++calls; });
  auto first = ScavengerManager::socket;
  ScavengerManager::openSocket([&] { calls += 10; });
  EXPECT_EQ(calls, 10);
  EXPECT_EQ(ScavengerManager::socket, first);
  EXPECT_TRUE(ScavengerManager::socketConnecting);
  framesUntil([] { return ScavengerManager::get_socketConnected(); });
  EXPECT_EQ(calls, 11);
  ScavengerManager::openSocket([&] { calls += 100; });
  EXPECT_EQ(calls, 111);
  EXPECT_EQ(server.connections(), 1);
}

// The restart notice, on a connection of the tap: the token, when the first attempt comes, how
// many there are, and which address the rejoin goes to.
TEST_F(ScavengerConnection, TheRestartNoticeSetsTheRejoin) {
  struct Case {
    const char* body;
    const char* from;  // the address connected to
    int64_t delay;
    int32_t attempts;
    const char* address;  // afterwards
  };
  const Case cases[] = {
      {"1;tok;5;60;", "ws://a.test/", 5000, 18, "ws://a.test/"},
      {"1;tok;2.5;60;", "ws://a.test/", 2500, 18, "ws://a.test/"},
      {"1;tok;5;60;ws://b.test:1/", "ws://a.test/", 5000, 18, "ws://b.test:1/"},
      {"1;tok;5;60;wss://b.test/", "ws://a.test/", 5000, 18, "wss://b.test/"},
      {"1;tok;5;60", "ws://a.test/", 5000, 18, "ws://a.test/"},
      {"1;tok;5;8", "ws://a.test/", 5000, 0, "ws://a.test/"},  // shorter than d + 4 s: none
      // Mended: no numbers, negative or huge ones, and addresses the connection may not move to.
      {"1;tok;soon;later", "ws://a.test/", 0, 0, "ws://a.test/"},
      {"1;tok;-5;1e12", "ws://a.test/", 0, 1000, "ws://a.test/"},
      {"1;tok;1e9;1e12", "ws://a.test/", 600000, 1000, "ws://a.test/"},
      {"1;tok;nan;inf", "ws://a.test/", 0, 0, "ws://a.test/"},
      {"1;tok;5;60;http://b.test/", "ws://a.test/", 5000, 18, "ws://a.test/"},
      {"1;tok;5;60;ws://b.test/", "wss://a.test/", 5000, 18, "wss://a.test/"},
  };
  for (const Case& c : cases) {
    ScavengerManager::reset();
    varnel_test::ScavengerTap tap;
    ScavengerManager::WEBSOCKET_URI = c.from;
    ScavengerManager::packetFromServer_restart(c.body);
    EXPECT_EQ(ScavengerManager::rejoinToken, "tok") << c.body;
    EXPECT_EQ(ScavengerManager::rejoinTimestamp.value_or(-1), quorant::WallClock::millisSince1970()) << c.body;
    EXPECT_EQ(ScavengerManager::rejoinAttempts, c.attempts) << c.body;
    EXPECT_EQ(ScavengerManager::WEBSOCKET_URI, c.address) << c.body;
    EXPECT_EQ(platform::Timers::untilNext().value_or(-1), c.delay) << c.body;
    EXPECT_EQ(dialogTitle(), "Hold On") << c.body;
    EXPECT_TRUE(dialog().isOpenToDialog("serverRestarting"));
    EXPECT_TRUE(dialogButton().empty());
    // Its close arrives: the rejoin waits.
    ScavengerManager::tick();
    EXPECT_NE(ScavengerManager::socket, nullptr);
    EXPECT_TRUE(ScavengerManager::socketConnecting);
    EXPECT_TRUE(ScavengerManager::isRejoiningAfterRestart());
    clock += 250;
    EXPECT_EQ(ScavengerManager::timeWaitingToRejoin(), 250);
    platform::Timers::reset();
    platform::Timers::setClock([this] { return clock; });
    dialog().close();
  }
  EXPECT_TRUE(varnel_test::traced("Socket closed, but reconnecting"));
}

TEST_F(ScavengerConnection, ARestartWithoutRejoinOnlyClosesTheConnection) {
  for (const char* body : {"0", "", "2;tok;5;60"}) {
    varnel_test::ScavengerTap tap;
    app->set_frame("game");
    ScavengerManager::packetFromServer_restart(body);
    EXPECT_TRUE(ScavengerManager::rejoinToken.empty());
    ScavengerManager::tick();
    EXPECT_EQ(ScavengerManager::socket, nullptr) << body;
    EXPECT_EQ(app->frame, "menu");
    EXPECT_EQ(app->mainMenu->scavengerFrame, varnel::ScavengerFrames::LOBBY);
    EXPECT_FALSE(dialog().visible) << body;
    EXPECT_EQ(platform::Timers::pending(), 0);
  }
}

// A restart from the real server: the client goes back with its token, escaped, and finds its
// party as it was.
TEST_F(ScavengerConnection, ARejoinGoesBackWithTheTokenAndKeepsTheParty) {
  TestWsScript s = welcoming();
  s.onText = [](const std::string& text) {
    if (text == "screstart") return std::vector<TestWsSend>{{"6;1;t ok/\xc3\xa9-._~;0.5;60"}};
    return std::vector<TestWsSend>{};
  };
  TestWebSocketServer server(s);
  connect(server.url());
  auto member = std::make_shared<varnel::Scavenger_Member>("abc", "Abc", false, "");
  ScavengerManager::members = {member};
  ScavengerManager::items = {std::make_shared<varnel::Scavenger_Item>("dt")};
  ScavengerManager::partyToken = "PARTY";
  ScavengerManager::packetToServer_sendChat("restart");
  framesUntil([] { return ScavengerManager::isRejoiningAfterRestart() && ScavengerManager::socketConnecting; });
  EXPECT_TRUE(dialog().isOpenToDialog("serverRestarting"));
  advance(499);
  EXPECT_EQ(server.connections(), 1);
  advance(1);
  framesUntil([] { return ScavengerManager::get_socketConnected(); });
  EXPECT_EQ(server.targets(), (std::vector<std::string>{"/", "/?rt=t%20ok%2F%C3%A9-._~"}));
  // A window of 60 s after a 0.5 s wait gives floor((60 - 0.5 - 1) / 3) = 19 attempts; one used.
  EXPECT_EQ(ScavengerManager::rejoinAttempts, 18);
  EXPECT_FALSE(dialog().visible);
  EXPECT_EQ(ScavengerManager::members.size(), 1u);
  EXPECT_EQ(ScavengerManager::members[0], member);
  EXPECT_EQ(ScavengerManager::items.size(), 1u);
  EXPECT_EQ(ScavengerManager::partyToken, "PARTY");
  EXPECT_FALSE(ScavengerManager::socketConnecting);
  // No diagnostic line shows the token.
  for (const quorant::TraceLine& line : varnel_test::traceLines())
    EXPECT_EQ(line.message.find("t ok"), std::string::npos) << line.message;
}

// The server does not come back: each failed attempt waits 3 s for the next, and when they are
// used up the player is told and the client returns to the menu.
TEST_F(ScavengerConnection, RunningOutOfAttemptsGivesUp) {
  platform::net::WebSocket::setTestTimeouts(2000, 2000, 30000);
  auto server = std::make_unique<TestWebSocketServer>(welcoming());
  connect(server->url());
  std::string gone = server->url();
  ScavengerManager::packetFromServer_restart("1;tok;0;7");  // floor((7 - 0 - 1) / 3) = 2 attempts
  server.reset();  // and it does not come back
  EXPECT_EQ(ScavengerManager::rejoinAttempts, 2);
  for (int attempt = 0; attempt < 2; ++attempt) {
    advance(attempt == 0 ? 0 : 3000);
    EXPECT_EQ(ScavengerManager::socket->get_url(), gone + "?rt=tok");
    framesUntil([] { return platform::Timers::pending() == 1; });  // its error asked for the next
  }
  EXPECT_EQ(dialogTitle(), "Hold On");
  advance(3000);
  EXPECT_EQ(dialogTitle(), "Couldn't Reconnect");
  EXPECT_EQ(dialogBody(),
            "Sorry, the server attempted to restart, but there was an error reconnecting to the server in "
            "time.\n\nPlease try again later.");
  EXPECT_EQ(dialogButton(), "Okay");
  EXPECT_EQ(ScavengerManager::socket, nullptr);
  EXPECT_TRUE(ScavengerManager::rejoinToken.empty());
  EXPECT_EQ(app->frame, "menu");
}

TEST_F(ScavengerConnection, AFailedConnectionNamesTheAddressTried) {
  struct Case {
    const char* address;
    const char* warning;
    const char* hint;
  };
  const Case cases[] = {
      {"ws://127.0.0.1:1/", "", "Double check your connection to Varnel, or adjust your firewall settings."},
      {"ws://127.0.0.1:1/", "Servers are down for the fair.", "Servers are down for the fair."},
      {"", "", "Double check your connection to Varnel, or adjust your firewall settings."},  // no address built in
  };
  for (const Case& c : cases) {
    ScavengerManager::serverWarning = c.warning;
    ScavengerManager::WEBSOCKET_URI = c.address;
    ScavengerManager::openSocket([] { FAIL() << "no callback after a failure"; });
    framesUntil([&] { return dialog().visible; });
    EXPECT_EQ(dialogTitle(), "Connection Error");
    EXPECT_EQ(dialogBody(), std::string("There was an error connecting to the server.\n\n") + c.hint + "\n\n[URI: " +
                                c.address + "]");
    EXPECT_EQ(dialogButton(), "Okay");
    EXPECT_EQ(ScavengerManager::socket, nullptr);
    EXPECT_FALSE(ScavengerManager::socketConnecting);
    dialog().close();
  }
}

// Mended: the late close of a connection that is no longer `socket` leaves the newer one alone,
// and a rejoin timer left when the player leaves opens nothing.
TEST_F(ScavengerConnection, ADroppedConnectionAndALeftTimerAreIgnored) {
  quorant::WebSocket::setTestLoopback(true);
  ScavengerManager::WEBSOCKET_URI = "ws://a.test/";
  ScavengerManager::openSocket();
  frame();
  std::shared_ptr<quorant::WebSocket> old = ScavengerManager::socket;
  ScavengerManager::closeSocket(true);
  EXPECT_EQ(ScavengerManager::socket, nullptr);
  ScavengerManager::openSocket();
  old->poll();  // its close, late
  ASSERT_NE(ScavengerManager::socket, nullptr);
  EXPECT_NE(ScavengerManager::socket, old);
  EXPECT_TRUE(ScavengerManager::socketConnecting);
  frame();
  EXPECT_TRUE(ScavengerManager::get_socketConnected());

  ScavengerManager::packetFromServer_restart("1;tok;5;60");
  frame();
  ScavengerManager::closeSocket();
  EXPECT_EQ(platform::Timers::pending(), 0);
  EXPECT_EQ(ScavengerManager::rejoinAttempts, 0);
  advance(10000);
  EXPECT_EQ(ScavengerManager::socket, nullptr);
}

// [SECTION] matchmaking

class ScavengerMatchmaking : public ScavengerConnection {
 protected:
  // Asks a loopback site that answers `reply` (or fails with `status`) and waits for the answer.
  void ask(const std::string& partyCode, const std::string& reply, int status = 200) {
    varnel_test::TestHttpServer site([reply, status](const varnel_test::TestHttpRequest&) {
      varnel_test::TestHttpReply r;
      r.body = reply;
      r.status = status;
      return r;
    });
    varnel::ServiceAddresses::setTestSiteUrl(site.url(""));
    ScavengerManager::getScavengerServer(partyCode, [this] { ++callbacks; });
    EXPECT_TRUE(ScavengerManager::matchmakingPending);
    ScavengerManager::getScavengerServer("again", [this] { callbacks += 100; });  // waits for the first
    ASSERT_TRUE(varnel_test::eventually([] { return !ScavengerManager::matchmakingPending; },
                                        [] { platform::MainThread::runPosted(); }));
    ASSERT_EQ(site.requestCount(), 1u);
    const varnel_test::TestHttpRequest request = site.requests()[0];  // requests() is a copy
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/1/scripts/connectScavenger");
    EXPECT_EQ(request.body, "v=1.31.1&p=" + partyCode);
    siteUrl = site.url("");
  }
  int callbacks = 0;
  std::string siteUrl;
};

TEST_F(ScavengerMatchmaking, TheRepliesSetTheServerOrSayWhy) {
  struct Case {
    const char* code;
    const char* reply;
    const char* server;  // "" when none
    const char* body;    // the dialog's; "" for none, "?" for the unrecognised reply
  };
  const Case cases[] = {
      {"", "1s=server1:8080", "wss://server1:8080", ""},
      {"AB12", "1s=ws://server1:8080", "ws://server1:8080", ""},
      {"", "1x=1&s=wss%3A%2F%2Fh%3A1", "wss://h:1", ""},
      {"", "1x=1", "", "?"},  // decided: a success without a server
      {"", "0", "", "Unknown error code:\n"},
      {"", "01", "", "No server found that supports version 1.31.1. Please try a newer version of Varnel."},
      {"", "02", "", "That party requires a newer version of Varnel. Try playing on the same version as the host."},
      {"", "03", "", "That party requires an older version of Varnel. Try playing on the same version as the host."},
      {"", "04", "", "No server found that supports version 1.31.1."},
      {"QQ", "05", "", "Party code 'QQ' not recognized."},
      {"", "06", "",
       "Sorry, Scavenger Hunt is under maintenance right now! Check the Varnel Discord in case of any announcements."},
      {"", "07Server full, come back soon", "", "Server full, come back soon"},
      {"", "09what", "", "Unknown error code:\n9what"},
      {"", "", "", "?"},
      {"", "<html>", "", "?"},
  };
  for (const Case& c : cases) {
    callbacks = 0;
    ScavengerManager::WEBSOCKET_URI = "ws://before/";
    dialog().close();
    ask(c.code, c.reply);
    std::string expectedBody = std::string(c.body) == "?"
                                   ? "An unknown error occurred while matching you to a Scavenger Hunt server. Check "
                                     "your connection to the " +
                                         siteUrl + " website."
                                   : c.body;
    EXPECT_EQ(dialogBody(), expectedBody) << c.reply;
    EXPECT_EQ(ScavengerManager::WEBSOCKET_URI, *c.server ? c.server : "ws://before/") << c.reply;
    EXPECT_EQ(callbacks, *c.server ? 1 : 0) << c.reply;
    if (!expectedBody.empty()) {
      EXPECT_EQ(dialogTitle(), "Connection Error");
      EXPECT_EQ(dialogButton(), "Okay");
    }
  }
}

TEST_F(ScavengerMatchmaking, AFailedRequestAndNoSiteEndInTheConnectionError) {
  ScavengerManager::WEBSOCKET_URI = "ws://before/";
  ask("", "1s=x", 500);
  EXPECT_EQ(dialogTitle(), "Connection Error");
  EXPECT_EQ(dialogBody(), "Double check your connection to the " + siteUrl + " website, or adjust your firewall settings.");
  EXPECT_EQ(ScavengerManager::WEBSOCKET_URI, "ws://before/");
  EXPECT_EQ(callbacks, 0);
  // The default build: no site at all, so nothing is asked and the dialog says why in words.
  varnel::ServiceAddresses::setTestSiteUrl("");
  varnel::ServiceAddresses::setTestBuildSettingsEmpty(true);
  dialog().close();
  ScavengerManager::getScavengerServer("", [this] { ++callbacks; });
  EXPECT_EQ(dialogTitle(), "Connection Error");
  EXPECT_EQ(dialogBody(),
            "This copy of Varnel has no Scavenger Hunt site configured, so it cannot create or join a party.");
  EXPECT_EQ(quorant::Web::pending(), 0) << "nothing sent";
  EXPECT_FALSE(ScavengerManager::matchmakingPending);
  EXPECT_EQ(callbacks, 0);
}

}  // namespace
