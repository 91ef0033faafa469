/*
 * Turns one entity into GL calls. The setters only store values, textures and skip marks in the
 * entity (and, for a first texture, in the program); `render` then enters the mesh's arrays among
 * the entity's records, settles a value for each program uniform, uploads what is needed, sets
 * blend, cull, depth and scissor state, draws, and puts the last three back. The program's uniform
 * records, with the numbers last sent, are shared by the entities that use that program. The three
 * flags of `render` are promises about the draw just before it, so passing false is right only
 * when that draw left the same program, arrays or textures in place.
 */
#include "quorant/Entity.hpp"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "quorant/DrawStates.hpp"
#include "quorant/Helpers.hpp"
#include "quorant/Quorant.hpp"
#include "quorant/Renderer.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Text.hpp"
#include "quorant/Trace.hpp"

namespace quorant {

using pieces::Attrib;
using Builtin = ShaderProgram::Builtin;
using UniformType = ShaderProgram::UniformType;

namespace {

// One buffer reused by successive uploads, so converting values to floats allocates only when a
// longer value arrives. Its contents last until the next upload; whoever needs them longer must
// copy them, as `changes` does into `sent`.
std::vector<GLfloat>& entityFloatScratch() {
  static std::vector<GLfloat> v;
  return v;
}

// Throws in every case, so the code after a call can rely on the value having the right kind.
[[noreturn]] void badValue(const ShaderProgram::Uniform& u, const char* wanted) {
  throw std::invalid_argument(cat("Uniform '", u.name, "' of type '", u.type ? *u.type : std::string("null"),
                                  "' needs ", wanted, " to upload"));
}

// The numbers `u` holds in the GL program become `f`; false when it holds them already. Known
// only while the program is the one GL uses: uploads go to the program in use.
bool changes(ShaderProgram::Uniform& u, const std::vector<GLfloat>& f, bool programInUse) {
  if (!programInUse) {
    // Forgetting the old numbers makes the next draw with the program in use upload again instead
    // of trusting a stale record.
    u.sent.clear();
    return true;
  }
  // The comparison is by bytes: 0.0 and -0.0 count as a change, while a NaN with the same bits
  // does not. Sizes are compared first because `memcmp` reads the same length from both lists.
  if (u.sent.size() == f.size() && std::memcmp(u.sent.data(), f.data(), f.size() * sizeof(GLfloat)) == 0) {
    return false;
  }
  u.sent = f;
  return true;
}

// Uploads one uniform by its declared type, unless the GL program holds these numbers already.
// A value of the wrong kind raises; a location of -1 (a uniform the linked program does not
// have) sends nothing, as GL would ignore it.
void uploadUniform(GLContext& gl, ShaderProgram::Uniform& u, const UniformValue& v, bool programInUse) {
  std::vector<GLfloat>& f = entityFloatScratch();
  switch (u.kind) {
    case UniformType::FLOAT: {
      double n = 0;
      if (v.kind() == UniformValue::Kind::NUMBER) {
        // A null value leaves `n` at 0 and uploads that. Nulls given to `setUniform` do not get
        // here as null, since it replaces them.
        n = v.number();
      } else if (!v.isNull()) {
        badValue(u, "a number");
      }
      // The kind is checked before the location, so a value of the wrong kind raises even for a
      // uniform the linked program does not have.
      if (u.location < 0) return;
      f.assign(1, static_cast<GLfloat>(n));
      if (changes(u, f, programInUse)) gl.uniform1f(u.location, f[0]);
      return;
    }
    case UniformType::FLOAT2:
    case UniformType::FLOAT3:
    case UniformType::FLOAT4:
    case UniformType::MATRIX4: {
      if (!v.isNumbers()) badValue(u, "an array of numbers");
      const std::span<const double> numbers = v.numbers();
      const size_t width = u.kind == UniformType::FLOAT2   ? 2
                           : u.kind == UniformType::FLOAT3 ? 3
                           : u.kind == UniformType::FLOAT4 ? 4
                                                           : 16;
      // Only whole elements are sent: seven numbers for a FLOAT3 give a count of 2, and the
      // seventh is dropped. Fewer numbers than one element give 0, which uploads nothing.
      const GLsizei count = static_cast<GLsizei>(numbers.size() / width);
      if (u.location < 0 || count == 0) return;
      f.resize(static_cast<size_t>(count) * width);
      for (size_t i = 0; i < f.size(); ++i) f[i] = static_cast<GLfloat>(numbers[i]);
      if (!changes(u, f, programInUse)) return;
      switch (u.kind) {
        case UniformType::FLOAT2:
          gl.uniform2fv(u.location, count, f.data());
          break;
        case UniformType::FLOAT3:
          gl.uniform3fv(u.location, count, f.data());
          break;
        case UniformType::FLOAT4:
          gl.uniform4fv(u.location, count, f.data());
          break;
        default:
          gl.uniformMatrix4fv(u.location, count, GL_FALSE, f.data());
          break;
      }
      return;
    }
    case UniformType::UNKNOWN:
      trace(
          cat("Warning! Uniform type '", u.type ? *u.type : std::string("null"), "' not defined (on '", u.name, "')."));
      return;
  }
}

// Takes locations 0 to 63 only, since a shift by a negative amount or by 64 and more is undefined;
// `wantArray` filters the others out first. Location 3 gives 8.
constexpr uint64_t locationBit(int32_t location) { return uint64_t{1} << location; }

}  // namespace

// Passing a camera does not select it: `useCamera` starts false, so `render` keeps to the scene's
// camera until the caller sets it.
Entity::Entity(std::vector<std::string> entityTags, Ref<Mesh> entityMesh, Ref<ShaderProgram> program, GLenum mode,
               Ref<Camera> entityCamera)
    : tags(std::move(entityTags)),
      primitiveMode(mode),
      mesh(std::move(entityMesh)),
      shaderProgram(std::move(program)),
      camera(std::move(entityCamera)) {}

// --- maps ---

Attrib* Entity::getAttrib(std::string_view name) const {
  for (const auto& [n, record] : attribs)
    if (n == name) return record.get();
  return nullptr;
}

// Enters the mesh's own record, not a copy. A later `setAttrib` under a built-in name therefore
// writes into the mesh's array, which other entities with that mesh read too.
void Entity::setRecord(std::string_view name, const Ref<Attrib>& record) {
  for (auto& [n, r] : attribs) {
    if (n == name) {
      if (r != record) r = record;
      return;
    }
  }
  attribs.emplace_back(std::string(name), record);
}

void Entity::removeRecord(std::string_view name) {
  for (auto it = attribs.begin(); it != attribs.end(); ++it) {
    if (it->first == name) {
      // Names are unique in this list, so the search can stop here; it must, because `erase`
      // invalidates the iterator.
      attribs.erase(it);
      return;
    }
  }
}

void Entity::ignoreBuffer(std::string_view name) {
  // At most one mark per name is kept, so marking a name twice before a draw still skips it once.
  if (!isIgnored(name)) ignoreBuffers_.emplace_back(name);
}

bool Entity::isIgnored(std::string_view name) const {
  return std::find(ignoreBuffers_.begin(), ignoreBuffers_.end(), name) != ignoreBuffers_.end();
}

bool Entity::takeIgnore(std::string_view name) {
  if (ignoreBuffers_.empty()) return false;
  auto it = std::find(ignoreBuffers_.begin(), ignoreBuffers_.end(), name);
  if (it == ignoreBuffers_.end()) return false;
  ignoreBuffers_.erase(it);
  return true;
}

const std::vector<int32_t>& Entity::ownUniformSlots(const ShaderProgram& program) {
  // The counts are enough to notice a change because `setUniform` either overwrites a value in
  // place or appends an entry. Code that renames or reorders entries directly would leave the
  // table stale.
  if (slotsProgram_ == &program && slotsProgramUniforms_ == program.uniforms.size() &&
      slotsOwnUniforms_ == uniforms.size()) {
    return ownSlots_;
  }
  slotsProgram_ = &program;
  slotsProgramUniforms_ = program.uniforms.size();
  slotsOwnUniforms_ = uniforms.size();
  // For program uniforms a, b, c and own entries c, a the table becomes 1, -1, 0.
  ownSlots_.assign(program.uniforms.size(), -1);
  for (size_t i = 0; i < program.uniforms.size(); ++i) {
    for (size_t j = 0; j < uniforms.size(); ++j) {
      if (uniforms[j].name == program.uniforms[i].name) {
        ownSlots_[i] = static_cast<int32_t>(j);
        break;
      }
    }
  }
  return ownSlots_;
}

GLint Entity::setUniform(std::string_view name, UniformValue value) {
  // The entry still hides the program's default, so setting null does not bring that default back:
  // the draw finds a text where it needs numbers and raises.
  if (value.isNull()) value = UniformValue::text("");
  bool found = false;
  for (UniformEntry& e : uniforms) {
    if (e.name == name) {
      e.value = std::move(value);
      found = true;
      break;
    }
  }
  if (!found) uniforms.push_back(UniformEntry{std::string(name), std::move(value)});
  const ShaderProgram::Uniform* u = shaderProgram ? shaderProgram->findUniform(name) : nullptr;
  return u ? u->location : -1;
}

GLint Entity::setAttrib(std::string_view name, std::vector<double> value, bool all, int32_t start, int32_t length) {
  Attrib* declared = shaderProgram ? shaderProgram->findAttrib(name) : nullptr;
  Attrib* record = getAttrib(name);
  if (!record) {
    // This is the only exit that stores nothing. An existing record the current program does not
    // declare is still updated below, although the result is -1 then too.
    if (!declared) return -1;
    Ref<Attrib> made = makeRef<Attrib>(std::string(name), declared->type);
    // The raw pointer is taken before `made` is moved into the list. It stays valid because the
    // move hands over the reference, not the record.
    record = made.get();
    attribs.emplace_back(std::string(name), std::move(made));
  }
  record->setValue(std::move(value), all, start, length);
  return declared ? declared->location : -1;
}

void Entity::setTextureBuffer(std::string_view name, Ref<Image> image) {
  // The program's default is fixed by the first entity that sets this sampler; later entities
  // change only their own map. `render` falls back to the default for entities without an image
  // there.
  if (shaderProgram && !shaderProgram->textureBuffers->has(name)) shaderProgram->textureBuffers->set(name, image);
  // Setting the same image again stops here, so it is not marked dirty a second time. The `has`
  // test keeps a missing entry apart from a stored null.
  if (textureBuffers->has(name) && textureBuffers->get(name) == image.get()) return;
  if (image) image->dirtyRender = true;
  textureBuffers->set(name, std::move(image));
}

int Entity::entitySortFunction(const Entity& a, const Entity& b) {
  // Transparency outranks the layer: an opaque entity on layer 9 still comes before a transparent
  // one on layer 0, with a result of -1.
  if (a.isTransparent != b.isTransparent) return (a.isTransparent ? 1 : 0) - (b.isTransparent ? 1 : 0);
  if (a.layer != b.layer) return a.layer < b.layer ? -1 : 1;
  if (a.shaderProgram == b.shaderProgram) return 0;
  const std::string empty;
  const std::string& ida = a.shaderProgram ? a.shaderProgram->id : empty;
  const std::string& idb = b.shaderProgram ? b.shaderProgram->id : empty;
  return ida > idb ? 1 : -1;
}

// --- drawing ---

void Entity::render(Scene& scene, bool switchProgram, bool refreshBuiltins, bool refreshTextures) {
  GLContext* gl = Quorant::gl;
  ShaderProgram* program = shaderProgram.get();
  Mesh* m = mesh.get();
  // Leaving here uses up no skip marks; they wait for the next draw that has a context, a program
  // and a mesh.
  if (!gl || !program || !m) return;

  // 1. The program, with the projection of the target's camera.
  if (switchProgram) program->useProgram();

  // 2. The mesh's arrays under the program's built-in names.
  const std::string& vertexName = program->builtinName(Builtin::VERTEX);
  const std::string& uvName = program->builtinName(Builtin::UV);
  const std::string& normalName = program->builtinName(Builtin::NORMAL);
  const bool withUVs = m->hasUVs && !uvName.empty();
  const bool withNormals = m->hasNormals && !normalName.empty();
  // Done on every draw, even when the built-ins are not refreshed, because `mesh` and
  // `shaderProgram` can be replaced between draws.
  if (!vertexName.empty()) setRecord(vertexName, m->vertices);
  if (withUVs) {
    setRecord(uvName, m->uvs);
  } else if (!uvName.empty()) {
    // Without this, a record entered for an earlier mesh would stay and be read with the new
    // mesh's vertices. It also drops values set by hand under this name.
    removeRecord(uvName);
  }
  if (withNormals) {
    setRecord(normalName, m->normals);
  } else if (!normalName.empty()) {
    removeRecord(normalName);
  }
  if (m->isIndexed && m->indices) {
    setRecord(INDEX_KEY, m->indices);
  } else {
    // Step 7 uploads an index list whenever this record exists, so one from an earlier indexed
    // mesh must go.
    removeRecord(INDEX_KEY);
  }

  // 3. Camera and built-in buffers. When the program and the clean indexed mesh are those of
  // the previous draw, the built-in arrays stay bound and pointed as that draw left them, and
  // the view matrix in the program as it was: this draw skips them.
  ShaderProgram::Uniform* viewRecord = program->builtinUniform(Builtin::VIEW_MATRIX);
  bool skipVertex = false, skipUVs = false, skipNormals = false, skipView = false;
  if (refreshBuiltins) {
    // The entity's camera needs both the flag and a camera; otherwise the scene's is used. If that
    // is null too, the view matrix keeps its last value.
    const Ref<Camera>& cam = useCamera && camera ? camera : scene.camera;
    program->updateProjectionMatrix(cam);
    if (viewRecord && cam) {
      viewRecord->value = UniformValue::matrix(cam->currentTransform().values);
      viewRecord->set = true;
    }
  } else {
    skipVertex = !vertexName.empty();
    skipUVs = withUVs;
    skipNormals = withNormals;
    skipView = viewRecord != nullptr;
    // A skip uses up a mark the caller set on the same name, as a second mark would.
    if (!ignoreBuffers_.empty()) {
      if (skipVertex) takeIgnore(vertexName);
      if (skipUVs) takeIgnore(uvName);
      if (skipNormals) takeIgnore(normalName);
      if (skipView) takeIgnore(viewRecord->name);
    }
  }

  // 4, 5. Model matrix and time.
  if (ShaderProgram::Uniform* model = program->builtinUniform(Builtin::MODEL_MATRIX)) {
    model->value = UniformValue::matrix(transform.values);
    model->set = true;
  }
  if (ShaderProgram::Uniform* time = program->builtinUniform(Builtin::TIME)) {
    time->value = UniformValue(Helpers::getTimer() / 1000.0);
    time->set = true;
  }

  // 6. Uniforms: this entity's value, else the program's default.
  const std::vector<int32_t>& own = ownUniformSlots(*program);
  // Asked after step 1, which may have changed the program in use; the answer decides whether the
  // numbers in `sent` can be relied on.
  const bool inUse = Renderer::programInUse(program->program);
  for (size_t i = 0; i < program->uniforms.size(); ++i) {
    ShaderProgram::Uniform& u = program->uniforms[i];
    // Tested before `takeIgnore`, since the mark for this name was already used up in step 3.
    if (skipView && &u == viewRecord) continue;
    if (takeIgnore(u.name)) continue;
    const UniformValue* value = own[i] >= 0 ? &uniforms[static_cast<size_t>(own[i])].value : nullptr;
    if (!value) {
      if (!u.set) {
        trace(cat("Warning! '", u.name, "' is a null uniform."));
        continue;
      }
      value = &u.value;
    }
    // A value of the wrong kind raises out of `render` here, before blending, culling, depth or
    // scissor are touched, so there is nothing to restore. Marks already taken stay used up.
    uploadUniform(*gl, u, *value, inUse);
  }

  // 7. The index list.
  Attrib* indexRecord = getAttrib(INDEX_KEY);
  // The element type must match the GL_UNSIGNED_SHORT passed to `drawElements` below.
  if (indexRecord) indexRecord->upload(GL_ELEMENT_ARRAY_BUFFER, Attrib::Element::UINT16);

  // 8. Attributes. `arrays` collects the locations the draw reads: those pointed now, and the
  // built-in ones kept from the previous draw.
  uint64_t arrays = 0;
  std::vector<GLuint> highLocations;
  const auto wantArray = [&](int32_t location) {
    if (location < 0) return;
    if (location < 64) {
      arrays |= locationBit(location);
    } else {
      highLocations.push_back(static_cast<GLuint>(location));
    }
  };
  for (const Ref<Attrib>& d : program->attribs) {
    if (indexRecord && d->name == INDEX_KEY) continue;
    if (!refreshBuiltins && ((skipVertex && d->name == vertexName) || (skipUVs && d->name == uvName) ||
                             (skipNormals && d->name == normalName))) {
      // The array is not uploaded again but the draw still reads it, so its location must be in
      // the set or step 12 would leave it disabled.
      wantArray(d->location);
      continue;
    }
    // Unlike a built-in kept from the previous draw, an ignored attribute is not added to
    // `arrays`, so its array is off for this draw.
    if (takeIgnore(d->name)) continue;
    Attrib::Element element;
    if (!d->elementType(element)) {
      trace(cat("Warning! Attrib type '", d->type, "' not defined (on '", d->name, "')."));
      continue;
    }
    Attrib* data = getAttrib(d->name);
    if (!data) {
      // Without values the array stays off and the attribute reads GL's constant value.
      trace(cat("Warning! Attrib '", d->name, "' has no values on this entity."));
      continue;
    }
    // The upload comes first because an attribute pointer refers to the buffer bound to
    // GL_ARRAY_BUFFER at the moment it is set.
    data->upload(GL_ARRAY_BUFFER, element);
    d->pointAtArrayBuffer();
    wantArray(d->location);
  }

  // 9. Textures, one unit per sampler of the program.
  if (refreshTextures) {
    GLint unit = 0;
    for (const TextureMap::Entry& k : program->textureBuffers->entries()) {
      Image* image = textureBuffers->get(k.name);
      if (!image) image = k.image.get();
      if (image) {
        image->dirtyRender = false;
        const GLint location = program->samplerLocation(k.name);
        if (location >= 0) gl->uniform1i(location, unit);
        // The unit is selected before the bind, as `bindTexture` acts on the active unit.
        gl->activeTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
        const GLuint texture = image->getTextureBuffer();
        gl->bindTexture(image->isCubemap ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D, texture);
      }
      // Counts samplers without an image as well, so a unit follows from the sampler's position:
      // with three samplers and no image for the second, the others use units 0 and 2.
      ++unit;
    }
  }

  // 10. Nothing to draw. 16-bit indices cannot reach past 65536 vertices: such a mesh is
  // reported rather than drawn with wrapped indices.
  if (m->numVertices() == 0 || (m->isIndexed && m->numIndices() == 0) || m->tooLargeToIndex()) return;

  // 11. Blend function.
  if (customBlendFunc) {
    const std::vector<int32_t>& c = *customBlendFunc;
    // A list of two factors, GL_ONE and GL_ONE, adds the colours but gives GL_ZERO for both alpha
    // factors, so the alpha written is 0.
    const auto factor = [&c](size_t i) { return i < c.size() ? static_cast<GLenum>(c[i]) : GLenum{GL_ZERO}; };
    Renderer::setBlendFuncSeparate(factor(0), factor(1), factor(2), factor(3));
  } else if (blendMode == shader::BlendMode::ADD) {
    Renderer::setBlendFunc(GL_ONE, GL_ONE);
  } else if (isTransparent) {
    // The source colour already carries its alpha: 0.25 at alpha 0.5 over 0.8 gives 0.25 + 0.8 *
    // 0.5 = 0.65. The alphas are added.
    Renderer::setBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE);
  } else {
    // Here the blend multiplies by alpha itself: 0.5 at alpha 0.5 over 0.8 also gives 0.65. The
    // target's alpha is replaced by the source's.
    Renderer::setBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ZERO);
  }

  // 12, 13. Culling, depth, the scissor and the draw, with exactly the arrays this draw reads
  // enabled.
  if (forceNoCulling) Renderer::setCulling(false);
  // Saved rather than assumed to be on, so a draw made while the depth test is off leaves it off.
  const bool depthWas = Renderer::depthTest;
  if (!depthTested) Renderer::setDepthTest(false);
  if (scissor) Renderer::setScissor(scene, scissor);
  Renderer::useVertexArrays(arrays);
  for (GLuint location : highLocations) gl->enableVertexAttribArray(location);
  // Noted once all state for the draw is set and before the restores below change it.
  if (DrawStates::noting) DrawStates::note(DrawStates::of(*this, scene));
  if (m->isIndexed) {
    gl->drawElements(primitiveMode, m->numIndices(), GL_UNSIGNED_SHORT, 0);
  } else {
    gl->drawArrays(primitiveMode, 0, m->numVertices());
  }
  // `useVertexArrays` is given only locations below 64, so the higher ones are switched on and off
  // by hand around the draw.
  for (GLuint location : highLocations) gl->disableVertexAttribArray(location);

  // 15. The scene's culling, the depth test and drawing everywhere back.
  if (forceNoCulling) Renderer::setCulling(scene.cull, scene.isBackFace);
  if (!depthTested) Renderer::setDepthTest(depthWas);
  if (scissor) Renderer::setScissor(scene, std::nullopt);
}

}  // namespace quorant
