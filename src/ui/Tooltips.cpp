// The world screen's tooltip boxes: the bottom box by the pointer (a title, a smaller second
// line and a recipe on its crafting grid) and the right box of the hunt's items. Each is an
// immediate-mode call: a box shows in a frame only when its call is made in that frame's
// drawing; the entities stay and are queued anew by every call.
//
// Sizes of a box are in frame units: the frame is drawn at scale 2, so one unit is two scene
// pixels. Text sizes are the text entity's calculated size in font pixels.
#include "ui/Tooltips.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/GameShared.hpp"
#include "inventory/ItemSlot.hpp"
#include "items/Item.hpp"
#include "items/ItemView.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/BitmapFontEntity.hpp"
#include "quorant/Color.hpp"
#include "quorant/Entity.hpp"
#include "quorant/Image.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Quorant.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Text.hpp"
#include "quorant/TextAlignment.hpp"
#include "renderers/Textures.hpp"
#include "scavenger/Scavenger_Item.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "shader/BlockShader.hpp"
#include "ui/Fonts.hpp"
#include "ui/Hud.hpp"
#include "ui/TextCache.hpp"
#include "ui/TooltipPlace.hpp"
#include "ui/UI.hpp"

namespace varnel {

using quorant::Dyn;
using quorant::Point;
using quorant::QuadPoolEntity;
using quorant::Rectangle;
using quorant::Ref;

namespace tooltips_detail {

constexpr int32_t FRAME_LAYER = 55;
constexpr int32_t TEXT_LAYER = 56;
constexpr int32_t GRID_LAYER = 56;
constexpr int32_t SLOT_LAYER = 57;
constexpr int32_t ITEM_LAYER = 58;
constexpr int32_t COUNT_LAYER = 59;

constexpr double TITLE_SCALE = 1.625;
constexpr double FRAME_SCALE = 2;
// The least width of a box, and the padding round its texts.
constexpr double MIN_WIDTH = 19;
constexpr double PAD = 8;
// The box ends this far right of the pointer, which stays this far inside the scene.
constexpr double TAIL = 28;
constexpr double EDGE = 16;

// The frames of "ui": the bottom one with its tail up in the top-right corner piece, the right
// one with its tail to the right.
const Rectangle BOTTOM_CLIP(19, 112, 19, 8);
const Rectangle BOTTOM_SLICE(2, 5, 1, 1);
const Rectangle RIGHT_CLIP(38, 112, 8, 13);
const Rectangle RIGHT_SLICE(2, 10, 1, 1);
// The right box's marks: a question mark for an item still secret, a small cross for one not
// found.
const Point SECRET_CLIP(66, 223), SECRET_CLIP_SIZE(12, 16), SECRET_SIZE(6, 8);
const Point MISSING_CLIP(57, 236), MISSING_CLIP_SIZE(3, 3), MISSING_SIZE(1.5, 1.5);
constexpr double MARK_STEP = 16;

// Drawn over the scene: the colour blends, the alpha adds up.
const std::vector<int32_t> FRAME_BLEND = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE};

// The recipe slots: their size (times the 22-pixel frame), the grid picture's scale, and the
// item pool's units (16 x 1.09416984375 pixels, as every slot's item pool).
constexpr double RECIPE_SLOT_SIZE = 1.67169;
constexpr double GRID_SCALE = 1.718;
constexpr double ITEM_UNITS = 17.5067175;
constexpr double ITEM_SCALE = 16;

const char* const RECIPE_IN = "recipeIn";
const char* const RECIPE_OUT = "recipeOut";
const char* const POS_X = "x";
const char* const POS_Y = "y";
const char* const POS_ITEM = "item";

Ref<QuadPoolEntity> framePool() {
  auto pool = quorant::makeRef<QuadPoolEntity>(
      quorant::AssetManager::getImage("ui"), std::nullopt, shader::BlockShader::getShader(),
      QuadPoolEntity::AttribValues{{"color", std::vector<double>(24, 1.0)},
                                   {"colorOffset", std::vector<double>(24, 0.0)}});
  pool->isTransparent = true;
  pool->layer = FRAME_LAYER;
  pool->customBlendFunc = FRAME_BLEND;
  return pool;
}

Ref<quorant::BitmapFontEntity> text(const char* key, std::string_view words, double scale) {
  auto entity = TextCache::get(key, words, Point(0, 0), Fonts::get_volter(), quorant::Color::white, scale,
                               quorant::TextAlignment::LEFT, 1);
  entity->isTransparent = true;
  entity->layer = TEXT_LAYER;
  return entity;
}

// Where a recipe cell's slot sits, relative to the slot pools' origin.
Point cellPosition(RECIPE_TYPE type, int32_t i) {
  if (type == RECIPE_TYPE::SMALL_CRAFTING) return Point((i % 2) * 34, std::floor(i / 2) * 34 - 36);
  return Point((i % 3) * 34 - 17, std::floor(i / 3) * 35 - 69);
}
Point resultPosition(RECIPE_TYPE type) {
  return type == RECIPE_TYPE::SMALL_CRAFTING ? Point(78, -19) : Point(95, -34);
}

}  // namespace tooltips_detail

