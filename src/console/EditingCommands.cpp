/*
 * Carries out three bulk edits asked for on the console: taking items out of the inventory,
 * copying or moving a rectangle of blocks, and filling one. Each command reads its words first,
 * replies and returns at a word it cannot use, and starts changing the world only when the words
 * are settled. The two rectangle commands pass their numbers through regionOf() for the size
 * limit, then walk column by column and skip what missingColumn() reports. Cells change through
 * the world grid and the game object together, and a finished edit reports its count through
 * in.confirm().
 */
#include "console/EditingCommands.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>

#include "blockdata/BlockData.hpp"
#include "blockdata/BlockTraits.hpp"
#include "console/CommandInput.hpp"
#include "console/CommandWords.hpp"
#include "contract/GameShared.hpp"
#include "items/Enchantments.hpp"
#include "items/ExtrasCompare.hpp"
#include "items/ItemView.hpp"
#include "quorant/Text.hpp"
#include "world/BlockState.hpp"
#include "world/CellCoords.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

namespace editing_commands_detail {

constexpr std::string_view CLEAR_USAGE = "[INFO] clear itemname [quantity|-1] [damage|-1] [data_tags]";
constexpr std::array<std::string_view, 3> CLONE_USAGE = {
    "[INFO] Unexpected number of parameters.",
    "[INFO] clone [~]x1 [~]y1 width height [~]xDest [~]yDest",
    "       [filtered|masked|replace] [force|move|normal] block_mask",
};
constexpr std::array<std::string_view, 3> FILL_USAGE = {
    "[INFO] fill block_type [~]x [~]y width height",
    "       [(replace [replace_block_type])|keep|outline",
    "       |hollow|destroy] [data_tags]",
};
constexpr std::string_view REGION_TOO_LARGE = "[INFO] You may not involve more than a 10000-block region.";
// The block table spells the enchanted book's identifier with a leading space.
constexpr std::string_view ENCHANTED_BOOK = " enchanted_book";

// The cells a command visits: columns x to x + width - 1, in each the rows y to y + height - 1.
struct Region {
  // The origin may be negative, and right() and bottom() lie one past the last cell, so loops
  // compare with less-than. A width or height of 0 gives a region without cells.
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t right() const { return x + width; }
  int32_t bottom() const { return y + height; }
};

// The region of coordinates already read (finite, within the grid's bounds) and of sizes already
// found to be numbers of 0 or more; none, after the reply, when it is too large. The test is in
// doubles, before any cast: in 32 bits (65,535 + 1) squared wraps to 0.
std::optional<Region> regionOf(const CommandInput& in, double x, double y, double width, double height) {
  const double w = std::floor(width);
  const double h = std::floor(height);
  // 99 by 99 gives 100 * 100 = 10000 and passes; 100 by 99 gives 10100 and is refused. The negated
  // form also turns away a result that is NaN, and an infinite size fails as well, so the casts
  // below get small finite values.
  if (!((h + 1) * (w + 1) <= EditingCommands::REGION_LIMIT)) {
    in.reply(REGION_TOO_LARGE);
    return std::nullopt;
  }
  return Region{CellCoords::floor(x), CellCoords::floor(y), static_cast<int32_t>(w), static_cast<int32_t>(h)};
}

// A column beyond the grid, at a negative index or never filled holds no cells to visit.
bool missingColumn(const World& world, int32_t x) { return world.scene.column(x).empty(); }

const std::string& identifierAt(const World& world, int32_t x, int32_t y) {
  static const std::string none;
  const Dyn identifier = BlockData::get(world.getFG(x, y), BlockProp::IDENTIFIER);
  return identifier.isString() ? identifier.asString() : none;
}

// Three ways in: the block is marked placeable, it names something else to be put in its place, or
// the player typed air. The last test looks at the typed word, not at the id found for it.
bool placeable(std::string_view id, std::string_view word) {
  return BlockTraits::isTrue(id, BlockProp::PLACEABLE) || !BlockData::get(id, "placeDifferent").isNull() ||
         word == "air";
}

// The id that goes into the grid, which can differ from the one the player named. A placeDifferent
// entry that is not a string leaves the id as it is, although placeable() accepts such an entry.
std::string placedId(const std::string& id) {
  const Dyn different = BlockData::get(id, "placeDifferent");
  return different.isString() ? different.asString() : id;
}

}  // namespace editing_commands_detail

