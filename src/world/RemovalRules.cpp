// The other cell of pistons, beds and doors, and the contents of containers, when a block is
// removed; and the choice of the rule by the removed id.
#include "world/RemovalRules.hpp"

#include <optional>
#include <string>
#include <vector>

#include "items/ItemView.hpp"
#include "world/BlockState.hpp"
#include "world/BrewingStandRecord.hpp"
#include "world/DroppedItems.hpp"
#include "world/FurnaceRecord.hpp"
#include "world/World.hpp"
#include "world/WorldAccess.hpp"

namespace varnel::removal {

using quorant::Dyn;

namespace removal_rules_detail {

// The cell a piston part faces: 2 right, 3 down, 4 left, anything else (or no facing) up.
std::pair<int32_t, int32_t> facingStep(const Dyn& facing) {
  if (facing.isNumber()) {
    double f = facing.asFloat();
    if (f == 2) return {1, 0};
    if (f == 3) return {0, -1};
    if (f == 4) return {-1, 0};
  }
  return {0, 1};
}

// The last seven characters of an id (a shorter id whole).
std::string_view lastSeven(std::string_view id) { return id.size() <= 7 ? id : id.substr(id.size() - 7); }

// Drops one stored item value at the centre of the cell; addDrop skips empty kinds and counts
// below 1.
void spill(WorldAccess& access, int32_t x, int32_t y, const Dyn& item) {
  if (!item.isArray()) return;
  ItemView v(item);
  int32_t n = v.countValue().isNumber() ? v.count() : 1;
  dropped_items::addDrop(access, v.type(), x + 0.5, -(y + 0.5), n, v.damageValue(), v.extras());
}

// The slots of a stored list, copied (nothing when the record is not a list).
std::vector<Dyn> slotsOf(const Dyn& record) {
  if (!record.isArray()) return {};
  return record.items();
}

bool isLowerDoor(std::string_view id) {
  return id == "dr1" || id == "dr3" || id == "idr1" || id == "idr3" || id == "bdr1" || id == "bdr3";
}
bool isUpperDoor(std::string_view id) {
  return id == "dr2" || id == "dr4" || id == "idr2" || id == "idr4" || id == "bdr2" || id == "bdr4";
}

}  // namespace removal_rules_detail

void removePistonPartner(World& world, int32_t x, int32_t y, std::string_view id) {
  using namespace removal_rules_detail;
  bool base = id == "piston1" || id == "spiston1";
  auto [dx, dy] = facingStep(world.states.get(x, y));
  // The arm stands in the cell the base faces; the base behind the arm.
  if (!base) {
    dx = -dx;
    dy = -dy;
  }
  int32_t px = x + dx;
  int32_t py = y + dy;
  // Any piston's part of the other kind counts, sticky or not.
  if (lastSeven(world.getFG(px, py)) != (base ? "piston2" : "piston1")) return;
  world.setFG(px, py, "air");
  BlockState empty;
  BlockState::apply(px, py, world, &empty);
}

void removeBedPartner(World& world, int32_t x, int32_t y, std::string_view id) {
  // The other half goes without looking at what the cell holds; its records stay.
  world.setFG(id == "bed1" ? x + 1 : x - 1, y, "air");
}

void removeDoorPartner(World& world, int32_t x, int32_t y, bool upperHalf) {
  // Without looking at what the cell holds. The lower half's state goes with the upper half;
  // the upper half's entry stays when the lower half is removed.
  if (upperHalf) {
    world.states.remove(x, y - 1);
    world.setFG(x, y - 1, "air");
  } else {
    world.setFG(x, y + 1, "air");
  }
}

void spillContents(WorldAccess& access, World& world, int32_t x, int32_t y, std::string_view id) {
  using removal_rules_detail::spill;
  bool spills = world.gamemode != 1;  // in creative mode the contents vanish
  if (id == "chest") {
    if (spills)
      for (const Dyn& slot : removal_rules_detail::slotsOf(world.chests.get(x, y)))
        if (!slot.isNull()) spill(access, x, y, slot);
    world.chests.remove(x, y);
  } else if (id == "dispense" || id == "dropper") {
    if (spills)
      for (const Dyn& slot : removal_rules_detail::slotsOf(world.states2.get(x, y)))
        if (!ItemView(slot).typeValue().isNull()) spill(access, x, y, slot);
  } else if (id == "oven") {
    if (const Dyn* furnace = world.toSmelt.find(x, y); furnace && spills)
      for (std::string_view slot : FurnaceRecord::SLOTS) spill(access, x, y, FurnaceRecord(*furnace).item(slot));
    world.toSmelt.remove(x, y);
  } else if (id == "brew") {
    if (const Dyn* entry = world.toBrew.find(x, y); entry && spills) {
      BrewingStandRecord stand(*entry);
      spill(access, x, y, stand.input());
      spill(access, x, y, stand.fuel());
      for (int32_t i = 0; i < BrewingStandRecord::BOTTLES; ++i) spill(access, x, y, stand.bottle(i));
    }
    world.toBrew.remove(x, y);
  }
}

bool dispatch(WorldAccess& access, World& world, int32_t x, int32_t y, std::string_view id) {
  using namespace removal_rules_detail;
  if (id.starts_with("rail")) {
    resetRailPower(world, x, y);
  } else if (id == "rsd") {
    withdrawDust(world, x, y);
  } else if (id == "rstorch") {
    withdrawTorch(world, x, y);
  } else if (id == "pp" || id == "wpp") {
    withdrawPlate(world, x, y);
  } else if (id == "button" || id == "lever") {
    withdrawSwitch(world, x, y);
  } else if (id == "chest" || id == "dispense" || id == "dropper" || id == "oven" || id == "brew") {
    spillContents(access, world, x, y, id);
  } else if (id == "piston1" || id == "spiston1" || id == "piston2" || id == "spiston2") {
    removePistonPartner(world, x, y, id);
  } else if (id == "bed1" || id == "bed2") {
    removeBedPartner(world, x, y, id);
  } else if (isLowerDoor(id) || isUpperDoor(id)) {
    removeDoorPartner(world, x, y, isUpperDoor(id));
  } else {
    return false;
  }
  return true;
}

}  // namespace varnel::removal
