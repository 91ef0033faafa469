/*
 * Answers questions about mobs and changes them through their records in the world, so a view that
 * outlives its record reads empty values instead of stale ones. The instance accessors find the
 * record by the view's id on each call, while the static operations take an id and go through the
 * game's world. The player's position is kept in the world itself, which is why the box, position
 * and teleport code branches on the player's id before it uses a record. Typed names pass through
 * one normalising step, then aliases, then the kind keys. Riding, teleporting and shearing write
 * their results back into the record or the world and leave drawing to other code.
 */
#include "entities/Entity_Mob.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <utility>

#include "contract/GameShared.hpp"
#include "entities/MobTick.hpp"
#include "entities/mobs/Entity_Mob_Player.hpp"
#include "globalsave/GlobalSave.hpp"
#include "items/ItemView.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Quorant.hpp"
#include "quorant/Random.hpp"
#include "quorant/StaticReset.hpp"
#include "quorant/Text.hpp"
#include "quorant/Trace.hpp"
#include "world/MobRecord.hpp"
#include "world/MobTable.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

QUORANT_REGISTER_CLASS(Entity_Mob, "entities.Entity_Mob");

Entity_Mob::Entity_Mob() : Entity_Base(classInfo()) {}
Entity_Mob::Entity_Mob(const quorant::ClassInfo* cls) : Entity_Base(cls) {}

// Puts the drawing state back to its first values, so one view object can be set up again for
// another mob. Without a container the world's own mobs are used; with neither container nor owner
// the data stays null. The record has to be looked up before the base call, because that call
// takes both the container and the id by move.
Entity_Mob& Entity_Mob::construct(std::string mobId, GameShared* screen, World* owner, Dyn container) {
  hasInit = false;
  currentFrame = 0;
  scaleX = scaleY = 1;
  movieX = movieY = 0;
  colorTransform = {1, 1, 1, 1, 0, 0, 0, 0};
  rotation = 0;
  nametagText.clear();
  showNametag = false;
  fire = false;
  alpha = 1;
  entityMatrix = quorant::Matrix4();
  hasRendered = false;
  randomFireTexture = "1";
  if (container.isNull() && owner) container = owner->mobs;
  Dyn data = container.isKeyed() ? container.get(mobId) : Dyn();
  Entity_Base::construct("mob", std::move(container), std::move(mobId), std::move(data), screen, owner);
  return *this;
}

// Reads `World::mobs` even when `construct` was given another container, so the accessors built on
// this follow the world's record and not the data handed to the base.
Dyn Entity_Mob::record() const { return world ? world->mobs.get(id) : Dyn(); }

double Entity_Mob::get_x() const { return MobRecord(record()).x(); }
double Entity_Mob::get_y() const { return MobRecord(record()).y(); }

std::string Entity_Mob::get_name() const { return MobRecord(record()).textOrEmpty(MobRecord::NAME); }

namespace entity_mob_detail {

// The record's field, a new value stored there first when it holds null; null when the record
// is gone (nothing is stored then).
Dyn storedOrMade(const Dyn& mob, MobField<Dyn> field, Dyn (*make)()) {
  // A missing record ends here, before the view is made, so nothing is created for a mob that is
  // gone.
  if (!mob.isKeyed()) return Dyn();
  MobRecord view(mob);
  Dyn value = view.get(field);
  if (value.isNull()) {
    value = make();
    view.set(field, value);
  }
  return value;
}

Dyn fourEmptyItems() {
  Dyn armor = Dyn::array();
  // Calls `emptyItem` anew for each slot instead of pushing one value into all of them.
  for (int32_t slot = 0; slot < MobRecord::ARMOR_SLOTS; ++slot) armor.push(ItemView::emptyItem());
  return armor;
}

}  // namespace entity_mob_detail

