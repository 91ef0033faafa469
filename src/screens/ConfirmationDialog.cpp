#include "screens/ConfirmationDialog.hpp"

#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "contract/AppShell.hpp"
#include "globalsave/GlobalSave.hpp"
#include "platform/InputTypes.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Color.hpp"
#include "quorant/Geom.hpp"
#include "quorant/Image.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Random.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Sound.hpp"
#include "quorant/Text.hpp"
#include "screens/ChickenNonsense.hpp"
#include "screens/Menu_Main.hpp"
#include "shader/TwoTexture.hpp"
#include "ui/Fonts.hpp"
#include "ui/TextCache.hpp"
#include "ui/UI.hpp"

namespace varnel {

namespace confirmation_dialog_detail {

using quorant::Point;
using quorant::QuadPoolEntity;
using quorant::Rectangle;
using quorant::Vector3;

// Four values repeated for the six vertices of a quad.
std::vector<double> perVertex(std::initializer_list<double> four) {
  return quorant::Mathz::repeatArray(std::vector<double>(four), 6, false);
}

// The quads' looks, made once: every frame hands the same arrays to the pool.
const QuadPoolEntity::AttribValues& backdropLook() {
  static const QuadPoolEntity::AttribValues a{{"color", perVertex({0, 0, 0, 0.5})}};
  return a;
}
// The box: the sheet's alpha times 5 in the colour 25, 62, 141.
const QuadPoolEntity::AttribValues& boxLook() {
  static const QuadPoolEntity::AttribValues a{
      {"color", perVertex({0, 0, 0, 5})}, {"colorOffset", perVertex({25 / 255.0, 62 / 255.0, 141 / 255.0, 0})}};
  return a;
}
// Quads cut from the second texture, the mob sheet.
const QuadPoolEntity::AttribValues& mobSheetLook() {
  static const QuadPoolEntity::AttribValues a{{"texBlend", std::vector<double>(6, 1.0)}};
  return a;
}
const std::vector<double>& mirroredUVs() {
  static const std::vector<double> uvs(quorant::Geom::flippedQuadUVs.begin(), quorant::Geom::flippedQuadUVs.end());
  return uvs;
}

const Point BACKDROP_CLIP(96, 0);
const Rectangle SHADOW_CLIP(0, 32, 32, 32);
const Rectangle SHADOW_CENTRE(14, 14, 4, 4);
const Rectangle BOX_CLIP(0, 16, 16, 16);
const Rectangle BOX_CENTRE(6, 6, 4, 4);
const Point BACKING_CLIP(194, 170);
const Point BACKING_SIZE(52, 46);
const Point BODY_CLIP(0, 182);
const Point BODY_WAITING_CLIP(112, 182);
const Point BODY_CLIP_SIZE(14, 11);
const Point BODY_SIZE(42, 33);
const Point HEAD_CLIP(28, 197);
const Point HEAD_CLIP_SIZE(5, 8);
const Point HEAD_SIZE(15, 24);
// Heights of the box above its body text, with and without buttons.
constexpr double HEIGHT_WITH_BUTTONS = 100;
constexpr double HEIGHT_WITHOUT_BUTTONS = 60;
// Chances per frame: the head turns about once in 10 seconds and back about once in 6.
constexpr double HEAD_TURN_SECONDS = 10;
constexpr double HEAD_BACK_SECONDS = 6;
// The chicken's three clucks, and where they sound: a little left, where the chicken stands.
const char* const CLUCKS[] = {"chicken1", "chicken2", "chicken3"};
constexpr double CLUCK_PAN = -0.3;
// Seconds between two accepted clicks on the chicken.
constexpr double CLICK_PAUSE = 0.8;

int32_t wrapWidth(double boxWidth) {
  return static_cast<int32_t>(std::floor(boxWidth - ConfirmationDialog::TEXT_LEFT - ConfirmationDialog::TEXT_RIGHT));
}

// The body's wrap width; laid out again only when it changed (a new text lays out by itself).
void wrap(quorant::BitmapFontEntity& text, int32_t width) {
  if (text.maxLineWidth != width) text.setWordWrap(width);
}

// A button label measured at the label scale.
quorant::Ref<quorant::BitmapFontEntity> label(const char* id, const std::string& text) {
  return TextCache::get(id, text, Point(0, 0), Fonts::get_volter(), std::nullopt, ConfirmationDialog::LABEL_SCALE,
                        quorant::TextAlignment::CENTER);
}

}  // namespace confirmation_dialog_detail

ConfirmationDialog::ConfirmationDialog(quorant::Ref<quorant::Scene> s, AppShell* app)
    : scene(std::move(s)), shell(app) {}

void ConfirmationDialog::makePool() {
  quorant::QuadPoolEntity::AttribValues extras{{"texBlend", std::vector<double>(6, 0.0)},
                                      {"color", std::vector<double>(24, 1.0)},
                                      {"colorOffset", std::vector<double>(24, 0.0)}};
  dialog = quorant::makeRef<quorant::QuadPoolEntity>(quorant::AssetManager::getImage("ui"), std::nullopt,
                                                     shader::TwoTexture::getShader(shader::BlendMode::NORMAL),
                                                     std::move(extras));
  if (quorant::Ref<quorant::Image> mobs = quorant::AssetManager::getImage("mobs")) {
    dialog->setTextureBuffer("texture2", mobs);
    dialog->setUniform("texSize2", {static_cast<double>(mobs->width), static_cast<double>(mobs->height)});
  }
  dialog->layer = LAYER;
  dialog->isTransparent = true;
  dialog->customBlendFunc = std::vector<int32_t>{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE};
}

void ConfirmationDialog::open(std::shared_ptr<ConfirmationDialogData> data, const std::optional<std::string>& id) {
  if (!dialog) makePool();
  visible = true;
  dialogData = std::move(data);
  dialogID = id.value_or("");
  escapePressedWhileDialogOpen = false;
  returnPressedWhileDialogOpen = false;
}

void ConfirmationDialog::close() { visible = false; }

bool ConfirmationDialog::isOpenToDialog(const std::optional<std::string>& id) const {
  return visible && id && *id == dialogID;
}

void ConfirmationDialog::setBodyText(const std::string& text) {
  if (dialogData) dialogData->bodyText = text;
}

void ConfirmationDialog::prepareInteraction() {
  using namespace confirmation_dialog_detail;
  if (!visible || !dialogData || !dialog || !shell || !scene) return;
  AppShell& app = *shell;
  // The chicken's click below may open another record: this one stays alive to the end.
  std::shared_ptr<ConfirmationDialogData> d = dialogData;
  const double w = d->size.x;
  const double W = scene->get_width();
  const double H = scene->get_height();
  d->lastPrepareTick = static_cast<int32_t>(app.tick);

  d->bodyTextEntity = TextCache::get("confirmationDialogBodyTest", d->bodyText, Point(0, 0), Fonts::get_volter(),
                                     quorant::Color::white);
  wrap(*d->bodyTextEntity, wrapWidth(w));
  const bool hasButtons = !d->buttonDenyText.empty() || !d->buttonAffirmText.empty();
  d->size.y = d->bodyTextEntity->calculatedHeight + (hasButtons ? HEIGHT_WITH_BUTTONS : HEIGHT_WITHOUT_BUTTONS);
  const double h = d->size.y;
  d->x = static_cast<int32_t>(std::floor(W * 0.5 - w * 0.5));
  d->y = static_cast<int32_t>(std::floor(H * 0.5 - h * 0.5));
  // 14 pixels under the buttons to the box's bottom edge.
  buttonsY = static_cast<int32_t>(h * 0.5 + H * 0.5 - 14 - BUTTON_HEIGHT);
  const double rightEdge = w * 0.5 + W * 0.5 - 15;

  // The buttons claim the hover now, before the screen underneath runs; their quads here are
  // thrown away by `run`, which empties the pool first.
  denyButtonWidth = 0;
  if (!d->buttonDenyText.empty()) {
    denyButtonWidth = label("confirmationDialogDeny", d->buttonDenyText)->calculatedWidth * 12 / 9.0 + 20;
    denyButtonX = static_cast<int32_t>(rightEdge - denyButtonWidth);
    UI::addSimpleButtonBetter("confirmationDialogDeny", *dialog, denyButtonX, buttonsY,
                              static_cast<int32_t>(std::floor(denyButtonWidth)), BUTTON_HEIGHT, BUTTON_BORDER_SCALE,
                              [] {});
  }
  if (!d->buttonAffirmText.empty()) {
    affirmButtonWidth = label("confirmationDialogAffirm", d->buttonAffirmText)->calculatedWidth * 12 / 9.0 + 20;
    const double gap = denyButtonWidth == 0 ? 0 : denyButtonWidth + 7;
    affirmButtonX = static_cast<int32_t>(rightEdge - gap - affirmButtonWidth);
    UI::addSimpleButtonBetter("confirmationDialogAffirm", *dialog, affirmButtonX, buttonsY,
                              static_cast<int32_t>(std::floor(affirmButtonWidth)), BUTTON_HEIGHT, BUTTON_BORDER_SCALE,
                              [] {});
  }
  // The chicken's click is taken here, in this pass (the callback runs within the call). It
  // holds the record it clucks for.
  UI::buttonBehavior(
      "confirmationDialogChicken", !canClickChicken(*d), d->x + 16, d->y + 16, static_cast<int32_t>(BACKING_SIZE.x),
      static_cast<int32_t>(BACKING_SIZE.y), [this, d] { clickChicken(*d); }, false);

  // Everything else under the pointer belongs to the dialog for the whole frame.
  const std::string& hover = app.getUIHover();
  if (hover != "confirmationDialogAffirm" && hover != "confirmationDialogDeny" &&
      hover != "confirmationDialogChicken") {
    app.setUIHover("confirmationDialog", false);
    app.cursor = platform::MouseCursor::DEFAULT;
  }
}

void ConfirmationDialog::run() {
  using namespace confirmation_dialog_detail;
  if (!visible || !dialogData || !dialog || !shell || !scene) return;
  AppShell& app = *shell;
  // An action below may open another record while this one is still being drawn.
  std::shared_ptr<ConfirmationDialogData> d = dialogData;
  if (d->lastPrepareTick != static_cast<int32_t>(app.tick)) return;
  QuadPoolEntity& pool = *dialog;
  const double W = scene->get_width();
  const double H = scene->get_height();
  const double w = d->size.x;
  const double h = d->size.y;
  const double x = d->x;
  const double y = d->y;

  pool.clearPool();
  pool.addQuad(Vector3(0, 0, 0), BACKDROP_CLIP, Point(1, 1), true, Point(W, H), nullptr, nullptr, &backdropLook());
  pool.add9Slice(Rectangle(x - 7, y - 4, w + 14, h + 14), SHADOW_CLIP, SHADOW_CENTRE);
  pool.add9Slice(Rectangle(x, y, w, h), BOX_CLIP, BOX_CENTRE, 0, &boxLook());
  pool.addQuad(Vector3(static_cast<int32_t>(x + 14), static_cast<int32_t>(y + 16), 0), BACKING_CLIP, BACKING_SIZE,
               true, BACKING_SIZE);
  // The chicken shows its waiting pose while clicks are not taken.
  pool.addQuad(Vector3(x + 16, y + 25, 0), canClickChicken(*d) ? BODY_CLIP : BODY_WAITING_CLIP, BODY_CLIP_SIZE, true,
               BODY_SIZE, nullptr, &mirroredUVs(), &mobSheetLook());
  pool.addQuad(Vector3(d->chickenHeadFlipped ? x + 43 : x + 49, y + 16, 0), HEAD_CLIP, HEAD_CLIP_SIZE, true,
               HEAD_SIZE, nullptr, d->chickenHeadFlipped ? nullptr : &mirroredUVs(), &mobSheetLook());

  // The new head shows from the next frame.
  const double fps = app.get_fps();
  if (quorant::Random::uniform() < 1 / (fps * HEAD_TURN_SECONDS)) d->chickenHeadFlipped = true;
  if (quorant::Random::uniform() < 1 / (fps * HEAD_BACK_SECONDS)) d->chickenHeadFlipped = false;

  auto title = TextCache::get("confirmationDialogTitle", d->titleText, Point(x + TEXT_LEFT, y + 17),
                              Fonts::get_volter(), quorant::Color::white, 2, quorant::TextAlignment::LEFT);
  title->layer = TEXT_LAYER;
  scene->draw(title);
  auto body = TextCache::get("confirmationDialogBody", d->bodyText,
                             Point(W * 0.5 - w * 0.5 + TEXT_LEFT, H * 0.5 - h * 0.5 + 43), Fonts::get_volter(),
                             quorant::Color::white);
  wrap(*body, wrapWidth(w));
  body->layer = TEXT_LAYER;
  scene->draw(body);

  // One answer per frame: once a button or key has answered, the steps after it only draw. So
  // Escape and Return released together answer the deny button alone.
  bool answered = false;
  auto answer = [&](std::function<void()> ConfirmationDialogData::*action) {
    if (answered) return;
    answered = true;
    visible = false;
    // A copy: the action may replace itself on the record.
    std::function<void()> act = (*d).*action;
    if (act) act();
  };
  auto button = [&](const char* id, const std::string& text, int32_t bx, double width, int32_t key, bool& keyFlag,
                    std::function<void()> ConfirmationDialogData::*action) {
    bool pressed = UI::addSimpleButtonBetter(id, pool, bx, buttonsY, static_cast<int32_t>(std::floor(width)),
                                             BUTTON_HEIGHT, BUTTON_BORDER_SCALE, [&] { answer(action); });
    const double held = pressed ? BUTTON_BORDER_SCALE : 0;
    auto text_ = TextCache::get(id, text, Point(width * 0.5 + bx + 1 + held, buttonsY + 13 + 1 + held),
                                Fonts::get_volter(), quorant::Color::white, LABEL_SCALE,
                                quorant::TextAlignment::CENTER);
    text_->layer = TEXT_LAYER;
    scene->draw(text_);
    // The key must go down while the dialog runs; it answers when it comes up, unless the mouse
    // button came up in the same frame.
    if (app.keyDown(key) == 1) keyFlag = true;
    if (app.mouseUp() != 1 && keyFlag && app.keyUp(key) == 1) answer(action);
  };
  if (!d->buttonDenyText.empty())
    button("confirmationDialogDeny", d->buttonDenyText, denyButtonX, denyButtonWidth, ESCAPE_KEY,
           escapePressedWhileDialogOpen, &ConfirmationDialogData::buttonDenyAction);
  if (!d->buttonAffirmText.empty())
    button("confirmationDialogAffirm", d->buttonAffirmText, affirmButtonX, affirmButtonWidth, RETURN_KEY,
           returnPressedWhileDialogOpen, &ConfirmationDialogData::buttonAffirmAction);

  pool.resetUnusedQuads();
  scene->draw(dialog);
}

bool ConfirmationDialog::canClickChicken(const ConfirmationDialogData& d) const {
  if (!shell) return false;
  uint32_t since = shell->tick - static_cast<uint32_t>(d.lastClickedChicken);
  return since >= shell->get_fps() * confirmation_dialog_detail::CLICK_PAUSE;
}

void ConfirmationDialog::clickChicken(ConfirmationDialogData& d) {
  using namespace confirmation_dialog_detail;
  if (!canClickChicken(d)) return;
  AppShell& app = *shell;
  d.lastClickedChicken = static_cast<int32_t>(app.tick);
  if (!app.MUTED) {
    auto pick = static_cast<size_t>(std::floor(quorant::Random::uniform() * 3));
    if (pick > 2) pick = 2;
    std::shared_ptr<quorant::Sound> cluck = quorant::AssetManager::getSound(quorant::cat(CLUCKS[pick], "_0"));
    if (cluck) cluck->play(GlobalSave::soundVol / 100.0, CLUCK_PAN);
  }
  if (app.frame != "menu") return;
  d.chickenClicks += 1;
  // Where the chicken picture stands in the box; its egg starts the game there.
  if (d.chickenClicks == ConfirmationDialogData::CLICKS_FOR_EGG && app.mainMenu && !app.mainMenu->chickenNonsense)
    app.mainMenu->chickenNonsense = quorant::makeRef<ChickenNonsense>(app, quorant::Point(d.x + 32, d.y + 54));
}

}  // namespace varnel
