#include "blockdata/BlockRowClasses.hpp"

#include <mutex>
#include <string>
#include <utility>

#include "blocks/Block.hpp"
#include "quorant/ClassRegistry.hpp"
#include "renderers/Q_Base.hpp"
#include "renderers/Q_Nothing.hpp"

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

// A class whose own code is not written yet: its factory makes the plain base.
const quorant::ClassInfo* registerStandIn(const RowClass& c) {
  std::string name(c.name);
  if (c.base() == RowClassBase::BLOCK) return quorant::ClassRegistry::registerType<Block>(std::move(name), false);
  return quorant::ClassRegistry::registerType<Q_Base>(std::move(name), false);
}

void fillGaps(Resolved& r) {
  // The classes that are built register themselves; asking for them first keeps a stand-in from
  // taking their names even for a moment.
  Block::classInfo();
  Q_Base::classInfo();
  Q_Nothing::classInfo();
  for (size_t i = 0; i < ROW_CLASSES.size(); ++i) {
    if (r.info[i]) continue;
    const quorant::ClassInfo* found = quorant::ClassRegistry::findClass(ROW_CLASSES[i].name);
    r.info[i] = found ? found : registerStandIn(ROW_CLASSES[i]);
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
