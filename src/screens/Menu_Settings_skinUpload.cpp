// The skin upload wizard (skins page 3): the start page, the step bar over the five steps, the
// name and author steps with their rules, the summary, the outcome page, and "Next"/"Submit!"
// with the upload request. The animated previews of steps 1, 2 and 5 are
// Menu_Settings_skinUploadScenes.cpp.
//
// The upload sends the picked picture as it was picked (not the keyed preview) and the two
// names; nothing else about the player goes with it. The reply comes in a later frame: the
// outcome page waits with a spinner until then.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "app/Main.hpp"
#include "online/ServiceAddresses.hpp"
#include "quorant/Base64.hpp"
#include "quorant/BitmapFontEntity.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Helpers.hpp"
#include "quorant/ImageData.hpp"
#include "quorant/InputField.hpp"
#include "quorant/Random.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Text.hpp"
#include "quorant/Vector3.hpp"
#include "quorant/Web.hpp"
#include "screens/Menu_Settings.hpp"
#include "screens/Menu_Settings_skinSheet.hpp"
#include "skins/SkinLoader.hpp"
#include "ui/UI.hpp"

namespace varnel {

namespace menu_settings_upload_detail {

using namespace menu_settings_skin_sheet;
using quorant::Point;

constexpr uint32_t WHITE = 0xFFFFFFFF;
constexpr uint32_t BLACK = 0xFF000000;
constexpr uint32_t DISABLED_LABEL = 0xFF777777;
constexpr uint32_t BY_COLOR = 0xFFCCCCCC;

// The step bar: six segments of 68 x 20 (pending on top, reached below) and the marker.
constexpr int32_t SEGMENTS = 6;
// The bar is centred on CX: six segments of 68 make 408, so it starts at CX - 204. Changing the
// width or the count means changing that offset, the label offset and the marker offset too.
constexpr double SEGMENT_WIDTH = 68;
const Point SEGMENT_SIZE(68, 20);
constexpr double REACHED_Y = 20;
// The marker's clip begins at 204, just right of the three segment clips (left end, middle, right
// end) of 68 each.
const Point MARKER(204, 0);
const Point MARKER_SIZE(81, 40);
const char* const STEP_LABELS[SEGMENTS] = {"1", "2", "3", "4", "5", "DONE!"};

// The longest names taken: the name field holds 25 characters, capitalisation may add two.
constexpr size_t NAME_LIMIT = 27;
// Equal to AUTHOR_FIELD_LENGTH, so the author gets no room for added characters as the skin name
// does.
constexpr size_t AUTHOR_LIMIT = 24;
constexpr size_t SHORTEST_NAME = 3;
constexpr int32_t NAME_FIELD_LENGTH = 25;
constexpr int32_t AUTHOR_FIELD_LENGTH = 24;

constexpr const char* UPLOAD_PATH = "/1/scripts/skinUpload";
constexpr const char* UPLOADED_TEXT =
    "Whoohoo!\nYour skin has been submitted.\n\nIt will now be moderated by staff,\nbefore showing up publicly.\n\n"
    "It may take a while! :)";
constexpr const char* FAILED_TEXT = "Sorry, an error occurred when uploading your skin.";
// Wrap widths are in the font's own pixels: 200 at scale 2 is 400 of the panel's 438.
constexpr int32_t FAILED_WRAP = 200;

}  // namespace menu_settings_upload_detail

// [SECTION] names

std::string Menu_Settings::capitalizationLabel(const std::string& entry) {
  // The trimmed text decides only whether there is a name to preview; a field of nothing but
  // spaces gets the plain caption instead of a pair of quotes around nothing.
  if (quorant::Helpers::trim(std::string_view(entry)).empty()) return "Auto-capitalize";
  return "Use \"" + autocap(entry) + "\"";
}

// Both the length check and the upload address take the name from here, so the text that is
// measured is the text that is sent. Keep it that way when changing either one.
std::string Menu_Settings::submittedName(const std::string& entry, bool capitalize) {
  return capitalize ? autocap(entry) : quorant::Helpers::trim(std::string_view(entry));
}

// Only pages 4 (skin name) and 5 (author) have a rule; every other page passes. The limits apply
// to the name after trimming and capitalisation: with capitalisation off, "  ab " counts as 2
// characters and is refused, while "abc" passes. skinUploadNavigation asks this each time it draws
// "Next".
bool Menu_Settings::skinUploadStepValid() const {
  using namespace menu_settings_upload_detail;
  const bool name = skinUploadFrame == 4;
  if (!name && skinUploadFrame != 5) return true;
  const std::string& entry = name ? skinNameEntry : authorEntry;
  if (quorant::Helpers::trim(std::string_view(entry)).empty()) return false;
  // Characters, not bytes: the author may be written in any script.
  const size_t length = quorant::utf8Length(submittedName(entry, name ? skinNameCapitalization : authorCapitalization));
  // The limits are inclusive: 3 to 27 characters for the skin's name, 3 to 24 for the author.
  return length >= SHORTEST_NAME && length <= (name ? NAME_LIMIT : AUTHOR_LIMIT);
}

// [SECTION] the pages

void Menu_Settings::skinUploadPage(double PX, double PY, double CX) {
  // The start page stands outside the numbered steps, so it returns before the step bar is filled
  // or drawn.
  if (skinUploadFrame == UPLOAD_START) {
    skinUploadStartPage(PX, PY, CX);
    return;
  }
  if (skinUploadFrame < UPLOAD_START || skinUploadFrame > UPLOAD_DONE) return;
  // This clears the bar's pool and fills it again, so it has to run before the resetUnusedQuads
  // and draw calls at the end of this method.
  skinUploadStepBar(PY, CX);
  // Page numbers run one ahead of step numbers: page 2 is step 1, page 5 is step 4. The text ids
  // follow the steps, the cases follow the pages.
  switch (skinUploadFrame) {
    case 2:
      text("skinStep1Instruction", "Check all animations for errors", CX, PY + 125, 2, quorant::TextAlignment::CENTER,
           menu_settings_upload_detail::NO_BLEED);
      skinUploadAnimationScene(PY, CX);
      break;
    case 3:
      text("skinStep2Instruction", "Check for missing eyes or weird boxes", CX, PY + 125, 2,
           quorant::TextAlignment::CENTER, menu_settings_upload_detail::NO_BLEED);
      skinUploadCloseUpScene(PY, CX);
      break;
    case 4:
      skinUploadNameStep(PX, PY, false);
      break;
    case 5:
      skinUploadNameStep(PX, PY, true);
      break;
    case UPLOAD_LAST_STEP:
      skinUploadSummary(PX, PY, CX);
      break;
    default:
      skinUploadOutcome(PX, PY, CX);
      break;
  }
  // The outcome page gets no "Back" or "Submit!", so a request that is under way cannot be sent a
  // second time from there.
  if (skinUploadFrame < UPLOAD_DONE) skinUploadNavigation(PX, PY, CX);
  skinUploadProgressEntity->resetUnusedQuads();
  scene->draw(skinUploadProgressEntity);
}

void Menu_Settings::skinUploadStartPage(double /*PX*/, double PY, double CX) {
  using namespace menu_settings_upload_detail;
  text("skinDownloadInstructions", "If you need the default skin, click the link below:", CX, PY + 100, 1.4,
       quorant::TextAlignment::CENTER, BLEED);
  downloadDefaultLink(CX, PY + 123, 1.6, PY + 114, PY + 129);

  const bool loadHeld = button("skinsLoadSkinImage", "Load skin image", whole(CX - 116.5), whole(PY + 164), 233, 36,
                               CX + 13, PY + 183, 2, NO_BLEED, HELD_SHIFT, [this] { loadSkinForUse(); });
  const double loadShift = loadHeld ? HELD_SHIFT : 0;
  // The icon is a quad of its own beside the caption, so it needs the held shift added by hand;
  // without it the caption would move on a press and the icon would stay behind.
  buttonEntity->addQuad(quorant::Vector3(CX - 95 + loadShift, PY + 173 + loadShift, 0), OPEN_ICON, ICON_CLIP, true,
                        ICON_SIZE);
  const bool submitHeld = button("skinsSubmitToDatabase", "Submit to Database", whole(CX - 116.5), whole(PY + 209), 233,
                                 36, CX + 11, PY + 228, 2, NO_BLEED, HELD_SHIFT, [this] { loadSkinForDatabase(); });
  const double submitShift = submitHeld ? HELD_SHIFT : 0;
  buttonEntity->addQuad(quorant::Vector3(CX - 112 + submitShift, PY + 218 + submitShift, 0), UPLOAD_ICON, ICON_CLIP,
                        true, ICON_SIZE);
  button("skinsSubmitCancel", "Cancel", whole(CX - 54), whole(PY + 272), 108, 24, CX + 1, PY + 286, 1.7, BLEED,
         HELD_SHIFT, [this] { leaveSkinUpload(); });
}

// Used by "Cancel" and by "Back to Skins". When the skins menu is already showing it does nothing,
// so the viewer cache is emptied only on a real change of page.
void Menu_Settings::leaveSkinUpload() {
  if (skinFrame == SKINS_MENU) return;
  viewerCache.clear();
  skinFrame = SKINS_MENU;
}

// A segment counts as reached when its index is below the page number less one. On page 4,
// segments 0, 1 and 2 are reached, which are the labels "1" to "3", so the current step is
// included.
void Menu_Settings::skinUploadStepBar(double PY, double CX) {
  using namespace menu_settings_upload_detail;
  quorant::QuadPoolEntity& bar = *skinUploadProgressEntity;
  bar.clearPool();
  // On the widget layer, under the step numbers: within one layer the scene draws texts before
  // quad pools, so on the text layer the bar would hide them.
  bar.layer = renderLayerBase + WIDGET_LAYER;
  for (int32_t i = 0; i < SEGMENTS; ++i) {
    // The two ends have their own clips, at 0 and 136, and the four segments between them share
    // the one at 68.
    const double clipX = i == 0 ? 0 : i == SEGMENTS - 1 ? 2 * SEGMENT_WIDTH : SEGMENT_WIDTH;
    const double clipY = i < skinUploadFrame - 1 ? REACHED_Y : 0;
    bar.addQuad(quorant::Vector3(CX - 204 + SEGMENT_WIDTH * i, PY + 88, 0), Point(clipX, clipY), SEGMENT_SIZE);
    // Each label is centred on its segment: CX - 170 is the bar's left edge plus half of 68.
    text(quorant::cat("skinStep", i), STEP_LABELS[i], CX - 170 + SEGMENT_WIDTH * i, PY + 98, 2,
         quorant::TextAlignment::CENTER, NO_BLEED, BLACK);
  }
  // The marker surrounds the current segment. On page 4 its left edge is CX + 272 - 346 = CX - 74,
  // while the segment labelled "3" starts at CX - 68; at 81 wide it reaches 6 pixels past the
  // segment on the left and 7 on the right.
  bar.addQuad(quorant::Vector3(CX + SEGMENT_WIDTH * skinUploadFrame - 346, PY + 78, 0), MARKER, MARKER_SIZE);
}

// One method serves both name pages: the first half draws what differs, and the capitalisation row
// below is shared, working on whichever entry and flag belong to the page.
void Menu_Settings::skinUploadNameStep(double PX, double PY, bool author) {
  using namespace menu_settings_upload_detail;
  if (!author) {
    text("skinStep3Instruction", "Name of skin:", PX + 81, PY + 128, 2, quorant::TextAlignment::LEFT, NO_BLEED);
    UI::textfield(
        *buttonEntity, "skinNameEntry", skinNameEntry, whole(PX + 81), whole(PY + 155), 206, 2,
        [this](const std::string& typed) { skinNameEntry = typed; }, NAME_FIELD_LENGTH, SKIN_NAME_CHARACTERS);
    text("skinStep3English", "Use English, please.", PX + 81, PY + 183, 1.7, quorant::TextAlignment::LEFT, BLEED);
  } else {
    text("skinStep4Instruction", "Your author name:", PX + 81, PY + 141, 2, quorant::TextAlignment::LEFT, NO_BLEED);
    // Unlike the skin name's field, this one is given no character set.
    UI::textfield(
        *buttonEntity, "authorNameEntry", authorEntry, whole(PX + 81), whole(PY + 167), 206, 2,
        [this](const std::string& typed) { authorEntry = typed; }, AUTHOR_FIELD_LENGTH);
    text("skinStep4OR", "OR", PX + 310, PY + 170, 1.7, quorant::TextAlignment::LEFT, BLEED);
    // The tick has no flag of its own; it is read from the entry, so typing exactly "Anonymous"
    // ticks the box and changing a letter clears it.
    UI::checkbox(
        *buttonEntity, "skinNameAnonymous", authorEntry == "Anonymous", whole(PX + 355), whole(PY + 169),
        [this] { anonymousAction(); }, false, 122);
    text("skinStep4Anonymous", "Anonymous", PX + 382, PY + 170, 1.7, quorant::TextAlignment::LEFT, BLEED);
  }
  const std::string& entry = author ? authorEntry : skinNameEntry;
  // A reference to the member itself, not to a local copy. The checkbox's action captures it, so a
  // click flips the stored flag, and the capture stays valid after this method returns.
  bool& capitalize = author ? authorCapitalization : skinNameCapitalization;
  // The label has to be made before the checkbox, whose click area is sized from the label's
  // width. The 25 is the gap between the box at PX + 81 and the label at PX + 106: a calculated
  // width of 80 gives 1.7 * 80 + 25 = 161 pixels.
  const auto label = text(author ? "skinStep4Autocapitalize" : "skinStep3Autocapitalize", capitalizationLabel(entry),
                          PX + 106, PY + 212, 1.7, quorant::TextAlignment::LEFT, BLEED);
  UI::checkbox(
      *buttonEntity, "skinNameCapitalization", capitalize, whole(PX + 81), whole(PY + 212),
      [&capitalize] { capitalize = !capitalize; }, false, whole(1.7 * label->calculatedWidth + 25));
}

void Menu_Settings::skinUploadSummary(double PX, double PY, double CX) {
  using namespace menu_settings_upload_detail;
  text("skinStep5Instruction", "Does everything look perfect?", CX, PY + 125, 2, quorant::TextAlignment::CENTER,
       NO_BLEED);
  text("skinStep5Subtitle", "Please don't submit if it's not finished!", CX, PY + 144, 1.45,
       quorant::TextAlignment::CENTER, NO_BLEED);
  text("skinStep5Title", skinNameCapitalization ? autocap(skinNameEntry) : skinNameEntry, PX + 234, PY + 166, 2,
       quorant::TextAlignment::LEFT, NO_BLEED);
  text("skinStep5By", "By", PX + 234, PY + 189, 2, quorant::TextAlignment::LEFT, NO_BLEED, BY_COLOR);
  text("skinStep5Author", authorCapitalization ? autocap(authorEntry) : authorEntry, PX + 266, PY + 189, 2,
       quorant::TextAlignment::LEFT, NO_BLEED);
  skinUploadStripScene(PY, CX);
}

void Menu_Settings::skinUploadOutcome(double PX, double PY, double CX) {
  using namespace menu_settings_upload_detail;
  // skinUploaded means that an answer is in, good or bad; skinUploadFailed counts only once it is
  // set. Until then there is the spinner and no button.
  if (!skinUploaded) {
    spinner(CX, PY + 197, 2);
    text("skinUploading", "Submitting...", CX, PY + 251, 2, quorant::TextAlignment::CENTER, NO_BLEED);
    return;
  }
  // The failure is wider than the panel in one line of our font: it wraps inside it, centred.
  if (!skinUploadFailed)
    text("skinStep7Instruction", UPLOADED_TEXT, PX + 73, PY + 118, 2, quorant::TextAlignment::LEFT, NO_BLEED)
        ->setWordWrap(std::nullopt);
  else
    text("skinStep7Instruction", FAILED_TEXT, CX, PY + 178, 2, quorant::TextAlignment::CENTER, NO_BLEED)
        ->setWordWrap(FAILED_WRAP);
  // The label stays put while the button is held.
  Main::addSimpleButtonBetter("skinUploadFinalBack", *buttonEntity, whole(CX - 77), whole(PY + 265), 154, 36,
                              BUTTON_BORDER_SCALE, [this] { leaveSkinUpload(); });
  text("skinUploadNext", "Back to Skins", CX, PY + 284, 2, quorant::TextAlignment::CENTER, NO_BLEED);
}

void Menu_Settings::skinUploadNavigation(double PX, double PY, double CX) {
  using namespace menu_settings_upload_detail;
  button("skinUploadPrevious", "Back", whole(PX + 67), whole(PY + 265), 154, 36, PX + 144, PY + 284, 2, NO_BLEED,
         HELD_SHIFT, [this] { gotoSkinUploadFrame(skinUploadFrame - 1); });

  // skinUploadNextAction does not check the names again, so disabling the button here is what
  // holds back an entry that breaks the rules. The same value greys the label.
  const bool valid = skinUploadStepValid();
  const bool held = Main::addSimpleButtonBetter(
      "skinUploadNext", *buttonEntity, whole(PX + 331), whole(PY + 265), 154, 36, BUTTON_BORDER_SCALE,
      [this] { skinUploadNextAction(); }, !valid);
  const double shift = held ? HELD_SHIFT : 0;
  text("skinUploadNext", skinUploadFrame == UPLOAD_LAST_STEP ? "Submit!" : "Next", PX + 408 + shift, PY + 284 + shift,
       2, quorant::TextAlignment::CENTER, NO_BLEED, valid ? WHITE : DISABLED_LABEL);

  // Between "Back" and "Next", this button picks another picture without going back to the start
  // page.
  const bool pickHeld = Main::addSimpleButtonBetter("skinUploadSubmit", *buttonEntity, whole(CX - 33), whole(PY + 265),
                                                    66, 36, BUTTON_BORDER_SCALE, [this] { loadSkinForDatabase(); });
  const double pickShift = pickHeld ? HELD_SHIFT : 0;
  // The 9.8 is half the icon's width of 19.6, which centres it on CX and so on the button.
  buttonEntity->addQuad(quorant::Vector3(CX - 9.8 + pickShift, PY + 274 + pickShift, 0), OPEN_ICON, ICON_CLIP, true,
                        ICON_SIZE);
}

// [SECTION] the upload

int32_t Menu_Settings::skinUploadId(double r) {
  // Keeps the low 32 bits of the scaled number. For r = 0.5 the product is 5000000000000, which
  // leaves 658067456. The upper half of the 32-bit range comes out negative, so the id in the
  // address may carry a minus sign.
  const auto drawn = static_cast<int64_t>(std::floor(r * 1e13));
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(drawn) & 0xFFFFFFFFu));
}

