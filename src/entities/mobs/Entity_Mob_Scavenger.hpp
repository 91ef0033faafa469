// The figure of another member of a Scavenger Hunt party in the world.
//
// For now only who it shows: it is made for the member (by id) and kept in the member's `entity`,
// in no world map and never saved; its `run` draws nothing yet. The figure's movement from the
// member's reports, its drawing and its leaving are still to come.
#pragma once

#include <memory>
#include <string>

#include "entities/Entity_Mob.hpp"
#include "quorant/ClassRegistry.hpp"

namespace varnel {

class GameShared;
class Scavenger_Member;
class World;

class Entity_Mob_Scavenger : public Entity_Mob {
 public:
  Entity_Mob_Scavenger();
  // The figure of the member `id` (looked up in the party), in a container of its own.
  Entity_Mob_Scavenger(const std::string& id, GameShared* game, World* world);
  // The registry entry "entities.Entity_Mob_Scavenger".
  static const quorant::ClassInfo* classInfo();

  // Draws nothing yet.
  void run() override;

  // The member this figure shows; empty when the party had no such member. Weak: the member
  // holds its figure.
  std::weak_ptr<Scavenger_Member> scavengerMemberObject;
};

}  // namespace varnel
