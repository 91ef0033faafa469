// The WebSocket client against the loopback WebSocket server: text both ways through ws and wss,
// the queue of texts behind a write, the close from either side, the size cap, binary messages,
// the peers that misbehave (garbage, a cut frame, an upgrade never answered, a certificate for
// another name) and the idle limit with its pings. Each ends with the close callback, never a
// hang: the client is polled as a frame would poll it.
#include "platform/net/WebSocket.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "servers/TestWebSocketServer.hpp"
#include "support/HangGuard.hpp"

namespace {

using platform::net::WebSocket;
using varnel_test::TestWebSocketServer;
using varnel_test::TestWsScript;
using varnel_test::TestWsSend;

// What a connection's callbacks said, in order: "open", "text:...", "error", "close".
struct Log {
  std::vector<std::string> events;
  bool closed() const { return !events.empty() && events.back() == "close"; }
  WebSocket::Callbacks callbacks() {
    return {[this] { events.push_back("open"); }, [this](const std::string& t) { events.push_back("text:" + t); },
            [this](const std::string&) { events.push_back("error"); }, [this] { events.push_back("close"); }};
  }
};

class WebSocketTest : public ::testing::Test {
 protected:
  void TearDown() override { WebSocket::resetTestOverrides(); }
  // Polls until `done` holds, as frames would.
  template <class Done>
  void pollUntil(WebSocket& ws, Done done) {
    ASSERT_TRUE(varnel_test::eventually(done, [&] { ws.poll(); }));
  }
  static TestWsScript echo() {
    TestWsScript s;
    s.onOpen = {{"hello"}};
    s.onText = [](const std::string& t) { return std::vector<TestWsSend>{{"echo " + t}}; };
    return s;
  }
};

TEST_F(WebSocketTest, TextsTravelBothWaysAndTheClientsCloseIsReportedOnce) {
  varnel_test::TestCertificates authority;
  WebSocket::setTestTrust(authority.caFile());
  TestWebSocketServer plain(echo());
  TestWebSocketServer secure(echo(), authority.issue({"127.0.0.1"}));
  for (TestWebSocketServer* server : {&plain, &secure}) {
    Log log;
    WebSocket ws(server->url("/room?x=1"), log.callbacks());
    EXPECT_EQ(ws.readyState(), WebSocket::ReadyState::CONNECTING);
    pollUntil(ws, [&] { return log.events.size() >= 2; });
    EXPECT_EQ(ws.readyState(), WebSocket::ReadyState::OPEN);
    // Three at once: the later two wait behind the first write.
    ws.send("a");
    ws.send("b");
    ws.send("c");
    pollUntil(ws, [&] { return log.events.size() >= 5; });
    ws.close();
    EXPECT_EQ(ws.readyState(), WebSocket::ReadyState::CLOSING);
    pollUntil(ws, [&] { return log.closed(); });
    for (int i = 0; i < 5; ++i) ws.poll();
    EXPECT_EQ(log.events, (std::vector<std::string>{"open", "text:hello", "text:echo a", "text:echo b", "text:echo c",
                                                    "close"}))
        << server->url();
    EXPECT_EQ(ws.readyState(), WebSocket::ReadyState::CLOSED);
    EXPECT_EQ(server->targets(), std::vector<std::string>{"/room?x=1"});
    ws.send("after");  // dropped: not open
  }
}

TEST_F(WebSocketTest, TheServersCloseEndsTheConnectionWithoutAnError) {
  TestWsScript s;
  s.onOpen = {{"bye"}, TestWsSend::close()};
  TestWebSocketServer server(s);
  Log log;
  WebSocket ws(server.url(), log.callbacks());
  pollUntil(ws, [&] { return log.closed(); });
  EXPECT_EQ(log.events, (std::vector<std::string>{"open", "text:bye", "close"}));
}

// Every bad peer, and addresses that are no WebSocket addresses: an error, then the close.
TEST_F(WebSocketTest, BadPeersAndBadAddressesEndInAnErrorAndTheClose) {
  WebSocket::setTestTimeouts(2000, 500, 3000);
  varnel_test::TestCertificates authority;
  WebSocket::setTestTrust(authority.caFile());
  struct Case {
    const char* what;
    TestWsScript::Bad bad;
    std::vector<TestWsSend> onOpen;
    bool opens;
  };
  const Case cases[] = {
      {"garbage after the upgrade", TestWsScript::Bad::GARBAGE_AFTER_UPGRADE, {}, true},
      {"a 2 MiB message", TestWsScript::Bad::HUGE_MESSAGE, {}, true},
      {"a frame cut by the end", TestWsScript::Bad::CUT_FRAME, {}, true},
      {"an upgrade never answered", TestWsScript::Bad::NEVER_UPGRADE, {}, false},
      {"a binary message", TestWsScript::Bad::NONE, {{"\x01\x02", TestWsSend::Kind::BINARY}}, true},
  };
  for (const Case& c : cases) {
    TestWsScript s;
    s.bad = c.bad;
    s.onOpen = c.onOpen;
    TestWebSocketServer server(s);
    Log log;
    WebSocket ws(server.url(), log.callbacks());
    pollUntil(ws, [&] { return log.closed(); });
    std::vector<std::string> expected = c.opens ? std::vector<std::string>{"open", "error", "close"}
                                                : std::vector<std::string>{"error", "close"};
    EXPECT_EQ(log.events, expected) << c.what;
  }
  // A certificate for another name is refused, though the authority is trusted.
  TestWebSocketServer impostor(echo(), authority.issue({"other.example"}));
  Log refused;
  WebSocket ws(impostor.url(), refused.callbacks());
  pollUntil(ws, [&] { return refused.closed(); });
  EXPECT_EQ(refused.events, (std::vector<std::string>{"error", "close"}));
  for (const char* address : {"", "http://127.0.0.1:1/", "ws://", "ws://host:99999/", "ws://a b/"}) {
    Log log;
    WebSocket bad(address, log.callbacks());
    pollUntil(bad, [&] { return log.closed(); });
    EXPECT_EQ(log.events, (std::vector<std::string>{"error", "close"})) << address;
  }
}

// The idle limit on a clock the test steps, so that no load on the machine decides it: a server
// that says nothing but answers the client's pings stays connected for twice the limit; a late
// reply within the limit arrives while the polls go on without waiting; one that stops reading
// (and so answering) while it takes its time over a reply is given up at the limit. Only the
// server's answers take real time, and the clock waits for each.
TEST_F(WebSocketTest, TheIdleLimitKeepsAServerThatAnswersPingsAndDropsOneThatStalls) {
  constexpr int64_t LIMIT = 1500;
  constexpr int64_t STEP = LIMIT / 10;
  int64_t now = 1'000'000;
  WebSocket::setTestIdleClock([&] { return now; });
  WebSocket::setTestTimeouts(0, 0, LIMIT);
  TestWsScript s;
  s.onText = [](const std::string& t) {
    // "stall" for longer than the test lasts: the server's stop ends the wait.
    return std::vector<TestWsSend>{
        {"late " + t, TestWsSend::Kind::TEXT, t == "stall" ? varnel_test::HANG_GUARD_MILLIS : 300}};
  };
  TestWebSocketServer server(s);
  Log log;
  WebSocket ws(server.url(), log.callbacks());
  pollUntil(ws, [&] { return !log.events.empty(); });
  ASSERT_EQ(ws.lastHeardMillis(), now) << "heard at the upgrade";
  // Quiet for twice the limit: at every half limit a ping, and the clock waits for its answer.
  const int64_t opened = now;
  int pings = 0;
  while (now < opened + 2 * LIMIT) {
    now += STEP;
    ws.poll();
    if (now - ws.lastHeardMillis() >= LIMIT / 2) {
      ++pings;
      pollUntil(ws, [&] { return ws.lastHeardMillis() == now; });
    }
  }
  EXPECT_EQ(pings, 4);
  EXPECT_EQ(log.events, std::vector<std::string>{"open"});
  EXPECT_EQ(ws.readyState(), WebSocket::ReadyState::OPEN);
  // A reply after most of a half limit of quiet, and real time to wait for it: the polls come
  // back at once meanwhile.
  ws.send("soon");
  now += LIMIT / 2 - STEP;
  int polls = 0;
  pollUntil(ws, [&] {
    ++polls;
    return log.events.size() >= 2;
  });
  EXPECT_EQ(log.events.back(), "text:late soon");
  EXPECT_GT(polls, 2) << "a poll waits for nothing";
  EXPECT_EQ(ws.lastHeardMillis(), now);
  // A server that stops reading answers no ping: the limit after the last word ends it.
  ws.send("stall");
  const int64_t lastWord = now;
  while (!log.closed() && now < lastWord + 2 * LIMIT) {
    now += STEP;
    for (int i = 0; i < 5; ++i) ws.poll();
    if (now < lastWord + LIMIT) {
      EXPECT_FALSE(log.closed()) << now - lastWord << " ms after the last word";
    }
  }
  EXPECT_EQ(now, lastWord + LIMIT) << "given up at the limit";
  EXPECT_EQ(log.events, (std::vector<std::string>{"open", "text:late soon", "error", "close"}));
}

TEST_F(WebSocketTest, ACallbackMayDestroyItsOwnConnection) {
  TestWsScript s;
  s.onOpen = {{"one"}, {"two"}};
  TestWebSocketServer server(s);
  std::unique_ptr<WebSocket> ws;
  std::vector<std::string> heard;
  WebSocket::Callbacks c;
  c.onText = [&](const std::string& t) {
    heard.push_back(t);
    ws.reset();
  };
  ws = std::make_unique<WebSocket>(server.url(), c);
  WebSocket* raw = ws.get();
  ASSERT_TRUE(varnel_test::eventually([&] { return !ws; }, [&] { raw->poll(); }));
  EXPECT_EQ(heard, std::vector<std::string>{"one"});
}

}  // namespace
