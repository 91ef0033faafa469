// An experience orb: the view of one record of `World::xpOrbs` (XpOrbRecord), kept in
// `World::entities` under the orb's id.
//
// It falls and rests on blocks; within 4 blocks of the player it is pulled in, and within half
// a block it pays its experience (with a level-up sound when it crosses a level). One nobody
// collects goes when its timeout runs out. Off screen it stands still (its timeout too), unless
// it is one of the ender dragon's.
#pragma once

#include <cstdint>
#include <vector>

#include "entities/Entity_Base.hpp"
#include "entities/XpOrbRecord.hpp"
#include "quorant/ClassRegistry.hpp"
#include "quorant/Matrix4.hpp"

namespace varnel {

class Entity_XpOrb : public Entity_Base {
 public:
  Entity_XpOrb();
  // The registry entry "entities.Entity_XpOrb".
  static const quorant::ClassInfo* classInfo();

  // Picks one of the three sprites.
  void init() override;
  void run() override;
  // The orb's quad: a 0.2-block sprite centred on it.
  const std::vector<int32_t>& render(int32_t quadCount = 0) override;
  double get_x() const override { return record().x(); }
  double get_y() const override { return record().y(); }

  XpOrbRecord record() const { return XpOrbRecord(data); }

  // Which sprite it shows, 1 to 3.
  int32_t orbType = 1;
  // Made by the ender dragon's death: runs off screen too. Lives on the view only: a view made
  // again from the record is an ordinary orb.
  bool enderDragonOrb = false;
  quorant::Matrix4 entityMatrix;

 private:
  // The pull toward the player; true when the orb was collected (and is gone).
  bool pull();
};

}  // namespace varnel
