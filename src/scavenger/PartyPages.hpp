// The main menu's party pages as the party client drives them: the page of the Scavenger Hunt
// screen shown, the lobby's tab, the finished game's leaderboard, the display-name page's answer
// and the chat's unread count. Menu_Main is the one (`AppShell::partyPages`); the client reaches
// the menu only through this, so it need not include the screens.
#pragma once

#include <cstdint>
#include <string>

#include "scavenger/ScavengerFrames.hpp"

namespace varnel {

class PartyPages {
 public:
  PartyPages() = default;
  PartyPages(const PartyPages&) = delete;
  PartyPages& operator=(const PartyPages&) = delete;
  virtual ~PartyPages() = default;

  // Shows that page; the display-name page is set up afresh on every switch to it.
  virtual void gotoScavengerFrame(ScavengerFrames frame) = 0;
  // The lobby's tab ("info", "players", "leaderboard", "chat"); the switch's tick is noted.
  virtual const std::string& set_scavengerSelectedTab(const std::string& tab) = 0;
  // Shows the finished game's leaderboard at `index` (none outside the list), scrolled to the top.
  virtual void setLookingAtLeaderboard(int32_t index) = 0;
  // The server took the player's new display name: what waited for it runs (once per answer).
  virtual void displayNameAccepted() = 0;
  // The server refused the name: the display-name page again, with `message` when there is one.
  virtual void displayNameRefused(const char* message) = 0;
  // A chat line arrived; it counts as unread while the chat tab is not shown, outside a world.
  virtual void chatArrived(bool inWorld) = 0;
};

}  // namespace varnel
