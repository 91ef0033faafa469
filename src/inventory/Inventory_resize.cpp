// Placing the inventory screen on the scene: every picture by one table of rows around the
// anchor (scene width / 2, scene height / 2 - 7), the slots by their positions, the chat bar,
// and the backdrop: a blue tint over the whole scene and the framed panel behind a frame.
#include <cmath>
#include <string_view>
#include <vector>

#include "contract/GameShared.hpp"
#include "inventory/Inventory.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Image.hpp"
#include "quorant/Matrix4.hpp"
#include "quorant/Point.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Vector3.hpp"

namespace varnel {

namespace inventory_resize_detail {

// How a row moves its picture before the scale: not at all, by half of an image (an image
// entity is centred on its origin), by a fixed amount, or by half the height on both axes (the
// left square of an image).
enum class PreMove { NONE, HALF_IMAGE, FIXED, HALF_HEIGHT_SQUARE };
// What a row is placed against: the anchor, the scene's centre (stretched over the scene), or
// the chat line's corner (30, height - 98).
enum class Anchor { PANEL, SCENE, CHAT };

struct Placement {
  const char* field;
  quorant::Matrix4* (*transform)(Inventory&);
  PreMove pre;
  const char* image;  // of HALF_IMAGE and HALF_HEIGHT_SQUARE
  double preX, preY;  // of FIXED
  double scale;
  double dx, dy;
  Anchor anchor;
};

#define VARNEL_PLACE(name) #name, [](Inventory& i) -> quorant::Matrix4* { return i.name ? &i.name->transform : nullptr; }

// In the order of the walk; a null field is skipped.
const Placement PLACEMENTS[] = {
    {VARNEL_PLACE(backgroundEntity), PreMove::NONE, nullptr, 0, 0, 1, 0, 0, Anchor::PANEL},
    {VARNEL_PLACE(inventoryEntity), PreMove::HALF_IMAGE, "inventory", 0, 0, 1.7005, -154, -29, Anchor::PANEL},
    {VARNEL_PLACE(inventoryArmorEntity), PreMove::NONE, nullptr, 0, 0, 1.633, -140, -118, Anchor::PANEL},
    {VARNEL_PLACE(inventoryCraftingEntity), PreMove::HALF_IMAGE, "inventory_crafting", 0, 0, 1.718, 9, -130,
     Anchor::PANEL},
    {VARNEL_PLACE(inventoryCraftingTableEntity), PreMove::HALF_IMAGE, "inventory_craftingtable", 0, 0, 1.711, -53,
     -152, Anchor::PANEL},
    {VARNEL_PLACE(inventoryFurnaceEntity), PreMove::FIXED, nullptr, 31, 31, 1.718, -52, -149, Anchor::PANEL},
    {VARNEL_PLACE(inventoryFurnaceBarsEntity), PreMove::NONE, nullptr, 0, 0, 1.711, -52, -149, Anchor::PANEL},
    {VARNEL_PLACE(inventoryChestEntity), PreMove::HALF_IMAGE, "inventory_chest", 0, 0, 1.711, -154, -155,
     Anchor::PANEL},
    {VARNEL_PLACE(inventoryJBackgroundEntity), PreMove::NONE, nullptr, 0, 0, 1, 0, 0, Anchor::SCENE},
    {VARNEL_PLACE(inventorySignEntity), PreMove::NONE, nullptr, 0, 0, 1, 0, -32, Anchor::PANEL},
    {VARNEL_PLACE(inventorySignTextBackground), PreMove::NONE, nullptr, 0, 0, 2, 0, -63, Anchor::PANEL},
    {VARNEL_PLACE(inventorySignInput), PreMove::NONE, nullptr, 0, 0, 2, -63, -64, Anchor::PANEL},
    {VARNEL_PLACE(inventoryCreativeEntity), PreMove::NONE, nullptr, 0, 0, 1, 0, 0, Anchor::PANEL},
    {VARNEL_PLACE(inventoryCreativeItemsEntity), PreMove::NONE, nullptr, 0, 0, 17.5067175, 0, 0, Anchor::PANEL},
    {VARNEL_PLACE(inventoryCreativeSearchEntity), PreMove::NONE, nullptr, 0, 0, 1, 0, 0, Anchor::PANEL},
    {VARNEL_PLACE(inventoryCreativeSearchInput), PreMove::NONE, nullptr, 0, 0, 2, -44, -130, Anchor::PANEL},
    {VARNEL_PLACE(inventoryEnchantmentButtonEntity), PreMove::NONE, nullptr, 0, 0, 1, 0, 0, Anchor::PANEL},
    {VARNEL_PLACE(inventoryDispenserEntity), PreMove::HALF_HEIGHT_SQUARE, "inventory_craftingtable", 0, 0, 1.711,
     -53, -152, Anchor::PANEL},
    {VARNEL_PLACE(inventoryCommandsInput), PreMove::NONE, nullptr, 0, 0, 1, 0, 0, Anchor::CHAT},
    {VARNEL_PLACE(inventoryAnvilEntity), PreMove::NONE, nullptr, 0, 0, 1, 0, 0, Anchor::PANEL},
    {VARNEL_PLACE(inventoryAnvilInput), PreMove::NONE, nullptr, 0, 0, 2, -86, -145, Anchor::PANEL},
    {VARNEL_PLACE(inventoryBrewingEntity), PreMove::NONE, nullptr, 0, 0, 1, 0, 0, Anchor::PANEL},
    {VARNEL_PLACE(inventoryBrewingItemsEntity), PreMove::NONE, nullptr, 0, 0, 1, 0, 0, Anchor::PANEL},
    {VARNEL_PLACE(inventoryBrewingIconsEntity), PreMove::NONE, nullptr, 0, 0, 1, 0, 0, Anchor::PANEL},
    {VARNEL_PLACE(inventoryTrashEntity), PreMove::HALF_IMAGE, "inventory_single", 0, 0, 1.65, 170, 114,
     Anchor::PANEL},
    {VARNEL_PLACE(inventoryTrashIcon), PreMove::HALF_IMAGE, "trash_bin", 0, 0, 1, 180, 120, Anchor::PANEL},
    // The enchanting table's panel and slot frame and the anvil's slot frames follow the anchor
    // too, so that a resize never leaves them behind.
    {VARNEL_PLACE(inventoryEnchantmentEntity), PreMove::HALF_IMAGE, "inventory_enchanting", 0, 0, 1.537094, -153,
     -152, Anchor::PANEL},
    {VARNEL_PLACE(inventoryEnchantmentItemEntity), PreMove::HALF_IMAGE, "inventory_single", 0, 0, 1.65, -126, -100,
     Anchor::PANEL},
    {VARNEL_PLACE(inventoryAnvilItemsEntity), PreMove::NONE, nullptr, 0, 0, 1, 0, 0, Anchor::PANEL},
};

#undef VARNEL_PLACE

void apply(const Placement& row, quorant::Matrix4& m, double width, double height) {
  m.reset();
  auto image = [&] { return quorant::AssetManager::getImage(row.image); };
  switch (row.pre) {
    case PreMove::NONE:
      break;
    case PreMove::HALF_IMAGE:
      if (auto img = image()) m.translate(img->width / 2.0, img->height / 2.0);
      break;
    case PreMove::FIXED:
      m.translate(row.preX, row.preY);
      break;
    case PreMove::HALF_HEIGHT_SQUARE:
      if (auto img = image()) m.translate(img->height / 2.0, img->height / 2.0);
      break;
  }
  switch (row.anchor) {
    case Anchor::PANEL:
      if (row.scale != 1) m.scale2D(row.scale);
      m.translate(width * 0.5, height * 0.5 - 7).translate(row.dx, row.dy);
      break;
    case Anchor::SCENE:
      m.scale(width, height, 1).translate(width * 0.5, height * 0.5);
      break;
    case Anchor::CHAT:
      m.translate(30, static_cast<double>(static_cast<int32_t>(height) - 98));
      break;
  }
}

}  // namespace inventory_resize_detail

void Inventory::place(std::string_view field) {
  using namespace inventory_resize_detail;
  // Without a scene there is nothing to place against yet; the resize that follows a scene
  // places every picture.
  if (!game.scene) return;
  for (const Placement& row : PLACEMENTS)
    if (row.field == field)
      if (quorant::Matrix4* m = row.transform(*this))
        apply(row, *m, game.scene->get_width(), game.scene->get_height());
}

void Inventory::resize() {
  using namespace inventory_resize_detail;
  if (!game.scene) return;
  const double width = game.scene->get_width(), height = game.scene->get_height();
  for (const Placement& row : PLACEMENTS)
    if (quorant::Matrix4* m = row.transform(*this)) apply(row, *m, width, height);

  if (slotPositions)
    for (const auto& [name, record] : *slotPositions)
      if (ItemSlot* s = slot(name)) {
        s->set_x(record.x + width * 0.5 - 2);
        s->set_y(record.y + height * 0.5 - 7);
      }

  placeChatBand(width, height);
  updateBackground();
}

void Inventory::updateBackground() {
  auto tinted = [](int32_t f) { return (f >= 2 && f <= 5) || (f >= 8 && f <= 11) || f == 13 || f == 14; };
  auto panelled = [](int32_t f) { return (f >= 2 && f <= 5) || (f >= 9 && f <= 11) || f == 13 || f == 14; };
  // The tint spans the scene: without one (a screen made before its scene) it waits for the
  // resize that follows the scene.
  if (tinted(currentFrame) && backgroundEntity && game.scene) {
    const double width = game.scene->get_width(), height = game.scene->get_height();
    // A zero colour takes the texture out: the quad shows the offset gradient alone, light blue
    // at the top to a deeper, denser blue at the bottom.
    const double top[] = {0, 79 / 255.0, 114 / 255.0, 0.3};
    const double bottom[] = {0, 57 / 255.0, 79 / 255.0, 0.5};
    std::vector<double> offset;
    for (const double* v : {top, bottom, top, top, bottom, bottom}) offset.insert(offset.end(), v, v + 4);
    quorant::QuadPoolEntity::AttribValues attribs{{"color", std::vector<double>(24, 0.0)}, {"colorOffset", offset}};
    backgroundEntity->updateQuad(0, quorant::Vector3(-width * 0.5, 7 - height * 0.5, 0), quorant::Point(0, 0),
                                 quorant::Point(0, 0), quorant::Point(width, height), nullptr, nullptr, &attribs);
  }
  if (panelled(currentFrame))
    backgroundEntityRect = quorant::Rectangle(-163, -175, 326, 338);
  else if (backgroundEntity)
    backgroundEntityRect = quorant::Rectangle();
  if (!backgroundEntity) return;
  if (backgroundEntityRect.get_width() == 0)
    backgroundEntity->remove9Slice(1);
  else
    backgroundEntity->update9Slice(1, backgroundEntityRect, quorant::Rectangle(96, 80, 32, 32),
                                   quorant::Rectangle(11, 11, 10, 10), 0, nullptr, 1.3);
}

}  // namespace varnel
