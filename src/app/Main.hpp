// The game's application object: exactly one lives for the whole run; the screens it makes are
// handed it as an AppShell (contract/AppShell.hpp: the world screen as its `shell`), the widgets
// get it as their host (`UI::host`, a WidgetHost), the party client as its
// `ScavengerManager::shell`, and `Main::Instance` reaches it only from Main's own statics.
//
// It is made before any window exists (its constructor fills the four sound tables, gives the
// engine its start-up screen and opens the Newgrounds connection), and the engine then drives it
// frame by frame: `loadAssets` registers the start-up images and the menu sounds, `initialize`
// builds the game scene, the menu, the modal dialog, the settings, the block table and the
// texture atlas and requests the other sounds, `preRun` runs once before the first running
// frame, and `loop` runs every frame after that. The mode `frame` ("menu", "game", "credits",
// "respawn") picks the screen a frame runs; `fadeOut` and `fadeIn` darken and clear the game
// scene to hide a change of mode.
//
// Main's larger parts live in files of their own:
//   src/app/Main_online.cpp      the start-up call, the news reply and the presence of a world
//   src/app/Main_widgets.cpp     the volume and pause control
//   src/app/Main_input.cpp       input forwarding, the fade gate, Escape, touch controls, focus
// (the widgets' hover protocol and buttons are ui/'s: WidgetHost, which Main is, and UI).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/MainServices.hpp"
#include "contract/AppShell.hpp"
#include "contract/GameOptions.hpp"
#include "contract/ParticleMap.hpp"
#include "particles/ParticlePass.hpp"
#include "platform/InputTypes.hpp"
#include "platform/Window.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Entity.hpp"
#include "quorant/NGIO.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Quorant.hpp"
#include "render/DrawWarmUp.hpp"
#include "screens/ConfirmationDialog.hpp"
#include "screens/Menu_EnderCredits.hpp"
#include "screens/Menu_Main.hpp"
#include "screens/Menu_Respawn.hpp"
#include "screens/Menu_Settings.hpp"

namespace varnel {

class Game;
class GameShared;
class World;

class Main : public AppShell {
 public:
  static const char* const VERSION;
  static const char* const VERSION_VISUAL;
  // The one application object: set by the constructor, cleared only when it is destroyed.
  static Main* Instance;

  // The backdrop painted over the game scene every frame, and the scene's clear colour.
  static constexpr uint32_t BACKDROP_COLOR = 0xFF074774;
  static constexpr uint32_t SCENE_BACKGROUND = 0xFF011F2D;
  // The fade quad's layer: above the world and the menus.
  static constexpr int32_t FADE_LAYER = 60;
  static constexpr int32_t SCREENSPACE_PARTICLE_LAYER = 24;
  static constexpr int32_t ESCAPE_KEY = platform::KeyCode::ESCAPE;
  static constexpr int32_t TAB_KEY = platform::KeyCode::TAB;
  static constexpr int32_t LEFT_ALT_KEY = platform::KeyCode::LEFT_ALT;

  // The volume control's pool sits above the HUD.
  static constexpr int32_t VOLUME_CONTROL_LAYER = 23;
  // Touch controls, in units of the world screen's touch scale.
  static constexpr double TOUCH_PAD_RADIUS = 55;
  static constexpr double TOUCH_PAD_DEAD_ZONE = 20;
  static constexpr double TOUCH_BUTTON_WIDTH = 100;
  static constexpr double TOUCH_BUTTON_HEIGHT = 34;

  // With the real subsystems behind it.
  Main();
  explicit Main(MainServices services);
  ~Main() override;

  // One image that start-up registers: its id, its embedded path, and whether it is drawn
  // smoothed (the logos and the spinning diamond) instead of with hard pixels.
  struct ImageAsset {
    const char* id;
    const char* path;
    bool smoothing;
  };
  // The images loadAssets registers, in registration order.
  static const std::array<ImageAsset, 45> LOADED_IMAGES;

