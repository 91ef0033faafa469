/*
 * Serves mob head pictures from the block atlas, fetching the player's skin only when the picture
 * is absent.
 */
#include "render/MobHeadTextures.hpp"

#include <string>

#include "renderers/Textures.hpp"
#include "skins/Skin.hpp"
#include "skins/SkinLoader.hpp"
#include "skins/SkinRequests.hpp"

namespace varnel {

void getMobHead(GameShared& game, const std::string& name, std::function<void()> onReady, std::function<void()> onError,
                std::function<void()> onRemoved) {
  const std::string key = "mob_head[" + name + "]";
  // On a hit this call's onRemoved is not registered.
  if (Textures::blockTextureMap.count(key)) {
    if (onReady) onReady();
    return;
  }
  // The callbacks are captured by value, so they stay usable if the answer comes after this
  // returns.
  getSkinObject(
      game, name,
      [key, onReady, onRemoved](Skin& skin) {
        // An earlier request may have added it meanwhile: then nothing changes.
        Textures::addTexture(key, *skin.image, SkinLoader::getMobHeadRect(*skin.image), onRemoved);
        if (onReady) onReady();
      },
      [onError] {
        if (onError) onError();
      });
}

}  // namespace varnel
