// A lightning strike: a transient entity of the open world, kept in `World::entities` under its id
// until its own logic removes it.
//
// For now a strike is only its identity: where it lands, its bolt, the close thunder and the
// damage come with the other entities. `play` starts it, and a strike with nothing to run ends
// at once: it leaves `World::entities`.
#pragma once

#include <cstdint>
#include <functional>

#include "entities/Entity_Base.hpp"
#include "quorant/ClassRegistry.hpp"

namespace varnel {

class Entity_Lightning : public Entity_Base {
 public:
  Entity_Lightning();
  // The registry entry "entities.Entity_Lightning".
  static const quorant::ClassInfo* classInfo();

  bool played = false;
  // The cell the strike lands on (x, y upward); set by doAt.
  int32_t cellX = 0;
  int32_t cellY = 0;

  void play();
  // Strikes the cell: keeps it, then plays.
  void doAt(int32_t x, int32_t y);
#if VARNEL_TEST_HOOKS
  // Tests: hear every strike that doAt aims.
  static std::function<void(const Entity_Lightning&)> strikeProbe;
#endif
};

}  // namespace varnel
