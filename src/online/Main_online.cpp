// The members of `Main` that talk to the online services: the start-up call, the news reply
// and the presence of an open world.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/Game.hpp"
#include "app/Main.hpp"
#include "online/ServiceAddresses.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Text.hpp"
#include "quorant/WallClock.hpp"
#include "quorant/Web.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "scavenger/Scavenger_Member.hpp"
#include "ui/Language.hpp"
#include "world/World.hpp"

namespace varnel {

namespace main_online_detail {

// The keys of the news reply.
constexpr const char* NEWS = "news";
constexpr const char* NEWS_URL = "newsURL";
constexpr const char* JUMP_TEXT = "jumpText";
constexpr const char* NEWEST_VERSION = "ver";
constexpr const char* NEWEST_VERSION_HAS = "has";
constexpr const char* IS_MESSAGE = "isMessage";
constexpr const char* SERVER_WARNING = "she";

// The version dialogs the news reply opens.
constexpr int32_t UPDATE_DIALOG = 3;
constexpr int32_t MESSAGE_DIALOG = 4;

// Splits at every ","; empty pieces stay (an empty value is one empty text).
std::vector<std::string> splitAtCommas(const std::string& all) {
  std::vector<std::string> texts;
  size_t from = 0;
  for (size_t comma = all.find(','); comma != std::string::npos; comma = all.find(',', from)) {
    texts.push_back(all.substr(from, comma - from));
    from = comma + 1;
  }
  texts.push_back(all.substr(from));
  return texts;
}

}  // namespace main_online_detail

// Tells the game web API that a copy started. Nothing waits for or reads the answer, and a
// failure is as silent as success; without an address or a game id nothing is sent.
void Main::preRun() {
  if (!ServiceAddresses::isConfigured(ServiceAddresses::Service::GAME_API) || !mainServices.webSend) return;
  quorant::Dyn variables = quorant::Dyn::map({{"op", quorant::Dyn("connect")},
                                              {"id", quorant::Dyn(ServiceAddresses::gameApiId())},
                                              {"version", quorant::Dyn(VERSION)},
                                              {"url", quorant::Dyn("")}});
  mainServices.webSend(ServiceAddresses::gameApiUrl() + "/assets/script/gameAPI", true, variables, nullptr, nullptr);
}

void Main::handleNewsResponse(const std::string& reply) {
  using namespace main_online_detail;
  const quorant::Dyn values = quorant::Web::parseVariables(reply);
  auto valueOf = [&](const char* key) { return values.has(key) ? values.get(key).asString() : std::string(); };
  if (mainMenu) {
    mainMenu->setNews(valueOf(NEWS), valueOf(NEWS_URL));
    if (values.has(JUMP_TEXT)) mainMenu->setJumpTexts(splitAtCommas(valueOf(JUMP_TEXT)));
  }
  newestVersion = valueOf(NEWEST_VERSION);
  newestVersionHas = valueOf(NEWEST_VERSION_HAS);
  isMessage = valueOf(IS_MESSAGE) == "true";
  if (values.has(SERVER_WARNING)) ScavengerManager::serverWarning = valueOf(SERVER_WARNING);
  // Only a text to show opens a dialog; it replaces a what's-new page opened a moment earlier.
  if (mainMenu && !newestVersionHas.empty()) {
    if (isMessage)
      mainMenu->versionDialogFrame = MESSAGE_DIALOG;
    else if (World::versionToNumber(VERSION) < World::versionToNumber(newestVersion))
      mainMenu->versionDialogFrame = UPDATE_DIALOG;
  }
  if (mainMenu && !ScavengerManager::partyDeeplink.empty()) {
    mainMenu->gotoAndStop(8);
    mainMenu->scavengerTokenEntry = ScavengerManager::partyDeeplink;
    mainMenu->scavengerSubmitJoinParty();
  }
}

namespace main_online_detail {

// The whole seconds left in the hunt, rounded up; none left (or no end yet) is 0.
int32_t huntSecondsLeft() {
  const double left = (ScavengerManager::getEndTime() - quorant::WallClock::millisSince1970()) / 1000;
  return quorant::Mathz::truncateToInt(std::ceil(std::max(0.0, left)));
}

}  // namespace main_online_detail

void Main::discordUseWorld(GameShared& game, std::optional<int32_t> timestamp) {
  using namespace main_online_detail;
  if (timestamp && *timestamp != -1) discordCurrentTimestamp = *timestamp;
  // A screen without a world (one tried on its own) has nothing to show.
  if (!game.world) return;
  const World& world = *game.world;
  platform::services::DiscordRpc::Presence presence;
  switch (world.gamemode) {
    case 0:
      if (game.isScavenger) {
        const std::shared_ptr<Scavenger_Member>& me = ScavengerManager::userMember;
        const size_t found = me ? me->itemsFound.size() : 0;
        const int32_t points = me ? me->score : 0;
        presence.details = "Scavenger hunt";
        presence.state = quorant::cat(found, " items found | ", points, " points | ",
                                      Language::shortCountdownString(huntSecondsLeft()), " remaining");
      } else {
        int32_t unlocked = 0;
        for (size_t i = 0; i < world.achieve.size(); ++i) {
          const quorant::Dyn entry = world.achieve.get(static_cast<int32_t>(i));
          if (entry.isNumber() && entry.asFloat() == 1) ++unlocked;
        }
        presence.details = world.hardcore ? "Hardcore mode" : "Survival mode";
        presence.state = quorant::cat(unlocked, " of ", Game::achievements.size(), " achievements");
      }
      break;
    case 1:
      presence.details = "Creative mode";
      break;
    case 2:
      presence.details = "Adventure mode";
      break;
    case 3:
      presence.details = "Spectator mode";
      presence.state = "(Probably birdwatching!)";
      break;
    default:
      presence.details = "In game";
      break;
  }
  presence.startTimestamp = discordCurrentTimestamp;
  presence.largeImageKey = "varnel";
  presence.largeImageText = ServiceAddresses::siteHost();
  if (mainServices.discordUpdatePresence) mainServices.discordUpdatePresence(presence);
  if (mainServices.discordRunCallbacks) mainServices.discordRunCallbacks();
}

}  // namespace varnel
