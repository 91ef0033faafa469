// The brewing stand record: what a stand holds and how far its brew is, kept in `World::toBrew`
// under the stand's position and saved with the world. The brewing pass advances it, the stand's
// screen slots edit it, removal spills it and the stand's renderer counts its bottles; all of them
// read and write it through this view, and its keys are named here only.
//
// The record is shared and changed in place, like the item values in its slots; a field that is
// missing (an old or edited save) reads as null.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "quorant/Dyn.hpp"

namespace varnel {

class BrewingStandRecord {
 public:
  // The ingredient and the fuel (blaze powder), item values [type, count, damage, extras].
  static constexpr std::string_view INPUT = "input";
  static constexpr std::string_view FUEL = "fuel";
  // The list of the BOTTLES bottles, item values.
  static constexpr std::string_view OUTPUT = "output";
  // Brews left from the blaze powder last used; a stand without it brews without powder until
  // its first refuel sets it.
  static constexpr std::string_view FUEL_USED = "fuelUsed";
  // The progress of the current brew, 0 up to STEPS_PER_BREW.
  static constexpr std::string_view BREW_TIMER = "brewTimer";

  static constexpr int32_t BOTTLES = 3;
  static constexpr int32_t STEPS_PER_BREW = 20;
  static constexpr int32_t BREWS_PER_POWDER = 20;

  explicit BrewingStandRecord(quorant::Dyn record) : record_(std::move(record)) {}

  // A new record with every field, in the order a new stand writes them.
  static quorant::Dyn make(quorant::Dyn input, quorant::Dyn fuel, quorant::Dyn brewTimer, quorant::Dyn fuelUsed,
                           quorant::Dyn bottles) {
    return quorant::Dyn::map({{INPUT, std::move(input)},
                              {FUEL, std::move(fuel)},
                              {BREW_TIMER, std::move(brewTimer)},
                              {FUEL_USED, std::move(fuelUsed)},
                              {OUTPUT, std::move(bottles)}});
  }

  const quorant::Dyn& value() const { return record_; }
  // Whether the value is a record at all (an edited save may hold anything).
  bool isRecord() const { return record_.isKeyed(); }

  quorant::Dyn input() const { return record_.get(INPUT); }
  void setInput(quorant::Dyn item) const { record_.set(INPUT, std::move(item)); }
  quorant::Dyn fuel() const { return record_.get(FUEL); }
  void setFuel(quorant::Dyn item) const { record_.set(FUEL, std::move(item)); }
  bool hasBottles() const { return record_.has(OUTPUT); }
  // The bottle list as stored (null or any value when missing or damaged).
  quorant::Dyn bottles() const { return record_.get(OUTPUT); }
  void setBottles(quorant::Dyn list) const { record_.set(OUTPUT, std::move(list)); }
  // Bottle i as stored, null when the list or the bottle is missing.
  quorant::Dyn bottle(int32_t i) const { return bottles().get(i); }

  quorant::Dyn fuelUsedValue() const { return record_.get(FUEL_USED); }
  void setFuelUsed(int32_t brews) const { record_.set(FUEL_USED, quorant::Dyn(brews)); }
  quorant::Dyn brewTimerValue() const { return record_.get(BREW_TIMER); }
  int32_t brewTimer() const { return brewTimerValue().asInt(); }
  void setBrewTimer(int32_t steps) const { record_.set(BREW_TIMER, quorant::Dyn(steps)); }

 private:
  quorant::Dyn record_;
};

}  // namespace varnel
