// The inventory and container screen of the world screen: one numbered frame shows at a time
// (1 closed, 2 the inventory, 12 the chat line, and the container frames).
//
// For now only the frame switching and what the item slots use of the screen: the slot table of
// the open page, the open container's keys, and the hooks a slot's change sets off (crafting
// output, anvil, enchanting offers). No frame draws or handles its slots yet, and every close
// request closes. The frames themselves come with the inventory screen subsystem.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "crafting/CraftingGrid.hpp"
#include "crafting/Recipe.hpp"
#include "items/ItemSlot.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Rectangle.hpp"

namespace varnel {

class Game;
class World;

class Inventory : public quorant::Object {
 public:
  Inventory(Game& game, World& world);

  // Frame name -> frame number; "" is the closed frame 1.
  static const std::map<std::string, int32_t, std::less<>> frames;

  Game& game;
  World& world;
  // The frame shown; 1 means that no inventory frame is open.
  int32_t currentFrame = 1;

  void gotoAndStop(int32_t frame);
  // A frame by name; an unknown name changes nothing.
  void gotoAndStop(std::string_view frame);
  // Closes the open frame; `force` also closes frames that would stay open.
  void requestClose(bool force = false);
  // The open frame's step and drawing for this frame.
  bool update();
  // Lays the open frame out again after a resize.
  void resize();
  // Takes one offer button (0 to 2) of the enchanting frame away, after the item under offer
  // changed. No frame shows offers yet, so for now there is nothing to take away.
  virtual void unArrange(int32_t button);

  // [SECTION] what the item slots use

  // The open frame's panel, relative to the point (scene width / 2, scene height / 2 - 7): a
  // click of the held stack outside it throws the stack into the world. The frames set it.
  quorant::Rectangle backgroundEntityRect;
  // The tooltip of the hovered slot for this frame: whether to show it, and its lines (the item's
  // name first). The hovered slot sets both; the screen shows them.
  bool showTooltip = false;
  std::vector<std::string> tooltipText;
  // The slots of the open page by name ("i12", "output", "dragger" ...).
  std::map<std::string, quorant::Ref<ItemSlot>, std::less<>> inventorySlots;
  // The open containers: position keys of the furnace and brewing stand; the chest's key, or
  // "ender" for the player's ender chest; the dispenser's or dropper's key.
  std::string smelter;
  std::string brewer;
  std::string chest;
  // The position key of the sign being written.
  std::string sign;
  std::string dispenseName;
  std::string newName;
  std::string dispenserType;
  // [x, y] of the open container block (a missing coordinate reads 0).
  std::vector<int32_t> craftCoords;
  // The open crafting grid's cell tables (crafting/CraftingGrid.hpp): the inventory's 2 x 2
  // until a frame lays out the crafting table's 3 x 3.
  int32_t tableSize = 2;
  std::vector<int32_t> blocks;
  std::vector<std::vector<int32_t>> blocks2;
  std::vector<std::optional<int32_t>> r;
  // The enchanting table holds an item.
  bool bookOpen = false;
  // The anvil: the result may be taken, its level cost, the items it takes from "ai2", and
  // whether a slot is paying for the result right now.
  bool anvilCanAnvil = false;
  int32_t anvilLevelsRequired = 0;
  int32_t anvilItemsToTake = 0;
  bool anvilGettingItem = false;

  // The slot of the open page with that name; null when there is none.
  ItemSlot* slot(std::string_view name) const;
  // Lays out one enchanting offer (0 to 2) for the item in "enchant". No frame shows offers yet.
  virtual void arrange(int32_t button);
  // The grid tables of the 2 x 2 grid (size 2) or the 3 x 3 one (3); the frames that show a
  // crafting grid set them when they lay it out.
  void setCraftingGrid(int32_t size);
  // The crafting grid as its cells "c1" ... hold it now; a missing slot is an empty cell.
  CraftingGrid craftingGrid() const;
  // Shows in "output" (without storing it anywhere) what the first recipe that the grid
  // satisfies makes, else the empty item.
  virtual void doWhatYouDoWithWheatThins();
  // The grid tests of the recipes, on the grid as it is now (CraftingGrid).
  bool only(std::span<const int32_t> cells) const;
  bool containItems(std::span<const RecipeIngredient> ingredients) const;
  std::optional<quorant::Dyn> carpet() const;
  bool rainbow() const;
  bool rainbowCap() const;
  // Recomputes "aoutput" and the anvil fields from "ai1" and "ai2" (nothing while a slot is
  // paying). No anvil rule is built yet: no result, nothing to take, no cost.
  virtual void doAnvilyThings(bool resetName);
  // With a chance of 0.12, one step more wear on the open anvil. No anvil wears yet.
  virtual void damageAnvilMaybe();
};

}  // namespace varnel
