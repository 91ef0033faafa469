// The block texture atlas: one texture holding every picture that the quad pools draw, built
// once at start-up from "assets/images/world/blocks.json" and its source images.
//
// For now only the build's progress: `texturePackInit` starts a build that has no source images
// yet, so the next check finds it complete. The description file, the atlas scene and image,
// the clips and the textures added at run time come with the chunk rendering subsystem.
#pragma once

#include <optional>
#include <string_view>

#include "quorant/Dyn.hpp"
#include "quorant/Rectangle.hpp"
#include "render/TextureLoadingState.hpp"

namespace quorant {
class Image;
}

namespace varnel {

class Textures {
 public:
  static constexpr int32_t TEXTURE_UNIT_SIZE = 16;
  // DONE before anything runs; LOADING_IMAGES from texturePackInit until every source image has
  // loaded.
  static TextureLoadingState state;
  // The atlas image; null until the atlas is built.
  static quorant::Ref<quorant::Image> blockTextures;

  // Starts the build.
  static void texturePackInit();
  // Called once per frame while the state is LOADING_IMAGES: when every source image has loaded,
  // builds the atlas and the state moves on.
  static void texturePackCheckImages();

  // The atlas clip of a texture name, with an optional state ("select" "far"); the clip of
  // "missing" when there is none. The atlas holds no clips yet: every name gives the first
  // texture unit.
  static quorant::Rectangle getTexture(std::string_view name, std::optional<std::string_view> state = std::nullopt);
  // Tests: the state before anything ran.
  static void reset();
};

}  // namespace varnel
