#include "quorant/Image.hpp"

#include <cmath>

#include "quorant/Quorant.hpp"
#include "quorant/Renderer.hpp"
#include "quorant/Scene.hpp"

namespace quorant {

void ImageData::set_premultiplied(bool value) {
  if (value == premultiplied) return;
  premultiplied = value;
  for (size_t i = 0; i + 3 < bytes.size(); i += 4) {
    const unsigned a = bytes[i + 3];
    for (size_t c = 0; c < 3; ++c) {
      unsigned v = bytes[i + c];
      if (value) {
        v = (v * a + 127) / 255;
      } else if (a > 0) {
        v = std::min(255u, (v * 255 + a / 2) / a);
      }
      bytes[i + c] = static_cast<uint8_t>(v);
    }
  }
}

Image::Image(double w, double h) {
  if (w == 0 || std::isnan(w)) return;
  const auto whole = [](double v) { return std::isnan(v) ? 0u : static_cast<uint32_t>(std::min(std::fabs(v), 4e9)); };
  setDimensions(whole(w), whole(h));
  data = makeRef<ImageData>(static_cast<int32_t>(width), static_cast<int32_t>(height));
  imageLoaded = true;
}

void Image::setDimensions(uint32_t w, uint32_t h) {
  if (w == width && h == height) return;
  width = w;
  height = h;
  dirtyBuffer = true;
}

void Image::updateTextureBuffer() {
  if (!dirtyBuffer) return;
  dirtyBuffer = false;
  GLContext* gl = Quorant::gl;
  if (!data || !gl) return;
  data->set_premultiplied(premultiplied);
  if (textureLocation != 0) {
    gl->bindTexture(GL_TEXTURE_2D, textureLocation);
  } else {
    textureLocation = gl->genTexture();
    gl->bindTexture(GL_TEXTURE_2D, textureLocation);
    const GLint filter = smoothing ? GL_LINEAR : GL_NEAREST;
    gl->texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl->texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl->texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    gl->texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  }
  // The bind above replaced whatever a draw left on the active unit.
  Renderer::forgetTextureBindings();
  const bool whole = data->bytes.size() == ImageData::byteCount(data->width, data->height);
  gl->texImage2D(GL_TEXTURE_2D, 0, GL_RGBA, whole ? data->width : 0, whole ? data->height : 0, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, whole ? data->bytes.data() : nullptr);
}

Image& Image::fromData(Ref<ImageData> store, GLuint texture) {
  data = std::move(store);
  dirtyRender = true;
  setDimensions(data ? static_cast<uint32_t>(std::max(0, data->width)) : 0,
                data ? static_cast<uint32_t>(std::max(0, data->height)) : 0);
  if (texture != 0) {
    textureLocation = texture;
  } else {
    dirtyBuffer = true;
  }
  imageLoaded = true;
  return *this;
}

Image& Image::fromGLTexture(uint32_t w, uint32_t h, GLuint texture) {
  setDimensions(w, h);
  textureLocation = texture;
  imageLoaded = false;
  dirtyBuffer = false;
  return *this;
}

Image& Image::fromScene(Scene& scene) {
  setDimensions(static_cast<uint32_t>(std::max(0, scene.get_width())),
                static_cast<uint32_t>(std::max(0, scene.get_height())));
  textureLocation = scene.get_glTexture();
  imageLoaded = false;
  dirtyBuffer = false;
  return *this;
}

}  // namespace quorant
