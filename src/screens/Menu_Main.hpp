// The main menu: the title page and its pages, one object for the whole run (`Main::mainMenu`).
//
// Pages (`currentFrame`): 1 title, 2 world list, 3 create world, 4 nothing, 5 credits, 6 help
// (the FAQ), 7 the settings screen (`Main::settings`), 8 Scavenger Hunt, 9 backups.
//
// Every frame in the menu `Main` calls `prepare` (music, scrolling background, fresh widget
// pools), then the modal dialog's two passes, then `run` (the page, the shared pools, the version
// display, the golden chicken, the click effect at the pointer). Pages are immediate-mode: laid
// out again every frame into the shared pools.
//
// The title page, the world list, the create page, the credits and help pages, the backups page
// and the Scavenger Hunt screen and the version corner with its dialogs are built.
//
// The menu's parts live in files of their own:
//   src/screens/Menu_Main.cpp           state, constructor, the frame, pages, title, text, tooltip,
//                                       news, click effect
//   src/screens/Menu_Main_title.cpp     the title page: buttons, diamond, link icons, maker's logo
//   src/screens/Menu_Main_jumpers.cpp   the two jumping texts and their lists
//   src/screens/Menu_Main_worlds.cpp    the world list: the page, the order, entering and deleting
//   src/screens/Menu_Main_create.cpp    the create page and the start of a created world
//   src/screens/Menu_Main_files.cpp     "Save to file" and "Load from file": world files
//   src/screens/Menu_Main_backups.cpp   the backups page, a full backup and its restore
//   src/screens/Menu_Main_actions.cpp   the actions the pages hand to their widgets
//   src/screens/Menu_Main_credits.cpp   the credits page and the help page
//   src/screens/Menu_Main_faq.cpp       the help page's questions and answers
//   src/screens/Menu_Main_scavenger.cpp the Scavenger Hunt screen: its pages, the party actions,
//                                       the common top, the display-name page and skin cards
//   src/screens/Menu_Main_lobby.cpp     its start page, the lobby, the tab bar and the tabs
//   src/screens/Menu_Main_version.cpp   the version corner and its three dialogs
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/WorldFile.hpp"
#include "quorant/BitmapFontEntity.hpp"
#include "quorant/Color.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Entity.hpp"
#include "quorant/Image.hpp"
#include "quorant/Point.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/TextAlignment.hpp"
#include "renderers/QuadPoolEntity_MatrixState.hpp"
#include "scavenger/ScavengerFrames.hpp"
#include "screens/JumperBlurs.hpp"
#include "world/ThreadedSave.hpp"

namespace quorant {
class InputField;
class LocalStorage;
class Scene;
}  // namespace quorant

