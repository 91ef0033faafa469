// The main menu's side of the Scavenger Hunt leaderboard list: its scene, the view of it and the
// pool of the rows' item pictures, made once; each row's found items placed in their columns.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "quorant/Color.hpp"
#include "quorant/Scene.hpp"
#include "renderers/Item.hpp"
#include "renderers/QuadPoolEntity_MatrixState.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "scavenger/Scavenger_CompleteLeaderboard.hpp"
#include "screens/Menu_Main.hpp"
#include "src/app/WidgetFixture.hpp"

namespace {

using varnel::Scavenger_CompleteLeaderboard;
using varnel::ScavengerManager;

class LeaderboardList : public varnel_test::WidgetFixture {
 protected:
  void SetUp() override {
    WidgetFixture::SetUp();
    varnel_test::loadMenuPictures();
  }
  void TearDown() override {
    ScavengerManager::completeLeaderboards.clear();
    WidgetFixture::TearDown();
  }
  static std::shared_ptr<varnel::Scavenger_Item> item(const char* type) {
    return std::make_shared<varnel::Scavenger_Item>(type);
  }
  // Three players: all but the secret second item; nothing; more flags than the board has items.
  static std::shared_ptr<Scavenger_CompleteLeaderboard> board() {
    auto b = std::make_shared<Scavenger_CompleteLeaderboard>();
    b->items = {item("dt"), nullptr, item("r")};
    b->entries.emplace_back("A", "a", 30, 1, std::vector<bool>{true, true, true});
    b->entries.emplace_back("B", "b", 0, 2, std::vector<bool>{false, false, false});
    b->entries.emplace_back("C", "c", 10, 3, std::vector<bool>{false, false, true, true, true});
    return b;
  }
};

TEST_F(LeaderboardList, FoundItemsSitInTheirColumnsOfTheirRows) {
  varnel::Menu_Main& menu = *app->mainMenu;
  ScavengerManager::completeLeaderboards = {board()};
  menu.setLookingAtLeaderboard(0);

  ASSERT_NE(menu.scavengerLeaderboardScrollScene, nullptr);
  EXPECT_EQ(menu.scavengerLeaderboardScrollScene->get_width(), 333);
  EXPECT_EQ(menu.scavengerLeaderboardScrollScene->get_height(), 108);
  ASSERT_NE(menu.scavengerLeaderboardScrollEntity, nullptr);
  EXPECT_EQ(menu.scavengerLeaderboardScrollEntity->layer, 3);
  EXPECT_TRUE(menu.scavengerLeaderboardScrollEntity->forceNoCulling);
  ASSERT_NE(menu.scavengerLeaderboardItemsEntity, nullptr);
  EXPECT_TRUE(menu.scavengerLeaderboardItemsEntity->isTransparent);

  struct Place {
    int k, j;
  };
  const std::vector<Place> places{{0, 0}, {2, 0}, {2, 2}};
  ASSERT_EQ(menu.scavengerLeaderboardItems.size(), places.size());
  for (size_t i = 0; i < places.size(); ++i) {
    EXPECT_DOUBLE_EQ(menu.scavengerLeaderboardItems[i]->get_x(), (162 + 16.0 * places[i].k) / 16);
    EXPECT_DOUBLE_EQ(menu.scavengerLeaderboardItems[i]->get_y(), (29.0 * places[i].j + 6) / 16);
  }
  EXPECT_EQ(menu.scavengerLeaderboardItems[1]->get_type(), "r");
  const int32_t quads = menu.scavengerLeaderboardItemsEntity->numQuads;
  EXPECT_GT(quads, 0);

  // The same board again: the pictures built anew in the same pool (the old ones gave back their
  // quads), the scene kept, the list at the top.
  const auto scene = menu.scavengerLeaderboardScrollScene;
  const auto pool = menu.scavengerLeaderboardItemsEntity;
  menu.scavengerLeaderboardScrollPosition = 50;
  menu.setLookingAtLeaderboard(0);
  EXPECT_EQ(menu.scavengerLeaderboardScrollPosition, 0);
  EXPECT_EQ(menu.scavengerLeaderboardItems.size(), places.size());
  EXPECT_EQ(menu.scavengerLeaderboardScrollScene, scene);
  EXPECT_EQ(menu.scavengerLeaderboardItemsEntity, pool);
  EXPECT_EQ(pool->numQuads, quads);
}

}  // namespace
