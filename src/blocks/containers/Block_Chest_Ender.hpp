// An ender chest: every ender chest of the world shows the player's one list of 27 slots
// (`World::enderChests` under the player's id), made when the first ender chest object is made.
#pragma once

#include "blocks/Block.hpp"

namespace varnel {

class Block_Chest_Ender : public Block {
 public:
  // The chest frame's name for the player's ender list.
  static constexpr std::string_view ENDER = "ender";

  Block_Chest_Ender();
  static const quorant::ClassInfo* classInfo();

  void init() override;
  void useEvent() override;
};

}  // namespace varnel
