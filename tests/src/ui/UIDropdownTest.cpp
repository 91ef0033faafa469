// Option lists frame by frame on the fake platform at 50 fps: the drop-down selector and its
// record, the open list (short and long, the wheel, the arrows, the thumb and its drag, rows cut
// to the viewport, a choice, closing on a press elsewhere) and the click menus. Every frame the
// screen runs the list first and its own widgets after it, as the menu screens do.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Scene.hpp"
#include "src/app/WidgetFixture.hpp"
#include "ui/TextCache.hpp"
#include "ui/UI.hpp"

namespace ui_dropdown_test {

using quorant::QuadPoolEntity;
using varnel::DropdownState;
using varnel::TextCache;
using varnel::UI;

using Options = std::vector<std::string>;
using Choice = std::pair<int32_t, std::string>;

Options numbered(int n) {
  Options o;
  for (int i = 0; i < n; ++i) o.push_back("Option " + std::to_string(i));
  return o;
}

class UIDropdown : public varnel_test::WidgetFixture {
 protected:
  void SetUp() override {
    WidgetFixture::SetUp();
    app->set_fps(50);
    pool = widgetPool(30);
  }

  // One screen frame: the list first, then the screen's widgets; then the clock moves on.
  void screen(const std::function<void()>& widgets = nullptr) {
    pool->clearPool(true);
    app->scene->clear();
    UI::drawDropdown();
    if (widgets) widgets();
  }
  void endFrame() { frame(); }
  // A frame of a screen with one selector "A" at (100, 50), 120 wide (its list at (100, 72), 142 wide).
  void selectorA(const Options& options, int32_t index = 1, bool disabled = false) {
    UI::dropdown(*pool, "A", options, index, 100, 50, 120, recorder(), disabled);
  }
  UI::ChoiceCallback recorder() {
    return [this](int32_t i, const std::string& text) { choices.emplace_back(i, text); };
  }

  // Opens `options` as A's list and returns the frame after the press, pointer away, button up.
  void openA(const Options& options) {
    pointer(150, 60);
    screen([&] { selectorA(options); });
    endFrame();
    platform->mouseDown(150, 60);
    screen([&] { selectorA(options); });
    endFrame();
    platform->mouseUp(150, 60);
    pointer(20, 400);
    screen([&] { selectorA(options); });
    endFrame();
    ASSERT_TRUE(UI::currentDropdown && UI::currentDropdown->open);
  }

  QuadPoolEntity& list() { return *UI::dropdownEntity; }
  DropdownState& record() { return *UI::currentDropdown; }
  bool queued(const quorant::Ref<quorant::Entity>& e) {
    auto q = app->scene->get_renderQueue();
    return std::find(q.begin(), q.end(), e) != q.end();
  }
  // The slots of nine-slices in a pool: the first quad of each (top-left, clip x).
  struct Slice {
    double x, y, w, h, clipX, clipY;
  };
  // The nine-slice starting at slot `at`, measured over its nine quads.
  static Slice sliceAt(const QuadPoolEntity& p, int32_t at) {
    auto first = *p.quadAt(at);
    auto last = *p.quadAt(at + 8);
    return {first.position.x,
            first.position.y,
            last.position.x + last.size.x - first.position.x,
            last.position.y + last.size.y - first.position.y,
            first.texPosition.x,
            first.texPosition.y};
  }
  // The list's rows: with a scroll bar they start after its track, two arrows, thumb (9) and grip.
  std::vector<Slice> rows(bool withBar) {
    std::vector<Slice> out;
    for (int32_t at = withBar ? 13 : 0; at + 8 < list().numQuads; at += 9) out.push_back(sliceAt(list(), at));
    return out;
  }
  Slice thumb() { return sliceAt(list(), 3); }
  double texX(QuadPoolEntity& p, int32_t quad) { return p.quadAt(quad)->texPosition.x; }

