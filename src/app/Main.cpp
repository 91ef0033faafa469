/*
 * Builds the application object before a window exists, loads its pictures and sounds in two
 * steps, and then runs one screen a frame, chosen by the string `frame`. The constructor publishes
 * the object through three static pointers, which the destructor takes back. Subsystems are
 * reached through the callables in `mainServices`; each is tested before its call, so an empty one
 * simply drops its step. `set_frame` changes the mode and `loop` acts on it, making the credits
 * and respawn screens when they are first needed. A frame ends with one step of the fade, unless
 * texture images are still loading, when `loop` returns early.
 */
#include "app/Main.hpp"

#include <algorithm>
#include <array>
#include <ctime>
#include <string_view>
#include <utility>

#include "app/AppInfo.hpp"
#include "app/Game.hpp"
#include "app/SoundTable.hpp"
#include "online/ServiceAddresses.hpp"
#include "particles/Particle_Base.hpp"
#include "persistence/GlobalSave.hpp"
#include "platform/System.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Clock.hpp"
#include "quorant/Color.hpp"
#include "quorant/Geom.hpp"
#include "quorant/Image.hpp"
#include "quorant/InputField.hpp"
#include "quorant/LocalStorage.hpp"
#include "quorant/Scene.hpp"
#include "quorant/StaticReset.hpp"
#include "quorant/Text.hpp"
#include "quorant/Trace.hpp"
#include "quorant/shader/BasicColor.hpp"
#include "renderers/Textures.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "shader/BlockShader.hpp"
#include "ui/Fonts.hpp"
#include "ui/UI.hpp"

namespace varnel {

using quorant::Dyn;
using quorant::Ref;

const char* const Main::VERSION = AppInfo::VERSION;
const char* const Main::VERSION_VISUAL = AppInfo::VERSION;
Main* Main::Instance = nullptr;
VARNEL_RESET_STATICS([] { Main::Instance = nullptr; });

// The ids are also what `drawnOnly` compares, so renaming one here means renaming it in
// DRAW_ONLY_IMAGES too. The size in the type has to follow the rows: a row too many does not
// compile, while a row too few would leave an entry with a null id and path.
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
    {Fonts::VOLTER_ID, Fonts::VOLTER_PATH, false},
    {Fonts::BASIS33_ID, Fonts::BASIS33_PATH, false},
}};

namespace {

// The path is the key and the name the value, so several files can share one sound name.
Dyn soundTableOf(SoundTable::Table table) {
  Dyn map = Dyn::map();
  for (const SoundTable::Row& row : SoundTable::rowsOf(table)) map.set(row.path, Dyn(row.name));
  return map;
}

int32_t secondsSince1970() { return static_cast<int32_t>(std::time(nullptr)); }

// Large pictures that are only ever drawn: their decoded pixels leave memory once the texture
// holds them.
constexpr std::array<std::string_view, 5> DRAW_ONLY_IMAGES = {"nether_bg", "ender_bg", "stars", "main_menu_bg",
                                                              "diamond_burst"};

// The comparison is by characters, not by pointer, so the `const char*` ids of LOADED_IMAGES match
// their entries in the list.
bool drawnOnly(std::string_view id) {
  return std::find(DRAW_ONLY_IMAGES.begin(), DRAW_ONLY_IMAGES.end(), id) != DRAW_ONLY_IMAGES.end();
}

}  // namespace

Main::Main() : Main(MainServices::standard()) {}

Main::Main(MainServices services)
    : preloadMusic(soundTableOf(SoundTable::Table::PRELOAD_MUSIC)),
      preloadSounds(soundTableOf(SoundTable::Table::PRELOAD_SOUNDS)),
      remainingMusic(soundTableOf(SoundTable::Table::REMAINING_MUSIC)),
      remainingSounds(soundTableOf(SoundTable::Table::REMAINING_SOUNDS)),
      mainServices(std::move(services)) {
  // The three pointers are set before the splash is made, so code it runs can already find the
  // application. `API` is made last and is still null until then.
  Instance = this;
  UI::host = this;
  ScavengerManager::shell = this;
  // With no folder for the player's files at all, paths stay relative rather than under "/".
  std::string storage = platform::System::storageDirectory(AppInfo::FILE);
  quorant::LocalStorage::setDirectory(storage.empty() ? std::nullopt : std::optional<std::string>(storage));
  installSceneServices();
  quorant::AssetManager::installCounters(Quorant::services);
  if (mainServices.createSplash) splash = mainServices.createSplash();
  // The session reply, when there is one, needs nothing from the game.
  API = std::make_unique<quorant::NGIO>(ServiceAddresses::newgroundsAppId(), ServiceAddresses::newgroundsKey(),
                                        [](quorant::NGIO&) {});
}