Tooltips::Tooltips(GameShared& game) : game_(game) {}

// The slots and items go with their pools, which are the part's own.
Tooltips::~Tooltips() = default;

// [SECTION] making the entities

void Tooltips::initBottomTooltip() {
  if (!bottomTooltipEntity) bottomTooltipEntity = tooltips_detail::framePool();
}

void Tooltips::initRightTooltip() {
  if (!rightTooltipEntity) rightTooltipEntity = tooltips_detail::framePool();
}

void Tooltips::initTooltipRecipe() {
  using namespace tooltips_detail;
  auto grid = [](const char* image) {
    Ref<quorant::Entity> picture;
    if (Ref<quorant::Image> img = quorant::AssetManager::getImage(image)) picture = img->toEntity(std::nullopt, true);
    if (picture) {
      picture->isTransparent = true;
      picture->layer = GRID_LAYER;
    }
    return picture;
  };
  if (!bottomTooltipCraftingEntitySmall) bottomTooltipCraftingEntitySmall = grid("inventory_crafting");
  if (!bottomTooltipCraftingEntityBig) bottomTooltipCraftingEntityBig = grid("inventory_craftingtable");
  if (bottomTooltipSlotsEntity) return;
  bottomTooltipSlotsEntity = UI::interfacePool();
  bottomTooltipSlotsEntity->layer = SLOT_LAYER;
  bottomTooltipItemsEntity = Textures::makeAtlasPool();
  bottomTooltipItemsEntity->layer = ITEM_LAYER;
  bottomTooltipItemNumbersEntity = quorant::makeRef<QuadPoolEntity>(game_.hud.itemNumberTexture);
  bottomTooltipItemNumbersEntity->isTransparent = true;
  bottomTooltipItemNumbersEntity->layer = COUNT_LAYER;
}

void Tooltips::initRightTooltipItems() {
  // A new pool every time: the items of the old one keep it alive until they are destroyed.
  rightTooltipItemsEntity = Textures::makeAtlasPool();
  rightTooltipItemsEntity->layer = tooltips_detail::ITEM_LAYER;
}

// [SECTION] the bottom box

