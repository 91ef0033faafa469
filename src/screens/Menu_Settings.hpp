// The settings screen: one for the whole run, in `Main::settings`, shared by the main menu and
// the pause menu. Whoever opens it makes it on the first opening, or else moves its layers to its
// own base; then sets the back action and shows page 1. The screen has no scene of its own: it
// draws into the opener's scene, every frame again, over its rounded panel.
//
// Pages (`currentFrame`): 1 options (volumes, switches, difficulty, passive mobs, quality,
// particles and the seed dispenser of the golden chicken), 2 key bindings, 3 skins.
//
// Layers, from the base the opener gives (5 over the title page, 25 over the pause screen):
// base + 4 the panel, base + 5 the widget faces, the lever and the dispenser, base + 6 the texts.
//
// The screen's parts live in files of their own:
//   src/screens/Menu_Settings.cpp          fields, construction, page switch, panel, layers
//   src/screens/Menu_Settings_options.cpp  the options page and the seed dispenser
//   src/screens/Menu_Settings_keys.cpp     the key bindings page: rows, key capture, clashes
//   src/screens/Menu_Settings_skins.cpp    the skins area: its frame, the skins menu, the skin
//                                          database list and details, page switches, actions
//   src/screens/Menu_Settings_skinviewer.cpp  the animated skin viewer, clipped quads, autocap
//   src/screens/Menu_Settings_skinfiles.cpp   skin files picked for use or upload, "Use this skin!"
//   src/screens/Menu_Settings_skinUpload.cpp  the upload wizard's pages, step bar and request
//   src/screens/Menu_Settings_skinUploadScenes.cpp  the wizard's animated preview scenes
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/GlobalSave.hpp"
#include "quorant/BitmapFontEntity.hpp"
#include "quorant/Color.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Entity.hpp"
#include "quorant/Image.hpp"
#include "quorant/Point.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/TextAlignment.hpp"

namespace quorant {
class Scene;
class ImageData;
}  // namespace quorant

namespace varnel {

class Main;
class SkinSearchManager;

class Menu_Settings {
 public:
  // Sizes of the key table.
  static constexpr size_t KEY_COUNT = GlobalSave::KEY_SPACE.size();
  // The panel: the "ui" sheet's rounded box with 6-pixel borders.
  static constexpr int32_t PANEL_LAYER = 4;
  static constexpr int32_t WIDGET_LAYER = 5;
  static constexpr int32_t TEXT_LAYER = 6;
  // The text buttons' nine-slice scale.
  static constexpr double BUTTON_BORDER_SCALE = 1.77;
  // Disabled headers.
  static constexpr uint32_t GREY = 0xFF999999;
  // The smoke puffs that come out of the dispenser with each seed.
  static constexpr int32_t SMOKE_PUFFS = 4;

  // One animation of the skin viewer: the skin image's poses it shows in turn, and the engine
  // ticks each stays (0: it does not step).
  struct SkinViewerAnimation {
    std::string_view name;
    std::span<const int32_t> frames;
    int32_t time = 0;
  };
  static constexpr size_t SKIN_VIEWER_ANIMATIONS = 8;
  // Where one viewer is in its animations; a viewer id without one starts at (0, 0).
  struct SkinViewerState {
    int32_t animation = 0;
    int32_t frame = 0;
  };
  // The skins area's pages (`skinFrame`) and the database page's states (`skinPreviewerFrame`).
  static constexpr int32_t SKINS_MENU = 1;
  static constexpr int32_t SKINS_DATABASE = 2;
  static constexpr int32_t SKINS_UPLOAD = 3;
  static constexpr int32_t DATABASE_LOADING = 1;
  static constexpr int32_t DATABASE_FAILED = 2;
  static constexpr int32_t DATABASE_LIST = 3;
  static constexpr int32_t DATABASE_DETAILS = 4;
  // The upload wizard's pages (`skinUploadFrame`): the start page, five steps, the outcome.
  static constexpr int32_t UPLOAD_START = 1;
  static constexpr int32_t UPLOAD_LAST_STEP = 6;
  static constexpr int32_t UPLOAD_DONE = 7;
  // The characters a skin name may hold, as the body of a regular-expression character class.
  static constexpr const char* SKIN_NAME_CHARACTERS = R"(a-zA-Z0-9.!_@#$&()+/\'\": )";
  // The largest skin file read: a skin file is a few kilobytes.
  static constexpr size_t MAX_SKIN_FILE_BYTES = 4u << 20;

