// One member of a Scavenger Hunt party, as the client knows it.
//
// For now only the id the server gives the member, the score of the running game and the player
// state the member last reported; the rest of the member (name, skin, found items, placement)
// comes with the party flow.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "quorant/Dyn.hpp"

namespace varnel {

class Scavenger_Member {
 public:
  // The keys of `mobData` read here: the member's position in blocks (y downward), both -1000
  // while this client shows no model of the member.
  static constexpr std::string_view MOB_X = "x";
  static constexpr std::string_view MOB_Y = "y";
  static constexpr double HIDDEN = -1000;

  std::string id;
  int32_t score = 0;
  // The member's reported player state, a record (null until one arrives).
  quorant::Dyn mobData;
};

}  // namespace varnel
