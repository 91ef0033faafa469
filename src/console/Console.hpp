// The message overlay of the world screen: recent messages above the bottom-left corner, and
// the history shown while the chat line is open.
//
// For now it keeps the texts of its messages (newest first, at most 100) and writes each to the
// diagnostic trace, and draws nothing; the console subsystem builds the rest.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "quorant/Dyn.hpp"
#include "quorant/Point.hpp"

namespace quorant {
class Scene;
}

namespace varnel {

class Console : public quorant::Object {
 public:
  // With `ownPool` the console draws from a transparent pool of its own on `layer`.
  Console(quorant::Ref<quorant::Scene> scene, bool ownPool, int32_t layer);

  quorant::Ref<quorant::Scene> scene;
  int32_t layer;

  // Advances the message timers unless paused and, with `draw`, queues the recent messages.
  void update(bool draw = true, bool paused = false);
  // Queues at most `maxMessages` of the newest messages, wrapped to `width`, from `topLeft`.
  void renderHistory(const quorant::Point& topLeft, double width, int32_t maxMessages);

  // Puts a message at the front of the history and trims it to 100 messages. Main thread only.
  static void newLine(std::string_view text, int32_t hangingIndent = 0);
  // The texts of the messages, newest first.
  static std::vector<std::string> messageHistory;
  // Empties the history: a world opened from the menu starts without the last one's messages.
  static void clearAll() { messageHistory.clear(); }
  static void resetHistory() { messageHistory.clear(); }
};

}  // namespace varnel
