// The Scavenger Hunt screen on the fake platform at 50 fps: its pages, the party actions behind
// their controls against a loopback site (matchmaking, the skin search) and a connection that
// reaches no network, the display-name page with its skin picker, the start page's code field,
// the lobby's countdown, tabs and players, and the leaderboard tab. The page's corner is at
// scene (0, 0) on the 552 x 414 scene.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "contract/ConfirmationDialogData.hpp"
#include "globalsave/GlobalSave.hpp"
#include "platform/Clipboard.hpp"
#include "platform/InputTypes.hpp"
#include "quorant/InputField.hpp"
#include "quorant/WallClock.hpp"
#include "quorant/Web.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "scavenger/Scavenger_CompleteLeaderboard.hpp"
#include "scavenger/Scavenger_Member.hpp"
#include "screens/ConfirmationDialog.hpp"
#include "screens/Menu_Main.hpp"
#include "skins/SkinSearchManager.hpp"
#include "src/app/WidgetFixture.hpp"
#include "src/scavenger/ScavengerTap.hpp"
#include "src/screens/MenuTestHelpers.hpp"
#include "src/skins/SkinTestSupport.hpp"
#include "ui/TextCache.hpp"
#include "ui/UI.hpp"

namespace {

using quorant::Point;
using varnel::Menu_Main;
using varnel::ScavengerFrames;
using varnel::ScavengerManager;
namespace Key = platform::KeyCode;

// In milliseconds: the start, end and presence times below are offsets from it, so SCAVENGE_NOW +
// 75200 lies 75.2 seconds ahead.
constexpr double SCAVENGE_NOW = 1.7e12;

class ScavengerScreen : public varnel_test::WidgetFixture {
 protected:
  void SetUp() override {
    WidgetFixture::SetUp();
    app->set_fps(50);
    varnel_test::loadMenuPictures();
    platform::Clipboard::useMemory(true);
    // The clock reads `wall` through `this` at every call, so changing the field is enough to move
    // time. TearDown has to reset the source before the fixture goes.
    quorant::WallClock::setSource([this] { return wall; });
    // The reply is composed when a request arrives, not here, so a test may change `skinsReply` at
    // any point before the search it is meant for.
    site = std::make_unique<varnel_test::SkinDatabase>([this](const varnel_test::TestHttpRequest& r) {
      varnel_test::TestHttpReply reply;
      // Matchmaking gets a socket address and is counted; other requests that reach this handler
      // get the current skin search reply.
      if (r.path == "/1/scripts/connectScavenger") {
        ++matchmakings;
        reply.body = "1s=ws://tap.invalid/";
      } else {
        reply.body = skinsReply;
      }
      return reply;
    });
    // The menu is replaced once the pictures, the clock and the site are in place. The application
    // owns it and `menu` only borrows it.
    app->mainMenu = std::make_unique<Menu_Main>(app->scene, app.get());
    menu = app->mainMenu.get();
    app->game.reset();
    tap = std::make_unique<varnel_test::ScavengerTap>();
    // The player's own id: a member, host or leaderboard entry called "me" is this player
    // throughout the tests.
    ScavengerManager::userID = "me";
    menu->gotoAndStop(8);
    // The pointer is parked in a corner, so that no control is hovered unless a test moves it.
    pointer(5, 5);
    frame();
  }
  void TearDown() override {
    tap.reset();
    site.reset();
    // Party, members, leaderboards and times are static, so without this reset they would leak
    // into the next test.
    ScavengerManager::reset();
    platform::Clipboard::useMemory(false);
    quorant::WallClock::reset();
    WidgetFixture::TearDown();
  }

