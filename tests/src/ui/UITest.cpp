// The interface widgets frame by frame on the fake platform at 50 fps: the press, drag and
// release protocol as the text button sees it, the button's looks, check boxes and radio buttons,
// text fields and selectable texts with their focus rules, and the numeric stepper's repeat and
// typed digits. Sounds come from a scripted random source.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Scene.hpp"
#include "shader/BlockShader.hpp"
#include "src/app/WidgetFixture.hpp"
#include "ui/TextCache.hpp"
#include "ui/UI.hpp"

namespace {

using quorant::InputField;
using quorant::QuadPoolEntity;
using varnel::UI;

class UIWidgets : public varnel_test::WidgetFixture {
 protected:
  void SetUp() override {
    WidgetFixture::SetUp();
    app->set_fps(50);
    pool = widgetPool(30);
  }

  // The frame whose widgets were just called ends; the next one's pool starts empty.
  void endFrame() {
    frame();
    pool->clearPool(true);
  }

  bool queued(const quorant::Ref<quorant::Entity>& e) {
    auto q = app->scene->get_renderQueue();
    return std::find(q.begin(), q.end(), e) != q.end();
  }

  using XY = std::pair<double, double>;
  static XY xy(const quorant::Point& p) { return {p.x, p.y}; }
  double texX(int32_t quad = 0) { return pool->quadAt(quad)->texPosition.x; }
  double texY(int32_t quad = 0) { return pool->quadAt(quad)->texPosition.y; }

