// The interface widgets on a real GL ES 2 context: one test page as a grid, each cell cut from a
// frame in which a scripted pointer put that widget in that state (idle, hovered, pressed,
// disabled, focused with a caret and a selection). The page goes to the test output folder for
// a person to look at; a few measurements check the looks differ as they should.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../quorant/DrawTestHelpers.hpp"
#include "app/Game.hpp"
#include "app/Main.hpp"
#include "blockdata/BlockData.hpp"
#include "platform/MainThread.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/InputField.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "renderers/Textures.hpp"
#include "shader/BlockShader.hpp"
#include "src/app/MainFixture.hpp"
#include "support/FreshShaderCaches.hpp"
#include "support/TraceCapture.hpp"
#include "ui/Fonts.hpp"
#include "ui/TextCache.hpp"
#include "ui/UI.hpp"

namespace ui_pictures_detail {

using quorant::Point;
using quorant::QuadPoolEntity;
using quorant::Ref;
using varnel::Main;
using varnel::TextCache;
using varnel::UI;

constexpr int CELL_W = 180;
constexpr int CELL_H = 40;
constexpr int LABEL_W = 130;
constexpr int COLUMNS = 5;
constexpr uint32_t PAGE = Main::BACKDROP_COLOR;
// Where every widget stands in its frame, and a point far from all of them.
constexpr int WX = 10;
constexpr int WY = 8;
const Point AWAY(400, 300);

// A frame's pixels as the scene holds them (rows bottom first).
struct Pixels {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> bytes;
};
using Shot = std::shared_ptr<Pixels>;

enum Column { IDLE, HOVERED, PRESSED, DISABLED, FOCUSED };

struct Row {
  const char* name;
  // Draws the widget for one frame under the cell's own ids.
  std::function<void(const std::string& suffix, bool disabled)> draw;
  // The pointer's place when the widget is hovered or pressed.
  Point hot;
  bool hasDisabled;
  // The text record the focused column selects in, or none for widgets without text.
  const char* field;
};

struct UIPictures : varnel_test::RealGLTest {
  varnel_test::FreshShaderCaches fresh;
  std::unique_ptr<Main> app;
  Ref<QuadPoolEntity> pool;

  void SetUp() override {
    RealGLTest::SetUp();
    if (IsSkipped()) return;
    varnel::Textures::reset();
    quorant::AssetManager::loadImage("assets/images/ui/ui.png", "ui");
    quorant::AssetManager::waitForDecodes();
    platform::MainThread::runPosted();
    app = std::make_unique<Main>(varnel_test::servicesWithoutSplash());
    app->scene = varnel_test::canvas(552, 414, PAGE);
    app->set_fps(50);
    pool = quorant::makeRef<QuadPoolEntity>(
        quorant::AssetManager::getImage("ui"), std::nullopt, varnel::shader::BlockShader::getShader(),
        QuadPoolEntity::AttribValues{{"color", std::vector<double>(24, 1.0)},
                                     {"colorOffset", std::vector<double>(24, 0.0)}});
    pool->isTransparent = true;
    pool->layer = 20;
  }
  void TearDown() override {
    UI::resetStatics();
    pool = nullptr;
    app.reset();
    varnel_test::expectNoShaderErrors();
    varnel::Fonts::resetStatics();
    quorant::AssetManager::reset();
    varnel::Textures::reset();
    RealGLTest::TearDown();
  }

  // One frame: the clock moves on, `events` arrive, the widgets draw, the scene is read back.
  Shot frame(const Point& pointer, const std::function<void()>& widgets,
                            const std::function<void()>& events = nullptr) {
    app->tick += 1;
    app->mouse = pointer;
    if (events) events();
    app->mouse = pointer;
    app->scene->clear();
    pool->clearPool();
    widgets();
    pool->resetUnusedQuads();
    app->scene->draw(pool);
    app->scene->render();
    // The scene hands out one image, refreshed at every read: keep a copy of this frame's pixels.
    const quorant::ImageData& d = *app->scene->toImage()->data;
    return std::make_shared<Pixels>(Pixels{d.width, d.height, {d.bytes.begin(), d.bytes.end()}});
  }
  void press(const Point& p) {
    app->onMouseDown(p.x, p.y, 0);
  }
  void release(const Point& p) { app->onMouseUp(p.x, p.y, 0); }

