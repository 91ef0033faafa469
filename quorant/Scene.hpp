// A render target: an off-screen colour texture with a depth buffer (or, for the engine's
// window scene, the window itself), a camera, a background colour and a queue of entities
// waiting to be drawn into it.
//
// Game code queues entities with `draw` every frame; `render` draws the queue in sorted order
// and empties it. Scenes nest through their textures: one scene's texture is drawn into another,
// or used by an image. All GL work goes through the renderer; a scene only says what to draw and
// when. GL objects are made at the first activation and rebuilt when the size changes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/GL.hpp"
#include "quorant/Camera.hpp"
#include "quorant/Color.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Point.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/shader/BlendMode.hpp"

namespace quorant {

class Entity;
class Image;
class ShaderProgram;

class Scene : public Object {
 public:
  // Clear colour of the target.
  Color backgroundColor{0xFF000000};
  // The camera of queued entities that do not use their own.
  Ref<Camera> camera;
  // Face culling while this scene is the target; the culled face (true: back faces).
  bool cull = true;
  bool isBackFace = true;
  // The target's texture is read with linear filtering (set before the first activation): a
  // small target drawn stretched over a larger one reads smooth instead of in blocks.
  bool smoothing = false;
  // 0 until the first activation makes them.
  GLuint glFrameBuffer = 0;
  GLuint glRenderBuffer = 0;
  // The next activation (re)builds the GL target.
  bool firstActivation = true;
  // Entities were queued (or a clear requested) since the last render.
  bool isDirty = true;
  // The next render clears the target first.
  bool toClear = true;
  // The clear the next render owes went to GL at `clear`, in this background colour: the target
  // is cleared while the frame is made. A resize or a new colour before the render has it
  // cleared again then.
  bool clearSent = false;
  Color clearSentColor{0xFF000000};
  // The cached image no longer shows the target.
  bool isImageDirty = true;
  // A cube-map image whose face this scene renders into, and the face's GL target. The cube map
  // owns its face scenes, so the scene only points back (the cube map clears this when it goes).
  Image* cubemap = nullptr;
  int32_t cubemapSide = 0;
  // The reusable quads of the scene's immediate 2-D draws and fills; their cameras follow the
  // scene's size.
  Ref<Entity> draw2DEntity;
  Ref<Entity> fillRectEntity;
  Ref<Entity> drawOpaqueEntity;

  Scene(int32_t width, int32_t height, CameraType cameraType = CameraType::ORTHOGRAPHIC,
        std::optional<Color> background = std::nullopt);
  ~Scene() override;

