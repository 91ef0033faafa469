#include "scavenger/ScavengerManager.hpp"

#include "quorant/StaticReset.hpp"

namespace varnel {

std::string ScavengerManager::username;
std::string ScavengerManager::partyDeeplink;

void ScavengerManager::packetToServer_changeHandItem(const quorant::Dyn&) {}

void ScavengerManager::reset() {
  username.clear();
  partyDeeplink.clear();
}
VARNEL_RESET_STATICS(ScavengerManager::reset);

}  // namespace varnel
