// The sheep: the shorn body, the fleece in its wool colour unless sheared, the mustache of a
// mustache cap, the flame (quads: body, fleece, mustache, flame). A colour the table lacks is
// written back to the record as "white".
#pragma once

#include <cstdint>
#include <vector>

#include "entities/Entity_Mob.hpp"
#include "quorant/ClassRegistry.hpp"

namespace varnel {

class Entity_Mob_Sheep : public Entity_Mob {
 public:
  Entity_Mob_Sheep();
  // The registry entry "entities.Entity_Mob_Sheep".
  static const quorant::ClassInfo* classInfo();

  const std::vector<int32_t>& render(int32_t quadCount = 0) override;
  // Per animation frame: the body column, the fleece column, the head's drop (texels) while
  // grazing; 0 outside the tables.
  static int32_t column(int32_t frame);
  static int32_t woolColumn(int32_t frame);
  static int32_t headDrop(int32_t frame);
};

}  // namespace varnel
