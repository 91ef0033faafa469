// The detector rail ("raild"): a source of rail power, and of full signal in its own cell and the
// cells beside and below it, while a cart stands on it. The cart marks the rail (`cartHere`) and
// runs its updateState during the entity pass; the rail's own frame event, earlier in the frame,
// clears both again, so a reader whose frame event runs after the rail's misses the cart's writes
// in that frame.
#pragma once

#include "blocks/rails/Block_Rail.hpp"

namespace varnel {

class Block_RailDetector : public Block_Rail {
 public:
  Block_RailDetector();
  static const quorant::ClassInfo* classInfo();

  // Set by a cart just before it calls updateState; cleared at its end. Not saved.
  bool cartHere = false;

  void updateState() override;
};

}  // namespace varnel
