// The skins area of the settings screen in a running application on the fake platform, against
// the loopback skin database, with file dialogs answered by a recording provider: the page
// switches and their resets, the database's categories, search and arrows, the list and the
// details page, the animated viewer, clipped quads, name capitalisation, and skins taken from
// files and from the database.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "../../quorant/DrawTestHelpers.hpp"
#include "app/Game.hpp"
#include "globalsave/GlobalSave.hpp"
#include "quorant/InputField.hpp"
#include "quorant/Web.hpp"
#include "renderers/QuadPoolEntity_MatrixState.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "screens/Menu_Settings.hpp"
#include "skins/SkinLoader.hpp"
#include "skins/SkinSearchManager.hpp"
#include "src/scavenger/ScavengerTap.hpp"
#include "src/screens/SkinsFixture.hpp"
#include "src/skins/SkinTestSupport.hpp"
#include "support/MenuPictures.hpp"
#include "ui/Fonts.hpp"
#include "ui/TextCache.hpp"
#include "ui/UI.hpp"

namespace {

using quorant::Dyn;
using quorant::Point;
using quorant::Rectangle;
using varnel::Menu_Settings;
using varnel::SkinLoader;
using varnel::SkinSearchManager;
using varnel::TextCache;

// About 111.94. The details test adds it to a card's top edge to find the "View" button under that
// card, at y = 116 + 111.94 + 11 = 238.94.
constexpr double CARD_HEIGHT = 82 / 0.7325102880658436;

// Puts the settings screen on skin frame 1 before each test, so a following switch to the database
// is a real page change and sends its request.
class SkinsPages : public varnel_test::SkinsFixture {
 protected:
  void SetUp() override {
    SkinsFixture::SetUp();
    s->gotoSkinFrame(1);
    frame();
  }
  // The searches the database has received, as their decoded queries.
  std::vector<std::map<std::string, std::string>> searches() {
    // Built afresh from the server's whole request log, so counts in a test add up from its start
    // and include the request sent when the database page was opened.
    std::vector<std::map<std::string, std::string>> out;
    for (const auto& r : db->server().requests()) {
      // Skin pictures are fetched from the same server, so other paths are left out to keep the
      // counts to searches.
      if (r.path != SkinSearchManager::SEARCH_PATH) continue;
      std::map<std::string, std::string> q;
      const Dyn vars = quorant::Web::parseVariables(r.query);
      // A map makes the order of the parameters irrelevant, while comparing whole maps still fails
      // on a missing or extra parameter.
      for (const std::string& k : vars.keys()) q[k] = vars.get(k).asString();
      out.push_back(q);
    }
    return out;
  }
  void openDatabase(const std::string& results) {
    // The reply has to be in place before the switch, because the switch itself sends the search.
    // The helper must be called from another page, since switching to the page already shown sends
    // nothing.
    reply(results);
    s->gotoSkinFrame(Menu_Settings::SKINS_DATABASE);
    settle();
  }
  void pressEnter() {
    // A frame runs while the key is down and another after its release, so that two calls in a row
    // count as two separate presses.
    platform->keyDown(13);
    frame();
    platform->keyUp(13);
    frame();
  }
};

// Three results and no id5, so there is no further page. The date is 13 September 2020, 12:26:40
// UTC, which the details page test expects as "Sep. 13, 2020".
const char* const THREE =
    "s=1&id1=11&n1=Red&a1=Ann&date1=1600000000&id2=12&n2=Blue&a2=Bo&date2=1600000000"
    "&id3=13&n3=Green&a3=Cy&date3=1600000000";

// --- page switches and their actions ---

TEST_F(SkinsPages, EnteringTheDatabaseResetsTheQueryButTheSamePageChangesNothing) {
  ASSERT_TRUE(s->mainSkinEntity && s->skinPreviewEntity);
  // This compares the picture objects and not their pixels: the viewer shares the player's
  // picture, so refilling that picture changes the viewer too.
  EXPECT_EQ(s->mainSkinEntity->texture, SkinLoader::frames->image);
  EXPECT_EQ(s->mainSkinEntity->layer, 11);
  EXPECT_EQ(s->skinPreviewEntity->layer, 11);
  // The entry serves as a marker. It must survive a switch to the page already shown and be gone
  // after a real one.
  s->viewerCache["main"].animation = 3;
  s->gotoSkinFrame(1);
  EXPECT_EQ(s->viewerCache.count("main"), 1u) << "the page shown already";

  reply("s=1&id1=5&n1=A");
  s->gotoSkinFrame(2);
  // Checked before settle() so that no drawing has had a chance to put viewer entries back.
  EXPECT_TRUE(s->viewerCache.empty());
  settle();
  EXPECT_EQ(s->skinPreviewerFrame, Menu_Settings::DATABASE_LIST);
  s->gotoSkinFrame(2);
  settle();
  ASSERT_EQ(searches().size(), 1u) << "the same page twice sends one request";
  EXPECT_EQ(searches()[0], (std::map<std::string, std::string>{{"page", "1"}, {"type", "best"}}));

  SkinSearchManager& q = *s->skinSearchManager;
  // Category, search text, page and typed entry are all moved off their defaults, so that each
  // reset below shows. The detour over frame 1 is needed because the database page is still the
  // current one.
  q.category = "search";
  q.search = "abc";
  q.page = 3;
  s->searchEntry = "abc";
  s->gotoSkinFrame(1);
  s->gotoSkinFrame(2);
  settle();
  EXPECT_EQ(q.category, "best");
  EXPECT_EQ(q.page, 1);
  EXPECT_EQ(q.search, "");
  EXPECT_EQ(s->searchEntry, "");
  // One request from the first visit and one from this one; changing the query's fields directly
  // sent nothing.
  EXPECT_EQ(searches().size(), 2u);

  // A failed request: the error state, naming the site.
  reply("", 500);
  s->gotoSkinFrame(1);
  s->gotoSkinFrame(2);
  settle();
  EXPECT_EQ(s->skinPreviewerFrame, Menu_Settings::DATABASE_FAILED);
  EXPECT_NE(textOf("skinError").find("Couldn't connect to skin database!\n\n"), std::string::npos);
  EXPECT_NE(textOf("skinError").find("127.0.0.1"), std::string::npos);
}

TEST_F(SkinsPages, ArrowsAtTheEndsDoNothingAndInsideTurnThePage) {
  openDatabase("s=1&id1=5&n1=A");  // no further page
  // The points come to (234, 275) and (318, 275), inside the left and right arrows.
  const Point left(276 - 50 + 8, 265 + 10), right(276 + 34 + 8, 265 + 10);
  click(left);
  click(right);
  settle();
  // The one search is the one that opened the page, so neither arrow sent anything.
  EXPECT_EQ(searches().size(), 1u);
  EXPECT_EQ(s->skinSearchManager->page, 1);

  // With a further page: forward, then back.
  reply("s=1&id1=5&n1=A&id5=6");
  // The fifth id in the new reply is what marks a further page. Leaving and entering again makes
  // the second request, which fetches that reply.
  s->gotoSkinFrame(1);
  s->gotoSkinFrame(2);
  settle();
  click(right);
  settle();
  EXPECT_EQ(textOf("skinPage"), "Page 2");
  click(left);
  settle();
  const auto sent = searches();
  // In order: the opening, the second entry, the right arrow and the left arrow. The arrows'
  // requests are therefore sent[2] and sent[3].
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[2].at("page"), "2");
  EXPECT_EQ(sent[3].at("page"), "1");
  EXPECT_EQ(textOf("skinPage"), "Page 1");
}

