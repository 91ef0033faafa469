#include "render/Lighting.hpp"

namespace varnel {

Lighting::Lighting(Game& g) : game(g) {}

void Lighting::update() {}

void Lighting::resize() {}

void Lighting::removeLight(std::string_view) {}

}  // namespace varnel
