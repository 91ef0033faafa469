// A list window with a scroll bar on its right: the panel, the wheel over it, two arrows held
// down and a thumb to drag. The pause screen's achievements and the title screen's help page
// share it; each keeps its own position and grab offset.
//
// The bar stands in the window's height: the up arrow at its top, the down arrow at its bottom
// (30 x 20 each), the track between them (22 below the top, 44 shorter than the window). The
// thumb is as long against the track as the window is against the content, and its place on the
// track is the position against the content. The bar's ids are the prefix with "ScrollUp",
// "ScrollDown" and "Scrollbar".
#pragma once

#include <cstdint>
#include <string>

#include "quorant/Rectangle.hpp"

namespace quorant {
class QuadPoolEntity;
}

namespace varnel {

class WidgetHost;

struct ScrollPanel {
  static constexpr double WHEEL_STEP = 16;
  static constexpr double ARROW_STEP = 8;
  static constexpr int32_t BAR_WIDTH = 30;
  static constexpr int32_t ARROW_HEIGHT = 20;
  static constexpr double TRACK_TOP = 22;
  static constexpr double TRACK_MARGIN = 44;

  // The list window (where the wheel works); its top is a whole pixel.
  quorant::Rectangle window;
  // The bar's left edge.
  int32_t barX = 0;
  // The content's length; the position runs from 0 to this less the window's height.
  double contentLength = 0;
  std::string idPrefix;

  double track() const { return window.get_height() - TRACK_MARGIN; }
  double maxScroll() const { return contentLength - window.get_height(); }
  // The thumb's drawn height less one, and its rectangle at a position.
  int32_t thumbLength() const;
  quorant::Rectangle thumbAt(double position) const;

  // One frame into the pool: the panel, then the wheel, the arrows and the thumb move the
  // position. The thumb is placed before a drag moves it, so it follows the pointer a frame late.
  // `grabOffset` is the pointer's distance below the thumb's top when the drag began. Without an
  // application only the panel and the bar are drawn.
  void run(WidgetHost* app, quorant::QuadPoolEntity& pool, double& position, double& grabOffset) const;
};

}  // namespace varnel
