// The inventory and container screen of the world screen: one numbered frame shows at a time
// (1 closed, 2 the inventory, 3 the crafting table, 12 the chat line, and the container frames).
//
// A frame switch runs the layout pass (Inventory_layout.cpp), which makes the frame's pictures once
// and its item slots anew, each slot bound to the store it shows; the per-frame update
// (Inventory_update.cpp) refreshes and handles the slots, draws the frame and the tooltip; the
// resize (Inventory_resize.cpp) places everything again around the anchor and owns the tinted
// backdrop and the panel. Every close hands back what the frame holds (Inventory.cpp).
//
// Every frame has its pictures and update: the inventory frame (2), the crafting table (3), the
// creative item library (9, with its catalogue and search in Inventory_library.cpp), the
// enchanting table (10, Inventory_enchanting.cpp), the anvil (13, Inventory_anvil.cpp), the text
// frames (J's greeting 7, the sign editor 8 and the chat line 12, in Inventory_text.cpp) and the
// containers (the furnace 4, the chest 5, the dispenser 11 and the brewing stand 14, in
// Inventory_containers.cpp); frame 6 shows nothing.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "crafting/CraftingGrid.hpp"
#include "crafting/Recipe.hpp"
#include "inventory/CreativeCatalogue.hpp"
#include "inventory/ItemSlot.hpp"
#include "quorant/BitmapFontEntity.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Entity.hpp"
#include "quorant/InputField.hpp"
#include "quorant/Point.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Rectangle.hpp"

namespace quorant {
class Image;
class Scene;
}

namespace varnel {

class CellMap;
class GameShared;
class World;

class Inventory : public quorant::Object {
 public:
  // `countDigits` is the HUD's texture of item counts (Hud::itemNumberTexture), read when the
  // count pools are first made: the HUD lives as long as the screen that holds both.
  Inventory(GameShared& game, World& world, const quorant::Ref<quorant::Image>& countDigits);
  ~Inventory() override;

  // Frame name -> frame number; "" is the closed frame 1.
  static const std::map<std::string, int32_t, std::less<>> frames;

  // Where one slot of the open frame sits (x from the anchor's x - 2, y from its y), the index it
  // reads and writes in its store, and the binding that fetches what it shows (none: the slot
  // keeps its own item).
  struct SlotPosition {
    int32_t number = 0;
    int32_t x = 0;
    int32_t y = 0;
    ItemSlot::Fetch data;
  };
  using SlotPositions = std::map<std::string, SlotPosition, std::less<>>;

  // One offer of the enchanting table.
  struct EnchantmentOffer {
    int32_t lvl = 0;
    bool canAfford = false;
    std::string text;
  };

  GameShared& game;
  World& world;
  const quorant::Ref<quorant::Image>& countDigits;  // not owned: the HUD's

