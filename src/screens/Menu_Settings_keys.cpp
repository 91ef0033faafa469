// The key bindings page (page 2): fifteen bindings in two columns, each a button showing its key;
// a clicked button waits for the next key of the key table, which it takes unless another
// binding holds it: then the wait ends and a line under the rows says which binding holds it.
// "Use default" (which ends a wait too), the space bar and right-click boxes, "Settings" and
// "Back to menu". Changes stay in memory until "Back to menu" saves the store.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/Main.hpp"
#include "persistence/GlobalSave.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Text.hpp"
#include "screens/Menu_Settings.hpp"
#include "ui/UI.hpp"

namespace varnel {

namespace menu_settings_keys_detail {

using quorant::Dyn;

struct BindingRow {
  const char* action;
  const char* label;
  // What the refusal line calls the binding, when its label does not say it.
  const char* named = nullptr;
  const char* name() const { return named ? named : label; }
};
// The two columns, top to bottom. The second-click row has no label: the right-click box
// stands beside it.
constexpr BindingRow LEFT_COLUMN[] = {
    {"inventory", "Open inventory"},   {"dropItem", "Drop item"}, {"tasks", "Open task list"},
    {"openHelp", "Open help"},         {"commands", "Commands"},  {"gui", "Hide/show GUI"},
    {"screenshot", "Take screenshot"}, {"pick", "Pick block"},
};
constexpr BindingRow RIGHT_COLUMN[] = {
    {"left", "Move left"},
    {"right", "Move right"},
    {"up", "Jump"},
    {"down", "Sneak"},
    {"down2", "Fly downwards"},
    {"secondClick", "", "Second click"},
    {"altClick", "Alt. click action"},
};
constexpr int32_t ROW_HEIGHT = 30;
constexpr double LABEL_SCALE = 1.4;
constexpr double LABEL_BLEED = 1.5;
// The waiting button's markers change every 20 frames.
constexpr uint32_t BLINK_PERIOD = 40;
// The refusal line, centred between the last row and the buttons below.
constexpr double REFUSAL_Y = 338;
constexpr double REFUSAL_SCALE = 1.3;
constexpr uint32_t REFUSAL_COLOR = 0xFFFF8C8C;

// The name a binding goes by on the page; a binding the page does not show goes by its id.
std::string bindingName(const std::string& action) {
  for (std::span<const BindingRow> column : {std::span<const BindingRow>(LEFT_COLUMN), std::span<const BindingRow>(RIGHT_COLUMN)})
    for (const BindingRow& row : column)
      if (action == row.action) return row.name();
  return action;
}

void storeBinding(std::string_view action, int32_t code) {
  if (!GlobalSave::keyBindings.isKeyed()) GlobalSave::keyBindings = Dyn::map();
  GlobalSave::keyBindings.set(action, GlobalSave::keyBindingOf(code));
}

bool bothAmong(std::string_view a, std::string_view b, std::string_view one, std::string_view other) {
  return (a == one || a == other) && (b == one || b == other);
}

}  // namespace menu_settings_keys_detail

const char* Menu_Settings::getKeyNameOfID(int32_t code) { return GlobalSave::keyLabel(code); }

int32_t Menu_Settings::keyCodeToInt(int32_t engineKey) {
  for (const GlobalSave::KeySpaceRow& row : GlobalSave::KEY_SPACE)
    if (row.engineKey == engineKey) return row.code;
  return GlobalSave::NO_KEY;
}

// A code outside the table shows as nothing bound; binding a key replaces it.
std::string Menu_Settings::getKeyName(std::string_view action) const { return GlobalSave::boundKeyLabel(action); }

void Menu_Settings::runKeybindingsFrame() {
  using namespace menu_settings_keys_detail;
  using quorant::TextAlignment;
  const double W = scene->get_width();
  const double X0 = frameX();
  const double Y0 = frameY();

  scene->draw(blackBoxWithRadius);
  text("keybindingsText", "Key bindings", W / 2, Y0 + 46, 3, TextAlignment::CENTER);
  buttonEntity->clearPool();

  button("settingsBackToSettings", "Settings", static_cast<int32_t>(W / 2 + 68), static_cast<int32_t>(Y0 + 359), 132,
         30, W / 2 + 135, Y0 + 375, 1.7, 1.5, BUTTON_BORDER_SCALE, [this] { gotoAndStop(1); });
  button(
      "settingsReset", "Use default", static_cast<int32_t>(W / 2 - 46), static_cast<int32_t>(Y0 + 364), 92, 21, W / 2,
      Y0 + 375, 1, std::nullopt, 1,
      [this] {
        GlobalSave::resetKeyBindings();
        // The defaults are the keys now: a row still waiting would blink over one of them.
        bindKey.clear();
        bindRefusal.clear();
      },
      0xFFCC0000);
  backToMenuButton();

  captureKey();

  const auto left = static_cast<int32_t>(X0 + 72);
  const auto right = static_cast<int32_t>(X0 + 271);
  auto rowY = [&](int32_t r) { return static_cast<int32_t>(Y0 + 91 + ROW_HEIGHT * (r - 1)); };
  int32_t r = 1;
  for (const BindingRow& row : LEFT_COLUMN) keybindButton(row.action, row.label, left, rowY(r++));
  r = 1;
  for (const BindingRow& row : RIGHT_COLUMN) keybindButton(row.action, row.label, right, rowY(r++));

  // Beside the jump row.
  UI::checkbox(
      *buttonEntity, "useSpacebar", GlobalSave::spaceJump, static_cast<int32_t>(X0 + 389),
      static_cast<int32_t>(Y0 + 155), [] { GlobalSave::spaceJump = !GlobalSave::spaceJump; }, false, 90);
  text("keybindJumpSpacebarLabel", "Spacebar", X0 + 411, Y0 + 156, LABEL_SCALE, TextAlignment::LEFT, LABEL_BLEED);
  // Beside the second-click row.
  UI::checkbox(
      *buttonEntity, "useToRightClick", GlobalSave::useRightClickKey, static_cast<int32_t>(X0 + 339),
      static_cast<int32_t>(Y0 + 245), [this] { toggleRightClickKey(); }, false, 152);
  text("keybindsecondClickLabel", "Use for right-click", X0 + 361, Y0 + 246, LABEL_SCALE, TextAlignment::LEFT,
       LABEL_BLEED);

  if (!bindRefusal.empty())
    text("keybindRefusal", bindRefusal, W / 2, Y0 + REFUSAL_Y, REFUSAL_SCALE, TextAlignment::CENTER, LABEL_BLEED,
         REFUSAL_COLOR);

  buttonEntity->resetUnusedQuads();
  scene->draw(buttonEntity);
}

void Menu_Settings::keybindButton(const std::string& action, const std::string& label, int32_t x, int32_t y) {
  using namespace menu_settings_keys_detail;
  std::string caption = getKeyName(action);
  if (bindKey == action) {
    const uint32_t t = (shell ? shell->tick : 0) % BLINK_PERIOD;
    caption = t < BLINK_PERIOD / 2 ? "> " + caption + " <" : ">" + caption + "<";
  }
  const std::string id = "keybind" + action;
  button(
      id, caption, x, y, 60, 22, x + 31, y + 12, 1.3, 1.5, 1,
      [this, action] {
        bindKey = action;
        bindRefusal.clear();
      },
      0xFFFFFFFF, 1);
  if (!label.empty()) text(id + "Label", label, x + 68, y + 5, LABEL_SCALE, quorant::TextAlignment::LEFT, LABEL_BLEED);
}

void Menu_Settings::captureKey() {
  using namespace menu_settings_keys_detail;
  if (bindKey.empty() || !shell) return;
  // Of several keys held, the one pressed last; of two pressed in one frame, the lower code.
  std::optional<std::pair<int32_t, uint32_t>> pressed;
  for (const auto& [key, tick] : shell->getIsDown())
    if (!pressed || tick > pressed->second || (tick == pressed->second && key < pressed->first)) pressed = {key, tick};
  if (!pressed) return;
  const int32_t code = keyCodeToInt(pressed->first);
  // Escape, digits and the other keys outside the table: the row keeps waiting.
  if (code < 0) return;
  std::optional<std::string> holder;
  if (GlobalSave::keyBindings.isKeyed()) {
    GlobalSave::keyBindings.fields().forEach([&](const std::string& other, const quorant::Dyn& binding) {
      if (holder || other == bindKey || GlobalSave::storedKeyCode(binding) != code) return;
      // Sneaking and flying down may share a key; the two clicks too while the second is no
      // right button.
      if (bothAmong(other, bindKey, "down", "down2")) return;
      if (!GlobalSave::useRightClickKey && bothAmong(other, bindKey, "secondClick", "altClick")) return;
      holder = other;
    });
  }
  // The row stops waiting either way: a refused key says which binding holds it, and the player
  // clicks the row again to try another.
  if (holder)
    bindRefusal = quorant::cat(getKeyNameOfID(code), " is already used by ", bindingName(*holder));
  else
    storeBinding(bindKey, code);
  bindKey.clear();
}

void Menu_Settings::toggleRightClickKey() {
  using namespace menu_settings_keys_detail;
  GlobalSave::useRightClickKey = !GlobalSave::useRightClickKey;
  // The tutorial shows the second-click key: it runs again.
  GlobalSave::completedTutorial = false;
  const std::optional<int32_t> second = GlobalSave::boundKeyCode("secondClick");
  const std::optional<int32_t> alt = GlobalSave::boundKeyCode("altClick");
  if (GlobalSave::useRightClickKey) {
    // As a right button the second click has its key alone.
    if (alt == second) storeBinding("altClick", GlobalSave::NO_KEY);
  } else if (alt == GlobalSave::NO_KEY) {
    storeBinding("altClick", second.value_or(GlobalSave::NO_KEY));
  }
}

}  // namespace varnel
