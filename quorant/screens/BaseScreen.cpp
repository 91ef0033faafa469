/*
 * Supplies the defaults of a screen that loads nothing, draws nothing and finishes at its first
 * `run`.
 */
#include "quorant/screens/BaseScreen.hpp"

#include "quorant/Scene.hpp"

namespace quorant::screens {

BaseScreen::BaseScreen() = default;
BaseScreen::~BaseScreen() = default;

void BaseScreen::loadAssets() {}

bool BaseScreen::initialize() { return true; }

bool BaseScreen::run() { return true; }

}  // namespace quorant::screens
