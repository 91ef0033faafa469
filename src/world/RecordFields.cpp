/*
 * Turns loosely typed stored values into a field's kind and guards access to the records holding
 * them. Positional records tolerate a bad index or value, while keyed records throw on a wrong
 * shape.
 */
#include "world/RecordFields.hpp"

#include <stdexcept>

#include "items/ItemView.hpp"
#include "quorant/Mathz.hpp"

namespace varnel {

using quorant::Dyn;

int32_t RecordFields::integer(const Dyn& value) {
  if (value.isBool()) return value.asBool() ? 1 : 0;
  if (value.isInt()) return value.asInt();
  // The fraction is dropped, so 2.9 gives 2 and -2.9 gives -2.
  return value.isNumber() ? quorant::Mathz::truncateToInt(value.asFloat()) : 0;
}

Dyn RecordFields::text(const Dyn& value) { return value.isNull() ? Dyn() : Dyn(ItemView::text(value)); }

Dyn PositionalRecord::at(int32_t index) const {
  if (!record_.isArray() || index < 0 || static_cast<size_t>(index) >= record_.size()) return Dyn();
  return record_.get(index);
}

void PositionalRecord::put(int32_t index, Dyn value) const {
  // The array grows with nulls up to the element.
  if (record_.isArray() && index >= 0) record_.set(index, std::move(value));
}

Dyn PositionalRecord::setData(const Dyn& designation, Dyn value) const {
  // Passed as a copy, not moved, because the value is returned as well, even when nothing was
  // stored.
  put(RecordFields::integer(designation), value);
  return value;
}

const Dyn& KeyedRecord::checked() const {
  if (!record_.isKeyed()) throw std::runtime_error("Invalid Cast");
  return record_;
}

}  // namespace varnel
