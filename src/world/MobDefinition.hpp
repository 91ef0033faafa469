// The definition of a mob kind: its constants, loot rules, sounds, animations, movement and attack
// values and hook slots, one per kind in the World's mob table (see MobTable and
// World::setMobData). Every mob of a kind shares the one definition, and nothing changes it after
// the table is built.
//
// Absent values keep their absence: a number the kind does not set is an empty optional, and the
// `get_` readers give what the behaviour code sees (the default where the game has one). Flags are
// off unless set, except `burnsOnFire`, `takesFallDamage` and `cactusDamage`, which are on unless
// the kind sets them false.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "quorant/Dyn.hpp"
#include "quorant/Rectangle.hpp"

namespace varnel {

// The entries of the mob table in their order: the 22 mob kinds, then the player's box entry,
// which is no mob kind (no mob record has its type).
enum class MobKind : uint8_t {
  ZOMBIE,
  SKELETON,
  PIG,
  SNOWGOLEM,
  SHEEP,
  SPIDER,
  NETHEREYE,
  BAT,
  COW,
  CHICKEN,
  CREEPER,
  RABBIT,
  WOLF,
  SLIME,
  MAGMACUBE,
  GHAST,
  SQUID,
  BLAZE,
  ZOMBIEPIGMAN,
  ENDERMAN,
  SPAWNSKIN,
  ENDERDRAGON,
  PLAYER,
};

inline constexpr size_t MOB_KIND_COUNT = 22;  // the mob kinds
inline constexpr size_t MOB_TABLE_SIZE = 23;  // with the player's entry
inline constexpr std::array<std::string_view, MOB_TABLE_SIZE> MOB_KIND_KEYS{
    "zombie", "skeleton", "pig",          "snowgolem", "sheep",     "spider",      "nethereye", "bat",
    "cow",    "chicken",  "creeper",      "rabbit",    "wolf",      "slime",       "magmacube", "ghast",
    "squid",  "blaze",    "zombiepigman", "enderman",  "spawnskin", "enderdragon", "player"};
static_assert(static_cast<size_t>(MobKind::PLAYER) + 1 == MOB_TABLE_SIZE, "one key per entry");

constexpr std::string_view mobKindKey(MobKind kind) { return MOB_KIND_KEYS[static_cast<size_t>(kind)]; }

namespace mob_kind_detail {

inline constexpr size_t SLOTS = 128;

constexpr uint32_t keyHash(std::string_view key, uint32_t seed) {
  uint32_t h = seed;
  for (char c : key) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  return h ^ (h >> 15);
}

// The first seed under which the 23 keys fall into 23 different slots.
constexpr uint32_t findSeed() {
  for (uint32_t seed = 2166136261u;; ++seed) {
    std::array<bool, SLOTS> used{};
    bool clash = false;
    for (std::string_view key : MOB_KIND_KEYS) {
      size_t slot = keyHash(key, seed) % SLOTS;
      if (used[slot]) {
        clash = true;
        break;
      }
      used[slot] = true;
    }
    if (!clash) return seed;
  }
}

inline constexpr uint32_t SEED = findSeed();
inline constexpr uint8_t NO_KIND = 0xFF;

constexpr std::array<uint8_t, SLOTS> makeSlots() {
  std::array<uint8_t, SLOTS> slots{};
  for (uint8_t& s : slots) s = NO_KIND;
  for (size_t i = 0; i < MOB_TABLE_SIZE; ++i) slots[keyHash(MOB_KIND_KEYS[i], SEED) % SLOTS] = static_cast<uint8_t>(i);
  return slots;
}

inline constexpr std::array<uint8_t, SLOTS> KIND_SLOTS = makeSlots();

}  // namespace mob_kind_detail

// The entry a key names ("zombie" ... "enderdragon", "player"), or none: one hash and one compare.
constexpr std::optional<MobKind> mobKindOf(std::string_view key) {
  using namespace mob_kind_detail;
  uint8_t index = KIND_SLOTS[keyHash(key, SEED) % SLOTS];
  if (index == NO_KIND || MOB_KIND_KEYS[index] != key) return std::nullopt;
  return static_cast<MobKind>(index);
}
static_assert(mobKindOf("zombiepigman") == MobKind::ZOMBIEPIGMAN && mobKindOf("player") == MobKind::PLAYER &&
              !mobKindOf("mooshroom") && !mobKindOf(""));

// The hook keys of a definition, as bits of a kind's `hookSlots`.
enum MobHook : uint16_t {
  HOOK_SPECIAL_INIT = 1 << 0,
  HOOK_SPECIAL_FUNCTION = 1 << 1,
  HOOK_SPECIAL_GRAVITY_FUNCTION = 1 << 2,
  HOOK_SPECIAL_ON_HIT = 1 << 3,
  HOOK_SPECIAL_DEATH = 1 << 4,
  HOOK_SPECIAL_DEATH_ANIMATION = 1 << 5,
  HOOK_SPECIAL_RENDERING = 1 << 6,
  HOOK_HEALTH_FUNCTION = 1 << 7,
};

// Sound names of the sound table, by event; one is drawn at random each time. An empty list is a
// silent event.
struct MobSounds {
  std::vector<std::string_view> hurt;
  std::vector<std::string_view> idle;
  std::vector<std::string_view> death;
  std::vector<std::string_view> aggroIdle;  // in place of `idle` while the target is the player
};

// A sprite animation: frame numbers of the kind's sheet in playing order, drawings per entry, and
// the frame offset of named variants.
struct MobAnimation {
  struct VariantOffset {
    std::string_view variant;
    int32_t offset = 0;
  };
  std::string_view name;
  std::vector<int32_t> frames;
  int32_t frameDelay = 1;
  std::vector<VariantOffset> variants;

