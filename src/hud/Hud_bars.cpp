// The status bars over the hotbar: ten hearts on the left and ten drumsticks on the right of the
// lowest row, air bubbles (only while short of air) and armour icons on the row above, and the
// segmented experience bar on top of the hotbar with the level written over its middle.
//
// Every icon is a 9 x 9 clip of the "ui" sheet drawn 1.26 times as large, 12 pixels apart; the
// rows are built again each frame into the HUD's icon pool. Hearts and drumsticks tremble when
// they run low, each icon on its own phase, the hearts every 4 world ticks, the drumsticks every 8.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "blockdata/BlockData.hpp"
#include "blockdata/BlockProp.hpp"
#include "contract/GameShared.hpp"
#include "hud/Hud.hpp"
#include "items/ItemView.hpp"
#include "quorant/Color.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Point.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Scene.hpp"
#include "quorant/TextAlignment.hpp"
#include "quorant/Vector3.hpp"
#include "ui/Fonts.hpp"
#include "ui/TextCache.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

namespace hud_bars_detail {

constexpr double ICON_CLIP = 9;
constexpr double ICON_SIZE = 11.34;
constexpr double ICON_STEP = 12;
constexpr int32_t ICONS = 10;
// Rows: the lowest 64 pixels above the scene's bottom, the second 77; the experience bar 49.
constexpr double LOW_ROW = 64;
constexpr double HIGH_ROW = 77;
constexpr double XP_ROW = 49;
// A row from the left starts 4 pixels inside the hotbar; one from the right 11 inside its end.
constexpr double LEFT_INSET = 4;
constexpr double RIGHT_INSET = 11;

// Icon clips of the "ui" sheet (top-left corners).
const quorant::Point AIR(80, 48), POP(89, 48);
const quorant::Point FOOD_EMPTY(98, 48), FOOD_FULL(107, 48), FOOD_POISONED(116, 48);
const quorant::Point ARMOUR_EMPTY(107, 57), ARMOUR_FULL(116, 57);
constexpr double HEART_EMPTY_X = 80, HEART_HALF_X = 89, HEART_FULL_X = 98;
constexpr double HEART_ROW = 57, HARDCORE_HEART_ROW = 66;

// The shake: at most 2.8 pixels over (value + 1) of whatever the row counts.
constexpr double SHAKE_PHASE = 3.7;
constexpr double SHAKE_STEP = 2.3;
constexpr double SHAKE_AMPLITUDE = 4 * 0.7;
constexpr int32_t HEARTS_SHAKE_FROM = 6;
constexpr int32_t FOOD_SHAKE_FROM = 300;

// The experience bar: ten segments cut from two 90 x 10 strips, drawn 1.04 times as large.
constexpr double XP_CLIP_WIDTH = 30;
constexpr double XP_CLIP_HEIGHT = 10;
constexpr double XP_SCALE = 1.04;
constexpr double XP_FULL_ROW = 80, XP_EMPTY_ROW = 96;

// The level text, centred on the bar's middle with its shadow one pixel lower.
constexpr double LEVEL_SCALE = 1.4;
constexpr int32_t LEVEL_LAYER = 8;

constexpr int32_t AIR_FULL = 11;
constexpr int32_t POP_FRAMES = 3;

// Armour shares by the type's material prefix, in the order they are tested.
struct ArmourMaterial {
  std::string_view prefix;
  double share;
};
constexpr ArmourMaterial ARMOUR_MATERIALS[] = {
    {"Leather", 0.09}, {"Gold", 0.14}, {"Iron", 0.17}, {"Diamond", 0.22}, {"Dragon", 0.24}};

// The offset of icon i at the tick; none when `divisor` is 0 (health -1: a blow larger than the
// health left, kept through the dying frames).
double shake(int32_t i, double tick, double every, double divisor) {
  if (divisor == 0) return 0;
  return std::sin(SHAKE_PHASE * i + SHAKE_STEP * std::floor(tick * every)) * SHAKE_AMPLITUDE / divisor;
}

void icon(quorant::QuadPoolEntity& pool, double x, double y, const quorant::Point& clip) {
  pool.addQuad(quorant::Vector3(x, y, 0), clip, quorant::Point(ICON_CLIP, ICON_CLIP), true,
               quorant::Point(ICON_SIZE, ICON_SIZE));
}

}  // namespace hud_bars_detail

void Hud::renderHealthBar() {
  using namespace hud_bars_detail;
  const World& w = *world_;
  const double h = game_.scene->get_height();
  const double left = hotbarBounds.get_left();
  const double health = w.health;
  const double row = w.hardcore ? HARDCORE_HEART_ROW : HEART_ROW;
  for (int32_t i = 0; i < ICONS; ++i) {
    const double dy = w.health <= HEARTS_SHAKE_FROM ? shake(i, w.tick, 0.25, health + 1) : 0;
    double clipX = HEART_EMPTY_X;
    if (i < (health - 1) / 2)
      clipX = HEART_FULL_X;
    else if (i < health / 2)
      clipX = HEART_HALF_X;
    icon(*hudEntity, left + LEFT_INSET + ICON_STEP * i, h - LOW_ROW + dy, quorant::Point(clipX, row));
  }
}

void Hud::renderHungerBar() {
  using namespace hud_bars_detail;
  const World& w = *world_;
  const double h = game_.scene->get_height();
  const double right = hotbarBounds.get_right();
  const double food = w.food;
  const bool poisoned = w.effects.has("poison");
  for (int32_t i = 0; i < ICONS; ++i) {
    const double dy = w.food <= FOOD_SHAKE_FROM ? shake(i, w.tick, 0.125, food / 50 + 1) : 0;
    const quorant::Point& clip = i < food / 100 ? (poisoned ? FOOD_POISONED : FOOD_FULL) : FOOD_EMPTY;
    icon(*hudEntity, right - RIGHT_INSET - ICON_STEP * i, h - LOW_ROW + dy, clip);
  }
}

