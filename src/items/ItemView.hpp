// The item value: one stack of items, [type, count, damage, extras], and the worn armour piece
// [type, damage, extras]. Both stay value-model arrays (saves, chest records and the slot lists
// hold them so, shared and changed in place); game code reads and writes them through the views
// here, never through bare indices, and names extras keys through ItemExtra.
//
// Reading rules, the same everywhere:
// - the type "read as text": a text is itself, a number its digits ("5"), null the empty text;
// - count and damage read as whole numbers, 0 when null or not a number (a count held as the
//   empty text is 0 too); whether the count is null at all is a question of its own (a null
//   count does not make an item empty);
// - extras are the record as stored, which may be null (chest loot is written without it), a
//   record (the JSON reader) or a string-keyed map (Helpers::clone makes maps).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "quorant/Dyn.hpp"

namespace varnel {

// The keys of the item extras record, and the values the game gives some of them.
struct ItemExtra {
  static constexpr std::string_view NAME_CHANGE = "nameChange";  // a custom name from the anvil
  static constexpr std::string_view ANVIL_USES = "anvilUses";
  static constexpr std::string_view UNBREAKABLE = "unbreakable";
  static constexpr std::string_view CAN_DESTROY = "canDestroy";   // adventure mode: what it may mine
  static constexpr std::string_view CAN_PLACE_ON = "canPlaceOn";  // adventure mode: where it may go
  static constexpr std::string_view EFFECTS = "effects";
  static constexpr std::string_view SHOW_PARTICLES = "showParticles";
  static constexpr std::string_view COMMAND = "command";
  static constexpr std::string_view USES = "uses";
  // The variant: a colour id, a mob kind, a potion kind.
  static constexpr std::string_view TYPE = "type";
  static constexpr std::string_view CATEGORY = "category";
  // The wear stage of an anvil picked from the world (an anvil item's damage element stays 0).
  static constexpr std::string_view DAMAGE = "damage";

  // The value of every enchantment key ("sharpness2": "enchant").
  static constexpr std::string_view ENCHANTED = "enchant";
  // The category of a splash potion.
  static constexpr std::string_view SPLASH = "splash";
  // The potion kind of an empty glass bottle.
  static constexpr std::string_view EMPTY_BOTTLE = "empty";
};

// The loose equality of the extras comparisons: null equals only null; numbers and booleans by
// value (true is 1, 1 is 1.0); texts by content, never equal to a number; records, arrays and
// every other object only themselves.
bool looselyEqual(const quorant::Dyn& a, const quorant::Dyn& b);

class ItemView {
 public:
  static constexpr int32_t TYPE = 0;
  static constexpr int32_t COUNT = 1;
  static constexpr int32_t DAMAGE = 2;
  static constexpr int32_t EXTRAS = 3;
  // The most items one slot holds of a stackable kind.
  static constexpr int32_t MAX_STACK = 64;

  explicit ItemView(quorant::Dyn item) : item_(std::move(item)) {}

  // A new [type, count, damage, extras], with count 1, damage 0 and a new record when not given.
  static quorant::Dyn make(std::string_view type, std::optional<int32_t> count = std::nullopt,
                           quorant::Dyn damage = quorant::Dyn(), quorant::Dyn extras = quorant::Dyn());
  // A new ["air", 0, 0, {}]: never shared, so its holder may change it in place.
  static quorant::Dyn emptyItem();
  // A new list of `slots` empty items, each its own: one item put in slot 3 is in slot 3 only.
  static quorant::Dyn emptyItems(int32_t slots);
  // Whether an item value holds nothing: null (or not an array), a null type, a type whose text
  // is "", "air" or "na", or a count below 1. A null count is not empty.
  static bool isEmptyItem(const quorant::Dyn& item);
  // A value read as text: itself for a text, the digits of a number, "" for null, the value's
  // text form otherwise.
  static std::string text(const quorant::Dyn& value);
  // Whether a potion kind (the extras "type" of a potion) is the empty bottle's: null, "",
  // "undefined" or "empty".
  static bool isEmptyPotionKind(const quorant::Dyn& kind);

  const quorant::Dyn& value() const { return item_; }
  bool isEmpty() const { return isEmptyItem(item_); }

  quorant::Dyn typeValue() const { return item_.get(TYPE); }
  std::string type() const { return text(typeValue()); }
  quorant::Dyn countValue() const { return item_.get(COUNT); }
  int32_t count() const { return countValue().asInt(); }
  quorant::Dyn damageValue() const { return item_.get(DAMAGE); }
  int32_t damage() const { return damageValue().asInt(); }
  // Element 3 as stored (null when missing).
  quorant::Dyn extras() const { return item_.get(EXTRAS); }
  // The extras when they are a record or map, else null: what the extras tests read.
  quorant::Dyn extrasRecord() const;
  // The value under an extras key; null without the key or without extras.
  quorant::Dyn extra(std::string_view key) const;
  bool hasExtra(std::string_view key) const;
  // The extras, first storing a new empty record when element 3 is null or missing.
  quorant::Dyn completeExtras() const;

  void setType(std::string_view type) const { item_.set(TYPE, quorant::Dyn(type)); }
  // Any type value, null included (the furnace empties a burnt-out fuel slot so).
  void setTypeValue(quorant::Dyn type) const { item_.set(TYPE, std::move(type)); }
  void setCount(int32_t count) const { item_.set(COUNT, quorant::Dyn(count)); }
  void setDamage(int32_t damage) const { item_.set(DAMAGE, quorant::Dyn(damage)); }
  // A wear with its fraction (the anvil's repairs leave one).
  void setDamageValue(double damage) const { item_.set(DAMAGE, quorant::Dyn(damage)); }
  void setExtras(quorant::Dyn extras) const { item_.set(EXTRAS, std::move(extras)); }
  void setExtra(std::string_view key, quorant::Dyn value) const { completeExtras().set(key, std::move(value)); }

 private:
  quorant::Dyn item_;
};

// A worn armour piece, [type, damage, extras]: 0 the cap, 1 the shirt, 2 the pants, 3 the shoes.
class ArmorView {
 public:
  static constexpr int32_t TYPE = 0;
  static constexpr int32_t DAMAGE = 1;
  static constexpr int32_t EXTRAS = 2;

  explicit ArmorView(quorant::Dyn piece) : piece_(std::move(piece)) {}

  // A new ["air", 0, {}].
  static quorant::Dyn emptyPiece();

  const quorant::Dyn& value() const { return piece_; }
  std::string type() const { return ItemView::text(piece_.get(TYPE)); }
  quorant::Dyn damageValue() const { return piece_.get(DAMAGE); }
  int32_t damage() const { return damageValue().asInt(); }
  quorant::Dyn extras() const { return piece_.get(EXTRAS); }
  void setDamage(int32_t damage) const { piece_.set(DAMAGE, quorant::Dyn(damage)); }

  // The piece as the item value [type, 1, damage, extras] (the stored extras themselves).
  quorant::Dyn asItem() const;

 private:
  quorant::Dyn piece_;
};

}  // namespace varnel