  // [SECTION] pictures (made by the layout pass when a frame first needs them, then kept)
  quorant::Ref<quorant::QuadPoolEntity> backgroundEntity;
  quorant::Ref<quorant::Entity> inventoryEntity;
  quorant::Ref<quorant::Entity> inventoryCraftingEntity;
  quorant::Ref<quorant::Entity> inventoryCraftingTableEntity;
  quorant::Ref<quorant::QuadPoolEntity> inventoryArmorEntity;
  quorant::Ref<quorant::QuadPoolEntity> inventoryFurnaceBarsEntity;
  quorant::Ref<quorant::Entity> inventoryFurnaceEntity;
  quorant::Ref<quorant::Entity> inventoryChestEntity;
  quorant::Ref<quorant::Entity> inventoryJBackgroundEntity;
  int32_t jAnimation = 0;
  quorant::Ref<quorant::Entity> inventorySignEntity;
  quorant::Ref<quorant::BitmapFontEntity> inventorySignTextBackground;
  quorant::Ref<quorant::BitmapFontEntity> inventorySignText;
  std::unique_ptr<quorant::InputField> inventorySignInput;
  quorant::Ref<quorant::QuadPoolEntity> inventorySignButtonEntity;
  quorant::Ref<quorant::QuadPoolEntity> inventoryCreativeEntity;
  quorant::Ref<quorant::QuadPoolEntity> inventoryCreativeButtonsEntity;
  quorant::Ref<quorant::QuadPoolEntity> inventoryCreativeItemsEntity;
  quorant::Ref<quorant::QuadPoolEntity> inventoryCreativeSearchEntity;
  quorant::Ref<quorant::BitmapFontEntity> inventoryCreativeSearchText;
  std::unique_ptr<quorant::InputField> inventoryCreativeSearchInput;
  quorant::Ref<quorant::Entity> inventoryTrashEntity;
  quorant::Ref<quorant::Entity> inventoryTrashIcon;
  bool searchOpen = false;
  std::string lastSearchText;
  quorant::Ref<quorant::Entity> inventoryDispenserEntity;
  quorant::Ref<quorant::Entity> inventoryEnchantmentEntity;
  quorant::Ref<quorant::Entity> inventoryEnchantmentItemEntity;
  quorant::Ref<quorant::QuadPoolEntity> inventoryEnchantmentButtonEntity;
  quorant::Ref<quorant::QuadPoolEntity> inventoryBrewingIconsEntity;
  quorant::Ref<quorant::QuadPoolEntity> inventoryBrewingEntity;
  quorant::Ref<quorant::QuadPoolEntity> inventoryBrewingItemsEntity;
  quorant::Ref<quorant::Entity> inventoryAnvilItemsEntity;
  quorant::Ref<quorant::QuadPoolEntity> inventoryAnvilEntity;
  quorant::Ref<quorant::BitmapFontEntity> inventoryAnvilText;
  std::unique_ptr<quorant::InputField> inventoryAnvilInput;
  std::string lastAnvilText;
  quorant::Ref<quorant::QuadPoolEntity> inventoryCommandsEntity;
  quorant::Ref<quorant::BitmapFontEntity> inventoryCommandsText;
  std::unique_ptr<quorant::InputField> inventoryCommandsInput;
  // The chat line's history, newest first (at most HISTORY_LINES), the entry shown (-1 none) and
  // the line typed before browsing. The history lives as long as the screen: one per opened world.
  static constexpr size_t HISTORY_LINES = 100;
  std::vector<std::string> lastCommand;
  int32_t currentCommandNumber = -1;
  std::string lastSavedText;
  // The pools every slot draws into (frames, items, counts), the dragger's own three, and the
  // tooltip box.
  quorant::Ref<quorant::QuadPoolEntity> slotsEntity;
  quorant::Ref<quorant::QuadPoolEntity> itemsEntity;
  quorant::Ref<quorant::QuadPoolEntity> itemNumbersEntity;
  quorant::Ref<quorant::QuadPoolEntity> draggerSlotEntity;
  quorant::Ref<quorant::QuadPoolEntity> draggerItemEntity;
  quorant::Ref<quorant::QuadPoolEntity> draggerItemNumberEntity;
  quorant::Ref<quorant::QuadPoolEntity> tooltipEntity;

  // [SECTION] the frame
  // The frame shown; 1 means that no inventory frame is open. Switch it with set_currentFrame
  // or gotoAndStop.
  int32_t currentFrame = 1;
  // Where each slot of the open frame sits; none until a frame other than 1 was laid out.
  std::optional<SlotPositions> slotPositions;
  // A frame to switch to at the start of the next update (-1 or 0: none); the buttons that swap
  // between the inventory and the item library ask through it.
  int32_t gotoAtStartOfFrame = -1;

  // The enchanting table's book, its offers and the offer buttons' actions.
  int32_t bookFrame = 0;
  bool bookOpen = false;
  int32_t totalBooks = 0;
  std::array<EnchantmentOffer, 3> enchantmentButtons{};
  std::vector<std::function<void()>> buyEnchants;

  // The item library: its eight tabs (the fixed catalogue), the entries shown (the selected
  // tab's own, or a search's results; empty until the library is first laid out), the tab and the
  // page (from 1).
  std::span<const CreativeTab, CreativeCatalogue::TABS> creativeItems;
  CreativeList currentItems;
  int32_t tab = 0;
  int32_t page = 1;

  // The anvil: the result may be taken, its level cost, the items it takes from "ai2", and
  // whether a slot is paying for the result right now; the rest is its cost arithmetic.
  bool anvilEcksVisible = false;
  bool anvilRenameTextVisible = false;
  int32_t anvilCombineWorth = 0;
  int32_t anvilChangeNameWorth = 0;
  int32_t anvilLevelsRequired = 0;
  int32_t anvilItemsToTake = 0;
  bool anvilCanAnvil = false;
  bool anvilGettingItem = false;
  bool anvilCantCombine = true;
  bool anvilWillCombine = false;
  bool anvilWillRename = false;
  std::string levelsText;

  // The brewing stand's bubbles.
  std::vector<int32_t> brewingBubbleHeights{0, 5, 14, 20, 31, 38};
  bool brewingBubblesPlaying = false;
  int32_t brewingBubblesFrame = 0;

  // The open crafting grid's cell tables (crafting/CraftingGrid.hpp): the inventory's 2 x 2
  // until a frame lays out the crafting table's 3 x 3.
  int32_t tableSize = 2;
  std::vector<int32_t> blocks;
  std::vector<std::vector<int32_t>> blocks2;
  std::vector<std::optional<int32_t>> r;

  // [SECTION] what the item slots use

