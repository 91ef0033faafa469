#include "app/MainServices.hpp"

#include "blockdata/BlockData.hpp"
#include "persistence/GlobalSave.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/NGIO.hpp"
#include "quorant/Scene.hpp"
#include "quorant/screens/SplashScreen.hpp"
#include "renderers/Textures.hpp"
#include "screens/ConfirmationDialog.hpp"
#include "screens/Menu_Main.hpp"

namespace varnel {

MainServices MainServices::standard() {
  using platform::services::DiscordRpc;
  MainServices s;
  s.createSplash = [] { return std::make_shared<quorant::screens::SplashScreen>(); };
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
  s.loadSettings = [](const std::function<void()>& onLoaded) { GlobalSave::initialize(onLoaded); };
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
