// The potions of the game: the fixed table behind every potion's name, liquid colour and status
// effect, and the brewing transitions that lead from one potion to another.
//
// The table is built into records (`PotionRecord`) once per opened world; the brewing stands and
// their screen ask here what an ingredient does to a bottle.
#pragma once

#include <string_view>

#include "quorant/Dyn.hpp"

namespace varnel {

class PotionTable {
 public:
  // What one ingredient does to one bottle of the brewing stand.
  struct Transition {
    enum class Kind { NONE, RETYPE, SPLASH };
    Kind kind = Kind::NONE;
    // The bottle's new potion id, for RETYPE.
    quorant::Dyn type;
    bool changes() const { return kind != Kind::NONE; }
  };

  // The ingredient that turns any real potion into its splash form.
  static constexpr std::string_view GUNPOWDER = "gp";

  // Fills `potionData` with a fresh record per potion, in table order; every key it had for a
  // potion is replaced.
  static void fill(const quorant::Dyn& potionData);
  // What the ingredient does to a bottle (an item value): the potion's own transition for it
  // first, else gunpowder's splash form of a real potion that is not one already, else nothing.
  static Transition transition(const quorant::Dyn& potionData, const quorant::Dyn& bottle,
                               std::string_view ingredient);
  // Applies a transition to the bottle's extras; its other extras stay.
  static void apply(const Transition& change, const quorant::Dyn& bottle);
  // A brew can run when the ingredient changes at least one of the bottles (a list of items).
  static bool canBrew(const quorant::Dyn& potionData, const quorant::Dyn& bottles, std::string_view ingredient);
};

}  // namespace varnel
