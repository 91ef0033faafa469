// The widget protocol, frame by frame: one hover owner claimed by the first widget of a frame,
// the press and release that make a click, drags that keep the hover, disabled and right-click
// buttons, and the sounds each step asks for (which copy, how loud) with a scripted random source.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "globalsave/GlobalSave.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "shader/BlockShader.hpp"
#include "src/app/WidgetFixture.hpp"
#include "ui/UI.hpp"

namespace {

using varnel::UI;

class MainWidgets : public varnel_test::WidgetFixture {
 protected:
  // Ends the frame whose widgets have just been evaluated.
  void endFrame() { frame(); }

  int32_t button(const std::string& id, int32_t x = 100, int32_t y = 100, bool disabled = false) {
    return UI::buttonBehavior(id, disabled, x, y, 80, 20, [this, id] { clicks.push_back(id); });
  }

  std::vector<std::string> clicks;
};

TEST_F(MainWidgets, HoverArrivesThenAPressAndAReleaseOverTheButtonClickItOnce) {
  draws = {0.61, 0.99};  // copies 3 and 4
  pointer(120, 110);
  EXPECT_EQ(button("a"), UI::BUTTON_HOVERED);
  EXPECT_EQ(app->uiHoverID, "a");
  EXPECT_EQ(app->cursor, platform::MouseCursor::POINTER);
  EXPECT_EQ(heard(), Strings{"rollOver_3 0.5"});
  endFrame();
  EXPECT_EQ(app->cursor, platform::MouseCursor::DEFAULT) << "asked for anew every frame";

  platform->mouseDown(120, 110);
  EXPECT_EQ(button("a"), UI::BUTTON_HELD);
  EXPECT_TRUE(app->uiIsDown);
  EXPECT_EQ(heard(), Strings{"hit_4 0.5"});
  endFrame();
  EXPECT_EQ(button("a"), UI::BUTTON_HELD);
  EXPECT_EQ(heard(), Strings{}) << "the press sounds once";
  endFrame();

  platform->mouseUp(120, 110);
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(button("a"), UI::BUTTON_HOVERED) << "the release frame reads as hovered";
  EXPECT_EQ(clicks, Strings{"a"});
  EXPECT_FALSE(app->uiIsDown);
  EXPECT_EQ(app->uiHoverID, "a") << "the hover stays with the button";
  endFrame();
  EXPECT_EQ(button("a"), UI::BUTTON_HOVERED);
  EXPECT_EQ(clicks.size(), 1u);
  EXPECT_EQ(heard(), Strings{});
  endFrame();

  // Leaving clears the hover, silently.
  pointer(10, 10);
  EXPECT_EQ(button("a"), UI::BUTTON_IDLE);
  EXPECT_EQ(app->uiHoverID, "");
  EXPECT_EQ(heard(), Strings{});
}

TEST_F(MainWidgets, ADragFromOneButtonOntoAnotherKeepsTheHoverAndClicksNeither) {
  pointer(120, 110);
  button("a");
  button("b", 300);
  endFrame();
  platform->mouseDown(120, 110);
  button("a");
  button("b", 300);
  endFrame();
  heard();
  pointer(320, 110);
  for (int f = 0; f < 3; ++f) {
    EXPECT_EQ(button("a"), UI::BUTTON_IDLE);
    EXPECT_EQ(button("b", 300), UI::BUTTON_IDLE) << "frame " << f;
    EXPECT_EQ(app->uiHoverID, "a");
    endFrame();
  }
  platform->mouseUp(320, 110);
  EXPECT_EQ(button("a"), UI::BUTTON_IDLE);
  EXPECT_EQ(button("b", 300), UI::BUTTON_IDLE) << "a gave the hover up first in this frame";
  EXPECT_EQ(app->uiHoverID, "");
  endFrame();
  button("a");
  EXPECT_EQ(button("b", 300), UI::BUTTON_HOVERED) << "taken a frame later, without a click";
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(heard(), Strings{"rollOver_0 0.5"});
}

// A press and its release before one frame (a quick click or a tap at a low frame rate, a
// scripted click): that frame sees the button held, the next one the release, so a whole click
// reaches the button, even one the pointer has only just come to.
TEST_F(MainWidgets, AQuickClickBetweenTwoFramesIsHeldForAFrameThenClicks) {
  for (bool hoveredBefore : {true, false}) {
    SCOPED_TRACE(hoveredBefore ? "over the hovered button" : "the pointer arriving with the click");
    clicks.clear();
    pointer(10, 10);
    button("a");
    endFrame();
    if (hoveredBefore) {
      pointer(120, 110);
      button("a");
      endFrame();
    }
    heard();
    draws = {0.61, 0.99};
    pointer(120, 110);
    platform->mouseDown(120, 110);
    platform->mouseUp(120, 110);
    EXPECT_EQ(button("a"), UI::BUTTON_HELD);
    const Strings sounds = hoveredBefore ? Strings{"hit_3 0.5"} : Strings{"hit_4 0.5", "rollOver_3 0.5"};
    EXPECT_EQ(heard(), sounds);
    EXPECT_TRUE(clicks.empty());
    endFrame();
    EXPECT_EQ(button("a"), UI::BUTTON_HOVERED);
    EXPECT_EQ(clicks, Strings{"a"});
    endFrame();
    EXPECT_EQ(button("a"), UI::BUTTON_HOVERED);
    EXPECT_EQ(clicks, Strings{"a"});
    endFrame();
  }
}

TEST_F(MainWidgets, ButtonsThatDoNotOwnTheHoverBeforeTheReleaseCannotBeClickedByIt) {
  pointer(120, 110);
  button("a");
  endFrame();
  // A button first drawn under the mouse in the frame of a release (a new page) is not clicked.
  platform->mouseDown(120, 110);
  button("a");
  endFrame();
  platform->mouseUp(120, 110);
  EXPECT_EQ(button("new page", 100, 100), UI::BUTTON_HOVERED) << "a is not on the new page";
  EXPECT_EQ(clicks, Strings{});
  EXPECT_EQ(app->uiHoverID, "new page");
}

TEST_F(MainWidgets, OfTwoOverlappingButtonsTheOneEvaluatedFirstInAFrameWins) {
  pointer(120, 110);
  EXPECT_EQ(button("first"), UI::BUTTON_HOVERED);
  EXPECT_EQ(button("second", 110), UI::BUTTON_IDLE);
  endFrame();
  // Called the other way round, the second takes the hover at once and the first finds it gone.
  EXPECT_EQ(button("second", 110), UI::BUTTON_HOVERED);
  EXPECT_EQ(button("first"), UI::BUTTON_IDLE);
  EXPECT_EQ(app->uiHoverID, "second");
}

TEST_F(MainWidgets, ADisabledButtonIsIdleTakesNoHoverAndGivesUpOneItOwned) {
  pointer(120, 110);
  EXPECT_EQ(button("off", 100, 100, true), UI::BUTTON_IDLE);
  EXPECT_EQ(app->uiHoverID, "");
  EXPECT_EQ(app->cursor, platform::MouseCursor::DEFAULT);
  endFrame();
  button("off");
  endFrame();
  ASSERT_EQ(app->uiHoverID, "off");
  platform->mouseDown(120, 110);
  platform->mouseUp(120, 110);
  EXPECT_EQ(button("off", 100, 100, true), UI::BUTTON_IDLE);
  EXPECT_EQ(app->uiHoverID, "");
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(heard(), Strings{"rollOver_0 0.5"}) << "only the earlier hover";
}

TEST_F(MainWidgets, TheRightButtonVariantClicksOnARightReleaseAndNeverSounds) {
  auto right = [this] {
    return UI::buttonBehaviorRightClick("r", false, 100, 100, 80, 20, [this] { clicks.push_back("r"); });
  };
  pointer(120, 110);
  EXPECT_EQ(right(), UI::BUTTON_HOVERED);
  endFrame();
  platform->mouseDown(120, 110, 0);
  EXPECT_EQ(right(), UI::BUTTON_HOVERED) << "the left button does not hold it";
  endFrame();
  platform->mouseUp(120, 110, 0);
  right();
  endFrame();
  EXPECT_TRUE(clicks.empty());
  platform->mouseDown(120, 110, 2);
  EXPECT_EQ(right(), UI::BUTTON_HELD);
  endFrame();
  platform->mouseUp(120, 110, 2);
  EXPECT_EQ(right(), UI::BUTTON_HOVERED);
  EXPECT_EQ(clicks, Strings{"r"});
  EXPECT_EQ(heard(), Strings{});

  // The hover is the one of the left-button widgets: a left drag elsewhere keeps it there.
  endFrame();
  pointer(320, 110);
  platform->mouseDown(320, 110, 0);
  button("left", 300);
  endFrame();
  pointer(120, 110);
  right();
  EXPECT_EQ(right(), UI::BUTTON_IDLE);
  EXPECT_EQ(app->uiHoverID, "left");
}

TEST_F(MainWidgets, AtSoundVolumeZeroTheSoundsStillStartSilently) {
  varnel::GlobalSave::soundVol = 0;
  pointer(120, 110);
  button("a");
  endFrame();
  platform->mouseDown(120, 110);
  button("a");
  EXPECT_EQ(heard(), (Strings{"hit_0 0", "rollOver_0 0"}));
}

// The simple button's nine quads: the cell of its state, the unrounded box, a 4-pixel border.
TEST_F(MainWidgets, TheSimpleButtonDrawsItsStateCellAndGreysOutWhenDisabled) {
  quorant::QuadPoolEntity pool(nullptr, std::nullopt, varnel::shader::BlockShader::getShader(),
                               quorant::QuadPoolEntity::AttribValues{{"color", std::vector<double>(24, 1.0)},
                                                                     {"colorOffset", std::vector<double>(24, 0.0)}});
  auto add = [&](bool disabled = false) {
    pool.clearPool(true);
    return UI::addSimpleButton(
        "s", pool, 100, 100, 40, 11, 1.77, [this] { clicks.push_back("s"); }, disabled);
  };
  auto cellX = [&] { return pool.quadAt(0)->texPosition.x; };
  // The hit box is 70 x 19 (truncated); the drawn box 70.8 x 19.47.
  pointer(169, 118);
  EXPECT_FALSE(add());
  EXPECT_EQ(cellX(), 80) << "hovered";
  EXPECT_EQ(pool.numQuads, 9);
  EXPECT_NEAR(pool.quadAt(8)->position.x + pool.quadAt(8)->size.x, 170.8, 1e-9);
  EXPECT_NEAR(pool.quadAt(8)->position.y + pool.quadAt(8)->size.y, 119.47, 1e-9);
  EXPECT_EQ(pool.quadAt(0)->size.x, 4) << "corners keep their size";
  EXPECT_FALSE(pool.hasCustomAttribValues("colorOffset", 0));
  endFrame();
  platform->mouseDown(169, 118);
  EXPECT_TRUE(add());
  EXPECT_EQ(cellX(), 64) << "held";
  endFrame();
  platform->mouseUp(169, 118);
  EXPECT_FALSE(add());
  EXPECT_EQ(clicks, Strings{"s"});
  endFrame();
  pointer(170, 118);
  EXPECT_FALSE(add());
  EXPECT_EQ(cellX(), 48) << "just outside the truncated hit box: idle";

  pointer(120, 110);
  EXPECT_FALSE(add(true));
  EXPECT_EQ(cellX(), 48);
  for (int q = 0; q < 9; ++q) {
    EXPECT_EQ(pool.extraValues("color")[static_cast<size_t>(q * 24)], 0.8);
    EXPECT_EQ(pool.extraValues("colorOffset")[static_cast<size_t>(q * 24 + 2)], 0.2);
  }
}

}  // namespace