namespace varnel {

class ChickenNonsense;
class Main;
class Console;
class Item;
class Scavenger_CompleteLeaderboard;
class Scavenger_Member;
class Skin;
class SkinSearchManager;
struct SkinSlot;
class World;
class WorldRestore;

// How a menu page's text button and its caption look (Menu_Main::pageButton).
struct MenuPageButtonLook {
  std::string captionId;
  bool disabled = false;
  bool selected = false;
  uint32_t color = 0xFFFFFFFF;
  quorant::TextAlignment alignment = quorant::TextAlignment::CENTER;
  std::optional<double> aliasBleed = 1.5;
};

class Menu_Main {
 public:
  // The menu song's play length, and loops enough to last the run.
  static constexpr double MENU_SONG_SECONDS = 73.851;
  static constexpr int32_t MENU_SONG_LOOPS = 1000000000;
  // The title logo's height on the page; its width keeps the picture's proportions.
  static constexpr int32_t TITLE_HEIGHT = 78;
  // The margin around the logo's shadow, room for its blur.
  static constexpr int32_t TITLE_SHADOW_MARGIN = 15;
  static constexpr double TITLE_SHADOW_BLUR = 15;
  static constexpr uint32_t TITLE_SHADOW_COLOR = 0xCC000000;
  // The jumping texts' scenes.
  static constexpr int32_t JUMPER_SCENE_WIDTH = 220;
  static constexpr int32_t JUMPER_SCENE_HEIGHT = 30;
  static constexpr uint32_t JUMPER_TEXT_COLOR = 0xFF00FF00;
  static constexpr uint32_t JUMPER_SCENE_BACKGROUND = 0x0000FF00;
  // Layers of the constructor's entities.
  static constexpr int32_t SPINNING_DIAMOND_LAYER = 2;
  static constexpr int32_t TOP_LAYER_UI_LAYER = 4;
  static constexpr int32_t DIALOG_LAYER = 5;
  static constexpr int32_t PICK_CRACK_LAYER = 65;
  // The settings screen's layer base when the menu shows it.
  static constexpr int32_t SETTINGS_LAYER_BASE = 5;
  static constexpr int32_t TEXT_LAYER = 2;
  static constexpr int32_t TOOLTIP_LAYER = 55;
  static constexpr int32_t TOOLTIP_TEXT_LAYER = 56;
  // The Scavenger Hunt leaderboard list's scene and the layer of its view.
  static constexpr int32_t LEADERBOARD_SCROLL_WIDTH = 333;
  static constexpr int32_t LEADERBOARD_SCROLL_HEIGHT = 108;
  static constexpr int32_t LEADERBOARD_SCROLL_LAYER = 3;
  // A jump: in the air for 40 frames, then a pause of 10 to 50 frames (random) until 90.
  static constexpr int32_t JUMP_FRAMES = 40;
  static constexpr int32_t JUMP_CYCLE = 90;
  static constexpr double JUMPER_SIDE = 192;
  // The title page's link icons, in their row's order.
  struct LinkIcon {
    const char* id;
    double regionX;
    double regionWidth;
    double hitOffset;  // from the row's start
  };
  static const std::vector<LinkIcon> LINK_ICONS;
  static constexpr double LINK_ICON_WIDTH = 49.2;
  static constexpr double LINK_ICON_HEIGHT = 43.05;
  static constexpr double LINK_ICON_REGION_HEIGHT = 70;
  static constexpr double LINK_HIT_SCALE = 0.615;
  // The built-in jumping texts, shown on days without a list of their own.
  static const std::vector<std::string> DEFAULT_JUMP_TEXTS;
  // The party invite code's length: a pasted link leaves its last characters.
  static constexpr size_t PARTY_CODE_LENGTH = 7;
  // The pages' text buttons' nine-slice scale; a held button's caption moves by as much.
  static constexpr double BUTTON_BORDER_SCALE = 1.77;
  // Caption scales of the pages' buttons and labels.
  static constexpr double TEXT_SCALE_BIG = 16.0 / 9.0;
  static constexpr double TEXT_SCALE_SMALL = 13.0 / 9.0;
  static constexpr const char* RESTORE_PROMPT = "After you click this, you can choose what to restore.";

  // One question of the help page.
  struct FaqEntry {
    std::string question;
    std::string answer;
  };
  // The help page's 13 questions, in the order shown, naming the product site's pages when it
  // is configured and the site in words when not.
  static std::vector<FaqEntry> faqEntries();

  // A tab of the Scavenger Hunt screen.
  struct ScavengerTab {
    std::string title;
    quorant::Rectangle uiRect;
    bool floatRight = false;
  };
  // The Scavenger Hunt lobby's tabs by id ("info", "players", "leaderboard", "chat"), with their
  // icons on the "ui" sheet.
  static const std::map<std::string, ScavengerTab> scavengerTabs;
  // The Scavenger Hunt screen's page: 552 x 414 centred in the scene.
  static constexpr double SCAVENGER_PAGE_WIDTH = 552;
  static constexpr double SCAVENGER_PAGE_HEIGHT = 414;
  // The widest display name the name field takes, and the characters it takes.
  static constexpr size_t DISPLAY_NAME_MAX_LENGTH = 24;
  static const std::string DISPLAY_NAME_CHARACTERS;
  // The leaderboard tab's rows: 29 pixels high, at most 12.
  static constexpr int32_t LEADERBOARD_ROW_HEIGHT = 29;
  static constexpr int32_t LEADERBOARD_MAX_ROWS = 12;
  static constexpr int32_t LEADERBOARD_WHEEL_STEP = 8;

  // One saved world of the list: its record in the settings and the key it is stored under.
  struct WorldListEntry {
    quorant::Dyn data;
    std::string id;
  };
  // The version a world is created, opened and relabelled with.
  static constexpr const char* WORLD_VERSION = "1.31.1";
  // The folder of the worlds' storage entries.
  static constexpr const char* WORLDS_FOLDER = "Worlds";

