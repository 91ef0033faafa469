// The world screen's tutorial and touch controls, drawn over the world before and with the HUD.
//
// The tutorial is a small state machine on `tutorialFrame`: -1 finished, 0 waiting out the first
// five seconds, 1 the movement step, 2 the mining step. Its timers count frames against the frame
// rate: the entry and the wait count only frames the world plays, an exit that has begun counts
// every frame, so a pause holds an entry but lets a started exit finish. Each element of a step
// rises 10 pixels into place while it fades in, and sinks while it fades out, each after its own
// delay, so the elements of a step come and go one after the other.
//
// The touch controls' pool reserves nine quads on its first frame and rewrites the first seven in
// place every frame after: the four pad pieces (one picture turned about the pad's centre) and the
// three buttons.
#include "hud/TutorialAndTouch.hpp"

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "contract/GameShared.hpp"
#include "globalsave/GlobalSave.hpp"
#include "player/PlayerMovement.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Color.hpp"
#include "quorant/Geom.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Quorant.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/Scene.hpp"
#include "quorant/TextAlignment.hpp"
#include "quorant/Vector3.hpp"
#include "ui/Fonts.hpp"
#include "ui/TextCache.hpp"
#include "ui/UI.hpp"
#include "world/FrameRate.hpp"
#include "world/World.hpp"