  // A white label drawn alone, for the page's row and column headings.
  Shot label(const std::string& id, const std::string& text) {
    return frame(AWAY, [&] {
      auto e = TextCache::get(id, text, Point(6, 14), varnel::Fonts::get_volter(), quorant::Color(0xFFFFFFFFu), 1);
      app->scene->draw(e);
    });
  }

  // The cell of one widget in one state, left as it was found: pointer away, button up, no focus.
  Shot cell(const Row& row, int column) {
    const std::string suffix = std::to_string(column);
    const bool disabled = column == DISABLED;
    const Point at = column == IDLE ? AWAY : row.hot;
    auto draw = [&] { row.draw(suffix, disabled); };
    Shot shot;
    frame(at, draw);
    if (column == PRESSED || column == FOCUSED) {
      frame(at, draw, [&] { press(at); });
      if (column == FOCUSED) {
        frame(at, draw, [&] { release(at); });
        auto& record = UI::fields.at(std::string(row.field) + suffix);
        record.input->setSelection(1, record.input->get_length() - 1);
      }
    }
    shot = frame(at, draw);
    frame(AWAY, [] {}, [&] { release(AWAY); });
    if (quorant::InputField::focus) quorant::InputField::focus->set_focused(false);
    app->uiHoverID.clear();
    return shot;
  }
};

// Copies a w x h box from the top-left of a scene image into the page at (x, y).
void paste(const Pixels& src, quorant::Image& page, int x, int y, int w, int h) {
  auto& dst = *page.data;
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col) {
      const size_t s = (static_cast<size_t>(src.height - 1 - row) * static_cast<size_t>(src.width) +
                        static_cast<size_t>(col)) * 4;
      const size_t d = (static_cast<size_t>(dst.height - 1 - (y + row)) * static_cast<size_t>(dst.width) +
                        static_cast<size_t>(x + col)) * 4;
      for (size_t k = 0; k < 4; ++k) dst.bytes[d + k] = src.bytes[s + k];
    }
}

// The summed brightness of a box of a scene image.
long light(const Pixels& d, int x0, int y0, int x1, int y1) {
  long sum = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const size_t at =
          (static_cast<size_t>(d.height - 1 - y) * static_cast<size_t>(d.width) + static_cast<size_t>(x)) * 4;
      sum += d.bytes[at] + d.bytes[at + 1] + d.bytes[at + 2];
    }
  return sum;
}