  // The open frame's panel, relative to the anchor (scene width / 2, scene height / 2 - 7): a
  // click of the held stack outside it throws the stack into the world.
  quorant::Rectangle backgroundEntityRect;
  // The tooltip of the hovered slot for this frame: whether to show it, and its lines (the item's
  // name first). The hovered slot sets both; the update's last step shows them.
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
  // The cell of the open container block, or a chest cart's place (fractional); {0, 0} until
  // set. Cells are read through CellCoords::floor.
  std::array<double, 2> craftCoords{0, 0};

  // [SECTION] switching and closing (Inventory.cpp)

  void gotoAndStop(int32_t frame);
  // Floored; NaN or a value outside the whole numbers changes nothing.
  void gotoAndStop(double frame);
  // A frame by name; a name the table lacks gives frame 0 (no screen).
  void gotoAndStop(std::string_view frame);
  void gotoAndStop(const char* frame) { gotoAndStop(std::string_view(frame)); }
  // A stored value: a text, a whole or a fractional number as above; anything else changes
  // nothing. Opening (or staying in) the inventory frame unlocks its achievement in every case.
  void gotoAndStop(const quorant::Dyn& frame);
  // Switches without the achievement; gives the frame back.
  int32_t set_currentFrame(int32_t frame);
  // Closes the open frame by its rule, handing back what it holds; `force` also closes frames
  // that would stay open (a sign being written, a focused text field).
  void requestClose(bool force = false);
  // Drops the item on the pointer at (x, y) in the world; without both, at the player.
  void dropDragger(std::optional<double> x = std::nullopt, std::optional<double> y = std::nullopt);
  // The action of the inventory frame's "switch" button in creative: the item library at the
  // start of the next update.
  void switchToLibrary();

  // [SECTION] layout, update, resize (Inventory_layout.cpp, Inventory_update.cpp, Inventory_resize.cpp)

  // The layout pass of a frame: its pictures (once), its slot positions and new slots, the
  // dragger (once). Frame 1 changes nothing.
  void prepareRenderer(int32_t frame);
  // The open frame's step and drawing for this frame, then the tooltip. Returns false.
  bool update();
  // Places the pictures and slots again for the scene's size, then the backdrop.
  void resize();
  // The tint over the scene and the panel behind the frame, as the frame wants them.
  void updateBackground();

  // [SECTION] the slots and the crafting grid

  // The slot of the open page with that name; null when there is none.
  ItemSlot* slot(std::string_view name) const;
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

  // [SECTION] the containers (Inventory_containers.cpp)

  // The item of chest slot h(n + 1), as the open chest (a chest's cell, the player's ender chest
  // or a chest cart) stores it; null without a list or past its end.
  quorant::Dyn chestSlotFetchData(int32_t n) const;
  // The item of dispenser slot dis(n + 1) of the open dispenser or dropper, or null.
  quorant::Dyn dispenserSlotFetchData(int32_t n) const;
  // Whether the open chest is a chest cart's (its key is the cart's id, not a cell's).
  bool chestIsCart() const;

  // [SECTION] the enchanting table (Inventory_enchanting.cpp)

  // The words of the offers' rune lines, lower-case letters only (one glyph per letter).
  static const std::array<std::string_view, 25> wordArray;
  // Takes one offer button (0 to 2) of the enchanting frame away: an empty offer.
  virtual void unArrange(int32_t button);
  // Makes offer `button` (0 to 2) for the item in "enchant" from the shelves around the table
  // and the player's levels: its level, whether it can be bought, and a line of runes.
  virtual void arrange(int32_t button);
  // Buys offer `button` for the item in "enchant": the levels are taken, a book becomes an
  // enchanted book, a plain bottle a bottle of enchanting; the offers are cleared.
  void buyEnchant(int32_t button);

  // [SECTION] the anvil (Inventory_anvil.cpp)

  // Recomputes "aoutput" and the anvil fields from "ai1", "ai2" and the rename field (nothing
  // while a slot is paying); with `fillNameField` the field shows the first item's name.
  virtual void doAnvilyThings(bool fillNameField = false);
  // The new name's part of the result and of its price, then the price.
  void renameChange();
  // The price in levels, whether the player can pay it, its text and the cross.
  void recalculateCost();
  // Cross and rename field hidden, every worth and the price 0, no price text.
  void resetAnvil();
  // With a chance of 0.12, one step more wear on the open anvil (only one that keeps its wear).
  virtual void damageAnvilMaybe();

  // [SECTION] the item library (Inventory_library.cpp)

