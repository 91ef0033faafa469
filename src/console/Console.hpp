// The message overlay of the world screen: recent messages above the bottom-left corner, and
// the history shown while the chat line is open.
//
// For now it keeps the texts of its messages (newest first, at most 100), writes each to the
// diagnostic trace, and draws the recent ones over the world: each line for eight seconds, then
// fading out over 40 frames, at most eight at a time, on a dark strip. Long lines are not wrapped
// yet and there are no hanging indents; the console subsystem builds the rest.
#pragma once

#include <cstdint>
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

class Console : public quorant::Object {
 public:
  // With `ownPool` the console draws a dark strip behind each line from a transparent pool of its
  // own on `layer`; the texts go on `layer` + 1.
  Console(quorant::Ref<quorant::Scene> scene, bool ownPool, int32_t layer);

  quorant::Ref<quorant::QuadPoolEntity> entity;  // the strips; null without a pool
  quorant::Ref<quorant::Scene> scene;
  int32_t layer;

  // Once a frame: ages the recent messages (their fading held while `paused`) and, with `draw`,
  // queues those still showing, the newest at the bottom.
  void update(bool draw = true, bool paused = false);
  // Queues at most `maxMessages` of the newest messages, wrapped to `width`, from `topLeft`.
  void renderHistory(const quorant::Point& topLeft, double width, int32_t maxMessages);

  // Puts a message at the front of the history and trims it to 100 messages. Main thread only.
  static void newLine(std::string_view text, int32_t hangingIndent = 0);
  // The texts of the messages, newest first.
  static std::vector<std::string> messageHistory;
  // Empties the history: a world opened from the menu starts without the last one's messages.
  static void clearAll();
  static void resetHistory() { clearAll(); }

 private:
  // How far each message of the history has aged, in the history's order.
  struct Shown {
    int32_t timer = 0;   // frames shown, up to eight seconds' worth
    double alpha = 1.0;  // 0 once faded out
  };
  static std::vector<Shown> shown_;
};

}  // namespace varnel
