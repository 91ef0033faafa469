#include "entities/Entity_Mob.hpp"

#include <array>
#include <cctype>
#include <cmath>
#include <utility>

#include "app/Game.hpp"
#include "entities/MobRecord.hpp"
#include "entities/MobTable.hpp"
#include "entities/mobs/Entity_Mob_Player.hpp"
#include "items/ItemView.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/StaticReset.hpp"
#include "quorant/Text.hpp"
#include "quorant/Trace.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

QUORANT_REGISTER_CLASS(Entity_Mob, "entities.Entity_Mob");

Entity_Mob::Entity_Mob() : Entity_Base(classInfo()) {}
Entity_Mob::Entity_Mob(const quorant::ClassInfo* cls) : Entity_Base(cls) {}

Entity_Mob& Entity_Mob::construct(std::string mobId, Game* screen, World* owner, Dyn container) {
  if (container.isNull() && owner) container = owner->mobs;
  Dyn record = container.isKeyed() ? container.get(mobId) : Dyn();
  Entity_Base::construct("mob", std::move(container), std::move(mobId), std::move(record), screen, owner);
  return *this;
}

double Entity_Mob::get_x() const { return world ? MobRecord(world->mobs.get(id)).x() : 0; }
double Entity_Mob::get_y() const { return world ? MobRecord(world->mobs.get(id)).y() : 0; }

namespace entity_mob_detail {

// Typed kinds that stand for a variant or another name of a kind of the table.
struct TypedKind {
  std::string_view typed;
  std::string_view kind;
  std::string_view variant;
};
constexpr TypedKind TYPED_KINDS[] = {
    {"cowctus", "cow", "cowctus"},
    {"mooshroom", "cow", "mooshroom"},
    {"netherwalker", "nethereye", ""},
};

}  // namespace entity_mob_detail

std::string Entity_Mob::spawnMob(Game& game, std::string_view typed, double x, double y, const Dyn& name) {
  World& w = *game.world;
  std::string_view kind = typed, variant;
  for (const auto& t : entity_mob_detail::TYPED_KINDS)
    if (t.typed == typed) kind = t.kind, variant = t.variant;
  const MobDefinition* def = w.mobData.find(kind);
  if (!def || def->kind == MobKind::PLAYER) {
    quorant::trace(quorant::cat("Mob ", typed, " not identified"));
    return "undefined";
  }
  w.setMobNum(kind, 1);
  std::string id = nextMobID(game);
  MobRecord mob(prepareMobData(game, kind, id, x, y, def->get_health(), name.isString() ? name.asString() : ""));
  if (!variant.empty()) mob.set(MobRecord::VARIANT, Dyn(variant));
  w.mobs.set(id, mob.value());
  return id;
}

void Entity_Mob::removeMob(std::string_view mobId) {
  World* owner = world;
  if (!owner) return;
  // The view may be this one, held only by the world's map: nothing of it is read afterwards.
  const std::string key(mobId);
  Dyn view = owner->entities.get(key);
  if (view.isInstance())
    if (auto* live = dynamic_cast<Entity_Base*>(&view.object())) live->remove();
  owner->mobs.remove(key);
}

namespace entity_mob_detail {

// Typed names that stand for a kind, asked before the kind keys themselves.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> MOB_ALIASES{{
    {"bunny", "rabbit"},
    {"cow", "cow"},
    {"cowctus", "cow"},
    {"mooshroom", "cow"},
    {"dog", "wolf"},
    {"netherwalker", "nethereye"},
    {"octopus", "squid"},
    {"pigman", "zombiepigman"},
}};

// Lower case, and the first run of spaces taken out ("Zombie Pigman" -> "zombiepigman").
std::string normalizedMobName(std::string_view typed) {
  std::string name;
  name.reserve(typed.size());
  for (char c : typed) name.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  size_t first = name.find(' ');
  if (first != std::string::npos) name.erase(first, name.find_first_not_of(' ', first) - first);
  return name;
}

}  // namespace entity_mob_detail