TEST_F(UIPictures, EveryWidgetInEveryStateOnOneTestPage) {
  std::string held;
  const auto ignore = [] {};
  const auto text = [&](const std::string&) {};
  auto button = [&](const std::string& id, const std::string& caption, bool disabled, bool selected) {
    const bool down = UI::addSimpleButtonBetter(id, *pool, WX, WY, 120, 26, 1.77, ignore, disabled, selected);
    auto e = TextCache::get(id + "Label", caption, Point(WX + 60, WY + 13 + (down ? 1 : 0)),
                            varnel::Fonts::get_volter(), quorant::Color(0xFFFFFFFFu), 2,
                            quorant::TextAlignment::CENTER);
    e->layer = pool->layer + 1;
    app->scene->draw(e);
  };
  auto caption = [&](const std::string& id, const std::string& words) {
    auto e = TextCache::get(id + "Caption", words, Point(WX + 20, WY + 2), varnel::Fonts::get_volter(),
                            quorant::Color(0xFFFFFFFFu), 2);
    e->layer = pool->layer + 1;
    app->scene->draw(e);
  };
  const std::vector<Row> rows = {
      {"text button", [&](const std::string& s, bool d) { button("btn" + s, "Create", d, false); }, Point(50, 20),
       true, nullptr},
      {"selected tab", [&](const std::string& s, bool d) { button("tab" + s, "Skins", d, true); }, Point(50, 20),
       true, nullptr},
      {"check box off",
       [&](const std::string& s, bool d) {
         UI::checkbox(*pool, "cbOff" + s, false, WX, WY + 4, ignore, d, 90);
         caption("cbOff" + s, "Music");
       },
       Point(15, 18), true, nullptr},
      {"check box on",
       [&](const std::string& s, bool d) {
         UI::checkbox(*pool, "cbOn" + s, true, WX, WY + 4, ignore, d, 90);
         caption("cbOn" + s, "Sound");
       },
       Point(15, 18), true, nullptr},
      {"radio unchosen",
       [&](const std::string& s, bool d) {
         UI::radio(*pool, "rU" + s, "easy", "hard", WX, WY + 4, ignore, d, 90);
         caption("rU" + s, "Hard");
       },
       Point(15, 18), true, nullptr},
      {"radio chosen",
       [&](const std::string& s, bool d) {
         UI::radio(*pool, "rC" + s, "easy", "easy", WX, WY + 4, ignore, d, 90);
         caption("rC" + s, "Easy");
       },
       Point(15, 18), true, nullptr},
      {"field, placeholder",
       [&](const std::string& s, bool) {
         UI::textfield(*pool, "tfP" + s, "", WX, WY, 160, 2, text, 30, "", "World name");
       },
       Point(60, 20), false, "tfP"},
      {"field, filled",
       [&](const std::string& s, bool) {
         UI::textfield(*pool, "tfF" + s, "Steve's world", WX, WY, 160, 2, text);
       },
       Point(60, 20), false, "tfF"},
      {"field, masked",
       [&](const std::string& s, bool) {
         UI::textfield(*pool, "tfM" + s, "secret", WX, WY, 160, 2, text, 30, "", "", true);
       },
       Point(60, 20), false, "tfM"},
      {"field, centred",
       [&](const std::string& s, bool) {
         UI::textfield(*pool, "tfC" + s, "4815162342", WX, WY, 160, 1.8, text, 30, "", "", false, true);
       },
       Point(80, 20), false, "tfC"},
      {"selectable text",
       [&](const std::string& s, bool) { UI::dynamicText(*pool, "dyn" + s, "Skin by Alex", WX, WY + 4, 160, 2); },
       Point(30, 20), false, "dyn"},
      {"stepper",
       [&](const std::string& s, bool) {
         UI::numericStepper(*pool, "st" + s, 50, WX, WY, 40, 0, 100, 5, [](double) {});
       },
       Point(WX + 50, WY + 4), false, "st"},
  };
  (void)held;

  const int rowsN = static_cast<int>(rows.size());
  quorant::Image page(LABEL_W + COLUMNS * CELL_W, (rowsN + 1) * CELL_H, 0xFF1A1A1Au);
  ASSERT_TRUE(page.data);
  const char* headings[] = {"idle", "hovered", "pressed", "disabled", "focused, selection"};
  for (int c = 0; c < COLUMNS; ++c) paste(*label(quorant::cat("head", c), headings[c]), page, LABEL_W + c * CELL_W, 0, CELL_W, CELL_H);

  std::vector<std::vector<long>> lights(rows.size());
  for (int r = 0; r < rowsN; ++r) {
    const Row& row = rows[static_cast<size_t>(r)];
    paste(*label(quorant::cat("rowName", r), row.name), page, 0, (r + 1) * CELL_H, LABEL_W, CELL_H);
    for (int c = 0; c < COLUMNS; ++c) {
      if (c == DISABLED && !row.hasDisabled) continue;
      if (c == FOCUSED && !row.field) continue;
      // The stepper's focused cell clicks into its box, not on its arrow.
      Row script = row;
      if (c == FOCUSED && std::string(row.name) == "stepper") script.hot = Point(WX + 20, WY + 11);
      auto shot = cell(script, c);
      paste(*shot, page, LABEL_W + c * CELL_W, (r + 1) * CELL_H, CELL_W, CELL_H);
      lights[static_cast<size_t>(r)].push_back(light(*shot, 0, 0, CELL_W, CELL_H));
    }
  }
  const std::string path = varnel_test::savePicture(page, "ui-widgets.png", true);
  EXPECT_FALSE(path.empty());

  // The text button: hovered lighter than idle, held darker; disabled washed out (lighter).
  const auto& b = lights[0];
  EXPECT_GT(b[HOVERED], b[IDLE]);
  EXPECT_LT(b[PRESSED], b[IDLE]);
  EXPECT_NE(b[DISABLED], b[IDLE]);
  // The selected tab looks enabled until it is disabled too: then pushed in and darkened.
  EXPECT_LT(lights[1][DISABLED], lights[1][IDLE]);
  // Check boxes: the pressed look differs, hovered does not.
  EXPECT_EQ(lights[2][HOVERED], lights[2][IDLE]);
  EXPECT_NE(lights[2][PRESSED], lights[2][IDLE]);
  EXPECT_NE(lights[3][IDLE], lights[2][IDLE]) << "ticked";
  // The chosen radio is inert: hovered and pressed look idle.
  EXPECT_EQ(lights[5][PRESSED], lights[5][IDLE]);
  // A focused field with a selection differs from the same field idle; so does the stepper's
  // held arrow.
  EXPECT_NE(lights[7][FOCUSED - 1], lights[7][IDLE]);
  EXPECT_NE(lights[11][PRESSED], lights[11][IDLE]);
}

