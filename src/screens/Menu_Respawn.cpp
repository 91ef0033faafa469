#include "screens/Menu_Respawn.hpp"

#include <utility>

#include "quorant/Scene.hpp"

namespace varnel {

Menu_Respawn::Menu_Respawn(quorant::Ref<quorant::Scene> s) : scene(std::move(s)) {}

void Menu_Respawn::run() {}

void Menu_Respawn::resize() {}

}  // namespace varnel
