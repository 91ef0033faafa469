// The options page (page 1): "Options", the buttons to the skins and the key bindings and back,
// ten settings in two columns, and over the title page, once the golden chicken exists, the seed
// dispenser with its lever.
//
// Every change goes into the settings store (or the open world) at once; the store reaches its
// file when the screen is left with "Back to menu". Actions run inside the widget calls, so a
// page switch still lets the rest of this frame draw.
#include <cmath>
#include <string>

#include "contract/AppShell.hpp"
#include "contract/GameShared.hpp"
#include "globalsave/GlobalSave.hpp"
#include "particles/Particle_SS_Smoke2.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Audio.hpp"
#include "quorant/Geom.hpp"
#include "quorant/Random.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Sound.hpp"
#include "renderers/Textures.hpp"
#include "screens/ChickenNonsense.hpp"
#include "screens/Menu_Main.hpp"
#include "screens/Menu_Settings.hpp"
#include "ui/UI.hpp"
#include "world/GameRules.hpp"
#include "world/World.hpp"

namespace varnel {

namespace menu_settings_options_detail {

constexpr int32_t STEPPER_WIDTH = 35;
constexpr int32_t DROPDOWN_WIDTH = 75;
constexpr double VOLUME_STEP = 5;
constexpr double HEADER_SCALE = 1.7;
constexpr double HEADER_BLEED = 1.5;
constexpr int32_t ROW_HEIGHT = 30;
// The lever and the dispenser are 32-pixel blocks; the click area covers the dispenser and the
// lever's right half.
constexpr int32_t BLOCK_SIZE = 32;
constexpr int32_t LEVER_AREA_WIDTH = 48;
// The lever picture turned a quarter, so that it stands beside the dispenser's face.
const std::vector<double> LEVER_UVS = {1, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 1};
const std::vector<double> DISPENSER_UVS(quorant::Geom::flippedQuadUVs.begin(), quorant::Geom::flippedQuadUVs.end());

}  // namespace menu_settings_options_detail

void Menu_Settings::runSettingsFrame() {
  using namespace menu_settings_options_detail;
  using quorant::TextAlignment;
  const double W = scene->get_width();
  const double H = scene->get_height();
  const double Y0 = frameY();
  const auto b = static_cast<int32_t>(W * 0.5 - 276 + 57);
  const auto c = static_cast<int32_t>(H * 0.5 - 207 + 174 + 14);

  scene->draw(blackBoxWithRadius);
  // The open list first, so that it wins the pointer over the widgets under it.
  UI::drawDropdown();
  text("settingsText", "Options", W / 2, Y0 + 52, 3, TextAlignment::CENTER);
  buttonEntity->clearPool();

  if (shell && shell->frame == "menu" && shell->mainMenu && shell->mainMenu->chickenNonsense) seedDispenser(b);

  button("settingsChangeSkin", "Character skin", static_cast<int32_t>(W / 2 - 199), static_cast<int32_t>(Y0 + 105), 184,
         36, W / 2 - 107, Y0 + 123, 2, 0, 1, [this] {
           gotoAndStop(3);
           gotoSkinFrame(1);
         });
  button("settingsChangeControls", "Controls", static_cast<int32_t>(W / 2 + 15), static_cast<int32_t>(Y0 + 105), 184,
         36, W / 2 + 107, Y0 + 123, 2, 0, 1, [this] { gotoAndStop(2); });
  backToMenuButton();

  // The world's own settings only while a world runs that lets them change.
  GameShared* game = shell && shell->frame == "game" ? shell->screen().get() : nullptr;
  World* world = game ? game->world.get() : nullptr;
  const bool worldControls = world && !world->hardcore && !game->isScavenger;

  auto header = [&](const char* id, const char* words, int32_t column, int32_t row, bool enabled = true) {
    text(id, words, b + (column == 1 ? 118 : 318), c + ROW_HEIGHT * (row - 1), HEADER_SCALE, TextAlignment::RIGHT,
         HEADER_BLEED, enabled ? 0xFFFFFFFF : GREY);
  };
  const int32_t left = b + 124;
  const int32_t right = b + 324;

  header("settingsHeaderSFX", "SFX volume", 1, 1);
  UI::numericStepper(*buttonEntity, "settingsSFX", GlobalSave::soundVol, left, c - 3, STEPPER_WIDTH, 0, 100,
                     VOLUME_STEP, [](double v) { GlobalSave::soundVol = static_cast<int32_t>(v); });
  header("settingsHeaderVolume", "Music volume", 1, 2);
  UI::numericStepper(*buttonEntity, "musicSFX", GlobalSave::songVol, left, c + 27, STEPPER_WIDTH, 0, 100, VOLUME_STEP,
                     [](double v) {
                       GlobalSave::songVol = static_cast<int32_t>(v);
                       // The playing song follows at once.
                       quorant::Audio::set_musicVolume(GlobalSave::songVol / 100.0);
                     });
  header("settingsHeaderFocus", "Focus pause", 1, 3);
  UI::checkbox(*buttonEntity, "focusPause", GlobalSave::focusPause, left, c + 61,
               [] { GlobalSave::focusPause = !GlobalSave::focusPause; });
  header("settingsHeaderArmor", "Show armor", 1, 4);
  UI::checkbox(*buttonEntity, "showArmor", GlobalSave::showArmor, left, c + 91,
               [] { GlobalSave::showArmor = !GlobalSave::showArmor; });
  header("settingsHeaderHUD", "Show HUD", 1, 5);
  UI::checkbox(*buttonEntity, "showHUD", !GlobalSave::hideGUI, left, c + 121,
               [] { GlobalSave::hideGUI = !GlobalSave::hideGUI; });

  header("settingsHeaderTouch", "Touch controls", 2, 1);
  // The tutorial shows the controls in use: it runs again for the other kind.
  UI::checkbox(*buttonEntity, "touchControls", GlobalSave::touchControls, right, c + 1, [] {
    GlobalSave::completedTutorial = false;
    GlobalSave::touchControls = !GlobalSave::touchControls;
  });

  header("settingsHeaderDifficulty", "Difficulty", 2, 2, worldControls);
  int32_t difficulty = 2;
  if (world) {
    if (world->hardcore) {
      difficulty = 3;
    } else {
      auto it = difficultyToInt.find(world->difficulty);
      difficulty = it == difficultyToInt.end() ? 0 : it->second;
    }
  }
  UI::dropdown(
      *buttonEntity, "difficulty", difficultyOptions, difficulty, right, c + 27, DROPDOWN_WIDTH,
      [this](int32_t, const std::string& option) {
        // The list calls back in a later frame: the world is looked up then, not kept.
        GameShared* g = shell && shell->frame == "game" ? shell->screen().get() : nullptr;
        if (!g || !g->world) return;
        std::string lower = option;
        for (char& ch : lower)
          if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
        g->world->difficulty = lower;
      },
      !worldControls);

  header("settingsHeaderPassiveMobs", "Passive mobs", 2, 3, worldControls);
  // Asking stores the rule's default in a world without it.
  const bool passive = !worldControls || game->getGameRule(game_rules::PASSIVE_MOBS).asBool();
  UI::checkbox(
      *buttonEntity, "passiveMobs", passive, right, c + 61,
      [game, world] {
        const bool on = game->getGameRule(game_rules::PASSIVE_MOBS).asBool();
        world->gameRules.set(game_rules::PASSIVE_MOBS, quorant::Dyn(!on));
      },
      !worldControls);

  header("settingsHeaderQuality", "Quality", 2, 4);
  UI::dropdown(*buttonEntity, "quality", qualityOptions, GlobalSave::qual - 1, right, c + 87, DROPDOWN_WIDTH,
               [](int32_t index, const std::string&) { GlobalSave::set_qual(index + 1); });
  header("settingsHeaderParticles", "Particles", 2, 5);
  UI::dropdown(*buttonEntity, "particles", particleOptions, GlobalSave::particles - 1, right, c + 117, DROPDOWN_WIDTH,
               [](int32_t index, const std::string&) { GlobalSave::particles = index + 1; });

  buttonEntity->resetUnusedQuads();
  scene->draw(buttonEntity);
}

void Menu_Settings::seedDispenser(int32_t b) {
  using namespace menu_settings_options_detail;
  quorant::QuadPoolEntity& pool = *chickenNonsenseDispenser;
  // The atlas may have been built after the screen was made.
  if (Textures::blockTextures && pool.texture != Textures::blockTextures) pool.set_texture(Textures::blockTextures);
  pool.clearPool();
  const auto y = static_cast<int32_t>(scene->get_height() * 0.5 - 207 + 38);
  UI::buttonBehavior(
      "settingsDispenseSeeds", false, b, y, LEVER_AREA_WIDTH, BLOCK_SIZE, [this, b] { pullLever(b); }, false);
  auto block = [&](const quorant::Rectangle& clip, double x, const std::vector<double>& uvs) {
    pool.addQuad(quorant::Vector3(x, y, 0), quorant::Point(clip.x, clip.y),
                 quorant::Point(clip.get_width(), clip.get_height()), true, quorant::Point(BLOCK_SIZE, BLOCK_SIZE),
                 nullptr, &uvs);
  };
  block(Textures::getTexture("lever", leverOn ? "on" : "off"), b - 16, LEVER_UVS);
  block(Textures::getTexture("dispenser"), b + 16, DISPENSER_UVS);
  pool.resetUnusedQuads();
  scene->draw(chickenNonsenseDispenser);
}

void Menu_Settings::pullLever(int32_t b) {
  leverOn = !leverOn;
  if (!shell) return;
  AppShell& app = *shell;
  ChickenNonsense* toy = app.mainMenu ? app.mainMenu->chickenNonsense.get() : nullptr;
  if (leverOn && toy && toy->seedsToDispense > 0) {
    const double mouth = scene->get_height() * 0.5 - 207 + 53;
    const double r1 = quorant::Random::uniform();
    const double r2 = quorant::Random::uniform();
    toy->seeds.push_back({quorant::Point(3 + 20 * r2, 0), r1, quorant::Point(b + 48, mouth)});
    for (int32_t i = 0; i < SMOKE_PUFFS; ++i) {
      const double s1 = quorant::Random::uniform();
      const double s2 = quorant::Random::uniform();
      quorant::makeRef<Particle_SS_Smoke2>(b + 48, mouth, app, 6 + 3 * s2, 2 * s1 - 1);
    }
    toy->seedsToDispense -= 1;
  }
  if (app.MUTED) return;
  // The lever's own two clicks, the one for switching on first.
  if (std::shared_ptr<quorant::Sound> s = quorant::AssetManager::getSound(leverOn ? "off_0" : "on_0"))
    s->play(GlobalSave::soundVol / 100.0);
}

}  // namespace varnel
