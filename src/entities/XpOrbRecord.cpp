#include "entities/XpOrbRecord.hpp"

namespace varnel {

using quorant::Dyn;

Dyn XpOrbRecord::make(const std::string& id, double x, double y, double xSpeed, double ySpeed, const Dyn& amount,
                      int32_t timeout) {
  return Dyn::array({Dyn(id), Dyn(x), Dyn(y), Dyn(xSpeed), Dyn(ySpeed), amount, Dyn(timeout)});
}

Dyn XpOrbRecord::getData(int32_t index) const {
  if (!value_.isArray() || index < 0 || static_cast<size_t>(index) >= value_.size()) return Dyn();
  return value_.get(index);
}

double XpOrbRecord::number(int32_t index) const {
  Dyn v = getData(index);
  return v.isNumber() ? v.asFloat() : 0;
}

}  // namespace varnel
