/*
 * Builds the death screen's two drawables once and then lays the whole screen out again on every
 * frame. The constructor makes the backdrop and the button pool, and resize() alone sets the
 * backdrop's size, so it has to be called whenever the scene's size changes. run() reads the world
 * screen afresh through the shell, refills the pool and queues the texts, and draws the pool once
 * both buttons are in it.
 */
#include "screens/Menu_Respawn.hpp"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "contract/AppShell.hpp"
#include "contract/GameShared.hpp"
#include "quorant/BitmapFontEntity.hpp"
#include "quorant/Color.hpp"
#include "quorant/Entity.hpp"
#include "quorant/Geom.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Scene.hpp"
#include "quorant/TextAlignment.hpp"
#include "quorant/shader/BasicColor.hpp"
#include "screens/Menu_Main.hpp"
#include "ui/Fonts.hpp"
#include "ui/TextCache.hpp"
#include "ui/UI.hpp"
#include "world/World.hpp"

namespace varnel {

namespace menu_respawn_detail {

// Two buttons 165 x 28 side by side under the question, their captions a pixel lower right
// while held.
constexpr int32_t BUTTON_WIDTH = 165;
constexpr int32_t BUTTON_HEIGHT = 28;
constexpr double BUTTON_Y = 73;
constexpr double BUTTON_BORDER_SCALE = 1.77;
// The buttons span y 73 to 101, so the captions are anchored one pixel below their middle, 87.
constexpr double CAPTION_Y = 88;
constexpr double CAPTION_SCALE = 2.25;
constexpr double QUESTION_Y = 45;
constexpr double QUESTION_SCALE = 2.5;

}  // namespace menu_respawn_detail

Menu_Respawn::Menu_Respawn(quorant::Ref<quorant::Scene> s, AppShell* app) : scene(std::move(s)), shell(app) {
  backgroundEntity = quorant::makeRef<quorant::Entity>(std::vector<std::string>{}, quorant::Geom::createQuad(1, 1),
                                                       quorant::shader::BasicColor::getShader());
  quorant::shader::BasicColor::setupEntity(*backgroundEntity, quorant::Color(BACKGROUND_COLOR));
  backgroundEntity->layer = BACKGROUND_LAYER;
  // The quad is made 1 x 1, so it needs this call before the first frame; it must come after the
  // entity exists.
  resize();
  buttonEntity = UI::interfacePool();
  buttonEntity->layer = BUTTON_LAYER;
}

Menu_Respawn::~Menu_Respawn() = default;

void Menu_Respawn::resize() {
  if (!scene) return;
  // The unit quad is centred on its origin, so it is moved by half its own size before it is
  // scaled: in an 800 x 600 scene the offset becomes (400, 300) and the quad covers 0 to 800 by 0
  // to 600.
  backgroundEntity->transform.reset()
      .translate(0.5, 0.5)
      .scale(static_cast<double>(scene->get_width()), static_cast<double>(scene->get_height()));
}

void Menu_Respawn::run() {
  using namespace menu_respawn_detail;
  using quorant::Point;
  AppShell* app = shell;
  if (!scene) return;
  const double W = scene->get_width();
  scene->draw(backgroundEntity);
  const std::shared_ptr<GameShared> game = app ? app->screen() : nullptr;
  // With no application, world screen or world, this is false and the ordinary wording is used.
  const bool hardcore = game && game->world && game->world->hardcore;

  auto text = [&](const char* id, const std::string& words, const Point& at, double scale) {
    scene->draw(TextCache::get(id, words, at, Fonts::get_volter(), quorant::Color::white, scale,
                               quorant::TextAlignment::CENTER, TextCache::DEFAULT_ALIAS_BLEED));
  };
  text("deathText", std::string("You died! ") + (hardcore ? "Spectate?" : "Respawn?"), Point(W / 2, QUESTION_Y),
       QUESTION_SCALE);

  buttonEntity->clearPool();
  // For a scene 800 wide the buttons cover x 225 to 390 and 410 to 575, a gap of 20 around the
  // centre. An odd width leaves a half pixel, which is truncated: 801 gives 225.5, so 225.
  auto button = [&](const char* id, double x, const char* caption, double captionX,
                    const std::function<void()>& action) {
    const bool held = UI::addSimpleButtonBetter(id, *buttonEntity, static_cast<int32_t>(std::trunc(x)),
                                                static_cast<int32_t>(BUTTON_Y), BUTTON_WIDTH, BUTTON_HEIGHT,
                                                BUTTON_BORDER_SCALE, action);
    const double sink = held ? 1 : 0;
    text(id, caption, Point(captionX + sink, CAPTION_Y + sink), CAPTION_SCALE);
  };
  // Back into the same world screen, as the death handling left the player.
  button("respawn", W / 2 - 175, hardcore ? "Spectate" : "Respawn", W / 2 - 93, [app] {
    if (app) app->set_frame("game");
  });
  // Saved first; a save that fails keeps the player here, the console saying why.
  button("mainMenu", W / 2 + 10, "Main menu", W / 2 + 92, [game] {
    // The callback holds its own shared pointer, so the world screen stays alive as long as the
    // callback does.
    if (game) game->exit();
  });
  buttonEntity->resetUnusedQuads();
  scene->draw(buttonEntity);
}

}  // namespace varnel
