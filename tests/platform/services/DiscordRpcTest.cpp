// Discord rich presence against the scripted Discord peer on a Unix socket: the handshake, READY
// and the activity it lets out, the newest presence winning over an unsent one, pings, error
// events, the peer closing or hanging up and the retry 15 s later, frames that end the
// connection (too large, not JSON), no peer and no application id, and the 128-character cut.
// The client is polled from the test's thread, as the frames poll it.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/services/DiscordRpc.hpp"
#include "servers/TestDiscordPeer.hpp"
#include "support/HangGuard.hpp"

namespace {

using platform::services::DiscordRpc;
using varnel_test::TestDiscordFrame;
using varnel_test::TestDiscordPeer;

constexpr const char* APP_ID = "123456789012345678";

class DiscordRpcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DiscordRpc::reset();
    DiscordRpc::setTestClock([this] { return clock; });
  }
  void TearDown() override { DiscordRpc::reset(); }

  // Starts presence with handlers that write down what they hear, looking for sockets in `folder`.
  void start(const std::string& folder, const std::string& id = APP_ID) {
    DiscordRpc::setTestSocketFolder(folder);
    DiscordRpc::Handlers h;
    h.ready = [this] { heard.push_back("ready"); };
    h.disconnected = [this](int32_t code, const std::string& m) {
      heard.push_back("disconnected " + std::to_string(code) + " " + m);
    };
    h.errored = [this](int32_t code, const std::string& m) {
      heard.push_back("errored " + std::to_string(code) + " " + m);
    };
    DiscordRpc::initialize(id, h);
  }
  // One frame of the game: the poll, then the handlers.
  static void frame() {
    DiscordRpc::poll();
    DiscordRpc::runCallbacks();
  }
  // Frames until `done` holds (fails the test when it never does).
  template <class Done>
  void until(Done done) {
    ASSERT_TRUE(varnel_test::eventually(done, [] { frame(); }));
  }
  static DiscordRpc::Presence presence(const std::string& details) {
    DiscordRpc::Presence p;
    p.details = details;
    p.state = "3 of 46 achievements";
    p.startTimestamp = 1700000000;
    p.largeImageKey = "varnel";
    p.largeImageText = "example.org";
    return p;
  }
  static rapidjson::Document json(const TestDiscordFrame& f) {
    rapidjson::Document d;
    d.Parse(f.body.c_str());
    return d;
  }
  // The details of every activity the peer received, in order.
  static std::vector<std::string> activities(const TestDiscordPeer& peer) {
    std::vector<std::string> out;
    for (const TestDiscordFrame& f : peer.received()) {
      if (f.opcode != DiscordRpc::FRAME) continue;
      rapidjson::Document d = json(f);
      out.push_back(d["args"]["activity"]["details"].GetString());
    }
    return out;
  }
  // Opens the connection and waits until the client is ready and the activity went out.
  void connect(TestDiscordPeer& peer, size_t frames = 2) {
    start(peer.folder());
    DiscordRpc::updatePresence(presence("Main menuing"));
    until([&] { return peer.received().size() >= frames && !heard.empty(); });
  }

  int64_t clock = 1000;
  std::vector<std::string> heard;
};

