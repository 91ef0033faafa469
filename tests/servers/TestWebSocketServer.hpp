// A scripted WebSocket server (ws or wss) on a free loopback port, for the tests of the
// WebSocket client and the Scavenger Hunt connection.
//
// Each connection gets the script's opening texts right after the upgrade, then every text it
// sends is recorded and answered by the script's handler (run on the connection's thread). It can
// also misbehave: raw garbage after the upgrade, a message of 2 MiB, a frame cut off by the end of
// the connection, an upgrade request never answered, or replies sent late.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "servers/TestCertificates.hpp"
#include "support/HangGuard.hpp"

namespace varnel_test {

// One thing the server sends.
struct TestWsSend {
  enum class Kind { TEXT, BINARY, CLOSE };
  std::string text;
  Kind kind = Kind::TEXT;
  // Waited before sending, without reading meanwhile (the server's stop cuts it short).
  int delayMillis = 0;
  static TestWsSend close(int delayMillis = 0) { return {"", Kind::CLOSE, delayMillis}; }
};

struct TestWsScript {
  enum class Bad { NONE, GARBAGE_AFTER_UPGRADE, HUGE_MESSAGE, CUT_FRAME, NEVER_UPGRADE };
  // Sent to each connection right after the upgrade, in order.
  std::vector<TestWsSend> onOpen;
  // The answers to one text from the client (none by default).
  std::function<std::vector<TestWsSend>(const std::string& text)> onText;
  Bad bad = Bad::NONE;
  // Waited before answering the upgrade.
  int upgradeDelayMillis = 0;
};

class TestWebSocketServer {
 public:
  explicit TestWebSocketServer(TestWsScript script);
  // wss with this certificate.
  TestWebSocketServer(TestWsScript script, const TestCertificate& certificate);
  ~TestWebSocketServer();
  TestWebSocketServer(const TestWebSocketServer&) = delete;
  TestWebSocketServer& operator=(const TestWebSocketServer&) = delete;

  int port() const { return port_; }
  // "ws://127.0.0.1:<port>" (or wss) followed by `path`.
  std::string url(const std::string& path = "/") const;
  // Texts received from clients, all connections together, in order.
  std::vector<std::string> received() const;
  // The request targets (path and query) of the upgrades, in order.
  std::vector<std::string> targets() const;
  int connections() const { return connections_.load(); }
  // Connections that ended (either side).
  int closed() const { return closed_.load(); }

 private:
  struct Tls;
  void start();
  void acceptLoop();
  void serve(int fd);
  template <class Stream>
  void talk(Stream& ws);
  void record(std::vector<std::string> TestWebSocketServer::*list, std::string text);
  // Sleeps that long, or until the server stops.
  void pause(int millis);

  TestWsScript script_;
  std::unique_ptr<Tls> tls_;
  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> connections_{0};
  std::atomic<int> closed_{0};
  mutable std::mutex lock_;
  std::condition_variable stopped_;
  std::vector<std::string> received_;
  std::vector<std::string> targets_;
  std::vector<int> openFds_;
  std::vector<std::thread> threads_;
  std::thread acceptThread_;
};

}  // namespace varnel_test