  quorant::Ref<QuadPoolEntity> pool;
  std::vector<Choice> choices;
};

// --- the selector and its record ---

TEST_F(UIDropdown, APressOpensTheRecordAtOnceTheListShowsFromTheNextFrameASecondPressClosesIt) {
  const Options sizes = {"Small", "Medium", "Large"};
  pointer(150, 60);
  screen([&] { selectorA(sizes); });
  EXPECT_EQ(UI::currentDropdown, nullptr);
  EXPECT_EQ(texX(*pool, 0), 55) << "hovered: the active box";
  EXPECT_EQ(texX(*pool, 9), 60) << "and the active arrow cell";
  endFrame();
  EXPECT_EQ(heard(), Strings{}) << "silent";

  platform->mouseDown(150, 60);
  screen([&] { selectorA(sizes); });
  ASSERT_NE(UI::currentDropdown, nullptr);
  EXPECT_TRUE(record().open);
  EXPECT_EQ(record().id, "A");
  EXPECT_EQ(std::vector<int32_t>({record().x, record().y, record().width, record().index}),
            std::vector<int32_t>({100, 72, 142, 1}));
  EXPECT_EQ(record().options, sizes);
  EXPECT_EQ(record().scrollPosition, 0.0);
  EXPECT_EQ(UI::dropdownEntity, nullptr) << "the list ran before the press opened it";
  endFrame();

  platform->mouseUp(150, 60);
  pointer(20, 400);
  screen([&] { selectorA(sizes); });
  EXPECT_EQ(texX(*pool, 0), 55) << "the selector looks active while its list shows";
  ASSERT_NE(UI::dropdownEntity, nullptr);
  EXPECT_TRUE(queued(UI::dropdownEntity));
  EXPECT_EQ(list().layer, 50);
  EXPECT_TRUE(list().isTransparent);
  const auto shown = rows(false);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(std::vector<double>({shown[0].clipX, shown[1].clipX, shown[2].clipX}), std::vector<double>({82, 85, 82}))
      << "the selected row marked";
  EXPECT_EQ(std::vector<double>({shown[2].x, shown[2].y, shown[2].w, shown[2].h}),
            std::vector<double>({100, 112, 142, 20}));
  endFrame();

  // The second press, on the selector (in the strip the list leaves to it): closed, kept.
  const auto first = UI::currentDropdown;
  first->scrollPosition = 7;
  pointer(150, 60);
  screen([&] { selectorA(sizes); });
  endFrame();
  platform->mouseDown(150, 60);
  screen([&] { selectorA(sizes); });
  EXPECT_EQ(UI::currentDropdown, first);
  EXPECT_FALSE(first->open);
  endFrame();
  platform->mouseUp(150, 60);
  screen([&] { selectorA(sizes); });
  EXPECT_FALSE(queued(UI::dropdownEntity)) << "closed: not drawn";
  EXPECT_EQ(texX(*pool, 0), 55) << "still hovered";
  endFrame();

  // The third opens a fresh record from the top.
  platform->mouseDown(150, 60);
  screen([&] { selectorA(sizes, 2); });
  EXPECT_NE(UI::currentDropdown, first);
  EXPECT_TRUE(record().open);
  EXPECT_EQ(record().scrollPosition, 0.0);
  EXPECT_EQ(record().index, 2);
  EXPECT_TRUE(choices.empty());
}

TEST_F(UIDropdown, APressOnAnotherSelectorMovesTheListUnlessTheOpenListLiesOverIt) {
  const Options sizes = {"Small", "Medium", "Large"};
  const Options modes = {"Survival", "Creative"};
  auto page = [&](int32_t bY) {
    screen([&] {
      selectorA(sizes);
      UI::dropdown(*pool, "B", modes, 0, 100, bY, 120, recorder());
    });
  };
  // B at (300, 50), beside A's list: the press closes A's list and opens B's.
  openA(sizes);
  const auto a = UI::currentDropdown;
  screen([&] {
    selectorA(sizes);
    UI::dropdown(*pool, "B", modes, 0, 300, 50, 120, recorder());
  });
  endFrame();
  pointer(350, 60);
  screen([&] {
    selectorA(sizes);
    UI::dropdown(*pool, "B", modes, 0, 300, 50, 120, recorder());
  });
  endFrame();
  platform->mouseDown(350, 60);
  screen([&] {
    selectorA(sizes);
    UI::dropdown(*pool, "B", modes, 0, 300, 50, 120, recorder());
  });
  EXPECT_FALSE(a->open);
  EXPECT_EQ(record().id, "B");
  EXPECT_TRUE(record().open);
  endFrame();
  platform->mouseUp(350, 60);
  endFrame();

  // B at (100, 100), under A's list (rows 72 to 132): the row takes the pointer and the press.
  UI::currentDropdown = nullptr;
  openA(sizes);
  pointer(150, 105);
  page(100);
  EXPECT_EQ(app->uiHoverID, "AIndex1");
  endFrame();
  platform->mouseDown(150, 105);
  page(100);
  EXPECT_EQ(record().id, "A");
  EXPECT_TRUE(record().open) << "the row handled the press";
  endFrame();
  platform->mouseUp(150, 105);
  page(100);
  EXPECT_EQ(choices, std::vector<Choice>({{1, "Medium"}}));
  EXPECT_FALSE(record().open);
}

TEST_F(UIDropdown, ADisabledSelectorIsGreyedAndNeverOpensButKeepsAnOpenListActiveAndChoosing) {
  const Options sizes = {"Small", "Medium", "Large"};
  pointer(150, 60);
  for (int f = 0; f < 3; ++f) {
    if (f == 1) platform->mouseDown(150, 60);
    if (f == 2) platform->mouseUp(150, 60);
    screen([&] { selectorA(sizes, 1, true); });
    EXPECT_EQ(UI::currentDropdown, nullptr);
    EXPECT_EQ(app->uiHoverID, "");
    endFrame();
  }
  screen([&] { selectorA(sizes, 1, true); });
  ASSERT_EQ(pool->numQuads, 10);
  EXPECT_EQ(texX(*pool, 0), 28);
  EXPECT_EQ(texX(*pool, 9), 33);
  for (int q = 0; q < 10; ++q)
    for (int v = 0; v < 24; ++v) {
      ASSERT_EQ(pool->extraValues("color")[static_cast<size_t>(q * 24 + v)], v % 4 == 3 ? 1.0 : 0.4);
      ASSERT_EQ(pool->extraValues("colorOffset")[static_cast<size_t>(q * 24 + v)],
                v % 4 == 3 ? 0.0 : 0.13333333333333333);
    }
  EXPECT_EQ(TextCache::entityCache.at("A").color.get_hex(), 0xFF444444u);
  endFrame();

  // Opened while enabled, then disabled: the active look stays, and its rows still choose.
  openA(sizes);
  pointer(150, 125);
  screen([&] { selectorA(sizes, 1, true); });
  EXPECT_EQ(texX(*pool, 0), 55);
  endFrame();
  platform->mouseDown(150, 125);
  screen([&] { selectorA(sizes, 1, true); });
  endFrame();
  platform->mouseUp(150, 125);
  screen([&] { selectorA(sizes, 1, true); });
  EXPECT_EQ(choices, std::vector<Choice>({{2, "Large"}}));
  EXPECT_EQ(texX(*pool, 0), 28) << "closed: idle and greyed in the same frame";
}

TEST_F(UIDropdown, TheSelectorsTextItsMaskAndAnIndexOutsideTheOptions) {
  const Options sizes = {"Small", "Medium", "Large"};
  screen([&] { selectorA(sizes, 2); });
  const auto& e = TextCache::entityCache.at("A").entity;
  EXPECT_EQ(e->text, "Large");
  EXPECT_EQ(e->layer, 31);
  EXPECT_TRUE(queued(e));
  ASSERT_TRUE(e->get_mask());
  EXPECT_EQ(e->get_mask()->toArray(), (std::array<double, 4>{-1, 0, 116 / 1.3, 22 / 1.3}));
  EXPECT_NEAR(e->transform.getX(), 106, 1e-9);
  EXPECT_NEAR(e->transform.getY(), 55, 1e-9);
  EXPECT_EQ(TextCache::entityCache.at("A").color.get_hex(), 0xFF000000u);
  endFrame();

  // Outside the options (and with none): an empty box, the cache not asked at all.
  for (const auto& [options, index] : std::vector<std::pair<Options, int32_t>>{{sizes, 3}, {sizes, -1}, {{}, 0}}) {
    screen([&] { UI::dropdown(*pool, "Empty", options, index, 100, 150, 120, recorder()); });
    EXPECT_EQ(pool->numQuads, 10);
    EXPECT_EQ(TextCache::entityCache.count("Empty"), 0u);
    endFrame();
  }
  // An empty list still opens; any left press outside the strip closes it.
  pointer(150, 160);
  screen([&] { UI::dropdown(*pool, "Empty", {}, 0, 100, 150, 120, recorder()); });
  endFrame();
  platform->mouseDown(150, 160);
  screen([&] { UI::dropdown(*pool, "Empty", {}, 0, 100, 150, 120, recorder()); });
  endFrame();
  platform->mouseUp(150, 160);
  screen([&] { UI::dropdown(*pool, "Empty", {}, 0, 100, 150, 120, recorder()); });
  EXPECT_TRUE(record().open);
  EXPECT_EQ(list().numQuads, 0);
  endFrame();
  platform->mouseDown(150, 175);
  screen();
  EXPECT_FALSE(record().open);
}

// --- the list ---

TEST_F(UIDropdown, AShortListShowsEveryRowFullWidthWithTextsMaskedAndNeverScrolls) {
  const Options five = numbered(5);
  openA(five);
  pointer(150, 115);
  screen([&] { selectorA(five); });
  const auto shown = rows(false);
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(list().numQuads, 45) << "no scroll bar";
  EXPECT_EQ(shown[4].y + shown[4].h, 172) << "100 high under the box";
  EXPECT_EQ(std::vector<double>({shown[0].clipX, shown[1].clipX, shown[2].clipX}),
            std::vector<double>({82, 85, 88}))
      << "normal, selected, hovered";
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(shown[static_cast<size_t>(i)].w, 142);
    const auto& text = TextCache::entityCache.at("dropDownIndex" + std::to_string(i)).entity;
    EXPECT_EQ(text->text, five[static_cast<size_t>(i)]);
    EXPECT_EQ(text->layer, 51);
    EXPECT_TRUE(queued(text));
    EXPECT_EQ(text->get_mask()->toArray(), (std::array<double, 4>{-1, 0, 136 / 1.3, 20}));
    EXPECT_NEAR(text->transform.getY(), 76 + 20 * i, 1e-9);
  }
  endFrame();
  platform->wheel(-1);
  screen([&] { selectorA(five); });
  EXPECT_EQ(record().scrollPosition, 0.0);
  EXPECT_EQ(heard(), Strings{}) << "rows are silent";
}

