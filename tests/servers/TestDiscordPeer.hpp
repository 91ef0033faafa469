// A scripted stand-in for the Discord client's local IPC: a Unix socket "discord-ipc-N" in a
// temporary folder of its own, speaking the client's frames (an 8-byte little-endian header of
// opcode and length, then the body).
//
// Every frame the game sends is recorded. The handshake is answered with a READY dispatch unless
// the script says otherwise; the test can send any bytes to the open connection (a ping, an
// error event, a close, a frame far too large, garbage) or hang up. The peer runs on a thread of
// its own; the game polls from the test's thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/HangGuard.hpp"

namespace varnel_test {

struct TestDiscordFrame {
  uint32_t opcode = 0;
  std::string body;
};

struct TestDiscordScript {
  // The READY dispatch answers each handshake.
  bool readyOnHandshake = true;
};

class TestDiscordPeer {
 public:
  explicit TestDiscordPeer(TestDiscordScript script = {}, int socketNumber = 0);
  ~TestDiscordPeer();
  TestDiscordPeer(const TestDiscordPeer&) = delete;
  TestDiscordPeer& operator=(const TestDiscordPeer&) = delete;

  // The folder the socket is in (the game's socket folder for the test).
  const std::string& folder() const { return folder_; }
  // Frames received, all connections together, in order.
  std::vector<TestDiscordFrame> received() const;
  // Connections accepted so far, and those that ended (either side).
  int connections() const { return connections_.load(); }
  int closed() const { return closed_.load(); }
  // Bytes to the open connection, written by the peer's thread as the game reads them (false
  // when there is no connection).
  bool send(const std::string& bytes);
  // Hangs up the open connection (what is not written yet is dropped).
  void hangUp();

  // A frame: the header, then the body.
  static std::string frame(uint32_t opcode, const std::string& body);
  // A header announcing `length` bytes of body, without the body.
  static std::string header(uint32_t opcode, uint32_t length);

 private:
  void acceptLoop();
  void serve(int fd);

  TestDiscordScript script_;
  std::string folder_;
  std::string path_;
  int listenFd_ = -1;
  std::atomic<bool> stopping_{false};
  std::atomic<int> connections_{0};
  std::atomic<int> closed_{0};
  mutable std::mutex lock_;
  std::vector<TestDiscordFrame> received_;
  int openFd_ = -1;
  std::string outgoing_;
  bool hangUp_ = false;
  std::thread acceptThread_;
};

}  // namespace varnel_test
