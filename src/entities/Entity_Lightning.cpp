#include "entities/Entity_Lightning.hpp"

#include "quorant/StaticReset.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Entity_Lightning, "entities.Entity_Lightning");

Entity_Lightning::Entity_Lightning() : Entity_Base(classInfo()) {}

void Entity_Lightning::play() {
  played = true;
  // Nothing of the strike runs yet, so it is over as soon as it starts.
  remove();
}

#if VARNEL_TEST_HOOKS
std::function<void(const Entity_Lightning&)> Entity_Lightning::strikeProbe;
VARNEL_RESET_STATICS([] { Entity_Lightning::strikeProbe = nullptr; });
#endif

void Entity_Lightning::doAt(int32_t x, int32_t y) {
  cellX = x;
  cellY = y;
#if VARNEL_TEST_HOOKS
  if (strikeProbe) strikeProbe(*this);
#endif
  play();
}

}  // namespace varnel