Dyn Entity_Mob::get_keys() const {
  return entity_mob_detail::storedOrMade(record(), MobRecord::KEYS, [] { return Dyn::record(); });
}
Dyn Entity_Mob::get_effects() const {
  return entity_mob_detail::storedOrMade(record(), MobRecord::EFFECTS, [] { return Dyn::record(); });
}
Dyn Entity_Mob::get_armor() const {
  return entity_mob_detail::storedOrMade(record(), MobRecord::ARMOR, entity_mob_detail::fourEmptyItems);
}

Dyn Entity_Mob::getArmorExtras(int32_t index) const {
  Dyn armor = get_armor();
  Dyn piece = index >= 0 && static_cast<size_t>(index) < armor.size() ? armor.get(index) : Dyn();
  // An index outside the armour and an empty place both end here with a new record that is not
  // stored, so what a caller writes into it does not reach the mob.
  if (piece.isNull()) return Dyn::record();
  return ItemView(piece).extras();
}

double Entity_Mob::get_speedX() const { return MobRecord(record()).numberOr0(MobRecord::SPEED_X); }
double Entity_Mob::get_speedY() const { return MobRecord(record()).numberOr0(MobRecord::SPEED_Y); }
// Returns the value given even when the record is gone and nothing was stored, so the result does
// not tell whether the speed was set.
double Entity_Mob::set_speedX(double value) const {
  MobRecord mob(record());
  if (mob.exists()) mob.set(MobRecord::SPEED_X, Dyn(value));
  return value;
}
double Entity_Mob::set_speedY(double value) const {
  MobRecord mob(record());
  if (mob.exists()) mob.set(MobRecord::SPEED_Y, Dyn(value));
  return value;
}

const MobDefinition* Entity_Mob::definition() const {
  if (!world) return nullptr;
  MobRecord mob(record());
  if (!mob.exists()) return nullptr;
  const MobDefinition* def = world->mobData.find(mob.type());
  // The player's row counts as no kind here, so `get_sounds` and `get_animations` answer with
  // their empty values for it too.
  return def && def->kind != MobKind::PLAYER ? def : nullptr;
}

const MobSounds& Entity_Mob::get_sounds() const {
  // The function returns a reference, so the empty fallback must be static to outlive the call.
  static const MobSounds NONE;
  const MobDefinition* def = definition();
  return def ? def->sounds : NONE;
}

const std::vector<MobAnimation>& Entity_Mob::get_animations() const {
  static const std::vector<MobAnimation> NONE;
  const MobDefinition* def = definition();
  return def && def->animations ? *def->animations : NONE;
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
  // The cast to unsigned char is needed because `tolower` is undefined for negative values other
  // than EOF, which a plain char can hold for non-ASCII text.
  for (char c : typed) name.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  size_t first = name.find(' ');
  // Only the first run goes: "a b c" becomes "ab c". With trailing spaces, as in "cow  ", nothing
  // follows the run and `find_first_not_of` gives npos; the count is then huge, and `erase` stops
  // at the end of the text, leaving "cow".
  if (first != std::string::npos) name.erase(first, name.find_first_not_of(' ', first) - first);
  return name;
}

}  // namespace entity_mob_detail
// Maps a variant's name to its kind, so "Mooshroom" gives "cow" and the variant is lost.
// `getMobName` and `matchMobVariant` therefore normalise the typed text a second time to look for
// the variant. The player's own key is refused like an unknown name.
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
  // The variant is asked before the kind's own name, since the kind alone can no longer tell
  // "mooshroom" from "cow".
  if (std::optional<std::string_view> variant = def->variantName(entity_mob_detail::normalizedMobName(typed)))
    return std::string(*variant);
  return std::string(def->name);
}

std::optional<std::string> Entity_Mob::matchMobVariant(std::string_view typed, const MobTable& mobData) {
  std::optional<std::string> kind = matchMobID(typed);
  if (!kind) return std::nullopt;
  std::string name = entity_mob_detail::normalizedMobName(typed);
  const MobDefinition* def = mobData.find(*kind);
  // Gives back the normalised typed name, not the display name that `variantName` found; that one
  // is what `getMobName` returns.
  if (def && def->variantName(name)) return name;
  return kind;
}