void Tooltips::showBottomTooltip(std::string_view title, std::optional<std::string> second, RECIPE_TYPE type,
                                 const Dyn& recipe) {
  using namespace tooltips_detail;
  const Ref<quorant::Scene>& scene = game_.scene;
  quorant::Quorant* q = quorant::Quorant::instance;
  if (!scene || !q) return;
  initBottomTooltip();
  auto titleText = text("bottomTooltip", title, TITLE_SCALE);
  const double titleHeight = titleText->calculatedHeight * TITLE_SCALE;
  Point size(std::max(MIN_WIDTH, titleText->calculatedWidth * TITLE_SCALE * 0.5 + PAD), titleHeight * 0.5 + PAD);
  Ref<quorant::BitmapFontEntity> secondText;
  if (second && !second->empty()) {
    secondText = text("bottomTooltipSmall", *second, 1);
    size.x = std::max(size.x, secondText->calculatedWidth * 0.5 + PAD);
    size.y += secondText->calculatedHeight * 0.5 + 4;
  }
  if (type == RECIPE_TYPE::SMALL_CRAFTING) {
    size.x = std::max(size.x, 70.0);
    size.y += 45;
  } else if (type == RECIPE_TYPE::BIG_CRAFTING) {
    size.x = std::max(size.x, 85.0);
    size.y += 60;
  }
  // Near the right edge the box stays where it would be for a pointer 16 pixels inside; and it
  // stays within the scene (at the bottom it goes above the pointer).
  const Point at = tooltip_place::inside(
      Point(std::min(q->mouse.x, scene->get_width() - EDGE) - 2 * size.x + TAIL, q->mouse.y),
      Point(FRAME_SCALE * size.x, FRAME_SCALE * size.y), Point(scene->get_width(), scene->get_height()), q->mouse.y);

  if (type == RECIPE_TYPE::NONE) {
    lastTooltipRecipeShown = Dyn();
  } else {
    if (!recipe.same(lastTooltipRecipeShown)) layOutRecipe(type, recipe);
    drawRecipe(type, at, size);
  }

  bottomTooltipEntity->update9Slice(0, Rectangle(0, 0, size.x, size.y), BOTTOM_CLIP, BOTTOM_SLICE);
  bottomTooltipEntity->transform.reset().scale2D(FRAME_SCALE).translate(at.x, at.y, 0);
  scene->draw(bottomTooltipEntity);
  titleText->transform.reset().scale2D(TITLE_SCALE).translate(at.x + PAD, at.y + 12, 0);
  scene->draw(titleText);
  if (secondText) {
    secondText->transform.reset().translate(at.x + PAD, at.y + 12 + titleHeight + 4, 0);
    scene->draw(secondText);
  }
}

void Tooltips::layOutRecipe(RECIPE_TYPE type, const Dyn& recipe) {
  using namespace tooltips_detail;
  lastTooltipRecipeShown = recipe;
  initTooltipRecipe();
  bottomTooltipSlotPositions = Dyn::map();
  const int32_t n = recipe.isArray() || recipe.isList() ? static_cast<int32_t>(recipe.size()) : 0;
  for (int32_t i = 0; i < n; ++i) {
    const Dyn item = recipe.get(i);
    if (item.isNull()) continue;
    const bool result = i == n - 1;
    const Point p = result ? resultPosition(type) : cellPosition(type, i);
    bottomTooltipSlotPositions.set(result ? std::string(RECIPE_OUT) : quorant::cat(RECIPE_IN, i),
                                   Dyn::record({{POS_X, Dyn(static_cast<int32_t>(p.x))},
                                                {POS_Y, Dyn(static_cast<int32_t>(p.y))},
                                                {POS_ITEM, item}}));
  }
  for (auto& [key, slot] : bottomTooltipInventorySlots)
    if (slot) slot->remove();
  bottomTooltipInventorySlots.clear();
  World* world = game_.world.get();
  for (const std::string& key : bottomTooltipSlotPositions.keys()) {
    const Dyn record = bottomTooltipSlotPositions.get(key);
    bottomTooltipInventorySlots[key] = quorant::makeRef<ItemSlot>(
        bottomTooltipSlotsEntity, bottomTooltipItemsEntity, bottomTooltipItemNumbersEntity, record.get(POS_X).asFloat(),
        record.get(POS_Y).asFloat(), RECIPE_SLOT_SIZE, &game_, world, record.get(POS_ITEM));
  }
}

void Tooltips::drawRecipe(RECIPE_TYPE type, const Point& at, const Point& size) {
  using namespace tooltips_detail;
  const Ref<quorant::Scene>& scene = game_.scene;
  const bool small = type == RECIPE_TYPE::SMALL_CRAFTING;
  if (const Ref<quorant::Entity>& grid = small ? bottomTooltipCraftingEntitySmall : bottomTooltipCraftingEntityBig) {
    grid->transform.reset().scale2D(GRID_SCALE).translate(std::floor(at.x + size.x),
                                                           std::floor(at.y + 2 * size.y - (small ? 50 : 65)), 0);
    scene->draw(grid);
  }
  const double x = std::floor(at.x + size.x - 40), y = std::floor(at.y + 2 * size.y - 32);
  bottomTooltipSlotsEntity->transform.reset().translate(x, y, 0);
  bottomTooltipItemNumbersEntity->transform.reset().translate(x, y, 0);
  bottomTooltipItemsEntity->transform.reset().scale2D(ITEM_UNITS).translate(x, y, 0);
  scene->draw(bottomTooltipSlotsEntity);
  scene->draw(bottomTooltipItemsEntity);
  scene->draw(bottomTooltipItemNumbersEntity);
}

