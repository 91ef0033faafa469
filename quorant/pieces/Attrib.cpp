#include "quorant/pieces/Attrib.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "quorant/Quorant.hpp"
#include "quorant/Renderer.hpp"
#include "quorant/ShaderProgram.hpp"
#include "quorant/Text.hpp"
#include "quorant/Trace.hpp"

namespace quorant::pieces {

namespace {

// Conversion buffers, reused from upload to upload (main thread only).
std::vector<float>& attribFloatScratch() {
  static std::vector<float> v;
  return v;
}
std::vector<uint16_t>& attribShortScratch() {
  static std::vector<uint16_t> v;
  return v;
}

// Truncated toward zero and held to 0..65535, so that a bad value can never wrap onto another
// vertex (a not-a-number fails `v > 0` and is held to 0). Without branches, so that the compiler
// converts several at a time: a batch of thousands of quads sends its indices every frame.
uint16_t toUint16(double v) {
  const double held = v > 0 ? (v < 65535 ? v : 65535) : 0;
  return static_cast<uint16_t>(static_cast<int32_t>(held));
}

// The doubles of an upload as floats: a pool of thousands of quads sends hundreds of thousands of
// values a frame. Where the processor has AVX (chosen when the program starts) four go in one
// instruction, where SSE2 converts two.
#if defined(__x86_64__) && defined(__GNUC__)
[[gnu::target_clones("avx", "default")]]
#endif
void toFloats(const double* in, size_t n, float* out) {
  for (size_t i = 0; i < n; ++i) out[i] = static_cast<float>(in[i]);
}

int32_t clampToInt(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

}  // namespace

Attrib::Attrib(std::string n, std::string t) : name(std::move(n)), type(std::move(t)) {}

Attrib::~Attrib() {
  if (buffer_ != 0 && Quorant::gl) {
    Renderer::bufferDeleted(buffer_);
    Quorant::gl->deleteBuffer(buffer_);
  }
}

Ref<Attrib> Attrib::createForShader(const std::string& name, const ShaderProgram& program, const std::string& type,
                                    int32_t count, int32_t stride, int32_t offset) {
  Ref<Attrib> a = makeRef<Attrib>(name, type);
  a->location = Quorant::gl ? Quorant::gl->getAttribLocation(program.program, name) : -1;
  if (a->location == -1) trace(cat("Warning! Attribute '", name, "' couldn't be found in shader!"));
  a->dataCount = count;
  a->dataStride = stride;
  a->dataOffset = offset;
  return a;
}

void Attrib::setValue(std::vector<double> v, bool all, int32_t start, int32_t length) {
  value = std::move(v);
  setDirty(all, start, length);
}

void Attrib::setDirty(bool all, int32_t start, int32_t length) {
  ++marks;
  const int32_t end = clampToInt(static_cast<int64_t>(start) + length);
  if (!dirtyBuffer) {
    dirtyBuffer = true;
    if (all) {
      dirtyLength = true;
    } else {
      dirtyLength = false;
      dirtyStart = start;
      dirtyEnd = end;
    }
    return;
  }
  // The whole array is pending already, as a replacement or an in-place rewrite.
  if (dirtyStart == -1) return;
  if (all) {
    dirtyLength = true;
  } else if (!dirtyLength) {
    dirtyStart = std::min(start, dirtyStart);
    dirtyEnd = std::max(dirtyEnd, end);
  }
}

bool Attrib::elementType(Element& out) const {
  if (type == "float") {
    out = Element::FLOAT;
    return true;
  }
  if (type == "uint") {
    out = Element::UINT16;
    return true;
  }
  return false;
}

void Attrib::upload(GLenum target, Element element) {
  GLContext* gl = Quorant::gl;
  if (!gl) return;
  if (buffer_ == 0) buffer_ = gl->genBuffer();
  Renderer::bindBuffer(target, buffer_);
  if (!dirtyBuffer) return;
  dirtyBuffer = false;

  // The range to send: everything for a replacement or an in-place rewrite, else the marked
  // elements that exist.
  size_t first = 0;
  size_t last = value.size();
  bool replace = dirtyLength;
  if (!replace && dirtyStart != -1) {
    first = static_cast<size_t>(std::max(0, dirtyStart));
    last = std::min(value.size(), static_cast<size_t>(std::max(0, dirtyEnd)));
    if (first >= last) return;
  }
  // A rewrite that reaches past the buffer's storage cannot be sent in place (GL refuses it and
  // the new values would be lost): the buffer is replaced instead.
  if (!replace && last > uploaded_) replace = true;
  if (replace) {
    first = 0;
    last = value.size();
  }

  const size_t n = last - first;
  const void* bytes;
  size_t elementSize;
  if (element == Element::FLOAT) {
    // The scratch only grows: shrinking it and growing it back for the next attribute would
    // clear the new part each time, only to overwrite it.
    std::vector<float>& f = attribFloatScratch();
    if (f.size() < n) f.resize(n);
    toFloats(value.data() + first, n, f.data());
    bytes = f.data();
    elementSize = sizeof(float);
  } else {
    std::vector<uint16_t>& s = attribShortScratch();
    if (s.size() < n) s.resize(n);
    for (size_t i = 0; i < n; ++i) s[i] = toUint16(value[first + i]);
    bytes = s.data();
    elementSize = sizeof(uint16_t);
  }
  if (replace) {
    gl->bufferData(target, static_cast<GLsizeiptr>(n * elementSize), bytes, GL_STATIC_DRAW);
    uploaded_ = n;
  } else {
    gl->bufferSubData(target, static_cast<GLintptr>(first * elementSize), static_cast<GLsizeiptr>(n * elementSize),
                      bytes);
  }
}

void Attrib::pointAtArrayBuffer() const {
  GLContext* gl = Quorant::gl;
  Element element;
  if (!gl || location < 0 || !elementType(element)) return;
  const GLsizei size = element == Element::FLOAT ? 4 : 2;
  gl->vertexAttribPointer(static_cast<GLuint>(location), dataCount,
                          element == Element::FLOAT ? GL_FLOAT : GL_UNSIGNED_SHORT, GL_FALSE, dataStride * size,
                          static_cast<GLsizeiptr>(dataOffset) * size);
}

}  // namespace quorant::pieces
