// What every mob kind's drawing shares: the chain of a part on the mob's scratch matrix, the
// mob transform that closes it (the mob's turn, size and position snapped to whole screen
// pixels), the quad written from the mob sheet with the mob's tint, the hidden quad and the
// burning mob's flame. A kind gives only its parts, regions and chains.
//
// Chains act in the order they are called (points are row vectors): a part's own steps first,
// then `closeChain`. Lengths are in thirtieths of a block: a sheet region of w x h texels is the
// rectangle (0, 0, w / 30, h / 30) before any scaling.
//
// Slots are indices into the mob's `quadPositions`; a slot past its end reads as quad 0, and a
// table read past its end reads as 0 (`tableAt`), as the kinds' frames beyond their tables rely
// on. Nothing here allocates once the buffers have grown: the vertex and attribute buffers are
// reused from call to call (main thread only).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <span>
#include <string_view>
#include <vector>

#include "quorant/Matrix4.hpp"
#include "quorant/Rectangle.hpp"

namespace varnel {

class Entity_Mob;

class MobDrawing {
 public:
  static constexpr double UNIT = 1.0 / 30;
  // The flame's usual scale: its 16 atlas texels become 21 thirtieths.
  static constexpr double FLAME_SCALE = 1.3125217;
  // The smaller flame of the low kinds (the creeper, the cow, the sheep).
  static constexpr double SMALL_FLAME_SCALE = 1.05001736;

  // The entry of a kind's table, 0 outside it.
  template <class T, std::size_t N>
  static T tableAt(const std::array<T, N>& table, int64_t index) {
    return index >= 0 && index < static_cast<int64_t>(N) ? table[static_cast<std::size_t>(index)] : T{};
  }
  // Whether a name is the word (lower case), whatever the case of its letters.
  static bool nameIs(std::string_view name, std::string_view lowerWord);
  // Whether the first armour slot holds one or more of `type` (a cap the kind shows).
  static bool wearsOnHead(const Entity_Mob& mob, std::string_view type);
  // The pool index of the mob's quad in `slot`, 0 past the end of its list.
  static int32_t quadAt(const Entity_Mob& mob, std::size_t slot);

  // A part's chain starts here: the mob's scratch matrix back to the identity.
  static quorant::Matrix4& begin(Entity_Mob& mob);
  // Degrees as a turn in the sense of the mob's own rotation (a positive angle moves a point on
  // the part's +x side downward).
  static quorant::Matrix4& turn(quorant::Matrix4& m, double degrees);
  // int(floor(zoom x v)) / zoom; v itself without a usable zoom.
  static double snap(double v, double zoom);
  // Translates to the mob's snapped drawing position.
  static quorant::Matrix4& toSnappedPosition(Entity_Mob& mob);
  // The mob transform with size factor k: the mob's rotation, its scale times k, the snapped
  // position.
  static quorant::Matrix4& closeChain(Entity_Mob& mob, double k);
  // The same mob transform on a matrix of the caller's (the mob's points on its parts).
  static quorant::Matrix4& closeChain(const Entity_Mob& mob, quorant::Matrix4& m, double k);
  // The chain up to the move to the snapped position (the turn and the scale), kept with what it
  // was made from: a mob that keeps its turn and size reuses it, only the move is made again.
  struct KeptTurn {
    bool made = false;
    std::array<double, 16> start{};
    std::array<double, 3> from{};  // turn, scale x, scale y
    std::array<double, 16> turned{};
  };
  // `closeChain` through `kept`: the same products, so the same matrix to the bit.
  static quorant::Matrix4& closeChain(const Entity_Mob& mob, quorant::Matrix4& m, double k, KeptTurn& kept);

  // Writes the quad in `slot` from the mob sheet region through the scratch matrix, with the
  // mob's colour transform and alpha; the rectangle is the region's size in thirtieths unless
  // given. `uvs` (12 numbers, in the vertex order of Geom::quadMatrixHelper) replace the region's
  // own mapping. `tint` multiplies the red, green and blue multipliers (the wolf's collar).
  static void part(Entity_Mob& mob, std::size_t slot, const quorant::Rectangle& region,
                   const quorant::Rectangle* rectangle = nullptr, const std::vector<double>* uvs = nullptr,
                   const std::array<double, 3>& tint = {1, 1, 1});
  // Writes the quad in `slot` from the block atlas clip through the scratch matrix, the rectangle
  // (0, 0, 16 / 30, 16 / 30), with the mob's normal tint (a saddle, a bow, a mustache).
  static void atlasPart(Entity_Mob& mob, std::size_t slot, const quorant::Rectangle& clip);
  // The quad in `slot` kept but covering no area.
  static void hide(Entity_Mob& mob, std::size_t slot);

  // On even world ticks a new flame picture, "1" to "4", from the gameplay random source.
  static void rollFireTexture(Entity_Mob& mob);
  // The flame's usual chain in `slot`: its centre to the origin, scaled by s, moved to (fx, fy)
  // (blocks), the mob transform with factor 1. Hidden while the mob does not burn.
  static void flame(Entity_Mob& mob, std::size_t slot, double s, double fx, double fy);
  // A flame that stands upright on the mob's top whatever its turn, the middle of its bottom
  // edge at (0, fy) (blocks), mirrored and sized with the mob (the bat, the nethereye).
  static void uprightFlame(Entity_Mob& mob, std::size_t slot, double fy);
  // For a kind with its own flame chain: false (and the quad hidden) while the mob does not
  // burn; else the picture rolled and the scratch matrix reset for the kind's chain, which
  // `writeFlame` then puts on the quad.
  static bool beginFlame(Entity_Mob& mob, std::size_t slot);
  // The flame quad through the scratch matrix: the atlas picture, faded with the mob, untinted.
  static void writeFlame(Entity_Mob& mob, std::size_t slot);

  // A hopping kind's jump (the slime, the magma cube), counted in the transient record's
  // "animationFrame": the jump sound on the first frame in the air, then one more each frame
  // drawn in the air; on the first frame back on the ground the count goes back to 0 with a
  // landing sound and a burst of `particleKind`. Returns the jump frame, `frames` at the
  // count's step (one step per 1/25 s, held at the last entry), 1 on the ground.
  static int32_t hop(Entity_Mob& mob, std::span<const int32_t> frames, std::string_view particleKind);
  // The entry of `frames` for a jump count at a frame rate.
  static int32_t hopFrame(std::span<const int32_t> frames, double counter, double fps);
  // The landing's particles per particle level: 2 x size, counted as for size 16 at most (a
  // size from a save or a data tag can be any number, and the count grows with it).
  static int32_t landingParticlesPerLevel(int32_t size);
};

}  // namespace varnel
