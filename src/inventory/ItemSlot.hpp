// One square cell of the interface that shows and holds one item value: an inventory, armour,
// crafting, furnace, brewing, anvil, enchanting, chest or dispenser cell, a catalogue cell, the
// trash, a hotbar cell, or the "dragger" that carries the item on the pointer.
//
// The slot's name decides where its item is stored (setItem writes it through to the World's
// stores) and which items it accepts. Its picture is three kinds of quads: a frame and a two-quad
// damage bar (three consecutive quads of the slot pool), a count label (one quad of the count
// pool, on the item-count texture), and the drawn item (its own quads in the item pool). At most
// four quads of its own for its whole life; redraws rewrite them in place.
//
// Coordinates are the game scene's pixels (where the engine reports the mouse); the item pool is
// in item units of 16 x 1.09416984375 pixels, which the screens set as the pool's scale.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "quorant/Dyn.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Rectangle.hpp"
#include "renderers/Item.hpp"

namespace varnel {

class GameShared;
class World;

class ItemSlot : public quorant::Object {
 public:
  using Fetch = std::function<quorant::Dyn()>;

  // The slot centred at (x, y), `size` times the 22-pixel frame. A null item is the empty item.
  // Nothing is written to a store.
  ItemSlot(quorant::Ref<quorant::QuadPoolEntity> slotEntity, quorant::Ref<quorant::QuadPoolEntity> itemEntity,
           quorant::Ref<quorant::QuadPoolEntity> countEntity, double x, double y, double size, GameShared* game,
           World* world, const quorant::Dyn& item = quorant::Dyn(), Fetch itemFetch = nullptr);

  // A pixel coordinate in the units of the item pool.
  static double toItemUnits(double pixel);

  // The frame clips of the slot pool's texture, and its plain pixel that the bar stretches.
  static constexpr double FRAME_CLIP = 22;
  static constexpr double EMPTY_FRAME_X = 80, EMPTY_FRAME_Y = 16;
  static constexpr double FILLED_FRAME_X = 48, FILLED_FRAME_Y = 48;
  static constexpr double HOVERED_FRAME_X = 48, HOVERED_FRAME_Y = 16;
  static constexpr double PLAIN_PIXEL_X = 96, PLAIN_PIXEL_Y = 0;
  // The damage bar: from (x - 12, y - 12), 26 x 2 pixels at every size.
  static constexpr double BAR_OFFSET = 12;
  static constexpr double BAR_WIDTH = 26;
  static constexpr double BAR_HEIGHT = 2;
  // The count texture: cells of 32 x 32, 8 to a row.
  static constexpr int32_t COUNT_CELL = 32;
  static constexpr int32_t COUNT_CELLS_PER_ROW = 8;

  // [SECTION] place and picture
  double set_x(double v);
  double set_y(double v);
  bool set_hovering(bool v);
  void render();
  void renderSlot();
  void renderDamage();
  void renderCount();
  // The output and trash cells keep their plain frame under the pointer.
  bool showsHoverState() const;
  // Gives every quad back (the frame and bar, the count, the drawn item's). The owner calls it
  // when it discards the slot.
  void remove();
  // The slot of the same screen with that name, or null.
  ItemSlot* sibling(std::string_view name) const;

  // [SECTION] the item
  quorant::Dyn getBlockData(std::string_view property) const;
  int32_t getMaxStack() const;
  bool isFullStack() const;
  std::string get_type() const { return item->get_type(); }
  int32_t get_count() const { return item->get_count(); }
  int32_t get_damage() const { return item->get_damage(); }
  quorant::Dyn get_extras() const { return item->get_extras(); }
  bool get_isTool() const { return item->get_isTool(); }

  // [SECTION] contents
  // Makes the item the slot's (null or a count of 0 or less: the empty item), writes it to the
  // slot's store unless skipWrite, redraws what changed, and tells the crafting grid and the
  // anvil when their cells changed.
  void setItem(const quorant::Dyn& value, bool skipWrite = false);
  // Reads the item from the store (no write back); a slot without a store keeps its glint and
  // animated textures moving.
  void refetchItem();
  // Adds n (takes away when negative), up to a full stack; returns what did not fit, or what was
  // missing.
  int32_t addCount(int32_t n);
  // Keeps the smaller half; returns the larger half as a new item value.
  quorant::Dyn splitStack();
  void swapWithSibling(std::string_view name);
  // The named slot holds the same kind: type, damage and extras (not the count).
  bool isSiblingSame(std::string_view name) const;
  bool acceptsType(const quorant::Dyn& item) const;
  bool acceptsOnlyOne() const;

  // [SECTION] the pointer
  // This frame's pointer, quick-move and digit-key handling of the slot. A hotbar slot: true when
  // the pointer pressed on it in this frame (it becomes the selection). Any other slot: true,
  // except false for a spectator over a slot.
  bool checkInteraction();
  // The slot's tooltip for this frame: the inventory screen shows it with the item's lines
  // (ItemSlot_tooltip.cpp).
  void showTooltip();
  // The tooltip lines of an item value: its name, then a potion's effects, a command book's
  // command and uses, the enchantments in the extras' order, and where it may be placed and what
  // it may break (only the text entries of those lists; "all" turns a list around).
  static std::vector<std::string> tooltipLines(GameShared& game, const quorant::Dyn& item);

  // [SECTION] taking from the output cells
  // "output": uses up one set of ingredients; true when a cell gave one and none ran out, so
  // that the same result can be taken again.
  bool takeCraftingItem();
  // "output2": the smelting achievement.
  void takeFurnaceItem();
  // "aoutput": pays the anvil's levels and uses up its inputs.
  void takeAnvilItem();

  // While true no slot reacts to the pointer; the screen sets it whenever it changes page.
  static bool globallyWaitingForMouseUp;
  static void resetStatics();

  double x = 0;
  double y = 0;
  double size = 1;
  quorant::Ref<Item> item;
  int32_t slotQuads = -1;
  int32_t countQuad = -1;
  quorant::Ref<quorant::QuadPoolEntity> slotEntity;
  quorant::Ref<quorant::QuadPoolEntity> countEntity;
  Fetch itemFetch;
  GameShared* game = nullptr;  // not owned
  World* world = nullptr;      // not owned
  bool hovering = false;
  bool empty = true;
  quorant::Rectangle collisionBounds;
  bool mini = false;
  // A hotbar cell's row (the HUD's hotbarSlots, which sets it): the old selection stops
  // hovering when another cell is pressed. The vector itself, so a rebuilt row stays in reach.
  const std::vector<quorant::Ref<ItemSlot>>* hotbarRow = nullptr;  // not owned
  int32_t number = -1;
  std::string name;
  bool waitingForLeftMouseUp = false;
  bool waitingForRightMouseUp = false;

 private:
  bool reserveSlotQuads();
  bool checkHotbarSlot(int32_t left, int32_t right);
  bool checkDragger(int32_t left, int32_t right);
  void throwHeld(bool wholeStack);
  void leftAction(ItemSlot& held, bool quickMove);
  void rightAction(ItemSlot& held);
  void digitKeySwap();
  // A click with the quick-move key held: sends the stack where it is most likely wanted (the
  // armour, the open container, furnace, brewing stand, enchanting table or anvil, across the
  // hotbar, or back into the inventory) without passing it over the pointer.
  void quickMove();
  void writeThrough(const quorant::Dyn& value);
  void layOutOffers(const quorant::Dyn& value);
};

}  // namespace varnel