  // The offset of a variant; none when the animation has no entry for it.
  std::optional<int32_t> variantOffset(std::string_view variant) const {
    for (const VariantOffset& v : variants)
      if (v.variant == variant) return v.offset;
    return std::nullopt;
  }
};

struct MobVariant {
  std::string_view key;   // the mob record's `variant`
  std::string_view name;  // its display name
};

struct MobDefinition {
  // Readers' values for numbers the kind leaves out.
  static constexpr int32_t DEFAULT_IDLE_SOUND_FREQUENCY = 200;
  static constexpr int32_t DEFAULT_MINIMUM_RENDER_DISTANCE = 5;
  static constexpr double DEFAULT_FALL_SPEED = 2;
  static constexpr double DEFAULT_JUMP_SPEED_MULTIPLIER = 1;
  static constexpr double DEFAULT_FLOAT_MAX_SPEED = 3;
  static constexpr double DEFAULT_FLOAT_JUMP = 2;
  static constexpr double DEFAULT_TELEPORT_ON_DAMAGE_CHANCE = 0;
  static constexpr double DEFAULT_ATTACK_DAMAGE = 2;
  static constexpr double DEFAULT_PERCENTAGE_CHANCE_TO_UPDATE_PURSUIT = 0.2;

  // Hooks reach the World that built the table through a plain pointer captured when they are
  // installed: the World owns its table, so an owning capture would keep a closed world alive.
  using MobHookFn = std::function<void(const std::string& mobId)>;
  // A result of false cancels the hit; true or none lets it go on.
  using OnHitFn = std::function<std::optional<bool>(const std::string& mobId, double damage, std::string_view source,
                                                    std::string_view attackerId)>;
  using HealthFn = std::function<double(const std::string& mobId)>;

  MobKind kind = MobKind::PLAYER;
  std::string_view key;  // the kind key: a mob record's `type`

  // Identity, shape and activity
  std::string_view name;         // display name; empty for the player's entry
  std::string_view constructor;  // registry name of the kind's class; empty for the player's entry
  std::vector<MobVariant> variants;
  std::optional<int32_t> sizeCategory;
  quorant::Rectangle collisionBounds;  // blocks, relative to the position, y downward
  std::optional<int32_t> minimumRenderDistance;
  bool alwaysActive = false;
  std::string_view aiType;  // "custom": the kind moves itself; empty when absent
  quorant::Dyn mobTmpData;  // the record copied into each new transient record