// Discord is shut down first, while the members still exist, because the ready handler given to it
// captures `this`. Each pointer is cleared only if it still names this object: if a second Main
// had been constructed since, the pointers would be its own and must survive this destructor.
Main::~Main() {
  if (mainServices.discordShutdown) mainServices.discordShutdown();
  if (Instance == this) Instance = nullptr;
  if (UI::host == this) UI::host = nullptr;
  if (ScavengerManager::shell == this) ScavengerManager::shell = nullptr;
}

platform::WindowAttributes Main::windowAttributes() {
  platform::WindowAttributes a;
  a.title = AppInfo::TITLE;
  a.width = AppInfo::WIDTH;
  a.height = AppInfo::HEIGHT;
  a.frameRate = AppInfo::FPS;
  a.resizable = true;
  a.background = AppInfo::BACKGROUND;
  a.colorBits = 8;
  a.depthBits = 24;
  a.stencilBits = 8;
  a.samples = 0;
  a.vsync = false;
  return a;
}

// --- start-up ---

void Main::loadAssets() {
  if (mainServices.loadImage) {
    for (const ImageAsset& image : LOADED_IMAGES) {
      Ref<quorant::Image> loaded = mainServices.loadImage(image.path, image.id);
      // A loader may give back null for a picture. It is then passed over and the rest still load.
      if (image.smoothing && loaded) loaded->smoothing = true;
      if (loaded && drawnOnly(image.id)) loaded->keepStore = false;
    }
  }
  // Sounds carry no tag, music carries MUSIC. Game::exit relies on the difference: it stops all
  // music by the tag, but the rain and underwater sounds by name.
  loadSoundTable(preloadSounds, std::nullopt);
  loadSoundTable(preloadMusic, quorant::AudioTag::MUSIC);
}

// The order matters. The scene is set up before the menu and the dialog are built on it, and the
// menu exists before the settings are read, because `settingsLoaded` may turn its version dialog
// to another frame; with no menu yet, that page would be skipped while the new version was stamped
// all the same.
void Main::initialize() {
  scene->setup2D(AppInfo::WIDTH, AppInfo::HEIGHT, quorant::Color(SCENE_BACKGROUND));
  set_fps(AppInfo::FPS);
  viewportScale = 0;
  if (mainServices.createMainMenu) mainMenu = mainServices.createMainMenu(*this, scene);
  if (mainServices.createConfirmationDialog) confirmationDialog = mainServices.createConfirmationDialog(*this, scene);
  if (mainServices.loadSettings) mainServices.loadSettings([this] { settingsLoaded(); });
  getNews();
  if (mainServices.generateBlockData) mainServices.generateBlockData();
  if (mainServices.texturePackInit) mainServices.texturePackInit();
  loadSoundTable(remainingSounds, std::nullopt);
  loadSoundTable(remainingMusic, quorant::AudioTag::MUSIC);
  if (platform::Window* w = get_window()) w->addMaximizeListener([this] { onMaximize(); });
  if (mainServices.discordInitialize) {
    platform::services::DiscordRpc::Handlers handlers;
    handlers.ready = [this] { discordReady(); };
    handlers.disconnected = [](int32_t, const std::string& message) { quorant::trace(message); };
    handlers.errored = [](int32_t, const std::string& message) { quorant::trace(message); };
    mainServices.discordInitialize(ServiceAddresses::discordAppId(), std::move(handlers));
    // Said once, as the last step of start-up: without an id there is nobody to show it to.
    if (!ServiceAddresses::isConfigured(ServiceAddresses::Service::DISCORD_PRESENCE))
      quorant::trace("Discord presence is off: no application id");
  }
  // No timestamp is passed, so the start time stays 0 until `discordReady` supplies one.
  discordUseMain();
  // Taken as the last step, since `reportStartup` counts the time in the start-up screen from
  // here.
  initializedAt_ = quorant::Clock::millis();
}

// The same DrawWarmUp object goes on in `loop`, a slice a frame in the menu and the remainder
// before a world's first frame, so work left over at the deadline is picked up there.
bool Main::warmDraws(int64_t untilMicros) { return drawWarmUp_.step(untilMicros); }

