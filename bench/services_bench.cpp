// Discord presence when nothing happens: a frame's pump (the poll, then the handlers) with
// presence started but no client to talk to, between two connection attempts, the state of
// every frame on a machine without Discord. Budget: under 5 µs.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/services/DiscordRpc.hpp"

namespace {

using platform::services::DiscordRpc;

void BM_IdleDiscordPump(benchmark::State& state) {
  DiscordRpc::reset();
#if VARNEL_TEST_HOOKS
  DiscordRpc::setTestSocketFolder("/nonexistent-varnel-bench");
#endif
  DiscordRpc::initialize("123456789012345678", {});
  DiscordRpc::Presence presence;
  presence.details = "Main menuing";
  DiscordRpc::updatePresence(presence);
  DiscordRpc::poll();  // the first attempt finds no client; the next waits 15 s
  for (auto _ : state) {
    DiscordRpc::poll();
    DiscordRpc::runCallbacks();
  }
  DiscordRpc::reset();
}
BENCHMARK(BM_IdleDiscordPump)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