  // Alignment and hostility
  std::optional<bool> hostile;
  std::optional<bool> neutral;
  std::optional<bool> tameable;
  bool hostileOnFire = false;
  std::vector<std::string_view> randomlyHostileTowards;  // kind keys
  std::optional<double> randomlyHostileChance;
  std::optional<double> randomlyForgetHostility;
  bool groupAttack = false;
  bool doFrightenedRunning = false;

  // Sounds
  MobSounds sounds;
  std::optional<int32_t> idleSoundFrequency;

  // Life and damage
  std::optional<int32_t> health;
  std::optional<int32_t> xp;
  std::optional<double> despawnChance;
  bool burnsInSun = false;
  bool burnsInDesert = false;
  bool burnsInLava = false;
  bool burnsInAcid = false;
  std::optional<bool> burnsOnFire;
  std::optional<bool> takesFallDamage;
  std::optional<bool> cactusDamage;

  // Loot: a list of drop-rule records (read through DropRule), null for the player's entry.
  quorant::Dyn drops;

  // Animation: none for the kinds whose class animates itself.
  std::optional<std::vector<MobAnimation>> animations;

  // Movement
  std::optional<double> percentageChanceToDoMovement;
  std::optional<double> percentageChanceToStopMoving;
  std::optional<double> percentageChanceToChangeDirection;
  std::optional<double> percentageChanceToJump;
  std::optional<double> percentageChanceToUpdatePursuit;
  std::optional<double> walkSpeed;
  std::optional<double> walkSpeedWhenRidden;
  std::optional<double> sprintMultiplier;
  bool hops = false;
  bool climbsWalls = false;
  bool ignoreWeb = false;
  bool ignoreCliffs = false;
  bool jumpAttack = false;
  std::optional<double> fallSpeed;
  std::optional<double> jumpSpeedMultiplier;
  bool floats = false;  // the key "float": the mob flies
  std::optional<double> floatMaxSpeed;
  std::optional<double> floatJump;
  bool followVertically = false;

  // Attack
  bool attackContact = false;
  bool attackBow = false;
  bool attackSnowball = false;
  bool attackCharge = false;
  bool attackTripleCharge = false;
  std::optional<int32_t> attackFrequency;
  std::optional<double> attackDamage;
  bool attackExplode = false;
  std::optional<int32_t> fuseLength;

  // Breeding and following: item ids
  bool canBreed = false;
  bool canBeBaby = false;
  std::optional<std::vector<std::string_view>> followItems;
  std::optional<std::vector<std::string_view>> breedItems;

  // Teleporting
  bool teleports = false;
  std::optional<double> teleportOnDamageChance;
  std::optional<double> teleportRandomChance;

  // Hooks: one slot per hook key; an empty slot is an absent hook. `hookSlots` lists the hooks the
  // kind has (HOOK_ bits); each slot is filled by its kind's behaviour.
  uint16_t hookSlots = 0;
  MobHookFn specialInit;
  MobHookFn specialFunction;
  MobHookFn specialGravityFunction;
  OnHitFn specialOnHit;
  MobHookFn specialDeath;
  MobHookFn specialDeathAnimation;
  MobHookFn specialRendering;
  HealthFn healthFunction;