  // `shell` is the application the menu runs in (its pointer, modes, dialog and settings); without
  // one the menu lays nothing out and opens nothing.
  explicit Menu_Main(quorant::Ref<quorant::Scene> scene = nullptr, Main* shell = nullptr);
  ~Menu_Main();

  // --- fields, in declaration order ---
  // The news line's shadow and face, made when the news arrives.
  quorant::Ref<quorant::BitmapFontEntity> newsLoaderBG;
  quorant::Ref<quorant::BitmapFontEntity> newsLoader;
  // The logo's black silhouette, drawn once into its own scene and blurred.
  quorant::Ref<quorant::Scene> titleDropShadow;
  quorant::Ref<quorant::Image> titleDropShadowImage;
  quorant::Ref<quorant::Entity> titleDropShadowImageEntity;
  int32_t titleHeight = TITLE_HEIGHT;
  int32_t titleWidth = 0;
  quorant::Ref<quorant::Image> titleImage;
  quorant::Ref<quorant::Entity> titleImageEntity;
  // Opened when the news line is clicked.
  std::string newsURL;
  // The pages' rounded dark panel: nine quads the pages lay out.
  quorant::Ref<quorant::QuadPoolEntity> blackBoxWithRadius;
  // The title page's link icons.
  quorant::Ref<quorant::QuadPoolEntity> thingsToOtherPlacesEntity;
  quorant::Ref<quorant::Image> orvathLogo;
  quorant::Ref<quorant::Entity> orvathLogoEntity;
  // Three diamond frames side by side; the entity shows one.
  quorant::Ref<quorant::Image> spinningDiamondImage;
  quorant::Ref<quorant::Entity> spinningDiamondEntity;
  quorant::Ref<quorant::Entity> blurredJumper1Entity;
  quorant::Ref<quorant::Entity> blurredJumper2Entity;
  quorant::Ref<quorant::Image> scrollingBackground;
  // Half transparent and lightened.
  quorant::Ref<quorant::Entity> scrollingBackgroundEntity;
  // The title page's buttons and their shadows.
  quorant::Ref<quorant::QuadPoolEntity> mainMenuButtonEntity;
  quorant::Ref<quorant::QuadPoolEntity> mainMenuButtonShadow;
  // Every page's widgets; drawn after the page.
  quorant::Ref<quorant::QuadPoolEntity> buttonEntity;
  // Widgets over the page's other widgets.
  quorant::Ref<quorant::QuadPoolEntity> topLayerUIEntity;
  // The version dialogs' panels.
  quorant::Ref<quorant::QuadPoolEntity> dialog;
  // 1 none, 2 what is new, 3 an update is available, 4 a message from the maker.
  int32_t versionDialogFrame = 1;
  // The golden chicken game; the dialog's chicken starts it. Never cleared.
  quorant::Ref<ChickenNonsense> chickenNonsense;
  quorant::Ref<quorant::BitmapFontEntity> jumper1;
  quorant::Ref<quorant::BitmapFontEntity> jumper2;
  quorant::Ref<quorant::Scene> jumper1Scene;
  quorant::Ref<quorant::Scene> jumper2Scene;
  // Tilts in radians.
  double jumper1Rotation = 0;
  double jumper2Rotation = 0;
  int32_t jumper1Time = 0;
  int32_t jumper2Time = 0;
  quorant::Ref<quorant::Image> jumper1BlurImage;
  quorant::Ref<quorant::Image> jumper2BlurImage;
  // Each jumper's blurs of its current text, one per radius of the jump.
  JumperBlurs jumper1Blurs;
  JumperBlurs jumper2Blurs;
  // What the jumping texts pick from.
  std::vector<std::string> jumpTexts;
  quorant::Ref<quorant::Scene> scene;
  Main* shell = nullptr;
  // The click effect: 0 idle, 1 held, 2 to 16 fading after the release.
  int32_t mouseAnimation = 0;
  quorant::Ref<quorant::QuadPoolEntity> pickCrackEntity;
  quorant::Point pickCrackPosition;
  int32_t currentFrame = 1;
  // The saved worlds in list order (newest first), and their labels.
  std::vector<WorldListEntry> orderedWorldList;
  std::vector<std::string> worldListStrings;
  int32_t selectedWorldListIndex = 0;
  // The id of a world to select when the list is next rebuilt.
  std::string worldToSelect;
  bool gameTypeDropdownOpen = false;
  // The create page's form.
  std::string worldName = "New World";
  std::string worldSeed;
  // "survival", "creative" or "hardcore".
  std::string gameType = "survival";
  bool useCheats = false;
  bool cheatsEnabled = true;
  bool useBonusChest = false;
  double faqScrollPosition = 0;
  double faqScrollMouseOffset = 0;
  // Set through set_scavengerSelectedTab, which notes the tick.
  std::string scavengerSelectedTab = "info";
  int32_t scavengerTickSinceSwitchingSelectedTab = 0;
  int32_t unreadChats = 0;
  int32_t animatingSkinAtX = 0;
  int32_t animatingSkinFrame = 0;
  // The skin being tried out in the skin picker.
  quorant::Ref<Skin> temporarySkin;
  bool skinCanBeReverted = false;
  std::string searchEntry;
  // Frames left before the skin search runs; 0 for none pending.
  int32_t searchDebounceTimer = 0;
  ScavengerFrames scavengerFrame = ScavengerFrames::NONE;
  std::string scavengerNameErrorMessage;
  std::string scavengerNewUsername;
  bool scavengerDisplayPlaceholderUsername = false;
  // Runs once the display name is accepted.
  std::function<void()> scavengerDisplayNameCallback;
  std::string scavengerTokenEntry;
  bool scavengerTokenRevealed = false;
  bool scavengerTokenEntryRevealed = false;
  int32_t lookingAtLeaderboard = 0;
  quorant::Ref<quorant::Entity> scavengerPlayerSkinEntity;
  // Member heads, from the party's shared skin texture.
  quorant::Ref<quorant::QuadPoolEntity> scavengerLeaderboardSkinEntity;
  quorant::Ref<quorant::Scene> scavengerLeaderboardScrollScene;
  quorant::Ref<quorant::Entity> scavengerLeaderboardScrollEntity;
  // The item pictures of the leaderboard shown.
  std::vector<quorant::Ref<Item>> scavengerLeaderboardItems;
  quorant::Ref<QuadPoolEntity_MatrixState> scavengerLeaderboardItemsEntity;
  int32_t scavengerLeaderboardScrollPosition = 0;
  int32_t scavengerLeaderboardMousePosition = 0;
  quorant::Ref<Console> scavengerConsole;
  std::string chatInputValue;
  std::shared_ptr<SkinSearchManager> skinSearchManager;
  // The skin picker's result cards, and the large card of the skin being tried on.
  quorant::Ref<quorant::QuadPoolEntity> skinPreviewEntity;
  quorant::Ref<quorant::QuadPoolEntity> mainSkinEntity;
  quorant::Ref<quorant::QuadPoolEntity> bottomTooltipEntity;
  bool scavengerFirstUsernameFrame = true;
  // The backups page's prompts.
  std::string backupSaveText;
  std::string backupLoadText;
  std::string backupLoadText2;
  int32_t loadBackupFrame = 1;
  // Menu texts drawn in this frame; `run` starts it at 0.
  int32_t textInstance = 0;
  // The full backup being written or restored: {"settings", "worlds"}.
  quorant::Dyn finalData;
  // What a restore does with worlds already there: "add", "skip" or "replace".
  std::string duplicateWorldOption = "add";
  bool duplicateWorldOptionDisabled = false;
  bool replaceSettings = true;
  bool savingBackup = false;
  bool loadingBackup = false;
  int32_t worldsBackedUp = 0;
  int32_t totalWorlds = 0;
  int32_t worldsFailed = 0;
  bool waitingForSave = false;
  std::vector<std::string> worldIDsToRestore;
  // The worlds a running backup reads: the list as it stood at its start.
  std::vector<WorldListEntry> worldsToBackUp;
  // The world a running backup reads, and its text being made (or why there is none).
  std::string backingUpId;
  // The worker's future, behind a type defined in Menu_Main_backups.cpp: no <future> here.
  struct BackupText;
  std::shared_ptr<BackupText> backingUp;
  // The running restore's staged worlds (none between restores).
  std::shared_ptr<WorldRestore> worldRestore;
  // An imported world while its entry is written.
  struct ImportInFlight {
    ThreadedSave written;
    quorant::Dyn record;
  };
  std::optional<ImportInFlight> importing;

