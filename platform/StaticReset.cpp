#include "platform/StaticReset.hpp"

#include <mutex>
#include <utility>

namespace platform {

namespace static_reset_detail {

struct Entry {
  std::string name;
  StaticReset::Function reset;
};

struct Entries {
  std::mutex lock;
  std::vector<Entry> list;
};

// Never destroyed: registrations run from static initialisers in any order, and a reset may run
// from a test's end while other statics are being torn down.
Entries& entries() {
  static Entries* e = new Entries();
  return *e;
}

}  // namespace static_reset_detail

StaticReset::Registration::Registration(const char* name, Function reset) {
  auto& e = static_reset_detail::entries();
  std::lock_guard<std::mutex> g(e.lock);
  e.list.push_back({name, reset});
}

void StaticReset::resetAll() {
  std::vector<static_reset_detail::Entry> list;
  {
    auto& e = static_reset_detail::entries();
    std::lock_guard<std::mutex> g(e.lock);
    list = e.list;
  }
  for (const auto& entry : list) entry.reset();
}

std::vector<std::string> StaticReset::names() {
  auto& e = static_reset_detail::entries();
  std::lock_guard<std::mutex> g(e.lock);
  std::vector<std::string> out;
  for (const auto& entry : e.list) out.push_back(entry.name);
  return out;
}

}  // namespace platform
