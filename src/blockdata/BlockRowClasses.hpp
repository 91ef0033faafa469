// Every behaviour and renderer class that a block table row names, under its full name.
//
// Rows name classes by their short name ("Block_Dirt", "Q_Torch"); the compiler finds the entry
// here, so a misspelt or unknown class does not build. A class whose own code is not written yet
// is registered as a stand-in that makes the plain base (`Block` or `Q_Base`) and is marked as
// not built; the class's own registration replaces the stand-in whenever it runs.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quorant {
struct ClassInfo;
}

namespace varnel::blockrows {

enum class RowClassBase : uint8_t { BLOCK, RENDERER };

constexpr std::string_view shortClassName(std::string_view fullName) {
  size_t dot = fullName.rfind('.');
  return dot == std::string_view::npos ? fullName : fullName.substr(dot + 1);
}

struct RowClass {
  std::string_view name;  // package path and class name
  // Behaviour classes are named Block_..., renderer classes Q_...
  constexpr RowClassBase base() const {
    return shortClassName(name).starts_with("Block_") ? RowClassBase::BLOCK : RowClassBase::RENDERER;
  }
};

inline constexpr size_t BEHAVIOUR_CLASS_COUNT = 66;
inline constexpr size_t RENDERER_CLASS_COUNT = 64;  // 63 that rows name in `renderer`, and Q_Base

inline constexpr std::array<RowClass, BEHAVIOUR_CLASS_COUNT + RENDERER_CLASS_COUNT> ROW_CLASSES{{
    {"blocks.Block_Acid"},
    {"blocks.Block_Anvil"},
    {"blocks.Block_Attached"},
    {"blocks.Block_Bamboo"},
    {"blocks.Block_Barrier"},
    {"blocks.Block_Bed"},
    {"blocks.Block_BrewingStand"},
    {"blocks.Block_Button"},
    {"blocks.Block_Cactus"},
    {"blocks.Block_Cake"},
    {"blocks.Block_Cake_Cactus"},
    {"blocks.Block_Cauldron"},
    {"blocks.Block_Chest"},
    {"blocks.Block_Chest_Ender"},
    {"blocks.Block_Composter"},
    {"blocks.Block_CraftingTable"},
    {"blocks.Block_Crop"},
    {"blocks.Block_CropStem"},
    {"blocks.Block_Crop_Netherwart"},
    {"blocks.Block_Dirt"},
    {"blocks.Block_Dispenser"},
    {"blocks.Block_Door"},
    {"blocks.Block_Dropper"},
    {"blocks.Block_EnchantmentTable"},
    {"blocks.Block_EnderDragonEgg"},
    {"blocks.Block_Farmland"},
    {"blocks.Block_Fence"},
    {"blocks.Block_FenceGate"},
    {"blocks.Block_Fire"},
    {"blocks.Block_FrostedIce"},
    {"blocks.Block_Furnace"},
    {"blocks.Block_Glowstone"},
    {"blocks.Block_HealingCrystal"},
    {"blocks.Block_J"},
    {"blocks.Block_Lava"},
    {"blocks.Block_Leaves"},
    {"blocks.Block_Lever"},
    {"blocks.Block_LilyPad"},
    {"blocks.Block_MobSpawner"},
    {"blocks.Block_Mycelium"},
    {"blocks.Block_NoteBlock"},
    {"blocks.Block_PistonArm"},
    {"blocks.Block_PistonBase"},
    {"blocks.Block_PistonRetracted"},
    {"blocks.Block_Portal"},
    {"blocks.Block_PortalFrame"},
    {"blocks.Block_PressurePlate"},
    {"blocks.Block_Pumpkin"},
    {"blocks.Block_Rail"},
    {"blocks.Block_RailDetector"},
    {"blocks.Block_RailPowered"},
    {"blocks.Block_Redstone"},
    {"blocks.Block_RedstoneLamp"},
    {"blocks.Block_Rope"},
    {"blocks.Block_Sand"},
    {"blocks.Block_Sapling"},
    {"blocks.Block_Seaweed"},
    {"blocks.Block_Sign"},
    {"blocks.Block_Snow"},
    {"blocks.Block_Sugarcane"},
    {"blocks.Block_TNT"},
    {"blocks.Block_Torch"},
    {"blocks.Block_TorchOdd"},
    {"blocks.Block_TorchRedstone"},
    {"blocks.Block_TrapDoor"},
    {"blocks.Block_Water"},

    {"renderers.Q_Base"},
    {"renderers.Q_Nothing"},
    {"renderers.blocks.Q_Anvil"},
    {"renderers.blocks.Q_ArmorLeather"},
    {"renderers.blocks.Q_ArmorLeather_Boots"},
    {"renderers.blocks.Q_ArmorLeather_Pants"},
    {"renderers.blocks.Q_Armor_Boots"},
    {"renderers.blocks.Q_Armor_Leggings"},
    {"renderers.blocks.Q_Backdrop"},
    {"renderers.blocks.Q_Backdrop_Glass"},
    {"renderers.blocks.Q_Backdrop_Wool"},
    {"renderers.blocks.Q_Balloon"},
    {"renderers.blocks.Q_Barrier"},
    {"renderers.blocks.Q_Bed"},
    {"renderers.blocks.Q_BrewingStand"},
    {"renderers.blocks.Q_Cactus"},
    {"renderers.blocks.Q_Cake"},
    {"renderers.blocks.Q_CanPlaceSideways"},
    {"renderers.blocks.Q_Carpet"},
    {"renderers.blocks.Q_Cauldron"},
    {"renderers.blocks.Q_Clock"},
    {"renderers.blocks.Q_Compass"},
    {"renderers.blocks.Q_CoralLantern"},
    {"renderers.blocks.Q_Crop"},
    {"renderers.blocks.Q_CropStem"},
    {"renderers.blocks.Q_Dirt"},
    {"renderers.blocks.Q_Dispenser"},
    {"renderers.blocks.Q_Door"},
    {"renderers.blocks.Q_EnchantmentTable"},
    {"renderers.blocks.Q_EnderPearl"},
    {"renderers.blocks.Q_Fence"},
    {"renderers.blocks.Q_Fire"},
    {"renderers.blocks.Q_FishingRod"},
    {"renderers.blocks.Q_Foliage"},
    {"renderers.blocks.Q_FrostedIce"},
    {"renderers.blocks.Q_Furnace"},
    {"renderers.blocks.Q_Gate"},
    {"renderers.blocks.Q_Glass"},
    {"renderers.blocks.Q_HealingCrystal"},
    {"renderers.blocks.Q_Lever"},
    {"renderers.blocks.Q_LilyPad"},
    {"renderers.blocks.Q_Liquid"},
    {"renderers.blocks.Q_Magma"},
    {"renderers.blocks.Q_Minecart"},
    {"renderers.blocks.Q_Minecart_Block"},
    {"renderers.blocks.Q_MobHead"},
    {"renderers.blocks.Q_Piston"},
    {"renderers.blocks.Q_Portal"},
    {"renderers.blocks.Q_PortalFrame"},
    {"renderers.blocks.Q_Potion"},
    {"renderers.blocks.Q_Pumpkin"},
    {"renderers.blocks.Q_Rail"},
    {"renderers.blocks.Q_RandomRotation"},
    {"renderers.blocks.Q_Redstone"},
    {"renderers.blocks.Q_RedstoneLamp"},
    {"renderers.blocks.Q_Rope"},
    {"renderers.blocks.Q_Shrub"},
    {"renderers.blocks.Q_Slab"},
    {"renderers.blocks.Q_SpawnEgg"},
    {"renderers.blocks.Q_Stairs"},
    {"renderers.blocks.Q_TNT"},
    {"renderers.blocks.Q_Torch"},
    {"renderers.blocks.Q_TorchRedstone"},
    {"renderers.blocks.Q_Wool"},
}};

namespace detail {
constexpr bool rowClassesWellFormed() {
  size_t blocks = 0;
  for (size_t i = 0; i < ROW_CLASSES.size(); ++i) {
    const RowClass& c = ROW_CLASSES[i];
    std::string_view shortName = shortClassName(c.name);
    bool isBlock = c.base() == RowClassBase::BLOCK;
    if (!isBlock && !shortName.starts_with("Q_")) return false;
    blocks += isBlock;
    for (size_t j = 0; j < i; ++j)
      if (shortClassName(ROW_CLASSES[j].name) == shortName) return false;
  }
  return blocks == BEHAVIOUR_CLASS_COUNT;
}
}  // namespace detail
static_assert(detail::rowClassesWellFormed(), "row classes: distinct names, Block_ behaviours, Q_ renderers");

// Index of the class with that short name and base; a name that is not in the list stops the
// build.
consteval uint8_t rowClassIndex(std::string_view shortName, RowClassBase base) {
  for (size_t i = 0; i < ROW_CLASSES.size(); ++i)
    if (shortClassName(ROW_CLASSES[i].name) == shortName && ROW_CLASSES[i].base() == base)
      return static_cast<uint8_t>(i);
  throw "no such behaviour or renderer class";
}

// The registry entry of a listed class. Classes that are not registered yet get their stand-in
// first, so the result is never null once static initialisation is over (before it, the plain
// renderer base's entry, which stands in for no one, may not exist yet).
const quorant::ClassInfo* rowClassInfo(size_t index);

// Registers the stand-ins of every listed class that has no registration of its own. Runs during
// static initialisation and again before each table build; each run only fills gaps.
void registerRowClasses();

}  // namespace varnel::blockrows