  // --- the menu's frame ---
  // The music, the scrolling background and empty widget pools, before the modal dialog runs.
  void prepare();
  // The page, the shared pools, the version display, the golden chicken, the click effect.
  void run();
  // Places the news line again for the scene's width.
  void resize();
  // Shows that page and sets it up (page 3: a fresh form with a new seed; page 7: the settings
  // screen). Every page but 8 closes the multiplayer connection.
  void gotoAndStop(int32_t frame);
  // The logo with its shadow, its top-left corner at (x, y), its height the title height x scale.
  void renderTitle(double scale, double x, double y, double shadowX = 9, double shadowY = 8);
  // The pickaxe at the pointer while the left button is held, then a crack at the release point
  // and the struck pickaxe, fading over 15 frames.
  void renderMouseEffect();
  // A menu text, queued on `on` (none: the menu's scene) at layer 2. Without an id the text is
  // named by the page and its place in the frame's order, so pages must draw their texts in the
  // same order every frame. CENTER texts are moved down by half a line.
  quorant::Ref<quorant::BitmapFontEntity> text(const std::string& text, double x, double y, double scale = 2,
                                               quorant::TextAlignment alignment = quorant::TextAlignment::LEFT,
                                               std::optional<quorant::Color> color = std::nullopt,
                                               const quorant::Ref<quorant::Scene>& on = nullptr,
                                               const std::optional<std::string>& id = std::nullopt);
  // The tooltip box at the bottom: made on first use; shown only in the frames that ask for it.
  void initBottomTooltip();
  void showBottomTooltip(const std::string& title, const std::string& subtitle, const quorant::Point& position);
  // The news line and the address it opens (none: not clickable).
  void setNews(const std::string& news, const std::string& url);
  // The texts the jumpers pick from; none picks the list of the day.
  void setJumpTexts(std::optional<std::vector<std::string>> texts);
  // A new text (from `jumpTexts`, with "!") and tilt for each jumper.
  void resetJumper1();
  void resetJumper2();
  // Both jumpers for one frame: they move only while the title page shows.
  void renderJumpers();

