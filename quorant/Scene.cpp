/*
 * Collects entities in a queue and draws them into a scene's target, with the window scene handled
 * apart in sizing and clearing. `draw` stores each entity beside a sort key; `render` clears the
 * target where needed, sorts the queue and hands it to `Renderer`. The flags `toClear`,
 * `clearSent`, `isDirty` and `isImageDirty` record what is still owed to the target and to its
 * read-back image. The immediate calls (`draw2D`, `drawOpaque`, `fillRect`) each reuse one lazily
 * made quad and go through the same queue, flushing it at once.
 */
#include "quorant/Scene.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string_view>

#include "quorant/Entity.hpp"
#include "quorant/Geom.hpp"
#include "quorant/Image.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Quorant.hpp"
#include "quorant/Renderer.hpp"
#include "quorant/ShaderProgram.hpp"
#include "quorant/Trace.hpp"
#include "quorant/shader/BasicColor.hpp"
#include "quorant/shader/BasicTexture.hpp"
#include "quorant/shader/CopyTexture.hpp"

namespace quorant {

namespace {

// A product in 32-bit arithmetic: it wraps as the integer maths of the window sizes does.
int32_t wrappingProduct(int32_t a, int32_t b) {
  // The product is formed in 64 bits because signed 32-bit overflow is undefined, then cut to its
  // low 32 bits: 70000 * 70000 = 4900000000 becomes 605032704.
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(a) * static_cast<int64_t>(b)));
}

// One unit per pixel over a target of this size, y downward.
void fitToPixels(Camera& camera, int32_t width, int32_t height) {
  // The camera sits over the middle of the target: 800 by 600 puts it at (400, 300, -1).
  camera.resize(width, height);
  camera.setPosition(width * 0.5, height * 0.5, -1);
  camera.setRotation(0, 0, 0);
}

}  // namespace

Scene::Scene(int32_t width, int32_t height, CameraType cameraType, std::optional<Color> background)
    : camera(makeRef<Camera>(cameraType)) {
  // Needs the camera from the initialiser list, since setting the size also resizes the camera.
  setDimensions(width, height);
  if (background) backgroundColor = *background;
}

Scene::~Scene() {
  // The renderer holds a plain pointer to its target, which would dangle once this scene is gone.
  if (Renderer::currentScene == this) Renderer::forgetRenderTarget();
  // The texture is left alone: images made from the scene may still show it.
  if (GLContext* gl = Quorant::gl) {
    if (glRenderBuffer != 0) gl->deleteRenderbuffer(glRenderBuffer);
    if (glFrameBuffer != 0) gl->deleteFramebuffer(glFrameBuffer);
  }
}

bool Scene::isInternalScene() const { return Quorant::instance && Quorant::instance->internalScene.get() == this; }

bool Scene::isMainScene() const { return Quorant::instance && Quorant::instance->scene.get() == this; }

// Sets the scene up for flat drawing. The camera is placed here explicitly because `setDimensions`
// returns early for an unchanged size, and for a scene other than the window's it resizes the
// camera without moving it.
Scene& Scene::setup2D(int32_t width, int32_t height, const Color& color) {
  backgroundColor = color;
  camera->setOrthographicMatrix(height);
  setDimensions(width, height);
  camera->setPosition(width * 0.5, height * 0.5, -1);
  camera->setRotation(0, 0, 0);
  return *this;
}

// The image and face are stored before the clear because the clear activates the scene. Entities
// already queued stay queued.
void Scene::setupCubemap(Image* image, int32_t face) {
  cubemap = image;
  cubemapSide = face;
  Renderer::clear(*this);
}

