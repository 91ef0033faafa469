// The multiplayer client's two ways into the world's dirt balls, for the server's reports: a
// throw by another member makes the ball, and a ball's end, which this client did not see
// itself, ends it. The world screen names them (`Game::throwDirtBall`, `Game::removeDirtBall`).
#pragma once

#include <string>

namespace varnel {

class GameShared;

namespace dirt_balls {

// Makes the ball of a reported throw three frames of travel ahead of the thrower at (x, y) (blocks,
// y downward; the speed and the aim angle in radians as the thrower sent them). The numbers come
// from the server: a throw whose numbers are not finite makes no ball.
void throwDirtBall(GameShared& game, const std::string& id, double x, double y, double speed, double angle,
                   const std::string& ownerMemberID);
// Ends the ball with its hit or miss sound (and sparks for a hit); a ball no longer in the world
// is left alone.
void removeDirtBall(GameShared& game, const std::string& id, bool hit);

}  // namespace dirt_balls
}  // namespace varnel
