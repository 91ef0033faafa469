// The Scavenger Hunt screen's party pages: the start page (create a party or join one by its
// code), the lobby's right panel (invitation, countdown, start and leave buttons), the tab bar
// both pages share, and the tabs: how to play, the players, the chat and the leaderboards of
// finished games.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "contract/AppShell.hpp"
#include "quorant/Camera.hpp"
#include "quorant/Color.hpp"
#include "quorant/Geom.hpp"
#include "quorant/Helpers.hpp"
#include "quorant/InputField.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Matrix4.hpp"
#include "quorant/Scene.hpp"
#include "quorant/WallClock.hpp"
#include "renderers/Item.hpp"
#include "renderers/QuadPoolEntity_MatrixState.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "scavenger/Scavenger_CompleteLeaderboard.hpp"
#include "scavenger/Scavenger_Member.hpp"
#include "screens/Menu_Main.hpp"
#include "skins/SkinTextureManager.hpp"
#include "ui/Console.hpp"
#include "ui/Fonts.hpp"
#include "ui/Language.hpp"
#include "ui/TextCache.hpp"
#include "ui/UI.hpp"

namespace varnel {

namespace menu_main_lobby_detail {

using quorant::Point;
using quorant::Rectangle;

// The first rectangle of a pair is the piece of the picture to cut out, the second its stretching
// middle, measured from the piece's own corner: 6 + 4 + 6 fills the 16 pixels, which leaves
// corners of 6.
const Rectangle PANEL(0, 16, 16, 16);
const Rectangle PANEL_CENTRE(6, 6, 4, 4);
const Rectangle CONTENT_CENTRE(7, 7, 2, 2);
// Tabs use the upper 8 rows of the same 16 by 16 piece and the chat bar the lower 8, with a middle
// of no height. A tab thus has the panel's top corners and a plain lower edge that can sit flush
// on the content box.
const Rectangle TAB_CLIP(0, 16, 16, 8);
const Rectangle TAB_CENTRE(6, 6, 4, 0);
const Rectangle BAR_CLIP(0, 24, 16, 8);
const Rectangle BAR_CENTRE(6, 2, 4, 0);
const Rectangle EYE_SHUT(22, 234, 13, 7);
const Rectangle EYE_OPEN(35, 234, 13, 7);
const Rectangle COPY_ICON(48, 223, 9, 14);
const Rectangle UNREAD_MARK(28, 248, 4, 4);
const Rectangle SEND_ICON(88, 242, 12, 11);
const Rectangle CROWN(57, 223, 9, 5);
constexpr int32_t ARROW_WIDTH = 7;
constexpr int32_t ARROW_HEIGHT = 14;
constexpr int32_t ARROW_Y = 242;
// The arrow pictures lie side by side, 7 pixels apart, and the state number picks one. State 3
// therefore starts at x = 21; the other states come from the button call.
constexpr int32_t ARROW_INACTIVE = 3;
constexpr uint32_t HEADING_COLOR = 0xFFFFDE68;
constexpr uint32_t OWN_COLOR = 0xFF00FF75;
// Colours are written alpha first: 7F is about half opaque, which is how spectators are told from
// players.
constexpr uint32_t OWN_SPECTATOR_COLOR = 0x7F00FF75;
constexpr uint32_t SPECTATOR_COLOR = 0x7FFFFFFF;
constexpr int32_t ENTER = 13;
constexpr double RIGHT_CENTRE = 451.5;
constexpr int32_t CHAT_MAX_LENGTH = 128;

// Callers hand the slice call a pointer to this result, so it has to be kept in a named local
// until that call is done.
quorant::QuadPoolEntity::AttribValues tinted(double r, double g, double b, double a) {
  return {{"color", quorant::Mathz::repeatArray(std::vector<double>{r, g, b, a}, 6, false)}};
}

}  // namespace menu_main_lobby_detail

// The keys are what the selected tab is compared with. A new tab needs an entry here, its key in
// scavengerTabsOffered and a branch in runLobbyTabs. The order on screen comes from the offered
// list, not from this map, which sorts by key.
const std::map<std::string, Menu_Main::ScavengerTab> Menu_Main::scavengerTabs = {
    {"info", {"How to Play", quorant::Rectangle(28, 241, 7, 7), false}},
    {"players", {"Players", quorant::Rectangle(46, 241, 14, 8), false}},
    {"leaderboard", {"Leaderboard", quorant::Rectangle(35, 241, 11, 9), false}},
    {"chat", {"Chat", quorant::Rectangle(60, 241, 10, 9), false}},
};

// The order of this list is the order of the tabs from left to right. Without a party token the
// help is the sole tab, and the leaderboard joins once a finished game has left one.
std::vector<std::string> Menu_Main::scavengerTabsOffered() const {
  std::vector<std::string> tabs = {"info"};
  if (ScavengerManager::partyToken.empty()) return tabs;
  tabs.insert(tabs.end(), {"players", "chat"});
  if (!ScavengerManager::completeLeaderboards.empty()) tabs.push_back("leaderboard");
  return tabs;
}

// The result is the height of the rows less the height of the window, and 0 when they fit. The
// entry count is capped before the cast so that a huge size can't wrap round in the 32-bit
// product.
int32_t Menu_Main::leaderboardMaxScroll(size_t entries) {
  return std::max(
      0, LEADERBOARD_ROW_HEIGHT * static_cast<int32_t>(std::min<size_t>(entries, 100000)) - LEADERBOARD_SCROLL_HEIGHT);
}

// --- the start page ---

void Menu_Main::runPartyStartPage(const quorant::Point& corner) {
  using namespace menu_main_lobby_detail;
  using quorant::TextAlignment;
  const double X0 = corner.x;
  const double Y0 = corner.y;
  blackBoxWithRadius->add9Slice(Rectangle(X0 + 373, Y0 + 196, 157, 47), PANEL, PANEL_CENTRE);
  blackBoxWithRadius->add9Slice(Rectangle(X0 + 373, Y0 + 257, 157, 99), PANEL, PANEL_CENTRE);
  // 373 + 78.5 = 451.5, the same centre line that the lobby page has as RIGHT_CENTRE.
  const double upper = 373 + 157 / 2.0;
  const double lower = upper;
  text("Create new party:", X0 + upper, Y0 + 204, 1, TextAlignment::CENTER, quorant::Color::white, nullptr,
       std::string("createPartyHeading"));
  // Matchmaking and the connection no longer hold up the frame: while either runs, a second
  // click would start a second party.
  const bool busy = ScavengerManager::socketConnecting || ScavengerManager::matchmakingPending;
  // The button's left edge is half its width of 60 left of the centre, and its label sits 1 right
  // of the centre and 11 below the top edge: 218 + 11 = 229. The Join button follows the same
  // sums.
  scavengerButton(
      "scavengerCreateParty", "Create", pixel(X0 + upper - 30), pixel(Y0 + 218), 60, 20, [this] { startCreateParty(); },
      Point(X0 + upper + 1, Y0 + 229), 4.0 / 3, busy);
  text("Enter party invite code:", X0 + lower, Y0 + 271, 1, TextAlignment::CENTER, quorant::Color::white, nullptr,
       std::string("joinPartyHeading"));
  quorant::InputField& code = UI::textfield(
      *buttonEntity, "partyCodeEntry", scavengerTokenEntry, pixel(X0 + lower - 65), pixel(Y0 + 291), 130, 2,
      [this](const std::string& t) { partyCodeEntryChanged(t); }, static_cast<int32_t>(PARTY_CODE_LENGTH), "a-zA-Z0-9",
      "", !scavengerTokenEntryRevealed, true);
  // This page runs anew for each frame while the field can outlive it, so the filter is set just
  // when the field has none yet.
  if (!code.customTextInputParser) code.customTextInputParser = &Menu_Main::partyCodeFilter;
  scavengerButton(
      "scavengerJoinParty", "Join", pixel(X0 + 457), pixel(Y0 + 324), 60, 20, [this] { scavengerSubmitJoinParty(); },
      Point(X0 + 488, Y0 + 335), 4.0 / 3, busy);
  // Enter is a second way to submit besides the Join button, and it counts just while the code
  // field has the focus.
  if (code.get_focused() && shell && shell->keyDown(ENTER) == 1) scavengerSubmitJoinParty();
  UI::buttonBehavior("showLobbyCodeButton", false, pixel(X0 + 389), pixel(Y0 + 328), 26, 14,
                     [this] { showLobbyCodeButton(); });
  // The click area above is 26 by 14 because the 13 by 7 eye is drawn at twice its size; change
  // both together.
  addIcon(*blackBoxWithRadius, scavengerTokenEntryRevealed ? EYE_OPEN : EYE_SHUT, pixel(X0 + 389), pixel(Y0 + 328), 2);
  // With the help as the sole tab offered, a chat or players tab still selected from a former
  // party falls back to it in runLobbyTabs.
  runLobbyTabs(corner, {"info"});
}

// --- the lobby ---

void Menu_Main::runLobbyPage(const quorant::Point& corner) {
  using namespace menu_main_lobby_detail;
  using quorant::TextAlignment;
  const double X0 = corner.x;
  const double Y0 = corner.y;
  auto P = [&](double x, double y) { return Point(X0 + x, Y0 + y); };
  // The branches below exclude one another and share the id lobbyCountdown, so one text under that
  // id is placed per frame.
  auto say = [&](const std::string& id, const std::string& words, double y, double scale) {
    text(words, X0 + RIGHT_CENTRE, Y0 + y, scale, TextAlignment::CENTER, quorant::Color::white, nullptr, id);
  };
  blackBoxWithRadius->add9Slice(Rectangle(X0 + 373, Y0 + 196, 157, 160), PANEL, PANEL_CENTRE);
  // Start times are in milliseconds and -1 means that none is set. That value has to be tested
  // first, because it would otherwise count as a time long past and the game as started.
  const double start = ScavengerManager::getStartTime();
  const double now = quorant::WallClock::millisSince1970();
  const bool started = start != -1 && start - now <= 0;
  const int32_t secondsToStart = countdownSeconds(ScavengerManager::getSecondsUntilStartTime());

  if (ScavengerManager::isHost) {
    say("inviteText", "Invite players by copying\nthe link below:", 216, 1);
    UI::buttonBehavior("revealInviteCodeButton", false, pixel(X0 + 391), pixel(Y0 + 242), 90, 19,
                       [this] { revealInviteCodeButton(); });
    const auto black = tinted(0, 0, 0, 5);
    blackBoxWithRadius->add9Slice(Rectangle(X0 + 391, Y0 + 242, 90, 19), PANEL, PANEL_CENTRE, 0, &black);
    if (scavengerTokenRevealed)
      text(ScavengerManager::partyToken, X0 + 436, Y0 + 244, 5.0 / 3, TextAlignment::CENTER, quorant::Color::white,
           nullptr, std::string("inviteCode"));
    else
      text("Click to reveal", X0 + 436, Y0 + 247, 1, TextAlignment::CENTER, quorant::Color::white, nullptr,
           std::string("inviteCode"));
    // While the button is held, its icon moves 1 pixel right and down along with it.
    const bool copyHeld =
        UI::addSimpleButtonBetter("scavengerCopyCode", *buttonEntity, pixel(X0 + 488), pixel(Y0 + 242), 24, 20,
                                  BUTTON_BORDER_SCALE, [this] { copyInviteText(); });
    addIcon(*buttonEntity, COPY_ICON, X0 + 495 + (copyHeld ? 1 : 0), Y0 + 245 + (copyHeld ? 1 : 0));
    if (start == -1) {
      say("lobbyCountdown", "Waiting for\nplayers...", 290, 2);
    } else if (started) {
      say("lobbyCountdown", "Starting...", 284, 2);
    } else {
      say("lobbyCountdown", Language::shortCountdownString(secondsToStart), 270, 3);
      say("lobbyCountdownNote", "until game starts", 300, 1);
    }
    // Gives the label point for a button whose centre is shifted sideways by the offset. With
    // 66-pixel buttons at -35 and 35, the left one spans 383.5 to 449.5 and the right one 453.5 to
    // 519.5, a gap of 4.
    auto label = [&](double offset) { return P(RIGHT_CENTRE + offset + 1, 328 + 11); };
    // A host who is alone gets one wide button. It sends the same packet as Start now; the two
    // differ in their label, place and the moment they are blocked.
    if (ScavengerManager::members.size() == 1) {
      scavengerButton(
          "scavengerSolo", "Practice solo", pixel(X0 + RIGHT_CENTRE - 47), pixel(Y0 + 328), 94, 20,
          [] { ScavengerManager::packetToServer_playSolo(); }, label(0), 1, started);
    } else {
      // The last argument blocks the button. At 20 seconds left both buttons work, at 31 just
      // Start now does, and at 3 just Add 30s.
      scavengerButton(
          "scavengerStartNow", "Start now", pixel(X0 + RIGHT_CENTRE - 33 + 35), pixel(Y0 + 328), 66, 20,
          [] { ScavengerManager::packetToServer_playSolo(); }, label(35), 1, started || secondsToStart <= 3);
      scavengerButton(
          "scavengerAdd30s", "Add 30s", pixel(X0 + RIGHT_CENTRE - 33 - 35), pixel(Y0 + 328), 66, 20,
          [] { ScavengerManager::packetToServer_add30s(); }, label(-35), 1, started || secondsToStart > 30);
    }
  } else {
    const auto& self = ScavengerManager::userMember;
    if (start == -1) {
      say("lobbyCountdown", "Waiting for\nplayers...", 240, 2);
    } else if (started) {
      // Someone who spectates, has not joined the game or has no member record yet is not about to
      // play, so they see the time until the running game ends instead.
      if (!ScavengerManager::isSpectating && self && self->joinedGame) {
        say("lobbyCountdown", "Starting...", 244, 2);
      } else {
        say("lobbyCountdown",
            Language::shortCountdownString(countdownSeconds(ScavengerManager::getSecondsUntilEndTime())), 240, 3);
        say("lobbyCountdownNote", "until next game", 270, 1);
      }
    } else {
      // The difference is in milliseconds: a start 12500 ms away goes into countdownSeconds as
      // 12.5.
      say("lobbyCountdown", Language::shortCountdownString(countdownSeconds((start - now) / 1000)), 240, 3);
      say("lobbyCountdownNote", "until game starts", 270, 1);
    }
    scavengerButton(
        "scavengerExitParty", "Exit party", pixel(X0 + RIGHT_CENTRE - 33), pixel(Y0 + 298), 66, 20,
        [this] { exitParty(); }, P(RIGHT_CENTRE + 1, 298 + 11), 1);
  }
  runLobbyTabs(corner, scavengerTabsOffered());
}

// --- the tab bar and its pages ---

void Menu_Main::runLobbyTabs(const quorant::Point& corner, const std::vector<std::string>& tabs) {
  using namespace menu_main_lobby_detail;
  const double X0 = corner.x;
  const double Y0 = corner.y;
  blackBoxWithRadius->add9Slice(Rectangle(X0 + 21, Y0 + 219, 333, 137), PANEL, CONTENT_CENTRE);
  // Tabs are 50 wide and step by 51, so four of them start at 12, 63, 114 and 165 from the content
  // box's left edge. They run from 196 to 219, where that box begins.
  double left = 12;
  for (size_t i = 0; i < tabs.size(); ++i) {
    const std::string& key = tabs[i];
    const auto found = scavengerTabs.find(key);
    if (found == scavengerTabs.end()) continue;
    const ScavengerTab& tab = found->second;
    // A tab that floats right starts at 333 - 12 - 50 = 271, which leaves the same margin of 12 on
    // the right, and it doesn't move the tabs that follow.
    const double offset = tab.floatRight ? std::floor(333 - 12 - 50) : std::floor(left);
    if (!tab.floatRight) left += 51;
    const bool selected = key == scavengerSelectedTab;
    const double alpha = selected ? 1 : 0.5;
    const auto look = tinted(1, 1, 1, alpha);
    blackBoxWithRadius->add9Slice(Rectangle(X0 + 21 + offset, Y0 + 196, 50, 23), TAB_CLIP, TAB_CENTRE, 0, &look);
    const quorant::Rectangle& icon = tab.uiRect;
    // The icon is drawn at twice its size, so taking off its full width centres it: 14 wide
    // becomes 28, starts at 25 - 14 = 11 and ends at 39 in a tab of 50. Rounding down keeps it on
    // whole offsets.
    addIcon(*topLayerUIEntity, icon, std::floor(X0 + 21 + offset + 25 - icon.get_width()),
            std::floor(Y0 + 196 + 11.5 - icon.get_height()), 2, alpha);
    // The mark is drawn before runChatTab sets the count to 0, so on the frame that opens the chat
    // it can still show.
    if (key == "chat" && unreadChats >= 1) addIcon(*topLayerUIEntity, UNREAD_MARK, X0 + 21 + offset + 31, Y0 + 194, 2);
    // The selected tab gets no click area, so clicking it again can't run the setter. The key is
    // captured by copy because the list it comes from may be a temporary, as on the start page.
    if (!selected)
      UI::buttonBehavior("tab" + std::to_string(i), false, pixel(X0 + 21 + offset), pixel(Y0 + 196), 50, 23,
                         [this, key] { set_scavengerSelectedTab(key); });
  }
  // This comes after the clicks and before a page is picked, so that the page drawn belongs to a
  // tab on offer. It matters when the list shrinks, for example once the party is left while the
  // chat is selected.
  if (std::find(tabs.begin(), tabs.end(), scavengerSelectedTab) == tabs.end()) set_scavengerSelectedTab("info");
  if (scavengerSelectedTab == "chat")
    runChatTab(corner);
  else if (scavengerSelectedTab == "info")
    runInfoTab(corner);
  else if (scavengerSelectedTab == "leaderboard")
    runLeaderboardTab(corner);
  else if (scavengerSelectedTab == "players")
    runPlayersTab(corner);
}

void Menu_Main::runInfoTab(const quorant::Point& corner) {
  using namespace menu_main_lobby_detail;
  using quorant::TextAlignment;
  // Unlike on the other tabs, X0 already holds the left margin of 40 here.
  const double X0 = corner.x + 40;
  const double Y0 = corner.y;
  text("How to Start", X0, Y0 + 231, 2, TextAlignment::LEFT, quorant::Color(HEADING_COLOR), nullptr,
       std::string("infoHowToStart"));
  text("Create a party and share the code with others.\nOr, enter an invite code from someone else.", X0, Y0 + 254, 1,
       TextAlignment::LEFT, quorant::Color::white, nullptr, std::string("infoHowToStartText"));
  text("How to Play", X0, Y0 + 288, 2, TextAlignment::LEFT, quorant::Color(HEADING_COLOR), nullptr,
       std::string("infoHowToPlay"));
  text(
      "You'll be given a list of items to collect.\nFind or create the items quickly to get the most points!\nThe "
      "player with the most points, wins!",
      X0, Y0 + 311, 1, TextAlignment::LEFT, quorant::Color::white, nullptr, std::string("infoHowToPlayText"));
}

void Menu_Main::runChatTab(const quorant::Point& corner) {
  using namespace menu_main_lobby_detail;
  const double X0 = corner.x;
  const double Y0 = corner.y;
  // This is repeated on each frame the chat is shown, so messages that arrive while it is open
  // don't leave a mark behind.
  unreadChats = 0;
  // The console is made the first time the chat is opened and then kept.
  if (!scavengerConsole) scavengerConsole = quorant::makeRef<Console>(scene, false, TEXT_LAYER);
  // The last argument is a whole-number division: 112 / 15 gives 7, not 7.47.
  scavengerConsole->renderHistory(Point(X0 + 26, Y0 + 331), 325, (160 - 48) / 15);
  const auto bar = tinted(1, 1, 1, 0.4);
  blackBoxWithRadius->add9Slice(Rectangle(X0 + 21, Y0 + 336, 333, 20), BAR_CLIP, BAR_CENTRE, 0, &bar);
  quorant::InputField& input = UI::textfield(
      *topLayerUIEntity, "scavengerChatInput", chatInputValue, pixel(X0 + 25), pixel(Y0 + 335), 307, 1,
      [this](const std::string& t) { chatInputChanged(t); }, CHAT_MAX_LENGTH, "", "Enter chat message", false, false,
      nullptr, false, Fonts::get_basis33());
  if (auto record = UI::fields.find(std::string_view("scavengerChatInput")); record != UI::fields.end()) {
    if (record->second.textField) record->second.textField->setColor(quorant::Color::white);
  }
  input.set_leftScrollPadding(1);
  // The focus is set just on the tick stored for the tab switch. Setting it on later frames too
  // would take it back whenever the player clicked elsewhere.
  if (shell && static_cast<int32_t>(shell->tick) == scavengerTickSinceSwitchingSelectedTab) input.set_focused(true);
  // Text of nothing but white space counts as blank; it dims the icon and blocks the send button.
  const bool blank = quorant::Helpers::trim(std::string_view(chatInputValue)).empty();
  addIcon(*topLayerUIEntity, SEND_ICON, X0 + 335, Y0 + 340, 1, blank ? 0.5 : 1);
  UI::buttonBehavior("scavengerChatSend", blank, pixel(X0 + 332), pixel(Y0 + 336), 22, 20,
                     [this] { sendChatMessage(); });
  // Enter sends whatever is typed, a blank line too; only the button checks for one.
  if (input.get_focused() && shell && shell->keyDown(ENTER) == 1) {
    ScavengerManager::packetToServer_sendChat(chatInputValue);
    // The stored value and the field's own text are both emptied, and not before the packet has
    // been given the message.
    chatInputValue.clear();
    input.set_text("");
  }
}

// This adds a quad to the shared pool and draws nothing itself. The caller clears the pool first,
// then adds its heads, resets the unused quads and draws the entity. Of the target rectangle just
// x and y are used; the size is fixed at 32 by 18.
void Menu_Main::drawMemberHead(const SkinSlot& slot, const quorant::Rectangle& headRect, double rotation,
                               const quorant::Rectangle& where) {
  if (!scavengerLeaderboardSkinEntity) return;
  quorant::Matrix4 m;
  // The head is moved so that its pivot (16, 11), midway across and a little below the middle,
  // lies on the origin, then turned, moved back and put in place. Rotation 0 and 1 are both
  // upright, as one is no turn and the other a full one.
  m.reset()
      .translate(-16, -11, 0)
      .rotate2D(2 * M_PI * quorant::Mathz::interpolateSmootherstep(rotation))
      .translate(16, 11, 0)
      .translate(where.x, where.y, 0);
  std::vector<double> vertices = quorant::Geom::quadMatrixHelper(quorant::Rectangle(0, 0, 32, 18), m);
  // The texture point is the head's place inside the player's own slot, and 16 by 9 texels fill
  // the 32 by 18 quad.
  scavengerLeaderboardSkinEntity->addQuad(std::nullopt,
                                          quorant::Point(slot.rect.x + headRect.x, slot.rect.y + headRect.y),
                                          quorant::Point(16, 9), true, std::nullopt, &vertices);
}

namespace menu_main_lobby_detail {

// The spin goes on for a second after a head-spin event.
void advanceSpin(Scavenger_Member& member, int32_t fps) {
  // At 60 frames a second each step is 1/60. The cap makes the value end on exactly 1, which the
  // click tests for a new spin compare with; a frame rate of 0 leaves it alone instead of dividing
  // by it.
  if (member.headRotation < 1 && fps > 0) member.headRotation = std::min(1.0, member.headRotation + 1.0 / fps);
}

// The right and lower edges don't count as inside, so a point on the border of two touching boxes
// belongs to one of them.
bool inside(const quorant::Point& p, double x, double y, double w, double h) {
  return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h;
}

}  // namespace menu_main_lobby_detail

void Menu_Main::runPlayersTab(const quorant::Point& corner) {
  using namespace menu_main_lobby_detail;
  const double X0 = corner.x;
  const double Y0 = corner.y;
  if (scavengerLeaderboardSkinEntity) scavengerLeaderboardSkinEntity->clearPool();
  const int32_t fps = shell ? shell->get_fps() : 0;
  const auto& members = ScavengerManager::members;
  for (size_t i = 0; i < members.size(); ++i) {
    // This copy shares ownership, and the kick menu's callback captures it, so the member stays
    // alive for as long as that callback is kept.
    const std::shared_ptr<Scavenger_Member> m = members[i];
    if (!m) continue;
    // Members fill columns of six, from the top down. Index 7 gives column 1 and row 1: x = 31 +
    // 159 = 190 and y = 226 + 19 = 245, from the page's corner.
    const double x = X0 + 31 + 159 * static_cast<double>(i / 6);
    const double y = Y0 + 226 + 19 * static_cast<double>(i % 6);
    const bool own = m->id == ScavengerManager::userID;
    const uint32_t color =
        m->isSpectator ? (own ? OWN_SPECTATOR_COLOR : SPECTATOR_COLOR) : (own ? OWN_COLOR : 0xFFFFFFFF);
    text(m->username, x + 33, y + 8, 1, quorant::TextAlignment::LEFT, quorant::Color(color), nullptr,
         "lobbyMember" + std::to_string(i));
    if (ScavengerManager::playerSkinsTexture) {
      const SkinSlot& slot = ScavengerManager::playerSkinsTexture->getTextureSlot(m->id, m->skin.get());
      advanceSpin(*m, fps);
      drawMemberHead(slot, m->mobHeadRect, m->headRotation, quorant::Rectangle(x, y, 32, 18));
    }
    // A click on one's own head counts when the last spin has ended. It just sends the packet; the
    // rotation isn't restarted here.
    if (own && m->headRotation == 1 && shell && shell->mouseDown() == 1 && inside(shell->mouse, x, y, 32, 18))
      ScavengerManager::packetToServer_headSpin();
    // The host's row takes this branch and so gets no kick menu; the other rows get one when this
    // player is the host.
    if (m->id == ScavengerManager::host) {
      addIcon(*topLayerUIEntity, CROWN, x + 12, y - 4);
    } else if (ScavengerManager::isHost) {
      UI::rightClickMenu("scavengerMemberMenu", {"Kick " + m->username}, -1, pixel(x), pixel(y), 150, 19,
                         [this, m](int32_t, const std::string&) { confirmKick(m); });
    }
  }
  if (scavengerLeaderboardSkinEntity) {
    // Resetting comes after the last head has been added, so that quads left from a frame with
    // more members don't show.
    scavengerLeaderboardSkinEntity->resetUnusedQuads();
    scene->draw(scavengerLeaderboardSkinEntity);
  }
}

void Menu_Main::runLeaderboardTab(const quorant::Point& corner) {
  using namespace menu_main_lobby_detail;
  using quorant::TextAlignment;
  const double X0 = corner.x;
  const double Y0 = corner.y;
  const auto& boards = ScavengerManager::completeLeaderboards;
  const int32_t n = static_cast<int32_t>(boards.size());
  // Leaving here also protects the clamp below, whose upper bound would be -1 and lie under its
  // lower one.
  if (n == 0) return;
  lookingAtLeaderboard = std::clamp(lookingAtLeaderboard, 0, n - 1);
  const int32_t i = lookingAtLeaderboard;
  // The scroll scene, its camera and its entity are used further down without a null check, so
  // this call has to come before them.
  createScavengerLeaderboardScroll();

  auto arrow = [&](const char* id, double x, bool active, bool mirrored, const std::function<void()>& action) {
    // An arrow with nowhere to go registers no button and shows the inactive picture.
    int32_t state = ARROW_INACTIVE;
    if (active)
      state = UI::buttonBehavior(id, false, pixel(X0 + x), pixel(Y0 + 227), ARROW_WIDTH, ARROW_HEIGHT, action);
    addIcon(*buttonEntity, Rectangle(ARROW_WIDTH * state, ARROW_Y, ARROW_WIDTH, ARROW_HEIGHT), pixel(X0 + x),
            pixel(Y0 + 227), 1, 1, mirrored);
  };
  // The left arrow leads to higher indexes and the right one back to 0. With three boards, index 0
  // reads 3 of 3 and index 2 reads 1 of 3. Both arrows go by the index from before the clicks.
  arrow("leaderboardLeftButton", 267, i < n - 1, false, [this] { leaderboardLeftButton(); });
  arrow("leaderboardRightButton", 334, i > 0, true, [this] { leaderboardRightButton(); });
  // An arrow clicked in this frame has stepped the page already: the position and the list below
  // show the page it stepped to, never the one before it over the new list.
  lookingAtLeaderboard = std::clamp(lookingAtLeaderboard, 0, n - 1);
  text(std::to_string(n - lookingAtLeaderboard) + " of " + std::to_string(n), X0 + 304, Y0 + 230, 1,
       TextAlignment::CENTER, quorant::Color::white, nullptr, std::string("leaderboardPosition"));

  const std::shared_ptr<Scavenger_CompleteLeaderboard> board = boards[static_cast<size_t>(lookingAtLeaderboard)];
  if (!board) return;
  const quorant::Ref<quorant::Scene>& list = scavengerLeaderboardScrollScene;
  if (scavengerLeaderboardSkinEntity) scavengerLeaderboardSkinEntity->clearPool();
  list->clear();
  const int32_t maxScroll = leaderboardMaxScroll(board->entries.size());
  // A reference to the member, so the scrolling below lasts from frame to frame.
  int32_t& position = scavengerLeaderboardScrollPosition;
  if (shell) {
    AppShell& app = *shell;
    // The wheel counts just while no mouse button is down, so it can't pull against a drag.
    if (app.mouseDown() == 0 && inside(app.mouse, X0 + 21, Y0 + 249, 333, 107)) {
      if (app.mouseWheelDelta > 0)
        position = std::max(0, position - LEADERBOARD_WHEEL_STEP);
      else if (app.mouseWheelDelta < 0)
        position = std::min(maxScroll, position + LEADERBOARD_WHEEL_STEP);
    }
    // The area has no action of its own. It is registered so that the hover test below can tell a
    // drag on the list from one that belongs to another control.
    UI::buttonBehavior("leaderboardScrollThing", false, pixel(X0 + 21), pixel(Y0 + 249), 333, 107, nullptr);
    if (app.mouseDown() > 0 && app.getUIHover() == "leaderboardScrollThing") {
      // The first frame of a press stores position plus mouse height, and the list then follows
      // the mouse: pressed at 300 with position 40 it stores 340, and at 280 the position becomes
      // 60, if the list is that long.
      if (app.mouseDown() == 1)
        scavengerLeaderboardMousePosition = static_cast<int32_t>(std::floor(position + app.mouse.y));
      position = static_cast<int32_t>(
          std::floor(quorant::Mathz::clamp(0, maxScroll, scavengerLeaderboardMousePosition - app.mouse.y)));
    }
  }
  // The camera looks at the middle of the window, so half the height is added to make position the
  // list's top visible line.
  list->camera->setPosition(LEADERBOARD_SCROLL_WIDTH / 2.0, position + LEADERBOARD_SCROLL_HEIGHT / 2.0, -1);

  const int32_t fps = shell ? shell->get_fps() : 0;
  const bool pressed = shell && shell->mouseDown() == 1;
  int32_t k = 0;
  for (const Scavenger_CompleteLeaderboard_Entry& entry : board->entries) {
    if (k >= LEADERBOARD_MAX_ROWS) break;
    ++k;
    const double y = 3 + LEADERBOARD_ROW_HEIGHT * static_cast<double>(k - 1);
    const bool own = entry.userID == ScavengerManager::userID;
    const quorant::Color color(own ? OWN_COLOR : 0xFFFFFFFF);
    text(std::to_string(k), 18, y + 2, 2, TextAlignment::CENTER, color, list, "leaderboardRank" + std::to_string(k));
    bool head = false;
    SkinTextureManager* skins = ScavengerManager::playerSkinsTexture.get();
    // The slot is checked first, so a player without one gets no head. One who has left the party
    // can still have a slot; the head is then drawn without a member's skin and without rotation.
    if (skins && skins->slotIDExists(entry.userID)) {
      head = true;
      const std::shared_ptr<Scavenger_Member> m = ScavengerManager::getMember(entry.userID);
      const SkinSlot& slot = skins->getTextureSlot(entry.userID, m ? m->skin.get() : nullptr);
      if (m) advanceSpin(*m, fps);
      drawMemberHead(slot, entry.mobHeadRect, m ? m->headRotation : 0, quorant::Rectangle(28, y, 32, 18));
      // Row coordinates are turned into page coordinates by taking off the scroll: the first row,
      // y = 3, at position 10 starts at 248 - 10 + 3 = 241. The first test cuts the part above
      // 248, so a row scrolled out of view can't be clicked.
      if (m && own && m->headRotation == 1 && pressed && inside(shell->mouse, X0 + 21, Y0 + 248, 333, 108) &&
          inside(shell->mouse, X0 + 21 + 28, Y0 + 248 - position + y, 32, 18))
        ScavengerManager::packetToServer_headSpin();
    }
    const double textX = head ? 62 : 30;
    auto name =
        text(entry.username, textX, y, 1, TextAlignment::LEFT, color, list, "leaderboardMenuPlayerName" + entry.userID);
    // Long names are cut at the same right edge with or without a head: 62 + 95 and 30 + 127 are
    // both 157.
    name->set_mask(quorant::Rectangle(0, 0, head ? 95 : 127, name->calculatedHeight + 2));
    text(std::to_string(entry.score) + " points", textX, y + 11, 1, TextAlignment::LEFT, quorant::Color(HEADING_COLOR),
         list, "leaderboardPoints" + std::to_string(k));
  }
  for (const quorant::Ref<Item>& item : scavengerLeaderboardItems)
    if (item) item->render();
  if (scavengerLeaderboardSkinEntity) scavengerLeaderboardSkinEntity->resetUnusedQuads();
  if (scavengerLeaderboardItemsEntity) list->draw(scavengerLeaderboardItemsEntity);
  if (scavengerLeaderboardSkinEntity) list->draw(scavengerLeaderboardSkinEntity);
  // The list is rendered once its texts, items and heads are in it, and before the entity that
  // shows it is drawn on the page.
  list->render();
  // The negative y scale turns the rendered picture upright, since its rows run from the bottom
  // up. The centre is that of the window: 21 + 333 / 2 = 187.5 and 248 + 108 / 2 = 302, matching
  // the click tests above.
  scavengerLeaderboardScrollEntity->transform.reset().scale(1, -1, 1).translate(X0 + 187.5, Y0 + 302, 0);
  scene->draw(scavengerLeaderboardScrollEntity);
}

}  // namespace varnel
