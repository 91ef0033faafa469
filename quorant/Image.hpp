// The engine's texture: a pixel store in memory (`ImageData`) paired with one GL texture, kept
// in step lazily. A change of pixels only marks the texture for upload; the texture is uploaded
// when a draw binds it, at most once per change. An image that lives on the GPU only (a view of
// a scene's target, a copy made by drawing, a blur) reads its pixels back the first time a pixel
// operation needs them; an image whose store is current never reads from the GPU.
//
// Rows keep the store's order: a decoded file's top row comes first, and texture row 0 is the
// store's first row. A scene's image holds the rows as GL reads them, bottom row first.
//
// Colours given to and returned by the pixel operations are 0xAARRGGBB with straight alpha
// (`ImageData` has the arithmetic). The texture receives premultiplied alpha: every upload
// first converts the store to `premultiplied`.
//
// States: an empty shell (no store, no texture); in memory (`imageLoaded`, the texture absent
// or behind while `dirtyBuffer`); on the GPU only (a texture, `imageLoaded` false); both.
//
// Making an image from pixels in memory (the constructor, `fromData`) touches no GL and no
// shared state, so decoded images can be made on a worker thread; everything that uploads,
// reads back or draws runs on the main thread, which owns the GL context.
//
// Images live in `Ref`s (`makeRef<Image>`): `toEntity`, `clone` and `blurFilter` hand the image
// itself to the entities that draw it.
//
// Whatever binds GL state outside a draw tells the renderer: an upload binds a texture on the
// active unit (`Renderer::forgetTextureBindings`), a read-back through a frame buffer of its own
// changes the render target (`Renderer::forgetRenderTarget`).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/GL.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/ImageData.hpp"
#include "quorant/Point.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/shader/Quality.hpp"

namespace quorant {

class Entity;
class Scene;
class ShaderProgram;

class Image : public Object {
 public:
  // The texture receives premultiplied alpha. Change it with `set_premultiplied`, which also
  // converts the store.
  bool premultiplied = true;
  // The pixel store; null until the image has pixels in memory.
  Ref<ImageData> data;
  // `data` holds the image's current pixels.
  bool imageLoaded = false;
  // 0 until the first upload creates it or one is handed in.
  GLuint textureLocation = 0;
  // The texture must be uploaded from `data` before its next use.
  bool dirtyBuffer = true;
  // The pixels changed since a draw last bound the image.
  bool dirtyRender = true;
  // False for an image that is only ever drawn: once an upload has put the whole store into the
  // texture, the store goes and the image lives on the GPU only (the pixel operations read it
  // back if they are ever asked). Saves holding every large picture twice.
  bool keepStore = true;
  // Rows of the store changed since the last upload, as sorted ranges [first, end) that neither
  // overlap nor touch: an image whose texture exists uploads only these rows (whole rows, as
  // GL ES 2 cannot upload part of a row from a wider store). Emptied by every upload.
  std::vector<std::pair<int32_t, int32_t>> changedRows;
  // The columns [first, end) of those rows that changed: all of them once whole rows are marked,
  // only part of each when every mark was a box (`addChangedBox`). An upload sends only these
  // columns of the changed rows.
  std::pair<int32_t, int32_t> changedColumns{0, 0};
  uint32_t width = 0;
  uint32_t height = 0;
  bool isCubemap = false;
  // (0, 0, width, height).
  Rectangle rectangle;
  // Linear filters instead of nearest; read when the texture is created.
  bool smoothing = false;
  // The texture is an empty render target of the store's size (8-bit RGBA: GL ES 2 cannot render
  // to float textures) and never receives the store.
  bool isShaderPass = false;
  // The blur's quad, scene and targets, made at the first blur and refitted after a resize.
  Ref<Entity> filterEntity;
  Ref<Scene> filterScene;
  Ref<Image> filterSceneImage;
  Ref<Image> filterSceneImageSecondPass;
  bool filterEntityNeedsResize = true;

  // The shared 1 x 1 opaque white image, made on first request (main thread).
  static Ref<Image> whitePixel;
  static Ref<Image> getWhitePixel();
  // Drops the white pixel (its texture belongs to the GL context that made it).
  static void resetStatics();

  // An empty shell, for `fromData`, `fromGLTexture` or `fromScene` to fill.
  Image();
  // A transparent black store of the absolute whole parts of the sizes, filled with the colour
  // when it is not 0; a width of 0 gives an empty shell. The flag has no effect.
  explicit Image(double width, double height = 0, uint32_t color = 0, bool unused = false);
  ~Image() override;

