// The HUD of the world screen: the hotbar and the bars, the reticle, the boss bar and the sign
// overlay.
//
// For now only the item-count texture is made (the white digits, without their soft shadow);
// nothing else of it is drawn yet. The HUD subsystem builds the rest.
#include "ui/Hud.hpp"

#include <string>
#include <utility>

#include "items/ItemSlot.hpp"
#include "quorant/Color.hpp"
#include "quorant/Entity.hpp"
#include "quorant/Image.hpp"
#include "quorant/ImageData.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Quorant.hpp"
#include "quorant/Scene.hpp"
#include "quorant/TextAlignment.hpp"
#include "ui/Fonts.hpp"
#include "ui/TextCache.hpp"

namespace varnel {

namespace game_hud_detail {
constexpr int32_t COUNT_TEXTURE_SIZE = 256;
constexpr int32_t COUNT_CELL = 32;
constexpr int32_t COUNT_CELLS_PER_ROW = 8;
constexpr int32_t COUNT_NUMBERS = 64;
constexpr double COUNT_SCALE = 1.625;
constexpr double COUNT_ALIAS_BLEED = 2;
}  // namespace game_hud_detail

Hud::Hud(Game& game, const std::shared_ptr<World>& world) : game_(game), world_(world) {}

Hud::~Hud() = default;

void Hud::generateItemNumberTexture() {
  using namespace game_hud_detail;
  // The numbers 1 to 64, right-aligned against their cell's right edge from its top; each drawn
  // twice, one pixel apart, which makes the digits a pixel taller.
  auto digits = quorant::makeRef<quorant::Scene>(COUNT_TEXTURE_SIZE, COUNT_TEXTURE_SIZE);
  digits->setup2D(COUNT_TEXTURE_SIZE, COUNT_TEXTURE_SIZE, quorant::Color::clear);
  for (int32_t i = 0; i < COUNT_NUMBERS; ++i) {
    const std::string number = std::to_string(i + 1);
    const double x = ((i % COUNT_CELLS_PER_ROW) + 1) * COUNT_CELL;
    const double y = (i / COUNT_CELLS_PER_ROW) * COUNT_CELL;
    for (auto [id, dy] : {std::pair{"itemCount1", 0.0}, std::pair{"itemCount2", 1.0}}) {
      digits->draw(TextCache::get(id, number, quorant::Point(x, y + dy), Fonts::get_volter(), quorant::Color::white,
                                  COUNT_SCALE, quorant::TextAlignment::RIGHT, COUNT_ALIAS_BLEED),
                   true);
    }
  }
  digits->render();
  // Kept as pixels of its own, top row first like any decoded picture, so that the count quads
  // cut their cells by plain texture coordinates and the scene can go.
  quorant::Ref<quorant::Image> read = digits->toImage();
  auto store = quorant::makeRef<quorant::ImageData>(COUNT_TEXTURE_SIZE, COUNT_TEXTURE_SIZE);
  if (read && read->data && read->data->width == COUNT_TEXTURE_SIZE && read->data->height == COUNT_TEXTURE_SIZE) {
    const size_t row = static_cast<size_t>(COUNT_TEXTURE_SIZE) * 4;
    for (int32_t y = 0; y < COUNT_TEXTURE_SIZE; ++y) {
      const auto from = read->data->bytes.begin() + static_cast<std::ptrdiff_t>((COUNT_TEXTURE_SIZE - 1 - y) * row);
      std::copy(from, from + static_cast<std::ptrdiff_t>(row),
                store->bytes.begin() + static_cast<std::ptrdiff_t>(y * row));
    }
  }
  itemNumberTexture = quorant::makeRef<quorant::Image>();
  itemNumberTexture->fromData(store);
}

void Hud::renderHUD() {}

void Hud::itemMessageChangeItem(std::string_view text) {
  constexpr int32_t SHOWN_FRAMES = 100;
  constexpr int32_t FADE_FRAMES = 10;
  if (text.empty()) {
    itemMessageText.clear();
    itemMessageCountdown = itemMessageCountdown > FADE_FRAMES ? FADE_FRAMES : 0;
  } else if (text != itemMessageText) {
    itemMessageText = text;
    itemMessageCountdown = SHOWN_FRAMES;
  }
}

std::vector<std::string> Hud::getEffectsTooltips(const quorant::Dyn&) const { return {}; }

void Hud::renderReticle() {}

void Hud::renderBossBar() {}

void Hud::renderSign() {}

void Hud::updateHotbarBounds() {}

bool Hud::isMouseOverHotbar() const {
  return quorant::Quorant::instance && hotbarBounds.containsPoint(quorant::Quorant::instance->mouse);
}

bool Hud::isMouseOverInventoryButton() const {
  return quorant::Quorant::instance && inventoryButtonBounds.containsPoint(quorant::Quorant::instance->mouse);
}

}  // namespace varnel
