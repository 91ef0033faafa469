// The party from game to game: the members with their scores and places, the start of each game
// in a world made from the server's seed, its end recorded as a leaderboard, the game's clock,
// the idle warning's text and leaving the party.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "contract/AppShell.hpp"
#include "contract/GameOptions.hpp"
#include "contract/GameShared.hpp"
#include "globalsave/GlobalSave.hpp"
#include "items/ItemView.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Audio.hpp"
#include "quorant/Random.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Sound.hpp"
#include "quorant/Text.hpp"
#include "quorant/WallClock.hpp"
#include "scavenger/Entity_Mob_Scavenger.hpp"
#include "scavenger/PartyPages.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "scavenger/ScavengerView.hpp"
#include "scavenger/Scavenger_CompleteLeaderboard.hpp"
#include "scavenger/Scavenger_Item.hpp"
#include "scavenger/Scavenger_Item_Found.hpp"
#include "scavenger/Scavenger_Member.hpp"
#include "world/World.hpp"

namespace varnel {

namespace party_games_detail {
// Results of finished games kept, newest first.
constexpr size_t KEPT_LEADERBOARDS = 10;
}  // namespace party_games_detail

// [SECTION] a game's start and end

void ScavengerManager::startNextGameWorld(const std::string& seed) {
  // With no application attached nothing happens at all: the members keep their figures and no
  // world is made.
  AppShell* app = shell;
  if (!app) return;
  app->set_frame("game");
  // A figure belongs to the world screen it was made for, which goes now.
  for (const auto& m : members) m->entity = nullptr;
  // No name and no storage: a hunt's world is never written anywhere.
  auto world = std::make_shared<World>();
  GameOptions options;
  options.generate = true;
  options.seedText = seed;
  options.cheats = quorant::Dyn(false);
  options.gamemode = 0;
  options.scavenger = true;
  app->openWorld(world, options);
  quorant::Audio::stopAll();
  app->fadeIn();
}

void ScavengerManager::runExitGame() {
  using namespace party_games_detail;
  // Only the player's own joinedGame counts here, so someone who joined and then watched still
  // gets the leaderboard, but no row of their own.
  if (userMember && userMember->joinedGame) {
    // Every player of the game who is not watching, in join order; one who is not listed goes
    // without a row, and the walk goes on past it.
    std::vector<Scavenger_CompleteLeaderboard_Entry> entries;
    for (const auto& m : members) {
      if (!m->joinedGame || m->isSpectator) continue;
      std::vector<bool> found;
      found.reserve(m->isItemFound.size());
      // Only whether each item was found is kept, so a row holds no find records.
      for (const auto& f : m->isItemFound) found.push_back(f != nullptr);
      entries.emplace_back(m->username, m->id, m->score, m->placement, std::move(found), m->mobHeadRect);
    }
    // This must wait until the rows are built, because the loop above uses the flag to leave out
    // those who sat the game out. From here everyone counts as in for the next game.
    for (const auto& m : members) m->joinedGame = true;
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.placement < b.placement; });
    std::vector<std::shared_ptr<Scavenger_Item>> copy;
    copy.reserve(items.size());
    // A secret item keeps its empty slot so that later items hold their positions. The others
    // become new objects with just id and type text, independent of the running game's list.
    for (const auto& item : items) {
      if (!item) {
        copy.push_back(nullptr);
        continue;
      }
      copy.push_back(std::make_shared<Scavenger_Item>(item->id, ItemView::text(item->extras.get(ItemExtra::TYPE))));
    }
    // Inserting at the front makes this game index 0, the one the menu is told to show below. The
    // times go in as stored, without the rejoin wait that getStartTime and getEndTime add.
    completeLeaderboards.insert(
        completeLeaderboards.begin(),
        std::make_shared<Scavenger_CompleteLeaderboard>(startTime, endTime, std::move(copy), std::move(entries)));
    if (completeLeaderboards.size() > KEPT_LEADERBOARDS) completeLeaderboards.resize(KEPT_LEADERBOARDS);
    if (PartyPages* menu = pages()) {
      menu->set_scavengerSelectedTab("leaderboard");
      menu->setLookingAtLeaderboard(0);
    }
  } else {
    for (const auto& m : members) m->joinedGame = true;
  }
  // Leavers go only after the rows are built, so one who played still appears on the leaderboard.
  std::erase_if(members, [](const auto& m) { return m->removeOnGameOver; });
  if (shell) shell->set_frame("menu");
  quorant::Audio::stopAll();
  if (shell) shell->fadeIn();
}

// [SECTION] members

void ScavengerManager::addMember(const std::shared_ptr<Scavenger_Member>& member) {
  if (!member || getMember(member->id)) return;
  if (member->id == userID) userMember = member;
  // The host id has to be set before members are added, or the host's own member lands at the back
  // like any other.
  if (member->id == host)
    members.insert(members.begin(), member);
  else
    members.push_back(member);
  // The member is already in the list by now, which is why the ranking loops in addMemberToGame
  // skip it.
  if (member->joinedGame) addMemberToGame(member);
}