// On the last step this submits; on the earlier ones it only turns the page.
void Menu_Settings::skinUploadNextAction() {
  using namespace menu_settings_upload_detail;
  if (skinUploadFrame != UPLOAD_LAST_STEP) {
    gotoSkinUploadFrame(skinUploadFrame + 1);
    return;
  }
  std::vector<uint8_t> png;
  std::string error;
  const bool picked = skinForDatabase && skinForDatabase->data;
  // Encoding is tried only when a picture is there, so with none picked the error text stays empty
  // and the message below gets no brackets.
  const bool encoded = picked && skinForDatabase->data->encodePng(png, error);
  const int32_t id = skinUploadId(quorant::Random::uniform());
  // Both flags must be cleared before the checks below, because skinUploadError sets them again;
  // clearing them later would leave the outcome page waiting for good.
  skinUploaded = false;
  skinUploadFailed = false;
  // Each submission takes a new number, even one that fails before sending. If number 4 is still
  // waiting when number 5 starts, the late answer to 4 no longer matches and is dropped, so it
  // cannot change the page of 5.
  const int32_t serial = ++skinUploadSerial;
  skinUploadFrame = UPLOAD_DONE;
  if (!ServiceAddresses::isConfigured(ServiceAddresses::Service::SITE)) {
    skinUploadError("This copy of Varnel has no skin database configured.");
    return;
  }
  if (!encoded) {
    skinUploadError(picked ? "The skin picture could not be encoded." : "No skin picture was picked.", error);
    return;
  }
  const std::string url = ServiceAddresses::siteUrl() + UPLOAD_PATH + "?version=3&id=" + quorant::cat(id) +
                          "&author=" + quorant::Web::urlEncode(submittedName(authorEntry, authorCapitalization)) +
                          "&title=" + quorant::Web::urlEncode(submittedName(skinNameEntry, skinNameCapitalization)) +
                          "&public=1";
  // The body is form-encoded, so Base64's "+", "/" and "=" travel percent-encoded.
  const quorant::Dyn form = quorant::Dyn::map({{"Filedata", quorant::Base64::encode(std::span(png))}});
  quorant::Web::send(
      url, true, form,
      [this, serial](const std::string& reply) {
        if (serial == skinUploadSerial) skinUploadReply(reply);
      },
      [this, serial](const std::string& failure) {
        if (serial == skinUploadSerial) skinUploadError("Check your connection and try again.", failure);
      });
}

