// The modal dialog frame by frame on the fake platform at 50 fps, in the menu (where both of its
// passes run before the menu's own frame): the layout on the 552 x 414 scene, answers by mouse,
// Escape and Return, the pointer claim over the screen beneath, replacing a record, and the
// chicken toy with its cluck, its pause and the golden chicken's start. Random draws come from a
// scripted source.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "quorant/Geom.hpp"
#include "quorant/Scene.hpp"
#include "screens/ChickenNonsense.hpp"
#include "screens/ConfirmationDialog.hpp"
#include "src/app/WidgetFixture.hpp"
#include "ui/TextCache.hpp"
#include "ui/UI.hpp"

namespace {

using quorant::Point;
using varnel::ConfirmationDialog;
using varnel::ConfirmationDialogData;
using varnel::UI;

constexpr int32_t ESCAPE = 27;
constexpr int32_t RETURN = 13;
// Where the pool's quads of a shown record stand.
constexpr int32_t BACKDROP_QUAD = 0;
constexpr int32_t SHADOW_QUAD = 1;
constexpr int32_t BOX_QUAD = 10;
constexpr int32_t BACKING_QUAD = 19;
constexpr int32_t BODY_QUAD = 20;
constexpr int32_t HEAD_QUAD = 21;
constexpr int32_t FIRST_BUTTON_QUAD = 22;
const char* const SIX_LINES = "one\ntwo\nthree\nfour\nfive\nsix";

class DialogTest : public varnel_test::WidgetFixture {
 protected:
  void SetUp() override {
    WidgetFixture::SetUp();
    app->set_fps(50);
    for (const char* cluck : {"chicken1", "chicken2", "chicken3"}) loadSound(cluck, 30);
    dialog = app->confirmationDialog.get();
    ASSERT_NE(dialog, nullptr);
    // Away from every button, and the clock well past the chicken's first pause.
    pointer(5, 5);
    frame(60);
  }

  std::shared_ptr<ConfirmationDialogData> record(const char* affirm, const char* deny, const char* body = SIX_LINES) {
    auto d = std::make_shared<ConfirmationDialogData>(
        "Title", body, affirm ? std::optional<std::string>(affirm) : std::nullopt, [this] { answers.push_back("affirm"); },
        deny ? std::optional<std::string>(deny) : std::nullopt, [this] { answers.push_back("deny"); });
    return d;
  }
  void show(const std::shared_ptr<ConfirmationDialogData>& d, int frames = 1) {
    dialog->open(d);
    frame(frames);
  }

  quorant::QuadPoolEntity::Quad quad(int32_t i) { return *dialog->dialog->quadAt(i); }
  static std::vector<double> xywh(const quorant::QuadPoolEntity::Quad& q) {
    return {q.position.x, q.position.y, q.size.x, q.size.y};
  }
  static std::vector<double> texXY(const quorant::QuadPoolEntity::Quad& q) { return {q.texPosition.x, q.texPosition.y}; }
  bool mirrored(int32_t i) {
    const auto& uvs = dialog->dialog->uvs();
    std::vector<double> mine(uvs.begin() + 12 * i, uvs.begin() + 12 * i + 12);
    return mine == std::vector<double>(quorant::Geom::flippedQuadUVs.begin(), quorant::Geom::flippedQuadUVs.end());
  }
  static Point at(const char* id) {
    const auto& t = varnel::TextCache::entityCache.at(id).entity->transform;
    return Point(t.getX(), t.getY());
  }
  // A key pressed and released, each followed by a frame.
  void tap(int32_t key) {
    platform->keyDown(key);
    frame();
    platform->keyUp(key);
    frame();
  }
  void click(double x, double y) {
    pointer(x, y);
    frame();
    platform->mouseDown(x, y);
    frame();
    platform->mouseUp(x, y);
    frame();
  }

