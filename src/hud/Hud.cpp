// The HUD's set-up and its hotbar: the item-count texture, the five pools, the nine hotbar slots
// with the inventory button at the bar's right end, the layout that follows the scene's size,
// and the frame's HUD routine.
//
// The hotbar picture is the "hotbar" image enlarged 1.649 times with its bottom centre on the
// bottom centre of the screen; the slots sit 20 picture pixels apart on it. Everything is laid
// out from the scene's current size, so a resize only has to call `updateHotbarBounds`.
#include "hud/Hud.hpp"

#include <string>
#include <vector>

#include "contract/GameShared.hpp"
#include "globalsave/GlobalSave.hpp"
#include "inventory/Inventory.hpp"
#include "inventory/ItemSlot.hpp"
#include "platform/InputTypes.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Color.hpp"
#include "quorant/Image.hpp"
#include "quorant/Matrix4.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Quorant.hpp"
#include "quorant/Scene.hpp"
#include "quorant/TextAlignment.hpp"
#include "quorant/Vector3.hpp"
#include "renderers/Textures.hpp"
#include "ui/Fonts.hpp"
#include "ui/TextCache.hpp"
#include "ui/UI.hpp"
#include "world/World.hpp"

namespace varnel {

namespace hud_detail {

// The count texture: 8 x 8 cells of 32 pixels, the numbers drawn at 1.625 times the font.
constexpr int32_t COUNT_TEXTURE_SIZE = 256;
constexpr int32_t COUNT_CELL = 32;
constexpr int32_t COUNT_CELLS_PER_ROW = 8;
constexpr int32_t COUNT_NUMBERS = 64;
constexpr double COUNT_SCALE = 1.625;
constexpr double COUNT_ALIAS_BLEED = 2;
constexpr double COUNT_BLUR = 2;

// The hotbar picture and its slots.
constexpr double HOTBAR_SCALE = 1.649;
constexpr double HOTBAR_WIDTH = 189;  // the image's size, when it is not loaded
constexpr double HOTBAR_HEIGHT = 22;
constexpr double BAR_CLIP_WIDTH = 180;
constexpr double BUTTON_CLIP_WIDTH = 9;
// The part of the picture's right end that opens the inventory, in scene pixels.
constexpr double BUTTON_HIT_WIDTH = 14;
constexpr double SLOT_STEP = 20;
constexpr double SLOT_0_FROM_CENTRE = 84;
constexpr double SLOT_Y_FROM_BOTTOM = 2 + 16.49;
constexpr double SLOT_SIZE = 1.67169;
// Scene pixels per item unit of the slots' item pool (16 x 1.09416984375).
constexpr double ITEM_UNITS = 17.5067175;

constexpr int32_t ICON_LAYER = 7;
constexpr int32_t HOTBAR_LAYER = 7;
constexpr int32_t SLOT_LAYER = 8;
constexpr int32_t ITEM_LAYER = 9;
constexpr int32_t COUNT_LAYER = 10;

constexpr int32_t SURVIVAL = 0;
constexpr int32_t ADVENTURE = 2;

double slotX(double width, int32_t i) { return width / 2 + HOTBAR_SCALE * (SLOT_STEP * i - SLOT_0_FROM_CENTRE); }
double slotY(double height) { return height - SLOT_Y_FROM_BOTTOM; }

quorant::Point hotbarImageSize() {
  quorant::Ref<quorant::Image> image = quorant::AssetManager::getImage("hotbar");
  if (!image || image->width == 0) return {HOTBAR_WIDTH, HOTBAR_HEIGHT};
  return {static_cast<double>(image->width), static_cast<double>(image->height)};
}

// The numbers 1 to 64 into a scene, each against its cell's right edge from the cell's top, each
// drawn at once: one cached text entity serves them all. `taller` draws each a second time one
// pixel lower.
void drawNumbers(quorant::Scene& scene, const quorant::Color& color, bool taller) {
  for (int32_t i = 0; i < COUNT_NUMBERS; ++i) {
    const std::string number = std::to_string(i + 1);
    const double x = ((i % COUNT_CELLS_PER_ROW) + 1) * COUNT_CELL;
    const double y = (i / COUNT_CELLS_PER_ROW) * COUNT_CELL;
    scene.draw(TextCache::get("itemCount1", number, quorant::Point(x, y), Fonts::get_volter(), color, COUNT_SCALE,
                              quorant::TextAlignment::RIGHT, COUNT_ALIAS_BLEED),
               true);
    if (taller)
      scene.draw(TextCache::get("itemCount2", number, quorant::Point(x, y + 1), Fonts::get_volter(), color, COUNT_SCALE,
                                quorant::TextAlignment::RIGHT, COUNT_ALIAS_BLEED),
                 true);
  }
}

quorant::Ref<quorant::Scene> countScene() {
  auto scene = quorant::makeRef<quorant::Scene>(COUNT_TEXTURE_SIZE, COUNT_TEXTURE_SIZE);
  scene->setup2D(COUNT_TEXTURE_SIZE, COUNT_TEXTURE_SIZE, quorant::Color::clear);
  return scene;
}

quorant::Ref<quorant::Image> viewOf(quorant::Scene& scene) {
  auto image = quorant::makeRef<quorant::Image>();
  image->fromScene(scene);
  return image;
}

}  // namespace hud_detail

Hud::Hud(GameShared& game, const std::shared_ptr<World>& world) : game_(game), world_(world) {}

Hud::~Hud() = default;

// [SECTION] the count texture

void Hud::generateItemNumberTexture() {
  using namespace hud_detail;
  // White digits (each drawn twice, a pixel apart, which makes them a pixel taller) in one scene,
  // black ones in another, blurred into the soft shadow; both composed into the texture kept.
  quorant::Ref<quorant::Scene> composed = countScene(), white = countScene(), black = countScene();
  drawNumbers(*white, quorant::Color::white, true);
  drawNumbers(*black, quorant::Color::black, false);
  quorant::Ref<quorant::Image> whiteImage = viewOf(*white), blackImage = viewOf(*black);
  quorant::Ref<quorant::Image> shadow = blackImage->blurFilter(COUNT_BLUR, COUNT_BLUR);

  // The slots cut their cells by plain texture coordinates, top row first, so the texture's
  // first row must hold the top of the numbers 1 to 8. A scene keeps its bottom row first: the
  // composition is drawn upside down into it. The white scene's view is read top row first
  // (turning it over); the blur already gave its rows in the opposite order, so it is drawn as
  // scene views are. The shadow lands one pixel below the digits and the digits one pixel left,
  // so the shadow falls below and to the right, away from the light.
  itemNumberTexture = viewOf(*composed);
  composed->draw2D(shadow, quorant::Point(0, -1));
  composed->draw2DFlipped(whiteImage, quorant::Point(-1, 0), std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                          std::nullopt, false);
  composed->render();
  // The two layers and the blur's targets served only the composition.
  whiteImage->destroy();
  blackImage->destroy();
}

// [SECTION] set-up and layout

void Hud::initHUD() {
  using namespace hud_detail;
  hudEntity = quorant::makeRef<quorant::QuadPoolEntity>(quorant::AssetManager::getImage("ui"));
  hudEntity->isTransparent = true;
  hudEntity->layer = ICON_LAYER;

  hotbarEntity = UI::interfacePool("hotbar");
  updateHotbarBounds();
  hotbarEntity->layer = HOTBAR_LAYER;

  hotbarItemEntity = Textures::makeAtlasPool();
  hotbarItemEntity->transform.reset();
  hotbarItemEntity->transform.scale2D(ITEM_UNITS);
  hotbarItemEntity->layer = ITEM_LAYER;

  hotbarNumberEntity = quorant::makeRef<quorant::QuadPoolEntity>(itemNumberTexture);
  hotbarNumberEntity->isTransparent = true;
  hotbarNumberEntity->layer = COUNT_LAYER;

  hotbarSlotEntity = UI::interfacePool("ui");
  hotbarSlotEntity->layer = SLOT_LAYER;

  hotbarSlots.clear();
  if (!world_ || !game_.scene) return;
  const double width = game_.scene->get_width();
  const double height = game_.scene->get_height();
  for (int32_t i = 0; i < 9; ++i) {
    auto slot = quorant::makeRef<ItemSlot>(hotbarSlotEntity, hotbarItemEntity, hotbarNumberEntity, slotX(width, i),
                                           slotY(height), SLOT_SIZE, &game_, world_.get(), world_->inventoryItem(i));
    slot->number = i;
    slot->mini = true;
    slot->hotbarRow = &hotbarSlots;
    if (i == world_->selectedInventoryItem) slot->set_hovering(true);
    hotbarSlots.push_back(slot);
  }
}

void Hud::writeInventoryButton() {
  using namespace hud_detail;
  // Lit while the pointer is over it: a little darker colour with a brighter offset.
  static const quorant::QuadPoolEntity::AttribValues lit{
      {"color", std::vector<double>{0.9, 0.9, 0.9, 1.0, 0.9, 0.9, 0.9, 1.0, 0.9, 0.9, 0.9, 1.0,
                                    0.9, 0.9, 0.9, 1.0, 0.9, 0.9, 0.9, 1.0, 0.9, 0.9, 0.9, 1.0}},
      {"colorOffset", std::vector<double>{0.1, 0.1, 0.1, 0, 0.1, 0.1, 0.1, 0, 0.1, 0.1, 0.1, 0,
                                          0.1, 0.1, 0.1, 0, 0.1, 0.1, 0.1, 0, 0.1, 0.1, 0.1, 0}}};
  const quorant::Point clip(BUTTON_CLIP_WIDTH, HOTBAR_HEIGHT);
  hotbarEntity->updateQuad(1, quorant::Vector3(BAR_CLIP_WIDTH, 0, 0), quorant::Point(BAR_CLIP_WIDTH, 0), clip, clip,
                           nullptr, nullptr, wasMouseOverInventoryButton ? &lit : nullptr);
}

void Hud::updateHotbarBounds() {
  using namespace hud_detail;
  if (!hotbarEntity || !game_.scene) return;
  const double width = game_.scene->get_width();
  const double height = game_.scene->get_height();
  const quorant::Point image = hotbarImageSize();
  const quorant::Point bar(BAR_CLIP_WIDTH, HOTBAR_HEIGHT);
  hotbarEntity->updateQuad(0, quorant::Vector3(0, 0, 0), quorant::Point(0, 0), bar, bar);
  // The button keeps the look the pointer gave it.
  writeInventoryButton();
  quorant::Matrix4& t = hotbarEntity->transform;
  t.reset();
  t.translate(-image.x / 2, -image.y);
  t.scale2D(HOTBAR_SCALE);
  t.translate(width / 2, height);

  const double left = width / 2 - HOTBAR_SCALE * image.x / 2;
  const double top = height - HOTBAR_SCALE * image.y;
  hotbarBounds = quorant::Rectangle(left, top, HOTBAR_SCALE * image.x, HOTBAR_SCALE * image.y);
  inventoryButtonBounds = quorant::Rectangle(left + HOTBAR_SCALE * image.x - BUTTON_HIT_WIDTH, top, BUTTON_HIT_WIDTH,
                                             HOTBAR_SCALE * image.y);
  for (size_t i = 0; i < 9 && i < hotbarSlots.size() && hotbarSlots[i]; ++i) {
    hotbarSlots[i]->set_x(slotX(width, static_cast<int32_t>(i)));
    hotbarSlots[i]->set_y(slotY(height));
  }
}

// [SECTION] the frame

void Hud::renderHUD() {
  if (GlobalSave::hideGUI) return;
  renderHotbar();
  renderItemMessage();
  if (GlobalSave::touchControls && (!game_.inventario || game_.inventario->currentFrame == 1))
    game_.renderTouchControls();
}

void Hud::renderHotbar() {
  using namespace hud_detail;
  if (!hotbarEntity) initHUD();
  if (!world_ || !game_.scene) return;
  quorant::Quorant* q = quorant::Quorant::instance;
  const bool inventoryClosed = !game_.inventario || game_.inventario->currentFrame == 1;

  bool over = false;
  if (q && inventoryClosed && hotbarBounds.containsPoint(q->mouse)) {
    // The first slot that takes the pointer has it (a press on a slot selects it).
    for (size_t i = 0; i < hotbarSlots.size(); ++i)
      if (hotbarSlots[i] && hotbarSlots[i]->checkInteraction()) break;
    if (inventoryButtonBounds.containsPoint(q->mouse)) {
      over = true;
      q->cursor = platform::MouseCursor::POINTER;
      if (q->mouseUp() == 1) game_.openInventario();
    }
  }
  if (over != wasMouseOverInventoryButton) {
    wasMouseOverInventoryButton = over;
    writeInventoryButton();
  }

  hudEntity->clearPool();
  renderXPBar();
  if (world_->gamemode == SURVIVAL || world_->gamemode == ADVENTURE) {
    renderHealthBar();
    renderHungerBar();
    renderArmorBar();
    renderAirBar();
  }
  hudEntity->resetUnusedQuads();
  game_.scene->draw(hudEntity);
  renderLevelText();

  game_.scene->draw(hotbarEntity);
  game_.scene->draw(hotbarSlotEntity);
  game_.scene->draw(hotbarItemEntity);
  game_.scene->draw(hotbarNumberEntity);
}

bool Hud::isMouseOverHotbar() const {
  return quorant::Quorant::instance && hotbarBounds.containsPoint(quorant::Quorant::instance->mouse);
}

bool Hud::isMouseOverInventoryButton() const {
  return quorant::Quorant::instance && inventoryButtonBounds.containsPoint(quorant::Quorant::instance->mouse);
}

}  // namespace varnel
