// A particle: a short-lived sprite that moves by itself each frame, draws one quad into a shared
// pool and ends itself.
//
// World particles belong to the open world screen: they sit in `Game::particles`, draw into
// `Game::particleEntity` in world units (blocks, y downward), and freeze while the game is
// paused. Screen-space particles (Particle_Base_SS) sit in `Main::particles` and draw into the
// application's screen pool in scene pixels; they have no world screen and never pause.
//
// Life: a kind's constructor sets its own starting values, then calls `construct`, which makes
// the id, registers the particle in its container (a taken id ends construction: the particle is
// dropped unregistered, with no quad and no `init`), reserves a quad and runs `init`. Each frame
// the container's pass calls `update`, which moves, ages and redraws it, and calls `remove` when
// its life is over. The container holds the particle; the pass holds each one until its
// `update` returns, so `remove` may drop the last reference from inside `update`.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "contract/ParticleMap.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/FlatMatrix.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Rectangle.hpp"

namespace varnel {

class GameShared;
class World;

class Particle_Base : public quorant::Object {
 public:
  // A world particle at (x, y) in blocks; `construct` registers it.
  Particle_Base(double x, double y, GameShared* game, World* world);
  ~Particle_Base() override = default;
  // The smallest part of the clip that holds every texel of the atlas that is not fully
  // transparent, in texels from the clip's corner (the whole clip when the atlas has no pixels).
  static quorant::Rectangle opaquePart(const quorant::Rectangle& clip);

  // Null for screen-space particles. Neither is owned: world particles die with their screen.
  GameShared* game = nullptr;
  World* world = nullptr;
  std::string id;
  double x = 0;
  double y = 0;
  // The particle's quad in `entity`; -1 while it has none.
  int32_t quadPosition = -1;
  quorant::Ref<quorant::QuadPoolEntity> entity;

  // Scratch transform of the quad being written; shared, valid only while one particle writes.
  // The numbers of a `Matrix4` chain, worked out for quads in the plane alone.
  static quorant::FlatMatrix entityMatrix;

  // The part of the world (in blocks) whose pixels the pool's next draw can cover, a hair inside
  // the edges of what it shows, and a point inside it. The software rasteriser sends every
  // triangle of a batch through its slow clipping path when one vertex of the batch lies outside
  // the view, so quads are kept inside: one wholly outside collapses onto `park`, an unturned one
  // across an edge is cut back to the view, its clip with it (the pixels it covers are the same:
  // no pixel centre lies in the hair). Set by the world pass for its own duration.
  struct ViewBounds {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    double parkX = 0;
    double parkY = 0;
    // Clip units per block along x and y (the view's scale; y's is negative, clip y being up).
    double clipPerX = 1;
    double clipPerY = 1;
    bool contains(double px, double py) const { return px >= left && px <= right && py >= top && py <= bottom; }
  };
  static std::optional<ViewBounds> viewBounds;

  // The map the particle lives in: its world screen's particles.
  virtual ParticleMap& getDataContainerEntity();
  // The pool the particle draws into: its world screen's particle pool.
  virtual quorant::Ref<quorant::QuadPoolEntity> getParticleEntity();
  // Makes the particle's key: "particle" and a random whole number, drawn again while the
  // container holds it. Stores it in `id` and returns it.
  virtual std::string generateID();
  // Kind-specific set-up, run by `construct` (and again by spawners that change the look).
  virtual void init() {}
  // One frame: motion (world kinds only while not paused), ageing, the quad.
  virtual void update() {}
  // Whether the world screen the particle lives in is paused (a world particle freezes then).
  bool paused() const;

  // Leaves the container and frees the quad for reuse (the pool hides it at its next reset).
  // Touches nothing of the particle afterwards: the container's reference may have been the last.
  void remove();
  // Whether construction registered the particle (its id was free).
  bool registered() const { return quadPosition != -1; }

  // One step of a pass: a particle whose position is not a finite number (a damaged record or
  // command put it there) is removed instead of being moved and drawn.
  void step();
  // Asks the processor to start loading what a step of the particle reads and writes, for a pass
  // to call a few particles ahead of its steps: the object's first lines, then (once those have
  // arrived) its quad's slot in the pool.
  void prefetchObject() const {
    const char* at = reinterpret_cast<const char*>(this);
    for (size_t line = 0; line < 6; ++line) __builtin_prefetch(at + line * 64, 1);
  }
  void prefetchQuad() const {
    if (quadPosition >= 0 && entity) entity->prefetchSlot(quadPosition);
  }