double Entity_Mob::mobMaxHealth(const GameShared& game, const Dyn& mobValue) {
  MobRecord mob(mobValue);
  const MobDefinition* def = game.world->mobData.find(mob.type());
  if (!def || def->kind == MobKind::PLAYER) return mob.health();
  // The function receives the mob's id, so full health can differ between two mobs of one kind. A
  // result of 7.9 counts as 7.
  if (def->healthFunction) return quorant::Mathz::truncateToInt(def->healthFunction(mob.id()));
  return def->get_health();
}

bool Entity_Mob::mobCanBreed(const GameShared& game, std::string_view mobId, std::string_view owner) {
  const World& w = *game.world;
  MobRecord mob(w.mobs.get(mobId));
  if (!mob.exists()) return false;
  const MobDefinition* def = w.mobData.find(mob.type());
  if (!def || !def->canBreed) return false;
  // A record without the timer counts as ready, the same as one holding 0.
  if (mob.has(MobRecord::BREED_TIMER) && mob.numberOr0(MobRecord::BREED_TIMER) != 0) return false;
  if (mob.isBaby()) return false;
  // Kinds that cannot be tamed are done here, so `owner` and the health test below matter only for
  // tameable kinds.
  if (!def->isTameable()) return true;
  if (!mob.isSet(MobRecord::TAMED)) return false;
  if (mob.raw(MobRecord::TAMED_BY).toString() != owner) return false;
  // A tamed mob whose record holds no health passes as being at full health.
  return !mob.has(MobRecord::HEALTH) || mob.health() >= mobMaxHealth(game, mob.value());
}

quorant::Rectangle Entity_Mob::mobCollisionBounds(const GameShared& game, std::string_view mobId) {
  const World& w = *game.world;
  // The player's box comes straight from the table and is relative to the position, unlike the one
  // from `mobBounds`, which has the world position added.
  if (mobId == Entity_Mob_Player::PLAYER_ID) return w.mobData[MobKind::PLAYER].collisionBounds.clone();
  MobRecord mob(w.mobs.get(mobId));
  return mob_tick::collisionBounds(w.mobData.find(mob.typeView()), mob);
}

// The offsets are scaled along with the size, so a baby's box keeps its place around the mob's
// position: x -0.5 with width 1 becomes x -0.35 with width 0.7, still centred on 0. Scaling the
// size alone would shift the box to one side.
quorant::Rectangle mob_tick::collisionBounds(const MobDefinition* def, const MobRecord& mob) {
  if (!def || def->kind == MobKind::PLAYER) return quorant::Rectangle();
  const quorant::Rectangle& bounds = def->collisionBounds;
  double scale = mob.isBaby() ? 0.7 : 1;
  return quorant::Rectangle(bounds.x * scale, bounds.y * scale, bounds.get_width() * scale,
                            bounds.get_height() * scale);
}

quorant::Rectangle Entity_Mob::mobBounds(const GameShared& game, std::string_view mobId) {
  const World& w = *game.world;
  // The player's place is taken from `worldX` and `worldY`, so no mob record is needed for this
  // id.
  if (mobId == Entity_Mob_Player::PLAYER_ID) {
    quorant::Rectangle box = w.mobData[MobKind::PLAYER].collisionBounds.clone();
    box.x += w.worldX;
    box.y += w.worldY;
    return box;
  }
  MobRecord mob(w.mobs.get(mobId));
  const MobDefinition* def = mob.exists() ? w.mobData.find(mob.type()) : nullptr;
  if (!def || def->kind == MobKind::PLAYER) return quorant::Rectangle();
  quorant::Rectangle box = def->collisionBounds.clone();
  box.x += mob.x();
  box.y += mob.y();
  return box;
}

