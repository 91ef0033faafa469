/*
 * Keeps one process-wide `State` and moves it forward from `poll`, which connects, queues the
 * handshake, reads frames, queues the presence and then writes as much as the socket takes.
 * Incoming frames change the phase and append to `events`; only `runCallbacks` turns those into
 * handler calls. Losing a connection clears what belonged to it but keeps the application id, the
 * handlers and the newest presence, so the next connection announces that presence again. There is
 * no lock, so calls must all come from one thread.
 */
#include "platform/services/DiscordRpc.hpp"

#include <fcntl.h>
#include <rapidjson/document.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/StaticReset.hpp"
#include "platform/Time.hpp"

namespace platform::services {

namespace discord_detail {

// What happened, for the handlers.
struct Event {
  enum class Kind { READY, DISCONNECTED, ERRORED };
  Kind kind;
  int32_t code = 0;
  std::string message;
};

// IDLE goes with having no socket. HANDSHAKE_SENT begins when the handshake is queued, even if its
// bytes have not left yet, and READY when the client's READY dispatch is read.
enum class Phase { IDLE, HANDSHAKE_SENT, READY };

struct State {
  bool started = false;
  std::string applicationId;
  DiscordRpc::Handlers handlers;
  int fd = -1;
  Phase phase = Phase::IDLE;
  // When the next connection may be tried (monotonic milliseconds).
  int64_t nextAttempt = 0;
  // The newest presence, and whether this connection has been sent it.
  std::optional<DiscordRpc::Presence> presence;
  bool presenceSent = false;
  // Bytes the socket has not taken yet. After a partial send it starts in the middle of a frame,
  // so it may only be appended to, or cleared together with the connection.
  std::string outgoing;
  // Starts at a frame header between reads: whole frames are removed from the front and an
  // incomplete one stays until its rest arrives.
  std::string incoming;
  std::vector<Event> events;
  // Raised before each activity frame, so the first carries "1". It runs on across reconnects and
  // starts over at `shutdown`.
  uint64_t nonce = 0;
#if VARNEL_TEST_HOOKS
  std::string testFolder;
  std::function<int64_t()> testClock;
#endif
};

State& state() {
  static State s;
  return s;
}

int64_t now() {
#if VARNEL_TEST_HOOKS
  if (state().testClock) return state().testClock();
#endif
  return millisSinceStart();
}

// A JSON string literal of a UTF-8 text.
void appendJsonString(std::string& out, const std::string& text) {
  out += '"';
  // The bytes are read as unsigned so that those of multi-byte UTF-8 characters (0x80 and up) are
  // copied unchanged; as negative values they would pass the `< 0x20` test and be escaped.
  for (unsigned char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          out += escaped;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

// Shifting writes the lowest byte first whatever the byte order of the machine. Opcode 1 with a
// body of 300 bytes gives the header 01 00 00 00 2C 01 00 00.
void appendFrame(std::string& out, uint32_t opcode, const std::string& body) {
  const uint32_t length = static_cast<uint32_t>(body.size());
  for (uint32_t v : {opcode, length})
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  out += body;
}

// The activity, with Discord's own rule for empty fields: left out.
std::string activityBody(const DiscordRpc::Presence& p, uint64_t nonce) {
  std::string activity;
  // Appends to whatever `activity` holds at that moment, with a comma only if something is already
  // there. The text is cut before it is escaped, so the limit counts real characters and no escape
  // sequence is split.
  auto field = [&](const char* name, const std::string& value) {
    if (value.empty()) return;
    if (!activity.empty()) activity += ',';
    activity += '"';
    activity += name;
    activity += "\":";
    appendJsonString(activity, DiscordRpc::cutToCharacters(value, DiscordRpc::MAX_TEXT_CHARACTERS));
  };
  field("details", p.details);
  field("state", p.state);
  if (p.startTimestamp != 0) {
    if (!activity.empty()) activity += ',';
    activity += "\"timestamps\":{\"start\":" + std::to_string(p.startTimestamp) + "}";
  }
  std::string assets;
  // `field` can only write to `activity`, so the top-level fields are parked in `assets` while the
  // image fields are built from an empty string; the second swap puts both in place. With details
  // "A" and image key "k", `activity` ends as "details":"A" and `assets` as "large_image":"k".
  std::swap(assets, activity);
  field("large_image", p.largeImageKey);
  field("large_text", p.largeImageText);
  std::swap(assets, activity);
  if (!assets.empty()) {
    if (!activity.empty()) activity += ',';
    activity += "\"assets\":{" + assets + "}";
  }
  std::string body = "{\"cmd\":\"SET_ACTIVITY\",\"args\":{\"pid\":" + std::to_string(getpid()) + ",\"activity\":{" +
                     activity + "}},\"nonce\":";
  appendJsonString(body, std::to_string(nonce));
  body += '}';
  return body;
}

// A half-sent or half-read frame means nothing to another connection, so both buffers go. Clearing
// `presenceSent` makes the next READY send the presence again. Queued events stay, so the handlers
// still learn what happened before.
void closeSocket() {
  State& s = state();
  if (s.fd >= 0) ::close(s.fd);
  s.fd = -1;
  s.phase = Phase::IDLE;
  s.outgoing.clear();
  s.incoming.clear();
  s.presenceSent = false;
  s.nextAttempt = now() + DiscordRpc::RETRY_MILLIS;
}

// Callers must stop using the connection afterwards: `fd` is -1 and both buffers are empty. The
// handlers are not run here, only the event is queued.
void lose(Event::Kind kind, int32_t code, const std::string& message) {
  closeSocket();
  state().events.push_back({kind, code, message});
}

std::string folder() {
#if VARNEL_TEST_HOOKS
  if (!state().testFolder.empty()) return state().testFolder;
#endif
  return DiscordRpc::socketFolder();
}

// Tries the ten sockets in turn; true once one accepted.
bool connectToClient() {
  State& s = state();
  const std::string base = folder() + "/discord-ipc-";
  for (int i = 0; i < DiscordRpc::SOCKET_COUNT; ++i) {
    const std::string path = base + std::to_string(i);
    sockaddr_un address{};
    // The path needs room for its terminating zero, which on Linux leaves 107 characters. The
    // socket numbers all have one digit, so if one path is too long they all are, and the search
    // ends.
    if (path.size() >= sizeof address.sun_path) return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    // Non-blocking keeps `poll` from ever waiting on the client, and close-on-exec keeps the
    // descriptor out of programs this process starts.
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
      s.fd = fd;
      return true;
    }
    ::close(fd);
  }
  return false;
}

// Only queues the frame; the `flush` at the end of the same `poll` starts sending it.
void sendHandshake() {
  State& s = state();
  std::string body = "{\"v\":1,\"client_id\":";
  appendJsonString(body, s.applicationId);
  body += '}';
  appendFrame(s.outgoing, DiscordRpc::HANDSHAKE, body);
  s.phase = Phase::HANDSHAKE_SENT;
}

// May be called at any time: it does nothing before READY, without a presence, or when the current
// one is already queued. `presenceSent` therefore means handed to `outgoing`, not received by the
// client.
void queuePresence() {
  State& s = state();
  if (s.phase != Phase::READY || !s.presence || s.presenceSent) return;
  appendFrame(s.outgoing, DiscordRpc::FRAME, activityBody(*s.presence, ++s.nonce));
  s.presenceSent = true;
}

// Writes what waits, as far as the socket takes it; false when the connection is gone.
bool flush() {
  State& s = state();
  while (!s.outgoing.empty()) {
    // Without MSG_NOSIGNAL, writing after the client has gone would raise SIGPIPE, which by
    // default ends the process; this way it is an ordinary error.
    ssize_t n = ::send(s.fd, s.outgoing.data(), s.outgoing.size(), MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR) continue;
      // A full socket buffer is no loss: the rest waits for the next `poll`.
      if (errno == EAGAIN || errno == EWOULDBLOCK) return true;
      return false;
    }
    // The socket may take only part: of 300 waiting bytes, 200 taken leave 100 for the next round.
    s.outgoing.erase(0, static_cast<size_t>(n));
  }
  return true;
}

// The caller makes sure that four bytes exist from `at`. The highest byte is taken first: 2C 01 00
// 00 gives 0, 0, 1 and then 0x12C, which is 300.
uint32_t littleEndian32(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
  return v;
}

// `object` must be a JSON object. A member that is missing or no string gives an empty text, so
// callers need no check of their own.
std::string stringMember(const rapidjson::Value& object, const char* name) {
  auto it = object.FindMember(name);
  return it != object.MemberEnd() && it->value.IsString()
             ? std::string(it->value.GetString(), it->value.GetStringLength())
             : std::string();
}

// Zero also stands for a code that is missing, is no integer or does not fit 32 bits.
int32_t codeMember(const rapidjson::Value& object) {
  auto it = object.FindMember("code");
  return it != object.MemberEnd() && it->value.IsInt() ? it->value.GetInt() : 0;
}

// One whole frame from the client; false when it ended the connection.
bool handleFrame(uint32_t opcode, const std::string& body) {
  State& s = state();
  rapidjson::Document json;
  // Parsing comes before the opcode is looked at, so PING, PONG and CLOSE need an object as body
  // too, and an empty body ends the connection.
  json.Parse(body.data(), body.size());
  if (json.HasParseError() || !json.IsObject()) {
    lose(Event::Kind::ERRORED, DiscordRpc::READ_CORRUPT, "Discord sent a frame that is not JSON");
    return false;
  }
  switch (opcode) {
    case DiscordRpc::PING:
      appendFrame(s.outgoing, DiscordRpc::PONG, body);
      return true;
    case DiscordRpc::PONG:
      return true;
    case DiscordRpc::CLOSE:
      lose(Event::Kind::DISCONNECTED, codeMember(json), stringMember(json, "message"));
      return false;
    case DiscordRpc::FRAME: {
      const std::string cmd = stringMember(json, "cmd");
      const std::string evt = stringMember(json, "evt");
      if (cmd == "DISPATCH" && evt == "READY") {
        // From here `queuePresence` may write; a presence set while the handshake was under way
        // goes out now.
        s.phase = Phase::READY;
        s.events.push_back({Event::Kind::READY, 0, ""});
        queuePresence();
      } else if (evt == "ERROR") {
        auto data = json.FindMember("data");
        const bool hasData = data != json.MemberEnd() && data->value.IsObject();
        // An ERROR reply is only reported and the connection stays open. Other events and replies
        // are ignored.
        s.events.push_back({Event::Kind::ERRORED, hasData ? codeMember(data->value) : 0,
                            hasData ? stringMember(data->value, "message") : std::string()});
      }
      return true;
    }
    default:
      lose(Event::Kind::ERRORED, DiscordRpc::READ_CORRUPT, "Discord sent a frame of an unknown kind");
      return false;
  }
}

// Reads what arrived and handles every whole frame; false when the connection ended.
bool readFrames() {
  State& s = state();
  char buffer[4096];
  for (;;) {
    ssize_t n = ::recv(s.fd, buffer, sizeof buffer, 0);
    if (n == 0) {
      lose(Event::Kind::DISCONNECTED, DiscordRpc::PIPE_CLOSED, "Discord closed the connection");
      return false;
    }
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) break;
      // The message is built before `lose` runs, because closing the socket may change `errno`.
      lose(Event::Kind::DISCONNECTED, DiscordRpc::PIPE_CLOSED,
           std::string("Discord connection lost: ") + std::strerror(errno));
      return false;
    }
    s.incoming.append(buffer, static_cast<size_t>(n));
    // The header says how much follows: too much ends the connection before it all arrives.
    while (s.incoming.size() >= 8) {
      const uint32_t opcode = littleEndian32(s.incoming, 0);
      const uint32_t length = littleEndian32(s.incoming, 4);
      if (length > DiscordRpc::MAX_FRAME_BYTES) {
        lose(Event::Kind::ERRORED, DiscordRpc::READ_CORRUPT, "Discord sent a frame larger than 64 KiB");
        return false;
      }
      // A length of 300 needs 308 bytes in all; with 200 present the loop stops and the bytes wait
      // for the next `recv`.
      if (s.incoming.size() < 8 + static_cast<size_t>(length)) break;
      // The body is copied out and removed first, because `handleFrame` may close the connection
      // and so clear `incoming`.
      std::string body = s.incoming.substr(8, length);
      s.incoming.erase(0, 8 + static_cast<size_t>(length));
      if (!handleFrame(opcode, body)) return false;
    }
  }
  return true;
}

}  // namespace discord_detail

