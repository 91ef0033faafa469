// The HUD's part of the world screen: the hotbar, the status bars, the held item's name message,
// the effect icons, the achievement message, the boss bar, the sign board and the HUD switch,
// with the item-count texture the slots draw their numbers from.
//
// Owned by the world screen (`Game::hud`), which forwards the HUD methods it names to it. What
// the HUD draws it reads from the screen (scene, inventory screen, effect table) and from the
// open world; a rules-only screen has no world, and nothing here draws on one.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "quorant/Dyn.hpp"
#include "quorant/FieldList.hpp"
#include "quorant/Point.hpp"
#include "quorant/Rectangle.hpp"

namespace quorant {
class Entity;
class Image;
class QuadPoolEntity;
}  // namespace quorant

namespace varnel {

class GameShared;
class ItemSlot;
class World;

// The fields of the HUD, reachable by name through the world screen.
#define VARNEL_HUD_FIELDS(X)                                                                               \
  /* The hotbar, its slots and the inventory button beside it (scene pixels). */                           \
  X(quorant::Rectangle, hotbarBounds)                                                                      \
  X(quorant::Rectangle, inventoryButtonBounds)                                                             \
  X(quorant::Ref<quorant::QuadPoolEntity>, hudEntity)                                                      \
  X(quorant::Ref<quorant::QuadPoolEntity>, hotbarEntity)                                                   \
  X(quorant::Ref<quorant::QuadPoolEntity>, hotbarSlotEntity)                                               \
  X(std::vector<quorant::Ref<ItemSlot>>, hotbarSlots)                                                      \
  X(quorant::Ref<quorant::QuadPoolEntity>, hotbarItemEntity)                                               \
  X(quorant::Ref<quorant::QuadPoolEntity>, hotbarNumberEntity)                                             \
  X(bool, wasMouseOverInventoryButton, false)                                                              \
  /* The air bar's bubbles. */                                                                             \
  X(int32_t, lastAirBarBubble, 0)                                                                          \
  X(int32_t, popLastAirBarBubble, 0)                                                                       \
  /* The numbers 1 to 64 of the item counts, one 32-pixel cell each. */                                    \
  X(quorant::Ref<quorant::Image>, itemNumberTexture)                                                       \
  /* The held item's name, shown while the countdown runs. */                                              \
  X(int32_t, itemMessageCountdown, 0)                                                                      \
  X(std::string, itemMessageText)                                                                          \
  /* The effect icons: the shown ones in order, each shown effect's index, the effects with a picture. */  \
  X(quorant::Dyn, effectIcons, quorant::Dyn::array())                                                      \
  X(quorant::Dyn, loadedEffectIcons, quorant::Dyn::map())                                                  \
  X(std::vector<std::string>, effectIconLabels, "poison", "slowness", "speed", "weakness", "nightvision",  \
    "regeneration", "hunger", "invisibility", "jumpboost", "strength", "fireresistance", "waterbreathing") \
  X(quorant::Ref<quorant::QuadPoolEntity>, effectIconsEntity)                                              \
  X(quorant::Ref<quorant::Entity>, achievementsEntity)                                                     \
  /* 1 or less: no message; 2 to 200: the frame of the message shown. */                                   \
  X(int32_t, achievementsEntityFrame, 1)                                                                   \
  X(std::string, achievementMessage)                                                                       \
  X(quorant::Ref<quorant::QuadPoolEntity>, bossBarEntity)                                                  \
  X(int32_t, bossBarFrame, 1)                                                                              \
  X(std::string, signText)                                                                                 \
  X(double, signAlpha, 0.0)                                                                                \
  X(bool, signLastShowed, false)                                                                           \
  X(quorant::Ref<quorant::QuadPoolEntity>, signEntity)                                                     \
  /* False while the player has switched the HUD off. */                                                   \
  X(bool, hudToggle, true)

class Hud {
 public:
  // `world` is the screen's own world field (null on a rules-only screen).
  Hud(GameShared& game, const std::shared_ptr<World>& world);
  ~Hud();
  Hud(const Hud&) = delete;
  Hud& operator=(const Hud&) = delete;

