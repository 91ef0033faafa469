#include "platform/net/WebSocket.hpp"

#include <openssl/ssl.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/ssl/host_name_verification.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/StaticReset.hpp"

namespace platform::net {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

using Clock = std::chrono::steady_clock;

struct Overrides {
  std::string caFile;
  int64_t connectMillis = 0;
  int64_t handshakeMillis = 0;
  int64_t idleMillis = 0;
  std::function<int64_t()> idleClockMillis;
};

Overrides& overrides() {
  static Overrides o;
  return o;
}

// The clock of the idle limit: the steady clock, or a test's own.
Clock::time_point idleNow() {
  if (overrides().idleClockMillis) return Clock::time_point(std::chrono::milliseconds(overrides().idleClockMillis()));
  return Clock::now();
}

std::chrono::milliseconds connectTimeout() {
  int64_t t = overrides().connectMillis;
  return std::chrono::milliseconds(t > 0 ? t : WebSocket::CONNECT_TIMEOUT_MILLIS);
}
std::chrono::milliseconds handshakeTimeout() {
  int64_t t = overrides().handshakeMillis;
  return std::chrono::milliseconds(t > 0 ? t : WebSocket::HANDSHAKE_TIMEOUT_MILLIS);
}
std::chrono::milliseconds idleTimeout() {
  int64_t t = overrides().idleMillis;
  return std::chrono::milliseconds(t > 0 ? t : WebSocket::IDLE_TIMEOUT_MILLIS);
}

// The parts of a ws:// or wss:// address.
struct Target {
  bool secure = false;
  std::string host;  // without brackets
  std::string port;
  std::string hostHeader;
  std::string path = "/";
};

bool startsWithNoCase(const std::string& text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// False for another scheme, no host, a bad port or control characters anywhere.
bool parseTarget(const std::string& url, Target& out) {
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  size_t start;
  if (startsWithNoCase(url, "wss://")) {
    out.secure = true;
    start = 6;
  } else if (startsWithNoCase(url, "ws://")) {
    start = 5;
  } else {
    return false;
  }
  size_t end = url.find_first_of("/?#", start);
  std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
  if (end != std::string::npos) {
    std::string rest = url.substr(end);
    size_t hash = rest.find('#');
    if (hash != std::string::npos) rest.erase(hash);
    out.path = rest.empty() || rest[0] != '/' ? "/" + rest : rest;
  }
  if (authority.find('@') != std::string::npos) return false;
  std::string port;
  if (!authority.empty() && authority[0] == '[') {
    size_t close = authority.find(']');
    if (close == std::string::npos) return false;
    out.host = authority.substr(1, close - 1);
    if (close + 1 < authority.size()) {
      if (authority[close + 1] != ':') return false;
      port = authority.substr(close + 2);
    }
  } else {
    size_t colon = authority.find(':');
    out.host = authority.substr(0, colon);
    if (colon != std::string::npos) port = authority.substr(colon + 1);
  }
  if (out.host.empty()) return false;
  if (!port.empty()) {
    if (port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) return false;
    if (std::stoi(port) < 1 || std::stoi(port) > 65535) return false;
  }
  out.port = port.empty() ? (out.secure ? "443" : "80") : port;
  out.hostHeader = authority;
  return true;
}

// What the connection tells the object that owns it; the object runs the callbacks in poll.
struct Shared {
  enum class Kind { OPEN, TEXT, ERROR, CLOSE };
  std::vector<std::pair<Kind, std::string>> events;
  WebSocket::ReadyState state = WebSocket::ReadyState::CONNECTING;
};

// The one stream under the WebSocket, plain or secure, chosen when the connection starts.
// Beast's WebSocket stream is a template over the layer beneath it, and each of its operations
// instantiates that layer's own: over the TLS stream, that took about three quarters of this
// file's compile time. Under this layer the WebSocket code exists once, and the TCP and TLS
// streams see one completion type each (a handler of the type-erased kind below), at the cost of
// an allocation per read or write, which a message of a party game does not notice.
class Transport {
 public:
  using executor_type = beast::tcp_stream::executor_type;
  using TlsStream = beast::ssl_stream<beast::tcp_stream>;

  explicit Transport(asio::io_context& ioc) : plain_(std::make_unique<beast::tcp_stream>(ioc)) {}
  Transport(asio::io_context& ioc, asio::ssl::context& tls) : tls_(std::make_unique<TlsStream>(ioc, tls)) {}

  executor_type get_executor() { return tcp().get_executor(); }
  beast::tcp_stream& tcp() { return tls_ ? tls_->next_layer() : *plain_; }
  // The TLS layer of a secure connection, or null.
  TlsStream* tls() { return tls_.get(); }

  // A completion handler behind one type: moved in once, called at most once.
  template <class... Args>
  class Done {
   public:
    template <class Handler, class = std::enable_if_t<!std::is_same_v<std::decay_t<Handler>, Done>>>
    explicit Done(Handler&& handler) : held_(std::make_unique<Of<std::decay_t<Handler>>>(std::forward<Handler>(handler))) {}
    void operator()(Args... args) {
      // Kept alive through the call: the handler may start the next operation.
      std::unique_ptr<Base> held = std::move(held_);
      held->call(args...);
    }

   private:
    struct Base {
      virtual ~Base() = default;
      virtual void call(Args... args) = 0;
    };
    template <class Handler>
    struct Of final : Base {
      explicit Of(Handler&& h) : handler(std::move(h)) {}
      explicit Of(const Handler& h) : handler(h) {}
      void call(Args... args) override { std::move(handler)(args...); }
      Handler handler;
    };
    std::unique_ptr<Base> held_;
  };
  using IoDone = Done<beast::error_code, std::size_t>;
  using TeardownDone = Done<beast::error_code>;

  template <class MutableBuffers, class Handler>
  auto async_read_some(const MutableBuffers& buffers, Handler&& handler) {
    return asio::async_initiate<Handler, void(beast::error_code, std::size_t)>(
        [this](auto&& h, const MutableBuffers& b) {
          readSome(std::vector<asio::mutable_buffer>(asio::buffer_sequence_begin(b), asio::buffer_sequence_end(b)),
                   IoDone(std::forward<decltype(h)>(h)));
        },
        handler, buffers);
  }

  template <class ConstBuffers, class Handler>
  auto async_write_some(const ConstBuffers& buffers, Handler&& handler) {
    return asio::async_initiate<Handler, void(beast::error_code, std::size_t)>(
        [this](auto&& h, const ConstBuffers& b) {
          writeSome(std::vector<asio::const_buffer>(asio::buffer_sequence_begin(b), asio::buffer_sequence_end(b)),
                    IoDone(std::forward<decltype(h)>(h)));
        },
        handler, buffers);
  }

  // The WebSocket's own closing of the layer beneath it (found by argument-dependent lookup):
  // at once on a time-out, and in order after the close handshake.
  friend void beast_close_socket(Transport& t) { beast::close_socket(t.tcp()); }
  friend void teardown(beast::role_type role, Transport& t, beast::error_code& ec) {
    using beast::websocket::teardown;
    if (t.tls_)
      teardown(role, *t.tls_, ec);
    else
      teardown(role, *t.plain_, ec);
  }
  template <class Handler>
  friend void async_teardown(beast::role_type role, Transport& t, Handler&& handler) {
    t.teardownAsync(role, TeardownDone(std::forward<Handler>(handler)));
  }

 private:
  void readSome(std::vector<asio::mutable_buffer> buffers, IoDone done) {
    if (tls_)
      tls_->async_read_some(std::move(buffers), std::move(done));
    else
      plain_->async_read_some(std::move(buffers), std::move(done));
  }
  void writeSome(std::vector<asio::const_buffer> buffers, IoDone done) {
    if (tls_)
      tls_->async_write_some(std::move(buffers), std::move(done));
    else
      plain_->async_write_some(std::move(buffers), std::move(done));
  }
  void teardownAsync(beast::role_type role, TeardownDone done) {
    using beast::websocket::async_teardown;
    if (tls_)
      async_teardown(role, *tls_, std::move(done));
    else
      async_teardown(role, *plain_, std::move(done));
  }

  std::unique_ptr<beast::tcp_stream> plain_;
  std::unique_ptr<TlsStream> tls_;
};

// One connection: connect, TLS for wss, the upgrade, then reading and writing texts.
class Session : public std::enable_shared_from_this<Session> {
 public:
  template <class... Args>
  Session(asio::io_context& ioc, Target target, std::shared_ptr<Shared> shared, Args&&... streamArgs)
      : target_(std::move(target)),
        shared_(std::move(shared)),
        resolver_(ioc),
        timer_(ioc),
        ws_(std::forward<Args>(streamArgs)...) {}

  void start() {
    timer_.expires_after(connectTimeout());
    timer_.async_wait([self = self()](const beast::error_code& ec) {
      if (!ec && !self->connected_) self->fail("The connection timed out");
    });
    beast::error_code ec;
    asio::ip::address literal = asio::ip::make_address(target_.host, ec);
    if (!ec) {
      tcp::endpoint endpoint(literal, static_cast<uint16_t>(std::stoi(target_.port)));
      connect(tcp::resolver::results_type::create(endpoint, target_.host, target_.port));
      return;
    }
    resolver_.async_resolve(target_.host, target_.port,
                            [self = self()](const beast::error_code& e, const tcp::resolver::results_type& results) {
                              if (self->done_) return;
                              if (e) return self->fail("Could not find the server: " + e.message());
                              self->connect(results);
                            });
  }

  void send(std::string text) {
    if (done_ || shared_->state != WebSocket::ReadyState::OPEN) return;
    queue_.push_back(std::move(text));
    if (!writing_) write();
  }

  void close() {
    if (done_) return;
    if (shared_->state != WebSocket::ReadyState::OPEN) return finish();
    shared_->state = WebSocket::ReadyState::CLOSING;
    ws_.async_close(websocket::close_code::normal, [self = self()](const beast::error_code&) { self->finish(); });
  }

  // The idle limit: half of it without a word from the server sends a ping, the whole of it ends
  // the connection. Checked once a poll, after the poll's ready work (so a word that has arrived
  // counts first), on a clock of its own: a test steps it rather than waiting on it.
  void checkIdle() {
    if (done_ || shared_->state != WebSocket::ReadyState::OPEN) return;
    const auto limit = idleTimeout();
    const auto quiet = idleNow() - lastHeard_;
    if (quiet >= limit) return fail("The connection broke: the server sent nothing for too long");
    if (pinged_ || pinging_ || quiet < limit / 2) return;
    pinged_ = true;
    pinging_ = true;
    ws_.async_ping({}, [self = self()](const beast::error_code& ec) {
      self->pinging_ = false;
      if (self->done_ || !ec) return;
      if (self->shared_->state == WebSocket::ReadyState::OPEN) self->fail("The connection broke: " + ec.message());
    });
  }

  // When the server was last heard, on the idle limit's clock.
  Clock::time_point lastHeard() const { return lastHeard_; }

 private:
  std::shared_ptr<Session> self() { return shared_from_this(); }

  void connect(const tcp::resolver::results_type& results) {
    ws_.next_layer().tcp().async_connect(
        results, [self = self()](const beast::error_code& ec, const tcp::endpoint&) {
          if (self->done_) return;
          if (ec) return self->fail("Could not connect to the server: " + ec.message());
          self->connected_ = true;
          self->timer_.cancel();
          self->secureLayer();
        });
  }

  void secureLayer() {
    if (Transport::TlsStream* secure = ws_.next_layer().tls()) {
      auto& tls = *secure;
      // SNI names the host; the certificate must name it too (or its address).
      if (!SSL_set_tlsext_host_name(tls.native_handle(), target_.host.c_str()))
        return fail("The secure connection could not be set up");
      tls.set_verify_mode(asio::ssl::verify_peer);
      tls.set_verify_callback(asio::ssl::host_name_verification(target_.host));
      ws_.next_layer().tcp().expires_after(handshakeTimeout());
      tls.async_handshake(asio::ssl::stream_base::client, [self = self()](const beast::error_code& ec) {
        if (self->done_) return;
        if (ec) return self->fail("The secure connection failed: " + ec.message());
        self->upgrade();
      });
    } else {
      upgrade();
    }
  }

  void upgrade() {
    ws_.next_layer().tcp().expires_never();
    // The stream's own idle timer would be set again for every message read, a system call per
    // message; the idle limit is this session's own instead (see checkIdle). The handshake limit
    // (also the closing one) stays the stream's.
    websocket::stream_base::timeout timeouts;
    timeouts.handshake_timeout = handshakeTimeout();
    timeouts.idle_timeout = websocket::stream_base::none();
    timeouts.keep_alive_pings = false;
    ws_.set_option(timeouts);
    ws_.read_message_max(WebSocket::MAX_MESSAGE_BYTES);
    // Pings, pongs and the close frame count as hearing from the server. The stream is this
    // session's member, so the callback never outlives it.
    ws_.control_callback([this](websocket::frame_type, beast::string_view) { heard(); });
    ws_.async_handshake(target_.hostHeader, target_.path, [self = self()](const beast::error_code& ec) {
      if (self->done_) return;
      if (ec) return self->fail("The server did not accept the connection: " + ec.message());
      self->shared_->state = WebSocket::ReadyState::OPEN;
      self->shared_->events.emplace_back(Shared::Kind::OPEN, std::string());
      self->heard();
      self->read();
    });
  }

  void read() {
    ws_.async_read(buffer_, [self = self()](const beast::error_code& ec, size_t) {
      if (self->done_) return;
      if (ec == websocket::error::closed || (ec && self->shared_->state == WebSocket::ReadyState::CLOSING))
        return self->finish();
      if (ec == websocket::error::message_too_big || ec == websocket::error::buffer_overflow)
        return self->fail("The server sent a message larger than the client takes");
      if (ec) return self->fail("The connection broke: " + ec.message());
      if (!self->ws_.got_text()) return self->fail("The server sent a binary message");
      self->heard();
      self->shared_->events.emplace_back(Shared::Kind::TEXT, beast::buffers_to_string(self->buffer_.data()));
      self->buffer_.consume(self->buffer_.size());
      self->read();
    });
  }

  void heard() {
    lastHeard_ = idleNow();
    pinged_ = false;
  }

  void write() {
    writing_ = true;
    ws_.text(true);
    ws_.async_write(asio::buffer(queue_.front()), [self = self()](const beast::error_code& ec, size_t) {
      self->writing_ = false;
      if (self->done_) return;
      if (ec) return self->fail("The message could not be sent: " + ec.message());
      self->queue_.pop_front();
      if (!self->queue_.empty() && self->shared_->state == WebSocket::ReadyState::OPEN) self->write();
    });
  }

  void fail(const std::string& error) {
    if (done_) return;
    shared_->events.emplace_back(Shared::Kind::ERROR, error);
    finish();
  }

  // Reports the close once and lets go of the socket; handlers still on their way see done_.
  void finish() {
    if (done_) return;
    done_ = true;
    shared_->state = WebSocket::ReadyState::CLOSED;
    shared_->events.emplace_back(Shared::Kind::CLOSE, std::string());
    timer_.cancel();
    resolver_.cancel();
    beast::error_code ignored;
    ws_.next_layer().tcp().socket().shutdown(tcp::socket::shutdown_both, ignored);
    ws_.next_layer().tcp().socket().close(ignored);
    queue_.clear();
  }

  Target target_;
  std::shared_ptr<Shared> shared_;
  tcp::resolver resolver_;
  asio::steady_timer timer_;
  websocket::stream<Transport> ws_;
  beast::flat_buffer buffer_;
  std::deque<std::string> queue_;
  bool writing_ = false;
  bool connected_ = false;
  Clock::time_point lastHeard_;
  bool pinged_ = false;   // a ping went out since the server was last heard
  bool pinging_ = false;  // a ping is on its way (one at a time)
  bool done_ = false;
};

}  // namespace

struct WebSocket::Impl {
  // Shared with a running poll: a callback may destroy this object, and with it the functions.
  std::shared_ptr<const Callbacks> callbacks;
  std::string url;
  bool started = false;
  // Declared before the session: the session's handlers live in the context's queues, and the
  // context goes last, taking them (and with them the session) along.
  asio::io_context ioc{1};
  std::unique_ptr<asio::ssl::context> tls;
  std::shared_ptr<Shared> shared = std::make_shared<Shared>();
  std::shared_ptr<Session> session;
  // Cleared when the object goes, so that poll stops running callbacks of a destroyed object.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);