  // The replies on their way delivered, then a frame.
  void settle() {
    // A failed ASSERT leaves just this helper: the frame is skipped, but the calling test goes on.
    ASSERT_TRUE(varnel_test::deliverReplies());
    frame();
  }
  // Plays one server message: the text before the first semicolon picks the handler and the rest
  // is its argument, so "4;1" calls handler "4" with "1". It runs at once, without a frame, and an
  // id with no handler throws.
  void say(const std::string& message) {
    const size_t semi = message.find(';');
    ScavengerManager::packetHandlers.at(message.substr(0, semi))(message.substr(semi + 1));
  }
  // Copies of the recorded messages that begin with `prefix`, in sending order. It reads the tap,
  // so it must not be called after a test has reset it to go offline.
  std::vector<std::string> sentStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& t : tap->texts)
      if (t.rfind(prefix, 0) == 0) out.push_back(t);
    return out;
  }
  // Reads the text cache alone and throws if the id has no entry. Where it matters that the text
  // is really on screen, a test also asks drawnMenuTexts.
  static std::string shown(const std::string& id) { return varnel::TextCache::entityCache.at(id).entity->text; }
  static Point at(const std::string& id) {
    const auto& t = varnel::TextCache::entityCache.at(id).entity->transform;
    return Point(t.getX(), t.getY());
  }
  // The field has to be registered already, which is why tests run a frame on its page before they
  // ask for it.
  static quorant::InputField& field(const char* id) { return *varnel::UI::fields.at(std::string(id)).input; }
  // Adds the member to the party and hands back the same shared object, so a test can change it
  // afterwards, as the spectator test does with joinedGame.
  std::shared_ptr<varnel::Scavenger_Member> member(const std::string& id, const std::string& name) {
    auto m = std::make_shared<varnel::Scavenger_Member>(id, name, false, "", true);
    ScavengerManager::addMember(m);
    return m;
  }
  // Sets the party state directly, with no message sent or received. As a guest the host is "h1",
  // who is not a member until the test adds one.
  void inParty(bool host) {
    ScavengerManager::partyToken = "K3Q9ZZA";
    ScavengerManager::host = host ? "me" : "h1";
    ScavengerManager::isHost = host;
  }
  void typeInto(const char* id, const Point& p, const std::string& text) {
    click(p);
    platform->text(text);
    frame();
    (void)id;
  }
  varnel::ConfirmationDialog& dialog() { return *app->confirmationDialog; }

  Menu_Main* menu = nullptr;
  double wall = SCAVENGE_NOW;
  int matchmakings = 0;
  // A successful search with no results.
  std::string skinsReply = "s=1";
  std::unique_ptr<varnel_test::SkinDatabase> site;
  std::unique_ptr<varnel_test::ScavengerTap> tap;
};

// --- pages and party actions ---

TEST_F(ScavengerScreen, SwitchingToTheShownPageChangesNothing) {
  // SetUp has already landed on the lobby, so the switch below asks for the page that is shown and
  // must leave the edited name alone.
  EXPECT_EQ(menu->scavengerFrame, ScavengerFrames::LOBBY);
  ASSERT_TRUE(menu->scavengerLeaderboardSkinEntity);
  ASSERT_TRUE(ScavengerManager::playerSkinsTexture);
  menu->scavengerNewUsername = "kept";
  menu->gotoScavengerFrame(ScavengerFrames::LOBBY);
  EXPECT_EQ(menu->scavengerNewUsername, "kept");

  ScavengerManager::username = "Ana";
  // A real change of page: the field's name is loaded from the stored one, replacing "kept".
  menu->gotoScavengerFrame(ScavengerFrames::DISPLAY_NAME_CHANGE);
  EXPECT_EQ(menu->scavengerNewUsername, "Ana");
  menu->skinSearchManager->page = 3;
  menu->scavengerNewUsername = "Edited";
  menu->gotoScavengerFrame(ScavengerFrames::DISPLAY_NAME_CHANGE);
  EXPECT_EQ(menu->skinSearchManager->page, 3) << "the second visit in a row resets nothing";
  EXPECT_EQ(menu->scavengerNewUsername, "Edited");
}

TEST_F(ScavengerScreen, AStoredNameBreakingTheRuleLeavesAnEmptyFieldWithItsPlaceholder) {
  // Stored names are usable from 3 to 32 characters, with accented letters, spaces and underscores
  // but no hyphen. This is wider than the rule for newly entered names, which stops at 24.
  const struct {
    std::string name;
    bool usable;
  } cases[] = {{"ab", false}, {std::string(33, 'a'), false}, {"my-name", false},      {"", false},
               {"abc", true}, {std::string(32, 'z'), true},  {"Jürgen Ñoño_2", true}, {"ÆØÅ", true}};
  for (const auto& c : cases) {
    ScavengerManager::username = c.name;
    // The detour through the lobby makes each visit a real page change; asking for the shown page
    // again would reload nothing.
    menu->gotoScavengerFrame(ScavengerFrames::LOBBY);
    menu->gotoScavengerFrame(ScavengerFrames::DISPLAY_NAME_CHANGE);
    EXPECT_EQ(menu->scavengerDisplayPlaceholderUsername, !c.usable) << c.name;
    EXPECT_EQ(menu->scavengerNewUsername, c.usable ? c.name : "") << c.name;
  }
}