  VARNEL_HUD_FIELDS(QUORANT_DECLARE_FIELD)

  // [SECTION] set-up and hotbar (Hud.cpp)
  // The numbers 1 to 64 in their 32-pixel cells, white over a soft dark shadow, read through
  // plain texture coordinates (the top-left cell holds 1). Made once per world screen.
  void generateItemNumberTexture();
  // The five pools and the nine hotbar slots; run by the first drawn frame of a world.
  void initHUD();
  // Lays the hotbar, its button and its slots out at the bottom centre of the current scene.
  void updateHotbarBounds();
  // The HUD of one frame: the hotbar with its bars, the item name message, the touch controls;
  // nothing while the interface is hidden.
  void renderHUD();
  // The hotbar's pointer handling, the status bars and the level text, then the hotbar's pools.
  void renderHotbar();
  // Whether the engine's pointer is over the hotbar, or over the inventory button.
  bool isMouseOverHotbar() const;
  bool isMouseOverInventoryButton() const;

  // [SECTION] status bars (Hud_bars.cpp), each into `hudEntity`
  void renderXPBar();
  void renderHealthBar();
  void renderHungerBar();
  void renderArmorBar();
  void renderAirBar();
  // The level over the experience bar, with its shadow; nothing below level 1.
  void renderLevelText();
  // The armour icons the worn pieces earn, 0 to 10.
  int32_t armorCount() const;

  // [SECTION] the held item's name (Hud_itemMessage.cpp)
  // The held item's name after the selection may have changed: a new name shows for 100 frames,
  // the same name again keeps its countdown, the empty text ends the message (a fade of at most
  // 10 frames).
  void itemMessageChangeItem(std::string_view text);
  void renderItemMessage();

  // [SECTION] boss bar, reticle and sign board (Hud_overlays.cpp)
  void initBossBar();
  // The bar while `bossBarFrame` is 2 or more: `bossBarFrame` - 1 of its 100 pixels filled.
  void renderBossBar();
  // The aiming line and plus around the player, toward the pointer.
  void renderReticle();
  // A sign under the pointer this frame: its text, and the board fades in.
  void showSign(std::string_view text);
  void initSign();
  // The board of the last sign shown, fading out once no sign calls `showSign`.
  void renderSign();

  // [SECTION] effect lines (Hud_effectTooltips.cpp)
  // The tooltip lines of a potion's list of effect records, in order: a name line for each timed
  // effect and an indented strength line ("   +40%"). Records from saves and commands: what is
  // not a list gives no lines, an element that is not a record none.
  std::vector<std::string> getEffectsTooltips(const quorant::Dyn& effects) const;

  // [SECTION] effect icons (Hud_effectIcons.cpp): along the top of the screen.
  void initEffectsIcons();
  void resetEffectIcons();
  void renderEffectIcons();
  // The left edge of icon i (0 at the right) in game scene pixels.
  double effectIconX(int32_t index) const;
  // The tooltip of the icon under a point of the game scene: "Speed 1 - 1:05"; none when no
  // icon is there or its effect has gone.
  std::optional<std::string> effectIconTooltip(const quorant::Point& mouse) const;

  // [SECTION] achievement panel (Hud_achievements.cpp): in the top-left corner, shown from the
  // frame `showAchievement` sets, for 199 drawn frames.
  void showAchievement(std::string message);
  void initAchievementsMessage();
  void renderAchievementMessage();

 private:
  // Quad 1 of the hotbar picture, lit while `wasMouseOverInventoryButton`.
  void writeInventoryButton();

  GameShared& game_;
  const std::shared_ptr<World>& world_;
};

}  // namespace varnel
