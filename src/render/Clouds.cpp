#include "render/Clouds.hpp"

namespace varnel {

Clouds::Clouds(Game& g, World& w) : game(g), world(w) {}

void Clouds::update() {}

}  // namespace varnel
