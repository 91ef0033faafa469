#include "console/Console.hpp"

#include <utility>

#include "quorant/Scene.hpp"

namespace varnel {

Console::Console(quorant::Ref<quorant::Scene> s, bool, int32_t l) : scene(std::move(s)), layer(l) {}

void Console::update(bool, bool) {}

void Console::renderHistory(const quorant::Point&, double, int32_t) {}

}  // namespace varnel
