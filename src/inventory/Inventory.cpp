// The inventory screen object: construction, the frame switch, the close rules that hand back
// what a frame holds, and the crafting grid and the hooks that the slots' changes set off.
#include "inventory/Inventory.hpp"

#include <cmath>
#include <string>
#include <utility>

#include "contract/GameShared.hpp"
#include "crafting/CraftingTables.hpp"
#include "items/ItemView.hpp"
#include "quorant/Quorant.hpp"
#include "quorant/Trace.hpp"
#include "world/CellCoords.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

namespace inventory_detail {

constexpr int32_t ACHIEVEMENT_OPEN_INVENTORY = 2;
constexpr int32_t ESCAPE_KEY = 27;

}  // namespace inventory_detail

// The transparent std::less<> lets find() take a string_view without building a std::string first.
const std::map<std::string, int32_t, std::less<>> Inventory::frames = {
    {"", 1},     {"inventory", 2},  {"craft", 3},    {"smelt", 4},     {"chest", 5}, {"control", 6}, {"j", 7},
    {"sign", 8}, {"inventory1", 9}, {"enchant", 10}, {"dispense", 11}, {"chat", 12}, {"anvil", 13},  {"brew", 14},
};

// A new screen starts on frame 1 with nothing laid out. It is no switch: no click opened or
// closed a screen, so the slots' wait for a release stays as it was.
Inventory::Inventory(GameShared& g, World& w, const quorant::Ref<quorant::Image>& countDigitsOfTheHud)
    : game(g), world(w), countDigits(countDigitsOfTheHud), creativeItems(CreativeCatalogue::tabs()) {
  // Fills the grid tables, which start out empty, so craftingGrid() has cells to walk before any
  // frame is laid out.
  setCraftingGrid(2);
}

// The slots give their quads back to the pools, which die with the screen.
Inventory::~Inventory() = default;

// [SECTION] switching

int32_t Inventory::set_currentFrame(int32_t frame) {
  currentFrame = frame;
  // The click that opened or closed a screen must not act on the new screen's slots.
  ItemSlot::globallyWaitingForMouseUp = true;
  // Runs after currentFrame is set, so code reached from the layout or the backdrop already reads
  // the new frame.
  prepareRenderer(currentFrame);
  updateBackground();
  return frame;
}

// The test follows the switch, so it sees the new frame, and the unlock is asked for again on
// every jump to frame 2.
void Inventory::gotoAndStop(int32_t frame) {
  set_currentFrame(frame);
  if (currentFrame == 2) game.unlockAchieve(inventory_detail::ACHIEVEMENT_OPEN_INVENTORY);
}

// NaN fails both comparisons and a value at or past the limit fails one, so neither reaches the
// cast, which is undefined for a double that int32_t cannot hold. 2.9 goes to frame 2, -0.5 to
// frame -1.
void Inventory::gotoAndStop(double frame) {
  const double whole = std::floor(frame);
  if (whole > -CellCoords::LIMIT && whole < CellCoords::LIMIT) {
    gotoAndStop(static_cast<int32_t>(whole));
    return;
  }
  if (currentFrame == 2) game.unlockAchieve(inventory_detail::ACHIEVEMENT_OPEN_INVENTORY);
}

// An unknown name is still a real switch, to frame 0, and a later requestClose() takes its default
// branch from there.
void Inventory::gotoAndStop(std::string_view frame) {
  auto it = frames.find(frame);
  gotoAndStop(it == frames.end() ? 0 : it->second);
}

void Inventory::gotoAndStop(const Dyn& frame) {
  if (frame.isString()) return gotoAndStop(std::string_view(frame.asString()));
  if (frame.isInt()) return gotoAndStop(frame.asInt());
  if (frame.isFloat()) return gotoAndStop(frame.asFloat());
  if (currentFrame == 2) game.unlockAchieve(inventory_detail::ACHIEVEMENT_OPEN_INVENTORY);
}

// Only records the wish: a switch makes the slots anew, and the running update may still be using
// the old ones.
void Inventory::switchToLibrary() { gotoAtStartOfFrame = 9; }

// [SECTION] closing

std::array<double, 2> Inventory::atBlock() const {
  // World y runs against cell y, hence the minus signs: craftCoords {3, 5} gives {3.5, -5.5}, the
  // middle of the cell.
  return {CellCoords::floor(craftCoords[0]) + 0.5, -CellCoords::floor(craftCoords[1]) - 0.5};
}

// A missing or empty slot is skipped, so callers may name cells freely. The drop must come before
// setItem, which wipes the type, count, damage and extras it reads.
void Inventory::dropSlot(std::string_view name, double x, double y) {
  ItemSlot* s = slot(name);
  if (!s || s->empty) return;
  game.addDrop(s->get_type(), x, y, s->get_count(), Dyn(s->get_damage()), s->get_extras());
  s->setItem(ItemView::emptyItem(), true);
}

// The coordinates count only as a pair: if one is missing, the other is ignored too.
void Inventory::dropDragger(std::optional<double> x, std::optional<double> y) {
  if (!x || !y) {
    x = world.worldX;
    y = world.worldY;
  }
  dropSlot("dragger", *x, *y);
}