// Each key is a path below SoundTable::ROOT and each value the name the sound is registered under.
// All files of one table get the same tag.
void Main::loadSoundTable(const Dyn& table, std::optional<quorant::AudioTag> tag) {
  if (!mainServices.loadSound) return;
  table.fields().forEach([&](const std::string& path, const Dyn& name) {
    mainServices.loadSound(quorant::cat(SoundTable::ROOT, path), name.asString(), tag, SoundTable::COPIES);
  });
}

// Three cases: a stored version equal to VERSION writes nothing; an empty one is only stamped; any
// other moves the version dialog from frame 1 to 2 and is then stamped. A dialog already on
// another frame is left alone. The stamp has to follow the comparison, which would otherwise see
// the new version.
void Main::settingsLoaded() {
  if (GlobalSave::version == VERSION) return;
  // Settings that were never stamped are a first run: no what's-new page for it. A missing
  // version is a run of an older game.
  if (GlobalSave::version != "" && mainMenu && mainMenu->versionDialogFrame == 1) mainMenu->versionDialogFrame = 2;
  GlobalSave::version = VERSION;
  // A stamp that cannot be written loses the player nothing: the save says so and start-up goes on.
  if (mainServices.saveSettings) mainServices.saveSettings();
}

// Acts only if the window is still maximised when the listener runs. Both window states are
// cleared before full screen is requested, and `fullscreenCache` remembers that the full screen
// came from here.
void Main::onMaximize() {
  platform::Window* w = get_window();
  if (!w || !w->get_maximized() || keyDown(ESCAPE_KEY) != 0) return;
  w->set_minimized(false);
  w->set_maximized(false);
  w->set_fullscreen(true);
  fullscreenCache = true;
}

// The party is sent only when there is a deep link, so the script never receives an empty one from
// here.
void Main::getNews() {
  Dyn variables = Dyn::map({{"version", Dyn(VERSION)}});
  if (!ScavengerManager::partyDeeplink.empty()) variables.set("party", Dyn(ScavengerManager::partyDeeplink));
  // No site: no request, and like every failure of it, nothing to see.
  if (!ServiceAddresses::isConfigured(ServiceAddresses::Service::SITE) || !mainServices.webSend) return;
  mainServices.webSend(
      ServiceAddresses::siteUrl() + "/1/scripts/currentVersion", false, variables,
      [this](const std::string& reply) { handleNewsResponse(reply); }, nullptr);
}

// This handler runs from the last step of `discordUseMain`, which is thereby entered a second
// time. The outer call has already sent its presence, so the one sent here, with the start time,
// is the later of the two and stands.
void Main::discordReady() { discordUseMain(secondsSince1970()); }

// None and -1 both keep the stored start time. `set_frame` passes none, so coming back to the menu
// does not restart the time shown.
void Main::discordUseMain(std::optional<int32_t> timestamp) {
  if (timestamp && *timestamp != -1) discordCurrentTimestamp = *timestamp;
  platform::services::DiscordRpc::Presence presence;
  presence.state = "";
  presence.details = "Main menuing";
  presence.largeImageKey = "varnel";
  presence.startTimestamp = discordCurrentTimestamp;
  presence.largeImageText = ServiceAddresses::siteHost();
  if (mainServices.discordUpdatePresence) mainServices.discordUpdatePresence(presence);
  // The handlers of the presence (ready, disconnected, error) run only here.
  if (mainServices.discordRunCallbacks) mainServices.discordRunCallbacks();
}

// --- modes ---

std::shared_ptr<GameShared> Main::screen() const { return game; }

// The screen must be owned by a shared_ptr, because Game queues its journeys with
// `shared_from_this`. The new one is fully built before the old one is let go, and the old one
// lives on while anything else holds it. The mode is not changed here: `loop` runs the screen only
// once `frame` is "game".
std::shared_ptr<GameShared> Main::openWorld(std::shared_ptr<World> world, const GameOptions& options) {
  game = std::make_shared<Game>(std::move(world), scene, options, this);
  return game;
}

