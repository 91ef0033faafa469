// The Scavenger Hunt connection's share of a frame: the frame's poll (ScavengerManager::tick) of
// an open connection to a loopback server, idle, and with 50 small server messages waiting (each
// split into code and body and handed to its handler). "frameShare" is the time of one such
// frame's poll as a share of the 20 ms frame; the budget is 1 % (0.2 ms).
//
// And the party's heartbeat itself: one message of a full party, the states of 16 members and 3
// finds, read and applied (CPU time); its budget is 1.5 % of the frame (0.3 ms).
//
// The server is a plain ws:// peer of this program's own on Boost.Beast, on a thread: it writes
// the 50 messages while the clock is stopped, and the timed part polls until all have arrived.
#include <benchmark/benchmark.h>

#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "quorant/WebSocket.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "scavenger/Scavenger_Item.hpp"
#include "scavenger/Scavenger_Member.hpp"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using varnel::ScavengerManager;

constexpr double FRAME_SECONDS = 0.020;
constexpr int MESSAGES = 50;

// One connection; on each request it writes MESSAGES heartbeat-sized texts.
class Peer {
 public:
  Peer() : acceptor_(ioc_, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {
    port_ = acceptor_.local_endpoint().port();
    thread_ = std::thread([this] { serve(); });
  }
  ~Peer() {
    {
      std::lock_guard<std::mutex> g(lock_);
      stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }
  std::string url() const { return "ws://127.0.0.1:" + std::to_string(port_) + "/"; }
  // Asks for a burst and waits until it is written.
  void burst() {
    std::unique_lock<std::mutex> g(lock_);
    ++asked_;
    changed_.notify_all();
    changed_.wait(g, [&] { return written_ == asked_ || stopping_; });
  }

 private:
  void serve() {
    tcp::socket socket(ioc_);
    acceptor_.accept(socket);
    websocket::stream<tcp::socket> ws(std::move(socket));
    ws.accept();
    ws.write(asio::buffer(std::string("0;1bench")));
    const std::string message =
        "5;{\"e\":[[\"0\",\"m2\",12.35,40.5,0.13,0,3,4,2,0,1,41,0,0]]}";
    std::unique_lock<std::mutex> g(lock_);
    for (;;) {
      changed_.wait(g, [&] { return asked_ > written_ || stopping_; });
      if (stopping_) break;
      g.unlock();
      for (int i = 0; i < MESSAGES; ++i) ws.write(asio::buffer(message));
      g.lock();
      ++written_;
      changed_.notify_all();
    }
    beast::error_code ec;
    ws.close(websocket::close_code::normal, ec);
  }

  asio::io_context ioc_;
  tcp::acceptor acceptor_;
  int port_ = 0;
  std::mutex lock_;
  std::condition_variable changed_;
  int asked_ = 0;
  int written_ = 0;
  bool stopping_ = false;
  std::thread thread_;
};

// Opens the client's connection to the peer and waits for its welcome.
bool connect(Peer& peer, int& heard) {
  ScavengerManager::reset();
  ScavengerManager::WEBSOCKET_URI = peer.url();
  ScavengerManager::openSocket();
  ScavengerManager::packetHandlers["5"] = [&heard](const std::string&) { ++heard; };
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (ScavengerManager::userID.empty()) {
    if (std::chrono::steady_clock::now() > until) return false;
    ScavengerManager::tick();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

void report(benchmark::State& state) {
  state.counters["frameShare"] = benchmark::Counter(static_cast<double>(state.iterations()) * FRAME_SECONDS,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_IdleConnectionPoll(benchmark::State& state) {
  Peer peer;
  int heard = 0;
  if (!connect(peer, heard)) return state.SkipWithError("no connection");
  for (auto _ : state) ScavengerManager::tick();
  if (!ScavengerManager::get_socketConnected()) state.SkipWithError("the connection ended");
  report(state);
  ScavengerManager::reset();
}
BENCHMARK(BM_IdleConnectionPoll)->UseRealTime();

void BM_PollOf50Messages(benchmark::State& state) {
  Peer peer;
  int heard = 0;
  if (!connect(peer, heard)) return state.SkipWithError("no connection");
  int64_t polls = 0;
  for (auto _ : state) {
    state.PauseTiming();
    heard = 0;
    peer.burst();
    // Loopback delivery of the written bytes.
    std::this_thread::sleep_for(std::chrono::microseconds(500));
    state.ResumeTiming();
    while (heard < MESSAGES) {
      ScavengerManager::tick();
      ++polls;
    }
  }
  state.counters["pollsPerBurst"] = static_cast<double>(polls) / static_cast<double>(state.iterations());
  report(state);
  ScavengerManager::reset();
}
BENCHMARK(BM_PollOf50Messages)->Iterations(400)->UseRealTime();

// A party of 16 in a game of 9 items, and one heartbeat of the states of all 16 and 3 finds.
std::string fullPartyHeartbeat() {
  ScavengerManager::reset();
  ScavengerManager::userID = "m0";
  for (int i = 0; i < 16; ++i)
    ScavengerManager::addMember(
        std::make_shared<varnel::Scavenger_Member>("m" + std::to_string(i), "Player " + std::to_string(i), false, ""));
  for (const char* id : {"dt", "r", "st", "wp", "gl", "wool", "IronSword", "cake", "TNT"})
    ScavengerManager::items.push_back(std::make_shared<varnel::Scavenger_Item>(id));
  std::string body = "[";
  for (int i = 0; i < 16; ++i)
    body += R"({"p":6,"m":"m)" + std::to_string(i) + R"(","h":"512.35;-40.5;0.13;-2.5;3;4;2;0;1;0;1;0"},)";
  for (int i = 1; i <= 3; ++i)
    body += R"({"p":5,"m":"m)" + std::to_string(i) + R"(","i":{"i":)" + std::to_string(i) + R"(,"s":25,"t":1234}})" +
            (i < 3 ? "," : "");
  return body + "]";
}

void BM_HeartbeatOf16MembersAndThreeFinds(benchmark::State& state) {
  const std::string body = fullPartyHeartbeat();
  for (auto _ : state) {
    // The finds of the last message forgotten, so that each message finds the same party.
    state.PauseTiming();
    ScavengerManager::resetMemberScores();
    state.ResumeTiming();
    ScavengerManager::packetFromServer_heartbeat(body);
  }
  if (ScavengerManager::members[3]->score != 25) state.SkipWithError("the finds were not applied");
  report(state);
  ScavengerManager::reset();
}
BENCHMARK(BM_HeartbeatOf16MembersAndThreeFinds);

}  // namespace

BENCHMARK_MAIN();
