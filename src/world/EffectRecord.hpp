// The records of status effects: an entity's effect record (saved with the world for the player,
// in the mob record for a mob), a row of the effect table, and an effect spec of a potion.
//
// Every value here can come from a save or a command, so the readers never trust a kind or a
// range: a number that is not one reads as its default, and the integer forms are clamped.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "quorant/Dyn.hpp"

namespace varnel {

// An active effect: {duration, level, showIcon (the player only), showParticles, potency}.
class EffectRecord {
 public:
  static constexpr std::string_view DURATION = "duration";  // seconds; frames for the instant kinds
  static constexpr std::string_view LEVEL = "level";
  static constexpr std::string_view SHOW_ICON = "showIcon";
  static constexpr std::string_view SHOW_PARTICLES = "showParticles";
  static constexpr std::string_view POTENCY = "potency";

  explicit EffectRecord(quorant::Dyn record) : record_(std::move(record)) {}
  // A new record; the player's records carry "showIcon", a mob's do not.
  static quorant::Dyn make(int32_t duration, double level, std::optional<bool> showIcon, bool showParticles,
                           double potency);

  const quorant::Dyn& value() const { return record_; }
  // The duration as a number (0 for anything else, NaN kept so that it ends the effect).
  double duration() const;
  void set_duration(double value) const;
  bool hasLevel() const { return record_.get(LEVEL).isNumber(); }
  double level() const;
  bool hasPotency() const { return record_.get(POTENCY).isNumber(); }
  double potency() const;
  bool showIcon() const { return record_.get(SHOW_ICON).isBool() && record_.get(SHOW_ICON).asBool(); }
  bool showParticles() const {
    return record_.get(SHOW_PARTICLES).isBool() && record_.get(SHOW_PARTICLES).asBool();
  }

 private:
  quorant::Dyn record_;
};

// A row of the effect table `Game::effectData`.
struct EffectData {
  static constexpr std::string_view NAME = "name";
  static constexpr std::string_view R = "r";
  static constexpr std::string_view G = "g";
  static constexpr std::string_view B = "b";
  static constexpr std::string_view STRENGTH_TYPE = "strengthType";
  static constexpr std::string_view PER_LEVEL = "perLevel";
  // The two effects that act once per frame on their frame count and have no icon.
  static constexpr std::string_view INSTANT_HEALTH = "instanthealth";
  static constexpr std::string_view INSTANT_DAMAGE = "instantdamage";
  // {r, g, b} of a row, the options of its swirl particles.
  static quorant::Dyn particleColor(const quorant::Dyn& row);
};

// One effect of a potion: {type, duration (seconds, 1 when missing), level (1 when missing)}.
struct EffectSpec {
  static constexpr std::string_view TYPE = "type";
  static constexpr std::string_view DURATION = "duration";
  static constexpr std::string_view LEVEL = "level";
};

}  // namespace varnel
