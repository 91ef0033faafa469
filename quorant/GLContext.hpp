// The engine's one door to OpenGL ES 2.0: `Quorant::gl`. Every GL call of the engine goes
// through an object of this class, which calls the ES 2.0 functions of the window's context and
// nothing else.
//
// Methods carry the GL function's name without its "gl" prefix and take the same arguments;
// where GL writes through a pointer, the method returns the value (the `gen*` and `delete*`
// methods make and drop one object). Types and constants are GL's own (GLuint, GL_TRIANGLES ...).
// A method is added here for each call the engine needs.
//
// Every call is counted by kind, so tests and benchmarks can see how many draws, state changes
// and uploads a frame costs. Counting is one increment per call.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/GL.hpp"

namespace quorant {

// X(kind, GL function name, group) for every call the engine makes.
#define QUORANT_GL_CALLS(X)                                           \
  X(ACTIVE_TEXTURE, "glActiveTexture", STATE)                         \
  X(ATTACH_SHADER, "glAttachShader", OTHER)                           \
  X(BIND_BUFFER, "glBindBuffer", STATE)                               \
  X(BIND_FRAMEBUFFER, "glBindFramebuffer", STATE)                     \
  X(BIND_RENDERBUFFER, "glBindRenderbuffer", STATE)                   \
  X(BIND_TEXTURE, "glBindTexture", STATE)                             \
  X(BLEND_FUNC, "glBlendFunc", STATE)                                 \
  X(BLEND_FUNC_SEPARATE, "glBlendFuncSeparate", STATE)                \
  X(BUFFER_DATA, "glBufferData", UPLOAD)                              \
  X(BUFFER_SUB_DATA, "glBufferSubData", UPLOAD)                       \
  X(CLEAR, "glClear", OTHER)                                          \
  X(CLEAR_COLOR, "glClearColor", STATE)                               \
  X(COMPILE_SHADER, "glCompileShader", OTHER)                         \
  X(CREATE_PROGRAM, "glCreateProgram", OTHER)                         \
  X(CREATE_SHADER, "glCreateShader", OTHER)                           \
  X(CULL_FACE, "glCullFace", STATE)                                   \
  X(DELETE_BUFFERS, "glDeleteBuffers", OTHER)                         \
  X(DELETE_FRAMEBUFFERS, "glDeleteFramebuffers", OTHER)               \
  X(DELETE_RENDERBUFFERS, "glDeleteRenderbuffers", OTHER)             \
  X(DELETE_TEXTURES, "glDeleteTextures", OTHER)                       \
  X(DEPTH_FUNC, "glDepthFunc", STATE)                                 \
  X(DEPTH_MASK, "glDepthMask", STATE)                                 \
  X(DISABLE, "glDisable", STATE)                                      \
  X(DISABLE_VERTEX_ATTRIB_ARRAY, "glDisableVertexAttribArray", STATE) \
  X(DRAW_ARRAYS, "glDrawArrays", DRAW)                                \
  X(DRAW_ELEMENTS, "glDrawElements", DRAW)                            \
  X(ENABLE, "glEnable", STATE)                                        \
  X(ENABLE_VERTEX_ATTRIB_ARRAY, "glEnableVertexAttribArray", STATE)   \
  X(FINISH, "glFinish", OTHER)                                        \
  X(FLUSH, "glFlush", OTHER)                                          \
  X(FRAMEBUFFER_RENDERBUFFER, "glFramebufferRenderbuffer", OTHER)     \
  X(FRAMEBUFFER_TEXTURE_2D, "glFramebufferTexture2D", OTHER)          \
  X(GEN_BUFFERS, "glGenBuffers", OTHER)                               \
  X(GEN_FRAMEBUFFERS, "glGenFramebuffers", OTHER)                     \
  X(GEN_RENDERBUFFERS, "glGenRenderbuffers", OTHER)                   \
  X(GEN_TEXTURES, "glGenTextures", OTHER)                             \
  X(GET_ATTRIB_LOCATION, "glGetAttribLocation", OTHER)                \
  X(GET_ERROR, "glGetError", OTHER)                                   \
  X(GET_INTEGERV, "glGetIntegerv", OTHER)                             \
  X(GET_PROGRAM_INFO_LOG, "glGetProgramInfoLog", OTHER)               \
  X(GET_PROGRAMIV, "glGetProgramiv", OTHER)                           \
  X(GET_SHADER_INFO_LOG, "glGetShaderInfoLog", OTHER)                 \
  X(GET_SHADERIV, "glGetShaderiv", OTHER)                             \
  X(GET_STRING, "glGetString", OTHER)                                 \
  X(GET_UNIFORM_LOCATION, "glGetUniformLocation", OTHER)              \
  X(LINK_PROGRAM, "glLinkProgram", OTHER)                             \
  X(PIXEL_STOREI, "glPixelStorei", STATE)                             \
  X(READ_PIXELS, "glReadPixels", OTHER)                               \
  X(RENDERBUFFER_STORAGE, "glRenderbufferStorage", OTHER)             \
  X(SCISSOR, "glScissor", STATE)                                      \
  X(SHADER_SOURCE, "glShaderSource", OTHER)                           \
  X(TEX_IMAGE_2D, "glTexImage2D", UPLOAD)                             \
  X(TEX_PARAMETERI, "glTexParameteri", OTHER)                         \
  X(TEX_SUB_IMAGE_2D, "glTexSubImage2D", UPLOAD)                      \
  X(UNIFORM_1F, "glUniform1f", UPLOAD)                                \
  X(UNIFORM_1I, "glUniform1i", UPLOAD)                                \
  X(UNIFORM_2FV, "glUniform2fv", UPLOAD)                              \
  X(UNIFORM_3FV, "glUniform3fv", UPLOAD)                              \
  X(UNIFORM_4FV, "glUniform4fv", UPLOAD)                              \
  X(UNIFORM_MATRIX_4FV, "glUniformMatrix4fv", UPLOAD)                 \
  X(USE_PROGRAM, "glUseProgram", STATE)                               \
  X(VERTEX_ATTRIB_POINTER, "glVertexAttribPointer", STATE)            \
  X(VIEWPORT, "glViewport", STATE)

// The values run from 0 without gaps in the order of the list, which lets them index the counters
// and tables. A new line in the list extends the enum, `CALL_KINDS` and both tables together.
enum class GLCall : uint8_t {
#define QUORANT_GL_CALL_ENUM(kind, name, group) kind,
  QUORANT_GL_CALLS(QUORANT_GL_CALL_ENUM)
#undef QUORANT_GL_CALL_ENUM
};

// What a call does to the frame's cost: a draw, a change of GL state (bindings, switches,
// pointers), a data upload (buffers, textures, uniforms), or anything else (object set-up,
// queries).
enum class GLCallGroup : uint8_t { DRAW, STATE, UPLOAD, OTHER };

// Forwards without remembering GL state: binding the same texture twice makes two GL calls and
// counts two. Errors aren't checked here either; a caller learns of them through `getError` or the
// status queries.
class GLContext {
 public:
  // Each line of the list adds a +1, so a list of three lines would make 0 +1 +1 +1 = 3.
  static constexpr size_t CALL_KINDS = 0
#define QUORANT_GL_CALL_COUNT(kind, name, group) +1
      QUORANT_GL_CALLS(QUORANT_GL_CALL_COUNT)
#undef QUORANT_GL_CALL_COUNT
      ;

