// The other players in a hunt's generated world on a real GL ES 2 context, read back: six members
// reported walking, sneaking, mining with a pickaxe, sitting, dead and tipping over, and standing
// with the pointer on them (their name over their head), at half opacity over the world. The
// picture goes to the test output folder for a person to look at; the measurements check that
// each figure and the name tag show where they stand.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "../../quorant/DrawTestHelpers.hpp"
#include "blockdata/BlockData.hpp"
#include "quorant/Quorant.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "scavenger/ScavengerView.hpp"
#include "scavenger/Scavenger_Item.hpp"
#include "scavenger/Scavenger_Member.hpp"
#include "src/scavenger/HuntPictureFixture.hpp"
#include "world/World.hpp"

namespace {

using varnel::ScavengerManager;

struct Scripted {
  const char* id;
  const char* name;
  double dx;  // blocks from the player
  int32_t pose;
  bool sneaking;
  double dead;
  bool mining;
};
constexpr Scripted MEMBERS[] = {
    {"m1", "Bo", -7, 2, false, 0, false},   {"m2", "Cyrus", -4.5, 1, true, 0, false},
    {"m3", "Dee", -2, 3, false, 0, true},   {"m4", "Elif", 7.5, 6, false, 0, false},
    {"m5", "Femi", 5, 4, false, 12, false}, {"m6", "Gus", 1.5, 1, false, 0, false},
};
constexpr const char* NAMED = "m6";

struct RemotePlayerPictures : varnel_test::HuntPictureTest {
  void SetUp() override {
    HuntPictureTest::SetUp();
    if (IsSkipped()) return;
    ScavengerManager::addMember(std::make_shared<varnel::Scavenger_Member>("me", "Ana", false, "", true));
    for (const Scripted& s : MEMBERS)
      ScavengerManager::addMember(std::make_shared<varnel::Scavenger_Member>(s.id, s.name, false, "", true));
    ScavengerManager::items.push_back(std::make_shared<varnel::Scavenger_Item>("dt"));
    // Twenty seconds into the game: the start sequence and its "GO!" are over.
    ScavengerManager::startTime = wall - 20'000;
    ScavengerManager::endTime = wall + 290'000;
    game->initScavengerUI();
    game->scavengerView.scavengerStartAnimationEnded = true;
    game->scavengerView.secondsUntilAnimationEnd = -1;
    game->scavengerView.scavengerStartAnimationEndTime = wall - 10'000;
  }

  // The feet of a figure standing on the ground at column x (entity y: cells upward, negated):
  // the highest cell that is not air, a tree, water or a plant one walks through, searched down
  // from a dozen blocks over the player.
  double groundAt(double x) const {
    for (int32_t r = static_cast<int32_t>(-world->worldY) + 12; r >= 0; --r) {
      const std::string& id = world->getFG(static_cast<int32_t>(std::floor(x)), r);
      const std::string_view kind(id);
      if (id == "air" || kind.starts_with("lv") || kind.starts_with("wd") || kind.starts_with("wr") ||
          varnel::BlockData::get(id, varnel::BlockProp::WALK_THROUGH_BLOCK).truthy())
        continue;
      return -(r + 1);
    }
    return world->worldY;
  }
  // Every member's report, fresh this tick.
  void report() {
    const uint32_t tick = quorant::Quorant::instance ? quorant::Quorant::instance->tick : 0;
    for (const Scripted& s : MEMBERS) {
      auto m = ScavengerManager::getMember(s.id);
      auto& d = m->mobData;
      d.x = world->worldX + s.dx;
      d.y = groundAt(d.x);
      d.xSpeed = d.ySpeed = 0;
      d.characterCurrentFrame = s.pose;
      d.sneaking = s.sneaking;
      if (d.dead == 0) d.dead = s.dead;
      d.lastTick = tick + 1;  // ticks since: (tick - lastTick) mod 10 = 5 at speed 0
      if (s.mining)
        m->handItem = quorant::Dyn::array(
            {quorant::Dyn("IronPickaxe"), quorant::Dyn(1), quorant::Dyn(0), quorant::Dyn::record()});
    }
  }
  quorant::Point onScreen(double x, double y) const {
    return quorant::Point((x - game->camera.x) * game->zoom + 276, (y - game->camera.y) * game->zoom + 207);
  }
  quorant::Ref<quorant::Image> frame() {
    return wholeFrame([&] {
      game->scavengerView.runStart();
      game->renderScavengerUI();
      game->scavengerView.renderPlayers();
    });
  }
  // Pixels of a box that differ between two pictures.
  static int differing(const quorant::Image& a, const quorant::Image& b, int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) n += varnel_test::sceneAt(a, x, y) != varnel_test::sceneAt(b, x, y);
    return n;
  }
};

TEST_F(RemotePlayerPictures, SixMembersInTheirPosesAndANameUnderThePointer) {
  // The world without them: every member in another scene.
  for (const Scripted& s : MEMBERS) ScavengerManager::getMember(s.id)->mobData.dimension = 2;
  report();
  auto empty = frame();
  for (const Scripted& s : MEMBERS) ScavengerManager::getMember(s.id)->mobData.dimension = 1;
  // A dozen frames: the walk and the swing under way, the dead one tipping, the pointer on Gus.
  const auto& gus = ScavengerManager::getMember(NAMED)->mobData;
  quorant::Ref<quorant::Image> shot;
  for (int i = 0; i < 12; ++i) {
    report();
    game->mouseWorldPosition = quorant::Point(gus.x, gus.y - 1);
    shot = frame();
  }
  EXPECT_FALSE(varnel_test::savePicture(*shot, "hunt-remote-players.png").empty());
  for (const Scripted& s : MEMBERS) {
    const auto& d = ScavengerManager::getMember(s.id)->mobData;
    const quorant::Point feet = onScreen(d.x, d.y);
    EXPECT_GT(differing(*shot, *empty, static_cast<int>(feet.x) - 12, static_cast<int>(feet.y) - 56, 24, 56), 60)
        << s.name << " shows at " << feet.x << ", " << feet.y;
  }
  // The name three blocks over Gus's feet, white over its shadow.
  const quorant::Point tag = onScreen(gus.x, gus.y - 3);
  EXPECT_GT(differing(*shot, *empty, static_cast<int>(tag.x) - 14, static_cast<int>(tag.y) - 6, 28, 12), 20);
}

}  // namespace
