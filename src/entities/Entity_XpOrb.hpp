// An experience orb: the view of one record of `World::xpOrbs` (XpOrbRecord), kept in
// `World::entities` under the orb's id.
//
// For now only what making orbs gives it: its record and whether it is one of the ender dragon's
// (those keep running off screen). Its flight to the player, its timeout and the experience it
// hands over come with the orbs themselves.
#pragma once

#include "entities/Entity_Base.hpp"
#include "entities/XpOrbRecord.hpp"
#include "quorant/ClassRegistry.hpp"

namespace varnel {

class Entity_XpOrb : public Entity_Base {
 public:
  Entity_XpOrb();
  // The registry entry "entities.Entity_XpOrb".
  static const quorant::ClassInfo* classInfo();

  double get_x() const override { return XpOrbRecord(data).x(); }
  double get_y() const override { return XpOrbRecord(data).y(); }

  // Made by the ender dragon's death: runs off screen too. Lives on the view only: a view made
  // again from the record is an ordinary orb.
  bool enderDragonOrb = false;
};

}  // namespace varnel