  // The entries a page holds.
  static constexpr int32_t PAGE_SIZE = 45;
  // A fresh item of the entry at place n (0 to 44) of the page shown; past the end of the list
  // the empty item ["air", 0, 0, {}].
  quorant::Dyn getCreativeItem(int32_t n) const;
  // floor(entries / 45) + 1: a list of exactly 45 x k entries ends with an empty page.
  int32_t getPages() const;
  void creativeBack();
  void creativeForward();
  // The entries whose names hold the search text (ASCII letters compared without case), over
  // every tab in catalogue order, from page 1. Nothing while the search is closed.
  void searchTextChange();
  // Opens the search (an empty field with the focus, every entry) or closes it (the selected
  // tab's entries again), on page 1 either way.
  void setSearchOpen(bool open = true);
  // Selects tab i (0 to 7): its entries from page 1, its tab drawn in front.
  void selectTab(int32_t i);

 private:
  // Drops a slot that holds something at (x, y) and empties it (nothing written back).
  void dropSlot(std::string_view name, double x, double y);
  // Where a closing frame's block gives back its items: (x + 0.5, -y - 0.5) of its cell.
  std::array<double, 2> atBlock() const;
  // The frame's steps (Inventory_update.cpp): false when the frame closed itself.
  bool updateInventoryFrame();
  bool updateCraftingFrame();
  bool updateLibraryFrame();
  void libraryButtons(quorant::Scene& scene, double cx, double cy);
  void libraryTabs(double cx, double cy);
  void librarySearch(double cx, double cy);
  void libraryKeys();
  // The text frames (Inventory_text.cpp).
  bool updateJFrame();
  bool updateSignFrame();
  bool updateChatFrame();
  // The sign editor's Close: stores the field's text as the sign's and closes.
  void closeSign();
  // Hands a sent chat line to the commands and keeps it in the history.
  void sendChatLine();
  // Steps through the history with Up and Down.
  void browseHistory();
  // A click inside a field that has no focus gives it the focus and places the caret there, a
  // click outside takes it away; the pointer shows the text cursor over a field without focus.
  void focusRule(quorant::InputField& field);
  // Tab quad 2 + i in its selected or plain look.
  void drawTab(int32_t i, bool selected);
  bool blockStillThere(std::string_view id);
  void slotPass();
  void drawTooltip();
  void queue(const quorant::Ref<quorant::Entity>& entity);
  void queueSlotPools();
  // The steps of the layout pass (Inventory_layout.cpp).
  // A whole image as a picture of the screen, see-through, at the layer.
  static quorant::Ref<quorant::Entity> pictureOf(const char* image, int32_t layer);
  void makeSharedEntities();
  void makeInventoryFrameEntities();
  void makeCraftingTableEntity();
  void makeTrashEntities();
  void makeLibraryEntities();
  void addLibraryTable();
  void layoutJFrame();
  void layoutSignFrame();
  void layoutChatFrame();
  // The chat frame's band over the lowest 30 % of the scene and the line's box, for the scene's size.
  void placeChatBand(double width, double height);
  void makeSlotPools();
  void addPlayerInventoryTable();
  void addTrashTable();
  void addInventoryFrameTable();
  void addCraftingTableTable();
  void rebuildSlots();
  // The container frames (Inventory_containers.cpp).
  void makeFurnaceEntities();
  void addFurnaceTable();
  bool updateFurnaceFrame();
  // Quads 1 (the flame) and 3 (the arrow) of the gauge pool, from the open furnace's timers.
  void drawFurnaceGauges();
  void makeChestEntity();
  void addChestTable();
  bool updateChestFrame();
  void makeDispenserEntity();
  void addDispenserTable();
  bool updateDispenserFrame();
  void makeBrewingEntities();
  void addBrewingTable();
  bool updateBrewingFrame();
  // Whether the open stand brews (the bubble counter), and quads 2 (the fuel bar), 4 (the
  // bubbles) and 7 (the arrow) of the stand's pool.
  void drawBrewingGauges();
  // The record a furnace's or stand's position key names, or null.
  static quorant::Dyn recordAtKey(const CellMap& map, std::string_view key);
  // Whether the open container (craftCoords) is at most 5 blocks from the player.
  bool inReach() const;
  // The "Inventory" caption and the container's own, black at the title size.
  void frameTitles(const char* key, const std::string& title, quorant::Point at);
  // The backdrop and the inventory panel, the frame's own pictures, the trash in creative, then
  // the slots and the dragger.
  void queueContainer(std::initializer_list<quorant::Ref<quorant::Entity>> own);
  // The enchanting table's and the anvil's frames (Inventory_enchanting.cpp, Inventory_anvil.cpp).
  void makeEnchantingEntities();
  void addEnchantingTable();
  bool updateEnchantingFrame();
  void drawOffer(int32_t i, double width, double height);
  void makeAnvilEntities();
  void addAnvilTable();
  bool updateAnvilFrame();
  // Places the named picture field by its row of the placement table (Inventory_resize.cpp).
  void place(std::string_view field);
};

}  // namespace varnel