  // Shows page 1 at once. `shell` is the application it runs in: its pointer and keys, its mode,
  // its world and its menu; without one the screen still draws but nothing reaches it.
  explicit Menu_Settings(quorant::Ref<quorant::Scene> scene = nullptr, int32_t renderLayerBase = 0,
                         Main* shell = nullptr);
  ~Menu_Settings();

  // --- fields, in declaration order ---
  quorant::Ref<quorant::Scene> scene;
  // What "Back to menu" does once the settings are saved; the opener sets it.
  std::function<void()> backCallback;
  quorant::Ref<quorant::QuadPoolEntity> blackBoxWithRadius;
  // Faces of every page's buttons, boxes, steppers and drop-downs.
  quorant::Ref<quorant::QuadPoolEntity> buttonEntity;
  // The skins area's two pools, made on its first frame: over the player's skin picture, and
  // over the search results' slot texture.
  quorant::Ref<quorant::QuadPoolEntity> mainSkinEntity;
  quorant::Ref<quorant::QuadPoolEntity> skinPreviewEntity;
  quorant::Ref<quorant::QuadPoolEntity> skinUploadProgressEntity;
  // The lever and the dispenser, from the block atlas.
  quorant::Ref<quorant::QuadPoolEntity> chickenNonsenseDispenser;
  bool leverOn = false;
  // The upload wizard's preview drawables, made on its first step.
  quorant::Ref<quorant::QuadPoolEntity> skinUploadBlocksClip;
  quorant::Ref<quorant::QuadPoolEntity> skinUploadSkinClip;
  quorant::Ref<quorant::Entity> skinUploadPig;
  // 0 until the constructor shows page 1.
  int32_t currentFrame = 0;
  std::vector<std::string> difficultyOptions{"Peaceful", "Easy", "Normal", "Hard"};
  std::map<std::string, int32_t, std::less<>> difficultyToInt{{"peaceful", 0}, {"easy", 1}, {"normal", 2}, {"hard", 3}};
  std::vector<std::string> qualityOptions{"Low", "Medium", "High"};
  std::vector<std::string> particleOptions{"None", "Some", "Lots"};
  // The key binding waiting for a key; "" for none.
  std::string bindKey;
  // Why the last key pressed for a binding was refused ("E is already used by Open inventory");
  // "" for none. Shown under the rows until a row is clicked again or the page is left.
  std::string bindRefusal;
  std::shared_ptr<SkinSearchManager> skinSearchManager;
  // The screen draws on this base + 4, 5 and 6.
  int32_t renderLayerBase = 0;
  // The key table's names and stored codes, row for row those of the settings store.
  const std::array<const char*, KEY_COUNT> keyNames;
  const std::array<int32_t, KEY_COUNT> keyValues;
  int32_t skinFrame = 1;
  int32_t walkAnimation = 0;
  int32_t walkAnimation2 = 0;
  int32_t skinUploadFrame = 1;
  // The picture picked for upload as it is, and keyed for showing; made by the first pick and
  // then overwritten in place.
  quorant::Ref<quorant::Image> skinForDatabase;
  quorant::Ref<quorant::Image> skinForDatabasePreview;
  std::string skinNameEntry;
  std::string authorEntry;
  bool skinNameCapitalization = true;
  bool authorCapitalization = true;
  bool skinUploaded = false;
  bool skinUploadFailed = false;
  // Counts the submissions: a reply to an earlier one than the last is dropped.
  int32_t skinUploadSerial = 0;
  std::string searchEntry;
  int32_t selectedNum = 0;
  int32_t skinPreviewerFrame = 1;
  // Every viewer's place in its animations, by viewer id; emptied by every page switch.
  std::map<std::string, SkinViewerState, std::less<>> viewerCache;
  static const std::span<const SkinViewerAnimation, SKIN_VIEWER_ANIMATIONS> skinViewerFrames;

