// The WebSocket client against the loopback WebSocket server: text both ways through ws and wss,
// the queue of texts behind a write, the close from either side, the size cap, binary messages,
// the peers that misbehave (garbage, a cut frame, an upgrade never answered, a certificate for
// another name) and the idle limit with its pings. Each ends with the close callback, never a
// hang: the client is polled as a frame would poll it.
#include "platform/net/WebSocket.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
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

// With an idle limit of 1.5 s: a server that says nothing but answers the client's pings stays
// connected for twice the limit; one that stops reading (and so answering) while it takes 4.5 s
// over a reply is given up at the limit. A late reply within the limit arrives while the polls go
// on without waiting. The limit leaves the server's thread most of a second for each answer (a
// ping goes out at half the limit): a limit of 400 ms gave up on a live server when the test ran
// on two cores among other tests.
TEST_F(WebSocketTest, TheIdleLimitKeepsAServerThatAnswersPingsAndDropsOneThatStalls) {
  WebSocket::setTestTimeouts(2000, 2000, 1500);
  TestWsScript s;
  s.onText = [](const std::string& t) {
    return std::vector<TestWsSend>{{"late " + t, TestWsSend::Kind::TEXT, t == "stall" ? 4500 : 150}};
  };
  TestWebSocketServer server(s);
  Log log;
  WebSocket ws(server.url(), log.callbacks());
  pollUntil(ws, [&] { return !log.events.empty(); });
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(3000);
  int polls = 0;
  while (std::chrono::steady_clock::now() < until) {
    ws.poll();
    ++polls;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(log.events, std::vector<std::string>{"open"});
  EXPECT_EQ(ws.readyState(), WebSocket::ReadyState::OPEN);
  ws.send("soon");
  pollUntil(ws, [&] { return log.events.size() >= 2; });
  EXPECT_EQ(log.events.back(), "text:late soon");
  ws.send("stall");
  pollUntil(ws, [&] { return log.closed(); });
  EXPECT_EQ(log.events, (std::vector<std::string>{"open", "text:late soon", "error", "close"}));
  EXPECT_GT(polls, 50);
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
