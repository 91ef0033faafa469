// A `Main` whose neighbours are recorders: every call that start-up and the modes make of the
// asset cache, the screens, the settings, the web, the block table, the atlas, Discord and
// Newgrounds is written down in order. The settings keep to a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Main.hpp"
#include "online/ServiceAddresses.hpp"
#include "platform/MainThread.hpp"
#include "platform/services/DiscordRpc.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Image.hpp"
#include "quorant/InputField.hpp"
#include "quorant/LocalStorage.hpp"
#include "quorant/Renderer.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Text.hpp"
#include "renderers/Textures.hpp"
#include "src/globalsave/SettingsFixture.hpp"

namespace varnel_test {

// The real neighbours without the start-up screen: its fixed animation of several seconds would
// only delay the frames these tests look at, and it has tests of its own.
inline varnel::MainServices servicesWithoutSplash() {
  varnel::MainServices s = varnel::MainServices::standard();
  s.createSplash = nullptr;
  return s;
}

class MainFixture : public SettingsFixture {
 protected:
  struct SoundLoad {
    std::string path;
    std::string id;
    std::optional<quorant::AudioTag> tag;
    int32_t count;
  };
  struct ImageLoad {
    std::string path;
    std::string id;
    quorant::Ref<quorant::Image> image;
  };
  struct NewsRequest {
    std::string url;
    bool post;
    quorant::Dyn variables;
    bool hasDataHandler;
    bool hasErrorHandler;
  };

  void SetUp() override {
    SettingsFixture::SetUp();
    resetShell();
  }
  void TearDown() override {
    app.reset();
    resetShell();
    SettingsFixture::TearDown();
  }
  static void resetShell() {
    varnel::Textures::reset();
    quorant::InputField::focus = nullptr;
    platform::services::DiscordRpc::reset();
    varnel::ServiceAddresses::setTestSiteUrl("");
    // What the do-nothing GL left in the renderer's cached state must not reach a real context.
    quorant::Renderer::reset();
    quorant::AssetManager::reset();
  }

  // Every member records what it was asked; the settings store is the real one.
  varnel::MainServices recording() {
    varnel::MainServices s = servicesWithoutSplash();
    s.loadImage = [this](const std::string& path, const std::string& id) {
      images.push_back({path, id, quorant::makeRef<quorant::Image>()});
      return images.back().image;
    };
    s.loadSound = [this](const std::string& path, const std::string& id, std::optional<quorant::AudioTag> tag,
                         int32_t count) {
      sounds.push_back({path, id, tag, count});
      std::string table = tag == quorant::AudioTag::MUSIC ? "music" : "sound";
      if (calls.empty() || calls.back() != table) calls.push_back(table);
    };
    s.createMainMenu = [this](varnel::Main& shell, const quorant::Ref<quorant::Scene>& scene) {
      calls.push_back(quorant::cat("mainMenu on ", scene->get_width(), "x", scene->get_height(), " at ", app->get_fps(),
                                   " fps, viewport scale ", app->viewportScale));
      return std::make_unique<varnel::Menu_Main>(scene, &shell);
    };
    s.createConfirmationDialog = [this](varnel::Main& shell, const quorant::Ref<quorant::Scene>& scene) {
      calls.push_back("confirmationDialog");
      return std::make_unique<varnel::ConfirmationDialog>(scene, &shell);
    };
    s.loadSettings = [this](const std::function<void()>& onLoaded) {
      calls.push_back("loadSettings");
      varnel::GlobalSave::initialize(onLoaded);
    };
    s.saveSettings = [this] {
      calls.push_back("saveSettings");
      varnel::GlobalSave::save();
    };
    s.webSend = [this](const std::string& url, bool post, const quorant::Dyn& variables,
                       quorant::Web::DataHandler onData, quorant::Web::ErrorHandler onError) {
      calls.push_back("news");
      news.push_back({url, post, variables, onData != nullptr, onError != nullptr});
    };
    s.generateBlockData = [this] { calls.push_back("blockData"); };
    s.texturePackInit = [this] {
      calls.push_back("atlas");
      varnel::Textures::texturePackInit();
      // The sheets arrive before the next frame, so the frame after start-up builds the atlas.
      quorant::AssetManager::waitForDecodes();
      platform::MainThread::runPosted();
    };
    s.discordInitialize = [this](const std::string&, platform::services::DiscordRpc::Handlers handlers) {
      calls.push_back("discordInitialize");
      discordHandlers = std::move(handlers);
    };
    s.discordUpdatePresence = [this](const platform::services::DiscordRpc::Presence& p) {
      calls.push_back("presence");
      presences.push_back(p);
    };
    s.discordRunCallbacks = [this] { calls.push_back("discordCallbacks"); };
    s.unlockMedal = [this](quorant::NGIO&, const std::string& medal) { medals.push_back(medal); };
    return s;
  }

  // A Main on the recorders, its settings in the test's folder (its constructor points the
  // storage at the player's folder).
  varnel::Main& makeMain() {
    app = std::make_unique<varnel::Main>(recording());
    quorant::LocalStorage::setDirectory(dir.string());
    return *app;
  }

  std::unique_ptr<varnel::Main> app;
  std::vector<std::string> calls;
  std::vector<SoundLoad> sounds;
  std::vector<ImageLoad> images;
  std::vector<NewsRequest> news;
  std::vector<platform::services::DiscordRpc::Presence> presences;
  std::vector<std::string> medals;
  platform::services::DiscordRpc::Handlers discordHandlers;
};

}  // namespace varnel_test
