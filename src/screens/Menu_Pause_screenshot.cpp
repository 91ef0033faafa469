// The screenshot page (page 7): the world screen's capture, half size in a frame, with "Save to
// file" (a PNG named after the local time, through the save dialog) and "Close" (back to the
// game). The world stays paused from the capture until the page is left.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "quorant/BitmapFontEntity.hpp"
#include "quorant/Color.hpp"
#include "quorant/Entity.hpp"
#include "quorant/File.hpp"
#include "quorant/Geom.hpp"
#include "quorant/Image.hpp"
#include "quorant/ImageData.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/Scene.hpp"
#include "quorant/TextAlignment.hpp"
#include "quorant/Trace.hpp"
#include "quorant/shader/BasicTextureSingle.hpp"
#include "screens/Menu_Pause.hpp"
#include "ui/Fonts.hpp"
#include "ui/TextCache.hpp"
#include "ui/UI.hpp"

namespace varnel {

namespace menu_pause_screenshot_detail {

using quorant::Rectangle;

// The picture at most 276 x 207 (half the frame), centred on frame (276, 189).
constexpr double PICTURE_MAX_WIDTH = 276;
constexpr double PICTURE_MAX_HEIGHT = 207;
constexpr double PICTURE_X = 276;
constexpr double PICTURE_Y = 189;
// The frame around it: the panel cell with its 6-pixel border, its alpha doubled.
const Rectangle PANEL(91, 44, 370, 310);
const Rectangle PANEL_CLIP(0, 16, 16, 16);
const Rectangle PANEL_CENTRE(6, 6, 4, 4);
constexpr double BUTTON_BORDER_SCALE = 1.77;

}  // namespace menu_pause_screenshot_detail

void Menu_Pause::setScreenshot(const quorant::Ref<quorant::Image>& image) {
  if (!image) return;
  if (screenshot) screenshot->destroy();
  // The scene's picture has its bottom row first: the flipped copy holds it top row first, so it
  // shows upright and encodes upright.
  screenshot = image->clone(true);
  // Opaque, whatever the world left transparent: the colours stay, the alpha becomes 255.
  screenshot->updateImageIfNotLoaded();
  if (quorant::ImageData* data = screenshot->data.get()) {
    for (int32_t y = 0; y < data->height; ++y)
      for (int32_t x = 0; x < data->width; ++x) data->setPixel32(x, y, 0xFF000000u | data->getPixel32(x, y));
    screenshot->dirtyBuffer = true;
    screenshot->dirtyRender = true;
  }
  const double w = screenshot->width;
  const double h = screenshot->height;
  if (!screenshotEntity) {
    screenshotEntity = quorant::makeRef<quorant::Entity>(std::vector<std::string>{}, quorant::Geom::createQuad(1, 1),
                                                         quorant::shader::BasicTextureSingle::getShader());
    quorant::shader::BasicTextureSingle::setupEntity(*screenshotEntity, screenshot, quorant::Rectangle(0, 0, w, h));
    screenshotEntity->isTransparent = true;
    screenshotEntity->layer = TEXT_LAYER;
  }
  screenshotEntity->setTextureBuffer("texture", screenshot);
  screenshotEntity->setUniform("texClip", {0, 0, w, h});
  screenshotEntity->setUniform("texSize", {w, h});
}

void Menu_Pause::runScreenshot() {
  using namespace menu_pause_screenshot_detail;
  using quorant::Point;
  const double x0 = frameX();
  const double y0 = frameY();
  scene->draw(backgroundEntity);
  queueText(TextCache::get("screenshotTitle", "Screenshot", Point(x0 + 276, y0 + 67), Fonts::get_volter(),
                           quorant::Color::white, 2, quorant::TextAlignment::CENTER));
  if (screenshot && screenshotEntity && screenshot->width > 0 && screenshot->height > 0) {
    const double w = screenshot->width;
    const double h = screenshot->height;
    const double s = std::min(PICTURE_MAX_HEIGHT * w / h, PICTURE_MAX_WIDTH);
    screenshotEntity->transform.reset().scale(1, h / w).scale2D(s).translate(x0 + PICTURE_X, y0 + PICTURE_Y);
    scene->draw(screenshotEntity);
  }

  buttonEntity->clearPool();
  static const quorant::QuadPoolEntity::AttribValues doubledAlpha{
      {"color", quorant::Mathz::repeatArray(std::vector<double>{1, 1, 1, 2}, 6, false)}};
  buttonEntity->add9Slice(Rectangle(x0 + PANEL.x, y0 + PANEL.y, PANEL.get_width(), PANEL.get_height()), PANEL_CLIP,
                          PANEL_CENTRE, 0, &doubledAlpha, 1);
  auto button = [&](const char* id, double x, double y, int32_t width, const char* label, double labelX,
                    const std::function<void()>& action) {
    const bool held =
        UI::addSimpleButtonBetter(id, *buttonEntity, static_cast<int32_t>(std::trunc(x0 + x)),
                                  static_cast<int32_t>(std::trunc(y0 + y)), width, 36, BUTTON_BORDER_SCALE, action);
    const double sink = held ? BUTTON_BORDER_SCALE : 0;
    queueText(TextCache::get(id, label, Point(x0 + labelX + sink, y0 + 323 + sink), Fonts::get_volter(),
                             quorant::Color::white, 2, quorant::TextAlignment::CENTER));
  };
  button("screenshotSave", 140, 304, 138, "Save to file", 208, [this] { saveScreenshot(); });
  button("screenshotBack", 337, 304, 76, "Close", 376, [this] { gotoAndStop(CLOSED_PAGE); });
  buttonEntity->resetUnusedQuads();
  scene->draw(buttonEntity);
}

std::string Menu_Pause::screenshotFileName(const quorant::WallClock::DateAndTime& when) {
  char name[40];
  std::snprintf(name, sizeof name, "Varnel-%02d%02d%02d-%02d%02d%02d.png", ((when.date.year % 100) + 100) % 100,
                when.date.month, when.date.day, when.time.hour, when.time.minute, when.time.second);
  return name;
}

void Menu_Pause::saveScreenshot() {
  if (!screenshot) return;
  const std::string name = screenshotFileName(quorant::WallClock::localDateAndTime());
  // The copy's store was made opaque and upright when it was taken; read back only when it lives
  // on the GPU alone.
  screenshot->updateImageIfNotLoaded();
  if (!screenshot->data) return;
  std::vector<uint8_t> png;
  std::string error;
  if (!screenshot->data->encodePng(png, error)) {
    quorant::trace("Error: the screenshot could not be encoded: " + error);
    return;
  }
  // The frame waits for the player's answer; a failed write says so and the page stays.
  quorant::File::saveBytes(png, name, nullptr, nullptr, false);
}

}  // namespace varnel