// Without words it empties the inventory. Otherwise the words build up to four conditions (id,
// quantity, damage, extras), and one walk over the slots applies them. A quantity of 0 removes
// nothing and just tells whether a matching slot exists.
void EditingCommands::clear(CommandInput& in) {
  using namespace editing_commands_detail;
  World& world = in.world;
  auto removed = [&](int64_t n) {
    in.confirm(quorant::cat("[INFO] Removed ", n, " item", CommandInput::plural(static_cast<double>(n)), "."));
  };
  if (!in.has(1)) {
    int64_t total = 0;
    for (int32_t slot = 0; slot < World::INVENTORY_SLOTS; ++slot) {
      // Counted before the slot is overwritten, since the count is gone afterwards.
      total += world.getInventoryItemCount(slot);
      world.setInventoryItem(slot, ItemView::emptyItem());
    }
    removed(total);
    return;
  }
  std::optional<std::string> id = CommandInput::idOf(in.word(1));
  if (!id) {
    in.reply(CommandInput::notAnItem(in.word(1)));
    in.reply(CLEAR_USAGE);
    return;
  }
  // The largest int32_t stands for no limit. It is kept in 64 bits, as is the running total, so
  // the subtraction and the sum below cannot wrap.
  int64_t quantity = std::numeric_limits<int32_t>::max();
  std::optional<int32_t> damageFilter;
  Dyn extrasFilter = Dyn::record();
  if (in.has(2)) {
    std::optional<double> v = CommandWords::number(in.word(2));
    if (!v) {
      in.reply("[INFO] Invalid quantity. Set quantity to -1 to clear all.");
      return;
    }
    // A negative number leaves the limit at its maximum, which clears every match. The fraction is
    // dropped first, so 2.7 removes 2 and 0.5 counts as 0, the search without removal.
    if (std::floor(*v) >= 0) quantity = CommandWords::saturate(std::floor(*v));
  }
  if (in.has(3)) {
    std::optional<double> v = CommandWords::wholeNumber(in.word(3));
    if (!v) {
      in.reply("[INFO] Invalid damage value. Set to -1 to ignore.");
      return;
    }
    // The word must be readable for any item, but a filter is made just for a tool. For other
    // items damageFilter stays empty and the slot loop does not compare damage.
    if (BlockTraits::isTrue(*id, BlockProp::TOOL)) {
      const double life = BlockData::get(*id, BlockProp::LIFE).asFloat();
      damageFilter = CommandWords::saturate(*v >= 0 ? *v : life - std::abs(*v));
    }
  }
  if (in.has(4)) {
    std::optional<Dyn> tags = in.tags(4);
    if (!tags) return;
    extrasFilter = in.game.convertObjectToExtras(*id, *tags);
    // A book asked for with enchantments is looked for under the enchanted book's id, because the
    // loop below compares slot types with id exactly. The switch comes after the conversion, which
    // is given the id the player named. If the lookup finds no id, book is kept.
    if (enchantments::hasEnchantment(extrasFilter) && *id == "book")
      id = CommandInput::idOf(ENCHANTED_BOOK).value_or(*id);
  }
  int64_t total = 0;
  for (int32_t slot = 0; slot < World::INVENTORY_SLOTS; ++slot) {
    const Dyn type = world.getInventoryItemType(slot);
    if (!type.isString() || type.asString() != *id) continue;
    if (damageFilter && world.getInventoryItemDamage(slot) != *damageFilter) continue;
    if (!holdsExtras(world.getInventoryItemExtras(slot), extrasFilter)) continue;
    // Reached only by a slot that passed all the filters, and left before anything is reduced.
    if (quantity == 0) {
      in.reply("[INFO] Found a match.");
      return;
    }
    // Takes the whole stack or what is still wanted, whichever is less. With a quantity of 10 and
    // stacks of 6 and 8, the first gives 6, the second min(8, 4) = 4, and the loop stops at 10.
    // Since it stops there, the difference never goes negative.
    const int64_t n = std::min<int64_t>(world.getInventoryItemCount(slot), quantity - total);
    world.reduceInventoryItemCount(slot, static_cast<int32_t>(n));
    total += n;
    if (total >= quantity) break;
  }
  if (quantity == 0)
    in.reply("[INFO] No matches.");
  else
    removed(total);
}

