// The world's game rules as the console sets them.
#include "world/GameRules.hpp"

#include <string>
#include <string_view>
#include <utility>

#include "quorant/Text.hpp"
#include "world/World.hpp"

namespace varnel {

namespace game_rules_detail {

std::string lowerRuleName(std::string_view name) { return quorant::lowerAscii(name); }

// Whether two names are the same once lowered, without building either lowered copy: burning and
// flowing cells read a rule every frame, each against every stored name.
bool sameRuleName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  if (a == b) return true;  // names are stored lowered, as the command writes them
  auto low = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (size_t i = 0; i < a.size(); ++i)
    if (low(a[i]) != low(b[i])) return false;
  return true;
}

// The seven rules and their values until the gamerule command sets them.
constexpr std::pair<std::string_view, bool> DEFAULTS[] = {
    {"keepinventory", false},         {"mobgriefing", true}, {"dodaylightcycle", true},     {"dofiretick", true},
    {game_rules::PASSIVE_MOBS, true}, {"domobloot", true},   {"sendcommandfeedback", true},
};

}  // namespace game_rules_detail

quorant::Dyn game_rules::getGameRule(World& world, std::string_view name) {
  using game_rules_detail::sameRuleName;
  const quorant::Dyn& rules = world.gameRules;
  quorant::Dyn value;
  if (rules.isKeyed()) {
    rules.fields().forEach([&](const std::string& key, const quorant::Dyn& v) {
      if (!v.isNull() && sameRuleName(key, name)) value = v;
    });
  }
  if (!value.isNull()) return value;
  for (const auto& [rule, initial] : game_rules_detail::DEFAULTS) {
    if (!sameRuleName(name, rule)) continue;
    const std::string wanted = game_rules_detail::lowerRuleName(name);
    rules.set(wanted, quorant::Dyn(initial));
    return quorant::Dyn(initial);
  }
  return value;
}

quorant::Dyn game_rules::RuleReader::get(World& world) {
  const quorant::Dyn& rules = world.gameRules;
  if (!rules.isKeyed()) return getGameRule(world, name_);
  const quorant::OrderedMap<std::string>& fields = rules.fields();
  if (!found_ || rules.heap() != owner_.heap() || fields.shape() != shape_) {
    owner_ = rules;
    shape_ = fields.shape();
    found_ = true;
    matches_ = 0;
    for (const auto& entry : fields.rawEntries()) {
      if (!entry.alive || !game_rules_detail::sameRuleName(entry.key, name_)) continue;
      if (matches_ < at_.size()) at_[matches_] = &entry.value;
      ++matches_;
    }
  }
  if (matches_ <= at_.size())
    for (size_t i = matches_; i-- > 0;)
      if (!at_[i]->isNull()) return *at_[i];
  return getGameRule(world, name_);
}

}  // namespace varnel
