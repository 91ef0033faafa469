// The world particles of a busy view, per frame, against their budget of 2 ms (10 % of the 20 ms
// frame): 2,000 live particles in view, every world kind mixed in equal shares (fragments,
// raindrops, snowflakes, hearts, sparkles, both smokes, sparks, critical stars, water, lava blobs,
// dust, swirls, ender sparkles, rays, shockwaves and torch flames on a grid of torches), their
// pass (motion, ageing, quads) and the pool's one draw; on a real GL ES 2 context (argument 1) and on GL
// functions that do nothing (argument 0, the engine's share). Particles that end are replaced
// between frames, outside the measured time, so every frame moves and draws 2,000. "draws"
// counts the draw calls per frame. The frame benchmarks and the rasteriser's floor under them
// (`BM_ParticleFloor`) measure the same first `FRAMES` frames of a new view: the floor draws
// those frames' own quads.
#include <benchmark/benchmark.h>
#include <time.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "BenchGL.hpp"
#include "app/Game.hpp"
#include "particles/Particle_Dust.hpp"
#include "particles/Particle_Rain.hpp"
#include "particles/Particle_Snow.hpp"
#include "particles/WorldParticles.hpp"
#include "persistence/GlobalSave.hpp"
#include "quorant/Camera.hpp"
#include "quorant/Image.hpp"
#include "quorant/Matrix4.hpp"
#include "quorant/Mesh.hpp"
#include "quorant/QuadBatchEntity.hpp"
#include "quorant/Random.hpp"
#include "quorant/Renderer.hpp"
#include "quorant/Scene.hpp"
#include "quorant/pieces/Attrib.hpp"
#include "quorant/shader/ShaderCaches.hpp"
#include "renderers/Textures.hpp"
#include "shader/ParticleShader.hpp"
#include "world/World.hpp"

