// One vertex attribute, or the index list, of something that is drawn: an array of numbers,
// the GL buffer that holds its uploaded copy, and which part of the array changed since the last
// upload.
//
// The class serves two roles. A declaration record, held by a shader program, names one
// attribute of the linked program with its GL location and layout (components, stride and
// offset in elements, element type "float" or "uint"). A data record, held by an entity or a
// mesh, carries the values and the buffer; it is what callers change between draws. At a draw
// the entity pairs the two by name, sends the data record's pending range and points the
// declared location at its buffer.
//
// Marks merge by widening, so many small changes in one frame become one upload; only a
// whole-array mark replaces the buffer's storage.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/GL.hpp"
#include "quorant/Dyn.hpp"

namespace quorant {
class ShaderProgram;
}

namespace quorant::pieces {

class Attrib : public Object {
 public:
  // How values go to GL: 32-bit floats, or 16-bit unsigned integers (the index list and "uint"
  // attributes).
  enum class Element : uint8_t { FLOAT, UINT16 };

  std::string name;
  std::vector<double> value;
  // "float" or "uint" in a declaration record; a descriptive name ("float3") in a data record.
  std::string type;
  // An upload is pending.
  bool dirtyBuffer = true;
  // The pending upload replaces the whole buffer.
  bool dirtyLength = true;
  // The pending range [dirtyStart, dirtyEnd) in elements; -1 for the whole array.
  int32_t dirtyStart = -1;
  int32_t dirtyEnd = -1;
  // Counts the marks: a reader that keeps something worked out from the values (a pool's extent)
  // knows them unchanged while the count is.
  uint32_t marks = 0;
  // GL attribute location of a declaration record; -1 when the program has none of that name.
  int32_t location = -1;
  // Components per vertex, first component and distance between vertices, in elements.
  int32_t dataCount = 3;
  int32_t dataOffset = 0;
  int32_t dataStride = 0;

  // A data record: empty value, whole upload pending.
  Attrib(std::string name, std::string type);
  ~Attrib() override;

  // A declaration record of `program`, with its location looked up.
  static Ref<Attrib> createForShader(const std::string& name, const ShaderProgram& program, const std::string& type,
                                     int32_t count = 3, int32_t stride = 0, int32_t offset = 0);

  // The array itself: callers that write into it call `setDirty` afterwards.
  std::vector<double>& getValue() { return value; }
  // Replaces the array and marks the whole array, or [start, start + length), for upload.
  void setValue(std::vector<double> v, bool all = true, int32_t start = -1, int32_t length = -1);
  // Marks for upload: `all` replaces the buffer; without it and without a start the whole array
  // is rewritten in place; with a start only that range is sent.
  void setDirty(bool all = true, int32_t start = -1, int32_t length = -1);

  // The GL buffer; 0 until the first upload makes it.
  GLuint get_buffer() const { return buffer_; }
  // Binds the buffer to `target` and sends what is pending, converted to `element`.
  void upload(GLenum target, Element element);
  // For a declaration record: points its location, with this record's layout, at the buffer
  // bound to GL_ARRAY_BUFFER (the data record's, uploaded just before). Nothing for location -1,
  // which GL refuses.
  void pointAtArrayBuffer() const;
  // The element type a declaration record asks for; false for a type no draw understands.
  bool elementType(Element& out) const;

 private:
  GLuint buffer_ = 0;
  // Elements the buffer's storage holds since the last replacement.
  size_t uploaded_ = 0;
};

}  // namespace quorant::pieces
