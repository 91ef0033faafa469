// The thorns of the player's shirt, which strike back at a mob whose blow reached the player.
#pragma once

#include <string>

namespace varnel {

class GameShared;

namespace thorns_rules {

// The first of "thorns1", "thorns2" and "thorns3" on the shirt strikes the mob for 2, 4 or 6
// ("attack", by the player) and pushes it off at random with a hop; the mob then hunts the
// player. Nothing without thorns, and nothing more once the blow removed the mob.
void answerBlow(GameShared& game, const std::string& mobId);

}  // namespace thorns_rules
}  // namespace varnel