TEST_F(UIDropdown, TheThumbsLengthTheLongestScrollAndTheThumbsTravel) {
  struct Case {
    int options;
    double thumbH, maxScroll, travel;
  };
  for (const Case c : {Case{6, 64, 10, 6}, Case{7, 55, 30, 15}, Case{29, 13, 470, 57}, Case{30, 12, 490, 58},
                       Case{100, 12, 1890, 58}}) {
    SCOPED_TRACE(c.options);
    UI::currentDropdown = nullptr;
    const Options options = numbered(c.options);
    openA(options);
    screen([&] { selectorA(options); });
    EXPECT_EQ(list().numQuads, 13 + 9 * 6) << "track, arrows, thumb, grip and six rows in view";
    EXPECT_EQ(std::vector<double>({thumb().x, thumb().y, thumb().w, thumb().h}),
              std::vector<double>({220, 92, 22, c.thumbH + 1}));
    for (const Slice& row : rows(true)) EXPECT_EQ(row.w, 120);
    endFrame();
    // Dragged far below the list: the end.
    pointer(225, 95);
    screen([&] { selectorA(options); });
    endFrame();
    platform->mouseDown(225, 95);
    screen([&] { selectorA(options); });
    endFrame();
    pointer(225, 400);
    screen([&] { selectorA(options); });
    EXPECT_EQ(record().scrollPosition, c.maxScroll);
    endFrame();
    screen([&] { selectorA(options); });
    EXPECT_EQ(thumb().y - 92, c.travel);
    endFrame();
    platform->mouseUp(225, 400);
    screen([&] { selectorA(options); });
    endFrame();
  }
}

