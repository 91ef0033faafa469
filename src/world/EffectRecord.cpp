/*
 * Builds effect records and reads their numbers with a default for a missing or wrong kind: 0 for
 * duration, 1 for level and potency.
 */
#include "world/EffectRecord.hpp"

#include <cmath>

namespace varnel {

using quorant::Dyn;

Dyn EffectRecord::make(int32_t duration, double level, std::optional<bool> showIcon, bool showParticles,
                       double potency) {
  Dyn record = Dyn::record({{DURATION, Dyn(duration)}, {LEVEL, Dyn(level)}});
  if (showIcon) record.set(SHOW_ICON, Dyn(*showIcon));
  record.set(SHOW_PARTICLES, Dyn(showParticles));
  record.set(POTENCY, Dyn(potency));
  return record;
}

double EffectRecord::duration() const {
  Dyn d = record_.get(DURATION);
  return d.isNumber() ? d.asFloat() : 0;
}

// An integer duration stays an integer (saves keep the kind), a fraction stays a fraction.
void EffectRecord::set_duration(double value) const {
  // With an integer 30 stored, setting 29.5 stores 29; with 30.0 stored it stays 29.5. The range
  // check keeps the cast defined: NaN and larger values fail it and are stored as floats, and
  // later writes then stay floats too.
  if (record_.get(DURATION).isInt() && value >= -2147483648.0 && value <= 2147483647.0)
    record_.set(DURATION, Dyn(static_cast<int32_t>(value)));
  else
    record_.set(DURATION, Dyn(value));
}

double EffectRecord::level() const {
  Dyn l = record_.get(LEVEL);
  return l.isNumber() ? l.asFloat() : 1;
}

double EffectRecord::potency() const {
  Dyn p = record_.get(POTENCY);
  return p.isNumber() ? p.asFloat() : 1;
}

Dyn EffectData::particleColor(const Dyn& row) {
  return Dyn::record({{"r", row.get(R)}, {"g", row.get(G)}, {"b", row.get(B)}});
}

}  // namespace varnel
