#include "particles/WorldParticles.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "contract/GameShared.hpp"
#include "globalsave/GlobalSave.hpp"
#include "particles/ParticleKinds.hpp"
#include "particles/Particle_Base.hpp"
#include "quorant/Camera.hpp"
#include "quorant/Matrix4.hpp"
#include "quorant/Mesh.hpp"
#include "quorant/QuadBatchEntity.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Random.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/Renderer.hpp"
#include "quorant/Scene.hpp"
#include "quorant/pieces/Attrib.hpp"
#include "shader/ParticleShader.hpp"

namespace varnel {

void WorldParticles::addParticles(std::string_view kind, int32_t base, int32_t perLevel, ParticleSpan xs,
                                  ParticleSpan ys, bool force, const quorant::Dyn& givenOptions) {
  const int64_t setting = GlobalSave::particles;
  if (setting <= 0 && !force) return;
  // In 64 bits: a large base or per-level count cannot wrap round.
  const int64_t count = static_cast<int64_t>(base) + (setting - 1) * static_cast<int64_t>(perLevel);
  const ParticleKind* row = ParticleKinds::find(kind);
  if (!row || !game_.world || !game_.particleEntity) return;
  // A torch asks for its tip every frame: the held place is answered by one look-up.
  if (row->single && row->placeKey && game_.particles.count(row->placeKey(xs.start, ys.start)) != 0) return;
  const quorant::Dyn options = givenOptions.isNull() ? quorant::Dyn::record() : givenOptions;
  auto spawn = [&](double x, double y) {
    quorant::Ref<Particle_Base> particle = row->make(game_, x, y, options);
    if (particle && particle->registered() && row->extras) row->extras(*particle, options);
  };
  if (row->single) {
    spawn(xs.start, ys.start);
    return;
  }
  for (int64_t i = 0; i < count; ++i) {
    const double x = xs.start + quorant::Random::uniform() * xs.size;
    const double y = ys.start + quorant::Random::uniform() * ys.size;
    spawn(x, y);
  }
}

namespace {

// (x, y, 0, 1) through `m` (column-major), as four values.
std::array<double, 4> through(const quorant::Matrix4& m, const std::array<double, 4>& p) {
  std::array<double, 4> out{};
  for (size_t i = 0; i < 4; ++i)
    out[i] = m.values[i] * p[0] + m.values[4 + i] * p[1] + m.values[8 + i] * p[2] + m.values[12 + i] * p[3];
  return out;
}

// How far inside the edges of the clip volume quads are kept: far less than the half pixel from
// an edge to the nearest pixel centre at any viewport size (16,384 pixels: 0.08 px), far more
// than the rounding of single-precision clip coordinates.
constexpr double EDGE_HAIR = 1e-5;

}  // namespace

std::optional<Particle_Base::ViewBounds> WorldParticles::viewOf(const quorant::QuadPoolEntity& pool,
                                                                quorant::Scene& scene) {
  const quorant::Ref<quorant::Camera>& camera = pool.useCamera && pool.camera ? pool.camera : scene.camera;
  if (!camera) return std::nullopt;
  const quorant::Matrix4& view = camera->currentTransform();
  const auto clipOf = [&](double x, double y) {
    return through(camera->projectionMatrix, through(view, through(pool.transform, {x, y, 0, 1})));
  };
  // World to clip space must be a scaling and a shift along each axis with w at 1 (a flat
  // orthographic view), or the bounds are not a rectangle of the world: nothing is fitted then.
  const std::array<double, 4> o = clipOf(0, 0), ex = clipOf(1, 0), ey = clipOf(0, 1);
  const double ax = ex[0] - o[0], ay = ex[1] - o[1], bx = ey[0] - o[0], by = ey[1] - o[1];
  if (o[3] != 1 || ex[3] != 1 || ey[3] != 1 || ay != 0 || bx != 0 || !std::isfinite(ax) || !std::isfinite(by) ||
      ax == 0 || by == 0 || !std::isfinite(o[0]) || !std::isfinite(o[1]))
    return std::nullopt;
  const double limit = 1 - EDGE_HAIR;
  const double x0 = (-limit - o[0]) / ax, x1 = (limit - o[0]) / ax;
  const double y0 = (-limit - o[1]) / by, y1 = (limit - o[1]) / by;
  Particle_Base::ViewBounds bounds;
  bounds.left = std::min(x0, x1);
  bounds.right = std::max(x0, x1);
  bounds.top = std::min(y0, y1);
  bounds.bottom = std::max(y0, y1);
  bounds.parkX = -o[0] / ax;
  bounds.parkY = -o[1] / by;
  bounds.clipPerX = ax;
  bounds.clipPerY = by;
  return bounds;
}

void WorldParticles::runParticles() {
  if (!game_.particleEntity) return;
  quorant::QuadPoolEntity& pool = *game_.particleEntity;
  // The transform first: the pass keeps the quads inside the view it makes.
  game_.worldCamera().apply(pool.transform, std::nullopt, game_.scene->get_width(), game_.scene->get_height(), true);
  Particle_Base::viewBounds = fitQuadsToView ? viewOf(pool, *game_.scene) : std::nullopt;
  pass_.run(game_.particles);
  pool.resetUnusedQuads();
  // Free slots collapse onto the origin of the world, outside the view but for a view near it.
  if (const auto& view = Particle_Base::viewBounds) {
    std::vector<double>& v = pool.vertices();
    for (const int32_t slot : pool.unusedQuads()) {
      const size_t first = static_cast<size_t>(slot) * quorant::QuadPoolEntity::VERTEX_VALUES;
      if (first + quorant::QuadPoolEntity::VERTEX_VALUES > v.size() || view->contains(v[first], v[first + 1])) continue;
      for (size_t k = 0; k < static_cast<size_t>(quorant::QuadPoolEntity::VERTEX_VALUES); k += 3) {
        v[first + k] = view->parkX;
        v[first + k + 1] = view->parkY;
      }
      pool.mesh->vertices->setDirty(false, static_cast<int32_t>(first), quorant::QuadPoolEntity::VERTEX_VALUES);
    }
  }
  drawPool(game_.particleEntity, Particle_Base::viewBounds);
  Particle_Base::viewBounds.reset();
}

void WorldParticles::drawPool(const quorant::Ref<quorant::QuadPoolEntity>& pool,
                              const std::optional<Particle_Base::ViewBounds>& view) {
  quorant::Scene& scene = *game_.scene;
  // Points need the view's scale in pixels; any other view draws the pool's own triangles.
  // More quads than 16-bit indices reach are drawn as they stand, not cut short.
  if (drawForm == DrawForm::POOL || (drawForm == DrawForm::POINTS && !view) ||
      (drawForm == DrawForm::INDEXED && pool->size() > quorant::QuadBatchEntity::MAX_INDEXED_QUADS)) {
    scene.draw(pool);
    return;
  }
  using Batch = quorant::QuadBatchEntity;
  // Indexed into the pool's own arrays while its slots are few enough, with nothing copied;
  // its corners copied out after that.
  const Batch::Form form = drawForm == DrawForm::POINTS                 ? Batch::Form::POINTS
                           : pool->size() <= Batch::MAX_OVER_POOL_SLOTS ? Batch::Form::OVER_POOL
                                                                        : Batch::Form::INDEXED;
  if (!batch_ || batch_->form() != form) batch_ = quorant::makeRef<Batch>(form, pool->shaderProgram);
  // The pool's program reads the indexed corners as it reads its own vertices.
  batch_->shaderProgram = form == Batch::Form::POINTS ? shader::ParticleShader::getPointShader() : pool->shaderProgram;
  if (form == Batch::Form::POINTS) {
    const std::array<int32_t, 4> viewport = quorant::Renderer::viewportOf(scene);
    Batch::FlatView flat;
    flat.pixelsX = view->clipPerX * viewport[2] / 2;
    // Clip y runs up the screen, the batch's pixels down.
    flat.pixelsY = -view->clipPerY * viewport[3] / 2;
    flat.shown = quorant::Rectangle(view->left, view->top, view->right - view->left, view->bottom - view->top);
    flat.culled = scene.cull && !pool->forceNoCulling ? (scene.isBackFace ? 1 : -1) : 0;
    batch_->build(*pool, &flat);
  } else {
    batch_->build(*pool);
  }
  scene.draw(batch_);
}

}  // namespace varnel
