#include "blocks/terrain/Block_Fire.hpp"

#include <cmath>

#include "blocks/FireRules.hpp"
#include "quorant/Random.hpp"
#include "quorant/StaticReset.hpp"
#include "quorant/Text.hpp"
#include "renderers/blocks/Q_Fire.hpp"
#include "world/FrameRate.hpp"
#include "world/World.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_Fire, "blocks.Block_Fire");

int32_t Block_Fire::lastPlayedFireSound = 0;
void Block_Fire::resetStatics() { lastPlayedFireSound = 0; }
VARNEL_RESET_STATICS(Block_Fire::resetStatics);

namespace block_fire_detail {

constexpr double BURN_CHANCE = 0.05;   // per frame, whatever the frame rate
constexpr double CONTACT_PERIOD = 20;  // twenty-fifths of a second between contact steps
constexpr double CRACKLE_CHANCE = 0.1;
constexpr int32_t CRACKLE_GAP = 6;  // world ticks between two crackles, at least

// The four sides in the order of the burn step: bottom, left, top, right.
enum Side { BOTTOM, LEFT, TOP, RIGHT };
constexpr int32_t SIDE_OFFSETS[4][2] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};

BlockIds::Index idOf(std::string_view name) { return BlockIds::intern(name).value_or(BlockIds::AIR); }

// The life kept in the state record: a number from a save, taken whole; anything else, or a
// number too far out to count down from or pass on, is no life at all.
std::optional<int32_t> lifeOf(const quorant::Dyn* value) {
  constexpr double MOST = 1e9;
  if (!value || !(value->isInt() || value->isFloat())) return std::nullopt;
  const double d = value->asFloat();
  if (!std::isfinite(d) || d < -MOST || d > MOST) return std::nullopt;
  return static_cast<int32_t>(std::floor(d));
}

}  // namespace block_fire_detail

Block_Fire::Block_Fire() : Block(classInfo()) {}

void Block_Fire::init() {
  registerFrameEvents();
  light_.keep(*this);
}

bool Block_Fire::burning() const { return world && world->getBlock(x, y) == this; }

void Block_Fire::frameEvent() {
  using namespace block_fire_detail;
  quorant::Ref<Block> self(this);
  Block::frameEvent();
  if (!world || !access) return;
  World& w = *world;
  if (!access->getGameRule("dofiretick")) return;
  std::optional<int32_t> stored = lifeOf(w.states.find(x, y));
  if (!stored) w.states.set(x, y, quorant::Dyn(FULL_LIFE));
  int32_t life = stored.value_or(FULL_LIFE);
  bool lit[4];
  for (int32_t s = 0; s < 4; ++s)
    lit[s] = fire_rules::canBeOnFire(*access, x + SIDE_OFFSETS[s][0], y + SIDE_OFFSETS[s][1]);
  if (renderer)
    if (auto* fire = dynamic_cast<Q_Fire*>(renderer.get())) fire->setLit(lit[BOTTOM], lit[LEFT], lit[RIGHT], lit[TOP]);
  if (quorant::Random::uniform() < BURN_CHANCE && !burn(life, lit)) return;
  light_.keep(*this);
  if (!(quorant::Random::uniform() < FrameRate::oncePer(CONTACT_PERIOD))) return;
  if (quorant::Random::uniform() < CRACKLE_CHANCE &&
      (w.tick - lastPlayedFireSound >= CRACKLE_GAP || lastPlayedFireSound > w.tick)) {
    lastPlayedFireSound = w.tick;
    const auto n = static_cast<int32_t>(std::floor(quorant::Random::uniform() * 5)) + 1;
    access->requestSound(quorant::cat("fire", n), x - w.worldX, -y - w.worldY);
  }
  if (access->particleLevel() > 1) {
    const double dy = quorant::Random::uniform();
    const double dx = quorant::Random::uniform();
    access->addParticles("smoke", 1, 0, x + dx, -y - dy, false, quorant::Dyn());
  }
  touch();
}

bool Block_Fire::burn(int32_t& life, const bool lit[4]) {
  using namespace block_fire_detail;
  World& w = *world;
  static const BlockIds::Index netherrack = idOf("n"), magma = idOf("magma"), tnt = idOf("TNT");
  const BlockIds::Index below = w.getFGIndex(x, y - 1);
  if (below != netherrack && below != magma) {
    life -= 1;
    w.states.set(x, y, quorant::Dyn(life));
    for (int32_t s = 0; s < 4; ++s) {
      if (!lit[s]) continue;
      const int32_t nx = x + SIDE_OFFSETS[s][0], ny = y + SIDE_OFFSETS[s][1];
      if (fire_rules::burnsAway(*access, nx, ny, quorant::Random::uniform())) {
        quorant::Ref<Block> there(w.getBlock(nx, ny));
        access->mineBlock(nx, ny, true);
        // Its last fuel gone, the fire went out with it: nothing is left to burn on.
        if (!burning()) return false;
      }
      if (w.getFGIndex(nx, ny) == tnt) {
        access->igniteTNT(nx, ny);
        return false;
      }
    }
    if (!lit[BOTTOM] && !lit[LEFT] && !lit[TOP] && !lit[RIGHT]) {
      access->requestRemove(x, y, true, false, true);
      return false;
    }
  }
  spread(life);
  if (!burning()) return false;
  if (life < 1) {
    access->requestRemove(x, y, true, false, true);
    return false;
  }
  return true;
}

void Block_Fire::spread(int32_t life) {
  World& w = *world;
  const auto dy = static_cast<int32_t>(std::floor(quorant::Random::uniform() * 4 - 1));
  const auto dx = static_cast<int32_t>(std::floor(quorant::Random::uniform() * 3 - 1));
  const int32_t tx = x + dx, ty = y + dy;
  if (w.getFGIndex(tx, ty) != BlockIds::AIR) return;
  constexpr int32_t AROUND[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};  // left, right, below, above
  bool catches = false;
  for (const auto& d : AROUND) {
    const int32_t cx = tx + d[0], cy = ty + d[1];
    // The block this fire stands on does not carry it diagonally down.
    if (cx == x && cy == y - 1) continue;
    if (fire_rules::canCatchOnFire(*access, cx, cy)) {
      catches = true;
      break;
    }
  }
  if (!catches) return;
  w.setFG(tx, ty, "fire");
  access->reloadBlock(tx, ty);
  w.states.set(tx, ty, quorant::Dyn(life + 1));
}

void Block_Fire::touch() {
  // The fire's own cell in entity space (y downward).
  access->touchFire(x, -y - 1, 1, 1);
}

void Block_Fire::punchEvent() {
  quorant::Ref<Block> self(this);
  if (!world || !access) return;
  access->requestSound("sizzle", x - world->worldX, -y - world->worldY);
  access->mineBlock(x, y, true);
}

}  // namespace varnel
