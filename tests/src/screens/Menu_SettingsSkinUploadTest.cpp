// The skin upload wizard of the settings screen in a running application on the fake platform,
// with its file dialog answered by a recording provider and the loopback skin database taking
// the uploads: the name and author rules, the step bar and the navigation, the preview scenes'
// timing, and the upload request with every kind of answer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "online/ServiceAddresses.hpp"
#include "quorant/Base64.hpp"
#include "quorant/InputField.hpp"
#include "quorant/Text.hpp"
#include "quorant/Web.hpp"
#include "screens/Menu_Settings.hpp"
#include "skins/SkinLoader.hpp"
#include "src/screens/SkinsFixture.hpp"
#include "src/skins/SkinTestSupport.hpp"
#include "ui/TextCache.hpp"
#include "ui/UI.hpp"

namespace {

using quorant::Point;
using varnel::Menu_Settings;
using varnel::SkinLoader;

constexpr const char* UPLOAD_PATH = "/1/scripts/skinUpload";
constexpr uint32_t BACKGROUND = 0xFF00AA00;  // the picked skin's background, keyed in the preview only

class SkinUpload : public varnel_test::SkinsFixture {
 protected:
  void SetUp() override {
    SkinsFixture::SetUp();
    s->skinsUploadAction();
    frame();
  }
  // A skin picked through "Submit to Database": its background opaque, one pose marked.
  void pick() {
    auto picture = varnel_test::skinPicture(BACKGROUND, 0x80102030);
    dialogs->answer(varnel_test::RecordingDialogs::chosen(write("mine.png", varnel_test::pngOf(*picture->data))));
    s->loadSkinForDatabase();
    deliver();
    ASSERT_EQ(s->skinUploadFrame, 2);
  }
  // A name as if typed: the entry and its field (the field's text wins over the entry).
  void enter(bool author, const std::string& typed) {
    (author ? s->authorEntry : s->skinNameEntry) = typed;
    auto field = varnel::UI::fields.find(author ? "authorNameEntry" : "skinNameEntry");
    if (field != varnel::UI::fields.end() && field->second.input) field->second.input->set_text(typed);
  }
  // Up to the summary with these names, then "Submit!".
  void submit(const std::string& name, const std::string& author) {
    enter(false, name);
    enter(true, author);
    s->skinUploadFrame = Menu_Settings::UPLOAD_LAST_STEP;
    s->skinUploadNextAction();
  }
  std::vector<varnel_test::TestHttpRequest> uploads() const {
    std::vector<varnel_test::TestHttpRequest> out;
    for (const auto& r : db->server().requests())
      if (r.path == UPLOAD_PATH) out.push_back(r);
    return out;
  }
  // One frame of the settings screen alone at this engine tick.
  void runAt(uint32_t tick) {
    app->tick = tick;
    s->run();
  }
};

// A point or a corner as a pair, for comparisons.
template <typename P>
std::pair<double, double> xy(const P& p) {
  return {p.x, p.y};
}

// The query's pieces in their order, each key with its decoded value.
std::vector<std::pair<std::string, std::string>> pieces(const std::string& query) {
  std::vector<std::pair<std::string, std::string>> out;
  size_t at = 0;
  while (at <= query.size()) {
    size_t end = query.find('&', at);
    if (end == std::string::npos) end = query.size();
    const std::string piece = query.substr(at, end - at);
    const size_t eq = piece.find('=');
    out.emplace_back(piece.substr(0, eq), quorant::urlDecode(eq == std::string::npos ? "" : piece.substr(eq + 1)));
    at = end + 1;
  }
  return out;
}

// --- names, the step bar and the way through the steps ---

TEST_F(SkinUpload, NamesAreMeasuredTrimmedOrCapitalisedAsTheirSwitchSays) {
  struct Case {
    bool author;
    const char* entry;
    bool capitalize;
    bool valid;
    const char* label;
  } cases[] = {
      {false, "  ab ", true, false, "Use \"Ab\""},
      {false, "  ab ", false, false, "Use \"Ab\""},
      {false, "abc", true, true, "Use \"Abc\""},
      {false, "   ", true, false, "Auto-capitalize"},
      {false, "abcdefghijklmnopqrstuvwxy", true, true, nullptr},  // the field's 25
      // Capitalisation spells these out longer: 25 typed grow to 28.
      {false, "ironman ironman ironman x", true, false, "Use \"Iron Man Iron Man Iron Man X\""},
      {false, "ironman ironman ironman x", false, true, nullptr},
      // The author with its own switch off while the name's is on: measured trimmed.
      {true, "  abc   ", false, true, "Use \"Abc\""},
      {true, "ab", false, false, nullptr},
      // Characters, not bytes: 24 two-byte letters fit, 25 do not.
      {true, "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ", false, true, nullptr},
      {true, "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ", false, false, nullptr},
      {true, "ironman ironman ironman", true, false, nullptr},  // 23 typed, 26 capitalised
  };
  pick();
  for (const Case& c : cases) {
    s->skinUploadFrame = c.author ? 5 : 4;
    frame();
    enter(c.author, c.entry);
    (c.author ? s->authorCapitalization : s->skinNameCapitalization) = c.capitalize;
    if (c.author) s->skinNameCapitalization = true;
    EXPECT_EQ(s->skinUploadStepValid(), c.valid) << c.entry;
    // The page shows the same, for the texts its font can show.
    if (varnel::UI::fields.at(c.author ? "authorNameEntry" : "skinNameEntry").input->get_text() != c.entry) continue;
    frame();
    EXPECT_EQ(textOf("skinUploadNext"), "Next");
    const uint32_t label = varnel::TextCache::entityCache.at("skinUploadNext").color.get_hex();
    EXPECT_EQ(label, c.valid ? 0xFFFFFFFFu : 0xFF777777u) << c.entry;
    if (c.label) {
      EXPECT_EQ(textOf(c.author ? "skinStep4Autocapitalize" : "skinStep3Autocapitalize"), c.label);
    }
  }

  // A disabled "Next" goes nowhere; an enabled one goes on.
  s->skinUploadFrame = 4;
  enter(false, "ab");
  frame();
  click(Point(331 + 77, 265 + 18));
  EXPECT_EQ(s->skinUploadFrame, 4);
  enter(false, "abc");
  click(Point(331 + 77, 265 + 18));
  EXPECT_EQ(s->skinUploadFrame, 5);
}

TEST_F(SkinUpload, TheNameFieldTakesOnlyItsCharactersAndTheAuthorFieldAny) {
  EXPECT_EQ(std::string(Menu_Settings::SKIN_NAME_CHARACTERS).size(), 26u);
  pick();
  s->skinUploadFrame = 4;
  frame();
  click(Point(81 + 50, 155 + 10));
  platform->text("Ab c.!_@#$&()+/'\":9%*<ЖZ");
  frame();
  frame();
  EXPECT_EQ(s->skinNameEntry, "Ab c.!_@#$&()+/'\":9Z");

  s->skinUploadFrame = 5;
  frame();
  click(Point(81 + 50, 167 + 10));
  platform->text("%*<~ z");
  frame();
  frame();
  EXPECT_EQ(s->authorEntry, "%*<~ z");

  // "Anonymous" ticked fills the field, ticked again empties it.
  click(Point(355 + 7, 169 + 7));
  EXPECT_EQ(s->authorEntry, "Anonymous");
  EXPECT_EQ(varnel::UI::fields.at("authorNameEntry").input->get_text(), "Anonymous");
  click(Point(355 + 7, 169 + 7));
  EXPECT_EQ(s->authorEntry, "");
  EXPECT_EQ(varnel::UI::fields.at("authorNameEntry").input->get_text(), "");

  // The capitalisation box toggles the step's own switch.
  click(Point(81 + 7, 212 + 7));
  EXPECT_FALSE(s->authorCapitalization);
  EXPECT_TRUE(s->skinNameCapitalization);
}

TEST_F(SkinUpload, TheBarReachesTheCurrentStepAndTheMarkerMovesAStepAt68Pixels) {
  pick();
  s->skinNameEntry = "Knight";
  s->authorEntry = "Wren";
  const double CX = 276;
  for (int32_t page = 2; page <= 7; ++page) {
    s->skinUploadFrame = page;
    s->skinUploaded = true;
    frame();
    const auto quads = used(*s->skinUploadProgressEntity);
    ASSERT_EQ(quads.size(), 7u) << page;
    for (int32_t i = 0; i < 6; ++i) {
      EXPECT_EQ(quads[i].position.x, CX - 204 + 68 * i) << page;
      EXPECT_EQ(xy(quads[i].texPosition), xy(Point(i == 0   ? 0
                                                   : i == 5 ? 136
                                                            : 68,
                                                   i < page - 1 ? 20 : 0)))
          << "page " << page << " segment " << i;
      EXPECT_EQ(textOf(quorant::cat("skinStep", i)), i == 5 ? "DONE!" : quorant::cat(i + 1));
    }
    EXPECT_EQ(xy(quads[6].position), xy(Point(CX + 68 * page - 346, 78)));
    EXPECT_EQ(xy(quads[6].texSize), xy(Point(81, 40)));
    EXPECT_EQ(s->skinUploadProgressEntity->layer, s->renderLayerBase + 5) << "under the step numbers";
    if (page < 7) {
      EXPECT_EQ(textOf("skinUploadNext"), page == 6 ? "Submit!" : "Next") << page;
    }
  }
  EXPECT_EQ(textOf("skinUploadNext"), "Back to Skins");
}

TEST_F(SkinUpload, BackOnStepOneEmptiesBothNamesAndKeepsThePicture) {
  pick();
  const auto picked = varnel_test::pixelsOf(*s->skinForDatabase);
  s->skinNameEntry = "Knight";
  s->authorEntry = "Wren";
  s->skinNameCapitalization = false;
  s->authorCapitalization = false;
  frame();
  click(Point(67 + 77, 265 + 18));
  EXPECT_EQ(s->skinUploadFrame, 1);
  EXPECT_EQ(s->skinNameEntry, "");
  EXPECT_EQ(s->authorEntry, "");
  EXPECT_TRUE(s->skinNameCapitalization && s->authorCapitalization);
  EXPECT_EQ(varnel_test::pixelsOf(*s->skinForDatabase), picked);
  // The start page has no step buttons: "Back" is not there to press again.
  click(Point(67 + 77, 265 + 18));
  EXPECT_EQ(s->skinUploadFrame, 1);
  EXPECT_EQ(s->skinFrame, Menu_Settings::SKINS_UPLOAD);
  // "Cancel" leads back to the skins menu.
  click(Point(276, 272 + 12));
  EXPECT_EQ(s->skinFrame, Menu_Settings::SKINS_MENU);
}

// --- the preview scenes ---

TEST_F(SkinUpload, TheWalkerStandsFiftyOneFramesOfEveryTwoHundredWithTheGroundStill) {
  pick();
  s->walkAnimation = 0;
  int32_t groundBefore = 0;
  quorant::Vector3 blockBefore;
  for (uint32_t tick = 400; tick < 650; ++tick) {
    runAt(tick);
    const auto skin = used(*s->skinUploadSkinClip);
    const auto blocks = used(*s->skinUploadBlocksClip);
    ASSERT_FALSE(skin.empty() || blocks.empty());
    const bool still = tick % 200 < 51;
    if (still && tick > 400) {
      EXPECT_EQ(xy(blocks[0].position), xy(blockBefore)) << tick;
    }
    blockBefore = blocks[0].position;
    EXPECT_EQ(skin[0].texPosition.x == 0, still) << tick;
    EXPECT_EQ(s->walkAnimation, groundBefore + (still ? 0 : 1)) << tick;
    EXPECT_EQ(s->walkAnimation2 == 0, still) << tick;
    groundBefore = s->walkAnimation;
  }
  EXPECT_EQ(s->walkAnimation, 149);
}

TEST_F(SkinUpload, TheJumperIsInTheAirFor29To71AndHurtAfterLandingInTheFirstHalfOnly) {
  pick();
  enum Pose { IDLE = 0, JUMP = 8, HURT = 14 };
  const struct {
    uint32_t tick;
    Pose pose;
  } cases[] = {{28, IDLE},  {29, JUMP},  {50, JUMP},  {71, JUMP},  {72, HURT},          {85, HURT},         {86, IDLE},
               {129, JUMP}, {172, IDLE}, {185, IDLE}, {272, HURT}, {4294967272u, HURT}, {4294967295u, IDLE}};
  for (const auto& c : cases) {
    runAt(c.tick);
    const auto skin = used(*s->skinUploadSkinClip);
    ASSERT_GE(skin.size(), 3u);
    EXPECT_EQ(skin[2].texPosition.x, 16 * c.pose) << c.tick;
    EXPECT_EQ(skin[2].position.y < 142 + 20, c.pose == JUMP) << c.tick;
  }
}

TEST_F(SkinUpload, TheSummaryShowsTheStripAsItIsAndTheWalkerMirrored) {
  pick();
  s->skinUploadFrame = 6;
  runAt(100);
  const auto skin = used(*s->skinUploadSkinClip);
  ASSERT_EQ(skin.size(), 2u);
  EXPECT_EQ(xy(skin[0].size), xy(Point(-48, 66))) << "the walker mirrored";
  EXPECT_EQ(xy(skin[1].position), xy(Point(276 - 136, 142 + 110 - 22)));
  EXPECT_EQ(xy(skin[1].texSize), xy(Point(272, 22)));
  EXPECT_EQ(xy(skin[1].size), xy(Point(272, 22))) << "the strip as it is";
}

// --- the upload ---

TEST_F(SkinUpload, NextBelowTheLastStepSendsNothing) {
  pick();
  for (int32_t page = 2; page < 6; ++page) {
    s->skinNameEntry = "Knight";
    s->authorEntry = "Wren";
    ASSERT_EQ(s->skinUploadFrame, page);
    s->skinUploadNextAction();
  }
  EXPECT_EQ(s->skinUploadFrame, 6);
  settle();
  EXPECT_TRUE(uploads().empty());
}

TEST_F(SkinUpload, EveryAnswerEndsTheWaitWithItsOutcome) {
  const struct {
    std::string body;
    int status;
    bool failed;
    const char* message;  // null: the message stays
    const char* loaded;   // the skin then fetched, or null
  } cases[] = {
      {"-Name already taken", 200, true, "An error occurred! Name already taken.", nullptr},
      {"-", 200, true, "An error occurred! .", nullptr},
      {"4711", 200, false, nullptr, "/1/skins/4711.png"},
      {"4711:ok", 200, false, nullptr, "/1/skins/4711.png"},
      {"ok", 200, false, nullptr, "/1/skins/0.png"},
      // An id past 32 bits names no skin: taken, and nothing is fetched.
      {"98765432109876:ok", 200, false, nullptr, nullptr},
      {"", 500, true, "Error uploading skin! Check your connection and try again. (Http Error #500)", nullptr},
  };
  pick();
  for (const auto& c : cases) {
    const size_t before = db->server().requestCount();
    reply(c.body, c.status);
    SkinLoader::msg = "before";
    submit("Knight", "Wren");
    EXPECT_EQ(s->skinUploadFrame, 7);
    EXPECT_FALSE(s->skinUploaded) << "waits for the answer";
    frame();
    EXPECT_EQ(textOf("skinUploading"), "Submitting...");
    settle();
    EXPECT_TRUE(s->skinUploaded) << c.body;
    EXPECT_EQ(s->skinUploadFailed, c.failed) << c.body;
    EXPECT_EQ(SkinLoader::msg, c.message ? c.message : "before") << c.body;
    const auto targets = db->targets();
    std::vector<std::string> fetched;
    for (size_t i = before; i < targets.size(); ++i)
      if (targets[i].rfind(UPLOAD_PATH, 0) != 0) fetched.push_back(targets[i]);
    EXPECT_EQ(fetched, c.loaded ? std::vector<std::string>{c.loaded} : std::vector<std::string>{}) << c.body;
    EXPECT_EQ(textOf("skinStep7Instruction").rfind(c.failed ? "Sorry, an error occurred" : "Whoohoo!", 0), 0u);
  }
}

TEST_F(SkinUpload, WithoutASkinDatabaseNothingIsSentAndTheStatusLineSaysWhyInWords) {
  pick();
  varnel::ServiceAddresses::setTestSiteUrl("");
  varnel::ServiceAddresses::setTestBuildSettingsEmpty(true);
  submit("Knight", "Wren");
  EXPECT_TRUE(s->skinUploaded);
  EXPECT_TRUE(s->skinUploadFailed);
  EXPECT_EQ(SkinLoader::msg, "Error uploading skin! This copy of Varnel has no skin database configured.");
  settle();
  EXPECT_TRUE(uploads().empty());
  EXPECT_EQ(textOf("skinStep7Instruction").rfind("Sorry, an error occurred", 0), 0u);
}

TEST_F(SkinUpload, TheRequestCarriesTheNamesTheIdAndThePictureAndNothingElse) {
  reply("4711");
  pick();
  draws = {0.0625, 0.5};
  s->skinNameCapitalization = false;
  submit("Knight & co = #1 ", "anonymous");
  settle();
  s->skinNameCapitalization = true;
  s->authorCapitalization = false;
  submit("the red knight", "anonymous");
  settle();

  const auto sent = uploads();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].method, "POST");
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(pieces(sent[0].query), (Pairs{{"version", "3"},
                                          {"id", "-2065225216"},
                                          {"author", "Anonymous"},
                                          {"title", "Knight & co = #1"},
                                          {"public", "1"}}));
  EXPECT_EQ(pieces(sent[1].query), (Pairs{{"version", "3"},
                                          {"id", "658067456"},
                                          {"author", "anonymous"},
                                          {"title", "The Red Knight"},
                                          {"public", "1"}}));

  // The body: one form field, the picture as picked (its background not keyed), top row first.
  for (const auto& r : sent) {
    ASSERT_EQ(r.body.rfind("Filedata=", 0), 0u);
    EXPECT_EQ(r.body.find_first_of("+/=&", 9), std::string::npos) << "Base64's signs travel encoded";
    std::vector<uint8_t> png;
    ASSERT_TRUE(quorant::Base64::decode(quorant::urlDecode(r.body.substr(9)), png));
    std::string error;
    const auto decoded = quorant::ImageData::decodePng(png, error);
    ASSERT_TRUE(decoded) << error;
    auto image = quorant::makeRef<quorant::Image>();
    image->fromData(decoded);
    EXPECT_EQ(varnel_test::pixelsOf(*image), varnel_test::pixelsOf(*s->skinForDatabase));
    EXPECT_EQ(decoded->getPixel32(0, 0), BACKGROUND);
    EXPECT_EQ(decoded->getPixel32(3, 5), 0x80102030u);
  }
  // The entries keep what was typed.
  EXPECT_EQ(s->skinNameEntry, "the red knight");
}

TEST(SkinUploadId, IsTheLow32BitsOfTheDrawSigned) {
  EXPECT_EQ(Menu_Settings::skinUploadId(0), 0);
  EXPECT_EQ(Menu_Settings::skinUploadId(0.0625), -2065225216);
  EXPECT_EQ(Menu_Settings::skinUploadId(0.5), 658067456);
  EXPECT_EQ(Menu_Settings::skinUploadId(0.25), 329033728);
}

}  // namespace