TEST_F(SkinsPages, UploadPreviewsAreMadeOnceAndAnonymousTogglesTheAuthor) {
  s->skinsUploadAction();
  EXPECT_EQ(s->skinFrame, Menu_Settings::SKINS_UPLOAD);
  EXPECT_EQ(s->skinUploadFrame, 1);
  frame();  // the upload page draws nothing yet; the frame around it stays

  // The preview picture has to exist before upload frame 2 is shown, as that frame's skin viewer
  // takes it for its texture.
  s->skinForDatabasePreview = quorant::makeRef<quorant::Image>(272, 22);
  s->gotoSkinUploadFrame(2);
  ASSERT_TRUE(s->skinUploadBlocksClip && s->skinUploadSkinClip && s->skinUploadPig);
  // These references keep the first viewers, so the checks after going to frame 3 and back can
  // tell reused objects from equal new ones.
  const auto blocks = s->skinUploadBlocksClip, skin = s->skinUploadSkinClip;
  EXPECT_EQ(skin->texture, s->skinForDatabasePreview);
  EXPECT_TRUE(skin->forceNoCulling && s->skinUploadPig->forceNoCulling);
  EXPECT_EQ(blocks->layer, 11);
  s->gotoSkinUploadFrame(3);
  s->gotoSkinUploadFrame(2);
  EXPECT_EQ(s->skinUploadBlocksClip, blocks);
  EXPECT_EQ(s->skinUploadSkinClip, skin);

  s->authorEntry = "Mira";
  // The first call replaces the typed name and the second empties the entry. The typed name is not
  // kept anywhere to be restored.
  s->anonymousAction();
  EXPECT_EQ(s->authorEntry, "Anonymous");
  s->anonymousAction();
  EXPECT_EQ(s->authorEntry, "") << "not the name typed before";

  // Both values are set to the opposite of what upload frame 1 should leave, so the reset of the
  // name and of the capitalisation flag can be seen.
  s->skinNameEntry = "Knight";
  s->authorCapitalization = false;
  s->gotoSkinUploadFrame(1);
  EXPECT_EQ(s->skinNameEntry, "");
  EXPECT_TRUE(s->authorCapitalization);
}

