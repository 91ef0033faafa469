// The furnace record: what a furnace holds and how far it is, kept in `World::toSmelt` under the
// furnace's position and saved with the world. The furnace pass advances it, the furnace screen's
// slots edit it, removal spills it and the furnace's renderer shows whether it burns; all of them
// read and write it through this view, and its keys are named here only.
//
// The record is shared and changed in place, like the item values in its slots; a slot or timer
// that is missing (an old or edited save) reads as null.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "quorant/Dyn.hpp"

namespace varnel {

class FurnaceRecord {
 public:
  // The item slots, each an item value [type, count, damage, extras].
  static constexpr std::string_view INPUT = "input";  // what is being smelted
  static constexpr std::string_view FUEL = "fuel";
  static constexpr std::string_view OUTPUT = "output";  // the product
  // Furnace steps of burning left.
  static constexpr std::string_view FUEL_TIMER = "fuelTimer";
  // The burning steps of the fuel unit last lit, for the furnace screen's flame gauge.
  static constexpr std::string_view FUEL_TIMER_TOTAL = "fuelTimerTotal";
  // The progress of the item being smelted, 0 up to STEPS_PER_ITEM.
  static constexpr std::string_view SMELT_TIMER = "smeltTimer";

  // The slots in the order a removed furnace spills them.
  static constexpr std::array<std::string_view, 3> SLOTS = {INPUT, FUEL, OUTPUT};
  // Furnace steps that smelt one item.
  static constexpr int32_t STEPS_PER_ITEM = 10;

  explicit FurnaceRecord(quorant::Dyn record) : record_(std::move(record)) {}

  // A new record with every field, in the order the older save format's converter writes them.
  static quorant::Dyn make(quorant::Dyn input, quorant::Dyn fuel, quorant::Dyn smeltTimer, quorant::Dyn fuelTimer,
                           quorant::Dyn fuelTimerTotal, quorant::Dyn output) {
    return quorant::Dyn::map({{INPUT, std::move(input)},
                              {FUEL, std::move(fuel)},
                              {SMELT_TIMER, std::move(smeltTimer)},
                              {FUEL_TIMER, std::move(fuelTimer)},
                              {FUEL_TIMER_TOTAL, std::move(fuelTimerTotal)},
                              {OUTPUT, std::move(output)}});
  }

  const quorant::Dyn& value() const { return record_; }
  // Whether the value is a record at all (an edited save may hold anything).
  bool isRecord() const { return record_.isKeyed(); }

  // A slot's item as stored, by its key (one of SLOTS).
  quorant::Dyn item(std::string_view slot) const { return record_.get(slot); }
  void setItem(std::string_view slot, quorant::Dyn item) const { record_.set(slot, std::move(item)); }
  quorant::Dyn input() const { return item(INPUT); }
  quorant::Dyn fuel() const { return item(FUEL); }
  quorant::Dyn output() const { return item(OUTPUT); }

  bool hasFuelTimer() const { return record_.has(FUEL_TIMER); }
  quorant::Dyn fuelTimerValue() const { return record_.get(FUEL_TIMER); }
  int32_t fuelTimer() const { return fuelTimerValue().asInt(); }
  void setFuelTimer(quorant::Dyn steps) const { record_.set(FUEL_TIMER, std::move(steps)); }
  quorant::Dyn fuelTimerTotalValue() const { return record_.get(FUEL_TIMER_TOTAL); }
  void setFuelTimerTotal(quorant::Dyn steps) const { record_.set(FUEL_TIMER_TOTAL, std::move(steps)); }
  quorant::Dyn smeltTimerValue() const { return record_.get(SMELT_TIMER); }
  int32_t smeltTimer() const { return smeltTimerValue().asInt(); }
  void setSmeltTimer(int32_t steps) const { record_.set(SMELT_TIMER, quorant::Dyn(steps)); }

 private:
  quorant::Dyn record_;
};

}  // namespace varnel
