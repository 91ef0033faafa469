// The server's replies to the party requests, as scripted messages: a display name ("1"), a party
// created ("2"), a member gone ("3"), a party joined ("4") with its clock and the late-join offer,
// and a line of server text ("8").
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "scavenger/ScavengerManager.hpp"
#include "scavenger/Scavenger_Member.hpp"
#include "src/scavenger/PartyFixture.hpp"
#include "support/TraceCapture.hpp"

namespace {

using varnel::ScavengerFrames;
using varnel::ScavengerManager;

// Hands scripted server texts to the client with say() and checks what they do to the party, the
// menu, the dialog and the trace. The part before the first ";" selects the kind of message. For
// the replies "1", "2" and "4" the next character is 1 for success, followed by JSON where there
// is any, or 0 for a refusal, followed by its reason; "3" carries a bare member id and "8" plain
// text. The party's state is static in ScavengerManager and lasts from one message to the next, so
// the order of the say() calls inside a test matters.
class PartyReplies : public varnel_test::PartyFixture {};

TEST_F(PartyReplies, ANameReplyRenamesItsMemberOrThePlayer) {
  auto me = join("me", "Old");
  auto other = join("m2", "Bo");
  int callbacks = 0;
  menu().scavengerDisplayNameCallback = [&] { ++callbacks; };
  // Without an "m" the reply is about the player: the member in the list, the manager's own
  // username and the callback all have to follow.
  say("1;1{\"u\":\"Ana\"}");
  EXPECT_EQ(me->username, "Ana");
  EXPECT_EQ(ScavengerManager::username, "Ana");
  EXPECT_EQ(callbacks, 1);
  EXPECT_TRUE(menu().scavengerDisplayNameCallback) << "kept for the next reply";

  // Another member: only its name, and its skin when the reply has one.
  const auto before = other->skin->getPixels();
  say("1;1{\"m\":\"m2\",\"u\":\"Bob\"}");
  EXPECT_EQ(other->username, "Bob");
  EXPECT_EQ(ScavengerManager::username, "Ana");
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(other->skin->getPixels(), before);
  // An "A" in Base64 is six zero bits, so 31916 of them decode to 23937 zero bytes, enough for the
  // 272 x 22 x 4 = 23936 of a skin.
  say("1;1{\"m\":\"m2\",\"u\":\"Bob\",\"s\":\"" + std::string(31916, 'A') + "\"}");
  EXPECT_EQ(other->skin->getPixel32(3, 3), 0u) << "the all-zero skin";

  say("1;1{\"u\":");
  // The traced text is what follows "1;", so the success digit still stands in front of the broken
  // JSON.
  EXPECT_TRUE(varnel_test::traced("Couldn't read new username (1{\"u\":):"));
  EXPECT_EQ(me->username, "Ana");
}

TEST_F(PartyReplies, ARefusedNameOpensTheNamePageWithItsMessage) {
  struct Case {
    const char* code;
    const char* message;  // afterwards
  };
  // The order of the rows matters: 099 must come after 030, whose message it is expected to leave
  // standing.
  const Case cases[] = {{"033", "Name is unavailable."},
                        {"034", "Name is unavailable."},
                        {"030", "Name is too short."},
                        {"099", "Name is too short."}};  // an unknown code keeps the last message
  for (const Case& c : cases) {
    // Set back each time, so that every code has to open the name page itself.
    menu().scavengerFrame = ScavengerFrames::LOBBY;
    say(std::string("1;") + c.code);
    EXPECT_EQ(menu().scavengerFrame, ScavengerFrames::DISPLAY_NAME_CHANGE) << c.code;
    EXPECT_EQ(menu().scavengerNameErrorMessage, c.message) << c.code;
  }
}

TEST_F(PartyReplies, ACreatedPartyMakesThePlayerItsHostInTheLobby) {
  // Both values are set beforehand so that the reply is seen to clear them; a start time left from
  // an earlier party would otherwise stay on the new one.
  ScavengerManager::creatingParty = true;
  ScavengerManager::startTime = 5;
  say("2;1{\"t\":\"K3Q9ZZA\",\"h\":\"me\",\"m\":[]}");
  EXPECT_FALSE(ScavengerManager::creatingParty);
  EXPECT_EQ(ScavengerManager::partyToken, "K3Q9ZZA");
  EXPECT_EQ(ScavengerManager::host, "me");
  EXPECT_FALSE(ScavengerManager::startTime);
  // The player is host because "h" equals its own id "me"; the reply has no separate flag for it.
  EXPECT_TRUE(ScavengerManager::isHost);
  EXPECT_EQ(menu().scavengerFrame, ScavengerFrames::LOBBY);
  EXPECT_EQ(menu().scavengerSelectedTab, "players");

  reconnect();
  ScavengerManager::host = "";
  // The records arrive as m2, h1, me. The host moves to the front and the others keep their order,
  // which gives h1, m2, me.
  say("2;1{\"t\":\"T\",\"h\":\"h1\",\"m\":[{\"id\":\"m2\",\"n\":\"Bo\",\"s\":\"\"},{\"id\":\"h1\",\"n\":\"Hal\"},"
      "{\"id\":\"me\",\"n\":\"Ana\"}]}");
  ASSERT_EQ(ScavengerManager::members.size(), 3u);
  EXPECT_EQ(ScavengerManager::members[0]->id, "h1") << "the host first";
  EXPECT_EQ(ScavengerManager::members[1]->id, "m2");
  EXPECT_EQ(ScavengerManager::userMember, ScavengerManager::members[2]);
  // The records carry no "j", yet members of a created party count as joined; in a join reply the
  // same missing flag leaves them out.
  for (const auto& m : ScavengerManager::members) EXPECT_TRUE(m->joinedGame);

  // A refusal is only a line; a reply that cannot be read changes nothing.
  reconnect();
  ScavengerManager::creatingParty = true;
  // What follows the 0 is passed to the trace as it stands, and the wait for the party ends on a
  // refusal too.
  say("2;0x");
  EXPECT_TRUE(varnel_test::traced("Error creating party: x"));
  EXPECT_FALSE(ScavengerManager::creatingParty);
  EXPECT_FALSE(dialog().visible);
  // The token and the host are readable here, but one member without an id spoils the reply. The
  // token stays empty afterwards, so the members must be read before anything is stored.
  say("2;1{\"t\":\"T2\",\"h\":\"h1\",\"m\":[{\"n\":\"no id\"}]}");
  EXPECT_TRUE(varnel_test::traced("Error parsing create party packet: a member without an id"));
  EXPECT_EQ(ScavengerManager::partyToken, "");
  EXPECT_FALSE(ScavengerManager::isHost);
}

TEST_F(PartyReplies, AJoinedPartySetsItsClockAndOffersTheRunningGame) {
  int callbacks = 0;
  ScavengerManager::joinPartyCallback = [&] { ++callbacks; };
  // Set so that a success without data can be seen to leave it alone; the callback runs all the
  // same.
  ScavengerManager::partyToken = "OLD";
  say("4;1");
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(ScavengerManager::partyToken, "OLD") << "a bare success changes no state";

  struct Case {
    const char* times;
    bool offered;
  };
  // "s" is the number of seconds since the start, negative while the start is still to come, and
  // "e" the seconds left until the end. The offer needs a game that has started and has more than
  // a minute to go: 30 and 200 pass, 50 seconds left are too few.
  const Case cases[] = {{"\"s\":30,\"e\":200", true},
                        {"\"s\":30,\"e\":50", false},    // not more than a minute left
                        {"\"s\":-30,\"e\":200", false},  // the game starts in 30 seconds
                        {"\"s\":-1000,\"e\":-1000", false},
                        {"", false}};
  for (const Case& c : cases) {
    // The dialog and the count of an earlier row would carry over, and a row that offers nothing
    // would then find a dialog open.
    dialog().close();
    callbacks = 0;
    // The comma is added just when there are times, since an empty entry would otherwise leave two
    // commas and break the JSON.
    say(std::string("4;1{\"t\":\"K\",\"h\":\"h1\",") + c.times + (*c.times ? "," : "") + "\"m\":[]}");
    EXPECT_EQ(dialog().isOpenToDialog("joinLateConfirmation"), c.offered) << c.times;
    EXPECT_EQ(callbacks, 1) << "also with the dialog open";
    EXPECT_FALSE(ScavengerManager::isHost);
  }
  say("4;1{\"t\":\"K\",\"h\":\"h1\",\"s\":30,\"e\":200,\"m\":[]}");
  // Seconds become milliseconds of the wall clock: started 30 seconds ago is wall - 30000, and 200
  // seconds left is wall + 200000, which the dialog shows as 3m 20s.
  EXPECT_EQ(ScavengerManager::getStartTime(), wall - 30000);
  EXPECT_EQ(ScavengerManager::getEndTime(), wall + 200000);
  EXPECT_EQ(dialogTitle(), "Wanna Hop In?");
  EXPECT_EQ(dialogBody(),
            "You missed the start of the game, but you can still join if you want!\n\nThere's 3m 20s remaining on the "
            "timer.");
  EXPECT_EQ(dialog().dialogData->buttonAffirmText, "Let me in!");
  EXPECT_EQ(dialog().dialogData->buttonDenyText, "Close");
  // Runs the button's action directly; accepting the offer sends "jl" to the server.
  dialog().dialogData->buttonAffirmAction();
  EXPECT_EQ(tap->texts.back(), "jl");

  say("4;1{\"t\":\"K\",\"h\":\"h1\",\"i\":20,\"s\":0,\"e\":320,\"m\":[]}");
  EXPECT_EQ(ScavengerManager::secondsForIntro, 20);
  // The game starts now and ends in 320 seconds; the 20 seconds of intro are taken off, which
  // leaves 300 for the gameplay.
  EXPECT_EQ(ScavengerManager::secondsForGameplay, 300);
  // An intro of 0 is not applied; the server's numbers beyond reason count as missing.
  say("4;1{\"t\":\"K\",\"h\":\"h1\",\"i\":0,\"s\":1e300,\"e\":\"200\",\"m\":[]}");
  EXPECT_EQ(ScavengerManager::secondsForIntro, 20);
  EXPECT_FALSE(ScavengerManager::startTime);
  EXPECT_FALSE(ScavengerManager::endTime);
  EXPECT_EQ(ScavengerManager::secondsForGameplay, 300) << "without an end it stays";

  // The 1 comes first, so the reply with 0 after it has to clear a flag that was set by an earlier
  // reply.
  for (auto [sp, spectating] : {std::pair{"\"sp\":1,", true}, {"\"sp\":0,", false}, {"", false}}) {
    say(std::string("4;1{\"t\":\"K\",\"h\":\"h1\",") + sp + "\"m\":[]}");
    EXPECT_EQ(ScavengerManager::isSpectating, spectating) << sp;
  }
}

TEST_F(PartyReplies, AJoinsMembersComeFromTheirRecords) {
  ScavengerManager::host = "";
  say("4;1{\"t\":\"K\",\"h\":\"h1\",\"m\":[{\"id\":\"me\",\"n\":\"Ana\",\"j\":1},{\"id\":\"h1\",\"n\":\"Hal\","
      "\"j\":1,\"i\":[{\"i\":0,\"s\":40,\"t\":3}]},{\"id\":\"m3\",\"n\":\"Cy\",\"sp\":1}]}");
  ASSERT_EQ(ScavengerManager::members.size(), 3u);
  EXPECT_EQ(ScavengerManager::members[0]->id, "h1");
  EXPECT_EQ(ScavengerManager::members[0]->score, 40);
  EXPECT_EQ(ScavengerManager::userMember->username, "Ana");
  EXPECT_TRUE(ScavengerManager::members[2]->isSpectator);
  // A record without "j" gives a member who has not joined, and the join reply leaves that as it
  // is.
  EXPECT_FALSE(ScavengerManager::members[2]->joinedGame);
}

TEST_F(PartyReplies, AJoinRefusalOpensItsDialogAndLeavesALine) {
  struct Case {
    const char* code;
    const char* title;  // "" for no dialog
  };
  const Case cases[] = {{"022", "Late to the Party"}, {"023", "Join Rejected"}, {"024", "Full Party"}, {"025", ""}};
  int callbacks = 0;
  ScavengerManager::joinPartyCallback = [&] { ++callbacks; };
  for (const Case& c : cases) {
    // Closed before each code so that 025, which opens nothing, is not judged by the dialog of
    // 024; the title then reads as empty.
    dialog().close();
    say(std::string("4;") + c.code);
    EXPECT_EQ(dialogTitle(), c.title) << c.code;
    EXPECT_TRUE(varnel_test::traced(std::string("Error joining party: ") + c.code));
  }
  // The callback belongs to a successful join, so four refusals leave it uncalled.
  EXPECT_EQ(callbacks, 0);
  // The loop has already traced a line for 024; without clearing, the check below would pass on
  // that old line.
  varnel_test::clearTrace();
  say("4;024");
  EXPECT_TRUE(varnel_test::traced("Error joining party: 024"));
  EXPECT_EQ(dialogBody(),
            "Sorry, this party already reached full capacity. Wait for someone to drop out, or try making a new party "
            "in the meantime.");
  EXPECT_EQ(dialog().dialogData->buttonAffirmText, "Okay");
  EXPECT_EQ(dialog().dialogData->buttonDenyText, "");
}

TEST_F(PartyReplies, AMemberWhoLeavesGoesAtOnceInTheMenuAndAtTheGamesEnd) {
  auto me = join("me");
  auto a = join("m2");
  auto b = join("m3");
  say("3;m2");
  EXPECT_EQ(ScavengerManager::members, (std::vector{me, b})) << "in the menu at once";
  open();  // a world is open
  say("3;m3");
  // With a world open the member stays in the list and is just marked, so the player and m3 still
  // make two.
  EXPECT_EQ(ScavengerManager::members.size(), 2u);
  EXPECT_TRUE(b->removeOnGameOver);
  // An id that no member has changes nothing.
  say("3;nobody");
  EXPECT_EQ(ScavengerManager::members.size(), 2u);
  // The player: the party is left.
  ScavengerManager::partyToken = "K";
  // The player's own id ends the party at once even with a world open: members and token are
  // cleared and the app goes back to the menu's lobby.
  say("3;me");
  EXPECT_TRUE(ScavengerManager::members.empty());
  EXPECT_EQ(ScavengerManager::partyToken, "");
  EXPECT_EQ(app->frame, "menu");
  EXPECT_EQ(menu().scavengerFrame, ScavengerFrames::LOBBY);
}

TEST_F(PartyReplies, ServerTextIsAConsoleLine) {
  // The text has a ";" of its own, so the line arrives whole only if the message is split at the
  // first one.
  say("8;Server restarting soon; save your finds");
  EXPECT_EQ(consoleLines().back(), "Server restarting soon; save your finds");
}

}  // namespace