int32_t Hud::armorCount() const {
  using namespace hud_bars_detail;
  if (!world_ || !world_->armors.isArray()) return 0;
  const Dyn& armors = world_->armors;
  double total = 0;
  for (int32_t slot = 0; slot < 4 && slot < static_cast<int32_t>(armors.size()); ++slot) {
    // Saves and commands can put anything here: a piece that is no list, has no text for its
    // type, or whose kind has no positive life adds nothing.
    const Dyn& piece = armors.get(slot);
    if (!piece.isArray() || !piece.get(ArmorView::TYPE).isString()) continue;
    const ArmorView view(piece);
    const std::string type = view.type();
    const ArmourMaterial* material = nullptr;
    for (const ArmourMaterial& m : ARMOUR_MATERIALS)
      if (std::string_view(type).substr(0, m.prefix.size()) == m.prefix) {
        material = &m;
        break;
      }
    if (!material) continue;
    const Dyn lifeValue = BlockData::get(type, BlockProp::LIFE);
    const double life = lifeValue.isNumber() ? lifeValue.asFloat() : 0;
    if (!(life > 0) || !std::isfinite(life)) continue;
    const Dyn damageValue = view.damageValue();
    double damage = damageValue.isNumber() ? damageValue.asFloat() : 0;
    if (!std::isfinite(damage)) damage = 0;
    total += material->share * (life - damage) / life;
  }
  // Wear past a piece's life, or a negative wear from an edited save, stays within the row.
  return static_cast<int32_t>(std::ceil(std::clamp(total * ICONS, 0.0, static_cast<double>(ICONS))));
}

void Hud::renderArmorBar() {
  using namespace hud_bars_detail;
  const int32_t count = armorCount();
  if (count < 1) return;
  const double h = game_.scene->get_height();
  const double right = hotbarBounds.get_right();
  for (int32_t i = 0; i < ICONS; ++i)
    icon(*hudEntity, right - RIGHT_INSET - ICON_STEP * i, h - HIGH_ROW, i < count ? ARMOUR_FULL : ARMOUR_EMPTY);
}

void Hud::renderAirBar() {
  using namespace hud_bars_detail;
  const int32_t air = world_->air;
  const double h = game_.scene->get_height();
  const double left = hotbarBounds.get_left();
  if (popLastAirBarBubble > 0) --popLastAirBarBubble;
  for (int32_t i = 0; i < ICONS; ++i) {
    if (air >= AIR_FULL) break;
    // The bubble just lost shows as popping for two frames after the drop.
    if (i >= air && !(popLastAirBarBubble >= 1 && i - 1 < air)) break;
    icon(*hudEntity, left + LEFT_INSET + ICON_STEP * i, h - HIGH_ROW, i < air ? AIR : POP);
  }
  if (air < lastAirBarBubble) {
    popLastAirBarBubble = POP_FRAMES;
    if (air < AIR_FULL - 1) game_.requestSound("pop", 0, 0);
  }
  lastAirBarBubble = air;
}

void Hud::renderXPBar() {
  using namespace hud_bars_detail;
  const double progress = quorant::Mathz::modulus(world_->experience / 100.0, 1);
  const double h = game_.scene->get_height();
  const double left = hotbarBounds.get_left();
  for (int32_t i = 0; i < ICONS; ++i) {
    const double u = i == 0 ? 0 : i == ICONS - 1 ? 2 * XP_CLIP_WIDTH : XP_CLIP_WIDTH;
    const quorant::Vector3 at(left + XP_SCALE * XP_CLIP_WIDTH * i, h - XP_ROW, 0);
    hudEntity->addQuad(at, quorant::Point(u, XP_EMPTY_ROW), quorant::Point(XP_CLIP_WIDTH, XP_CLIP_HEIGHT), true,
                       quorant::Point(XP_SCALE * XP_CLIP_WIDTH, XP_SCALE * XP_CLIP_HEIGHT));
    if (i / 10.0 >= progress) continue;
    // A segment partly filled is cut at its right, not squeezed.
    const double fill = std::clamp(10 * progress - i, 0.0, 1.0);
    hudEntity->addQuad(at, quorant::Point(u, XP_FULL_ROW), quorant::Point(XP_CLIP_WIDTH * fill, XP_CLIP_HEIGHT), true,
                       quorant::Point(XP_SCALE * XP_CLIP_WIDTH * fill, XP_SCALE * XP_CLIP_HEIGHT));
  }
}

void Hud::renderLevelText() {
  using namespace hud_bars_detail;
  const int32_t level = static_cast<int32_t>(std::floor(world_->experience / 100.0));
  if (level < 1) return;
  const std::string text = std::to_string(level);
  const double x = hotbarBounds.get_centerX();
  const double middle = game_.scene->get_height() - XP_ROW + XP_SCALE * XP_CLIP_HEIGHT / 2;
  auto shadow = TextCache::get("xpValueShadow", text, quorant::Point(x, middle + 2), Fonts::get_volter(),
                               quorant::Color::black, LEVEL_SCALE, quorant::TextAlignment::CENTER, 1.5);
  shadow->layer = LEVEL_LAYER;
  game_.scene->draw(shadow);
  auto number = TextCache::get("xpValue", text, quorant::Point(x, middle + 1), Fonts::get_volter(),
                               quorant::Color::white, LEVEL_SCALE, quorant::TextAlignment::CENTER, 1.0);
  number->layer = LEVEL_LAYER;
  game_.scene->draw(number);
}

}  // namespace varnel