TEST_F(DiscordRpcTest, TheHandshakeThenReadyThenTheNewestActivity) {
  TestDiscordPeer peer({}, 3);  // the client may listen on any of the ten sockets
  start(peer.folder());
  DiscordRpc::updatePresence(presence("Survival mode"));
  DiscordRpc::updatePresence(presence("Main menuing"));  // replaces the one not sent yet
  until([&] { return peer.received().size() >= 2 && !heard.empty(); });
  EXPECT_EQ(heard, std::vector<std::string>{"ready"});
  const std::vector<TestDiscordFrame> got = peer.received();
  EXPECT_EQ(got[0].opcode, DiscordRpc::HANDSHAKE);
  EXPECT_EQ(got[0].body, R"({"v":1,"client_id":"123456789012345678"})");
  ASSERT_EQ(got[1].opcode, DiscordRpc::FRAME);
  rapidjson::Document d = json(got[1]);
  ASSERT_TRUE(d.IsObject());
  EXPECT_STREQ(d["cmd"].GetString(), "SET_ACTIVITY");
  EXPECT_TRUE(d["nonce"].IsString());
  EXPECT_EQ(d["args"]["pid"].GetInt(), ::getpid());
  const rapidjson::Value& a = d["args"]["activity"];
  EXPECT_STREQ(a["details"].GetString(), "Main menuing");
  EXPECT_STREQ(a["state"].GetString(), "3 of 46 achievements");
  EXPECT_EQ(a["timestamps"]["start"].GetInt64(), 1700000000);
  EXPECT_STREQ(a["assets"]["large_image"].GetString(), "varnel");
  EXPECT_STREQ(a["assets"]["large_text"].GetString(), "example.org");

  // Later presences go out as they come, each with a new nonce; an empty state is left out, as
  // Discord takes no empty text.
  DiscordRpc::Presence creative = presence("Creative mode");
  creative.state = "";
  DiscordRpc::updatePresence(creative);
  until([&] { return peer.received().size() >= 3; });
  rapidjson::Document third = json(peer.received()[2]);
  EXPECT_FALSE(third["args"]["activity"].HasMember("state"));
  EXPECT_STRNE(third["nonce"].GetString(), d["nonce"].GetString());
  EXPECT_EQ(peer.connections(), 1);
}

TEST_F(DiscordRpcTest, PingsAreAnsweredAndErrorEventsReportedOnTheOpenConnection) {
  TestDiscordPeer peer;
  connect(peer);
  peer.send(TestDiscordPeer::frame(DiscordRpc::PING, R"({"n":7})"));
  peer.send(TestDiscordPeer::frame(
      DiscordRpc::FRAME, R"({"cmd":"SET_ACTIVITY","evt":"ERROR","data":{"code":4000,"message":"Bad activity"}})"));
  until([&] { return peer.received().size() >= 3 && heard.size() >= 2; });
  EXPECT_EQ(peer.received()[2].opcode, DiscordRpc::PONG);
  EXPECT_EQ(peer.received()[2].body, R"({"n":7})");
  EXPECT_EQ(heard.back(), "errored 4000 Bad activity");
  EXPECT_TRUE(DiscordRpc::connected());
}

// The peer ends the connection: the handler hears it, nothing is tried for 15 s, then the game
// connects again, shakes hands again and sends the newest presence again.
TEST_F(DiscordRpcTest, AClosedOrLostConnectionIsReportedAndRetriedFifteenSecondsLater) {
  struct Case {
    const char* name;
    bool hangUp;
    const char* heard;
  } cases[] = {
      {"close frame", false, "disconnected 4005 Shutting down"},
      {"hung up", true, "disconnected 1 Discord closed the connection"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    heard.clear();
    TestDiscordPeer peer;
    connect(peer);
    if (c.hangUp)
      peer.hangUp();
    else
      peer.send(TestDiscordPeer::frame(DiscordRpc::CLOSE, R"({"code":4005,"message":"Shutting down"})"));
    until([&] { return heard.size() >= 2; });
    EXPECT_EQ(heard.back(), c.heard);
    EXPECT_FALSE(DiscordRpc::connected());
    clock += DiscordRpc::RETRY_MILLIS - 1;
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(peer.connections(), 1);
    clock += 1;
    until([&] { return peer.received().size() >= 4; });
    EXPECT_EQ(peer.connections(), 2);
    EXPECT_EQ(peer.received()[2].opcode, DiscordRpc::HANDSHAKE);
    EXPECT_EQ(activities(peer), (std::vector<std::string>{"Main menuing", "Main menuing"}));
    DiscordRpc::reset();
    DiscordRpc::setTestClock([this] { return clock; });
  }
}

// No peer makes the game hold any size, and no peer's garbage is read as a message.
TEST_F(DiscordRpcTest, AFrameTooLargeOrNotJsonEndsTheConnectionAsAnError) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* heard;
  } cases[] = {
      {"1 MiB frame", TestDiscordPeer::frame(DiscordRpc::FRAME, std::string(1 << 20, 'x')),
       "errored 2 Discord sent a frame larger than 64 KiB"},
      {"a header announcing 4 GiB", TestDiscordPeer::header(DiscordRpc::FRAME, 0xFFFFFFFFu),
       "errored 2 Discord sent a frame larger than 64 KiB"},
      {"not JSON", TestDiscordPeer::frame(DiscordRpc::FRAME, "{\"cmd\":"),
       "errored 2 Discord sent a frame that is not JSON"},
      {"JSON but no object", TestDiscordPeer::frame(DiscordRpc::FRAME, "[1,2]"),
       "errored 2 Discord sent a frame that is not JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    heard.clear();
    TestDiscordPeer peer;
    connect(peer);
    peer.send(c.bytes);
    until([&] { return heard.size() >= 2; });
    EXPECT_EQ(heard.back(), c.heard);
    EXPECT_FALSE(DiscordRpc::connected());
    until([&] { return peer.closed() == 1; });
    DiscordRpc::reset();
    DiscordRpc::setTestClock([this] { return clock; });
  }
}

