#include "screens/Menu_EnderCredits.hpp"

#include <utility>

#include "quorant/Scene.hpp"

namespace varnel {

Menu_EnderCredits::Menu_EnderCredits(quorant::Ref<quorant::Scene> s) : scene(std::move(s)) {}

void Menu_EnderCredits::run(uint32_t) {}

void Menu_EnderCredits::resize() {}

}  // namespace varnel
