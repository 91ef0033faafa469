// The one modal dialog: a title, a wrapped body and up to two buttons over a darkened scene,
// with a chicken toy in the box's top-left corner.
//
// `Main` makes one on the game scene and calls `prepareInteraction` before the screen of the
// mode runs and `run` after it (in the menu both run before the main menu's frame). While the
// dialog is open it takes the pointer away from every widget beneath it. Opening another record
// replaces the one shown: there is no queue. Escape answers the deny button and Return the affirm
// button, each only when that button exists and only for a press that began while the dialog
// ran; one answer per frame at most.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "contract/ConfirmationDialogData.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/QuadPoolEntity.hpp"

namespace quorant {
class Scene;
}

namespace varnel {

class AppShell;

class ConfirmationDialog {
 public:
  static constexpr int32_t LAYER = 40;
  static constexpr int32_t TEXT_LAYER = 41;
  static constexpr int32_t BUTTON_HEIGHT = 26;
  static constexpr double BUTTON_BORDER_SCALE = 1.77;
  // The button labels' scale: 12 / 9.
  static constexpr double LABEL_SCALE = 4.0 / 3.0;
  // The body and the title start this far right of the box's left edge; the body wraps this far
  // short of its right edge.
  static constexpr double TEXT_LEFT = 85;
  static constexpr double TEXT_RIGHT = 15;
  static constexpr int32_t ESCAPE_KEY = 27;
  static constexpr int32_t RETURN_KEY = 13;

  // `shell` is the application whose pointer, keys and frames the dialog answers to; without one
  // it neither lays out nor draws.
  explicit ConfirmationDialog(quorant::Ref<quorant::Scene> scene = nullptr, AppShell* shell = nullptr);

  // --- fields, in declaration order ---
  bool visible = false;
  // The id given to `open`; "" when none was given.
  std::string dialogID;
  // Backdrop, shadow, box, chicken and buttons: one pool emptied and refilled every frame. Made
  // by the first `open`: its program is linked then, not at the title page, which shows none.
  quorant::Ref<quorant::QuadPoolEntity> dialog;
  int32_t buttonsY = 0;
  int32_t denyButtonX = 0;
  // 0 when the record has no deny button.
  double denyButtonWidth = 0;
  int32_t affirmButtonX = 0;
  double affirmButtonWidth = 0;
  bool escapePressedWhileDialogOpen = false;
  bool returnPressedWhileDialogOpen = false;
  std::shared_ptr<ConfirmationDialogData> dialogData;
  quorant::Ref<quorant::Scene> scene;
  AppShell* shell = nullptr;

  // Shows `data` from the next layout pass on, under `id` (none: "").
  void open(std::shared_ptr<ConfirmationDialogData> data, const std::optional<std::string>& id = std::nullopt);
  // Hides the dialog; no action runs and the record stays.
  void close();
  // Open, and opened under that id. A null id matches no opened dialog.
  bool isOpenToDialog(const std::optional<std::string>& id) const;
  // Replaces the shown record's body; nothing without a record.
  void setBodyText(const std::string& text);
  // The layout and the pointer claim of this frame, before the screen underneath runs.
  void prepareInteraction();
  // Drawing, button clicks and keys, after the screen underneath has run.
  void run();
  // The chicken toy in the box's corner takes a click on `record` once 0.8 seconds' worth of
  // frames have passed since its last one (counted across the tick counter's wrap).
  bool canClickChicken(const ConfirmationDialogData& record) const;

 private:
  void makePool();
  // The chicken's click: a cluck, and on the title screen the fifth click starts the golden
  // chicken game when none runs.
  void clickChicken(ConfirmationDialogData& record);
};

}  // namespace varnel
