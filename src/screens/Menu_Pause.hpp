// The pause screen: the overlay every opened world carries (`GameShared::blackScreen`), drawn over the
// world and the HUD on layers 25 to 29 of the world screen's scene.
//
// A small machine of pages (`currentFrame`), switched with `gotoAndStop` and drawn by `run`:
//   1 closed: nothing drawn           2 waiting: generation or loading ("Please wait!")
//   3 paused: title and five buttons  4 options: the shared settings screen over the backdrop
//   6 achievements list               7 screenshot view
// A switch to the page shown changes nothing; a switch to 1 unpauses the world; every entry into
// page 3 starts a background save of the world.
//
// The pages lay themselves out in a 552 x 414 frame centred in the scene: the frame point (X, Y)
// is the scene point (W/2 - 276 + X, H/2 - 207 + Y). Button boxes are cut to whole pixels, text
// positions keep their fractions. Every page empties the one button pool at the start of its
// frame and queues it last.
//
// The screen's parts live in files of their own:
//   src/screens/Menu_Pause.cpp               the object, the page switch, the diamond, the pause
//                                            screen's button, the options page
//   src/screens/Menu_Pause_paused.cpp        the paused page
//   src/screens/Menu_Pause_generating.cpp    the waiting page and its tips
//   src/screens/Menu_Pause_screenshot.cpp    the screenshot page and saving the picture
//   src/screens/Menu_Pause_achievements.cpp  the achievements list
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "quorant/Dyn.hpp"
#include "quorant/WallClock.hpp"

namespace quorant {
class Entity;
class Image;
class QuadPoolEntity;
class Scene;
}  // namespace quorant

namespace varnel {

class AppShell;
class GameShared;

class Menu_Pause : public quorant::Object {
 public:
  // The pages.
  static constexpr int32_t CLOSED_PAGE = 1;
  static constexpr int32_t WAITING_PAGE = 2;
  static constexpr int32_t PAUSED_PAGE = 3;
  static constexpr int32_t OPTIONS_PAGE = 4;
  static constexpr int32_t ACHIEVEMENTS_PAGE = 6;
  static constexpr int32_t SCREENSHOT_PAGE = 7;
  // Draw layers, higher on top; the settings screen draws on its base 25 + 4 to 6.
  static constexpr int32_t BACKDROP_LAYER = 25;
  static constexpr int32_t DIAMOND_LAYER = 26;
  static constexpr int32_t BUTTON_LAYER = 27;
  static constexpr int32_t TEXT_LAYER = 28;
  static constexpr int32_t BURST_LAYER = 29;
  // The frame the pages are laid out in.
  static constexpr double FRAME_WIDTH = 552;
  static constexpr double FRAME_HEIGHT = 414;

  // The waiting page's jokes about its loading bar, one drawn at random on entry.
  static const std::array<const char*, 9> generatingTips;

  // Builds the overlay on the world screen's scene, closed.
  explicit Menu_Pause(GameShared& game);
  ~Menu_Pause() override;
  Menu_Pause(const Menu_Pause&) = delete;
  Menu_Pause& operator=(const Menu_Pause&) = delete;

  // --- fields, in declaration order ---
  GameShared& game;
  quorant::Ref<quorant::Scene> scene;
  // One quad over the whole scene, coloured per vertex: every page's backdrop.
  quorant::Ref<quorant::Entity> backgroundEntity;
  quorant::Ref<quorant::Entity> spinningDiamond;
  quorant::Ref<quorant::Entity> diamondBurst;
  // The pages' buttons, the loading bar, the screenshot frame and the achievements list.
  quorant::Ref<quorant::QuadPoolEntity> buttonEntity;
  // The waiting page's progress, 0 to 1 (not clamped: more draws a longer bar).
  double loadingBar = 0;
  // The overlay's own upright, opaque copy of the last screenshot; none until the first.
  quorant::Ref<quorant::Image> screenshot;
  quorant::Ref<quorant::Entity> screenshotEntity;
  int32_t currentFrame = CLOSED_PAGE;
  // Frames drawn since the waiting page was entered.
  int32_t generatingTimer = 0;
  // The waiting page's title.
  std::string status = "Generating world...";
  int32_t generatingTipNum = 0;
  // Pixels the achievements list is scrolled down; kept while the screen lives.
  double achievementsScrollPosition = 0;
  // From the thumb's top edge to the pointer when a drag of it began.
  double achievementsScrollMouseOffset = 0;

  // Another page and its entry actions; the page shown changes nothing.
  void gotoAndStop(int32_t page);
  // Draws and handles the current page for one frame.
  void run();
  // After the scene changed size: the backdrop covers it at once (and the settings screen is
  // told); the pages re-centre on their next frame.
  void resize();
  // Takes the world screen's scene image over for the screenshot page.
  void setScreenshot(const quorant::Ref<quorant::Image>& image);

  // The pages, one frame each.
  void runGeneratingFrame();
  void runPauseFrame();
  void runSettingsFrame();
  void runAchievements();
  void runScreenshot();
  // The settings screen's way back: the paused page.
  void settingsBackCallback();

  // The pause screen's text button: a nine-slice box of the "ui" cells 0 (idle), 32 (hovered)
  // and 16 (held) laid down twice (once at border scale 1, then at `borderScale`), washed out
  // grey while disabled. No label: the caller draws it, moved by the border scale while the
  // result is true (held with the pointer on it). Sounds on.
  static bool addMenuButton(const std::string& id, quorant::QuadPoolEntity& pool, int32_t x, int32_t y,
                            int32_t width, int32_t height, double borderScale,
                            const std::function<void()>& callback, bool disabled = false);

  // The name a screenshot taken at that local time is offered under:
  // "Varnel-YYMMDD-hhmmss.png", every field two digits.
  static std::string screenshotFileName(const quorant::WallClock::DateAndTime& when);
  // "Save to file": the picture as a PNG through the save dialog, named after the time now. The
  // frame waits for the dialog; a cancel writes nothing, a failed write says so in a line.
  void saveScreenshot();

 private:
  // The frame's top-left corner in the scene.
  double frameX() const;
  double frameY() const;
  // The animated diamond at frame height `y`.
  void drawDiamond(double y);
  // Queues a cached text on the text layer.
  void queueText(const quorant::Ref<quorant::Entity>& text);
  // The backdrop's colours: `top` along the upper edge, `bottom` along the lower one (r, g, b, a).
  void paintBackdrop(const std::array<double, 4>& top, const std::array<double, 4>& bottom);
  void coverScene();
  // The application the world screen runs in (its shell): the hover, the settings screen, the
  // pointer and the tick; null for a screen made outside an application.
  AppShell* app() const;
};

}  // namespace varnel
