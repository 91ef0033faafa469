// The summon command: 1 to 20 mobs of one kind at the player or at a place, each given the
// overrides of its record that the data tags name (alignment, armour, attack strength, baby
// age, charge, colour, loot, health, held item, name tag, skin).
//
// Tags that do not apply to the kind, or whose value does not fit, are skipped without a word.
// Numbers from the tags are read with care: NaN (a lone "-") fits no number tag, infinities
// saturate, and every whole value stored is within 32 bits.
#pragma once

#include <cstdint>

#include "quorant/Dyn.hpp"

namespace varnel {

class CommandInput;

class SummonCommand {
 public:
  static constexpr double MAX_MOBS = 20;
  // A baby tag of true lasts this many seconds of frames.
  static constexpr double BABY_SECONDS = 1200;
  static constexpr double MAX_ATTACK_STRENGTH = 100;
  static constexpr size_t NAME_LENGTH = 20;

  static void summon(CommandInput& in);

  // The overrides of a mob record that a data-tags record gives a mob of `kind`, in the order
  // the tags name them (a later tag of the same name wins).
  static quorant::Dyn overrides(const CommandInput& in, std::string_view kind, const quorant::Dyn& tags);
};

}  // namespace varnel