TEST_F(ScavengerScreen, CreateWithANameSendsTheRequestOverTheOpenConnection) {
  ScavengerManager::username = "Ana";
  // Kept to compare afterwards: matchmaking answers with an address, but the connection that is
  // already open must be the one used.
  const auto socket = ScavengerManager::socket;
  // The Create button, five units in from its corner.
  click(Point(451 - 30 + 5, 218 + 5));
  settle();
  EXPECT_EQ(matchmakings, 1);
  EXPECT_EQ(sentStartingWith("cpAna,").size(), 1u);
  EXPECT_EQ(ScavengerManager::socket, socket) << "no new connection";
  // Chosen at once; the tab bar falls back to "info" until the party exists, and the server's
  // create reply selects it again.
  say("2;1{\"t\":\"K3Q9ZZA\",\"h\":\"me\",\"m\":[]}");
  EXPECT_EQ(menu->scavengerSelectedTab, "players");
  EXPECT_EQ(menu->scavengerFrame, ScavengerFrames::LOBBY);
}

TEST_F(ScavengerScreen, JoinWithoutANameAsksForOneThenJoinsAgain) {
  // Through the field: its own text wins over the menu's from the next frame on.
  field("partyCodeEntry").set_text("AB12CD");
  frame();
  menu->scavengerSubmitJoinParty();
  settle();
  ASSERT_EQ(sentStartingWith("jp").size(), 1u);
  // The two commas in a row are the empty name between the code and what follows it.
  EXPECT_EQ(sentStartingWith("jpAB12CD,,").size(), 1u) << "the first join carries no name";
  // The join is accepted, but as the player has no name yet the reply opens the name page and
  // leaves a continuation behind. The same reply later on, with a name set, selects the players
  // tab instead.
  say("4;1");
  EXPECT_EQ(menu->scavengerFrame, ScavengerFrames::DISPLAY_NAME_CHANGE);
  ASSERT_TRUE(menu->scavengerDisplayNameCallback);

  menu->scavengerNewUsername = "Ana";
  menu->submitUsername();
  EXPECT_EQ(sentStartingWith("cd").size(), 1u) << "connected: the server decides";
  // The server's approval stores the name and runs the continuation, which sends the join again,
  // this time with "Ana" in it.
  say("1;1{\"u\":\"Ana\"}");
  EXPECT_EQ(sentStartingWith("jpAB12CD,Ana,").size(), 1u) << ::testing::PrintToString(tap->texts).substr(0, 400);
  EXPECT_EQ(menu->scavengerFrame, ScavengerFrames::LOBBY);
  // Sending the second join is not enough; the tab changes when its reply arrives.
  EXPECT_NE(menu->scavengerSelectedTab, "players");
  say("4;1");
  EXPECT_EQ(menu->scavengerSelectedTab, "players");
}

TEST_F(ScavengerScreen, BackKeepsThePendingCreateUntilAJoinReplacesIt) {
  // No name is stored, so instead of sending a create this asks for one and keeps the create as
  // the continuation.
  menu->startCreateParty();
  settle();
  EXPECT_EQ(menu->scavengerFrame, ScavengerFrames::DISPLAY_NAME_CHANGE);
  click(Point(12 + 10, 109 + 10));  // Back
  EXPECT_EQ(menu->scavengerFrame, ScavengerFrames::LOBBY);
  EXPECT_TRUE(menu->scavengerDisplayNameCallback) << "k3 still waits";

  // Draws the lobby again after Back, before its code field is looked up.
  frame();
  field("partyCodeEntry").set_text("ZZ");
  frame();
  menu->scavengerSubmitJoinParty();
  settle();
  // The nameless join now leaves its own continuation, and there is room for one: approving the
  // name must send the join and no create.
  say("4;1");
  menu->scavengerNewUsername = "Ana";
  menu->submitUsername();
  say("1;1{\"u\":\"Ana\"}");
  EXPECT_EQ(sentStartingWith("jpZZ,Ana,").size(), 1u);
  EXPECT_TRUE(sentStartingWith("cp").empty()) << "the join replaced the create";
}

TEST_F(ScavengerScreen, OfflineTheNameIsStoredAndTheContinuationRuns) {
  // Without the tap there is no connection, so nobody can approve the name: it is stored at once
  // and the continuation runs in the same step.
  tap.reset();
  menu->openDisplayNamePage();
  frame();
  field("displayName").set_text("Offline Ana");
  frame();
  click(Point(366 + 20, 327 + 10));  // "Save changes"
  EXPECT_EQ(ScavengerManager::username, "Offline Ana");
  EXPECT_EQ(varnel::GlobalSave::scavengerUsername.value_or(""), "Offline Ana");
  EXPECT_EQ(menu->scavengerFrame, ScavengerFrames::LOBBY);
  EXPECT_FALSE(menu->scavengerDisplayNameCallback) << "d1 cleared itself";
}

