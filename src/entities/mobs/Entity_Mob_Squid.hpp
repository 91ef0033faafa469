// The squid: its body turned by its heading and four tentacles hinged at the lower end that close
// at each pulse and open over the glide (quads: tentacles 0 to 3, body, two left empty). It is
// never mirrored and shows no flame; a squid named "ghost" has a ghost body.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "entities/Entity_Mob.hpp"
#include "quorant/ClassRegistry.hpp"

namespace varnel {

class Entity_Mob_Squid : public Entity_Mob {
 public:
  Entity_Mob_Squid();
  // The registry entry "entities.Entity_Mob_Squid".
  static const quorant::ClassInfo* classInfo();

  const std::vector<int32_t>& render(int32_t quadCount = 0) override;

  // The tentacles' hinges (texels from the position, before the turn) and phases.
  struct Hinge {
    double x, y;
  };
  std::vector<Hinge> tentaclePositions;
  std::vector<int32_t> tentNum;

  // How far the tentacles open: closing right after a pulse, then following the glide's count.
  static double opening(const quorant::Dyn& closeAnimation, double movementCooldown);
  // The turn (degrees, as passed to rotate2D) of a tentacle of that phase; a quickly turning
  // squid sweeps all four aside.
  static double tentacleAngle(int32_t phase, double opening, double rotationSpeed);
  static bool isGhost(const std::optional<std::string>& name);

 private:
  // Closes a part's chain: turned by the heading, never mirrored, the position snapped.
  void closeSquidChain(double heading);
};

}  // namespace varnel
