// How `Main` reaches the subsystems and services that its start-up and its modes call: each
// member is one call of a neighbour. `standard()` fills every member with the real one; tests
// replace members with recorders to see what start-up calls, and in which order.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/DiscordRpc.hpp"
#include "quorant/AudioTag.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Web.hpp"

namespace quorant {
class Image;
class NGIO;
class Scene;
namespace screens {
class BaseScreen;
}
}  // namespace quorant

namespace varnel {

class ConfirmationDialog;
class Main;
class Menu_Main;

struct MainServices {
  // The start-up screen the engine shows after `initialize`; null for none.
  std::function<std::shared_ptr<quorant::screens::BaseScreen>()> createSplash;

  // Asset cache: starts loading an embedded image under an id and returns it (null while the
  // cache is not there).
  std::function<quorant::Ref<quorant::Image>(const std::string& path, const std::string& id)> loadImage;
  // Asset cache: `count` copies of an embedded sound, named id + "_0" to id + "_<count - 1>",
  // sharing one decoded buffer; no tag means the effects channel.
  std::function<void(const std::string& path, const std::string& id, std::optional<quorant::AudioTag> tag,
                     int32_t count)>
      loadSound;

  // Screens, made for the application that runs them.
  std::function<std::unique_ptr<Menu_Main>(Main& app, const quorant::Ref<quorant::Scene>& scene)> createMainMenu;
  std::function<std::unique_ptr<ConfirmationDialog>(Main& app, const quorant::Ref<quorant::Scene>& scene)>
      createConfirmationDialog;

  // Settings store: opens and reads the settings, then calls `onLoaded`; and writes them.
  std::function<void(const std::function<void()>& onLoaded)> loadSettings;
  std::function<void()> saveSettings;

  // Web requests (blocking until the reply or the failure).
  std::function<void(const std::string& url, bool post, const quorant::Dyn& variables, quorant::Web::DataHandler onData,
                     quorant::Web::ErrorHandler onError)>
      webSend;

  // The block table and the block texture atlas.
  std::function<void()> generateBlockData;
  std::function<void()> texturePackInit;

  // Discord rich presence.
  std::function<void(const std::string& applicationId, platform::services::DiscordRpc::Handlers handlers)>
      discordInitialize;
  std::function<void(const platform::services::DiscordRpc::Presence& presence)> discordUpdatePresence;
  std::function<void()> discordRunCallbacks;
  // Once a frame: the connection's reading and writing, then the handlers of what it brought.
  std::function<void()> discordPoll;
  // When the application goes.
  std::function<void()> discordShutdown;

  // Newgrounds: hands a medal to the connection.
  std::function<void(quorant::NGIO& connection, const std::string& medal)> unlockMedal;

  static MainServices standard();
};

}  // namespace varnel