void DiscordRpc::initialize(const std::string& applicationId, Handlers handlers) {
  using namespace discord_detail;
  if (state().fd >= 0) closeSocket();
  State& s = state();
  s.started = true;
  s.applicationId = applicationId;
  s.handlers = std::move(handlers);
  // Events of the earlier start must not reach the new handlers. A stored presence is kept, so
  // `updatePresence` may come before `initialize`.
  s.events.clear();
  // Must follow `closeSocket`, which sets the retry delay; this lets the next `poll` connect at
  // once.
  s.nextAttempt = now();
}

void DiscordRpc::updatePresence(const Presence& presence) {
  using namespace discord_detail;
  State& s = state();
  s.presence = presence;
  s.presenceSent = false;
  queuePresence();
}

void DiscordRpc::poll() {
  using namespace discord_detail;
  State& s = state();
  if (!s.started || s.applicationId.empty()) return;
  if (s.fd < 0) {
    if (now() < s.nextAttempt) return;
    if (!connectToClient()) {
      // A failed attempt queues no event. Tried at 1000, the next attempt comes at 16000
      // milliseconds.
      s.nextAttempt = now() + RETRY_MILLIS;
      return;
    }
    sendHandshake();
  }
  // Reading comes before writing, so a PONG or a presence released by READY leaves in this same
  // call. On false, `lose` has already queued the event.
  if (!readFrames()) return;
  queuePresence();
  if (!flush()) lose(Event::Kind::DISCONNECTED, PIPE_CLOSED, "Discord connection lost while writing");
}