TEST_F(DiscordRpcTest, WithoutAPeerOrAnApplicationIdNothingHappensAndTheFramesGoOn) {
  {
    TestDiscordPeer elsewhere;
    start(elsewhere.folder() + "/nothing-here");
    DiscordRpc::updatePresence(presence("Main menuing"));
    for (int i = 0; i < 50; ++i) frame();
    clock += DiscordRpc::RETRY_MILLIS;
    for (int i = 0; i < 50; ++i) frame();
    EXPECT_FALSE(DiscordRpc::connected());
    EXPECT_EQ(elsewhere.connections(), 0);
  }
  TestDiscordPeer peer;
  start(peer.folder(), "");
  DiscordRpc::updatePresence(presence("Main menuing"));
  for (int i = 0; i < 50; ++i) frame();
  EXPECT_EQ(peer.connections(), 0);
  EXPECT_TRUE(heard.empty());
}

TEST_F(DiscordRpcTest, ShutdownClosesTheConnectionAndNothingIsSentAfterIt) {
  TestDiscordPeer peer;
  connect(peer);
  DiscordRpc::shutdown();
  until([&] { return peer.closed() == 1; });
  DiscordRpc::updatePresence(presence("Survival mode"));
  clock += DiscordRpc::RETRY_MILLIS;
  for (int i = 0; i < 20; ++i) frame();
  EXPECT_EQ(peer.connections(), 1);
  EXPECT_EQ(peer.received().size(), 2u);
}

TEST_F(DiscordRpcTest, PresenceTextsAreCutAtOneHundredAndTwentyEightCharacters) {
  struct Case {
    std::string text;
    size_t characters;
    std::string cut;
  } cases[] = {
      {"", 128, ""},
      {"abc", 2, "ab"},
      {"abc", 3, "abc"},
      {"\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\xC3\xA9\xC3\xA9"},  // é is two bytes
      {"a\xF0\x9F\x90\x94z", 2, "a\xF0\x9F\x90\x94"},       // a four-byte chicken
  };
  for (const Case& c : cases) EXPECT_EQ(DiscordRpc::cutToCharacters(c.text, c.characters), c.cut) << c.text;

  TestDiscordPeer peer;
  start(peer.folder());
  DiscordRpc::Presence p = presence("");
  for (int i = 0; i < 200; ++i) p.details += "\xC3\xA9";
  p.state = std::string(300, 's');
  DiscordRpc::updatePresence(p);
  until([&] { return peer.received().size() >= 2; });
  rapidjson::Document d = json(peer.received()[1]);
  EXPECT_EQ(std::string(d["args"]["activity"]["details"].GetString()).size(), 2u * 128);
  EXPECT_EQ(std::string(d["args"]["activity"]["state"].GetString()), std::string(128, 's'));
}

}  // namespace
