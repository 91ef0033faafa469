/*
 * Turns the row definitions of eight families into one table ordered by position, and answers
 * property queries by block id or by row number. generateBlockData must run first: until then the
 * table pointer is null, and lookups give null, false, zero or empty results. A build checks every
 * position and id and throws on the first bad row, then fills the identifier map and the id list
 * from the finished table. These two and the table are shared by the whole program, and reset
 * empties all three. rowIds reads the definitions directly and needs no build.
 */
#include "blockdata/BlockData.hpp"

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "blockdata/BlockRows.hpp"
#include "blockdata/StringIndex.hpp"
#include "quorant/StaticReset.hpp"
#include "quorant/Text.hpp"

namespace varnel {

namespace {

using quorant::Dyn;
using namespace blockrows;

// A row keeps one slot per property; a null slot is a property the row does not set.
struct BuiltRow {
  std::string_view id;  // the row definition's text, which lives as long as the program
  std::array<Dyn, BLOCK_PROP_COUNT> values;
  // Lets a yes-or-no property be tested by row without touching a Dyn. fillRow derives it from
  // values, so a later change to values would have to update it too.
  uint64_t trueProps = 0;  // bit p: values[p] is the Bool true
};
static_assert(BLOCK_PROP_COUNT <= 64, "a row's true properties fit one word");

struct BuiltTable {
  std::vector<BuiltRow> rows;  // in table order
  // Maps an id to its zero-based place in rows.
  StringIndex<1024> index;
};

// A set written as a map: each tool id is a key with the value 1.
Dyn makeGroup(std::initializer_list<std::string_view> pickaxes) {
  Dyn group = Dyn::map();
  for (std::string_view id : pickaxes) group.set(id, Dyn(1));
  return group;
}

// Each group narrows the one before: all six pickaxes, then without wood, then without stone, then
// only obsidian and diamond. The order has to match DROPS_WITH_GROUPS, whose entries are the keys.
Dyn makeDropsWith() {
  Dyn groups = Dyn::map();
  groups.set(DROPS_WITH_GROUPS[0], makeGroup({"ObsidianPickaxe", "DiamondPickaxe", "GoldPickaxe", "IronPickaxe",
                                              "StonePickaxe", "WoodenPickaxe"}));
  groups.set(DROPS_WITH_GROUPS[1],
             makeGroup({"ObsidianPickaxe", "DiamondPickaxe", "GoldPickaxe", "IronPickaxe", "StonePickaxe"}));
  groups.set(DROPS_WITH_GROUPS[2], makeGroup({"ObsidianPickaxe", "DiamondPickaxe", "GoldPickaxe", "IronPickaxe"}));
  groups.set(DROPS_WITH_GROUPS[3], makeGroup({"ObsidianPickaxe", "DiamondPickaxe"}));
  return groups;
}

// The name lists run parallel to the arrays in Mining, so their order is part of the row format:
// m.pick[3] is gold and m.pick[4] diamond. Swapping two names would silently swap their values.
Dyn makeMining(const Mining& m) {
  static constexpr std::string_view PICKS[6] = {"WoodenPickaxe", "StonePickaxe",   "IronPickaxe",
                                                "GoldPickaxe",   "DiamondPickaxe", "ObsidianPickaxe"};
  static constexpr std::string_view AXES[5] = {"WoodenAxe", "StoneAxe", "IronAxe", "GoldAxe", "DiamondAxe"};
  static constexpr std::string_view SHOVELS[5] = {"WoodenShovel", "StoneShovel", "IronShovel", "GoldShovel",
                                                  "DiamondShovel"};
  static constexpr std::string_view SWORDS[5] = {"WoodenSword", "StoneSword", "IronSword", "GoldSword", "DiamondSword"};
  Dyn map = Dyn::record();
  auto put = [&](std::string_view tool, int16_t v) {
    // An unset tool gets no key at all, so a reader can tell it from a tool with a value.
    if (v != _) map.set(tool, Dyn(static_cast<int32_t>(v)));
  };
  put("None", m.hand);
  for (size_t i = 0; i < 6; ++i) put(PICKS[i], m.pick[i]);
  for (size_t i = 0; i < 5; ++i) put(AXES[i], m.axe[i]);
  for (size_t i = 0; i < 5; ++i) put(SHOVELS[i], m.shovel[i]);
  for (size_t i = 0; i < 5; ++i) put(SWORDS[i], m.sword[i]);
  put("Shear", m.shear);
  return map;
}

[[noreturn]] void badRow(const RowDef& def, std::string_view problem) {
  throw std::logic_error(quorant::cat("block table row ", def.pos, " \"", def.id, "\": ", problem));
}

// Everything a build needs besides the rows: the class references and the groups, looked up once.
struct Shared {
  // A null entry has not been looked up yet; the first cell that needs it fills it for the rest of
  // the build.
  std::array<Dyn, ROW_CLASSES.size()> classes;
  std::array<Dyn, DROPS_WITH_GROUPS.size()> groups;
};

Dyn cellValue(const RowDef& def, const Cell& c, Shared& shared) {
  switch (c.kind) {
    case CellKind::BOOL:
      return Dyn(c.b);
    case CellKind::INT:
      return Dyn(c.i);
    case CellKind::FLOAT:
      return Dyn(c.d);
    case CellKind::STRING:
      return Dyn(c.s);
    case CellKind::CLASS: {
      Dyn& ref = shared.classes[c.index];
      if (ref.isNull()) ref = Dyn::classRef(rowClassInfo(c.index));
      return ref;
    }
    case CellKind::GROUP: {
      Dyn& group = shared.groups[c.index];
      // Reads dropsWith, which is made during static initialization, so a build must not start
      // from another static's initializer.
      if (group.isNull()) group = BlockData::dropsWith.get(DROPS_WITH_GROUPS[c.index]);
      return group;
    }
    case CellKind::MAKE: {
      Dyn v = c.make();
      // Null means "not set" in a row, so a null value would vanish unnoticed and also slip past
      // the check against setting a property twice.
      if (v.isNull()) badRow(def, "a nested value is null");
      return v;
    }
  }
  badRow(def, "unknown cell kind");
}

void fillRow(BuiltRow& row, const RowDef& def, Shared& shared) {
  row.id = def.id;
  // Name, identifier and mining go in before the cells, so a cell that sets one of them again is
  // caught as a repeat.
  row.values[static_cast<size_t>(BlockProp::NAME)] = Dyn(def.name);
  if (def.identifier) row.values[static_cast<size_t>(BlockProp::IDENTIFIER)] = Dyn(def.identifier);
  if (!def.mining.empty()) row.values[static_cast<size_t>(BlockProp::MINING)] = makeMining(def.mining);
  for (const Cell& c : def.cells) {
    Dyn& slot = row.values[static_cast<size_t>(c.prop)];
    if (!slot.isNull()) badRow(def, quorant::cat("sets ", blockPropName(c.prop), " twice"));
    slot = cellValue(def, c, shared);
  }
  // Runs after all cells are in. Only a Bool true counts, not a number 1, and the 64-bit one is
  // needed because p can pass 31.
  for (size_t p = 0; p < BLOCK_PROP_COUNT; ++p)
    if (row.values[p].isBool() && row.values[p].asBool()) row.trueProps |= uint64_t{1} << p;
}

const std::array<std::span<const RowDef>, 8>& rowFamilies() {
  static const std::array<std::span<const RowDef>, 8> families{
      TERRAIN_ROWS, PLANT_ROWS, BUILDING_ROWS, TOOL_ROWS, FOOD_ROWS, MECHANISM_ROWS, SPECIAL_ROWS, MATERIAL_ROWS};
  return families;
}

std::unique_ptr<BuiltTable> buildTable() {
  const auto& FAMILIES = rowFamilies();
  registerRowClasses();
  auto table = std::make_unique<BuiltTable>();
  table->rows.resize(ROW_COUNT);
  std::array<bool, ROW_COUNT> filled{};
  Shared shared;
  // The position decides where a row lands, so the order of families and of rows within them is
  // free. Positions count from 1: position 1 fills rows[0]. The range test comes before the
  // subtraction, which would wrap for 0.
  for (std::span<const RowDef> family : FAMILIES) {
    for (const RowDef& def : family) {
      if (def.pos < 1 || static_cast<size_t>(def.pos) > ROW_COUNT) badRow(def, "position out of range");
      size_t at = static_cast<size_t>(def.pos) - 1;
      if (filled[at]) badRow(def, "position used twice");
      filled[at] = true;
      fillRow(table->rows[at], def, shared);
    }
  }
  // With bad and repeated positions already refused, an unfilled place means a definition is
  // absent. Ids are indexed in this second pass, in table order.
  for (size_t at = 0; at < ROW_COUNT; ++at) {
    if (!filled[at]) throw std::logic_error(quorant::cat("block table position ", at + 1, " has no row"));
    if (!table->index.insert(table->rows[at].id, static_cast<int32_t>(at)))
      throw std::logic_error(quorant::cat("block table id \"", table->rows[at].id, "\" is used twice"));
  }
  return table;
}

}  // namespace

// Made in this order: the identifier map, the id list, the groups, the table.
Dyn BlockData::identifierToID = Dyn::map();
Dyn BlockData::blockIDList = Dyn::array();
const Dyn BlockData::dropsWith = makeDropsWith();

namespace {
std::unique_ptr<BuiltTable> table;
}  // namespace

static_assert(BlockData::ROW_COUNT == blockrows::ROW_COUNT);

void BlockData::generateBlockData() {
  // The table is replaced only once buildTable returns, so a build that throws leaves the previous
  // one in place. The identifier map reads this pointer and has to come after it.
  table = buildTable();
  generateIdentifierMap();
}

void BlockData::generateIdentifierMap() {
  if (!table) return;
  for (const BuiltRow& row : table->rows) {
    const Dyn& identifier = row.values[static_cast<size_t>(BlockProp::IDENTIFIER)];
    // Rows without an identifier are left out, so a place in blockIDList is not a row number. The
    // list is appended to; without a reset in between, a second run would add the ids again.
    if (identifier.isNull()) continue;
    Dyn id(row.id);
    identifierToID.set(identifier.asString(), id);
    blockIDList.push(id);
  }
}

// Null covers four cases alike: no table yet, a property out of range, an unknown id, and a
// property the row does not set.
Dyn BlockData::get(std::string_view id, BlockProp property) {
  if (!table || property >= BlockProp::COUNT) return Dyn();
  int32_t at = table->index.find(id);
  if (at < 0) return Dyn();
  return table->rows[static_cast<size_t>(at)].values[static_cast<size_t>(property)];
}

Dyn BlockData::get(std::string_view id, std::string_view property) { return get(id, findBlockProp(property)); }

bool BlockData::isTrueAtRow(size_t row, BlockProp property) {
  // Guards the shift as well, since shifting a 64-bit word by 64 or more is undefined.
  if (property >= BlockProp::COUNT) return false;
  return (trueProps(row) >> static_cast<size_t>(property)) & 1;
}

// Zero stands both for a row without true properties and for a row that does not exist.
uint64_t BlockData::trueProps(size_t row) {
  if (!table || row >= table->rows.size()) return 0;
  return table->rows[row].trueProps;
}

const quorant::ClassInfo* BlockData::getItemRenderer(std::string_view id) {
  Dyn r = get(id, BlockProp::ITEM_RENDERER);
  if (!r.isClass()) r = get(id, BlockProp::RENDERER);
  // The fallback to RENDERER happens only when the item renderer is no class value. A class value
  // without class info goes straight to the base renderer.
  if (r.isClass() && r.classInfo()) return r.classInfo();
  return rowClassInfo(rowClassIndex("Q_Base", RowClassBase::RENDERER));
}

int32_t BlockData::getMaxStack(std::string_view id) {
  Dyn v = get(id, BlockProp::UNSTACKABLE);
  // Unknown ids stack to 64 too, as only a Bool true limits a block to 1.
  return v.isBool() && v.asBool() ? 1 : 64;
}

std::span<const std::string_view> BlockData::rowIds() {
  // The rows' positions were checked when the program was written; a gap or a repeat would fail
  // every table build long before this is read.
  static const std::array<std::string_view, ROW_COUNT> ids = [] {
    std::array<std::string_view, ROW_COUNT> out{};
    for (std::span<const RowDef> family : rowFamilies())
      for (const RowDef& def : family)
        if (def.pos >= 1 && static_cast<size_t>(def.pos) <= ROW_COUNT) out[static_cast<size_t>(def.pos) - 1] = def.id;
    return out;
  }();
  return ids;
}

size_t BlockData::size() { return table ? table->rows.size() : 0; }

bool BlockData::has(std::string_view id) { return table && table->index.find(id) >= 0; }

std::string_view BlockData::idAt(size_t index) {
  // The view points at the definition's text, not into the table, so it stays valid after a reset.
  if (!table || index >= table->rows.size()) return {};
  return table->rows[index].id;
}

void BlockData::reset() {
  table.reset();
  // Both containers are emptied in place, ready for the next build; dropsWith is constant and
  // stays.
  identifierToID.fields().clear();
  blockIDList.items().clear();
}
VARNEL_RESET_STATICS(BlockData::reset);

}  // namespace varnel
