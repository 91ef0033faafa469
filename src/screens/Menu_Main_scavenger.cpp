// The Scavenger Hunt screen (menu page 8): switching its pages, the party actions behind its
// controls, the common top, the display-name page with its skin picker, and the skin cards.
// The start page, the lobby and its tabs are in Menu_Main_lobby.cpp.
//
// Continuations that wait for the server (matchmaking, the connection, a reply) capture this
// menu, which lives for the whole run, and never a reference into the party's lists.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "app/Main.hpp"
#include "online/ServiceAddresses.hpp"
#include "persistence/GlobalSave.hpp"
#include "quorant/Clipboard.hpp"
#include "quorant/Color.hpp"
#include "quorant/Entity.hpp"
#include "quorant/Geom.hpp"
#include "quorant/Helpers.hpp"
#include "quorant/Image.hpp"
#include "quorant/InputField.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Text.hpp"
#include "quorant/WallClock.hpp"
#include "quorant/shader/BasicTextureSingle.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "scavenger/Scavenger_Member.hpp"
#include "screens/ConfirmationDialog.hpp"
#include "screens/ConfirmationDialogData.hpp"
#include "screens/Menu_Main.hpp"
#include "shader/BlockShader.hpp"
#include "skins/Skin.hpp"
#include "skins/SkinLoader.hpp"
#include "skins/SkinSearchManager.hpp"
#include "skins/SkinTextureManager.hpp"
#include "ui/Fonts.hpp"
#include "ui/Language.hpp"
#include "ui/TextCache.hpp"
#include "ui/UI.hpp"