namespace varnel {

namespace tutorial_touch_detail {

constexpr int32_t FINISHED = -1;
constexpr int32_t WAITING = 0;
constexpr int32_t MOVEMENT_STEP = 1;
constexpr int32_t MINING_STEP = 2;
constexpr double WAIT_SECONDS = 5;

constexpr int32_t SURVIVAL = 0;
constexpr int32_t CREATIVE = 1;

// The tutorial's layers: icons and text shadows under the texts.
constexpr int32_t ICON_LAYER = 5;
constexpr int32_t SHADOW_LAYER = 5;
constexpr int32_t TEXT_LAYER = 6;
constexpr double TEXT_SCALE = 2;
constexpr double ICON_SCALE = 2;
constexpr double SHADOW_DROP = 2;
// How far an element sinks while it is faded out.
constexpr double DROP = 10;

// The mining step's rhythm, in seconds: a cycle, the collect icon released for its first second,
// and the build icon pressed for a fifth of a second, a fifth into the cycle.
constexpr double CLICK_CYCLE = 2.5;
constexpr double HOLD_AFTER = 1;
constexpr double CLICK_AT = 0.2;
constexpr double CLICK_LENGTH = 0.2;

// The touch controls.
constexpr int32_t PAD_LAYER = 15;
constexpr int32_t LABEL_LAYER = 16;
constexpr double PIECE_WIDTH = 72;
constexpr double PIECE_HEIGHT = 51;
constexpr double BUTTON_WIDTH = 100;
constexpr double BUTTON_HEIGHT = 34;
constexpr double LABEL_SCALE = 1.7;
// The turns that bring the upward piece to the right of, below and left of the centre.
constexpr std::array<double, 4> PIECE_TURNS = {0, -std::numbers::pi / 2, -std::numbers::pi, -3 * std::numbers::pi / 2};
constexpr const char* BUTTON_LABELS[] = {"Commands", "Drop", "Inventory"};
constexpr const char* BUTTON_TEXT_IDS[] = {"touchControl1", "touchControl2", "touchControl3"};

// The frame rate the timers count against: whole, and at least 1 (an application that has not
// set its rate yet must not divide by 0).
double frameRate() { return static_cast<double>(FrameRate::whole(FrameRate::get())); }

}  // namespace tutorial_touch_detail

TutorialAndTouch::TutorialAndTouch(GameShared& game, std::function<bool()> huntIntroEnded)
    : game_(game), huntIntroEnded_(std::move(huntIntroEnded)) {}

TutorialAndTouch::~TutorialAndTouch() = default;

// [SECTION] the tutorial

void TutorialAndTouch::renderTutorial() {
  using namespace tutorial_touch_detail;
  if (tutorialFrame == FINISHED) {
    // Settings reset while the world is open: the tutorial runs again from what is done here.
    if (GlobalSave::completedTutorial) return;
    tutorialFrame = WAITING;
  } else if (GlobalSave::completedTutorial) {
    tutorialFrame = FINISHED;
    return;
  }

  if (tutorialFrame == WAITING) {
    advanceTutorialTimer();
    if (!(tutorialTimerIn > frameRate() * WAIT_SECONDS)) return;
    if ((!game_.movement.hasMoved || !game_.movement.hasJumped) && !GlobalSave::touchControls) {
      tutorialFrame = MOVEMENT_STEP;
      tutorialTimerIn = 0;
    } else if (miningStepOpen()) {
      tutorialFrame = MINING_STEP;
      tutorialTimerIn = 0;
    } else {
      finishTutorial();
    }
    return;
  }
  if (tutorialFrame != MOVEMENT_STEP && tutorialFrame != MINING_STEP) return;

  if (!tutorialUIEntity) {
    tutorialUIEntity = UI::interfacePool("ui");
    tutorialUIEntity->layer = ICON_LAYER;
  }
  tutorialUIEntity->clearPool();
  advanceTutorialTimer();
  if (tutorialFrame == MOVEMENT_STEP) {
    drawMovementStep();
    if (stepExitEnded(game_.movement.hasMoved && game_.movement.hasJumped)) {
      if (miningStepOpen())
        tutorialFrame = MINING_STEP;
      else
        finishTutorial();
    }
  } else {
    drawMiningStep();
    if (stepExitEnded(hasMined)) finishTutorial();
  }
  tutorialUIEntity->resetUnusedQuads();
  if (game_.scene) game_.scene->draw(tutorialUIEntity);
}

void TutorialAndTouch::advanceTutorialTimer() {
  const bool startAnimationRuns = game_.isScavenger && !huntIntroEnded_();
  if (!startAnimationRuns && !game_.pawsedWasManuallySet) ++tutorialTimerIn;
}

bool TutorialAndTouch::stepExitEnded(bool taskDone) {
  const double fps = tutorial_touch_detail::frameRate();
  if (!(tutorialTimerIn > fps) || !taskDone) return false;
  ++tutorialTimerOut;
  if (!(tutorialTimerOut > fps)) return false;
  tutorialTimerIn = 0;
  tutorialTimerOut = 0;
  return true;
}

bool TutorialAndTouch::miningStepOpen() const {
  using namespace tutorial_touch_detail;
  const int32_t mode = game_.world ? game_.world->gamemode : -1;
  return !hasMined && (mode == SURVIVAL || mode == CREATIVE);
}

void TutorialAndTouch::finishTutorial() {
  tutorialFrame = tutorial_touch_detail::FINISHED;
  GlobalSave::completedTutorial = true;
  // A save that fails costs nothing: the setting stays true for this run and the exit save
  // tries again.
  GlobalSave::save();
}

double TutorialAndTouch::elementOffset(double entryDelay, double exitDelay) const {
  const double fps = tutorial_touch_detail::frameRate();
  // The engine's curves: the entry starts slowly and lands fast, the exit leaves fast.
  const double in = quorant::Mathz::interpolateExitSmoother(2 * tutorialTimerIn / fps - entryDelay);
  const double out = quorant::Mathz::interpolateEnterSmoother(2 * tutorialTimerOut / fps - exitDelay);
  return (1 - in) + out;
}

void TutorialAndTouch::drawIcon(const SheetIcon& source, double x, double y, double o, bool mirrored) {
  using namespace tutorial_touch_detail;
  // Main thread only: one tint buffer serves every icon.
  static quorant::QuadPoolEntity::AttribValues tint{{"color", std::vector<double>(24, 1.0)}};
  static const std::vector<double> mirroredUVs(quorant::Geom::flippedQuadUVs.begin(),
                                               quorant::Geom::flippedQuadUVs.end());
  std::vector<double>& color = tint.begin()->second;
  for (size_t i = 3; i < color.size(); i += 4) color[i] = 1 - o;
  tutorialUIEntity->addQuad(quorant::Vector3(x, y, 0), quorant::Point(source.x, source.y),
                            quorant::Point(source.width, source.height), true,
                            quorant::Point(source.width * ICON_SCALE, source.height * ICON_SCALE), nullptr,
                            mirrored ? &mirroredUVs : nullptr, &tint);
}

void TutorialAndTouch::drawText(std::string_view id, std::string_view shadowId, std::string_view text, double x,
                                double y, double o) {
  using namespace tutorial_touch_detail;
  if (!game_.scene) return;
  quorant::Color shade, white;
  shade.fromRGB(0, 0, 0, 1 - o);
  white.fromRGB(1, 1, 1, 1 - o);
  auto shadow = TextCache::get(shadowId, text, quorant::Point(x, y + SHADOW_DROP), Fonts::get_volter(), shade,
                               TEXT_SCALE, quorant::TextAlignment::CENTER);
  shadow->layer = SHADOW_LAYER;
  game_.scene->draw(shadow);
  auto entity = TextCache::get(id, text, quorant::Point(x, y), Fonts::get_volter(), white, TEXT_SCALE,
                               quorant::TextAlignment::CENTER);
  entity->layer = TEXT_LAYER;
  game_.scene->draw(entity);
}

void TutorialAndTouch::drawMovementStep() {
  using namespace tutorial_touch_detail;
  static constexpr SheetIcon ARROW_KEY{228, 41, 13, 15};
  static constexpr SheetIcon UP_KEY{242, 41, 13, 15};
  const double w = game_.scene ? game_.scene->get_width() : 0;
  const double h = game_.scene ? game_.scene->get_height() : 0;
  const std::string left = GlobalSave::boundKeyLabel("left");
  const std::string right = GlobalSave::boundKeyLabel("right");

  double o = elementOffset(0, 0.1);
  double drop = o * DROP;
  drawIcon(ARROW_KEY, w / 2 - 83, h / 2 - 107 + drop, o);
  drawText("tutorialLeft", "tutorialLeftShadow", left, w / 2 - 70, h / 2 - 119 + drop, o);

  o = elementOffset(0.2, 0.3);
  drop = o * DROP;
  drawIcon(UP_KEY, w / 2 - 13, h / 2 - 115 + drop, o);
  drawText("tutorialJump", "tutorialJumpShadow", GlobalSave::boundKeyLabel("up"), w / 2, h / 2 - 127 + drop, o);

  o = elementOffset(0.4, 0.5);
  drop = o * DROP;
  drawIcon(ARROW_KEY, w / 2 + 57, h / 2 - 107 + drop, o, true);
  drawText("tutorialRight", "tutorialRightShadow", right, w / 2 + 70, h / 2 - 119 + drop, o);

  o = elementOffset(1, 0);
  drawText("tutorialTip", "tutorialTipShadow", "Tip: Double-tap " + left + " or " + right + " to sprint", w / 2,
           h / 2 + 60 + o * DROP, o);
}

void TutorialAndTouch::drawMiningStep() {
  using namespace tutorial_touch_detail;
  static constexpr SheetIcon MOUSE{242, 21, 14, 20};
  static constexpr SheetIcon MOUSE_PRESSED{228, 21, 14, 20};
  static constexpr SheetIcon FINGER{242, 0, 14, 21};
  static constexpr SheetIcon FINGER_PRESSED{228, 0, 14, 21};
  const double w = game_.scene ? game_.scene->get_width() : 0;
  const double h = game_.scene ? game_.scene->get_height() : 0;
  const double fps = frameRate();
  const double tick = quorant::Quorant::instance ? static_cast<double>(quorant::Quorant::instance->tick) : 0;
  const bool touch = GlobalSave::touchControls;

  const bool held = quorant::Mathz::modulus(tick, fps * CLICK_CYCLE) > fps * HOLD_AFTER;
  const bool click = quorant::Mathz::modulus(tick - fps * CLICK_AT, fps * CLICK_CYCLE) < fps * CLICK_LENGTH;
  // A held button shakes a pixel to either side.
  const double jitter = held ? std::floor(0.5 + 0.55 * std::sin(2 * tick)) : 0;

  double o = elementOffset(0, 0.1);
  double drop = o * DROP;
  if (touch)
    drawIcon(held ? FINGER_PRESSED : FINGER, w / 2 - 72 + jitter, h / 2 - 107 + drop, o);
  else
    drawIcon(held ? MOUSE_PRESSED : MOUSE, w / 2 - 76 + jitter, h / 2 - 107 + drop, o);
  drawText("tutorialCollect", "tutorialCollectShadow", "Collect", w / 2 - 60, h / 2 - 119 + drop, o);

  o = elementOffset(0.2, 0.3);
  drop = o * DROP;
  if (touch) {
    drawIcon(click ? FINGER_PRESSED : FINGER, w / 2 + 48, h / 2 - 107 + drop, o);
  } else if (!GlobalSave::useRightClickKey) {
    // The right button: the left one's picture mirrored.
    drawIcon(click ? MOUSE_PRESSED : MOUSE, w / 2 + 48, h / 2 - 107 + drop, o, true);
  } else if (game_.scene) {
    // A left click with the second-click key held: the key's name beside the mouse, the two
    // centred together under "Build".
    const std::string key = "+" + GlobalSave::boundKeyLabel("secondClick");
    quorant::Color shade, white;
    shade.fromRGB(0, 0, 0, 1 - o);
    white.fromRGB(1, 1, 1, 1 - o);
    auto text = TextCache::get("tutorialSecondClickKey", key, quorant::Point(0, 0), Fonts::get_volter(), white);
    text->layer = TEXT_LAYER;
    game_.scene->draw(text);
    const double keyWidth = text->calculatedWidth;
    text->transform.reset();
    text->transform.scale2D(TEXT_SCALE);
    text->transform.translate(w / 2 + 76 - keyWidth, h / 2 - 95 + drop);
    auto shadow =
        TextCache::get("tutorialSecondClickKeyShadow", key, quorant::Point(w / 2 + 76 - keyWidth, h / 2 - 93 + drop),
                       Fonts::get_volter(), shade, TEXT_SCALE, quorant::TextAlignment::LEFT);
    shadow->layer = SHADOW_LAYER;
    game_.scene->draw(shadow);
    drawIcon(click ? MOUSE_PRESSED : MOUSE, w / 2 + 44 - keyWidth, h / 2 - 107 + drop, o);
  }
  drawText("tutorialBuild", "tutorialBuildShadow", "Build", w / 2 + 60, h / 2 - 119 + drop, o);

  o = elementOffset(1, 0);
  drawText("tutorialTip", "tutorialTipShadow", touch ? "Tip: Tap and hold to mine" : "Tip: Click and hold to mine",
           w / 2, h / 2 + 60 + o * DROP, o);
}

// [SECTION] the touch controls

void TutorialAndTouch::renderTouchControls() {
  using namespace tutorial_touch_detail;
  if (!game_.scene) return;
  if (!touchControlsEntity) {
    touchControlsEntity = quorant::makeRef<quorant::QuadPoolEntity>(quorant::AssetManager::getImage("ui"));
    // Nine quads kept for good: the four pieces, the three buttons and two that stay empty.
    touchControlsEntity->add9Slice(quorant::Rectangle(), quorant::Rectangle(), quorant::Rectangle());
    touchControlsEntity->layer = PAD_LAYER;
    touchControlsEntity->isTransparent = true;
  }
  const bool piecePressed[] = {touchPad1Pressed, touchPad2Pressed, touchPad3Pressed, touchPad4Pressed};
  const quorant::Rectangle piece(0, 0, PIECE_WIDTH, PIECE_HEIGHT);
  for (int32_t i = 0; i < 4; ++i) {
    // The upward piece has the middle of its lower edge on the centre; turned about it.
    touchControlsMatrix.reset();
    touchControlsMatrix.translate(-PIECE_WIDTH / 2, -PIECE_HEIGHT);
    if (i != 0) touchControlsMatrix.rotate2D(PIECE_TURNS[static_cast<size_t>(i)]);
    touchControlsMatrix.scale2D(touchScale);
    touchControlsMatrix.translate(touchPadPosition.x, touchPadPosition.y);
    quorant::Geom::quadMatrixHelper(piece, touchControlsMatrix, padCorners_);
    touchControlsEntity->updateQuad(i, std::nullopt, quorant::Point(128, piecePressed[i] ? 119 : 68),
                                    quorant::Point(PIECE_WIDTH, PIECE_HEIGHT), std::nullopt, &padCorners_);
  }

  const quorant::Point* corners[] = {&touchButtonPosition1, &touchButtonPosition2, &touchButtonPosition3};
  const bool buttonPressed[] = {touchButtonPressed1, touchButtonPressed2, touchButtonPressed3};
  for (int32_t k = 0; k < 3; ++k) {
    const quorant::Point& p = *corners[k];
    touchControlsEntity->updateQuad(4 + k, quorant::Vector3(p.x, p.y, 0),
                                    quorant::Point(128, buttonPressed[k] ? BUTTON_HEIGHT : 0),
                                    quorant::Point(BUTTON_WIDTH, BUTTON_HEIGHT),
                                    quorant::Point(BUTTON_WIDTH * touchScale, BUTTON_HEIGHT * touchScale));
    // The labels keep their size at every scale.
    auto label =
        TextCache::get(BUTTON_TEXT_IDS[k], BUTTON_LABELS[k],
                       quorant::Point(p.x + BUTTON_WIDTH / 2 * touchScale, p.y + BUTTON_HEIGHT / 2 * touchScale),
                       Fonts::get_volter(), quorant::Color::white, LABEL_SCALE, quorant::TextAlignment::CENTER);
    label->layer = LABEL_LAYER;
    game_.scene->draw(label);
  }
  game_.scene->draw(touchControlsEntity);
}

void TutorialAndTouch::layOutTouchControls(double width, double height) {
  touchScale = width / 552;
  touchPadPosition.set(touchScale * 50 + 10, (height - 10) - touchScale * 50);
  double buttonX = (width - 10) - touchScale * 100;
  double buttonStep = touchScale * 34 + 11;
  touchButtonPosition1.set(buttonX, height - buttonStep * 3);
  touchButtonPosition2.set(buttonX, height - buttonStep * 2);
  touchButtonPosition3.set(buttonX, height - buttonStep * 1);
}

}  // namespace varnel
