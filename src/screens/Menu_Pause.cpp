// The pause screen's object: its entities, the page switch and the pages' entry actions, the
// per-frame dispatch, the resize, the animated diamond, the pause screen's button and the
// options page that hosts the shared settings screen.
#include "screens/Menu_Pause.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "contract/AppShell.hpp"
#include "contract/GameShared.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Color.hpp"
#include "quorant/Entity.hpp"
#include "quorant/Geom.hpp"
#include "quorant/Image.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Random.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/Scene.hpp"
#include "quorant/shader/BasicTextureSingle.hpp"
#include "quorant/shader/BasicVertexColor.hpp"
#include "screens/Menu_Settings.hpp"
#include "ui/UI.hpp"
#include "world/World.hpp"

namespace varnel {

namespace menu_pause_detail {

using quorant::Rectangle;

// The diamond strip: three 81 x 56 frames side by side, each shown for four ticks, drawn a
// little smaller than its size.
constexpr double DIAMOND_FRAME_WIDTH = 81;
constexpr double DIAMOND_FRAME_HEIGHT = 56;
constexpr uint32_t DIAMOND_TICKS = 4;
constexpr double DIAMOND_SCALE = 0.9592592592592593;
constexpr uint32_t BURST_TINT = 0x77FFFFFF;

// The backdrops: the waiting page's dark blue to black, and the paused pages' dimmed blue.
constexpr std::array<double, 4> WAITING_TOP = {0, 0, 145 / 255.0, 1};
constexpr std::array<double, 4> WAITING_BOTTOM = {0, 0, 0, 1};
constexpr std::array<double, 4> PAUSED_TOP = {145 / 255.0, 162 / 255.0, 206 / 255.0, 0.75};
constexpr std::array<double, 4> PAUSED_BOTTOM = {61 / 255.0, 79 / 255.0, 119 / 255.0, 0.83};

// The pause screen's button cells in the top row of the "ui" sheet, by widget state (idle,
// hovered, held), with their 4-pixel borders.
constexpr double MENU_BUTTON_CELL_X[] = {0, 32, 16};
constexpr double MENU_BUTTON_CELL = 16;
const Rectangle MENU_BUTTON_CENTRE(4, 4, 8, 8);

std::vector<double> perVertex(double a, double b, double c, double d) {
  return quorant::Mathz::repeatArray(std::vector<double>{a, b, c, d}, 6, false);
}

}  // namespace menu_pause_detail

const std::array<const char*, 9> Menu_Pause::generatingTips = {
    "If the loading bar is boring you, try talking to it,\nand maybe it'll try to go faster.",
    "If it weren't for this loading bar,\nwould the game even load??",
    "How many pixels might there be in this loading bar?",
    "What if the loading bar could talk?\nWhat would it say?",
    "Having more than one loading bar\ndoesn't speed it up. Sorry!",
    "This loading bar is trying its best!",
    "The loading bar has pathfinding;\nit always seems to find the end!",
    "Is the green part of the\nloading bar getting bigger...\nOr is the red part of the\nloading bar just getting "
    "smaller?",
    "Really cool people call a loading bar\na \"loading rectangle.\"",
};

Menu_Pause::Menu_Pause(GameShared& g) : game(g), scene(g.scene) {
  using namespace menu_pause_detail;
  using quorant::AssetManager;
  using quorant::Entity;
  namespace shader = quorant::shader;

  backgroundEntity = quorant::makeRef<Entity>(std::vector<std::string>{}, quorant::Geom::createQuad(1, 1),
                                              shader::BasicVertexColor::getShader());
  coverScene();
  backgroundEntity->isTransparent = true;
  backgroundEntity->layer = BACKDROP_LAYER;

  spinningDiamond = quorant::makeRef<Entity>(std::vector<std::string>{}, quorant::Geom::createQuad(1, 1),
                                             shader::BasicTextureSingle::getShader());
  shader::BasicTextureSingle::setupEntity(*spinningDiamond, AssetManager::getImage("spinning_diamond"),
                                          Rectangle(0, 0, DIAMOND_FRAME_WIDTH, DIAMOND_FRAME_HEIGHT));
  spinningDiamond->isTransparent = true;
  spinningDiamond->layer = DIAMOND_LAYER;

  diamondBurst = quorant::makeRef<Entity>(std::vector<std::string>{}, quorant::Geom::createQuad(1, 1),
                                          shader::BasicTextureSingle::getShader());
  shader::BasicTextureSingle::setupEntity(*diamondBurst, AssetManager::getImage("diamond_burst"),
                                          Rectangle(0, 0, FRAME_WIDTH, FRAME_HEIGHT), quorant::Color(BURST_TINT));
  diamondBurst->isTransparent = true;
  diamondBurst->layer = BURST_LAYER;

  buttonEntity = UI::interfacePool();
  buttonEntity->layer = BUTTON_LAYER;
}

Menu_Pause::~Menu_Pause() = default;

AppShell* Menu_Pause::app() const { return game.shell; }

double Menu_Pause::frameX() const { return scene->get_width() / 2.0 - FRAME_WIDTH / 2; }
double Menu_Pause::frameY() const { return scene->get_height() / 2.0 - FRAME_HEIGHT / 2; }

void Menu_Pause::coverScene() {
  backgroundEntity->transform.reset()
      .translate(0.5, 0.5)
      .scale(static_cast<double>(scene->get_width()), static_cast<double>(scene->get_height()));
}

void Menu_Pause::paintBackdrop(const std::array<double, 4>& top, const std::array<double, 4>& bottom) {
  // The quad's vertices run (left, top), (left, bottom), (right, top), (right, top),
  // (left, bottom), (right, bottom).
  std::vector<double> colours;
  colours.reserve(24);
  for (bool atTop : {true, false, true, true, false, false}) {
    const std::array<double, 4>& c = atTop ? top : bottom;
    colours.insert(colours.end(), c.begin(), c.end());
  }
  backgroundEntity->setAttrib("color", std::move(colours));
}

void Menu_Pause::gotoAndStop(int32_t page) {
  using namespace menu_pause_detail;
  if (page == currentFrame) return;
  // No button of the old page keeps the hover.
  if (AppShell* a = app()) a->setUIHover("", false);
  switch (page) {
    case CLOSED_PAGE:
      game.set_pawsed(false);
      break;
    case WAITING_PAGE:
      // A scripted source may hand out 1 itself: the index stays on the list.
      generatingTipNum = std::min(static_cast<int32_t>(generatingTips.size()) - 1,
                                  static_cast<int32_t>(std::floor(quorant::Random::uniform() * generatingTips.size())));
      generatingTimer = 0;
      paintBackdrop(WAITING_TOP, WAITING_BOTTOM);
      break;
    case OPTIONS_PAGE: {
      // The one settings screen of the run, made here when the main menu has not made it yet.
      // It outlives this world: its way back holds the world screen weakly.
      if (AppShell* a = app()) {
        if (!a->settings) {
          a->settings = std::make_unique<Menu_Settings>(scene, BACKDROP_LAYER, a);
        } else {
          a->settings->updateRenderLayerBase(BACKDROP_LAYER);
        }
        std::weak_ptr<GameShared> owner = game.weakScreen();
        a->settings->backCallback = [owner] {
          if (std::shared_ptr<GameShared> g = owner.lock())
            if (g->blackScreen) g->blackScreen->settingsBackCallback();
        };
        a->settings->gotoAndStop(1);
      }
      // The backdrop keeps the colours of the page it came from.
      break;
    }
    default:
      if (page == PAUSED_PAGE && game.world) game.world->threadedSave();
      paintBackdrop(PAUSED_TOP, PAUSED_BOTTOM);
      break;
  }
  currentFrame = page;
}

void Menu_Pause::run() {
  switch (currentFrame) {
    case WAITING_PAGE:
      runGeneratingFrame();
      break;
    case PAUSED_PAGE:
      runPauseFrame();
      break;
    case OPTIONS_PAGE:
      runSettingsFrame();
      break;
    case ACHIEVEMENTS_PAGE:
      runAchievements();
      break;
    case SCREENSHOT_PAGE:
      runScreenshot();
      break;
    default:
      break;
  }
}

void Menu_Pause::runSettingsFrame() {
  scene->draw(backgroundEntity);
  if (AppShell* a = app())
    if (a->settings) a->settings->run();
}

void Menu_Pause::settingsBackCallback() { gotoAndStop(PAUSED_PAGE); }

void Menu_Pause::resize() {
  coverScene();
  if (AppShell* a = app())
    if (a->settings) a->settings->resize();
}

void Menu_Pause::drawDiamond(double y) {
  using namespace menu_pause_detail;
  const uint32_t tick = app() ? static_cast<uint32_t>(app()->tick) : 0;
  const double n = (tick / DIAMOND_TICKS) % 3;
  // With the strip's wrapped addressing -81 shows the third frame and -162 the second.
  spinningDiamond->setUniform("texClip", {-DIAMOND_FRAME_WIDTH * n, 0, DIAMOND_FRAME_WIDTH, DIAMOND_FRAME_HEIGHT});
  spinningDiamond->transform.reset()
      .scale(DIAMOND_FRAME_WIDTH, DIAMOND_FRAME_HEIGHT)
      .scale2D(DIAMOND_SCALE)
      .translate(scene->get_width() / 2.0, frameY() + y);
  scene->draw(spinningDiamond);
}

void Menu_Pause::queueText(const quorant::Ref<quorant::Entity>& text) {
  scene->draw(text);
  text->layer = TEXT_LAYER;
}

bool Menu_Pause::addMenuButton(const std::string& id, quorant::QuadPoolEntity& pool, int32_t x, int32_t y,
                               int32_t width, int32_t height, double borderScale,
                               const std::function<void()>& callback, bool disabled) {
  using namespace menu_pause_detail;
  static const quorant::QuadPoolEntity::AttribValues washedOut{{"color", perVertex(0.6, 0.6, 0.6, 1)},
                                                               {"colorOffset", perVertex(0.4, 0.4, 0.4, 0)}};
  const int32_t state = UI::buttonBehavior(id, disabled, x, y, width, height, callback, true);
  const Rectangle target(x, y, width, height);
  const Rectangle cell(MENU_BUTTON_CELL_X[state], 0, MENU_BUTTON_CELL, MENU_BUTTON_CELL);
  pool.add9Slice(target, cell, MENU_BUTTON_CENTRE);
  pool.add9Slice(target, cell, MENU_BUTTON_CENTRE, 0, disabled ? &washedOut : nullptr, borderScale);
  return state == UI::BUTTON_HELD;
}

}  // namespace varnel
