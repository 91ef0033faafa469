/*
 * Ages the messages of the static history and queues the recent ones for drawing, one row each,
 * upwards from the bottom left. newLine puts a text at the front of messageHistory and a fresh
 * entry at the front of shown_; the two vectors run in parallel, so an index means the same
 * message in both. update moves the timers on, then fades and draws from the newest message back.
 * The history is shared by all consoles, so updating two of them in one frame ages the messages
 * twice.
 */
#include "console/Console.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "quorant/Color.hpp"
#include "quorant/Image.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Quorant.hpp"
#include "quorant/Scene.hpp"
#include "quorant/StaticReset.hpp"
#include "quorant/Text.hpp"
#include "quorant/Trace.hpp"
#include "shader/BlockShader.hpp"
#include "ui/Fonts.hpp"
#include "ui/TextCache.hpp"

namespace varnel {

namespace console_detail {

constexpr size_t HISTORY_LENGTH = 100;
constexpr int32_t LINE_HEIGHT = 15;
constexpr int32_t VISIBLE_LINES = 8;
constexpr double SHOWN_SECONDS = 8;
constexpr double FADE_STEP = 0.025;  // per frame: 40 frames from full to gone
constexpr double STRIP_ALPHA = 0.3;

}  // namespace console_detail

std::vector<std::string> Console::messageHistory;
std::vector<Console::Shown> Console::shown_;

Console::Console(quorant::Ref<quorant::Scene> s, bool ownPool, int32_t l) : scene(std::move(s)), layer(l) {
  if (!ownPool) return;
  quorant::QuadPoolEntity::AttribValues perVertex{{"color", std::vector<double>(24, 1.0)},
                                                  {"colorOffset", std::vector<double>(24, 0.0)}};
  entity = quorant::makeRef<quorant::QuadPoolEntity>(quorant::Image::getWhitePixel(), std::nullopt,
                                                     shader::BlockShader::getShader(), std::move(perVertex));
  entity->isTransparent = true;
  entity->layer = layer;
}

void Console::update(bool draw, bool paused) {
  using namespace console_detail;
  if (!scene) return;
  // The history may have been edited directly: new entries start afresh.
  shown_.resize(messageHistory.size());
  if (draw && entity) entity->clearPool(true);
  const int32_t width = scene->get_width();
  const int32_t height = scene->get_height();
  const double fps = quorant::Quorant::instance ? quorant::Quorant::instance->get_fps() : 50;
  // The timer stops at this many frames: at 50 frames a second, 50 * 8 = 400. Without an engine
  // instance 50 is assumed.
  const int32_t cap = static_cast<int32_t>(std::floor(fps * SHOWN_SECONDS));
  // Rows that fit above the bottom margin: a height of 480 gives (480 - 108) / 15 = 24. The max
  // keeps a very low scene from giving a negative number, which would become huge as a size_t.
  const size_t count = std::min(messageHistory.size(), static_cast<size_t>(std::max(0, (height - 108) / LINE_HEIGHT)));
  int32_t slot = 0;
  for (size_t i = 0; i < count; ++i) {
    Shown& s = shown_[i];
    s.timer = std::min(s.timer + 1, cap);
    // Pausing holds only the fade; the timer still runs. The first eight rows have slots 0 to
    // -105, so a ninth at -120 starts to fade at once, whatever its timer says.
    if (!paused && (s.timer >= cap || slot < -LINE_HEIGHT * (VISIBLE_LINES - 1))) s.alpha -= FADE_STEP;
    // Older messages than the first one gone are not looked at this frame.
    if (s.alpha <= 0) break;
    if (draw) {
      if (entity) {
        const quorant::QuadPoolEntity::AttribValues look{
            {"color", std::vector<double>{0, 0, 0, STRIP_ALPHA * s.alpha, 0, 0, 0, STRIP_ALPHA * s.alpha,
                                          0, 0, 0, STRIP_ALPHA * s.alpha, 0, 0, 0, STRIP_ALPHA * s.alpha,
                                          0, 0, 0, STRIP_ALPHA * s.alpha, 0, 0, 0, STRIP_ALPHA * s.alpha}}};
        entity->addQuad(quorant::Vector3(0, slot, 0), std::nullopt, quorant::Point(1, 1), true,
                        quorant::Point(width - 50, LINE_HEIGHT), nullptr, nullptr, &look);
      }
      // Alpha goes in the top byte over white: 0.5 gives floor(127.5) = 127, so 0x7FFFFFFF.
      const auto alphaByte = static_cast<uint32_t>(std::floor(s.alpha * 255));
      auto text = TextCache::get(quorant::cat("console", slot), messageHistory[i],
                                 quorant::Point(28, height - 118 + slot), Fonts::get_basis33(),
                                 quorant::Color(alphaByte << 24 | 0xFFFFFFu), 1);
      text->layer = layer + 1;
      text->isTransparent = true;
      scene->draw(text);
    }
    slot -= LINE_HEIGHT;
  }
  if (draw && entity) {
    entity->transform.reset().translate(25, height - 118);
    scene->draw(entity);
  }
}

void Console::renderHistory(const quorant::Point&, double, int32_t) {}

void Console::newLine(std::string_view text, int32_t) {
  quorant::trace(text);
  messageHistory.insert(messageHistory.begin(), std::string(text));
  // Back to the length the history had before this message, in case it was edited directly, so
  // that the insert below leaves one entry per message.
  shown_.resize(messageHistory.size() - 1);
  shown_.insert(shown_.begin(), Shown{});
  if (messageHistory.size() > console_detail::HISTORY_LENGTH) {
    messageHistory.resize(console_detail::HISTORY_LENGTH);
    shown_.resize(console_detail::HISTORY_LENGTH);
  }
}

void Console::clearAll() {
  messageHistory.clear();
  shown_.clear();
}
VARNEL_RESET_STATICS(Console::resetHistory);

}  // namespace varnel
