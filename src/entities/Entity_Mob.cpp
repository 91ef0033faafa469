#include "entities/Entity_Mob.hpp"

#include <array>
#include <cctype>
#include <cmath>
#include <utility>

#include "app/Game.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/StaticReset.hpp"
#include "quorant/Text.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

Entity_Mob::Entity_Mob(Game& g, std::string i) : game(g), id(std::move(i)) {}

std::string Entity_Mob::spawnMob(Game& game, std::string_view kind, double x, double y, const Dyn& name) {
  if (int32_t* counter = kindCounter(*game.world, kind)) *counter += 1;
  std::string id = nextMobID(game);
  game.world->mobs.set(id, Dyn::record({{"type", Dyn(kind)}, {"x", x}, {"y", y}, {"mobName", name}}));
  return id;
}

void Entity_Mob::removeMob(std::string_view mobId) { game.world->mobs.remove(mobId); }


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

constexpr std::array<std::string_view, 21> MOB_KIND_KEYS{
    "bat",       "blaze",     "chicken", "creeper", "enderdragon", "enderman", "ghast",
    "magmacube", "nethereye", "pig",     "rabbit",  "sheep",       "skeleton", "slime",
    "snowgolem", "spawnskin", "spider",  "squid",   "wolf",        "zombie",   "zombiepigman"};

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

int32_t* Entity_Mob::kindCounter(World& w, std::string_view kind) {
  const std::pair<std::string_view, int32_t*> counters[] = {
      {"bat", &w.batNum},
      {"blaze", &w.blazeNum},
      {"chicken", &w.chickenNum},
      {"cow", &w.cowNum},
      {"cowctus", &w.cowNum},
      {"mooshroom", &w.cowNum},
      {"creeper", &w.creeperNum},
      {"enderdragon", &w.enderdragonNum},
      {"enderman", &w.endermanNum},
      {"ghast", &w.ghastNum},
      {"magmacube", &w.magmacubeNum},
      {"nethereye", &w.nethereyeNum},
      {"netherwalker", &w.nethereyeNum},
      {"pig", &w.pigNum},
      {"rabbit", &w.rabbitNum},
      {"sheep", &w.sheepNum},
      {"skeleton", &w.skeletonNum},
      {"slime", &w.slimeNum},
      {"snowgolem", &w.snowgolemNum},
      {"spawnskin", &w.spawnskinNum},
      {"spider", &w.spiderNum},
      {"squid", &w.squidNum},
      {"wolf", &w.wolfNum},
      {"zombie", &w.zombieNum},
      {"zombiepigman", &w.zombiepigmanNum},
  };
  for (const auto& [name, counter] : counters)
    if (name == kind) return counter;
  return nullptr;
}

