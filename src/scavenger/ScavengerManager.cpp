#include "scavenger/ScavengerManager.hpp"

#include "quorant/StaticReset.hpp"
#include "scavenger/Scavenger_CompleteLeaderboard.hpp"
#include "scavenger/Scavenger_Item.hpp"

namespace varnel {

std::string ScavengerManager::username;
std::string ScavengerManager::partyDeeplink;
std::vector<std::shared_ptr<Scavenger_CompleteLeaderboard>> ScavengerManager::completeLeaderboards;
std::vector<std::shared_ptr<Scavenger_Item>> ScavengerManager::items;

#if VARNEL_TEST_HOOKS
std::function<void(const quorant::Dyn&)> ScavengerManager::changeHandItemProbe;
std::function<void(bool)> ScavengerManager::closeSocketProbe;
std::function<void(double, double)> ScavengerManager::throwDirtBallProbe;
std::function<void(std::string_view)> ScavengerManager::sendChatProbe;
#endif

void ScavengerManager::closeSocket([[maybe_unused]] bool forget) {
#if VARNEL_TEST_HOOKS
  if (closeSocketProbe) closeSocketProbe(forget);
#endif
}

void ScavengerManager::packetToServer_changeHandItem([[maybe_unused]] const quorant::Dyn& item) {
#if VARNEL_TEST_HOOKS
  if (changeHandItemProbe) changeHandItemProbe(item);
#endif
}

void ScavengerManager::packetToServer_throwDirtBall([[maybe_unused]] double speed, [[maybe_unused]] double angle) {
#if VARNEL_TEST_HOOKS
  if (throwDirtBallProbe) throwDirtBallProbe(speed, angle);
#endif
}

void ScavengerManager::packetToServer_sendChat([[maybe_unused]] std::string_view text) {
#if VARNEL_TEST_HOOKS
  if (sendChatProbe) sendChatProbe(text);
#endif
}

void ScavengerManager::reset() {
  username.clear();
  partyDeeplink.clear();
  completeLeaderboards.clear();
  items.clear();
#if VARNEL_TEST_HOOKS
  changeHandItemProbe = nullptr;
  closeSocketProbe = nullptr;
  throwDirtBallProbe = nullptr;
  sendChatProbe = nullptr;
#endif
}
VARNEL_RESET_STATICS(ScavengerManager::reset);

}  // namespace varnel
