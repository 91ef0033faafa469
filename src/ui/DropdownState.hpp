// The record of the one option list of the interface: the list of a drop-down selector or of a
// click menu, whichever opened last. `UI::currentDropdown` holds it; an opening makes a new one,
// so at most one list is open at a time, and a closed list keeps its record with `open` false.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace varnel {

struct DropdownState {
  // The chosen row's number and text.
  using ChoiceCallback = std::function<void(int32_t, const std::string&)>;

  bool open = false;
  // The owner's widget id: the list's own ids derive from it, and the owner recognises its list by it.
  std::string id;
  // The list's top-left corner and full width (scroll-bar column included), game-scene pixels.
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  // A copy of the caller's options: callers build new arrays rather than edit one, so the copy
  // shows the same texts and cannot dangle once the caller's array goes.
  std::vector<std::string> options;
  // The row shown as selected (the owner's choice when it opened the list).
  int32_t index = 0;
  // Called by the list on a choice. A list can outlive the screen that opened it, so the
  // function owns what it captures.
  ChoiceCallback onChange;
  // How far the list is scrolled, in pixels; a new record starts at the top.
  double scrollPosition = 0;
};

}  // namespace varnel
