/*
 * Serves a script to WebSocket clients with blocking socket calls: one thread accepts, and each
 * accepted connection gets a thread that runs through serve and talk until either side ends it.
 * Plain and TLS connections share the same talk template, which reads the upgrade request, plays
 * the script and records what arrives. lock_ guards the recorded lists, the open descriptors and
 * the connection threads. The destructor shuts those descriptors down to wake threads blocked in a
 * read or write, and only then joins them.
 */
#include "servers/TestWebSocketServer.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <cerrno>
#include <chrono>
#include <stdexcept>
#include <utility>

namespace varnel_test {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

// Defined here so that the header needs no Boost. A null tls_ is what selects plain ws in serve
// and url.
struct TestWebSocketServer::Tls {
  asio::ssl::context ctx{asio::ssl::context::tls_server};
};

TestWebSocketServer::TestWebSocketServer(TestWsScript script) : script_(std::move(script)) { start(); }

TestWebSocketServer::TestWebSocketServer(TestWsScript script, const TestCertificate& certificate)
    : script_(std::move(script)), tls_(std::make_unique<Tls>()) {
  // The context must be complete before start(), since a client may begin its handshake as soon as
  // the accept thread runs.
  tls_->ctx.use_certificate_chain(asio::buffer(certificate.certPem));
  tls_->ctx.use_private_key(asio::buffer(certificate.keyPem), asio::ssl::context::pem);
  start();
}

void TestWebSocketServer::start() {
  listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  if (bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(listenFd_, 16) != 0)
    throw std::runtime_error("the test WebSocket server could not listen");
  // Port 0 in the bind let the system pick a free port, so the real number has to be read back
  // before url() can be used.
  socklen_t len = sizeof addr;
  getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  acceptThread_ = std::thread([this] { acceptLoop(); });
}

TestWebSocketServer::~TestWebSocketServer() {
  {
    // Setting the flag under the lock leaves no gap: a connection is either already in openFds_
    // and shut down here, or acceptLoop sees the flag and closes it. For the same reason a thread
    // entering pause cannot miss the wake-up.
    std::lock_guard<std::mutex> g(lock_);
    stopping_ = true;
    for (int fd : openFds_) shutdown(fd, SHUT_RDWR);
  }
  stopped_.notify_all();
  // Wakes the blocked accept4. The descriptor is closed only after the join, so its number cannot
  // be reused while the accept thread still works with it.
  shutdown(listenFd_, SHUT_RDWR);
  if (acceptThread_.joinable()) acceptThread_.join();
  close(listenFd_);
  std::vector<std::thread> threads;
  {
    // The threads are moved out and joined without the lock, because serve takes lock_ as its last
    // step and would otherwise wait for ever.
    std::lock_guard<std::mutex> g(lock_);
    threads.swap(threads_);
  }
  for (std::thread& t : threads) t.join();
}

std::string TestWebSocketServer::url(const std::string& path) const {
  return std::string(tls_ ? "wss" : "ws") + "://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> TestWebSocketServer::received() const {
  std::lock_guard<std::mutex> g(lock_);
  return received_;
}

std::vector<std::string> TestWebSocketServer::targets() const {
  std::lock_guard<std::mutex> g(lock_);
  return targets_;
}

void TestWebSocketServer::record(std::vector<std::string> TestWebSocketServer::*list, std::string text) {
  std::lock_guard<std::mutex> g(lock_);
  (this->*list).push_back(std::move(text));
}

void TestWebSocketServer::pause(int millis) {
  if (millis <= 0) return;
  std::unique_lock<std::mutex> g(lock_);
  // The predicate makes a pause return at once when the server is already stopping, and ignores
  // spurious wake-ups.
  stopped_.wait_for(g, std::chrono::milliseconds(millis), [&] { return stopping_.load(); });
}

void TestWebSocketServer::acceptLoop() {
  for (;;) {
    int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
      if (stopping_) return;
      // An interrupted call or a client that left before being accepted says nothing about the
      // listening socket, so accepting goes on; other errors end the loop.
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return;
    }
    std::lock_guard<std::mutex> g(lock_);
    if (stopping_) {
      close(fd);
      return;
    }
    ++connections_;
    openFds_.push_back(fd);
    threads_.emplace_back([this, fd] { serve(fd); });
  }
}