  quorant::Ref<QuadPoolEntity> pool;
  Strings clicks;
};

// --- the protocol, through the text button ---

TEST_F(UIWidgets, ThePressDragAndReleaseProtocolAsATextButtonSeesIt) {
  auto button = [this](const std::string& id, int32_t x = 100) {
    return UI::addSimpleButtonBetter(id, *pool, x, 100, 80, 20, 1.77, [this, id] { clicks.push_back(id); });
  };
  // A press outside dragged onto the button neither hovers nor presses it; the release there
  // hands it the hover, with its sound, but no click.
  pointer(10, 10);
  button("b");
  endFrame();
  platform->mouseDown(10, 10);
  button("b");
  endFrame();
  pointer(120, 110);
  for (int f = 0; f < 3; ++f) {
    EXPECT_FALSE(button("b"));
    EXPECT_EQ(app->uiHoverID, "");
    endFrame();
  }
  EXPECT_EQ(heard(), Strings{});
  platform->mouseUp(120, 110);
  button("b");
  endFrame();
  button("b");
  EXPECT_EQ(app->uiHoverID, "b");
  EXPECT_EQ(heard(), Strings{"rollOver_0 0.5"});
  EXPECT_TRUE(clicks.empty());
  endFrame();

  // Pressed, dragged off and released outside: no click; the hover stays while held, then goes.
  platform->mouseDown(120, 110);
  EXPECT_TRUE(button("b"));
  EXPECT_EQ(heard(), Strings{"hit_0 0.5"});
  endFrame();
  pointer(10, 10);
  EXPECT_FALSE(button("b")) << "dragged off";
  EXPECT_EQ(texX(), 48);
  EXPECT_EQ(app->uiHoverID, "b");
  endFrame();
  pointer(120, 110);
  EXPECT_TRUE(button("b")) << "back on it";
  EXPECT_EQ(texX(), 64);
  endFrame();
  pointer(10, 10);
  endFrame();
  platform->mouseUp(10, 10);
  button("b");
  endFrame();
  EXPECT_EQ(app->uiHoverID, "");
  EXPECT_TRUE(clicks.empty());

  // Dragged off and back, released on it: a click. A long press clicks on its release too.
  pointer(120, 110);
  button("b");
  endFrame();
  platform->mouseDown(120, 110);
  button("b");
  endFrame();
  pointer(10, 10);
  button("b");
  endFrame();
  pointer(120, 110);
  for (int f = 0; f < 200; ++f) {
    ASSERT_TRUE(button("b"));
    endFrame();
  }
  platform->mouseUp(120, 110);
  EXPECT_FALSE(button("b"));
  EXPECT_EQ(clicks, Strings{"b"});
  endFrame();

  // Overlapping buttons: the holder keeps the hover; the other takes it only in a frame in which
  // the holder does not confirm it first.
  EXPECT_FALSE(button("b"));
  EXPECT_FALSE(button("over", 110));
  EXPECT_EQ(app->uiHoverID, "b");
  endFrame();
  button("over", 110);
  EXPECT_EQ(app->uiHoverID, "over");
}

TEST_F(UIWidgets, TheTextButtonsLooksByStateAndItsGreyedForms) {
  auto button = [this](bool disabled = false, bool selected = false) {
    pool->clearPool(true);
    return UI::addSimpleButtonBetter(
        "t", *pool, 100, 100, 80, 30, 1.77, [this] { clicks.push_back("t"); }, disabled, selected);
  };
  auto attrib = [this](const char* name, int32_t quad, int32_t value) {
    return pool->extraValues(name)[static_cast<size_t>(quad * 24 + value)];
  };
  pointer(10, 10);
  EXPECT_FALSE(button());
  EXPECT_EQ(texX(), 48);
  EXPECT_EQ(texY(), 0);
  EXPECT_EQ(pool->numQuads, 9);
  EXPECT_NEAR(pool->quadAt(0)->size.x, 7.08, 1e-9) << "a 4-pixel corner at border scale 1.77";
  EXPECT_NEAR(pool->quadAt(0)->size.y, 7.08, 1e-9);
  EXPECT_NEAR(pool->quadAt(8)->position.x + pool->quadAt(8)->size.x, 180, 1e-9);
  EXPECT_FALSE(pool->hasCustomAttribValues("color", 0));
  EXPECT_EQ(button(false, true), false);
  EXPECT_EQ(texX(), 48) << "selected alone looks enabled";
  EXPECT_FALSE(pool->hasCustomAttribValues("color", 0));
  endFrame();

  pointer(120, 110);
  EXPECT_FALSE(button());
  EXPECT_EQ(texX(), 80);
  endFrame();
  heard();
  // Disabled while it held the hover: it gives the hover up.
  EXPECT_FALSE(button(true, true));
  EXPECT_EQ(app->uiHoverID, "");
  EXPECT_EQ(texX(), 64) << "disabled and selected: pushed in";
  for (int q = 0; q < 9; ++q)
    for (int v = 0; v < 24; ++v) {
      EXPECT_EQ(attrib("color", q, v), v % 4 == 3 ? 1.0 : 0.6);
      EXPECT_EQ(attrib("colorOffset", q, v), 0.0);
    }
  endFrame();
  EXPECT_FALSE(button());
  endFrame();
  platform->mouseDown(120, 110);
  EXPECT_TRUE(button());
  EXPECT_EQ(texX(), 64);
  endFrame();
  platform->mouseUp(120, 110);
  EXPECT_FALSE(button(true));
  EXPECT_EQ(texX(), 48) << "disabled: the normal cell, washed out";
  for (int q = 0; q < 9; ++q)
    for (int v = 0; v < 24; ++v) {
      EXPECT_EQ(attrib("color", q, v), v % 4 == 3 ? 1.0 : 0.6);
      EXPECT_EQ(attrib("colorOffset", q, v), v % 4 == 3 ? 0.0 : 0.4);
    }
  endFrame();
  heard();
  for (int f = 0; f < 3; ++f) {
    if (f == 1) platform->mouseDown(120, 110);
    if (f == 2) platform->mouseUp(120, 110);
    EXPECT_FALSE(button(true));
    EXPECT_EQ(app->uiHoverID, "");
    endFrame();
  }
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(heard(), Strings{});
  EXPECT_EQ(app->cursor, platform::MouseCursor::DEFAULT);
}

// --- check boxes and radio buttons ---

TEST_F(UIWidgets, ACheckBoxReportsOneClickOnTheReleaseFrameAndShowsItAtOnce) {
  bool ticked = false;
  int changes = 0;
  bool store = true;
  auto box = [&](bool disabled = false, int32_t hit = 14) {
    pool->clearPool(true);
    UI::checkbox(*pool, "c", ticked, 100, 100, [&] {
      ++changes;
      if (store) ticked = !ticked;
    }, disabled, hit);
    return std::pair(texX(), texY());
  };
  using P = std::pair<double, double>;
  pointer(105, 105);
  EXPECT_EQ(box(), (P{0, 128})) << "hovered looks normal";
  EXPECT_EQ(xy(pool->quadAt(0)->size), (XY{14, 15}));
  endFrame();
  platform->mouseDown(105, 105);
  EXPECT_EQ(box(), (P{0, 143}));
  endFrame();
  EXPECT_EQ(box(), (P{0, 143}));
  endFrame();
  platform->mouseUp(105, 105);
  EXPECT_EQ(box(), (P{14, 128})) << "the release frame shows the new state";
  EXPECT_EQ(changes, 1);
  endFrame();
  EXPECT_EQ(box(), (P{14, 128}));
  EXPECT_EQ(changes, 1);
  endFrame();

  // A caller that ignores the callback: the click frame shows the inverted state, then the old.
  store = false;
  platform->mouseDown(105, 105);
  box();
  endFrame();
  platform->mouseUp(105, 105);
  EXPECT_EQ(box(), (P{0, 128}));
  EXPECT_EQ(changes, 2);
  endFrame();
  EXPECT_EQ(box(), (P{14, 128}));
  endFrame();

  // Disabled: row 158 whatever the mouse does, keeping its column; no callback.
  platform->mouseDown(105, 105);
  EXPECT_EQ(box(true), (P{14, 158}));
  endFrame();
  platform->mouseUp(105, 105);
  EXPECT_EQ(box(true), (P{14, 158}));
  EXPECT_EQ(changes, 2);
  endFrame();

  // Hit width 0: drawn 14 wide, never clicked; -3 means 14 (the box itself), 90 reaches a label.
  for (auto [hit, px, clickable] : {std::tuple{0, 105, false}, {-3, 110, true}, {-3, 120, false}, {90, 180, true}}) {
    SCOPED_TRACE(quorant::cat("hit width ", hit, " at x ", px));
    const int before = changes;
    pointer(px, 105);
    box(false, hit);
    endFrame();
    platform->mouseDown(px, 105);
    box(false, hit);
    endFrame();
    platform->mouseUp(px, 105);
    box(false, hit);
    EXPECT_EQ(pool->quadAt(0)->size.x, 14);
    EXPECT_EQ(changes - before, clickable ? 1 : 0);
    endFrame();
  }
  EXPECT_EQ(heard(), Strings{}) << "silent";
}

TEST_F(UIWidgets, RadioButtonsChooseOnceAndTheChosenOneIsInert) {
  std::optional<std::string_view> group = "a";
  Strings calls;
  auto radios = [&](bool disabled = false) {
    pool->clearPool(true);
    UI::radio(*pool, "ra", group, "a", 100, 100, [&] { calls.push_back("a"); }, disabled);
    UI::radio(*pool, "rb", group, "b", 100, 120, [&] { calls.push_back("b"); }, disabled, 60);
  };
  // The chosen one never presses or calls back.
  pointer(105, 105);
  radios();
  EXPECT_EQ(texX(0), 105);
  EXPECT_EQ(app->uiHoverID, "");
  endFrame();
  platform->mouseDown(105, 105);
  radios();
  EXPECT_EQ(texY(0), 128);
  endFrame();
  platform->mouseUp(105, 105);
  radios();
  endFrame();
  EXPECT_TRUE(calls.empty());

  // The other one presses, and its release frame already shows it chosen.
  pointer(150, 125);
  radios();
  endFrame();
  platform->mouseDown(150, 125);
  radios();
  EXPECT_EQ(texX(1), 91);
  EXPECT_EQ(texY(1), 143);
  endFrame();
  platform->mouseUp(150, 125);
  radios();
  EXPECT_EQ(texX(1), 105);
  EXPECT_EQ(texY(1), 128);
  EXPECT_EQ(texX(0), 105) << "the caller has not stored it yet";
  EXPECT_EQ(calls, Strings{"b"});
  endFrame();
  group = "b";
  radios(true);
  EXPECT_EQ(texX(0), 91);
  EXPECT_EQ(texY(0), 158);
  EXPECT_EQ(texX(1), 105) << "disabled keeps the chosen column";
  EXPECT_EQ(texY(1), 158);
  endFrame();

  // Two missing values are equal: that button is the chosen one.
  pool->clearPool(true);
  UI::radio(*pool, "rn", std::nullopt, std::nullopt, 100, 100, [&] { calls.push_back("n"); });
  EXPECT_EQ(texX(0), 105);
  EXPECT_EQ(heard(), Strings{}) << "silent";
}

// --- text fields ---

TEST_F(UIWidgets, TextFieldBoxesLimitsFiltersMaskAndPlaceholder) {
  std::string text;
  Strings reported;
  auto field = [&](const std::string& id, double scale, int32_t maxLength = UI::DEFAULT_MAX_LENGTH,
                   const std::string& allowed = "", bool masked = false, bool background = true) -> InputField& {
    return UI::textfield(*pool, id, text, 100, 100, 200, scale, [&](const std::string& t) {
      reported.push_back(t);
      text = t;
    }, maxLength, allowed, "Enter chat message", masked, false, nullptr, background);
  };
  // Box heights from the font: volter's 10-pixel cells.
  field("f2", 2);
  EXPECT_EQ(pool->numQuads, 9);
  EXPECT_NEAR(pool->quadAt(8)->position.y + pool->quadAt(8)->size.y, 125, 1e-9);
  EXPECT_EQ(texX(0), 28);
  EXPECT_EQ(texY(0), 150);
  pool->clearPool(true);
  field("f18", 1.8);
  EXPECT_NEAR(pool->quadAt(8)->position.y + pool->quadAt(8)->size.y, 123, 1e-9);
  pool->clearPool(true);
  InputField& plain = field("nobox", 2, 30, "", false, false);
  EXPECT_EQ(pool->numQuads, 0) << "no background, no quads";
  EXPECT_EQ(plain.textFieldEntity->layer, 31);

  // Placeholder: grey, one layer up, queued only while the field is empty.
  auto placeholder = varnel::TextCache::entityCache.find("f2Placeholder");
  ASSERT_NE(placeholder, varnel::TextCache::entityCache.end());
  EXPECT_EQ(placeholder->second.color.get_hex(), UI::PLACEHOLDER_COLOR);
  EXPECT_EQ(placeholder->second.entity->layer, 31);
  EXPECT_TRUE(queued(placeholder->second.entity));
  endFrame();

  // Focus the default field, type past its limit and past its filter.
  pointer(150, 110);
  field("f2", 2);
  endFrame();
  platform->mouseDown(150, 110);
  InputField& f = field("f2", 2);
  EXPECT_TRUE(f.get_focused());
  endFrame();
  platform->mouseUp(150, 110);
  platform->text("h");
  field("f2", 2);
  EXPECT_EQ(reported, Strings{"h"});
  EXPECT_FALSE(queued(placeholder->second.entity)) << "gone with the first character";
  endFrame();
  platform->text(std::string(40, 'x'));
  field("f2", 2);
  EXPECT_EQ(text.size(), 30u);
  endFrame();

  // The party code: letters and digits only.
  text.clear();
  reported.clear();
  pointer(150, 110);
  field("code", 2, 7, "a-zA-Z0-9");
  endFrame();
  platform->mouseDown(150, 110);
  field("code", 2, 7, "a-zA-Z0-9");
  endFrame();
  platform->text("ab c!-9Zqrstuv");
  field("code", 2, 7, "a-zA-Z0-9");
  EXPECT_EQ(text, "abc9Zqr");
  endFrame();

  // Masked: a bullet per character shown, the real text reported.
  text.clear();
  reported.clear();
  pointer(150, 110);
  field("pw", 2, 30, "", true);
  endFrame();
  platform->mouseDown(150, 110);
  field("pw", 2, 30, "", true);
  endFrame();
  platform->text("s3");
  InputField& pw = field("pw", 2, 30, "", true);
  EXPECT_EQ(reported, Strings{"s3"});
  EXPECT_EQ(pw.textFieldEntity->internalCharAt(0), "\u2022");
  EXPECT_EQ(pw.textFieldEntity->internalCharAt(1), "\u2022");
}

TEST_F(UIWidgets, TextFieldCallbacksFiltersAndTheDialogsHoldOnFocus) {
  std::string held = "old";
  int calls = 0;
  bool store = true;
  UI::TextFilter filter;
  auto field = [&]() -> InputField& {
    return UI::textfield(*pool, "tf", held, 100, 100, 200, 2, [&](const std::string& t) {
      ++calls;
      if (store) held = t;
    }, 30, "", "", false, false, filter);
  };
  InputField& f = field();
  EXPECT_EQ(f.get_text(), "old");
  EXPECT_EQ(calls, 0);
  endFrame();
  // Setting the text from outside reports it on the next call.
  f.set_text("new");
  field();
  EXPECT_EQ(held, "new");
  EXPECT_EQ(calls, 1);
  endFrame();
  // The field's text wins over the caller's: a caller that does not store it hears it each frame.
  store = false;
  held = "other";
  for (int i = 0; i < 3; ++i) {
    field();
    endFrame();
  }
  EXPECT_EQ(calls, 4);
  EXPECT_EQ(f.get_text(), "new");
  // A text filter rewrites the field's text before the report.
  store = true;
  filter = [](const std::string& t) { return t + "!"; };
  field();
  EXPECT_EQ(held, "new!");
  EXPECT_EQ(f.get_text(), "new!");
  endFrame();
  filter = nullptr;

  // While the dialog shows, presses neither focus the field nor unfocus it.
  app->confirmationDialog->visible = true;
  pointer(150, 110);
  field();
  endFrame();
  platform->mouseDown(150, 110);
  field();
  EXPECT_FALSE(f.get_focused());
  endFrame();
  platform->mouseUp(150, 110);
  app->confirmationDialog->visible = false;
  field();
  endFrame();
  platform->mouseDown(150, 110);
  field();
  EXPECT_TRUE(f.get_focused());
  endFrame();
  platform->mouseUp(150, 110);
  app->confirmationDialog->visible = true;
  pointer(10, 10);
  field();
  endFrame();
  platform->mouseDown(10, 10);
  field();
  EXPECT_TRUE(f.get_focused()) << "a press outside leaves it focused while the dialog shows";
  endFrame();
  platform->mouseUp(10, 10);
  // Without a dialog at all (a start-up that made none), it counts as closed.
  app->confirmationDialog.reset();
  field();
  endFrame();
  platform->mouseDown(10, 10);
  field();
  EXPECT_FALSE(f.get_focused());
}

TEST_F(UIWidgets, FocusFollowsPressesAndResetFocusOnlyForgetsTheField) {
  std::string held = "hello";
  auto field = [&]() -> InputField& {
    return UI::textfield(*pool, "ff", held, 100, 100, 200, 2, [&](const std::string& t) { held = t; });
  };
  InputField& f = field();
  ASSERT_EQ(f.cursors.front().end, 5);
  endFrame();
  // Over an unfocused field: the text cursor; a press inside focuses it and places the caret.
  pointer(104, 110);
  field();
  EXPECT_EQ(app->cursor, platform::MouseCursor::TEXT);
  endFrame();
  platform->mouseDown(104, 110);
  field();
  EXPECT_TRUE(f.get_focused());
  EXPECT_EQ(InputField::focus, &f);
  EXPECT_EQ(f.cursors.front().end, 0) << "the press reached the field";
  endFrame();
  platform->mouseUp(104, 110);
  platform->text("a");
  field();
  EXPECT_EQ(held, "ahello");
  endFrame();
  // A focused field that is not drawn keeps the focus and the typing.
  platform->text("b");
  endFrame();
  field();
  EXPECT_EQ(held, "abhello");
  endFrame();
  // A press outside unfocuses it.
  pointer(10, 10);
  platform->mouseDown(10, 10);
  field();
  EXPECT_FALSE(f.get_focused());
  EXPECT_EQ(InputField::focus, nullptr);
  endFrame();
  platform->mouseUp(10, 10);

  // After resetFocus typing is lost, and the field still thinks it has the focus.
  pointer(104, 110);
  field();
  endFrame();
  platform->mouseDown(104, 110);
  field();
  endFrame();
  platform->mouseUp(104, 110);
  UI::resetFocus();
  platform->text("z");
  field();
  EXPECT_EQ(held, "abhello");
  EXPECT_TRUE(f.get_focused());
  EXPECT_EQ(InputField::focus, nullptr);
}

TEST_F(UIWidgets, ASelectableTextShowsTheCallersTextAndKeepsASelectionOfIt) {
  std::string text = "Skin by someone";
  auto show = [&] { UI::dynamicText(*pool, "dyn", text, 100, 100, 200, 2); };
  show();
  InputField& f = *UI::fields.at("dyn").input;
  EXPECT_TRUE(f.readonly);
  EXPECT_EQ(f.cursors.front(), (InputField::Cursor{0, 0, std::nullopt}));
  EXPECT_EQ(f.textFieldEntity->layer, 31);
  EXPECT_EQ(pool->numQuads, 0);
  endFrame();
  // A press inside focuses it; a drag selects; typing changes nothing.
  pointer(101, 105);
  show();
  endFrame();
  platform->mouseDown(101, 105);
  show();
  EXPECT_TRUE(f.get_focused());
  endFrame();
  pointer(150, 105);
  show();
  endFrame();
  platform->mouseUp(150, 105);
  show();
  const InputField::Cursor selected = f.cursors.front();
  EXPECT_EQ(selected.start, 0);
  EXPECT_GT(selected.end, 0);
  platform->text("q");
  show();
  EXPECT_EQ(f.get_text(), "Skin by someone");
  EXPECT_EQ(f.cursors.front(), selected) << "the same text keeps the selection";
  endFrame();
  // A new text replaces the shown one and collapses the selection.
  text = "Another";
  show();
  EXPECT_EQ(f.get_text(), "Another");
  EXPECT_EQ(f.cursors.front(), (InputField::Cursor{0, 0, std::nullopt}));
}

// --- the numeric stepper ---

TEST_F(UIWidgets, StepperArrowsStepOnThePressAndEveryFpsOverSixFrames) {
  double value = 50;
  std::vector<std::pair<int32_t, double>> steps;  // (held frames, value reported)
  auto stepper = [&] {
    UI::numericStepper(*pool, "vol", value, 100, 100, 40, 0, 100, 5, [&](double v) {
      steps.emplace_back(app->mouseDown(), v);
      value = v;
    });
  };
  stepper();
  // The box, then the up and down arrows.
  ASSERT_EQ(pool->numQuads, 11);
  EXPECT_EQ(xy(pool->quadAt(9)->texPosition), (XY{28, 128}));
  EXPECT_EQ(xy(pool->quadAt(9)->size), (XY{21, 10}));
  EXPECT_EQ(xy(pool->quadAt(10)->texPosition), (XY{28, 138}));
  EXPECT_EQ(xy(pool->quadAt(10)->size), (XY{21, 12}));
  EXPECT_EQ(pool->quadAt(10)->position.y, 110);
  EXPECT_EQ(UI::fields.at("vol").input->get_text(), "50");
  endFrame();

  auto hold = [&](double px, double py, int frames) {
    steps.clear();
    pointer(px, py);
    stepper();
    endFrame();
    platform->mouseDown(px, py);
    for (int f = 0; f < frames; ++f) {
      stepper();
      endFrame();
    }
    platform->mouseUp(px, py);
    stepper();
    endFrame();
  };
  using Steps = std::vector<std::pair<int32_t, double>>;
  hold(150, 105, 26);
  EXPECT_EQ(steps, (Steps{{1, 55}, {9, 60}, {17, 65}, {25, 70}}));
  EXPECT_EQ(UI::fields.at("vol").input->get_text(), "70");
  pointer(150, 105);
  stepper();
  EXPECT_EQ(pool->quadAt(9)->texPosition.x, 49) << "hovered";

  // At the maximum every repeat still reports the maximum.
  value = 95;
  UI::fields.at("vol").input->set_text("95");
  hold(150, 105, 18);
  EXPECT_EQ(steps, (Steps{{1, 100}, {9, 100}, {17, 100}}));
  EXPECT_EQ(UI::fields.at("vol").input->get_text(), "100");

  // The down arrow, at 12 fps: every other frame. At 5 fps it never steps, and nothing breaks.
  app->set_fps(12);
  hold(150, 115, 6);
  EXPECT_EQ(steps, (Steps{{1, 95}, {3, 90}, {5, 85}}));
  app->set_fps(5);
  hold(150, 115, 6);
  EXPECT_TRUE(steps.empty());
  app->set_fps(50);

  // Held over the arrow, the sprite is the held one; the arrows never sound.
  pointer(150, 115);
  stepper();
  endFrame();
  platform->mouseDown(150, 115);
  stepper();
  EXPECT_EQ(pool->quadAt(10)->texPosition.x, 70);
  EXPECT_EQ(heard(), Strings{});
}

TEST_F(UIWidgets, StepperDigitsAreReadAsAWholeNumberAndClamped) {
  double value = 0;
  std::vector<double> reported;
  auto stepper = [&] {
    UI::numericStepper(*pool, "num", value, 100, 100, 40, 0, 100, 5, [&](double v) {
      reported.push_back(v);
      value = v;
    });
  };
  stepper();
  InputField& f = *UI::fields.at("num").input;
  EXPECT_EQ(f.get_text(), "0");
  endFrame();
  pointer(110, 110);
  stepper();
  endFrame();
  platform->mouseDown(110, 110);
  stepper();
  ASSERT_TRUE(f.get_focused());
  endFrame();
  platform->mouseUp(110, 110);
  f.selectAll();
  auto type = [&](const std::string& s) {
    platform->text(s);
    stepper();
    endFrame();
    return f.get_text();
  };
  // Leading zeros collapse at once.
  EXPECT_EQ(type("0"), "0");
  EXPECT_EQ(type("0"), "0");
  EXPECT_EQ(type("7"), "7");
  EXPECT_EQ(reported, (std::vector<double>{0, 7})) << "the collapsed zero is reported too";
  // All deleted: 0, reported.
  f.selectAll();
  platform->keyDown(platform::KeyCode::BACKSPACE);
  stepper();
  EXPECT_EQ(f.get_text(), "0");
  EXPECT_EQ(reported.back(), 0);
  endFrame();
  // 1, 5, 0 with maximum 100: 100; a fourth digit does not fit; letters never enter.
  f.selectAll();
  EXPECT_EQ(type("1"), "1");
  EXPECT_EQ(type("5"), "15");
  EXPECT_EQ(type("0"), "100");
  EXPECT_EQ(reported.back(), 100);
  EXPECT_EQ(type("9"), "100");
  EXPECT_EQ(type("x"), "100");
  // Typed past the maximum: clamped and replaced.
  f.selectAll();
  type("2");
  type("0");
  EXPECT_EQ(type("0"), "100");
  EXPECT_EQ(reported.back(), 100);
  EXPECT_EQ(UI::numberText(5), "5");
  EXPECT_EQ(UI::numberText(2.5), "2.5");
  EXPECT_EQ(UI::numberText(-0.1), "-0.1");
}

// --- the lasting state ---

TEST_F(UIWidgets, RecordsLastForTheRunAndTheResetUnfocusesBeforeItClears) {
  std::string held;
  auto field = [&](const std::string& id) -> InputField& {
    return UI::textfield(*pool, id, held, 100, 100, 200, 2, [&](const std::string& t) { held = t; });
  };
  InputField& a = field("a");
  // Many more records: the first never moves.
  for (int i = 0; i < 200; ++i) field(quorant::cat("more", i));
  EXPECT_EQ(&field("a"), &a);
  a.set_focused(true);
  EXPECT_EQ(InputField::focus, &a);
  UI::resetStatics();
  EXPECT_TRUE(UI::fields.empty());
  EXPECT_EQ(InputField::focus, nullptr);
  EXPECT_EQ(UI::currentDropdown, nullptr);
  EXPECT_EQ(UI::dropdownEntity, nullptr);
  EXPECT_EQ(UI::scrollMousePosition, 0);
  const quorant::ClassInfo* info = quorant::ClassRegistry::findClass("UI");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->fields.front(), "resetFocus");
  EXPECT_EQ(info->fields.back(), "drawDropdown");
}

}  // namespace
