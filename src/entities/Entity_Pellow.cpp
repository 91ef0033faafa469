/*
 * Places and draws a short two-quad animation driven by a single frame counter. Starting it picks
 * a random cell and sets the playing flag; each later tick advances the counter and redraws, until
 * the counter passes its limit and the view removes itself. Drawing derives everything from the
 * counter and the stored position, so the position has to be settled before the first visible
 * frame.
 */
#include "entities/Entity_Pellow.hpp"

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "blockdata/BlockTraits.hpp"
#include "contract/GameShared.hpp"
#include "entities/ThrownFlight.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Geom.hpp"
#include "quorant/Point.hpp"
#include "quorant/Random.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/Text.hpp"
#include "render/WorldView.hpp"
#include "renderers/EntityPool.hpp"
#include "renderers/QuadPoolEntity_MatrixState.hpp"
#include "shader/BlockShader.hpp"
#include "world/CellCoords.hpp"
#include "world/World.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Entity_Pellow, "entities.Entity_Pellow");

namespace pellow_detail {

constexpr int32_t PLACE_TRIES = 100;
constexpr double SPAN_COLUMNS = 18;
constexpr double SPAN_ROWS = 10;

// The regions of the picture: origin and size in its pixels.
struct Region {
  double x, y, width, height;
};
// Rectangles are in blocks at 30 picture pixels each: 64 pixels give 64/30, and a strip's 123 give
// 4.1.
constexpr Region FIGURE{0, 32, 64, 64};
constexpr Region STRIP_A{64, 0, 123, 32};
constexpr Region STRIP_B{64, 32, 123, 32};
constexpr Region STRIP_C{64, 64, 123, 32};
const quorant::Rectangle FIGURE_RECT(0, 0, 64.0 / 30, 64.0 / 30);
const quorant::Rectangle STRIP_RECT(0, 0, 4.1, 32.0 / 30);

// The word balloon by step: A as it opens and at the end, B and C between, none in the middle.
const Region* stripOf(int32_t step) {
  // Steps 7 to 12, which are frames 13 to 24, fall through to null, as does step 1.
  if (step == 2 || step >= 15) return &STRIP_A;
  if (step == 3 || step == 4 || step == 13 || step == 14) return &STRIP_B;
  if (step == 5 || step == 6) return &STRIP_C;
  return nullptr;
}

}  // namespace pellow_detail

Entity_Pellow::Entity_Pellow() : Entity_Base(classInfo()) {}

std::string Entity_Pellow::keyFor(std::string_view playerId) { return quorant::cat("pellow_", playerId); }

void Entity_Pellow::play() {
  using namespace pellow_detail;
  playing = true;
  // Frame 1 means no tick has advanced the effect yet; past it the position stays fixed, so a
  // repeated call cannot make the figure jump.
  if (frame != 1 || !world) return;
  World& w = *world;
  for (int32_t i = 0; i < PLACE_TRIES; ++i) {
    // Rows count upward while world y runs downward, hence the minus. With the player at x 20, y
    // -64, the tries cover rows 59 to 68 and columns 11 to 28.
    const int32_t cy = CellCoords::floor(quorant::Random::uniform() * SPAN_ROWS - w.worldY - 5);
    const int32_t cx = CellCoords::floor(quorant::Random::uniform() * SPAN_COLUMNS + w.worldX - 9);
    if (cx == CellCoords::OUTSIDE || cy == CellCoords::OUTSIDE) continue;
    // The cell itself must be air and the one below must not be walk-through, or the figure would
    // hang in mid-air.
    if (w.getFG(cx, cy) != "air" || BlockTraits::isTrue(w.getFG(cx, cy - 1), BlockProp::WALK_THROUGH_BLOCK)) continue;
    x_ = cx;
    y_ = -cy;
    if (game) game->requestSound("htele", x_ - w.worldX, y_ - w.worldY);
    return;
  }
}

void Entity_Pellow::run() {
  // The maps may hold the last reference to this view: it stays alive until the end.
  quorant::Ref<Entity_Pellow> self(this);
  // The increment comes before the test, so frame 2 is the first drawn while playing and 32 the
  // last; the tick that reaches 33 removes the view without drawing.
  if (playing && ++frame > LAST_FRAME) {
    frame = 0;
    playing = false;
    remove();
    return;
  }
  render();
}

const std::vector<int32_t>& Entity_Pellow::render(int32_t) {
  using namespace pellow_detail;
  if (game && !entityPool) {
    // Indexing inserts an empty entry on first use; the reference lets the new pool be stored
    // there, so later views share it.
    std::shared_ptr<EntityPool>& pool = game->worldView.entityPools[entityPoolID];
    if (!pool) {
      // Like the atlas pools of the other entities, on the Pellow's own picture.
      quorant::QuadPoolEntity::AttribValues perVertex{{"color", std::vector<double>(24, 1.0)},
                                                      {"colorOffset", std::vector<double>(24, 0.0)}};
      auto drawable = quorant::makeRef<QuadPoolEntity_MatrixState>(quorant::AssetManager::getImage(std::string(IMAGE)),
                                                                   std::nullopt, shader::BlockShader::getShader(),
                                                                   std::move(perVertex));
      drawable->isTransparent = true;
      drawable->layer = 0;
      pool = std::make_shared<EntityPool>(entityPoolID, drawable, getEntityScale());
    }
  }
  const std::vector<int32_t>& quads = Entity_Base::render(2);
  if (!entity || quads.size() < 2) return quads;
  // Two frames make a step: frames 3 and 4 give step 2, frames 31 and 32 give step 16. Frame 2
  // gives step 1, where both quads are blank.
  const int32_t step = static_cast<int32_t>(std::floor((frame + 1) * 0.5));
  static std::vector<double> corners(18);
  const auto show = [&](int32_t quad, const Region& region, const quorant::Rectangle& rect) {
    quorant::Geom::quadMatrixHelper(rect, entityMatrix, corners);
    entity->updateQuad(quad, std::nullopt, quorant::Point(region.x, region.y),
                       quorant::Point(region.width, region.height), std::nullopt, &corners);
  };

  // The figure: flattened as it pops up and as it goes.
  if (step >= 2 && step <= 16) {
    // Order matters: the square is centred on the origin first, so scaling works about its middle,
    // and only then moved to its cell. Normally it ends up about 1.35 blocks a side; flattened,
    // about 1.79 wide and 0.98 high.
    entityMatrix.reset();
    entityMatrix.translate(-32.0 / 30, -32.0 / 30);
    if (step == 2 || step == 16)
      entityMatrix.scale(0.84053, 0.458923);
    else
      entityMatrix.scale2D(0.634369);
    entityMatrix.translate(0.12, -0.4766666666666667);
    entityMatrix.translate(x_, y_);
    show(quads[0], FIGURE, FIGURE_RECT);
  } else {
    // Without this the quad would go on showing what an earlier step wrote into it.
    thrown_flight::blank(*this, quads[0]);
  }
  if (const Region* strip = stripOf(step)) {
    entityMatrix.reset();
    // Half the width but the full height: the strip scales about the middle of its bottom edge,
    // which therefore stays put.
    entityMatrix.translate(-2.05, -32.0 / 30);
    entityMatrix.scale2D(1.0517315091919623);
    entityMatrix.translate(11.0 / 30, -1.0 / 30);
    entityMatrix.translate(x_, y_);
    show(quads[1], *strip, STRIP_RECT);
  } else {
    thrown_flight::blank(*this, quads[1]);
  }
  return quads;
}

}  // namespace varnel
