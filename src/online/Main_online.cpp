// The members of `Main` that talk to the online services.
#include "app/Main.hpp"

namespace varnel {

// The start-up call to the game web service comes with the online services; until then start-up
// sends nothing here.
void Main::preRun() {}

// Reading the news reply (the newest version, its notes, a message, the menu's news and jump
// texts, a pending party code) comes with the online services and the menus; until then the
// reply is left unread.
void Main::handleNewsResponse(const std::string&) {}

// The presence of an open world (its game mode and progress) comes with the online services;
// until then only a given start time is kept, as the main menu's presence keeps it.
void Main::discordUseWorld(Game&, std::optional<int32_t> timestamp) {
  if (timestamp && *timestamp != -1) discordCurrentTimestamp = *timestamp;
}

}  // namespace varnel
