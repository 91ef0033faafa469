/*
 * Records the distinct combinations of program, blending, depth test, target, primitive and
 * texture kinds that draws use, and can issue an invisible draw for a given combination ahead of
 * time. A state is taken from a draw by of, or read from text by parse, and ends up in note, which
 * keeps the first sighting of each. After warmedUp, first sightings outside warm are also counted
 * as new. The set, the flags, the log and the warming textures live in one shared object that
 * reset empties.
 */
#include "quorant/DrawStates.hpp"

#include <array>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

#include "platform/Time.hpp"
#include "quorant/Entity.hpp"
#include "quorant/Geom.hpp"
#include "quorant/Image.hpp"
#include "quorant/Quorant.hpp"
#include "quorant/Renderer.hpp"
#include "quorant/Scene.hpp"
#include "quorant/ShaderProgram.hpp"
#include "quorant/StaticReset.hpp"
#include "quorant/TextureMap.hpp"
#include "quorant/shader/BasicTexture.hpp"

namespace quorant {

bool DrawStates::noting = false;
// Goes with newStates_: note adds to both, and warmedUp and reset clear both.
int32_t DrawStates::newSinceWarmUp_ = 0;
std::vector<DrawState> DrawStates::newStates_;

namespace {

struct Noted {
  std::set<DrawState> seen;
  bool warmedUp = false;
  // A draw of `warm` is under way.
  bool warming = false;
  // Lets the unique_ptr close the file, so resetting or replacing the log is enough.
  struct Close {
    void operator()(std::FILE* f) const {
      if (f) std::fclose(f);
    }
  };
  std::unique_ptr<std::FILE, Close> log;
  // A small texture of each kind, for warming.
  std::map<DrawState::Texture, Ref<Image>> images;
};

Noted& noted() {
  static Noted n;
  return n;
}

struct Factor {
  GLenum factor;
  std::string_view name;
};
// One table serves both directions, so a name that describe writes is a name that parse reads.
constexpr std::array<Factor, 10> FACTORS{{{GL_ZERO, "0"},
                                          {GL_ONE, "1"},
                                          {GL_SRC_ALPHA, "sa"},
                                          {GL_ONE_MINUS_SRC_ALPHA, "1-sa"},
                                          {GL_DST_ALPHA, "da"},
                                          {GL_ONE_MINUS_DST_ALPHA, "1-da"},
                                          {GL_SRC_COLOR, "sc"},
                                          {GL_ONE_MINUS_SRC_COLOR, "1-sc"},
                                          {GL_DST_COLOR, "dc"},
                                          {GL_ONE_MINUS_DST_COLOR, "1-dc"}}};

// A factor outside the table is written as its decimal number.
std::string factorName(GLenum f) {
  for (const Factor& k : FACTORS)
    if (k.factor == f) return std::string(k.name);
  return std::to_string(f);
}

std::optional<GLenum> factorNamed(std::string_view name) {
  for (const Factor& k : FACTORS)
    if (k.name == name) return k.factor;
  return std::nullopt;
}

// Splits at the separator and drops empty pieces, so repeated separators count as one: "sa,,1"
// gives "sa" and "1". The views point into the line, which must outlive them.
std::vector<std::string_view> words(std::string_view line, char separator) {
  std::vector<std::string_view> out;
  size_t at = 0;
  while (at <= line.size()) {
    size_t end = line.find(separator, at);
    if (end == std::string_view::npos) end = line.size();
    if (end > at) out.push_back(line.substr(at, end - at));
    at = end + 1;
  }
  return out;
}

bool powerOfTwo(uint32_t n) { return n != 0 && std::has_single_bit(n); }

}  // namespace

// The words come in the fixed order that parse expects. A program "x" without blending or depth
// test, drawing triangles to the window with one smooth 256 x 100 texture, gives "x replace
// no-depth window pn-linear".
std::string DrawState::describe() const {
  std::string s = program;
  if (blending) {
    s += " blend ";
    for (size_t i = 0; i < blend.size(); ++i) {
      if (i > 0) s += ',';
      s += factorName(blend[i]);
    }
  } else {
    s += " replace";
  }
  s += depthTest ? " depth" : " no-depth";
  s += toWindow ? " window" : " texture";
  if (primitive != GL_TRIANGLES) s += " primitive " + std::to_string(primitive);
  for (const Texture& t : textures) {
    s += ' ';
    if (t.cubemap) {
      s += "cube";
    } else {
      s += t.powerOfTwoWidth ? 'p' : 'n';
      s += t.powerOfTwoHeight ? 'p' : 'n';
    }
    s += t.smooth ? "-linear" : "-nearest";
  }
  return s;
}

// Reads the text form made by describe, and gives none at the first word that does not fit. The
// program name must be the first word, so the time that starts a log line has to be cut off
// beforehand.
std::optional<DrawState> DrawState::parse(std::string_view line) {
  const std::vector<std::string_view> w = words(line, ' ');
  size_t i = 0;
  // Past the last word this gives an empty view, which none of the checks below accepts, so a line
  // that is too short fails without separate length tests.
  const auto next = [&]() -> std::string_view { return i < w.size() ? w[i++] : std::string_view(); };
  DrawState s;
  s.program = std::string(next());
  if (s.program.empty()) return std::nullopt;
  const std::string_view blending = next();
  if (blending == "blend") {
    const std::vector<std::string_view> f = words(next(), ',');
    if (f.size() != s.blend.size()) return std::nullopt;
    for (size_t k = 0; k < f.size(); ++k) {
      std::optional<GLenum> factor = factorNamed(f[k]);
      if (!factor) return std::nullopt;
      s.blend[k] = *factor;
    }
  } else if (blending == "replace") {
    s.blending = false;
  } else {
    return std::nullopt;
  }
  const std::string_view depth = next();
  if (depth != "depth" && depth != "no-depth") return std::nullopt;
  s.depthTest = depth == "depth";
  const std::string_view target = next();
  if (target != "window" && target != "texture") return std::nullopt;
  s.toWindow = target == "window";
  // Optional, as describe leaves it out for triangles. The word is looked at before it is
  // consumed, so that a texture word in its place stays for the loop below.
  if (i < w.size() && w[i] == "primitive") {
    ++i;
    const std::string number(next());
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    s.primitive = static_cast<GLenum>(std::stoul(number));
  }
  while (i < w.size()) {
    const std::string_view t = next();
    Texture k;
    std::string_view filter;
    // The filter is what follows the prefix: "cube-linear" leaves "linear" after 5 characters,
    // "pn-nearest" leaves "nearest" after 3.
    if (t.starts_with("cube-")) {
      k.cubemap = true;
      filter = t.substr(5);
    } else if (t.size() > 3 && (t[0] == 'p' || t[0] == 'n') && (t[1] == 'p' || t[1] == 'n') && t[2] == '-') {
      k.powerOfTwoWidth = t[0] == 'p';
      k.powerOfTwoHeight = t[1] == 'p';
      filter = t.substr(3);
    } else {
      return std::nullopt;
    }
    if (filter != "linear" && filter != "nearest") return std::nullopt;
    k.smooth = filter == "linear";
    s.textures.push_back(k);
  }
  return s;
}

DrawState::Texture DrawStates::textureOf(const Image& image) {
  DrawState::Texture t;
  t.powerOfTwoWidth = powerOfTwo(image.width);
  t.powerOfTwoHeight = powerOfTwo(image.height);
  t.smooth = image.smoothing;
  t.cubemap = image.isCubemap;
  return t;
}

// Programs that isQuadShader accepts share one name; the others go by their id.
std::string DrawStates::nameOf(const ShaderProgram& program) {
  return shader::BasicTexture::isQuadShader(&program) ? shader::BasicTexture::quadShaderName() : program.id;
}

// Blending and depth test are read from the Renderer as it stands, not from the entity, so call
// this once the Renderer is set up for the draw.
DrawState DrawStates::of(const Entity& entity, const Scene& target) {
  DrawState s;
  const ShaderProgram& program = *entity.shaderProgram;
  s.program = nameOf(program);
  s.blending = Renderer::blending();
  // Without blending the factors keep their defaults, so leftover ones cannot split one state into
  // several.
  if (s.blending) s.blend = Renderer::blendFactors();
  s.depthTest = Renderer::depthTest;
  s.toWindow = target.isInternalScene();
  s.primitive = entity.primitiveMode;
  for (const TextureMap::Entry& k : program.textureBuffers->entries()) {
    // The entity's own texture wins over the program's default. A sampler with neither adds
    // nothing, so the list may be shorter than the program's.
    const Image* image = entity.textureBuffers->get(k.name);
    if (!image) image = k.image.get();
    if (image) s.textures.push_back(textureOf(*image));
  }
  return s;
}

// Does not look at the noting flag; that is up to the caller.
void DrawStates::note(const DrawState& state) {
  Noted& n = noted();
  // A state seen before ends here, so one that was warmed is not counted as new when a real draw
  // uses it later.
  if (!n.seen.insert(state).second) return;
  if (n.warmedUp && !n.warming) {
    ++newSinceWarmUp_;
    newStates_.push_back(state);
  }
  if (n.log) {
    // Microseconds divided by 1000: the time is in milliseconds with three decimals.
    std::fprintf(n.log.get(), "%.3f %s%s\n", static_cast<double>(platform::monotonicMicros()) / 1000.0,
                 n.warming ? "(warm-up) " : "", state.describe().c_str());
    // Flushed line by line, so that a run that ends abruptly keeps what it logged.
    std::fflush(n.log.get());
  }
}

const std::set<DrawState>& DrawStates::seen() { return noted().seen; }

// Starts the count of new states from zero. The seen set is kept, because it is what tells a
// warmed state from a new one.
void DrawStates::warmedUp() {
  noted().warmedUp = true;
  newSinceWarmUp_ = 0;
  newStates_.clear();
  if (noted().log) {
    std::fprintf(noted().log.get(), "%.3f warmed up\n", static_cast<double>(platform::monotonicMicros()) / 1000.0);
    std::fflush(noted().log.get());
  }
}

// Does something only in builds with test hooks. An unset or empty variable means no log;
// otherwise the file is overwritten and noting is switched on with it.
void DrawStates::openLogFromEnvironment() {
#if VARNEL_TEST_HOOKS
  const char* path = std::getenv("VARNEL_DRAW_STATE_LOG");
  if (!path || !*path) return;
  std::FILE* f = std::fopen(path, "w");
  if (!f) {
    std::fprintf(stderr, "Draw state log %s cannot be made; running without it.\n", path);
    return;
  }
  noted().log.reset(f);
  noting = true;
#endif
}

// Draws a throwaway quad through the normal renderer path with the state's settings, so that the
// first real draw in this state is not the first one ever. The state has to be given textures,
// uniforms and attributes that the program would otherwise lack.
void DrawStates::warm(const DrawState& state, const Ref<ShaderProgram>& program, Scene& target) {
  if (!program) return;
  Noted& n = noted();
  Ref<Entity> e = makeRef<Entity>(std::vector<std::string>{}, Geom::createQuad(), program, state.primitive);
  // No area: every corner lands on one point, so no pixel is touched.
  e->transform.scale(0, 0, 0);
  // One and zero keep the source and drop what was there, which is the result of replacing.
  e->customBlendFunc = state.blending ? std::vector<int32_t>(state.blend.begin(), state.blend.end())
                                      : std::vector<int32_t>{GL_ONE, GL_ZERO, GL_ONE, GL_ZERO};
  e->depthTested = state.depthTest;
  const auto imageOf = [&n](DrawState::Texture kind) {
    Ref<Image>& image = n.images[kind];
    // Made once per kind and kept for later calls. 2 is a power of two and 3 is not, so kind "pn"
    // gets a 2 x 3 image.
    if (!image) {
      image = makeRef<Image>(kind.powerOfTwoWidth ? 2 : 3, kind.powerOfTwoHeight ? 2 : 3);
      image->smoothing = kind.smooth;
    }
    return image;
  };
  // Cube maps are no 2-D store: left to their first draw.
  for (const DrawState::Texture& kind : state.textures)
    if (kind.cubemap) return;
  const std::vector<TextureMap::Entry>& samplers = program->textureBuffers->entries();
  // Textures pair with samplers by position, the order in which of collected them; the shorter
  // list ends the loop.
  for (size_t unit = 0; unit < samplers.size() && unit < state.textures.size(); ++unit)
    e->textureBuffers->set(samplers[unit].name, imageOf(state.textures[unit]));
  // A program whose one sampler has no default image lists it only once an entity gave it one,
  // and a draw binds only what the program lists: the texture goes on unit 0 (where the
  // sampler reads) here, after the target's first activation, which binds a texture of its own.
  Renderer::activate(target);
  if (samplers.empty() && state.textures.size() == 1 && Quorant::gl) {
    Quorant::gl->activeTexture(GL_TEXTURE0);
    Quorant::gl->bindTexture(GL_TEXTURE_2D, imageOf(state.textures[0])->getTextureBuffer());
    // The bind above went straight to GL, so the Renderer must not rely on what it remembers as
    // bound.
    Renderer::forgetTextureBindings();
  }
  // Values for what the program has no default for: any number serves a draw of no area.
  for (const ShaderProgram::Uniform& u : program->uniforms) {
    // Values that are already set stay, and samplers were dealt with above.
    if (u.set || program->textureBuffers->has(u.name)) continue;
    switch (u.kind) {
      case ShaderProgram::UniformType::FLOAT:
        e->setUniform(u.name, 0.0);
        break;
      case ShaderProgram::UniformType::FLOAT2:
        e->setUniform(u.name, {0.0, 0.0});
        break;
      case ShaderProgram::UniformType::FLOAT3:
        e->setUniform(u.name, {0.0, 0.0, 0.0});
        break;
      case ShaderProgram::UniformType::FLOAT4:
        e->setUniform(u.name, {0.0, 0.0, 0.0, 0.0});
        break;
      case ShaderProgram::UniformType::MATRIX4:
        e->setUniform(u.name, UniformValue::matrix({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
        break;
      case ShaderProgram::UniformType::UNKNOWN:
        break;
    }
  }
  const int32_t vertices = e->mesh->numVertices();
  for (const Ref<pieces::Attrib>& a : program->attribs) {
    // A negative location is GL's answer for an attribute the linked program does not use, so
    // there is nothing to feed.
    if (a->name == Entity::INDEX_KEY || a->location < 0) continue;
    bool builtin = false;
    for (const std::string& b : program->builtinBuffers) builtin = builtin || (!b.empty() && b == a->name);
    if (builtin) continue;
    // One zero per component of each vertex: 4 vertices with a dataCount of 2 take 8.
    e->setAttrib(a->name, std::vector<double>(static_cast<size_t>(vertices * a->dataCount), 0.0));
  }
  // Noted as asked: the draw itself cannot see a texture bound on the program's behalf.
  n.warming = true;
  if (noting) note(state);
  // Noting is off during the draw, so it cannot add a second, differing state, and then returns to
  // what the caller had.
  const bool wasNoting = noting;
  noting = false;
  Renderer::renderEntity(*e, target);
  noting = wasNoting;
  n.warming = false;
}

// Also closes the log and lets go of the warming textures, so a later warm makes them again.
void DrawStates::reset() {
  Noted& n = noted();
  n.seen.clear();
  n.warmedUp = false;
  n.images.clear();
  n.log.reset();
  noting = false;
  newSinceWarmUp_ = 0;
  newStates_.clear();
}
VARNEL_RESET_STATICS(DrawStates::reset);

}  // namespace quorant