bool Entity_Mob::mobCollision(const GameShared& game, std::string_view mobA, std::string_view mobB) {
  return mobBounds(game, mobA).intersects(mobBounds(game, mobB));
}

bool Entity_Mob::mobCollisionPoint(const GameShared& game, std::string_view mobId, const quorant::Point& point) {
  return mobBounds(game, mobId).containsPoint(point);
}

bool Entity_Mob::mobCollisionRectangle(const GameShared& game, std::string_view mobId,
                                       const quorant::Rectangle& rectangle) {
  return mobBounds(game, mobId).intersects(rectangle);
}

quorant::Point Entity_Mob::mobPosition(const GameShared& game, std::string_view mobId) {
  const World& w = *game.world;
  if (mobId == Entity_Mob_Player::PLAYER_ID) return quorant::Point(w.worldX, w.worldY);
  MobRecord mob(w.mobs.get(mobId));
  if (!mob.exists()) return quorant::Point(0, 0);
  return quorant::Point(mob.x(), mob.y());
}

std::string Entity_Mob::mobGetAlignment(const GameShared& game, std::string_view mobId) {
  const World& w = *game.world;
  MobRecord mob(w.mobs.get(mobId));
  Dyn aggro = mob.raw(MobRecord::AGGRO);
  // A value set in the record wins over the kind and is returned as its own text, so a caller can
  // receive something other than the three words below.
  if (!aggro.isNull()) return ItemView::text(aggro);
  switch (mob_tick::alignmentOf(mob, w.mobData.find(mob.type()))) {
    case mob_tick::Alignment::HOSTILE:
      return "hostile";
    case mob_tick::Alignment::NEUTRAL:
      return "neutral";
    default:
      return "passive";
  }
}

namespace entity_mob_detail {

// The places of a spot [column, row].
constexpr int32_t SPOT_COLUMN = 0;
constexpr int32_t SPOT_ROW = 1;
// The rider sits 13/30 of a block above the mount's position.
constexpr double RIDER_LIFT = 13.0 / 30;
// Tested once per riding step while the pig is being steered, so the tool wears about once in 30
// such steps.
constexpr double TOOL_WEAR_CHANCE = 1.0 / 30;
// Applies to the sideways speed only; the vertical speed is handed over in full.
constexpr double DISMOUNT_SPEED = 0.7;

}  // namespace entity_mob_detail

void Entity_Mob::mobRiding(GameShared& game, std::string_view mobId) {
  MobRecord mob(game.world->mobs.get(mobId));
  if (!mob.exists()) return;
  mob_tick::ride(game, mobId, mob);
}

