// The engine's one door to OpenGL ES 2.0: `Quorant::gl`. Every GL call of the engine goes
// through an object of this class, which calls the ES 2.0 functions of the window's context and
// nothing else.
//
// Methods carry the GL function's name without its "gl" prefix and take the same arguments;
// where GL writes through a pointer, the method returns the value. Types and constants are
// GL's own (GLuint, GL_TRIANGLES ...). A method is added here for each call the engine needs.
#pragma once

#include <cstdint>
#include <string>

#include "platform/GL.hpp"

namespace quorant {

class GLContext {
 public:
  explicit GLContext(const platform::GLApi& api) : gl_(api) {}

  void clearColor(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha) { gl_.clearColor(red, green, blue, alpha); }
  void clear(GLbitfield mask) { gl_.clear(mask); }
  void viewport(GLint x, GLint y, GLsizei width, GLsizei height) { gl_.viewport(x, y, width, height); }
  void readPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void* pixels) {
    gl_.readPixels(x, y, width, height, format, type, pixels);
  }
  GLenum getError() { return gl_.getError(); }
  // "" when GL has no such string.
  std::string getString(GLenum name);

 private:
  const platform::GLApi& gl_;
};

}  // namespace quorant
