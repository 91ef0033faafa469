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
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quorant/Dyn.hpp"
#include "quorant/FieldList.hpp"

namespace quorant {
class Entity;
class QuadPoolEntity;
class Scene;
}  // namespace quorant

namespace varnel {

class EntityPool;
class Entity_Mob_Scavenger;
class GameShared;
class Item;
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
  X(quorant::Ref<quorant::Entity>, scavengerPlayersEntity)                                       \
  /* The display's pools and the hunted items. */                                                \
  X(quorant::Ref<quorant::QuadPoolEntity>, scavengerUIBackdropEntity)                            \
  X(quorant::Ref<quorant::QuadPoolEntity>, scavengerUIEntity)                                    \
  X(quorant::Ref<quorant::QuadPoolEntity>, scavengerUITopEntity)                                 \
  X(quorant::Ref<QuadPoolEntity_MatrixState>, scavengerItemsEntity)                              \
  X(quorant::Ref<QuadPoolEntity_MatrixState>, scavengerStartAnimationEntity)                     \
  /* The icons of the items shown so far (drawn Items), in the order of the game's list. */      \
  X(std::vector<quorant::Ref<Item>>, scavengerItems)                                             \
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
  explicit ScavengerView(GameShared& game);
  ~ScavengerView();
  ScavengerView(const ScavengerView&) = delete;
  ScavengerView& operator=(const ScavengerView&) = delete;

  VARNEL_SCAVENGER_VIEW_FIELDS(QUORANT_DECLARE_FIELD)

  // --- the party in the world (ScavengerView_play.cpp) ---
  // The figure of another member (none for the player's own), kept in the member's `entity`;
  // a figure the member had is destroyed first.
  void addScavengerMob(Scavenger_Member& member);
  // In a hunt, tells the server of an item that entered the inventory (it decides what is a find).
  void checkForScavengerItem(const quorant::Dyn& item);
  // An icon for each item of the game's list past those shown; a secret (null) one gets none.
  void revealFinalItems();

  // --- the display's objects and the items' places (ScavengerView.cpp) ---
  // Builds the display for this screen: the start sequence's times, the other players' batch
  // and scene, their figures, the five pools and one icon per known item. Once per screen.
  void initScavengerUI();
  // The size of item i's icon this frame (1: the 28-pixel slot).
  double getScavengerItemScale(int32_t index);
  // The x (horizontal) or y of the centre of item i's icon this frame; `t` is the seconds since
  // the player found it (0: not found). During the start sequence it may play the item's
  // reveal sound (once per item, each higher than the one before).
  double getScavengerItemPosition(int32_t index, bool horizontal, double t = 0);
  // The start of a hunt's frame: the display built on the first one, then the start sequence,
  // or for half a second after it the "GO!".
  void runStart();
  // The other players' scene drawn over the world, once it exists; it follows the screen's size.
  void renderPlayers();

  // --- the start sequence (ScavengerView_intro.cpp) ---
  // One frame of it: its two clocks, the dimming, the board, the headers and the countdown with
  // its sounds; it ends on the first frame at or past its end time.
  void renderScavengerIntroSequence();

  // --- the display's frame (ScavengerView_frame.cpp) ---
  // The strip, the items with their finds and tooltips, the other players' figures run, the
  // heartbeat, the timer and labels, the leaderboard and, once every item is found, the
  // celebration. Nothing at all without the player's own member.
  void renderScavengerUI();

  // --- the winner's celebration (ScavengerView_win.cpp) ---
  // Frame t (seconds) of a celebration `duration` seconds long; from t = duration on nothing.
  void renderScavengerWinSequence(double t, double duration);

 private:
  // The "GO!" that closes the start sequence, growing in and wobbling.
  void renderScavengerGo();
  // The frame's parts (ScavengerView_frame.cpp).
  void renderItemRow(double now);
  void sendHeartbeat();
  void renderTimer(double now, double slide);
  // The players by rank at the right, slid out by `offset` pixels (ScavengerView_leaderboard.cpp).
  void renderLeaderboard(double offset, double now);
  // The side tooltip's list of a member's finds: one list object per member, made anew only when
  // the member's finds change, so the tooltip lays out its icons once.
  const quorant::Dyn& foundMarkers(const Scavenger_Member& member);

  GameShared& game_;
  // Every figure made for this screen: when the screen goes, no member keeps one (its pool and
  // screen go with it) and no figure keeps its member.
  std::vector<quorant::Ref<Entity_Mob_Scavenger>> figures_;
  struct Markers {
    size_t finds = 0;
    const void* list = nullptr;
    quorant::Dyn value;
  };
  std::map<std::string, Markers> markers_;
};

}  // namespace varnel