void TestWebSocketServer::serve(int fd) {
  asio::io_context ioc;
  tcp::socket sock(ioc);
  boost::system::error_code ec;
  // From here the socket owns the descriptor. The io_context is never run, as all operations are
  // synchronous.
  sock.assign(tcp::v4(), fd, ec);
  try {
    if (tls_) {
      websocket::stream<beast::ssl_stream<tcp::socket>> ws(std::move(sock), tls_->ctx);
      ws.next_layer().handshake(asio::ssl::stream_base::server);
      talk(ws);
    } else {
      websocket::stream<tcp::socket> ws(std::move(sock));
      talk(ws);
    }
  } catch (const std::exception&) {
    // The client went, or a handshake failed: the connection ends.
  }
  // The stream went out of scope with the try block, so the connection is closed before the count
  // rises. Failed handshakes are counted too.
  ++closed_;
  // The socket closed the descriptor; it must not be shut down again under another use.
  std::lock_guard<std::mutex> g(lock_);
  std::erase(openFds_, fd);
}

template <class Stream>
void TestWebSocketServer::talk(Stream& ws) {
  beast::flat_buffer buffer;
  beast::http::request<beast::http::string_body> request;
  // The upgrade is read as plain HTTP first, so that its target can be recorded and the answer
  // delayed or withheld; accept then takes the parsed request.
  beast::http::read(ws.next_layer(), buffer, request);
  record(&TestWebSocketServer::targets_, std::string(request.target()));
  if (script_.bad == TestWsScript::Bad::NEVER_UPGRADE) {
    // Silent until the client hangs up or the server stops.
    char c;
    boost::system::error_code ec;
    ws.next_layer().read_some(asio::buffer(&c, 1), ec);
    while (!ec) ws.next_layer().read_some(asio::buffer(&c, 1), ec);
    return;
  }
  pause(script_.upgradeDelayMillis);
  // A message from the client above 8 MiB makes the read throw, which ends the connection.
  ws.read_message_max(size_t{8} << 20);
  ws.accept(request);
  // Returns false once it has closed the connection, telling the caller to send and read nothing
  // more.
  auto sendOne = [&](const TestWsSend& s) {
    pause(s.delayMillis);
    if (s.kind == TestWsSend::Kind::CLOSE) {
      ws.close(websocket::close_code::normal);
      return false;
    }
    ws.binary(s.kind == TestWsSend::Kind::BINARY);
    ws.write(asio::buffer(s.text));
    return true;
  };
  switch (script_.bad) {
    case TestWsScript::Bad::GARBAGE_AFTER_UPGRADE: {
      std::string garbage = "\x8f\x7f this is no frame at all \xff\xfe";
      // Written below the WebSocket layer, so no frame header is added. The script then goes on as
      // usual.
      asio::write(ws.next_layer(), asio::buffer(garbage));
      break;
    }
    case TestWsScript::Bad::HUGE_MESSAGE:
      ws.text(true);
      ws.write(asio::buffer(std::string(size_t{2} << 20, 'x')));
      break;
    case TestWsScript::Bad::CUT_FRAME: {
      // A text frame that announces 1000 bytes, of which 10 come before the connection ends.
      std::string frame = "\x81\x7e";
      // The length goes high byte first: 1000 is 3 * 256 + 232, so the two bytes are 3 and 232.
      frame += static_cast<char>(1000 >> 8);
      frame += static_cast<char>(1000 & 0xff);
      frame += "0123456789";
      asio::write(ws.next_layer(), asio::buffer(frame));
      return;
    }
    default:
      break;
  }
  for (const TestWsSend& s : script_.onOpen)
    if (!sendOne(s)) return;
  for (;;) {
    // read appends to the buffer, so without this each text would begin with the ones before it.
    buffer.consume(buffer.size());
    // Throws when the client closes or the server shuts the socket down; serve catches that, and
    // it is the usual way out of this loop.
    ws.read(buffer);
    std::string text = beast::buffers_to_string(buffer.data());
    record(&TestWebSocketServer::received_, text);
    if (!script_.onText) continue;
    for (const TestWsSend& s : script_.onText(text))
      if (!sendOne(s)) return;
  }
}

}  // namespace varnel_test