  // --- pages ---
  // The title page (Menu_Main_title.cpp).
  void runMainFrame();
  // The button panel, the link icons and the maker's logo around a centre.
  void mainMenu_main(const quorant::Point& centre);
  // One title button: `rect` holds its centre and its unscaled size; the label is its hover id.
  void mainMenuButton(const quorant::Ref<quorant::Scene>& on, const std::string& label, const quorant::Rectangle& rect,
                      const std::function<void()>& action, int32_t scale = 1, bool highlighted = false);
  // The world list (Menu_Main_worlds.cpp) and the create page (Menu_Main_create.cpp).
  void runWorldsFrame();
  void runGenerateFrame();
  // The credits and help pages (Menu_Main_credits.cpp).
  void runCreditsFrame();
  void runFAQFrame();
  // The backups page (Menu_Main_backups.cpp).
  void runBackupsFrame();
  // --- the Scavenger Hunt screen (Menu_Main_scavenger.cpp, Menu_Main_lobby.cpp) ---
  // One frame of the screen: the common top, then the start page, the lobby or the display-name
  // page.
  void runScavengerFrame();
  // Shows that page; the display-name page is set up afresh on every switch to it.
  void gotoScavengerFrame(ScavengerFrames frame);
  // Whether a stored display name may be shown as it is: 3 to 32 of the name characters.
  static bool isUsableStoredName(const std::string& name);
  // Whether an edited display name can be submitted: 3 to 24 characters once trimmed.
  static bool isAcceptableName(const std::string& name);
  // The party actions behind the screen's controls. Continuations that wait for the server
  // capture this menu, which lives for the run.
  void scavengerSubmitJoinParty();
  void openDisplayNamePage();
  void startCreateParty();
  void submitUsername();
  void revertTemporarySkin();
  // The invitation on the clipboard: a line with the code, then the join address.
  void copyInviteText();
  static std::string inviteText(const std::string& code);
  void exitParty();
  void sendChatMessage();
  void confirmKick(const std::shared_ptr<Scavenger_Member>& member);
  // The tabs the lobby offers this frame, in order.
  std::vector<std::string> scavengerTabsOffered() const;
  // Whole seconds shown by a countdown: rounded up, saturated.
  static int32_t countdownSeconds(double seconds);
  // One skin card: its background into `backQuads`, the skin's frame into `skinQuads` from the
  // image at `texturePosition` of that pool's texture. `index` is the search result's, -1 for the
  // player's own card (no tooltip, no click).
  void drawSkinViewer(quorant::QuadPoolEntity& skinQuads, quorant::QuadPoolEntity& backQuads,
                      const quorant::Point& texturePosition, int32_t x, int32_t y, int32_t size, int32_t index = -1);
  // The card's walk frame after `hoveredFrames` frames of hovering at `fps`.
  static int32_t skinWalkFrame(int32_t hoveredFrames, int32_t fps);
  // The leaderboard tab's furthest scroll for `entries` rows.
  static int32_t leaderboardMaxScroll(size_t entries);
  // The version button and its dialogs.
  void prepareVersionDialog();
  void renderVersion();
  void renderVersionDialog();
  // Rebuilds the world list from the settings' worlds: newest first, the first world (or the
  // `worldToSelect` world) selected.
  void updateWorldList();