  // The window the game runs in: title, size, frame rate, GL context and colour from the build.
  static platform::WindowAttributes windowAttributes();

  // --- fields, in declaration order (after AppShell's plain values: the mode, the sound switch
  // and the news) ---
  std::unique_ptr<Menu_Main> mainMenu;
  std::unique_ptr<Menu_EnderCredits> credits;
  // The world screen of the world opened last; it stays when the world is left.
  std::shared_ptr<Game> game;
  // The same screen as the other screens see it (contract/GameShared.hpp), shared like `game`.
  std::shared_ptr<GameShared> screen() const override;
  // Opens `world` in a new world screen on the game scene, which becomes `game`.
  std::shared_ptr<GameShared> openWorld(std::shared_ptr<World> world, const GameOptions& options) override;
  std::unique_ptr<Menu_Respawn> respawn;
  // The one settings screen of the run, shared by the main menu and the pause menu: made on its
  // first opening, then reused.
  std::unique_ptr<Menu_Settings> settings;
  quorant::Ref<quorant::QuadPoolEntity> screenspaceParticleEntity;
  // The screen-space particles by id.
  ParticleMap particles;
  // Their pass of each frame, once the pool exists.
  ParticlePass screenspaceParticlePass;
  bool isMessage = false;
  std::unique_ptr<quorant::NGIO> API;
  // A maximise was turned into full screen; Escape outside a world leaves it again.
  bool fullscreenCache = false;
  std::unique_ptr<ConfirmationDialog> confirmationDialog;
  bool fadingOut = false;
  double fadeDuration = 1.0;
  // 0 to 1; anything but 0 means the fade overlay shows.
  double fadeOpacity = 0;
  std::function<void()> fadeCallback;
  quorant::Ref<quorant::Entity> fadeEntity;
  // Medals recorded during this run; neither saved nor shown.
  std::map<std::string, bool> ngMedalsUnlocked;
  // Whole seconds since 1970-01-01 UTC, shown by the Discord presence; 0 until set.
  int32_t discordCurrentTimestamp = 0;
  bool wasPawsed = false;
  bool wasDeactivated = false;
  // Each runs at the next mouse release; the map is then emptied.
  std::map<std::string, std::function<void()>> callOnMouseUp;
  int32_t quickShiftClick = 0;
  // The active touches by touch id: records with "type", "x", "y", "tick", "pressed" and
  // "afterQuickShiftClick".
  std::map<int32_t, quorant::Dyn> mouses;
  quorant::Ref<quorant::QuadPoolEntity> volumeAndCloseEntity;
  // The sound tables: asset path under "assets/sfx/" to sound name, in loading order.
  quorant::Dyn preloadMusic;
  quorant::Dyn preloadSounds;
  quorant::Dyn remainingMusic;
  quorant::Dyn remainingSounds;

  // What start-up and the modes call; the real subsystems unless a test put others in.
  MainServices mainServices;

  // --- start-up ---
  void initialize() override;
  // The start-up call to the game web service.
  void preRun() override;
  void loadAssets() override;
  // Makes the screens' draws out of sight while the start-up screen shows (DrawWarmUp).
  bool warmDraws(int64_t untilMicros) override;
  // Asks the product site for news and the newest version; returns once the reply was handled
  // or the request failed. Without a site address it fails at once.
  void getNews();
  void handleNewsResponse(const std::string& reply);

  // --- modes and fades ---
  std::string set_frame(const std::string& mode) override;
  // Lays the screen of the current mode out again.
  void resize();
  void loop() override;
  // One step of the fade; the end of every frame.
  void runFadeOut();
  bool isFading() const { return fadeOpacity != 0; }
  void fadeOut(double duration = 0.5, std::function<void()> callback = nullptr) override;
  void fadeIn(double duration = 0.5, std::function<void()> callback = nullptr) override;
  void setupFadeEntity();
  // The pool the screen-space particles draw into, made on the first call.
  quorant::Ref<quorant::QuadPoolEntity> getScreenspaceParticleEntity() override;
  // Records a medal once per run and hands it to the Newgrounds connection.
  void unlockNewgroundsMedal(const std::string& medal) override;
  bool newgroundsLoggedIn() const override;

