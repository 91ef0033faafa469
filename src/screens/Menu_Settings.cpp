#include "screens/Menu_Settings.hpp"

#include <utility>

#include "quorant/Scene.hpp"

namespace varnel {

Menu_Settings::Menu_Settings(quorant::Ref<quorant::Scene> s) : scene(std::move(s)) {}

void Menu_Settings::run() {}

void Menu_Settings::resize() {}

}  // namespace varnel