  ConfirmationDialog* dialog = nullptr;
  Strings answers;
};

TEST_F(DialogTest, LaysOutTheBoxButtonsTextsAndChickenOnTheSceneEveryFrame) {
  auto d = record("Delete!", "Cancel");
  show(d);
  EXPECT_EQ(d->lastPrepareTick + 1, static_cast<int32_t>(app->tick));
  EXPECT_EQ(d->bodyTextEntity->calculatedHeight, 60);
  EXPECT_EQ(d->bodyTextEntity->maxLineWidth, 250);
  EXPECT_EQ(xywh(quad(BOX_QUAD)), (std::vector<double>{101, 127, 6, 6}));  // its top-left corner
  EXPECT_EQ(std::vector<double>({double(d->x), double(d->y), d->size.x, d->size.y}),
            (std::vector<double>{101, 127, 350, 160}));
  EXPECT_EQ(dialog->buttonsY, 247);
  // The affirm button stands left of the deny button, 7 pixels apart.
  EXPECT_EQ(dialog->affirmButtonX, 302);
  EXPECT_EQ(static_cast<int32_t>(dialog->affirmButtonWidth), 64);
  EXPECT_EQ(dialog->denyButtonX, 373);
  EXPECT_EQ(static_cast<int32_t>(dialog->denyButtonWidth), 62);
  EXPECT_EQ(xywh(quad(FIRST_BUTTON_QUAD)).at(0), 373);  // deny first, its corner at its left edge
  EXPECT_EQ(xywh(quad(FIRST_BUTTON_QUAD + 9)).at(0), 302);
  EXPECT_EQ(at("confirmationDialogAffirm").x, 335);
  EXPECT_NEAR(at("confirmationDialogDeny").x, 405.3333333, 1e-6);
  EXPECT_EQ(at("confirmationDialogTitle").x, 186);
  EXPECT_EQ(at("confirmationDialogTitle").y, 144);
  EXPECT_EQ(at("confirmationDialogBody").x, 186);
  EXPECT_EQ(at("confirmationDialogBody").y, 170);
  // The backdrop darkens the whole scene; the shadow lies 7 left, 4 up, 14 larger.
  EXPECT_EQ(xywh(quad(BACKDROP_QUAD)), (std::vector<double>{0, 0, 552, 414}));
  EXPECT_EQ(xywh(quad(SHADOW_QUAD)).at(0), 94);
  EXPECT_EQ(xywh(quad(SHADOW_QUAD)).at(1), 123);
  EXPECT_EQ(quad(SHADOW_QUAD + 8).position.x + quad(SHADOW_QUAD + 8).size.x, 94 + 364);
  EXPECT_EQ(quad(SHADOW_QUAD + 8).position.y + quad(SHADOW_QUAD + 8).size.y, 123 + 174);
  // The chicken: backing, mirrored body in its first pose, head looking right (mirrored).
  EXPECT_EQ(xywh(quad(BACKING_QUAD)), (std::vector<double>{115, 143, 52, 46}));
  EXPECT_EQ(xywh(quad(BODY_QUAD)), (std::vector<double>{117, 152, 42, 33}));
  EXPECT_EQ(texXY(quad(BODY_QUAD)), (std::vector<double>{0, 182}));
  EXPECT_TRUE(mirrored(BODY_QUAD));
  EXPECT_EQ(xywh(quad(HEAD_QUAD)), (std::vector<double>{150, 143, 15, 24}));
  EXPECT_TRUE(mirrored(HEAD_QUAD));
  // The box's texture comes from the ui sheet, the chicken's from the mob sheet.
  EXPECT_EQ(dialog->dialog->extraValues("texBlend").at(6 * BOX_QUAD), 0);
  EXPECT_EQ(dialog->dialog->extraValues("texBlend").at(6 * BODY_QUAD), 1);
  EXPECT_EQ(dialog->dialog->extraValues("color").at(24 * BOX_QUAD + 3), 5);

  d->chickenHeadFlipped = true;
  frame();
  EXPECT_EQ(xywh(quad(HEAD_QUAD)), (std::vector<double>{144, 143, 15, 24}));
  EXPECT_FALSE(mirrored(HEAD_QUAD));

  // Held, a label moves 1.77 right and down.
  pointer(320, 255);
  frame();
  platform->mouseDown(320, 255);
  frame();
  EXPECT_NEAR(at("confirmationDialogAffirm").x, 336.77, 1e-9);
}

TEST_F(DialogTest, OneButtonOrNoneTakeTheDeniersPlaceOrLowerTheBox) {
  show(record("Okay", nullptr));
  EXPECT_EQ(dialog->affirmButtonX, 385);
  EXPECT_EQ(static_cast<int32_t>(dialog->affirmButtonWidth), 50);
  EXPECT_EQ(dialog->denyButtonWidth, 0);
  auto none = record(nullptr, nullptr);
  show(none);
  EXPECT_EQ(std::vector<double>({double(none->x), double(none->y), none->size.x, none->size.y}),
            (std::vector<double>{101, 147, 350, 120}));
  // Neither mouse nor keys answer it; only close takes it away.
  tap(ESCAPE);
  tap(RETURN);
  EXPECT_TRUE(dialog->visible);
  dialog->close();
  frame();
  EXPECT_FALSE(dialog->visible);
  EXPECT_EQ(answers, Strings{});
}

TEST_F(DialogTest, EscapeDeniesReturnAffirmsOnlyForAPressWhileItRanAndOnlyWithThatButton) {
  struct Case {
    const char* name;
    const char* affirm;
    const char* deny;
    std::vector<int32_t> keys;
    Strings answers;
  };
  const std::vector<Case> cases = {
      {"escape, two buttons", "Delete!", "Cancel", {ESCAPE}, {"deny"}},
      {"return, two buttons", "Delete!", "Cancel", {RETURN}, {"affirm"}},
      {"escape, affirm only", "Okay", nullptr, {ESCAPE}, {}},
      {"return, affirm only", "Okay", nullptr, {RETURN}, {"affirm"}},
      {"return, deny only", nullptr, "Close", {RETURN}, {}},
  };
  for (const Case& c : cases) {
    answers.clear();
    show(record(c.affirm, c.deny));
    for (int32_t key : c.keys) tap(key);
    EXPECT_EQ(answers, c.answers) << c.name;
    EXPECT_EQ(dialog->visible, c.answers.empty()) << c.name;
    dialog->close();
    frame();
  }
}

// A tap (press and release before one frame: a quick key, a scripted key step) is a whole press
// to the dialog, and so is a quick click on one of its buttons.
TEST_F(DialogTest, ATapOrAQuickClickBetweenTwoFramesAnswers) {
  struct Case {
    const char* name;
    int32_t key;  // 0: a click on "Cancel"
    Strings answers;
  };
  for (const Case& c : {Case{"escape", ESCAPE, {"deny"}}, Case{"return", RETURN, {"affirm"}},
                        Case{"a click", 0, {"deny"}}}) {
    SCOPED_TRACE(c.name);
    answers.clear();
    show(record("Delete!", "Cancel"));
    if (c.key != 0) {
      platform->keyDown(c.key);
      platform->keyUp(c.key);
    } else {
      pointer(400, 260);
      platform->mouseDown(400, 260);
      platform->mouseUp(400, 260);
    }
    frame(2);
    EXPECT_EQ(answers, c.answers);
    EXPECT_FALSE(dialog->visible);
    pointer(5, 5);
    frame();
  }
}

TEST_F(DialogTest, AReturnHeldSinceBeforeTheFirstDrawnFrameDoesNotAnswer) {
  platform->keyDown(RETURN);
  frame();
  show(record("Okay", nullptr), 3);
  platform->keyUp(RETURN);
  frame();
  EXPECT_EQ(answers, Strings{});
  tap(RETURN);
  EXPECT_EQ(answers, Strings{"affirm"});
}

TEST_F(DialogTest, AKeyReleasedWithTheMouseButtonAnswersNothing) {
  show(record("Okay", "Cancel"));
  platform->keyDown(ESCAPE);
  frame();
  platform->mouseDown(5, 5);
  frame();
  platform->keyUp(ESCAPE);
  platform->mouseUp(5, 5);
  frame();
  EXPECT_EQ(answers, Strings{});
  EXPECT_TRUE(dialog->visible);
}

// Both keys down while it ran and released in one frame: the deny answer alone, once. The later
// step only draws (Escape's "Cancel" must not be followed by "Delete!").
TEST_F(DialogTest, EscapeAndReturnReleasedTogetherDenyOnly) {
  show(record("Delete!", "Cancel"));
  platform->keyDown(ESCAPE);
  platform->keyDown(RETURN);
  frame();
  platform->keyUp(ESCAPE);
  platform->keyUp(RETURN);
  frame();
  EXPECT_EQ(answers, Strings{"deny"});
  EXPECT_FALSE(dialog->visible);
  frame(3);
  EXPECT_EQ(answers, Strings{"deny"});
}

TEST_F(DialogTest, AClickAnswersOnceAfterHidingAndAnActionMayOpenTheNextRecord) {
  auto first = record("Delete!", "Cancel");
  auto next = record("Okay", nullptr, "next");
  first->buttonDenyAction = [&] {
    answers.push_back("deny");
    // The dialog already hid itself; the next record stays open.
    EXPECT_FALSE(dialog->visible);
    dialog->open(next);
  };
  show(first);
  click(400, 260);
  EXPECT_EQ(answers, Strings{"deny"});
  EXPECT_TRUE(dialog->visible);
  EXPECT_EQ(dialog->dialogData, next);
  frame();
  EXPECT_EQ(next->lastPrepareTick + 1, static_cast<int32_t>(app->tick));

  // A null action only hides.
  auto silent = std::make_shared<ConfirmationDialogData>("T", SIX_LINES, "Okay");
  show(silent);
  click(400, 260);
  EXPECT_FALSE(dialog->visible);
  EXPECT_EQ(answers, Strings{"deny"});
}

TEST_F(DialogTest, OpeningAnotherRecordReplacesItAndIdsNameDialogs) {
  auto first = record("Delete!", "Cancel");
  show(first);
  EXPECT_TRUE(dialog->isOpenToDialog(""));
  EXPECT_FALSE(dialog->isOpenToDialog("afkWarning"));
  EXPECT_FALSE(dialog->isOpenToDialog(std::nullopt));
  auto second = record("Okay", nullptr, "second");
  dialog->open(second, "afkWarning");
  dialog->setBodyText("ten seconds");
  frame();
  EXPECT_TRUE(dialog->isOpenToDialog("afkWarning"));
  EXPECT_EQ(second->bodyText, "ten seconds");
  tap(ESCAPE);  // the new record has no deny button
  tap(RETURN);
  EXPECT_EQ(answers, Strings{"affirm"});
  EXPECT_EQ(first->lastPrepareTick, second->lastPrepareTick - 5);
  dialog->close();
  EXPECT_FALSE(dialog->isOpenToDialog("afkWarning"));
  dialog->dialogData = nullptr;
  dialog->setBodyText("nobody");  // no record: nothing happens
}

TEST_F(DialogTest, NothingBeneathTheOpenDialogTakesThePointer) {
  show(record("Delete!", "Cancel"));
  int clicked = 0;
  // The screen beneath runs between the two passes, as in a world.
  auto beneath = [&] {
    app->tick += 1;
    dialog->prepareInteraction();
    int32_t state = UI::buttonBehavior("beneath", false, 0, 0, 552, 414, [&] { ++clicked; });
    dialog->run();
    return state;
  };
  pointer(20, 20);
  EXPECT_EQ(beneath(), UI::BUTTON_IDLE);
  EXPECT_EQ(app->getUIHover(), "confirmationDialog");
  EXPECT_EQ(app->cursor, platform::MouseCursor::DEFAULT);
  platform->mouseDown(20, 20);
  beneath();
  platform->mouseUp(20, 20);
  beneath();
  EXPECT_EQ(clicked, 0);
  // Over its own button the pointer is the button's.
  pointer(400, 260);
  beneath();
  beneath();
  EXPECT_EQ(app->getUIHover(), "confirmationDialogDeny");
  EXPECT_EQ(app->cursor, platform::MouseCursor::POINTER);
  // Closed, it costs nothing and claims nothing.
  dialog->close();
  pointer(20, 20);
  beneath();
  EXPECT_EQ(beneath(), UI::BUTTON_HOVERED);
}

TEST_F(DialogTest, ChickenClicksAreTakenFortyTicksApartAtFiftyFps) {
  ConfirmationDialogData d("T", "B");
  struct Case {
    uint32_t tick;
    int32_t last;
    bool taken;
  };
  // 0.8 seconds at 50 fps; the first 0.8 seconds of the run count as a pause; the tick's wrap
  // does not stop the toy.
  for (const Case& c : {Case{139, 100, false}, Case{140, 100, true}, Case{39, 0, false}, Case{40, 0, true},
                        Case{24, -16, true}, Case{23, -16, false}}) {
    app->tick = c.tick;
    d.lastClickedChicken = c.last;
    EXPECT_EQ(dialog->canClickChicken(d), c.taken) << c.tick << " after " << c.last;
  }
}

TEST_F(DialogTest, TheChickenClucksShowsItsPauseAndItsFifthClickInTheMenuDropsTheEgg) {
  auto d = record("Okay", nullptr);
  show(d);
  // One frame of a click: the cluck draws first (0.5: the second cluck), then the two head turns
  // (the first turns the head, the second does not turn it back).
  pointer(140, 165);
  frame();
  platform->mouseDown(140, 165);
  frame();
  heard();
  draws = {0.5, 0.0, 0.99};
  platform->mouseUp(140, 165);
  frame();
  EXPECT_EQ(heard(), Strings{});  // the chicken has no widget sounds; its cluck is its own
  EXPECT_EQ(d->chickenClicks, 1);
  EXPECT_TRUE(d->chickenHeadFlipped);
  auto cluck = quorant::AssetManager::getSound("chicken2_0");
  EXPECT_EQ(cluck->source->state(), platform::AudioSource::State::PLAYING);
  EXPECT_DOUBLE_EQ(cluck->get_volume(), 0.5);
  cluck->stop();
  EXPECT_EQ(texXY(quad(BODY_QUAD)), (std::vector<double>{112, 182}));
  // During the pause the area takes no click.
  platform->mouseDown(140, 165);
  frame();
  platform->mouseUp(140, 165);
  frame();
  EXPECT_EQ(d->chickenClicks, 1);
  frame(40);
  EXPECT_EQ(texXY(quad(BODY_QUAD)), (std::vector<double>{0, 182}));

  auto clickOnce = [&] {
    frame(40);
    pointer(140, 165);
    frame();
    platform->mouseDown(140, 165);
    frame();
    platform->mouseUp(140, 165);
    frame();
  };
  app->MUTED = true;  // silent clicks count too
  for (int i = 2; i <= 4; ++i) clickOnce();
  EXPECT_EQ(d->chickenClicks, 4);
  EXPECT_EQ(app->mainMenu->chickenNonsense, nullptr);
  clickOnce();
  ASSERT_NE(app->mainMenu->chickenNonsense, nullptr);
  // Made at (133, 181) and already a frame into its fall.
  EXPECT_NEAR(app->mainMenu->chickenNonsense->eggs.at(0).position.x, 133 - 0.5 * 0.98, 1e-9);
  EXPECT_NEAR(app->mainMenu->chickenNonsense->eggs.at(0).position.y, 181 + 6.5 * 0.98, 1e-9);
  auto game = app->mainMenu->chickenNonsense;
  clickOnce();
  EXPECT_EQ(d->chickenClicks, 6);
  EXPECT_EQ(app->mainMenu->chickenNonsense, game);
}

TEST_F(DialogTest, OutsideTheMenuOrWithoutAMenuTheChickenOnlyClucks) {
  app->frame = "respawn";
  auto d = record("Okay", nullptr);
  show(d);
  for (int i = 0; i < 5; ++i) {
    frame(40);
    click(140, 165);
  }
  EXPECT_EQ(d->chickenClicks, 0);
  EXPECT_NE(d->lastClickedChicken, 0);

  app->frame = "menu";
  app->mainMenu.reset();  // a start-up without a menu
  auto e = record("Okay", nullptr);
  show(e);
  for (int i = 0; i < 5; ++i) {
    frame(40);
    click(140, 165);
  }
  EXPECT_EQ(e->chickenClicks, 5);
}

TEST(DialogRecord, NullOrOmittedButtonTextsMeanNoButton) {
  ConfirmationDialogData okay("T", "B", "Okay");
  EXPECT_EQ(okay.buttonAffirmText, "Okay");
  EXPECT_EQ(okay.buttonDenyText, "");
  ConfirmationDialogData nulls("T", "B", std::nullopt, nullptr, std::nullopt, nullptr);
  EXPECT_EQ(nulls.buttonAffirmText, "");
  EXPECT_EQ(nulls.size.x, 350);
  EXPECT_EQ(nulls.size.y, 100);
  EXPECT_FALSE(nulls.chickenHeadFlipped);
  EXPECT_EQ(nulls.chickenClicks, 0);
}

}  // namespace
