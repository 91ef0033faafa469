// The item pictures of leggings and boots: each texture drawn twice, once as it is and once
// mirrored left to right. Leggings put both over the cell; boots stand side by side, three
// quarters of a cell each, one cell apart and a sixteenth of a cell up.
#pragma once

#include <cstddef>
#include <optional>

#include "quorant/Dyn.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Rectangle.hpp"

namespace varnel {
class Q_Base;
}

namespace varnel::armor_pairs {

enum class Placement { CELL, BOOTS };

// Writes quads `slot` (as it is) and `slot + 1` (mirrored) of the renderer.
void writePair(Q_Base& renderer, size_t slot, const quorant::Rectangle& clip, Placement placement,
               const quorant::QuadPoolEntity::AttribValues* attribs = nullptr);
// The same two quads collapsed (no size, no clip): nothing of them shows. Without a clip (a
// leather piece drawn in a cell has no dye layer) the clip position is the origin.
void writeCollapsedPair(Q_Base& renderer, size_t slot, const std::optional<quorant::Rectangle>& clip,
                        Placement placement);
// The texture of leggings and boots, which name it for the block and the item alike: the item's
// "textureID", else its "identifier".
void plainItemTexture(Q_Base& renderer, const quorant::Dyn& item);

}  // namespace varnel::armor_pairs
