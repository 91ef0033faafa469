/*
 * Spawns up to MAX_MOBS mobs of one kind and writes the fields asked for by the data tags over
 * their fresh records. The summon command checks its words first, then has the tags turned into
 * one record of overrides, which is laid over each mob after it is spawned. Tags that don't fit
 * the kind, or whose value has the wrong type, are dropped silently, so a typing mistake there
 * never stops the command. The helpers before it read single values, items, armour and loot rules
 * out of the loosely typed tags.
 */
#include "console/SummonCommand.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "app/GameShared.hpp"
#include "blockdata/BlockData.hpp"
#include "blockdata/BlockTraits.hpp"
#include "blockdata/Colors.hpp"
#include "console/CommandInput.hpp"
#include "console/CommandWords.hpp"
#include "console/DataTagConverter.hpp"
#include "entities/DropRule.hpp"
#include "entities/Entity_Mob.hpp"
#include "items/ItemView.hpp"
#include "quorant/Helpers.hpp"
#include "quorant/Text.hpp"
#include "world/FrameRate.hpp"
#include "world/MobDefinition.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

namespace summon_command_detail {

constexpr std::string_view USAGE = "[INFO] summon mob_type [quantity] [[~]x [~]y] [data_tags]";

// The members of item entries and loot entries as the tags name them (case-sensitive).
struct Member {
  static constexpr std::string_view ID = "id";
  static constexpr std::string_view DAMAGE = "damage";
  static constexpr std::string_view QUANTITY = "quantity";
  static constexpr std::string_view ITEM = "item";
  static constexpr std::string_view BONUS = "bonus";
  static constexpr std::string_view LOOT_BONUS = "lootBonus";
  static constexpr std::string_view DIMENSION = "dimension";
  static constexpr std::string_view VARIANT = "variant";
  static constexpr std::string_view SHEARED = "sheared";
  static constexpr std::string_view IS_BABY = "isBaby";
  static constexpr std::string_view COLOR = "color";
  static constexpr std::string_view ON_FIRE = "onFire";
  static constexpr std::string_view SIZE = "size";
  static constexpr std::string_view TAMED = "tamed";
  static constexpr std::string_view CHANCE = "chance";
  static constexpr std::string_view SEED = "seed";
  static constexpr std::string_view MIN = "min";
  static constexpr std::string_view MAX = "max";
  static constexpr std::string_view LOOT_OFFSET = "lootOffset";
};

// The number a tag value stands for: a number itself, true 1 and false 0, a text the number its
// beginning holds (0 when none).
double numberReading(const Dyn& v) {
  // Null, arrays and records fall through to 0, so a missing member reads the same as false.
  if (v.isNumber()) return v.asFloat();
  if (v.isBool()) return v.asBool() ? 1 : 0;
  if (v.isString()) return CommandWords::number(v.asString()).value_or(0);
  return 0;
}
// Takes true, 1, "true" and a text that starts with the number 1. The word needs its own test
// because it holds no number and reads as 0.
bool trueLike(const Dyn& v) { return (v.isString() && v.asString() == "true") || numberReading(v) == 1; }
// Holds for a null value too, so a caller that must tell "false" from "not given" has to ask has()
// first.
bool falseLike(const Dyn& v) { return (v.isString() && v.asString() == "false") || numberReading(v) == 0; }

// A number value that a number tag takes: not NaN (a lone "-" reads so).
std::optional<double> tagNumber(const Dyn& v) {
  // A text is refused here even if it holds a number; numberOrWord is the reader that accepts
  // both. Infinity passes, so callers saturate before they store an integer.
  if (!v.isNumber() || std::isnan(v.asFloat())) return std::nullopt;
  return v.asFloat();
}
// A number, or a text that is a number word.
std::optional<double> numberOrWord(const Dyn& v) {
  if (v.isNumber()) return v.asFloat();
  if (v.isString()) return CommandWords::number(v.asString());
  return std::nullopt;
}

// "rainbow" is refused by name, whether or not the colour table has it.
bool isColour(const Dyn& v) { return v.isString() && v.asString() != "rainbow" && Colors::colors.has(v.asString()); }

// The id of the item an identifier names (trimmed, lower-cased); none when it names none.
std::optional<std::string> itemId(const Dyn& identifier) {
  if (!identifier.isString()) return std::nullopt;
  return CommandInput::idOf(CommandWords::lower(quorant::Helpers::trim(identifier)));
}

// The damage of an item entry's "damage" member: for a tool, a negative value counts down from
// its life; 0 for anything else.
int32_t entryDamage(const std::string& id, const Dyn& entry) {
  const Dyn damage = entry.get(Member::DAMAGE);
  const std::optional<double> v = numberOrWord(damage);
  // A missing or unreadable damage and an item that is no tool both end as 0, which is an
  // undamaged item.
  if (!v || !BlockTraits::isTrue(id, BlockProp::TOOL)) return 0;
  if (CommandWords::integerValue(damage.toString()) < 0) {
    const double life = BlockData::get(id, BlockProp::LIFE).asFloat();
    // With a life of 60, -10 gives 60 - 10 = 50.
    return CommandWords::saturate(life - std::floor(std::abs(*v)));
  }
  return CommandWords::saturate(std::floor(*v));
}

// The head slot also takes the three pumpkin-like heads.
bool fitsSlot(std::string_view id, int32_t slot) {
  // The order is that of the armour slots, because the slot number is the index: slot 0 wants an
  // id ending in "Cap", slot 3 one ending in "Shoes".
  static constexpr std::array<std::string_view, 4> ENDINGS = {"Cap", "Shirt", "Pants", "Shoes"};
  if (slot == MobRecord::CAP && (id == "jl" || id == "pk" || id == "mh")) return true;
  return id.ends_with(ENDINGS[static_cast<size_t>(slot)]);
}

// Builds one item for each armour slot from an array whose positions are the slots. An entry is an
// item id or a record with an id, damage and extras.
Dyn armour(const CommandInput& in, const Dyn& value) {
  Dyn pieces = Dyn::array();
  for (int32_t slot = 0; slot < MobRecord::ARMOR_SLOTS; ++slot) {
    Dyn piece = ItemView::emptyItem();
    // An array that is too short, or a value that is no array, reads as null entries, so the
    // result still has its full length.
    const Dyn entry = value.isArray() && static_cast<size_t>(slot) < value.size() ? value.get(slot) : Dyn();
    const bool record = entry.isKeyed();
    std::optional<std::string> id = record ? itemId(entry.get(Member::ID)) : itemId(entry);
    if (id && fitsSlot(*id, slot)) {
      piece = ItemView::make(*id, 1, Dyn(record ? entryDamage(*id, entry) : 0),
                         record ? in.game.convertObjectToExtras(*id, entry) : Dyn::record());
    }
    // An entry that names no item or doesn't fit its slot is pushed as an empty item; leaving it
    // out would move later pieces into the wrong slots.
    pieces.push(piece);
  }
  return pieces;
}

// Reads a held item from a record or a plain id. With none, the caller leaves the hand fields
// alone, unlike armour, which puts empty items in.
std::optional<Dyn> heldItem(const CommandInput& in, const Dyn& value) {
  if (value.isKeyed()) {
    std::optional<std::string> id = itemId(value.get(Member::ID));
    if (!id) return std::nullopt;
    const std::optional<double> quantity = numberOrWord(value.get(Member::QUANTITY));
    // 2.9 becomes 2 and 0 stays 0; a negative, missing or unreadable quantity becomes 1.
    const int32_t count = quantity && *quantity >= 0 ? CommandWords::saturate(std::floor(*quantity)) : 1;
    return ItemView::make(*id, count, Dyn(entryDamage(*id, value)), in.game.convertObjectToExtras(*id, value));
  }
  if (value.isString()) {
    std::optional<std::string> id = itemId(value);
    if (!id) return std::nullopt;
    return ItemView::make(*id, 1, Dyn(0), Dyn::record());
  }
  return std::nullopt;
}

// A whole tag number of 0 or more, floored and saturated.
std::optional<int32_t> count(const Dyn& v) {
  // None tells the caller to keep its default: 2.7 gives 2, while -1 and the text "3" give none.
  std::optional<double> n = tagNumber(v);
  if (!n || !(*n >= 0)) return std::nullopt;
  return CommandWords::saturate(std::floor(*n));
}

// The loot rule of one entry of a "drops" array; none for an entry that gives none.
std::optional<Dyn> dropRule(const CommandInput& in, std::string_view kind, const Dyn& entry) {
  // The short form, an item id alone, drops one of that item and carries no conditions.
  if (entry.isString()) {
    std::optional<std::string> id = itemId(entry);
    if (!id) return std::nullopt;
    return Dyn::record({{DropRule::TYPE, Dyn(*id)}, {DropRule::QUANTITY, Dyn(1)}});
  }
  if (!entry.isKeyed() || !entry.has(Member::ITEM)) return std::nullopt;
  const Dyn item = entry.get(Member::ITEM);
  // Collects the conditions on the mob's own fields, such as colour or size, as pairs of an
  // operator and a value. Conditions that have a field of their own go straight into the rule.
  Dyn properties = Dyn::record();
  std::optional<std::string> type = item.isKeyed() ? itemId(item.get(Member::ID)) : itemId(item);
  if (!type) return std::nullopt;
  Dyn rule = Dyn::record({{DropRule::TYPE, Dyn(*type)}, {DropRule::PROPERTIES, properties}});
  if (item.isKeyed()) {
    rule.set(DropRule::EXTRAS, in.game.convertObjectToExtras(*type, item));
    const std::optional<double> damage = numberOrWord(item.get(Member::DAMAGE));
    // NaN has to be kept out here, since std::clamp would hand it on unchanged.
    if (damage && !std::isnan(*damage) && BlockTraits::isTrue(*type, BlockProp::TOOL)) {
      const double life = BlockData::get(*type, BlockProp::LIFE).asFloat();
      // Counts a negative damage down from the life as entryDamage does, but keeps the fraction:
      // with a life of 60, -10.5 gives 49.5.
      const double v = *damage < 0 ? life - std::abs(*damage) : *damage;
      // Kept unfloored, but within what the rule's integer reading holds.
      rule.set(DropRule::DAMAGE, Dyn(std::clamp(v, -2147483648.0, 2147483647.0)));
    }
  }
  // These defaults go in first, so a count that can't be used leaves a complete rule behind.
  rule.set(DropRule::QUANTITY, Dyn(1));
  rule.set(DropRule::RANDOM_BONUS, Dyn(0));
  rule.set(DropRule::LOOT_BONUS, Dyn(0));
  if (auto n = count(entry.get(Member::QUANTITY))) rule.set(DropRule::QUANTITY, Dyn(*n));
  if (auto n = count(entry.get(Member::BONUS))) rule.set(DropRule::RANDOM_BONUS, Dyn(*n));
  if (auto n = count(entry.get(Member::LOOT_BONUS))) rule.set(DropRule::LOOT_BONUS, Dyn(*n));
  if (const Dyn d = entry.get(Member::DIMENSION); d.isString()) {
    static constexpr std::array<std::string_view, 3> DIMENSIONS = {"overworld", "the_nether", "the_end"};
    const std::string name = CommandWords::lower(d.asString());
    // Stored from 1 upward: "overworld" is 1, "the_nether" 2 and "the_end" 3. Another name adds no
    // condition, so the drop is not tied to a dimension.
    for (int32_t i = 0; i < 3; ++i)
      if (name == DIMENSIONS[static_cast<size_t>(i)]) rule.set(DropRule::IS_DIMENSION, Dyn(i + 1));
  }
  // Only cows take this condition, and the three variant names must match in case, unlike the
  // dimension names above.
  if (const Dyn v = entry.get(Member::VARIANT);
      kind == "cow" && v.isString() &&
      (v.asString() == "normal" || v.asString() == "mooshroom" || v.asString() == "cowctus"))
    rule.set(DropRule::IS_VARIANT, v);
  // The has() test matters because a missing member would pass falseLike and tie the drop to
  // unsheared sheep.
  if (const Dyn v = entry.get(Member::SHEARED);
      kind == "sheep" && entry.has(Member::SHEARED) && (trueLike(v) || falseLike(v)))
    rule.set(DropRule::SHEARED, Dyn(trueLike(v)));
  // Needs no has() test: a missing member reads as 0, which is not true. A false value adds no
  // condition.
  if (trueLike(entry.get(Member::IS_BABY))) rule.set(DropRule::IS_BABY, Dyn(true));
  if (const Dyn v = entry.get(Member::COLOR); (kind == "wolf" || kind == "sheep") && isColour(v))
    properties.set(MobRecord::COLOR.key, Dyn::array({Dyn("=="), v}));
  if (const Dyn v = entry.get(Member::ON_FIRE); entry.has(Member::ON_FIRE) && (trueLike(v) || falseLike(v)))
    rule.set(DropRule::ON_FIRE, Dyn(trueLike(v)));
  // A size of 2.5 is floored, so the condition asks for a size equal to 2.
  if (auto n = tagNumber(entry.get(Member::SIZE)); n && (kind == "slime" || kind == "magmacube"))
    properties.set(MobRecord::SIZE.key, Dyn::array({Dyn("=="), Dyn(CommandWords::saturate(std::floor(*n)))}));
  if (const Dyn v = entry.get(Member::TAMED); kind == "wolf" && entry.has(Member::TAMED)) {
    // trueLike goes first, since the text "true" holds no number and would pass falseLike as well.
    // The false case is written as "not equal to true" and not as "equal to false".
    if (trueLike(v))
      properties.set(MobRecord::TAMED.key, Dyn::array({Dyn("=="), Dyn(true)}));
    else if (falseLike(v))
      properties.set(MobRecord::TAMED.key, Dyn::array({Dyn("!="), Dyn(true)}));
  }
  if (const Dyn chance = entry.get(Member::CHANCE); chance.isKeyed()) {
    // A missing member takes its default, but one that is there and holds no number gives NaN, so
    // the two cases stay apart in the rule.
    auto read = [&](std::string_view member, double otherwise) {
      if (!chance.has(member)) return otherwise;
      return CommandWords::number(chance.get(member).toString()).value_or(NAN);
    };
    // With none of its members given, the chance is a seed of 0, bounds of 0 and 1, and no loot
    // offset.
    rule.set(DropRule::RARE, Dyn::record({{DropRule::RANDOM_NUM, Dyn(read(Member::SEED, 0))},
                                          {DropRule::LOWER_BOUND, Dyn(read(Member::MIN, 0))},
                                          {DropRule::UPPER_BOUND, Dyn(read(Member::MAX, 1))},
                                          {DropRule::LOOTING_BONUS_CHANCES, Dyn(read(Member::LOOT_OFFSET, 0))}}));
  }
  return rule;
}

}  // namespace summon_command_detail

