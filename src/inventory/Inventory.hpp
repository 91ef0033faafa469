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
#include <string>
#include <string_view>
#include <vector>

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
  // One entry per cell of the open crafting grid: 4 in the inventory, 9 at a crafting table.
  std::vector<quorant::Dyn> blocks;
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
  // Recomputes "output" from the crafting grid: the first matching recipe, else the empty item.
  // The recipe table is empty until the recipes are built, so for now it is always empty.
  virtual void doWhatYouDoWithWheatThins();
  // Recomputes "aoutput" and the anvil fields from "ai1" and "ai2" (nothing while a slot is
  // paying). No anvil rule is built yet: no result, nothing to take, no cost.
  virtual void doAnvilyThings(bool resetName);
  // With a chance of 0.12, one step more wear on the open anvil. No anvil wears yet.
  virtual void damageAnvilMaybe();
};

}  // namespace varnel
