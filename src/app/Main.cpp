#include "app/Main.hpp"

#include "app/AppInfo.hpp"
#include "persistence/GlobalSave.hpp"
#include "platform/System.hpp"
#include "quorant/LocalStorage.hpp"

namespace varnel {

Main* Main::Instance = nullptr;

const std::array<Main::ImageAsset, 45> Main::LOADED_IMAGES = {{
    {"blocks", "assets/images/world/blocks.png", false},
    {"background_trees", "assets/images/backgrounds/background_trees.png", false},
    {"nether_bg", "assets/images/backgrounds/nether_bg.png", false},
    {"ender_bg", "assets/images/backgrounds/ender_bg.png", false},
    {"sun_and_moon", "assets/images/world/sun_and_moon.png", false},
    {"stars", "assets/images/world/stars.png", false},
    {"quibbet", "assets/images/world/quibbet.png", false},
    {"end_portal", "assets/images/world/end_portal.png", false},
    {"mobs", "assets/images/world/mobs.png", false},
    {"pumpkin_overlay", "assets/images/world/pumpkin_overlay.png", false},
    {"flameball", "assets/images/world/flameball.png", false},
    {"raything", "assets/images/world/raything.png", false},
    {"ehc", "assets/images/world/ehc.png", false},
    {"teleporter", "assets/images/world/teleporter.png", false},
    {"main_menu_bg", "assets/images/backgrounds/main_menu_bg.png", false},
    {"title_logo", "assets/images/branding/title_logo.png", true},
    {"orvath_title", "assets/images/branding/orvath_title.png", true},
    {"ui", "assets/images/ui/ui.png", false},
    {"things_to_other_places", "assets/images/ui/things_to_other_places.png", true},
    {"spinning_diamond", "assets/images/ui/spinning_diamond.png", true},
    {"diamond_burst", "assets/images/ui/diamond_burst.png", false},
    {"reticle", "assets/images/ui/reticle.png", false},
    {"hotbar", "assets/images/ui/hotbar.png", false},
    {"inventory", "assets/images/ui/inventory.png", false},
    {"inventory_armor", "assets/images/ui/inventory_armor.png", false},
    {"inventory_crafting", "assets/images/ui/inventory_crafting.png", false},
    {"inventory_craftingtable", "assets/images/ui/inventory_craftingtable.png", false},
    {"inventory_furnace", "assets/images/ui/inventory_furnace.png", false},
    {"inventory_chest", "assets/images/ui/inventory_chest.png", false},
    {"inventory_creative", "assets/images/ui/inventory_creative.png", false},
    {"inventory_single", "assets/images/ui/inventory_single.png", false},
    {"inventory_enchanting", "assets/images/ui/inventory_enchanting.png", false},
    {"inventory_enchantment_button", "assets/images/ui/inventory_enchantment_button.png", false},
    {"inventory_brewing", "assets/images/ui/inventory_brewing.png", false},
    {"inventory_anvil", "assets/images/ui/inventory_anvil.png", false},
    {"trash_bin", "assets/images/ui/trash_bin.png", false},
    {"sign", "assets/images/ui/sign.png", false},
    {"achievements", "assets/images/ui/achievements.png", false},
    {"effects", "assets/images/ui/effects.png", false},
    {"boss_bar", "assets/images/ui/boss_bar.png", false},
    {"stone_brick_blur", "assets/images/ui/stone_brick_blur.png", false},
    {"pick_crack", "assets/images/ui/pick_crack.png", false},
    {"skin_upload_progress", "assets/images/ui/skin_upload_progress.png", false},
    {"font_volter", "assets/fonts/volter.png", false},
    {"font_basis33", "assets/fonts/basis33.png", false},
}};

Main::Main() {
  Instance = this;
  quorant::LocalStorage::setDirectory(platform::System::storageDirectory(AppInfo::TITLE));
  installSceneServices();
}

Main::~Main() {
  if (Instance == this) Instance = nullptr;
}

platform::WindowAttributes Main::windowAttributes() {
  platform::WindowAttributes a;
  a.title = AppInfo::TITLE;
  a.width = AppInfo::WIDTH;
  a.height = AppInfo::HEIGHT;
  a.frameRate = AppInfo::FPS;
  a.resizable = true;
  return a;
}

void Main::initialize() {
  set_fps(AppInfo::FPS);
  mainMenu = std::make_unique<Menu_Main>();
  GlobalSave::initialize([this] { settingsLoaded(); });
}

void Main::settingsLoaded() {
  if (GlobalSave::version == AppInfo::VERSION) return;
  // Settings that were never stamped are a first run: no what's-new page for it. A missing
  // version is a run of an older game.
  if (GlobalSave::version != "" && mainMenu->versionDialogFrame == 1) mainMenu->versionDialogFrame = 2;
  GlobalSave::version = AppInfo::VERSION;
  GlobalSave::save();
}

// Nothing to draw yet: the engine's window scene clears the window every frame.
void Main::loop() {}

}  // namespace varnel