// Turns data tags into mob record fields, without touching a mob. Tag names match in any case;
// when two differ only in case, the one later in keys() wins if both values are usable. A tags
// value that is no record gives no overrides.
Dyn SummonCommand::overrides(const CommandInput& in, std::string_view kind, const Dyn& tags) {
  using namespace summon_command_detail;
  using R = MobRecord;
  Dyn out = Dyn::record();
  if (!tags.isKeyed()) return out;
  const MobDefinition* definition = in.world.mobData.find(kind);
  for (const std::string& member : tags.keys()) {
    const std::string tag = CommandWords::lower(member);
    // Fetched by the name as it was typed, since the lower-cased one may not exist in the tags.
    const Dyn v = tags.get(member);
    if (tag == "aggro") {
      if (kind == "spawnskin" && v.isString() &&
          (v.asString() == "hostile" || v.asString() == "neutral" || v.asString() == "passive"))
        out.set(R::AGGRO.key, v);
    } else if (tag == "armor") {
      if (kind == "spawnskin" || kind == "zombie") {
        out.set(R::ARMOR.key, armour(in, v));
        // Sets the drop chance of all four pieces to 1, in step with the armour.
        out.set(R::ARMOR_DROP_CHANCES.key, Dyn::array({Dyn(1), Dyn(1), Dyn(1), Dyn(1)}));
      }
    } else if (tag == "attackstrength") {
      // Floored before it is limited, so -2.5 becomes -3; the limit is the same in both
      // directions.
      if (auto n = tagNumber(v); n && kind == "spawnskin")
        out.set(R::ATTACK_DAMAGE.key,
                Dyn(CommandWords::saturate(std::clamp(std::floor(*n), -MAX_ATTACK_STRENGTH, MAX_ATTACK_STRENGTH))));
    } else if (tag == "baby") {
      // Mobs without a definition, or whose definition has no baby form, ignore the tag.
      if (!definition || !definition->canBeBaby) continue;
      const double fps = FrameRate::get();
      // trueLike is not used here because it would take the number 1 for true, while 1 means a
      // baby for one second.
      if ((v.isString() && v.asString() == "true") || (v.isBool() && v.asBool())) {
        out.set(R::BABY_TIMER.key, Dyn(CommandWords::saturate(fps * BABY_SECONDS)));
      } else if (std::optional<double> n = numberOrWord(v); n && *n > 0) {
        // The timer counts frames: at 60 frames a second, 10.5 is floored to 10 and gives 600.
        out.set(R::BABY_TIMER.key, Dyn(CommandWords::saturate(fps * std::floor(*n))));
      }
    } else if (tag == "charged") {
      // Only a true value is written; a false one leaves the field as spawning made it.
      if (kind == "creeper" && trueLike(v)) out.set(R::CHARGED.key, Dyn(true));
    } else if (tag == "color") {
      if ((kind == "sheep" || kind == "wolf") && isColour(v)) out.set(R::COLOR.key, v);
    } else if (tag == "defaultdrops") {
      if (falseLike(v)) out.set(R::DEFAULT_DROPS.key, Dyn(false));
    } else if (tag == "drops") {
      Dyn rules = Dyn::array();
      if (v.isArray())
        for (size_t i = 0; i < v.size(); ++i)
          if (std::optional<Dyn> rule = dropRule(in, kind, v.get(static_cast<int32_t>(i)))) rules.push(*rule);
      // Written even when no entry gave a rule or the value is no array, so the tag then sets an
      // empty list.
      out.set(R::DROPS.key, rules);
    } else if (tag == "health") {
      // A health below 1 is ignored and the mob keeps the one it spawned with; 7.9 becomes 7.
      if (auto n = tagNumber(v); n && *n >= 1) out.set(R::HEALTH.key, Dyn(CommandWords::saturate(std::floor(*n))));
    } else if (tag == "holding") {
      if (kind != "zombiepigman" && kind != "enderman") continue;
      if (std::optional<Dyn> item = heldItem(in, v)) {
        // The item goes into the first hand and the second is set empty; both hands get a drop
        // chance of 1.
        out.set(R::HAND_ITEMS.key, Dyn::array({*item, ItemView::emptyItem()}));
        out.set(R::HAND_DROP_CHANCES.key, Dyn::array({Dyn(1), Dyn(1)}));
      }
    } else if (tag == "name") {
      if (v.isString())
        out.set(R::NAME.key,
                Dyn(DataTagConverter::cleanText(v.asString(), DataTagConverter::NAME_CHARACTERS, NAME_LENGTH)));
    } else if (tag == "skin") {
      if (kind == "spawnskin" && (v.isString() || v.isNumber())) {
        const int32_t skin = DataTagConverter::integerReading(v);
        // Ids below 1 are ignored, the same lower limit that the spawnskin command sets.
        if (skin >= 1) out.set(R::SKIN.key, Dyn(skin));
      }
    }
  }
  return out;
}

