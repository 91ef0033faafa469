// One linked GLSL program and the engine's bookkeeping for it: the attributes and uniforms it
// declares with their GL locations and default values, the samplers it binds, and which of its
// variables receive the engine's built-in values (vertex positions, texture coordinates,
// normals, the model, view and projection matrices, the time).
//
// Shader classes make one program per source pair and keep it for the life of the process;
// entities share it. At a draw the entity writes the built-in values into the program's records,
// overrides uniforms with its own values, and uploads through the records' locations. The
// program itself talks to GL only to compile, link, switch programs and look up locations.
//
// Fragment sources are GLSL ES 1.00, which has no default float precision: `createShader` puts
// the precision statement in front of every fragment source it compiles.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/GL.hpp"
#include "quorant/Camera.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/TextureMap.hpp"
#include "quorant/UniformValue.hpp"
#include "quorant/pieces/Attrib.hpp"

namespace quorant {

class ShaderProgram : public Object {
 public:
  // The built-in values a draw supplies, in the order of `builtinBuffers`.
  enum class Builtin : uint8_t { VERTEX, UV, NORMAL, MODEL_MATRIX, VIEW_MATRIX, PROJECTION_MATRIX, TIME };
  static constexpr size_t BUILTIN_COUNT = 7;
  static constexpr std::array<std::string_view, BUILTIN_COUNT> BUILTIN_KEYS = {
      "vertex", "uv", "normal", "modelMatrix", "viewMatrix", "projectionMatrix", "time"};

  // The uniform types an upload understands; UNKNOWN for any other (or none).
  enum class UniformType : uint8_t { UNKNOWN, FLOAT, FLOAT2, FLOAT3, FLOAT4, MATRIX4 };
  static UniformType uniformType(const std::optional<std::string>& type);

  // One declared uniform.
  struct Uniform {
    // As declared; nullopt when it was first set without a type.
    std::optional<std::string> type;
    UniformType kind = UniformType::UNKNOWN;
    std::string name;
    // The default value; the record holds the given value itself.
    UniformValue value;
    // True once a value has been given (null included, after the first).
    bool set = false;
    // Looked up once; -1 when the linked program has no active uniform of that name.
    GLint location = -1;
    // What the GL program holds since the last upload; empty before the first. An upload of
    // the same numbers is skipped.
    std::vector<GLfloat> sent;
  };

  std::string id;
  GLuint program = 0;
  std::string fragmentShaderRaw;
  std::string vertexShaderRaw;
  GLuint fragmentShader = 0;
  GLuint vertexShader = 0;
  // Sampler name to its default image; its names are the samplers a draw binds.
  Ref<TextureMap> textureBuffers = makeRef<TextureMap>();
  // Declared uniforms and attributes, in declaration order.
  std::vector<Uniform> uniforms;
  std::vector<Ref<pieces::Attrib>> attribs;
  // The camera whose projection was last written into the records.
  Ref<Camera> lastCamera;
  // Built-in key (by `Builtin`) to the GLSL name that receives it; "" when the program has none.
  std::array<std::string, BUILTIN_COUNT> builtinBuffers;

  // Compiles and links at once.
  ShaderProgram(std::string id, std::string fragmentSource, std::string vertexSource);

  // Makes the program current and writes the projection of the current render target's camera.
  void useProgram();
  // Writes the camera's projection into the records, unless it is the camera written last.
  void updateProjectionMatrix(const Ref<Camera>& camera);
  void setShaders(std::string fragmentSource, std::string vertexSource);
  // The GLSL names of the built-ins, in this order; "" for a built-in the program does not use.
  void setBuiltInBuffers(std::string_view vertex = {}, std::string_view modelMatrix = {},
                         std::string_view viewMatrix = {}, std::string_view projectionMatrix = {},
                         std::string_view uv = {}, std::string_view normal = {}, std::string_view time = {});
  // Sets a declared uniform's value (its type stays), or declares a new one; returns its
  // location.
  GLint setUniform(std::string_view name, UniformValue value, std::optional<std::string_view> type = std::nullopt);
  // Declares an attribute (a second call for the same name changes nothing); returns its
  // location.
  GLint setAttrib(std::string_view name, std::string_view type = {}, int32_t count = 3, int32_t stride = 0,
                  int32_t offset = 0);
  bool hasBuiltin(std::string_view key) const;
  bool hasBuiltin(Builtin b) const { return !builtinBuffers[static_cast<size_t>(b)].empty(); }
  // The GLSL name, or null when the program does not use the built-in.
  const std::string* getBuiltin(std::string_view key) const;
  const std::string& builtinName(Builtin b) const { return builtinBuffers[static_cast<size_t>(b)]; }
  GLuint createShader(const std::string& source, GLenum type);

  Uniform* findUniform(std::string_view name);
  // The record of a built-in uniform, or null when the program does not use it.
  Uniform* builtinUniform(Builtin b);
  pieces::Attrib* findAttrib(std::string_view name) const;
  // The sampler's uniform location, looked up on first use.
  GLint samplerLocation(const std::string& name);

  // What `createShader` puts in front of a fragment source.
  static constexpr std::string_view FRAGMENT_PRECISION =
      "#ifdef GL_FRAGMENT_PRECISION_HIGH\n"
      "precision highp float;\n"
      "#else\n"
      "precision mediump float;\n"
      "#endif\n";
  // The fragment source as compiled: the precision statement after any leading #version and
  // #extension lines (which must come first), then the rest unchanged.
  static std::string withPrecision(std::string_view source);

 private:
  std::vector<std::pair<std::string, GLint>> samplerLocations_;
  // Positions in `uniforms` of the built-in uniforms; -1 for none, -2 not looked up yet.
  std::array<int32_t, BUILTIN_COUNT> builtinUniformAt_{-2, -2, -2, -2, -2, -2, -2};
};

}  // namespace quorant
