/*
 * Turns parsed data tags into the state of a placed block, an item array or an item's extras.
 * toBlockState walks the members of a block's tags and hands nested item records to toItem; toItem
 * settles type, count and damage and passes what is left to toExtras. Both walks run a lambda per
 * member, so a return inside one skips that member alone and the next is still handled. toItem
 * takes members out of the record it is given, so a record can be converted only once.
 */
#include "console/DataTagConverter.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "blockdata/BlockData.hpp"
#include "blockdata/Colors.hpp"
#include "console/CommandWords.hpp"
#include "crafting/PotionRecord.hpp"
#include "items/ItemView.hpp"
#include "quorant/Helpers.hpp"
#include "quorant/Text.hpp"
#include "world/BrewingStandRecord.hpp"
#include "world/FurnaceRecord.hpp"

namespace varnel {

using quorant::Dyn;

namespace data_tag_converter_detail {

// Members of an item record that make the item itself; the others are its extras.
constexpr std::string_view ITEM_ID = "id";
constexpr std::string_view ITEM_QUANTITY = "quantity";
constexpr std::string_view ITEM_DAMAGE = "damage";
constexpr std::string_view ALL_BLOCKS = "all";
constexpr std::string_view GHAST = "ghast";
constexpr std::string_view RAINBOW = "rainbow";
constexpr int32_t MAX_ANVIL_USES = 100;

std::string lower(std::string_view text) { return CommandWords::lower(text); }

// The value converted to text as the system does it (3 is "3", 2.5 is "2.5", true is "true").
std::string textForm(const Dyn& v) { return v.isString() ? v.asString() : v.toString(); }
std::string lowered(const Dyn& v) { return lower(textForm(v)); }
// Without spaces, in lower case: "Light Blue" is "lightblue".
std::string squeezed(const Dyn& v) {
  std::string out;
  for (char c : textForm(v))
    if (c != ' ') out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  return out;
}

bool isOneOf(std::string_view id, std::initializer_list<std::string_view> ids) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// A property that is null or no boolean counts as false.
bool propertyIsTrue(std::string_view id, BlockProp prop) {
  Dyn v = BlockData::get(id, prop);
  return v.isBool() && v.asBool();
}

// A number is itself, a boolean 1 or 0, a text the number word it begins with (else 0); every
// other value 0.
double numericValue(const Dyn& v) {
  if (v.isNumber()) return v.asFloat();
  if (v.isBool()) return v.asBool() ? 1 : 0;
  if (v.isString()) return CommandWords::number(v.asString()).value_or(0);
  return 0;
}

int32_t clampInt(int32_t v, int32_t lo, int32_t hi) { return std::max(lo, std::min(hi, v)); }

// A double that is known to be a whole number, saturated to 32 bits.
int32_t saturated(double v) {
  // The bounds are tested before the cast because casting a double outside the 32-bit range is
  // undefined. NaN passes both tests, so callers must keep it out.
  if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

// The facing number of a word for block `id`, and whether it goes to the second state.
struct Facing {
  int32_t value;
  // Set for the mob head, whose side is stored in states2 because states1 holds its kind.
  bool second = false;
};

// The word must already be in lower case. The tests run from named blocks to block properties, and
// the first that fits decides; a word its table lacks gives none, which leaves the state as it
// was. A "lever" takes "left" as 3, for instance, but has no entry for "down".
std::optional<Facing> facingFor(std::string_view id, const std::string& word) {
  auto pick = [&word](std::initializer_list<std::pair<std::string_view, int32_t>> table) -> std::optional<Facing> {
    for (const auto& [w, n] : table)
      if (word == w) return Facing{n};
    return std::nullopt;
  };
  if (isOneOf(id, {"lant", "th", "ortorch", "rstorch", "button", "lever"}))
    return pick({{"up", 1}, {"left", 3}, {"right", 2}});
  if (isOneOf(id, {"piston", "spiston"})) return pick({{"up", 1}, {"down", 3}, {"left", 4}, {"right", 2}});
  if (isOneOf(id, {"dispense", "dropper"})) return pick({{"up", 3}, {"down", 4}, {"left", 1}, {"right", 2}});
  // The mob head is a half block in the table, but its side is its own: "down" must not write
  // over its kind, and "left" and "right" must reach it.
  if (id == "mh") {
    std::optional<Facing> f = pick({{"left", 1}, {"right", 2}});
    if (f) f->second = true;
    return f;
  }
  if (propertyIsTrue(id, BlockProp::STAIR_BLOCK))
    return pick({{"left", 1}, {"right", 2}, {"upleft", 1}, {"upright", 2}, {"downleft", 3}, {"downright", 4}});
  if (propertyIsTrue(id, BlockProp::HALF_BLOCK)) return pick({{"down", 2}});
  // These blocks have only an axis, so opposite words share a number: 1 upright, 2 lying.
  if (isOneOf(id, {"hay", "wd"})) return pick({{"up", 1}, {"down", 1}, {"left", 2}, {"right", 2}});
  if (isOneOf(id, {"dr", "bbdr", "idr"})) return pick({{"left", 1}, {"right", 2}});
  return std::nullopt;
}

// The colour id a value names: its squeezed text when the colour table holds it; rainbow only
// where `rainbow` allows it (the test is on the value as typed, spaces kept).
std::optional<std::string> colourOf(const Dyn& v, bool rainbow) {
  std::string key = squeezed(v);
  if (!Colors::colors.has(key)) return std::nullopt;
  if (!rainbow && lowered(v) == RAINBOW) return std::nullopt;
  return key;
}

// A mob head kind: one of the four named heads, or a whole number written plainly ("12", "-3").
std::optional<std::string> mobHeadOf(const Dyn& v) {
  std::string kind = squeezed(v);
  if (isOneOf(kind, {"creeper", "enderdragon", "skeleton", "zombie"})) return kind;
  // Reading the text and writing it back accepts only the plain form: "12" gives 12 and "12"
  // again, while "012" and "0x10" come back as "12" and "16" and are refused. A number past 32
  // bits saturates and so fails as well.
  if (quorant::intToString(DataTagConverter::integerReading(Dyn(kind))) == kind) return kind;
  return std::nullopt;
}

// Each slot starts as the empty item rather than null, so a furnace given only its fuel still has
// a complete record.
Dyn newFurnace() {
  return Dyn::map({{FurnaceRecord::INPUT, ItemView::emptyItem()},
                   {FurnaceRecord::FUEL, ItemView::emptyItem()},
                   {FurnaceRecord::OUTPUT, ItemView::emptyItem()}});
}

Dyn newBrewingStand() {
  Dyn bottles = Dyn::array();
  for (int32_t i = 0; i < BrewingStandRecord::BOTTLES; ++i) bottles.push(ItemView::emptyItem());
  return Dyn::map({{BrewingStandRecord::INPUT, ItemView::emptyItem()},
                   {BrewingStandRecord::FUEL, ItemView::emptyItem()},
                   {BrewingStandRecord::BREW_TIMER, Dyn(0)},
                   {BrewingStandRecord::FUEL_USED, Dyn(0)},
                   {BrewingStandRecord::OUTPUT, std::move(bottles)}});
}

// A filled bottle: a potion whose kind is not the empty bottle's.
bool isFilledPotion(const Dyn& item) {
  ItemView view(item);
  if (view.type() != "potion") return false;
  Dyn kind = view.extra(ItemExtra::TYPE);
  // A missing kind is passed on as null and not as text, so that it isn't taken for a kind of its
  // own.
  return !ItemView::isEmptyPotionKind(kind.isNull() ? kind : Dyn(textForm(kind)));
}

// The identifiers of placeable blocks (and "all") a value names, each once, in order.
Dyn blockList(const Dyn& v) {
  // The caller must pass a text or an array. The list keeps the cleaned word that was typed, not
  // the block id it stands for, and may end up empty.
  Dyn list = Dyn::array();
  std::unordered_set<std::string> seen;
  auto add = [&](const Dyn& element) {
    // Cleaning comes before the duplicate test, so " Stone" and "stone" count as one entry.
    std::string entry = quorant::Helpers::trim(std::string_view(lower(textForm(element))));
    Dyn id = BlockData::identifierToID.get(entry);
    bool usable = (!id.isNull() && propertyIsTrue(id.asString(), BlockProp::PLACEABLE)) || entry == ALL_BLOCKS;
    if (usable && seen.insert(entry).second) list.push(Dyn(entry));
  };
  if (v.isString()) {
    add(v);
  } else {
    // Elements that are no text name no block.
    for (const Dyn& element : v.items())
      if (element.isString()) add(element);
  }
  return list;
}

}  // namespace data_tag_converter_detail

DataTagConverter::DataTagConverter(DataTagTables tables) : tables_(std::move(tables)) {}

// Works on the text form, so 12, "12" and "12abc" all give 12, 3.9 gives 3 and "-0x1F" gives -31.
// A boolean gives 0, as its text has no leading digit.
int32_t DataTagConverter::integerReading(const Dyn& value) {
  std::string text = data_tag_converter_detail::textForm(value);
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  // One sign at most is taken; after "+-" no digit follows and the result is 0.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int base = 10;
  // The prefix alone switches the base: "0x" with nothing after it reads as 0, and "010" stays
  // decimal 10.
  if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  auto digit = [base](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  // Past 2^32 the value only saturates: stop growing it there.
  constexpr int64_t LIMIT = int64_t{1} << 32;
  int64_t magnitude = 0;
  // With the magnitude held at 2^32, the next step is at most 2^32 * 16 + 15, far inside 64 bits.
  // The limit lies beyond the 32-bit range on both sides, so the clamp below still saturates
  // whichever sign was read.
  for (; i < text.size() && digit(text[i]) >= 0; ++i) magnitude = std::min(LIMIT, magnitude * base + digit(text[i]));
  int64_t v = negative ? -magnitude : magnitude;
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

std::string DataTagConverter::cleanText(const std::string& text, std::string_view allowed, size_t length) {
  // The forbidden characters go first, so they don't use up any of the length.
  return quorant::utf8Substr(quorant::Helpers::restrict(text, allowed), 0, length);
}

// Yields the array of type, count, damage and extras. A value that is no record, has no id or
// names an unknown block becomes the empty item; in these cases "quantity" and "damage" stay in
// the record.
Dyn DataTagConverter::toItem(const Dyn& record, bool trimId) const {
  using namespace data_tag_converter_detail;
  if (!record.isKeyed() || !record.has(ITEM_ID)) return ItemView::emptyItem();
  if (trimId) record.set(ITEM_ID, Dyn(quorant::Helpers::trim(std::string_view(textForm(record.get(ITEM_ID))))));
  // The id is looked up by its text in lower case, so its letter case doesn't matter.
  Dyn found = BlockData::identifierToID.get(lower(textForm(record.get(ITEM_ID))));
  if (found.isNull()) return ItemView::emptyItem();
  std::string type = found.asString();
  int32_t count = 1;
  int32_t damage = 0;
  // An item has either a damage or a count: an unstackable one stays at count 1 and its "quantity"
  // is ignored, while for the others "damage" is ignored.
  if (propertyIsTrue(type, BlockProp::UNSTACKABLE)) {
    if (record.has(ITEM_DAMAGE)) {
      Dyn given = record.get(ITEM_DAMAGE);
      // Held in 64 bits because the lowest 32-bit value has no positive counterpart; negating it
      // below would overflow.
      int64_t reading = integerReading(given);
      if (numericValue(given) < 0) {
        // A damage of minus n leaves the tool n uses.
        double life = BlockData::get(type, BlockProp::LIFE).asFloat();
        // With a life of 100, a damage of -10 gives 100 - 10 = 90.
        damage = saturated(std::trunc(life - static_cast<double>(reading < 0 ? -reading : reading)));
      } else {
        damage = static_cast<int32_t>(reading);
      }
    }
  } else if (record.has(ITEM_QUANTITY)) {
    // A quantity of 0, a negative one or one without a digit becomes 1.
    count = clampInt(integerReading(record.get(ITEM_QUANTITY)), 1, ItemView::MAX_STACK);
  }
  // The removal reaches the caller's own record. Converting it again would find no id and give the
  // empty item, which is why one record meant for many slots is converted once and then cloned.
  record.remove(ITEM_ID);
  record.remove(ITEM_QUANTITY);
  record.remove(ITEM_DAMAGE);
  return Dyn::array({Dyn(type), Dyn(count), Dyn(damage), toExtras(type, record)});
}

// Starts from an empty record and adds a member only when its tag suits the type, so whatever is
// skipped leaves no trace. Tags that are no record give an empty one.
Dyn DataTagConverter::toExtras(std::string_view type, const Dyn& tags) const {
  using namespace data_tag_converter_detail;
  Dyn extras = Dyn::record();
  if (!tags.isKeyed()) return extras;

  // Enchantments are named by id or by display name: the match texts of each id, in table order.
  struct Enchantment {
    std::string id;
    // The last character is cut whether or not it is a digit: "sharpness2" gives "sharpness" and
    // "silkTouch" gives "silktouc". The text is only compared with other families, so the odd form
    // does no harm.
    std::string family;  // the id without its level character, lower case
  };
  std::vector<Enchantment> enchantments;
  // Positions in `enchantments` by match text. One text may lead to several of them.
  std::unordered_map<std::string, std::vector<size_t>> enchantmentsByText;
  // Built at the first "enchantments" member, so that other items don't pay for it; a second
  // member that differs in letter case finds it ready.
  auto indexEnchantments = [&] {
    if (!enchantments.empty() || !tables_.enchantmentNames.isKeyed()) return;
    tables_.enchantmentNames.fields().forEach([&](const std::string& id, const Dyn& name) {
      size_t at = enchantments.size();
      // Without the test for an empty id, size() - 1 would wrap around to the largest size_t.
      enchantments.push_back({id, lower(id.substr(0, id.empty() ? 0 : id.size() - 1))});
      enchantmentsByText[lower(id)].push_back(at);
      std::vector<size_t>& byName = enchantmentsByText[squeezed(name)];
      // An id and its name can squeeze to the same text, as "silkTouch" and "Silk Touch" would;
      // the position must then be listed once. It was added last if at all, so looking at the back
      // is enough.
      if (byName.empty() || byName.back() != at) byName.push_back(at);
    });
  };

  tags.fields().forEach([&](const std::string& name, const Dyn& v) {
    std::string key = lower(name);
    if (key == "anviluses") {
      // 2.7 is stored as 2 and 500 as 100; 0.5 and NaN fail the test. The cap comes before the
      // conversion, so infinity also ends as 100.
      if (v.isNumber() && v.asFloat() >= 1)
        extras.set(ItemExtra::ANVIL_USES, Dyn(saturated(std::min<double>(std::floor(v.asFloat()), MAX_ANVIL_USES))));
    } else if (key == "candestroy") {
      if (v.isArray() || v.isString()) extras.set(ItemExtra::CAN_DESTROY, blockList(v));
    } else if (key == "canplaceon") {
      // Only an item that is itself a placeable block gets this list; "candestroy" goes on any
      // item.
      if (propertyIsTrue(type, BlockProp::PLACEABLE) && (v.isArray() || v.isString()))
        extras.set(ItemExtra::CAN_PLACE_ON, blockList(v));
    } else if (key == "category") {
      if (type == "potion" && lowered(v) == ItemExtra::SPLASH) extras.set(ItemExtra::CATEGORY, Dyn(ItemExtra::SPLASH));
    } else if (key == "command") {
      if (type == "cbook" && v.isString()) extras.set(ItemExtra::COMMAND, v);
    } else if (key == "enchantments") {
      if (!v.isArray()) return;
      indexEnchantments();
      std::vector<size_t> chosen;
      std::unordered_set<std::string> families;
      for (const Dyn& element : v.items()) {
        if (!element.isString()) continue;
        auto it = enchantmentsByText.find(squeezed(element));
        if (it == enchantmentsByText.end()) continue;
        // Of each family the first one named wins: after "sharpness1", a later "sharpness2" is
        // dropped. Where one text names several ids, table order decides.
        for (size_t at : it->second)
          if (families.insert(enchantments[at].family).second) chosen.push_back(at);
      }
      for (size_t at : chosen) extras.set(enchantments[at].id, Dyn(ItemExtra::ENCHANTED));
    } else if (key == "name") {
      if (v.isString()) extras.set(ItemExtra::NAME_CHANGE, Dyn(cleanText(v.asString(), NAME_CHARACTERS, NAME_LENGTH)));
    } else if (key == "showparticles") {
      if (type != "potion") return;
      // Particles show by default, so only their absence is stored. A text counts by the number it
      // begins with: "1" shows them, "0" hides them.
      bool shows = (v.isBool() && v.asBool()) || (v.isNumber() && v.asFloat() != 0) ||
                   (v.isString() && numericValue(v) != 0);
      if (!shows) extras.set(ItemExtra::SHOW_PARTICLES, Dyn(false));
    } else if (key == "type") {
      if (v.isString()) {
        const std::string& text = v.asString();
        if (type == "megg") {
          // Both functions are optional and are tested before the call. The first only confirms
          // that the text names a mob; what the egg holds comes from the second.
          if (tables_.matchMobID && tables_.matchMobID(text) && tables_.matchMobVariant)
            if (std::optional<std::string> spawned = tables_.matchMobVariant(text))
              extras.set(ItemExtra::TYPE, Dyn(*spawned));
        } else if (type == "potion") {
          std::string potion = squeezed(v);
          PotionRecord record(tables_.potionData.get(potion));
          if (record.exists()) {
            extras.set(ItemExtra::TYPE, Dyn(potion));
            // A clone, so that a later change to this item's effects can't reach the potion table.
            extras.set(ItemExtra::EFFECTS, quorant::Helpers::clone(record.get(PotionRecord::EFFECTS)));
          }
        } else if (isOneOf(type, {"carpet", "cloth", "bdcloth"})) {
          if (std::optional<std::string> colour = colourOf(v, true)) extras.set(ItemExtra::TYPE, Dyn(*colour));
        } else if (isOneOf(type, {"bed", "dye", "LeatherShoes", "LeatherShirt", "LeatherPants", "LeatherCap", "gs",
                                  "bdgs", "bl"})) {
          if (std::optional<std::string> colour = colourOf(v, false))
            extras.set(ItemExtra::TYPE, Dyn(*colour));
          else if (type == "bl" && lower(text) == GHAST)
            extras.set(ItemExtra::TYPE, Dyn(GHAST));
        }
      }
      // Stands outside the text branch because a head kind may also be an integer: 12 and "12"
      // give the same kind.
      if (type == "mh" && (v.isString() || v.isInt()))
        if (std::optional<std::string> head = mobHeadOf(v)) extras.set(ItemExtra::TYPE, Dyn(*head));
    } else if (key == "unbreakable") {
      if (!propertyIsTrue(type, BlockProp::TOOL)) return;
      // true, 1, "1" and "True" all pass; 2 and false do not.
      if ((v.isBool() && v.asBool()) || numericValue(v) == 1 || lowered(v) == "true")
        extras.set(ItemExtra::UNBREAKABLE, Dyn(true));
    } else if (key == "uses") {
      // A number past what a count can hold saturates; not-a-number names no count at all.
      if (type == "cbook" && v.isNumber() && !std::isnan(v.asFloat()))
        extras.set(ItemExtra::USES, Dyn(saturated(std::floor(v.asFloat()))));
    }
  });
  return extras;
}

// Starts from a default state and writes a field only when a member suits the block, so unknown or
// unfit members leave the default. One field serves different purposes by block: states1 is a
// facing, a colour, a container's name, an anvil's damage or a head's kind.
BlockState DataTagConverter::toBlockState(std::string_view id, const Dyn& tags) const {
  using namespace data_tag_converter_detail;
  BlockState state;
  // The record is made when the first accepted item needs it, so an oven whose tags hold nothing
  // usable keeps toSmelt null. Fuel, input and output then fill the same record in whatever order
  // they come.
  auto furnace = [&state] {
    if (state.toSmelt.isNull()) state.toSmelt = newFurnace();
    return FurnaceRecord(state.toSmelt);
  };
  auto brewing = [&state] {
    if (state.toBrew.isNull()) state.toBrew = newBrewingStand();
    return BrewingStandRecord(state.toBrew);
  };
  // An array fills the slots in order: missing entries become empty items and those past the 27th
  // are ignored. Any other value is one item for all slots.
  auto contents = [this](const Dyn& v) {
    Dyn slots = Dyn::array();
    if (v.isArray()) {
      for (int32_t i = 0; i < CONTAINER_SLOTS; ++i)
        slots.push(static_cast<size_t>(i) < v.size() ? toItem(v.get(i)) : ItemView::emptyItem());
    } else {
      // Converted once, outside the loop, because toItem takes the id out of the record. Each slot
      // gets its own clone, so a change to one stack leaves the others alone.
      Dyn item = toItem(v);
      for (int32_t i = 0; i < CONTAINER_SLOTS; ++i) slots.push(quorant::Helpers::clone(item));
    }
    return slots;
  };
  auto has = [](std::string_view prop, const Dyn& item) {
    return !BlockData::get(ItemView(item).type(), prop).isNull();
  };

  if (tags.isKeyed()) {
    tags.fields().forEach([&](const std::string& name, const Dyn& v) {
      std::string key = lower(name);
      if (key == "activated") {
        if (id == "lever" && lowered(v) == "true") state.states2 = Dyn(1);
      } else if (key == "damage") {
        // Only a real number is taken, not a text such as "2"; 0 becomes 1 and 9 becomes 3.
        if (id == "anvil" && v.isNumber()) state.states1 = Dyn(clampInt(integerReading(v), 1, 3));
      } else if (key == "facing") {
        // For a mob head this writes states2, so "facing" and "type" can come in either order
        // without one replacing the other.
        if (std::optional<Facing> f = facingFor(id, lowered(v))) (f->second ? state.states2 : state.states1) = Dyn(f->value);
      } else if (key == "fuel") {
        if (!v.isKeyed()) return;
        if (id == "oven") {
          Dyn item = toItem(v);
          // The item is tested before furnace() is called, so an item that can't burn doesn't
          // create a record.
          if (has("fuel", item)) furnace().setItem(FurnaceRecord::FUEL, item);
        } else if (id == "brew") {
          Dyn item = toItem(v);
          if (ItemView(item).type() == "bp") brewing().setFuel(item);
        }
      } else if (key == "growth") {
        // Clamped to 1 to 7: 0 gives 1 and 20 gives 7.
        if (isOneOf(id, {"wseed", "pseed", "seed", "carrot", "potato", "nw", "bseed"}) && v.isNumber())
          state.wheat = Dyn(clampInt(integerReading(v), 1, 7));
      } else if (key == "input") {
        if (!v.isKeyed()) return;
        if (id == "oven") {
          Dyn item = toItem(v);
          if (has("smeltsInto", item)) furnace().setItem(FurnaceRecord::INPUT, item);
        } else if (id == "brew") {
          Dyn item = toItem(v);
          if (has("brewIngredient", item)) brewing().setInput(item);
        }
      } else if (key == "items") {
        if (!v.isArray() && !v.isKeyed()) return;
        if (id == "chest")
          state.chests = contents(v);
        else if (id == "dropper" || id == "dispense")
          state.states2 = contents(v);
      } else if (key == "name") {
        // For the droppers and dispensers states1 holds the facing and states2 the items, so their
        // name goes to states3; the other containers keep it in states1.
        if (!v.isString()) return;
        if (isOneOf(id, {"chest", "oven", "brew", "enchant"}))
          state.states1 = Dyn(cleanText(v.asString(), NAME_CHARACTERS, NAME_LENGTH));
        else if (id == "dropper" || id == "dispense")
          state.states3 = Dyn(cleanText(v.asString(), NAME_CHARACTERS, NAME_LENGTH));
      } else if (key == "output") {
        if (id == "oven" && v.isKeyed()) {
          // Unlike fuel and input, the output is not tested: any item goes in, the empty one too.
          furnace().setItem(FurnaceRecord::OUTPUT, toItem(v));
        } else if (id == "brew" && v.isArray()) {
          BrewingStandRecord stand = brewing();
          for (int32_t i = 0; i < BrewingStandRecord::BOTTLES; ++i) {
            // A bottle past the end of the array is emptied, but an entry that is no filled potion
            // leaves its bottle as it was.
            if (static_cast<size_t>(i) >= v.size()) {
              stand.bottles().set(i, ItemView::emptyItem());
              continue;
            }
            Dyn item = toItem(v.get(i));
            if (isFilledPotion(item)) stand.bottles().set(i, item);
          }
        } else if (id == "brew" && v.isKeyed()) {
          Dyn item = toItem(v);
          if (!isFilledPotion(item)) return;
          BrewingStandRecord stand = brewing();
          // One potion for the whole stand: each bottle gets its own clone, so changing one
          // doesn't change the rest.
          for (int32_t i = 0; i < BrewingStandRecord::BOTTLES; ++i) stand.bottles().set(i, quorant::Helpers::clone(item));
        }
      } else if (key == "text") {
        if (id == "sign" && v.isString()) state.signs = Dyn(cleanText(v.asString(), SIGN_CHARACTERS, SIGN_LENGTH));
      } else if (key == "type") {
        if (isOneOf(id, {"carpet", "cloth", "bdcloth"}) && v.isString()) {
          if (std::optional<std::string> colour = colourOf(v, true)) state.states1 = Dyn(*colour);
        } else if (isOneOf(id, {"gs", "bdgs", "bed1"}) && v.isString()) {
          if (std::optional<std::string> colour = colourOf(v, false)) state.states1 = Dyn(*colour);
        } else if (id == "mh") {
          // No test for text here, as mobHeadOf also accepts a number.
          if (std::optional<std::string> head = mobHeadOf(v)) state.states1 = Dyn(*head);
        }
      }
    });
  }
  // Depends on the block alone, so it is set even when there are no tags.
  if (id == "sl" || id == "gasd") state.toGrow = Dyn(true);
  return state;
}

}  // namespace varnel
