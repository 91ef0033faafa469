/*
 * Moves pixels between a memory store and a GL texture, driven by a few flags. Pixel operations
 * work on the store, mostly after reading the texture back if the store is not current, and then
 * raise `dirtyBuffer`; `updateTextureBuffer` later consumes that flag, or the narrower
 * `changedRows`, and sends the bytes. Copies by drawing and blurs go the other way: a scene
 * renders into a texture, and `imageLoaded` is left false so that a later pixel operation knows to
 * read it back. The blur keeps its scene, quad and two targets between calls and must leave them
 * as it found them.
 */
#include "quorant/Image.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "quorant/Color.hpp"
#include "quorant/Entity.hpp"
#include "quorant/Geom.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Quorant.hpp"
#include "quorant/Renderer.hpp"
#include "quorant/Scene.hpp"
#include "quorant/StaticReset.hpp"
#include "quorant/shader/BasicTexture.hpp"
#include "quorant/shader/BlurFilter.hpp"

namespace quorant {

namespace {

// The cap of 4e9 stays below 2^32, since converting a double outside the target range is
// undefined. A size of -3.7 gives 3, and infinity gives 4e9.
uint32_t wholeSize(double v) { return std::isnan(v) ? 0u : static_cast<uint32_t>(std::min(std::fabs(v), 4e9)); }

// Caps at the largest int32, so that a huge unsigned size cannot turn negative.
int32_t sizeToInt(uint32_t v) { return static_cast<int32_t>(std::min<uint32_t>(v, 0x7FFFFFFF)); }

// The pixel a coordinate falls in; nothing for a coordinate that is not a number or infinite.
std::optional<int32_t> pixelIndex(double v) {
  if (!std::isfinite(v)) return std::nullopt;
  // Floor comes before truncation so that -0.5 falls in pixel -1, outside the image; truncation
  // alone would move it to pixel 0.
  return Mathz::truncateToInt(std::floor(v));
}

ImageData::Region regionOr(const std::optional<Rectangle>& r, uint32_t w, uint32_t h) {
  return r ? ImageData::regionOf(*r) : ImageData::Region{0, 0, sizeToInt(w), sizeToInt(h)};
}

}  // namespace

Ref<Image> Image::whitePixel;

Image::Image() = default;

Image::Image(double w, double h, uint32_t color, bool) {
  // Only the width decides whether there is a store: a height of 0 still makes one, with no rows.
  if (w == 0 || std::isnan(w)) return;
  setDimensions(wholeSize(w), wholeSize(h));
  data = makeRef<ImageData>(sizeToInt(width), sizeToInt(height));
  // `imageLoaded` is still false here, but with no texture yet the read-back check inside
  // `fillRect` does nothing.
  if (color != 0) fillRect(std::nullopt, color, true);
  imageLoaded = true;
}

// Destruction leaves the GL texture alone; `destroy` is what deletes it.
Image::~Image() = default;

Ref<Image> Image::getWhitePixel() {
  if (!whitePixel) {
    Ref<Image> white = makeRef<Image>(1, 1, 0xFFFFFFFFu);
    // At full alpha, premultiplying leaves white unchanged, so this conversion does not alter the
    // colour.
    white->data->set_premultiplied(true);
    white->premultiplied = true;
    whitePixel = std::move(white);
  }
  return whitePixel;
}

namespace {

// The rows of a box being uploaded, reused from upload to upload (main thread only).
std::vector<uint8_t>& boxScratch() {
  static std::vector<uint8_t> bytes;
  return bytes;
}

}  // namespace

// The next `getWhitePixel` then builds a new image with texture name 0, whose first upload creates
// a texture in the context of that time.
void Image::resetStatics() { whitePixel = nullptr; }
VARNEL_RESET_STATICS(Image::resetStatics);

// --- size, upload, read-back ---

void Image::setDimensions(uint32_t w, uint32_t h) {
  // The early return also keeps the blur targets: raising `filterEntityNeedsResize` for an
  // unchanged size would rebuild them for nothing.
  if (w == width && h == height) return;
  width = w;
  height = h;
  rectangle = Rectangle(0, 0, w, h);
  filterEntityNeedsResize = true;
  dirtyBuffer = true;
}

void Image::clear() {
  if (!imageLoaded) return;
  if (data) std::fill(data->bytes.begin(), data->bytes.end(), uint8_t{0});
  dirtyBuffer = true;
  dirtyRender = true;
}

void Image::markPixelsChanged() {
  dirtyBuffer = true;
  dirtyRender = true;
}

void Image::markRowsChanged(int32_t first, int32_t count) {
  dirtyRender = true;
  addChangedRows(first, count);
}

// The end row is summed in 64 bits, so a large `count` cannot overflow; `addChangedBox` then cuts
// it to the store's rows. A count of 0 or less marks nothing.
void Image::addChangedRows(int32_t first, int32_t count) {
  addChangedBox(0, first, data ? data->width : 0, static_cast<int32_t>(std::clamp<int64_t>(
                                                        static_cast<int64_t>(first) + count, INT32_MIN, INT32_MAX)));
}

void Image::addChangedBox(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  const int32_t columns = data ? data->width : 0;
  left = std::clamp(left, 0, columns);
  // `left` is already within the columns, so the lower bound here never exceeds the upper one, as
  // std::clamp requires. A box with no columns or rows left after clamping changes nothing.
  right = std::clamp(right, left, columns);
  if (right <= left) return;
  const int32_t rows = data ? data->height : 0;
  int32_t begin = std::clamp(top, 0, rows);
  int32_t end = std::clamp(bottom, 0, rows);
  if (end <= begin) return;
  // One column span serves all the row ranges, so it grows to cover each box. Boxes on columns [0,
  // 4) and [10, 12) give [0, 12) for both, which sends some unchanged pixels too.
  changedColumns = changedRows.empty() ? std::pair{left, right}
                                       : std::pair{std::min(changedColumns.first, left),
                                                   std::max(changedColumns.second, right)};
  // Merge with every range it overlaps or touches; the rest keep their order.
  std::vector<std::pair<int32_t, int32_t>> merged;
  merged.reserve(changedRows.size() + 1);
  bool placed = false;
  // The stored ranges are sorted, so one pass is enough. Adding [2, 5) to [0, 2) and [5, 7) first
  // grows to [0, 5), then to [0, 7), leaving a single range. The strict comparisons are what make
  // ranges that merely touch merge.
  for (const auto& r : changedRows) {
    if (r.second < begin) {
      merged.push_back(r);
    } else if (r.first > end) {
      // The first range wholly beyond the new one fixes its place; by then it has absorbed all it
      // overlaps or touches.
      if (!placed) merged.emplace_back(begin, end);
      placed = true;
      merged.push_back(r);
    } else {
      begin = std::min(begin, r.first);
      end = std::max(end, r.second);
    }
  }
  // Reached unplaced when no stored range lies beyond the new one, including when the list was
  // empty.
  if (!placed) merged.emplace_back(begin, end);
  changedRows = std::move(merged);
}

// Takes one of three ways: nothing to do, only the changed rows and columns, or the whole store.
// `dirtyBuffer` outranks `changedRows`, since a whole upload includes them.
void Image::updateTextureBuffer() {
  GLContext* gl = Quorant::gl;
  // Without a context the change waits for one.
  if (!gl) return;
  if (!dirtyBuffer) {
    if (changedRows.empty()) return;
    // The offsets below are computed from the width and height, so a store of another length could
    // be read past its end.
    const bool whole = data && data->bytes.size() == ImageData::byteCount(data->width, data->height);
    if (textureLocation != 0 && whole && !isShaderPass) {
      data->set_premultiplied(premultiplied);
      gl->bindTexture(GL_TEXTURE_2D, textureLocation);
      Renderer::forgetTextureBindings();
      const auto [left, right] = changedColumns;
      for (const auto& [first, end] : changedRows) {
        // Full-width rows lie one after another in the store, so GL can read the range in place
        // from its first row.
        if (left == 0 && right == data->width) {
          gl->texSubImage2D(GL_TEXTURE_2D, 0, 0, first, data->width, end - first, GL_RGBA, GL_UNSIGNED_BYTE,
                            data->bytes.data() + ImageData::byteCount(data->width, first));
          continue;
        }
        // Part of each row: GL ES 2 reads a box only from a store exactly as wide, so its rows are
        // copied together first.
        std::vector<uint8_t>& box = boxScratch();
        // An RGBA pixel takes 4 bytes, so columns [2, 5) give rows of 12 bytes. Such rows always
        // end on a multiple of 4, GL's default unpack alignment, and need no padding.
        const size_t rowBytes = ImageData::byteCount(right - left, 1);
        box.resize(rowBytes * static_cast<size_t>(end - first));
        for (int32_t y = first; y < end; ++y) {
          const uint8_t* row = data->bytes.data() + ImageData::byteCount(data->width, y) + ImageData::byteCount(left, 1);
          std::copy_n(row, rowBytes, box.data() + rowBytes * static_cast<size_t>(y - first));
        }
        gl->texSubImage2D(GL_TEXTURE_2D, 0, left, first, right - left, end - first, GL_RGBA, GL_UNSIGNED_BYTE,
                          box.data());
      }
    }
    changedRows.clear();
    changedColumns = {0, 0};
    return;
  }
  dirtyBuffer = false;
  changedRows.clear();
  changedColumns = {0, 0};
  // Without a store the existing texture stays as it is, which is what a view of a GPU texture
  // needs.
  if (!data) return;
  data->set_premultiplied(premultiplied);
  if (textureLocation != 0) {
    gl->bindTexture(GL_TEXTURE_2D, textureLocation);
  } else {
    textureLocation = gl->genTexture();
    gl->bindTexture(GL_TEXTURE_2D, textureLocation);
    const GLint filter = smoothing ? GL_LINEAR : GL_NEAREST;
    // GL ES 2 samples a texture whose sides are not powers of two as black unless it clamps to the
    // edge and uses no mipmaps; the default wrap and minifying filter break both conditions.
    gl->texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl->texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl->texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    gl->texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  }
  // The bind above replaced whatever a draw left on the active unit.
  Renderer::forgetTextureBindings();
  // A store whose length does not match its size gives a 0 x 0 texture, and none of its bytes are
  // read.
  const bool whole = data->bytes.size() == ImageData::byteCount(data->width, data->height);
  const GLsizei w = whole ? data->width : 0;
  const GLsizei h = whole ? data->height : 0;
  // A render target: storage of the store's size, never the store's bytes. 8-bit, because ES 2
  // cannot render into float textures.
  const bool withBytes = whole && !isShaderPass && w > 0 && h > 0;
  gl->texImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 withBytes ? data->bytes.data() : nullptr);
  // The store goes only after its bytes were really sent. With `imageLoaded` false, a later pixel
  // operation reads them back, which raises `dirtyBuffer`, and the next upload drops the store
  // again.
  if (withBytes && !keepStore) {
    data = nullptr;
    imageLoaded = false;
  }
}

