// An OpenGL ES 2 table that writes down every call instead of drawing, for tests of code that
// talks to GL without a window.
//
// Each call becomes one line, "glName(arg, arg, ...)", with numbers as numbers and pointers as
// "ptr" or "null"; float arrays handed to uniforms are written out in brackets. Objects get
// names counting up from 1 ("glGenBuffers(1) = 3"), shaders compile and programs link unless a
// test says otherwise, and uniform and attribute locations are handed out per name, counting
// up from 0, except for names a test declares missing (-1).
//
// `GLTestContext` puts such a table behind `Quorant::gl` for the life of a test and resets the
// renderer's state before and after.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GL.hpp"
#include "quorant/GLContext.hpp"

namespace varnel_test {

class RecordingGL {
 public:
  RecordingGL();
  ~RecordingGL();
  RecordingGL(const RecordingGL&) = delete;
  RecordingGL& operator=(const RecordingGL&) = delete;

  const platform::GLApi& api() const { return api_; }

  std::vector<std::string> calls;
  // Shader behaviour.
  bool compiles = true;
  bool links = true;
  std::string infoLog = "0:1(1): error: syntax error";
  // Every source handed to glShaderSource, in order.
  std::vector<std::string> sources;
  // Names that the linked program does not have.
  std::set<std::string> missingNames;
  std::map<std::string, int32_t> uniformLocations;
  std::map<std::string, int32_t> attribLocations;
  // The bytes of the latest glBufferData or glBufferSubData, and of the latest glTexImage2D or
  // glTexSubImage2D.
  std::vector<uint8_t> lastBufferBytes;
  std::vector<uint8_t> lastTextureBytes;
  uint32_t nextName = 1;

  // The calls so far, and forgets them.
  std::vector<std::string> take();
  // The calls whose line starts with `prefix` ("glDrawElements", "glBindTexture(3553").
  std::vector<std::string> matching(std::string_view prefix) const;
  size_t count(std::string_view prefix) const { return matching(prefix).size(); }

  // The one that records at the moment (the newest alive).
  static RecordingGL* current;

 private:
  platform::GLApi api_;
  RecordingGL* previous_ = nullptr;
};

// A recording GL behind `Quorant::gl`, with the renderer reset before and after.
class GLTestContext {
 public:
  GLTestContext();
  ~GLTestContext();
  GLTestContext(const GLTestContext&) = delete;
  GLTestContext& operator=(const GLTestContext&) = delete;

  RecordingGL gl;
  quorant::GLContext context{gl.api()};

 private:
  quorant::GLContext* previous_;
};

}  // namespace varnel_test