  Main* shell = nullptr;

  // --- the screen ---
  // Runs the current page for one frame; another page number draws nothing.
  void run();
  // Lays the current page's panel out for the scene's size.
  void resize();
  // Another page: the hover is dropped without a sound and a waiting key binding is abandoned.
  // The page shown already changes nothing.
  void gotoAndStop(int32_t frame);
  // Moves the screen's entities to another base (an opener reusing the screen).
  void updateRenderLayerBase(int32_t base);
  // Leaves the screen: the settings saved, page 1 for the next opening, then the back action.
  void callBackCallback();

  // --- the options page (Menu_Settings_options.cpp) ---
  void runSettingsFrame();
  // The dispenser's lever switched, with the page's left anchor `b` of that frame: switched on, it
  // throws a seed to the golden chicken with four puffs of smoke while it has seeds left.
  void pullLever(int32_t b);

  // --- the key bindings page (Menu_Settings_keys.cpp) ---
  void runKeybindingsFrame();
  // One binding row at (x, y): the button showing its key, and its label unless empty.
  void keybindButton(const std::string& action, const std::string& label, int32_t x, int32_t y);
  // The key's name bound to the action; "None" when nothing (or nothing readable) is bound.
  std::string getKeyName(std::string_view action) const;
  // The name of a stored code; null for a code outside the key table.
  static const char* getKeyNameOfID(int32_t code);
  // The stored code of an engine key; NO_KEY for a key outside the key table.
  static int32_t keyCodeToInt(int32_t engineKey);

  // --- the skins area (Menu_Settings_skins.cpp) ---
  // Draws and runs one frame of the skins area (page 3).
  void runSkinsFrame();
  // Another skins page: the viewers start again; the database page starts on the best skins,
  // page 1, no search, and loads. The page shown already changes nothing.
  void gotoSkinFrame(int32_t frame);
  // Another upload page: the start page empties both names and switches capitalisation on; the
  // first wizard step makes the preview drawables once.
  void gotoSkinUploadFrame(int32_t frame);
  // A page of database results has arrived (the list) or not (the error).
  void loadSkinCallback(bool succeeded);
  // The buttons' actions.
  void skinsUploadAction();
  void useDefaultSkinAction();
  void skinsPreviousPage();
  void skinsNextPage();
  void viewSkinAction(int32_t index);
  void anonymousAction();
  void downloadSelectedSkin();
  // The database page's loading and error texts: naming the site, or saying that this copy has
  // no skin database.
  static std::string skinDatabaseLoadingText();
  static std::string skinDatabaseErrorText();

  // --- the skin viewer (Menu_Settings_skinviewer.cpp) ---
  // One animated preview this frame: its box into `buttonEntity`, the skin from the 272 x 22
  // strip at `texturePosition` of `pool`'s texture, and under it a button to the next animation.
  void drawSkinViewer(const std::string& id, quorant::QuadPoolEntity& pool, const quorant::Point& texturePosition,
                      int32_t x, int32_t y, int32_t size, bool showButton = true);
  // A quad of `rect` (relative to `area`'s corner) showing `clip`, cut to `area` with its clip
  // cut alike; mirrored left to right with `flip`.
  static void addClippedQuad(quorant::QuadPoolEntity& pool, const quorant::Rectangle& rect,
                             const quorant::Rectangle& clip, const quorant::Rectangle& area,
                             const quorant::QuadPoolEntity::AttribValues& attributes, bool flip = false);
  // A skin or author name in title case: short words lower case, known names spelled right.
  static std::string autocap(const std::string& text);

