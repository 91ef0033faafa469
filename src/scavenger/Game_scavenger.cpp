// The world screen's side of a Scavenger Hunt game: the hunted items, its HUD, the start
// animation and countdown.
//
// For now no item is hunted, the HUD's pools stay empty and the start animation has no length:
// it ends on its first frame. The Scavenger Hunt game flow builds them.
#include "app/Game.hpp"
#include "render/QuadPoolEntity_MatrixState.hpp"

namespace varnel {

#if VARNEL_TEST_HOOKS
std::function<void(const quorant::Dyn&)> Game::scavengerItemProbe;
#endif

void Game::checkForScavengerItem([[maybe_unused]] const quorant::Dyn& item) {
#if VARNEL_TEST_HOOKS
  if (scavengerItemProbe) scavengerItemProbe(item);
#endif
}

void Game::initScavengerUI() {
  scavengerStartAnimationStartTime = wallClockMillis();
  scavengerStartAnimationEndTime = scavengerStartAnimationStartTime;
  scavengerStartAnimationEnded = false;
  scavengerItemsEntity = quorant::makeRef<QuadPoolEntity_MatrixState>();
}

void Game::renderScavengerIntroSequence() {
  if (wallClockMillis() >= scavengerStartAnimationEndTime.value_or(0)) scavengerStartAnimationEnded = true;
}

void Game::renderScavengerUI() {}

}  // namespace varnel