TEST_F(UIDropdown, TheWheelAndTheHeldArrowsScrollClampedButNotOverTheBarOrDuringAPress) {
  const Options six = numbered(6);
  openA(six);
  auto step = [&] {
    screen([&] { selectorA(six); });
    endFrame();
    return record().scrollPosition;
  };
  // The down arrow (hit 220..242 x 162..182) held: 4 a frame, to the end.
  pointer(230, 170);
  step();
  platform->mouseDown(230, 170);
  std::vector<double> seen;
  for (int f = 0; f < 4; ++f) seen.push_back(step());
  EXPECT_EQ(seen, std::vector<double>({4, 8, 10, 10}));
  EXPECT_TRUE(record().open) << "the arrow handled the press";
  platform->mouseUp(230, 170);
  step();
  // The up arrow back to the top.
  pointer(230, 80);
  step();
  platform->mouseDown(230, 80);
  seen.clear();
  for (int f = 0; f < 4; ++f) seen.push_back(step());
  EXPECT_EQ(seen, std::vector<double>({6, 2, 0, 0}));
  platform->mouseUp(230, 80);
  step();

  // The wheel over the rows: 8 a notch, clamped.
  pointer(150, 120);
  seen.clear();
  for (double d : {-1.0, -1.0, 1.0, 1.0}) {
    platform->wheel(d);
    seen.push_back(step());
  }
  EXPECT_EQ(seen, std::vector<double>({8, 10, 2, 0}));
  // Over the bar: nothing.
  pointer(230, 120);
  platform->wheel(-1);
  EXPECT_EQ(step(), 0);
  // During a press on a row: nothing.
  pointer(150, 120);
  step();
  platform->mouseDown(150, 120);
  step();
  platform->wheel(-1);
  EXPECT_EQ(step(), 0);
  platform->mouseUp(200, 300);
  step();
  EXPECT_TRUE(choices.empty()) << "released elsewhere: no choice";
  EXPECT_TRUE(record().open);
}