void Entity_Mob::recalculateMobCount(Game& game) {
  World& w = *game.world;
  for (std::string_view kind : entity_mob_detail::MOB_KIND_KEYS)
    if (int32_t* counter = kindCounter(w, kind)) *counter = 0;
  w.cowNum = 0;
  w.mobs.fields().forEach([&w](const std::string&, const Dyn& mob) {
    if (!mob.isKeyed()) return;
    std::string type = mob.get(REC_TYPE).asString();
    for (char& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (int32_t* counter = kindCounter(w, type)) *counter += 1;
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
  for (std::string_view kind : MOB_KIND_KEYS)
    if (name == kind) return std::string(kind);
  return std::nullopt;
}

std::optional<std::string> Entity_Mob::getMobName(std::string_view typed, const Dyn& mobData) {
  std::optional<std::string> kind = matchMobID(typed);
  if (!kind) return std::nullopt;
  Dyn record = mobData.get(*kind);
  if (record.isNull()) return std::nullopt;
  Dyn variants = record.get(DEF_VARIANTS);
  std::string name = entity_mob_detail::normalizedMobName(typed);
  if (variants.has(name)) return variants.get(name).asString();
  return record.get(DEF_NAME).asString();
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
  const double dropChance = 0.085;
  return Dyn::record({
      {"type", type},
      {"id", id},
      {"scene", scene},
      {"name", name},
      {"variant", Dyn("")},
      {"babyTimer", Dyn(0)},
      {"breedTimer", Dyn(0)},
      {"x", x},
      {"y", y},
      {"speedX", Dyn(0)},
      {"speedY", Dyn(0)},
      {"direction", Dyn(1)},
      {"health", health},
      {"keys", Dyn::record({{"left", Dyn(false)}, {"right", Dyn(false)}, {"up", Dyn(false)}})},
      {"target", Dyn()},
      {"focus", Dyn()},
      {"riddenBy", Dyn()},
      {"riding", Dyn()},
      {"leash", Dyn()},
      {"inventory", Dyn::array()},
      {"handItems", Dyn::array()},
      {"armor", Dyn::array()},
      {"defaultDrops", Dyn(true)},
      {"handDropChances", Dyn::array({Dyn(dropChance), Dyn(dropChance)})},
      {"armorDropChances", Dyn::array({Dyn(dropChance), Dyn(dropChance), Dyn(dropChance), Dyn(dropChance)})},
      {"persists", Dyn(false)},
      {"air", Dyn(0)},
      {"airTimer", Dyn(0)},
      {"startUnderwaterTimer", Dyn(0)},
      {"animationType", Dyn("idle")},
      {"animationFrame", Dyn(0)},
      {"attackCooldown", Dyn(0)},
      {"hitCooldown", Dyn(0)},
      {"lastDamageType", Dyn("")},
      {"lastDamageID", Dyn("")},
      {"ticksSinceLastDamageID", Dyn(0)},
      {"falling", Dyn(false)},
      {"wasFalling", Dyn(false)},
      {"wasFallingSpeed", Dyn(0)},
      {"effects", Dyn::record()},
  });
}

Dyn Entity_Mob::prepareMobData(Game& game, std::string_view type, std::string_view id, double x, double y,
                               int32_t health, std::string_view name) {
  Dyn record = newMobRecord(Dyn(type), Dyn(id), Dyn(game.world->sceneNum), Dyn(name), Dyn(x), Dyn(y), Dyn(health));
  if (type == "enderdragon") {
    record.set("nextSpotX", Dyn(x));
    record.set("nextSpotY", Dyn(y));
    record.set("official", Dyn(false));
    record.set("endTimer", Dyn(false));
    record.set("endingX", Dyn());
    record.set("endingY", Dyn());
    record.set("flyBob", Dyn(0));
    record.set("flameBallThread", Dyn(0));
    record.set("flameBallDelay", Dyn(0));
  }
  return record;
}

void Entity_Mob::hurtMob(Game& game, std::string_view mobId, double amount, std::string_view, const Dyn&) {
  Dyn mob = game.world->mobs.get(mobId);
  if (!mob.isKeyed()) return;
  double health = mob.get(REC_HEALTH).asFloat() - amount;
  mob.set(REC_HEALTH, Dyn(quorant::Mathz::truncateToInt(std::floor(health))));
}

double Entity_Mob::mobMaxHealth(const Game& game, const Dyn& mob) {
  Dyn full = game.world->mobData.get(mob.get(REC_TYPE).asString()).get(DEF_HEALTH);
  return full.isNumber() ? full.asFloat() : mob.get(REC_HEALTH).asFloat();
}

bool Entity_Mob::mobCanBreed(const Game& game, std::string_view mobId, std::string_view owner) {
  const World& w = *game.world;
  Dyn mob = w.mobs.get(mobId);
  if (!mob.isKeyed()) return false;
  Dyn def = w.mobData.get(mob.get(REC_TYPE).asString());
  if (!def.get("canBreed").isBool() || !def.get("canBreed").asBool()) return false;
  if (mob.has("breedTimer") && mob.get("breedTimer").asFloat() != 0) return false;
  if (mob.has("babyTimer") && mob.get("babyTimer").asFloat() > 0) return false;
  if (!(def.get("tameable").isBool() && def.get("tameable").asBool())) return true;
  if (!(mob.get("tamed").isBool() && mob.get("tamed").asBool())) return false;
  if (mob.get("tamedBy").toString() != owner) return false;
  return !mob.has(REC_HEALTH) || mob.get(REC_HEALTH).asFloat() >= mobMaxHealth(game, mob);
}

quorant::Rectangle Entity_Mob::mobCollisionBounds(const Game& game, std::string_view mobId) {
  const World& w = *game.world;
  Dyn mob = w.mobs.get(mobId);
  Dyn bounds = w.mobData.get(mob.get(REC_TYPE).asString()).get("collisionBounds");
  if (!bounds.isKeyed()) return quorant::Rectangle();
  double scale = mob.get("babyTimer").asFloat() > 0 ? 0.7 : 1;
  return quorant::Rectangle(bounds.get("x").asFloat() * scale, bounds.get("y").asFloat() * scale,
                            bounds.get("width").asFloat() * scale, bounds.get("height").asFloat() * scale);
}

#if VARNEL_TEST_HOOKS
std::function<bool(std::string_view)> Entity_Mob::shearForTests;
VARNEL_RESET_STATICS([] { Entity_Mob::shearForTests = nullptr; });
#endif

bool Entity_Mob::shearMob(Game& game, std::string_view mobId) {
#if VARNEL_TEST_HOOKS
  if (shearForTests) return shearForTests(mobId);
#endif
  Dyn mob = game.world->mobs.get(mobId);
  if (mob.get(REC_TYPE).asString() != "sheep" || mob.get("sheared").truthy()) return false;
  mob.set("sheared", Dyn(true));
  Dyn color = mob.get("color");
  game.addDrop("cloth", mob.get(REC_X).asFloat(), mob.get(REC_Y).asFloat(), 1, Dyn(),
               Dyn::record({{"type", color.isString() ? color : Dyn("white")}}));
  return true;
}

}  // namespace varnel
