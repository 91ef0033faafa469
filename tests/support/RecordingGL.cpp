/*
 * Turns GL calls into lines of text. A template makes a plain function for a GL entry, which
 * spells out its arguments and returns zero; entries that must answer with a name, status or
 * location, or whose data a test looks at, get a handwritten function instead. Both kinds find
 * their recording through the static `current`, since a GL function pointer carries no object. The
 * handwritten ones read and change that recording's public fields, so a test sets its answers
 * before the code it tests asks for them.
 */
#include "support/RecordingGL.hpp"

#include <cstdio>
#include <cstring>
#include <type_traits>

#include "quorant/Quorant.hpp"
#include "quorant/Renderer.hpp"

namespace varnel_test {

RecordingGL* RecordingGL::current = nullptr;

namespace {

// Lets a string literal be a template argument, so that a function's name becomes part of its
// recorder's type. N counts the closing zero, which is copied too and lets `text` be read as a C
// string.
template <size_t N>
struct Name {
  char text[N];
  constexpr Name(const char (&s)[N]) {
    for (size_t i = 0; i < N; ++i) text[i] = s[i];
  }
};

// The text case must come before the pointer case, or names would be written as "ptr". Addresses
// are left out because they differ from run to run and would spoil comparisons of lines.
template <class T>
std::string arg(T v) {
  if constexpr (std::is_same_v<T, const GLchar*>) {
    return v ? std::string(v) : std::string("null");
  } else if constexpr (std::is_pointer_v<T>) {
    return v ? "ptr" : "null";
  } else if constexpr (std::is_floating_point_v<T>) {
    char buf[32];
    // %g drops trailing zeros and keeps six significant digits: 1.0 gives "1", 0.5 gives "0.5".
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
  } else {
    return std::to_string(v);
  }
}

std::string joined(std::initializer_list<std::string> args) {
  std::string out;
  for (const std::string& a : args) {
    if (!out.empty()) out += ", ";
    out += a;
  }
  return out;
}

void record(const std::string& line) {
  if (RecordingGL::current) RecordingGL::current->calls.push_back(line);
}

template <Name name, class F>
struct Recorder;

// Takes the function pointer type apart, so `call` has exactly the signature the table's member
// wants. `R()` is zero or null for a value, and also compiles for void.
template <Name name, class R, class... A>
struct Recorder<name, R(GL_APIENTRYP)(A...)> {
  static R GL_APIENTRY call(A... a) {
    record(std::string(name.text) + "(" + joined({arg(a)...}) + ")");
    return R();
  }
};

// Needs a living recording: unlike `record`, which drops the line when there is none, this
// dereferences `current` unchecked.
RecordingGL& self() { return *RecordingGL::current; }

std::string floats(const GLfloat* v, size_t n) {
  std::string out = "[";
  for (size_t i = 0; i < n; ++i) out += (i ? ", " : "") + arg(v[i]);
  return out + "]";
}

// One counter serves buffers, textures, shaders and the rest, so a number names one object across
// kinds. With the counter at 3, asking for two buffers records "glGenBuffers(2) = 3 4" and leaves
// it at 5.
void GL_APIENTRY genNames(const char* fn, GLsizei n, GLuint* out) {
  std::string line = std::string(fn) + "(" + arg(n) + ") =";
  for (GLsizei i = 0; i < n; ++i) {
    out[i] = self().nextName++;
    line += " " + arg(out[i]);
  }
  record(line);
}

void GL_APIENTRY genBuffers(GLsizei n, GLuint* out) { genNames("glGenBuffers", n, out); }
void GL_APIENTRY genTextures(GLsizei n, GLuint* out) { genNames("glGenTextures", n, out); }
void GL_APIENTRY genFramebuffers(GLsizei n, GLuint* out) { genNames("glGenFramebuffers", n, out); }
void GL_APIENTRY genRenderbuffers(GLsizei n, GLuint* out) { genNames("glGenRenderbuffers", n, out); }

GLuint GL_APIENTRY createShader(GLenum type) {
  GLuint id = self().nextName++;
  record("glCreateShader(" + arg(type) + ") = " + arg(id));
  return id;
}

GLuint GL_APIENTRY createProgram() {
  GLuint id = self().nextName++;
  record("glCreateProgram() = " + arg(id));
  return id;
}

void GL_APIENTRY shaderSource(GLuint shader, GLsizei count, const GLchar* const* strings, const GLint* lengths) {
  std::string source;
  for (GLsizei i = 0; i < count; ++i) {
    // GL's rule: no length table, or a negative length, means that the string ends at its zero
    // byte.
    if (lengths && lengths[i] >= 0) {
      source.append(strings[i], static_cast<size_t>(lengths[i]));
    } else {
      source.append(strings[i]);
    }
  }
  self().sources.push_back(source);
  record("glShaderSource(" + arg(shader) + ")");
}

void GL_APIENTRY getShaderiv(GLuint shader, GLenum pname, GLint* out) {
  record("glGetShaderiv(" + joined({arg(shader), arg(pname)}) + ")");
  if (pname == GL_COMPILE_STATUS)
    *out = self().compiles ? GL_TRUE : GL_FALSE;
  else if (pname == GL_INFO_LOG_LENGTH)
    *out = static_cast<GLint>(self().infoLog.size() + 1);
  else
    *out = 0;
}

void GL_APIENTRY getProgramiv(GLuint program, GLenum pname, GLint* out) {
  record("glGetProgramiv(" + joined({arg(program), arg(pname)}) + ")");
  if (pname == GL_LINK_STATUS)
    *out = self().links ? GL_TRUE : GL_FALSE;
  else if (pname == GL_INFO_LOG_LENGTH)
    *out = static_cast<GLint>(self().infoLog.size() + 1);
  else
    *out = 0;
}

// Cuts the log to fit with its closing zero: a buffer of 10 gets 9 characters and the zero, and
// `length` says 9. A size of 0 or less writes nothing, not even the length.
void copyLog(GLsizei size, GLsizei* length, GLchar* out) {
  const std::string& log = self().infoLog;
  if (size <= 0) return;
  size_t n = std::min(log.size(), static_cast<size_t>(size - 1));
  std::memcpy(out, log.data(), n);
  out[n] = 0;
  if (length) *length = static_cast<GLsizei>(n);
}

void GL_APIENTRY getShaderInfoLog(GLuint shader, GLsizei size, GLsizei* length, GLchar* out) {
  record("glGetShaderInfoLog(" + arg(shader) + ")");
  copyLog(size, length, out);
}

void GL_APIENTRY getProgramInfoLog(GLuint program, GLsizei size, GLsizei* length, GLchar* out) {
  record("glGetProgramInfoLog(" + arg(program) + ")");
  copyLog(size, length, out);
}

// The table's size is the next free location: with two names known, a new one gets 2. Missing
// names are turned away first and so use up no number. The program is not consulted, so a name has
// the same location in all programs.
GLint location(std::map<std::string, int32_t>& table, const GLchar* name) {
  std::string n = name;
  if (self().missingNames.contains(n)) return -1;
  auto it = table.find(n);
  if (it != table.end()) return it->second;
  GLint next = static_cast<GLint>(table.size());
  table[n] = next;
  return next;
}

GLint GL_APIENTRY getUniformLocation(GLuint program, const GLchar* name) {
  GLint at = location(self().uniformLocations, name);
  record("glGetUniformLocation(" + joined({arg(program), arg(name)}) + ") = " + arg(at));
  return at;
}

GLint GL_APIENTRY getAttribLocation(GLuint program, const GLchar* name) {
  GLint at = location(self().attribLocations, name);
  record("glGetAttribLocation(" + joined({arg(program), arg(name)}) + ") = " + arg(at));
  return at;
}

void keepBytes(std::vector<uint8_t>& into, const void* data, size_t size) {
  const auto* b = static_cast<const uint8_t*>(data);
  // Null data, as when storage is only reserved, empties the vector instead of keeping the bytes
  // of an earlier upload.
  into.assign(b, b ? b + size : b);
}

void GL_APIENTRY bufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage) {
  keepBytes(self().lastBufferBytes, data, static_cast<size_t>(size));
  record("glBufferData(" + joined({arg(target), arg(size), arg(usage)}) + ")");
}

void GL_APIENTRY bufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, const void* data) {
  // Holds just the bytes of this update; they are not merged at `offset` into what glBufferData
  // gave.
  keepBytes(self().lastBufferBytes, data, static_cast<size_t>(size));
  record("glBufferSubData(" + joined({arg(target), arg(offset), arg(size)}) + ")");
}