// Setting the current mode again does nothing, so a credits screen that asks for "credits" while
// it runs is not destroyed under itself. `frame` is assigned before `resize`, which uses it to
// pick the screen.
std::string Main::set_frame(const std::string& mode) {
  if (mode == frame) return mode;
  frame = mode;
  // Every visit to the ending shows it from the start: the next frame makes a fresh screen.
  if (mode == "credits") credits.reset();
  if (mode == "menu") {
    discordUseMain();
  } else if (mainMenu) {
    mainMenu->mouseAnimation = 0;
  }
  resize();
  // No text field keeps the keys in the new mode. The field is told too: one that still thought
  // itself focused would ignore the click that should focus it again.
  if (quorant::InputField::focus) quorant::InputField::focus->set_focused(false);
  return mode;
}

// Only the screen on show is laid out. The others catch up when `set_frame` switches to them, and
// a screen not made yet is skipped.
void Main::resize() {
  if (frame == "menu") {
    if (mainMenu) mainMenu->resize();
  } else if (frame == "game") {
    if (game) game->resize();
  } else if (frame == "respawn") {
    if (respawn) respawn->resize();
  } else if (frame == "credits") {
    if (credits) credits->resize();
  }
}

void Main::loop() {
  reportStartup();
  // Discord's connection is served every frame, whatever the frame shows.
  if (mainServices.discordPoll) mainServices.discordPoll();
  scene->fillRect(std::nullopt, quorant::Color(BACKDROP_COLOR));
  // Nothing below runs while images load: no screen, no particles and no fade step, so a fade
  // stands still and its callback waits.
  if (Textures::state == TextureLoadingState::LOADING_IMAGES) {
    Textures::texturePackCheckImages();
    return;
  }
  // The branch is chosen once, so a screen that changes the mode while it runs still finishes this
  // branch, and the new mode's screen first runs in the next frame. The dialog's
  // `prepareInteraction` comes before the screen's `run` in each mode; its own `run` comes before
  // the menu but after the other screens.
  if (frame == "menu") {
    volumeAndClose();
    if (mainMenu) mainMenu->prepare();
    if (confirmationDialog) {
      confirmationDialog->prepareInteraction();
      confirmationDialog->run();
    }
    if (mainMenu) mainMenu->run();
    // Past the title page a world is near: its draws are made a slice a frame.
    if (mainMenu && mainMenu->currentFrame != 1)
      drawWarmUp_.stepWorld(quorant::Clock::monotonicMicros() + DrawWarmUp::MENU_SLICE_MICROS);
  } else if (frame == "game") {
    // What the menu pages left undrawn is drawn before the world's first frame (a no-op after).
    drawWarmUp_.warmWorld();
    if (confirmationDialog) confirmationDialog->prepareInteraction();
    if (game) game->run();
    if (confirmationDialog) confirmationDialog->run();
  } else if (frame == "credits") {
    if (confirmationDialog) confirmationDialog->prepareInteraction();
    if (!credits) credits = std::make_unique<Menu_EnderCredits>(scene, this);
    credits->run(tick);
    if (confirmationDialog) confirmationDialog->run();
  } else if (frame == "respawn") {
    if (confirmationDialog) confirmationDialog->prepareInteraction();
    // Made once and kept for later deaths, unlike the credits, which `set_frame` drops on every
    // visit.
    if (!respawn) respawn = std::make_unique<Menu_Respawn>(scene, this);
    respawn->run();
    if (confirmationDialog) confirmationDialog->run();
  }
  // Drawn after the screen has run, so particles it added this frame are included. The pass fills
  // the quads first, and those it left unused are reset before the draw, or old particles would
  // linger.
  if (screenspaceParticleEntity) {
    screenspaceParticlePass.run(particles);
    screenspaceParticleEntity->resetUnusedQuads();
    scene->draw(screenspaceParticleEntity);
  }
  runFadeOut();
}

// --- fades ---

void Main::fadeOut(double duration, std::function<void()> callback) {
  fadeDuration = duration;
  fadingOut = true;
  fadeCallback = std::move(callback);
  setupFadeEntity();
}

// On a scene that is already clear there is nothing to step, so the callback runs at the next
// `runFadeOut`.
void Main::fadeIn(double duration, std::function<void()> callback) {
  fadeDuration = duration;
  fadingOut = false;
  fadeCallback = std::move(callback);
  setupFadeEntity();
}

void Main::setupFadeEntity() {
  if (fadeEntity) return;
  fadeEntity = quorant::makeRef<quorant::Entity>(std::vector<std::string>{}, quorant::Geom::createQuad(),
                                                 quorant::shader::BasicColor::getShader());
  fadeEntity->isTransparent = true;
  fadeEntity->layer = FADE_LAYER;
}