  // Totals of the calls counted since the last `resetCounts`.
  struct Counts {
    // `drawArrays` and `drawElements` calls, whatever their vertex count; `clear` is in the OTHER
    // group and shows in `all` alone.
    uint64_t draws = 0;
    // Calls that set state, whether or not the value differs from the one before.
    uint64_t stateChanges = 0;
    // Calls, not bytes: one `uniform1f` weighs as much as a whole texture.
    uint64_t uploads = 0;
    // Includes the OTHER group, so it can exceed the sum of the three above.
    uint64_t all = 0;
  };

  // Keeps a reference to `api`, which must outlive this object; a temporary would leave it
  // dangling.
  explicit GLContext(const platform::GLApi& api) : gl_(api) {}

  // --- counting ---
  uint64_t calls(GLCall kind) const { return counts_[static_cast<size_t>(kind)]; }
  Counts counts() const;
  // Clears the counters and leaves GL alone. To measure one frame, call it before the frame and
  // read `counts` after it.
  void resetCounts() { counts_.fill(0); }
  // The full GL name, "glDrawArrays" for `DRAW_ARRAYS`. It is a string literal, so it lives for
  // the whole program and isn't to be freed.
  static const char* callName(GLCall kind);
  static GLCallGroup callGroup(GLCall kind);

