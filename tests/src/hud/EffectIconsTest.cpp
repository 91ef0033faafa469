// The effect icons: their order, their quads and clips, the hover text, and when they show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "globalsave/GlobalSave.hpp"
#include "inventory/Inventory.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "src/app/GameFixture.hpp"

namespace {

using quorant::Dyn;

class EffectIcons : public varnel_test::GameFixture {
 protected:
  std::vector<std::string> order() const {
    std::vector<std::string> types;
    for (int32_t i = 0; i < static_cast<int32_t>(game->hud.effectIcons.size()); ++i)
      types.push_back(game->hud.effectIcons.get(i).get("type").asString());
    return types;
  }
  // The top-left corner and clip position of quad `index` of the icon pool.
  std::array<double, 4> quad(int32_t index) const {
    auto q = game->hud.effectIconsEntity->quadTopLeft(index);
    const std::vector<double>& clip = game->hud.effectIconsEntity->clip();
    size_t at = static_cast<size_t>(index) * 24;
    return {q ? q->x : -1, q ? q->y : -1, clip[at], clip[at + 1]};
  }
};

TEST_F(EffectIcons, TheLongestLastingComesFirstAtTheRight) {
  game->addEffect("char", "poison", 100, 1, true);
  game->addEffect("char", "speed", 300, 1, true);
  game->addEffect("char", "hunger", 200, 1, true);
  EXPECT_EQ(order(), (std::vector<std::string>{"speed", "hunger", "poison"}));
  EXPECT_EQ(game->hud.loadedEffectIcons.get("poison").asInt(), 0);
  EXPECT_EQ(game->hud.loadedEffectIcons.get("speed").asInt(), 1);
}

TEST_F(EffectIcons, FramesAndSymbolsAlongTheTop) {
  ASSERT_EQ(app->scene->get_width(), 552);
  game->addEffect("char", "weakness", 30, 1, true);  // label 3: symbol at (48, 0)
  game->addEffect("char", "speed", 90, 1, true);     // label 2: symbol at (32, 0)
  ASSERT_EQ(order(), (std::vector<std::string>{"speed", "weakness"}));
  EXPECT_EQ(quad(0), (std::array<double, 4>{467, 3, 0, 48}));
  EXPECT_EQ(quad(1), (std::array<double, 4>{471, 7, 32, 0}));
  EXPECT_EQ(quad(2), (std::array<double, 4>{439, 3, 0, 48}));
  EXPECT_EQ(quad(3), (std::array<double, 4>{443, 7, 48, 0}));
  // A later label sits in the next row of the sheet.
  world->effects = Dyn::map();
  game->addEffect("char", "waterbreathing", 5, 1, true);  // label 11: (48, 32)
  EXPECT_EQ(quad(1), (std::array<double, 4>{471, 7, 48, 32}));
  EXPECT_EQ(game->hud.effectIconsEntity->layer, 16);
  EXPECT_TRUE(game->hud.effectIconsEntity->isTransparent);
}

TEST_F(EffectIcons, OnlyEffectsWithAPictureGetAnIcon) {
  game->addEffect("char", "speed", 60, 1, true);
  game->addEffect("char", "instanthealth", 1, 1, true);
  game->addEffect("char", "slowness", 60, 1, false);
  EXPECT_EQ(order(), (std::vector<std::string>{"speed"}));
  // Saved records can claim an icon for any id; durations that are no number sort as 0.
  world->effects.set("flying", Dyn::record({{"duration", 500}, {"showIcon", true}}));
  world->effects.set("nightvision", Dyn::record({{"duration", "long"}, {"showIcon", true}}));
  world->effects.set("jumpboost", Dyn::record({{"duration", std::nan("")}, {"showIcon", true}}));
  world->effects.set("strength", Dyn::record({{"duration", 0}, {"showIcon", true}}));
  game->resetEffectIcons();
  EXPECT_EQ(order(), (std::vector<std::string>{"speed", "nightvision", "jumpboost", "strength"}));
}

TEST_F(EffectIcons, TheHoverTextReadsTheLiveRecord) {
  game->addEffect("char", "speed", 65, 1, true);
  game->addEffect("char", "poison", 9, 2, true);
  EXPECT_EQ(game->hud.effectIconTooltip({470, 10}), "Speed 1 - 1:05");
  EXPECT_EQ(game->hud.effectIconTooltip({440, 26}), "Poison 2 - 0:09");
  EXPECT_FALSE(game->hud.effectIconTooltip({464, 10}).has_value());  // between the frames
  EXPECT_FALSE(game->hud.effectIconTooltip({470, 27}).has_value());  // below them
  world->effects.get("speed").set("duration", Dyn(64));
  EXPECT_EQ(game->hud.effectIconTooltip({470, 10}), "Speed 1 - 1:04");
  // A record that has gone since the icons were laid out shows nothing.
  world->effects.remove("speed");
  EXPECT_FALSE(game->hud.effectIconTooltip({470, 10}).has_value());
}

TEST_F(EffectIcons, DrawnOnlyWithTheInterfaceShownAndNoInventoryOpen) {
  // Whether the icon pool was queued into the game scene by this call.
  auto queued = [&] {
    app->scene->clear();
    game->renderEffectIcons();
    size_t n = 0;
    for (const auto& e : app->scene->get_renderQueue()) n += e.get() == game->hud.effectIconsEntity.get() ? 1 : 0;
    return n;
  };
  game->addEffect("char", "speed", 65, 1, true);
  EXPECT_EQ(queued(), 1u);
  varnel::GlobalSave::hideGUI = true;
  EXPECT_EQ(queued(), 0u);
  varnel::GlobalSave::hideGUI = false;
  game->inventario->gotoAndStop(2);
  EXPECT_EQ(queued(), 0u);
}

}  // namespace
