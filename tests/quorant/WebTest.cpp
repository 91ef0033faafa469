// Web requests against the loopback test server: form encoding, status errors, time-outs,
// certificate checks, replies delivered on the main thread, the reply size cap, the key=value
// reply reader and which links may be opened.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/MainThread.hpp"
#include "platform/net/Http.hpp"
#include "quorant/Web.hpp"
#include "servers/TestHttpServer.hpp"
#include "support/HangGuard.hpp"
#include "support/TraceCapture.hpp"

using quorant::Dyn;
using quorant::Web;
using varnel_test::TestHttpReply;
using varnel_test::TestHttpRequest;
using varnel_test::TestHttpServer;

namespace {

// What one request handed to its callbacks.
struct Outcome {
  // Lists, not single strings, so a handler called twice, or a call to both handlers, shows up in
  // the comparison.
  std::vector<std::string> data;
  std::vector<std::string> errors;
};

// Runs the completions of the requests on their way, as the main loop does between frames,
// until none is left (false when they hang).
bool deliverReplies() {
  // The first lambda is the condition, the second the work done while waiting. Completions run on
  // the calling thread, so handlers need no locking against the test body.
  return varnel_test::eventually([] { return Web::pending() == 0; }, [] { platform::MainThread::runPosted(); });
}

// Both handlers hold references to the local `o`, so the wait for pending requests has to come
// before the return.
Outcome sendAndRecord(const std::string& url, bool post, const Dyn& variables) {
  Outcome o;
  Web::send(
      url, post, variables, [&](const std::string& d) { o.data.push_back(d); },
      [&](const std::string& e) { o.errors.push_back(e); });
  EXPECT_TRUE(deliverReplies()) << url;
  return o;
}

TestHttpReply answer(int status, const std::string& body) {
  TestHttpReply r;
  r.status = status;
  r.body = body;
  return r;
}

// A loopback port that refuses connections: bound (so no other test program can take it) but
// not listening.
class RefusingPort {
 public:
  // The zeroed address leaves the port at 0, which makes the kernel pick a free one; getsockname
  // then reads back which one it was. Without a listen call, a connection attempt to it is
  // refused.
  RefusingPort() : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
  }
  // Closing the socket gives the port back, so the object has to outlive each request that counts
  // on being refused.
  ~RefusingPort() { close(fd_); }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  int fd_;
  int port_ = 0;
};

class WebTest : public testing::Test {
 protected:
  // Http, Web and MainThread are reached through static calls, so short time-outs, a test CA file
  // or a link opener set by one test could otherwise affect the next.
  void TearDown() override {
    platform::net::Http::resetTestOverrides();
    Web::reset();
    platform::MainThread::reset();
  }
};

TEST_F(WebTest, PostSendsTheVariablesAsAnEncodedFormInTheirOrder) {
  TestHttpServer server([](const TestHttpRequest&) { return answer(200, "reply text"); });
  // The expected body follows from these entries: they keep this order and are not sorted, a space
  // becomes %20 rather than "+", the two UTF-8 bytes C3 B6 become %C3%B6, and the number 5 is sent
  // as the text "5".
  Dyn vars = Dyn::map({{"zeta", Dyn("1")}, {"a b", Dyn("x&y=z+%")}, {"name", Dyn("J\xC3\xB6rg")}, {"n", Dyn(5)}});
  Outcome o;
  Web::send(server.url("/script.php"), true, vars, [&](const std::string& d) { o.data.push_back(d); });
  ASSERT_TRUE(deliverReplies());

  // Fatal on purpose of the next line: indexing an empty request list would be undefined
  // behaviour.
  ASSERT_EQ(server.requestCount(), 1u);
  TestHttpRequest r = server.requests()[0];
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.target, "/script.php");
  EXPECT_EQ(r.header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(r.body, "zeta=1&a%20b=x%26y%3Dz%2B%25&name=J%C3%B6rg&n=5");
  EXPECT_EQ(o.data, std::vector<std::string>{"reply text"});
}

