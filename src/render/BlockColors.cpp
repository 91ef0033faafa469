// Particle colours of blocks.
#include "render/BlockColors.hpp"

#include "blockdata/BlockData.hpp"
#include "blockdata/Colors.hpp"
#include "quorant/Random.hpp"
#include "world/WorldAccess.hpp"

namespace varnel {

using quorant::Dyn;

namespace {
// Looks a name up in the shared colour table and keeps only its r, g and b; a name the table lacks
// gives white, so callers need no check of their own.
Dyn rgbOf(const Dyn& name) {
  Dyn c = Colors::colors.get(name.isString() ? name.asString() : name.toString());
  if (c.isNull()) return Dyn::array({Dyn(1), Dyn(1), Dyn(1)});
  return Dyn::array({c.get("r"), c.get("g"), c.get("b")});
}
}  // namespace

// The colour "state" is a marker, not a name: it sends the lookup on to the state stored at the
// cell.
Dyn block_colors::getBlockColor(const WorldAccess& access, int32_t x, int32_t y) {
  Dyn c = BlockData::get(access.getFG(x, y), BlockProp::COLOR);
  if (c.isNull()) return Dyn::array({Dyn(1), Dyn(1), Dyn(1)});
  if (c.asString() != "state") return rgbOf(c);
  Dyn state = access.getState(x, y);
  if (state.isNull()) return Dyn::array({Dyn(1), Dyn(1), Dyn(1)});
  // Three fresh draws on each call, so particles coloured by separate calls differ.
  if (state.isString() && state.asString() == "rainbow") {
    double r = quorant::Random::uniform();
    double g = quorant::Random::uniform();
    double b = quorant::Random::uniform();
    return Dyn::array({Dyn(r), Dyn(g), Dyn(b)});
  }
  return rgbOf(state);
}

}  // namespace varnel
