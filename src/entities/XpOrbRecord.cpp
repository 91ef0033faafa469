/*
 * Packs a new orb's values into the array the accessors read by position.
 */
#include "entities/XpOrbRecord.hpp"

namespace varnel {

using quorant::Dyn;

Dyn XpOrbRecord::make(const std::string& id, double x, double y, double xSpeed, double ySpeed, const Dyn& amount,
                      int32_t timeout) {
  // Element order must match the constants ID (0) to TIMEOUT (6).
  return Dyn::array({Dyn(id), Dyn(x), Dyn(y), Dyn(xSpeed), Dyn(ySpeed), amount, Dyn(timeout)});
}

}  // namespace varnel
