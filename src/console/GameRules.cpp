// The world's game rules as the console sets them.
#include "console/GameRules.hpp"

#include <string>
#include <string_view>
#include <utility>

#include "console/CommandWords.hpp"
#include "world/World.hpp"

namespace varnel {

namespace game_rules_detail {

std::string lowerRuleName(std::string_view name) { return CommandWords::lower(name); }

// The seven rules and their values until the gamerule command sets them.
constexpr std::pair<std::string_view, bool> DEFAULTS[] = {
    {"keepinventory", false}, {"mobgriefing", true}, {"dodaylightcycle", true},     {"dofiretick", true},
    {"passivemobs", true},    {"domobloot", true},   {"sendcommandfeedback", true},
};

}  // namespace game_rules_detail

quorant::Dyn game_rules::getGameRule(World& world, std::string_view name) {
  using game_rules_detail::lowerRuleName;
  std::string wanted = lowerRuleName(name);
  const quorant::Dyn& rules = world.gameRules;
  quorant::Dyn value;
  if (rules.isKeyed()) {
    rules.fields().forEach([&](const std::string& key, const quorant::Dyn& v) {
      if (!v.isNull() && lowerRuleName(key) == wanted) value = v;
    });
  }
  if (!value.isNull()) return value;
  for (const auto& [rule, initial] : game_rules_detail::DEFAULTS) {
    if (wanted != rule) continue;
    rules.set(wanted, quorant::Dyn(initial));
    return quorant::Dyn(initial);
  }
  return value;
}

}  // namespace varnel