// The option lists: selectors idle, hovered, disabled and with a long text cut at the arrow
// cell; a short list with its selected and hovered rows; long lists at the top, scrolled with
// squeezed rows and with the thumb held; a click menu running past the right edge; and the
// sheet's list sprites enlarged. Each panel is one scene frame; the page goes to the test output.
TEST_F(UIPictures, OptionListsOnOneTestPage) {
  constexpr int PW = 552;
  constexpr int PH = 414;
  const std::vector<std::string> sizes = {"Small", "Medium", "Large", "Huge"};
  std::vector<std::string> worlds;
  for (const char* w : {"Greenvale", "Copper Hills", "Frostmere", "The Long Coast", "Ashen Steppe", "Marrowdeep",
                        "Sunken Isles", "Redrock", "Old Harbour", "Windward"})
    worlds.emplace_back(w);
  const std::vector<std::string> modes = {"Survival", "Creative", "Hardcore"};
  const std::vector<std::string> longText = {"A world name far too long for its little box"};
  const auto none = [](int32_t, const std::string&) {};
  auto caption = [&](const std::string& id, const std::string& words) {
    auto e = TextCache::get(id, words, Point(10, 390), varnel::Fonts::get_volter(), quorant::Color(0xFFFFFFFFu), 1);
    e->layer = 60;
    app->scene->draw(e);
  };
  // The selectors page: (40, 40) sizes, (40, 90) disabled, (40, 140) long text, (300, 40) modes.
  auto selectors = [&](const std::string& words) {
    return [&, words] {
      UI::drawDropdown();
      UI::dropdown(*pool, "size", sizes, 1, 40, 40, 120, none);
      UI::dropdown(*pool, "off", sizes, 2, 40, 90, 120, none, true);
      UI::dropdown(*pool, "long", longText, 0, 40, 140, 120, none);
      UI::dropdown(*pool, "world", worlds, 3, 300, 40, 160, none);
      UI::dropdown(*pool, "mode", modes, 0, 300, 200, 120, none);
      caption("caption" + words, words);
    };
  };
  const Point away(500, 380);
  auto open = [&](const Point& at, const std::function<void()>& draw) {
    frame(at, draw);
    frame(at, draw, [&] { press(at); });
    frame(at, draw, [&] { release(at); });
  };
  quorant::Image page(3 * PW, 2 * PH, 0xFF1A1A1Au);
  ASSERT_TRUE(page.data);

  // 1: idle, hovered (the sizes selector), disabled, cut text.
  auto idleHovered = frame(Point(60, 50), selectors("idle, hovered (Small/Medium), disabled, long text cut"));
  paste(*idleHovered, page, 0, 0, PW, PH);
  // 2: the short list open, its selected row (Medium) and a hovered row (Huge).
  const auto shortPage = selectors("short list: selected Medium, hovered Huge");
  open(Point(60, 50), shortPage);
  auto shortList = frame(Point(60, 130), shortPage);
  paste(*shortList, page, PW, 0, PW, PH);
  const long selectedRow = light(*shortList, 45, 85, 150, 104);
  const long normalRow = light(*shortList, 45, 65, 150, 84);
  const long hoveredRow = light(*shortList, 45, 125, 150, 144);
  EXPECT_NE(selectedRow, normalRow);
  EXPECT_GT(hoveredRow, normalRow);
  // 3: the long list at its top, drawn over the mode selector beneath it.
  const auto longPage = selectors("long list at the top, over the selector below it");
  frame(away, shortPage, [&] { press(away); });
  frame(away, shortPage, [&] { release(away); });
  open(Point(320, 50), longPage);
  auto longTop = frame(Point(350, 120), longPage);
  paste(*longTop, page, 2 * PW, 0, PW, PH);
  // 4: scrolled by the thumb, held: squeezed rows at both edges.
  const auto dragPage = selectors("scrolled, thumb held: squeezed rows, texts cut");
  frame(Point(470, 90), dragPage);
  frame(Point(470, 90), dragPage, [&] { press(Point(470, 90)); });
  frame(Point(470, 103), dragPage);
  auto dragged = frame(Point(470, 103), dragPage);
  EXPECT_GT(UI::currentDropdown->scrollPosition, 0);
  EXPECT_NE(static_cast<int>(UI::currentDropdown->scrollPosition) % 20, 0) << "rows cut at the edges";
  paste(*dragged, page, 0, PH, PW, PH);
  frame(Point(470, 103), dragPage, [&] { release(Point(470, 103)); });
  // 5: a right-click menu opened near the right edge runs past it.
  const std::vector<std::string> member = {"Kick", "Make host", "Mute"};
  auto menuPage = [&] {
    UI::drawDropdown();
    pool->addQuad(quorant::Vector3(430, 250, 0), Point(48, 0), Point(16, 16), true, Point(110, 24));
    UI::rightClickMenu("member", member, -1, 430, 250, 110, 24, none);
    caption("captionMenu", "click menu past the right edge (opened at 480, 262)");
  };
  frame(away, menuPage, [&] { press(away); });
  frame(away, menuPage, [&] { release(away); });
  const Point at(480, 262);
  frame(at, menuPage);
  frame(at, menuPage, [&] { app->onMouseDown(at.x, at.y, 2); });
  frame(at, menuPage, [&] { app->onMouseUp(at.x, at.y, 2); });
  auto menu = frame(Point(500, 285), menuPage);
  EXPECT_EQ(UI::currentDropdown->x + UI::currentDropdown->width, 630);
  paste(*menu, page, PW, PH, PW, PH);
  // 6: the sheet's selector, row and scroll-bar sprites at four times their size.
  auto sheetPage = [&] {
    pool->addQuad(quorant::Vector3(10, 10, 0), Point(26, 150), Point(176, 76), true, Point(176 * 3, 76 * 3));
    caption("captionSheet", "sheet: selector box and arrow, rows, scroll arrows, thumbs, grips (x3)");
  };
  frame(away, menuPage, [&] { press(away); });
  frame(away, menuPage, [&] { release(away); });
  paste(*frame(away, sheetPage), page, 2 * PW, PH, PW, PH);

  const std::string path = varnel_test::savePicture(page, "ui-option-lists.png", true);
  EXPECT_FALSE(path.empty());
}

}  // namespace ui_pictures_detail
