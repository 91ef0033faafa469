#include "scavenger/ScavengerManager.hpp"

namespace varnel {

std::string ScavengerManager::username;

void ScavengerManager::reset() { username.clear(); }

}  // namespace varnel