// A ride is held in two places, the mob's `RIDDEN_BY` and the world's `riding`, and it goes on
// only while both agree. The two checks at the top clear whichever side is left over when the
// other has ended. After them the player is carried, the pig steered, and the jump key tested
// last.
void mob_tick::ride(GameShared& game, std::string_view mobId, const MobRecord& mob) {
  using namespace entity_mob_detail;
  World& w = *game.world;
  if (ItemView::text(mob.raw(MobRecord::RIDDEN_BY)) != Entity_Mob_Player::PLAYER_ID) {
    // Cleared only when it names this mob, because the player may be riding another one.
    if (w.riding == mobId) w.riding.clear();
    return;
  }
  if (w.riding != mobId) {
    // The world names another mount or none, so this mob drops its rider instead of pulling the
    // player over to itself.
    mob.set(MobRecord::RIDDEN_BY, Dyn());
    return;
  }
  w.worldX = mob.x();
  // y grows downward, so subtracting the lift raises the rider: a mob at y -20 puts the player at
  // about -20.43.
  w.worldY = mob.y() - RIDER_LIFT;
  game.resetCamera();
  if (mob.type() == "pig" && w.get_selectedInventoryItemType() == "coas") {
    Dyn keys = mob.get(MobRecord::KEYS);
    // The record of keys is created and stored when absent, so that the presses below have a place
    // to go.
    if (!keys.isKeyed()) {
      keys = Dyn::record();
      mob.set(MobRecord::KEYS, keys);
    }
    const int32_t facing = game.playerControls().facing;
    // A negative facing presses right and a positive one presses left. At 0 the keys stay as they
    // were.
    if (facing < 0) {
      keys.set(MobRecord::KEY_LEFT, Dyn(false));
      keys.set(MobRecord::KEY_RIGHT, Dyn(true));
    } else if (facing > 0) {
      keys.set(MobRecord::KEY_LEFT, Dyn(true));
      keys.set(MobRecord::KEY_RIGHT, Dyn(false));
    }
    std::optional<int32_t> down = GlobalSave::getKeyBinding("down");
    // Runs after the facing has pressed a key, so holding down wins and releases both directions.
    // The binding may be unset and the `Quorant` instance may be null, hence the tests before
    // `keyDown`.
    if (down && quorant::Quorant::instance && quorant::Quorant::instance->keyDown(*down) != 0) {
      keys.set(MobRecord::KEY_RIGHT, Dyn(false));
      keys.set(MobRecord::KEY_LEFT, Dyn(false));
    }
    if (quorant::Random::uniform() < TOOL_WEAR_CHANCE) {
      game.damageTool();
      // Reading "air" after the wear means the slot was emptied by it, and a single "fr" item is
      // put there instead.
      if (w.get_selectedInventoryItemType() == "air")
        w.setInventoryItem(w.selectedInventoryItem, Dyn::array({Dyn("fr"), Dyn(1), Dyn(0), Dyn::record()}));
    }
  }
  if (game.playerControls().upKey) {
    // A mob moving at 0.2 sends the player off at 0.14. Both sides of the ride are cleared
    // together, so the next step finds no ride to continue.
    w.xSpeed = mob.numberOr0(MobRecord::SPEED_X) * DISMOUNT_SPEED;
    w.ySpeed = mob.numberOr0(MobRecord::SPEED_Y);
    w.riding.clear();
    mob.set(MobRecord::RIDDEN_BY, Dyn());
  }
}

bool Entity_Mob::teleportMob(std::optional<quorant::Point> target, double distance, int32_t spread, bool sound,
                             bool fallback) {
  if (!world) return false;
  World& w = *world;
  const bool player = id == Entity_Mob_Player::PLAYER_ID;
  MobRecord mob(w.mobs.get(id));
  // The player may teleport without a mob record; any other id needs one.
  if (!player && !mob.exists()) return false;
  const MobDefinition* def = player ? &w.mobData[MobKind::PLAYER] : w.mobData.find(mob.type());
  const int32_t sizeCategory = def ? def->get_sizeCategory() : 0;
  // A negative distance, the default, asks for the mover's own distance. Only then does a mob's
  // stored distance get used and grow.
  const bool ownDistance = distance < 0;
  double d = distance;
  if (ownDistance && player) {
    d = 10;
  } else if (ownDistance) {
    if (!mob.get(MobRecord::TELEPORT_DISTANCE)) mob.set(MobRecord::TELEPORT_DISTANCE, Dyn(10));
    d = mob.numberOr0(MobRecord::TELEPORT_DISTANCE);
  }
  const quorant::Point from = player ? quorant::Point(w.worldX, w.worldY) : quorant::Point(mob.x(), mob.y());
  const quorant::Point centre = target.value_or(from);
  // The ring runs from `d - spread` to `d + spread`. With the default spread of 5, a mob's first
  // search at 10 covers 5 to 15 blocks and its next, at 15, covers 10 to 20. The light and soil
  // conditions are switched off, so only the room for the mover's size is asked for.
  Dyn spot = findSpawnArea(w, "none", sizeCategory, false, centre.x, centre.y, d - spread, d + spread);
  // The distance grows with every teleport of its own, found or not.
  if (ownDistance && !player) mob.set(MobRecord::TELEPORT_DISTANCE, Dyn(d + 5));
  auto moveTo = [&](double x, double y) {
    if (player) {
      w.worldX = x;
      w.worldY = y;
    } else {
      mob.set(MobRecord::X, Dyn(x));
      mob.set(MobRecord::Y, Dyn(y));
    }
  };
  // False means that no free spot was found, not that the mover stayed: with `fallback` and a
  // target it has been moved there, without either sound.
  if (!spot.isArray()) {
    if (fallback && target) moveTo(target->x, target->y);
    return false;
  }
  // Sound places are relative to the player's position at the time of the call. This request must
  // come before `moveTo` and the second one after it, so that for the player both offsets are 0.
  if (sound && game) game->requestSound("tp1", from.x - w.worldX, from.y - w.worldY);
  const double x = spot.get(entity_mob_detail::SPOT_COLUMN).asFloat();
  // The spot's row grows upward while positions grow downward, hence the sign: row 12 becomes y
  // -12.
  const double y = -spot.get(entity_mob_detail::SPOT_ROW).asFloat();
  moveTo(x, y);
  if (sound && game) game->requestSound("tp2", x - w.worldX, y - w.worldY);
  return true;
}

