// The view of a minecart: one record of `World::carts`, kept in `World::entities` under the cart's
// id.
//
// For now only what the player's drawing reads of it: the picture frame the cart shows, which
// tells level rail from the two slopes. Its motion, drawing and rail following come with the
// cart entities.
#pragma once

#include <cstdint>

#include "quorant/Dyn.hpp"

namespace varnel {

class Entity_Cart : public quorant::Object {
 public:
  // 1 on level rail, 2 and 3 on the two slopes.
  int32_t currentFrame = 1;
};

}  // namespace varnel
