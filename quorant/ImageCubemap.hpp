// A cube-map texture whose six faces are the render targets of six scenes, one per axis
// direction, each seen by a 90-degree perspective camera from one common position. Whatever is
// queued and rendered in the six scenes lands in the faces; an entity that binds the image
// samples it as a cube map (`isCubemap`).
//
// Faces must be square (GL ES 2 rejects anything else): a cube map of unequal width and height
// writes a diagnostic line, allocates no faces, and its scenes render into textures of their
// own. The faces clamp to their edges, which also lets faces of any size be sampled on ES 2.
//
// The image has no pixel store: pixel reads give 0, pixel writes and `clear` do nothing, and the
// upload never sends anything (the faces are filled only by rendering the scenes).
//
// Scenes keep their background colour as a value, so the one background of the six faces is
// changed through `set_backgroundColor`, which reaches all six at once.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "quorant/Color.hpp"
#include "quorant/Image.hpp"
#include "quorant/Vector3.hpp"

namespace quorant {

class Scene;

class ImageCubemap : public Image {
 public:
  // Face i looks along direction i, in the order of GL's faces from GL_TEXTURE_CUBE_MAP_POSITIVE_X:
  // +X, -X, +Y, -Y, +Z, -Z.
  static constexpr std::array<Vector3, 6> lookatDirections{Vector3(1, 0, 0),  Vector3(-1, 0, 0), Vector3(0, 1, 0),
                                                           Vector3(0, -1, 0), Vector3(0, 0, 1),  Vector3(0, 0, -1)};

  // The six face scenes; scene i renders into face i.
  std::vector<Ref<Scene>> scenes;
  // The background of the six scenes.
  Color backgroundColor{0xFF000000};
  // Where `initCameras` places the cameras.
  Vector3 position;

  // Faces of the whole parts of the sizes (0 for a negative size), cleared to the colour (ARGB).
  explicit ImageCubemap(double width = 0, double height = 0, uint32_t background = 0xFF000000);
  ~ImageCubemap() override;

  // Every face camera back to a 90-degree perspective, mirrored in x, looking along its face's
  // direction from `position`; the scenes take `backgroundColor` and cull front faces (the mirror
  // turns the winding round).
  void initCameras();
  // Moves all six cameras; `position` stays as it is.
  void setPosition(double x, double y, double z);
  // Sets `backgroundColor` and the background of the six scenes.
  void set_backgroundColor(uint32_t argb);
  int32_t get_faceWidth() const { return faceWidth_; }
  int32_t get_faceHeight() const { return faceHeight_; }
  // Nothing is uploaded: only clears `dirtyBuffer` (and makes the cube texture when there was
  // no GL context at construction).
  void updateTextureBuffer() override;

 private:
  // The cube texture with its faces allocated (square ones only), clamped, linear.
  void createTexture();

  int32_t faceWidth_ = 0;
  int32_t faceHeight_ = 0;
};

}  // namespace quorant
