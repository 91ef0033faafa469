// Rafts, flame balls and lightning in the generated world, against their budgets:
// - BM_RaftsAndFlameballs: one entity pass with 50 rafts floating on a strip of water round the
//   player and 50 armed flame balls hanging in the air in view, each view running and writing its
//   quad (GL functions that do nothing: the engine's share), budget 0.5 ms (2.5 % of the frame);
// - BM_LightningStroke/0 and /1: one frame of a strike's bolt stroked onto the world's vector
//   canvas (the scene's clear asked for first, as the frame loop does), the canvas uploaded and
//   drawn over the scene and the frame finished, on GL that does
//   nothing (/0) and on the real context (/1, the software rasteriser here), budget 1 ms (5 %), or
//   1.25 x its floor if the floor is over 0.8 ms;
// - BM_LightningFloor: that floor, the rasteriser alone sending and drawing the same frames' boxes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "BenchGL.hpp"
#include "BenchTiming.hpp"
#include "BenchWorld.hpp"
#include "app/Game.hpp"
#include "app/Main.hpp"
#include "render/WorldView.hpp"
#include "entities/Entity_Flameball.hpp"
#include "entities/Entity_Lightning.hpp"
#include "quorant/ImageVector.hpp"
#include "quorant/Random.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/Renderer.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Text.hpp"
#include "quorant/shader/ShaderCaches.hpp"
#include "world/RaftRecord.hpp"
#include "world/World.hpp"