// The window scene fills in missing sizes, resizes the window and activates itself; any other
// scene only records the size and lets its next activation rebuild the target. `force` repeats the
// work for an unchanged size.
void Scene::setDimensions(int32_t width, int32_t height, bool force) {
  if (!force && width == width_ && height == height_) return;
  // A target cleared at another size: the render clears it again.
  if (clearSent) toClear = true;
  Quorant* app = Quorant::instance;
  if (isInternalScene()) {
    platform::Window* window = app->get_window();
    const int32_t winW = window ? window->get_width() : 0;
    const int32_t winH = window ? window->get_height() : 0;
    // A size of zero or less means "take it from the window": both missing gives the window's
    // size, one missing keeps the window's proportions.
    if (width <= 0 && height <= 0) {
      width = winW;
      height = winH;
    } else if (width <= 0) {
      // With an 800 by 600 window and a height of 300, the width is 300 * 800 / 600 = 400. The
      // division is in floating point, and the result is cut to a whole number.
      width = Mathz::truncateToInt(wrappingProduct(height, winW) / static_cast<double>(winH));
    } else if (height <= 0) {
      height = Mathz::truncateToInt(wrappingProduct(width, winH) / static_cast<double>(winW));
    }
    width_ = width;
    height_ = height;
    fitToPixels(*camera, width, height);
    if (window) window->resize(width, height);
    // Forced, because this scene may already be the target and an ordinary activation would then
    // do nothing, leaving the viewport at the old size.
    Renderer::activate(*this, true);
    return;
  }
  // The window follows the main scene. The nested call takes the window branch above and returns
  // there, so it goes no deeper.
  if (isMainScene() && app->internalScene) app->internalScene->setDimensions(width, height, true);
  width_ = width;
  height_ = height;
  camera->resize(width, height);
  // The immediate quads carry their own pixel cameras, which must match the new size. Quads not
  // yet made are null and are skipped.
  for (Entity* e : {draw2DEntity.get(), fillRectEntity.get(), drawOpaqueEntity.get()})
    if (e && e->camera) fitToPixels(*e->camera, width, height);
  // Makes the next activation build the texture and depth buffer at the new size.
  firstActivation = true;
}

// Drops whatever is queued without drawing it. Marking the scene dirty makes the next `render` run
// even if nothing is queued afterwards, so a bare clear still takes effect.
Scene& Scene::clear() {
  toClear = true;
  renderQueue_.clear();
  queueKeys_.clear();
  queueSorted_ = true;
  isImageDirty = true;
  isDirty = true;
  // Nothing is drawn into the target before the render: the clear goes to GL now. The window
  // keeps the last frame's picture until its render, as it is shown.
  if (Quorant::gl && !isInternalScene()) {
    // From here `clearSent` stands in for `toClear`. The colour is kept so that `renderQueued` can
    // tell whether the background changed after the clear went out. Without a GL context, or for
    // the window scene, `toClear` stays set and the clear waits for the render.
    Renderer::sendClear(*this);
    toClear = false;
    clearSent = true;
    clearSentColor = backgroundColor;
  }
  return *this;
}

namespace {

// The queue's order on the keys taken at `draw`: opaque first, then lower layer, then grouped by
// program id (two programs of one id keep their entities in drawing order).
int compareKeys(bool ta, int32_t la, const ShaderProgram* pa, bool tb, int32_t lb, const ShaderProgram* pb) {
  // Negative means a goes first. An opaque entity on layer 5 precedes a transparent one on layer
  // 1, as transparency is compared before the layer.
  if (ta != tb) return (ta ? 1 : 0) - (tb ? 1 : 0);
  if (la != lb) return la < lb ? -1 : 1;
  if (pa == pb) return 0;
  // A missing program counts as an empty id, the same rule `sortQueue` uses when it ranks
  // programs.
  const std::string_view ida = pa ? std::string_view(pa->id) : std::string_view();
  const std::string_view idb = pb ? std::string_view(pb->id) : std::string_view();
  return ida == idb ? 0 : (ida > idb ? 1 : -1);
}

}  // namespace

// A null entity is ignored. With `renderNow` the whole queue is drawn, not just this entity.
void Scene::draw(Ref<Entity> entity, bool renderNow) {
  if (!entity) return;
  // The key is a snapshot: changing the entity's layer or program later does not move it in the
  // queue. It also holds a reference to the program, so the id read while sorting stays alive.
  QueueKey key{entity->isTransparent, entity->layer, entity->shaderProgram};
  // Comparing with the last key is enough, since the keys before it are in order as long as
  // `queueSorted_` holds. Equal keys keep it set.
  if (queueSorted_ && !queueKeys_.empty()) {
    const QueueKey& last = queueKeys_.back();
    if (compareKeys(last.transparent, last.layer, last.program.get(), key.transparent, key.layer, key.program.get()) >
        0) {
      queueSorted_ = false;
    }
  }
  // Keys and entities are pushed together; `sortQueue` relies on the same index meaning the same
  // entity in both lists.
  queueKeys_.push_back(std::move(key));
  renderQueue_.push_back(std::move(entity));
  isImageDirty = true;
  isDirty = true;
  if (renderNow) renderQueued();
}

