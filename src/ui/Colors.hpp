// The game's colour table: the named colours of wool, dyes, glass, particles and tints.
//
// So far only the part that the block and item rules read: each entry's "id", "name" and its
// "r", "g", "b" fractions. The dye items and the colour combinations come with the interface.
#pragma once

#include "quorant/Dyn.hpp"

namespace varnel {

class Colors {
 public:
  // Colour name -> {"id", "name", "r", "g", "b"}, in table order. Never changed.
  static const quorant::Dyn colors;
};

}  // namespace varnel
