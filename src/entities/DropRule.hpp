// A loot rule: a record of the kind's `drops` in the mob table, or of a mob record's own `drops`
// (saved with the mob, or from a summon command's data tag). Both stay value-model records and
// are read through this view; a value of the wrong kind reads as absent, and integers are
// truncated toward zero without ever leaving the int range.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "quorant/Dyn.hpp"
#include "world/MobRecord.hpp"

namespace varnel {

class DropRule {
 public:
  static constexpr std::string_view TYPE = "type";  // block or item id of the drop
  static constexpr std::string_view QUANTITY = "quantity";
  static constexpr std::string_view RANDOM_BONUS = "randomBonus";
  static constexpr std::string_view LOOT_BONUS = "lootBonus";
  static constexpr std::string_view RARE = "rare";
  static constexpr std::string_view ON_FIRE = "onFire";
  static constexpr std::string_view PROPERTIES = "properties";  // field name -> [operator, value]
  // The places of a `properties` condition.
  static constexpr int32_t CONDITION_OPERATOR = 0;
  static constexpr int32_t CONDITION_VALUE = 1;
  static constexpr std::string_view IS_VARIANT = "isVariant";
  static constexpr std::string_view IS_DIMENSION = "isDimension";
  static constexpr std::string_view IS_BABY = "isBaby";
  static constexpr std::string_view SHEARED = "sheared";
  static constexpr std::string_view SET_COLOR = "setColor";
  static constexpr std::string_view EXTRAS = "extras";
  static constexpr std::string_view DAMAGE = "damage";
  // Keys of the `rare` record.
  static constexpr std::string_view RANDOM_NUM = "randomNum";
  static constexpr std::string_view LOWER_BOUND = "lowerBound";
  static constexpr std::string_view UPPER_BOUND = "upperBound";
  static constexpr std::string_view LOOTING_BONUS_CHANCES = "lootingBonusChances";

  explicit DropRule(quorant::Dyn rule) : rule_(std::move(rule)) {}
  const quorant::Dyn& value() const { return rule_; }

  // The drop's id; none when it is not a text.
  std::optional<std::string> type() const { return text(rule_.get(TYPE)); }
  int32_t quantity() const { return integer(rule_.get(QUANTITY)).value_or(0); }
  std::optional<int32_t> randomBonus() const { return integer(rule_.get(RANDOM_BONUS)); }
  std::optional<int32_t> lootBonus() const { return integer(rule_.get(LOOT_BONUS)); }
  std::optional<bool> onFire() const { return flag(rule_.get(ON_FIRE)); }
  // The conditions record; null when absent or not a record.
  quorant::Dyn properties() const { return keyed(rule_.get(PROPERTIES)); }
  std::optional<std::string> isVariant() const { return text(rule_.get(IS_VARIANT)); }
  std::optional<int32_t> isDimension() const { return integer(rule_.get(IS_DIMENSION)); }
  bool isBaby() const { return flag(rule_.get(IS_BABY)).value_or(false); }
  bool setColor() const { return flag(rule_.get(SET_COLOR)).value_or(false); }
  quorant::Dyn extras() const { return keyed(rule_.get(EXTRAS)); }
  int32_t damage() const { return integer(rule_.get(DAMAGE)).value_or(0); }

  // The rare window (`rare`); a rule without one is always taken.
  bool isRare() const { return rule_.get(RARE).isKeyed(); }
  int32_t rareRandomNum() const { return integer(rule_.get(RARE).get(RANDOM_NUM)).value_or(0); }
  std::optional<double> rareLowerBound() const { return number(rule_.get(RARE).get(LOWER_BOUND)); }
  std::optional<double> rareUpperBound() const { return number(rule_.get(RARE).get(UPPER_BOUND)); }
  double rareLootingBonusChances() const { return number(rule_.get(RARE).get(LOOTING_BONUS_CHANCES)).value_or(0); }

 private:
  static std::optional<int32_t> integer(const quorant::Dyn& v) { return MobValue::integer(v); }
  static std::optional<double> number(const quorant::Dyn& v) { return MobValue::number(v); }
  static std::optional<bool> flag(const quorant::Dyn& v) { return MobValue::flag(v); }
  static std::optional<std::string> text(const quorant::Dyn& v) { return MobValue::text(v); }
  static quorant::Dyn keyed(const quorant::Dyn& v) { return v.isKeyed() ? v : quorant::Dyn(); }

  quorant::Dyn rule_;
};

}  // namespace varnel