// Puts the queue in the order of `compareKeys`, but through numeric program ranks instead of
// repeated string comparisons. Entities with equal keys keep the order in which they were drawn.
void Scene::sortQueue() {
  if (queueSorted_) return;
  queueSorted_ = true;
  const size_t n = renderQueue_.size();
  if (n < 2) return;
  // Programs ranked by id once, so that the sort compares numbers. A queue holds few programs.
  std::vector<const ShaderProgram*> programs;
  std::vector<uint32_t> programOf(n);
  for (size_t i = 0; i < n; ++i) {
    const ShaderProgram* p = queueKeys_[i].program.get();
    size_t at = programs.size();
    // Neighbouring entities often share a program, so the newest one is tried before the linear
    // search.
    if (!programs.empty() && programs.back() == p) {
      at = programs.size() - 1;
    } else {
      // A program not found yields the index one past the end, which is exactly where the push
      // then places it.
      at = static_cast<size_t>(std::find(programs.begin(), programs.end(), p) - programs.begin());
      if (at == programs.size()) programs.push_back(p);
    }
    programOf[i] = static_cast<uint32_t>(at);
  }
  std::vector<std::string_view> ids;
  for (const ShaderProgram* p : programs) ids.push_back(p ? std::string_view(p->id) : std::string_view());
  std::vector<std::string_view> sortedIds = ids;
  std::sort(sortedIds.begin(), sortedIds.end());
  // Duplicates go so that two programs with one id share a rank. Programs with ids b, a, b give
  // the sorted list a, b and the ranks 1, 0, 1.
  sortedIds.erase(std::unique(sortedIds.begin(), sortedIds.end()), sortedIds.end());
  std::vector<uint32_t> rankOfProgram(programs.size());
  for (size_t p = 0; p < programs.size(); ++p) {
    rankOfProgram[p] =
        static_cast<uint32_t>(std::lower_bound(sortedIds.begin(), sortedIds.end(), ids[p]) - sortedIds.begin());
  }
  std::vector<uint32_t> order(n);
  std::iota(order.begin(), order.end(), 0u);
  // Sorts indices, not entities, and must be stable: overlapping transparent entities with equal
  // keys would otherwise blend in a different order.
  std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    const QueueKey& ka = queueKeys_[a];
    const QueueKey& kb = queueKeys_[b];
    if (ka.transparent != kb.transparent) return !ka.transparent;
    if (ka.layer != kb.layer) return ka.layer < kb.layer;
    return rankOfProgram[programOf[a]] < rankOfProgram[programOf[b]];
  });
  std::vector<Ref<Entity>> entities;
  std::vector<QueueKey> keys;
  entities.reserve(n);
  keys.reserve(n);
  // Each index occurs once in `order`, so moving the elements out is sound. Both lists are rebuilt
  // in step.
  for (uint32_t i : order) {
    entities.push_back(std::move(renderQueue_[i]));
    keys.push_back(std::move(queueKeys_[i]));
  }
  renderQueue_.swap(entities);
  queueKeys_.swap(keys);
}

// The span points into the queue's own storage, so it must not be kept across a later `draw`,
// `clear` or render.
std::span<const Ref<Entity>> Scene::get_renderQueue() {
  sortQueue();
  return renderQueue_;
}

void Scene::renderQueued() {
  // A clear already sent used the old background, so a changed colour calls for a real one.
  if (clearSent && !backgroundColor.equals(clearSentColor)) toClear = true;
  if (toClear || clearSent) {
    // When only `clearSent` is set, the second argument is true: the scene is activated and the
    // previous draw forgotten, but the pixels are not cleared twice.
    Renderer::clear(*this, !toClear);
    toClear = false;
    clearSent = false;
  }
  sortQueue();
  // Drawn from a copy of the list, so that an entity queued while drawing waits for the next
  // render instead of invalidating the list being walked.
  std::vector<Ref<Entity>> drawing;
  // The swap leaves the queue empty, and the keys are emptied with it. `queueSorted_` is true
  // after the sort, so entities drawn meanwhile start a fresh, ordered queue.
  drawing.swap(renderQueue_);
  queueKeys_.clear();
  Renderer::render(*this, drawing);
  if (renderQueue_.empty()) {
    drawing.clear();
    renderQueue_.swap(drawing);  // keeps the capacity for the next frame
  }
  // Entities queued during the drawing keep the scene dirty, so that the next `render` picks them
  // up.
  isDirty = !renderQueue_.empty();
}

