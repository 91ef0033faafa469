#include "scavenger/ScavengerManager.hpp"

#include "quorant/StaticReset.hpp"

namespace varnel {

std::string ScavengerManager::username;
std::string ScavengerManager::partyDeeplink;

#if VARNEL_TEST_HOOKS
std::function<void(const quorant::Dyn&)> ScavengerManager::changeHandItemProbe;
#endif

void ScavengerManager::packetToServer_changeHandItem([[maybe_unused]] const quorant::Dyn& item) {
#if VARNEL_TEST_HOOKS
  if (changeHandItemProbe) changeHandItemProbe(item);
#endif
}

void ScavengerManager::reset() {
  username.clear();
  partyDeeplink.clear();
#if VARNEL_TEST_HOOKS
  changeHandItemProbe = nullptr;
#endif
}
VARNEL_RESET_STATICS(ScavengerManager::reset);

}  // namespace varnel