void ScavengerManager::addMemberToGame(const std::shared_ptr<Scavenger_Member>& member) {
  if (!member) return;
  member->joinedGame = true;
  // The same player back after leaving during the game: the old record goes, and those behind it
  // move up a place.
  auto old = std::find_if(members.begin(), members.end(), [&](const auto& m) {
    // Matched by name, since a returning player comes as a different member; addMember turns away
    // an id already listed.
    return m != member && m->removeOnGameOver && m->username == member->username;
  });
  if (old != members.end()) {
    // The place is read before the erase, which invalidates the iterator. With places 1 to 4 and
    // the old record at 2, 3 becomes 2 and 4 becomes 3.
    const int32_t gone = (*old)->placement;
    members.erase(old);
    for (const auto& m : members)
      if (m != member && m->placement > gone) m->setPlacement(m->placement - 1, 0);
  }
  // The newcomer goes right behind the last player in the game, and those outside it shift down
  // one. With A at 1 and B at 2 playing and C at 3 waiting, the newcomer gets 3 and C moves to 4.
  // If nobody else is playing, the newcomer gets 1.
  int32_t highest = 0;
  for (const auto& m : members) {
    if (m == member) continue;
    if (!m->joinedGame)
      m->setPlacement(m->placement + 1, 1);
    else
      highest = std::max(highest, m->placement);
  }
  member->setPlacement(highest + 1, 1);
  if (shell && shell->screen()) shell->screen()->scavengerView.addScavengerMob(*member);
}

std::shared_ptr<Scavenger_Member> ScavengerManager::getHostMember() { return getMember(host); }

// Leaves joinedGame and isSpectator as they are, so who takes part has to be settled elsewhere.
void ScavengerManager::resetMemberScores() {
  int32_t place = 0;
  for (const auto& m : members) {
    m->handItem = quorant::Dyn::array();
    m->itemsFound.clear();
    m->isItemFound.clear();
    m->score = 0;
    m->setPlacement(++place, 1);
  }
}

void ScavengerManager::sortMemberScores() {
  // A copy of the pointers is sorted, so places change on the shared members while the list itself
  // keeps its order, host first.
  std::vector<std::shared_ptr<Scavenger_Member>> ranked = members;
  // Scores of 5, 8 (watching), 5 and 7 give keys 5, -1, 5 and 7, and so places 2, 4, 3 and 1.
  auto key = [](const Scavenger_Member& m) { return m.isSpectator || !m.joinedGame ? -1 : m.score; };
  std::stable_sort(ranked.begin(), ranked.end(), [&](const auto& a, const auto& b) { return key(*a) > key(*b); });
  int32_t place = 0;
  for (const auto& m : ranked) m->setPlacement(++place, 1);
}

// [SECTION] the clock

double ScavengerManager::getStartTime() { return startTime ? *startTime + timeWaitingToRejoin() : -1; }

double ScavengerManager::getEndTime() { return endTime ? *endTime + timeWaitingToRejoin() : -1; }

// Negative once the start has passed. An unset time enters as -1, so the result is hugely negative
// and reads as long past.
double ScavengerManager::getSecondsUntilStartTime() {
  return (getStartTime() - quorant::WallClock::millisSince1970()) / 1000;
}

double ScavengerManager::getSecondsUntilEndTime() {
  return (getEndTime() - quorant::WallClock::millisSince1970()) / 1000;
}

std::string ScavengerManager::afkTimerMessage() {
  const double now = quorant::WallClock::millisSince1970();
  // Rounded up, so 4200 ms left shows 5 and zero appears only when time is up. An unset or expired
  // timer also gives 0.
  const double left = std::ceil(std::max(0.0, afkTimer.value_or(now) / 1000 - now / 1000));
  const int64_t s = static_cast<int64_t>(left);
  return "Please confirm you're still playing.\n\nClosing lobby in " + std::to_string(s) + " second" +
         (s == 1 ? "" : "s") + ".";
}

// [SECTION] leaving

void ScavengerManager::leaveGame() {
  initScavengerState();
  if (shell) {
    shell->set_frame("menu");
    if (PartyPages* menu = pages()) menu->gotoScavengerFrame(ScavengerFrames::LOBBY);
  }
  // Outside the shell check, so the token is cleared even with no application attached.
  partyToken.clear();
}

// [SECTION] items and sounds

#if VARNEL_TEST_HOOKS
std::function<void(const std::string&, double)> ScavengerManager::partySoundProbe;
std::function<void(const std::string&, double, double)> ScavengerManager::partySoundSpeedProbe;
#endif

void ScavengerManager::playPartySound(const std::string& name, double share, std::optional<int32_t> copy,
                                      double speed) {
  // The cast truncates, so a draw of 0.73 gives 3.65 and picks copy 3. The draw happens even when
  // a copy is named, so each call advances the random sequence.
  const std::string key = quorant::cat(name, "_", copy.value_or(static_cast<int32_t>(quorant::Random::uniform() * 5)));
  // The sound setting is a percentage: 50 with a share of 0.4 gives 0.2.
  const double volume = GlobalSave::soundVol * share / 100;
#if VARNEL_TEST_HOOKS
  if (partySoundProbe) partySoundProbe(key, volume);
  if (partySoundSpeedProbe) partySoundSpeedProbe(key, volume, speed);
#endif
  quorant::AssetManager::getSound(key)->play(volume, 0, 0, 0, 1, true, speed);
}

std::shared_ptr<Scavenger_Item> ScavengerManager::packetItemToScavengerItem(const quorant::Dyn& record,
                                                                            std::string* error) {
  ScavengerWire::Read<ScavengerWire::ItemRecord> read = ScavengerWire::readItem(record);
  // The error text is written only on refusal and only if the caller passed a place for it; on
  // success it keeps its old content.
  if (!read.value) {
    if (error) *error = read.error;
    return nullptr;
  }
  return std::make_shared<Scavenger_Item>(*read.value);
}

}  // namespace varnel
