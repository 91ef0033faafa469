/*
 * Stores messages newest first in one history shared by all consoles and draws them from the
 * bottom up, in two ways. update ages, fades and draws the overlay; renderHistory draws a box of
 * past messages at full strength and leaves their age alone. Both take their lines from
 * getFragments, which wraps a message once per width and keeps the result, with each line's own
 * alpha and timer, inside the message.
 */
#include "ui/Console.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "quorant/Color.hpp"
#include "quorant/Image.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Scene.hpp"
#include "quorant/StaticReset.hpp"
#include "quorant/Text.hpp"
#include "quorant/Trace.hpp"
#include "shader/BlockShader.hpp"
#include "ui/Fonts.hpp"
#include "ui/TextCache.hpp"
#include "ui/TextLayout.hpp"
#include "world/FrameRate.hpp"

namespace varnel {

namespace console_detail {

constexpr int32_t VISIBLE_LINES = 8;
constexpr double SHOWN_SECONDS = 8;
constexpr double FADE_STEP = 0.025;  // per frame, whatever the frame rate: 40 frames from full to gone
constexpr double STRIP_ALPHA = 0.3;
// The indent rule counts this many pixels per character, whatever the font's widths.
constexpr int32_t INDENT_PIXELS = 7;
// The overlay's place in its scene: the newest line's top edge this far above the bottom, its
// strip from 25 pixels in on either side, its text 3 pixels into the strip.
constexpr int32_t BOTTOM_OFFSET = 118;
constexpr int32_t STRIP_LEFT = 25;
constexpr int32_t TEXT_LEFT = 28;
// Messages looked at: as many as lines fit above the hotbar.
constexpr int32_t HOTBAR_ROOM = 108;

// One RGBA value for each of a quad's six vertices, 24 numbers in all: black, with only the alpha
// varying.
quorant::QuadPoolEntity::AttribValues stripColour(double alpha) {
  std::vector<double> colour;
  colour.reserve(24);
  for (int i = 0; i < 6; ++i) colour.insert(colour.end(), {0, 0, 0, alpha});
  return {{"color", std::move(colour)}};
}

// The result has at least one line, even for empty text, and a trailing break gives an empty last
// line. getFragments relies on this when it writes to lines[0].
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t from = 0;
  for (size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1) lines.push_back(text.substr(from, at - from));
  lines.push_back(text.substr(from));
  return lines;
}

// Where the text's first line break of `c` stands, in characters; npos without one.
size_t firstBreak(const std::string& text, char c) {
  // find counts bytes while the hanging indent counts characters, so the position is converted;
  // the two differ as soon as a multi-byte character stands before the break.
  size_t at = text.find(c);
  return at == std::string::npos ? at : quorant::utf8Length(std::string_view(text).substr(0, at));
}

}  // namespace console_detail

std::deque<ConsoleMessage> Console::messageHistory;

Console::Console(quorant::Ref<quorant::Scene> s, bool createEntity, int32_t l) : scene(std::move(s)), layer(l) {
  // Without an entity the console still draws its text, but no strips behind it; the drawing
  // methods test for this.
  if (!createEntity) return;
  quorant::QuadPoolEntity::AttribValues perVertex{{"color", std::vector<double>(24, 1.0)},
                                                  {"colorOffset", std::vector<double>(24, 0.0)}};
  entity = quorant::makeRef<quorant::QuadPoolEntity>(quorant::Image::getWhitePixel(), std::nullopt,
                                                     shader::BlockShader::getShader(), std::move(perVertex));
  entity->isTransparent = true;
  entity->layer = layer;
}

