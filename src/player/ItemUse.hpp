// The player's timed use of a held item: eating and drinking, drawing a bow and charging a
// throw, from the press that starts it to the use or the let-go that ends it, and where the
// readied bow or throwable is drawn meanwhile.
//
// Owned by the world screen (`Game::itemUse`), which forwards the use methods it names to it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "quorant/Dyn.hpp"
#include "quorant/FieldList.hpp"

namespace varnel {

class GameShared;

// The fields of the item use, reachable by name through the world screen.
#define VARNEL_ITEM_USE_FIELDS(X)                                                         \
  /* Frames left of the use in progress (-1: none), and the slot and kind it began on. */ \
  X(int32_t, itemUseAnimationTimer, -1)                                                   \
  X(int32_t, itemUseAnimationSelectedItem, -1)                                            \
  X(std::string, itemUseAnimationSelectedItemType)                                        \
  X(bool, eatingAnimation, false)                                                         \
  X(bool, bowAnimation, false)                                                            \
  /* The readied bow's or throwable's frame, and where it is drawn (world units). */      \
  X(std::string, bowDrawbackFrame, "1")                                                   \
  X(double, bowDrawbackX, 0.0)                                                            \
  X(double, bowDrawbackY, 0.0)

class ItemUse {
 public:
  explicit ItemUse(GameShared& game) : game_(game) {}

  VARNEL_ITEM_USE_FIELDS(QUORANT_DECLARE_FIELD)

  // Whether the player can eat a food now: not asleep, and hungry, hurt while the food heals, or
  // the food gives effects (ItemUse.cpp).
  bool canEatFood(std::string_view type);
  // Starts a use of the held item that lasts `timer` frames.
  void startUseItem(int32_t timer = 0);
  // The per-frame step of a use in progress: it ends when the slot, the kind or the held button
  // changes, and uses the item when the timer runs out.
  void stepUseItem();
  // The use itself: a charge is let go (ItemUse_shots.cpp), a food eaten, a potion or milk drunk.
  void useItem();
  // Takes one item of a slot (none or -1: the selected one) outside creative mode and drops what
  // held it (a bowl after a soup, an empty bottle after a juice) at the player.
  void useUpItem(std::optional<int32_t> slot = std::nullopt);
  // Ends the use; a charge let go fires with the charge reached.
  void resetUseItem();
  // The readied bow's or throwable's frame and place at the charge reached (ItemUse_shots.cpp).
  void useItemAnimation();
  // The chewing or drinking sounds and the crumbs of a use in progress, once a frame in the
  // player's drawing.
  void runEatingEffects();

  // Launch speed of a charged throw: 3 let go at once, 11.5 at full charge.
  static double throwPower(double remaining, double timerToUse);
  // Whether the held food goes to the wolf in front of the player instead of being eaten: the
  // kind has `dog`, and the wolf is tamed and hurt. Feeding heals 5, up to 20.
  static bool feedsWolf(std::string_view foodType, bool wolfTamed, double wolfHealth);
  static double fedWolfHealth(double wolfHealth);

  // The kinds whose use is a charge that is let go, shot or thrown; a splash potion among them.
  static bool isCharged(const quorant::Dyn& item);
  static bool isSplashPotion(const quorant::Dyn& item);
  // A potion's own effects, else its kind's in the potion table, else an empty list.
  static quorant::Dyn potionEffects(const quorant::Dyn& potion, const quorant::Dyn& potionData);

 private:
  // Lets a charge go: shoots the bow, throws the splash potion or the held throwable.
  void release(const quorant::Dyn& held);

  GameShared& game_;
};

}  // namespace varnel
