// A dirt ball of the Scavenger Hunt: thrown by a party member, simulated by every client on its
// own, never saved. It lives in `World::entities` under "dirtball" + the server's ball id.
//
// Which client reports a ball's end to the server ("dk") is fixed: the thrower's client reports
// its hits on members whose models it shows, and every miss; a player's own client reports a hit
// on that player by a thrower whose model it does not show. A ball that is not this client's
// never tests blocks or mobs: it flies until the server says it ended.
#pragma once

#include <string>
#include <vector>

#include "entities/Entity_Base.hpp"
#include "quorant/ClassRegistry.hpp"
#include "quorant/Matrix4.hpp"

namespace varnel {

class Entity_Dirt_Ball : public Entity_Base {
 public:
  static constexpr std::string_view ID_PREFIX = "dirtball";

  Entity_Dirt_Ball();
  // The registry entry "entities.Entity_Dirt_Ball".
  static const quorant::ClassInfo* classInfo();

  void init() override;
  void run() override;
  const std::vector<int32_t>& render(int32_t quadCount = 0) override;
  // Bursts into dirt where it is, then goes.
  void remove() override;
  double get_x() const override { return _x; }
  double get_y() const override { return _y; }
  double set_x(double v) { return _x = v; }
  double set_y(double v) { return _y = v; }

  // The server's id of the ball: the entity id without its prefix.
  std::string ballId() const;
  // Whether this client threw the ball.
  bool mine() const;
  // The sound (and, for a hit, the sparks) of the ball's end where it is.
  void hitEffects(bool hit, bool forceSparks);

  double xSpeed = 0;
  double ySpeed = 0;
  std::string ownerMemberID;
  quorant::Matrix4 entityMatrix;
  double _x = 0;
  double _y = 0;

 private:
  // Ends the ball: reported (when `report` says so) with the flag, its effects, then gone.
  void end(bool report, bool hit);
  bool hitsMember();
  bool hitsMobOrBlock();
  bool hitsLocalPlayer();
};

}  // namespace varnel
