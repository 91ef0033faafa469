// The creative item library's fixed catalogue: 470 entries in eight tabs, and the list the
// library shows now (a tab's entries or the results of a search).
//
// An entry is an item id, an id with a text variant (the item's extras "type") or an id with a
// record variant (its fields become the extras). The library makes a fresh item of an entry each
// time a slot asks, so nothing taken from it reaches back into the catalogue.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "quorant/Dyn.hpp"

namespace varnel {

struct CreativeEntry {
  enum class Kind : uint8_t { ID, TEXT, RECORD };
  struct Field {
    std::string_view key;
    std::string_view value;
  };
  static constexpr size_t MAX_FIELDS = 2;

  Kind kind = Kind::ID;
  std::string_view id;
  std::string_view text;  // the extras "type" of a text variant
  std::array<Field, MAX_FIELDS> fields{};
  uint8_t fieldCount = 0;

  // The item a catalogue slot shows: count 1, its own extras record, and for a potion whose kind
  // the table knows a deep copy of the table's effects (null when the potion has none).
  quorant::Dyn item(const quorant::Dyn& potionData) const;
  // The item the search names: [id, 1, 0, extras], without effects.
  quorant::Dyn namingItem() const;
  bool operator==(const CreativeEntry& other) const;
};

struct CreativeTab {
  std::string_view name;  // the tab's tooltip
  std::string_view iconId;
  std::string_view iconType;  // the icon's extras "type"; empty for none
  std::span<const CreativeEntry> items;

  // [iconId, 1, 0, extras] drawn on the tab.
  quorant::Dyn icon() const;
};

class CreativeCatalogue {
 public:
  static constexpr size_t TABS = 8;
  static constexpr size_t ENTRIES = 470;
  static std::span<const CreativeTab, TABS> tabs();
};

// The entries the library shows: a tab's own entries (shared, never copied) or the results of a
// search (pointers into the catalogue, in catalogue order).
class CreativeList {
 public:
  CreativeList() = default;
  static CreativeList ofTab(const CreativeTab& tab);
  static CreativeList ofResults(std::vector<const CreativeEntry*> results);

  size_t size() const { return results_ ? found_.size() : tab_.size(); }
  bool empty() const { return size() == 0; }
  const CreativeEntry& operator[](size_t i) const { return results_ ? *found_[i] : tab_[i]; }
  // Whether this list is that tab's entries themselves.
  bool isTab(const CreativeTab& tab) const {
    return !results_ && tab_.data() == tab.items.data() && tab_.size() == tab.items.size();
  }
  bool isResults() const { return results_; }

 private:
  bool results_ = false;
  std::span<const CreativeEntry> tab_;
  std::vector<const CreativeEntry*> found_;
};

}  // namespace varnel