void DiscordRpc::runCallbacks() {
  using namespace discord_detail;
  State& s = state();
  if (s.events.empty()) return;
  // Taking the list away first means that events queued while a handler runs wait for the next
  // call instead of changing the vector being walked.
  std::vector<Event> events = std::move(s.events);
  s.events.clear();
  // Copies: a handler may start presence again.
  const Handlers handlers = s.handlers;
  for (const Event& e : events) {
    switch (e.kind) {
      case Event::Kind::READY:
        if (handlers.ready) handlers.ready();
        break;
      case Event::Kind::DISCONNECTED:
        if (handlers.disconnected) handlers.disconnected(e.code, e.message);
        break;
      case Event::Kind::ERRORED:
        if (handlers.errored) handlers.errored(e.code, e.message);
        break;
    }
  }
}

void DiscordRpc::shutdown() {
  using namespace discord_detail;
  State& s = state();
  if (s.fd >= 0) ::close(s.fd);
#if VARNEL_TEST_HOOKS
  // The test folder and clock outlive a shutdown, so a test can stop and start again with the same
  // setup; `reset` clears them itself.
  std::string testFolder = std::move(s.testFolder);
  std::function<int64_t()> testClock = std::move(s.testClock);
  s = State{};
  s.testFolder = std::move(testFolder);
  s.testClock = std::move(testClock);
#else
  s = State{};
#endif
}

bool DiscordRpc::connected() { return discord_detail::state().fd >= 0; }

// With a limit of 1, the bytes C3 A9 21 count one character at C3, pass over A9, and are cut at
// 21, which leaves the two bytes of the first character.
std::string DiscordRpc::cutToCharacters(const std::string& text, size_t characters) {
  size_t count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // Every byte that does not continue a character starts one.
    if ((static_cast<uint8_t>(text[i]) & 0xC0) != 0x80) {
      if (count == characters) return text.substr(0, i);
      ++count;
    }
  }
  return text;
}

std::string DiscordRpc::socketFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] == '/') return runtime;
  return "/tmp";
}

#if VARNEL_TEST_HOOKS
void DiscordRpc::setTestSocketFolder(const std::string& folder) { discord_detail::state().testFolder = folder; }
void DiscordRpc::setTestClock(std::function<int64_t()> millis) {
  discord_detail::state().testClock = std::move(millis);
}
#endif

void DiscordRpc::reset() {
  shutdown();
#if VARNEL_TEST_HOOKS
  discord_detail::state().testFolder.clear();
  discord_detail::state().testClock = nullptr;
#endif
}
VARNEL_RESET_STATICS(DiscordRpc::reset);

}  // namespace platform::services
