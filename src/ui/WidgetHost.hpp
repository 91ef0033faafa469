// The application as the widgets see it: the engine's pointer, buttons and frame (it is the
// engine's application object), one hover owner by id, and whether a modal dialog covers the
// screens. Main is the one; the widgets reach it as `UI::host`.
//
// Widgets are immediate-mode: each one asks once per frame whether the mouse is over it, held on
// it or just released on it. One id owns the hover; within a frame the first new claim wins, so
// of two overlapping widgets the one evaluated first takes the mouse, and while the left button is
// held from an earlier frame the hover stays where the press began.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "quorant/Quorant.hpp"

namespace varnel {

class WidgetHost : public quorant::Quorant {
 public:
  // The widget that owns the hover ("" for none), the frame it last claimed it in, and whether
  // the owner is held.
  std::string uiHoverID;
  int32_t uiOccupiedTick = 0;
  bool uiIsDown = false;

  // Claims the hover for `id` ("" clears it); the first new claim of a frame wins, and the
  // hover never moves while the left button is held from an earlier frame. Returns the owner.
  const std::string& setUIHover(const std::string& id, bool playSound = true);
  void setUIDown(bool down, bool playSound = true);
  const std::string& getUIHover() const { return uiHoverID; }
  // The engine's held keys.
  const std::unordered_map<int32_t, uint32_t>& getIsDown() const { return isDown; }
  // A modal dialog covers the screens: while it shows, presses neither focus nor unfocus the
  // text fields under it. Without one, never.
  virtual bool dialogShowing() const { return false; }

 private:
  void playWidgetSound(const char* name) const;
};

}  // namespace varnel
