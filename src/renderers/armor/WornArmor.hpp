// The worn pieces of a mob that wears armour (the zombie, the spawn skin): its four renderers in
// the mob's own matrix-state pool, handing a piece over while the mob's block of quads is laid
// out, and the one chain that places and draws them every frame.
//
// The chain, once per frame: for the leggings (the two legs), the boots (the two feet), the chest
// piece and the head piece, in that order, each part's matrix is rebuilt from its placement and
// the figure's matrix (`ArmorOffset::buildPart`), the piece takes the figure's colour, is handed
// its item with the matrices and hide flags, and redraws. The renderers keep the placements'
// matrices by pointer, so the placements must live as long as the renderers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "quorant/Dyn.hpp"
#include "quorant/Matrix4.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "renderers/armor/ArmorOffset.hpp"

namespace varnel {

class Q_Base;
class QuadPoolEntity_MatrixState;
class WorldAccess;

namespace worn_armor {

// The slots of a mob's armour list, and of its renderers.
enum Slot : std::size_t { HEAD = 0, CHEST = 1, LEGS = 2, FEET = 3 };
constexpr std::size_t SLOTS = 4;
// The order the pieces' quads follow the figure's in a mob's block.
constexpr std::array<Slot, SLOTS> BLOCK_ORDER{LEGS, FEET, CHEST, HEAD};

// Helmet, chestplate, leggings and boots drawing into the pool.
std::vector<quorant::Ref<Q_Base>> makeRenderers(const quorant::Ref<quorant::QuadPoolEntity>& pool, WorldAccess* access);
// The first of a renderer's quads, 0 without any; and how many it holds.
int32_t firstQuad(const Q_Base& renderer);
int32_t quadCount(const Q_Base& renderer);
// Whether the renderer's quads are the run from `first` on, one after the other (and a piece
// drawn by its item's renderer has that renderer on the same quads): none counts as a run.
bool holdsRunAt(const Q_Base& renderer, int32_t first);
// The entry of an armour list, null past its end or for a value that is no list.
quorant::Dyn pieceAt(const quorant::Dyn& armor, std::size_t slot);
// The four entries of an armour list, by slot.
using Pieces = std::array<quorant::Dyn, SLOTS>;
Pieces piecesOf(const quorant::Dyn& armor);
// Hands a piece to a slot's renderer through the identity matrices, hidden until the chain
// places it; the renderer takes its quads in the first free run after `after` when it changes.
void handOver(Q_Base& renderer, const quorant::Dyn& piece, int32_t after);
// While a mob's block is laid out anew: hands every worn piece (an entry that is a list) over
// after the block's first quad, leggings, boots, chest piece, helmet, so their quads follow the
// figure's in that order.
void handOverInBlockOrder(std::span<const quorant::Ref<Q_Base>> renderers, const quorant::Dyn& armor, int32_t first);
// The renderer without a piece and without quads.
void removePiece(Q_Base& renderer);

// A figure's block of quads: its own first quad, the worn pieces' quads after it, its own last
// quad. Before the frame's drawing each worn piece (an entry that is a list) is handed over again
// after the block's place so far, from `first`; false when a piece no longer follows on there
// (or one was taken off), and the block must be laid out anew with `count` quads (the figure's
// `ownQuads` and every piece's). With `lastTypes` a piece is handed over and checked only when
// its type differs from the one kept there for its slot (then kept), so an unchanged block costs
// nothing; without, every piece is handed over and checked every frame.
bool refreshBlock(std::span<const quorant::Ref<Q_Base>> renderers, const quorant::Dyn& armor, int32_t first,
                  int32_t ownQuads, int32_t& count, std::span<quorant::Dyn, SLOTS>* lastTypes = nullptr);
// The same over the armour list's entries, read once by the caller (`piecesOf`).
bool refreshBlock(std::span<const quorant::Ref<Q_Base>> renderers, const Pieces& pieces, int32_t first,
                  int32_t ownQuads, int32_t& count, std::span<quorant::Dyn, SLOTS>* lastTypes = nullptr);
// Lays the block out anew in the first free run of `count` quads (the figure has given its quads
// back): its first quad, the pieces handed over after it, its last quad, both written empty and
// listed in `quadPositions`.
void layOutBlock(quorant::QuadPoolEntity& pool, std::span<const quorant::Ref<Q_Base>> renderers,
                 const quorant::Dyn& armor, int32_t count, std::vector<int32_t>& quadPositions);

// The chain of one frame (see above) over the four renderers and six placements, with the
// worn pieces by slot, quads after `after`, the zoom of the view and the figure's matrix. With
// `justHandedOver` the caller has handed these very values over this frame (`refreshBlock`) and
// nothing has changed them since: a piece that found its value already shown then is only placed,
// which is all its `setItem` would do, without comparing the item once more.
void renderPieces(std::span<const quorant::Ref<Q_Base>> renderers, std::span<ArmorOffset, ArmorOffset::PARTS> offsets,
                  const Pieces& pieces, int32_t after, double zoom, const quorant::Matrix4& figure,
                  const std::vector<double>& color, bool justHandedOver = false);

// While it lives, every quad written into the pool samples the block atlas ("texBlend" 0): the
// pieces' pictures lie there, while the figure's own quads sample its picture.
class AtlasBlend {
 public:
  explicit AtlasBlend(quorant::QuadPoolEntity& pool);
  ~AtlasBlend();
  AtlasBlend(const AtlasBlend&) = delete;
  AtlasBlend& operator=(const AtlasBlend&) = delete;

 private:
  QuadPoolEntity_MatrixState* pool_;
  // The lent entry in the pool's multipliers; unset when an entry stood there already.
  std::optional<quorant::QuadPoolEntity::AttribValues::iterator> lent_;
};

}  // namespace worn_armor
}  // namespace varnel