TEST_F(ScavengerScreen, TabsFallBackAndUnreadChatsCount) {
  menu->set_scavengerSelectedTab("players");
  // The setter takes any tab; the fallback to "info" happens when the tab bar is next run.
  frame();
  EXPECT_EQ(menu->scavengerSelectedTab, "info") << "no party, no players tab";

  inParty(true);
  member("me", "Ana");
  // In a party the players and chat tabs are offered, but the leaderboard tab also needs a
  // finished game, and no board has been added.
  menu->set_scavengerSelectedTab("leaderboard");
  frame();
  EXPECT_EQ(menu->scavengerSelectedTab, "info") << "no finished game yet";
  EXPECT_EQ(menu->scavengerTabsOffered(), (std::vector<std::string>{"info", "players", "chat"}));

  menu->set_scavengerSelectedTab("players");
  frame();
  // Three chat messages while the players tab is shown count as three unread; opening the chat
  // sets the count back to 0.
  for (int i = 0; i < 3; ++i) say("5;[{\"p\":8,\"m\":\"me\",\"d\":\"hi\"}]");
  frame();
  EXPECT_EQ(menu->unreadChats, 3);
  click(Point(21 + 114 + 20, 196 + 10));  // the chat tab
  EXPECT_EQ(menu->scavengerSelectedTab, "chat");
  EXPECT_EQ(menu->unreadChats, 0);
  EXPECT_TRUE(field("scavengerChatInput").get_focused());
  say("5;[{\"p\":8,\"m\":\"me\",\"d\":\"seen\"}]");
  EXPECT_EQ(menu->unreadChats, 0) << "the chat tab is shown";
}

TEST_F(ScavengerScreen, ChatSendsUntrimmedAndEnterSendsABlankLine) {
  inParty(true);
  member("me", "Ana");
  menu->set_scavengerSelectedTab("chat");
  frame();
  // Set directly rather than typed, so the surrounding blanks reach sendChatMessage() untouched
  // and must survive into the message.
  menu->chatInputValue = "  hello  ";
  menu->sendChatMessage();
  ASSERT_EQ(sentStartingWith("sc").size(), 1u);
  EXPECT_EQ(sentStartingWith("sc")[0], "sc  hello  ");
  EXPECT_EQ(menu->chatInputValue, "");
  frame();
  ASSERT_TRUE(field("scavengerChatInput").get_focused());
  // The field was emptied by the send before, so this Enter submits nothing but the bare "sc"
  // prefix, which makes the second message.
  platform->keyDown(Key::ENTER);
  frame();
  platform->keyUp(Key::ENTER);
  frame();
  EXPECT_EQ(sentStartingWith("sc").size(), 2u) << "Enter does not check for a blank line";
}

TEST_F(ScavengerScreen, TheHostKicksThroughAConfirmation) {
  inParty(true);
  member("me", "Ana");
  auto alex = member("m2", "Alex");
  // Only opens the dialog. The kick goes out when the affirm action runs, as "km" followed by the
  // member's id: "kmm2" for m2.
  menu->confirmKick(alex);
  ASSERT_TRUE(dialog().visible);
  EXPECT_EQ(dialog().dialogData->titleText, "Kick Alex?");
  EXPECT_EQ(dialog().dialogData->bodyText,
            "Are you sure you want to remove Alex from this party?\n\nThey will not be able to rejoin.");
  dialog().dialogData->buttonAffirmAction();
  EXPECT_EQ(sentStartingWith("km"), (std::vector<std::string>{"kmm2"}));
}

TEST_F(ScavengerScreen, TheInvitationIsTwoLinesEndingInTheCode) {
  inParty(true);
  menu->copyInviteText();
  // Taken from the service addresses rather than spelled out, so the expected link follows the
  // configured site.
  const std::string site = varnel::ServiceAddresses::siteUrl();
  EXPECT_EQ(platform::Clipboard::get_text().value_or(""),
            "Let's play Varnel Scavenger Hunt! Party code: K3Q9ZZA \n" + site + "/1/join/K3Q9ZZA");
}

// --- the common top and the display-name page ---

