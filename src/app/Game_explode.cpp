// The explosion: what it does to everything that moves near its centre; the blocks it breaks
// are the block rules' (blocks/ExplosionRules).
#include <algorithm>
#include <cmath>
#include <string>

#include "app/Game.hpp"
#include "blocks/ExplosionRules.hpp"
#include "entities/BalloonRecord.hpp"
#include "entities/Entity_Cart.hpp"
#include "entities/Entity_Mob.hpp"
#include "entities/Entity_Raft.hpp"
#include "globalsave/GlobalSave.hpp"
#include "items/ItemView.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Random.hpp"
#include "world/FallingBlockRecord.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;
using quorant::Mathz;

namespace game_explode_detail {

constexpr int32_t PARTICLES_SOME = 2;
constexpr int32_t PARTICLES_ALL = 3;
constexpr int32_t MAX_PARTICLES = 30;
// A lit TNT that a blast throws burns 20 to 39 counts further along its fuse, though never past
// 98 (a fuse further along than that goes back to 98).
constexpr int32_t THROWN_FUSE_CAP = 98;
constexpr int32_t THROWN_FUSE_STEP = 20;

double number(const Dyn& v) { return v.isNumber() ? v.asFloat() : 0; }

// A view of the map's records that a record's run may change: the keys as they are now, each
// record looked up again when its turn comes (gone: skipped).
template <typename F>
void eachRecord(const Dyn& map, F&& visit) {
  if (!map.isKeyed()) return;
  for (const std::string& id : map.keys()) {
    Dyn record = map.get(id);
    if (!record.isNull()) visit(id, record);
  }
}

}  // namespace game_explode_detail

