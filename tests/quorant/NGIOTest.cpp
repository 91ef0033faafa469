// The Newgrounds connection against a fake gateway on loopback, with the timer queue on a
// scripted clock: the session reply with and without a user, the ping every five minutes, and
// the cases in which nothing connects.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/MainThread.hpp"
#include "platform/Timers.hpp"
#include "platform/net/Http.hpp"
#include "quorant/Json.hpp"
#include "quorant/NGIO.hpp"
#include "quorant/Web.hpp"
#include "servers/TestHttpServer.hpp"
#include "support/HangGuard.hpp"
#include "support/TraceCapture.hpp"

using quorant::Dyn;
using quorant::Json;
using quorant::NGCore;
using quorant::NGIO;
using varnel_test::TestHttpReply;
using varnel_test::TestHttpRequest;
using varnel_test::TestHttpServer;

namespace {

constexpr const char* APP_ID = "12345:AbCdEf12";
constexpr const char* KEY = "MDEyMzQ1Njc4OWFiY2RlZg==";  // 16 bytes

const char* SESSION_WITH_USER =
    R"({"success":true,"app_id":"12345:AbCdEf12","result":{"component":"App.startSession","data":{"success":true,)"
    R"("session":{"id":"s-77","expired":false,"user":{"id":9,"name":"tester"}}}}})";
const char* SESSION_WITHOUT_USER = R"({"success":true,"result":{"component":"App.startSession","data":{"success":true,)"
                                   R"("session":{"id":"s-78","expired":false,"user":null}}}})";
const char* PING_REPLY = R"({"success":true,"result":{"component":"Gateway.ping","data":{"success":true,"pong":1}}})";

// The gateway's side: answers the session call with `sessionReply` and pings with a pong.
class FakeGateway {
 public:
  // `status` and `answer` affect the session call only, so a test can fail or silence the session
  // without touching the pings.
  explicit FakeGateway(std::string sessionReply, int status = 200, bool answer = true)
      : server_([this, sessionReply, status, answer](const TestHttpRequest& r) {
          TestHttpReply reply;
          reply.contentType = "application/json";
          // The request body is a form whose "input" field holds the call as JSON text.
          Dyn input = Json::parse(quorant::Web::parseVariables(r.body)["input"].asString());
          if (input["call"]["component"].asString() == "App.startSession") {
            reply.status = status;
            reply.body = sessionReply;
            reply.neverAnswer = !answer;
          } else {
            reply.body = PING_REPLY;
          }
          return reply;
        }) {
    // The override is static, so it must be set before an NGIO is constructed, as the constructor
    // already sends the session call.
    NGCore::setTestGatewayUrl(server_.url("/gateway_v3.php"));
  }
  // Clearing the override keeps a later test from calling a server that is gone.
  ~FakeGateway() { NGCore::setTestGatewayUrl(""); }

  // The "input" of every call so far.
  std::vector<Dyn> calls() const {
    // Built from the server's request log, so a call that was never answered counts too.
    std::vector<Dyn> out;
    for (const TestHttpRequest& r : server_.requests())
      out.push_back(Json::parse(quorant::Web::parseVariables(r.body)["input"].asString()));
    return out;
  }
  TestHttpServer& server() { return server_; }

