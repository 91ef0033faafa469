// A request that waits on a silent server stops soon after its cancel flag is raised.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/net/Http.hpp"
#include "servers/TestHttpServer.hpp"

namespace {

TEST(Http, ACancelledRequestStopsWithoutWaitingForItsTimeOut) {
  varnel_test::TestHttpServer silent([](const varnel_test::TestHttpRequest&) {
    varnel_test::TestHttpReply r;
    r.neverAnswer = true;
    return r;
  });
  std::atomic<bool> cancel{false};
  platform::net::HttpRequest request;
  request.url = silent.url("/");
  request.cancel = &cancel;
  std::thread stopper([&] {
    silent.waitForRequests(1);
    cancel = true;
  });
  platform::net::HttpReply reply = platform::net::Http::perform(request);
  stopper.join();
  EXPECT_FALSE(reply.ok);
  // A time-out would say so: the cancel ended it.
  EXPECT_EQ(reply.error, "Cancelled");
}

}  // namespace