Image& Image::updateImageFromTexture() {
  GLContext* gl = Quorant::gl;
  if (!gl || textureLocation == 0) return *this;
  const GLuint frameBuffer = gl->genFramebuffer();
  gl->bindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
  Renderer::forgetRenderTarget();
  gl->framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textureLocation, 0);
  Ref<ImageData> pixels = makeRef<ImageData>(sizeToInt(width), sizeToInt(height));
  if (!pixels->bytes.empty()) {
    gl->readPixels(0, 0, pixels->width, pixels->height, GL_RGBA, GL_UNSIGNED_BYTE, pixels->bytes.data());
  }
  // Deleting the bound frame buffer leaves the window's bound.
  gl->deleteFramebuffer(frameBuffer);
  // The flag is set directly because the texture's bytes already have this form; converting them
  // would multiply by alpha twice.
  pixels->premultiplied = premultiplied;
  data = std::move(pixels);
  dirtyRender = true;
  // Normally the size is unchanged and this does nothing, so the blur targets survive a read-back.
  setDimensions(static_cast<uint32_t>(data->width), static_cast<uint32_t>(data->height));
  dirtyBuffer = true;
  imageLoaded = true;
  return *this;
}

// An empty shell has no texture to read and keeps a null store, which is why callers still test
// `data` afterwards.
void Image::updateImageIfNotLoaded() {
  if (!imageLoaded && textureLocation != 0) updateImageFromTexture();
}

