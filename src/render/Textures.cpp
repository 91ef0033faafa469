#include "render/Textures.hpp"

#include "quorant/Image.hpp"
#include "quorant/StaticReset.hpp"

namespace varnel {

TextureLoadingState Textures::state = TextureLoadingState::DONE;
quorant::Ref<quorant::Image> Textures::blockTextures;

void Textures::texturePackInit() { state = TextureLoadingState::LOADING_IMAGES; }

// No source image is requested yet, so there is never one to wait for.
void Textures::texturePackCheckImages() {
  if (state == TextureLoadingState::LOADING_IMAGES) state = TextureLoadingState::DONE;
}

quorant::Rectangle Textures::getTexture(std::string_view, std::optional<std::string_view>) {
  return quorant::Rectangle(0, 0, TEXTURE_UNIT_SIZE, TEXTURE_UNIT_SIZE);
}

void Textures::reset() {
  state = TextureLoadingState::DONE;
  blockTextures = nullptr;
}
VARNEL_RESET_STATICS(Textures::reset);

}  // namespace varnel
