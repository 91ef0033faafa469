// Status effects: the effect table, giving effects to the player and to mobs, and one frame of
// an entity's effects (countdown, the effects that act by themselves, the swirl particles).
//
// The player's effects live in `World::effects`, a mob's in its record's "effects"; both map an
// effect id to an effect record (EffectRecord). Everything in them may come from a save or a
// command, so every number is checked before it becomes a period or an integer field.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/Game.hpp"
#include "entities/Entity_Mob.hpp"
#include "entities/mobs/Entity_Mob_Player.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Random.hpp"
#include "world/EffectRecord.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

namespace game_effects_detail {

struct EffectRow {
  std::string_view id;
  std::string_view name;
  double r, g, b;
  std::string_view strengthType;
  std::optional<double> perLevel;
};

// Weakness's swirl is a dim grey-blue: its green and blue lie in the 0 to 1 of every other row.
constexpr std::array<EffectRow, 14> EFFECT_ROWS{{
    {"regeneration", "Regeneration", 0.8, 0.4, 0.1, "hearts", 30},
    {"weakness", "Weakness", 0.3, 0.3, 0.4, "damage", -4},
    {"strength", "Strength", 0.6, 0, 0, "damage", 3},
    {"speed", "Speed", 0.4, 0.55, 0.65, "percent", 20},
    {"instanthealth", "Instant Health", 0.8, 0.1, 0.1, "heartsexponential", 2},
    {"instantdamage", "Instant Damage", 0.1, 0.05, 0.05, "heartsexponential", -3},
    {"slowness", "Slowness", 0.35, 0.4, 0.5, "percent", -20},
    {"poison", "Poison", 0.3, 0.55, 0.2, "none", std::nullopt},
    {"fireresistance", "Fire Resistance", 1, 0.7, 0.4, "none", std::nullopt},
    {"waterbreathing", "Water Breathing", 0.55, 0.6, 0.45, "none", std::nullopt},
    {"jumpboost", "Jump Boost", 0.3, 1, 0.6, "none", std::nullopt},
    {"invisibility", "Invisibility", 0.5, 0.5, 0.6, "none", std::nullopt},
    {"nightvision", "Night Vision", 0.2, 0.5, 0.7, "none", std::nullopt},
    {"hunger", "Hunger", 0.5, 0.7, 0.2, "none", std::nullopt},
}};

constexpr double MAX_HEALTH = 20;
constexpr int32_t MAX_FOOD = 1000;

bool isUndead(std::string_view kind) { return kind == "zombie" || kind == "skeleton" || kind == "zombiepigman"; }

// A period in frames: at least 1 (also for NaN and for the infinity of a hugely negative level),
// at most what an int holds.
int32_t periodFrames(double frames) {
  if (!(frames >= 1)) return 1;
  return quorant::Mathz::truncateToInt(std::floor(frames));
}

// A whole number for an integer field; NaN counts as 0 and the far ends are held.
int32_t wholeNumber(double v) { return quorant::Mathz::truncateToInt(std::floor(v)); }

}  // namespace game_effects_detail

// Status effects: the effect table, giving an effect to the player or a
// mob (replacing one of the same id), asking the player for one, one frame of an entity's effects.
void Game::initEffects() {
  using namespace game_effects_detail;
  tables.effectData = Dyn::map();
  for (const EffectRow& row : EFFECT_ROWS) {
    Dyn record = Dyn::record({{EffectData::NAME, Dyn(row.name)},
                              {EffectData::R, Dyn(row.r)},
                              {EffectData::G, Dyn(row.g)},
                              {EffectData::B, Dyn(row.b)},
                              {EffectData::STRENGTH_TYPE, Dyn(row.strengthType)}});
    if (row.perLevel) record.set(EffectData::PER_LEVEL, Dyn(*row.perLevel));
    tables.effectData.set(row.id, record);
  }
}

void Game::addEffect(std::string_view target, std::string_view type, int32_t duration, double level, bool showIcon,
                     bool showParticles, double potency) {
  World& w = *world;
  if (target == Entity_Mob_Player::PLAYER_ID) {
    const std::vector<std::string>& labels = hud.effectIconLabels;
    bool labelled = std::find(labels.begin(), labels.end(), type) != labels.end();
    w.effects.set(type, EffectRecord::make(duration, level, showIcon && labelled, showParticles, potency));
    resetEffectIcons();
    return;
  }
  MobRecord mob(w.mobs.get(target));
  if (!mob.exists()) return;
  Dyn effects = mob.get(MobRecord::EFFECTS);
  if (!effects.isKeyed()) {
    effects = Dyn::map();
    mob.set(MobRecord::EFFECTS, effects);
  }
  effects.set(type, EffectRecord::make(duration, level, std::nullopt, showParticles, potency));
}

