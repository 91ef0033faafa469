/*
 * Gives Q_WornPiece its table of head kinds, each with a quad count and a transform onto the head,
 * and hooks into its update. Most kinds are drawn by their item renderer, with the hooks adjusting
 * the pumpkin before it writes and the dragon head after. The shades have no item renderer, so
 * drawOwn writes their quad.
 */
#include "renderers/armor/Q_Helmet.hpp"

#include <stdexcept>

#include "items/ExtrasCompare.hpp"
#include "items/ItemView.hpp"
#include "quorant/Mathz.hpp"
#include "renderers/blocks/Q_MobHead.hpp"
#include "renderers/blocks/Q_Pumpkin.hpp"
#include "renderers/StateValues.hpp"
#include "renderers/Textures.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_Helmet, "renderers.armor.Q_Helmet");

namespace q_helmet_detail {

constexpr double HELMET_PI = 3.141592653589793;

// Centring comes first so that the scales and rotations chained after it act about the quad's
// middle, not its corner.
quorant::Matrix4 centred() { return quorant::Matrix4().translate(-0.5, -0.5); }
// The caps sit a quarter of the head lower than its centre.
quorant::Matrix4 cap() { return centred().translate(0, 0.25); }

}  // namespace q_helmet_detail

Q_Helmet::Q_Helmet() : Q_WornPiece(classInfo()) {
  using namespace q_helmet_detail;
  // Steps apply from left to right. For the shades, corner (0, 0) moves to (-0.5, -0.5), is
  // mirrored and scaled to (0.425, -0.425), and ends at (0.26875, 0.2625).
  frames = {
      {"LeatherCap", 2, true, cap(), ""},
      {"IronCap", 1, true, cap(), ""},
      {"DiamondCap", 1, true, cap(), ""},
      {"pk", 2, true, cap(), ""},
      {"jl", 1, true, centred().scale(-1, 1).translate(0, 0.25), ""},
      {"GoldCap", 1, true, cap(), ""},
      {"DragonCap", 1, true, cap(), ""},
      {"SnowCap", 1, true, centred().rotate2D(-0.08 * HELMET_PI).translate(0.125, -0.375), ""},
      {"AfroCap", 1, true, centred().scale2D(1.517).translate(0, 0.125), ""},
      {"PartyCap", 1, true, centred().scale2D(1.15).rotate2D(-HELMET_PI / 12).translate(0.1875, -0.3125), ""},
      {"ShadesCap", 1, false, centred().scale(-0.85, 0.85).translate(-0.15625, 0.6875), "shades[armor]"},
      // Three quads, the dragon head's count; the other heads use one of them.
      {"mh", 3, true, centred().scale2D(1.452).translate(-0.0625, 0.15625), ""},
      {"MustacheCap", 1, true, centred().scale2D(1.12).translate(-0.125, 0.5625), ""},
  };
}

Q_Helmet::Q_Helmet(quorant::Ref<quorant::QuadPoolEntity> pool) : Q_Helmet() { construct(std::move(pool), 0, 0); }

// Mob heads share the key "mh" and differ by the type in their extras, so swapping one head for
// another compares unequal and rebuilds the piece.
bool Q_Helmet::sameContents(const quorant::Dyn& item) const {
  return deepCompare(ItemView(item).extras(), ItemView(itemData).extras());
}

// Set ahead of every update because a rebuild makes a new item renderer, which would not carry the
// state over.
void Q_Helmet::beforeItemUpdate() {
  const Frame* shown = shownFrame();
  if (!shown || shown->key != "pk") return;
  auto* pumpkin = dynamic_cast<Q_Pumpkin*>(itemRenderer.get());
  if (!pumpkin) throw std::logic_error("A worn pumpkin is drawn by a pumpkin renderer");
  pumpkin->state = 2;
}

// Runs before Q_WornPiece::update resets the pool's matrix, so the jaw is still placed by the
// head's transform.
void Q_Helmet::afterItemUpdate() {
  const Frame* shown = shownFrame();
  if (!shown || shown->key != "mh") return;
  const quorant::Dyn extras = state_values::extrasRecord(itemData);
  if (extras.isNull() || state_values::text(extras.get(ItemExtra::TYPE)) != "enderdragon") return;
  auto* head = dynamic_cast<Q_MobHead*>(itemRenderer.get());
  if (!head) throw std::logic_error("A worn dragon head is drawn by a mob head renderer");
  head->updateMouth(dragonHeadAnimationCache / 50);
}

void Q_Helmet::drawOwn(const Frame& frame) {
  if (frame.key != "ShadesCap" || !reserveQuads(1)) return;
  const quorant::Rectangle& clip = Textures::getTexture(frame.texture);
  // Hiding keeps the quad and zeroes its alpha: a white parentColor gives 1, 1, 1, 0 at each of
  // the six corners.
  const quorant::QuadPoolEntity::AttribValues color{
      {"color", quorant::Mathz::repeatArray(shownColor(hide), 6, false)}};
  entity->updateQuad(quadPositions[0], destination, quorant::Point(clip.x, clip.y),
                     quorant::Point(clip.get_width(), clip.get_height()), quorant::Point(1, 1), nullptr, nullptr,
                     &color);
}

}  // namespace varnel