// A case either returns, which leaves the frame open, or breaks to the shared switch to frame 1 at
// the end. Items are handed back before that switch.
void Inventory::requestClose(bool force) {
  using inventory_detail::ESCAPE_KEY;
  const double px = world.worldX, py = world.worldY;
  const auto [bx, by] = atBlock();
  auto escapeDown = [] { return quorant::Quorant::instance && quorant::Quorant::instance->keyDown(ESCAPE_KEY) != 0; };
  auto unfocus = [](const std::unique_ptr<quorant::InputField>& field) {
    if (field) field->set_focused(false);
  };
  auto focused = [](const std::unique_ptr<quorant::InputField>& field) { return field && field->get_focused(); };
  switch (currentFrame) {
    // Already closed: going on would switch to frame 1 again and make the slots wait for a mouse
    // release for no reason.
    case 1:
      return;
    case 2:
      dropDragger();
      // "output" is left out because it only previews a recipe; dropping it along with its
      // ingredients would duplicate items.
      for (const char* cell : {"c1", "c2", "c3", "c4"}) dropSlot(cell, px, py);
      break;
    case 3:
      dropDragger(bx, by);
      for (int32_t n = 1; n <= 9; ++n) dropSlot("c" + std::to_string(n), bx, by);
      break;
    case 5:
      // A chest cart's place is its own, not a cell's.
      if (chestIsCart())
        dropDragger(craftCoords[0] + 0.5, -craftCoords[1] - 0.5);
      else
        dropDragger(bx, by);
      break;
    // What the container itself holds stays in its store, so only the held stack is given back.
    case 4:
    case 11:
    case 14:
      dropDragger(bx, by);
      break;
    case 7:
      break;
    case 8:
      if (!force) return;
      break;
    case 9:
      // Unfocusing has to precede the focus test, or a forced close would stop there. Escape is
      // not looked at here, unlike in the chat and anvil cases.
      if (force) unfocus(inventoryCreativeSearchInput);
      if (focused(inventoryCreativeSearchInput)) return;
      setSearchOpen(false);
      dropDragger();
      break;
    case 10:
      dropDragger(bx, by);
      dropSlot("enchant", px, py);
      break;
    case 12:
      // While the field has the focus, a close asked for by some other key is refused, so typing
      // cannot shut the chat line.
      if (force || escapeDown()) unfocus(inventoryCommandsInput);
      if (focused(inventoryCommandsInput)) return;
      break;
    case 13:
      if (force || escapeDown()) unfocus(inventoryAnvilInput);
      if (focused(inventoryAnvilInput)) return;
      dropDragger(bx, by);
      for (const char* s : {"ai1", "ai2", "aoutput"}) dropSlot(s, px, py);
      break;
    // Frame 0 from an unknown name, or frame 6, ends here: it is traced and still closes, with
    // nothing handed back.
    default:
      quorant::trace("No requestClose was created for frame " + std::to_string(currentFrame) + ".");
      break;
  }
  gotoAndStop(1);
}

// [SECTION] the slots and the crafting grid

ItemSlot* Inventory::slot(std::string_view name) const {
  // The map keeps ownership; the pointer is good only until the slots are rebuilt.
  auto it = inventorySlots.find(name);
  return it == inventorySlots.end() ? nullptr : it->second.get();
}

// The four tables describe one shape and are replaced together, since craftingGrid() passes them
// on as a unit.
void Inventory::setCraftingGrid(int32_t size) {
  CraftingGridShape shape = CraftingGridShape::ofSize(size);
  tableSize = shape.tableSize;
  blocks = std::move(shape.blocks);
  blocks2 = std::move(shape.blocks2);
  r = std::move(shape.r);
}

CraftingGrid Inventory::craftingGrid() const {
  CraftingGrid grid(CraftingGridShape{tableSize, blocks, blocks2, r});
  // Relies on a slot that is not empty having an item to read.
  for (int32_t n : blocks)
    if (ItemSlot* cell = slot("c" + std::to_string(n)); cell && !cell->empty) grid.fill(n, cell->item->item);
  return grid;
}

void Inventory::doWhatYouDoWithWheatThins() {
  ItemSlot* output = slot("output");
  if (!output) return;
  // Cleared first, so a missing recipe table or a grid without a match leaves no stale result
  // showing.
  output->setItem(ItemView::emptyItem(), true);
  const auto& table = game.tables.recipes;
  if (!table) return;
  const Dyn result = craftingGrid().match(*table);
  if (!result.isNull()) output->setItem(result, true);
}

// Like the four tests below, builds a new grid per call, so no cached grid can lag behind the
// slots.
bool Inventory::only(std::span<const int32_t> cells) const { return craftingGrid().only(cells); }

bool Inventory::containItems(std::span<const RecipeIngredient> ingredients) const {
  return craftingGrid().containItems(ingredients);
}

std::optional<Dyn> Inventory::carpet() const { return craftingGrid().carpet(); }

bool Inventory::rainbow() const { return craftingGrid().rainbow(); }

bool Inventory::rainbowCap() const { return craftingGrid().rainbowCap(); }

}  // namespace varnel