// Spawns mobs at the player or at a typed position. Everything is checked before the first spawn,
// so a refused line adds no mob.
void SummonCommand::summon(CommandInput& in) {
  using namespace summon_command_detail;
  if (in.count() < 2) {
    in.reply(USAGE);
    return;
  }
  World& world = in.world;
  const std::optional<std::string> kind = Entity_Mob::matchMobID(in.word(1));
  // The word must match a kind and the open world must also have a definition for it.
  if (!kind || !world.mobData.find(*kind)) {
    in.reply(quorant::cat("[INFO] \"", in.word(1), "\" is not a proper mob_type."));
    in.reply(USAGE);
    return;
  }
  // The kind decides which tags apply, while this name decides what is spawned and reported. It is
  // the variant when the typed word names one, or else the kind itself.
  const std::string spawnName = Entity_Mob::matchMobVariant(in.word(1), world.mobData).value_or(*kind);
  int32_t quantity = 1;
  double x = world.worldX;
  double y = world.worldY;
  Dyn overrides = Dyn::record();
  if (in.count() >= 3) {
    const std::optional<double> v = CommandWords::wholeNumber(in.word(2));
    if (!v || !(*v >= 1 && *v <= MAX_MOBS)) {
      in.reply("[INFO] Quantity must be a number from 1-20.");
      return;
    }
    quantity = CommandWords::integerValue(in.word(2));
  }
  // The position is read only when the line has both coordinate words, and the data tags only
  // after them.
  if (in.count() >= 5) {
    const std::optional<quorant::Point> at = in.place(3);
    if (!at) {
      in.reply("[INFO] Invalid location.");
      return;
    }
    x = at->x;
    // Flipped because the typed y counts upward and the world's y downward.
    y = -at->y;
  }
  if (in.count() >= 6) {
    std::optional<Dyn> tags = in.tags(5);
    if (!tags) return;
    // The class name is needed, because the local variable of the same name hides the method.
    overrides = SummonCommand::overrides(in, *kind, *tags);
  }
  for (int32_t i = 0; i < quantity; ++i) {
    const std::string id = Entity_Mob::spawnMob(in.game, spawnName, x, y);
    const Dyn record = world.mobs.get(id);
    // A spawn that left no record under its id has nothing to write to and is passed over.
    if (!record.isKeyed()) continue;
    // The overrides are built once for all the mobs, so each gets a clone; otherwise several mobs
    // could end up holding the same armour or drops array.
    for (const std::string& field : overrides.keys()) record.set(field, quorant::Helpers::clone(overrides.get(field)));
  }
  const std::string name = Entity_Mob::getMobName(spawnName, world.mobData).value_or(spawnName);
  in.confirm(quantity == 1 ? quorant::cat("[INFO] Spawned ", name)
                           : quorant::cat("[INFO] Spawned ", name, " (", quantity, " times)"));
}

}  // namespace varnel
