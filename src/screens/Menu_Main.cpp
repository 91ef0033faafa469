#include "screens/Menu_Main.hpp"

#include <utility>

#include "quorant/Scene.hpp"

namespace varnel {

Menu_Main::Menu_Main(quorant::Ref<quorant::Scene> s) : scene(std::move(s)) {}

void Menu_Main::prepare() {}

void Menu_Main::run() {}

void Menu_Main::resize() {}

void Menu_Main::gotoAndStop(int32_t page) { currentFrame = page; }

}  // namespace varnel
