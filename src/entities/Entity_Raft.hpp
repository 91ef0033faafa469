// A raft: the view of one record of `World::rafts` (see RaftRecord), kept in `World::entities`
// under its id. It floats on any liquid and on seaweed, rocks, is steered by the player who rides
// it, stops against solid blocks at its sides, falls out of the liquid and breaks into bamboo when
// it lands too hard, meets lava, acid or a cactus, or runs out of damage points.
//
// Its wear and rocking live in the view only (never saved): a new view of the same record starts
// whole and level. The player's clicks reach them by name ("damag", "rotation").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "entities/Entity_Base.hpp"
#include "quorant/ClassRegistry.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Matrix4.hpp"
#include "world/RaftRecord.hpp"

namespace varnel {

class Entity_Raft : public Entity_Base {
 public:
  static constexpr int32_t ID = RaftRecord::ID;
  static constexpr int32_t X = RaftRecord::X;
  static constexpr int32_t Y = RaftRecord::Y;

  Entity_Raft();
  // The registry entry "entities.Entity_Raft".
  static const quorant::ClassInfo* classInfo();

  void run() override;
  const std::vector<int32_t>& render(int32_t quadCount = 0) override;
  double get_x() const override;
  double get_y() const override;

  RaftRecord record() const { return RaftRecord(data); }
  quorant::Dyn getData(const quorant::Dyn& index) const { return record().getData(index); }
  quorant::Dyn setData(const quorant::Dyn& index, quorant::Dyn value) const { return record().setData(index, value); }

  quorant::Dyn getField(std::string_view name) const override;
  void setField(std::string_view name, quorant::Dyn value) override;
  std::vector<std::string> fieldNames() const override;

  // The limit of the key-driven horizontal speed; half of it limits one frame's step.
  double maxSpeed = 50;
  // Frames until one damage point grows back.
  int32_t hitTimer = 60;
  // Damage points: the raft breaks at 0 or less.
  double damag = 3;
  // The rocking: its angular speed and its angle in degrees.
  double tilt = 0;
  double rotation = 0;
  quorant::Matrix4 entityMatrix;

 private:
  // Breaks the raft: bamboo unless `dropsInCreative` is false in creative, the rider freed, the
  // record and view gone.
  void breakApart(double dropY, bool dropsInCreative);
  void ride(const RaftRecord& r);
};

}  // namespace varnel
