// The button ("button"): pressed, it powers the lever's pattern of cells at once and keeps them for
// ten even-tick updates, then releases itself.
#pragma once

#include "blocks/Block.hpp"

namespace varnel {

class Block_Button : public Block {
 public:
  Block_Button();
  static const quorant::ClassInfo* classInfo();

  // Registers for frames and takes back the saved count (the position's second state).
  void init() override;
  void frameEvent() override;
  // A press (again) restarts the count of ten.
  void useEvent() override;
  void updateSignal() override;

  // 10 after a press, counted down each update; 0 releases on this update; -1 idle.
  int32_t timer = 0;
  bool lastTimerState = true;  // whether it counted as pressed at the previous update
};

}  // namespace varnel
