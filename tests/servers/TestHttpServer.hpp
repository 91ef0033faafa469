// A scripted HTTP (or HTTPS) server on a free loopback port, for the tests of the web client.
//
// Every request is recorded and answered by the test's handler, which runs on the server's
// connection thread (so it must be safe to call from there). A reply can be delayed, or never
// sent at all: the connection then stays open and silent until the server stops. It can also
// misbehave: a body far larger than any client should take, written until the client hangs up,
// or a body trickled out one byte at a time.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "servers/TestCertificates.hpp"
#include "support/HangGuard.hpp"

namespace varnel_test {

struct TestHttpRequest {
  std::string method;
  std::string target;  // path and query as sent
  std::string path;
  std::string query;  // after "?", empty when none
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  // The first header of that name (case-insensitive), or "".
  std::string header(const std::string& name) const;
};

struct TestHttpReply {
  int status = 200;
  std::string body;
  std::string contentType = "text/plain";
  int delayMillis = 0;
  bool neverAnswer = false;
  // More header lines ("Location" for a redirect ...).
  std::vector<std::pair<std::string, std::string>> headers;
  // When not 0: the body is this many bytes of "x" in place of `body`, written in pieces for as
  // long as the client reads; `announceLength` false leaves out Content-Length (the body then
  // ends when the connection closes).
  size_t generatedBytes = 0;
  bool announceLength = true;
  // When not 0: the body goes out one byte every this many milliseconds.
  int byteIntervalMillis = 0;
};

class TestHttpServer {
 public:
  using Handler = std::function<TestHttpReply(const TestHttpRequest&)>;

  // Plain HTTP.
  explicit TestHttpServer(Handler handler);
  // HTTPS with this certificate.
  TestHttpServer(Handler handler, const TestCertificate& certificate);
  ~TestHttpServer();
  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:<port>" (or https) followed by `path`.
  std::string url(const std::string& path = "/") const;
  std::vector<TestHttpRequest> requests() const;
  size_t requestCount() const;
  // Waits, in real time, until `count` requests have arrived (false when they never come).
  bool waitForRequests(size_t count, int timeoutMillis = HANG_GUARD_MILLIS) const;
  // Connections accepted, answered or not (a refused TLS handshake counts too).
  int connections() const { return connections_.load(); }
  // Body bytes written to clients so far, all replies together.
  size_t bodyBytesSent() const { return bodyBytesSent_.load(); }

 private:
  struct Tls;
  void start();
  void acceptLoop();
  void serve(int fd);

  Handler handler_;
  std::unique_ptr<Tls> tls_;
  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> connections_{0};
  std::atomic<size_t> bodyBytesSent_{0};
  mutable std::mutex lock_;
  mutable std::condition_variable changed_;
  std::vector<TestHttpRequest> requests_;
  std::vector<int> openFds_;
  std::vector<std::thread> threads_;
  std::thread acceptThread_;
};

}  // namespace varnel_test
