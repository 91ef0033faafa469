// Anything a scene can draw: a mesh, a shader program and what one draw of that mesh with that
// program needs (model transform, per-entity uniform values and vertex attributes, textures for
// the program's samplers) with the settings for blending, culling, primitive and render order.
//
// There is no scene graph: a scene keeps a queue of entities sorted with `entitySortFunction`,
// and the renderer draws each visible one by calling `render`, telling it what is unchanged
// since the previous draw.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/GL.hpp"
#include "quorant/Camera.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Matrix4.hpp"
#include "quorant/Mesh.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/ShaderProgram.hpp"
#include "quorant/TextureMap.hpp"
#include "quorant/UniformValue.hpp"
#include "quorant/pieces/Attrib.hpp"
#include "quorant/shader/BlendMode.hpp"

namespace quorant {

class Scene;

class Entity : public Object {
 public:
  // The key under which a mesh's index list sits in `attribs`.
  static constexpr std::string_view INDEX_KEY = "~index";

  struct UniformEntry {
    std::string name;
    UniformValue value;
  };

  bool visible = true;
  // `ADD` blends additively; shader classes make one program per mode.
  shader::BlendMode blendMode = shader::BlendMode::NORMAL;
  std::vector<std::string> tags;
  // Render order: lower layers first.
  int32_t layer = 0;
  GLenum primitiveMode = GL_TRIANGLES;
  // Transparent entities sort after opaque ones and blend with premultiplied alpha.
  bool isTransparent = false;
  // Source colour, destination colour, source alpha, destination alpha; overrides every other
  // blend choice. A missing entry counts as GL_ZERO.
  std::optional<std::vector<int32_t>> customBlendFunc;
  // Turns face culling off for this entity's draw only.
  bool forceNoCulling = false;
  // False: drawn without the depth test (so neither hidden by depth nor writing it), for this
  // entity's draw only. A flat layer drawn in order needs no depth, and skipping it saves the
  // software rasteriser a depth read and write for every pixel it covers.
  bool depthTested = true;
  // Only the target's pixels inside this box (in the scene's pixels, y down, as its 2-D camera
  // lays them) are drawn, for this entity's draw only; none: all of them. A screen-sized layer
  // whose pixels outside a box are all transparent spares the software rasteriser the rest.
  std::optional<Rectangle> scissor;
  // Sampler name to this entity's texture.
  Ref<TextureMap> textureBuffers = makeRef<TextureMap>();
  // This entity's uniform values, overriding the program's. Changed through `setUniform`.
  std::vector<UniformEntry> uniforms;
  // Attribute name to this entity's data record; the draw also enters the mesh's arrays here
  // under the program's built-in names (and the index list under INDEX_KEY).
  std::vector<std::pair<std::string, Ref<pieces::Attrib>>> attribs;
  Ref<Mesh> mesh;
  Matrix4 transform;
  Ref<ShaderProgram> shaderProgram;
  // Used instead of the scene's camera when `useCamera` is true.
  Ref<Camera> camera;
  bool useCamera = false;

  Entity(std::vector<std::string> tags, Ref<Mesh> mesh, Ref<ShaderProgram> program, GLenum primitiveMode = GL_TRIANGLES,
         Ref<Camera> camera = nullptr);

  // Draws into `scene` (whose camera is the default and whose culling a `forceNoCulling` draw
  // restores). The flags let a draw skip what the previous draw left in place: the program, the
  // built-in buffers and matrices, the textures.
  void render(Scene& scene, bool switchProgram = true, bool refreshBuiltins = true, bool refreshTextures = true);
  // Null counts as the empty string, which no draw accepts. Returns the program's location of
  // the uniform, -1 when the program does not declare it.
  GLint setUniform(std::string_view name, UniformValue value = {});
  // Replaces this entity's values of a declared attribute and marks them (or the range) for
  // upload; -1, and nothing stored, when neither the entity nor the program has the name.
  GLint setAttrib(std::string_view name, std::vector<double> value, bool all = true, int32_t start = -1,
                  int32_t length = -1);
  pieces::Attrib* getAttrib(std::string_view name) const;
  // The first image set for a sampler the program does not list yet becomes its default.
  void setTextureBuffer(std::string_view name, Ref<Image> image);
  // The next draw skips the attribute or uniform of that name, once.
  void ignoreBuffer(std::string_view name);
  bool isIgnored(std::string_view name) const;

  // Negative when a is drawn first, positive when b is, 0 when the order does not matter:
  // opaque before transparent, then lower layer first, then grouped by program id.
  static int entitySortFunction(const Entity& a, const Entity& b);

 private:
  void setRecord(std::string_view name, const Ref<pieces::Attrib>& record);
  void removeRecord(std::string_view name);
  // Clears the mark and says whether it was set.
  bool takeIgnore(std::string_view name);
  // This entity's value for each of the program's uniforms, by position (-1: none of its own),
  // worked out again when the program or either list of uniforms changed.
  const std::vector<int32_t>& ownUniformSlots(const ShaderProgram& program);

  std::vector<std::string> ignoreBuffers_;
  const ShaderProgram* slotsProgram_ = nullptr;
  size_t slotsProgramUniforms_ = 0;
  size_t slotsOwnUniforms_ = 0;
  std::vector<int32_t> ownSlots_;
};

}  // namespace quorant