void GL_APIENTRY texImage2D(GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height,
                            GLint border, GLenum format, GLenum type, const void* pixels) {
  // Counts four bytes a pixel whatever the format and type, so a 2 by 3 picture is read as 24
  // bytes and `pixels` must hold that many.
  size_t bytes = width > 0 && height > 0 ? static_cast<size_t>(width) * static_cast<size_t>(height) * 4 : 0;
  keepBytes(self().lastTextureBytes, pixels, pixels ? bytes : 0);
  record("glTexImage2D(" +
         joined({arg(target), arg(level), arg(internalformat), arg(width), arg(height), arg(border), arg(format),
                 arg(type), arg(pixels)}) +
         ")");
}

void GL_APIENTRY texSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei width, GLsizei height,
                               GLenum format, GLenum type, const void* pixels) {
  size_t bytes = width > 0 && height > 0 ? static_cast<size_t>(width) * static_cast<size_t>(height) * 4 : 0;
  keepBytes(self().lastTextureBytes, pixels, pixels ? bytes : 0);
  record("glTexSubImage2D(" +
         joined({arg(target), arg(level), arg(x), arg(y), arg(width), arg(height), arg(format), arg(type),
                 arg(pixels)}) +
         ")");
}

// `count` is in vectors, not floats: glUniform3fv with a count of 2 writes out six numbers.
template <size_t N>
void GL_APIENTRY uniformVector(const char* fn, GLint location, GLsizei count, const GLfloat* v) {
  record(std::string(fn) + "(" + joined({arg(location), arg(count), floats(v, N * static_cast<size_t>(count))}) + ")");
}
void GL_APIENTRY uniform2fv(GLint l, GLsizei c, const GLfloat* v) { uniformVector<2>("glUniform2fv", l, c, v); }
void GL_APIENTRY uniform3fv(GLint l, GLsizei c, const GLfloat* v) { uniformVector<3>("glUniform3fv", l, c, v); }
void GL_APIENTRY uniform4fv(GLint l, GLsizei c, const GLfloat* v) { uniformVector<4>("glUniform4fv", l, c, v); }
void GL_APIENTRY uniformMatrix4fv(GLint l, GLsizei c, GLboolean t, const GLfloat* v) {
  record("glUniformMatrix4fv(" + joined({arg(l), arg(c), arg(t), floats(v, 16 * static_cast<size_t>(c))}) + ")");
}