TEST_F(UIDropdown, TheThumbDragsFromWhereItWasGrabbedClampedAndFollowsOutsideTheList) {
  const Options seven = numbered(7);  // total 140, maxScroll 30, thumb 55 + 1 high, travels 15
  openA(seven);
  auto step = [&] {
    screen([&] { selectorA(seven); });
    endFrame();
    return record().scrollPosition;
  };
  pointer(230, 102);  // 10 under the thumb's top (92)
  step();
  platform->mouseDown(230, 102);
  EXPECT_EQ(step(), 0) << "grabbed where it is: no jump";
  EXPECT_EQ(UI::scrollMousePosition, 10);
  pointer(230, 111);
  EXPECT_DOUBLE_EQ(step(), 7.0 / 66 * 140);
  pointer(0, 0);  // above and left of the list
  EXPECT_EQ(step(), 0);
  pointer(500, 300);
  EXPECT_EQ(step(), 30);
  EXPECT_TRUE(record().open);
  platform->mouseUp(500, 300);
  step();
  pointer(230, 150);
  EXPECT_EQ(step(), 30) << "released: the drag is over";

  // Pressing the thumb at the end of a 6-option list moves it: the drag maps 66 pixels from
  // 22 below the top, not the drawn track.
  UI::currentDropdown = nullptr;
  const Options six = numbered(6);
  openA(six);
  record().scrollPosition = 10;
  pointer(230, 100);  // the thumb at 98..163
  screen([&] { selectorA(six); });
  endFrame();
  platform->mouseDown(230, 100);
  screen([&] { selectorA(six); });
  EXPECT_DOUBLE_EQ(record().scrollPosition, 4.0 / 66 * 120);
  endFrame();
  platform->mouseUp(230, 100);
  screen([&] { selectorA(six); });
  endFrame();

  // A press on the bare track (the thumb at the end leaves 92..97) closes the list; a right
  // press never does.
  record().scrollPosition = 10;
  pointer(230, 94);
  screen([&] { selectorA(six); });
  endFrame();
  platform->mouseDown(230, 94, 2);
  screen([&] { selectorA(six); });
  EXPECT_TRUE(record().open) << "right";
  endFrame();
  platform->mouseUp(230, 94, 2);
  screen([&] { selectorA(six); });
  endFrame();
  platform->mouseDown(230, 94);
  screen([&] { selectorA(six); });
  EXPECT_FALSE(record().open);
}

