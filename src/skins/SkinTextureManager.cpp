#include "skins/SkinTextureManager.hpp"

namespace varnel {

SkinTextureManager::SkinTextureManager(Game& g) : game(g) {}

}  // namespace varnel
