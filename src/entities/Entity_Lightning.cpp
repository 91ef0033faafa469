#include "entities/Entity_Lightning.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "blockdata/BlockTraits.hpp"
#include "contract/GameShared.hpp"
#include "entities/Entity_Mob.hpp"
#include "quorant/Color.hpp"
#include "quorant/ImageVector.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Random.hpp"
#include "quorant/Scene.hpp"
#include "quorant/StaticReset.hpp"
#include "quorant/Text.hpp"
#include "render/Clouds.hpp"
#include "render/Sky.hpp"
#include "render/WorldView.hpp"
#include "world/FrameRate.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

QUORANT_REGISTER_CLASS(Entity_Lightning, "entities.Entity_Lightning");

namespace lightning_detail {
constexpr int32_t SPECTATOR = 3;
constexpr int32_t STRIKE_FRAME = 3;
constexpr int32_t LAST_FRAME = 14;
constexpr int32_t POINTS = 50;
constexpr int32_t TRIES = 4;
constexpr int32_t DEPTH = 41;
// A search below this row gives up.
constexpr int32_t LOWEST_ROW = 10;
// The bolt's pale green, a little see-through.
constexpr uint32_t BOLT_COLOR = 0x77CCFF55;

double r() { return quorant::Random::uniform(); }
int32_t saturate(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
// The row two above the clouds' height, where a searched bolt starts.
int32_t cloudStartRow(const GameShared& game) {
  const double cloudY = game.sky.clouds ? game.sky.clouds->y : 0;
  return quorant::Mathz::truncateToInt(std::floor(2 - cloudY));
}
}  // namespace lightning_detail

Entity_Lightning::Entity_Lightning() : Entity_Base(classInfo()) {}

#if VARNEL_TEST_HOOKS
std::function<void(const Entity_Lightning&)> Entity_Lightning::strikeProbe;
VARNEL_RESET_STATICS([] { Entity_Lightning::strikeProbe = nullptr; });
#endif

void Entity_Lightning::doAt(int32_t x, int32_t y) {
  using namespace lightning_detail;
  explicitPosition = true;
  startX = x;
  // Whole numbers from the console may stand at the limits: the rows above and below saturate.
  const int64_t clouds = game ? cloudStartRow(*game) : 0;
  startY = saturate(std::max<int64_t>(static_cast<int64_t>(y) + 10, clouds));
  endX = x;
  endY = saturate(static_cast<int64_t>(y) - 1);
  currentFrame = STRIKE_FRAME;
  playing = true;
#if VARNEL_TEST_HOOKS
  if (strikeProbe) strikeProbe(*this);
#endif
}

void Entity_Lightning::play() { playing = true; }

void Entity_Lightning::gotoAndPlay(int32_t frame) {
  playing = true;
  currentFrame = lightning_detail::saturate(static_cast<int64_t>(frame) * 2 - 1);
}

bool Entity_Lightning::randomizeLightningPosition() {
  using namespace lightning_detail;
  if (!game || !world) return false;
  const auto pickColumn = [&] {
    startX = saturate(static_cast<int64_t>(game->get_blockX()) - 9 + static_cast<int32_t>(r() * 20));
  };
  pickColumn();
  startY = cloudStartRow(*game);
  for (int32_t attempt = 1; attempt <= TRIES; ++attempt) {
    endX = startX;
    endY = startY;
    for (int32_t i = 0; i < DEPTH; ++i) {
      endY = saturate(static_cast<int64_t>(endY) - 1);
      if (!BlockTraits::isTrue(world->getFG(endX, endY), BlockProp::WALK_THROUGH_BLOCK)) return true;
      if (endY < LOWEST_ROW) break;
    }
    if (attempt < TRIES) pickColumn();
  }
  return false;
}

void Entity_Lightning::makeBolt() {
  using namespace lightning_detail;
  const double dX = static_cast<double>(endX) - startX;
  const double dY = static_cast<double>(endY) - startY;
  graphicOps.push_back({static_cast<double>(startX), -static_cast<double>(startY), true});
  for (int32_t i = 0; i < POINTS; ++i) {
    const double r1 = r();
    const double r2 = r();
    const double x = startX + dX * i / POINTS + dY * (r1 - 0.5) / 15;
    const double y = -(startY + dY * i / POINTS) + dY * (r2 - 0.5) / 30;
    graphicOps.push_back({x, y, false});
    if (r() < 0.2) {
      const double down = r() * 0.5;
      const double across = r() - 0.5;
      strag(x, y, across, down, 15);
    }
  }
}

void Entity_Lightning::strag(double x, double y, double dx, double dy, double length, int32_t depth) {
  using namespace lightning_detail;
  const auto n = static_cast<int32_t>(std::clamp(r() * length + length * 0.5, -1.0, 1e6));
  if (n < 0) return;
  const double fromX = x;
  const double fromY = y;
  for (int32_t i = 0; i <= n; ++i) {
    dx += r() * 0.1 - 0.05;
    dy += r() * 0.1 - 0.05;
    x += dx * 5 / 30;
    y += dy * 5 / 30;
    graphicOps.push_back({x, y, false});
    if (r() < 0.1) {
      const double subDy = dy + r() * 0.3 - 0.15;
      const double subDx = dx + r() * 0.3 - 0.15;
      if (depth + 1 < MAX_BRANCH_DEPTH) strag(x, y, subDx, subDy, length * 0.5, depth + 1);
    }
  }
  graphicOps.push_back({fromX, fromY, true});
}

bool Entity_Lightning::strike() {
  using namespace lightning_detail;
  World& w = *world;
  if (startY > -w.worldY) game->requestSound(quorant::cat("closeThunder", static_cast<int32_t>(r() * 4) + 1), 0, 0);
  if (!explicitPosition && !randomizeLightningPosition()) {
    remove();
    return false;
  }
  game->requestSound("boom", endX - w.worldX, -endY - w.worldY, 1, 1);
  if (w.gamemode != SPECTATOR && std::fabs(w.worldX - endX) < 2 && std::fabs(endY + w.worldY + 1) < 2) {
    const double throwSpeed = FrameRate::migrateSpeed(20);
    if (endX > w.worldX) w.xSpeed += throwSpeed;
    if (endX < w.worldX) w.xSpeed -= throwSpeed;
    w.worldY -= 1.0 / 3;
    w.ySpeed = 10;
    game->ouch(2, 5, "lightning");
    const double sx = r() / 3;
    const double sy = r() / 3;
    game->addParticles("smoke2", 0, 5, {w.worldX - 1.0 / 6, sx}, {w.worldY - 1.0 / 6, sy});
  }
  // Hurting a mob changes no map, but the keys are read first all the same.
  for (const std::string& mobId : w.mobs.keys()) {
    const MobRecord mob(w.mobs.get(mobId));
    if (!mob.exists()) continue;
    if (!(std::fabs(static_cast<double>(quorant::Mathz::truncateToInt(mob.x())) - endX) < 2 &&
          std::fabs(mob.y() + endY + 1) < 2))
      continue;
    const std::string type = mob.type();
    if (type == "pig" || type == "creeper") {
      game->transformMobs[mobId] = true;
      continue;
    }
    if (game->getMob(mobId)) Entity_Mob::hurtMob(*game, mobId, 5, "lightning");
    const double sx = r() / 3;
    const double sy = r() / 3;
    game->addParticles("smoke2", 0, 5, {mob.x() - 1.0 / 6, sx}, {mob.y() - 1.0 / 6, sy});
  }
  makeBolt();
  return true;
}

void Entity_Lightning::run() {
  using namespace lightning_detail;
  if (!game || !world) return;
  // The world's map may hold the last reference to this strike: it stays alive until the end.
  quorant::Ref<Entity_Lightning> self(this);
  if (currentFrame == STRIKE_FRAME && !strike()) return;
  if (currentFrame == 5) graphicOps.clear();
  if (currentFrame == 7) makeBolt();
  if (currentFrame == 11) {
    graphicOps.clear();
    makeBolt();
  }
  if (currentFrame == 13) graphicOps.clear();
  if (currentFrame > LAST_FRAME) {
    remove();
    return;
  }
  render();
  if (playing) currentFrame = saturate(static_cast<int64_t>(currentFrame) + 1);
}

const std::vector<int32_t>& Entity_Lightning::render(int32_t) {
  using namespace lightning_detail;
  static const std::vector<int32_t> none;
  // Between bolts there is nothing to stroke: the canvas stays blank (and is neither uploaded
  // nor drawn) as it would look anyway.
  if (!game || graphicOps.empty() || !game->worldView.vectorRenderer || !game->scene) return none;
  quorant::ImageVector& canvas = *game->worldView.vectorRenderer;
  const double zoom = game->zoom;
  const double halfW = game->scene->get_width() * 0.5;
  const double halfH = game->scene->get_height() * 0.5;
  const double width = zoom / 30 * 3;
  canvas.beginPath();
  canvas.lineStyle(width, quorant::Color(BOLT_COLOR));
  // A bolt runs from above the clouds to the ground: most of it lies above the view. A line whose
  // stroke cannot reach the canvas is left out of the path (the pen lifted over it), so the stroke
  // works only on what shows. Nothing of it reached a pixel: a miter join reaches at most the
  // library's limit of 10 line widths along the corner, half of that away from the point, and a
  // square cap less; a line left out ends the one before it more than that far off the canvas,
  // where its cap instead of its join changes no pixel either.
  const double reach = 5 * std::fabs(width) + 2;
  const double right = canvas.cairo ? canvas.cairo->width() + reach : 0;
  const double bottom = canvas.cairo ? canvas.cairo->height() + reach : 0;
  double penX = 0, penY = 0;
  // Whether the path has a pen at all (a line before any move only moves it, as the library
  // takes it), and whether the line before is in the path.
  bool pen = false, penDown = false;
  for (const GraphicOp& op : graphicOps) {
    const double sx = (op.x - game->camera.x) * zoom + halfW;
    const double sy = (op.y - game->camera.y) * zoom + halfH;
    // Both ends beyond one edge (a coordinate that is not a number keeps the line).
    const bool away = (penX < -reach && sx < -reach) || (penX > right && sx > right) ||
                      (penY < -reach && sy < -reach) || (penY > bottom && sy > bottom);
    if (op.move || !pen || away) {
      penDown = false;
    } else {
      if (!penDown) canvas.moveTo(penX, penY);
      canvas.lineTo(sx, sy);
      penDown = true;
    }
    pen = true;
    penX = sx;
    penY = sy;
  }
  canvas.stroke();
  canvas.endPath();
  return none;
}

}  // namespace varnel