TEST_F(UIDropdown, RowsScrolledPartlyOutAreSqueezedTheirTextsCutAndRowsOnTheEdgeSkipped) {
  const Options seven = numbered(7);
  openA(seven);
  struct Case {
    double scroll;
    std::vector<double> tops, heights;
    int firstRow;
  };
  // y0 = 72, viewport to 182.
  for (const Case& c : {Case{10, {72, 82, 102, 122, 142, 162}, {10, 20, 20, 20, 20, 20}, 0},
                        Case{15, {72, 77, 97, 117, 137, 157, 177}, {5, 20, 20, 20, 20, 20, 5}, 0},
                        Case{20, {72, 92, 112, 132, 152, 172}, {20, 20, 20, 20, 20, 10}, 1},
                        Case{30, {72, 82, 102, 122, 142, 162}, {10, 20, 20, 20, 20, 20}, 1}}) {
    SCOPED_TRACE(c.scroll);
    record().scrollPosition = c.scroll;
    screen([&] { selectorA(seven); });
    std::vector<double> tops, heights;
    for (const Slice& row : rows(true)) {
      tops.push_back(row.y);
      heights.push_back(row.h);
    }
    EXPECT_EQ(tops, c.tops);
    EXPECT_EQ(heights, c.heights);
    // Every drawn row's text is clipped to 73 .. 181 in the scene.
    for (size_t k = 0; k < c.tops.size(); ++k) {
      const int row = c.firstRow + static_cast<int>(k);
      const auto& text = TextCache::entityCache.at("dropDownIndex" + std::to_string(row)).entity;
      const double r = 72 - static_cast<int>(c.scroll) + 20 * row;
      const auto m = text->get_mask()->toArray();
      EXPECT_NEAR(r + 4 + 1.3 * m[1], 73, 1e-9);
      EXPECT_NEAR(r + 4 + 1.3 * (m[1] + m[3]), 181, 1e-9);
      EXPECT_NEAR(1.3 * m[2], 120, 1e-9);
    }
    endFrame();
  }
  // A squeezed row hovers only in its visible part: at scroll 15 row 6 spans 177..197, cut to 177..182.
  record().scrollPosition = 15;
  pointer(150, 185);
  screen([&] { selectorA(seven); });
  // Below the cut no row takes the hover (the title page's version corner beneath may).
  EXPECT_NE(app->uiHoverID.rfind("AIndex", 0), 0u) << app->uiHoverID;
  endFrame();
  pointer(150, 180);
  screen([&] { selectorA(seven); });
  EXPECT_EQ(app->uiHoverID, "AIndex6");
  endFrame();
}