Image& Image::fromData(Ref<ImageData> store, GLuint texture) {
  data = std::move(store);
  dirtyRender = true;
  setDimensions(data ? static_cast<uint32_t>(std::max(0, data->width)) : 0,
                data ? static_cast<uint32_t>(std::max(0, data->height)) : 0);
  if (texture != 0) {
    textureLocation = texture;
  } else {
    // Needed even after `setDimensions`, which raises the flag only when the size changes: a new
    // store of the same size must be uploaded too.
    dirtyBuffer = true;
  }
  imageLoaded = true;
  return *this;
}

Image& Image::fromGLTexture(uint32_t w, uint32_t h, GLuint texture) {
  setDimensions(w, h);
  textureLocation = texture;
  imageLoaded = false;
  // Must follow `setDimensions`, which may have raised the flag; left up, it would let an older
  // store be uploaded over the texture just adopted.
  dirtyBuffer = false;
  return *this;
}

Image& Image::fromScene(Scene& scene) {
  return fromGLTexture(static_cast<uint32_t>(std::max(0, scene.get_width())),
                       static_cast<uint32_t>(std::max(0, scene.get_height())), scene.get_glTexture());
}

// --- copies ---

Ref<Image> Image::clone(bool flipped, Ref<Image> target) {
  if (!target) target = makeRef<Image>();
  // The only path that needs no GL: the store is duplicated and the target uploads it when first
  // drawn.
  if (textureLocation == 0 && !flipped) {
    target->fromData(data ? data->clone() : nullptr);
    return target;
  }
  // A flipped copy is made by drawing, so an image that has never been uploaded needs its texture
  // first.
  if (textureLocation == 0) updateTextureBuffer();
  Ref<Scene> scene = makeRef<Scene>(1, 1, CameraType::ORTHOGRAPHIC, Color::clear);
  scene->setup2D(sizeToInt(width), sizeToInt(height), Color::clear);
  // The target takes the texture's name before anything is drawn; the render below fills it. The
  // copy has no current store, so its first pixel operation reads it back.
  target->fromGLTexture(width, height, scene->get_glTexture());
  const Ref<Image> self(this);
  if (flipped) {
    scene->draw2DFlipped(self);
  } else {
    scene->draw2D(self);
  }
  scene->render();
  // The scene goes; its texture now belongs to the target.
  return target;
}

