// The one modal dialog: a title, a text and one or two buttons with their callbacks, shown over
// whatever screen runs.
//
// For now it is never shown: opening it, its layout, its buttons and its drawing come with the
// menus subsystem. Every frame still runs its two steps around the screen of the mode.
#pragma once

#include "quorant/Dyn.hpp"

namespace quorant {
class Scene;
}

namespace varnel {

class ConfirmationDialog {
 public:
  explicit ConfirmationDialog(quorant::Ref<quorant::Scene> scene = nullptr);

  quorant::Ref<quorant::Scene> scene;
  // The dialog is showing.
  bool visible = false;

  // Lays the dialog and its buttons out for this frame, before the screen of the mode runs.
  void prepareInteraction();
  // Draws the dialog and handles its buttons.
  void run();
};

}  // namespace varnel
