// The key bindings of the settings store: the key space, the defaults and the lookup.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "globalsave/GlobalSave.hpp"
#include "quorant/Helpers.hpp"

namespace varnel {

using quorant::Dyn;

namespace {

// Engine key codes are the window layer's (SDL 2) key codes: printable keys are their
// characters, the others 0x40000000 plus their scancode. Only the left shift and control keys
// are mapped.
constexpr int32_t SPECIAL = 0x40000000;
// The function keys' scancodes come in two separate runs: F1 to F12 are 0x3A to 0x45, and F13
// starts again at 0x68. So engineF(12) adds 0x45 and engineF(13) adds 0x68; one formula for both
// would give F13 the wrong key.
constexpr int32_t engineF(int n) { return n <= 12 ? SPECIAL + 0x39 + n : SPECIAL + 0x68 + (n - 13); }

// The defaults, in the order they are built; two pairs share a key.
constexpr std::pair<const char*, int32_t> DEFAULT_BINDINGS[] = {
    {"inventory", 69}, {"screenshot", 113}, {"dropItem", 81},    {"commands", 84}, {"openHelp", 72},
    {"tasks", 82},     {"left", 65},        {"right", 68},       {"up", 87},       {"down", 83},
    {"down2", 83},     {"gui", 112},        {"secondClick", 16}, {"altClick", 16}, {"pick", 67},
};
static_assert(std::size(DEFAULT_BINDINGS) == 15);

// Labels are looked up rather than written out beside the codes: "inventory" with 69 becomes
// {"id": 69, "name": "E"}. A code used here therefore needs a row in KEY_SPACE.
Dyn buildDefaults() {
  Dyn m = Dyn::map();
  for (const auto& [action, code] : DEFAULT_BINDINGS) m.set(action, GlobalSave::keyBindingOf(code));
  return m;
}

Dyn buildIntToKey() {
  Dyn m = Dyn::intMap();
  // The "None" row goes in too, with null as its value, so finding a code in this map does not yet
  // mean that it has an engine key.
  for (const GlobalSave::KeySpaceRow& row : GlobalSave::KEY_SPACE)
    m.set(row.code, row.engineKey ? Dyn(*row.engineKey) : Dyn());
  return m;
}

}  // namespace

// clang-format off
const std::array<GlobalSave::KeySpaceRow, 56> GlobalSave::KEY_SPACE = {{
    {NO_KEY, "None", std::nullopt},
    {65, "A", 97}, {66, "B", 98}, {67, "C", 99}, {68, "D", 100}, {69, "E", 101}, {70, "F", 102},
    {71, "G", 103}, {72, "H", 104}, {73, "I", 105}, {74, "J", 106}, {75, "K", 107}, {76, "L", 108},
    {77, "M", 109}, {78, "N", 110}, {79, "O", 111}, {80, "P", 112}, {81, "Q", 113}, {82, "R", 114},
    {83, "S", 115}, {84, "T", 116}, {85, "U", 117}, {86, "V", 118}, {87, "W", 119}, {88, "X", 120},
    {89, "Y", 121}, {90, "Z", 122},
    {32, "Space", 32},
    {16, "Shift", SPECIAL + 0xE1},
    {37, "Left", SPECIAL + 0x50},
    {39, "Right", SPECIAL + 0x4F},
    {38, "Up", SPECIAL + 0x52},
    {40, "Down", SPECIAL + 0x51},
    {13, "Enter", 13},
    {17, "Ctrl", SPECIAL + 0xE0},
    {9, "Tab", 9},
    {191, "/", 47}, {220, "\\", 92}, {187, "=", 61}, {188, ",", 44}, {190, ".", 46}, {189, "-", 45},
    {112, "F1", engineF(1)}, {113, "F2", engineF(2)}, {114, "F3", engineF(3)}, {115, "F4", engineF(4)},
    {116, "F5", engineF(5)}, {117, "F6", engineF(6)}, {118, "F7", engineF(7)}, {119, "F8", engineF(8)},
    {120, "F9", engineF(9)},
    // F10 cannot be bound.
    {122, "F11", engineF(11)}, {123, "F12", engineF(12)},
    {124, "F13", engineF(13)}, {125, "F14", engineF(14)}, {126, "F15", engineF(15)},
}};
// clang-format on

const Dyn GlobalSave::intToKey = buildIntToKey();
// Statics of one file are initialised from top to bottom, so KEY_SPACE has to stay above the two
// maps built from it.
const Dyn GlobalSave::defaultKeyBindings = buildDefaults();

const char* GlobalSave::keyLabel(int32_t code) {
  for (const KeySpaceRow& row : KEY_SPACE)
    if (row.code == code) return row.label;
  // 121, for instance, ends here, as F10 has no row; NO_KEY does have one and gives "None".
  return nullptr;
}

Dyn GlobalSave::keyBindingOf(int32_t code) { return Dyn::map({{BINDING_ID, code}, {BINDING_NAME, keyLabel(code)}}); }

std::optional<int32_t> GlobalSave::storedKeyCode(const Dyn& binding) {
  if (!binding.isKeyed()) return std::nullopt;
  const Dyn id = binding.get(BINDING_ID);
  // The comparison turns away fractions and numbers too large for 32 bits: 65.5 can equal no
  // int32_t, so it gives none instead of passing for 65.
  if (!id.isNumber() || id.asFloat() != static_cast<double>(id.asInt())) return std::nullopt;
  return id.asInt();
}

std::optional<int32_t> GlobalSave::boundKeyCode(std::string_view action) {
  if (!keyBindings.isKeyed() || !keyBindings.has(action)) return std::nullopt;
  return storedKeyCode(keyBindings.get(action));
}

std::string GlobalSave::boundKeyLabel(std::string_view action) {
  const std::optional<int32_t> code = boundKeyCode(action);
  // An unbound action and a code without a row both end as null here and share the "None" below.
  const char* label = code ? keyLabel(*code) : nullptr;
  return label ? label : "None";
}

std::optional<int32_t> GlobalSave::getKeyBinding(std::string_view action) {
  if (!keyBindings.has(action)) return std::nullopt;
  int32_t code = keyBindings.get(action).get("id").asInt();
  // Tested before the get, so that a code outside the key space is told apart from one that is
  // there. For "left" at its default, 65 is found and gives 97.
  if (!intToKey.intMap_().has(code)) return std::nullopt;
  Dyn key = intToKey.get(code);
  // Reached by NO_KEY, whose entry exists but holds null.
  if (key.isNull()) return std::nullopt;
  return key.asInt();
}

Dyn GlobalSave::copyDefaultKeyBindings() {
  Dyn m = Dyn::map();
  // Deep copies, so that changing a binding never reaches the defaults.
  defaultKeyBindings.fields().forEach(
      [&](const std::string& action, const Dyn& b) { m.set(action, quorant::Helpers::clone(b)); });
  return m;
}

// `initialize` calls this before the file is read, so the defaults stand when `load` returns
// early. The two switches repeat their start values from the settings table; a different value
// here would override that table at each start-up without readable settings.
void GlobalSave::resetKeyBindings() {
  keyBindings = copyDefaultKeyBindings();
  useRightClickKey = false;
  spaceJump = true;
}

}  // namespace varnel