  // --- the upload wizard (Menu_Settings_skinUpload.cpp) ---
  // "Next", and on the last step "Submit!": the next page, or the upload of the picked picture.
  void skinUploadNextAction();
  // Whether the step shown lets "Next" on: the name steps want 3 characters or more, and no more
  // than the field takes (or a little more once capitalised).
  bool skinUploadStepValid() const;
  // The label beside the capitalisation switch for a name as typed.
  static std::string capitalizationLabel(const std::string& entry);
  // The name as it is measured and sent: capitalised, or only trimmed.
  static std::string submittedName(const std::string& entry, bool capitalize);
  // A submission's id from a draw in [0, 1): the low 32 bits of floor(r x 10^13), signed.
  static int32_t skinUploadId(double r);
  // The server's reply to an upload: refused ("-" and the reason) or the new skin's id.
  void skinUploadReply(const std::string& reply);
  // The upload did not complete: why in the game's words, and the library's text (or none).
  void skinUploadError(const std::string& why, const std::string& detail = "");

  // --- skin files (Menu_Settings_skinfiles.cpp) ---
  // A PNG picked to become the player's skin.
  void loadSkinForUse();
  // A PNG picked to be uploaded: the wizard's first step.
  void loadSkinForDatabase();
  // The selected database result becomes the player's skin.
  void useSelectedSkin();
  // Opens the dialog for a PNG; a skin file's picture goes to `take`, whatever else is refused
  // with its message.
  void pickSkinFile(std::function<void(const quorant::ImageData&)> take);
  // What a picked file holds: the skin picture, or null with the message saying why.
  static quorant::Ref<quorant::ImageData> readSkinFile(const std::vector<uint8_t>& bytes, std::string& message);

 private:
  // The frame's corner: X0 = W/2 - 276, Y0 = H/2 - 207 of the scene.
  double frameX() const;
  double frameY() const;
  // A text of the page on the text layer, queued in the scene.
  quorant::Ref<quorant::BitmapFontEntity> text(const std::string& id, std::string_view words, double x, double y,
                                               double scale,
                                               quorant::TextAlignment alignment = quorant::TextAlignment::LEFT,
                                               std::optional<double> aliasBleed = std::nullopt,
                                               uint32_t color = 0xFFFFFFFF);
  // A text button with its centred caption, lower while held; true while held.
  bool button(const std::string& id, const std::string& caption, int32_t x, int32_t y, int32_t width, int32_t height,
              double captionX, double captionY, double captionScale, std::optional<double> aliasBleed, double heldShift,
              const std::function<void()>& onClick, uint32_t color = 0xFFFFFFFF,
              double borderScale = BUTTON_BORDER_SCALE);
  // "Back to menu", the same on every page.
  void backToMenuButton();
  // The seed dispenser of the golden chicken, over the title page once the toy exists.
  void seedDispenser(int32_t b);
  // The waiting row takes the key pressed last, unless another binding holds it.
  void captureKey();
  // "Use for right-click" switched.
  void toggleRightClickKey();
  // The skins area's pages.
  void skinsMenuPage(double PX, double PY, double CX);
  void skinDatabasePage(double PX, double PY, double CX);
  void skinDatabaseList(double PX, double PY, double CX);
  void skinDetailsPage(double PX, double PY, double CX);
  // A page of results for the current query.
  void loadSkinPage();
  // The upload wizard: its start page, the step bar, the steps and the outcome.
  void skinUploadPage(double PX, double PY, double CX);
  void skinUploadStartPage(double PX, double PY, double CX);
  void skinUploadStepBar(double PY, double CX);
  void skinUploadNameStep(double PX, double PY, bool author);
  void skinUploadSummary(double PX, double PY, double CX);
  void skinUploadOutcome(double PX, double PY, double CX);
  void skinUploadNavigation(double PX, double PY, double CX);
  // The turning wait sign, centred on (x, y), `scale` times its 32 x 32.
  void spinner(double x, double y, double scale);
  // "Cancel" and "Back to Skins": the skins menu again.
  void leaveSkinUpload();
  // The link to the default skin: its text at (x, y), centred, a hit area 16 high from `hitY`
  // and an underline at `lineY`, both as wide as the text and centred one pixel left of it.
  void downloadDefaultLink(double x, double y, double scale, double hitY, double lineY);
  // The preview scenes of steps 1, 2 and 5 (Menu_Settings_skinUploadScenes.cpp).
  void skinUploadAnimationScene(double PY, double CX);
  void skinUploadCloseUpScene(double PY, double CX);
  void skinUploadStripScene(double PY, double CX);
};

}  // namespace varnel
