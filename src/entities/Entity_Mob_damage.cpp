// A mob's damage and death: the one way anything hurts a mob (armour, protection, the hurt
// sound, who is to blame, the anger of the mob and its pack), and what a dying mob leaves
// behind (its kind's loot, what it holds and wears, experience, the kill achievement).
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include "blockdata/BlockData.hpp"
#include "contract/GameShared.hpp"
#include "entities/DropRule.hpp"
#include "entities/Entity_Mob.hpp"
#include "entities/mobs/Entity_Mob_Player.hpp"
#include "items/ArmorRules.hpp"
#include "items/ItemView.hpp"
#include "quorant/Helpers.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Random.hpp"
#include "world/FrameRate.hpp"
#include "world/MobRecord.hpp"
#include "world/MobTable.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

namespace mob_damage_detail {

using quorant::Mathz;

using armor_rules::isFireCause;

// What a piece of each material takes off a blow: the base share and the spread that a random
// part of (spread + protection) adds.
double reductionShare(armor_rules::Material material, double protection, double r) {
  using armor_rules::Material;
  // The share runs from the base up to, but not including, base + spread + protection. Iron with a
  // protection of 0.04 takes between 0.13 and 0.22 of the blow, depending on r.
  switch (material) {
    case Material::LEATHER: return 0.07 + r * (protection + 0.02);
    case Material::GOLD: return 0.10 + r * (protection + 0.04);
    case Material::IRON: return 0.13 + r * (protection + 0.05);
    case Material::DIAMOND: return 0.15 + r * (protection + 0.07);
    case Material::DRAGON: return 0.15 + r * (protection + 0.09);
    case Material::NONE: break;
  }
  return 0;
}

bool has(const Dyn& extras, std::string_view key) { return extras.isKeyed() && extras.has(key); }

// A record's value as a number, read from its text ("12" and 12 alike); none when it is none.
std::optional<double> numberFromText(const Dyn& value) {
  if (value.isNull()) return std::nullopt;
  if (value.isNumber()) return value.asFloat();
  std::string text = ItemView::text(value);
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  double number = std::strtod(text.c_str(), &end);
  // The whole text has to be consumed, so "12a" gives none instead of 12.
  if (end != text.c_str() + text.size()) return std::nullopt;
  return number;
}

// A drop's condition on one of the mob record's fields: [operator, value].
bool propertyHolds(const Dyn& field, const Dyn& condition) {
  // Equality goes through looselyEqual on the raw values; only the four order operators read both
  // sides as numbers. An operator that is not listed here counts as fulfilled.
  const std::string op = ItemView::text(condition.get(DropRule::CONDITION_OPERATOR));
  const Dyn wanted = condition.get(DropRule::CONDITION_VALUE);
  if (op == "==") return looselyEqual(field, wanted);
  if (op == "!=") return !looselyEqual(field, wanted);
  if (op != ">=" && op != ">" && op != "<=" && op != "<") return true;
  std::optional<double> have = numberFromText(field);
  std::optional<double> limit = numberFromText(wanted);
  // What cannot be read as a number never fails these.
  if (!have || !limit) return true;
  if (op == ">=") return *have >= *limit;
  if (op == ">") return *have > *limit;
  if (op == "<=") return *have <= *limit;
  return *have < *limit;
}

// The looting of the player's selected item: 1/3 a level, the highest listed level counting.
double lootingFactor(const World& w) {
  // The later checks overwrite the earlier ones, so an item that lists both looting1 and looting3
  // gives 1. killMob uses this factor whoever dealt the last blow.
  Dyn extras = w.get_selectedInventoryItemExtra();
  double loot = 0;
  if (has(extras, "looting1")) loot = 1.0 / 3;
  if (has(extras, "looting2")) loot = 2.0 / 3;
  if (has(extras, "looting3")) loot = 1;
  return loot;
}

// A number of a list of chances (the hand and armour drop chances); 0 when it is none.
double chanceAt(const Dyn& list, int32_t index) {
  // A list shorter than the slots asked for gives 0 for the rest, which leaves only the looting
  // share added by killMob.
  Dyn v = list.isArray() && static_cast<size_t>(index) < list.size() ? list.get(index) : Dyn();
  return v.isNumber() ? v.asFloat() : 0;
}

// The kill achievements by kind; -1 for kinds without one.
int32_t killAchievement(std::string_view kind) {
  constexpr std::pair<std::string_view, int32_t> TABLE[] = {
      {"blaze", 19},    {"chicken", 22},  {"cow", 13},      {"creeper", 21},  {"enderman", 20},
      {"magmacube", 38}, {"nethereye", 18}, {"pig", 12},     {"sheep", 14},    {"skeleton", 16},
      {"slime", 37},    {"spider", 17},   {"zombie", 15},   {"zombiepigman", 41},
  };
  for (const auto& [k, id] : TABLE)
    if (k == kind) return id;
  return -1;
}

// A transient view of a mob for the member operations, when the pass has none for it.
quorant::Ref<Entity_Mob> viewOf(GameShared& game, std::string_view mobId) {
  // The caller holds the Ref, so a view made here lives at least until the member call on it has
  // finished.
  if (quorant::Ref<Entity_Mob> live = game.getMob(mobId)) return live;
  auto view = quorant::makeRef<Entity_Mob>();
  view->construct(std::string(mobId), &game, game.world.get());
  return view;
}

}  // namespace mob_damage_detail

