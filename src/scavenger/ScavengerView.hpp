// The Scavenger Hunt view's part of the world screen: the hunt's display over a party game's
// world (the strip of items, the timer, the start sequence and its countdown, the winner's
// celebration), the scene the other players are drawn into, and the party's play in the world
// (the other members' figures, the reports of what the player picks up, the final items' icons;
// ScavengerView_play.cpp).
//
// Owned by the world screen (`Game::scavengerView`), which forwards the Scavenger Hunt methods it
// names to it. Whether the open world is a hunt at all is the screen's (`Game::isScavenger`); a
// hunt holds the world still until the start sequence has ended.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "quorant/Dyn.hpp"
#include "quorant/FieldList.hpp"

namespace quorant {
class QuadPoolEntity;
class Scene;
}  // namespace quorant

namespace varnel {

class EntityPool;
class Game;
class QuadPoolEntity_MatrixState;
class Scavenger_Member;

// A wall-clock time in milliseconds since 1970, none until it is set; by name it crosses as a date.
struct WallClockTime : std::optional<double> {
  using std::optional<double>::optional;
};

// The fields of the Scavenger Hunt view, reachable by name through the world screen.
#define VARNEL_SCAVENGER_VIEW_FIELDS(X)                                                          \
  /* The other players, drawn into a scene of their own over the world. */                       \
  X(std::shared_ptr<EntityPool>, scavengerPlayers)                                               \
  X(quorant::Ref<quorant::Scene>, scavengerPlayersScene)                                         \
  X(quorant::Ref<quorant::QuadPoolEntity>, scavengerPlayersEntity)                               \
  /* The display's pools and the hunted items. */                                                \
  X(quorant::Ref<quorant::QuadPoolEntity>, scavengerUIBackdropEntity)                            \
  X(quorant::Ref<quorant::QuadPoolEntity>, scavengerUIEntity)                                    \
  X(quorant::Ref<quorant::QuadPoolEntity>, scavengerUITopEntity)                                 \
  X(quorant::Ref<QuadPoolEntity_MatrixState>, scavengerItemsEntity)                              \
  X(quorant::Ref<QuadPoolEntity_MatrixState>, scavengerStartAnimationEntity)                     \
  /* The icons of the items shown so far (drawn Items), in the order of the game's list. */      \
  X(quorant::Dyn, scavengerItems, quorant::Dyn::array())                                         \
  /* The start sequence; wall-clock milliseconds since 1970, none until the display is built. */ \
  X(WallClockTime, scavengerStartAnimationStartTime)                                             \
  X(WallClockTime, scavengerStartAnimationEndTime)                                               \
  X(bool, scavengerStartAnimationEnded, false)                                                   \
  X(int32_t, scavengerIntroCountdownSeconds, 4)                                                  \
  X(int32_t, scavengerLastItemRevealed, -1)                                                      \
  X(bool, scavengerStartedEndSfx, false)                                                         \
  X(double, secondsSinceAnimationStart, 0.0)                                                     \
  X(double, secondsUntilAnimationEnd, 0.0)                                                       \
  X(double, secondsSinceEndOfAnimation, 0.0)                                                     \
  /* The winner's celebration. */                                                                \
  X(quorant::Ref<quorant::QuadPoolEntity>, scavengerWinTopTextBackdropEntity)                    \
  X(quorant::Ref<quorant::QuadPoolEntity>, scavengerWinPlayerEntity)                             \
  X(int32_t, scavengerSequenceFireworksSecond, 0)                                                \
  X(int32_t, scavengerSequenceFireworksSecondOffset, 0)

class ScavengerView {
 public:
  explicit ScavengerView(Game& game);
  ~ScavengerView();
  ScavengerView(const ScavengerView&) = delete;
  ScavengerView& operator=(const ScavengerView&) = delete;

  VARNEL_SCAVENGER_VIEW_FIELDS(QUORANT_DECLARE_FIELD)

  // --- the party in the world (ScavengerView_play.cpp) ---
  // The figure of another member (none for the player's own), kept in the member's `entity`.
  void addScavengerMob(Scavenger_Member& member);
  // In a hunt, tells the server of an item that entered the inventory (it decides what is a find).
  void checkForScavengerItem(const quorant::Dyn& item);
  // An icon for each item of the game's list past those shown; a secret (null) one gets none.
  void revealFinalItems();

  // For now the display's pools stay empty and the start sequence has no length: it ends on
  // its first frame (ScavengerView.cpp).
  void initScavengerUI();
  void renderScavengerIntroSequence();
  void renderScavengerUI();
  // The start of a hunt's frame: the display built on the first one, then the start sequence,
  // or for half a second after it the "GO!".
  void runStart();
  // The other players' scene drawn over the world, once it exists.
  void renderPlayers();

 private:
  // The "GO!" that closes the start sequence, growing in and wobbling.
  void renderScavengerGo();

  Game& game_;
};

}  // namespace varnel