// Works in two passes: the first records the source cells in a map and, for a move, removes them;
// the second walks the destination and looks up the source cell that belongs to each place. All
// words are checked before the first pass, so a refused command leaves the blocks alone.
void EditingCommands::clone(CommandInput& in) {
  using namespace editing_commands_detail;
  World& world = in.world;
  GameShared& game = in.game;
  // The count includes the command's own word: 7 means the six required values, 10 adds filter
  // mode, move mode and mask.
  if (in.count() < 7 || in.count() > 10) {
    for (std::string_view line : CLONE_USAGE) in.reply(line);
    return;
  }
  const double x1 = in.coordinate(1, "x");
  const double y1 = in.coordinate(2, "y");
  if (std::isnan(x1) || std::isnan(y1)) {
    in.reply("[INFO] x1 and y1 must be valid coordinates.");
    return;
  }
  const std::optional<double> width = CommandWords::number(in.word(3));
  const std::optional<double> height = CommandWords::number(in.word(4));
  // Written so that NaN fails too.
  if (!width || !height || !(*width >= 0) || !(*height >= 0)) {
    in.reply("[INFO] width and height must be valid numbers.");
    return;
  }
  const double xDest = in.coordinate(5, "x");
  const double yDest = in.coordinate(6, "y");
  if (std::isnan(xDest) || std::isnan(yDest)) {
    in.reply("[INFO] xDest and yDest must be valid coordinates.");
    return;
  }
  const std::optional<Region> source = regionOf(in, x1, y1, *width, *height);
  if (!source) return;
  // The destination takes its size from the source, so the one limit test covers both rectangles.
  const Region dest{CellCoords::floor(xDest), CellCoords::floor(yDest), source->width, source->height};

  enum class Filter { REPLACE, FILTERED, MASKED } filter = Filter::REPLACE;
  bool move = false;
  std::string mask;
  if (in.count() >= 8) {
    const std::string& mode = in.word(7);
    if (mode == "filtered") {
      // The mask is word 9, behind the move mode, so filtered mode needs the move mode spelled out
      // too.
      if (in.count() < 10) {
        in.reply("[INFO] When using filtered mode, you must provide a mask block.");
        return;
      }
      mask = in.word(9);
      std::optional<std::string> maskId = CommandInput::idOf(mask);
      // The id lookup only validates the mask; the cells are later compared with the word as
      // typed. Air is let through by name, without the placeable test.
      if (mask != "air" && !(maskId && BlockTraits::isTrue(*maskId, BlockProp::PLACEABLE))) {
        in.reply(quorant::cat("[INFO] \"", mask, "\" is not a proper block ID."));
        return;
      }
      filter = Filter::FILTERED;
    } else if (mode == "masked") {
      filter = Filter::MASKED;
    } else if (mode != "replace") {
      in.reply(quorant::cat("[INFO] Unrecognized filter mode: '", mode, "'."));
      return;
    }
  }
  if (in.count() >= 9) {
    const std::string& mode = in.word(8);
    if (mode == "move") {
      move = true;
    } else if (mode != "force" && mode != "normal") {
      in.reply(quorant::cat("[INFO] Unrecognized move mode: '", mode, "'."));
      return;
    }
  }

  struct Copied {
    std::string type;
    BlockState data;
  };
  // Every source cell is recorded before anything is pasted, so that overlapping rectangles copy
  // what was there before the command, and a move has cleared its source first.
  std::unordered_map<uint64_t, Copied> copied;
  copied.reserve(static_cast<size_t>(source->width) * static_cast<size_t>(source->height));
  for (int32_t x = source->x; x < source->right(); ++x) {
    if (missingColumn(world, x)) continue;
    for (int32_t y = std::max(source->y, 0); y < source->bottom(); ++y) {
      if (filter == Filter::FILTERED && identifierAt(world, x, y) != mask) continue;
      if (filter == Filter::MASKED && BlockTraits::isEmptyId(world.getFG(x, y))) continue;
      // The type and the state are copied before requestRemove(), which would otherwise leave
      // nothing to record. Cells that a filter skipped are neither recorded nor removed, so a
      // filtered move leaves them in place.
      copied.emplace(CellCoords::pack(x, y), Copied{world.getFG(x, y), game.createBlockStateObject(x, y)});
      if (move) game.requestRemove(x, y, true, false, true);
    }
  }
  for (int32_t x = dest.x; x < dest.right(); ++x) {
    if (missingColumn(world, x)) continue;
    for (int32_t y = std::max(dest.y, 0); y < dest.bottom(); ++y) {
      // Maps the destination cell back to its source. With the source at (10, 5) and the
      // destination at (20, 8), cell (21, 9) looks up (11, 6). A cell with no record, such as one
      // the filter skipped, leaves the destination block untouched.
      auto it = copied.find(CellCoords::pack(x - dest.x + source->x, y - dest.y + source->y));
      if (it == copied.end()) continue;
      game.requestRemove(x, y, true, false, true);
      // The old block goes first, then the new type is written, and only then is the state
      // applied, since it belongs to the new block. The reload comes last so that it sees both.
      world.setFG(x, y, it->second.type);
      game.applyBlockState(x, y, &it->second.data);
      game.reloadBlock(x, y);
    }
  }
  // Counts the cells recorded from the source, not the cells written at the destination.
  const size_t count = copied.size();
  in.confirm(quorant::cat("[INFO] ", count, " block", CommandInput::plural(static_cast<double>(count)), " cloned"));
}