// --- the database page ---

TEST_F(SkinsPages, CategoriesAndEnterSendOneRequestPerChangedQuery) {
  openDatabase(THREE);
  // Page 3 is planted without a request. Clicking the category already shown must not send it, and
  // the change to "featured" must bring the page back to 1.
  s->skinSearchManager->page = 3;
  click(Point(222 + 7, 87 + 7));  // "Best", shown already
  settle();
  EXPECT_EQ(searches().size(), 1u);
  click(Point(73 + 7, 87 + 7));  // "Featured"
  settle();
  ASSERT_EQ(searches().size(), 2u);
  EXPECT_EQ(searches()[1], (std::map<std::string, std::string>{{"page", "1"}, {"type", "featured"}}));

  // Enter on an empty field still changes the category from "featured" to "search", so a request
  // goes out, with an empty key.
  pressEnter();
  settle();
  ASSERT_EQ(searches().size(), 3u);
  EXPECT_EQ(searches()[2], (std::map<std::string, std::string>{{"page", "1"}, {"type", "search"}, {"key", ""}}));
  pressEnter();
  settle();
  EXPECT_EQ(searches().size(), 3u) << "Enter twice with the same text";

  // The click at (345, 91) gives the search field the focus; without it the typed text would not
  // reach searchEntry.
  click(Point(325 + 20, 83 + 8));
  platform->text("red knight");
  frame();
  EXPECT_EQ(s->searchEntry, "red knight");
  pressEnter();
  settle();
  ASSERT_EQ(searches().size(), 4u);
  EXPECT_EQ(searches()[3].at("key"), "red knight");
}

TEST_F(SkinsPages, ThreeResultsKeepTheirPlacesAndTheStatusLineWraps) {
  openDatabase(THREE);
  const auto cards = used(*s->skinPreviewEntity);
  ASSERT_EQ(cards.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    // Cards are 108 apart and the figure is inset by 82 / 14, about 5.86, so the three stand at x
    // = 75.86, 183.86 and 291.86.
    EXPECT_DOUBLE_EQ(cards[i].position.x, 70 + 108 * i + 82 / 14.0) << i;
    EXPECT_DOUBLE_EQ(cards[i].position.y, 116 + 82 / 14.0) << i;
    // Each result has its own 22-pixel row in the shared texture, at 0, 22 and 44, so the row
    // tells which slot a card shows.
    EXPECT_EQ(cards[i].texPosition.y, 22 * i) << "slot " << i;
  }
  const auto drawn = varnel_test::drawnMenuTexts(*app->scene, *app->mainMenu);
  // The names count from 0: skinListView2 belongs to the third result, and skinListView3 would
  // belong to a fourth.
  EXPECT_TRUE(drawn.count("skinListView2"));
  EXPECT_FALSE(drawn.count("skinListView3"));

  SkinLoader::msg = "You are now using 'A very long skin name that goes on and on' as your skin!";
  frame();
  auto status = TextCache::entityCache.at("skinsStatus").entity;
  EXPECT_LE(status->calculatedWidth, 318);
  // More than one and a half line heights means at least two lines, so the text was wrapped to fit
  // the 318 width and not cut off.
  EXPECT_GT(status->calculatedHeight, 1.5 * varnel::Fonts::get_volter()->height);
}