Scene& Scene::render() {
  if (isDirty) renderQueued();
  return *this;
}

// Reads the target's pixels back after drawing what is pending. The region is cut to the scene and
// its row converted: 100 rows from y 10 in a scene 600 high are read from GL row 600 - 100 - 10 =
// 490.
Ref<Image> Scene::toImage(std::optional<Rectangle> rectangle) {
  if (isDirty) renderQueued();
  // `readPixels` reads the bound frame buffer, so the scene is bound again even if it is thought
  // to be the target.
  Renderer::activate(*this, true);
  const Rectangle whole(0, 0, width_, height_);
  Rectangle region = whole;
  bool isWhole = true;
  if (rectangle) {
    region = rectangle->intersection(whole);
    isWhole = region.x == 0 && region.y == 0 && region.get_width() == whole.get_width() &&
              region.get_height() == whole.get_height();
  }
  // GL counts rows from the bottom.
  const double y = height_ - region.get_height() - region.y;
  const int32_t w = std::max(0, Mathz::truncateToInt(std::floor(region.get_width())));
  const int32_t h = std::max(0, Mathz::truncateToInt(std::floor(region.get_height())));
  Ref<ImageData> pixels = makeRef<ImageData>(w, h);
  // An empty region or a missing context skips the read; the image is still made, with the data as
  // it was created.
  if (GLContext* gl = Quorant::gl; gl && w > 0 && h > 0) {
    gl->readPixels(Mathz::truncateToInt(std::floor(region.x)), Mathz::truncateToInt(std::floor(y)), w, h, GL_RGBA,
                   GL_UNSIGNED_BYTE, pixels->bytes.data());
  }
  pixels->premultiplied = true;
  Ref<Image> target;
  if (isWhole) {
    // Reads of the whole scene refill one shared image, so holders of an earlier result see the
    // new pixels. A partial read gets an image of its own and leaves `isImageDirty` alone.
    if (!image_) image_ = makeRef<Image>();
    target = image_;
    isImageDirty = false;
  } else {
    target = makeRef<Image>();
  }
  target->fromData(std::move(pixels));
  return target;
}

Ref<Image> Scene::get_image() {
  if (isImageDirty) toImage();
  return image_;
}

// A scene that was never activated has no texture yet; activating it builds one.
GLuint Scene::get_glTexture() {
  if (glTexture_ == 0) Renderer::activate(*this);
  return glTexture_;
}

// Redirects later drawing into the given texture when a target already exists; otherwise the id is
// only stored. The previous texture is not deleted here.
GLuint Scene::set_glTexture(GLuint texture) {
  GLContext* gl = Quorant::gl;
  if (glTexture_ != 0 && glFrameBuffer != 0 && gl) {
    gl->bindFramebuffer(GL_FRAMEBUFFER, glFrameBuffer);
    gl->framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    // This scene's frame buffer is bound now, whatever the renderer took for the target.
    if (Renderer::currentScene != this) Renderer::forgetRenderTarget();
  }
  glTexture_ = texture;
  return texture;
}

// --- drawing at once ---

const std::vector<int32_t> Scene::replaceBlendFunc = {GL_ONE, GL_ZERO, GL_ONE, GL_ZERO};

namespace {

// One unit per pixel over the whole scene, y downward: the camera of the immediate quads when
// they do not use the scene's.
Ref<Camera> pixelCamera(int32_t width, int32_t height) {
  Ref<Camera> camera = makeRef<Camera>(CameraType::ORTHOGRAPHIC);
  fitToPixels(*camera, width, height);
  return camera;
}

}  // namespace

