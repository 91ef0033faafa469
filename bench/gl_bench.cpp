// The drawing core on a real GL ES 2 context (SDL's offscreen driver unless SDL_VIDEODRIVER says
// otherwise): a frame of many small entities, and one big quad mesh re-uploaded in ranges.
//
// Each frame ends with glFinish, so the time includes GL's own work. The counters are per frame:
// draw calls, GL state changes (bindings, switches, pointers, enables, blend functions) and
// uploads (buffer data and uniforms), as counted at the engine's GL entry point.
//
// The entity frame also runs on GL functions that do nothing (argument 0), which leaves the
// engine's own share of the frame: sorting, the renderer's checks, the entity draws.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BenchGL.hpp"
#include "quorant/Entity.hpp"
#include "quorant/Geom.hpp"
#include "quorant/Quorant.hpp"
#include "quorant/Renderer.hpp"
#include "quorant/Scene.hpp"
#include "quorant/ShaderProgram.hpp"

namespace {

using quorant::Entity;
using quorant::GLCall;
using quorant::GLContext;
using quorant::makeRef;
using quorant::Ref;
using quorant::Renderer;
using quorant::Scene;
using quorant::ShaderProgram;

const char* kVertex = R"(attribute vec3 vertexPosition;
attribute vec2 uvPosition;
uniform mat4 projectionMatrix;
uniform mat4 cameraMatrix;
uniform mat4 modelMatrix;
varying vec2 uv;
void main() {
  uv = uvPosition;
  gl_Position = projectionMatrix * cameraMatrix * modelMatrix * vec4(vertexPosition, 1.0);
}
)";

const char* kFragment = R"(uniform vec4 color;
varying vec2 uv;
void main() {
  gl_FragColor = color * vec4(uv, 1.0, 1.0);
}
)";

using varnel_bench::stubGL;
using varnel_bench::UseGL;

// The GL a benchmark runs on; null, and the benchmark skipped, without a context.
GLContext* chooseGL(benchmark::State& state, bool real) {
  GLContext* c = real ? varnel_bench::realGL() : stubGL();
  if (!c) state.SkipWithError("no OpenGL ES context");
  return c;
}

// A target the size of the game's canvas.
Ref<Scene> gameCanvas() {
  auto scene = makeRef<Scene>(1, 1);
  scene->setup2D(552, 414, quorant::Color(0xFF000000));
  return scene;
}

Ref<ShaderProgram> program(const std::string& id) {
  auto p = makeRef<ShaderProgram>(id, kFragment, kVertex);
  p->setBuiltInBuffers("vertexPosition", "modelMatrix", "cameraMatrix", "projectionMatrix", "uvPosition");
  p->setUniform("color", {1, 1, 1, 1}, "float4");
  return p;
}

void perFrame(benchmark::State& state, const GLContext::Counts& before, const GLContext::Counts& after,
              uint64_t frames) {
  const auto avg = [&](uint64_t b, uint64_t a) {
    return benchmark::Counter(static_cast<double>(a - b) / static_cast<double>(frames));
  };
  state.counters["draws"] = avg(before.draws, after.draws);
  state.counters["stateChanges"] = avg(before.stateChanges, after.stateChanges);
  state.counters["uploads"] = avg(before.uploads, after.uploads);
}