  // --- the saved worlds (Menu_Main_worlds.cpp) ---
  // The list order: negative when `a` goes first. Dated worlds first, newest first; 1 both ways
  // for equal dates, so sort with a stable sort on `sortWorlds(a, b) < 0`.
  static int32_t sortWorlds(const WorldListEntry& a, const WorldListEntry& b);
  // The selected world; none when the index lies outside the list (an open list may still show
  // the options of an older one).
  const WorldListEntry* selectedWorld() const;
  // "Enter world": asks first when the world comes from a newer version.
  void enterSelectedWorld();
  // Opens the selected world without asking; the "Open Anyway" of the question, which agrees to
  // open a newer world (`newerAccepted`). A missing file is refused, never made a new world.
  void enterWorld(bool newerAccepted = false);
  // The selected world loaded: the world screen on it, its record restamped and saved.
  void startLoadedWorld(const std::shared_ptr<World>& world);
  // The selected world did not load: "Invalid World", or, for a save of a newer version, the
  // newer-version question (its "Open Anyway" opens it). The list stays.
  void showInvalidWorld(const std::shared_ptr<World>& world);
  // The newer-version question; "Open Anyway" opens the selected world as it is.
  void askAboutNewerWorld();
  // "Delete": asks; "Delete!": the world's file and record go, the list is rebuilt.
  void confirmDeleteWorld();
  void deleteSelectedWorld();
  // "Save to file" and "Load from file" (Menu_Main_files.cpp; the open dialog opens from the
  // mouse release). The dialogs do not hold up the frame: their answers arrive in a later one.
  // "Save to file": the selected world's file offered to the save dialog, or "No Data".
  void worldsSaveToFile();
  // A stored world without a save object (the reason; empty when there is no file at all).
  struct NoSaveData : std::runtime_error {
    using std::runtime_error::runtime_error;
  };
  // The save object of a world's stored value, read on the save thread (LocalStorage::
  // readThreaded): `read` waits for it (the future's get). Raises NoSaveData. Any thread.
  static quorant::Dyn storedSaveOf(const std::function<quorant::Dyn()>& read);
  void loadFile();
  // A chosen world file, read where it was read: stored under a free id ("Invalid World" when
  // it is none).
  void openFile(const WorldFile::World& read, const std::string& path);
  // Starts writing the imported world into its new entry on the save thread; finishImport adds
  // its record (data: the id) once the write has landed.
  void storeImportedWorld(quorant::LocalStorage& storage, const quorant::Dyn& save, const quorant::Dyn& record);
  // Every frame: an import whose write has ended is listed and selected, or the dialog says why
  // it could not be; `wait` waits for the write.
  void finishImport(bool wait = false);

