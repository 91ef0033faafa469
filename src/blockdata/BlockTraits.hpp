// What a kind's properties say, read straight off the block table: the tests and values that need
// nothing but the rows. The world, the player, the blocks and the renderers ask these instead of
// reading and comparing the properties themselves.
//
// A Bool property counts only when it is true: unset and false read alike.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "blockdata/BlockProp.hpp"
#include "quorant/Dyn.hpp"

namespace varnel {

class BlockTraits {
 public:
  // [SECTION] reading properties
  // The property is the Bool true.
  static bool isTrue(std::string_view id, BlockProp prop);
  // The row sets the property to any value.
  static bool isSet(std::string_view id, BlockProp prop);
  // "air", "na", "undefined" and the empty id all mean that there is no block or item.
  static bool isEmptyId(std::string_view id);

  // [SECTION] mining, drops and wear
  // The item that picking a placed cell gives: a world-only part (door, trapdoor and piston parts,
  // bed halves, lit redstone ore) stands for its `dropDifferent`; every other kind for itself.
  static std::string pickedType(std::string_view id);
  // The note block's instrument for the kind below it: "kick", "bass", "snare" or "piano".
  static std::string_view noteInstrument(std::string_view belowId);
  // Units of the 26-unit durability bar of a tool with this wear; -1 when no bar is drawn (not a
  // tool, no life, or no wear yet). A wear beyond the life (a command's or an edited save's
  // damage) shows an empty bar, never a negative one.
  static int32_t durabilityBar(std::string_view type, double wear);
  // The part of its life a tool has left, 1 - wear / life, kept within 0 to 1; 0 for a kind
  // without a life above 0.
  static double durabilityFraction(std::string_view type, double wear);
  // The wear of the tool that the crafting grid's repair makes of two worn ones of one kind;
  // wear1 is the first cell's. Keeps its fraction.
  static double repairedWear(std::string_view type, double wear1, double wear2);
  static double repairedWearOfLife(double life, double wear1, double wear2);
  // The wear left after the anvil repairs with that many material items.
  static double anvilRepairedWear(std::string_view type, double wear, int32_t materials);
  // The wear that a damage value given by a command means: a negative value counts back from
  // `life` for tool and unstackable kinds.
  static double commandWear(std::string_view type, double damage);

  // [SECTION] placement, collision and movement
  // Solid ground and support: `walkThroughBlock` is not true.
  static bool isSolid(std::string_view id);
  // A placed block of the held kind may go into a cell of this kind.
  static bool isFreeForPlacing(std::string_view cellId, std::string_view heldType);
  // A placed block of this kind would stand in the player's way.
  static bool blocksPlayer(std::string_view type);
  // The solid part of a slab or stair by its stored state, at (fx, fy) inside the cell (0 at the
  // left and bottom edges).
  static bool slabSolidAt(const quorant::Dyn& state, double fy);
  static bool stairSolidAt(const quorant::Dyn& state, double fx, double fy);
  // A bamboo or sugar cane stalk stays on the kind below it: one named in the first entry of its
  // `placeOn` (the stalk reads no other entry, and no "SOLID").
  static bool stalkStandsOn(std::string_view stalk, std::string_view belowId);
  // A fence, gate or bars drawing joins its neighbour of that kind.
  static bool fenceJoins(std::string_view fenceKind, std::string_view neighbourId);
  // Water, lava and acid run into a cell of this kind (mining away what stands there).
  static bool liquidFlowsInto(std::string_view id);
  // A gravity block falls into, and comes to rest in, a cell of this kind.
  static bool fallingBlockFallsInto(std::string_view id);
  // A gravity block above this kind is destroyed with a sizzle.
  static bool fallingBlockDestroyedBy(std::string_view id);

  // [SECTION] world rules
  // A fire can burn on a cell of this kind: netherrack and magma always, any other kind with a
  // `flamRate` (0 included).
  static bool feedsFire(std::string_view id);
  // A piston push skips (and a moving block breaks) this kind.
  static bool pistonDrops(std::string_view id);
  // A piston push that reaches this kind fails.
  static bool pistonStops(std::string_view id);
  // The ender dragon flies through and removes this kind.
  static bool dragonBreaks(std::string_view id);
  // An enderman with an empty hand takes this kind.
  static bool endermanTakes(std::string_view id);
  // Acid runs down into a cell of this kind, and sideways into one.
  static bool acidRunsDownInto(std::string_view id);
  static bool acidSpreadsInto(std::string_view id);
  // A bursting fire egg sets fire above this kind.
  static bool fireEggLights(std::string_view id);

  // [SECTION] use and processing
  // Burn time of one item in furnace steps; 0 for a kind that is no fuel.
  static int32_t fuel(std::string_view type);
  // What the kind smelts into: an id, a list [id, dye colour], or null.
  static quorant::Dyn smeltsInto(std::string_view type);
  static bool brewIngredient(std::string_view type);
  static bool enchantable(std::string_view type);
  // A composter's level rises for this kind with the draw r: its `compostChance` is r or more.
  static bool compostRaises(std::string_view type, double r);

  // [SECTION] pictures
  // How far below the top of its cell a liquid's surface lies at one of its levels, with the
  // kind's `liquidStates` below the full level. Levels under the lowest flow level give more than
  // 1: that side of the surface folds down into the cell below. A count or level the curve
  // does not cover (a count of 2, an unset one, a crafted level) gives 0.
  static double liquidSurfaceDrop(double level, int32_t liquidStates);
  // The texture state of a crop or stem at a growth value ("crop_0" without one).
  static std::string cropTexture(std::string_view id, const quorant::Dyn& growth);
  // Whether a stem shows its fruit: fully grown, facing a side where its fruit stands.
  static bool stemAttached(std::string_view stemId, const quorant::Dyn& growth, const quorant::Dyn& facing,
                           std::string_view neighbourId);
  // The texture state of a cake at its slice state ("0" without one).
  static std::string cakeTexture(std::string_view id, const quorant::Dyn& state);
  // A door half takes its orientation from the lower half: the row offset of the cell whose
  // state it reads (-1 for an upper half, else 0), and whether that state draws it flipped.
  static int32_t doorStateRow(std::string_view id);
  static bool doorFlipped(const quorant::Dyn& state);
  // The texture state of a rail from its state [shape, power].
  static std::string railTexture(std::string_view id, const quorant::Dyn& state);
};

}  // namespace varnel
