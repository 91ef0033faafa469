#include "blockdata/BlockRowClasses.hpp"

#include <mutex>

#include "blocks/Block.hpp"
#include "quorant/ClassRegistry.hpp"
#include "renderers/Q_Base.hpp"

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

quorant::ClassInfo standIn(const RowClass& c) {
  quorant::ClassInfo info;
  info.name = std::string(c.name);
  if (c.base() == RowClassBase::BLOCK) {
    info.factory = [] { return quorant::Ref<quorant::Object>(new Block()); };
  } else {
    info.factory = [] { return quorant::Ref<quorant::Object>(new Q_Base()); };
  }
  info.built = false;
  return info;
}

void fillGaps(Resolved& r) {
  // The bases register themselves; asking for them first keeps a stand-in from taking their
  // names.
  Block::classInfo();
  Q_Base::classInfo();
  for (size_t i = 0; i < ROW_CLASSES.size(); ++i) {
    if (r.info[i]) continue;
    const quorant::ClassInfo* found = quorant::ClassRegistry::findClass(ROW_CLASSES[i].name);
    r.info[i] = found ? found : quorant::ClassRegistry::registerClass(standIn(ROW_CLASSES[i]));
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
