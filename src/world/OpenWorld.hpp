// The World behind the world screen's world-model methods. A Game without one is a programming
// fault (only the rules' tests build such a Game, and they call none of these methods).
#pragma once

#include <memory>
#include <stdexcept>

#include "world/World.hpp"

namespace varnel {

inline World& worldOf(const std::shared_ptr<World>& world) {
  if (!world) throw std::logic_error("the world screen has no world");
  return *world;
}

}  // namespace varnel
