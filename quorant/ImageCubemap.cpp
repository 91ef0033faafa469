/*
 * Creates a cube texture and six scenes that render into its faces, then aims each scene's camera
 * along its axis. Construction runs in a fixed order, texture, scenes, cameras, because the camera
 * setup walks the finished scene list. Texture creation does nothing once a texture exists, so the
 * upload hook can repeat it and catch up when construction found no GL context.
 */
#include "quorant/ImageCubemap.hpp"

#include <cmath>

#include "quorant/Camera.hpp"
#include "quorant/Quorant.hpp"
#include "quorant/Renderer.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Text.hpp"
#include "quorant/Trace.hpp"

namespace quorant {

namespace {

// GL's largest texture side is far below this; it only keeps the conversion defined.
int32_t faceSide(double v) {
  // Written as a negated test so that NaN, which fails every comparison, also gives 0; 300.7 gives
  // 300.
  if (!(v > 0)) return 0;
  return static_cast<int32_t>(std::floor(std::min(v, 1048576.0)));
}

}  // namespace

ImageCubemap::ImageCubemap(double width, double height, uint32_t background)
    : Image(), backgroundColor(background), faceWidth_(faceSide(width)), faceHeight_(faceSide(height)) {
  imageLoaded = true;
  isCubemap = true;
  if (faceWidth_ != faceHeight_) {
    trace(cat("Warning! Cube map faces must be square, not ", faceWidth_, " x ", faceHeight_,
              ": the faces are not uploaded."));
  }
  createTexture();
  for (int32_t i = 0; i < 6; ++i) {
    Ref<Scene> scene = makeRef<Scene>(faceWidth_, faceHeight_, CameraType::ORTHOGRAPHIC, Color(background));
    if (faceWidth_ == faceHeight_) scene->setupCubemap(this, GL_TEXTURE_CUBE_MAP_POSITIVE_X + i);
    scenes.push_back(std::move(scene));
  }
  initCameras();
}

ImageCubemap::~ImageCubemap() {
  // A face scene that someone still holds stops pointing here.
  for (const Ref<Scene>& s : scenes)
    if (s->cubemap == this) s->cubemap = nullptr;
}

void ImageCubemap::createTexture() {
  GLContext* gl = Quorant::gl;
  if (!gl || textureLocation != 0) return;
  textureLocation = gl->genTexture();
  gl->bindTexture(GL_TEXTURE_CUBE_MAP, textureLocation);
  // The bind replaced whatever a draw left on the active unit.
  Renderer::forgetTextureBindings();
  if (faceWidth_ == faceHeight_) {
    for (int32_t i = 0; i < 6; ++i) {
      gl->texImage2D(static_cast<GLenum>(GL_TEXTURE_CUBE_MAP_POSITIVE_X + i), 0, GL_RGBA, faceWidth_, faceHeight_, 0,
                     GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
  }
  gl->texParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Only level 0 is allocated, and GL's default minifying filter expects mipmaps: without a plain
  // linear filter the texture would be incomplete.
  gl->texParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl->texParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl->texParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void ImageCubemap::initCameras() {
  for (size_t i = 0; i < scenes.size(); ++i) {
    Scene& s = *scenes[i];
    Camera& c = *s.camera;
    // Setting the projection anew comes before the sign flip below, so a repeated call does not
    // flip an already mirrored matrix back.
    c.setPerspectiveMatrix(90);
    s.backgroundColor = backgroundColor;
    // Seen from inside the cube, each face is mirrored in x.
    c.projectionMatrix.values[0] = -c.projectionMatrix.values[0];
    // From the origin, a direction and a target point are the same vector, so the camera aims
    // along the axis; the move to the common position comes afterwards.
    c.setPosition(0, 0, 0);
    c.lookAt(lookatDirections[i]);
    setPosition(position.x, position.y, position.z);
    s.set_isBackFace(false);
  }
}

void ImageCubemap::setPosition(double x, double y, double z) {
  for (const Ref<Scene>& s : scenes) s->camera->setPosition(x, y, z);
}

void ImageCubemap::set_backgroundColor(uint32_t argb) {
  backgroundColor.fromHex(argb);
  for (const Ref<Scene>& s : scenes) s->backgroundColor = backgroundColor;
}

void ImageCubemap::updateTextureBuffer() {
  dirtyBuffer = false;
  createTexture();
}

}  // namespace quorant
