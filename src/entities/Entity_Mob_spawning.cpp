// Mob records, spawning and counting: complete records with the kinds' own fields, new mobs
// with the extras their kind draws, free spots for them, despawning and the kind counters.
#include <cctype>
#include <cmath>
#include <string>
#include <string_view>

#include "blockdata/BlockData.hpp"
#include "blockdata/BlockTraits.hpp"
#include "contract/GameShared.hpp"
#include "entities/Entity_Mob.hpp"
#include "entities/MobTick.hpp"
#include "items/ItemView.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Random.hpp"
#include "quorant/StaticReset.hpp"
#include "quorant/Text.hpp"
#include "quorant/Trace.hpp"
#include "world/CellCoords.hpp"
#include "world/MobRecord.hpp"
#include "world/MobTable.hpp"
#include "world/World.hpp"
#include "world/WorldQueries.hpp"

namespace varnel {

using quorant::Dyn;

namespace entity_mob_spawning_detail {

double draw() { return quorant::Random::uniform(); }

// A new [type, 1, wear, {}].
Dyn itemOf(std::string_view type, int32_t wear) {
  return Dyn::array({Dyn(type), Dyn(1), Dyn(wear), Dyn::record()});
}

// What a typed kind becomes and what spawning adds to the stored record.
enum class Extra { NONE, CHICKEN, COW_VARIANT, RABBIT, SHEEP, ZOMBIE, ZOMBIEPIGMAN };

// The typed name is what spawnMob looks up; kind is what goes into the record and the counters.
// Several typed names may share one kind, as "mooshroom" and "cowctus" do with "cow".
struct SpawnRow {
  std::string_view typed;
  std::string_view kind;
  // Passed to prepareMobData as the starting health; slimes and magma cubes replace it there with
  // a value worked out from their size.
  int32_t health;
  Extra extra;
};

// Searched from the top for an exact, case-sensitive match. Kinds must stay lower case: spawnMob
// counts up under the kind as written here, while removeMob counts down under the record's type in
// lower case.
constexpr SpawnRow SPAWN_ROWS[] = {
    {"bat", "bat", 6, Extra::NONE},
    {"blaze", "blaze", 20, Extra::NONE},
    {"chicken", "chicken", 4, Extra::CHICKEN},
    {"cow", "cow", 10, Extra::COW_VARIANT},
    {"cowctus", "cow", 10, Extra::COW_VARIANT},
    {"mooshroom", "cow", 10, Extra::COW_VARIANT},
    {"creeper", "creeper", 20, Extra::NONE},
    {"enderdragon", "enderdragon", 333, Extra::NONE},
    {"enderman", "enderman", 40, Extra::NONE},
    {"ghast", "ghast", 20, Extra::NONE},
    {"magmacube", "magmacube", 4, Extra::NONE},
    {"nethereye", "nethereye", 20, Extra::NONE},
    {"netherwalker", "nethereye", 20, Extra::NONE},
    {"pig", "pig", 10, Extra::NONE},
    {"rabbit", "rabbit", 3, Extra::RABBIT},
    {"sheep", "sheep", 8, Extra::SHEEP},
    {"skeleton", "skeleton", 20, Extra::NONE},
    {"slime", "slime", 4, Extra::NONE},
    {"snowgolem", "snowgolem", 4, Extra::NONE},
    {"spawnskin", "spawnskin", 20, Extra::NONE},
    {"spider", "spider", 20, Extra::NONE},
    {"squid", "squid", 10, Extra::NONE},
    {"wolf", "wolf", 20, Extra::NONE},
    {"zombie", "zombie", 20, Extra::ZOMBIE},
    {"zombiepigman", "zombiepigman", 20, Extra::ZOMBIEPIGMAN},
};

// Wool colours by the upper bound of one draw; white above the last.
struct WoolBand {
  double below;
  std::string_view color;
};
// Bounds are cumulative and must stay ascending, since the first one above the draw wins. A
// colour's chance is the gap to the bound before it: brown has 0.018 - 0.015 = 0.003.
constexpr WoolBand WOOL_BANDS[] = {
    {0.005, "gray"}, {0.01, "lightgray"}, {0.015, "black"}, {0.018, "brown"}, {0.018164, "pink"}, {0.018328, "blue"},
};

constexpr double CHICKEN_SHADES_CHANCE = 0.01;
constexpr double SHEEP_MOUSTACHE_CHANCE = 0.005;
constexpr double ZOMBIE_ARMOR_CHANCE = 0.04;
constexpr double ZOMBIE_ARMOR_CHANCE_HARD = 0.08;
constexpr double ZOMBIE_STOP_CHANCE = 0.25;
constexpr double ZOMBIE_STOP_CHANCE_HARD = 0.1;
constexpr double AFRO_CHANCE = 0.001;
// Indexed by armour slot and joined to a material to form the block id, so slot 2 with "Iron"
// gives "IronPants".
constexpr std::string_view ARMOR_SUFFIXES[MobRecord::ARMOR_SLOTS] = {"Cap", "Shirt", "Pants", "Shoes"};

// A worn piece given by spawning, with the chance that it drops.
void wear(const MobRecord& mob, std::string_view type, double dropChance) {
  // Writes into the armour and drop chance arrays the record already has, so both must be present
  // before this is called.
  mob.get(MobRecord::ARMOR).set(MobRecord::CAP, itemOf(type, 0));
  mob.get(MobRecord::ARMOR_DROP_CHANCES).set(MobRecord::CAP, Dyn(dropChance));
}

// Two independent steps: a possible set of armour, which depends on difficulty, then the rare cap,
// which does not. The cap comes second because it must see whether the first step filled that
// slot.
void zombieArmor(const World& w, const MobRecord& mob) {
  const bool hard = w.difficulty == "hard";
  // On easy the test stops before drawing, so no armour is given. Hard uses 0.08, every other
  // difficulty 0.04.
  if (w.difficulty != "easy" && draw() < (hard ? ZOMBIE_ARMOR_CHANCE_HARD : ZOMBIE_ARMOR_CHANCE)) {
    Dyn armor = Dyn::array({Dyn(), Dyn(), Dyn(), Dyn()});
    // The array is stored first and filled below through the same handle, so the pieces must land
    // in the array the record holds.
    mob.set(MobRecord::ARMOR, armor);
    std::string_view material = "Leather";
    // Each branch makes a new draw, so the later figures apply to what is left over: Gold 48.7%,
    // Iron half of the remaining 51.3% (about 25.6%), then Diamond and Leather about 12.8% each.
    if (draw() < 0.4873) material = "Gold";
    else if (draw() < 0.5) material = "Iron";
    else if (draw() < 0.5004) material = "Diamond";
    for (int32_t slot = 0; slot < MobRecord::ARMOR_SLOTS; ++slot) {
      const std::string piece = quorant::cat(material, ARMOR_SUFFIXES[slot]);
      Dyn lifeValue = BlockData::get(piece, BlockProp::LIFE);
      // A piece without a numeric life counts as 0 and so gets wear 0.
      const double life = lifeValue.isNumber() ? lifeValue.asFloat() : 0;
      // Wear lies between 84% and 92% of the piece's life, rounded down. With life 55 and a draw
      // of 0.25 the factor is 0.90, and 49.5 becomes 49.
      armor.set(slot, itemOf(piece, quorant::Mathz::truncateToInt(std::floor((0.92 - draw() * 0.08) * life))));
      // Tested after the piece is placed, so an armoured zombie has at least the first slot and
      // pieces fill in order without gaps. All four come with chance 0.75³, about 42%, or 0.9³,
      // about 73%, on hard.
      if (draw() < (hard ? ZOMBIE_STOP_CHANCE_HARD : ZOMBIE_STOP_CHANCE)) break;
    }
  }
  // The rare cap is drawn for every zombie, and given only to one without a cap.
  if (draw() < AFRO_CHANCE) {
    Dyn cap = mob.get(MobRecord::ARMOR).get(MobRecord::CAP);
    // A cap entry with count 0 is treated like an empty slot and may be overwritten.
    if (cap.isNull() || ItemView(cap).countValue().asFloat() == 0) wear(mob, "AfroCap", 1);
  }
}

// Runs on a record that prepareMobData has already filled, so several cases overwrite defaults set
// there: the rabbit's type 1, the sheep's white, the zombie pigman's sword.
void applyExtra(const World& w, const SpawnRow& row, const MobRecord& mob) {
  switch (row.extra) {
    case Extra::NONE:
      return;
    case Extra::CHICKEN:
      if (draw() < CHICKEN_SHADES_CHANCE) wear(mob, "ShadesCap", 1);
      return;
    case Extra::COW_VARIANT:
      // The three typed cows share the kind "cow", so this field is what tells them apart later.
      // The plain cow gets an empty variant, the others their typed name.
      mob.set(MobRecord::VARIANT, Dyn(row.typed == "cow" ? std::string_view() : row.typed));
      return;
    case Extra::RABBIT:
      // The cast drops the fraction, giving 1 to 6: a draw of 0.5 makes 4.
      mob.set(MobRecord::RABBIT_TYPE, Dyn(static_cast<int32_t>(draw() * 6 + 1)));
      return;
    case Extra::SHEEP: {
      const double r = draw();
      std::string_view color = "white";
      for (const WoolBand& band : WOOL_BANDS)
        if (r < band.below) {
          // The comparison is strict, so a draw of exactly 0.01 passes over lightgray and gives
          // black.
          color = band.color;
          break;
        }
      mob.set(MobRecord::COLOR, Dyn(color));
      // A separate draw, so the cap does not depend on the colour. Its drop chance is 0, unlike
      // the chicken's cap with 1.
      if (draw() < SHEEP_MOUSTACHE_CHANCE) wear(mob, "MustacheCap", 0);
      return;
    }
    case Extra::ZOMBIE:
      zombieArmor(w, mob);
      return;
    case Extra::ZOMBIEPIGMAN:
      // Replaces the sword from prepareMobData, whose wear was 10 to 29, with one of wear 5 to 24;
      // a draw of 0.5 gives 15.
      mob.get(MobRecord::HAND_ITEMS)
          .set(MobRecord::MAIN_HAND, itemOf("GoldSword", static_cast<int32_t>(std::floor(draw() * 20 + 5))));
      return;
  }
}

std::string lowerCase(std::string text) {
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which a plain char may hold.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace entity_mob_spawning_detail

// Returns the new mob's id, or the text "undefined" for a name not in the table. In that case
// nothing has been counted or stored and no id has been used up.
std::string Entity_Mob::spawnMob(GameShared& game, std::string_view typed, double x, double y, const Dyn& name) {
  using namespace entity_mob_spawning_detail;
  World& w = *game.world;
  const SpawnRow* row = nullptr;
  for (const SpawnRow& r : SPAWN_ROWS)
    if (r.typed == typed) {
      row = &r;
      break;
    }
  if (!row) {
    quorant::trace(quorant::cat("Mob ", typed, " not identified"));
    return "undefined";
  }
  // Counted under the kind, not the typed name, so a "mooshroom" raises the count of "cow".
  w.setMobNum(row->kind, 1);
  std::string id = nextMobID(game);
  // A name that is not a string becomes empty, which despawnable reads as unnamed.
  MobRecord mob(prepareMobData(game, row->kind, id, x, y, row->health, name.isString() ? name.asString() : ""));
  w.mobs.set(id, mob.value());
  // Done after the record is stored, so these writes must reach the stored record through mob.
  applyExtra(w, *row, mob);
  return id;
}

// The record is read before the entity is removed, because its type is needed to lower the right
// counter. An id without a record leaves the counters alone, but the removal calls still run.
void Entity_Mob::removeMob(GameShared& game, std::string_view mobId) {
  using namespace entity_mob_spawning_detail;
  World& w = *game.world;
  const std::string key(mobId);
  MobRecord mob(w.mobs.get(key));
  if (mob.exists()) w.setMobNum(lowerCase(mob.type()), -1);
  game.removeEntity(key, w.mobs);
  w.mobTmpData.remove(key);
}

// Passes the work to the game overload when a game is set. With just a world it does the same
// steps by hand, and with neither it does nothing.
void Entity_Mob::removeMob(std::string_view mobId) {
  if (game) {
    removeMob(*game, mobId);
    return;
  }
  World* owner = world;
  if (!owner) return;
  // The view may be this one, held only by the world's map: nothing of it is read afterwards.
  const std::string key(mobId);
  MobRecord mob(owner->mobs.get(key));
  if (mob.exists()) owner->setMobNum(entity_mob_spawning_detail::lowerCase(mob.type()), -1);
  Dyn view = owner->entities.get(key);
  // The entity's own remove() is called just for instances that derive from Entity_Base; the mob's
  // records are dropped below either way.
  if (view.isInstance())
    if (auto* live = dynamic_cast<Entity_Base*>(&view.object())) live->remove();
  owner->mobs.remove(key);
  owner->mobTmpData.remove(key);
}

// Builds a new temporary record and puts it in place of any earlier one for this id. Without a
// definition, or without keyed fields in it, the mob gets just the four common fields.
void Entity_Mob::setMobTmpData(World& w, std::string_view mobId) {
  using T = MobTmpRecord;
  const MobRecord mob(w.mobs.get(mobId));
  const MobDefinition* def = w.mobData.find(mob.exists() ? mob.typeView() : std::string_view(mob.type()));
  const bool kindFields = def && def->mobTmpData.isKeyed();
  // Room for the kind's fields and every one the tick keeps: the first ticks add them one by
  // one, and the record then never moves its fields (nor the tick its places into them).
  Dyn tmp = Dyn::record();
  tmp.fields().reserve(mob_tick::T_COUNT + (kindFields ? def->mobTmpData.size() : 0));
  // The common fields go in before the kind's own, so a kind that lists one of these names sets
  // its own starting value.
  tmp.set(T::LOOT.key, T::LOOT.hash, Dyn(0));
  tmp.set(T::DISTANCE_X.key, T::DISTANCE_X.hash, Dyn(0));
  tmp.set(T::WAS_FALLING_AND_NOT_FALLING.key, T::WAS_FALLING_AND_NOT_FALLING.hash, Dyn(0));
  tmp.set(T::IN_WATER.key, T::IN_WATER.hash, Dyn(false));
  if (kindFields)
    def->mobTmpData.fields().forEach([&tmp](const std::string& key, const Dyn& value) { tmp.set(key, value); });
  w.mobTmpData.set(mobId, tmp);
}

void Entity_Mob::resetMobCount(GameShared& game) {
  World& w = *game.world;
  // The true makes 0 the new value of the counter, while the other calls here pass +1 or -1 as a
  // step.
  for (const MobDefinition& def : w.mobData.entries()) w.setMobNum(def.key, 0, true);
}

// Rebuilds the counters from the stored records. Mobs that canDespawn refuses, such as named,
// tamed or fenced-in ones, are left out, so the result can be lower than the number of mobs
// present.
void Entity_Mob::recalculateMobCount(GameShared& game) {
  using namespace entity_mob_spawning_detail;
  World& w = *game.world;
  // Must come before the loop, which adds to whatever the counters hold.
  resetMobCount(game);
  for (const std::string& id : w.mobs.keys()) {
    MobRecord mob(w.mobs.get(id));
    if (!mob.exists() || !canDespawn(game, id)) continue;
    w.setMobNum(lowerCase(mob.type()), 1);
  }
}

// Looks up the record and its kind's definition by id; a kind without a definition gives false.
bool Entity_Mob::canDespawn(const GameShared& game, std::string_view mobId) {
  const World& w = *game.world;
  MobRecord mob(w.mobs.get(mobId));
  return canDespawn(game, mob, w.mobData.find(mob.type()));
}

namespace entity_mob_spawning_detail {

// Whether a fence, gate or iron bars stands in the cell at the feet or the one above, or, while
// the mob falls, in one of the two below.
template <class Falling>
bool fencedIn(const World& w, double x, double y, Falling&& falling) {
  const int32_t column = CellCoords::floor(x);
  // Rows run opposite to y, hence the minus. A y of -10.3 gives base 10, so rows 11 and 10 are
  // tested, and rows 9 and 8 as well during a fall.
  const int32_t base = CellCoords::floor(-y);
  // A place outside the grid counts as not fenced in, so it does not keep a mob from despawning.
  if (column == CellCoords::OUTSIDE || base == CellCoords::OUTSIDE) return false;
  // Frozen mobs ask this every tick: the cell is read as its id's number.
  auto fence = [&](int32_t row) { return mob_tick::isFenceCell(w.getFGIndex(column, row)); };
  if (fence(base + 1) || fence(base)) return true;
  // The falling flag is asked for just when the two upper cells hold no fence.
  return falling() && (fence(base - 1) || fence(base - 2));
}

// canDespawn on the fields it reads of the record, each asked for only where it decides (the
// tame flag, the place, the fall).
template <class Tamed, class X, class Y, class Falling>
bool despawnable(const GameShared& game, const MobRecord& mob, const MobDefinition* def, Tamed&& tamed, X&& x, Y&& y,
                 Falling&& falling) {
  // A mob of an unknown kind is kept, as is a player. The tests below run from plain field reads
  // to the cell reads in fencedIn, which come last.
  if (!def || def->kind == MobKind::PLAYER) return false;
  const bool named = mob.exists() ? !mob.textView(MobRecord::NAME).empty() : !mob.textOrEmpty(MobRecord::NAME).empty();
  if (named) return false;
  if (def->isTameable() && tamed()) return false;
  // A despawn chance set to 0 keeps the whole kind; a kind with no chance set passes on to the
  // next test.
  if (def->despawnChance && *def->despawnChance == 0) return false;
  // Must stand before the last line, which needs a place to look at.
  if (!mob.exists()) return true;
  return !fencedIn(*game.world, x(), y(), falling);
}

}  // namespace entity_mob_spawning_detail

// Reads the fields from the record by name. The overload for the tick below shares the same rules
// and differs just in where it gets the fields, so a change of rule belongs in despawnable.
bool Entity_Mob::canDespawn(const GameShared& game, const MobRecord& mob, const MobDefinition* def) {
  return entity_mob_spawning_detail::despawnable(
      game, mob, def, [&] { return mob.isSet(MobRecord::TAMED); }, [&] { return mob.x(); }, [&] { return mob.y(); },
      [&] { return mob.isSet(MobRecord::FALLING); });
}

// The same decision for a mob in its tick, taking the flags and the place from the tick's own
// field access.
bool mob_tick::canDespawn(const GameShared& game, MobTick& t) {
  return entity_mob_spawning_detail::despawnable(
      game, t.mob, &t.def, [&] { return t.isSet(R_TAMED); }, [&] { return t.numberOr0(R_X); },
      [&] { return t.numberOr0(R_Y); }, [&] { return t.isSet(R_FALLING); });
}

bool Entity_Mob::mobIsFencedIn(const GameShared& game, std::string_view mobId) {
  return mobIsFencedIn(game, MobRecord(game.world->mobs.get(mobId)));
}

// A missing record counts as not fenced in.
bool Entity_Mob::mobIsFencedIn(const GameShared& game, const MobRecord& mob) {
  if (!mob.exists()) return false;
  return entity_mob_spawning_detail::fencedIn(*game.world, mob.x(), mob.y(),
                                              [&] { return mob.isSet(MobRecord::FALLING); });
}

#if VARNEL_TEST_HOOKS
// While set, it answers in place of the search in the game overload of findSpawnArea; the world
// overload does not ask it.
std::function<Dyn(std::string_view, int32_t, bool, double, double, double, double)> Entity_Mob::spawnAreaForTests;
VARNEL_RESET_STATICS([] { Entity_Mob::spawnAreaForTests = nullptr; });
#endif

namespace entity_mob_spawning_detail {

constexpr int32_t TRIES = 21;
// Rows looked at in each try, from one above the drawn row to four below it.
constexpr int32_t ROWS_PER_TRY = 6;
// Serves twice: as the furthest cell counted in each direction, and as the least sum of two
// opposite directions in openWater.
constexpr int32_t WATER_REACH = 4;
constexpr int32_t SKY_CELLS = 19;
// Passable cells needed among the SKY_CELLS above a spot for it to count as open. They need not be
// adjacent.
constexpr int32_t OPEN_SKY = 5;

bool passable(const World& w, int32_t x, int32_t y) {
  return BlockTraits::isTrue(w.getFG(x, y), BlockProp::WALK_THROUGH_BLOCK_HIT);
}
bool freeCell(const World& w, int32_t x, int32_t y) { return w.getFG(x, y) == "air" || passable(w, x, y); }
bool water(const World& w, int32_t x, int32_t y) {
  const std::string& id = w.getFG(x, y);
  return id == "wr" || id == "sw";
}

// Water cells in a line from (x, y) one step at a time, stopping at the first other cell.
int32_t waterRun(const World& w, int32_t x, int32_t y, int32_t dx, int32_t dy) {
  int32_t count = 0;
  // Starts at 1, so the cell at (x, y) itself is not counted.
  for (int32_t i = 1; i <= WATER_REACH && water(w, x + dx * i, y + dy * i); ++i) ++count;
  return count;
}

bool openWater(const World& w, int32_t column, int32_t row) {
  if (!water(w, column, row)) return false;
  const int32_t vertical = waterRun(w, column, row, 0, 1) + waterRun(w, column, row, 0, -1);
  const int32_t horizontal = waterRun(w, column, row, 1, 0) + waterRun(w, column, row, -1, 0);
  // Opposite runs are added, so the spot may lie off centre: one water cell above and three below
  // are enough, one above and two below are not.
  return vertical >= WATER_REACH && horizontal >= WATER_REACH;
}

// The mob stands in row, on the block at row - 1. That block must stop walkers and must not have
// an id starting with "lv"; the cell itself must be passable and not liquid.
bool standable(const World& w, int32_t column, int32_t row, bool needsSoil) {
  const std::string& ground = w.getFG(column, row - 1);
  if (needsSoil && ground != "dt" && ground != "cdt" && ground != "myc") return false;
  if (ground.starts_with("lv")) return false;
  const std::string& cell = w.getFG(column, row);
  if (!BlockTraits::isTrue(cell, BlockProp::WALK_THROUGH_BLOCK_HIT)) return false;
  if (BlockTraits::isTrue(cell, BlockProp::LIQUID)) return false;
  return !BlockTraits::isTrue(ground, BlockProp::WALK_THROUGH_BLOCK_HIT);
}

// Checks just the cells beyond the one standable has accepted, so it relies on that test having
// passed.
bool roomFor(const World& w, int32_t sizeCategory, int32_t column, int32_t row) {
  switch (sizeCategory) {
    case 1:
      return true;
    case 2:
      return freeCell(w, column, row + 1);
    case 3:
      // One free side is enough, left or right.
      return freeCell(w, column + 1, row) || freeCell(w, column - 1, row);
    case 4:
      return freeCell(w, column, row + 1) && freeCell(w, column, row + 2);
    case 5:
      // Six cells to the right of the spot: two columns, each three rows high from the standing
      // row up.
      for (int32_t dx = 1; dx <= 2; ++dx)
        for (int32_t dy = 0; dy <= 2; ++dy)
          if (!freeCell(w, column + dx, row + dy)) return false;
      return true;
    default:
      // An unknown size never fits, so the search then runs through its tries and returns null.
      return false;
  }
}

}  // namespace entity_mob_spawning_detail

Dyn Entity_Mob::findSpawnArea(GameShared& game, std::string_view light, int32_t sizeCategory, bool needsSoil, double x,
                              double y, double minDistance, double maxDistance, std::optional<bool> openAbove) {
#if VARNEL_TEST_HOOKS
  if (spawnAreaForTests) return spawnAreaForTests(light, sizeCategory, needsSoil, x, y, minDistance, maxDistance);
#endif
  return findSpawnArea(*game.world, light, sizeCategory, needsSoil, x, y, minDistance, maxDistance, openAbove);
}

// Tries up to 21 random spots in a ring around (x, y) and returns the first that fits as [column,
// row], or null. Size 6 asks for open water, the other sizes for ground to stand on. A failed test
// uses up the whole try.
Dyn Entity_Mob::findSpawnArea(const World& w, std::string_view light, int32_t sizeCategory, bool needsSoil, double x,
                              double y, double minDistance, double maxDistance, std::optional<bool> openAbove) {
  using namespace entity_mob_spawning_detail;
  if (!std::isfinite(x) || !std::isfinite(y)) return Dyn();
  for (int32_t attempt = 0; attempt < TRIES; ++attempt) {
    // Close to a full turn in radians, so any direction may come up.
    const double angle = draw() * 6.283;
    const double distance = draw() * (maxDistance - minDistance) + minDistance;
    // Cells only through the grid's conversion: a ring far outside it names no cell.
    const int32_t column = CellCoords::floor(std::sin(angle) * distance + x + 0.5);
    // y is negated to turn it into a row, and 0.5 makes the floor round to the nearest one. With y
    // -10, angle 0 and distance 20 this is 30.5, so row 30.
    const int32_t candidate = CellCoords::floor(std::cos(angle) * distance - y + 0.5);
    if (column == CellCoords::OUTSIDE || candidate == CellCoords::OUTSIDE) continue;
    std::optional<int32_t> found;
    for (int32_t down = 0; down < ROWS_PER_TRY && !found; ++down) {
      // Goes from the top down and keeps the first match: candidate 30 tests rows 31 to 26.
      const int32_t row = candidate + 1 - down;
      if (sizeCategory == 6 ? openWater(w, column, row) : standable(w, column, row, needsSoil)) found = row;
    }
    if (!found) continue;
    const int32_t row = *found;
    // Any light value other than "dark" or "light" puts no condition on the spot.
    if (light == "dark" && !world_queries::ifDark(w, column, row)) continue;
    if (light == "light" && world_queries::ifDark(w, column, row)) continue;
    // A water spot is done here; the sky and room tests below are for ground.
    if (sizeCategory == 6) return Dyn::array({Dyn(column), Dyn(row)});
    // An unset openAbove skips this test. True asks for an open sky, and false asks for the
    // opposite, not for no condition.
    if (openAbove) {
      int32_t open = 0;
      for (int32_t up = 1; up <= SKY_CELLS && open < OPEN_SKY; ++up)
        if (passable(w, column, row + up)) ++open;
      if ((open >= OPEN_SKY) != *openAbove) continue;
    }
    if (!roomFor(w, sizeCategory, column, row)) continue;
    return Dyn::array({Dyn(column), Dyn(row)});
  }
  return Dyn();
}

// Advances the world's counter until the id is free. With the counter at 7 and "mob8" already
// taken, the result is "mob9".
std::string Entity_Mob::nextMobID(GameShared& game) {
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
  return MobRecord::fresh(type, id, scene, name, x, y, health);
}


// Builds the record without storing or counting it; spawnMob does both. Kinds without a branch
// here, such as "cow" or "chicken", keep just the fields common to all mobs.
Dyn Entity_Mob::prepareMobData(GameShared& game, std::string_view type, std::string_view id, double x, double y,
                               int32_t health, std::string_view name) {
  using namespace entity_mob_spawning_detail;
  MobRecord record(
      newMobRecord(Dyn(type), Dyn(id), Dyn(game.world->sceneNum), Dyn(name), Dyn(x), Dyn(y), Dyn(health)));
  using R = MobRecord;
  if (type == "bat") {
    record.set(R::HANGING, Dyn(false));
  } else if (type == "creeper") {
    record.set(R::FUSE, Dyn(-1));
    record.set(R::CHARGED, Dyn(false));
  } else if (type == "enderdragon") {
    // The next spot starts as the dragon's own position.
    record.set(R::NEXT_SPOT_X, Dyn(x));
    record.set(R::NEXT_SPOT_Y, Dyn(y));
    record.set(R::OFFICIAL, Dyn(false));
    record.set(R::END_TIMER, Dyn(false));
    record.set(R::ENDING_X, Dyn());
    record.set(R::ENDING_Y, Dyn());
    record.set(R::FLY_BOB, Dyn(0));
    record.set(R::FLAME_BALL_THREAD, Dyn(0));
    record.set(R::FLAME_BALL_DELAY, Dyn(0));
  } else if (type == "enderman") {
    record.set(R::TELEPORT_DISTANCE, Dyn(10));
  } else if (type == "pig") {
    record.set(R::SADDLE_ITEM, Dyn::array({Dyn("air"), Dyn(1), Dyn(0), Dyn::record()}));
  } else if (type == "rabbit") {
    record.set(R::RABBIT_TYPE, Dyn(1));
  } else if (type == "sheep") {
    record.set(R::COLOR, Dyn("white"));
    record.set(R::SHEARED, Dyn(false));
    record.set(R::EATING, Dyn(false));
  } else if (type == "skeleton") {
    // Wear runs from 220 to 319; a draw of 0.5 gives 270.
    record.get(R::HAND_ITEMS).set(R::MAIN_HAND, itemOf("bow", static_cast<int32_t>(draw() * 100 + 220)));
  } else if (type == "magmacube" || type == "slime") {
    // Gives size 1, 2 or 3 with equal chance.
    const int32_t size = static_cast<int32_t>(std::floor(draw() * 3 + 1));
    record.set(R::SIZE, Dyn(size));
    // Replaces the health passed in with 4 to the power of size - 1, so sizes 1, 2 and 3 get 1, 4
    // and 16.
    record.set(R::HEALTH, Dyn(std::pow(4.0, record.integerOr0(R::SIZE) - 1)));
  } else if (type == "spawnskin") {
    record.set(R::SKIN, Dyn(1));
  } else if (type == "squid") {
    record.set(R::ACTUAL_ROTATION, Dyn(0));
    record.set(R::ROTATION_DIRECTION, Dyn(0));
    record.set(R::COOLDOWN_SPEED, Dyn(1));
    record.set(R::ACTUAL_SPEED, Dyn(2));
    record.set(R::MOVEMENT_COOLDOWN, Dyn(0));
    record.set(R::ROTATION_SPEED, Dyn(0));
  } else if (type == "wolf") {
    record.set(R::TAMEABLE, Dyn(true));
    record.set(R::TAMED, Dyn(false));
    record.set(R::TAMED_BY, Dyn());
    record.set(R::SITTING, Dyn(false));
    record.set(R::COLLAR_COLOR, Dyn("red"));
  } else if (type == "zombiepigman") {
    // Wear 10 to 29. This sword stays just for callers other than spawnMob, whose extra step puts
    // another in its place.
    record.get(R::HAND_ITEMS).set(R::MAIN_HAND, itemOf("GoldSword", static_cast<int32_t>(draw() * 20 + 10)));
    record.set(R::AGGRESSIVENESS, Dyn(0));
  }
  return record.value();
}

}  // namespace varnel