Image& Image::copyPixels(Image& source, std::optional<Rectangle> sourceRectangle, std::optional<Point> destination,
                         Image* alphaImage, std::optional<Point> alphaPoint, bool merge) {
  // The copy is done between stores, so each image taking part must have its pixels in memory
  // first.
  updateImageIfNotLoaded();
  source.updateImageIfNotLoaded();
  if (alphaImage) alphaImage->updateImageIfNotLoaded();
  if (data && source.data) {
    const Point to = destination.value_or(Point());
    const Point at = alphaPoint.value_or(Point());
    const ImageData* alpha = alphaImage ? alphaImage->data.get() : nullptr;
    // Points are floored like pixel coordinates: a destination x of -0.5 means column -1, not 0.
    data->copyPixels(*source.data, regionOr(sourceRectangle, source.width, source.height),
                     Mathz::truncateToInt(std::floor(to.x)), Mathz::truncateToInt(std::floor(to.y)), alpha,
                     Mathz::truncateToInt(std::floor(at.x)), Mathz::truncateToInt(std::floor(at.y)), merge);
  }
  dirtyBuffer = true;
  dirtyRender = true;
  return *this;
}

// --- pixels ---

Image& Image::fillRect(std::optional<Rectangle> r, uint32_t color, bool alpha) {
  updateImageIfNotLoaded();
  // Replaces the alpha and keeps the colour: 0x40112233 becomes 0xFF112233.
  if (!alpha) color = (color & 0xFFFFFFu) | 0xFF000000u;
  if (data) data->fillRect(regionOr(r, width, height), color);
  dirtyBuffer = true;
  dirtyRender = true;
  return *this;
}

