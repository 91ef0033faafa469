// The inventory and container screen of the world screen: one numbered frame shows at a time
// (1 closed, 2 the inventory, 12 the chat line, and the container frames).
//
// For now only the frame switching: no frame draws or handles its slots yet, and every close
// request closes. The frames themselves come with the inventory screen subsystem.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "quorant/Dyn.hpp"

namespace varnel {

class Game;
class World;

class Inventory : public quorant::Object {
 public:
  Inventory(Game& game, World& world);

  // Frame name -> frame number; "" is the closed frame 1.
  static const std::map<std::string, int32_t, std::less<>> frames;

  Game& game;
  World& world;
  // The frame shown; 1 means that no inventory frame is open.
  int32_t currentFrame = 1;

  void gotoAndStop(int32_t frame);
  // A frame by name; an unknown name changes nothing.
  void gotoAndStop(std::string_view frame);
  // Closes the open frame; `force` also closes frames that would stay open.
  void requestClose(bool force = false);
  // The open frame's step and drawing for this frame.
  bool update();
  // Lays the open frame out again after a resize.
  void resize();
  // Takes one offer button (0 to 2) of the enchanting frame away, after the item under offer
  // changed. No frame shows offers yet, so for now there is nothing to take away.
  virtual void unArrange(int32_t button);
};

}  // namespace varnel