TEST_F(SkinsPages, TheDetailsPageShowsOneResultAndGoesBackWithoutARequest) {
  openDatabase(THREE);
  // x is the second card's left edge, 178, plus half the card's width of 82. Results count from 0,
  // so the second one is selectedNum 1, "Blue" with id 12.
  click(Point(70 + 108 + 41, 116 + CARD_HEIGHT + 11));  // "View" of the second
  EXPECT_EQ(s->skinPreviewerFrame, Menu_Settings::DATABASE_DETAILS);
  EXPECT_EQ(s->selectedNum, 1);
  frame();
  EXPECT_EQ(varnel::UI::fields.at("skinName").input->get_text(), "Blue");
  EXPECT_EQ(varnel::UI::fields.at("skinID").input->get_text(), "12");
  EXPECT_DOUBLE_EQ(varnel::UI::fields.at("skinID").input->size.x * 2, 95);
  EXPECT_EQ(varnel::UI::fields.at("skinDate").input->get_text(), "Sep. 13, 2020");

  // Another result: the details viewer's animation restarts, its frame count stays; the
  // frame past the Idle animation shows pose 0.
  s->viewerCache["details"] = {4, 3};
  s->viewSkinAction(2);
  // Frame 3 lies within the five poses of animation 4 but past the end of Idle, so drawing has to
  // cope with a kept count that is too large for the new animation.
  EXPECT_EQ(s->viewerCache["details"].animation, 0);
  EXPECT_EQ(s->viewerCache["details"].frame, 3);
  frame();
  const auto details = used(*s->skinPreviewEntity);
  // List and details draw through the same entity: three quads for the list, a single one here,
  // and three again at the end of the test.
  ASSERT_EQ(details.size(), 1u);
  EXPECT_EQ(details[0].texPosition.x, 0);

  click(Point(270 + 60, 248 + 10));  // "Back to skin list"
  settle();
  EXPECT_EQ(s->skinPreviewerFrame, Menu_Settings::DATABASE_LIST);
  // Still the first search only: the list is shown again from the results already held.
  EXPECT_EQ(searches().size(), 1u);

  // A category clicked on the details page shows its list once the reply is in.
  s->viewSkinAction(0);
  frame();
  click(Point(165 + 7, 87 + 7));
  settle();
  EXPECT_EQ(searches().size(), 2u);
  EXPECT_EQ(s->skinPreviewerFrame, Menu_Settings::DATABASE_LIST);

  // Details of a result the page no longer holds: the list shows.
  s->viewSkinAction(3);
  // Three results have the indices 0 to 2, so 3 is one past the end. After one frame the page is
  // back on the list instead of reading a missing result.
  frame();
  EXPECT_EQ(s->skinPreviewerFrame, Menu_Settings::DATABASE_LIST);
  EXPECT_EQ(used(*s->skinPreviewEntity).size(), 3u);
}

// --- the viewer ---

TEST_F(SkinsPages, TheViewersButtonGoesThroughTheEightAnimations) {
  frame();
  EXPECT_EQ(textOf("skinViewerBtnmain"), "Frame: Idle");
  // About 258.63: the viewer's top at 98, its scaled height of 155.63, and 5 more to land inside
  // the button.
  const double buttonY = 98 + 114 / 0.7325102880658436 + 5;
  // The viewer starts at Idle, animation 0, so the first click gives animation 1 and the eighth
  // wraps round to Idle.
  const char* labels[] = {"Animation: Move", "Animation: Sneak", "Frame: Jump", "Animation: Mine",
                          "Frame: Hurt",     "Frame: Sit",       "Frame: Cart", "Frame: Idle"};
  for (const char* label : labels) {
    click(Point(98 + 57, buttonY));
    frame();
    EXPECT_EQ(textOf("skinViewerBtnmain"), label);
  }
}