TEST_F(WebTest, GetPutsTheVariablesIntoTheQuery) {
  TestHttpServer server([](const TestHttpRequest&) { return answer(200, "ok"); });
  struct Case {
    std::string path;
    // A null Dyn and an empty map both count as no variables: the target then gets no trailing
    // "?".
    Dyn vars;
    std::string target;
  } cases[] = {
      {"/news.php", Dyn::map({{"v", Dyn("1.31")}, {"q", Dyn("a b")}}), "/news.php?v=1.31&q=a%20b"},
      // An address with a query already gets the variables after "&".
      {"/news.php?lang=en", Dyn::map({{"v", Dyn("2")}}), "/news.php?lang=en&v=2"},
      {"/news.php", Dyn(), "/news.php"},
      {"/news.php", Dyn::map(), "/news.php"},
  };
  for (const Case& c : cases) {
    Outcome o = sendAndRecord(server.url(c.path), false, c.vars);
    EXPECT_EQ(o.data, std::vector<std::string>{"ok"}) << c.target;
  }
  std::vector<TestHttpRequest> got = server.requests();
  // The loop below indexes `cases` by request number, so the counts must match first. The order
  // matches too, because sendAndRecord finishes one request before the next starts.
  ASSERT_EQ(got.size(), std::size(cases));
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].method, "GET");
    EXPECT_EQ(got[i].target, cases[i].target);
    EXPECT_EQ(got[i].body, "");
  }
}

TEST_F(WebTest, PostIsTheDefaultAndNoVariablesSendAnEmptyForm) {
  TestHttpServer server([](const TestHttpRequest&) { return answer(200, "ok"); });
  // Only the address is given, so this covers the default arguments; the second call spells out
  // POST with an empty map and must look the same to the server.
  Web::send(server.url("/a"));
  ASSERT_TRUE(deliverReplies());
  Web::send(server.url("/b"), true, Dyn::map());
  ASSERT_TRUE(deliverReplies());
  std::vector<TestHttpRequest> got = server.requests();
  ASSERT_EQ(got.size(), 2u);
  for (const TestHttpRequest& r : got) {
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.body, "");
  }
}

TEST_F(WebTest, EachRequestCallsExactlyOneHandler) {
  struct Case {
    int status;
    bool ok;
    // The exact string handed over: the body for the data handler when `ok` is true, otherwise the
    // message for the error handler.
    std::string handed;
  } cases[] = {
      {200, true, "body"},
      {204, true, ""},
      {302, false, "A redirect without a Location (Http #302)"},  // the body is the server's moving note
      {404, false, "Http Error #404"},
      {500, false, "Http Error #500"},
  };
  for (const Case& c : cases) {
    // A 204 reply carries no body by the HTTP standard, yet it is still a success: the data
    // handler is called once with an empty string.
    TestHttpServer server([&](const TestHttpRequest&) { return answer(c.status, c.status == 204 ? "" : "body"); });
    Outcome o = sendAndRecord(server.url("/"), true, Dyn());
    if (c.ok) {
      EXPECT_EQ(o.data, std::vector<std::string>{c.handed}) << c.status;
      EXPECT_TRUE(o.errors.empty()) << c.status;
    } else {
      EXPECT_EQ(o.errors, std::vector<std::string>{c.handed}) << c.status;
      EXPECT_TRUE(o.data.empty()) << c.status;
    }
  }
}