// The words after the sizes are optional and shift one another, so tagsAt follows where data tags
// would stand. The cell loop then has two branches: border modes set the edge and clear the
// inside, the others treat each cell alike.
void EditingCommands::fill(CommandInput& in) {
  using namespace editing_commands_detail;
  World& world = in.world;
  GameShared& game = in.game;
  if (in.count() < 6) {
    for (std::string_view line : FILL_USAGE) in.reply(line);
    return;
  }
  const std::optional<std::string> id = CommandInput::idOf(in.word(1));
  if (!id) {
    in.reply(CommandInput::notAnItem(in.word(1)));
    return;
  }
  if (!placeable(*id, in.word(1))) {
    in.reply(
        quorant::cat("[INFO] \"", BlockData::get(*id, BlockProp::NAME).toString(), "\" is not a placeable block."));
    return;
  }
  const double x = in.coordinate(2, "x");
  const double y = in.coordinate(3, "y");
  if (std::isnan(x) || std::isnan(y)) {
    in.reply("[INFO] x and y should be valid coordinates.");
    return;
  }
  const std::optional<double> width = CommandWords::number(in.word(4));
  const std::optional<double> height = CommandWords::number(in.word(5));
  if (!width || !height || !(*width >= 0) || !(*height >= 0)) {
    in.reply("[INFO] X2 and Y2 should be numeric.");
    return;
  }
  const std::optional<Region> region = regionOf(in, x, y, *width, *height);
  if (!region) return;

  std::string mode = "replace";
  std::optional<std::string> replaceFilter;
  // The tags are word 6 without a mode, word 7 after a mode, and word 8 after replace with a
  // block: in fill stone 0 0 5 5 replace dirt {...} the brace is word 8.
  size_t tagsAt = 6;
  static constexpr std::array<std::string_view, 5> MODES = {"replace", "keep", "hollow", "outline", "destroy"};
  if (std::find(MODES.begin(), MODES.end(), in.word(6)) != MODES.end()) {
    mode = in.word(6);
    tagsAt = 7;
    // A word 7 that names no item is not taken as the filter. It stays at tagsAt, where it must
    // start with a brace or is refused as an unknown block.
    if (mode == "replace" && in.has(7) && CommandInput::idOf(in.word(7))) {
      replaceFilter = in.word(7);
      tagsAt = 8;
    }
  }
  std::optional<BlockState> state;
  const std::string place = placedId(*id);
  if (in.has(tagsAt)) {
    if (!in.word(tagsAt).starts_with('{')) {
      if (tagsAt == 6) {
        in.reply("[INFO] Unknown oldBlockHandling value.");
        in.reply("[INFO] Expected [replace|keep|outline|hollow|destroy].");
      } else if (mode == "replace") {
        in.reply("[INFO] Unknown replace_block_type value.");
      } else {
        in.reply("[INFO] Unexpected parameter after oldBlockHandling.");
      }
      return;
    }
    std::optional<Dyn> tags = in.tags(tagsAt);
    if (!tags) return;
    // The state is built for place rather than for the named id, because place is what the cells
    // will hold.
    state = game.convertObjectToBlockState(place, *tags);
  }

  int64_t count = 0;
  const bool border = mode == "hollow" || mode == "outline";
  for (int32_t cx = region->x; cx < region->right(); ++cx) {
    if (missingColumn(world, cx)) continue;
    // Rows below 0 are visited and counted too; the grid ignores writes there.
    for (int32_t cy = region->y; cy < region->bottom(); ++cy) {
      if (border) {
        // In a 4 by 4 region 12 cells are edge and 4 are inside; the count takes the 12. With a
        // width or height of 2 or less, each cell is an edge.
        if (cx == region->x || cx == region->right() - 1 || cy == region->y || cy == region->bottom() - 1) {
          world.setFG(cx, cy, place);
          game.reloadBlock(cx, cy);
          ++count;
        } else if (mode == "hollow") {
          game.mineBlock(cx, cy, false, false);
        } else {
          game.requestRemove(cx, cy, true, false);
        }
        continue;
      }
      // The skips come before any removal, so a cell that keep or the replace filter passes over
      // is neither changed nor counted.
      if (mode == "keep" && !BlockTraits::isEmptyId(world.getFG(cx, cy))) continue;
      if (replaceFilter && identifierAt(world, cx, cy) != *replaceFilter) continue;
      if (mode == "destroy")
        game.mineBlock(cx, cy, false, false);
      else
        game.requestRemove(cx, cy, true, false);
      world.setFG(cx, cy, place);
      game.applyBlockState(cx, cy, state ? &*state : nullptr);
      game.reloadBlock(cx, cy);
      ++count;
    }
  }
  in.confirm(quorant::cat("[INFO] ", count, " block", CommandInput::plural(static_cast<double>(count)), " filled."));
}

}  // namespace varnel
