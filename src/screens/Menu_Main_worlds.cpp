// The world list page: the saved worlds newest first, entering one (asking first when it comes
// from a newer version), "Invalid World" for one that does not load, deleting one, and the way on
// to creation, the mini-games, the backups and back to the title page.
//
// A world's record lives in the settings (`GlobalSave::worldList`, keyed by world id); the world
// itself in its storage entry "Worlds/<data>". Every action reads the selection through
// `selectedWorld`, which gives none outside the list: an open list may still show an older one.
#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <string>

#include "contract/AppShell.hpp"
#include "contract/ConfirmationDialogData.hpp"
#include "contract/GameOptions.hpp"
#include "globalsave/GlobalSave.hpp"
#include "globalsave/SaveReading.hpp"
#include "globalsave/WorldListRecord.hpp"
#include "quorant/Audio.hpp"
#include "quorant/LocalStorage.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Scene.hpp"
#include "quorant/StaticReset.hpp"
#include "quorant/Text.hpp"
#include "quorant/Trace.hpp"
#include "quorant/WallClock.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "screens/ConfirmationDialog.hpp"
#include "screens/Menu_Main.hpp"
#include "ui/Console.hpp"
#include "ui/Fonts.hpp"
#include "ui/TextCache.hpp"
#include "ui/UI.hpp"
#include "world/World.hpp"

