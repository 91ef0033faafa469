// A raft: the view of one record of `World::rafts`, an array [entity id, x, y, ...] (positions in
// blocks, y downward), kept in `World::entities` under its id.
//
// For now only its wear and tilt, which blasts add to; its floating, riding and drawing come with
// the other entities.
#pragma once

#include <cstdint>

#include "entities/Entity_Base.hpp"
#include "quorant/ClassRegistry.hpp"

namespace varnel {

class Entity_Raft : public Entity_Base {
 public:
  static constexpr int32_t ID = 0;
  static constexpr int32_t X = 1;
  static constexpr int32_t Y = 2;

  Entity_Raft();
  // The registry entry "entities.Entity_Raft".
  static const quorant::ClassInfo* classInfo();

  double get_x() const override;
  double get_y() const override;

  double damag = 0;  // the wear it has taken
  double tilt = 0;
};

}  // namespace varnel