// The step counts frames, not measured time: at 60 frames a second and a duration of 0.5 it is
// 1/30, so about 30 frames, and a slower frame rate stretches the fade. A duration of 0 makes the
// step infinite, and the clamping ends the fade in one frame. The callback waits for the frame
// after the last step, so a fade-out shows one fully black frame before the mode changes.
void Main::runFadeOut() {
  double step = (1.0 / get_fps()) / fadeDuration;
  if (fadingOut && fadeOpacity < 1) {
    fadeOpacity = std::min(1.0, fadeOpacity + step);
  } else if (!fadingOut && fadeOpacity > 0) {
    fadeOpacity = std::max(0.0, fadeOpacity - step);
  } else if (fadeCallback) {
    // Taken first: the callback may start the next fade with a callback of its own.
    std::function<void()> callback = std::move(fadeCallback);
    // A moved-from std::function may still hold something, so it is emptied explicitly; otherwise
    // the callback could run again next frame.
    fadeCallback = nullptr;
    callback();
  }
  // Tested after the callback, so when a fade-out's callback starts a fade-in the overlay is still
  // drawn at full opacity in this frame and the change stays hidden.
  if (fadeOpacity > 0) drawFadeOverlay();
}

void Main::drawFadeOverlay() {
  setupFadeEntity();
  // Black at the fade's opacity, premultiplied as the transparent pass blends it; set as the
  // exact fraction rather than through a colour's whole-number alpha.
  fadeEntity->setUniform("color", {0.0, 0.0, 0.0, std::clamp(fadeOpacity, 0.0, 1.0)});
  // The transform accumulates, so it is reset each time. The half-unit shift comes before the
  // scale and grows with it: on a scene 800 wide, a quad from -0.5 to 0.5 becomes 0 to 1 and then
  // 0 to 800.
  fadeEntity->transform.reset();
  fadeEntity->transform.translate(0.5, 0.5);
  fadeEntity->transform.scale(scene->get_width(), scene->get_height());
  scene->draw(fadeEntity);
}

// --- screen-space particles, medals ---

Ref<quorant::QuadPoolEntity> Main::getScreenspaceParticleEntity() {
  // Until the first call there is no pool, and `loop` skips the particle pass altogether. The pool
  // is built with the block textures as they are at that call.
  if (!screenspaceParticleEntity) {
    // Every vertex starts untinted (colour 1) and with nothing added (offset 0).
    quorant::QuadPoolEntity::AttribValues perVertex{{"color", std::vector<double>(24, 1.0)},
                                                    {"colorOffset", std::vector<double>(24, 0.0)}};
    screenspaceParticleEntity = quorant::makeRef<quorant::QuadPoolEntity>(
        Textures::blockTextures, std::nullopt, shader::BlockShader::getShader(shader::BlendMode::NORMAL),
        std::move(perVertex));
    screenspaceParticleEntity->isTransparent = true;
    screenspaceParticleEntity->layer = SCREENSPACE_PARTICLE_LAYER;
  }
  return screenspaceParticleEntity;
}

// The medal is marked before it is sent, and also when there is no connection to send it to, so a
// failed unlock is not tried again in this run.
void Main::unlockNewgroundsMedal(const std::string& medal) {
  auto it = ngMedalsUnlocked.find(medal);
  if (it != ngMedalsUnlocked.end() && it->second) return;
  ngMedalsUnlocked[medal] = true;
  if (API && mainServices.unlockMedal) mainServices.unlockMedal(*API, medal);
}

void Main::reportStartup() {
  if (startupReported_) return;
  startupReported_ = true;
  // For example, with `initialize` finished at 900 and the first frame at 1400, the start-up
  // screen is given 500 ms. Without a splash, or if `initialize` never finished (-1), it is given
  // 0.
  int64_t now = quorant::Clock::millis();
  // The start-up screen runs between the end of initialize and the first running frame.
  int64_t inScreen = splash && initializedAt_ >= 0 ? now - initializedAt_ : 0;
  quorant::trace(quorant::cat("Varnel ", VERSION, " running after ", now, " ms (", inScreen,
                              " ms of them in the start-up screen)"));
  // Start-up's decoding is over: what it freed need not stay with the process.
  platform::System::returnFreedMemory();
}

}  // namespace varnel
