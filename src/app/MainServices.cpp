#include "app/MainServices.hpp"

#include <memory>
#include <utility>

#include "blockdata/BlockData.hpp"
#include "persistence/GlobalSave.hpp"
#include "persistence/WorldRestore.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/NGIO.hpp"
#include "quorant/Scene.hpp"
#include "quorant/screens/SplashScreen.hpp"
#include "renderers/Textures.hpp"
#include "screens/ConfirmationDialog.hpp"
#include "screens/Menu_Main.hpp"

#if VARNEL_TEST_HOOKS
#include "platform/InputScript.hpp"
#endif

namespace varnel {

#if VARNEL_TEST_HOOKS
namespace {

// The start-up screen of a scripted run that asked to skip it (skip-start-up): each of its frames
// is run, but the frames the script lets go by (nothing due in them, nothing in flight) are
// neither drawn nor shown nor waited for. The screen sees the clock of each one, so it ends at
// the frame and time it would have ended at, and the last frame is drawn as always. An end-to-end
// run spends most of its start-up in these frames.
class SkippableStartUpScreen : public quorant::screens::BaseScreen {
 public:
  explicit SkippableStartUpScreen(std::shared_ptr<quorant::screens::BaseScreen> screen) : screen_(std::move(screen)) {}
  void loadAssets() override { screen_->loadAssets(); }
  bool initialize() override {
    const bool made = screen_->initialize();
    scene = screen_->scene;
    return made;
  }
  bool run() override {
    bool finished = screen_->run();
    while (!finished && platform::InputScript::skipFrame()) {
      // Only the last frame run is shown: what the skipped ones drew goes.
      if (scene) scene->clear();
      finished = screen_->run();
    }
    return finished;
  }

 private:
  std::shared_ptr<quorant::screens::BaseScreen> screen_;
};

}  // namespace
#endif

MainServices MainServices::standard() {
  using platform::services::DiscordRpc;
  MainServices s;
#if VARNEL_TEST_HOOKS
  s.createSplash = []() -> std::shared_ptr<quorant::screens::BaseScreen> {
    return std::make_shared<SkippableStartUpScreen>(std::make_shared<quorant::screens::SplashScreen>());
  };
#else
  s.createSplash = [] { return std::make_shared<quorant::screens::SplashScreen>(); };
#endif
  s.loadImage = [](const std::string& path, const std::string& id) {
    return quorant::AssetManager::loadImage(path, id);
  };
  s.loadSound = [](const std::string& path, const std::string& id, std::optional<quorant::AudioTag> tag,
                   int32_t count) { quorant::AssetManager::loadSound(path, id, tag, count); };
  s.createMainMenu = [](Main& app, const quorant::Ref<quorant::Scene>& scene) {
    return std::make_unique<Menu_Main>(scene, &app);
  };
  s.createConfirmationDialog = [](Main& app, const quorant::Ref<quorant::Scene>& scene) {
    return std::make_unique<ConfirmationDialog>(scene, &app);
  };
  s.loadSettings = [](const std::function<void()>& onLoaded) {
    GlobalSave::initialize([onLoaded] {
      // A restore the last run was stopped in is settled before the world list shows anything.
      WorldRestore::recover(Menu_Main::WORLDS_FOLDER);
      if (onLoaded) onLoaded();
    });
  };
  s.saveSettings = [] { GlobalSave::save(); };
  s.webSend = &quorant::Web::send;
  s.generateBlockData = &BlockData::generateBlockData;
  s.texturePackInit = &Textures::texturePackInit;
  s.discordInitialize = &DiscordRpc::initialize;
  s.discordUpdatePresence = &DiscordRpc::updatePresence;
  s.discordRunCallbacks = &DiscordRpc::runCallbacks;
  s.discordPoll = [] {
    DiscordRpc::poll();
    DiscordRpc::runCallbacks();
  };
  s.discordShutdown = &DiscordRpc::shutdown;
  s.unlockMedal = [](quorant::NGIO& connection, const std::string& medal) { connection.unlockMedal(medal); };
  return s;
}

}  // namespace varnel