TEST_F(ScavengerScreen, WithoutAPageOnlyTheLogoAndTitleShow) {
  // Set directly instead of through gotoScavengerFrame(), to see what is drawn around the pages
  // when none is chosen. The set is compared whole, so one extra text fails the test.
  menu->scavengerFrame = ScavengerFrames::NONE;
  std::set<std::string> texts = varnel_test::drawnMenuTexts(*app->scene, *menu);
  // The version corner is the menu's own, on every page.
  texts.erase("version");
  EXPECT_EQ(texts, (std::set<std::string>{"scavengerTitle", "scavengerTitleShadow"}));
}

TEST_F(ScavengerScreen, TheLateJoinOfferClosesAtAMinuteLeft) {
  inParty(false);
  ScavengerManager::startTime = SCAVENGE_NOW - 10000;
  // 61 seconds left, one more than the limit. The first frame keeps the offer open; moving the
  // clock by 1000 leaves exactly 60 seconds, and at that point it must close.
  ScavengerManager::endTime = SCAVENGE_NOW + 61000;
  // "old" is a marker: the frame has to replace it with the current text.
  dialog().open(std::make_shared<varnel::ConfirmationDialogData>("Wanna Hop In?", "old"),
                std::string("joinLateConfirmation"));
  frame();
  EXPECT_TRUE(dialog().visible);
  EXPECT_NE(dialog().dialogData->bodyText, "old") << "refreshed";
  wall += 1000;
  frame();
  EXPECT_FALSE(dialog().visible);
}

TEST_F(ScavengerScreen, ThePresenceWarningIsRefreshedThenLeavesTheParty) {
  inParty(false);
  // A moment in time, not a duration. With 5 seconds left the warning is refreshed; 6 seconds
  // later the deadline is one second past and the party is left.
  ScavengerManager::afkTimer = SCAVENGE_NOW + 5000;
  dialog().open(std::make_shared<varnel::ConfirmationDialogData>("Still there?", "old"), std::string("afkWarning"));
  frame();
  EXPECT_TRUE(dialog().visible);
  EXPECT_NE(dialog().dialogData->bodyText, "old");
  wall += 6000;
  frame();
  EXPECT_FALSE(dialog().visible);
  EXPECT_EQ(ScavengerManager::partyToken, "") << "the party was left";
  EXPECT_TRUE(ScavengerManager::get_socketConnected()) << "the connection stays open";
}

TEST_F(ScavengerScreen, TheNameCheckAndTheSubmitButtonAgree) {
  // The rule for a newly entered name: 24 characters pass and 25 do not, blanks around a name are
  // no obstacle, and blanks alone are no name.
  const struct {
    std::string name;
    bool accepted;
  } cases[] = {
      {"ab", false}, {"  abc  ", true}, {std::string(24, 'n'), true}, {std::string(25, 'n'), false}, {"     ", false}};
  for (const auto& c : cases) EXPECT_EQ(Menu_Main::isAcceptableName(c.name), c.accepted) << '"' << c.name << '"';

  // Offline, an accepted name is stored without a server reply, so the effect of Enter can be read
  // from `username` straight away.
  tap.reset();
  menu->openDisplayNamePage();
  frame();
  EXPECT_TRUE(field("displayName").get_focused()) << "focused on the page's first frame";
  field("displayName").set_text("ab");
  frame();
  platform->keyDown(Key::ENTER);
  frame();
  // Released so that the Enter after "abc" is a fresh press and not the same one still held.
  platform->keyUp(Key::ENTER);
  frame();
  EXPECT_EQ(menu->scavengerFrame, ScavengerFrames::DISPLAY_NAME_CHANGE) << "Enter ignores a refused name";
  field("displayName").set_text("abc");
  frame();
  platform->keyDown(Key::ENTER);
  frame();
  EXPECT_EQ(ScavengerManager::username, "abc");
}

