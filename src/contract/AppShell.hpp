// The application as its screens, the party client and the screen-space particles see it: the
// mode and its fades, the screens it owns, the world screen it opened, its sound switch, the
// news, the medals, the screen-space particles, and the menu's party pages and the modal dialog
// as the party client reaches them, besides what the widgets see of it
// (WidgetHost: the engine's pointer, keys and frame, and the hover).
//
// Main is made of it, as Game is made of GameShared: the plain values live here, the screens and
// the particle map stay Main's members (in Main's order, so they are destroyed as before) and are
// reached through references of the same names, and the operations are Main's own under the same
// declarations. The code of a screen holds the application as an AppShell, so it need not
// include app/Main.hpp; it includes the headers of the screens it reaches.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "contract/GameOptions.hpp"
#include "contract/ParticleMap.hpp"
#include "quorant/Dyn.hpp"
#include "ui/WidgetHost.hpp"

namespace quorant {
class QuadPoolEntity;
}  // namespace quorant

namespace varnel {

class ConfirmationDialog;
class ConfirmationDialogData;
class GameShared;
class Menu_Main;
class Menu_Settings;
class PartyPages;
class World;

class AppShell : public WidgetHost {
 public:
  // Main's members that the screens reach, under the same names.
  struct Owned {
    std::unique_ptr<Menu_Main>& mainMenu;
    std::unique_ptr<Menu_Settings>& settings;
    std::unique_ptr<ConfirmationDialog>& confirmationDialog;
    ParticleMap& particles;
    std::map<std::string, std::function<void()>>& callOnMouseUp;
  };

 protected:
  explicit AppShell(const Owned& owned)
      : mainMenu(owned.mainMenu),
        settings(owned.settings),
        confirmationDialog(owned.confirmationDialog),
        particles(owned.particles),
        callOnMouseUp(owned.callOnMouseUp) {}

 public:
  AppShell(const AppShell&) = delete;
  AppShell& operator=(const AppShell&) = delete;

  // The mode ("menu", "game", "credits", "respawn"); changed only through set_frame.
  std::string frame = "menu";
  // Every requested sound is silent while set.
  bool MUTED = false;
  // What the news reply said about the newest version.
  std::string newestVersion;
  std::string newestVersionHas;

  // The main menu, made at start-up.
  std::unique_ptr<Menu_Main>& mainMenu;
  // The one settings screen of the run, shared by the main menu and the pause menu: made on its
  // first opening, then reused.
  std::unique_ptr<Menu_Settings>& settings;
  // The one modal dialog, made at start-up.
  std::unique_ptr<ConfirmationDialog>& confirmationDialog;
  // The screen-space particles by id.
  ParticleMap& particles;
  // Each runs at the next mouse release; the map is then emptied.
  std::map<std::string, std::function<void()>>& callOnMouseUp;

  // Changes the mode (and lays its screen out); a change to the mode shown does nothing.
  virtual std::string set_frame(const std::string& mode) = 0;
  // Darkens (clears) the game scene over `duration` seconds, then runs the callback.
  virtual void fadeOut(double duration = 0.5, std::function<void()> callback = nullptr) = 0;
  virtual void fadeIn(double duration = 0.5, std::function<void()> callback = nullptr) = 0;
  // The world screen of the world opened last (null before the first); it stays when the world
  // is left.
  virtual std::shared_ptr<GameShared> screen() const = 0;
  // Opens `world` in a new world screen on the game scene, which becomes the screen.
  virtual std::shared_ptr<GameShared> openWorld(std::shared_ptr<World> world, const GameOptions& options) = 0;
  // The pool the screen-space particles draw into, made on the first call.
  virtual quorant::Ref<quorant::QuadPoolEntity> getScreenspaceParticleEntity() = 0;
  // Records a medal once per run and hands it to the Newgrounds connection.
  virtual void unlockNewgroundsMedal(const std::string& medal) = 0;
  // The Newgrounds connection has a signed-in player (whose medals a cheated world would cost).
  virtual bool newgroundsLoggedIn() const = 0;
  // The main menu's party pages (scavenger/PartyPages.hpp), which the party client drives; null
  // before the menu is made.
  virtual PartyPages* partyPages() = 0;
  // Shows `data` in the modal dialog under `id` (none: ""); false when there is no dialog yet.
  virtual bool openDialog(const std::shared_ptr<ConfirmationDialogData>& data,
                          const std::optional<std::string>& id) = 0;
  // Closes the modal dialog if it shows the record opened under `id`.
  virtual void closeDialog(const std::string& id) = 0;
};

}  // namespace varnel