 private:
  TestHttpServer server_;
};

class NGIOTest : public testing::Test {
 protected:
  void SetUp() override {
    // Timers read `now` instead of real time, so five minutes pass in a single addition.
    platform::Timers::setClock([this] { return now.load(); });
  }
  void TearDown() override {
    // The clock lambda captures this fixture, so the resets have to run while the fixture still
    // exists.
    platform::MainThread::reset();
    platform::Timers::reset();
  }
  // Steps the scripted clock in 10 ms frames until `done` holds (false when it hangs).
  template <class Pred>
  bool runUntil(Pred done) {
    // Replies travel over a real socket while the clock is stepped, so how far `now` moves before
    // `done` holds varies from run to run. Tests that use it can't expect an exact time
    // afterwards.
    return varnel_test::eventually(done, [this] {
      now += 10;
      platform::Timers::runDue();
    });
  }
  // Lets every reply on its way arrive.
  void settle() {
    // A failed ASSERT returns from this helper only; the calling test carries on with the failure
    // recorded.
    ASSERT_TRUE(runUntil([] { return platform::MainThread::outstanding() == 0; }));
  }
  void advance(int64_t millis) {
    now += millis;
    platform::Timers::runDue();
  }
  std::atomic<int64_t> now{1000};
};

TEST_F(NGIOTest, ASessionWithAUserConnectsLogsInAndPings) {
  // Declared before `ng`, the gateway is listening when the constructor sends and is destroyed
  // after `ng`.
  FakeGateway gateway(SESSION_WITH_USER);
  std::vector<NGIO*> called;
  NGIO ng(APP_ID, KEY, [&](NGIO& n) { called.push_back(&n); });
  // The constructor returned before any reply.
  EXPECT_FALSE(ng.isConnected);
  EXPECT_FALSE(ng.pingLoopStarted);
  ASSERT_TRUE(runUntil([&] { return !called.empty(); }));
  // The callback can come before the first ping is answered, so the replies must be in before the
  // calls are counted.
  settle();

  EXPECT_EQ(called, std::vector<NGIO*>{&ng});
  EXPECT_TRUE(ng.isConnected);
  EXPECT_TRUE(ng.loggedIn);
  EXPECT_TRUE(ng.pingLoopStarted);
  EXPECT_EQ(ng._session["id"].asString(), "s-77");
  EXPECT_EQ(ng._session["user"]["name"].asString(), "tester");

  std::vector<Dyn> calls = gateway.calls();
  // An ASSERT, because the lines below index both entries.
  ASSERT_EQ(calls.size(), 2u);
  // The first call has no session_id, since the session only arrives with its reply.
  EXPECT_EQ(Json::stringify(calls[0]),
            R"({"app_id":"12345:AbCdEf12","call":{"component":"App.startSession","parameters":{"force":true}}})");
  // The ping carries the session it keeps alive.
  EXPECT_EQ(Json::stringify(calls[1]),
            R"({"app_id":"12345:AbCdEf12","session_id":"s-77","call":{"component":"Gateway.ping"}})");
  EXPECT_EQ(gateway.server().requests()[0].method, "POST");
}

TEST_F(NGIOTest, ASessionWithoutAUserConnectsWithoutLoggingIn) {
  FakeGateway gateway(SESSION_WITHOUT_USER);
  int called = 0;
  NGIO ng(APP_ID, KEY, [&](NGIO&) { ++called; });
  ASSERT_TRUE(runUntil([&] { return called > 0; }));
  settle();
  // Still one after settling: the ping's reply does not run the callback again.
  EXPECT_EQ(called, 1);
  EXPECT_TRUE(ng.isConnected);
  EXPECT_FALSE(ng.loggedIn);
  EXPECT_TRUE(ng.pingLoopStarted);
  EXPECT_EQ(platform::Timers::pending(), 1);  // the ping timer
  EXPECT_EQ(gateway.calls().size(), 2u);
}

TEST_F(NGIOTest, APingEveryFiveMinutesOnTheTimerQueue) {
  FakeGateway gateway(SESSION_WITHOUT_USER);
  // A null callback is accepted; the connection then shows only in the flags.
  NGIO ng(APP_ID, KEY, nullptr);
  ASSERT_TRUE(runUntil([&] { return ng.isConnected; }));
  settle();
  ASSERT_EQ(gateway.calls().size(), 2u);

  // The timer was armed when the first ping went out; the scripted clock has moved on a little
  // while the replies came in.
  for (size_t round = 3; round <= 5; ++round) {
    // `round` is the number of calls expected by the end of the pass. The session call and first
    // ping make two, so three more pings bring it to five.
    std::optional<int64_t> wait = platform::Timers::untilNext();
    ASSERT_TRUE(wait.has_value());
    // The 10 ms frames spent waiting for replies have eaten into the interval, so the wait may be
    // shorter than PING_MILLIS, but by less than 10 seconds.
    EXPECT_LE(*wait, NGIO::PING_MILLIS);
    EXPECT_GT(*wait, NGIO::PING_MILLIS - 10000);
    // Stopping one millisecond early and then adding it pins the ping to its exact due time.
    advance(*wait - 1);
    EXPECT_EQ(platform::MainThread::outstanding(), 0);  // nothing sent yet
    advance(1);
    EXPECT_EQ(platform::MainThread::outstanding(), 1);  // the ping is on its way
    settle();
    EXPECT_EQ(gateway.calls().size(), round);
    // One timer, not zero or two: each ping leaves exactly one successor waiting.
    EXPECT_EQ(platform::Timers::pending(), 1);
  }
  EXPECT_EQ(gateway.calls().back()["call"]["component"].asString(), "Gateway.ping");

  // A second start (say, from a second reply) starts no second timer and sends nothing.
  ng.startPingLoop();
  settle();
  EXPECT_EQ(platform::Timers::pending(), 1);
  EXPECT_EQ(gateway.calls().size(), 5u);
}

TEST_F(NGIOTest, MedalsAndScoresSendNothing) {
  FakeGateway gateway(SESSION_WITH_USER);
  NGIO ng(APP_ID, KEY, nullptr);
  // Tried both before the session reply and after it, as being connected must not make a
  // difference.
  ng.unlockMedal(5);
  ng.postScore(1, 100, "tag");
  ASSERT_TRUE(runUntil([&] { return ng.isConnected; }));
  settle();
  ng.unlockMedal(6);
  ng.postScore(2, 7);
  settle();
  // The two calls are the session start and the first ping.
  EXPECT_EQ(gateway.calls().size(), 2u);
  EXPECT_TRUE(ng.loggedIn);
}

TEST_F(NGIOTest, MissingSettingsSendNothingAtAll) {
  FakeGateway gateway(SESSION_WITH_USER);
  // Each case blanks one of the three settings and keeps the other two, so each is shown to be
  // needed by itself.
  struct Case {
    std::string appId, key, gateway;
  } cases[] = {
      {"", KEY, gateway.server().url("/")},
      {APP_ID, "", gateway.server().url("/")},
      {APP_ID, KEY, ""},
  };
  for (const Case& c : cases) {
    // Replaces the address that FakeGateway's constructor put in place, before NGIO reads it.
    NGCore::setTestGatewayUrl(c.gateway);
    // An empty override falls back to the build setting, which is empty in test builds.
    ASSERT_EQ(NGCore::gatewayUrl().empty(), c.gateway.empty());
    NGIO ng(c.appId, c.key, [](NGIO&) { FAIL() << "no reply expected"; });
    EXPECT_FALSE(ng.ngio->get_canConnect());
    EXPECT_EQ(platform::MainThread::outstanding(), 0);
    EXPECT_EQ(platform::Timers::pending(), 0);
    EXPECT_FALSE(ng.isConnected);
  }
  // Counts connections rather than requests, so even opening one without sending would fail the
  // test.
  EXPECT_EQ(gateway.server().connections(), 0);
}

TEST_F(NGIOTest, AGatewayThatNeverAnswersLeavesTheConnectionUnconnected) {
  FakeGateway gateway(SESSION_WITH_USER, 200, false);
  {
    NGIO ng(APP_ID, KEY, [](NGIO&) { FAIL() << "no reply expected"; });
    // Waits until the request has reached the server, so the silence tested is a missing reply and
    // not a call still to be sent.
    ASSERT_TRUE(gateway.server().waitForRequests(1));
    // Moves the scripted clock on by 50 * 10 = 500 ms.
    for (int i = 0; i < 50; ++i) advance(10);
    EXPECT_FALSE(ng.isConnected);
    EXPECT_FALSE(ng.pingLoopStarted);
    // Leaving does not wait for the silent gateway.
  }
  EXPECT_EQ(gateway.calls().size(), 1u);
  // Runs whatever was posted for the destroyed `ng`; its callback would fail the test if it were
  // still called.
  platform::MainThread::runPosted();
  EXPECT_EQ(platform::MainThread::outstanding(), 0);
}

TEST_F(NGIOTest, FailedRepliesAreNotASession) {
  // The cases fail one stage later each time: the HTTP status, the JSON parsing, the type of the
  // parsed value, and the gateway's own success flag.
  struct Case {
    std::string body;
    int status;
    std::string line;
  } cases[] = {
      {"<html>down</html>", 500, "Newgrounds gateway unreachable (App.startSession): Http Error #500"},
      {"not json", 200, "Newgrounds gateway: unreadable reply to App.startSession"},
      {"[1,2]", 200, "Newgrounds gateway: unreadable reply to App.startSession (not an object)"},
      {R"({"success":false,"error":{"message":"Invalid App ID","code":104}})", 200,
       "Newgrounds gateway refused App.startSession: Invalid App ID"},
  };
  for (const Case& c : cases) {
    // A fresh gateway for each case starts with an empty request log, so the count below covers
    // this case alone.
    FakeGateway gateway(c.body, c.status);
    NGIO ng(APP_ID, KEY, [](NGIO&) { FAIL() << "no session expected"; });
    ASSERT_TRUE(gateway.server().waitForRequests(1));
    settle();
    EXPECT_TRUE(varnel_test::traced(c.line)) << c.line;
    EXPECT_FALSE(ng.isConnected);
    // Without a session no ping timer is armed, and the single call below shows that the session
    // start is not retried.
    EXPECT_EQ(platform::Timers::pending(), 0);
    EXPECT_EQ(gateway.calls().size(), 1u);
  }
}

TEST(NGCore, EncryptsWithTheKeyAndRefusesAKeyThatIsNotBase64) {
  NGCore core(APP_ID);
  ASSERT_TRUE(core.initEncryption("S2V5"));  // "Key"
  EXPECT_EQ(core.encrypt("Plaintext"), "u/MW6NlArwrT");
  // With the last argument true, the component and its parameters are encrypted as one JSON text,
  // and "secure" is the only key left in the call.
  Dyn secure = Json::parse(core.buildInput("Medal.unlock", Dyn::record({{"id", Dyn(5)}}), true));
  EXPECT_EQ(secure["call"].keys(), std::vector<std::string>{"secure"});
  // Encrypting the same text again must give the same result, so nothing may carry over from one
  // encrypt() to the next.
  EXPECT_EQ(secure["call"]["secure"].asString(), core.encrypt(R"({"component":"Medal.unlock","parameters":{"id":5}})"));

  // The three keys break Base64 in different ways: characters outside its alphabet, padding before
  // the end, and a lone character, whose six bits cannot fill a byte.
  for (const char* bad : {"not base64!", "QUJD=RA==", "Q"}) {
    NGCore other(APP_ID);
    EXPECT_FALSE(other.initEncryption(bad)) << bad;
    EXPECT_FALSE(other.get_canConnect());
  }
  EXPECT_TRUE(varnel_test::traced("the encryption key is not Base64"));
}

}  // namespace
