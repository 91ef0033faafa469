#include "render/Lighting.hpp"

namespace varnel {

Lighting::Lighting(Game& g) : game(g) {}

void Lighting::update() {}

void Lighting::resize() {}

}  // namespace varnel