void Scene::draw2D(const Ref<Image>& image, std::optional<Point> position, std::optional<Rectangle> sourceRect,
                   std::optional<shader::BlendMode> blendMode, std::optional<Color> colorMultiplier,
                   std::optional<Color> colorOffset, std::optional<double> scale, std::optional<double> depth,
                   std::optional<bool> useSceneCamera, std::optional<bool> transparent, std::optional<double> angle) {
  draw2DFlipped(image, position, sourceRect, blendMode, colorMultiplier, colorOffset, scale, true, depth,
                useSceneCamera, transparent, angle);
}

void Scene::draw2DFlipped(const Ref<Image>& image, std::optional<Point> position, std::optional<Rectangle> sourceRect,
                          std::optional<shader::BlendMode> blendMode, std::optional<Color> colorMultiplier,
                          std::optional<Color> colorOffset, std::optional<double> scale, std::optional<bool> flip,
                          std::optional<double> depth, std::optional<bool> useSceneCamera,
                          std::optional<bool> transparent, std::optional<double> angle) {
  using shader::BlendMode;
  if (!image) {
    trace("Warning: Attempted to draw null Image to scene");
    return;
  }
  const Point at = position.value_or(Point());
  const Rectangle source = sourceRect ? *sourceRect : Rectangle(0, 0, image->width, image->height);
  const BlendMode mode = blendMode.value_or(BlendMode::NORMAL);
  const double s = scale.value_or(1);
  const double w = source.get_width();
  const double h = source.get_height();
  if (at.x >= width_ || at.y >= height_ || at.x + s * w <= 0 || at.y + s * h <= 0) return;

  const Ref<ShaderProgram> program = shader::BasicTexture::getShader(mode);
  if (!draw2DEntity) {
    draw2DEntity = makeRef<Entity>(std::vector<std::string>{}, Geom::createQuad(), program);
    draw2DEntity->camera = pixelCamera(width_, height_);
  } else if (draw2DEntity->shaderProgram != program) {
    // Only a different program replaces the one in place, so that a run of draws with one mode
    // keeps the renderer's program.
    draw2DEntity->shaderProgram = program;
  }
  Entity& quad = *draw2DEntity;
  // The quad's own pixel camera is the alternative to the scene's, hence the negation. The scene's
  // camera is the default.
  quad.useCamera = !useSceneCamera.value_or(true);
  quad.setTextureBuffer("texture", image);
  // The flipped form starts at the far edge and runs back: a 64 by 32 source at the origin gives
  // 0, 32, 64, -32 instead of 0, 0, 64, 32.
  std::vector<double> clip = flip.value_or(false) ? std::vector<double>{source.x, source.y + h, w, -h}
                                                  : std::vector<double>{source.x, source.y, w, h};
  // Each of the quad's six vertices carries the same clip rectangle.
  Mathz::repeatArray(clip, 6);
  quad.setAttrib("texClip", std::move(clip));
  quad.setUniform("texSize", {static_cast<double>(image->width), static_cast<double>(image->height)});
  // The quad is reused, so the neutral values must be written too; otherwise the last call's tint
  // and offset would remain.
  quad.setUniform("color", colorMultiplier ? UniformValue::fractions(*colorMultiplier) : UniformValue({1, 1, 1, 1}));
  quad.setUniform("colorOffset", colorOffset ? UniformValue::fractions(*colorOffset) : UniformValue({0, 0, 0, 0}));

  const double turn = angle.value_or(0);
  // The order matters: the turn happens while the quad is centred on the origin, so it spins about
  // its own middle. A 64 by 32 source at scale 2 drawn at (10, 20) becomes 128 by 64, centred on
  // (74, 52).
  quad.transform.reset();
  quad.transform.scale(w * s, h * s);
  if (turn != 0) quad.transform.rotate(turn, Vector3(0, 0, 1));
  quad.transform.translate(w * s * 0.5, h * s * 0.5);
  quad.transform.translate(at.x, at.y, depth.value_or(0));

  if (mode != BlendMode::NORMAL && mode != BlendMode::ADD) {
    // The region under the quad in the scene's image, whose rows run bottom first. Only where
    // the quad lands counts, not where its pixels come from in the source.
    quad.setUniform("texClipBG", {at.x, height_ - at.y, s * w, -(s * h)});
    quad.setUniform("texSizeBG", {static_cast<double>(width_), static_cast<double>(height_)});
    // These modes need the pixels already under the quad. `get_image` draws anything pending and
    // reads the scene back if it has changed, so this must precede the `draw` below, and it makes
    // such modes costlier.
    quad.setTextureBuffer("background", get_image());
  }
  quad.blendMode = mode;
  quad.isTransparent = transparent.value_or(true);
  // Drawn at once because the next call overwrites this same entity's settings.
  draw(draw2DEntity, true);
}

