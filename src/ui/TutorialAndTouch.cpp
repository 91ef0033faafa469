// The world screen's tutorial and touch controls, drawn over the world before and with the HUD.
//
// For now neither is drawn; only the touch controls' layout follows the scene's size.
#include "ui/TutorialAndTouch.hpp"

#include "quorant/QuadPoolEntity.hpp"

namespace varnel {

TutorialAndTouch::TutorialAndTouch(Game& game) : game_(game) {}

TutorialAndTouch::~TutorialAndTouch() = default;

void TutorialAndTouch::renderTutorial() {}

void TutorialAndTouch::renderTouchControls() {}

void TutorialAndTouch::layOutTouchControls(double width, double height) {
  touchScale = width / 552;
  touchPadPosition.set(touchScale * 50 + 10, (height - 10) - touchScale * 50);
  double buttonX = (width - 10) - touchScale * 100;
  double buttonStep = touchScale * 34 + 11;
  touchButtonPosition1.set(buttonX, height - buttonStep * 3);
  touchButtonPosition2.set(buttonX, height - buttonStep * 2);
  touchButtonPosition3.set(buttonX, height - buttonStep * 1);
}

}  // namespace varnel