TEST_F(WebTest, AnUnreachableHostReachesOnlyTheErrorHandler) {
  RefusingPort refusing;
  std::string url = refusing.url();
  Outcome o = sendAndRecord(url, true, Dyn::map({{"a", Dyn("1")}}));
  EXPECT_TRUE(o.data.empty());
  ASSERT_EQ(o.errors.size(), 1u);
  // Only the presence of a message is checked, not its wording.
  EXPECT_FALSE(o.errors[0].empty());
  // Null handlers make both outcomes silent.
  Web::send(url, true, Dyn(), nullptr, nullptr);
  TestHttpServer server([](const TestHttpRequest&) { return answer(200, "ok"); });
  Web::send(server.url("/"), false, Dyn(), nullptr, nullptr);
  // One wait covers both silent requests, since pending() has to reach 0 for the pair.
  ASSERT_TRUE(deliverReplies());
  // The request without handlers was still sent.
  EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(WebTest, OnlyHttpAndHttpsAreFetched) {
  // The refusal takes the same path as a network failure: one error and no data, delivered before
  // pending() reaches 0.
  Outcome o = sendAndRecord("file:///etc/hostname", false, Dyn());
  EXPECT_TRUE(o.data.empty());
  EXPECT_EQ(o.errors.size(), 1u);
}

TEST_F(WebTest, ASilentServerTimesOutAndTheNextRequestGoesThrough) {
  platform::net::Http::setTestTimeouts(1000, 300);
  TestHttpServer silent([](const TestHttpRequest&) {
    TestHttpReply r;
    r.neverAnswer = true;
    return r;
  });
  Outcome o = sendAndRecord(silent.url("/"), true, Dyn::map({{"a", Dyn("1")}}));
  EXPECT_TRUE(o.data.empty());
  ASSERT_EQ(o.errors.size(), 1u);
  // The missing first letter lets the check match both "Timed out" and "timed out".
  EXPECT_NE(o.errors[0].find("imed out"), std::string::npos) << o.errors[0];
  // The request did arrive, so the time-out happened while waiting for the reply and not while
  // connecting. A count of 1 also rules out a second attempt.
  EXPECT_EQ(silent.requestCount(), 1u);

  // The shortened time-outs still apply here, as they are reset only in TearDown.
  TestHttpServer working([](const TestHttpRequest&) { return answer(200, "after"); });
  EXPECT_EQ(sendAndRecord(working.url("/"), true, Dyn()).data, std::vector<std::string>{"after"});
}

TEST_F(WebTest, HttpsWorksWithATrustedAuthority) {
  varnel_test::TestCertificates ca;
  // Echoing the body shows that the form also reached the server intact over TLS.
  TestHttpServer server([](const TestHttpRequest& r) { return answer(200, "secure " + r.body); },
                        ca.issue({"127.0.0.1", "localhost"}));
  platform::net::Http::setTestTrust(ca.caFile());
  Outcome o = sendAndRecord(server.url("/login"), true, Dyn::map({{"u", Dyn("me")}}));
  EXPECT_EQ(o.data, std::vector<std::string>{"secure u=me"});
  EXPECT_TRUE(o.errors.empty());
}

TEST_F(WebTest, ACertificateThatDoesNotVerifyFailsTheRequest) {
  varnel_test::TestCertificates trusted;
  varnel_test::TestCertificates stranger("Unknown CA");
  struct Case {
    const char* what;
    varnel_test::TestCertificate certificate;
    std::string trust;  // empty: the system's store
  } cases[] = {
      {"issued by an unknown authority", stranger.issue({"127.0.0.1"}), trusted.caFile()},
      {"issued for another name", trusted.issue({"other.example"}), trusted.caFile()},
      {"unknown to the system's store", trusted.issue({"127.0.0.1"}), ""},
  };
  for (const Case& c : cases) {
    // Trust is set anew for each case and before its send, so no case runs with the setting of the
    // one before.
    platform::net::Http::setTestTrust(c.trust);
    TestHttpServer server([](const TestHttpRequest&) { return answer(200, "must not arrive"); }, c.certificate);
    Outcome o = sendAndRecord(server.url("/"), true, Dyn::map({{"secret", Dyn("x")}}));
    EXPECT_TRUE(o.data.empty()) << c.what;
    ASSERT_EQ(o.errors.size(), 1u) << c.what;
    // The handshake happened and was refused: no request reached the server.
    EXPECT_GE(server.connections(), 1) << c.what;
    EXPECT_EQ(server.requestCount(), 0u) << c.what << ": " << o.errors[0];
  }
}

TEST_F(WebTest, SendReturnsAtOnceAndTheHandlerRunsLaterOnTheMainThread) {
  std::promise<void> arrive, release;
  std::future<void> arrived = arrive.get_future();
  // A shared future can be copied into the server's handler, which a plain future cannot.
  std::shared_future<void> released = release.get_future().share();
  TestHttpServer server([&arrive, released](const TestHttpRequest&) {
    // A promise can be fulfilled only once, so this handler is good for a single request.
    arrive.set_value();
    released.wait();
    return answer(200, "late");
  });
  std::vector<std::thread::id> ranOn;
  Web::send(
      server.url("/"), true, Dyn(), [&](const std::string&) { ranOn.push_back(std::this_thread::get_id()); },
      [&](const std::string& e) { ADD_FAILURE() << e; });
  // The server holds the reply: the request is out, and nothing has been handed over.
  EXPECT_EQ(arrived.wait_for(varnel_test::HANG_GUARD), std::future_status::ready);
  platform::MainThread::runPosted();
  EXPECT_TRUE(ranOn.empty());
  EXPECT_EQ(Web::pending(), 1);

  // The checks before this line are non-fatal, so it is reached even when they fail. Leaving the
  // test earlier would destroy `server` while its handler still waits for this signal.
  release.set_value();
  ASSERT_TRUE(deliverReplies());
  // One entry with this thread's id proves two things: the handler ran exactly once, and on the
  // thread that calls runPosted.
  EXPECT_EQ(ranOn, std::vector<std::thread::id>{std::this_thread::get_id()});
}

TEST_F(WebTest, ACancelledRequestCallsNoHandler) {
  TestHttpServer silent([](const TestHttpRequest&) {
    TestHttpReply r;
    r.neverAnswer = true;
    return r;
  });
  int called = 0;
  Web::send(
      silent.url("/"), true, Dyn(), [&](const std::string&) { ++called; }, [&](const std::string&) { ++called; });
  // Waiting until the server has the request makes sure the cancel hits one that is under way.
  ASSERT_TRUE(silent.waitForRequests(1));
  Web::cancelAll();
  EXPECT_EQ(Web::pending(), 0);
  // Runs whatever may have been posted before the cancel; even that must not reach a handler.
  platform::MainThread::runPosted();
  EXPECT_EQ(called, 0);
}

// A server that sends far more than any reply of the game's: the transfer stops at the cap with
// an error, whether the server announces its length or not, and the rest is never read.
TEST_F(WebTest, AReplyBodyOverTheCapFailsAndIsNotReadToItsEnd) {
  for (bool announced : {true, false}) {
    TestHttpServer flood([announced](const TestHttpRequest&) {
      TestHttpReply r;
      // 1 GiB, which is 256 times the cap of 4194304 bytes. The limit of 64 MiB on the bytes sent,
      // checked below, is 16 times the cap and leaves room for socket buffers.
      r.generatedBytes = size_t{1} << 30;
      r.announceLength = announced;
      return r;
    });
    Outcome o = sendAndRecord(flood.url("/"), false, Dyn());
    EXPECT_TRUE(o.data.empty()) << announced;
    ASSERT_EQ(o.errors.size(), 1u) << announced;
    EXPECT_EQ(o.errors[0], "The reply is larger than 4194304 bytes") << announced;
    // What the loopback buffers took in before the client hung up, no more.
    EXPECT_LT(flood.bodyBytesSent(), size_t{64} << 20) << announced;
  }
}

TEST(WebParseVariables, ReadsKeyValuePairs) {
  // The cases fix these rules: a pair splits at its first "=", so "a=1=2" gives "1=2"; empty
  // pieces are skipped; a repeated key takes the last value but keeps its first place, so
  // "b=2&a=1&b=3" gives b=3, then a=1; malformed escapes stay as written. Decoded bytes that are
  // not valid UTF-8 become U+FFFD: one for a lone C3, three for ED B0 80, an encoded surrogate.
  struct Case {
    std::string text;
    std::vector<std::pair<std::string, std::string>> entries;
  } cases[] = {
      {"a=1&b=2", {{"a", "1"}, {"b", "2"}}},
      {"a=1=2", {{"a", "1=2"}}},
      {"flag", {{"flag", ""}}},
      {"&&a=1&", {{"a", "1"}}},
      {"a=1&a=2", {{"a", "2"}}},
      {"n%20m=x+y", {{"n m", "x y"}}},
      {"=v", {{"", "v"}}},
      {"", {}},
      {"k=%41%4a%c3%a9&bad=%zz%4", {{"k", "AJ\xC3\xA9"}, {"bad", "%zz%4"}}},
      {"b=2&a=1&b=3", {{"b", "3"}, {"a", "1"}}},
      {"%FF=x%C3&s=%ED%B0%80", {{"\xEF\xBF\xBD", "x\xEF\xBF\xBD"}, {"s", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}}},
  };
  for (const Case& c : cases) {
    Dyn map = Web::parseVariables(c.text);
    ASSERT_TRUE(map.isMap()) << c.text;
    std::vector<std::pair<std::string, std::string>> got;
    // Reading through keys() into a list makes the comparison cover the order of the entries as
    // well as their values.
    for (const std::string& k : map.keys()) got.emplace_back(k, map[k].asString());
    EXPECT_EQ(got, c.entries) << c.text;
  }
}

TEST_F(WebTest, OpenPassesOnlyHttpAndHttpsLinks) {
  std::vector<std::string> opened;
  Web::set_opener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  // The scheme is matched without regard to case, and the address reaches the opener unchanged.
  for (const char* url : {"https://example.org/news", "HTTP://example.org/", "http://x/?a=b;c"}) Web::open(url);
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.org/", " http://x/",
                          "steam://run/1", "", "-https://x", "http:/x"}) {
    // Cleared for each link, so the message found must come from this call and not from an earlier
    // one.
    varnel_test::clearTrace();
    Web::open(url);
    EXPECT_TRUE(varnel_test::traced("Not opening a link")) << url;
  }
  // Compared after both loops, so a refused link that still reached the opener would appear here
  // as an extra entry.
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/news", "HTTP://example.org/", "http://x/?a=b;c"}));
}

}  // namespace