  // What readers see of absent values.
  int32_t get_sizeCategory() const { return sizeCategory.value_or(0); }
  int32_t get_minimumRenderDistance() const { return minimumRenderDistance.value_or(DEFAULT_MINIMUM_RENDER_DISTANCE); }
  bool isHostile() const { return hostile.value_or(false); }
  bool isNeutral() const { return neutral.value_or(false); }
  bool isTameable() const { return tameable.value_or(false); }
  int32_t get_idleSoundFrequency() const { return idleSoundFrequency.value_or(DEFAULT_IDLE_SOUND_FREQUENCY); }
  int32_t get_health() const { return health.value_or(0); }
  int32_t get_xp() const { return xp.value_or(0); }
  bool get_burnsOnFire() const { return burnsOnFire.value_or(true); }
  bool get_takesFallDamage() const { return takesFallDamage.value_or(true); }
  bool get_cactusDamage() const { return cactusDamage.value_or(true); }
  double get_percentageChanceToUpdatePursuit() const {
    return percentageChanceToUpdatePursuit.value_or(DEFAULT_PERCENTAGE_CHANCE_TO_UPDATE_PURSUIT);
  }
  double get_walkSpeed() const { return walkSpeed.value_or(0); }
  double get_fallSpeed() const { return fallSpeed.value_or(DEFAULT_FALL_SPEED); }
  double get_jumpSpeedMultiplier() const { return jumpSpeedMultiplier.value_or(DEFAULT_JUMP_SPEED_MULTIPLIER); }
  double get_floatMaxSpeed() const { return floatMaxSpeed.value_or(DEFAULT_FLOAT_MAX_SPEED); }
  double get_floatJump() const { return floatJump.value_or(DEFAULT_FLOAT_JUMP); }
  int32_t get_attackFrequency() const { return attackFrequency.value_or(0); }
  double get_attackDamage() const { return attackDamage.value_or(DEFAULT_ATTACK_DAMAGE); }
  double get_teleportOnDamageChance() const {
    return teleportOnDamageChance.value_or(DEFAULT_TELEPORT_ON_DAMAGE_CHANCE);
  }

  // The display name of a variant key; none when the kind has no such variant.
  std::optional<std::string_view> variantName(std::string_view variant) const {
    for (const MobVariant& v : variants)
      if (v.key == variant) return v.name;
    return std::nullopt;
  }
  // The animation of that name; null when the kind has none of it.
  const MobAnimation* animation(std::string_view animationName) const {
    if (!animations) return nullptr;
    for (const MobAnimation& a : *animations)
      if (a.name == animationName) return &a;
    return nullptr;
  }
  bool follows(std::string_view itemId) const { return listed(followItems, itemId); }
  bool breedsOn(std::string_view itemId) const { return listed(breedItems, itemId); }
  bool randomlyHostileTo(std::string_view kindKey) const {
    return std::find(randomlyHostileTowards.begin(), randomlyHostileTowards.end(), kindKey) !=
           randomlyHostileTowards.end();
  }
  // Whether the kind has the hook (a filled slot).
  bool hasHook(MobHook hook) const;
  // The kind's `specialOnHit`, when it has one: only an explicit false cancels the hit.
  bool hitGoesOn(const std::string& mobId, double damage, std::string_view source, std::string_view attackerId) const {
    return !specialOnHit || specialOnHit(mobId, damage, source, attackerId) != std::optional<bool>(false);
  }

 private:
  static bool listed(const std::optional<std::vector<std::string_view>>& items, std::string_view id) {
    return items && std::find(items->begin(), items->end(), id) != items->end();
  }
};

inline bool MobDefinition::hasHook(MobHook hook) const {
  switch (hook) {
    case HOOK_SPECIAL_INIT:
      return static_cast<bool>(specialInit);
    case HOOK_SPECIAL_FUNCTION:
      return static_cast<bool>(specialFunction);
    case HOOK_SPECIAL_GRAVITY_FUNCTION:
      return static_cast<bool>(specialGravityFunction);
    case HOOK_SPECIAL_ON_HIT:
      return static_cast<bool>(specialOnHit);
    case HOOK_SPECIAL_DEATH:
      return static_cast<bool>(specialDeath);
    case HOOK_SPECIAL_DEATH_ANIMATION:
      return static_cast<bool>(specialDeathAnimation);
    case HOOK_SPECIAL_RENDERING:
      return static_cast<bool>(specialRendering);
    case HOOK_HEALTH_FUNCTION:
      return static_cast<bool>(healthFunction);
  }
  return false;
}

}  // namespace varnel
