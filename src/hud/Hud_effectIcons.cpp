// The effect icons: a row of framed symbols along the top edge of the screen, from the right,
// one for each of the player's effects that shows an icon, the longest-lasting first. Pointing
// at one shows the effect's name, level and time left in the bottom tooltip.
//
// The icons are laid out again whenever the player's effects change (`resetEffectIcons`); the
// tooltip reads the live record, so its time counts down while the icons stay in place.
#include <algorithm>
#include <cmath>
#include <vector>

#include "contract/GameShared.hpp"
#include "crafting/CraftingTables.hpp"
#include "globalsave/GlobalSave.hpp"
#include "hud/Hud.hpp"
#include "inventory/Inventory.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Quorant.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Text.hpp"
#include "ui/TextLayout.hpp"
#include "world/EffectRecord.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

namespace game_effect_icons_detail {

constexpr std::string_view ICON_TYPE = "type";
constexpr std::string_view ICON_DURATION = "duration";
constexpr double FRAME_SIZE = 24;
constexpr double SYMBOL_SIZE = 16;
// Each icon sits 28 pixels left of the one before it; the first frame's left edge is 85 pixels
// from the right edge of the screen.
constexpr double FIRST_FRAME_FROM_RIGHT = 85;
constexpr double STEP = 28;
constexpr double TOP = 3;
constexpr double SYMBOL_INSET = 4;
const quorant::Point FRAME_CLIP(0, 48);

// A duration that is no number (or NaN) sorts as 0.
double sortDuration(const Dyn& icon) {
  Dyn d = icon.get(ICON_DURATION);
  double v = d.isNumber() ? d.asFloat() : 0;
  return std::isnan(v) ? 0 : v;
}

}  // namespace game_effect_icons_detail

void Hud::initEffectsIcons() {
  effectIconsEntity = quorant::makeRef<quorant::QuadPoolEntity>(quorant::AssetManager::getImage("effects"));
  effectIconsEntity->layer = 16;
  effectIconsEntity->isTransparent = true;
  effectIconsEntity->transform.reset();
}

double Hud::effectIconX(int32_t index) const {
  using namespace game_effect_icons_detail;
  double width = game_.scene ? game_.scene->get_width() : 552;
  return width - FIRST_FRAME_FROM_RIGHT - STEP * index;
}

void Hud::resetEffectIcons() {
  using namespace game_effect_icons_detail;
  loadedEffectIcons = Dyn::map();
  effectIcons = Dyn::array();
  // The pool is made with the first icon: a world screen without effects (and every test that
  // makes one) compiles no icon program, and an empty pool would draw nothing anyway.
  if (!effectIconsEntity && (!world_ || world_->effects.size() == 0)) return;
  if (!effectIconsEntity) initEffectsIcons();
  effectIconsEntity->clearPool();
  if (!world_) return;

  std::vector<Dyn> icons;
  const Dyn& effects = world_->effects;
  for (const std::string& id : effects.keys()) {
    if (loadedEffectIcons.has(id)) continue;
    EffectRecord effect(effects.get(id));
    if (!effect.showIcon()) continue;
    // A saved record may claim an icon for an effect that has no picture: it gets none.
    if (std::find(effectIconLabels.begin(), effectIconLabels.end(), id) == effectIconLabels.end()) continue;
    loadedEffectIcons.set(id, Dyn(static_cast<int32_t>(icons.size())));
    icons.push_back(Dyn::record({{ICON_TYPE, Dyn(id)}, {ICON_DURATION, effects.get(id).get(EffectRecord::DURATION)}}));
  }
  std::stable_sort(icons.begin(), icons.end(),
                   [](const Dyn& a, const Dyn& b) { return sortDuration(a) > sortDuration(b); });

  for (size_t i = 0; i < icons.size(); ++i) {
    effectIcons.push(icons[i]);
    const std::string& type = icons[i].get(ICON_TYPE).asString();
    auto k = static_cast<int32_t>(std::find(effectIconLabels.begin(), effectIconLabels.end(), type) -
                                  effectIconLabels.begin());
    double x = effectIconX(static_cast<int32_t>(i));
    effectIconsEntity->addQuad(quorant::Vector3(x, TOP, 0), FRAME_CLIP, quorant::Point(FRAME_SIZE, FRAME_SIZE));
    effectIconsEntity->addQuad(quorant::Vector3(x + SYMBOL_INSET, TOP + SYMBOL_INSET, 0),
                               quorant::Point(SYMBOL_SIZE * (k % 4), SYMBOL_SIZE * (k / 4)),
                               quorant::Point(SYMBOL_SIZE, SYMBOL_SIZE));
  }
  effectIconsEntity->resetUnusedQuads();
}

std::optional<std::string> Hud::effectIconTooltip(const quorant::Point& mouse) const {
  using namespace game_effect_icons_detail;
  if (!world_) return std::nullopt;
  for (int32_t i = 0; i < static_cast<int32_t>(effectIcons.size()); ++i) {
    if (!quorant::Rectangle(effectIconX(i), TOP, FRAME_SIZE, FRAME_SIZE).containsPoint(mouse)) continue;
    const std::string& type = effectIcons.get(i).get(ICON_TYPE).asString();
    Dyn record = world_->effects.get(type);
    // The effect may have gone since the icons were laid out (a command, a milk bucket).
    if (!record.isKeyed()) continue;
    EffectRecord effect(record);
    return quorant::cat(game_.tables.effectData.get(type).get(EffectData::NAME).asString(), " ",
                        quorant::numberToString(effect.level()), " - ",
                        text_layout::secondsToString(quorant::Mathz::truncateToInt(effect.duration())));
  }
  return std::nullopt;
}

void Hud::renderEffectIcons() {
  const GameShared& g = game_;
  if ((g.inventario && g.inventario->currentFrame != 1) || GlobalSave::hideGUI || !effectIconsEntity || !g.scene)
    return;
  g.scene->draw(effectIconsEntity);
  if (!quorant::Quorant::instance) return;
  if (std::optional<std::string> text = effectIconTooltip(quorant::Quorant::instance->mouse))
    game_.showBottomTooltip(*text);
}

}  // namespace varnel