// The one explosion of the game, centred at (x, y) in cells (y upward) with a reach of `power`
// cells: the sound and particles, the hurt mobs (blamed on `source`) and player, the struck carts
// and rafts, the pushed falling blocks and balloons, lit TNT thrown sooner; then, with
// breakBlocks, the blocks round the centre (blocks/ExplosionRules) and, with fire, fire in the
// air beside what burns. A power that is not a positive number does nothing.
void Game::explode(double x, double y, double power, bool fire, bool breakBlocks, std::string_view source) {
  using namespace game_explode_detail;
  // A power or a centre from a save or a command that is no usable number does nothing.
  if (!world || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(power) || !(power > 0)) return;
  World& w = *world;
  const double cx = x + 0.5;
  const double cy = y + 0.5;  // the centre cell's middle, y upward
  auto reaches = [power](double dx, double dy) { return std::abs(dx) < power && std::abs(dy) < power; };
  auto strength = [power](double dx, double dy) { return std::max(0.0, power - std::sqrt(dx * dx + dy * dy)); };

  requestSound("boom", x - w.worldX, -y - w.worldY, 1, 1);
  const int32_t particles = GlobalSave::particles;
  const int32_t n = Mathz::truncateToInt(std::floor(std::min(power * 3, static_cast<double>(MAX_PARTICLES))));
  if (particles >= PARTICLES_SOME)
    addParticles("shockwave", n, 0, {cx - power / 2, power}, {-y - 0.5 - power / 2, power}, true);
  if (particles >= PARTICLES_ALL)
    addParticles("smoke2", n, 0, {cx - power * 0.35, power * 0.7}, {-y - 0.5 - power * 0.35, power * 0.7}, true);

  // Mobs: a mob's hurt may change the mob map (a split, a death hook), so each is read again.
  eachRecord(w.mobs, [&](const std::string& id, const Dyn& record) {
    MobRecord mob(record);
    const double dx = mob.x() - cx;
    const double dy = -mob.y() - cy;
    if (!reaches(dx, dy) || !getMob(id)) return;
    Entity_Mob::hurtMob(*this, id, Mathz::truncateToInt(strength(dx, dy) * 4), "explosion", Dyn(source));
  });

  {
    const double dx = w.worldX - cx;
    const double dy = -w.worldY - cy;
    if (reaches(dx, dy)) ouch(1, Mathz::truncateToInt(strength(dx, dy)) * 4.0, "explosion");
  }

  eachRecord(w.carts, [&](const std::string& id, const Dyn& cart) {
    const double dx = number(cart.get(Entity_Cart::X)) - 0.5 - x;
    const double dy = -number(cart.get(Entity_Cart::Y)) - 0.5 - y;
    if (!reaches(dx, dy)) return;
    if (ItemView::text(cart.get(Entity_Cart::TYPE)) == "TNT") {
      // Its own logic sets it off on the next frame.
      cart.set(Entity_Cart::FUSE, Dyn(2));
      return;
    }
    const double hit = strength(dx, dy);
    const int32_t health = Mathz::truncateToInt(number(cart.get(Entity_Cart::HEALTH)));
    cart.set(Entity_Cart::HEALTH, Dyn(Mathz::truncateToInt(health - std::floor(hit * 2))));
    Dyn view = w.entities.get(id);
    if (auto* c = view.isInstance() ? dynamic_cast<Entity_Cart*>(&view.object()) : nullptr)
      c->rotation += Mathz::truncateToInt(std::floor(5 * hit));
  });

  eachRecord(w.rafts, [&](const std::string&, const Dyn& raft) {
    if (!raft.isArray()) return;
    const double dx = number(raft.get(Entity_Raft::X)) - 0.5 - x;
    const double dy = -number(raft.get(Entity_Raft::Y)) - 0.5 - y;
    if (!reaches(dx, dy)) return;
    Dyn view = w.entities.get(ItemView::text(raft.get(Entity_Raft::ID)));
    if (auto* r = view.isInstance() ? dynamic_cast<Entity_Raft*>(&view.object()) : nullptr) {
      const int32_t hit = Mathz::truncateToInt(strength(dx, dy) * 2);
      r->damag += hit;
      r->tilt += hit;
    }
  });

  eachRecord(w.fallingBlocks, [&](const std::string&, const Dyn& value) {
    if (!value.isArray()) return;
    const FallingBlockRecord block(value);
    const double dx = block.x() - 0.5 - x;
    const double dy = -block.y() - 0.5 - y;
    if (!reaches(dx, dy)) return;
    const double a = std::atan2(block.y() + 0.5 + y, dx);
    const double d = std::max(0.1, std::sqrt(dx * dx + dy * dy));
    block.set_speedX(block.speedX() + 3 * std::cos(a) * power / d * 0.5);
    block.set_speedY(block.speedY() + 3 * std::sin(a) * power / d * 0.5);
    if (!block.isTnt()) return;
    const std::string key = FallingBlockRecord::playingTNTKey(block.number());
    Dyn fuse = w.litTNTFuses.get(key);
    const double counted = fuse.isNumber() && std::isfinite(fuse.asFloat()) ? fuse.asFloat() : 1;
    const double next = std::max(counted, 1.0) + THROWN_FUSE_STEP +
                        static_cast<int32_t>(THROWN_FUSE_STEP * quorant::Random::uniform());
    w.litTNTFuses.set(key, Dyn(Mathz::truncateToInt(std::min(static_cast<double>(THROWN_FUSE_CAP), next))));
  });

  eachRecord(w.balloons, [&](const std::string& id, const Dyn& balloon) {
    if (!balloon.isKeyed()) return;
    const double dx = number(balloon.get(BalloonRecord::X)) - x;
    const double dy = -number(balloon.get(BalloonRecord::Y)) - y;
    if (!reaches(dx, dy)) return;
    const double a = std::atan2(dy, dx);
    const double d = std::max(0.1, std::sqrt(dx * dx + dy * dy));
    balloon.set(BalloonRecord::SPEED_X,
                Dyn(number(balloon.get(BalloonRecord::SPEED_X)) + 0.5 * (power * (3 * std::cos(a)) / d)));
    balloon.set(BalloonRecord::SPEED_Y,
                Dyn(number(balloon.get(BalloonRecord::SPEED_Y)) + 0.5 * (power * (3 * std::sin(a)) / d)));
    damageEntity(w.balloons, id, Mathz::truncateToInt(strength(dx, dy) * 2));
  });

  if (!breakBlocks) return;
  explosion_rules::breakBlocks(access, x, y, power, fire);
}

}  // namespace varnel