// Runs in a fixed order: checks that can refuse the hit, armour, health, sound, blame, anger, then
// what depends on survival. A refusal returns before health is lowered, so a refused hit leaves no
// sound, blame or anger either. Health at 0 or below does not call killMob from here; the loot and
// the DEAD mark are that method's work.
void Entity_Mob::hurtMob(GameShared& game, std::string_view mobId, double damage, std::string_view source,
                         const Dyn& attackerValue) {
  using namespace mob_damage_detail;
  World& w = *game.world;
  MobRecord mob(w.mobs.get(mobId));
  if (!mob.exists() || mob.isDead()) return;
  // A blow of no size at all (from a broken save or command) hurts nothing.
  if (std::isnan(damage)) return;
  const std::string id(mobId);
  const std::string attacker = attackerValue.isNull() ? std::string() : ItemView::text(attackerValue);
  const std::string player(Entity_Mob_Player::PLAYER_ID);
  const MobDefinition* def = w.mobData.find(mob.type());
  // From here on a null def means "no kind rules": a player-kind mob skips the hitGoesOn check,
  // the hurt sound, the pack's anger and the teleport, but still goes through armour, health and
  // blame.
  if (def && def->kind == MobKind::PLAYER) def = nullptr;

  // Health that is absent, NaN or infinite becomes the mob's maximum first, since the subtraction
  // further down needs a finite number. It comes before hitGoesOn, so health is filled in even
  // when that call refuses the hit.
  Dyn healthValue = mob.raw(MobRecord::HEALTH);
  if (!healthValue.isNumber() || !std::isfinite(healthValue.asFloat()))
    mob.set(MobRecord::HEALTH, Dyn(Mathz::truncateToInt(mobMaxHealth(game, mob.value()))));
  if (def && !def->hitGoesOn(id, damage, source, attacker)) return;

  if (armor_rules::armourApplies(source)) {
    if (isFireCause(source) && has(mob.get(MobRecord::EFFECTS), "fireresistance")) return;
    // Each piece's share is taken from the full blow and the results are added up, so the order of
    // the pieces does not matter. A blow of 10 against shares of 0.15 and 0.17 gives a sum of 3.2.
    double sum = 0;
    Dyn armor = mob.get(MobRecord::ARMOR);
    const size_t pieces = armor.isArray() ? armor.size() : 0;
    for (size_t i = 0; i < pieces; ++i) {
      Dyn piece = armor.get(i);
      if (!piece.isArray()) continue;
      const ItemView item(piece);
      const std::string type = item.type();
      const armor_rules::Material material = armor_rules::materialOf(type);
      // Against an anvil only the cap counts, and it scales the blow directly. The sum stays 0 for
      // this source, so the rounding after the loop takes nothing more off.
      if (source == "anvil") {
        if (i == MobRecord::CAP) damage *= armor_rules::anvilFactor(material);
        continue;
      }
      const double p = armor_rules::protectionBonus(item.extras(), source);
      Dyn life = BlockData::get(type, BlockProp::LIFE);
      Dyn wearValue = item.damageValue();
      // Wear that is not a number counts as none. A piece whose wear equals its life still
      // protects, while one whose type has no numeric life adds nothing.
      const double wear = wearValue.isNumber() ? wearValue.asFloat() : 0;
      // A worn-out piece protects no more.
      if (!life.isNumber() || !(wear <= life.asFloat())) continue;
      if (material == armor_rules::Material::NONE) continue;
      double share = reductionShare(material, p, quorant::Random::uniform());
      // The cube of a draw between 0 and 1 averages a quarter, so dragon armour is much weaker
      // against fire: a share of 0.16 with a draw of 0.5 falls to 0.02.
      if (material == armor_rules::Material::DRAGON && isFireCause(source)) share *= std::pow(quorant::Random::uniform(), 3);
      sum += damage * share;
    }
    // Only the reduction is rounded, with halves going up: 3.2 takes off 3, and 0.3 takes off
    // nothing, so small blows can pass through armour whole.
    damage -= std::floor(sum + 0.5);
  }

  // Health is stored whole, with halves rounded up: 20 less 7.5 becomes 13. A negative damage,
  // which a weakened mob's blow can carry, raises health here.
  mob.set(MobRecord::HEALTH, Dyn(Mathz::truncateToInt(std::floor(mob.health() - damage + 0.5))));

  if (damage > 0 && def && !def->sounds.hurt.empty()) {
    const auto& hurt = def->sounds.hurt;
    // The draw is scaled to the list's size, and the min on the next line keeps the index within
    // the list even if the draw reaches 1.
    size_t pick = static_cast<size_t>(std::floor(quorant::Random::uniform() * static_cast<double>(hurt.size())));
    game.requestSound(hurt[std::min(pick, hurt.size() - 1)], mob.x() - w.worldX, mob.y() - w.worldY, 1, 1,
                      mob.isBaby() ? 1.3 : 1);
  }

  // Blame changes only when both source and attacker are known. Other damage leaves the earlier
  // attacker in place, and killMob reads that field to decide who earns the experience.
  if (!source.empty() && !attacker.empty()) {
    mob.set(MobRecord::LAST_DAMAGE_TYPE, Dyn(source));
    mob.set(MobRecord::LAST_DAMAGE_ID, Dyn(attacker));
    mob.set(MobRecord::TICKS_SINCE_LAST_DAMAGE_ID, Dyn(0));
  }

  // A projectile can outlast its shooter. Unless the shooter is the player or still has a record,
  // the shot wakes no anger, as there would be nobody to go after.
  const bool knownShooter = attacker == player || w.mobs.get(attacker).isKeyed();
  const bool retaliates = source == "attack" || (source == "projectile" && knownShooter);
  if (retaliates && attacker != id) {
    const double fps = FrameRate::get();
    mob.set(MobRecord::TARGET, Dyn(attacker));
    // A tamed mob struck by its own tamer still takes the tamer as target, but does not call its
    // pack.
    const bool ownTamer = mob.isSet(MobRecord::TAMED) && mob.textOrEmpty(MobRecord::TAMED_BY) == attacker;
    if (def && def->groupAttack && !ownTamer) {
      double range = 1;
      // Only a direct blow by the player scales the pack's range. With a visibility of 1 and the
      // head of this very kind worn as cap, the range is 0.5: fellows less than 7.5 columns and
      // 4.5 rows away join in. Mobs and projectiles keep a range of 1.
      if (source == "attack" && attacker == player) {
        range = game.playerControls().visibility;
        Dyn head = w.armors.isArray() ? w.armors.get(MobRecord::CAP) : Dyn();
        if (ArmorView(head).type() == "mh" && ItemView::text(ArmorView(head).extras().get(ItemExtra::TYPE)) == mob.type())
          range /= 2;
      }
      const int32_t ownX = Mathz::truncateToInt(mob.x());
      const int32_t ownY = Mathz::truncateToInt(mob.y());
      const Dyn target = mob.raw(MobRecord::TARGET);
      // The struck mob is among these keys too. If untamed and the range is above 0, it passes the
      // tests and gets its aggressiveness here, even when its alignment is passive and the check
      // after the loop passes it over.
      for (const std::string& otherId : w.mobs.keys()) {
        MobRecord other(w.mobs.get(otherId));
        if (!other.exists() || other.type() != mob.type()) continue;
        if (other.isSet(MobRecord::TAMED) || other.textOrEmpty(MobRecord::TAMED_BY) == attacker) continue;
        const double dx = std::abs(static_cast<double>(ownX) - Mathz::truncateToInt(other.x()));
        const double dy = std::abs(static_cast<double>(Mathz::truncateToInt(other.y())) - ownY);
        if (!(dx < 15 * range && dy < 9 * range)) continue;
        other.set(MobRecord::TARGET, target);
        // Each fellow draws its own value, from 100 up to 150 times the frame rate: 2000 to just
        // under 3000 at 20 frames a second.
        other.set(MobRecord::AGGRESSIVENESS, Dyn(Mathz::truncateToInt(fps * (100 + 50 * quorant::Random::uniform()))));
      }
    }
    if (mobGetAlignment(game, id) != "passive")
      mob.set(MobRecord::AGGRESSIVENESS, Dyn(Mathz::truncateToInt(fps * (100 + 50 * quorant::Random::uniform()))));
  }

  if (mob.health() > 0) {
    if (def && def->teleports && quorant::Random::uniform() < def->get_teleportOnDamageChance())
      viewOf(game, id)->teleportMob();
  } else if (source == "explosion" && attacker != id) {
    // A zombie, skeleton or creeper brought down by another, charged creeper's explosion gets its
    // head added to its own drops, which killMob later goes through with the rest. The creeper's
    // record must still exist at this moment for its charge to be seen.
    MobRecord blaster(w.mobs.get(attacker));
    const std::string kind = mob.type();
    if (blaster.exists() && blaster.type() == "creeper" && blaster.isSet(MobRecord::CHARGED) &&
        (kind == "zombie" || kind == "skeleton" || kind == "creeper")) {
      Dyn drops = mob.get(MobRecord::DROPS);
      if (!drops.isArray()) {
        drops = Dyn::array();
        mob.set(MobRecord::DROPS, drops);
      }
      drops.push(Dyn::record({{DropRule::QUANTITY, Dyn(1)},
                              {DropRule::TYPE, Dyn("mh")},
                              {DropRule::EXTRAS, Dyn::record({{ItemExtra::TYPE, Dyn(kind)}})}}));
    }
  }

  MobTmpRecord tmp(w.mobTmpData.isKeyed() ? w.mobTmpData.get(id) : Dyn());
  if (tmp.exists()) tmp.set(MobTmpRecord::HURT_ANIMATION, Dyn(10));
  // About one hit in three that gets this far sets the up key, whatever the source. A mob without
  // a key record is given one first.
  if (quorant::Random::uniform() < 1.0 / 3) {
    Dyn keys = mob.get(MobRecord::KEYS);
    if (!keys.isKeyed()) {
      keys = Dyn::record();
      mob.set(MobRecord::KEYS, keys);
    }
    keys.set(MobRecord::KEY_UP, Dyn(true));
  }
}

