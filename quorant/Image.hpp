// The engine's texture: a pixel store in memory paired with one GL texture, kept in step
// lazily. A change of pixels only marks the texture for upload; the texture is uploaded when a
// draw binds it.
//
// For now the image holds what drawing and reading scenes back need: the store, the texture,
// the dirty flags and the upload. Pixel operations, copies, blurs and quads of their own come
// with the rest of the image classes.
//
// Whatever binds GL state outside a draw tells the renderer: an upload binds a texture on the
// active unit (`Renderer::forgetTextureBindings`), a read-back through a frame buffer of its own
// changes the render target (`Renderer::forgetRenderTarget`).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/GL.hpp"
#include "quorant/Dyn.hpp"

namespace quorant {

class Scene;

// A block of pixels: 4 bytes per pixel (R, G, B, A), `width` x `height` x 4 bytes, row after
// row. `premultiplied` says whether the colour bytes are already multiplied by alpha.
class ImageData : public HeapObject {
 public:
  ImageData() = default;
  ImageData(int32_t w, int32_t h) : width(w), height(h), bytes(byteCount(w, h), 0) {}

  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> bytes;
  bool premultiplied = false;

  // Converts the bytes between straight and premultiplied alpha; nothing when already so.
  void set_premultiplied(bool value);

  static size_t byteCount(int32_t w, int32_t h) {
    return w > 0 && h > 0 ? static_cast<size_t>(w) * static_cast<size_t>(h) * 4 : 0;
  }
};

class Image : public Object {
 public:
  // The texture receives premultiplied alpha: every upload first converts the store.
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
  uint32_t width = 0;
  uint32_t height = 0;
  bool isCubemap = false;
  // Linear filters instead of nearest; read when the texture is created.
  bool smoothing = false;

  // An empty shell, for `fromData`, `fromGLTexture` or `fromScene` to fill.
  Image() = default;
  // A transparent black store of that size (the absolute whole parts of the numbers); a width
  // of 0 gives an empty shell.
  Image(double width, double height);

  virtual void setDimensions(uint32_t w = 0, uint32_t h = 0);
  // Uploads the store when `dirtyBuffer` is set, creating the texture on first use.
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
};

}  // namespace quorant
