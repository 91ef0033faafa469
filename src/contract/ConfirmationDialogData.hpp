// What one message or question of the modal dialog says: a title, a body and up to two buttons
// with their actions, plus what the dialog works out for it each frame (its box and the text it
// measures with) and the state of the chicken toy drawn in the box's corner (which the dialog
// runs).
//
// A caller makes one with `std::make_shared`, hands it to `AppShell::openDialog` or the dialog's
// `open` and may keep it: the dialog and the caller share the record.
// An empty button text means no such button. The actions run after the dialog has hidden
// itself, so an action may open the next record.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "quorant/BitmapFontEntity.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Point.hpp"

namespace varnel {

class ConfirmationDialogData {
 public:
  // The box's default size; the dialog recomputes the height every frame from the body.
  static constexpr double DEFAULT_WIDTH = 350;
  static constexpr double DEFAULT_HEIGHT = 100;
  // Accepted chicken clicks on the title screen that drop the golden chicken's egg.
  static constexpr int32_t CLICKS_FOR_EGG = 5;

  // A null button text is stored as the empty string: no button.
  ConfirmationDialogData(std::string titleText, std::string bodyText,
                         std::optional<std::string> buttonAffirmText = std::string(),
                         std::function<void()> buttonAffirmAction = nullptr,
                         std::optional<std::string> buttonDenyText = std::string(),
                         std::function<void()> buttonDenyAction = nullptr);

  // --- fields, in declaration order ---
  // Width (x) and height (y) of the box in scene pixels.
  quorant::Point size{DEFAULT_WIDTH, DEFAULT_HEIGHT};
  // The box's top-left corner, worked out by the dialog every frame.
  int32_t x = 0;
  int32_t y = 0;
  std::string titleText;
  // May hold line breaks; the dialog wraps long lines.
  std::string bodyText;
  // The cached text the dialog measures the wrapped body with; never drawn.
  quorant::Ref<quorant::BitmapFontEntity> bodyTextEntity;
  std::string buttonAffirmText;
  std::string buttonDenyText;
  std::function<void()> buttonAffirmAction;
  std::function<void()> buttonDenyAction;
  // The engine tick of the dialog's last layout pass: it draws and answers only in such a frame.
  int32_t lastPrepareTick = 0;
  bool chickenHeadFlipped = false;
  // The engine tick of the last accepted click on the chicken.
  int32_t lastClickedChicken = 0;
  // Accepted clicks made while the application was in the menu.
  int32_t chickenClicks = 0;
};

}  // namespace varnel