TEST_F(UIDropdown, AChoiceClosesTheListReportsOnceAndTheListStillDrawsThatFrame) {
  const Options five = numbered(5);
  openA(five);
  pointer(150, 120);  // row 2
  screen([&] { selectorA(five); });
  endFrame();
  platform->mouseDown(150, 120);
  screen([&] { selectorA(five); });
  EXPECT_TRUE(choices.empty()) << "chosen on the release";
  endFrame();
  platform->mouseUp(150, 120);
  screen([&] { selectorA(five); });
  EXPECT_EQ(choices, std::vector<Choice>({{2, "Option 2"}}));
  EXPECT_FALSE(record().open);
  EXPECT_EQ(record().index, 1) << "the owner keeps the choice";
  EXPECT_EQ(list().numQuads, 45);
  EXPECT_TRUE(queued(UI::dropdownEntity));
  endFrame();
  screen([&] { selectorA(five); });
  EXPECT_FALSE(queued(UI::dropdownEntity));
  EXPECT_EQ(choices.size(), 1u);

  // A callback that drops every list static, and the screen's own array, mid-frame: the list
  // finishes its frame from its own copies.
  auto options = std::make_unique<Options>(numbered(3));
  const UI::ChoiceCallback dropEverything = [&](int32_t i, const std::string& t) {
    choices.emplace_back(i, t);
    options.reset();
    UI::resetStatics();
  };
  const auto selector = [&] { UI::dropdown(*pool, "A", *options, 0, 100, 50, 120, dropEverything); };
  UI::currentDropdown = nullptr;
  pointer(150, 60);
  screen(selector);
  endFrame();
  platform->mouseDown(150, 60);
  screen(selector);
  endFrame();
  platform->mouseUp(150, 60);
  pointer(150, 80);
  screen();
  endFrame();
  platform->mouseDown(150, 80);
  screen();
  endFrame();
  platform->mouseUp(150, 80);
  screen();
  EXPECT_EQ(choices.back(), Choice(0, "Option 0"));
  EXPECT_EQ(UI::currentDropdown, nullptr);
  EXPECT_EQ(UI::dropdownEntity, nullptr);
}

TEST_F(UIDropdown, AScrolledLongListThenAShortOneLeaveNoStaleQuad) {
  const Options seven = numbered(7);
  openA(seven);
  record().scrollPosition = 15;  // seven rows in view: the most quads
  screen([&] { selectorA(seven); });
  const int32_t before = list().numQuads;
  endFrame();
  UI::currentDropdown = nullptr;
  const Options two = {"Yes", "No"};
  openA(two);
  screen([&] { selectorA(two); });
  EXPECT_EQ(list().numQuads, 18);
  EXPECT_GT(list().size(), 18);
  EXPECT_GE(list().size(), before);
  for (int32_t q = 0; q < list().size(); ++q) {
    if (!list().isFree(q)) continue;
    EXPECT_FALSE(list().isUncleared(q)) << q;
    EXPECT_EQ(list().quadAt(q)->size.x, 0) << q;
  }
}

// --- click menus ---