// Lays a message out for one width, with the lines stored bottom line first to suit drawing
// upwards. The first hangingIndent characters are set aside, the rest is wrapped in the room left,
// and later lines get that many spaces in front. With a width of 300 and an indent of 4, the rest
// is wrapped at 300 - 28 = 272 pixels.
std::vector<ConsoleFragment>& Console::getFragments(ConsoleMessage& message, int32_t wrapWidth) {
  using namespace console_detail;
  auto found = message.fragments.find(wrapWidth);
  if (found != message.fragments.end()) return found->second;

  const std::string& text = message.text;
  const int64_t hanging = std::max(0, message.hangingIndent);
  // The prefix never reaches past the first line break.
  size_t indent = static_cast<size_t>(hanging);
  // npos is the largest size_t, so a kind of break that does not occur has no effect on the
  // minimum.
  indent = std::min({indent, firstBreak(text, '\r'), firstBreak(text, '\n')});
  const size_t prefixEnd = quorant::utf8Offset(text, indent);
  // Counted anew because the text may be shorter than the indent asked for.
  const size_t prefixLength = quorant::utf8Length(std::string_view(text).substr(0, prefixEnd));

  const quorant::BitmapFont& font = *Fonts::get_basis33();
  std::vector<std::string> lines;
  // A prefix that would fill the width by the 7-pixel rule is not set aside; the text is then
  // wrapped whole, without indent. At width 300 that begins at 42 characters.
  if (static_cast<int64_t>(prefixLength) < wrapWidth / INDENT_PIXELS) {
    // Computed in 64 bits and clamped, since a huge indent on a short text passes the test above
    // and its product could overflow 32 bits.
    const int64_t narrower = std::max<int64_t>(int64_t{wrapWidth} - INDENT_PIXELS * hanging, INT32_MIN);
    lines = splitLines(text_layout::wordWrap(std::string_view(text).substr(prefixEnd), font, static_cast<int32_t>(narrower)));
    const std::string spaces(static_cast<size_t>(hanging), ' ');
    lines[0] = text.substr(0, prefixEnd) + lines[0];
    for (size_t i = 1; i < lines.size(); ++i) lines[i] = spaces + lines[i];
  } else {
    lines = splitLines(text_layout::wordWrap(text, font, wrapWidth));
  }

  // Copying the message's alpha and timer, which update records while it fades, keeps a partly
  // faded message from returning at full strength when the width changes.
  std::vector<ConsoleFragment>& layout = message.fragments[wrapWidth];
  layout.reserve(lines.size());
  for (auto line = lines.rbegin(); line != lines.rend(); ++line)
    layout.push_back(ConsoleFragment{std::move(*line), message.alpha, message.timer});
  return layout;
}

void Console::update(bool drawLines, bool holdFading) {
  using namespace console_detail;
  if (!scene) return;
  // The strips are rebuilt from nothing on each drawn frame; without this, those of the last frame
  // would pile up.
  if (drawLines && entity) entity->clearPool(true);
  const int32_t width = scene->get_width();
  const int32_t height = scene->get_height();
  // At 60 frames a second this is 480 frames.
  const double cap = FrameRate::get() * SHOWN_SECONDS;
  // The clamp to 0 comes before the cast, because in a scene lower than 108 pixels a negative
  // count would turn into a huge one.
  const size_t count =
      std::min(messageHistory.size(), static_cast<size_t>(std::max(0, (height - HOTBAR_ROOM) / LINE_HEIGHT)));
  // The vertical offset of the next line from the newest one: 0 at first, then one line height
  // less for each visible line.
  int32_t slot = 0;
  for (size_t i = 0; i < count; ++i) {
    ConsoleMessage& message = messageHistory[i];
    // The strip is 50 pixels narrower than the scene, and the text keeps 3 more free on either
    // side: 50 + 6 = 56.
    std::vector<ConsoleFragment>& lines = getFragments(message, width - 56);
    bool visible = false;
    for (size_t j = 0; j < lines.size(); ++j) {
      ConsoleFragment& line = lines[j];
      line.timer = static_cast<int32_t>(std::floor(std::min(line.timer + 1.0, cap)));
      // The eight lowest lines wait for their time to run out; a line pushed higher starts to fade
      // at once. holdFading stops both, though the timers still run.
      if (!holdFading && (line.timer >= cap || slot < -LINE_HEIGHT * (VISIBLE_LINES - 1))) {
        line.alpha -= FADE_STEP;
        // The message takes over the state of its bottom line, which is stored first.
        if (j == 0) {
          message.alpha = line.alpha;
          message.timer = line.timer;
        }
      }
      // A faded line takes no slot, so the lines after it move down into its place.
      if (line.alpha <= 0) continue;
      visible = true;
      // A line above the scene's top edge takes its slot but draws nothing: the text cache keeps
      // its entries for the whole run, so the keys of a long message must stay few.
      const int32_t top = height - BOTTOM_OFFSET + slot;
      if (drawLines && top + LINE_HEIGHT > 0) {
        if (entity) {
          const auto colour = stripColour(STRIP_ALPHA * line.alpha);
          // Placed relative to the transform set after the loop, which is why only the slot
          // appears here.
          entity->addQuad(quorant::Vector3(0, slot, 0), std::nullopt, quorant::Point(1, 1), true,
                          quorant::Point(width - 50, LINE_HEIGHT), nullptr, nullptr, &colour);
        }
        // The alpha goes into the top byte above white: at 0.5, floor(127.5) = 127 gives
        // 0x7FFFFFFF.
        const auto alphaByte = static_cast<uint32_t>(std::floor(line.alpha * 255));
        // The key names the position and not the message, so a line moving up uses the entry of
        // its new place.
        auto drawn = TextCache::get(quorant::cat("console", slot), line.text, quorant::Point(TEXT_LEFT, top),
                                    Fonts::get_basis33(), quorant::Color(alphaByte << 24 | 0xFFFFFFu), 1);
        drawn->layer = 8;
        drawn->isTransparent = true;
        scene->draw(drawn);
      }
      slot -= LINE_HEIGHT;
    }
    // Older messages than the first one wholly gone are neither aged nor drawn this frame.
    if (!visible) break;
  }
  if (drawLines && entity) {
    entity->transform.reset().translate(STRIP_LEFT, height - BOTTOM_OFFSET);
    scene->draw(entity);
  }
}

