// The effect lines of a potion's tooltip: for each effect a line with its name, level and time
// ("Speed 2 for 1:30") and under it an indented line with its strength ("   +40%", "   +4 Hearts",
// "   -4 Damage"). Instant effects have no time and show only their strength.
//
// The records come from item extras, which saves and commands can fill with anything: numbers
// are read without trusting their kind or range, and the strength is worked out in 64 bits.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "contract/GameShared.hpp"
#include "crafting/CraftingTables.hpp"
#include "hud/Hud.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Text.hpp"
#include "ui/TextLayout.hpp"
#include "world/EffectRecord.hpp"

namespace varnel {

using quorant::Dyn;

namespace hud_effect_tooltips_detail {

constexpr int32_t MAX_DOUBLINGS = 15;

// A finite number of the record, or none.
std::optional<double> finite(const Dyn& value) {
  if (!value.isNumber()) return std::nullopt;
  const double v = value.asFloat();
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

std::string suffixOf(const std::string& strengthType) {
  if (strengthType == "percent") return "%";
  if (strengthType == "hearts" || strengthType == "heartsexponential") return " Hearts";
  if (strengthType == "damage") return " Damage";
  return "";
}

}  // namespace hud_effect_tooltips_detail

std::vector<std::string> Hud::getEffectsTooltips(const Dyn& effects) const {
  using namespace hud_effect_tooltips_detail;
  std::vector<std::string> lines;
  if (!effects.isArray()) return lines;
  const Dyn& table = game_.tables.effectData;
  for (size_t i = 0; i < effects.size(); ++i) {
    const Dyn& effect = effects.get(static_cast<int32_t>(i));
    if (!effect.isKeyed()) continue;
    const Dyn type = effect.get(EffectSpec::TYPE);
    const Dyn row = type.isString() ? table.get(type.asString()) : Dyn();
    const std::optional<double> level = finite(effect.get(EffectSpec::LEVEL));
    const std::optional<double> duration = finite(effect.get(EffectSpec::DURATION));
    const bool known = row.isKeyed();

    if (duration) {
      // A timed record without a row to name it, or without a level, says nothing.
      if (!known || !level) continue;
      lines.push_back(quorant::cat(row.get(EffectData::NAME).toString(), " ", quorant::numberToString(*level), " for ",
                                   text_layout::secondsToString(quorant::Mathz::truncateToInt(*duration))));
    }
    if (!level || !known) continue;
    const std::string strengthType = row.get(EffectData::STRENGTH_TYPE).toString();
    const std::string suffix = suffixOf(strengthType);
    if (suffix.empty()) continue;
    const std::optional<double> perLevel = finite(row.get(EffectData::PER_LEVEL));
    if (!perLevel) continue;
    const int64_t wholeLevel = quorant::Mathz::truncateToInt(*level);
    int64_t value = 0;
    if (strengthType == "heartsexponential") {
      const int64_t doublings = std::clamp<int64_t>(wholeLevel - 1, 0, MAX_DOUBLINGS);
      value = static_cast<int64_t>(std::trunc(*perLevel * static_cast<double>(int64_t{1} << doublings)));
    } else {
      value = wholeLevel * static_cast<int64_t>(quorant::Mathz::truncateToInt(*perLevel));
    }
    lines.push_back(quorant::cat("   ", value > 0 ? "+" : "", std::to_string(value), suffix));
  }
  return lines;
}

}  // namespace varnel