  // A 2-D canvas: an orthographic camera over the middle of the scene, one unit per pixel.
  Scene& setup2D(int32_t width, int32_t height, const Color& color);
  // Renders into one face of a cube map, attached at the first activation.
  void setupCubemap(Image* image, int32_t face);
  // The application's window scene, and its game scene.
  bool isInternalScene() const;
  bool isMainScene() const;
  // Requests a clear and drops everything queued; nothing reaches the GPU before `render`.
  Scene& clear();
  // Queues the entity behind every queued entity that compares equal to it; with `renderNow`
  // everything queued so far is drawn at once.
  void draw(Ref<Entity> entity, bool renderNow = false);
  // Draws the queue, if anything was queued or a clear requested since the last render.
  Scene& render();
  // --- drawing at once ---
  // Each of these renders everything queued and then its own quad before it returns, so one
  // entity per scene serves every call.
  //
  // Draws the source rectangle (none: the whole image) of the image with its top-left corner at
  // the position (none: 0, 0), scaled, turned by the angle (radians) about its centre, at the
  // depth, tinted by the colour multiplier and offset. Blend modes other than `NORMAL` and `ADD`
  // read what lies under the quad from the scene's image. Without the scene's camera the quad
  // uses a pixel camera of its own. `draw2D` reads the rows upward (scene textures are stored
  // bottom row first, so they come out upright); `draw2DFlipped` does so only when `flip` is
  // set. A null image writes a warning and draws nothing; a quad wholly outside the scene
  // draws nothing.
  void draw2D(const Ref<Image>& image, std::optional<Point> position = std::nullopt,
              std::optional<Rectangle> sourceRect = std::nullopt,
              std::optional<shader::BlendMode> blendMode = std::nullopt,
              std::optional<Color> colorMultiplier = std::nullopt, std::optional<Color> colorOffset = std::nullopt,
              std::optional<double> scale = std::nullopt, std::optional<double> depth = std::nullopt,
              std::optional<bool> useSceneCamera = std::nullopt, std::optional<bool> transparent = std::nullopt,
              std::optional<double> angle = std::nullopt);
  void draw2DFlipped(const Ref<Image>& image, std::optional<Point> position = std::nullopt,
                     std::optional<Rectangle> sourceRect = std::nullopt,
                     std::optional<shader::BlendMode> blendMode = std::nullopt,
                     std::optional<Color> colorMultiplier = std::nullopt,
                     std::optional<Color> colorOffset = std::nullopt, std::optional<double> scale = std::nullopt,
                     std::optional<bool> flip = std::nullopt, std::optional<double> depth = std::nullopt,
                     std::optional<bool> useSceneCamera = std::nullopt, std::optional<bool> transparent = std::nullopt,
                     std::optional<double> angle = std::nullopt);
  // The whole image at the top-left corner, rows upward as in `draw2D`, replacing what is under it
  // with its colour at full opacity, without blending or the depth test: one texture read a
  // pixel. Over a scene cleared to opaque black this is the picture `draw2D` gives.
  void drawOpaque(const Ref<Image>& image);
  // Fills the rectangle (none: the whole scene) with the colour (straight alpha), blended over
  // what is there, or replacing it, alpha included, with `replace`. Always in scene pixels.
  void fillRect(std::optional<Rectangle> rectangle, const Color& color, double depth = 0, bool replace = false);
  // The blend factors of a replacing fill: source colour and alpha in, destination out.
  static const std::vector<int32_t> replaceBlendFunc;

  // Reads the target's pixels (the whole target, or its part inside the rectangle) into an
  // image, rows bottom first as GL hands them over. The whole target goes to the scene's own
  // cached image; a part to a new image.
  Ref<Image> toImage(std::optional<Rectangle> rectangle = std::nullopt);
  // Resizes the target; the window scene also resizes the window (a size of 0 or less is taken
  // from the window), and the game scene takes the window scene with it.
  void setDimensions(int32_t width, int32_t height, bool force = false);

  // Reading the texture of a scene that has none yet activates the scene, which makes it.
  GLuint get_glTexture();
  // Attaches the texture in place of the one the scene held (the old one is not deleted).
  GLuint set_glTexture(GLuint texture);
  int32_t get_width() const { return width_; }
  int32_t get_height() const { return height_; }
  // Both apply at once when this scene is the render target.
  bool set_cull(bool value);
  bool set_isBackFace(bool value);
  // The scene's image, read back when stale.
  Ref<Image> get_image();
  // The queue in drawing order.
  std::span<const Ref<Entity>> get_renderQueue();

 private:
  friend class Renderer;

  // An entity's order as it stood when it was queued.
  struct QueueKey {
    bool transparent;
    int32_t layer;
    Ref<ShaderProgram> program;
  };

  // Renders and empties the queue, clearing first when asked to.
  void renderQueued();
  // Brings the queue into drawing order.
  void sortQueue();

  int32_t width_ = 0;
  int32_t height_ = 0;
  GLuint glTexture_ = 0;
  Ref<Image> image_;
  std::vector<Ref<Entity>> renderQueue_;
  std::vector<QueueKey> queueKeys_;
  bool queueSorted_ = true;
};

}  // namespace quorant
