/*
 * Serves HTTP/1.1 on a loopback port, over TLS when a certificate is given, with one thread for
 * accepting and one for each connection. A connection carries a single request: it is read and
 * parsed, passed to the handler, recorded, then answered as the reply describes, which includes
 * delays, slow bodies and no answer at all. One mutex guards the request list, the open sockets
 * and the threads. The condition variable announces both new requests and the shutdown, so each
 * wait for a delay ends early when the server is destroyed.
 */
#include "servers/TestHttpServer.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <stdexcept>
#include <string_view>

namespace varnel_test {

namespace {

// 4194304 bytes: reading gives up when more than this has arrived and the header's closing blank
// line has not.
constexpr size_t MAX_REQUEST = 4 << 20;

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

const char* reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 303:
      return "See Other";
    case 307:
      return "Temporary Redirect";
    case 308:
      return "Permanent Redirect";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    default:
      return "Status";
  }
}

}  // namespace

struct TestHttpServer::Tls {
  SSL_CTX* ctx = nullptr;
  ~Tls() {
    if (ctx) SSL_CTX_free(ctx);
  }
};

// Names are compared without regard to case and the first match wins. A missing header and an
// empty one both give "".
std::string TestHttpRequest::header(const std::string& name) const {
  std::string want = lower(name);
  for (const auto& [k, v] : headers)
    if (lower(k) == want) return v;
  return "";
}

TestHttpServer::TestHttpServer(Handler handler) : handler_(std::move(handler)) { start(); }

TestHttpServer::TestHttpServer(Handler handler, const TestCertificate& certificate)
    : handler_(std::move(handler)), tls_(std::make_unique<Tls>()) {
  tls_->ctx = SSL_CTX_new(TLS_server_method());
  BIO* certBio = BIO_new_mem_buf(certificate.certPem.data(), static_cast<int>(certificate.certPem.size()));
  X509* cert = PEM_read_bio_X509(certBio, nullptr, nullptr, nullptr);
  BIO_free(certBio);
  BIO* keyBio = BIO_new_mem_buf(certificate.keyPem.data(), static_cast<int>(certificate.keyPem.size()));
  EVP_PKEY* key = PEM_read_bio_PrivateKey(keyBio, nullptr, nullptr, nullptr);
  BIO_free(keyBio);
  // The context takes its own references to the certificate and the key, so both are freed here
  // whatever the result. Text that does not parse leaves a null pointer, which fails this test and
  // is harmless to free.
  bool ok = cert && key && SSL_CTX_use_certificate(tls_->ctx, cert) == 1 && SSL_CTX_use_PrivateKey(tls_->ctx, key) == 1;
  X509_free(cert);
  EVP_PKEY_free(key);
  if (!ok) throw std::runtime_error("test server: unusable certificate");
  start();
}

void TestHttpServer::start() {
  // A client that hangs up early must not end the test program.
  signal(SIGPIPE, SIG_IGN);
  listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free one, so servers can run side by side; getsockname then
  // tells which it was.
  addr.sin_port = 0;
  if (listenFd_ < 0 || bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      listen(listenFd_, 16) != 0) {
    throw std::runtime_error("test server: cannot listen on loopback");
  }
  socklen_t len = sizeof addr;
  getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  acceptThread_ = std::thread([this] { acceptLoop(); });
}

// The order matters: raise the flag and shut the sockets so that blocked reads return, wake the
// waiting threads, stop the accept thread, and join the connection threads once no new one can
// appear.
TestHttpServer::~TestHttpServer() {
  {
    std::lock_guard<std::mutex> g(lock_);
    stopping_ = true;
    for (int fd : openFds_) shutdown(fd, SHUT_RDWR);
  }
  changed_.notify_all();
  // On Linux this makes the blocked accept4 fail, which is how the accept thread gets to see the
  // flag.
  shutdown(listenFd_, SHUT_RDWR);
  if (acceptThread_.joinable()) acceptThread_.join();
  close(listenFd_);
  std::vector<std::thread> threads;
  {
    std::lock_guard<std::mutex> g(lock_);
    // The threads are moved out so that they are joined without the lock, which each of them still
    // needs in order to finish.
    threads.swap(threads_);
  }
  for (std::thread& t : threads) t.join();
}