  // --- creating a world (Menu_Main_create.cpp) ---
  // "Create world!": checks and cleans the typed name, then opens or starts the world.
  void createWorld();
  // The storage id of a typed name: trimmed, each of \ / < > : " | ? * and space as "_"; a name
  // the storage could not hold as a file name is made into one it can.
  static std::string worldIdFor(const std::string& name);
  // The two starts of a created world: nothing stored under the id (or nothing readable), and a
  // world stored there already.
  void startNewWorld(const std::string& id, const std::shared_ptr<World>& world);
  void startStoredWorld(const std::string& id, const std::shared_ptr<World>& world);

#if VARNEL_TEST_HOOKS
  // Hears each step of the world starts (opening from the list and both starts of creation).
  static std::function<void(std::string_view)> stepProbe;
#endif
  // The settings screen's back action: the title page again.
  void settingsBackCallback();
  // The settings screen's frame (page 7).
  void runSettingsFrame();
  // The backups page's prompts.
  void resetSaveText();
  void resetLoadText();
  // --- the backups page's work (Menu_Main_backups.cpp) ---
  // One step of the running backup (which goes first) or restore: one world a frame (a restore
  // waits for each world's write), then the backup's save dialog or the restore's commit.
  void runBackupProcess();
  // "Load everything": the open dialog for a backup; a chosen file reaches openBackup.
  void loadBackupFile();
  // A chosen backup, read where it was read: its worlds counted and the choices offered.
  void openBackup(const WorldFile::Backup& read, const std::string& path);
  // Shows the finished game's leaderboard at `index` (none outside the list), scrolled to the top.
  void setLookingAtLeaderboard(int32_t index);
  void createScavengerLeaderboardScroll();
  // The leaderboard's item pictures; null shows none.
  void createScavengerLeaderboardItems(const std::shared_ptr<Scavenger_CompleteLeaderboard>& board);
  const std::string& set_scavengerSelectedTab(const std::string& tab);

  // --- actions (Menu_Main_actions.cpp), each run by the widget or service named ---
  // "Play!", "Cancel" of the create page, "Back" of the backups page, the Scavenger Hunt
  // screen's back button: the world list, and no multiplayer connection.
  void backToWorldList();
  // "Settings/Skins": page 7 on the run's one settings screen, at this menu's layer base.
  void openSettings();
  // World list: "Create new world", the "Minigames" drop-down, a row chosen, "Backup".
  void worldsCreateWorld();
  void worldsGameTypeDropdown();
  void worldListChosen(int32_t index, const std::string& label);
  void worldsBackups();
  // Create page: the name and seed fields, the three game types, the two boxes.
  void worldNameChanged(const std::string& text);
  void worldSeedChanged(const std::string& text);
  void chooseSurvival();
  void chooseCreative();
  void chooseHardcore();
  void toggleCheats();
  void toggleBonusChest();
  // Backups page: "Save everything", the three duplicate choices, "Replace settings", "Cancel"
  // and "Restore backup" of the restore page. A backup and a restore never run at once: each
  // start refuses while the other runs.
  void backupsSave();
  void chooseAddDuplicates();
  void chooseSkipDuplicates();
  void chooseReplaceDuplicates();
  void toggleReplaceSettings();
  void backupsLoadCancel();
  void backupsLoadRestore();
  // The version button and the version dialogs' buttons.
  void versionButton();
  void versionLetsGo();
  void updateContinueOldVersion();
  void closeMessageFromOrvath();
  // A skin chosen from a card has loaded into `temporarySkin`: the preview shows it. Runs after
  // the frame that asked for it; with no skin or no preview by then it does nothing.
  void skinDownloaded();
  // Scavenger Hunt screen: the party code field and its filter, the two reveal buttons, the chat
  // field, the leaderboard arrows, the display name field and the skin search field.
  void partyCodeEntryChanged(const std::string& text);
  // Trimmed, its last 7 characters, upper case: a pasted invite link leaves its code.
  static std::string partyCodeFilter(const std::string& text);
  void showLobbyCodeButton();
  void revealInviteCodeButton();
  void chatInputChanged(const std::string& text);
  void leaderboardLeftButton();
  void leaderboardRightButton();
  void displayNameChanged(const std::string& text);
  // The search runs a third of a second after the last change.
  void skinSearchChanged(const std::string& text);

  // --- comparisons the Scavenger Hunt screen uses ---
  // The field `a` and `b` are one object (a field that is absent is no object).
  static bool sameInputField(const quorant::InputField* a, const void* b);
  // The two texts are one object.
  static bool sameText(const std::string* a, const std::string* b);
  static quorant::InputField* castToInputField(quorant::InputField* v) { return v; }