void Menu_Settings::skinUploadReply(const std::string& reply) {
  // Set first, so that the spinner ends on every path below, including the early returns.
  skinUploaded = true;
  // A leading "-" marks a refusal and the rest is its reason: "-Name taken" becomes "An error
  // occurred! Name taken."
  if (!reply.empty() && reply[0] == '-') {
    SkinLoader::msg = "An error occurred! " + reply.substr(1) + ".";
    skinUploadFailed = true;
    return;
  }
  // Only the part before the first colon is the number: "123:abc" gives "123". Without a colon,
  // find returns npos and the whole reply is used.
  const std::string number = quorant::Helpers::trim(std::string_view(reply).substr(0, reply.find(':')));
  int32_t id = 0;
  // When the text does not start with a number, from_chars leaves id as it was, at 0.
  const auto [end, status] = std::from_chars(number.data(), number.data() + number.size(), id);
  (void)end;
  // An id too large for the database's numbers names no skin of ours: nothing is loaded.
  if (status == std::errc::result_out_of_range) return;
  SkinLoader::getSkinFrom(SkinLoader::skinAddress(quorant::cat(id)), SkinLoader::frames);
}

void Menu_Settings::skinUploadError(const std::string& why, const std::string& detail) {
  // The game's own words; what the network or the encoder said only in brackets after them.
  SkinLoader::msg = "Error uploading skin! " + why + (detail.empty() ? "" : " (" + detail + ")");
  // Failures found before sending and those of the request both end here; with the two flags set
  // the outcome page shows its failure text, while the reason goes to SkinLoader::msg.
  skinUploadFailed = true;
  skinUploaded = true;
}

}  // namespace varnel