  // --- the party client's reach (AppShell) ---
  // The main menu, as the party client drives its pages.
  PartyPages* partyPages() override;
  // Opens the modal dialog on `data`; false without a dialog.
  bool openDialog(const std::shared_ptr<ConfirmationDialogData>& data,
                  const std::optional<std::string>& id) override;
  // Closes the dialog only while it shows the record opened under `id`.
  void closeDialog(const std::string& id) override;

  // --- Discord presence ---
  void discordReady();
  // The main menu's presence; a timestamp other than -1 becomes the shown start time.
  void discordUseMain(std::optional<int32_t> timestamp = std::nullopt);
  // The presence of the open world; a timestamp other than -1 becomes the shown start time.
  void discordUseWorld(GameShared& game, std::optional<int32_t> timestamp = std::nullopt);

  // The volume and pause control of the menus and worlds.
  void volumeAndClose();

  // The modal dialog shows (WidgetHost).
  bool dialogShowing() const override;

  // --- input forwarding (Main_input.cpp) ---
  // Presses, releases and touch starts are held back while the fade overlay shows; in a world
  // they reach the world screen after the engine recorded them.
  void onKeyDown(int32_t keyCode, int32_t modifier) override;
  void onMouseDown(double x, double y, int32_t button) override;
  void onMouseUp(double x, double y, int32_t button) override;
  void onMouseWheel(double deltaX, double deltaY, platform::MouseWheelMode deltaMode) override;
  // Touches drive the on-screen pad and buttons of a running world while touch controls are on.
  // The kit reports no cancelled touches; the handler is here for kits that do.
  void onTouchCancel(const platform::Touch& touch) override;
  void onTouchEnd(const platform::Touch& touch) override;
  void onTouchMove(const platform::Touch& touch) override;
  void onTouchStart(const platform::Touch& touch) override;
  void onWindowFocusIn() override;
  void onWindowFocusOut() override;
  // The pad's four directions for the touch with that id: each presses or releases its key.
  void doMousePadLogic(int32_t touchId);
  // Lets code press and release a key as if the player had.
  void onKeyDownOverride(int32_t keyCode) { onKeyDown(keyCode, 0); }
  void onKeyUpOverride(int32_t keyCode) { Quorant::onKeyUp(keyCode, 0); }
  // Cancels the rest of the kit's dispatch of the key-down being handled (and the text that
  // press would type); outside a key-down it does nothing.
  void keyPreventDefault();
  // No button counts as held any more, whatever the mouse does; the next press is a new one.
  void resetMouseDown() { mouseButtonsDown = {-1, -1, -1}; }

 private:
  // Stamps the running version into the settings once they are read.
  void settingsLoaded();
  // Turns a maximise into full screen, unless Escape is held.
  void onMaximize();
  void loadSoundTable(const quorant::Dyn& table, std::optional<quorant::AudioTag> tag);
  void drawFadeOverlay();
  // A world is open and running in this mode.
  bool inWorld() const;
  // Touches count: touch controls on, a world set and its pause screen closed.
  bool touchGateOpen() const;
  // Lets go of what a touch record holds: its pad keys, its button's key, or its held press in
  // the world. A record that ends as a tap arms the quick second touch when `asTap`.
  void releaseTouch(const quorant::Dyn& record, bool asTap);
  // Says once, on the first running frame, how long start-up took.
  void reportStartup();

  int64_t initializedAt_ = -1;
  bool startupReported_ = false;
  DrawWarmUp drawWarmUp_;
};

// The application behind a shell: the only AppShell is a Main, so app code that needs Main's own
// members (the presence, the volume control, the touches) reaches them through this.
inline Main* mainOf(AppShell* shell) { return static_cast<Main*>(shell); }

}  // namespace varnel