Image& Image::setPixel(int32_t x, int32_t y, uint32_t color, bool alpha) {
  updateImageIfNotLoaded();
  if (data) {
    if (alpha) {
      data->setPixel32(x, y, color);
    } else {
      data->setPixelColor(x, y, color);
    }
  }
  // Marks the whole texture, but only marks it: many calls in a row cost a single upload at the
  // next `updateTextureBuffer`.
  dirtyBuffer = true;
  dirtyRender = true;
  return *this;
}

uint32_t Image::getPixel32(double x, double y) {
  updateImageIfNotLoaded();
  const std::optional<int32_t> px = pixelIndex(x);
  const std::optional<int32_t> py = pixelIndex(y);
  // A missing store or a coordinate that is not finite reads as 0, the same answer as a point
  // outside.
  if (!data || !px || !py) return 0;
  return data->getPixel32(*px, *py);
}

uint32_t Image::getPixel(double x, double y) { return getPixel32(x, y) & 0xFFFFFFu; }

std::vector<uint8_t> Image::getPixels(std::optional<Rectangle> r) {
  updateImageIfNotLoaded();
  const ImageData::Region region = regionOr(r, width, height);
  // The result keeps the length the caller expects even without a store: a 10 x 2 region gives 80
  // zero bytes.
  if (!data) return std::vector<uint8_t>(ImageData::byteCount(region.width, region.height), 0);
  return data->getPixels(region);
}

Image& Image::setPixels(std::span<const uint8_t> bytes, std::optional<Rectangle> r) {
  if (data) data->setPixels(bytes, regionOr(r, width, height));
  dirtyBuffer = true;
  dirtyRender = true;
  return *this;
}

bool Image::set_premultiplied(bool value) {
  // Without a store only the flag is kept; the next upload converts whatever store exists by then.
  if (data) data->set_premultiplied(value);
  premultiplied = value;
  return value;
}

// --- drawing ---

Ref<Entity> Image::toEntity(std::optional<Rectangle> r, bool centred, bool flipped) {
  const Rectangle clip = r ? *r : Rectangle(0, 0, width, height);
  const double w = clip.get_width();
  const double h = clip.get_height();
  Ref<Entity> entity =
      makeRef<Entity>(std::vector<std::string>{}, Geom::createQuad(w, h), shader::BasicTexture::getShader());
  entity->setTextureBuffer("texture", Ref<Image>(this));
  // Flipped, the rows run upward from the clip's bottom edge.
  std::vector<double> clips =
      flipped ? std::vector<double>{clip.x, clip.y + h, w, -h} : std::vector<double>{clip.x, clip.y, w, h};
  // The clip is a vertex attribute and the quad has six vertices, so its four numbers are needed
  // six times. A flipped clip with y 10 and height 30 starts at 40 with height -30, and so ends at
  // 10.
  Mathz::repeatArray(clips, 6);
  entity->setAttrib("texClip", std::move(clips));
  // The size is that of the whole image, not the clip, as it is at this call; an entity made
  // before a resize keeps the old numbers.
  entity->setUniform("texSize", {static_cast<double>(width), static_cast<double>(height)});
  // The quad is built around the origin, so a 20 x 30 clip moves by (10, 15) to span (0, 0) to
  // (20, 30).
  if (!centred) entity->transform.translate(w / 2, h / 2, 0);
  return entity;
}

