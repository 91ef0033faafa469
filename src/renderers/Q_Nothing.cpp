#include "renderers/Q_Nothing.hpp"

namespace varnel {

const quorant::ClassInfo* Q_Nothing::classInfo() {
  static const quorant::ClassInfo* const info = quorant::ClassRegistry::registerType<Q_Nothing>("renderers.Q_Nothing");
  return info;
}

namespace {
[[maybe_unused]] const quorant::ClassInfo* const registered = Q_Nothing::classInfo();
}  // namespace

Q_Nothing::Q_Nothing() : Q_Base(classInfo()) {}

// An empty cell reserves no quad, so there is nothing to draw and nothing to give back.
void Q_Nothing::update() {}
void Q_Nothing::destroy() {}
Q_Base& Q_Nothing::fromBlock(const BlockState&) { return *this; }

}  // namespace varnel
