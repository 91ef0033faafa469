// The celebration of a player who found every item: where its three bursts go off, the leap of
// the player's picture, the banner that opens and closes, and nothing from its fourth second on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "src/scavenger/HuntViewFixture.hpp"

namespace {

class HuntWinner : public varnel_test::HuntViewFixture {
 protected:
  // The first draw of the random source is `first`, every later one a half.
  void script(double first) {
    draws = 0;
    quorant::Random::setSource([this, first] { return draws++ == 0 ? first : 0.5; });
  }
  // The centre of the sparks made since the last call.
  struct Burst {
    size_t count;
    double x, y;
  };
  Burst newSparks() {
    Burst b{0, 0, 0};
    for (auto* spark : sparks())
      if (seen.insert(spark).second) {
        ++b.count;
        b.x += spark->x;
        b.y += spark->y;
      }
    if (b.count) b.x /= b.count, b.y /= b.count;
    return b;
  }
  int draws = 0;
  std::set<const void*> seen;
};

TEST_F(HuntWinner, TheBurstsGoOffWhereTheOffsetSays) {
  // Far 0.3 and high, or near 0.2 and low, of the 552 x 414 screen, left for odd k = s + offset.
  struct Case {
    int32_t offset;
    double x[3], y[3];
  };
  const double farL = 276 - 165.6, farR = 276 + 165.6, nearL = 276 - 110.4, nearR = 276 + 110.4;
  const double high = 207 - 41.4, low = 207 + 41.4;
  const Case cases[] = {{0, {farL, nearR, nearL}, {high, low, low}}, {3, {farR, farL, nearR}, {high, high, low}}};
  for (const Case& c : cases) {
    start({"dt"});
    script(c.offset / 4.0 + 0.1);
    std::vector<Burst> bursts;
    for (int32_t tenth = 0; tenth < 40; ++tenth) {
      game->renderScavengerWinSequence(tenth / 10.0, 4);
      if (Burst b = newSparks(); b.count) bursts.push_back(b);
    }
    EXPECT_EQ(view().scavengerSequenceFireworksSecondOffset, c.offset);
    ASSERT_EQ(bursts.size(), 3u) << c.offset;
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(bursts[k].count, 24u + 26u + 28u);
      EXPECT_NEAR(bursts[k].x, c.x[k], 1e-6) << c.offset << " burst " << k;
      EXPECT_NEAR(bursts[k].y, c.y[k], 1e-6) << c.offset << " burst " << k;
    }
  }
}

TEST_F(HuntWinner, ThePlayerLeapsThroughTheCentreAndTheBannerOpensAndCloses) {
  start({"dt"});
  auto corners = [&] {
    const auto& v = view().scavengerWinPlayerEntity->vertices();
    struct {
      double cx = 0, cy = 0, top = 1e9;
    } out;
    for (int i = 0; i < 6; ++i) {
      out.cx += v[i * 3] / 6;
      out.cy += v[i * 3 + 1] / 6;
      out.top = std::min(out.top, v[i * 3 + 1]);
    }
    return out;
  };
  // Not yet open: no text at the very start, nor a moment before the end.
  for (double t : {0.0, 3.999}) {
    varnel::TextCache::resetStatics();
    game->renderScavengerWinSequence(t, 4);
    EXPECT_EQ(cached("scavengerWinTopText"), nullptr) << t;
  }
  for (double t : {0.5, 3.5}) {
    game->renderScavengerWinSequence(t, 4);
    EXPECT_GT(corners().top, 414) << t << ": just below the bottom edge";
  }
  game->renderScavengerWinSequence(2, 4);
  EXPECT_NEAR(corners().cx, 276, 1e-9);
  EXPECT_NEAR(corners().cy, 207, 1e-9);
  // Fully open: the scaled text and 20 pixels each side, on a panel at 2.5 times its opacity.
  auto* text = cached("scavengerWinTopText");
  ASSERT_NE(text, nullptr);
  const double w = 4 * cached("scavengerWinTopTextShadow")->entity->calculatedWidth + 40;
  EXPECT_NEAR(text->entity->get_mask()->get_width(), w / 4, 1e-9);
  EXPECT_EQ(text->entity->text, "True Scavenger!");
  EXPECT_NEAR(used(*view().scavengerWinTopTextBackdropEntity)[0].position.x, 276 - w / 2, 1e-9);
  EXPECT_EQ(view().scavengerWinTopTextBackdropEntity->extraValues("color")[3], 2.5);
}

TEST_F(HuntWinner, FromItsFourthSecondOnItDrawsAndMakesNothing) {
  start({"dt"});
  for (double t : {4.0, 7.5}) game->renderScavengerWinSequence(t, 4);
  EXPECT_FALSE(view().scavengerWinPlayerEntity);
  EXPECT_FALSE(view().scavengerWinTopTextBackdropEntity);
  EXPECT_TRUE(sparks().empty());
  EXPECT_EQ(cached("scavengerWinTopTextShadow"), nullptr);
}

}  // namespace