 protected:
  // The shared construction: id, registration, a reserved (empty) quad, `init`.
  void construct() {
    if (claimID()) join(true);
  }
  // Its two halves, for a kind that decides between them whether it lives at all (a raindrop
  // born inside the block that stops it never joins): the id, false when the container already
  // holds it; then registration, the quad and `init`. A constructor must not `remove`: the
  // container's reference would be the only one, and dropping it would end the object inside its
  // own constructor.
  bool claimID();
  void enter() { join(false); }

  // Writes the quad: the rectangle (0, 0, w, h) through `entityMatrix`, which the kind has reset
  // and filled with its own anchor, rotation and scale, then moved to the particle's position
  // snapped to whole pixels (of the world screen's zoom, or of the scene); the clip is the
  // texture, `rgba` (red, green, blue, alpha in 0..1) tints it, none leaves the pool's white.
  void writeQuad(const quorant::Rectangle& clip, double w, double h, const std::array<double, 4>* rgba = nullptr);
  // writeQuad in white at the alpha (at most 1): a kind that fades.
  void writeFadingQuad(const quorant::Rectangle& clip, double w, double h, double alpha);
  // writeQuad of only `part` of the clip (in texels from its corner), where the whole quad would
  // show it: a large picture with empty margins draws the same pixels and shades none of them.
  void writeQuadPart(const quorant::Rectangle& clip, const quorant::Rectangle& part, double w, double h,
                     const std::array<double, 4>* rgba = nullptr);
  // Writes an empty quad (a zero clip and size): the particle keeps its index in use this frame
  // and nothing shows, for a frame on which a kind draws nothing.
  void writeEmptyQuad();
  // `entityMatrix`, reset.
  static quorant::FlatMatrix& resetMatrix() { return entityMatrix.reset(); }

 private:
  // Fits the quad's corners (in blocks) and its clip (x, y, width, height) to `view`: false when
  // the quad covers no pixel of it; a turned quad across an edge is kept as it is.
  static bool fitToView(const ViewBounds& view, double* corners, std::array<double, 4>& clip);
  // A rectangle (x, y, width, height) as a `quorant::Rectangle` keeps it: a negative extent moved
  // into the corner. The quads are worked out on these, no `Rectangle` made for each.
  struct Box {
    double x, y, w, h;
  };
  static Box box(double x, double y, double w, double h);
  // The quad `quad` (in the kind's units, before `entityMatrix`) showing the clip (x, y, width,
  // height).
  void writeQuadOf(const Box& quad, const std::array<double, 4>& clip, const std::array<double, 4>* rgba);
  // Registration, the quad and `init`. atFreeSlot: the container is untouched since `claimID`,
  // so the place its draw found for the key still stands and the insertion need not search the
  // whole map again (it is large while a big break's particles live).
  void join(bool atFreeSlot);

  // Where the last draw of `generateID` found its key missing from the container: the key's
  // place, so neither the claim nor the insertion walks the map again. Only meaningful while
  // `freeSlotKnown_` holds.
  ParticleMap::iterator freeSlot_{};
  bool freeSlotKnown_ = false;
  // What the quad's last whole write put in its slot: the pool's look stamp after it (0: none
  // yet), the clip and the tint. A frame that shows the same clip and tint while the stamp
  // stands rewrites the corners alone (the pool's clip and tint arrays are not read).
  uint64_t lookStamp_ = 0;
  // The slot's look stamp after the particle's last write when that was `writeEmptyQuad` (0
  // after any other): while it stands, nothing has been written into the slot since, and an
  // empty quad that stays where it is would store what the slot holds (a kind that shows nothing
  // for many frames rewrites nothing).
  uint64_t emptyStamp_ = 0;
  std::array<double, 4> lastClip_{};
  std::array<double, 4> lastTint_{};
  bool lastTinted_ = false;
  // Whether `entity` keeps the tint as its one extra attribute, as found for the pool `tintPool_`
  // (asked again when `entity` is another pool): the names are not compared at every write.
  const quorant::QuadPoolEntity* tintPool_ = nullptr;
  bool tintOnly_ = false;
};

}  // namespace varnel
