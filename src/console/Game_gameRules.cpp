// The world's game rules as the console sets them.
#include <cctype>
#include <string>

#include "app/Game.hpp"
#include "world/World.hpp"

namespace varnel {

namespace game_rules_detail {

std::string lowerRuleName(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

}  // namespace game_rules_detail

// Rule names are compared in lower case. A rule the world has no entry for is null, except the
// two that are on until switched off: the daylight cycle and the passive mobs. The console
// subsystem builds the rest of the rules' defaults and their commands.
quorant::Dyn Game::getGameRule(std::string_view name) const {
  using game_rules_detail::lowerRuleName;
  std::string wanted = lowerRuleName(name);
  const quorant::Dyn& rules = world->gameRules;
  quorant::Dyn value = rules.get(wanted);
  if (value.isNull() && rules.isKeyed()) {
    rules.fields().forEach([&](const std::string& key, const quorant::Dyn& v) {
      if (value.isNull() && lowerRuleName(key) == wanted) value = v;
    });
  }
  if (value.isNull() && (wanted == "dodaylightcycle" || wanted == "passivemobs")) return quorant::Dyn(true);
  return value;
}

}  // namespace varnel
