// The party's play in the world: the other members' figures, what the player picks up told to the
// server once per kind, the reported dirt balls, and the icons of the final items.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "app/Game.hpp"
#include "items/ItemView.hpp"
#include "renderers/Item.hpp"
#include "scavenger/Entity_Dirt_Ball.hpp"
#include "scavenger/Entity_Mob_Scavenger.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "scavenger/Scavenger_Item.hpp"
#include "scavenger/Scavenger_Member.hpp"
#include "src/scavenger/PartyFixture.hpp"
#include "world/World.hpp"

namespace {

using quorant::Dyn;
using varnel::ScavengerManager;

class PartyPlay : public varnel_test::PartyFixture {
 protected:
  static Dyn stack(const char* type, int32_t count = 1, Dyn extras = Dyn::record()) {
    return Dyn::array({Dyn(type), Dyn(count), Dyn(0), std::move(extras)});
  }
};

TEST_F(PartyPlay, OtherMembersGetFiguresAndThePlayerNone) {
  auto me = join("me");
  auto bo = join("m2", "Bo");
  game->addScavengerMob(*me);
  EXPECT_FALSE(me->entity);
  game->addScavengerMob(*bo);
  quorant::Ref<varnel::Entity_Mob_Scavenger> first = bo->entity;
  ASSERT_TRUE(first);
  EXPECT_EQ(first->id, "m2");
  EXPECT_EQ(first->scavengerMemberObject, bo);
  EXPECT_EQ(first->entityPoolID, "scavenger");
  EXPECT_FALSE(world->mobs.has("m2")) << "in no world map";
  game->addScavengerMob(*bo);
  EXPECT_TRUE(bo->entity && bo->entity != first) << "the second figure is the member's";
  // A member entering the running game gets its figure while a world is open.
  open();
  auto cy = join("m3", "Cy");
  EXPECT_TRUE(cy->entity);
}

TEST_F(PartyPlay, PickedUpItemsAreToldOncePerKindAndVariant) {
  game->isScavenger = true;
  game->checkForScavengerItem(stack("dt"));
  game->checkForScavengerItem(stack("dt", 12));
  game->checkForScavengerItem(stack("dt", 1, Dyn::record({{varnel::ItemExtra::TYPE, Dyn("red")}})));
  for (const Dyn& empty : {varnel::ItemView::emptyItem(), stack("dt", 0), Dyn()}) game->checkForScavengerItem(empty);
  EXPECT_EQ(tap->texts, (std::vector<std::string>{"fidt;", "fidt;red"}));
  // Through the inventory's slots, as the player picks things up.
  world->setInventoryItem(3, stack("r"));
  EXPECT_EQ(tap->texts.back(), "fir;");
  // Outside a hunt nothing is told.
  game->isScavenger = false;
  game->checkForScavengerItem(stack("st"));
  EXPECT_EQ(tap->texts.back(), "fir;");
}

TEST_F(PartyPlay, AReportedThrowStartsItsBallAheadOfTheThrower) {
  struct Case {
    double angle;
    double x, y, xSpeed, ySpeed;
  };
  const Case cases[] = {{0, 13, 18.5, 30, 0}, {std::numbers::pi / 2, 10, 21.5, 0, 30}};
  for (const Case& c : cases) {
    game->throwDirtBall("7", 10, 20, 30, c.angle, "m2");
    auto& ball = dynamic_cast<varnel::Entity_Dirt_Ball&>(world->entities.get("dirtball7").object());
    EXPECT_NEAR(ball.get_x(), c.x, 1e-9) << c.angle;
    EXPECT_NEAR(ball.get_y(), c.y, 1e-9) << c.angle;
    EXPECT_NEAR(ball.xSpeed, c.xSpeed, 1e-9) << c.angle;
    EXPECT_NEAR(ball.ySpeed, c.ySpeed, 1e-9) << c.angle;
    EXPECT_EQ(ball.ownerMemberID, "m2");
  }
  // The server's end of it, twice: the second finds no ball and does nothing.
  forgetHeard();
  game->removeDirtBall("7", true);
  EXPECT_FALSE(world->entities.has("dirtball7"));
  EXPECT_EQ(sounds, std::vector<std::string>{"scavengerDirtBallHit"});
  forgetHeard();
  game->removeDirtBall("7", true);
  EXPECT_TRUE(sounds.empty());
  EXPECT_TRUE(particles.empty());
}

TEST_F(PartyPlay, TheFinalItemsGetTheirIconsOnce) {
  game->initScavengerUI();
  varnel::ScavengerView& view = game->scavengerView;
  hunt({"a", "b", "c", "d", "e", "f"});
  game->revealFinalItems();
  ASSERT_EQ(view.scavengerItems.size(), 6u);
  hunt({"a", "b", "c", "d", "e", "f", "dt", "r", "st"});
  game->revealFinalItems();
  ASSERT_EQ(view.scavengerItems.size(), 9u);
  for (int32_t i = 6; i < 9; ++i) {
    varnel::Item& icon = *view.scavengerItems[static_cast<size_t>(i)];
    EXPECT_EQ(icon.get_type(), ScavengerManager::items[static_cast<size_t>(i)]->id) << i;
  }
  game->revealFinalItems();
  EXPECT_EQ(view.scavengerItems.size(), 9u) << "a second call adds nothing";
  // A secret entry gets no icon; the next call starts at the icons' count.
  hunt({"a", "b", "c", "d", "e", "f", "dt", "r", "st", "", "gl"});
  game->revealFinalItems();
  EXPECT_EQ(view.scavengerItems.size(), 10u);
  EXPECT_EQ(view.scavengerItems[9]->get_type(), "gl");
}

}  // namespace
