// The members of `Main` that talk to the online services.
#include "app/Main.hpp"

#include <string>
#include <utility>
#include <vector>

#include "quorant/Web.hpp"
#include "scavenger/ScavengerManager.hpp"

namespace varnel {

// The start-up call to the game web service comes with the online services; until then start-up
// sends nothing here.
void Main::preRun() {}

// The menu's part of the news reply: the news line and its address, the jumping texts, and a
// pending party invitation. The newest version, its notes and a message come with the online
// services.
void Main::handleNewsResponse(const std::string& reply) {
  quorant::Dyn values = quorant::Web::parseVariables(reply);
  if (!mainMenu) return;
  mainMenu->setNews(values.get("news").asString(), values.get("newsURL").asString());
  if (values.has("jumpText")) {
    // Empty pieces stay: an empty value is one empty text, shown as "!".
    std::vector<std::string> texts;
    const std::string& all = values.get("jumpText").asString();
    size_t from = 0;
    for (size_t comma = all.find(','); comma != std::string::npos; comma = all.find(',', from)) {
      texts.push_back(all.substr(from, comma - from));
      from = comma + 1;
    }
    texts.push_back(all.substr(from));
    mainMenu->setJumpTexts(std::move(texts));
  }
  if (!ScavengerManager::partyDeeplink.empty()) {
    mainMenu->gotoAndStop(8);
    mainMenu->scavengerTokenEntry = ScavengerManager::partyDeeplink;
    mainMenu->scavengerSubmitJoinParty();
  }
}

// The presence of an open world (its game mode and progress) comes with the online services;
// until then only a given start time is kept, as the main menu's presence keeps it.
void Main::discordUseWorld(GameShared&, std::optional<int32_t> timestamp) {
  if (timestamp && *timestamp != -1) discordCurrentTimestamp = *timestamp;
}

}  // namespace varnel
