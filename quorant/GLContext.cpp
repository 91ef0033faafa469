/*
 * Turns GL's pointer-and-count functions into calls that take and return plain values, and sums
 * the per-kind counters into group totals. Each wrapper adds to its counter before it forwards to
 * the function table. The names and groups come from tables expanded from the same call list as
 * the enum, so an enum value is also the index into both tables and the counters.
 */
#include "quorant/GLContext.hpp"

#include <vector>

namespace quorant {

namespace {

constexpr const char* CALL_NAMES[] = {
#define QUORANT_GL_CALL_NAME(kind, name, group) name,
    QUORANT_GL_CALLS(QUORANT_GL_CALL_NAME)
#undef QUORANT_GL_CALL_NAME
};

constexpr GLCallGroup CALL_GROUPS[] = {
#define QUORANT_GL_CALL_GROUP(kind, name, group) GLCallGroup::group,
    QUORANT_GL_CALLS(QUORANT_GL_CALL_GROUP)
#undef QUORANT_GL_CALL_GROUP
};

// An entry for each kind, or an index made from `GLCall` could run past a table.
static_assert(std::size(CALL_NAMES) == GLContext::CALL_KINDS);
static_assert(std::size(CALL_GROUPS) == GLContext::CALL_KINDS);

// One new object name from a glGen* function; 0 when GL made none.
template <class Gen>
GLuint makeOne(Gen gen) {
  // Stays 0 if GL raises an error and writes nothing.
  GLuint name = 0;
  gen(1, &name);
  return name;
}

// An info log of `length` bytes (the terminating zero included), read by `read`.
template <class Read>
std::string readLog(GLint length, Read read) {
  if (length <= 0) return {};
  // The spare byte and the zero fill keep the text terminated whatever GL writes. `written` leaves
  // out the terminator: a log "error" has length 6, is written as 5, and gives a string of 5.
  std::vector<GLchar> text(static_cast<size_t>(length) + 1, 0);
  GLsizei written = 0;
  read(length, &written, text.data());
  if (written < 0 || written > length) written = 0;
  return std::string(text.data(), static_cast<size_t>(written));
}

}  // namespace

const char* GLContext::callName(GLCall kind) { return CALL_NAMES[static_cast<size_t>(kind)]; }

GLCallGroup GLContext::callGroup(GLCall kind) { return CALL_GROUPS[static_cast<size_t>(kind)]; }

// Groups are summed here, on reading, so that a GL call costs one increment. Two draws, three
// binds and one `clear` give draws 2, stateChanges 3, all 6.
GLContext::Counts GLContext::counts() const {
  Counts c;
  for (size_t i = 0; i < CALL_KINDS; ++i) {
    uint64_t n = counts_[i];
    c.all += n;
    switch (CALL_GROUPS[i]) {
      case GLCallGroup::DRAW:
        c.draws += n;
        break;
      case GLCallGroup::STATE:
        c.stateChanges += n;
        break;
      case GLCallGroup::UPLOAD:
        c.uploads += n;
        break;
      case GLCallGroup::OTHER:
        break;
    }
  }
  return c;
}

GLuint GLContext::genBuffer() {
  count(GLCall::GEN_BUFFERS);
  return makeOne(gl_.genBuffers);
}

GLuint GLContext::genFramebuffer() {
  count(GLCall::GEN_FRAMEBUFFERS);
  return makeOne(gl_.genFramebuffers);
}

GLuint GLContext::genRenderbuffer() {
  count(GLCall::GEN_RENDERBUFFERS);
  return makeOne(gl_.genRenderbuffers);
}

GLuint GLContext::genTexture() {
  count(GLCall::GEN_TEXTURES);
  return makeOne(gl_.genTextures);
}

void GLContext::deleteBuffer(GLuint buffer) {
  count(GLCall::DELETE_BUFFERS);
  // GL takes an array of names; the address of the parameter serves as an array of one. GL ignores
  // the name 0, but the call is still counted.
  gl_.deleteBuffers(1, &buffer);
}

void GLContext::deleteFramebuffer(GLuint framebuffer) {
  count(GLCall::DELETE_FRAMEBUFFERS);
  gl_.deleteFramebuffers(1, &framebuffer);
}

void GLContext::deleteRenderbuffer(GLuint renderbuffer) {
  count(GLCall::DELETE_RENDERBUFFERS);
  gl_.deleteRenderbuffers(1, &renderbuffer);
}

void GLContext::deleteTexture(GLuint texture) {
  count(GLCall::DELETE_TEXTURES);
  gl_.deleteTextures(1, &texture);
}

void GLContext::shaderSource(GLuint shader, const std::string& source) {
  count(GLCall::SHADER_SOURCE);
  const GLchar* text = source.c_str();
  // With the length given, GL reads exactly this many bytes and doesn't look for a terminating
  // zero.
  const GLint length = static_cast<GLint>(source.size());
  gl_.shaderSource(shader, 1, &text, &length);
}

GLint GLContext::getShaderiv(GLuint shader, GLenum pname) {
  count(GLCall::GET_SHADERIV);
  GLint value = 0;
  gl_.getShaderiv(shader, pname, &value);
  return value;
}

std::string GLContext::getShaderInfoLog(GLuint shader) {
  // Asked through the counted method, so reading a log also adds one to `GET_SHADERIV`.
  GLint length = getShaderiv(shader, GL_INFO_LOG_LENGTH);
  count(GLCall::GET_SHADER_INFO_LOG);
  return readLog(
      length, [&](GLsizei size, GLsizei* written, GLchar* text) { gl_.getShaderInfoLog(shader, size, written, text); });
}

GLint GLContext::getProgramiv(GLuint program, GLenum pname) {
  count(GLCall::GET_PROGRAMIV);
  GLint value = 0;
  gl_.getProgramiv(program, pname, &value);
  return value;
}

std::string GLContext::getProgramInfoLog(GLuint program) {
  GLint length = getProgramiv(program, GL_INFO_LOG_LENGTH);
  count(GLCall::GET_PROGRAM_INFO_LOG);
  return readLog(length, [&](GLsizei size, GLsizei* written, GLchar* text) {
    gl_.getProgramInfoLog(program, size, written, text);
  });
}

GLint GLContext::getInteger(GLenum pname) {
  count(GLCall::GET_INTEGERV);
  GLint value = 0;
  // Room for one value: `pname` must be a state with a single integer, not one such as
  // GL_VIEWPORT, which writes four.
  gl_.getIntegerv(pname, &value);
  return value;
}

std::string GLContext::getString(GLenum name) {
  count(GLCall::GET_STRING);
  const GLubyte* text = gl_.getString(name);
  return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

}  // namespace quorant
