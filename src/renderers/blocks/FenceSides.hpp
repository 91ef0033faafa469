// Which sides a fence or a gate reaches to: a solid neighbour holds it, a fence or gate of its
// own kind (its "blockAttach" list) joins it, anything the aim passes through leaves that side
// free. Shared by the fence and the gate renderers.
#pragma once

#include <cstdint>
#include <string_view>

#include "quorant/Dyn.hpp"

namespace varnel {

class Q_Base;

class FenceSides {
 public:
  bool attachLeft = true;
  bool attachRight = true;
  quorant::Dyn gateConnects;  // the kind's "blockAttach" list

 protected:
  // The neighbours of (x, y) in the world the renderer draws in (air outside one).
  void joinNeighbours(const Q_Base& renderer, std::string_view type, int32_t x, int32_t y);
  // Joined on both sides: an item, which never reads the world.
  void joinBoth(std::string_view type);
};

}  // namespace varnel