// Drops the loot, plays the death sound, rewards the killer, runs the kind's specialDeath and
// marks the record dead last. Nothing at the top asks whether the mob is dead already, so a second
// call would drop and reward again; call it once for each death.
void Entity_Mob::killMob(GameShared& game, std::string_view mobId) {
  using namespace mob_damage_detail;
  World& w = *game.world;
  MobRecord mob(w.mobs.get(mobId));
  if (!mob.exists()) return;
  const std::string id(mobId);
  const std::string player(Entity_Mob_Player::PLAYER_ID);
  MobTmpRecord tmp(w.mobTmpData.isKeyed() ? w.mobTmpData.get(id) : Dyn());
  const MobDefinition* def = w.mobData.find(mob.type());
  if (def && def->kind == MobKind::PLAYER) def = nullptr;
  const double x = mob.x();
  const double y = mob.y();

  // The rule covers items only: with it off, the sound, experience and achievements below still
  // happen.
  if (game.getGameRule("domobloot").truthy()) {
    const double loot = lootingFactor(w);
    if (tmp.exists()) tmp.set(MobTmpRecord::LOOT, Dyn(loot));
    std::vector<Dyn> rules;
    auto take = [&rules](const Dyn& list) {
      if (!list.isArray()) return;
      for (size_t i = 0; i < list.size(); ++i) rules.push_back(list.get(i));
    };
    const Dyn defaults = mob.raw(MobRecord::DEFAULT_DROPS);
    // Only an explicit false turns the kind's own drops off; an absent field keeps them. The drops
    // stored on the mob itself are taken either way.
    if (def && !(defaults.isBool() && !defaults.asBool())) take(def->drops);
    take(mob.get(MobRecord::DROPS));

    // Rare rules that name the same number share one draw, so their bounds can split it between
    // them. Without looting, one rule below 0.5 and another from 0.5 up give exactly one of the
    // two; separate draws could give both or neither.
    std::map<int32_t, double> slots;
    slots[0] = quorant::Random::uniform();
    auto slot = [&slots](int32_t n) {
      auto found = slots.find(n);
      if (found != slots.end()) return found->second;
      return slots[n] = quorant::Random::uniform();
    };
    const bool burning = w.burningEntities.isKeyed() && w.burningEntities.has(id);
    // Goes from the last rule to the first, so the mob's own drops come before its kind's. Testing
    // before the decrement also keeps an empty list from wrapping the unsigned index.
    for (size_t n = rules.size(); n-- > 0;) {
      if (!rules[n].isKeyed()) continue;
      const DropRule rule(rules[n]);
      std::optional<std::string> type = rule.type();
      if (!type) continue;
      if (std::optional<bool> onFire = rule.onFire(); onFire && *onFire != burning) continue;
      bool holds = true;
      // All conditions must hold. An entry that is not an array is ignored.
      if (Dyn properties = rule.properties(); !properties.isNull())
        for (const std::string& key : properties.keys())
          if (Dyn condition = properties.get(key); condition.isArray() && !propertyHolds(mob.value().get(key), condition))
            holds = false;
      if (!holds) continue;
      // This has to match both ways: a rule not meant for babies gives nothing when a baby dies.
      if (rule.isBaby() != mob.isBaby()) continue;
      if (std::optional<std::string> variant = rule.isVariant(); variant && *variant != mob.textOrEmpty(MobRecord::VARIANT))
        continue;
      if (std::optional<int32_t> scene = rule.isDimension(); scene && *scene != w.sceneNum) continue;
      if (rule.isRare()) {
        const double r = slot(rule.rareRandomNum());
        // Looting shrinks the draw towards 0, which favours rules with only an upper bound. With
        // an upper bound of 0.05, a bonus of 0.5 and looting at 1, a draw of 0.08 becomes 0.04 and
        // passes, so the chance doubles from 5 to 10 percent. The lower bound is inclusive, the
        // upper one is not.
        const double at = (1 - loot * rule.rareLootingBonusChances()) * r;
        std::optional<double> lower = rule.rareLowerBound();
        std::optional<double> upper = rule.rareUpperBound();
        if ((lower && !(*lower <= at)) || (upper && !(at < *upper))) continue;
      }
      double count = rule.quantity();
      // Adds a whole number from 0 to the bonus with equal chances; the + 1 makes the bonus itself
      // reachable, so 2 gives 0, 1 or 2.
      if (std::optional<int32_t> bonus = rule.randomBonus())
        count += std::trunc(quorant::Random::uniform() * (static_cast<double>(*bonus) + 1));
      // The factor lies between 0.4 and 1. A bonus of 1 with looting at 1 gives 0.8 to just under
      // 2, cut to 0 or 1; without looting nothing is added.
      if (std::optional<int32_t> bonus = rule.lootBonus())
        count += std::trunc((quorant::Random::uniform() * 0.6 + 0.4) * loot * (static_cast<double>(*bonus) + 1));
      // A copy, because the colour may be written into it next; the rule's own extras serve later
      // deaths of the same kind and must not change.
      Dyn extras = rule.extras().isNull() ? Dyn::record() : quorant::Helpers::clone(rule.extras());
      if (rule.setColor()) extras.set(ItemExtra::TYPE, mob.raw(MobRecord::COLOR));
      game.addDrop(*type, x, y, Mathz::truncateToInt(count), Dyn(rule.damage()), extras);
    }

    auto dropItem = [&](const Dyn& item) {
      const ItemView view(item);
      game.addDrop(view.type(), x, y, view.count(), view.damageValue(), view.extras());
    };
    const Dyn hands = mob.get(MobRecord::HAND_ITEMS);
    const Dyn handChances = mob.get(MobRecord::HAND_DROP_CHANCES);
    for (int32_t i = 0; i < 2; ++i) {
      Dyn item = hands.isArray() && static_cast<size_t>(i) < hands.size() ? hands.get(i) : Dyn();
      if (ItemView::isEmptyItem(item)) continue;
      // Looting adds at most one percentage point. An item with no listed chance can therefore
      // fall only when the player's selected item has looting.
      if (!(quorant::Random::uniform() < chanceAt(handChances, i) + 0.01 * loot)) continue;
      // A mob holds the tree's wood as it grows; what it drops is the wood item.
      if (ItemView(item).type() == "wd1") ItemView(item).setType("wd");
      dropItem(item);
    }
    // Worn armour is read through the view's get_armor here, whereas hurtMob reads the ARMOR field
    // directly.
    const Dyn armor = viewOf(game, id)->get_armor();
    const Dyn armorChances = mob.get(MobRecord::ARMOR_DROP_CHANCES);
    for (int32_t i = 0; i < MobRecord::ARMOR_SLOTS; ++i) {
      Dyn item = armor.isArray() && static_cast<size_t>(i) < armor.size() ? armor.get(i) : Dyn();
      if (ItemView::isEmptyItem(item)) continue;
      if (quorant::Random::uniform() < chanceAt(armorChances, i) + 0.01 * loot) dropItem(item);
    }
    // A saddle has no chance to pass: if there is one, it drops.
    if (Dyn saddle = mob.get(MobRecord::SADDLE_ITEM); !ItemView::isEmptyItem(saddle)) dropItem(saddle);
  }

  if (def && !def->sounds.death.empty()) {
    const auto& death = def->sounds.death;
    size_t pick = static_cast<size_t>(std::trunc(quorant::Random::uniform() * static_cast<double>(death.size())));
    game.requestSound(death[std::min(pick, death.size() - 1)], x - w.worldX, y - w.worldY, 1, 1,
                      mob.isBaby() ? 1.3 : 1);
  }

  const std::string killer = mob.textOrEmpty(MobRecord::LAST_DAMAGE_ID);
  MobRecord wolf(killer.empty() ? Dyn() : w.mobs.get(killer));
  // A wolf earns the reward only if its record still exists and carries the TAMED field. The
  // player is recognised by id alone.
  const bool byWolf = wolf.exists() && wolf.type() == "wolf" && wolf.has(MobRecord::TAMED);
  if (!killer.empty() && (killer == player || byWolf)) {
    game.dropXP(x, y, def ? def->get_xp() : 0);
    // A mob removed with health left still gives experience, but no achievement.
    if (mob.health() <= 0) {
      const std::string kind = mob.type();
      int32_t achievement = killAchievement(kind);
      // Two kinds have a further condition: a chicken counts only while burning, a cow only when
      // it has no variant.
      if (kind == "chicken" && !(w.burningEntities.isKeyed() && w.burningEntities.has(id))) achievement = -1;
      if (kind == "cow" && !mob.textOrEmpty(MobRecord::VARIANT).empty()) achievement = -1;
      if (achievement >= 0) game.unlockAchieve(achievement);
    }
  }

  if (def && def->specialDeath) def->specialDeath(id);
  // A DEAD value that is already nonzero is kept, so one set before this point is not put back to
  // 1.
  if (mob.integerOr0(MobRecord::DEAD) == 0) mob.set(MobRecord::DEAD, Dyn(1));
}

}  // namespace varnel