double Entity_Mob::getRotD(double target, double current, double speed) {
  // Into -180 to 180 by an exact remainder: the same end as taking 360 off (or adding it) one
  // turn at a time, without the turns (an angle of 1e15 would take 3 x 10^12 of them; one that
  // is not finite, for ever). A non-finite angle counts as 0.
  auto inRange = [](double a) {
    if (!std::isfinite(a)) return 0.0;
    // `fmod` keeps the sign of the angle, so each branch has one side to correct: 550 leaves 190,
    // which is still above 180 and becomes -170.
    if (a > 180) {
      a = std::fmod(a, 360);
      if (a > 180) a -= 360;
    } else if (a < -180) {
      a = std::fmod(a, 360);
      if (a < -180) a += 360;
    }
    return a;
  };
  target = inRange(target);
  current = inRange(current);
  // The exact value 0.1, also the default argument, selects easing; any other speed is a fixed
  // step in degrees.
  const bool easing = speed == 0.1;
  // The short way crosses the seam at 180. For target 170 and current -170 the gap is 10 + 10 =
  // 20, a quarter of it is 5, and the result is -175. A result may pass -180, and `inRange` folds
  // it back if it is passed in again.
  if (target > 0 && current < target - 180) {
    const double step = easing ? ((180 - target) + (current + 180)) * 0.25 : speed;
    return current - step;
  }
  // The mirror case: target -170 and current 170 give 175.
  if (target < 0 && current > target + 180) {
    const double step = easing ? ((180 - current) + (target + 180)) * 0.25 : speed;
    return current + step;
  }
  const double gap = std::fabs(current - target);
  const double direction = target > current ? 1 : (target < current ? -1 : 0);
  // A gap of 40 shrinks to 30, then to 22.5, so easing slows down as it nears the target.
  if (easing && gap > 0) return current + direction * gap * 0.25;
  // Steps only while the gap is larger than the step. A smaller gap falls through and returns the
  // target exactly, which keeps the angle from swinging back and forth around it.
  if (!easing && gap > speed) return current + direction * speed;
  return target;
}

#if VARNEL_TEST_HOOKS
std::function<bool(std::string_view)> Entity_Mob::shearForTests;
VARNEL_RESET_STATICS([] { Entity_Mob::shearForTests = nullptr; });
#endif

