#include "scavenger/ScavengerManager.hpp"

namespace varnel {

std::string ScavengerManager::username;
std::string ScavengerManager::partyDeeplink;

void ScavengerManager::packetToServer_changeHandItem(const quorant::Dyn&) {}

void ScavengerManager::reset() {
  username.clear();
  partyDeeplink.clear();
}

}  // namespace varnel