namespace {

void BM_RaftsAndFlameballs(benchmark::State& state) {
  varnel_bench::UseGL use(varnel_bench::CountingGL::over(platform::GLApi::stub(), false));
  varnel_bench::freshBlockTable();
  quorant::Random::reset(7);
  {
    auto scene = quorant::makeRef<quorant::Scene>(552, 414);
    auto world = std::make_shared<varnel::World>();
    auto game = varnel_bench::generatedGame(scene, world);
    game->camera.set(world->worldX, world->worldY);
    game->zoom = 30;
    varnel::Game::set_fps(50);
    world->mobs = quorant::Dyn::map();
    const int32_t px = static_cast<int32_t>(world->worldX);
    // Two rafts a column on water over 25 columns in view, and 50 armed flame balls above them.
    for (int32_t i = 0; i < 25; ++i) {
      const int32_t x = px - 12 + i;
      const int32_t y = varnel_bench::surface(*world, x);
      world->setFG(x, y, "wr");
      for (int32_t k = 0; k < 2; ++k) {
        const std::string id = quorant::cat("raft", i * 2 + k);
        world->rafts.set(id,
                         varnel::RaftRecord::make(id, quorant::Dyn(x + 0.25 + 0.5 * k), quorant::Dyn(-y - 0.5), ""));
        // In the open air: a leaf or a block would burst it.
        const double ballY = world->worldY - 4.5;
        world->setFG(x, static_cast<int32_t>(std::floor(-ballY)), "air");
        world->flameballs.set(quorant::cat(i * 2 + k),
                              quorant::Dyn::record({{varnel::Entity_Flameball::X, quorant::Dyn(x + 0.5 * k)},
                                                    {varnel::Entity_Flameball::Y, quorant::Dyn(ballY)},
                                                    {varnel::Entity_Flameball::ROTATION, quorant::Dyn(180)},
                                                    {varnel::Entity_Flameball::TIMER, quorant::Dyn(20)}}));
      }
    }
    game->runWorldLogic();  // the views are made

    std::vector<double> ms;
    for (auto _ : state) {
      // Kept in their armed youth: a minute of flight would end them.
      for (const std::string& id : world->flameballs.keys())
        world->flameballs.get(id).set(varnel::Entity_Flameball::TIMER, quorant::Dyn(20));
      const auto start = std::chrono::steady_clock::now();
      game->runWorldLogic();
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    varnel_bench::reportFrameShares(state, ms, 0.5);
    state.counters["views"] = static_cast<double>(world->entities.size());
    state.counters["rafts"] = static_cast<double>(world->rafts.size());
    state.counters["flameballs"] = static_cast<double>(world->flameballs.size());
  }
  varnel::BlockData::reset();
  quorant::shader::ShaderCaches::reset();
}
BENCHMARK(BM_RaftsAndFlameballs)->Unit(benchmark::kMicrosecond)->MinTime(2);

// The generated world under the game's default view (552 x 414 at zoom 30), a strike aimed three
// columns right of the player: the view the stroke and its floor draw.
struct StrikeView {
  quorant::Ref<quorant::Scene> scene;
  std::shared_ptr<varnel::World> world;
  std::shared_ptr<varnel::Game> game;
  quorant::Ref<varnel::Entity_Lightning> strike;
};
StrikeView strikeView() {
  StrikeView v;
  v.scene = quorant::makeRef<quorant::Scene>(552, 414);
  // As the game sets its scene up: one unit a pixel, y down. Without it the layer's quad lies
  // outside the view and the rasteriser draws none of it.
  v.scene->setup2D(552, 414, quorant::Color(varnel::Main::SCENE_BACKGROUND));
  v.world = std::make_shared<varnel::World>();
  v.game = varnel_bench::generatedGame(v.scene, v.world);
  v.game->resize();
  v.game->camera.set(v.world->worldX, v.world->worldY);
  v.game->zoom = 30;
  v.strike = v.game->newLightning();
  v.strike->doAt(static_cast<int32_t>(v.world->worldX) + 3, static_cast<int32_t>(-v.world->worldY));
  return v;
}

void BM_LightningStroke(benchmark::State& state) {
  quorant::GLContext* c = varnel_bench::glOfArgument(state);
  if (!c) return;
  varnel_bench::UseGL use(c);
  varnel_bench::freshBlockTable();
  quorant::Random::reset(7);
  {
    StrikeView v = strikeView();
    quorant::Scene* scene = v.scene.get();
    varnel::Game* game = v.game.get();
    varnel::Entity_Lightning* strike = v.strike.get();
    std::vector<double> ms;
    for (auto _ : state) {
      // A new bolt each time, as the strike makes three.
      strike->graphicOps.clear();
      strike->makeBolt();
      const auto start = std::chrono::steady_clock::now();
      // In the world screen's order: the engine clears the scene before the frame's logic, the
      // world screen its canvas first thing, the strike strokes as it runs, the layer is queued
      // after the world and the scene rendered at the end.
      scene->clear();
      game->worldView.vectorRenderer->clear();
      strike->render();
      game->worldView.drawVectorLayer();
      scene->render();
      c->finish();
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    varnel_bench::reportFrameShares(state, ms, 1.0);
    state.counters["points"] = static_cast<double>(strike->graphicOps.size());
  }
  varnel::BlockData::reset();
  quorant::shader::ShaderCaches::reset();
}
BENCHMARK(BM_LightningStroke)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(2);

// The rasteriser's floor under BM_LightningStroke/1: its frames' own uploads and draws with nothing
// of the engine. The same view and bolts are made as there, and for each of `BOLTS` frames the
// box of the canvas the frame sent (the last bolt's box cleared and the new one stroked) and the
// boxes the layer was drawn in are kept; the timing then, frame by frame in turn: the scene's
// target cleared (colour and depth, as the scene clears it), the kept box sent into a canvas-sized
// texture, one quad over the whole target drawn in each kept box with the simplest textured
// program under premultiplied blending, and glFinish.
void BM_LightningFloor(benchmark::State& state) {
  quorant::GLContext* c = varnel_bench::realGL();
  if (!c) {
    state.SkipWithError("no OpenGL ES context");
    return;
  }
  varnel_bench::UseGL use(c);
  varnel_bench::freshBlockTable();
  quorant::Random::reset(7);
  struct Frame {
    int32_t left = 0, top = 0, width = 0, height = 0;
    std::vector<uint8_t> pixels;
    std::vector<quorant::Rectangle> boxes;
  };
  constexpr size_t BOLTS = 64;
  std::vector<Frame> frames;
  int32_t canvasW = 0, canvasH = 0, sceneW = 0, sceneH = 0;
  {
    StrikeView v = strikeView();
    quorant::Scene* scene = v.scene.get();
    varnel::Game* game = v.game.get();
    varnel::Entity_Lightning* strike = v.strike.get();
    quorant::ImageVector& canvas = *game->worldView.vectorRenderer;
    canvasW = canvas.data->width;
    canvasH = canvas.data->height;
    sceneW = static_cast<int32_t>(scene->get_width());
    sceneH = static_cast<int32_t>(scene->get_height());
    for (size_t i = 0; i <= BOLTS; ++i) {
      strike->graphicOps.clear();
      strike->makeBolt();
      scene->clear();
      canvas.clear();
      strike->render();
      game->worldView.drawVectorLayer();
      // The first frame makes the texture and sends the whole store: not one of the kept frames.
      if (i > 0 && !canvas.changedRows.empty()) {
        Frame f;
        f.left = canvas.changedColumns.first;
        f.width = canvas.changedColumns.second - f.left;
        f.top = canvas.changedRows.front().first;
        f.height = canvas.changedRows.back().second - f.top;
        for (int32_t y = f.top; y < f.top + f.height; ++y) {
          const uint8_t* row = canvas.data->bytes.data() + (static_cast<size_t>(y) * canvasW + f.left) * 4;
          f.pixels.insert(f.pixels.end(), row, row + static_cast<size_t>(f.width) * 4);
        }
        f.boxes = game->worldView.vectorLayerBoxes();
        frames.push_back(std::move(f));
      }
      scene->render();
    }
    c->finish();
  }
  if (frames.empty()) {
    state.SkipWithError("no frame sent a box");
    return;
  }
  // A target of the scene's own kind: RGBA with a depth buffer.
  const GLuint colour = c->genTexture();
  c->bindTexture(GL_TEXTURE_2D, colour);
  c->texImage2D(GL_TEXTURE_2D, 0, GL_RGBA, sceneW, sceneH, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  c->texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  c->texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  const GLuint depth = c->genRenderbuffer();
  c->bindRenderbuffer(GL_RENDERBUFFER, depth);
  c->renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, sceneW, sceneH);
  const GLuint fbo = c->genFramebuffer();
  c->bindFramebuffer(GL_FRAMEBUFFER, fbo);
  c->framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
  c->framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  // The canvas's texture, its whole store sent once.
  const GLuint texture = c->genTexture();
  c->activeTexture(GL_TEXTURE0);
  c->bindTexture(GL_TEXTURE_2D, texture);
  c->texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  c->texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  c->texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  c->texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  const std::vector<uint8_t> empty(static_cast<size_t>(canvasW) * canvasH * 4, 0);
  c->texImage2D(GL_TEXTURE_2D, 0, GL_RGBA, canvasW, canvasH, 0, GL_RGBA, GL_UNSIGNED_BYTE, empty.data());
  const GLuint program = c->createProgram();
  const std::pair<GLenum, const char*> sources[] = {
      {GL_VERTEX_SHADER,
       "attribute vec2 p; varying vec2 uv; void main() { uv = vec2(p.x, 1.0 - p.y); gl_Position = vec4(p * 2.0 - 1.0, "
       "0.0, 1.0); }"},
      {GL_FRAGMENT_SHADER,
       "precision mediump float; varying vec2 uv; uniform sampler2D t; void main() { gl_FragColor = "
       "texture2D(t, uv); }"}};
  for (const auto& [type, source] : sources) {
    const GLuint shader = c->createShader(type);
    c->shaderSource(shader, source);
    c->compileShader(shader);
    c->attachShader(program, shader);
  }
  c->linkProgram(program);
  c->useProgram(program);
  c->uniform1i(c->getUniformLocation(program, "t"), 0);
  const GLint at = c->getAttribLocation(program, "p");
  const float quad[] = {0, 0, 1, 0, 0, 1, 1, 1};
  const GLuint vertices = c->genBuffer();
  c->bindBuffer(GL_ARRAY_BUFFER, vertices);
  c->bufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
  c->enableVertexAttribArray(static_cast<GLuint>(at));
  c->vertexAttribPointer(static_cast<GLuint>(at), 2, GL_FLOAT, GL_FALSE, 0, 0);
  c->viewport(0, 0, sceneW, sceneH);
  c->disable(GL_DEPTH_TEST);
  c->disable(GL_CULL_FACE);
  c->enable(GL_BLEND);
  c->blendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  c->pixelStorei(GL_UNPACK_ALIGNMENT, 1);
  c->clearColor(0, 0, 0, 1);
  c->finish();
  std::vector<double> ms;
  size_t next = 0;
  for (auto _ : state) {
    const Frame& f = frames[next++ % frames.size()];
    const auto start = std::chrono::steady_clock::now();
    c->disable(GL_SCISSOR_TEST);
    c->depthMask(GL_TRUE);
    c->clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    c->texSubImage2D(GL_TEXTURE_2D, 0, f.left, f.top, f.width, f.height, GL_RGBA, GL_UNSIGNED_BYTE, f.pixels.data());
    c->enable(GL_SCISSOR_TEST);
    for (const quorant::Rectangle& box : f.boxes) {
      // The scene's rows run down from its top, the target's up from its bottom.
      const auto left = static_cast<GLint>(std::floor(box.x));
      const auto bottom = static_cast<GLint>(std::floor(sceneH - box.y - box.get_height()));
      const auto right = static_cast<GLint>(std::ceil(box.x + box.get_width()));
      const auto top = static_cast<GLint>(std::ceil(sceneH - box.y));
      c->scissor(left, bottom, std::max(0, right - left), std::max(0, top - bottom));
      c->drawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
    c->finish();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  c->disable(GL_SCISSOR_TEST);
  c->disableVertexAttribArray(static_cast<GLuint>(at));
  c->deleteBuffer(vertices);
  c->deleteTexture(texture);
  c->deleteFramebuffer(fbo);
  c->deleteRenderbuffer(depth);
  c->deleteTexture(colour);
  varnel_bench::reportFrameShares(state, ms, 1.0);
  double sent = 0;
  for (const Frame& f : frames) sent += static_cast<double>(f.pixels.size());
  state.counters["sent_kB"] = sent / 1024 / static_cast<double>(frames.size());
  varnel::BlockData::reset();
  quorant::shader::ShaderCaches::reset();
  quorant::Renderer::reset();
}
BENCHMARK(BM_LightningFloor)->Unit(benchmark::kMicrosecond)->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
