// The loot of generated chests: eight passes, each drawing a whole loot table anew and putting
// one of its entries into one of the chest's slots (or nowhere).
#include <array>
#include <cstddef>

#include "items/ItemView.hpp"
#include "world/World.hpp"
#include "worldgen/WorldGenerator.hpp"

namespace varnel {

namespace worldgen_chest_loot_detail {

// A count or damage: fixed when lo == hi (no draw), else drawn from lo to hi.
struct Amount {
  int32_t lo;
  int32_t hi;
  constexpr bool drawn() const { return lo != hi; }
};

// The numbers one pass drew for an entry.
struct Drawn {
  int32_t count = 0;
  int32_t damage = 0;
};

struct LootEntry {
  const char* id;
  Amount count;
  Amount damage;
};

constexpr Amount ONE{1, 1};
constexpr Amount NONE{0, 0};

// The bonus chest's starter items.
constexpr std::array<LootEntry, 10> BONUS_TABLE{{
    {"sl", {1, 2}, NONE},
    {"wp", {6, 12}, NONE},
    {"ap", {1, 2}, NONE},
    {"bread", {1, 3}, NONE},
    {"WoodenPickaxe", ONE, NONE},
    {"WoodenAxe", ONE, NONE},
    {"StonePickaxe", ONE, {20, 50}},
    {"StoneAxe", ONE, {20, 50}},
    {"th", {2, 3}, NONE},
    {"bb", {5, 20}, NONE},
}};

// The loot of ruins, spawner rooms and the stronghold's chest room.
constexpr std::array<LootEntry, 29> NORMAL_TABLE{{
    {"ep", ONE, NONE},
    {"tag", ONE, NONE},
    {"wseed", {2, 4}, NONE},
    {"pseed", {2, 4}, NONE},
    {"bseed", {1, 3}, NONE},
    {"ccb", {1, 6}, NONE},
    {"wd", {1, 5}, NONE},
    {"gp", ONE, NONE},
    {"oddrock", {1, 5}, NONE},
    {"or", {1, 5}, NONE},
    {"gap", {1, 2}, NONE},
    {"topaz", {1, 5}, NONE},
    {"StonePickaxe", ONE, {50, 100}},
    {"StoneShovel", ONE, {50, 100}},
    {"StoneSword", ONE, {50, 100}},
    {"StoneAxe", ONE, {50, 100}},
    {"cs", {1, 15}, NONE},
    {"gi", {1, 3}, NONE},
    {"dm", {1, 3}, NONE},
    {"cl", {1, 6}, NONE},
    {"ii", {1, 6}, NONE},
    {"rsd", {1, 10}, NONE},
    {"bb", {1, 20}, NONE},
    {"sw", {1, 9}, NONE},
    {"bk", ONE, NONE},
    {"wp", {1, 8}, NONE},
    {"fw1", {1, 3}, NONE},
    {"fw2", {1, 3}, NONE},
    {"flint", {1, 4}, NONE},
}};

constexpr size_t countDraws(const auto& table) {
  size_t n = 0;
  for (const LootEntry& e : table) n += (e.count.drawn() ? 1 : 0) + (e.damage.drawn() ? 1 : 0);
  return n;
}
// Every pass draws the table's ranges, so a row lost or changed in an edit changes every world.
static_assert(countDraws(BONUS_TABLE) == 8);
static_assert(countDraws(NORMAL_TABLE) == 25);
static_assert(BONUS_TABLE.size() <= NORMAL_TABLE.size());  // one pass buffer serves both

constexpr int32_t CHEST_SLOTS = 27;
constexpr int32_t PASSES = 8;

}  // namespace worldgen_chest_loot_detail

void WorldGenerator::prizeChest(int32_t x, int32_t y, std::optional<std::string_view> kind) {
  using namespace worldgen_chest_loot_detail;
  World& w = world();
  quorant::Dyn slots = quorant::Dyn::array();
  for (int32_t i = 0; i < CHEST_SLOTS; ++i) slots.push(ItemView::emptyItem());
  w.chests.set(x, y, slots);

  auto pass = [&](const auto& table) {
    // The table is built anew each pass: its ranges are drawn in table order.
    std::array<Drawn, NORMAL_TABLE.size()> drawn{};
    for (size_t i = 0; i < table.size(); ++i) {
      const LootEntry& e = table[i];
      drawn[i].count = e.count.drawn() ? randomNumber(e.count.lo, e.count.hi) : e.count.lo;
      drawn[i].damage = e.damage.drawn() ? randomNumber(e.damage.lo, e.damage.hi) : e.damage.lo;
    }
    const auto chosen = static_cast<size_t>(randomNumber(0, static_cast<double>(table.size()) - 1));
    // 28 slot numbers for 27 slots: the last one puts nothing.
    int32_t slot = randomNumber(0, CHEST_SLOTS);
    if (slot == CHEST_SLOTS) return;
    // A loot entry has no extras element.
    slots.set(slot, quorant::Dyn::array({quorant::Dyn(table[chosen].id), quorant::Dyn(drawn[chosen].count),
                                         quorant::Dyn(drawn[chosen].damage)}));
  };
  const bool bonus = kind && *kind == "bonus";
  for (int32_t i = 0; i < PASSES; ++i) {
    if (bonus)
      pass(BONUS_TABLE);
    else
      pass(NORMAL_TABLE);
  }
}

}  // namespace varnel
