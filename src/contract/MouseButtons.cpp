/*
 * Ends a right press by clearing its three fields together.
 */
#include "contract/MouseButtons.hpp"

namespace varnel {

void MouseButtons::rightClickUp() {
  rMouseD = 0;
  waitTillRightMouseIsUp = false;
  treatingClickAsRightClick = false;
}

}  // namespace varnel