  void start() {
    started = true;
    Target target;
    if (!parseTarget(url, target)) {
      shared->state = ReadyState::CLOSED;
      shared->events.emplace_back(Shared::Kind::ERROR, "Not a WebSocket address");
      shared->events.emplace_back(Shared::Kind::CLOSE, std::string());
      return;
    }
    if (target.secure) {
      tls = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_client);
      boost::system::error_code ec;
      if (!overrides().caFile.empty())
        tls->load_verify_file(overrides().caFile, ec);
      else
        tls->set_default_verify_paths(ec);
      tls->set_verify_mode(asio::ssl::verify_peer);
      session = std::make_shared<Session>(ioc, target, shared, ioc, *tls);
    } else {
      session = std::make_shared<Session>(ioc, target, shared, ioc);
    }
    session->start();
  }
};

WebSocket::WebSocket(const std::string& url, Callbacks callbacks) : impl_(std::make_unique<Impl>()) {
  impl_->url = url;
  impl_->callbacks = std::make_shared<const Callbacks>(std::move(callbacks));
}

WebSocket::~WebSocket() {
  *impl_->alive = false;
  impl_->session.reset();
}

WebSocket::ReadyState WebSocket::readyState() const { return impl_->shared->state; }

void WebSocket::send(std::string text) {
  if (impl_->session) impl_->session->send(std::move(text));
}

