#include "quorant/screens/BaseScreen.hpp"

#include "quorant/Scene.hpp"

namespace quorant::screens {

BaseScreen::BaseScreen() = default;
BaseScreen::~BaseScreen() = default;

void BaseScreen::loadAssets() {}

void BaseScreen::initialize() {}

}  // namespace quorant::screens
