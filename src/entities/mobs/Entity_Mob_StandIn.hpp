// The drawing of every mob kind whose own class is not built yet: one quad, the kind's standing
// picture from the mob sheet ("mobs") stretched over its collision box, mirrored with the
// facing, scaled for a baby and drawn with the view's alpha and colour transform. Registered
// under each such kind's class name; a kind's own class replaces it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "entities/Entity_Mob.hpp"
#include "quorant/ClassRegistry.hpp"
#include "quorant/Rectangle.hpp"

namespace varnel {

class Entity_Mob_StandIn : public Entity_Mob {
 public:
  Entity_Mob_StandIn();
  explicit Entity_Mob_StandIn(const quorant::ClassInfo* cls);
  // The registry entry "entities.Entity_Mob_StandIn".
  static const quorant::ClassInfo* classInfo();

  const std::vector<int32_t>& render(int32_t quadCount = 0) override;

  // The sheet region (texels) a mob of the kind shows at that frame; none for a kind without a
  // picture (the spawn skin).
  static std::optional<quorant::Rectangle> sheetRegion(std::string_view kind, int32_t frame);

 private:
  std::vector<double> vertices_;
};

}  // namespace varnel