std::string TestHttpServer::url(const std::string& path) const {
  return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<TestHttpRequest> TestHttpServer::requests() const {
  std::lock_guard<std::mutex> g(lock_);
  return requests_;
}

size_t TestHttpServer::requestCount() const {
  std::lock_guard<std::mutex> g(lock_);
  return requests_.size();
}

bool TestHttpServer::waitForRequests(size_t count, int timeoutMillis) const {
  std::unique_lock<std::mutex> g(lock_);
  // Returns at once if enough requests are already recorded, and false if the time runs out first.
  // Requests count from the start of the server, not from this call.
  return changed_.wait_for(g, std::chrono::milliseconds(timeoutMillis), [&] { return requests_.size() >= count; });
}

void TestHttpServer::acceptLoop() {
  for (;;) {
    int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
      if (stopping_) return;
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return;
    }
    std::lock_guard<std::mutex> g(lock_);
    // Checked again under the lock: the destructor may have gone through the open sockets since
    // accept4 returned, and a connection added now would not be shut down.
    if (stopping_) {
      close(fd);
      return;
    }
    ++connections_;
    // Listed before its thread starts, and under the same lock, so that the thread cannot try to
    // remove the socket before it is there.
    openFds_.push_back(fd);
    threads_.emplace_back([this, fd] { serve(fd); });
  }
}