namespace varnel {

namespace menu_main_scavenger_detail {

using quorant::Point;
using quorant::Rectangle;

// The 16 by 16 panel piece has a 4 by 4 centre starting at 6, so add9Slice keeps borders of 6 + 4
// + 6 pixels and stretches the middle.
const Rectangle PANEL(0, 16, 16, 16);
const Rectangle PANEL_CENTRE(6, 6, 4, 4);
// One texel stretched to a line: runScavengerLobbyFrame tints it and draws it as the underline of
// the player's name.
const Point WHITE_TEXEL(96, 0);
const Rectangle RANDOM_ICON(100, 242, 11, 12);
// Drawn mirrored for the previous page and as it is for the next one. The offsets 3.5 and 4.5 at
// the call sites centre these 14 by 9 pixels in a 21 by 18 button, so a new size needs new
// offsets.
const Rectangle PAGE_ARROW(111, 242, 14, 9);
// A skin card's background: a 2 x 2 cell repeated every 4 pixels.
const Point CARD_BACK(73, 176);
const Point CARD_BACK_SIZE(2, 2);
// Column in a skin's strip of frames, shown while a card is held down; drawSkinViewer multiplies
// it by the frame width.
constexpr int32_t HURT_FRAME = 14;
// The walk uses columns 1 to 5; column 0 is the standing pose of an idle card.
constexpr int32_t WALK_FRAMES = 5;
constexpr int32_t WALK_FRAMES_PER_SECOND = 8;
constexpr uint32_t NAME_LINK_COLOR = 0xFF00D1FF;
constexpr uint32_t NAME_ERROR_COLOR = 0xFFFFEF5F;
constexpr uint32_t LOADING_COLOR = 0xFF00FF75;
constexpr uint32_t NO_RESULTS_COLOR = 0xFFFF5C00;
constexpr uint32_t PLACEHOLDER_COLOR = 0xFF444444;
constexpr int32_t ENTER = 13;
// A stored name of these characters, 3 to 32 of them, may be shown as it is.
constexpr size_t STORED_NAME_MIN = 3;
constexpr size_t STORED_NAME_MAX = 32;
// Counted in code points after trimming, and applied to a name being typed; stored names have
// their own limits above.
constexpr size_t NAME_MIN = 3;

// The code points of a UTF-8 text; none when it is not valid UTF-8.
std::optional<std::u32string> codePoints(const std::string& text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The leading bits of the first byte give the length of the sequence: 110 means 2, 1110 means
    // 3, 11110 means 4. A continuation byte such as 0x84 in this place matches none of them, gets
    // 0 and makes the whole text invalid.
    int32_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // A sequence cut off at the end of the text is refused here, before the loop below would read
    // past the last byte.
    if (length == 0 || i + static_cast<size_t>(length) > text.size()) return std::nullopt;
    // The mask keeps the payload bits of the first byte, 0x1F for two bytes, 0x0F for three and
    // 0x07 for four. For Ä, bytes C3 84, this leaves 3, and the loop makes (3 << 6) | 4 = 0xC4.
    char32_t value = length == 1 ? c : c & (0x7F >> length);
    for (int32_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      value = (value << 6) | (next & 0x3F);
    }
    out.push_back(value);
    i += static_cast<size_t>(length);
  }
  // An empty text gives an empty list, not a missing one, so callers have to check the length
  // themselves.
  return out;
}

// The accented letters a display name may hold beside A-Z, a-z, 0-9, space and underscore.
const std::u32string& accentedLetters() {
  // Decoded once, on the first call. The result is dereferenced unchecked, which requires this
  // literal to reach the program as valid UTF-8.
  static const std::u32string letters =
      *codePoints("ÄäÖöÜüßÁáÉéÍíÓóÚúÀàÈèÌìÒòÙùçÇÃãẼẽĨĩÕõŨũÂâÊêÎîÔôÛûŸÿØøŒœÑñÏïËëÅåÆæ");
  return letters;
}

// Works on a decoded code point, not a byte, so that an accented letter counts as one character.
// Punctuation and controls such as a tab or line break are refused.
bool isNameCharacter(char32_t c) {
  if ((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9') || c == U' ' || c == U'_')
    return true;
  return accentedLetters().find(c) != std::u32string::npos;
}

}  // namespace menu_main_scavenger_detail

// The set handed to the name field to limit typing. It repeats the letters of accentedLetters(),
// which judges stored names, so a letter added to one belongs in the other too; otherwise a name
// could be typed and then not be accepted as a stored one.
const std::string Menu_Main::DISPLAY_NAME_CHARACTERS =
    "A-Za-z0-9 _ÄäÖöÜüßÁáÉéÍíÓóÚúÀàÈèÌìÒòÙùçÇÃãẼẽĨĩÕõŨũÂâÊêÎîÔôÛûŸÿØøŒœÑñÏïËëÅåÆæ";

// Decides whether the display-name page may start with the stored name. Length is counted in code
// points: "Äb" takes three bytes but is two characters, so it fails the minimum of 3. Invalid
// UTF-8 fails as well.
bool Menu_Main::isUsableStoredName(const std::string& name) {
  using namespace menu_main_scavenger_detail;
  std::optional<std::u32string> points = codePoints(name);
  if (!points || points->size() < STORED_NAME_MIN || points->size() > STORED_NAME_MAX) return false;
  return std::all_of(points->begin(), points->end(), isNameCharacter);
}

// Gates the submit button and the Enter key of the name page. Surrounding spaces do not count, so
// " ab " has length 2 and is refused. The characters are not checked here; the field receives
// DISPLAY_NAME_CHARACTERS for that.
bool Menu_Main::isAcceptableName(const std::string& name) {
  using namespace menu_main_scavenger_detail;
  std::optional<std::u32string> points = codePoints(quorant::Helpers::trim(std::string_view(name)));
  return points && points->size() >= NAME_MIN && points->size() <= DISPLAY_NAME_MAX_LENGTH;
}

// Rounds up, so 4.2 seconds show as 5 and the last part of a second still shows as 1 rather than
// 0.
int32_t Menu_Main::countdownSeconds(double seconds) { return quorant::Mathz::truncateToInt(std::ceil(seconds)); }

// Turns the number of frames a card has been hovered into a walk column from 1 to 5, at the same
// speed for different frame rates. At 60 fps, 15 frames give 15 / 60 * 8 = 2 and so column 3; 40
// frames give 5.33, which wraps to 0.33 and column 1.
int32_t Menu_Main::skinWalkFrame(int32_t hoveredFrames, int32_t fps) {
  using namespace menu_main_scavenger_detail;
  // drawSkinViewer passes 0 when there is no shell; the first walk column is used instead of
  // dividing by zero.
  if (fps <= 0) return 1;
  const double t = static_cast<double>(hoveredFrames) / fps * WALK_FRAMES_PER_SECOND;
  return static_cast<int32_t>(std::floor(std::fmod(t, WALK_FRAMES))) + 1;
}

// --- switching pages ---

void Menu_Main::gotoScavengerFrame(ScavengerFrames frame) {
  using quorant::QuadPoolEntity;
  // The setup below belongs to a change of page. Asking for the current page again does nothing,
  // so it neither restarts the skin search nor discards what was typed.
  if (scavengerFrame == frame) return;
  if (!ScavengerManager::playerSkinsTexture)
    ScavengerManager::playerSkinsTexture = quorant::makeRef<SkinTextureManager>(nullptr);
  if (!scavengerLeaderboardSkinEntity) {
    // Takes its texture from the manager created just above, so the two steps must keep this
    // order.
    scavengerLeaderboardSkinEntity =
        quorant::makeRef<QuadPoolEntity>(ScavengerManager::playerSkinsTexture->skinTexture);
    scavengerLeaderboardSkinEntity->layer = 3;
    scavengerLeaderboardSkinEntity->isTransparent = true;
  }
  // Null until SkinLoader has the player's picture; the head entity is then left alone and may not
  // exist, which runScavengerLobbyFrame checks before drawing.
  const quorant::Ref<quorant::Image> playerSkin = SkinLoader::frames ? SkinLoader::frames->image : nullptr;
  if (playerSkin) {
    if (!scavengerPlayerSkinEntity) {
      scavengerPlayerSkinEntity =
          quorant::makeRef<quorant::Entity>(std::vector<std::string>(), quorant::Geom::createQuad(16, 9),
                                            quorant::shader::BasicTextureSingle::getShader());
      scavengerPlayerSkinEntity->isTransparent = true;
      scavengerPlayerSkinEntity->layer = 2;
    }
    // Repeated on each change of page, not just at creation, so the head follows the picture
    // SkinLoader holds now.
    quorant::shader::BasicTextureSingle::setupEntity(*scavengerPlayerSkinEntity, playerSkin,
                                                     SkinLoader::getMobHeadRect(*playerSkin));
  }
  if (frame == ScavengerFrames::DISPLAY_NAME_CHANGE) {
    // The search manager, the temporary skin and both pools are made on the first visit and kept
    // for later ones.
    if (!skinSearchManager) {
      skinSearchManager = std::make_shared<SkinSearchManager>(nullptr);
      temporarySkin = quorant::makeRef<Skin>();
      // Both attributes hold 6 corners of 4 components, hence 24 values: a neutral colour of 1 and
      // an offset of 0 for quads added without a look of their own.
      const QuadPoolEntity::AttribValues white{{"color", std::vector<double>(24, 1.0)},
                                               {"colorOffset", std::vector<double>(24, 0.0)}};
      auto skinPool = [&](const quorant::Ref<quorant::Image>& texture) {
        auto pool = quorant::makeRef<QuadPoolEntity>(texture, std::nullopt,
                                                     shader::BlockShader::getShader(shader::BlendMode::NORMAL), white);
        pool->isTransparent = true;
        pool->layer = 2;
        return pool;
      };
      // The result cards share the search viewer's texture, while the player's own card uses a
      // separate pool because it draws from another picture.
      skinPreviewEntity = skinPool(skinSearchManager->viewer ? skinSearchManager->viewer->skinTexture : nullptr);
      mainSkinEntity = skinPool(playerSkin);
    }
    // Page, category and search text are reset before loadPublicSkins() is called further down, so
    // that the first request of a visit does not use what the last visit left.
    skinSearchManager->page = 1;
    skinSearchManager->category = "best";
    searchEntry.clear();
    skinSearchManager->search = searchEntry;
    // Stops a countdown left from an earlier visit, which would otherwise switch the list to a
    // search shortly after the page opens.
    searchDebounceTimer = 0;
    showInField("scavengerSkinSearch", "");
    skinSearchManager->loadPublicSkins();
    // The page starts from a copy of the player's skin. Choosing a result overwrites this copy,
    // and submitUsername() writes it back.
    if (SkinLoader::frames) SkinLoader::copySkinData(*SkinLoader::frames, *temporarySkin);
    skinCanBeReverted = false;
    scavengerNewUsername = ScavengerManager::username;
    // A stored name that fails the check is not put in the field for editing; the field starts
    // empty and shows that name as its placeholder.
    scavengerDisplayPlaceholderUsername = !isUsableStoredName(scavengerNewUsername);
    if (scavengerDisplayPlaceholderUsername) scavengerNewUsername.clear();
    // The field keeps its own text from the last visit: it shows the name the page starts with.
    showInField("displayName", scavengerNewUsername);
    // Asks runDisplayNamePage to focus the name field on its next run, once the field is at hand.
    scavengerFirstUsernameFrame = true;
  }
  scavengerFrame = frame;
}

// --- party actions ---

void Menu_Main::startCreateParty() {
  // Three steps in sequence: find a server, open the socket, then send the request. The packet is
  // sent inside the socket's continuation, so a failure to get that far sends nothing.
  ScavengerManager::getScavengerServer("", [this] {
    ScavengerManager::openSocket([this] {
      if (!ScavengerManager::username.empty()) {
        ScavengerManager::packetToServer_createParty();
        set_scavengerSelectedTab("players");
        return;
      }
      // Without a name the party is not created yet. The request is stored as the callback of the
      // name page, and that page is opened instead.
      scavengerDisplayNameCallback = [this] {
        scavengerDisplayNameCallback = nullptr;
        ScavengerManager::packetToServer_createParty();
        set_scavengerSelectedTab("players");
        gotoScavengerFrame(ScavengerFrames::LOBBY);
      };
      gotoScavengerFrame(ScavengerFrames::DISPLAY_NAME_CHANGE);
    });
  });
}

void Menu_Main::scavengerSubmitJoinParty() {
  // Joining with a name sends one request. Without one it takes two: the first join leads to the
  // name page, and once a name is set its callback sends the join again and opens the lobby.
  ScavengerManager::getScavengerServer(scavengerTokenEntry, [this] {
    ScavengerManager::openSocket([this] {
      auto joined = [this] { set_scavengerSelectedTab("players"); };
      if (ScavengerManager::username.empty()) {
        // Set before the packet below is sent, so that it is in place when the reply arrives. This
        // variant handles the first join and replaces itself with the ordinary one later.
        ScavengerManager::joinPartyCallback = [this, joined] {
          ScavengerManager::joinPartyCallback = nullptr;
          scavengerDisplayNameCallback = [this, joined] {
            scavengerDisplayNameCallback = nullptr;
            // The second join must run the plain callback, which just selects the players tab; the
            // first variant would open the name page once more.
            ScavengerManager::joinPartyCallback = joined;
            // The code is read from the menu at this moment, not captured when the first join was
            // sent.
            ScavengerManager::packetToServer_joinParty(scavengerTokenEntry);
            gotoScavengerFrame(ScavengerFrames::LOBBY);
          };
          gotoScavengerFrame(ScavengerFrames::DISPLAY_NAME_CHANGE);
        };
      } else {
        ScavengerManager::joinPartyCallback = joined;
      }
      ScavengerManager::packetToServer_joinParty(scavengerTokenEntry);
    });
  });
}

void Menu_Main::openDisplayNamePage() {
  // Opened from the name link, the page has no request to finish, so its callback simply returns
  // to the lobby. The assignment also replaces a callback left over from creating or joining.
  scavengerDisplayNameCallback = [this] {
    scavengerDisplayNameCallback = nullptr;
    gotoScavengerFrame(ScavengerFrames::LOBBY);
  };
  gotoScavengerFrame(ScavengerFrames::DISPLAY_NAME_CHANGE);
}

void Menu_Main::submitUsername() {
  // An error from the previous attempt must not stay on screen beside the new one.
  scavengerNameErrorMessage.clear();
  // The flag tells whether a changed skin is waiting in temporarySkin; without it the player's
  // picture is left untouched and not saved again.
  if (skinCanBeReverted && temporarySkin && SkinLoader::frames) {
    // The player's picture is rewritten in place, so every pool that draws it (the world's
    // player too) keeps its texture and its size.
    SkinLoader::copySkinData(*temporarySkin, *SkinLoader::frames);
    // Saved after the copy above, and before the name is handled, so the skin is kept whichever
    // way the name goes below.
    SkinLoader::saveSkinData();
    if (mainSkinEntity) mainSkinEntity->set_texture(SkinLoader::frames->image);
  }
  if (ScavengerManager::get_socketConnected()) {
    // While connected, the name goes to the server together with the flag for a changed skin. This
    // method then returns without storing the name, running the callback or changing the page.
    ScavengerManager::packetToServer_changeDisplayName(scavengerNewUsername, skinCanBeReverted);
    return;
  }
  // Offline there is no reply to wait for: the name is stored both in the save and in the running
  // manager, and then written out.
  GlobalSave::scavengerUsername = scavengerNewUsername;
  ScavengerManager::username = scavengerNewUsername;
  GlobalSave::save();
  if (scavengerDisplayNameCallback) {
    // The callbacks set scavengerDisplayNameCallback to null as their first step. Calling a copy
    // keeps the running function and its captures alive through that.
    std::function<void()> callback = scavengerDisplayNameCallback;
    callback();
  } else {
    gotoScavengerFrame(ScavengerFrames::LOBBY);
  }
}

void Menu_Main::revertTemporarySkin() {
  // Copies in the opposite direction to submitUsername(): the player's picture is the source and
  // the temporary skin is overwritten.
  if (temporarySkin && SkinLoader::frames) SkinLoader::copySkinData(*SkinLoader::frames, *temporarySkin);
  skinCanBeReverted = false;
  // Points the player's card back at the picture in use, in case it was showing the temporary one.
  if (mainSkinEntity && SkinLoader::frames) mainSkinEntity->set_texture(SkinLoader::frames->image);
}

std::string Menu_Main::inviteText(const std::string& code) {
  // For the code AB12 the text ends in "Party code: AB12"; with a site configured, a second line
  // follows whose address ends in /1/join/AB12.
  const std::string invitation = "Let's play Varnel Scavenger Hunt! Party code: " + code;
  // Without a site there is no page to join at: the code alone.
  if (!ServiceAddresses::isConfigured(ServiceAddresses::Service::SITE)) return invitation;
  return invitation + " \n" + ServiceAddresses::siteUrl() + "/1/join/" + code;
}

void Menu_Main::copyInviteText() { quorant::Clipboard::set_text(inviteText(ScavengerManager::partyToken)); }

void Menu_Main::exitParty() {
  // Tells the server first and then returns to the info tab; the socket is not closed here.
  ScavengerManager::packetToServer_leaveParty();
  set_scavengerSelectedTab("info");
}

void Menu_Main::sendChatMessage() {
  ScavengerManager::packetToServer_sendChat(chatInputValue);
  // The value and the text kept by the input field are separate, so both are emptied; otherwise
  // the sent message would remain visible.
  chatInputValue.clear();
  showInField("scavengerChatInput", "");
}

void Menu_Main::confirmKick(const std::shared_ptr<Scavenger_Member>& member) {
  if (!member || !shell || !shell->confirmationDialog) return;
  // This reference is used just to build the texts below. The button's action captures the shared
  // pointer instead, which keeps the member alive if the party drops it while the dialog is open.
  const std::string& name = member->username;
  shell->confirmationDialog->open(std::make_shared<ConfirmationDialogData>(
      "Kick " + name + "?",
      "Are you sure you want to remove " + name + " from this party?\n\nThey will not be able to rejoin.", "Kick",
      [member] { ScavengerManager::packetToServer_kickMember(*member); }, "Cancel"));
}

// --- the frame ---

quorant::Point Menu_Main::scavengerCorner() const {
  // Centres a page of fixed size in the scene. The pages place their controls relative to this
  // point, so it is worked out anew each frame to follow a resize.
  return quorant::Point(scene->get_width() / 2 - SCAVENGER_PAGE_WIDTH / 2,
                        scene->get_height() / 2 - SCAVENGER_PAGE_HEIGHT / 2);
}

bool Menu_Main::scavengerButton(const std::string& id, const std::string& label, int32_t x, int32_t y, int32_t width,
                                int32_t height, const std::function<void()>& onClick, const quorant::Point& labelAt,
                                double textScale, bool disabled) {
  // The id goes to the button and to the label's text alike, so controls on the same page need
  // different ids.
  const bool held =
      Main::addSimpleButtonBetter(id, *buttonEntity, x, y, width, height, BUTTON_BORDER_SCALE, onClick, disabled);
  // A held button moves its label by one border width, to the right and down, to look pressed.
  const double shift = held ? BUTTON_BORDER_SCALE : 0;
  pageText(id, label, labelAt.x + shift, labelAt.y + shift, textScale, quorant::TextAlignment::CENTER, 0xFFFFFFFF);
  return held;
}

void Menu_Main::addIcon(quorant::QuadPoolEntity& pool, const quorant::Rectangle& region, double x, double y,
                        double scale, double alpha, bool mirrored) {
  // The vectors for mirroring and tint are handed over as pointers, so they have to live until
  // addQuad returns. A null pointer leaves the pool's own values in place.
  std::vector<double> uvs;
  if (mirrored) uvs.assign(quorant::Geom::flippedQuadUVs.begin(), quorant::Geom::flippedQuadUVs.end());
  quorant::QuadPoolEntity::AttribValues look;
  // One RGBA value repeated for the 6 corners of the quad; the name page uses an alpha of 0.5 for
  // the arrows it has disabled.
  if (alpha != 1) look = {{"color", quorant::Mathz::repeatArray(std::vector<double>{1, 1, 1, alpha}, 6, false)}};
  pool.addQuad(quorant::Vector3(x, y, 0), quorant::Point(region.x, region.y),
               quorant::Point(region.get_width(), region.get_height()), true,
               quorant::Point(region.get_width() * scale, region.get_height() * scale), nullptr,
               mirrored ? &uvs : nullptr, alpha != 1 ? &look : nullptr);
}

void Menu_Main::runScavengerFrame() {
  using namespace menu_main_scavenger_detail;
  if (!scene) return;
  const double W = scene->get_width();
  const Point corner = scavengerCorner();
  renderTitle(0.6, (W - titleWidth * 0.6) / 2, 24);
  UI::drawDropdown();
  // The panel pool is emptied here and filled in stages: the band below, then whatever the page
  // adds. The page functions reset the unused quads and draw it, so the band appears through them.
  blackBoxWithRadius->clearPool();
  // Starting 10 pixels left of the scene and 20 wider than it puts the 6-pixel side borders out of
  // view, so the band seems to run across the whole screen.
  blackBoxWithRadius->add9Slice(Rectangle(-10, corner.y + 97, W + 20, 280), PANEL, PANEL_CENTRE);
  // The black copy sits 3 pixels lower and is drawn first, so the white title covers it and leaves
  // a shadow.
  text("Scavenger Hunt", W / 2, corner.y + 124, 3, quorant::TextAlignment::CENTER, quorant::Color::black, nullptr,
       std::string("scavengerTitleShadow"));
  text("Scavenger Hunt", W / 2, corner.y + 121, 3, quorant::TextAlignment::CENTER, quorant::Color::white, nullptr,
       std::string("scavengerTitle"));

  // The open dialogs follow the clock: the late-join offer and the idle warning.
  if (shell && shell->confirmationDialog) {
    ConfirmationDialog& dialog = *shell->confirmationDialog;
    if (dialog.isOpenToDialog(std::string("joinLateConfirmation"))) {
      // The late-join offer ends with the last minute of the game; until then its text is rebuilt
      // each frame so the remaining time keeps moving.
      if (ScavengerManager::getSecondsUntilEndTime() <= 60)
        dialog.close();
      else
        dialog.setBodyText(ScavengerManager::joinLateConfirmationMessage());
    } else if (dialog.isOpenToDialog(std::string("afkWarning"))) {
      // The warning stays while there is a connection and the deadline, in milliseconds since
      // 1970, lies ahead. If the connection or timer is gone, or the deadline has passed, the
      // player leaves the game and the dialog closes.
      if (ScavengerManager::get_socketConnected() && ScavengerManager::afkTimer &&
          quorant::WallClock::millisSince1970() < *ScavengerManager::afkTimer) {
        dialog.setBodyText(ScavengerManager::afkTimerMessage());
      } else {
        ScavengerManager::leaveGame();
        dialog.close();
      }
    }
  }

  switch (scavengerFrame) {
    case ScavengerFrames::LOBBY:
      runScavengerLobbyFrame(corner);
      break;
    case ScavengerFrames::DISPLAY_NAME_CHANGE:
      runDisplayNamePage(corner);
      break;
    case ScavengerFrames::NONE:
      break;
  }
}

void Menu_Main::runScavengerLobbyFrame(const quorant::Point& corner) {
  using namespace menu_main_scavenger_detail;
  const double W = scene->get_width();
  const double Y0 = corner.y;
  const bool connected = ScavengerManager::get_socketConnected();
  // The label depends on the connection but the action is the same. The label point is the
  // button's middle plus one pixel: 12 + 35 + 1 for a width of 70.
  scavengerButton(
      "scavengerBack", connected ? "Leave" : "Back", 12, pixel(Y0 + 109), 70, 28, [this] { backToWorldList(); },
      Point(12 + 35 + 1, Y0 + 109 + 14 + 1), 5.0 / 3);
  text("A Varnel mini-game!", W / 2, Y0 + 155, 2, quorant::TextAlignment::CENTER, quorant::Color::white, nullptr,
       std::string("scavengerSubtitle"));

  if (!ScavengerManager::username.empty() && scavengerPlayerSkinEntity && shell) {
    scavengerPlayerSkinEntity->transform.reset().scale2D(2).translate(W - 25, Y0 + 114, 0);
    scene->draw(scavengerPlayerSkinEntity);
    // The name is right-aligned together with the head, so its width is needed before its
    // position.
    auto measured = TextCache::get("topUsernameText", ScavengerManager::username, std::nullopt, Fonts::get_volter());
    const double width = measured->calculatedWidth;
    // With W = 800 and a name 60 wide, x is 698 and the click area of width + 33 ends at 791,
    // which covers the head starting at 775.
    const double x = W - width - 42;
    const int32_t state = Main::buttonBehavior("topUsername", false, pixel(x), pixel(Y0 + 110), pixel(width + 33), 18,
                                               [this] { openDisplayNamePage(); });
    const quorant::Color color(state == Main::BUTTON_IDLE ? NAME_LINK_COLOR : 0xFFFFFFFF);
    pageText("topUsernameText", ScavengerManager::username, x, Y0 + 110, 1, quorant::TextAlignment::LEFT,
             state == Main::BUTTON_IDLE ? NAME_LINK_COLOR : 0xFFFFFFFF);
    const std::array<double, 4> rgba = color.toFloatArray();
    const quorant::QuadPoolEntity::AttribValues tint{
        {"color", quorant::Mathz::repeatArray(std::vector<double>(rgba.begin(), rgba.end()), 6, false)}};
    // The underline lies at the measured height of the text and takes the same colour as the name,
    // so both change together on hover.
    blackBoxWithRadius->addQuad(quorant::Vector3(x, Y0 + 110 + measured->calculatedHeight, 0), WHITE_TEXEL, Point(1, 1),
                                true, Point(width, 1), nullptr, nullptr, &tint);
  }

  // The party code is the sign of being in a party, and the choice is made anew each frame, so the
  // page follows it without a call to gotoScavengerFrame().
  if (ScavengerManager::partyToken.empty())
    runPartyStartPage(corner);
  else
    runLobbyPage(corner);
  blackBoxWithRadius->resetUnusedQuads();
  scene->draw(blackBoxWithRadius);
}

void Menu_Main::runDisplayNamePage(const quorant::Point& corner) {
  using namespace menu_main_scavenger_detail;
  using quorant::TextAlignment;
  const double W = scene->get_width();
  const double X0 = corner.x;
  const double Y0 = corner.y;
  auto P = [&](double x, double y) { return Point(X0 + x, Y0 + y); };
  // Joins the band already in the pool, so it must come before the reset and the draw.
  blackBoxWithRadius->add9Slice(Rectangle(X0 + 247, Y0 + 212, 283, 106), PANEL, PANEL_CENTRE);
  blackBoxWithRadius->resetUnusedQuads();
  scene->draw(blackBoxWithRadius);

  const double start = ScavengerManager::getStartTime();
  // -1 means that no start time is set, and no countdown is shown.
  if (start != -1) {
    const std::string countdown =
        start - quorant::WallClock::millisSince1970() <= 0
            ? std::string("Starting...")
            : "Starting in " +
                  Language::shortCountdownString(countdownSeconds(ScavengerManager::getSecondsUntilStartTime()));
    text(countdown, W - 15, Y0 + 110, 1, TextAlignment::RIGHT, quorant::Color::white, nullptr,
         std::string("cornerCountdown"));
  }
  // Back skips submitUsername(), so neither the typed name nor a chosen skin is saved.
  scavengerButton(
      "scavengerBack", "Back", 12, pixel(Y0 + 109), 70, 28, [this] { gotoScavengerFrame(ScavengerFrames::LOBBY); },
      Point(12 + 35 + 1, Y0 + 109 + 14 + 1), 5.0 / 3);
  text("Display name:", X0 + 161, Y0 + 169, 2, TextAlignment::RIGHT, quorant::Color::white, nullptr,
       std::string("displayNameLabel"));
  quorant::InputField& nameField = UI::textfield(
      *buttonEntity, "displayName", scavengerNewUsername, pixel(X0 + 172), pixel(Y0 + 166), 358, 2,
      [this](const std::string& t) { displayNameChanged(t); }, static_cast<int32_t>(DISPLAY_NAME_MAX_LENGTH),
      DISPLAY_NAME_CHARACTERS, scavengerDisplayPlaceholderUsername ? ScavengerManager::username : std::string());
  // Done once per visit. Setting the focus each frame would pull it back from the search field.
  if (scavengerFirstUsernameFrame) {
    scavengerFirstUsernameFrame = false;
    nameField.set_focused(true);
  }
  if (!scavengerNameErrorMessage.empty())
    text(scavengerNameErrorMessage, X0 + 172, Y0 + 194, 1, TextAlignment::LEFT, quorant::Color(NAME_ERROR_COLOR),
         nullptr, std::string("scavengerNameError"));
  const bool acceptable = isAcceptableName(scavengerNewUsername);
  text("Your skin:", X0 + 161, Y0 + 221, 2, TextAlignment::RIGHT, quorant::Color::white, nullptr,
       std::string("yourSkinLabel"));

  // The button actions below capture this raw pointer, so the manager has to outlive them;
  // gotoScavengerFrame() creates it once and reuses it.
  SkinSearchManager* search = skinSearchManager.get();
  bool anyCard = false;
  if (mainSkinEntity && skinPreviewEntity && search) {
    mainSkinEntity->clearPool();
    skinPreviewEntity->clearPool();
    drawSkinViewer(*mainSkinEntity, *buttonEntity, Point(0, 0), pixel(X0 + 172), pixel(Y0 + 220), 64);
    // Cards are 48 wide and placed 56 apart, at offsets 257, 313 and so on, which leaves gaps of
    // 8. Empty slots are skipped without moving the others.
    for (int32_t i = 0; i < SkinSearchManager::RESULTS_PER_PAGE; ++i) {
      if (!search->hasSkinAtIndex(i)) continue;
      anyCard = true;
      drawSkinViewer(*skinPreviewEntity, *buttonEntity, search->getSkinPositionByIndex(i), pixel(X0 + 257 + 56 * i),
                     pixel(Y0 + 242), 48, i);
    }
    // The status text takes the place of the cards, so it appears just when no slot has a skin.
    if (!anyCard) {
      if (search->loading)
        text("Loading...", X0 + 368, Y0 + 270, 1, TextAlignment::CENTER, quorant::Color(LOADING_COLOR), nullptr,
             std::string("skinSearchStatus"));
      else
        text("Sorry, no results.", X0 + 368, Y0 + 270, 1, TextAlignment::CENTER, quorant::Color(NO_RESULTS_COLOR),
             nullptr, std::string("skinSearchStatus"));
    }
    mainSkinEntity->resetUnusedQuads();
    skinPreviewEntity->resetUnusedQuads();
    scene->draw(mainSkinEntity);
    scene->draw(skinPreviewEntity);
  }

  if (search) {
    // The radio actions change nothing but the category. Comparing it afterwards gives one request
    // for a change, and none for a click on the current choice.
    const std::string before = search->category;
    const struct {
      const char* id;
      const char* value;
      const char* label;
      double x;
      int32_t hit;
    } radios[] = {{"skinCategory1", "featured", "Featured", 258, 72},
                  {"skinCategory2", "new", "New", 330, 47},
                  {"skinCategory3", "best", "Best", 377, 38}};
    for (const auto& r : radios) {
      const std::string value = r.value;
      UI::radio(
          *buttonEntity, r.id, search->category, value, pixel(X0 + r.x), pixel(Y0 + 221),
          [search, value] { search->category = value; }, false, r.hit);
      pageText(r.id, r.label, X0 + r.x + 18, Y0 + 223, 1, TextAlignment::LEFT);
    }
    if (search->category != before) {
      // Page numbers belong to a category, so a new one starts at its first page.
      search->page = 1;
      search->loadPublicSkins();
    }

    quorant::InputField& searchField =
        UI::textfield(*buttonEntity, "scavengerSkinSearch", searchEntry, pixel(X0 + 426), pixel(Y0 + 220), 96, 1,
                      [this](const std::string& t) { skinSearchChanged(t); });
    if (searchEntry.empty())
      pageText("skinSearchPlaceholder", "Search", X0 + 430, Y0 + 224, 1, TextAlignment::LEFT, PLACEHOLDER_COLOR);
    bool submit = false;
    // Enter submits at once, on release. Otherwise the timer counts frames after typing: from 3 it
    // goes 2, 1, 0 and submits on the third frame, which avoids a request for each letter.
    if (searchField.get_focused() && shell && shell->keyUp(ENTER) == 1) {
      submit = true;
    } else if (searchDebounceTimer > 0) {
      --searchDebounceTimer;
      submit = searchDebounceTimer == 0;
    }
    if (submit) {
      // Coming from another category, the search is loaded even if its text is unchanged. None of
      // the three radios has the value "search", so none is selected while searching.
      if (search->category != "search") {
        search->category = "search";
        search->search = searchEntry;
        search->page = 1;
        search->loadPublicSkins();
      } else if (search->search != searchEntry) {
        search->search = searchEntry;
        search->page = 1;
        search->loadPublicSkins();
      }
    }
  }

  scavengerButton(
      "revertTemporarySkin", "Revert changes", pixel(X0 + 72), pixel(Y0 + 247), 89, 18,
      [this] { revertTemporarySkin(); }, P(72 + 44.5 + 1, 247 + 9 + 1), 1, !skinCanBeReverted);
  if (search) {
    // Asks for a random selection through the second argument, leaving the page, category and
    // search text unchanged here.
    const bool randomHeld =
        Main::addSimpleButtonBetter("sortRandom", *buttonEntity, pixel(X0 + 479), pixel(Y0 + 290), 43, 18, 1,
                                    [search] { search->loadPublicSkins(nullptr, true); });
    const double r = randomHeld ? 1 : 0;
    addIcon(*topLayerUIEntity, RANDOM_ICON, pixel(X0 + 479) + (43 - 11) / 2 + r, pixel(Y0 + 290) + (18 - 12) / 2 + r);
    // Page 0 has no number to show; the previous button is disabled for it too, as its limit is
    // page 1.
    text(search->page == 0 ? std::string("Pg. ??") : "Pg. " + std::to_string(search->page), X0 + 501, Y0 + 270, 1,
         TextAlignment::CENTER, quorant::Color::white, nullptr, std::string("skinSearchPage"));
    const bool previousHeld = Main::addSimpleButtonBetter(
        "previousPage", *buttonEntity, pixel(X0 + 479), pixel(Y0 + 242), 21, 18, 1,
        [search] {
          // The page is changed before the request is made. The disabled state of the button keeps
          // this from going below 1.
          search->page -= 1;
          search->loadPublicSkins();
        },
        search->page <= 1);
    const double p = previousHeld ? 1 : 0;
    addIcon(*topLayerUIEntity, PAGE_ARROW, pixel(X0 + 479) + 3.5 + p, pixel(Y0 + 242) + 4.5 + p, 1,
            search->page <= 1 ? 0.5 : 1, true);
    const bool nextHeld = Main::addSimpleButtonBetter(
        "nextPage", *buttonEntity, pixel(X0 + 501), pixel(Y0 + 242), 21, 18, 1,
        [search] {
          search->page += 1;
          search->loadPublicSkins();
        },
        !search->hasMorePages);
    const double n = nextHeld ? 1 : 0;
    addIcon(*topLayerUIEntity, PAGE_ARROW, pixel(X0 + 501) + 3.5 + n, pixel(Y0 + 242) + 4.5 + n, 1,
            search->hasMorePages ? 1 : 0.5);
  }

  const bool connected = ScavengerManager::get_socketConnected();
  scavengerButton(
      "scavengerEnterLobby", connected ? "Enter lobby" : "Save changes", pixel(X0 + 366), pixel(Y0 + 327), 164, 34,
      [this] { submitUsername(); }, P(366 + 82 + 1, 327 + 17 + 1), 2, !acceptable);
  // Enter in the name field does the same as the button and obeys the same check, since the
  // button's disabled state does not cover the key.
  if (nameField.get_focused() && acceptable && shell && shell->keyDown(ENTER) == 1) submitUsername();
}

void Menu_Main::drawSkinViewer(quorant::QuadPoolEntity& skinQuads, quorant::QuadPoolEntity& backQuads,
                               const quorant::Point& texturePosition, int32_t x, int32_t y, int32_t size,
                               int32_t index) {
  using namespace menu_main_scavenger_detail;
  const double w = size;
  // The height follows the proportions of a skin frame, so the size parameter is a width.
  const double h = w / Skin::frameSize.x * Skin::frameSize.y;
  // The background repeats once per 4 pixels: a card 48 wide needs f = 12 repeats across and g =
  // 12 / 16 * 22 = 16.5 down. The factor 22 / 16 fits frames of that shape and has to change with
  // them.
  const double f = w * 0.25;
  const double g = f / 16 * 22;
  const std::vector<double> backUvs = {0, 0, 0, g, f, 0, f, 0, 0, g, f, g};
  backQuads.addQuad(quorant::Vector3(x, y, 0), CARD_BACK, CARD_BACK_SIZE, true, Point(w, h), nullptr, &backUvs);
  const int32_t state = Main::buttonBehavior(
      "skinViewerAt" + std::to_string(x), false, x, y, size, static_cast<int32_t>(h),
      [this, index] {
        // A negative index marks a card that is not a search result, and a click on it does
        // nothing.
        if (index < 0 || !skinSearchManager || !temporarySkin) return;
        const quorant::Dyn result = skinSearchManager->currentResults.get(static_cast<size_t>(index));
        const quorant::Dyn id = result.get(SkinSearchManager::RESULT_ID);
        // The row is looked up at the moment of the click, when the results may have changed since
        // the card was drawn; without a numeric id there is no skin to fetch.
        if (!id.isNumber()) return;
        // The download goes into temporarySkin, not the player's picture, so it can still be
        // reverted until submitUsername() applies it.
        SkinLoader::getSkinFrom(SkinLoader::skinAddress(std::to_string(id.asInt())), temporarySkin,
                                [this](Skin&) { skinDownloaded(); });
      },
      false);
  int32_t frame = 0;
  if (state == Main::BUTTON_HELD) {
    frame = HURT_FRAME;
  } else if (state == Main::BUTTON_HOVERED) {
    // One counter serves the whole page, and x tells whose it is. Entering another card starts its
    // walk from the beginning. Holding a card leaves the counter alone, so the walk resumes after
    // release.
    if (animatingSkinAtX != x) {
      animatingSkinAtX = x;
      animatingSkinFrame = 0;
    } else {
      ++animatingSkinFrame;
    }
    frame = skinWalkFrame(animatingSkinFrame, shell ? shell->get_fps() : 0);
    // Name and author come from the search results, so the player's own card gets no tooltip.
    if (index >= 0 && skinSearchManager && skinSearchManager->hasSkinAtIndex(index)) {
      const quorant::Dyn result = skinSearchManager->currentResults.get(static_cast<size_t>(index));
      showBottomTooltip(result.get(SkinSearchManager::RESULT_NAME).asString(),
                        "By: " + result.get(SkinSearchManager::RESULT_AUTHOR).asString(), Point(x + w * 0.5, y + h));
    }
  } else if (animatingSkinAtX == x) {
    // Gives up the counter when this card is no longer hovered, but leaves it alone if another
    // card has taken it.
    animatingSkinAtX = 0;
  }
  std::vector<double> uvs(quorant::Geom::flippedQuadUVs.begin(), quorant::Geom::flippedQuadUVs.end());
  // Frames lie side by side, so the column moves the region to the right by whole frame widths;
  // the corner coordinates above mirror the picture.
  skinQuads.addQuad(quorant::Vector3(x, y, 0), Point(texturePosition.x + frame * Skin::frameSize.x, texturePosition.y),
                    Skin::frameSize, true, Point(w, h), nullptr, &uvs);
}

}  // namespace varnel
