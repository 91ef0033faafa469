// The server's answers to the party requests: a display name changed ("1"), a party created
// ("2"), a member gone ("3"), a party joined ("4"), and its lines of text ("8").
//
// A reply is read whole before anything changes: one that cannot be read leaves its diagnostic
// line and nothing else.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "contract/AppShell.hpp"
#include "contract/ConfirmationDialogData.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Trace.hpp"
#include "quorant/WallClock.hpp"
#include "scavenger/PartyPages.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "scavenger/Scavenger_Member.hpp"
#include "ui/Console.hpp"
#include "ui/Language.hpp"

namespace varnel {

namespace party_replies_detail {

bool isReply(const std::string& body) { return !body.empty() && body[0] == '1'; }

// The display name page's message for each refusal of a name.
const char* nameRefusal(const std::string& code) {
  if (code == "020") return "Couldn't connect.";
  if (code == "030") return "Name is too short.";
  if (code == "031") return "Name is too long.";
  if (code == "032") return "Name contains invalid characters.";
  if (code == "033" || code == "034") return "Name is unavailable.";
  // Any other code ends here, an empty body too; the caller passes the null on to the page.
  return nullptr;
}

struct JoinRefusal {
  const char* code;
  const char* title;
  const char* body;
};
constexpr JoinRefusal JOIN_REFUSALS[] = {
    {"022", "Late to the Party", "The invite code you entered didn't match an active party. Maybe there was a typo?"},
    {"023", "Join Rejected", "Sorry, you're not able to enter this party."},
    {"024", "Full Party",
     "Sorry, this party already reached full capacity. Wait for someone to drop out, or try making a new party in "
     "the meantime."},
};

double now() { return quorant::WallClock::millisSince1970(); }

}  // namespace party_replies_detail

void ScavengerManager::packetFromServer_displayNameChanged(const std::string& body) {
  using namespace party_replies_detail;
  if (isReply(body)) {
    ScavengerWire::Read<ScavengerWire::NameReply> reply = ScavengerWire::readNameReply(body);
    if (!reply.value) {
      quorant::trace("Couldn't read new username (" + ScavengerWire::quoted(body) + "):" + reply.error);
      return;
    }
    // A reply that names no member is about the player's own name.
    const std::string who = reply.value->member.value_or(userID);
    if (std::shared_ptr<Scavenger_Member> member = getMember(who)) {
      member->username = reply.value->username;
      if (reply.value->skin) member->updateSkin(*reply.value->skin);
    }
    // The own name is kept in username as well, and is set even when getMember found nobody under
    // the id.
    if (who == userID) {
      username = reply.value->username;
      if (PartyPages* menu = pages()) menu->displayNameAccepted();
    }
    return;
  }
  if (PartyPages* menu = pages()) menu->displayNameRefused(nameRefusal(body));
}

void ScavengerManager::packetFromServer_createParty(const std::string& body) {
  using namespace party_replies_detail;
  // Cleared first, so a refusal or an unreadable reply ends the waiting just as a success does.
  creatingParty = false;
  if (!isReply(body)) {
    // Only the text after the first character is traced. An empty body needs the 0, since
    // substr(1) on it would throw.
    quorant::trace("Error creating party: " + ScavengerWire::quoted(body.substr(body.empty() ? 0 : 1)));
    return;
  }
  ScavengerWire::Read<ScavengerWire::PartyReply> reply = ScavengerWire::readPartyReply(body);
  if (!reply.value) {
    quorant::trace("Error parsing create party packet: " + reply.error);
    return;
  }
  partyToken = reply.value->token;
  host = reply.value->host;
  // The clock is not taken from this reply, and the times of an earlier party must not stay
  // behind; a heartbeat's clock event sets new ones.
  startTime.reset();
  endTime.reset();
  // Everyone of a new party is in its (first) game; the reply says nothing else of them.
  for (const ScavengerWire::MemberRecord& m : reply.value->members)
    addMember(std::make_shared<Scavenger_Member>(m.id, m.username, false, m.skin));
  isHost = true;
  if (PartyPages* menu = pages()) {
    menu->gotoScavengerFrame(ScavengerFrames::LOBBY);
    menu->set_scavengerSelectedTab("players");
  }
}

void ScavengerManager::packetFromServer_removePlayer(const std::string& body) {
  // The body is the bare id; the player's own ends in leaveGame instead of a change to the list.
  if (body == userID) {
    leaveGame();
    return;
  }
  auto at = std::find_if(members.begin(), members.end(), [&](const auto& m) { return m->id == body; });
  if (at == members.end()) return;
  // During a game the member is only marked: it stays in members, where found events still compare
  // its score and may move its placement.
  if (!shell || shell->frame == "menu")
    members.erase(at);
  else
    (*at)->removeOnGameOver = true;
}

void ScavengerManager::packetFromServer_joinParty(const std::string& body) {
  using namespace party_replies_detail;
  if (!isReply(body)) {
    // A known code opens its dialog and still reaches the trace below; an unknown one leaves only
    // the trace.
    for (const JoinRefusal& refusal : JOIN_REFUSALS)
      if (body == refusal.code)
        openDialog(std::make_shared<ConfirmationDialogData>(refusal.title, refusal.body, std::string("Okay")));
    quorant::trace("Error joining party: " + ScavengerWire::quoted(body));
    return;
  }
  // A bare "1" carries no party, so the party's data stays as it is and only the callback runs.
  if (body == "1") {
    if (joinPartyCallback) {
      // Called through a copy, because the callback may replace or clear joinPartyCallback, and a
      // std::function must not be destroyed while it runs.
      std::function<void()> callback = joinPartyCallback;
      callback();
    }
    return;
  }
  ScavengerWire::Read<ScavengerWire::PartyReply> read = ScavengerWire::readPartyReply(body);
  if (!read.value) {
    quorant::trace("Error parsing join party packet: " + read.error);
    return;
  }
  const ScavengerWire::PartyReply& reply = *read.value;
  partyToken = reply.token;
  host = reply.host;
  isSpectating = reply.spectating;
  // Both times are taken from this one reading, with fractions of a second dropped: 12.7 s since
  // the start puts startTime 12000 ms before t.
  const double t = now();
  if (reply.sinceStart)
    startTime = t - quorant::Mathz::truncateToInt(*reply.sinceStart) * 1000.0;
  else
    startTime.reset();
  if (reply.intro) secondsForIntro = quorant::Mathz::truncateToInt(*reply.intro);
  if (reply.untilEnd) {
    endTime = t + quorant::Mathz::truncateToInt(*reply.untilEnd) * 1000.0;
    // Needs start, end and intro already set. With 12 s since the start, 300 s to the end and 10 s
    // of intro, (312000 - 10000) / 1000 gives 302.
    secondsForGameplay = quorant::Mathz::truncateToInt(
        std::floor((getEndTime() - getStartTime() - secondsForIntro * 1000.0) / 1000 + 0.5));
  } else {
    endTime.reset();
  }
  for (const ScavengerWire::MemberRecord& m : reply.members) addMember(Scavenger_Member::fromPacket(m));
  isHost = false;
  // Offered only once the start has passed and more than 60 s are left: 61 opens the dialog, 60
  // doesn't. The times must be set before this is asked.
  if (getSecondsUntilStartTime() <= 0 && getSecondsUntilEndTime() > 60)
    openDialog(std::make_shared<ConfirmationDialogData>("Wanna Hop In?", joinLateConfirmationMessage(),
                                                        std::string("Let me in!"), &packetToServer_joinLate,
                                                        std::string("Close")),
               "joinLateConfirmation");
  // Comes last, so that the callback finds the party's members and times in place.
  if (joinPartyCallback) {
    std::function<void()> callback = joinPartyCallback;
    callback();
  }
}

std::string ScavengerManager::joinLateConfirmationMessage() {
  using namespace party_replies_detail;
  // Rounded up, so 59.2 s left is told as 60 and the count reaches 0 only when the time is over.
  const int32_t left = quorant::Mathz::truncateToInt(std::ceil((getEndTime() - now()) / 1000));
  return "You missed the start of the game, but you can still join if you want!\n\nThere's " +
         Language::shortCountdownString(left) + " remaining on the timer.";
}

void ScavengerManager::packetFromServer_serverChatMessage(const std::string& body) { Console::newLine(body); }

}  // namespace varnel
