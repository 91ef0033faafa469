/*
 * Holds the frame that the settings pages share: the panel, the layers, the page switch, and the
 * text and button helpers. run() hands each frame to the page in `currentFrame`, and gotoAndStop()
 * changes that number and lays out the matching panel. The panel is rebuilt on a page switch or a
 * resize, not on each frame, while texts take their layer from `renderLayerBase` each time they
 * are drawn.
 */
#include "screens/Menu_Settings.hpp"

#include <cmath>
#include <utility>

#include "app/Main.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/GLContext.hpp"
#include "quorant/Image.hpp"
#include "quorant/Point.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/Scene.hpp"
#include "renderers/Textures.hpp"
#include "skins/SkinSearchManager.hpp"
#include "ui/Fonts.hpp"
#include "ui/TextCache.hpp"
#include "ui/UI.hpp"

namespace varnel {

namespace menu_settings_detail {

using quorant::Rectangle;

// The "ui" sheet's rounded dark box, stretched in its middle.
const Rectangle PANEL(0, 16, 16, 16);
const Rectangle PANEL_CENTRE(6, 6, 4, 4);
// The upload progress picture is premultiplied: its colour is added as it stands.
const std::vector<int32_t> PREMULTIPLIED_BLEND = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE};

// Copies one column of the key table, picked by `column`, into an array. Order is kept, so index i
// means the same key in `keyNames` and `keyValues`; both are const members and have to be filled
// in the initialiser list.
template <typename T, typename F>
std::array<T, Menu_Settings::KEY_COUNT> keyColumn(F column) {
  std::array<T, Menu_Settings::KEY_COUNT> out{};
  for (size_t i = 0; i < out.size(); ++i) out[i] = column(GlobalSave::KEY_SPACE[i]);
  return out;
}

}  // namespace menu_settings_detail

Menu_Settings::Menu_Settings(quorant::Ref<quorant::Scene> s, int32_t base, Main* app)
    : scene(std::move(s)),
      renderLayerBase(base),
      keyNames(menu_settings_detail::keyColumn<const char*>([](const GlobalSave::KeySpaceRow& r) { return r.label; })),
      keyValues(menu_settings_detail::keyColumn<int32_t>([](const GlobalSave::KeySpaceRow& r) { return r.code; })),
      shell(app) {
  using namespace menu_settings_detail;
  blackBoxWithRadius = quorant::makeRef<quorant::QuadPoolEntity>(quorant::AssetManager::getImage("ui"));
  blackBoxWithRadius->isTransparent = true;
  buttonEntity = UI::interfacePool();
  quorant::Ref<quorant::Image> progress = quorant::AssetManager::getImage("skin_upload_progress");
  if (progress) progress->set_premultiplied(true);
  skinUploadProgressEntity = quorant::makeRef<quorant::QuadPoolEntity>(progress);
  skinUploadProgressEntity->isTransparent = true;
  // With premultiplied colour the source factor must be one: half-transparent white is stored as
  // 0.5, and over a 0.2 background gives 0.5 + 0.2 x 0.5 = 0.6. Multiplying by alpha again would
  // give 0.35, too dark.
  skinUploadProgressEntity->customBlendFunc = PREMULTIPLIED_BLEND;
  chickenNonsenseDispenser = Textures::makeAtlasPool();
  // Both calls use the pools made above, so they come last. `currentFrame` is still 0 here, which
  // lets the switch to page 1 through and lays out the first panel.
  updateRenderLayerBase(base);
  gotoAndStop(1);
}

Menu_Settings::~Menu_Settings() = default;

// The frame is 552 x 414, centred in the scene: a width of 800 puts its left edge at 124. In a
// scene smaller than the frame the corner is negative.
double Menu_Settings::frameX() const { return scene ? scene->get_width() / 2.0 - 276 : 0; }
double Menu_Settings::frameY() const { return scene ? scene->get_height() / 2.0 - 207 : 0; }

void Menu_Settings::run() {
  if (!scene) return;
  switch (currentFrame) {
    case 1:
      runSettingsFrame();
      break;
    case 2:
      runKeybindingsFrame();
      break;
    case 3:
      runSkinsFrame();
      break;
    default:
      break;
  }
}

