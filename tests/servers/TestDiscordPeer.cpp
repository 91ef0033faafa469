/*
 * Runs a Unix socket server on one background thread, which accepts a connection, serves it to its
 * end and only then takes the next. The test's thread never touches the connection itself: send()
 * and hangUp() leave bytes or a flag under the lock, and the serving loop picks them up within
 * about 5 ms. Incoming bytes are gathered until a frame is complete, then recorded for received().
 */
#include "servers/TestDiscordPeer.hpp"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace varnel_test {

namespace {

// Each byte is widened to unsigned before the shift, since a top byte of 0x80 or more would not
// fit a signed int when shifted by 24.
uint32_t readLittleEndian(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

// header(1, 5) gives the bytes 01 00 00 00 05 00 00 00.
std::string TestDiscordPeer::header(uint32_t opcode, uint32_t length) {
  std::string out;
  for (uint32_t v : {opcode, length})
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  return out;
}

std::string TestDiscordPeer::frame(uint32_t opcode, const std::string& body) {
  return header(opcode, static_cast<uint32_t>(body.size())) + body;
}

TestDiscordPeer::TestDiscordPeer(TestDiscordScript script, int socketNumber) : script_(script) {
  // A short folder of its own: a socket's path holds at most 107 bytes.
  char name[] = "/tmp/vdc-XXXXXX";
  if (!::mkdtemp(name)) throw std::runtime_error("no folder for the Discord peer");
  folder_ = name;
  path_ = folder_ + "/discord-ipc-" + std::to_string(socketNumber);
  listenFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path_.c_str(), path_.size() + 1);
  // The socket listens before the thread starts, so a client can connect as soon as the
  // constructor returns.
  if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listenFd_, 4) != 0)
    throw std::runtime_error("the Discord peer cannot listen on " + path_);
  acceptThread_ = std::thread([this] { acceptLoop(); });
}

TestDiscordPeer::~TestDiscordPeer() {
  stopping_ = true;
  // Both loops wait in short polls and look at the flag in between, so the join ends soon. The
  // socket is closed only afterwards, when the thread no longer uses it.
  if (acceptThread_.joinable()) acceptThread_.join();
  if (listenFd_ >= 0) ::close(listenFd_);
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void TestDiscordPeer::acceptLoop() {
  while (!stopping_) {
    pollfd p{listenFd_, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    ++connections_;
    {
      std::lock_guard<std::mutex> hold(lock_);
      openFd_ = fd;
    }
    // One connection at a time, as the client serves one game.
    serve(fd);
    {
      // Cleared before the close, so that send() reports false from here on and leftover bytes or
      // a late hang-up cannot reach the next connection.
      std::lock_guard<std::mutex> hold(lock_);
      if (openFd_ == fd) openFd_ = -1;
      outgoing_.clear();
      hangUp_ = false;
    }
    ::close(fd);
    ++closed_;
  }
}

void TestDiscordPeer::serve(int fd) {
  std::string in;
  for (;;) {
    bool wantWrite = false;
    {
      std::lock_guard<std::mutex> hold(lock_);
      if (hangUp_) {
        hangUp_ = false;
        outgoing_.clear();
        return;
      }
      wantWrite = !outgoing_.empty();
    }
    // Write readiness is asked for only when bytes are waiting; an idle socket is nearly always
    // writable, and the poll would return at once, over and over.
    pollfd p{fd, static_cast<short>(POLLIN | (wantWrite ? POLLOUT : 0)), 0};
    int ready = ::poll(&p, 1, 5);
    if (stopping_) return;
    if (ready <= 0) continue;
    if (p.revents & (POLLERR | POLLNVAL)) return;
    if (p.revents & POLLOUT) {
      std::lock_guard<std::mutex> hold(lock_);
      ssize_t n = ::send(fd, outgoing_.data(), outgoing_.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return;
      // A send may take only part of the bytes; the rest waits for the next round.
      if (n > 0) outgoing_.erase(0, static_cast<size_t>(n));
    }
    if (p.revents & (POLLIN | POLLHUP)) {
      char buffer[4096];
      ssize_t got = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
      if (got == 0) return;
      if (got < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK) continue;
        return;
      }
      in.append(buffer, static_cast<size_t>(got));
      // One read can bring several frames or a piece of one. Complete frames are taken off the
      // front, and an unfinished one stays in `in` until more arrives.
      while (in.size() >= 8) {
        const auto* h = reinterpret_cast<const unsigned char*>(in.data());
        const uint32_t opcode = readLittleEndian(h);
        const uint32_t length = readLittleEndian(h + 4);
        // A body announced as longer than 1048576 bytes ends the connection before any of it is
        // waited for.
        if (length > (1u << 20)) return;
        if (in.size() < 8 + static_cast<size_t>(length)) break;
        std::string body = in.substr(8, length);
        in.erase(0, 8 + static_cast<size_t>(length));
        std::lock_guard<std::mutex> hold(lock_);
        received_.push_back({opcode, body});
        if (opcode == 0 && script_.readyOnHandshake)
          outgoing_ +=
              frame(1, R"({"cmd":"DISPATCH","evt":"READY","data":{"v":1,"user":{"id":"1","username":"tester"}}})");
      }
    }
  }
}

std::vector<TestDiscordFrame> TestDiscordPeer::received() const {
  std::lock_guard<std::mutex> hold(lock_);
  return received_;
}

bool TestDiscordPeer::send(const std::string& bytes) {
  std::lock_guard<std::mutex> hold(lock_);
  if (openFd_ < 0) return false;
  outgoing_ += bytes;
  return true;
}

void TestDiscordPeer::hangUp() {
  std::lock_guard<std::mutex> hold(lock_);
  // Without a connection the request is dropped, so it cannot cut off a later one.
  if (openFd_ >= 0) hangUp_ = true;
}

}  // namespace varnel_test