  // --- state ---
  void activeTexture(GLenum texture) {
    count(GLCall::ACTIVE_TEXTURE);
    gl_.activeTexture(texture);
  }
  // The GL_ARRAY_BUFFER binding is read by `vertexAttribPointer`, the GL_ELEMENT_ARRAY_BUFFER one
  // by `drawElements`, so bind before either.
  void bindBuffer(GLenum target, GLuint buffer) {
    count(GLCall::BIND_BUFFER);
    gl_.bindBuffer(target, buffer);
  }
  // Name 0 is the default framebuffer. Attachments, draws, clears and `readPixels` go to the
  // framebuffer bound here.
  void bindFramebuffer(GLenum target, GLuint framebuffer) {
    count(GLCall::BIND_FRAMEBUFFER);
    gl_.bindFramebuffer(target, framebuffer);
  }
  void bindRenderbuffer(GLenum target, GLuint renderbuffer) {
    count(GLCall::BIND_RENDERBUFFER);
    gl_.bindRenderbuffer(target, renderbuffer);
  }
  void bindTexture(GLenum target, GLuint texture) {
    count(GLCall::BIND_TEXTURE);
    gl_.bindTexture(target, texture);
  }
  void blendFunc(GLenum sfactor, GLenum dfactor) {
    count(GLCall::BLEND_FUNC);
    gl_.blendFunc(sfactor, dfactor);
  }
  void blendFuncSeparate(GLenum srcRGB, GLenum dstRGB, GLenum srcAlpha, GLenum dstAlpha) {
    count(GLCall::BLEND_FUNC_SEPARATE);
    gl_.blendFuncSeparate(srcRGB, dstRGB, srcAlpha, dstAlpha);
  }
  // Stores the colour only; a later `clear` with GL_COLOR_BUFFER_BIT uses it.
  void clearColor(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha) {
    count(GLCall::CLEAR_COLOR);
    gl_.clearColor(red, green, blue, alpha);
  }
  // Has no effect on drawing until GL_CULL_FACE is enabled.
  void cullFace(GLenum mode) {
    count(GLCall::CULL_FACE);
    gl_.cullFace(mode);
  }
  void depthFunc(GLenum func) {
    count(GLCall::DEPTH_FUNC);
    gl_.depthFunc(func);
  }
  // Also governs `clear`: with GL_FALSE the depth buffer isn't cleared, so turn writes on again
  // before clearing it.
  void depthMask(GLboolean flag) {
    count(GLCall::DEPTH_MASK);
    gl_.depthMask(flag);
  }
  void disable(GLenum cap) {
    count(GLCall::DISABLE);
    gl_.disable(cap);
  }
  void disableVertexAttribArray(GLuint index) {
    count(GLCall::DISABLE_VERTEX_ATTRIB_ARRAY);
    gl_.disableVertexAttribArray(index);
  }
  void enable(GLenum cap) {
    count(GLCall::ENABLE);
    gl_.enable(cap);
  }
  void enableVertexAttribArray(GLuint index) {
    count(GLCall::ENABLE_VERTEX_ATTRIB_ARRAY);
    gl_.enableVertexAttribArray(index);
  }
  // Set the row alignment before an upload or a read. GL starts with 4: an RGB image 3 pixels wide
  // has rows of 9 bytes, but GL steps 12 from row to row until GL_UNPACK_ALIGNMENT is 1.
  void pixelStorei(GLenum pname, GLint param) {
    count(GLCall::PIXEL_STOREI);
    gl_.pixelStorei(pname, param);
  }
  // Measured from the lower left corner, and in force only while GL_SCISSOR_TEST is enabled; it
  // then limits `clear` as well as draws.
  void scissor(GLint x, GLint y, GLsizei width, GLsizei height) {
    count(GLCall::SCISSOR);
    gl_.scissor(x, y, width, height);
  }
  // The `uniform*` methods write to the program in use, so this must come before them.
  void useProgram(GLuint program) {
    count(GLCall::USE_PROGRAM);
    gl_.useProgram(program);
  }
  void vertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                           GLsizeiptr offset) {
    count(GLCall::VERTEX_ATTRIB_POINTER);
    // With a buffer bound to GL_ARRAY_BUFFER, GL reads the pointer as a byte offset into it, hence
    // the cast. For vertices of three position and two uv floats, the stride is 20 and the uv
    // offset 12. GL records the buffer bound now, so later binds don't change this attribute.
    gl_.vertexAttribPointer(index, size, type, normalized, stride, reinterpret_cast<const void*>(offset));
  }
  // Maps drawn geometry to pixels; `clear` ignores it and is bounded by the scissor instead.
  void viewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    count(GLCall::VIEWPORT);
    gl_.viewport(x, y, width, height);
  }

  // --- drawing ---
  void clear(GLbitfield mask) {
    count(GLCall::CLEAR);
    gl_.clear(mask);
  }
  void drawArrays(GLenum mode, GLint first, GLsizei count) {
    // The parameter `count` hides the method of that name, so the counter is reached through
    // `this`; the other methods with a `count` parameter do the same.
    this->count(GLCall::DRAW_ARRAYS);
    gl_.drawArrays(mode, first, count);
  }
  // `offset`: bytes into the bound element buffer.
  void drawElements(GLenum mode, GLsizei count, GLenum type, GLsizeiptr offset) {
    this->count(GLCall::DRAW_ELEMENTS);
    // `count` is in indices but the offset in bytes: with GL_UNSIGNED_SHORT, starting at the
    // seventh index means an offset of 12.
    gl_.drawElements(mode, count, type, reinterpret_cast<const void*>(offset));
  }

  // Sends the calls so far on to be carried out, without waiting for them.
  void flush() {
    count(GLCall::FLUSH);
    gl_.flush();
  }
  // Waits until GL has carried out every call so far.
  void finish() {
    count(GLCall::FINISH);
    gl_.finish();
  }

  // --- uploads ---
  void bufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage) {
    // Makes a new store for the bound buffer and drops the old one. Null `data` reserves `size`
    // bytes with undefined contents.
    count(GLCall::BUFFER_DATA);
    gl_.bufferData(target, size, data, usage);
  }
  // Writes inside the store `bufferData` made; a range that goes past its end is a GL error and
  // changes nothing.
  void bufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, const void* data) {
    count(GLCall::BUFFER_SUB_DATA);
    gl_.bufferSubData(target, offset, size, data);
  }
  void texImage2D(GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height, GLint border,
                  GLenum format, GLenum type, const void* pixels) {
    // ES 2.0 wants `internalformat` equal to `format` and a `border` of 0. Null `pixels` makes the
    // storage without filling it, as for a render target.
    count(GLCall::TEX_IMAGE_2D);
    gl_.texImage2D(target, level, internalformat, width, height, border, format, type, pixels);
  }
  void texSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height,
                     GLenum format, GLenum type, const void* pixels) {
    // The region must lie within a level that `texImage2D` has already made.
    count(GLCall::TEX_SUB_IMAGE_2D);
    gl_.texSubImage2D(target, level, xoffset, yoffset, width, height, format, type, pixels);
  }
  // GL silently ignores location -1, so a uniform the linker dropped can be set like any other.
  void uniform1f(GLint location, GLfloat v0) {
    count(GLCall::UNIFORM_1F);
    gl_.uniform1f(location, v0);
  }
  void uniform1i(GLint location, GLint v0) {
    count(GLCall::UNIFORM_1I);
    gl_.uniform1i(location, v0);
  }
  // `count` is in vectors, not floats: 3 here reads 6 values.
  void uniform2fv(GLint location, GLsizei count, const GLfloat* value) {
    this->count(GLCall::UNIFORM_2FV);
    gl_.uniform2fv(location, count, value);
  }
  void uniform3fv(GLint location, GLsizei count, const GLfloat* value) {
    this->count(GLCall::UNIFORM_3FV);
    gl_.uniform3fv(location, count, value);
  }
  void uniform4fv(GLint location, GLsizei count, const GLfloat* value) {
    this->count(GLCall::UNIFORM_4FV);
    gl_.uniform4fv(location, count, value);
  }
  // Reads 16 floats for each matrix, column by column; ES 2.0 accepts only GL_FALSE for
  // `transpose`.
  void uniformMatrix4fv(GLint location, GLsizei count, GLboolean transpose, const GLfloat* value) {
    this->count(GLCall::UNIFORM_MATRIX_4FV);
    gl_.uniformMatrix4fv(location, count, transpose, value);
  }

  // --- objects ---
  GLuint genBuffer();
  GLuint genFramebuffer();
  GLuint genRenderbuffer();
  GLuint genTexture();
  void deleteBuffer(GLuint buffer);
  void deleteFramebuffer(GLuint framebuffer);
  void deleteRenderbuffer(GLuint renderbuffer);
  void deleteTexture(GLuint texture);
  // Attaches to the framebuffer bound to `target`, so bind it first.
  void framebufferRenderbuffer(GLenum target, GLenum attachment, GLenum renderbuffertarget, GLuint renderbuffer) {
    count(GLCall::FRAMEBUFFER_RENDERBUFFER);
    gl_.framebufferRenderbuffer(target, attachment, renderbuffertarget, renderbuffer);
  }
  void framebufferTexture2D(GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level) {
    count(GLCall::FRAMEBUFFER_TEXTURE_2D);
    gl_.framebufferTexture2D(target, attachment, textarget, texture, level);
  }
  // Sizes the renderbuffer now bound; its old contents are lost.
  void renderbufferStorage(GLenum target, GLenum internalformat, GLsizei width, GLsizei height) {
    count(GLCall::RENDERBUFFER_STORAGE);
    gl_.renderbufferStorage(target, internalformat, width, height);
  }
  // Applies to the texture bound to `target`. GL's first minifying filter expects mipmaps, so a
  // texture with level 0 alone needs GL_TEXTURE_MIN_FILTER set to GL_LINEAR or GL_NEAREST to be
  // sampled.
  void texParameteri(GLenum target, GLenum pname, GLint param) {
    count(GLCall::TEX_PARAMETERI);
    gl_.texParameteri(target, pname, param);
  }
  // Waits for the drawing it reads. `pixels` needs room for the whole block: 2 x 2 in GL_RGBA with
  // GL_UNSIGNED_BYTE takes 16 bytes, bottom row first.
  void readPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void* pixels) {
    count(GLCall::READ_PIXELS);
    gl_.readPixels(x, y, width, height, format, type, pixels);
  }

  // --- shaders and programs ---
  GLuint createShader(GLenum type) {
    count(GLCall::CREATE_SHADER);
    return gl_.createShader(type);
  }
  void shaderSource(GLuint shader, const std::string& source);
  // Returns nothing about failure: ask `getShaderiv` for GL_COMPILE_STATUS, then read the log.
  void compileShader(GLuint shader) {
    count(GLCall::COMPILE_SHADER);
    gl_.compileShader(shader);
  }
  GLint getShaderiv(GLuint shader, GLenum pname);
  std::string getShaderInfoLog(GLuint shader);
  GLuint createProgram() {
    count(GLCall::CREATE_PROGRAM);
    return gl_.createProgram();
  }
  void attachShader(GLuint program, GLuint shader) {
    count(GLCall::ATTACH_SHADER);
    gl_.attachShader(program, shader);
  }
  // Link after attaching the shaders and check GL_LINK_STATUS through `getProgramiv`. Linking
  // again can move uniform locations, so look them up anew.
  void linkProgram(GLuint program) {
    count(GLCall::LINK_PROGRAM);
    gl_.linkProgram(program);
  }
  GLint getProgramiv(GLuint program, GLenum pname);
  std::string getProgramInfoLog(GLuint program);
  GLint getUniformLocation(GLuint program, const std::string& name) {
    count(GLCall::GET_UNIFORM_LOCATION);
    return gl_.getUniformLocation(program, name.c_str());
  }
  // -1 when the linked program has no such active attribute. The attribute methods take an
  // unsigned index, where -1 turns into a huge one that GL rejects, so test for it first.
  GLint getAttribLocation(GLuint program, const std::string& name) {
    count(GLCall::GET_ATTRIB_LOCATION);
    return gl_.getAttribLocation(program, name.c_str());
  }

  // --- queries ---
  GLenum getError() {
    // Reading an error clears it, so a second call doesn't report the same one again.
    count(GLCall::GET_ERROR);
    return gl_.getError();
  }
  GLint getInteger(GLenum pname);
  // "" when GL has no such string.
  std::string getString(GLenum name);

 private:
  // A plain increment without locking, so one object is for one thread at a time.
  void count(GLCall kind) { ++counts_[static_cast<size_t>(kind)]; }

  const platform::GLApi& gl_;
  // Indexed by `GLCall`; the braces start every counter at 0.
  std::array<uint64_t, CALL_KINDS> counts_{};
};

}  // namespace quorant
