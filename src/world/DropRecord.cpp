/*
 * Builds drop arrays and reads them defensively. Each reader goes through getData, which gives
 * null for a value that is no array or an index beyond it, so a short or damaged record yields
 * defaults: 0 for numbers, "" for the type.
 */
#include "world/DropRecord.hpp"

#include <cmath>

#include "quorant/Mathz.hpp"

namespace varnel {

using quorant::Dyn;

Dyn DropRecord::make(double x, double y, const Dyn& type, const Dyn& damage, const Dyn& quantity, const Dyn& extra) {
  Dyn record = Dyn::array();
  // Fills the seven elements with null first, so the setters below write to indexes that already
  // exist.
  for (int32_t i = 0; i < SIZE; ++i) record.push(Dyn());
  DropRecord view(record);
  view.setX(x);
  view.setY(y);
  view.setData(TY, type);
  view.setLife(0);
  view.setData(DAMAGE, damage.isNull() ? Dyn(0) : damage);
  view.setData(QUANTITY, quantity);
  view.setData(EXTRA, extra);
  return record;
}

Dyn DropRecord::getData(int32_t index) const {
  if (!value_.isArray() || index < 0 || static_cast<size_t>(index) >= value_.size()) return Dyn();
  return value_.get(index);
}

Dyn DropRecord::setData(int32_t index, Dyn v) const {
  if (value_.isArray() && index >= 0) value_.set(index, v);
  return v;
}

std::string DropRecord::ty() const {
  Dyn t = tyValue();
  return t.isNull() ? std::string() : t.toString();
}

// The empty fallback is not stored in the drop, so changes made to it are lost.
Dyn DropRecord::extra() const {
  Dyn e = getData(EXTRA);
  return e.isKeyed() ? e : Dyn::record();
}

Dyn DropRecord::item() const { return Dyn::array({tyValue(), Dyn(quantity()), Dyn(damage()), extra()}); }

double DropRecord::number(int32_t index) const {
  Dyn v = getData(index);
  return v.isNumber() ? v.asFloat() : 0;
}

int32_t DropRecord::whole(int32_t index) const {
  Dyn v = getData(index);
  return v.isNumber() ? quorant::Mathz::truncateToInt(v.asFloat()) : 0;
}

}  // namespace varnel
