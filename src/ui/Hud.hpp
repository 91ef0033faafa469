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

class Game;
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
  Hud(Game& game, const std::shared_ptr<World>& world);
  ~Hud();
  Hud(const Hud&) = delete;
  Hud& operator=(const Hud&) = delete;

  VARNEL_HUD_FIELDS(QUORANT_DECLARE_FIELD)

  // The held item's name after the selection may have changed: a new name shows for 100 frames,
  // the same name again keeps its countdown, the empty text ends the message (a fade of at most
  // 10 frames).
  void itemMessageChangeItem(std::string_view text);
  // The tooltip lines of a list of potion effect records, in order. The effect lines are not
  // built yet: none.
  std::vector<std::string> getEffectsTooltips(const quorant::Dyn& effects) const;

  // The HUD itself (Hud.cpp). For now only the item-count texture is made (the white digits,
  // without their soft shadow); the hotbar, the bars, the reticle, the boss bar and the sign
  // draw nothing yet.
  void generateItemNumberTexture();
  void renderHUD();
  void renderReticle();
  void renderBossBar();
  void renderSign();
  void updateHotbarBounds();
  // Whether the engine's pointer is over the hotbar, or over the inventory button.
  bool isMouseOverHotbar() const;
  bool isMouseOverInventoryButton() const;

  // The effect icons along the top of the screen (Hud_effectIcons.cpp).
  void initEffectsIcons();
  void resetEffectIcons();
  void renderEffectIcons();
  // The left edge of icon i (0 at the right) in game scene pixels.
  double effectIconX(int32_t index) const;
  // The tooltip of the icon under a point of the game scene: "Speed 1 - 1:05"; none when no
  // icon is there or its effect has gone.
  std::optional<std::string> effectIconTooltip(const quorant::Point& mouse) const;

  // The achievement panel in the top-left corner (Hud_achievements.cpp): shown from the frame
  // `showAchievement` sets, for 199 drawn frames.
  void showAchievement(std::string message);
  void initAchievementsMessage();
  void renderAchievementMessage();

 private:
  Game& game_;
  const std::shared_ptr<World>& world_;
};

}  // namespace varnel