void TestHttpServer::serve(int fd) {
  SSL* ssl = nullptr;
  auto finish = [&] {
    if (ssl) {
      SSL_shutdown(ssl);
      SSL_free(ssl);
    }
    std::lock_guard<std::mutex> g(lock_);
    // Taken off the list before the close and within the same lock. Once closed, the number can be
    // given to another socket, which the destructor would then shut down by mistake.
    openFds_.erase(std::remove(openFds_.begin(), openFds_.end(), fd), openFds_.end());
    close(fd);
  };
  auto readSome = [&](char* buf, size_t n) -> long {
    if (ssl) return SSL_read(ssl, buf, static_cast<int>(n));
    return recv(fd, buf, n, 0);
  };
  auto writeAll = [&](std::string_view data) {
    size_t done = 0;
    // A single write may take only part of the data, so it repeats from where the last one
    // stopped; false means that the client is gone.
    while (done < data.size()) {
      long n = ssl ? SSL_write(ssl, data.data() + done, static_cast<int>(data.size() - done))
                   : send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
      if (n <= 0) return false;
      done += static_cast<size_t>(n);
    }
    return true;
  };
  auto writeBody = [&](std::string_view data) {
    bool ok = writeAll(data);
    // Counts body bytes only, and only for a piece written in full, which lets a test see how much
    // was sent before the client left.
    if (ok) bodyBytesSent_ += data.size();
    return ok;
  };

  if (tls_) {
    ssl = SSL_new(tls_->ctx);
    SSL_set_fd(ssl, fd);
    if (SSL_accept(ssl) != 1) {
      ERR_clear_error();
      SSL_free(ssl);
      // After a failed handshake there is no session to close, so the pointer is cleared and
      // finish() skips the TLS shutdown.
      ssl = nullptr;
      finish();
      return;
    }
  }

  std::string data;
  char buf[8192];
  size_t headerEnd;
  while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
    long n = readSome(buf, sizeof buf);
    if (n <= 0 || data.size() > MAX_REQUEST) return finish();
    data.append(buf, static_cast<size_t>(n));
  }
  TestHttpRequest request;
  std::string head = data.substr(0, headerEnd);
  size_t lineEnd = head.find("\r\n");
  std::string first = head.substr(0, lineEnd);
  // "GET /a?b=1 HTTP/1.1" has its spaces at 3 and 10, so the target is the 6 characters "/a?b=1",
  // which split into the path "/a" and the query "b=1".
  size_t sp1 = first.find(' ');
  size_t sp2 = first.find(' ', sp1 + 1);
  request.method = first.substr(0, sp1);
  request.target = first.substr(sp1 + 1, sp2 - sp1 - 1);
  size_t q = request.target.find('?');
  request.path = request.target.substr(0, q);
  if (q != std::string::npos) request.query = request.target.substr(q + 1);
  size_t at = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
  while (at < head.size()) {
    size_t end = head.find("\r\n", at);
    if (end == std::string::npos) end = head.size();
    std::string line = head.substr(at, end - at);
    size_t colon = line.find(':');
    if (colon != std::string::npos) {
      // Only spaces before the value are removed. The name keeps the case it was sent in, and a
      // line without a colon is skipped.
      std::string value = line.substr(colon + 1);
      while (!value.empty() && value.front() == ' ') value.erase(value.begin());
      request.headers.emplace_back(line.substr(0, colon), value);
    }
    at = end + 2;
  }
  size_t length = 0;
  std::string lengthText = request.header("Content-Length");
  if (!lengthText.empty()) length = std::stoul(lengthText);
  // The read that completed the header may already have brought part of the body, so only what is
  // still missing up to Content-Length is waited for.
  request.body = data.substr(headerEnd + 4);
  while (request.body.size() < length) {
    long n = readSome(buf, sizeof buf);
    if (n <= 0) return finish();
    request.body.append(buf, static_cast<size_t>(n));
  }

  // The handler runs without the lock, so it may call requests(), and before the request is
  // recorded, so it does not find its own there. Without a handler the default reply is sent.
  TestHttpReply reply = handler_ ? handler_(request) : TestHttpReply{};
  {
    std::unique_lock<std::mutex> g(lock_);
    requests_.push_back(request);
    changed_.notify_all();
    if (reply.neverAnswer) {
      // Waiting releases the lock, so other connections go on; only the server's destruction ends
      // this wait, and the client then gets no bytes.
      changed_.wait(g, [&] { return stopping_.load(); });
    } else if (reply.delayMillis > 0) {
      changed_.wait_for(g, std::chrono::milliseconds(reply.delayMillis), [&] { return stopping_.load(); });
    }
  }
  if (!reply.neverAnswer && !stopping_) {
    // A generated body takes precedence over a given one, and the length is announced only if the
    // reply asks for it.
    size_t length = reply.generatedBytes ? reply.generatedBytes : reply.body.size();
    std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + reason(reply.status) + "\r\n";
    out += "Content-Type: " + reply.contentType + "\r\n";
    if (reply.announceLength) out += "Content-Length: " + std::to_string(length) + "\r\n";
    for (const auto& [name, value] : reply.headers) out += name + ": " + value + "\r\n";
    out += "Connection: close\r\n\r\n";
    if (writeAll(out)) {
      if (reply.byteIntervalMillis > 0) {
        for (size_t i = 0; i < length && !stopping_; ++i) {
          // One byte per interval, with the wait ended early by a shutdown; a failed write ends
          // the body.
          if (!writeBody(reply.generatedBytes ? std::string_view("x") : std::string_view(reply.body).substr(i, 1)))
            break;
          std::unique_lock<std::mutex> g(lock_);
          changed_.wait_for(g, std::chrono::milliseconds(reply.byteIntervalMillis), [&] { return stopping_.load(); });
        }
      } else if (reply.generatedBytes) {
        const std::string piece(64 << 10, 'x');
        for (size_t sent = 0; sent < length && !stopping_; sent += piece.size()) {
          // The last piece is cut to what remains: 100000 bytes go out as 65536 and then 34464. A
          // large body therefore never has to be held in memory whole.
          if (!writeBody(std::string_view(piece).substr(0, std::min(piece.size(), length - sent)))) break;
        }
      } else {
        writeBody(reply.body);
      }
    }
  }
  finish();
}

}  // namespace varnel_test
