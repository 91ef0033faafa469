// The world's game rules as the console sets them and the world's passes read them: read by name
// in any case, the seven known rules falling back to their defaults. The world screen's
// getGameRule is this.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "quorant/Dyn.hpp"

namespace varnel {

class World;

namespace game_rules {

// The rule that lets passive mobs spawn.
inline constexpr std::string_view PASSIVE_MOBS = "passivemobs";
// The rule that lets mobs change blocks (and explosions break them).
inline constexpr std::string_view MOB_GRIEFING = "mobgriefing";

// A game rule of the world by name in any case; null for a name that is none of the seven known
// rules. Rule names are compared in lower case, also against names stored in another case (an
// edited or older save); of two names that differ only in case, the one stored later counts. The
// first read of a known rule the world has no value for stores its default, so a world saved
// after that carries it.
quorant::Dyn getGameRule(World& world, std::string_view name);

// One rule read again and again (every mob's tick reads one): the places of the stored names
// that match it are kept while the rules keep their shape (no name added or removed), so that a
// read looks at those few values alone instead of comparing every stored name. Reads what
// getGameRule reads for the reader's name, and goes to it when no stored value counts.
class RuleReader {
 public:
  explicit RuleReader(std::string_view name) : name_(name) {}
  quorant::Dyn get(World& world);

 private:
  quorant::Dyn owner_;  // the rules the places point into, held so that no other map takes their room
  uint32_t shape_ = 0;
  std::string name_;
  bool found_ = false;
  size_t matches_ = 0;  // more than the places hold: read by getGameRule
  std::array<const quorant::Dyn*, 2> at_{};
};

}  // namespace game_rules
}  // namespace varnel
