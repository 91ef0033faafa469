#include "items/ItemView.hpp"

#include <algorithm>
#include <vector>

#include "items/ExtrasCompare.hpp"

namespace varnel {

using quorant::Dyn;

bool looselyEqual(const Dyn& a, const Dyn& b) {
  if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
  bool aNumeric = a.isNumber() || a.isBool();
  bool bNumeric = b.isNumber() || b.isBool();
  if (aNumeric || bNumeric) {
    if (!(aNumeric && bNumeric)) return false;
    auto value = [](const Dyn& v) { return v.isBool() ? (v.asBool() ? 1.0 : 0.0) : v.asFloat(); };
    return value(a) == value(b);
  }
  if (a.isString() || b.isString()) return a.isString() && b.isString() && a.asString() == b.asString();
  return a.same(b);
}

namespace item_view_detail {

// Null or the empty text.
bool isBlank(const Dyn& v) { return v.isNull() || (v.isString() && v.asString().empty()); }
bool isSequence(const Dyn& v) { return v.isArray() || v.isList(); }
bool isNested(const Dyn& v) { return v.isKeyed() || isSequence(v); }
// An empty record or an empty array, which compares equal to a blank value.
bool isHollow(const Dyn& v) { return isNested(v) && v.size() == 0; }

}  // namespace item_view_detail

namespace item_view_detail {
// Two sequences element by element, a missing one read as null; the indices both hold once.
bool sameElements(const Dyn& a, const Dyn& b) {
  const std::vector<Dyn>& ea = a.items();
  const std::vector<Dyn>& eb = b.items();
  const Dyn none;
  const size_t longest = std::max(ea.size(), eb.size());
  for (size_t i = 0; i < longest; ++i)
    if (!deepCompare(i < ea.size() ? ea[i] : none, i < eb.size() ? eb[i] : none)) return false;
  return true;
}
}  // namespace item_view_detail

bool deepCompare(const Dyn& a, const Dyn& b) {
  using namespace item_view_detail;
  // Two texts or two whole numbers (most of an item) answer as the steps below answer them: two
  // texts are equal exactly when their contents are (the empty text only to the empty text).
  if (a.isString() && b.isString()) return a.heap() == b.heap() || a.asString() == b.asString();
  if (a.isInt() && b.isInt()) return a.asInt() == b.asInt();
  // Two empty records (the extras of most items) are equal, as the steps below find; two arrays
  // (items) go straight to their elements.
  if (a.isKeyed() && b.isKeyed() && a.size() == 0 && b.size() == 0) return true;
  if (a.isArray() && b.isArray()) return sameElements(a, b);
  if (isBlank(a)) return isBlank(b) || isHollow(b);
  if (isBlank(b)) return isHollow(a);
  if (!isNested(a)) return !isNested(b) && looselyEqual(a, b);
  if (!isNested(b)) return false;
  if (a.isKeyed() && b.isKeyed()) {
    for (const std::string& key : a.keys())
      if (!deepCompare(a.get(key), b.get(key))) return false;
    for (const std::string& key : b.keys())
      if (!deepCompare(a.get(key), b.get(key))) return false;
    return true;
  }
  if (isSequence(a) && isSequence(b)) return sameElements(a, b);
  return false;  // a record against an array
}

bool holdsExtras(const Dyn& extras, const Dyn& required) {
  if (!required.isKeyed()) return true;  // null, or a value that holds no key to miss
  for (const std::string& key : required.keys())
    if (!looselyEqual(extras.get(key), required.get(key))) return false;
  return true;
}

Dyn ItemView::make(std::string_view type, std::optional<int32_t> count, Dyn damage, Dyn extras) {
  return Dyn::array(
      {Dyn(type), Dyn(count.value_or(1)), damage.isNull() ? Dyn(0) : damage, extras.isNull() ? Dyn::record() : extras});
}

Dyn ItemView::emptyItem() { return Dyn::array({Dyn("air"), Dyn(0), Dyn(0), Dyn::record()}); }

Dyn ItemView::emptyItems(int32_t slots) {
  Dyn list = Dyn::array();
  for (int32_t i = 0; i < slots; ++i) list.push(emptyItem());
  return list;
}

bool ItemView::isEmptyItem(const Dyn& item) {
  if (!item.isArray()) return true;
  Dyn type = item.get(TYPE);
  if (type.isNull()) return true;
  std::string name = text(type);
  if (name.empty() || name == "air" || name == "na") return true;
  Dyn count = item.get(COUNT);
  if (count.isNull()) return false;
  return count.asFloat() < 1;
}

std::string ItemView::text(const Dyn& value) {
  if (value.isString()) return value.asString();
  if (value.isNull()) return std::string();
  return value.toString();
}

bool ItemView::isEmptyPotionKind(const Dyn& kind) {
  if (kind.isNull()) return true;
  std::string name = text(kind);
  return name.empty() || name == "undefined" || name == ItemExtra::EMPTY_BOTTLE;
}

Dyn ItemView::extrasRecord() const {
  Dyn extras = this->extras();
  return extras.isKeyed() ? extras : Dyn();
}

Dyn ItemView::extra(std::string_view key) const { return extrasRecord().get(key); }

bool ItemView::hasExtra(std::string_view key) const { return extrasRecord().has(key); }

Dyn ItemView::completeExtras() const {
  Dyn extras = this->extras();
  if (extras.isNull() && item_.isArray()) {
    extras = Dyn::record();
    item_.set(EXTRAS, extras);
  }
  return extras;
}

Dyn ArmorView::emptyPiece() { return Dyn::array({Dyn("air"), Dyn(0), Dyn::record()}); }

Dyn ArmorView::asItem() const { return Dyn::array({piece_.get(TYPE), Dyn(1), piece_.get(DAMAGE), piece_.get(EXTRAS)}); }

}  // namespace varnel