// 5,000 entities of 4 programs, queued in mixed order into a scene and rendered, every frame.
// Each program has its own indexed quad; every entity has its own colour and position.
void BM_FiveThousandEntitiesOfFourPrograms(benchmark::State& state) {
  const bool real = state.range(0) != 0;
  GLContext* c = chooseGL(state, real);
  if (!c) return;
  UseGL use(c);
  Ref<Scene> scene = gameCanvas();
  std::vector<Ref<ShaderProgram>> programs;
  std::vector<Ref<quorant::Mesh>> meshes;
  for (int p = 0; p < 4; ++p) {
    programs.push_back(program("bench.program" + std::to_string(p)));
    meshes.push_back(quorant::Geom::createQuad(4, 4, false, true));
  }
  std::vector<Ref<Entity>> entities;
  for (int i = 0; i < 5000; ++i) {
    const int p = i % 4;
    auto e = makeRef<Entity>(std::vector<std::string>{}, meshes[p], programs[p]);
    e->transform.translate(2 + (i * 7) % 548, 2 + (i * 13) % 410, 0);
    e->setUniform("color", {(i % 7) / 7.0, (i % 5) / 5.0, (i % 3) / 3.0, 1});
    entities.push_back(e);
  }
  const bool detail = real;
  uint64_t frames = 0;
  GLContext::Counts before = c->counts();
  const uint64_t programsBefore = c->calls(GLCall::USE_PROGRAM);
  const uint64_t pointersBefore = c->calls(GLCall::VERTEX_ATTRIB_POINTER);
  const uint64_t enablesBefore =
      c->calls(GLCall::ENABLE_VERTEX_ATTRIB_ARRAY) + c->calls(GLCall::DISABLE_VERTEX_ATTRIB_ARRAY);
  const uint64_t blendsBefore = c->calls(GLCall::BLEND_FUNC) + c->calls(GLCall::BLEND_FUNC_SEPARATE);
  const uint64_t bindsBefore = c->calls(GLCall::BIND_BUFFER);
  for (auto _ : state) {
    scene->clear();
    for (const auto& e : entities) scene->draw(e);
    scene->render();
    c->finish();
    ++frames;
  }
  perFrame(state, before, c->counts(), frames);
  if (detail) {
    // What the caches left of the state changes, by kind.
    const auto avg = [&](uint64_t now, uint64_t then) {
      return benchmark::Counter(static_cast<double>(now - then) / static_cast<double>(frames));
    };
    state.counters["useProgram"] = avg(c->calls(GLCall::USE_PROGRAM), programsBefore);
    state.counters["attribPointer"] = avg(c->calls(GLCall::VERTEX_ATTRIB_POINTER), pointersBefore);
    state.counters["arrayEnables"] = avg(
        c->calls(GLCall::ENABLE_VERTEX_ATTRIB_ARRAY) + c->calls(GLCall::DISABLE_VERTEX_ATTRIB_ARRAY), enablesBefore);
    state.counters["blendFunc"] =
        avg(c->calls(GLCall::BLEND_FUNC) + c->calls(GLCall::BLEND_FUNC_SEPARATE), blendsBefore);
    state.counters["bindBuffer"] = avg(c->calls(GLCall::BIND_BUFFER), bindsBefore);
  }
}
BENCHMARK(BM_FiveThousandEntitiesOfFourPrograms)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

// One mesh of 60,000 quads (360,000 vertices), drawn every frame, with a run of quads rewritten
// and marked as a range before each frame (the way quad pools change their quads). The argument
// is the number of quads rewritten per frame; 60,000 marks the whole array for replacement. The
// second argument is 1 for the real GL, 0 for the do-nothing one (the engine's own share).
void BM_SixtyThousandQuadMesh(benchmark::State& state) {
  const bool real = state.range(1) != 0;
  GLContext* c = chooseGL(state, real);
  if (!c) return;
  UseGL use(c);
  constexpr int32_t QUADS = 60000;
  const int32_t changed = static_cast<int32_t>(state.range(0));
  Ref<Scene> scene = gameCanvas();
  std::vector<double> positions;
  std::vector<double> uvs;
  positions.reserve(QUADS * 18);
  uvs.reserve(QUADS * 12);
  quorant::Matrix4 identity;
  for (int32_t q = 0; q < QUADS; ++q) {
    quorant::Rectangle r((q * 3) % 550, (q / 184) % 412, 1, 1);
    auto corners = quorant::Geom::quadMatrixHelper(r, identity);
    positions.insert(positions.end(), corners.begin(), corners.end());
    uvs.insert(uvs.end(), quorant::Geom::quadUVs.begin(), quorant::Geom::quadUVs.end());
  }
  auto mesh = makeRef<quorant::Mesh>(positions, std::nullopt, uvs);
  auto pool = makeRef<Entity>(std::vector<std::string>{}, mesh, program("bench.pool"));
  int32_t next = 0;
  uint64_t frames = 0;
  GLContext::Counts before = c->counts();
  for (auto _ : state) {
    std::vector<double>& v = mesh->getVertices();
    if (changed >= QUADS) {
      for (double& x : v) x += 0.0;
      mesh->vertices->setDirty();
    } else {
      // A run of quads moves by a pixel; only their values are marked.
      const size_t first = static_cast<size_t>(next) * 18;
      const size_t count = static_cast<size_t>(changed) * 18;
      for (size_t i = first; i < first + count; i += 3) v[i] = v[i] + ((frames & 1) ? -1 : 1);
      mesh->vertices->setDirty(false, static_cast<int32_t>(first), static_cast<int32_t>(count));
      next = (next + changed) % (QUADS - changed);
    }
    scene->clear();
    scene->draw(pool);
    scene->render();
    c->finish();
    ++frames;
  }
  perFrame(state, before, c->counts(), frames);
  state.counters["bytesUploaded"] =
      benchmark::Counter(static_cast<double>(changed >= QUADS ? QUADS : changed) * 18 * 4);
}
BENCHMARK(BM_SixtyThousandQuadMesh)
    ->Args({100, 1})
    ->Args({2000, 1})
    ->Args({60000, 1})
    ->Args({100, 0})
    ->Args({2000, 0})
    ->Args({60000, 0})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