  // Sets the size and `rectangle`; the same size changes nothing. The store keeps its size.
  virtual void setDimensions(uint32_t w = 0, uint32_t h = 0);
  // Fills the store with transparent black; nothing for an image on the GPU only.
  virtual void clear();
  // The store's pixels changed: the whole texture is uploaded before the next draw.
  void markPixelsChanged();
  // Only rows `first` to first + count - 1 of the store changed: a texture that exists takes
  // just those rows at its next upload (a texture not made yet takes the whole store).
  void markRowsChanged(int32_t first, int32_t count);
  // Uploads the store when `dirtyBuffer` is set, creating the texture on first use, or else the
  // changed rows. Without a store there is nothing to upload.
  virtual void updateTextureBuffer();
  GLuint getTextureBuffer() {
    updateTextureBuffer();
    return textureLocation;
  }

  // Adopts `store` as the pixel store; with a texture (not 0) the image keeps that texture.
  Image& fromData(Ref<ImageData> store, GLuint texture = 0);
  // Becomes a view of a texture that lives on the GPU only.
  Image& fromGLTexture(uint32_t w, uint32_t h, GLuint texture);
  Image& fromScene(Scene& scene);
  // Reads the texture back into a new store through a frame buffer of its own; the next draw
  // uploads the read pixels into the same texture.
  Image& updateImageFromTexture();
  // Reads back when the pixels live on the GPU only.
  void updateImageIfNotLoaded();

  // A copy into `target` (none: a new image). An image without a texture copies its store;
  // otherwise (and always when flipped) the copy is drawn on the GPU, flipped with the rows in
  // the opposite order. The target keeps its own premultiplied, smoothing and shader-pass flags.
  Ref<Image> clone(bool flipped = false, Ref<Image> target = nullptr);
  // Copies the source's rectangle (none: all of it) to the point (none: 0, 0); see `ImageData`.
  Image& copyPixels(Image& source, std::optional<Rectangle> sourceRectangle = std::nullopt,
                    std::optional<Point> destination = std::nullopt, Image* alphaImage = nullptr,
                    std::optional<Point> alphaPoint = std::nullopt, bool merge = true);
  // The rectangle (none: the whole image); with `alpha` false the colour is made opaque.
  Image& fillRect(std::optional<Rectangle> rectangle, uint32_t color, bool alpha = true);
  // With `alpha` false the pixel keeps its alpha and takes only the colour's red, green, blue.
  Image& setPixel(int32_t x, int32_t y, uint32_t color, bool alpha = true);
  // The pixel at (floor x, floor y): 0x00RRGGBB, and 0xAARRGGBB; 0 outside.
  uint32_t getPixel(double x, double y);
  uint32_t getPixel32(double x, double y);
  // 4 bytes per pixel, A R G B, straight alpha, rows in the store's order.
  std::vector<uint8_t> getPixels(std::optional<Rectangle> rectangle = std::nullopt);
  Image& setPixels(std::span<const uint8_t> bytes, std::optional<Rectangle> rectangle = std::nullopt);

  // A textured quad that shows the rectangle (none: the whole image), from (0, 0) to its size,
  // or around the origin when centred; flipped reads the rows bottom to top.
  Ref<Entity> toEntity(std::optional<Rectangle> rectangle = std::nullopt, bool centred = false, bool flipped = false);
  // A two-pass GPU blur (horizontal, then vertical) into the image's filter targets; returns the
  // target that holds the result, on the GPU only, its rows in the opposite order (a blurred
  // scene view shows upright through `toEntity`). The image itself is unchanged. Repeated blurs
  // reuse the targets; a size change makes a new result image.
  Ref<Image> blurFilter(double xRadius, double yRadius, std::optional<shader::Quality> quality = std::nullopt,
                        bool clamp = true);
  // Prepares the filter quad (with this program), scene and targets for the current size.
  void createFilterEntity(const Ref<ShaderProgram>& program, bool secondPass = false);

  // Converts the store and stores the flag.
  bool set_premultiplied(bool value);
  // Deletes the texture and those of the filter targets. The image is not drawn afterwards.
  void destroy();

 protected:
  // `markRowsChanged` without the render flag: the rows join `changedRows`, merged with those
  // they overlap or touch.
  void addChangedRows(int32_t first, int32_t count);
  // Only columns left to right - 1 of rows top to bottom - 1 changed: the rows join
  // `changedRows` and the columns `changedColumns`.
  void addChangedBox(int32_t left, int32_t top, int32_t right, int32_t bottom);
};

}  // namespace quorant