namespace {

// CPU time in ms of the whole process (every thread, the rasteriser's among them) or of this
// thread alone: steadier than the wall clock on a loaded machine.
double cpuMs(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

constexpr double FRAME_MS = 20.0;
constexpr double BUDGET_MS = 2.0;
constexpr size_t LIVE = 2000;
// The frames the frame benchmarks measure and their floor draws, from a new view: the same frames
// in every run.
constexpr int64_t FRAMES = 100;

// Wall and CPU time of the measured part of each frame.
struct FrameMeter {
  uint64_t frames = 0;
  double wall = 0;
  double cpu = 0;
  double cpuMain = 0;
  std::chrono::steady_clock::time_point started;
  double cpuStarted = 0;
  double mainStarted = 0;

  void start() {
    started = std::chrono::steady_clock::now();
    cpuStarted = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
    mainStarted = cpuMs(CLOCK_THREAD_CPUTIME_ID);
  }
  void stop(benchmark::State& state) {
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    cpu += cpuMs(CLOCK_PROCESS_CPUTIME_ID) - cpuStarted;
    cpuMain += cpuMs(CLOCK_THREAD_CPUTIME_ID) - mainStarted;
    state.SetIterationTime(ms / 1000);
    wall += ms;
    ++frames;
  }
  void report(benchmark::State& state) const {
    const double n = static_cast<double>(frames);
    // Every thread's CPU time per frame, the rasteriser's included.
    state.counters["cpu_all_ms"] = benchmark::Counter(cpu / n);
    // This thread's: the engine's work and the GL driver's before the rasteriser's threads.
    state.counters["cpu_main_ms"] = benchmark::Counter(cpuMain / n);
    state.counters["share_of_frame_%"] = benchmark::Counter(wall / n / FRAME_MS * 100);
    state.counters["share_of_budget_%"] = benchmark::Counter(wall / n / BUDGET_MS * 100);
  }
};

// Ground up to row 40 under a view centred 8 blocks above it; torches on every other cell of
// the view's air for the flames.
std::shared_ptr<varnel::World> groundWorld() {
  auto world = std::make_shared<varnel::World>();
  world->worldWidth = 200;
  world->worldHeight = 100;
  for (int32_t x = 0; x < 200; ++x)
    for (int32_t y = 0; y <= 40; ++y) world->setFG(x, y, "r");
  for (int32_t x = 91; x < 110; x += 2)
    for (int32_t y = 42; y < 56; ++y) world->setFG(x, y, "th");
  world->worldX = 100.5;
  world->worldY = -41;
  return world;
}

// The kinds the spawner makes by name; fragments in a block's colour, raindrops, snowflakes and
// dust are made as their own callers make them.
constexpr std::array<std::string_view, 13> SPAWNED = {"criticalhit", "effect",    "ender",     "grow",  "heart",
                                                      "lavabubble",  "raythings", "shockwave", "smoke", "smoke2",
                                                      "spark",       "torchtip",  "water"};
constexpr size_t KINDS = SPAWNED.size() + 4;

// Kinds by number, in the order below: the spawned kinds, then fragments, raindrops, snowflakes
// and dust.
constexpr size_t MINING = SPAWNED.size(), RAIN = MINING + 1, SNOW = MINING + 2;
// Weather and digging: fragments, raindrops and flakes in equal shares.
const std::vector<size_t> WEATHER = {MINING, RAIN, SNOW};

// Tops the view up to LIVE particles, the kinds of `kinds` in turn (every kind when empty).
void topUp(varnel::Game& game, varnel::World& world, size_t& turn, const std::vector<size_t>& kinds) {
  auto r = [] { return quorant::Random::uniform(); };
  const quorant::Dyn swirl = quorant::Dyn::record({{"r", 0.9}, {"g", 0.3}, {"b", 0.6}});
  const quorant::Dyn chips = quorant::Dyn::record({{"color", quorant::Dyn::array({0.5, 0.4, 0.3})}});
  size_t tries = 0;
  while (game.particles.size() < LIVE && tries++ < LIVE * 4) {
    const double x = 91 + r() * 18;
    const double y = -55 + r() * 12;
    const size_t kind = kinds.empty() ? turn++ % KINDS : kinds[turn++ % kinds.size()];
    if (kind < SPAWNED.size()) {
      const std::string_view name = SPAWNED[kind];
      // A flame stands on its torch's cell; another in the same cell is not made.
      const double tipX = name == "torchtip" ? 91 + 2 * static_cast<int32_t>(r() * 10) + 0.5 : x;
      game.addParticles(name, 1, 0, {tipX, 0}, {y, 0}, true, name == "effect" ? swirl : quorant::Dyn());
      continue;
    }
    switch (kind) {
      case MINING:
        game.addParticles("mining", 1, 0, {x, 0}, {y, 0}, true, chips);
        break;
      case RAIN:
        quorant::makeRef<varnel::Particle_Rain>(x, y, &game, &world);
        break;
      case SNOW:
        quorant::makeRef<varnel::Particle_Snow>(x, y, &game, &world);
        break;
      default:
        varnel::Particle_Dust::create(game, x, y, r() * 8 - 4);
    }
  }
}

// The screen pixels the pool's quads cover (overlaps counted each time): the rasteriser's fill.
double coveredPixels(varnel::Game& game) {
  double area = 0;
  const std::vector<double>& v = game.particleEntity->vertices();
  for (size_t q = 0; q + 18 <= v.size(); q += 18) {
    const double ax = v[q + 3] - v[q], ay = v[q + 4] - v[q + 1];
    const double bx = v[q + 6] - v[q], by = v[q + 7] - v[q + 1];
    area += std::abs(ax * by - ay * bx);
  }
  return area * game.zoom * game.zoom;
}

// The busy view: a fixture world under the game's default view (552 x 414 at zoom 30) with
// its world screen, its particle pool and the kinds of `kinds` topped up to LIVE.
struct ParticleView {
  quorant::Ref<quorant::Scene> scene;
  std::shared_ptr<varnel::World> world;
  std::shared_ptr<varnel::Game> game;
  size_t turn = 0;
  std::vector<size_t> kinds;

  // A frame: the view topped up, the pass and the draw (the scene's clear included).
  void frame() {
    ++world->tick;
    topUp(*game, *world, turn, kinds);
    scene->clear();
    game->runParticles();
    scene->render();
  }
};

// On the context the caller has made the engine's; the pass run and drawn once.
ParticleView particleView(const std::vector<size_t>& kinds,
                          std::optional<varnel::WorldParticles::DrawForm> form = std::nullopt) {
  varnel_bench::buildAtlasOnce();
  quorant::shader::ShaderCaches::reset();
  quorant::Image::resetStatics();
  if (const auto& atlas = varnel::Textures::blockTextures) {
    atlas->textureLocation = 0;
    atlas->dirtyBuffer = true;
  }
  varnel::GlobalSave::particles = 1;
  quorant::Random::reset(5);
  ParticleView v;
  v.kinds = kinds;
  v.scene = quorant::makeRef<quorant::Scene>(1, 1);
  v.scene->setup2D(552, 414, quorant::Color(0xFF000000));
  v.world = groundWorld();
  v.game = std::make_shared<varnel::Game>(v.world, v.scene);
  v.game->camera.set(100.5, -49);
  v.game->zoom = 30;
  // The game's own form unless one is asked for.
  if (form) v.game->worldParticles.drawForm = *form;
  topUp(*v.game, *v.world, v.turn, kinds);
  v.game->runParticles();
  v.scene->render();
  return v;
}

// The frames on context `c` with the kinds of `kinds` in equal shares (every kind when empty).
void particleFrames(benchmark::State& state, quorant::GLContext* c, const std::vector<size_t>& kinds,
                    std::optional<varnel::WorldParticles::DrawForm> form = std::nullopt) {
  if (!c) return;
  varnel_bench::UseGL use(c);
  ParticleView v = particleView(kinds, form);
  quorant::Scene* scene = v.scene.get();
  varnel::World* world = v.world.get();
  varnel::Game* game = v.game.get();
  size_t& turn = v.turn;
  FrameMeter meter;
  uint64_t draws = 0;
  double fill = 0;
  double vertices = 0;
  double passMain = 0;
  const uint64_t sentBefore = varnel_bench::CountingGL::bytes;
  for (auto _ : state) {
    ++world->tick;
    topUp(*game, *world, turn, kinds);
    scene->clear();
    const quorant::GLContext::Counts before = c->counts();
    meter.start();
    game->runParticles();
    passMain += cpuMs(CLOCK_THREAD_CPUTIME_ID) - meter.mainStarted;
    scene->render();
    c->finish();
    meter.stop(state);
    draws += c->counts().draws - before.draws;
    fill += coveredPixels(*game);
    const quorant::QuadBatchEntity* batch = game->worldParticles.batch();
    vertices += batch ? batch->vertexCount() : game->particleEntity->mesh->numVertices();
  }
  const double frames = static_cast<double>(meter.frames);
  state.counters["vertices"] = benchmark::Counter(vertices / frames);
  state.counters["fill_px"] = benchmark::Counter(fill / frames);
  state.counters["live"] = benchmark::Counter(static_cast<double>(LIVE));
  state.counters["draws"] = benchmark::Counter(static_cast<double>(draws) / frames);
  // This thread's CPU time in the pass alone (motion, ageing, quads), before the pool's draw: on
  // the real context the rasteriser's work between frames leaves the pass's data out of the
  // caches, so it takes longer there than on the GL that does nothing.
  state.counters["cpu_pass_ms"] = benchmark::Counter(passMain / frames);
  // The bytes of buffer uploads per frame, as the GL that does nothing counts them (0 on the real
  // context, whose uploads are not counted).
  state.counters["sent_kB"] =
      benchmark::Counter(static_cast<double>(varnel_bench::CountingGL::bytes - sentBefore) / 1024 / frames);
  meter.report(state);
}
void BM_ParticleFrame(benchmark::State& state) { particleFrames(state, varnel_bench::glOfArgument(state), {}); }
BENCHMARK(BM_ParticleFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(FRAMES);

// Weather and digging alone: 2,000 fragments, raindrops and flakes, against the same budget.
void BM_ParticleWeatherFrame(benchmark::State& state) {
  particleFrames(state, varnel_bench::glOfArgument(state), WEATHER);
}
BENCHMARK(BM_ParticleWeatherFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(FRAMES);

// The floor under the budget on this rasteriser: the quads of the very frames the frame
// benchmarks measure (the view is made and run the same way, so frame k of the floor is frame k
// of `BM_ParticleFrame` and `BM_ParticleWeatherFrame`), taken from the pool by running the pass
// before the timing, then drawn with nothing of the engine per frame: for each frame in turn one
// indexed draw of its 16-bit indices into the scene's target (the game's RGBA frame buffer with
// its depth buffer, 552 x 414) under the blending and face culling the pool's draw left, then
// glFinish. (One frame's quads drawn over and over is no floor for the frames: a young view covers
// fewer pixels than the frames after it.) Argument 0: weather (0) or every kind (1); argument 1:
// the simplest textured program, clip positions and atlas uvs precomputed, interleaved (0), or
// the game's particle program with the pool's four float arrays and its matrices (1); argument
// 2: every frame's arrays put in buffers of their own before the timing (0), or each frame's
// sent again when it is drawn, as moving particles need (1).
struct FloorProgram {
  GLuint program = 0;
  // Each array's location, floats per vertex, stride (floats) and offset (floats) in its buffer.
  struct Array {
    GLint location;
    GLint size;
    GLsizei stride;
    size_t offset;
    size_t buffer;
  };
  std::vector<Array> arrays;
};

// One frame's quads as the floor draws them: its float arrays (in the program's order), its
// indices, and (built once) the buffers holding them.
struct FloorFrame {
  std::vector<std::vector<float>> data;
  std::vector<uint16_t> indices;
  std::vector<GLuint> buffers;
  GLuint elements = 0;
};

GLuint compiledProgram(quorant::GLContext& gl, const std::string& vertex, const std::string& fragment) {
  const GLuint program = gl.createProgram();
  for (const auto& [type, source] : {std::pair{GLenum{GL_VERTEX_SHADER}, vertex}, {GL_FRAGMENT_SHADER, fragment}}) {
    const GLuint shader = gl.createShader(type);
    gl.shaderSource(shader, source);
    gl.compileShader(shader);
    gl.attachShader(program, shader);
  }
  gl.linkProgram(program);
  return program;
}

// (x, y, z, 1) through a column-major matrix.
std::array<double, 4> transformed(const quorant::Matrix4& m, const std::array<double, 4>& p) {
  std::array<double, 4> out{};
  for (size_t i = 0; i < 4; ++i)
    out[i] = m.values[i] * p[0] + m.values[4 + i] * p[1] + m.values[8 + i] * p[2] + m.values[12 + i] * p[3];
  return out;
}

void BM_ParticleFloor(benchmark::State& state) {
  static constexpr std::array<std::string_view, 2> PROGRAMS = {"simplest program", "particle program"};
  const bool gameProgram = state.range(1) != 0, upload = state.range(2) != 0;
  state.SetLabel(std::string(state.range(0) == 0 ? "weather, " : "every kind, ") +
                 std::string(PROGRAMS[gameProgram ? 1 : 0]) + (upload ? ", sent each frame" : ", built once"));
  quorant::GLContext* c = varnel_bench::realGL();
  if (!c) {
    state.SkipWithError("no OpenGL ES context");
    return;
  }
  varnel_bench::UseGL use(c);
  ParticleView v = particleView(state.range(0) == 0 ? WEATHER : std::vector<size_t>{});
  const auto picture = [&] {
    std::vector<uint8_t> pixels(static_cast<size_t>(v.scene->get_width()) * v.scene->get_height() * 4);
    c->bindFramebuffer(GL_FRAMEBUFFER, v.scene->glFrameBuffer);
    c->readPixels(0, 0, v.scene->get_width(), v.scene->get_height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
  };
  const auto floats = [](const std::vector<double>& d) { return std::vector<float>(d.begin(), d.end()); };
  // The measured frames, each as the pass left the pool (the matrices and the atlas are the same
  // in every frame of the view).
  std::vector<FloorFrame> frames(static_cast<size_t>(FRAMES));
  quorant::Matrix4 projection, view, model;
  double fill = 0, corners = 0;
  for (FloorFrame& f : frames) {
    v.frame();
    const quorant::QuadBatchEntity* batch = v.game->worldParticles.batch();
    if (!batch) {
      state.SkipWithError("the pool drew no batch");
      return;
    }
    quorant::Mesh& mesh = *batch->mesh;
    const std::vector<double>& positions = mesh.getVertices();
    const std::vector<double>& uvs = *mesh.getUVs();
    const std::vector<double>& clips = batch->getAttrib("texClip")->value;
    for (const double i : mesh.indices->value) f.indices.push_back(static_cast<uint16_t>(i));
    quorant::Camera& camera = batch->useCamera && batch->camera ? *batch->camera : *v.scene->camera;
    projection = camera.projectionMatrix;
    view = camera.currentTransform();
    model = batch->transform;
    fill += coveredPixels(*v.game);
    corners += static_cast<double>(batch->vertexCount());
    if (gameProgram) {
      f.data = {floats(positions), floats(uvs), floats(clips), floats(batch->getAttrib("color")->value)};
      continue;
    }
    // Clip positions and atlas uvs, interleaved.
    const quorant::Image& atlas = *varnel::Textures::blockTextures;
    std::vector<float> interleaved;
    for (size_t k = 0; k < positions.size() / 3; ++k) {
      const std::array<double, 4> clip = transformed(
          projection,
          transformed(view, transformed(model, {positions[k * 3], positions[k * 3 + 1], positions[k * 3 + 2], 1})));
      const double* cl = clips.data() + k * 4;
      interleaved.insert(interleaved.end(),
                         {static_cast<float>(clip[0] / clip[3]), static_cast<float>(clip[1] / clip[3]),
                          static_cast<float>((uvs[k * 2] * cl[2] + cl[0]) / atlas.width),
                          static_cast<float>((uvs[k * 2 + 1] * cl[3] + cl[1]) / atlas.height)});
    }
    f.data = {std::move(interleaved)};
  }
  // The last frame's picture, for the floor's own to be checked against.
  const std::vector<uint8_t> framePicture = picture();
  quorant::Image& atlas = *varnel::Textures::blockTextures;
  const GLuint texture = atlas.getTextureBuffer();

  quorant::GLContext& gl = *c;
  FloorProgram p;
  if (gameProgram) {
    p.program = compiledProgram(gl, varnel::shader::ParticleShader::getVertexShader(),
                                "precision mediump float;\n" + varnel::shader::ParticleShader::getFragmentShader(
                                                                   varnel::shader::BlendMode::NORMAL));
    const std::array<std::pair<const char*, GLint>, 4> named = {
        {{"vertexPosition", 3}, {"uvPosition", 2}, {"texClip", 4}, {"color", 4}}};
    for (size_t k = 0; k < named.size(); ++k)
      p.arrays.push_back({gl.getAttribLocation(p.program, named[k].first), named[k].second, 0, 0, k});
  } else {
    p.program = compiledProgram(gl,
                                "attribute vec2 at;\nattribute vec2 uv;\nvarying vec2 uvF;\n"
                                "void main () {\nuvF = uv;\ngl_Position = vec4(at, 0.0, 1.0);\n}\n",
                                "precision mediump float;\nvarying vec2 uvF;\nuniform sampler2D texture;\n"
                                "void main () {\ngl_FragColor = texture2D(texture, uvF);\n}\n");
    p.arrays = {{gl.getAttribLocation(p.program, "at"), 2, 4, 0, 0},
                {gl.getAttribLocation(p.program, "uv"), 2, 4, 2, 0}};
  }
  // Nothing of the engine's arrays stays enabled; the program and its constant inputs once.
  quorant::Renderer::useVertexArrays(0);
  quorant::Renderer::reset();
  gl.useProgram(p.program);
  gl.activeTexture(GL_TEXTURE0);
  gl.bindTexture(GL_TEXTURE_2D, texture);
  gl.uniform1i(gl.getUniformLocation(p.program, "texture"), 0);
  if (gameProgram) {
    const float size[2] = {static_cast<float>(atlas.width), static_cast<float>(atlas.height)};
    gl.uniform2fv(gl.getUniformLocation(p.program, "texSize"), 1, size);
    for (const auto& [name, m] :
         {std::pair{"projectionMatrix", &projection}, {"cameraMatrix", &view}, {"modelMatrix", &model}}) {
      std::array<float, 16> f{};
      for (size_t k = 0; k < 16; ++k) f[k] = static_cast<float>(m->values[k]);
      gl.uniformMatrix4fv(gl.getUniformLocation(p.program, name), 1, GL_FALSE, f.data());
    }
  }
  for (const FloorProgram::Array& a : p.arrays) gl.enableVertexAttribArray(static_cast<GLuint>(a.location));
  // The frame's arrays into its buffers, and the program's inputs pointed at them.
  const auto send = [&](const FloorFrame& f, const std::vector<GLuint>& buffers, GLuint elements) {
    for (size_t b = 0; b < f.data.size(); ++b) {
      gl.bindBuffer(GL_ARRAY_BUFFER, buffers[b]);
      gl.bufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(f.data[b].size() * sizeof(float)), f.data[b].data(),
                    GL_STATIC_DRAW);
    }
    gl.bindBuffer(GL_ELEMENT_ARRAY_BUFFER, elements);
    gl.bufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(f.indices.size() * sizeof(uint16_t)),
                  f.indices.data(), GL_STATIC_DRAW);
  };
  const auto point = [&](const std::vector<GLuint>& buffers, GLuint elements) {
    for (const FloorProgram::Array& a : p.arrays) {
      gl.bindBuffer(GL_ARRAY_BUFFER, buffers[a.buffer]);
      gl.vertexAttribPointer(static_cast<GLuint>(a.location), a.size, GL_FLOAT, GL_FALSE,
                             a.stride * static_cast<GLsizei>(sizeof(float)),
                             static_cast<GLsizeiptr>(a.offset * sizeof(float)));
    }
    gl.bindBuffer(GL_ELEMENT_ARRAY_BUFFER, elements);
  };
  // Sent each frame: one set of buffers, kept pointed at; built once: a set for every frame.
  std::vector<GLuint> shared;
  GLuint sharedElements = gl.genBuffer();
  for (size_t b = 0; b < frames.front().data.size(); ++b) shared.push_back(gl.genBuffer());
  if (upload) {
    send(frames.front(), shared, sharedElements);
    point(shared, sharedElements);
  } else {
    for (FloorFrame& f : frames) {
      for (size_t b = 0; b < f.data.size(); ++b) f.buffers.push_back(gl.genBuffer());
      f.elements = gl.genBuffer();
      send(f, f.buffers, f.elements);
    }
  }
  const auto draw = [&](const FloorFrame& f) {
    gl.clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (upload) {
      send(f, shared, sharedElements);
    } else {
      point(f.buffers, f.elements);
    }
    gl.drawElements(GL_TRIANGLES, static_cast<GLsizei>(f.indices.size()), GL_UNSIGNED_SHORT, 0);
    gl.finish();
  };
  gl.bindFramebuffer(GL_FRAMEBUFFER, v.scene->glFrameBuffer);
  gl.finish();
  FrameMeter meter;
  size_t next = 0;
  for (auto _ : state) {
    meter.start();
    draw(frames[next]);
    meter.stop(state);
    next = (next + 1) % frames.size();
  }
  meter.report(state);
  state.counters["vertices"] = benchmark::Counter(corners / static_cast<double>(frames.size()));
  state.counters["fill_px"] = benchmark::Counter(fill / static_cast<double>(frames.size()));
  // The share of the last frame's picture's bytes the floor's drawing of that frame leaves the
  // same: all of them with the particle program, most without its tint.
  draw(frames.back());
  const std::vector<uint8_t> floorPicture = picture();
  size_t same = 0;
  for (size_t k = 0; k < floorPicture.size(); ++k) same += floorPicture[k] == framePicture[k] ? 1 : 0;
  state.counters["same_bytes_%"] =
      benchmark::Counter(100.0 * static_cast<double>(same) / static_cast<double>(floorPicture.size()));
  for (const FloorProgram::Array& a : p.arrays) gl.disableVertexAttribArray(static_cast<GLuint>(a.location));
  for (const GLuint b : shared) gl.deleteBuffer(b);
  gl.deleteBuffer(sharedElements);
  for (const FloorFrame& f : frames) {
    for (const GLuint b : f.buffers) gl.deleteBuffer(b);
    if (f.elements != 0) gl.deleteBuffer(f.elements);
  }
  quorant::Renderer::reset();
}
BENCHMARK(BM_ParticleFloor)
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})
    ->ArgNames({"mix", "program", "sent"})
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(FRAMES);

// Both mixes (argument 0: weather, 1: every kind) by each form of the pool's draw (argument 1:
// the pool's six vertices a quad, four indexed corners, one point sprite) on the real context.
void BM_ParticleDrawForm(benchmark::State& state) {
  static constexpr std::array<std::string_view, 3> FORMS = {"six vertices", "indexed corners", "points"};
  const auto form = static_cast<varnel::WorldParticles::DrawForm>(state.range(1));
  state.SetLabel(std::string(state.range(0) == 0 ? "weather, " : "every kind, ") +
                 std::string(FORMS[static_cast<size_t>(state.range(1))]));
  quorant::GLContext* c = varnel_bench::realGL();
  if (!c) state.SkipWithError("no OpenGL ES context");
  particleFrames(state, c, state.range(0) == 0 ? WEATHER : std::vector<size_t>{}, form);
}
BENCHMARK(BM_ParticleDrawForm)
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->ArgNames({"mix", "form"})
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime();

// Each kind alone, 2,000 of it, on the real context (argument 0, the kind; its name in the
// label), drawn as the pool's triangles or as points (argument 1, as above): where the frame's
// time goes.
void BM_ParticleKindAlone(benchmark::State& state) {
  const size_t kind = static_cast<size_t>(state.range(0));
  static constexpr std::array<std::string_view, 4> OWN = {"mining", "rain", "snow", "dust"};
  state.SetLabel(std::string(kind < SPAWNED.size() ? SPAWNED[kind] : OWN[kind - SPAWNED.size()]) +
                 (state.range(1) == 0 ? ", six vertices" : ", points"));
  quorant::GLContext* c = varnel_bench::realGL();
  if (!c) state.SkipWithError("no OpenGL ES context");
  particleFrames(
      state, c, {kind},
      state.range(1) == 0 ? varnel::WorldParticles::DrawForm::POOL : varnel::WorldParticles::DrawForm::POINTS);
}
BENCHMARK(BM_ParticleKindAlone)
    ->ArgsProduct({benchmark::CreateDenseRange(0, KINDS - 1, 1), {0, 1}})
    ->ArgNames({"kind", "form"})
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->MinTime(0.5);

}  // namespace

BENCHMARK_MAIN();
