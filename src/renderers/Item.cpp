/*
 * Keeps one item value and its picture in a shared quad pool in step. A new value is cloned,
 * checked for enchantments and then rendered; rendering makes the renderer on first need, lets it
 * update its quads and lays or removes the glint. The place is held both here and in the renderer,
 * and the setters redraw only when the renderer's differs. Without a pool nothing is drawn and
 * only the value and place are kept.
 */
#include "renderers/Item.hpp"

#include <cmath>
#include <vector>

#include "blockdata/BlockData.hpp"
#include "blockdata/BlockTraits.hpp"
#include "items/Enchantments.hpp"
#include "items/ItemView.hpp"
#include "quorant/Helpers.hpp"
#include "quorant/Quorant.hpp"
#include "renderers/Q_Base.hpp"
#include "renderers/Textures.hpp"
#include "world/FrameRate.hpp"
#include "world/WorldAccess.hpp"

namespace varnel {

using quorant::Dyn;

Item::Item(quorant::Ref<quorant::QuadPoolEntity> pool, double px, double py, WorldAccess* worldAccess, const Dyn& value)
    : entity(std::move(pool)), access(worldAccess) {
  // No renderer yet: the setters only store the place.
  set_x(px);
  set_y(py);
  // Needs the place stored first: this call already draws, and renderInit builds the renderer at x
  // and y.
  set_item(value);
  setIsEnchanted();
}

// [SECTION] the item value

std::string Item::get_type() const { return ItemView(item).type(); }
int32_t Item::get_count() const { return ItemView(item).count(); }
int32_t Item::get_damage() const { return ItemView(item).damage(); }

Dyn Item::get_extras() {
  Dyn extras = ItemView(item).extras();
  // Writes to the kept copy even on a read, so that changes made through the returned record reach
  // the item.
  if (!extras.isKeyed()) {
    extras = Dyn::record();
    ItemView(item).setExtras(extras);
  }
  return extras;
}

bool Item::get_isTool() const { return BlockTraits::isTrue(get_type(), BlockProp::TOOL); }

Dyn Item::getBlockData(std::string_view property) const { return BlockData::get(get_type(), property); }

int64_t Item::getTick() const {
  if (access) return access->get_tick();
  return quorant::Quorant::instance ? static_cast<int64_t>(quorant::Quorant::instance->tick) : 0;
}

const Dyn& Item::set_item(const Dyn& value) {
  Dyn given = value;
  if (given.isNull() || ItemView(given).typeValue().isNull()) given = ItemView::emptyItem();
  // Another kind is another renderer class: the old picture goes first.
  if (!item.isNull() && !looselyEqual(ItemView(item).typeValue(), ItemView(given).typeValue())) {
    if (renderer) renderer->destroy();
    // Given up with the old picture, so that the next render looks for a glint quad behind the new
    // renderer's quads.
    removeGlint();
    renderer = nullptr;
  }
  item = quorant::Helpers::clone(given);
  // Must precede render, which lays or removes the glint by this flag.
  setIsEnchanted();
  render();
  return item;
}

void Item::setIsEnchanted() {
  isEnchanted = false;
  Dyn extras = get_extras();
  for (const std::string& key : extras.keys()) {
    if (enchantments::names().has(key)) {
      isEnchanted = true;
      return;
    }
  }
}

// [SECTION] place

double Item::set_x(double v) {
  if (v != x) x = v;
  if (renderer && renderer->get_x() != v) {
    renderer->set_x(v);
    render();
  }
  return v;
}

double Item::set_y(double v) {
  if (v != y) y = v;
  if (renderer && renderer->get_y() != v) {
    renderer->set_y(v);
    render();
  }
  return v;
}

void Item::setPosition(double px, double py, bool redraw) {
  if (renderer && (renderer->get_x() != px || renderer->get_y() != py)) {
    // The renderer moves before the setters run: they then find it in place and store x and y
    // without a redraw each, leaving one for both axes.
    renderer->set_x(px);
    renderer->set_y(py);
    set_x(px);
    set_y(py);
    if (redraw) render();
    return;
  }
  set_x(px);
  set_y(py);
}

// [SECTION] drawing

void Item::renderInit(const quorant::Ref<quorant::QuadPoolEntity>& pool, double px, double py) {
  quorant::Ref<Q_Base> made = Q_Base::create(BlockData::getItemRenderer(get_type()));
  made->construct(pool, px, py);
  made->access = access;
  made->fromItem(item);
  renderer = made;
}

double Item::glintStart(int64_t tick, double fps) {
  // At 60 fps the period is 31200 / 25 = 1248 ticks, so tick 1560 gives 1.25 and a start of 0.25.
  const double period = static_cast<int32_t>(fps * GLINT_PERIOD_TWENTY_FIFTHS) / 25.0;
  const double u0 = static_cast<double>(tick) / period;
  return u0 - std::floor(u0);
}

void Item::render() {
  if (!entity) return;
  if (renderer) {
    renderer->fromItem(item);
  } else {
    renderInit(entity, x, y);
  }
  renderer->update();
  if (!isEnchanted) {
    removeGlint();
    return;
  }
  // -1 means no quad is held; a held one is reused by later renders without a new search.
  if (enchantmentGlintQuad == -1) {
    // After the item's own quads, so that it draws over them.
    const int32_t start = renderer->quadPositions.empty() ? 1 : renderer->quadPositions.back() + 1;
    enchantmentGlintQuad = entity->nearestConsecutiveEmpty(1, start);
    enchantmentGlintTexture = Textures::getTexture("enchantment_glint");
  }
  const double u0 = glintStart(getTick(), FrameRate::get());
  const double u1 = u0 + GLINT_WINDOW;
  // Rewritten in place (drawing runs on the main thread only): an item drawn every frame, a drop
  // or a held item, allocates nothing here.
  static std::vector<double> uvs(12);
  // Two triangles, six corners as u, v pairs. The right edge may pass 1: a start of 0.95 ends near
  // 1.093.
  uvs.assign({u0, 0, u0, 1, u1, 0, u1, 0, u0, 1, u1, 1});
  const quorant::Rectangle& clip = enchantmentGlintTexture;
  entity->updateQuad(enchantmentGlintQuad, quorant::Vector3(x, y, 0), quorant::Point(clip.x, clip.y),
                     quorant::Point(clip.get_width(), clip.get_height()), quorant::Point(1, 1), nullptr, &uvs, nullptr);
}

void Item::removeGlint() {
  if (enchantmentGlintQuad == -1) return;
  if (entity) entity->removeQuad(enchantmentGlintQuad);
  // Makes a second call harmless and lets a later render claim a fresh quad.
  enchantmentGlintQuad = -1;
}

void Item::destroy() {
  if (renderer) renderer->destroy();
  removeGlint();
}

}  // namespace varnel
