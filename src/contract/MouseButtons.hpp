// The mouse buttons of the world screen as its input handlers and its logic step keep them:
// pressed or held, double presses, and the presses to ignore until the button is released.
//
// Owned by the world screen (`Game::mouse`). The handlers that set these (mD2, mU2, rMD, rMU,
// rightClickDown, the wheel) stay on the screen, since a press also selects, picks and aims.
#pragma once

#include <cstdint>
#include <optional>

#include "quorant/FieldList.hpp"
#include "quorant/Point.hpp"

namespace varnel {

// The fields of the mouse buttons, reachable by name through the world screen.
#define VARNEL_MOUSE_BUTTONS_FIELDS(X)                                      \
  /* The shift binding as the logic step sampled it. */                     \
  X(bool, shifting, false)                                                  \
  /* 0 released, 1 pressed since the last logic step, 2 held. */            \
  X(int32_t, mouseD, 0)                                                     \
  /* 0 released, else 1 plus the logic steps it has been held. */           \
  X(int32_t, rMouseD, 0)                                                    \
  /* A left press handled as a right press. */                              \
  X(bool, treatingClickAsRightClick, false)                                 \
  /* Double presses and the world tick of the last press of each button. */ \
  X(bool, isDoubleClick, false)                                             \
  X(bool, isDoubleRightClick, false)                                        \
  X(int32_t, lastMouseDown, 0)                                              \
  X(int32_t, lastRightMouseDown, 0)                                         \
  /* The wheel handling's flag. */                                          \
  X(bool, mouseWheelThing, false)                                           \
  /* A button ignored until it is released. */                              \
  X(bool, waitTillMouseIsUp, false)                                         \
  X(bool, waitTillRightMouseIsUp, false)                                    \
  /* 1 while a left press mines its first block, 2 once it hit a mob. */    \
  X(int32_t, interactLock, 0)                                               \
  /* The cell under the pointer within reach (y upward), as the held */     \
  /* buttons' actions of this frame sampled it. */                          \
  X(std::optional<quorant::Point>, mouseBlock)                              \
  /* Set by a block that declines a use click: the click goes on. */        \
  X(bool, isShiftClickAndContinue, false)

class MouseButtons {
 public:
  VARNEL_MOUSE_BUTTONS_FIELDS(QUORANT_DECLARE_FIELD)

  // Releases the right button, and with it a left press that stood for one.
  void rightClickUp();
};

}  // namespace varnel
