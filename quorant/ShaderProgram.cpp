/*
 * Compiles and links a shader pair, then keeps records of the attributes and uniforms that draws
 * use. Linking comes first, because `setUniform` looks up each new record's location in the linked
 * `program`. `useProgram` switches GL through the renderer and then points the projection record
 * at the camera of the current target. Without a GL context the records can still be declared:
 * shader handles come back as 0 and uniform locations as -1.
 */
#include "quorant/ShaderProgram.hpp"

#include "quorant/Quorant.hpp"
#include "quorant/Renderer.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Text.hpp"
#include "quorant/Trace.hpp"

namespace quorant {

using pieces::Attrib;

ShaderProgram::UniformType ShaderProgram::uniformType(const std::optional<std::string>& type) {
  if (!type) return UniformType::UNKNOWN;
  const std::string& t = *type;
  if (t == "float") return UniformType::FLOAT;
  if (t == "float2") return UniformType::FLOAT2;
  if (t == "float3") return UniformType::FLOAT3;
  if (t == "float4") return UniformType::FLOAT4;
  if (t == "matrix4") return UniformType::MATRIX4;
  return UniformType::UNKNOWN;
}

ShaderProgram::ShaderProgram(std::string programId, std::string fragmentSource, std::string vertexSource)
    : id(std::move(programId)) {
  // `id` is already initialised here, which matters because compile and link messages name the
  // program by it.
  setShaders(std::move(fragmentSource), std::move(vertexSource));
}

void ShaderProgram::setShaders(std::string fragmentSource, std::string vertexSource) {
  fragmentShaderRaw = std::move(fragmentSource);
  vertexShaderRaw = std::move(vertexSource);
  fragmentShader = createShader(fragmentShaderRaw, GL_FRAGMENT_SHADER);
  vertexShader = createShader(vertexShaderRaw, GL_VERTEX_SHADER);
  GLContext* gl = Quorant::gl;
  // Without a context the sources are still kept, but `program` is left as it was.
  if (!gl) return;
  program = gl->createProgram();
  gl->attachShader(program, vertexShader);
  gl->attachShader(program, fragmentShader);
  gl->linkProgram(program);
  // A program that does not link answers -1 to every lookup and draws nothing; say why once.
  if (gl->getProgramiv(program, GL_LINK_STATUS) == GL_FALSE) {
    trace(cat("Program link error in '", id, "': ", gl->getProgramInfoLog(program)));
  }
}

// Walks the leading lines and moves `insertAt` past each directive. Blank lines are stepped over
// without moving it, and the first other line ends the scan. For "#version 100", a blank line and
// then code, `insertAt` is 13, so the blank line ends up after the precision statement. With no
// directive it stays 0 and the statement comes first.
std::string ShaderProgram::withPrecision(std::string_view source) {
  size_t insertAt = 0;
  size_t pos = 0;
  while (pos < source.size()) {
    size_t end = source.find('\n', pos);
    size_t next = end == std::string_view::npos ? source.size() : end + 1;
    std::string_view line = source.substr(pos, next - pos);
    size_t first = line.find_first_not_of(" \t\r\n");
    if (first != std::string_view::npos) {
      std::string_view text = line.substr(first);
      if (!text.starts_with("#version") && !text.starts_with("#extension")) break;
      insertAt = next;
    }
    pos = next;
  }
  std::string out;
  out.reserve(source.size() + FRAGMENT_PRECISION.size() + 1);
  out.append(source.substr(0, insertAt));
  // A directive that ends the source without a newline would otherwise run into the first
  // precision line.
  if (insertAt > 0 && source[insertAt - 1] != '\n') out.push_back('\n');
  out.append(FRAGMENT_PRECISION);
  out.append(source.substr(insertAt));
  return out;
}

GLuint ShaderProgram::createShader(const std::string& source, GLenum type) {
  GLContext* gl = Quorant::gl;
  if (!gl) return 0;
  GLuint shader = gl->createShader(type);
  // Only fragment sources need this; GLSL ES gives vertex shaders a default float precision. The
  // raw source field keeps the text as given.
  gl->shaderSource(shader, type == GL_FRAGMENT_SHADER ? withPrecision(source) : source);
  gl->compileShader(shader);
  if (gl->getShaderiv(shader, GL_COMPILE_STATUS) != GL_FALSE) return shader;
  std::string log = gl->getShaderInfoLog(shader);
  if (type == GL_FRAGMENT_SHADER) {
    trace(cat("Fragment shader error in '", id, "': ", log));
  } else {
    trace(cat("Vertex shader error in '", id, "': ", log));
  }
  // The handle is returned even after a failed compile, so the attach and link go ahead and the
  // link reports its own failure.
  return shader;
}

void ShaderProgram::setBuiltInBuffers(std::string_view vertex, std::string_view modelMatrix,
                                      std::string_view viewMatrix, std::string_view projectionMatrix,
                                      std::string_view uv, std::string_view normal, std::string_view time) {
  // Pairs each name with its key, because the parameters come in a different order from `Builtin`:
  // the model matrix is the second parameter, while UV is the second key.
  const std::pair<Builtin, std::string_view> given[] = {
      {Builtin::VERTEX, vertex},
      {Builtin::UV, uv},
      {Builtin::NORMAL, normal},
      {Builtin::MODEL_MATRIX, modelMatrix},
      {Builtin::VIEW_MATRIX, viewMatrix},
      {Builtin::PROJECTION_MATRIX, projectionMatrix},
      {Builtin::TIME, time},
  };
  // The names may change below, so cached positions are dropped and looked up again on demand.
  builtinUniformAt_.fill(-2);
  for (const auto& [key, name] : given) {
    // An omitted name leaves the built-in as an earlier call set it.
    if (name.empty()) continue;
    builtinBuffers[static_cast<size_t>(key)] = std::string(name);
    switch (key) {
      case Builtin::VERTEX:
        setAttrib(name, "float");
        break;
      case Builtin::UV:
        setAttrib(name, "float", 2);
        break;
      case Builtin::NORMAL:
        setAttrib(name, "float", 3);
        break;
      case Builtin::MODEL_MATRIX:
      case Builtin::VIEW_MATRIX:
      case Builtin::PROJECTION_MATRIX:
        // The null value declares a new record with `set` still false, until a value is given.
        setUniform(name, UniformValue(), "matrix4");
        break;
      case Builtin::TIME:
        setUniform(name, UniformValue(), "float");
        break;
    }
  }
}

ShaderProgram::Uniform* ShaderProgram::findUniform(std::string_view name) {
  for (Uniform& u : uniforms)
    if (u.name == name) return &u;
  return nullptr;
}

// Caches a position rather than a pointer, since `uniforms` may move its elements as it grows. For
// the same reason the returned pointer holds only until the next uniform is declared.
ShaderProgram::Uniform* ShaderProgram::builtinUniform(Builtin b) {
  int32_t& at = builtinUniformAt_[static_cast<size_t>(b)];
  if (at == -2) {
    // Absence is cached as well, so a built-in the program lacks costs one search rather than one
    // per draw.
    at = -1;
    const std::string& name = builtinName(b);
    for (size_t i = 0; !name.empty() && i < uniforms.size(); ++i) {
      if (uniforms[i].name == name) at = static_cast<int32_t>(i);
    }
  }
  return at < 0 ? nullptr : &uniforms[static_cast<size_t>(at)];
}

Attrib* ShaderProgram::findAttrib(std::string_view name) const {
  for (const Ref<Attrib>& a : attribs)
    if (a->name == name) return a.get();
  return nullptr;
}

GLint ShaderProgram::setUniform(std::string_view name, UniformValue value, std::optional<std::string_view> type) {
  // For a name already declared the `type` argument is ignored, and a null value counts as given.
  if (Uniform* u = findUniform(name)) {
    u->value = std::move(value);
    u->set = true;
    return u->location;
  }
  // The record is added even without a type, with kind `UNKNOWN`, so the message appears once per
  // name.
  if (!type) trace(cat("Uniform '", name, "' doesn't exist on '", id, "'!"));
  Uniform u;
  if (type) u.type = std::string(*type);
  u.kind = uniformType(u.type);
  u.name = std::string(name);
  // This has to be read before the value is moved into the record.
  u.set = !value.isNull();
  u.value = std::move(value);
  u.location = Quorant::gl ? Quorant::gl->getUniformLocation(program, u.name) : -1;
  uniforms.push_back(std::move(u));
  // The new record may be a built-in that was cached as missing.
  builtinUniformAt_.fill(-2);
  return uniforms.back().location;
}

GLint ShaderProgram::setAttrib(std::string_view name, std::string_view type, int32_t count, int32_t stride,
                               int32_t offset) {
  // The first declaration wins; a different type, count, stride or offset in a later call has no
  // effect.
  if (Attrib* a = findAttrib(name)) return a->location;
  if (type.empty()) trace(cat("Attrib '", name, "' doesn't exist on '", id, "'!"));
  attribs.push_back(Attrib::createForShader(std::string(name), *this, std::string(type), count, stride, offset));
  return attribs.back()->location;
}

bool ShaderProgram::hasBuiltin(std::string_view key) const { return getBuiltin(key) != nullptr; }

const std::string* ShaderProgram::getBuiltin(std::string_view key) const {
  for (size_t i = 0; i < BUILTIN_COUNT; ++i)
    if (BUILTIN_KEYS[i] == key) return builtinBuffers[i].empty() ? nullptr : &builtinBuffers[i];
  return nullptr;
}

void ShaderProgram::updateProjectionMatrix(const Ref<Camera>& camera) {
  // Compares which camera it is, not its matrix. That is enough because the record views the
  // camera's matrix instead of copying it.
  if (camera == lastCamera) return;
  if (camera && hasBuiltin(Builtin::PROJECTION_MATRIX)) {
    // A view of the camera's own matrix: a later change of its projection reaches every draw.
    setUniform(builtinName(Builtin::PROJECTION_MATRIX), UniformValue(camera->projectionMatrix.values, camera),
               "matrix4");
  }
  // Remembered even when nothing was written, so a null camera leaves the previous projection in
  // the record.
  lastCamera = camera;
}

void ShaderProgram::useProgram() {
  Renderer::useProgram(program);
  // Forgetting the camera forces the projection to be written again even if the target still uses
  // the same one. Without a target the null camera equals this null, and the update returns at
  // once.
  lastCamera = nullptr;
  Scene* target = Renderer::currentScene;
  updateProjectionMatrix(target ? target->camera : Ref<Camera>());
}

GLint ShaderProgram::samplerLocation(const std::string& name) {
  for (const auto& [n, location] : samplerLocations_)
    if (n == name) return location;
  GLint location = Quorant::gl ? Quorant::gl->getUniformLocation(program, name) : -1;
  // A result of -1 is stored too, so GL is asked once per name whether or not the sampler exists.
  samplerLocations_.emplace_back(name, location);
  return location;
}

}  // namespace quorant
