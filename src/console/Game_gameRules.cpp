// The world's game rules as the console sets them.
#include <string>
#include <string_view>
#include <utility>

#include "app/Game.hpp"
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

// A game rule of the open world by name in any case; null for a name that is none of the seven
// known rules. Rule names are compared in lower case, also against names stored in another case
// (an edited or older save); of two names that differ only in case, the one stored later counts.
// The first read of a known rule the world has no value for stores its default, so a world saved
// after that carries it.
quorant::Dyn Game::getGameRule(std::string_view name) {
  using game_rules_detail::lowerRuleName;
  std::string wanted = lowerRuleName(name);
  const quorant::Dyn& rules = world->gameRules;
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