// [SECTION] the right box

void Tooltips::showRightTooltip(std::string_view title, const Point& anchor, const Dyn& markers) {
  using namespace tooltips_detail;
  const Ref<quorant::Scene>& scene = game_.scene;
  if (!scene) return;
  initRightTooltip();
  Ref<quorant::BitmapFontEntity> titleText;
  double titleWidth = 0, titleHeight = 0;
  if (!title.empty()) {
    titleText = text("rightTooltip", title, TITLE_SCALE);
    titleWidth = titleText->calculatedWidth * TITLE_SCALE * 0.5;
    titleHeight = titleText->calculatedHeight * TITLE_SCALE + PAD;
  }
  const std::vector<std::shared_ptr<Scavenger_Item>>& hunt = ScavengerManager::items;
  const int32_t n = static_cast<int32_t>(hunt.size());
  const bool marked = !markers.isNull();
  const double w = std::max({MIN_WIDTH, titleWidth, marked ? n * MARK_STEP * 0.5 : 0.0}) + 12;
  const double h = titleHeight * 0.5 + 4 + (marked ? 12 : 0);
  // The box ends at the anchor and starts 16 pixels above it, within the scene.
  const Point at = tooltip_place::inside(Point(anchor.x - 2 * w, anchor.y - 16), Point(FRAME_SCALE * w, FRAME_SCALE * h),
                                         Point(scene->get_width(), scene->get_height()));

  QuadPoolEntity& frame = *rightTooltipEntity;
  frame.clearPool();
  frame.update9Slice(0, Rectangle(0, 0, w, h), RIGHT_CLIP, RIGHT_SLICE);
  frame.transform.reset().scale2D(FRAME_SCALE).translate(at.x, at.y, 0);

  if (!marked) {
    lastRightTooltipItemsShown = Dyn();
  } else {
    const int32_t count = markers.isArray() || markers.isList() ? static_cast<int32_t>(markers.size()) : 0;
    auto found = [&](int32_t i) { return i < count && !markers.get(i).isNull(); };
    auto shown = [&](int32_t i) -> const Scavenger_Item* {
      return i < n && hunt[static_cast<size_t>(i)] ? hunt[static_cast<size_t>(i)].get() : nullptr;
    };
    if (!markers.same(lastRightTooltipItemsShown)) {
      lastRightTooltipItemsShown = markers;
      initRightTooltipItems();
      for (const Ref<Item>& item : rightTooltipItems)
        if (item) item->destroy();
      rightTooltipItems.clear();
      for (int32_t i = 0; i < count; ++i) {
        const Scavenger_Item* record = found(i) ? shown(i) : nullptr;
        const Dyn value = record ? record->item : ItemView::make("air");
        rightTooltipItems.push_back(quorant::makeRef<Item>(rightTooltipItemsEntity, i, 0, &game_.access, value));
      }
    }
    for (int32_t i = 0; i < n; ++i) {
      if (found(i) && shown(i)) {
        if (static_cast<size_t>(i) < rightTooltipItems.size()) rightTooltipItems[static_cast<size_t>(i)]->render();
      } else if (found(i)) {
        frame.addQuad(quorant::Vector3((MARK_STEP * i + 11.5) * 0.5, (titleHeight + 9.5) * 0.5, 0), SECRET_CLIP,
                      SECRET_CLIP_SIZE, true, SECRET_SIZE);
      } else {
        frame.addQuad(quorant::Vector3((MARK_STEP * i + 15) * 0.5, (titleHeight + 15) * 0.5, 0), MISSING_CLIP,
                      MISSING_CLIP_SIZE, true, MISSING_SIZE);
      }
    }
    rightTooltipItemsEntity->transform.reset().scale2D(ITEM_SCALE).translate(std::floor(at.x + PAD),
                                                                            std::floor(at.y + titleHeight + PAD), 0);
    scene->draw(rightTooltipItemsEntity);
  }
  frame.resetUnusedQuads();
  scene->draw(rightTooltipEntity);
  if (titleText) {
    titleText->transform.reset().scale2D(TITLE_SCALE).translate(at.x + PAD, at.y + PAD, 0);
    scene->draw(titleText);
  }
}

}  // namespace varnel