// Copies the image unscaled to the scene's top left corner, replacing what is there, alpha
// included, instead of blending with it.
void Scene::drawOpaque(const Ref<Image>& image) {
  if (!image) {
    trace("Warning: Attempted to draw null Image to scene");
    return;
  }
  const double w = image->width;
  const double h = image->height;
  if (w <= 0 || h <= 0) return;
  if (!drawOpaqueEntity) {
    drawOpaqueEntity =
        makeRef<Entity>(std::vector<std::string>{}, Geom::createQuad(), shader::CopyTexture::getShader(true));
    drawOpaqueEntity->camera = pixelCamera(width_, height_);
    drawOpaqueEntity->customBlendFunc = replaceBlendFunc;
    drawOpaqueEntity->depthTested = false;
    // Sorts the copy ahead of transparent entities still waiting in the queue, which are drawn by
    // the same flush.
    drawOpaqueEntity->isTransparent = false;
  }
  Entity& quad = *drawOpaqueEntity;
  quad.shaderProgram = shader::CopyTexture::getShader(true);
  quad.useCamera = false;
  quad.setTextureBuffer("texture", image);
  std::vector<double> clip{0, h, w, -h};
  Mathz::repeatArray(clip, 6);
  quad.setAttrib("texClip", std::move(clip));
  quad.setUniform("texSize", {w, h});
  quad.transform.reset();
  quad.transform.scale(w, h);
  quad.transform.translate(w * 0.5, h * 0.5);
  draw(drawOpaqueEntity, true);
}

// Fills the given rectangle, or the whole scene without one. `replace` overwrites the pixels, so a
// transparent colour can erase; otherwise the fill blends.
void Scene::fillRect(std::optional<Rectangle> rectangle, const Color& color, double depth, bool replace) {
  const Ref<ShaderProgram> program = shader::BasicColor::getShader();
  if (!fillRectEntity) {
    fillRectEntity = makeRef<Entity>(std::vector<std::string>{}, Geom::createQuad(1, 1, false, false), program);
    fillRectEntity->isTransparent = true;
    fillRectEntity->camera = pixelCamera(width_, height_);
    fillRectEntity->useCamera = true;
  } else if (fillRectEntity->shaderProgram != program) {
    fillRectEntity->shaderProgram = program;
  }
  const Rectangle r = rectangle ? *rectangle : Rectangle(0, 0, width_, height_);
  // The fill blends as premultiplied colour, so the colour goes in premultiplied: half-white
  // over black is grey, not white.
  const std::array<double, 4> f = color.toFloatArray();
  fillRectEntity->setUniform("color", {f[0] * f[3], f[1] * f[3], f[2] * f[3], f[3]});
  Matrix4& t = fillRectEntity->transform;
  t.reset();
  // Here the half-unit shift comes before the scaling, so the unit quad grows from its corner. A
  // 100 by 50 rectangle at (10, 20) covers x 10 to 110 and y 20 to 70.
  t.translate(0.5, 0.5);
  t.scale(r.get_width(), r.get_height());
  t.translate(r.x, r.y, depth);
  if (replace) {
    fillRectEntity->customBlendFunc = replaceBlendFunc;
  } else {
    // Removes the override a previous replacing fill may have left on the shared entity.
    fillRectEntity->customBlendFunc.reset();
  }
  draw(fillRectEntity, true);
}

// GL is touched only while this scene is the target; otherwise the value waits until the renderer
// applies the scene's culling.
bool Scene::set_cull(bool value) {
  cull = value;
  if (Renderer::currentScene == this) Renderer::setCulling(cull);
  return value;
}

bool Scene::set_isBackFace(bool value) {
  isBackFace = value;
  // Passes `cull` along so that changing the face does not switch culling itself on or off.
  if (Renderer::currentScene == this) Renderer::setCulling(cull, isBackFace);
  return value;
}

}  // namespace quorant
