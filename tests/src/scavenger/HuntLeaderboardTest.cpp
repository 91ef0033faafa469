// The hunt's leaderboard at the right: rows by rank that glide, the player's own in green, the
// yellow blinks of a find, a find's points and rocking icon for five seconds (a question mark for
// an item not known here), and the hover area an open inventory panel leaves.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "inventory/Inventory.hpp"
#include "renderers/Item.hpp"
#include "renderers/QuadPoolEntity_MatrixState.hpp"
#include "src/scavenger/HuntViewFixture.hpp"

namespace {

using varnel::ScavengerManager;

class HuntLeaderboard : public varnel_test::HuntViewFixture {
 protected:
  void SetUp() override {
    HuntViewFixture::SetUp();
    bo = join("m2", "Bo");
    cy = join("m3", "Cy");
    me->setPlacement(1, 1.0);
    bo->setPlacement(2, 1.0);
    cy->setPlacement(3, 1.0);
  }
  // The tops of the rows drawn, in the party's order (the strip's two quads come first).
  std::vector<double> rowTops() {
    std::vector<double> out;
    const auto quads = used(*view().scavengerUIBackdropEntity);
    for (size_t i = 2; i + 1 < quads.size(); i += 2) out.push_back(quads[i].position.y);
    return out;
  }
  uint32_t colourOf(const std::string& id) { return cached("scavengerLeaderboardScore" + id)->color.get_hex(); }

  std::shared_ptr<varnel::Scavenger_Member> bo, cy;
};

TEST_F(HuntLeaderboard, RowsStandByRankAndGlideToANewOne) {
  start({"dt", "r"});
  played();
  game->renderScavengerUI();
  EXPECT_EQ(rowTops(), (std::vector<double>{49, 62, 75}));
  EXPECT_EQ(used(*view().scavengerUIBackdropEntity)[2].position.x, 552 - 150);
  // From rank 3 to 1 over one second, along the smootherstep: rank 2 half way.
  cy->setPlacement(1);
  for (int frame = 0; frame < 25; ++frame) game->renderScavengerUI();
  EXPECT_EQ(rowTops()[2], 62);
  for (int frame = 0; frame < 25; ++frame) game->renderScavengerUI();
  EXPECT_EQ(rowTops()[2], 49);
  // Rank 13 on, or not in the running game: no row.
  cy->setPlacement(13, 1.0);
  bo->joinedGame = false;
  game->renderScavengerUI();
  EXPECT_EQ(rowTops(), (std::vector<double>{49}));
}

TEST_F(HuntLeaderboard, TheOwnRowIsGreenAndAFindBlinksItYellowEightTimes) {
  start({"dt", "r"});
  played();
  game->renderScavengerUI();
  EXPECT_EQ(colourOf("me"), 0xFF00FF75u);
  EXPECT_EQ(colourOf("m2"), 0xFFFFFFFFu);
  find(*me, 0, 30);
  int blinks = 0;
  bool yellow = false;
  for (int frame = 0; frame < 150; ++frame) {
    game->renderScavengerUI();
    const bool now = colourOf("me") == 0xFFFFFF00u;
    blinks += now && !yellow;
    yellow = now;
    wall += 20;
  }
  EXPECT_EQ(blinks, 8);
  EXPECT_EQ(colourOf("me"), 0xFF00FF75u);
  // The find's points show beside a clipped name; its picture is the item's.
  EXPECT_EQ(textOf("scavengerLeaderboardItemScoreme"), "+30");
  ASSERT_TRUE(cached("scavengerLeaderboardNameme")->entity->get_mask());
  EXPECT_EQ(cached("scavengerLeaderboardNameme")->entity->get_mask()->get_width(), 73);
  ASSERT_TRUE(me->latestItemForLeaderboard);
  EXPECT_EQ(me->latestItemForLeaderboard->get_type(), "dt");
  // Five seconds on, the points and the picture are gone and the name is whole.
  wall += 2100;
  game->renderScavengerUI();
  EXPECT_FALSE(me->latestItemForLeaderboard);
  EXPECT_FALSE(cached("scavengerLeaderboardNameme")->entity->get_mask());
}

TEST_F(HuntLeaderboard, AFindNotKnownHereRocksAQuestionMarkAndOldPicturesAreDropped) {
  start({"dt", ""});
  played();
  find(*bo, 1, 20);
  game->renderScavengerUI();
  const auto marks = used(*view().scavengerUIEntity);
  ASSERT_EQ(marks.size(), 3u) << "two slots and the mark";
  EXPECT_EQ(marks[2].texPosition.x, 66);
  EXPECT_EQ(marks[2].texPosition.y, 223);
  EXPECT_FALSE(bo->latestItemForLeaderboard);
  // A picture from an earlier game's screen is not drawn again: a new one on this screen's pool.
  auto old = quorant::makeRef<varnel::QuadPoolEntity_MatrixState>();
  find(*me, 0, 30);
  me->latestItemForLeaderboard =
      quorant::makeRef<varnel::Item>(old, 0, 0, &game->access, ScavengerManager::items[0]->item);
  game->renderScavengerUI();
  ASSERT_TRUE(me->latestItemForLeaderboard);
  EXPECT_EQ(me->latestItemForLeaderboard->entity, view().scavengerItemsEntity);
}

TEST_F(HuntLeaderboard, AnOpenInventoryPanelLeavesOnlyTheVisiblePartOfARowToHover) {
  start({"dt"});
  played();
  auto hovered = [&](double x) {
    game->tooltips.lastRightTooltipItemsShown = quorant::Dyn();
    pointer(x, 49 + 5);
    game->renderScavengerUI();
    return !game->tooltips.lastRightTooltipItemsShown.isNull();
  };
  EXPECT_TRUE(hovered(402 + 50));
  EXPECT_FALSE(hovered(402 - 1));
  // A 400-pixel panel centred on the 552-pixel screen covers the row's first 74 pixels.
  game->inventario->currentFrame = 2;
  game->inventario->backgroundEntityRect = quorant::Rectangle(76, 50, 400, 300);
  EXPECT_FALSE(hovered(402 + 50));
  EXPECT_TRUE(hovered(402 + 74));
  EXPECT_TRUE(hovered(552 - 1));
}

}  // namespace
