// The message overlay: command replies, chat and warnings over the world, above the hotbar, and
// the chat frame's view of the same history.
//
// A new message shows at the bottom and pushes the older lines up. Each line stays fully visible
// for eight seconds and then fades out over 40 frames; at most eight lines stay up, a ninth
// starts fading at once. While the chat frame is open the world screen shows the twelve newest
// lines instead, at full opacity, also those that have faded. A long message wraps to the
// overlay's width; one with a hanging indent keeps its first `hangingIndent` characters (a
// speaker's name) on the first line and starts every continuation line under the text after
// them.
//
// The history is static: one for the whole program, shared by every console (the world screen's,
// the multiplayer lobby's). Main thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "quorant/Dyn.hpp"
#include "quorant/Point.hpp"

namespace quorant {
class QuadPoolEntity;
class Scene;
}  // namespace quorant

namespace varnel {

// One laid-out line of a message; it ages and fades on its own.
struct ConsoleFragment {
  std::string text;  // as drawn, prefix or indentation included
  double alpha = 1.0;
  int32_t timer = 0;  // frames shown, up to eight seconds' worth
};

struct ConsoleMessage {
  std::string text;
  int32_t hangingIndent = 0;
  // The fading of the message's bottom line: a layout made later for another width starts here.
  double alpha = 1.0;
  int32_t timer = 0;
  // Wrap width in pixels -> the message laid out for it, bottom line first.
  std::map<int32_t, std::vector<ConsoleFragment>> fragments;
};

class Console : public quorant::Object {
 public:
  static constexpr size_t HISTORY_LENGTH = 100;
  static constexpr int32_t LINE_HEIGHT = 15;

  // With `createEntity` the console draws a dark strip behind each line from a transparent pool
  // of its own on `layer`; without one (the lobby's chat box) it draws the texts only.
  Console(quorant::Ref<quorant::Scene> scene, bool createEntity, int32_t layer);

  quorant::Ref<quorant::QuadPoolEntity> entity;  // the strips; null without a pool
  quorant::Ref<quorant::Scene> scene;
  int32_t layer;

  // Draws the newest lines at full opacity upward from `anchor`, at most `maxLines` of them,
  // wrapped to `boxWidth` - 6.
  void renderHistory(const quorant::Point& anchor, int32_t boxWidth, int32_t maxLines);
  // Once a frame: ages and fades the recent lines (their fading held while `holdFading`) and,
  // with `drawLines`, queues those still showing, the newest at the bottom.
  void update(bool drawLines = true, bool holdFading = false);

  // Puts a message at the front of the history and trims it to 100 messages.
  static void newLine(std::string_view text, int32_t hangingIndent = 0);
  static void clearAll();
  // The message laid out for `wrapWidth` pixels, bottom line first; made once per width.
  static std::vector<ConsoleFragment>& getFragments(ConsoleMessage& message, int32_t wrapWidth);

  // Newest first.
  static std::deque<ConsoleMessage> messageHistory;
  static void resetHistory() { clearAll(); }
};

}  // namespace varnel