void Image::createFilterEntity(const Ref<ShaderProgram>& program, bool secondPass) {
  if (!filterEntity) {
    filterScene = makeRef<Scene>(1, 1, CameraType::ORTHOGRAPHIC, Color::clear);
    filterEntity = makeRef<Entity>(std::vector<std::string>{}, Geom::createQuad(1, 1), program);
    filterEntity->isTransparent = true;
    filterSceneImage = makeRef<Image>();
  }
  // The quad is shared by all blurs of this image, and each may ask for another quality or
  // clamping.
  if (filterEntity->shaderProgram != program) filterEntity->shaderProgram = program;
  if (!filterEntityNeedsResize) {
    // The second target may be missing although the size is unchanged, when an earlier call
    // prepared only one pass.
    if (secondPass && !filterSceneImageSecondPass) filterSceneImageSecondPass = makeRef<Image>(width, height, 0);
    return;
  }
  filterEntityNeedsResize = false;
  filterScene->setup2D(sizeToInt(width), sizeToInt(height), Color::clear);
  // The target is rebuilt at the new size now, so that the first pass's image views the new
  // texture and not the one the rebuild deletes.
  Renderer::activate(*filterScene, true);
  filterSceneImage->fromGLTexture(width, height, filterScene->get_glTexture());
  // A new image, not a resized one: a caller still holding the former result keeps it at its old
  // size.
  if (secondPass) filterSceneImageSecondPass = makeRef<Image>(width, height, 0);
  // The unit quad spans -0.5 to 0.5; the shift makes that 0 to 1 and the scale stretches it over
  // the target. At 200 x 100 the corner (0.5, 0.5) goes to (1, 1) and then to (200, 100).
  filterEntity->transform.reset().translate(0.5, 0.5, 0).scale(width, height, 1);
}

Ref<Image> Image::blurFilter(double xRadius, double yRadius, std::optional<shader::Quality> quality, bool clamp) {
  createFilterEntity(shader::BlurFilter::getShader(quality, clamp), true);
  Entity& quad = *filterEntity;
  quad.setUniform("texSize", {static_cast<double>(width), static_cast<double>(height)});
  // Set at each call, because the second pass leaves the quad pointing at `filterSceneImage`.
  quad.setTextureBuffer("texture", Ref<Image>(this));

  // Horizontal, into the first target (the scene's own texture). The program sums the taps across
  // each step as the image's own sampling mixes them.
  quad.setUniform("blur", {xRadius, 0.5});
  quad.setUniform("linear", smoothing ? 1.0 : 0.0);
  filterScene->clear();
  filterScene->draw(filterEntity, true);

  // Vertical, from the first target into the second. The first pass turned the rows over; this
  // one, with the quad mirrored, keeps them as they are.
  filterSceneImageSecondPass->updateTextureBuffer();
  // The second pass reads the first target, so it must draw elsewhere: GL leaves the result
  // undefined when a texture is read while being rendered to.
  filterScene->set_glTexture(filterSceneImageSecondPass->textureLocation);
  quad.setTextureBuffer("texture", filterSceneImage);
  quad.setUniform("blur", {0.5, yRadius});
  quad.setUniform("linear", filterSceneImage->smoothing ? 1.0 : 0.0);
  filterScene->clear();
  // Mirroring reverses the winding of the quad's triangles, so with culling on they could be
  // dropped as back faces.
  filterScene->set_cull(false);
  // Maps y to height - y, so the mirrored quad covers the same area: at height 100, 0 and 100
  // change places.
  quad.transform.scale(1, -1, 1).translate(0, height, 0);
  filterScene->draw(filterEntity, true);
  filterScene->set_cull(true);
  // The same mirror applied twice cancels out, since height - (height - y) is y; the next blur's
  // first pass finds the quad upright.
  quad.transform.scale(1, -1, 1).translate(0, height, 0);

  filterSceneImage->updateTextureBuffer();
  // Points the scene back at its first target; otherwise the next blur's first pass would draw
  // into the result image.
  filterScene->set_glTexture(filterSceneImage->textureLocation);
  // The result lives in its texture; its pixels are read back when asked for. The blank store
  // that made the texture is never read again.
  filterSceneImageSecondPass->imageLoaded = false;
  filterSceneImageSecondPass->data = nullptr;
  // Repeated blurs at one size return this same image with new contents, so a caller who wants to
  // keep a result must `clone` it.
  return filterSceneImageSecondPass;
}

void Image::destroy() {
  if (textureLocation != 0) {
    // Without a context nothing can be deleted, but the name is still cleared. A second call finds
    // 0 and skips this step.
    if (GLContext* gl = Quorant::gl) {
      gl->deleteTexture(textureLocation);
      Renderer::forgetTextureBindings();
    }
    // A deleted name may be handed out again: the image must not keep showing it.
    textureLocation = 0;
  }
  if (filterSceneImage) filterSceneImage->destroy();
  if (filterSceneImageSecondPass) filterSceneImageSecondPass->destroy();
}

}  // namespace quorant