TEST_F(UIDropdown, ALeftClickMenuOpensAtThePointerReportsItsStateAndClosesByItsRules) {
  const Options account = {"Profile", "Log out"};
  int32_t state = -1;
  auto area = [&](bool disabled = false) {
    screen([&] { state = UI::leftClickMenu("acct", account, 0, 400, 20, 100, 30, recorder(), disabled); });
  };
  pointer(450.7, 30.6);
  area();
  EXPECT_EQ(state, UI::BUTTON_HOVERED);
  endFrame();
  platform->mouseDown(450.7, 30.6);
  app->mouse = quorant::Point(450.7, 30.6);  // the engine's pointer is whole; a kit's may not be
  area();
  EXPECT_EQ(state, UI::BUTTON_HELD);
  ASSERT_NE(UI::currentDropdown, nullptr);
  EXPECT_EQ(std::vector<int32_t>({record().x, record().y, record().width}), std::vector<int32_t>({450, 30, 150}))
      << "at the truncated pointer, not moved inside the scene";
  endFrame();
  platform->mouseUp(450.7, 30.6);
  pointer(10, 300);
  area();
  EXPECT_EQ(state, UI::BUTTON_HELD) << "open: 2 wherever the pointer is";
  EXPECT_EQ(rows(false)[0].x + rows(false)[0].w, 600) << "past the 552-wide scene";
  endFrame();

  // A second press on the area above the menu (in its strip): closed.
  pointer(460, 25);
  area();
  endFrame();
  platform->mouseDown(460, 25);
  area();
  EXPECT_FALSE(record().open);
  EXPECT_EQ(state, UI::BUTTON_HELD) << "the area's own state";
  endFrame();
  platform->mouseUp(460, 25);
  area();
  EXPECT_EQ(state, UI::BUTTON_HOVERED);
  endFrame();

  // Open again at (460, 25); a press on the area outside that strip: the list closes it and the
  // area reopens it at the new point.
  platform->mouseDown(460, 25);
  area();
  endFrame();
  platform->mouseUp(460, 25);
  pointer(410, 45);
  area();
  endFrame();
  const auto before = UI::currentDropdown;
  platform->mouseDown(410, 45);
  area();
  EXPECT_FALSE(before->open);
  EXPECT_TRUE(record().open);
  EXPECT_EQ(std::vector<int32_t>({record().x, record().y}), std::vector<int32_t>({410, 45}));
  endFrame();
  platform->mouseUp(410, 45);
  // A left press elsewhere closes it.
  pointer(100, 300);
  area();
  endFrame();
  platform->mouseDown(100, 300);
  area();
  EXPECT_FALSE(record().open);
  EXPECT_EQ(state, UI::BUTTON_IDLE);
  endFrame();
  platform->mouseUp(100, 300);

  // Disabled: never opens, reports 0; or 2 while its menu is still open from before.
  pointer(450, 30);
  for (int f = 0; f < 3; ++f) {
    if (f == 1) platform->mouseDown(450, 30);
    if (f == 2) platform->mouseUp(450, 30);
    area(true);
    EXPECT_EQ(state, UI::BUTTON_IDLE);
    EXPECT_FALSE(record().open);
    endFrame();
  }
  area();
  endFrame();
  platform->mouseDown(450, 30);
  area();
  endFrame();
  platform->mouseUp(450, 30);
  area(true);
  EXPECT_EQ(state, UI::BUTTON_HELD);
  EXPECT_TRUE(choices.empty());
}

TEST_F(UIDropdown, ARightClickMenuTogglesOnItsAreaIgnoresRightPressesElsewhereAndScrollsWhenLong) {
  const Options member = numbered(6);
  auto area = [&] { screen([&] { UI::rightClickMenu("member", member, -1, 50, 200, 120, 20, recorder()); }); };
  pointer(60.9, 205.2);
  area();
  endFrame();
  platform->mouseDown(60.9, 205.2, 0);
  area();
  EXPECT_EQ(UI::currentDropdown, nullptr) << "the left button does not open it";
  endFrame();
  platform->mouseUp(60.9, 205.2, 0);
  area();
  endFrame();
  platform->mouseDown(60.9, 205.2, 2);
  app->mouse = quorant::Point(60.9, 205.2);
  area();
  ASSERT_NE(UI::currentDropdown, nullptr);
  EXPECT_EQ(std::vector<int32_t>({record().x, record().y, record().width}), std::vector<int32_t>({60, 205, 150}));
  endFrame();
  platform->mouseUp(60.9, 205.2, 2);
  area();
  // Six options: rows 128 wide, the bar at x + 128; no row is the selected one.
  for (const Slice& row : rows(true)) {
    EXPECT_EQ(row.w, 128);
    EXPECT_NE(row.clipX, 85);
  }
  EXPECT_EQ(thumb().x, 188);
  endFrame();

  // A right press elsewhere leaves it open; a second one on the area closes it.
  pointer(400, 100);
  area();
  endFrame();
  platform->mouseDown(400, 100, 2);
  area();
  EXPECT_TRUE(record().open);
  endFrame();
  platform->mouseUp(400, 100, 2);
  // (On the part of the area the menu does not cover: its rows take the pointer first.)
  pointer(55, 210);
  area();
  endFrame();
  platform->mouseDown(55, 210, 2);
  area();
  EXPECT_FALSE(record().open);
}

}  // namespace ui_dropdown_test
