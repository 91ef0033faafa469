// The client against loopback servers: a cancelled request, which redirects it follows and what
// it sends along, and a larger reply limit for one request.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "platform/net/Http.hpp"
#include "servers/TestHttpServer.hpp"

namespace {

// The server takes the request and holds it without a reply, so perform() blocks this thread in
// its wait. A second thread therefore has to raise the cancel flag while that wait is going on.
TEST(Http, ACancelledRequestStopsWithoutWaitingForItsTimeOut) {
  varnel_test::TestHttpServer silent([](const varnel_test::TestHttpRequest&) {
    varnel_test::TestHttpReply r;
    r.neverAnswer = true;
    return r;
  });
  // Only the cancel may end it: however long the request takes to arrive on a busy machine, its
  // own time-out is far off.
  platform::net::Http::setTestTimeouts(varnel_test::HANG_GUARD_MILLIS, 10 * varnel_test::HANG_GUARD_MILLIS);
  // Written by the stopper thread while perform() reads it through the pointer in the request,
  // hence atomic.
  std::atomic<bool> cancel{false};
  platform::net::HttpRequest request;
  request.url = silent.url("/");
  request.cancel = &cancel;
  std::thread stopper([&] {
    // Waits until the server has the request, so that the cancel ends a request under way and not
    // one that had yet to start.
    silent.waitForRequests(1);
    cancel = true;
  });
  platform::net::HttpReply reply = platform::net::Http::perform(request);
  // Joined before the checks: the thread uses the server and the flag by reference, and destroying
  // a std::thread that is still joinable ends the program.
  stopper.join();
  EXPECT_FALSE(reply.ok);
  // A time-out would say so: the cancel ended it.
  EXPECT_EQ(reply.error, "Cancelled");
}

varnel_test::TestHttpReply redirectReply(int status, const std::string& location) {
  varnel_test::TestHttpReply r;
  r.status = status;
  r.headers = {{"Location", location}};
  return r;
}

// Each case: a request to "/here", which redirects (its status, to where); whether the client
// follows, and with what method and body "/there" then sees it. The same host is the same
// server (host and port); "localhost" names another server's loopback port as another host. An
// https server is issued by the test authority, which the client trusts.
TEST(Http, RedirectsKeepTheSchemeAndSendABodyOnlyToTheSameHost) {
  // The follows column decides which of the last three are read: method and body when the redirect
  // is followed, error when it is refused. The unread ones stay empty.
  struct Case {
    const char* what;
    bool post;
    int status;
    bool fromHttps;
    bool toHttps;
    bool sameHost;
    bool follows;
    const char* method;  // what "/there" sees
    const char* body;
    const char* error;
  } cases[] = {
      {"a 307 keeps a POST and its body on the same host", true, 307, false, false, true, true, "POST", "id=s-77", ""},
      {"a 308 likewise", true, 308, true, true, true, true, "POST", "id=s-77", ""},
      {"a 307 of a POST to another host", true, 307, false, false, false, false, "", "",
       "Refused a redirect that would send the request body to another host"},
      {"a 308 of a POST to another host", true, 308, true, true, false, false, "", "",
       "Refused a redirect that would send the request body to another host"},
      {"a 307 of a GET goes anywhere", false, 307, false, false, false, true, "GET", "", ""},
      {"a 302 of a POST goes on as a GET without the body", true, 302, false, false, false, true, "GET", "", ""},
      {"a 303 likewise", true, 303, false, false, false, true, "GET", "", ""},
      {"http may go on to https", false, 301, false, true, false, true, "GET", "", ""},
      {"https never goes on to http", false, 302, true, false, false, false, "", "",
       "Refused a redirect from https to http"},
      {"not even on the same host name", true, 307, true, false, true, false, "", "",
       "Refused a redirect from https to http"},
  };
  varnel_test::TestCertificates ca;
  platform::net::Http::setTestTrust(ca.caFile());
  for (const Case& c : cases) {
    // Captured by reference and empty at first: the port of "/there" is known only once its server
    // runs, so the address is filled in after both servers start and before the request goes out.
    std::string location;
    auto serve = [&](const varnel_test::TestHttpRequest& r) {
      if (r.path == "/here") return redirectReply(c.status, location);
      varnel_test::TestHttpReply arrived;
      arrived.body = "arrived";
      return arrived;
    };
    // The certificate names both hosts, so a case that swaps in "localhost" is decided by the
    // redirect rule and not by a name mismatch.
    auto start = [&](bool https) {
      return https ? std::make_unique<varnel_test::TestHttpServer>(serve, ca.issue({"127.0.0.1", "localhost"}))
                   : std::make_unique<varnel_test::TestHttpServer>(serve);
    };
    // One server can play both parts only if host and scheme stay the same. The last case keeps
    // the host name but goes from https to http, so it still needs a second server.
    bool self = c.sameHost && c.fromHttps == c.toHttps;
    std::unique_ptr<varnel_test::TestHttpServer> origin = start(c.fromHttps);
    std::unique_ptr<varnel_test::TestHttpServer> other = self ? nullptr : start(c.toHttps);
    location = (self ? origin : other)->url("/there");
    if (!c.sameHost) location.replace(location.find("127.0.0.1"), 9, "localhost");

    platform::net::HttpRequest request;
    request.url = origin->url("/here");
    request.post = c.post;
    if (c.post) request.form = {{"id", "s-77"}};
    platform::net::HttpReply reply = platform::net::Http::perform(request);
    // Collects from both servers, because "/there" may be served by either; other is null when the
    // origin serves both paths.
    std::vector<varnel_test::TestHttpRequest> there;
    for (const auto* server : {origin.get(), other.get()}) {
      if (!server) continue;
      for (const varnel_test::TestHttpRequest& r : server->requests())
        if (r.path == "/there") there.push_back(r);
    }
    if (c.follows) {
      EXPECT_TRUE(reply.ok) << c.what << ": " << reply.error;
      EXPECT_EQ(reply.body, "arrived") << c.what;
      // Exactly one arrival, asserted because the next lines read the first element.
      ASSERT_EQ(there.size(), 1u) << c.what;
      EXPECT_EQ(there[0].method, c.method) << c.what;
      EXPECT_EQ(there[0].body, c.body) << c.what;
    } else {
      EXPECT_FALSE(reply.ok) << c.what;
      EXPECT_EQ(reply.error, c.error) << c.what;
      // A refused redirect still reports its own status, such as 307, beside the error.
      EXPECT_EQ(reply.status, c.status) << c.what;
      EXPECT_TRUE(there.empty()) << c.what;
      // Not even a connection was opened: the refusal comes before the client contacts the new
      // address.
      if (other) {
        EXPECT_EQ(other->connections(), 0) << c.what;
      }
    }
  }
  platform::net::Http::resetTestOverrides();
}

TEST(Http, RedirectsEndAfterFive) {
  std::string self;
  // Each request is answered with a redirect to the same address. The handler reads self by
  // reference, as the address exists only after the server has started.
  varnel_test::TestHttpServer loop([&](const varnel_test::TestHttpRequest&) { return redirectReply(302, self); });
  self = loop.url("/again");
  platform::net::HttpRequest request;
  request.url = self;
  platform::net::HttpReply reply = platform::net::Http::perform(request);
  EXPECT_FALSE(reply.ok);
  EXPECT_EQ(reply.error, "Too many redirects");
  // The first request and the five redirects followed make six; the sixth reply redirects again
  // and ends in the error.
  EXPECT_EQ(loop.requestCount(), 6u);
}

TEST(Http, ARedirectWithoutALocationIsAFailureNotItsBody) {
  // 300 is held to the same rule as the other redirect statuses. Each status gets a fresh server,
  // so the request count below starts from zero.
  for (int status : {301, 302, 303, 307, 308, 300}) {
    SCOPED_TRACE(status);
    varnel_test::TestHttpServer moved([status](const varnel_test::TestHttpRequest&) {
      varnel_test::TestHttpReply r;
      r.status = status;
      r.body = "moved somewhere";
      return r;
    });
    platform::net::HttpRequest request;
    request.url = moved.url("/old");
    platform::net::HttpReply reply = platform::net::Http::perform(request);
    EXPECT_FALSE(reply.ok);
    // The server did send a text, but the caller gets none of it, so it cannot be taken for the
    // file that was asked for.
    EXPECT_EQ(reply.body, "");
    EXPECT_EQ(reply.status, status);
    EXPECT_EQ(reply.error, "A redirect without a Location (Http #" + std::to_string(status) + ")");
    EXPECT_EQ(moved.requestCount(), 1u);
  }
}

TEST(Http, ALargerDownloadRaisesItsOwnLimit) {
  varnel_test::TestHttpServer big([](const varnel_test::TestHttpRequest&) {
    varnel_test::TestHttpReply r;
    // 6 MiB, which is 6,291,456 bytes: over the limit a request has by default and under the 8 MiB
    // set below.
    r.generatedBytes = 6 << 20;
    return r;
  });
  platform::net::HttpRequest request;
  request.url = big.url("/skin.png");
  request.post = false;
  EXPECT_FALSE(platform::net::Http::perform(request).ok);
  // The same request goes out again with nothing but the limit changed, so its success is due to
  // the limit alone.
  request.maxBodyBytes = 8 << 20;
  platform::net::HttpReply reply = platform::net::Http::perform(request);
  EXPECT_TRUE(reply.ok) << reply.error;
  EXPECT_EQ(reply.body.size(), size_t{6} << 20);
}

}  // namespace