namespace varnel {

namespace menu_main_worlds_detail {

using quorant::Point;
using quorant::Rectangle;

const Rectangle PANEL(0, 16, 16, 16);
// Counted from the panel region's own corner, not the sheet's: 6 + 4 + 6 = 16 on both axes, so the
// stretchable 4 by 4 middle leaves a fixed border of 6 all round.
const Rectangle PANEL_CENTRE(6, 6, 4, 4);
const Point SCAVENGER_ICON(0, 228);
const Point SCAVENGER_ICON_SIZE(22, 14);
const Point DOWN_ARROW(22, 228);
const Point DOWN_ARROW_SIZE(12, 6);
constexpr uint32_t MINIGAMES_OPEN_CAPTION = 0xFFBBBBBB;
constexpr uint32_t DISABLED_CAPTION = 0xFF777777;
constexpr uint32_t PROMPT_COLOR = 0xFF333333;

// A record's date, when it holds one that orders: a number other than NaN.
std::optional<double> dateOf(const quorant::Dyn& record) {
  // A NaN must not get through: it compares false with every number, so `sortWorlds` would call it
  // level with all dates at once, and `std::stable_sort` needs a consistent order. Such a record
  // counts as undated instead.
  quorant::Dyn date = record.get("date");
  if (!date.isNumber()) return std::nullopt;
  double d = date.asFloat();
  if (std::isnan(d)) return std::nullopt;
  return d;
}

}  // namespace menu_main_worlds_detail

#if VARNEL_TEST_HOOKS
// Called with the name of each stage passed to `step`, so a test can observe the order in which
// `startLoadedWorld` does its work. An empty function means nobody listens.
std::function<void(std::string_view)> Menu_Main::stepProbe;
VARNEL_RESET_STATICS([] { Menu_Main::stepProbe = nullptr; });
#endif

// Without the test hooks this does nothing, and the cast to void just keeps the unused parameter
// from raising a warning.
void Menu_Main::step(std::string_view name) {
#if VARNEL_TEST_HOOKS
  if (stepProbe) stepProbe(name);
#else
  (void)name;
#endif
}

// Runs and draws one button of a page, then its caption, and returns whether it is held so that
// the caller can move its own icons along with the caption. `onClick` may be null when the action
// is attached elsewhere, as for "Load from file".
bool Menu_Main::pageButton(const std::string& id, const std::string& caption, int32_t x, int32_t y, int32_t width,
                           int32_t height, const std::function<void()>& onClick, const quorant::Point& captionAt,
                           double scale, const PageButtonLook& look) {
  const bool held = UI::addSimpleButtonBetter(id, *buttonEntity, x, y, width, height, BUTTON_BORDER_SCALE, onClick,
                                              look.disabled, look.selected);
  // A held button's caption moves right and down by the border scale; icons drawn beside a caption
  // must add the same shift or they come apart from it.
  const double shift = held ? BUTTON_BORDER_SCALE : 0;
  // The caption's text goes under the button's id unless the look names another, as "Minigames"
  // does.
  pageText(look.captionId.empty() ? id : look.captionId, caption, captionAt.x + shift, captionAt.y + shift, scale,
           look.alignment, look.color, look.aliasBleed);
  return held;
}

void Menu_Main::pageText(const std::string& id, const std::string& words, double x, double y, double scale,
                         quorant::TextAlignment alignment, uint32_t color, std::optional<double> aliasBleed) {
  auto entity = TextCache::get(id, words, quorant::Point(x, y), Fonts::get_volter(), quorant::Color(color), scale,
                               alignment, aliasBleed);
  entity->isTransparent = true;
  entity->layer = TEXT_LAYER;
  if (scene) scene->draw(entity);
}

// Draws the title and the page's black panels, and returns the page's top-left corner. Panel
// rectangles are offsets from that corner: in an 800 by 600 scene it is (124, 93), so a panel at
// (54, 126) lands at (178, 219). The scene is used unchecked, so the caller must have tested it.
quorant::Point Menu_Main::beginPage(std::initializer_list<quorant::Rectangle> panels) {
  using namespace menu_main_worlds_detail;
  const double W = scene->get_width();
  const quorant::Point corner(W / 2 - 276, scene->get_height() / 2 - 207);
  // Half the scaled width is taken off the middle to centre the title: a `titleWidth` of 500 shows
  // 300 wide and starts 150 left of the centre.
  renderTitle(0.6, W / 2 - titleWidth * 0.6 / 2, 24);
  // The pool is refilled on each call: clear, add this page's panels, reset what was not used, and
  // then draw.
  blackBoxWithRadius->clearPool();
  for (const quorant::Rectangle& r : panels)
    blackBoxWithRadius->add9Slice(quorant::Rectangle(corner.x + r.x, corner.y + r.y, r.get_width(), r.get_height()), PANEL,
                                  PANEL_CENTRE);
  blackBoxWithRadius->resetUnusedQuads();
  scene->draw(blackBoxWithRadius);
  return corner;
}

// One frame of the page, handling input and drawing in the same pass. The order of the calls
// therefore matters twice: for which control gets the pointer and for what lies on top.
void Menu_Main::runWorldsFrame() {
  using namespace menu_main_worlds_detail;
  if (!scene || !shell) return;
  AppShell& app = *shell;
  const double W = scene->get_width();
  const Point corner = beginPage({Rectangle(54, 126, 444, 60), Rectangle(54, 205, 444, 103), Rectangle(389, 326, 110, 48)});
  const double X0 = corner.x;
  const double Y0 = corner.y;
  // An odd scene width puts the corner on a half (801 gives 124.5). Button boxes need whole
  // numbers and go through `pixel`; captions and icons keep the fraction.
  auto px = &Menu_Main::pixel;
  // The black copy goes first and 2 lower, so that the second copy covers it and leaves a shadow
  // showing beneath.
  text("Select a saved game, or create a new one!", W / 2, Y0 + 93, 2, quorant::TextAlignment::CENTER,
       quorant::Color(0xFF000000));
  text("Select a saved game, or create a new one!", W / 2, Y0 + 91, 2, quorant::TextAlignment::CENTER);
  // The open list first, so that it wins the pointer over the buttons under it.
  UI::drawDropdown();

  const bool empty = worldListStrings.empty();
  pageButton("worldsCreateWorld", "Create new world", px(X0 + 96), px(Y0 + 140), 206, 34,
             [this] { worldsCreateWorld(); }, Point(X0 + 199, Y0 + 158), 2);

  // "Minigames" stays pushed in while its menu is open; a press anywhere closes the menu again.
  const bool open = gameTypeDropdownOpen;
  // The look and the entry below both go by `open`, read before the button runs, so a click that
  // changes the member cannot give one frame two different states.
  PageButtonLook minigames;
  minigames.captionId = "minigames";
  minigames.disabled = open;
  minigames.selected = open;
  if (open) minigames.color = MINIGAMES_OPEN_CAPTION;
  const bool minigamesHeld = pageButton("worldsGameTypeDropdown", "Minigames", px(X0 + 310), px(Y0 + 140), 146, 34,
                                        [this] { worldsGameTypeDropdown(); }, Point(X0 + 372, Y0 + 158), 2, minigames);
  {
    // The arrow is a separate quad, so it has to follow the held caption by itself. While the menu
    // is open its red, green and blue are multiplied by 0.6, with the alpha kept at 1; the four
    // values are repeated for the quad's six vertices.
    const double shift = minigamesHeld ? BUTTON_BORDER_SCALE : 0;
    const double shade = open ? 0.6 : 1.0;
    const quorant::QuadPoolEntity::AttribValues look{
        {"color", quorant::Mathz::repeatArray(std::vector<double>{shade, shade, shade, 1}, 6, false)}};
    buttonEntity->addQuad(quorant::Vector3(X0 + 432 + shift, Y0 + 155 + shift, 0), DOWN_ARROW, DOWN_ARROW_SIZE, true,
                          std::nullopt, nullptr, nullptr, &look);
  }
  // The entry hangs directly under the "Minigames" button with their right edges in line: 236 +
  // 220 = 310 + 146 = 456, and its top is 140 + 34 = 174.
  if (open) {
    PageButtonLook entry;
    // Left-aligned to leave room for the icon, which spans 248 to 270 while the caption starts at
    // 279.
    entry.alignment = quorant::TextAlignment::LEFT;
    entry.aliasBleed = std::nullopt;
    const bool held = pageButton("worldsJoinScavenger", "Scavenger Hunt", px(X0 + 236), px(Y0 + 174), 220, 34,
                                 [this] {
                                   gameTypeDropdownOpen = false;
                                   currentFrame = 8;
                                   gotoScavengerFrame(ScavengerFrames::LOBBY);
                                 },
                                 Point(X0 + 279, Y0 + 182), 2, entry);
    const double shift = held ? BUTTON_BORDER_SCALE : 0;
    buttonEntity->addQuad(quorant::Vector3(X0 + 248 + shift, Y0 + 184 + shift, 0), SCAVENGER_ICON,
                          SCAVENGER_ICON_SIZE);
    // A press on the entry itself is excepted: closing the menu then would take the entry away on
    // the next frame, while it is still being held.
    if (app.mouseDown() == 1 && !held) gameTypeDropdownOpen = false;
  }

  // `updateWorldList` fills the labels and `orderedWorldList` in step, so an index chosen in this
  // list is also the index of the world's record.
  UI::dropdown(*buttonEntity, "worldList", worldListStrings, selectedWorldListIndex, px(X0 + 65), px(Y0 + 225), 275,
               [this](int32_t index, const std::string& label) { worldListChosen(index, label); }, empty);
  if (empty)
    pageText("worldListPrompt", "There are no saved worlds.", X0 + 71, Y0 + 230, 1.3, quorant::TextAlignment::LEFT,
             PROMPT_COLOR);

  PageButtonLook enter;
  enter.disabled = empty;
  if (empty) enter.color = DISABLED_CAPTION;
  pageButton("worldsEnter", "Enter world", px(X0 + 369), px(Y0 + 220), 118, 34, [this] { enterSelectedWorld(); },
             Point(X0 + 429, Y0 + 238), TEXT_SCALE_BIG, enter);
  // With no worlds these two buttons are left out altogether, while "Enter world" above stays
  // visible but disabled.
  if (!empty) {
    pageButton("worldsDeleteIntent", "Delete", px(X0 + 70), px(Y0 + 270), 76, 26, [this] { confirmDeleteWorld(); },
               Point(X0 + 109, Y0 + 285), TEXT_SCALE_SMALL);
    pageButton("worldsSaveToFile", "Save to file", px(X0 + 261), px(Y0 + 270), 100, 26, [this] { worldsSaveToFile(); },
               Point(X0 + 312, Y0 + 285), TEXT_SCALE_SMALL);
  }
  // No click action here: the button is just drawn and hovered, and the work hangs on the mouse-up
  // callback set below.
  pageButton("worldsLoadFromFile", "Load from file", px(X0 + 369), px(Y0 + 270), 118, 26, nullptr,
             Point(X0 + 429, Y0 + 285), TEXT_SCALE_SMALL);
  // The file dialog must open from the release event itself; a press dragged off the button
  // before the release opens nothing.
  if (app.getUIHover() == "worldsLoadFromFile" && app.uiIsDown)
    app.callOnMouseUp["worldsLoadFromFile"] = [this] { loadFile(); };
  else
    app.callOnMouseUp.erase("worldsLoadFromFile");
  pageButton("worldsBackups", "Backup", px(X0 + 401), px(Y0 + 338), 86, 26, [this] { worldsBackups(); },
             Point(X0 + 445, Y0 + 352), TEXT_SCALE_SMALL);
  pageButton("worldsBack", "Back", px(X0 + 63), px(Y0 + 336), 72, 30,
             [this] {
               currentFrame = 1;
               ScavengerManager::closeSocket();
             },
             Point(X0 + 100, Y0 + 352), 1.7);
}

// Rebuilds the labels and the ordered records from the settings. It must run again after
// `worldList` changes, or the page keeps showing the old worlds. Pointers obtained from
// `selectedWorld` do not survive it.
void Menu_Main::updateWorldList() {
  using save_reading::printed;
  selectedWorldListIndex = 0;
  worldListStrings.clear();
  orderedWorldList.clear();
  // Settings whose world list is not a keyed object give an empty page rather than an error.
  if (GlobalSave::worldList.isKeyed())
    GlobalSave::worldList.fields().forEach([&](const std::string& id, const quorant::Dyn& record) {
      orderedWorldList.push_back({record, id});
    });
  // Equal dates keep the settings' order.
  std::stable_sort(orderedWorldList.begin(), orderedWorldList.end(),
                   [](const WorldListEntry& a, const WorldListEntry& b) { return sortWorlds(a, b) < 0; });
  for (const WorldListEntry& entry : orderedWorldList) {
    std::string label = printed(entry.data.get("name"));
    // A world named "Cave" with seed 42 reads "Cave (Seed 42)"; a record without a seed shows just
    // the name.
    if (entry.data.isKeyed() && entry.data.has("seed")) label += quorant::cat(" (Seed ", printed(entry.data.get("seed")), ")");
    // The index is taken before the label is added, so the size is the label's coming position: 2
    // for the third world. If no id matches, the selection stays at 0, the first in the order.
    if (!worldToSelect.empty() && worldToSelect == entry.id)
      selectedWorldListIndex = static_cast<int32_t>(worldListStrings.size());
    worldListStrings.push_back(std::move(label));
  }
}

// Negative when `a` belongs before `b`. Dates 200 and 100 give -1, so the newer world leads; dated
// worlds precede undated ones, and two undated ones give 0. Equal dates give 1 both ways round, so
// callers may test for less than zero but must not read 1 as strictly after.
int32_t Menu_Main::sortWorlds(const WorldListEntry& a, const WorldListEntry& b) {
  using menu_main_worlds_detail::dateOf;
  const std::optional<double> da = dateOf(a.data);
  const std::optional<double> db = dateOf(b.data);
  if (da) {
    if (!db) return -1;
    return *db < *da ? -1 : 1;
  }
  return db ? 1 : 0;
}

// The pointer leads into `orderedWorldList`, so use it at once and do not keep it in a callback.
// The negative test must precede the cast, which would turn -1 into a huge index.
const Menu_Main::WorldListEntry* Menu_Main::selectedWorld() const {
  if (selectedWorldListIndex < 0 || static_cast<size_t>(selectedWorldListIndex) >= orderedWorldList.size())
    return nullptr;
  return &orderedWorldList[static_cast<size_t>(selectedWorldListIndex)];
}

void Menu_Main::enterSelectedWorld() {
  const WorldListEntry* world = selectedWorld();
  if (!world) return;
  const std::optional<std::string> version = save_reading::toText(world->data.get("version"));
  // The same version counts as not newer and enters without a question. A version that does not
  // read as text is compared as an empty string.
  if (World::versionToNumber(version.value_or("")) <= World::versionToNumber(WORLD_VERSION)) {
    enterWorld();
    return;
  }
  askAboutNewerWorld();
}

// Reached from two sides: the record's version in `enterSelectedWorld`, and the save's own in
// `showInvalidWorld`. Accepting starts `enterWorld` afresh with the current selection; without a
// dialog to ask in, the world is not opened.
void Menu_Main::askAboutNewerWorld() {
  if (!shell || !shell->confirmationDialog) return;
  shell->confirmationDialog->open(std::make_shared<ConfirmationDialogData>(
      "You're From the Future??",
      "The world you're trying to open is from a newer update. Attempting to open it in this version of Varnel may "
      "break things or even corrupt the file.\n\nAre you sure?",
      "Open Anyway", [this] { enterWorld(true); }, "Cancel", nullptr));
}

void Menu_Main::enterWorld(bool newerAccepted) {
  const WorldListEntry* world = selectedWorld();
  if (!world) return;
  World::OpenOptions options;
  options.name = save_reading::printed(WorldListRecord(world->data).name());
  options.missingIsNew = false;
  // Passes the player's consent on to the opening, which checks the save itself and can find it
  // newer even when the record did not say so.
  options.newerAccepted = newerAccepted;
  // The opening checks the name and reads the entry before it returns; exactly one of the two
  // runs, and the world screen made by the first keeps the world.
  World::openStored(
      save_reading::printed(world->data.get("data")),
      [this](const std::shared_ptr<World>& loaded) { startLoadedWorld(loaded); },
      [this](const std::shared_ptr<World>& failed) { showInvalidWorld(failed); }, options);
}

void Menu_Main::startLoadedWorld(const std::shared_ptr<World>& world) {
  Console::clearAll();
  step("clearAll");
  if (shell) {
    shell->openWorld(world, GameOptions{});
    step("game");
    shell->set_frame("game");
    step("frame game");
  }
  if (const WorldListEntry* selected = selectedWorld()) {
    // The record is looked up again by id in the settings. Nothing puts it back afterwards, so the
    // two writes rely on `get` handing out the stored record itself rather than a copy.
    quorant::Dyn record = GlobalSave::worldList.get(selected->id);
    if (record.isKeyed()) {
      // After this `enterSelectedWorld` no longer asks on the record's account, even for a world
      // accepted as newer. The new date moves the world to the front when the list is next
      // rebuilt.
      record.set("version", WORLD_VERSION);
      record.set("date", quorant::WallClock::millisSince1970());
    }
    step("record");
  }
  // Comes after the stamping, so that the new version and date are in what gets saved.
  GlobalSave::save();
  step("save");
  quorant::Audio::stopAll();
  step("stopAll");
  currentFrame = 1;
  ScavengerManager::closeSocket();
}

void Menu_Main::showInvalidWorld(const std::shared_ptr<World>& world) {
  // The record said it was of this version, the save itself says newer: the same question.
  if (world && world->opened == World::Opened::NEWER) {
    askAboutNewerWorld();
    return;
  }
  if (!shell || !shell->confirmationDialog) return;
  shell->confirmationDialog->open(std::make_shared<ConfirmationDialogData>(
      "Invalid World", "Sorry, that world cannot be loaded. The world format appears to be invalid.", "Okay", nullptr,
      std::string(), nullptr));
}

void Menu_Main::confirmDeleteWorld() {
  const WorldListEntry* world = selectedWorld();
  if (!world || !shell || !shell->confirmationDialog) return;
  // The action looks the selection up again when pressed instead of capturing `world`, which a
  // rebuilt list would leave dangling.
  shell->confirmationDialog->open(std::make_shared<ConfirmationDialogData>(
      "Delete Save",
      quorant::cat("Are you sure you want to delete the save file \"", save_reading::printed(world->data.get("name")),
                   "\"?"),
      "Delete!", [this] { deleteSelectedWorld(); }, "Cancel", nullptr));
}

// Removes the stored file first, then the record, then saves the settings and rebuilds the page's
// list. Each step depends on the one before having gone through.
void Menu_Main::deleteSelectedWorld() {
  const WorldListEntry* world = selectedWorld();
  if (!world) return;
  // Own copies of both strings, so that nothing below has to read through `world`, which
  // `updateWorldList` invalidates.
  const std::string file = save_reading::printed(world->data.get("data"));
  const std::string id = world->id;
  // A record naming no plain file (an edited settings file: "../Varnel" would be the settings
  // themselves) loses its record and touches no file. Any other entry goes, whatever it holds.
  bool plainName = true;
  try {
    // Signals a name it refuses by throwing, which is turned into a flag here because the record
    // must still be removed.
    quorant::LocalStorage::checkName(file);
  } catch (const std::exception& e) {
    plainName = false;
    quorant::trace(quorant::cat("Warning: the world \"", id, "\" names no world file (", e.what(),
                                "); only its record is removed"));
  }
  if (plainName) {
    std::string whyUnreadable;
    try {
      // The entry is opened just to destroy it. `whyUnreadable` is required by the call but not
      // looked at, since unreadable contents are no reason to keep the file.
      quorant::LocalStorage::openOrStartEmpty(
          file, WORLDS_FOLDER, [](quorant::LocalStorage& entry) { entry.destroy(); }, whyUnreadable);
    } catch (const std::exception& e) {
      // The world stays listed while its file is still there.
      quorant::trace(quorant::cat("Warning: the world file \"", file, "\" could not be deleted: ", e.what()));
      return;
    }
  }
  // Reached when the file was destroyed or the record named none. Dropping the record earlier
  // could leave a file on disk that no list entry leads to.
  GlobalSave::worldList.remove(id);
  GlobalSave::save();
  updateWorldList();
  // Overrides a choice `updateWorldList` may have made through `worldToSelect`. If the last world
  // was deleted, 0 lies outside the empty list and `selectedWorld` gives null.
  selectedWorldListIndex = 0;
}

}  // namespace varnel