void Entity_Mob::recalculateMobCount(Game& game) {
  World& w = *game.world;
  for (const MobDefinition& def : w.mobData.entries()) w.setMobNum(def.key, 0, true);
  w.mobs.fields().forEach([&w](const std::string&, const Dyn& mob) {
    if (!mob.isKeyed()) return;
    std::string type = MobRecord(mob).type();
    for (char& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    w.setMobNum(type, 1);
  });
}

#if VARNEL_TEST_HOOKS
std::function<Dyn(std::string_view, int32_t, bool, double, double, double, double)> Entity_Mob::spawnAreaForTests;
VARNEL_RESET_STATICS([] { Entity_Mob::spawnAreaForTests = nullptr; });
#endif

Dyn Entity_Mob::findSpawnArea(Game&, std::string_view light, int32_t sizeCategory, bool needsSoil, double x, double y,
                              double minDistance, double maxDistance) {
#if VARNEL_TEST_HOOKS
  if (spawnAreaForTests) return spawnAreaForTests(light, sizeCategory, needsSoil, x, y, minDistance, maxDistance);
#else
  (void)light, (void)sizeCategory, (void)needsSoil, (void)x, (void)y, (void)minDistance, (void)maxDistance;
#endif
  return Dyn();
}

std::optional<std::string> Entity_Mob::matchMobID(std::string_view typed) {
  using namespace entity_mob_detail;
  std::string name = normalizedMobName(typed);
  for (const auto& [alias, kind] : MOB_ALIASES)
    if (name == alias) return std::string(kind);
  std::optional<MobKind> kind = mobKindOf(name);
  if (!kind || *kind == MobKind::PLAYER) return std::nullopt;
  return std::string(mobKindKey(*kind));
}

std::optional<std::string> Entity_Mob::getMobName(std::string_view typed, const MobTable& mobData) {
  std::optional<std::string> kind = matchMobID(typed);
  if (!kind) return std::nullopt;
  const MobDefinition* def = mobData.find(*kind);
  if (!def) return std::nullopt;
  if (std::optional<std::string_view> variant = def->variantName(entity_mob_detail::normalizedMobName(typed)))
    return std::string(*variant);
  return std::string(def->name);
}

std::optional<std::string> Entity_Mob::matchMobVariant(std::string_view typed, const MobTable& mobData) {
  std::optional<std::string> kind = matchMobID(typed);
  if (!kind) return std::nullopt;
  std::string name = entity_mob_detail::normalizedMobName(typed);
  const MobDefinition* def = mobData.find(*kind);
  if (def && def->variantName(name)) return name;
  return kind;
}

std::string Entity_Mob::nextMobID(Game& game) {
  World& w = *game.world;
  std::string id;
  do {
    w.mobNum += 1;
    id = quorant::cat("mob", w.mobNum);
  } while (w.mobs.has(id));
  return id;
}

Dyn Entity_Mob::newMobRecord(const Dyn& type, const Dyn& id, const Dyn& scene, const Dyn& name, const Dyn& x,
                              const Dyn& y, const Dyn& health) {
  using R = MobRecord;
  const double dropChance = 0.085;
  return Dyn::record({
      {R::TYPE.key, type},
      {R::ID.key, id},
      {R::SCENE.key, scene},
      {R::NAME.key, name},
      {R::VARIANT.key, Dyn("")},
      {R::BABY_TIMER.key, Dyn(0)},
      {R::BREED_TIMER.key, Dyn(0)},
      {R::X.key, x},
      {R::Y.key, y},
      {R::SPEED_X.key, Dyn(0)},
      {R::SPEED_Y.key, Dyn(0)},
      {R::DIRECTION.key, Dyn(1)},
      {R::HEALTH.key, health},
      {R::KEYS.key, Dyn::record({{R::KEY_LEFT, Dyn(false)}, {R::KEY_RIGHT, Dyn(false)}, {R::KEY_UP, Dyn(false)}})},
      {R::TARGET.key, Dyn()},
      {R::FOCUS.key, Dyn()},
      {R::RIDDEN_BY.key, Dyn()},
      {R::RIDING.key, Dyn()},
      {R::LEASH.key, Dyn()},
      {R::INVENTORY.key, Dyn::array()},
      {R::HAND_ITEMS.key, Dyn::array()},
      {R::ARMOR.key, Dyn::array()},
      {R::DEFAULT_DROPS.key, Dyn(true)},
      {R::HAND_DROP_CHANCES.key, Dyn::array({Dyn(dropChance), Dyn(dropChance)})},
      {R::ARMOR_DROP_CHANCES.key,
       Dyn::array({Dyn(dropChance), Dyn(dropChance), Dyn(dropChance), Dyn(dropChance)})},
      {R::PERSISTS.key, Dyn(false)},
      {R::AIR.key, Dyn(0)},
      {R::AIR_TIMER.key, Dyn(0)},
      {R::START_UNDERWATER_TIMER.key, Dyn(0)},
      {R::ANIMATION_TYPE.key, Dyn("idle")},
      {R::ANIMATION_FRAME.key, Dyn(0)},
      {R::ATTACK_COOLDOWN.key, Dyn(0)},
      {R::HIT_COOLDOWN.key, Dyn(0)},
      {R::LAST_DAMAGE_TYPE.key, Dyn("")},
      {R::LAST_DAMAGE_ID.key, Dyn("")},
      {R::TICKS_SINCE_LAST_DAMAGE_ID.key, Dyn(0)},
      {R::FALLING.key, Dyn(false)},
      {R::WAS_FALLING.key, Dyn(false)},
      {R::WAS_FALLING_SPEED.key, Dyn(0)},
      {R::EFFECTS.key, Dyn::record()},
  });
}

Dyn Entity_Mob::prepareMobData(Game& game, std::string_view type, std::string_view id, double x, double y,
                               int32_t health, std::string_view name) {
  MobRecord record(
      newMobRecord(Dyn(type), Dyn(id), Dyn(game.world->sceneNum), Dyn(name), Dyn(x), Dyn(y), Dyn(health)));
  if (type == "enderdragon") {
    record.set(MobRecord::NEXT_SPOT_X, Dyn(x));
    record.set(MobRecord::NEXT_SPOT_Y, Dyn(y));
    record.set(MobRecord::OFFICIAL, Dyn(false));
    record.set(MobRecord::END_TIMER, Dyn(false));
    record.set(MobRecord::ENDING_X, Dyn());
    record.set(MobRecord::ENDING_Y, Dyn());
    record.set(MobRecord::FLY_BOB, Dyn(0));
    record.set(MobRecord::FLAME_BALL_THREAD, Dyn(0));
    record.set(MobRecord::FLAME_BALL_DELAY, Dyn(0));
  }
  return record.value();
}

void Entity_Mob::hurtMob(Game& game, std::string_view mobId, double amount, std::string_view, const Dyn&) {
  MobRecord mob(game.world->mobs.get(mobId));
  if (!mob.exists()) return;
  double health = mob.health() - amount;
  mob.set(MobRecord::HEALTH, Dyn(quorant::Mathz::truncateToInt(std::floor(health))));
}

double Entity_Mob::mobMaxHealth(const Game& game, const Dyn& mobValue) {
  MobRecord mob(mobValue);
  const MobDefinition* def = game.world->mobData.find(mob.type());
  if (!def || def->kind == MobKind::PLAYER) return mob.health();
  if (def->healthFunction) return quorant::Mathz::truncateToInt(def->healthFunction(mob.id()));
  return def->get_health();
}

bool Entity_Mob::mobCanBreed(const Game& game, std::string_view mobId, std::string_view owner) {
  const World& w = *game.world;
  MobRecord mob(w.mobs.get(mobId));
  if (!mob.exists()) return false;
  const MobDefinition* def = w.mobData.find(mob.type());
  if (!def || !def->canBreed) return false;
  if (mob.has(MobRecord::BREED_TIMER) && mob.numberOr0(MobRecord::BREED_TIMER) != 0) return false;
  if (mob.isBaby()) return false;
  if (!def->isTameable()) return true;
  if (!mob.isSet(MobRecord::TAMED)) return false;
  if (mob.raw(MobRecord::TAMED_BY).toString() != owner) return false;
  return !mob.has(MobRecord::HEALTH) || mob.health() >= mobMaxHealth(game, mob.value());
}

quorant::Rectangle Entity_Mob::mobCollisionBounds(const Game& game, std::string_view mobId) {
  const World& w = *game.world;
  if (mobId == Entity_Mob_Player::PLAYER_ID) return w.mobData[MobKind::PLAYER].collisionBounds.clone();
  MobRecord mob(w.mobs.get(mobId));
  const MobDefinition* def = w.mobData.find(mob.type());
  if (!def || def->kind == MobKind::PLAYER) return quorant::Rectangle();
  const quorant::Rectangle& bounds = def->collisionBounds;
  double scale = mob.isBaby() ? 0.7 : 1;
  return quorant::Rectangle(bounds.x * scale, bounds.y * scale, bounds.get_width() * scale,
                            bounds.get_height() * scale);
}

bool Entity_Mob::mobCollisionPoint(const Game& game, std::string_view mobId, const quorant::Point& point) {
  MobRecord mob(game.world->mobs.get(mobId));
  if (!mob.exists()) return false;
  quorant::Rectangle box = mobCollisionBounds(game, mobId);
  box.x += mob.numberOr0(MobRecord::X);
  box.y += mob.numberOr0(MobRecord::Y);
  return box.contains(point.x, point.y);
}

#if VARNEL_TEST_HOOKS
std::function<bool(std::string_view)> Entity_Mob::shearForTests;
VARNEL_RESET_STATICS([] { Entity_Mob::shearForTests = nullptr; });
#endif

bool Entity_Mob::shearMob(Game& game, std::string_view mobId) {
#if VARNEL_TEST_HOOKS
  if (shearForTests) return shearForTests(mobId);
#endif
  MobRecord mob(game.world->mobs.get(mobId));
  if (mob.type() != "sheep" || mob.raw(MobRecord::SHEARED).truthy()) return false;
  mob.set(MobRecord::SHEARED, Dyn(true));
  std::optional<std::string> color = mob.get(MobRecord::COLOR);
  game.addDrop("cloth", mob.x(), mob.y(), 1, Dyn(), Dyn::record({{ItemExtra::TYPE, Dyn(color.value_or("white"))}}));
  return true;
}

}  // namespace varnel
