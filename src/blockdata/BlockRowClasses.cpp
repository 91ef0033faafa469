#include "blockdata/BlockRowClasses.hpp"

#include <mutex>
#include <string>
#include <utility>

#include "quorant/ClassRegistry.hpp"

namespace varnel::blockrows {

namespace {

struct Resolved {
  std::mutex lock;
  std::array<const quorant::ClassInfo*, ROW_CLASSES.size()> info{};
};
Resolved& resolved() {
  static Resolved r;
  return r;
}

// The registry entry of the plain base that stands in for a class of that base.
constexpr std::string_view baseName(RowClassBase base) {
  return base == RowClassBase::BLOCK ? "blocks.Block" : "renderers.Q_Base";
}

// A class whose own code is not written yet: its factory makes the plain base through the base's
// own entry, found by name when an object is made (after every class has registered), so this
// folder needs none of the classes' headers.
const quorant::ClassInfo* registerStandIn(const RowClass& c) {
  quorant::ClassInfo info;
  info.name = std::string(c.name);
  info.built = false;
  info.factory = [base = baseName(c.base())] { return quorant::ClassRegistry::create(base); };
  return quorant::ClassRegistry::registerClass(std::move(info));
}

void fillGaps(Resolved& r) {
  // The classes that are built register themselves from start-up. A stand-in registered before
  // one of them has run is replaced in place by its registration, so the entry's address (which
  // the rows hold) stays the same and nothing is made from the stand-in in the meantime.
  for (size_t i = 0; i < ROW_CLASSES.size(); ++i) {
    if (r.info[i]) continue;
    const RowClass& c = ROW_CLASSES[i];
    const quorant::ClassInfo* found = quorant::ClassRegistry::findClass(c.name);
    // A base never stands in for itself: its entry waits for its own registration.
    if (!found && c.name == baseName(c.base())) continue;
    r.info[i] = found ? found : registerStandIn(c);
  }
}

[[maybe_unused]] const bool registeredAtStart = (registerRowClasses(), true);

}  // namespace

void registerRowClasses() {
  Resolved& r = resolved();
  std::lock_guard<std::mutex> g(r.lock);
  fillGaps(r);
}

const quorant::ClassInfo* rowClassInfo(size_t index) {
  Resolved& r = resolved();
  std::lock_guard<std::mutex> g(r.lock);
  if (!r.info[index]) fillGaps(r);
  return r.info[index];
}

}  // namespace varnel::blockrows
