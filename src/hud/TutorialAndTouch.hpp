// The tutorial and touch controls' part of the world screen: the first-play tutorial's steps and
// timers with what the player has done of them, and the touch pad and buttons' layout and
// pressed flags.
//
// Owned by the world screen (`Game::tutorialTouch`), which forwards the methods it names to it.
// The mining code sets the mined flag and the application's touch handlers the pressed ones; the
// player's movement records whether the player has walked and jumped (its hasMoved, hasJumped).
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "quorant/Dyn.hpp"
#include "quorant/FieldList.hpp"
#include "quorant/Matrix4.hpp"
#include "quorant/Point.hpp"

namespace quorant {
class QuadPoolEntity;
}  // namespace quorant

namespace varnel {

class GameShared;

// The fields of the tutorial and the touch controls, reachable by name through the world screen.
#define VARNEL_TUTORIAL_TOUCH_FIELDS(X)                                      \
  /* The tutorial: its pool, the step shown and its way in and out. */       \
  X(quorant::Ref<quorant::QuadPoolEntity>, tutorialUIEntity)                 \
  X(int32_t, tutorialFrame, 0)                                               \
  X(int32_t, tutorialTimerIn, 0)                                             \
  X(int32_t, tutorialTimerOut, 0)                                            \
  /* What the player has done of it (walked and jumped: the movement's). */  \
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
  // The tutorial waits while a Scavenger Hunt game's start animation runs: `huntIntroEnded`
  // says whether it has ended (asked only while the screen runs, never here).
  TutorialAndTouch(GameShared& game, std::function<bool()> huntIntroEnded);
  ~TutorialAndTouch();
  TutorialAndTouch(const TutorialAndTouch&) = delete;
  TutorialAndTouch& operator=(const TutorialAndTouch&) = delete;

  VARNEL_TUTORIAL_TOUCH_FIELDS(QUORANT_DECLARE_FIELD)

  // The tutorial of one frame, drawn or not: it waits five unpaused seconds after the world
  // opens, then shows the movement step and the mining step that the player still needs, each
  // until its task is done, and records itself completed in the settings (saved) once nothing is
  // left to show. Completed settings draw nothing; settings reset while the world is open start
  // it again from what this world's player has done.
  void renderTutorial();
  // The pad's four pieces and the three buttons, lit while pressed: the pool's quads 0 to 6,
  // rewritten in place every frame, and the buttons' labels.
  void renderTouchControls();
  // Places the pad and the buttons for a game scene of this size: the scale is the width over
  // 552, the pad in the bottom-left corner, the buttons stacked in the bottom-right one.
  void layOutTouchControls(double width, double height);

 private:
  // A picture of the interface sheet: its top-left corner and size in sheet pixels.
  struct SheetIcon {
    double x, y, width, height;
  };

  // One drawn element of a step: how far it sits below its resting place, in tenths of its
  // 10-pixel drop (0 at rest, 1 gone), from its entry and exit delays in half seconds.
  double elementOffset(double entryDelay, double exitDelay) const;
  // A sheet icon drawn twice its size with its top-left corner at (x, y), at opacity 1 - o.
  void drawIcon(const SheetIcon& source, double x, double y, double o, bool mirrored = false);
  // A text centred on x with its shadow two pixels lower, at opacity 1 - o.
  void drawText(std::string_view id, std::string_view shadowId, std::string_view text, double x, double y, double o);
  void drawMovementStep();
  void drawMiningStep();
  // The timers of the waiting and of a step count the frames the world plays.
  void advanceTutorialTimer();
  // The step's task done and shown long enough: its exit runs, paused or not. True once the
  // exit is over (the timers are then back at 0).
  bool stepExitEnded(bool taskDone);
  // Whether the mining step is still to show: not mined yet, in survival or creative.
  bool miningStepOpen() const;
  void finishTutorial();

  GameShared& game_;
  std::function<bool()> huntIntroEnded_;
  // The pad pieces' corners, reused from frame to frame.
  std::vector<double> padCorners_;
};

}  // namespace varnel