namespace entity_mob_shearing_detail {

// The puff where something was cut off; each call draws its own two places.
void shockwave(GameShared& game, double x, double y) {
  // The draws are taken in separate statements because C++ leaves the order of evaluating function
  // arguments open; inside the call, x and y could swap their random numbers.
  const double r1 = quorant::Random::uniform();
  const double r2 = quorant::Random::uniform();
  game.addParticles("shockwave", 1, 5, {x - 0.5 * r1, 1}, {y - 0.5 * r2, 1}, true);
}

// Drops the fraction, so amounts round down: for the wool, a draw of 0.4 gives 1.8 and thus 1, and
// a draw of 0.5 gives 2.
int32_t count(double v) { return quorant::Mathz::truncateToInt(v); }

}  // namespace entity_mob_shearing_detail

bool Entity_Mob::shearMob(GameShared& game, std::string_view mobId) {
  using namespace entity_mob_shearing_detail;
#if VARNEL_TEST_HOOKS
  // Asked before the world is touched, so the replacement also decides for ids that have no
  // record.
  if (shearForTests) return shearForTests(mobId);
#endif
  World& w = *game.world;
  MobRecord mob(w.mobs.get(mobId));
  if (!mob.exists() || mob.isDead()) return false;
  const std::string type = mob.type();
  const double x = mob.x();
  const double y = mob.y();
  auto r = [] { return quorant::Random::uniform(); };
  if (type == "sheep") {
    if (mob.isBaby()) return false;
    // A worn mustache comes off first, in the same cut.
    Dyn armor = mob.get(MobRecord::ARMOR);
    // Reads the armour as it stands, without the four empty items that `get_armor` would store, so
    // a sheep that has none is left unchanged here.
    if ((armor.isArray() || armor.isList()) && armor.size() > 0) {
      ItemView cap(armor.get(MobRecord::CAP));
      if (cap.type() == "MustacheCap" && cap.count() >= 1) {
        game.addDrop("MustacheCap", x, y, 1, Dyn(0));
        shockwave(game, x, y);
        // The slot is emptied after the drop, otherwise the next cut would yield the same cap
        // again.
        armor.set(MobRecord::CAP, ItemView::emptyItem());
      }
    }
    mob.set(MobRecord::SHEARED, Dyn(true));
    const int32_t wool = count(2 * r() + 1);
    // The sheep's raw colour value travels in the drop's extras, so the cloth carries its colour.
    game.addDrop("cloth", x, y, wool, Dyn(0), Dyn::record({{ItemExtra::TYPE, mob.raw(MobRecord::COLOR)}}));
    return true;
  }
  if (type == "cow") {
    if (mob.isBaby()) return false;
    const std::string variant = mob.textOrEmpty(MobRecord::VARIANT);
    // Comes from the transient record and widens the second random part of the drops below; a
    // missing value counts as 0.
    const double loot = MobTmpRecord(w.mobTmpData.get(mobId)).numberOr0(MobTmpRecord::LOOT);
    if (variant == "mooshroom") {
      game.addDrop("ms1", x, y, count(3 * r() + 1), Dyn(0));
      const double r1 = r();
      const double r2 = r();
      // With loot 2 and both draws at 0.5 this is 1 + 2 + 1.5 = 4.5, so 4 items. The draws are
      // named first because the order in which the operands of a sum are evaluated is not fixed.
      game.addDrop("ms2", x, y, count(2 * r1 + 2 + (loot + 1) * r2), Dyn(0));
      shockwave(game, x, y);
      // Emptying the variant makes it a plain cow, so another cut yields no more mushrooms.
      mob.set(MobRecord::VARIANT, Dyn(""));
    } else if (variant == "cowctus") {
      const double r1 = r();
      const double r2 = r();
      game.addDrop("ct", x, y, count(3 * r1 + 2 + (loot + 1) * r2), Dyn(0));
      shockwave(game, x, y);
      mob.set(MobRecord::VARIANT, Dyn(""));
    }
    // A plain cow gives nothing, yet the shears were used.
    return true;
  }
  // Kinds without a rule here report the shears as unused, so the caller does not wear them.
  return false;
}

}  // namespace varnel
