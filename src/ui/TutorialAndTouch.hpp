// The tutorial and touch controls' part of the world screen: the first-play tutorial's steps and
// timers with what the player has done of them, and the touch pad and buttons' layout and
// pressed flags.
//
// Owned by the world screen (`Game::tutorialTouch`), which forwards the methods it names to it.
// The movement and mining code set the done flags, the application's touch handlers the pressed
// ones.
#pragma once

#include <cstdint>

#include "quorant/Dyn.hpp"
#include "quorant/FieldList.hpp"
#include "quorant/Matrix4.hpp"
#include "quorant/Point.hpp"

namespace quorant {
class QuadPoolEntity;
}  // namespace quorant

namespace varnel {

class Game;

// The fields of the tutorial and the touch controls, reachable by name through the world screen.
#define VARNEL_TUTORIAL_TOUCH_FIELDS(X)                                      \
  /* The tutorial: its pool, the step shown and its way in and out. */       \
  X(quorant::Ref<quorant::QuadPoolEntity>, tutorialUIEntity)                 \
  X(int32_t, tutorialFrame, 0)                                               \
  X(int32_t, tutorialTimerIn, 0)                                             \
  X(int32_t, tutorialTimerOut, 0)                                            \
  /* What the player has done of it. */                                      \
  X(bool, hasMoved, false)                                                   \
  X(bool, hasJumped, false)                                                  \
  X(bool, hasMined, false)                                                   \
  /* The touch controls: their pool, the pad's piece placement, the size. */ \
  X(quorant::Ref<quorant::QuadPoolEntity>, touchControlsEntity)              \
  X(quorant::Matrix4, touchControlsMatrix)                                   \
  X(double, touchScale, 1.0)                                                 \
  /* The pad's centre and the three buttons' corners (scene pixels). */      \
  X(quorant::Point, touchPadPosition)                                        \
  X(quorant::Point, touchButtonPosition1)                                    \
  X(quorant::Point, touchButtonPosition2)                                    \
  X(quorant::Point, touchButtonPosition3)                                    \
  /* The pad's up, right, down and left pieces, and the three buttons. */    \
  X(bool, touchPad1Pressed, false)                                           \
  X(bool, touchPad2Pressed, false)                                           \
  X(bool, touchPad3Pressed, false)                                           \
  X(bool, touchPad4Pressed, false)                                           \
  X(bool, touchButtonPressed1, false)                                        \
  X(bool, touchButtonPressed2, false)                                        \
  X(bool, touchButtonPressed3, false)

class TutorialAndTouch {
 public:
  explicit TutorialAndTouch(Game& game);
  ~TutorialAndTouch();
  TutorialAndTouch(const TutorialAndTouch&) = delete;
  TutorialAndTouch& operator=(const TutorialAndTouch&) = delete;

  VARNEL_TUTORIAL_TOUCH_FIELDS(QUORANT_DECLARE_FIELD)

  // For now neither the tutorial nor the touch controls are drawn (TutorialAndTouch.cpp).
  void renderTutorial();
  void renderTouchControls();
  // Places the pad and the buttons for a game scene of this size: the scale is the width over
  // 552, the pad in the bottom-left corner, the buttons stacked in the bottom-right one.
  void layOutTouchControls(double width, double height);

 private:
  [[maybe_unused]] Game& game_;
};

}  // namespace varnel