void Menu_Settings::resize() {
  using namespace menu_settings_detail;
  blackBoxWithRadius->clearPool(false, true);
  // 57 on the left and a width of 438 leave 57 on the right of the 552-wide frame. Both layouts
  // end at the same height, 174 + 167 = 74 + 267 = 341.
  const double x = frameX() + 57;
  const double y0 = frameY();
  auto box = [&](double y, double w, double h) {
    blackBoxWithRadius->add9Slice(Rectangle(x, y0 + y, w, h), PANEL, PANEL_CENTRE);
  };
  if (currentFrame == 1) {
    box(90, 438, 66);
    box(174, 438, 167);
  } else {
    box(74, 438, 267);
  }
}

void Menu_Settings::gotoAndStop(int32_t frame) {
  if (frame == currentFrame) return;
  if (shell) shell->setUIHover("", false);
  currentFrame = frame;
  // resize() chooses the boxes by `currentFrame`, so the new page number has to be stored first.
  resize();
  bindKey.clear();
  bindRefusal.clear();
}

// The constructor makes the first four pools together, so one test covers them. The skin drawables
// appear later, and each group is reached through its first member: `mainSkinEntity` moves only if
// `skinPreviewEntity` exists. A drawable made after this call has to take its layer from
// `renderLayerBase` itself.
void Menu_Settings::updateRenderLayerBase(int32_t base) {
  renderLayerBase = base;
  if (blackBoxWithRadius) {
    blackBoxWithRadius->layer = base + PANEL_LAYER;
    buttonEntity->layer = base + WIDGET_LAYER;
    skinUploadProgressEntity->layer = base + WIDGET_LAYER;
    chickenNonsenseDispenser->layer = base + WIDGET_LAYER;
  }
  if (skinPreviewEntity) {
    skinPreviewEntity->layer = base + TEXT_LAYER;
    if (mainSkinEntity) mainSkinEntity->layer = base + TEXT_LAYER;
  }
  if (skinUploadBlocksClip) {
    skinUploadBlocksClip->layer = base + TEXT_LAYER;
    if (skinUploadSkinClip) skinUploadSkinClip->layer = base + TEXT_LAYER;
    if (skinUploadPig) skinUploadPig->layer = base + TEXT_LAYER;
  }
}

// The page is reset before the opener's action runs, so that action finds page 1 in place. Calling
// an empty std::function would throw, hence the test.
void Menu_Settings::callBackCallback() {
  GlobalSave::save();
  gotoAndStop(1);
  // Every opener sets it before the screen's first frame.
  if (backCallback) backCallback();
}

// Needs a scene, which run() checks before any page is drawn. The entity returned is already
// queued for this frame.
quorant::Ref<quorant::BitmapFontEntity> Menu_Settings::text(const std::string& id, std::string_view words, double x,
                                                            double y, double scale, quorant::TextAlignment alignment,
                                                            std::optional<double> aliasBleed, uint32_t color) {
  auto entity = TextCache::get(id, words, quorant::Point(x, y), Fonts::get_volter(), quorant::Color(color), scale,
                               alignment, aliasBleed);
  entity->isTransparent = true;
  entity->layer = renderLayerBase + TEXT_LAYER;
  scene->draw(entity);
  return entity;
}

// The same id names the button and its caption, so it must be unique among the texts as well. The
// face is added first because its held state decides where the caption goes; the caller still has
// to draw `buttonEntity`.
bool Menu_Settings::button(const std::string& id, const std::string& caption, int32_t x, int32_t y, int32_t width,
                           int32_t height, double captionX, double captionY, double captionScale,
                           std::optional<double> aliasBleed, double heldShift, const std::function<void()>& onClick,
                           uint32_t color, double borderScale) {
  const bool held = Main::addSimpleButtonBetter(id, *buttonEntity, x, y, width, height, borderScale, onClick);
  const double shift = held ? heldShift : 0;
  text(id, caption, captionX + shift, captionY + shift, captionScale, quorant::TextAlignment::CENTER, aliasBleed,
       color);
  return held;
}

void Menu_Settings::backToMenuButton() {
  const double W = scene->get_width();
  const double Y0 = frameY();
  // The caption's anchor is one pixel right of and below the button's middle, which is at W / 2 -
  // 134 and Y0 + 374.
  button("settingsBackToMenu", "Back to menu", static_cast<int32_t>(W / 2 - 200), static_cast<int32_t>(Y0 + 359), 132,
         30, W / 2 - 133, Y0 + 375, 1.7, 1.5, BUTTON_BORDER_SCALE, [this] {
           // Cleared here because gotoAndStop(1) returns early when page 1 is already showing and
           // would leave the binding as it is.
           bindKey.clear();
           callBackCallback();
         });
}

}  // namespace varnel
