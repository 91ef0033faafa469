// The note block ("note"): plays a note of the instrument the block below chooses. Using it tunes
// it one step up (25 back to 1) and plays; starting to mine it plays without tuning; a signal
// plays it once each time its cell becomes powered. The pitch is the position's state.
#pragma once

#include "blocks/Block.hpp"

namespace varnel {

class Block_NoteBlock : public Block {
 public:
  Block_NoteBlock();
  static const quorant::ClassInfo* classInfo();

  // Registers for frames, gives a new block pitch 1 and notes the power present.
  void init() override;
  // Plays on a rising signal.
  void frameEvent() override;
  // The first frame of each mining attempt plays.
  void punchEvent() override;
  void useEvent() override;
  // Tunes one step up when asked, then plays.
  void useEvent2(bool step = false);

  bool hasSignal = false;  // whether the cell was powered at the previous frame
};

}  // namespace varnel