const GLubyte* GL_APIENTRY getString(GLenum name) {
  record("glGetString(" + arg(name) + ")");
  return reinterpret_cast<const GLubyte*>("OpenGL ES 2.0 (recording)");
}

void GL_APIENTRY getIntegerv(GLenum pname, GLint* out) {
  record("glGetIntegerv(" + arg(pname) + ")");
  *out = 0;
}

void GL_APIENTRY readPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void* pixels) {
  // Hands back transparent black at four bytes a pixel, so code that reads the picture gets the
  // same defined bytes on each run.
  if (pixels && width > 0 && height > 0) std::memset(pixels, 0, static_cast<size_t>(width) * height * 4);
  record("glReadPixels(" + joined({arg(x), arg(y), arg(width), arg(height), arg(format), arg(type)}) + ")");
}

}  // namespace

RecordingGL::RecordingGL() {
// Fills the table from the function list, with the GL name turned into the template argument. The
// handwritten functions are assigned afterwards; the other way round, the generic recorders would
// replace them.
#define VARNEL_RECORD(type, member, function) api_.member = &Recorder<#function, type>::call;
  PLATFORM_GLES2_FUNCTIONS(VARNEL_RECORD)
#undef VARNEL_RECORD
  api_.genBuffers = &genBuffers;
  api_.genTextures = &genTextures;
  api_.genFramebuffers = &genFramebuffers;
  api_.genRenderbuffers = &genRenderbuffers;
  api_.createShader = &createShader;
  api_.createProgram = &createProgram;
  api_.shaderSource = &shaderSource;
  api_.getShaderiv = &getShaderiv;
  api_.getProgramiv = &getProgramiv;
  api_.getShaderInfoLog = &getShaderInfoLog;
  api_.getProgramInfoLog = &getProgramInfoLog;
  api_.getUniformLocation = &getUniformLocation;
  api_.getAttribLocation = &getAttribLocation;
  api_.bufferData = &bufferData;
  api_.bufferSubData = &bufferSubData;
  api_.texImage2D = &texImage2D;
  api_.texSubImage2D = &texSubImage2D;
  api_.uniform2fv = &uniform2fv;
  api_.uniform3fv = &uniform3fv;
  api_.uniform4fv = &uniform4fv;
  api_.uniformMatrix4fv = &uniformMatrix4fv;
  api_.getString = &getString;
  api_.getIntegerv = &getIntegerv;
  api_.readPixels = &readPixels;
  // Recordings stack: the newest takes the calls and remembers the one it pushed aside. Drop them
  // newest first, since the destructor puts this plain pointer back as it stands.
  previous_ = current;
  current = this;
}

RecordingGL::~RecordingGL() {
  if (current == this) current = previous_;
}

// The swap leaves `calls` empty. Sources, locations, kept bytes and the name counter stay as they
// are.
std::vector<std::string> RecordingGL::take() {
  std::vector<std::string> out;
  out.swap(calls);
  return out;
}

// The prefix is plain text, so "glGetProgram" finds both glGetProgramiv and glGetProgramInfoLog;
// end it with "(" to mean one function.
std::vector<std::string> RecordingGL::matching(std::string_view prefix) const {
  std::vector<std::string> out;
  for (const std::string& c : calls)
    if (std::string_view(c).starts_with(prefix)) out.push_back(c);
  return out;
}

// `gl` is declared before `context`, so the recording is already current when the context is
// built. The context goes in before the reset, so that the reset works on this one.
GLTestContext::GLTestContext() : previous_(quorant::Quorant::gl) {
  quorant::Quorant::gl = &context;
  quorant::Renderer::reset();
  // Programs and textures made in another context are not this one's, nor this one's another's.
  quorant::Quorant::dropContextObjects();
  // Set-up calls are not the test's. The name counter is not rewound, so compare with the names
  // handed out rather than count on 1.
  gl.calls.clear();
}

// Cleans up while `Quorant::gl` still points here, and puts the earlier context back before the
// members are destroyed.
GLTestContext::~GLTestContext() {
  quorant::Renderer::reset();
  quorant::Quorant::dropContextObjects();
  quorant::Quorant::gl = previous_;
}

}  // namespace varnel_test