bool Game::hasEffect(std::string_view type) const { return world && world->effects.has(type); }

void Game::manageEffects(std::string_view target) {
  using namespace game_effects_detail;
  World& w = *world;
  const bool player = target == Entity_Mob_Player::PLAYER_ID;
  MobRecord mob{Dyn()};
  Dyn effects;
  if (player) {
    effects = w.effects;
  } else {
    mob = MobRecord(w.mobs.get(target));
    if (!mob.exists()) return;
    effects = mob.get(MobRecord::EFFECTS);
  }
  if (!effects.isKeyed()) return;
  const int32_t fps = std::max(1, quorant::Mathz::truncateToInt(get_fps()));
  const bool wholeSecond = w.tick % fps == 0;
  const std::string kind = player ? std::string() : mob.type();
  auto drop = [&](const std::string& id) {
    effects.remove(id);
    if (player) resetEffectIcons();
  };

  // Ending an effect deletes it from the record being walked: walk a copy of the ids.
  for (const std::string& id : effects.keys()) {
    Dyn row = tables.effectData.get(id);
    Dyn value = effects.get(id);
    // An id without a row, or an entry that is no record at all (an edited save), goes.
    if (!row.isKeyed() || !value.isKeyed()) {
      drop(id);
      continue;
    }
    EffectRecord effect(value);
    if (!effect.hasPotency()) value.set(EffectRecord::POTENCY, Dyn(1.0));

    if (id == EffectData::INSTANT_HEALTH || id == EffectData::INSTANT_DAMAGE) {
      double exponent = effect.level() - 1;
      exponent = std::isnan(exponent) ? 0 : std::clamp(exponent, 0.0, 15.0);
      double amount = row.get(EffectData::PER_LEVEL).asFloat() * std::pow(2.0, exponent) * 2 * effect.potency();
      if (std::isnan(amount)) amount = 0;
      if (player) {
        double healed = std::floor(std::min(w.health + amount, MAX_HEALTH));
        if (std::min(static_cast<double>(w.health), MAX_HEALTH) > healed)
          ouch(1, w.health - healed, "potion");
        else
          w.health = wholeNumber(healed);
      } else {
        std::optional<double> health = mob.get(MobRecord::HEALTH);
        double now = health.value_or(0);
        double next = std::floor(isUndead(kind) ? now - amount : now + amount);
        if (health && next < now)
          Entity_Mob::hurtMob(*this, target, now - next, "potion");
        else
          mob.set(MobRecord::HEALTH, Dyn(wholeNumber(std::min(next, Entity_Mob::mobMaxHealth(*this, mob.value())))));
      }
      effect.set_duration(effect.duration() - 1);
      if (!(effect.duration() > 0)) {
        drop(id);
        continue;
      }
    } else if (wholeSecond) {
      // The check comes before the countdown: d seconds end at the (d+1)-th whole second.
      if (!(effect.duration() > 0)) {
        drop(id);
        continue;
      }
      effect.set_duration(effect.duration() - 1);
    }
    if (!effect.hasLevel()) value.set(EffectRecord::LEVEL, Dyn(1.0));
    const double level = effect.level();

    if (id == "hunger") {
      if (player && w.food >= 21 && wholeSecond) w.food = wholeNumber(w.food - std::floor(level * 6.25));
    } else if (id == "poison") {
      if (w.tick % periodFrames(2.0 * fps / std::pow(2.0, level)) == 0) {
        if (player) {
          if (w.health > 1) ouch(1, 1, "poison");
        } else if (mob.health() > 1) {
          Entity_Mob::hurtMob(*this, target, 1, "poison");
        }
      }
    } else if (id == "regeneration") {
      if (w.tick % periodFrames(2.5 * fps / std::pow(2.0, level)) == 0) {
        if (player) {
          if (w.health < MAX_HEALTH) w.health += 1;
          if (w.food < MAX_FOOD) w.food += 50;
        } else {
          double health = mob.health();
          if (isUndead(kind))
            mob.set(MobRecord::HEALTH, Dyn(wholeNumber(health - 1)));
          else if (health < Entity_Mob::mobMaxHealth(*this, mob.value()))
            mob.set(MobRecord::HEALTH, Dyn(wholeNumber(health + 1)));
        }
      }
    }

    if (effect.showParticles() && quorant::Random::uniform() < 0.2) {
      double x = player ? w.worldX : mob.x();
      double y = player ? w.worldY - 1 : mob.y();
      addParticles("effect", 1, 0, {x, 0}, {y, 0}, false, EffectData::particleColor(row));
    }
  }
}

}  // namespace varnel
