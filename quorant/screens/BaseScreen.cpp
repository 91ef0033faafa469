#include "quorant/screens/BaseScreen.hpp"

namespace quorant::screens {

BaseScreen::~BaseScreen() = default;

void BaseScreen::loadAssets() {}

void BaseScreen::initialize() {}

}  // namespace quorant::screens
