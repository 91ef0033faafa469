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
//   src/screens/Menu_Settings_skins.cpp    the skins page (for now its panel and a way back)
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/GlobalSave.hpp"
#include "quorant/BitmapFontEntity.hpp"
#include "quorant/Color.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Entity.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/TextAlignment.hpp"

namespace quorant {
class Scene;
}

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

  // One animation of the skin viewer: the skin image's columns it shows, and frames per column.
  struct SkinViewerAnimation {
    std::string name;
    std::vector<int32_t> frames;
    int32_t time = 0;
  };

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
  quorant::Ref<quorant::Entity> mainSkinEntity;
  quorant::Ref<quorant::Entity> skinPreviewEntity;
  quorant::Ref<quorant::QuadPoolEntity> skinUploadProgressEntity;
  // The lever and the dispenser, from the block atlas.
  quorant::Ref<quorant::QuadPoolEntity> chickenNonsenseDispenser;
  bool leverOn = false;
  quorant::Ref<quorant::Entity> skinUploadBlocksClip;
  quorant::Ref<quorant::Entity> skinUploadSkinClip;
  quorant::Ref<quorant::Entity> skinUploadPig;
  // 0 until the constructor shows page 1.
  int32_t currentFrame = 0;
  std::vector<std::string> difficultyOptions{"Peaceful", "Easy", "Normal", "Hard"};
  std::map<std::string, int32_t, std::less<>> difficultyToInt{{"peaceful", 0}, {"easy", 1}, {"normal", 2}, {"hard", 3}};
  std::vector<std::string> qualityOptions{"Low", "Medium", "High"};
  std::vector<std::string> particleOptions{"None", "Some", "Lots"};
  // The key binding waiting for a key; "" for none.
  std::string bindKey;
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
  quorant::Dyn skinForDatabase;
  quorant::Dyn skinForDatabasePreview;
  std::string skinNameEntry;
  std::string authorEntry;
  bool skinNameCapitalization = true;
  bool authorCapitalization = true;
  bool skinUploaded = false;
  bool skinUploadFailed = false;
  std::string searchEntry;
  int32_t selectedNum = 0;
  int32_t skinPreviewerFrame = 1;
  quorant::Dyn viewerCache = quorant::Dyn::map();
  std::vector<SkinViewerAnimation> skinViewerFrames;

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

  // --- the skins page (Menu_Settings_skins.cpp) ---
  void runSkinsFrame();
  // The skins page's sub-page; sub-page 1 also forgets the viewer's cache.
  void gotoSkinFrame(int32_t frame);

 private:
  // The frame's corner: X0 = W/2 - 276, Y0 = H/2 - 207 of the scene.
  double frameX() const;
  double frameY() const;
  // A text of the page on the text layer, queued in the scene.
  void text(const std::string& id, std::string_view words, double x, double y, double scale,
            quorant::TextAlignment alignment = quorant::TextAlignment::LEFT,
            std::optional<double> aliasBleed = std::nullopt, uint32_t color = 0xFFFFFFFF);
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
};

}  // namespace varnel