// A pose changes when the application's tick is a multiple of the animation's time, not after a
// full interval from the start. Animation 1 steps at ticks 6, 12, 18, 24 and 30, so its first pose
// lasts only 5 ticks when counting from 1. Animation 2 steps at 16 and 32, and animation 3 holds
// pose 8.
TEST_F(SkinsPages, AnimationsStepOnTicksThatAreMultiplesOfTheirTime) {
  auto pool = widgetPool(20);
  struct Case {
    int32_t animation;
    std::vector<int32_t> poses;  // ticks 1 to 33
  } cases[] = {
      {1, {1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 5, 1, 1, 1, 1}},
      {2, {6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 6, 6}},
      {4, {9,  9,  9,  9,  9,  10, 10, 10, 10, 10, 10, 11, 11, 11, 11, 11, 11,
           12, 12, 12, 12, 12, 12, 13, 13, 13, 13, 13, 13, 9,  9,  9,  9}},
      {3, std::vector<int32_t>(33, 8)},
  };
  for (const Case& c : cases) {
    // An emptied cache starts the animation at its first pose; entries left from the previous case
    // would shift the whole sequence.
    s->viewerCache.clear();
    s->viewerCache["t"].animation = c.animation;
    std::vector<int32_t> poses;
    // 33 ticks take in a full cycle of the longest case, 2 x 16 = 32, and of the five-pose ones, 5
    // x 6 = 30, along with the return to the first pose.
    for (uint32_t tick = 1; tick <= 33; ++tick) {
      app->tick = tick;
      // The pool is emptied before drawing so that the first used quad belongs to this tick.
      pool->clearPool();
      s->drawSkinViewer("t", *pool, Point(0, 44), 10, 20, 114, false);
      const auto q = used(*pool);
      // Poses lie side by side in 16-pixel columns, so x = 208 is pose 13. The y passed in, 44,
      // selects the skin's row and must not change with the pose.
      poses.push_back(static_cast<int32_t>(q.at(0).texPosition.x / 16));
      EXPECT_EQ(q.at(0).texPosition.y, 44);
    }
    EXPECT_EQ(poses, c.poses) << s->skinViewerFrames[static_cast<size_t>(c.animation)].name;
  }
}

TEST_F(SkinsPages, ClippedQuadsShowOnlyTheirPartInsideTheArea) {
  auto pool = widgetPool(20);
  // The rectangles are relative to the area's corner, so (2, 3) is drawn at (12, 13). What is cut
  // off the quad is cut off the clip in proportion: at x = -5, half of the width of 10 is lost, so
  // 8 of the 16 texture pixels go and the clip starts at 40. The mirrored quad starts at its right
  // edge, 15, with a width of -5.
  const Rectangle area(10, 10, 20, 20), clip(32, 0, 16, 16);
  struct Case {
    const char* what;
    Rectangle rect;
    bool flip;
    std::vector<double> expected;  // corner x, y, drawn width, height, clip x, y, width, height
  } cases[] = {
      {"inside", Rectangle(2, 3, 10, 10), false, {12, 13, 10, 10, 32, 0, 16, 16}},
      {"half outside", Rectangle(-5, 0, 10, 10), false, {10, 10, 5, 10, 40, 0, 8, 16}},
      {"half outside, mirrored", Rectangle(-5, 0, 10, 10), true, {15, 10, -5, 10, 40, 0, 8, 16}},
      {"below", Rectangle(0, 15, 10, 10), false, {10, 25, 10, 5, 32, 0, 16, 8}},
  };
  for (const Case& c : cases) {
    pool->clearPool(true);
    Menu_Settings::addClippedQuad(*pool, c.rect, clip, area, {}, c.flip);
    const auto q = used(*pool).at(0);
    EXPECT_EQ((std::vector<double>{q.position.x, q.position.y, q.size.x, q.size.y, q.texPosition.x, q.texPosition.y,
                                   q.texSize.x, q.texSize.y}),
              c.expected)
        << c.what;
  }
  // Wholly outside: nothing of it shows.
  pool->clearPool(true);
  // The area is 20 wide and the quad starts at 30. A quad is still taken from the pool, but with
  // zero width on the screen and in the texture, so at(0) finds it.
  Menu_Settings::addClippedQuad(*pool, Rectangle(30, 0, 10, 10), clip, area, {});
  const auto q = used(*pool).at(0);
  EXPECT_EQ(q.size.x, 0);
  EXPECT_EQ(q.texSize.x, 0);
}

