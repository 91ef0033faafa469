// A signal entry of the world's signal map: [strength, direction]. Strength 16 is a source's, dust
// writes one less than its own; direction is the way the signal travels on (+1 towards larger x,
// -1 towards smaller x, 0 both ways). Entries are written as whole numbers and read as any number
// (saved worlds may hold fractions).
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "quorant/Dyn.hpp"

namespace varnel {

class SignalEntryView {
 public:
  static constexpr int32_t STRENGTH = 0;
  static constexpr int32_t DIRECTION = 1;
  // The strength a source writes.
  static constexpr int32_t FULL = 16;

  // A new entry; a whole strength is stored as an integer.
  static quorant::Dyn make(double strength, int32_t direction) {
    quorant::Dyn s = strength == std::floor(strength) && std::abs(strength) < 1e9
                         ? quorant::Dyn(static_cast<int32_t>(strength))
                         : quorant::Dyn(strength);
    return quorant::Dyn::array({s, quorant::Dyn(direction)});
  }
  // Whether the value has the entry's form at all (dust resets anything else).
  static bool isEntry(const quorant::Dyn* entry) { return entry && entry->isArray(); }
  // The strength, none when missing or no number.
  static std::optional<double> strength(const quorant::Dyn& entry) { return numberAt(entry, STRENGTH); }
  static std::optional<double> direction(const quorant::Dyn& entry) { return numberAt(entry, DIRECTION); }
  // Sets the strength in place, keeping the direction.
  static void setStrength(const quorant::Dyn& entry, int32_t strength) {
    if (entry.isArray()) entry.set(STRENGTH, quorant::Dyn(strength));
  }

 private:
  static std::optional<double> numberAt(const quorant::Dyn& entry, int32_t index) {
    if (!entry.isArray()) return std::nullopt;
    const quorant::Dyn v = entry.get(index);
    if (!v.isNumber()) return std::nullopt;
    return v.asFloat();
  }
};

}  // namespace varnel
