// The texture slots for the skins drawn in one world.
//
// For now it holds no slots; the skins subsystem builds them.
#pragma once

#include "quorant/Dyn.hpp"

namespace varnel {

class Game;

class SkinTextureManager : public quorant::Object {
 public:
  explicit SkinTextureManager(Game& game);

  Game& game;
};

}  // namespace varnel