void WebSocket::close() {
  if (impl_->session) {
    impl_->session->close();
  } else if (impl_->shared->state != ReadyState::CLOSED) {
    impl_->started = true;
    impl_->shared->state = ReadyState::CLOSED;
    impl_->shared->events.emplace_back(Shared::Kind::CLOSE, std::string());
  }
}

int32_t WebSocket::poll() {
  if (!impl_->started) impl_->start();
  impl_->ioc.restart();
  impl_->ioc.poll();
  if (impl_->session) impl_->session->checkIdle();
  if (impl_->shared->events.empty()) return 0;
  // Held by this call: a callback may destroy this object.
  std::shared_ptr<Shared> shared = impl_->shared;
  std::shared_ptr<const Callbacks> c = impl_->callbacks;
  std::shared_ptr<bool> alive = impl_->alive;
  std::vector<std::pair<Shared::Kind, std::string>> events;
  events.swap(shared->events);
  int32_t ran = 0;
  for (auto& [kind, text] : events) {
    if (!*alive) break;
    ++ran;
    switch (kind) {
      case Shared::Kind::OPEN:
        if (c->onOpen) c->onOpen();
        break;
      case Shared::Kind::TEXT:
        if (c->onText) c->onText(text);
        break;
      case Shared::Kind::ERROR:
        if (c->onError) c->onError(text);
        break;
      case Shared::Kind::CLOSE:
        if (c->onClose) c->onClose();
        break;
    }
  }
  // The queue keeps its room for the next frame's messages.
  if (shared->events.empty()) {
    events.clear();
    shared->events.swap(events);
  }
  return ran;
}

#if VARNEL_TEST_HOOKS
void WebSocket::setTestTrust(const std::string& caFile) { overrides().caFile = caFile; }
void WebSocket::setTestTimeouts(int64_t connectMillis, int64_t handshakeMillis, int64_t idleMillis) {
  overrides().connectMillis = connectMillis;
  overrides().handshakeMillis = handshakeMillis;
  overrides().idleMillis = idleMillis;
}
void WebSocket::setTestIdleClock(std::function<int64_t()> millis) { overrides().idleClockMillis = std::move(millis); }
int64_t WebSocket::lastHeardMillis() const {
  if (!impl_->session) return 0;
  return std::chrono::duration_cast<std::chrono::milliseconds>(impl_->session->lastHeard().time_since_epoch()).count();
}
void WebSocket::resetTestOverrides() { overrides() = Overrides(); }
VARNEL_RESET_STATICS(WebSocket::resetTestOverrides);
#endif

}  // namespace platform::net