// The table fixes the rules. Runs of spaces become one and blank input gives an empty string. A
// word in capitals is kept among others, but a name wholly in capitals is lowered first. Small
// words such as "of" stay small except at the start. A hyphen or underscore begins a new word, a
// full stop does not. Known names get their own spelling, even before "'s".
TEST(SkinNames, AutocapTitlesNamesAndSpellsKnownOnesRight) {
  const std::pair<std::string, std::string> cases[] = {
      {"my  COOL skin", "My COOL Skin"},
      {"THE BEST SKIN", "The Best Skin"},
      {"lord of the rings", "Lord of the Rings"},
      {"the end", "The End"},
      {"spiderman's suit", "Spider-Man's Suit"},
      {"x-ray_man", "X-Ray_Man"},
      {"mr.bean", "Mr.bean"},
      {"", ""},
      {"   ", ""},
      {"youtube fnaf XD guy", "YouTube FNaF xD Guy"},
      {"fan of varnell by orvat", "Fan of Varnel by Orvath"},
      {"orvath and varnel", "Orvath and Varnel"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(Menu_Settings::autocap(in), out) << "'" << in << "'";
}

}  // namespace

namespace {

// --- skin files and "Use this skin!" ---

std::string skinFile(uint32_t background, uint32_t mark, int32_t w = 272, int32_t h = 22) {
  // The tests below read the background colour at (0, 0) and the mark at (3, 5), so both must
  // differ for keying to be visible.
  return varnel_test::pngOf(*varnel_test::skinPicture(background, mark, w, h)->data);
}

TEST_F(SkinsPages, ARefusedFileChangesNothing) {
  // A copy of the pixels is needed, because loading a skin refills the same picture object and
  // comparing references would miss the change.
  const std::vector<uint32_t> before = varnel_test::pixelsOf(*SkinLoader::frames->image);
  const size_t savedBefore = varnel::GlobalSave::skins.size();
  // The cut file keeps its first 60 bytes. The PNG signature and header chunk take 33 of them, so
  // the size can be read but the picture data is incomplete. The oversized file is a valid skin
  // followed by 4,194,304 zero bytes; without that tail the same skin loads in the next test.
  struct Case {
    const char* what;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"271 x 22", skinFile(0xFF00AA00, 0xFF102030, 271, 22),
       "Error! Wrong dimensions. Skin must be 272x22 or 272x44."},
      {"272 x 23", skinFile(0xFF00AA00, 0xFF102030, 272, 23),
       "Error! Wrong dimensions. Skin must be 272x22 or 272x44."},
      {"544 x 44", skinFile(0xFF00AA00, 0xFF102030, 544, 44),
       "Error! Wrong dimensions. Skin must be 272x22 or 272x44."},
      {"not a PNG", "GIF89a not a picture", "Skin failed to load."},
      {"cut short", skinFile(0xFF00AA00, 0xFF102030).substr(0, 60), "Skin failed to load."},
      {"over 4 MiB", skinFile(0xFF00AA00, 0xFF102030) + std::string(4u << 20, '\0'), "Skin failed to load."},
  };
  for (const Case& c : cases) {
    dialogs->answer(varnel_test::RecordingDialogs::chosen(write("skin.png", c.bytes)));
    for (bool forUse : {true, false}) {
      // The message is shared and keeps its last text, so it is emptied to prove that the second
      // way of loading reports the error as well.
      SkinLoader::msg = "";
      forUse ? s->loadSkinForUse() : s->loadSkinForDatabase();
      deliver();
      EXPECT_EQ(SkinLoader::msg, c.message) << c.what;
    }
    EXPECT_EQ(varnel_test::pixelsOf(*SkinLoader::frames->image), before) << c.what;
    EXPECT_EQ(varnel::GlobalSave::skins.size(), savedBefore) << c.what;
    // A refused file also leaves no picture for upload and does not move the upload page on from
    // its first frame.
    EXPECT_FALSE(s->skinForDatabase) << c.what;
    EXPECT_EQ(s->skinUploadFrame, 1) << c.what;
  }
  ASSERT_FALSE(dialogs->shown().empty());
  EXPECT_EQ(dialogs->shown().back().filter, "png");
}

TEST_F(SkinsPages, APickedSkinBecomesThePlayersKeyedAndSaved) {
  const quorant::Ref<quorant::Image> playerImage = SkinLoader::frames->image;
  // Starting from the upload page lets the later check show that a successful load goes back to
  // the skins menu.
  s->skinsUploadAction();
  // A tall file: only its top half counts, whatever the bottom holds.
  // (Not opaque: one transparent pixel, so nothing is keyed.)
  auto tall = varnel_test::skinPicture(0xFF112233, 0xFF102030, 272, 44);
  // Row 21 is the last of the top half, so this also checks that the cut falls after row 21 and
  // not before it. The red fill below covers rows 22 to 43 and must not turn up in the result.
  tall->data->setPixel32(0, 21, 0);
  tall->data->fillRect({0, 22, 272, 22}, 0xFFFF0000);
  dialogs->answer(varnel_test::RecordingDialogs::chosen(write("tall.png", varnel_test::pngOf(*tall->data))));
  s->loadSkinForUse();
  deliver();
  EXPECT_EQ(SkinLoader::msg, "Skin loaded!");
  EXPECT_EQ(s->skinFrame, Menu_Settings::SKINS_MENU);
  auto top = varnel_test::skinPicture(0xFF112233, 0xFF102030);
  top->data->setPixel32(0, 21, 0);
  EXPECT_EQ(varnel_test::pixelsOf(*SkinLoader::frames->image), varnel_test::pixelsOf(*top));
  ASSERT_GE(varnel::GlobalSave::skins.size(), 1u);
  // Entry 0 is the skin just put on, indexed by x and then y. Colours are saved as signed 32-bit
  // numbers, so 0xFF112233 reads back as -15654349 and the expected value needs the same cast.
  EXPECT_EQ(varnel::GlobalSave::skins.get(0).get(0).get(0).asInt(), static_cast<int32_t>(0xFF112233));

  // An opaque one: its background colour keyed out, the figure kept.
  dialogs->answer(varnel_test::RecordingDialogs::chosen(write("opaque.png", skinFile(0xFF00AA00, 0xFF102030))));
  s->loadSkinForUse();
  deliver();
  EXPECT_EQ(SkinLoader::frames->image, playerImage) << "the same picture object, filled anew";
  EXPECT_EQ(s->mainSkinEntity->texture, playerImage);
  // Zero is fully transparent: the green background is gone, while the mark at (3, 5) keeps its
  // colour.
  EXPECT_EQ(playerImage->getPixel32(0, 0), 0u);
  EXPECT_EQ(playerImage->getPixel32(3, 5), 0xFF102030u);
}

TEST_F(SkinsPages, AnUploadPickKeysOnlyThePreviewAndALaterPickReplacesBoth) {
  s->skinsUploadAction();
  dialogs->answer(varnel_test::RecordingDialogs::chosen(write("first.png", skinFile(0xFF00AA00, 0xFF102030))));
  s->loadSkinForDatabase();
  deliver();
  ASSERT_TRUE(s->skinForDatabase && s->skinForDatabasePreview);
  EXPECT_EQ(SkinLoader::msg, "Skin loaded!");
  EXPECT_EQ(s->skinUploadFrame, 2);
  EXPECT_EQ(s->skinForDatabase->getPixel32(0, 0), 0xFF00AA00u) << "uploaded as picked";
  EXPECT_EQ(s->skinForDatabasePreview->getPixel32(0, 0), 0u) << "shown keyed";
  EXPECT_NE(SkinLoader::frames->image->getPixel32(3, 5), 0xFF102030u) << "not the player's skin";

  // These hold the picture objects, not copies of their pixels, so the checks below can show that
  // the second pick refills the same two objects.
  const auto upload = s->skinForDatabase, preview = s->skinForDatabasePreview;
  // The background is transparent this time: drawing it over the first skin without clearing would
  // leave that skin's green showing. Nothing is keyed in such a picture, so upload and preview
  // must come out equal.
  dialogs->answer(varnel_test::RecordingDialogs::chosen(write("second.png", skinFile(0x00000000, 0xFF405060))));
  s->loadSkinForDatabase();
  deliver();
  EXPECT_EQ(s->skinForDatabase, upload);
  EXPECT_EQ(s->skinForDatabasePreview, preview);
  const auto second = varnel_test::pixelsOf(*varnel_test::skinPicture(0x00000000, 0xFF405060));
  EXPECT_EQ(varnel_test::pixelsOf(*upload), second) << "nothing of the first shows through";
  EXPECT_EQ(varnel_test::pixelsOf(*preview), second);
}

TEST_F(SkinsPages, UseThisSkinNamesTheSelectionAtArrivalAndTellsTheWorldAndTheParty) {
  varnel_test::ScavengerTap tap;
  varnel::ScavengerManager::username = "Mira";
  open();
  game->model.makePlayerPools();
  // A marker value: it stays {1, 1} after a skin from a file and becomes {272, 22}, the skin's
  // size, once a database skin reaches the world.
  game->model.characterPool->setUniform("texSize2", {1, 1});

  // A file never reaches the world or the party.
  dialogs->answer(varnel_test::RecordingDialogs::chosen(write("opaque.png", skinFile(0xFF00AA00, 0xFF102030))));
  s->loadSkinForUse();
  deliver();
  EXPECT_EQ(varnel_test::uniformOf(*game->model.characterPool, "texSize2"), (std::vector<double>{1, 1}));
  EXPECT_TRUE(tap.texts.empty());

  db->put("12", skinFile(0xFF0000AA, 0xFF778899), 300);
  openDatabase(THREE);
  s->viewSkinAction(1);
  s->useSelectedSkin();
  // The picture was requested for id 12, but the name in the message is looked up on arrival. It
  // therefore says 'Green', the result at index 2, while the pixels checked are those stored under
  // 12.
  s->selectedNum = 2;  // the player looks at another before the picture arrives
  settle();
  EXPECT_EQ(SkinLoader::msg, "You are now using 'Green' as your skin!");
  EXPECT_EQ(SkinLoader::frames->image->getPixel32(3, 5), 0xFF778899u);
  EXPECT_EQ(SkinLoader::frames->image->getPixel32(0, 0), 0u) << "keyed";
  EXPECT_EQ(varnel::GlobalSave::skins.get(0).get(3).get(5).asInt(), static_cast<int32_t>(0xFF778899));
  EXPECT_EQ(varnel_test::uniformOf(*game->model.characterPool, "texSize2"), (std::vector<double>{272, 22}));
  ASSERT_EQ(tap.texts.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this tests the beginning
  // of the message to the party, player name included.
  EXPECT_EQ(tap.texts[0].rfind("cdMira,", 0), 0u);
  const std::vector<std::string> targets = db->targets();
  EXPECT_NE(std::find(targets.begin(), targets.end(), "/1/skins/12.png"), targets.end());
}

TEST_F(SkinsPages, LinksOpenTheSitesPages) {
  std::vector<std::string> opened;
  // Addresses are collected here instead of being opened, and returning true reports success to
  // the caller.
  quorant::Web::set_opener([&opened](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  frame();
  // The entity is fetched while the page with the download link is showing, and held so that its
  // width can still be checked after the switch to the database.
  auto link = TextCache::entityCache.at("skinsDownloadDefault").entity;
  click(Point(276 + 72, 252 + 8));
  openDatabase(THREE);
  s->viewSkinAction(2);
  // The details page is drawn once before the click, so that its link is there to be hit. Index 2
  // is the third result, hence id 13 in the address.
  frame();
  click(Point(332 + 64, 218 + 13));
  const std::string site = varnel::ServiceAddresses::siteUrl();
  EXPECT_EQ(opened, (std::vector<std::string>{site + "/1/skins/download", site + "/1/skin/13"}));
  EXPECT_GT(link->calculatedWidth, 0);
}

}  // namespace
