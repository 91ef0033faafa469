// A potion's record in the open world's potion table (`CraftingTables::potionData`): its name,
// the colour of its liquid, the status effect it gives and the brewing transitions that lead out
// of it. The one place the record's keys are spelt.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "quorant/Dyn.hpp"

namespace varnel {

class PotionRecord {
 public:
  static constexpr std::string_view NAME = "name";
  static constexpr std::string_view R = "r";
  static constexpr std::string_view G = "g";
  static constexpr std::string_view B = "b";
  // A list of effect records (`EffectSpec`); only potions with an effect have it.
  static constexpr std::string_view EFFECTS = "effects";
  // Ingredient item id -> the potion id the ingredient brews this potion into.
  static constexpr std::string_view RECIPES = "recipes";

  explicit PotionRecord(quorant::Dyn record) : record_(std::move(record)) {}
  // The record of a potion kind (an item's extras "type"); a view of nothing when the kind is no
  // text or the table has no such potion.
  static PotionRecord of(const quorant::Dyn& potionData, const quorant::Dyn& kind) {
    return PotionRecord(kind.isString() ? potionData.get(kind.asString()) : quorant::Dyn());
  }

  bool exists() const { return record_.isKeyed(); }
  const quorant::Dyn& value() const { return record_; }
  quorant::Dyn get(std::string_view key) const { return exists() ? record_.get(key) : quorant::Dyn(); }

  quorant::Dyn nameValue() const { return get(NAME); }
  double r() const { return get(R).asFloat(); }
  double g() const { return get(G).asFloat(); }
  double b() const { return get(B).asFloat(); }
  // [r, g, b] as stored (not clamped).
  quorant::Dyn rgb() const { return quorant::Dyn::array({get(R), get(G), get(B)}); }
  // The effect list, or null when the potion has none (or what is stored is no list).
  quorant::Dyn effects() const {
    quorant::Dyn list = get(EFFECTS);
    return list.isArray() || list.isList() ? list : quorant::Dyn();
  }
  quorant::Dyn recipes() const {
    quorant::Dyn table = get(RECIPES);
    return table.isKeyed() ? table : quorant::Dyn();
  }
  // The potion id an ingredient brews this potion into, null when it has no such transition.
  quorant::Dyn resultOf(std::string_view ingredient) const {
    quorant::Dyn table = recipes();
    return table.isNull() ? quorant::Dyn() : table.get(ingredient);
  }

 private:
  quorant::Dyn record_;
};

}  // namespace varnel