TEST_F(ScavengerScreen, TheCornerCountdownRoundsUp) {
  menu->gotoScavengerFrame(ScavengerFrames::DISPLAY_NAME_CHANGE);
  // 75.2 seconds round up to 76, shown as 1m 16s. At exactly the start time nothing is left and
  // the text changes to "Starting...".
  ScavengerManager::startTime = SCAVENGE_NOW + 75200;
  frame();
  EXPECT_EQ(shown("cornerCountdown"), "Starting in 1m 16s");
  ScavengerManager::startTime = SCAVENGE_NOW;
  frame();
  EXPECT_EQ(shown("cornerCountdown"), "Starting...");
  // Converting a NaN or an out-of-range double to an integer is undefined in C++, so these inputs
  // must be caught first: NaN gives 0 and the huge values stop at the limits of int32_t.
  EXPECT_EQ(Menu_Main::countdownSeconds(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(Menu_Main::countdownSeconds(1e300), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(Menu_Main::countdownSeconds(-1e300), std::numeric_limits<int32_t>::min());
}

TEST_F(ScavengerScreen, ASearchIsSentOnceAfterTypingOrEnter) {
  menu->gotoScavengerFrame(ScavengerFrames::DISPLAY_NAME_CHANGE);
  // Delivers what the page asks for when it opens. That request is not a typed search, as the
  // count of 0 below shows.
  settle();
  // Counts over the whole life of the site, so the expected numbers add up. Body and target are
  // searched together, wherever the parameters were sent.
  auto searches = [&] {
    int n = 0;
    for (const auto& r : site->server().requests())
      if (r.path == varnel::SkinSearchManager::SEARCH_PATH &&
          (r.body + r.target).find("type=search") != std::string::npos)
        ++n;
    return n;
  };
  click(Point(426 + 10, 220 + 5));
  platform->text("cat");
  // Typing starts a countdown: after 15 frames nothing has been sent, and the 16th, 320 ms at 50
  // fps, sends the search.
  frame(15);
  EXPECT_EQ(searches(), 0);
  frame();
  settle();
  EXPECT_EQ(searches(), 1) << "16 frames after the last key";

  // The text becomes "cats" and Enter sends it without waiting. The 20 frames that follow outlast
  // the typing countdown, which must not send the same text a second time.
  platform->text("s");
  frame();
  platform->keyDown(Key::ENTER);
  frame();
  platform->keyUp(Key::ENTER);
  frame(20);
  settle();
  EXPECT_EQ(searches(), 2) << "Enter submits; the countdown that ends later finds the same text";
}

TEST_F(ScavengerScreen, ThePickerShowsItsCardsOrWhyNot) {
  // A null status means that the results speak for themselves and no text is checked.
  const struct {
    const char* reply;
    int cards;
    const char* status;
  } cases[] = {{"s=1&id1=1&n1=A&a1=x&id2=2&n2=B&a2=x&id3=3&n3=C&a3=x&id4=4&n4=D&a4=x", 4, nullptr},
               {"s=1&id1=1&n1=A&a1=x&id2=2&n2=B&a2=x", 2, nullptr},
               {"s=1", 0, "Sorry, no results."}};
  for (const auto& c : cases) {
    skinsReply = c.reply;
    // Leaving and coming back starts a new search, which picks up this case's reply.
    menu->gotoScavengerFrame(ScavengerFrames::LOBBY);
    menu->gotoScavengerFrame(ScavengerFrames::DISPLAY_NAME_CHANGE);
    // The first frame runs the new page, settle() delivers the reply, and the last frame draws
    // with the results in place.
    frame();
    settle();
    frame();
    int cards = 0;
    for (int i = 0; i < 4; ++i) cards += menu->skinSearchManager->hasSkinAtIndex(i) ? 1 : 0;
    EXPECT_EQ(cards, c.cards) << c.reply;
    if (c.status) {
      const std::set<std::string> texts = varnel_test::drawnMenuTexts(*app->scene, *menu);
      EXPECT_TRUE(texts.count("skinSearchStatus")) << c.reply;
      EXPECT_EQ(shown("skinSearchStatus"), c.status);
    }
  }
  // A random selection has no place in the page order, so its number is shown as question marks.
  click(Point(479 + 20, 290 + 9));  // random
  EXPECT_EQ(shown("skinSearchPage"), "Pg. ??");
}

// A result card of size 48 at (257, 242): 48 x 66, its button and its tooltip under it.
TEST_F(ScavengerScreen, ASkinCardAnimatesWhileHoveredAndHurtsWhileHeld) {
  skinsReply = "s=1&id1=1&n1=Knight&a1=Ann";
  menu->gotoScavengerFrame(ScavengerFrames::DISPLAY_NAME_CHANGE);
  settle();
  // The last point inside the card: 47 of its 48 units across and 65 of its 66 up.
  pointer(257 + 47, 242 + 65);
  frame();
  EXPECT_EQ(app->getUIHover(), "skinViewerAt257");
  EXPECT_EQ(menu->animatingSkinAtX, 257);
  EXPECT_EQ(shown("bottomTooltip"), "Knight");
  EXPECT_EQ(shown("bottomTooltipSmall"), "By: Ann");
  // 66 up is the first row outside, so the card stops animating; 0 stands for no card.
  pointer(257 + 10, 242 + 66);
  frame();
  EXPECT_EQ(menu->animatingSkinAtX, 0) << "below the card";
  // At 50 fps the walk changes on tick 7, so a frame lasts more than six ticks. By tick 32 all
  // five have been shown and the cycle is back at 1.
  const int walk[] = {1, 1, 1, 1, 1, 1, 1, 2};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(Menu_Main::skinWalkFrame(k, 50), walk[k]) << k;
  EXPECT_EQ(Menu_Main::skinWalkFrame(32, 50), 1) << "after the fifth walk frame, the first again";
}

// --- the start page ---

TEST_F(ScavengerScreen, TheCodeFieldKeepsLettersAndDigits) {
  click(Point(451 - 65 + 10, 291 + 5));
  ASSERT_TRUE(field("partyCodeEntry").get_focused());
  // One character per frame: letters are upper-cased, while the hyphen and the blank are dropped,
  // leaving "AB1C".
  for (const char* typed : {"a", "b", "-", "1", " ", "c"}) {
    platform->text(typed);
    frame();
  }
  EXPECT_EQ(menu->scavengerTokenEntry, "AB1C");
  field("partyCodeEntry").set_text("");
  // A whole invitation arriving as one piece of text must be reduced to its party code, not to the
  // letters and digits of the entire message.
  platform->text("Let's play Varnel Scavenger Hunt! Party code: K3Q9ZZA \nhttps://x/1/join/k3q9zza \n");
  frame();
  EXPECT_EQ(menu->scavengerTokenEntry, "K3Q9ZZA");
  // The entry is masked on screen, while scavengerTokenEntry holds the plain code.
  EXPECT_EQ(varnel::TextCache::entityCache.at("partyCodeEntry").entity->get_isPassword(), true);

  field("partyCodeEntry").set_text("");
  platform::Clipboard::set_text("ab-12cd");
  platform->keyDown(Key::V, platform::KeyModifier::LEFT_CTRL);
  frame();
  EXPECT_EQ(menu->scavengerTokenEntry, "ab12cd") << "a paste is filtered, not upper-cased";
}

TEST_F(ScavengerScreen, EnterHeldInTheCodeFieldJoinsOnce) {
  click(Point(451 - 65 + 10, 291 + 5));
  platform->text("AB12");
  // Text and key wait for the same frame, so the typed code has to be taken in before Enter acts
  // on it. The key then stays down for ten frames, and only its first press may join.
  platform->keyDown(Key::ENTER);
  frame(10);
  platform->keyUp(Key::ENTER);
  settle();
  EXPECT_EQ(matchmakings, 1);
}

// --- the lobby ---

TEST_F(ScavengerScreen, TheHostsCountdownDecidesItsButtons) {
  inParty(true);
  member("me", "Ana");
  member("m2", "Bo");
  // Seconds left, the rounded-up text, and which button works. Starting now is possible at 3.5
  // seconds but not at 2.5; adding time is possible up to 30 seconds and no longer at 30.1.
  const struct {
    double seconds;
    const char* text;
    bool startNow;
    bool add30;
  } cases[] = {{20.2, "21s", true, true},
               {3.5, "4s", true, true},
               {2.5, "3s", false, true},
               {30, "30s", true, true},
               {30.1, "31s", true, false}};
  for (const auto& c : cases) {
    ScavengerManager::startTime = wall + c.seconds * 1000;
    frame();
    EXPECT_EQ(shown("lobbyCountdown"), c.text) << c.seconds;
    // Each case judges its own clicks. Both buttons are clicked every time, and an inactive one
    // must send nothing. The clock stands still and no reply comes, so the countdown is the same
    // for both.
    tap->texts.clear();
    click(Point(451.5 - 33 + 35 + 10, 328 + 10));
    click(Point(451.5 - 33 - 35 + 10, 328 + 10));
    EXPECT_EQ(!sentStartingWith("ps").empty(), c.startNow) << c.seconds;
    EXPECT_EQ(!sentStartingWith("a3").empty(), c.add30) << c.seconds;
  }
}

TEST_F(ScavengerScreen, PlayersFillTwoColumnsOfSix) {
  inParty(false);
  member("h1", "Hal");
  // With the host at index 0 this makes twelve players, and the player sits at index 3. Index 6
  // opens the second column and index 11 is the last of its six rows.
  for (int i = 1; i < 12; ++i) member(i == 3 ? "me" : "m" + std::to_string(i), "P" + std::to_string(i));
  menu->set_scavengerSelectedTab("players");
  frame();
  EXPECT_EQ(at("lobbyMember6").x, 190 + 33);
  EXPECT_EQ(at("lobbyMember11").x, 190 + 33);
  EXPECT_EQ(at("lobbyMember11").y, 321 + 8);
  EXPECT_EQ(varnel_test::cachedTextColor("lobbyMember3"), 0xFF00FF75u) << "the player's own row";
}

TEST_F(ScavengerScreen, ASpectatorWaitsForTheNextGame) {
  inParty(false);
  auto me = member("me", "Ana");
  // The game is under way with 100 seconds to its end. A spectator sees the time to that end, 1m
  // 40s, rather than to a start that has passed.
  ScavengerManager::startTime = SCAVENGE_NOW - 5000;
  ScavengerManager::endTime = SCAVENGE_NOW + 100000;
  ScavengerManager::isSpectating = true;
  frame();
  EXPECT_EQ(shown("lobbyCountdownNote"), "until next game");
  EXPECT_EQ(shown("lobbyCountdown"), "1m 40s");
  ScavengerManager::isSpectating = false;
  // Once the player has joined the game, the countdown is about the start again, which is five
  // seconds past.
  me->joinedGame = true;
  frame();
  EXPECT_EQ(shown("lobbyCountdown"), "Starting...");
}

// --- the leaderboard tab ---

TEST_F(ScavengerScreen, TheLeaderboardStepsAndScrolls) {
  inParty(false);
  member("me", "Ana");
  // The first board has eight rows and the others three, so one scrolls and the rest do not. The
  // second entry of each is the player.
  for (int b = 0; b < 3; ++b) {
    auto board = std::make_shared<varnel::Scavenger_CompleteLeaderboard>();
    for (int e = 0; e < (b == 0 ? 8 : 3); ++e) {
      board->entries.emplace_back("P" + std::to_string(e), e == 1 ? "me" : "u" + std::to_string(e), 10 * e, e + 1);
    }
    ScavengerManager::completeLeaderboards.push_back(board);
  }
  EXPECT_EQ(Menu_Main::leaderboardMaxScroll(3), 0);
  // Rows are 29 high and the list shows 108: eight rows take 232, leaving 124 to scroll. Three
  // rows take 87 and fit, hence 0 above.
  EXPECT_EQ(Menu_Main::leaderboardMaxScroll(8), 124);
  menu->set_scavengerSelectedTab("leaderboard");
  menu->setLookingAtLeaderboard(0);
  frame();
  // Index 0 is the newest result but carries the highest number: the position shown is the number
  // of boards less the index.
  EXPECT_EQ(shown("leaderboardPosition"), "3 of 3");
  EXPECT_EQ(varnel_test::cachedTextColor("leaderboardMenuPlayerNameme"), 0xFF00FF75u);
  EXPECT_EQ(varnel_test::cachedTextColor("leaderboardMenuPlayerNameu2"), 0xFFFFFFFFu);

  pointer(100, 300);
  // A wheel step moves the list by 8, so eight steps reach 64. Eight more would make 128, which is
  // cut to the limit of 124.
  for (int i = 0; i < 8; ++i) {
    platform->wheel(-1);
    frame();
  }
  EXPECT_EQ(menu->scavengerLeaderboardScrollPosition, 64);
  for (int i = 0; i < 8; ++i) {
    platform->wheel(-1);
    frame();
  }
  EXPECT_EQ(menu->scavengerLeaderboardScrollPosition, 124) << "not 128";

  // The older-result arrow steps one page a click, and the frame of the click shows the page it
  // stepped to; the oldest page's arrow is inactive.
  click(Point(267 + 3, 227 + 7));
  EXPECT_EQ(shown("leaderboardPosition"), "2 of 3");
  // Another board starts at its top; the old position of 124 would lie beyond the end of a board
  // with three rows.
  EXPECT_EQ(menu->scavengerLeaderboardScrollPosition, 0);
  click(Point(267 + 3, 227 + 7));
  EXPECT_EQ(shown("leaderboardPosition"), "1 of 3");
  click(Point(267 + 3, 227 + 7));
  // Index 2 is the last of three, so the third click changes nothing.
  EXPECT_EQ(menu->lookingAtLeaderboard, 2);
  EXPECT_EQ(shown("leaderboardPosition"), "1 of 3");
  platform->wheel(-1);
  frame();
  EXPECT_EQ(menu->scavengerLeaderboardScrollPosition, 0) << "three rows do not scroll";
  // The newer-result arrow steps back.
  click(Point(334 + 3, 227 + 7));
  EXPECT_EQ(shown("leaderboardPosition"), "2 of 3");
}

}  // namespace