 private:
  // The pages' text buttons: a caption (id: the button's id unless given) drawn over the button,
  // moved with it while it is held. True while held.
  using PageButtonLook = MenuPageButtonLook;
  bool pageButton(const std::string& id, const std::string& caption, int32_t x, int32_t y, int32_t width,
                  int32_t height, const std::function<void()>& onClick, const quorant::Point& captionAt, double scale,
                  const PageButtonLook& look = PageButtonLook());
  // A page's text from the text cache, on the text layer.
  void pageText(const std::string& id, const std::string& words, double x, double y, double scale,
                quorant::TextAlignment alignment, uint32_t color = 0xFFFFFFFF, std::optional<double> aliasBleed = 1.5);
  // The start of the world list's and the create page's frame: the logo and the page's dark
  // panels (placed from the corner). Returns the corner of the centred 552 x 414 area.
  quorant::Point beginPage(std::initializer_list<quorant::Rectangle> panels);
  // The credits and help pages' start: the logo, their one panel and their button back to the
  // title page as it stood. Returns the corner of the centred 552 x 414 area.
  quorant::Point beginBackPage(const std::string& backId, const std::string& caption);
  // Widgets stand on whole pixels.
  static int32_t pixel(double v) { return static_cast<int32_t>(std::trunc(v)); }
  // Shows `text` in the form field of that id, when the field exists.
  static void showInField(const char* id, const std::string& text);
  // Tells the step probe (test builds) that a step of a world start has run.
  static void step(std::string_view name);
  // The modal dialog with one "Okay" button, when the menu has a shell.
  void tell(const std::string& title, const std::string& body);
  // The Scavenger Hunt screen's parts, each for this frame; `corner` is the page's top-left.
  quorant::Point scavengerCorner() const;
  void runScavengerLobbyFrame(const quorant::Point& corner);
  void runDisplayNamePage(const quorant::Point& corner);
  void runPartyStartPage(const quorant::Point& corner);
  void runLobbyPage(const quorant::Point& corner);
  void runLobbyTabs(const quorant::Point& corner, const std::vector<std::string>& tabs);
  void runInfoTab(const quorant::Point& corner);
  void runChatTab(const quorant::Point& corner);
  void runPlayersTab(const quorant::Point& corner);
  void runLeaderboardTab(const quorant::Point& corner);
  // A member's head into the heads pool over `where` (32 x 18), spinning by its head rotation.
  void drawMemberHead(const SkinSlot& slot, const quorant::Rectangle& headRect, double rotation,
                      const quorant::Rectangle& where);
  // A Scavenger Hunt text button: label centred at `labelAt`, moved by the border while held.
  bool scavengerButton(const std::string& id, const std::string& label, int32_t x, int32_t y, int32_t width,
                       int32_t height, const std::function<void()>& onClick, const quorant::Point& labelAt,
                       double textScale, bool disabled = false);
  // One icon of the "ui" sheet into a pool, at `scale` times its size, mirrored when asked.
  static void addIcon(quorant::QuadPoolEntity& pool, const quorant::Rectangle& region, double x, double y,
                      double scale = 1, double alpha = 1, bool mirrored = false);
  // The backup's and the restore's steps (Menu_Main_backups.cpp).
  // Starts reading one world of the backup; takeBackedUpWorld puts its text in, once made.
  void backUpWorld(const WorldListEntry& world);
  void takeBackedUpWorld();
  void finishBackup();
  void restoreWorld(const std::string& id);
  void finishRestore();
  void failRestore(const std::string& why);

  // The menu song, once the settings are in; its early returns end only this step.
  void prepareMusic();
  // The depth test for the menu's own layers: off on the title page, on for the other pages.
  void depthTestLayers(bool on);
  // One jumper's frame: its counter, its reset and its picture in the air.
  void renderJumper(int32_t& time, const double& rotation, const quorant::Ref<quorant::Image>& blurImage,
                    JumperBlurs& blurs, const quorant::Ref<quorant::Entity>& entity,
                    const quorant::Ref<quorant::Scene>& jumperScene, double side, void (Menu_Main::*reset)());
  // A new text and tilt for one jumper.
  void resetJumper(const quorant::Ref<quorant::BitmapFontEntity>& text, const quorant::Ref<quorant::Scene>& jumperScene,
                   JumperBlurs& blurs, double& rotation);
};

}  // namespace varnel