// The anchor is the bottom-left corner of the box: the newest line ends at anchor.y and older ones
// stack above it.
void Console::renderHistory(const quorant::Point& anchor, int32_t boxWidth, int32_t maxLines) {
  if (!scene) return;
  if (entity) entity->clearPool(true);
  const auto strip = console_detail::stripColour(console_detail::STRIP_ALPHA);
  int32_t line = 0;
  // Each message yields at least one line, so looking at maxLines messages is enough to fill the
  // box.
  const size_t count = std::min(messageHistory.size(), static_cast<size_t>(std::max(0, maxLines)));
  for (size_t i = 0; i < count && line < maxLines; ++i) {
    // The text has 3 pixels free on each side of the box, hence 6 less than its width.
    for (const ConsoleFragment& fragment : getFragments(messageHistory[i], boxWidth - 6)) {
      if (entity)
        entity->addQuad(quorant::Vector3(0, -LINE_HEIGHT - LINE_HEIGHT * line, 0), std::nullopt, quorant::Point(1, 1),
                        true, quorant::Point(boxWidth, LINE_HEIGHT), nullptr, nullptr, &strip);
      auto drawn = TextCache::get(quorant::cat("console", line), fragment.text,
                                  quorant::Point(anchor.x + 3, anchor.y - LINE_HEIGHT * (line + 1)),
                                  Fonts::get_basis33(), quorant::Color::white, 1);
      drawn->layer = layer + 1;
      drawn->isTransparent = true;
      scene->draw(drawn);
      // Leaves only the inner loop; the outer condition then ends the drawing, so a long message
      // may be cut off at the top.
      if (++line >= maxLines) break;
    }
  }
  if (entity) {
    entity->transform.reset().translate(anchor.x, anchor.y);
    scene->draw(entity);
  }
}

void Console::newLine(std::string_view text, int32_t hangingIndent) {
  quorant::trace(text);
  ConsoleMessage message;
  message.text = std::string(text);
  message.hangingIndent = hangingIndent;
  // Added at the front so that index 0 is the newest; the oldest messages drop off the back once
  // the history is over its length.
  messageHistory.push_front(std::move(message));
  while (messageHistory.size() > HISTORY_LENGTH) messageHistory.pop_back();
}

// Since layouts and fade state live inside the messages, clearing the history drops them too, for
// all consoles at once.
void Console::clearAll() { messageHistory.clear(); }
VARNEL_RESET_STATICS(Console::resetHistory);

}  // namespace varnel
