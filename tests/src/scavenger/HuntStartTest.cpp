// The start sequence of a hunt: its headers by the length of the play and of the sequence, the
// countdown with its ticks and the start sound, its end, and its independence of the frame rate.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "renderers/QuadPoolEntity_MatrixState.hpp"
#include "src/scavenger/HuntViewFixture.hpp"

namespace {

class HuntStart : public varnel_test::HuntViewFixture {
 protected:
  // Frames every `stepMillis` from the wall clock until the sequence has ended (or `frames`).
  void runSequence(double stepMillis, int32_t frames = 100000) {
    for (int32_t i = 0; i < frames && !view().scavengerStartAnimationEnded; ++i) {
      game->renderScavengerIntroSequence();
      wall += stepMillis;
    }
  }
  // A fresh display whose sequence ends `until` seconds from now.
  void startEndingIn(double until, int32_t intro = 10, int32_t play = 300) {
    start({"dt"}, intro, play);
    view().scavengerStartAnimationEndTime = wall + until * 1000;
  }
};

TEST_F(HuntStart, TheHeadersSayThePlaysMinutesAndNeedTimeToShow) {
  // "minutes" whatever N is; N whole minutes, rounded down.
  const std::pair<int32_t, std::string> plays[] = {{90, "You have 1 minutes."}, {300, "You have 5 minutes."}};
  for (const auto& [seconds, line] : plays) {
    varnel::TextCache::resetStatics();
    start({"dt"}, 10, seconds);
    runSequence(20);
    EXPECT_EQ(textOf("scavengerAnimationHeader2Shadow"), line);
    EXPECT_EQ(textOf("scavengerAnimationHeader2-2"), line.substr(9, line.size() - 10));
    EXPECT_EQ(cached("scavengerAnimationHeader2-2")->color.get_hex(), 0xFFFF5C00u);
  }
  // The second header needs more than 6.5 seconds, the first more than 2.2.
  struct Case {
    double length;
    bool first, second;
  };
  for (const Case& c :
       {Case{6.4, true, false}, Case{6.6, true, true}, Case{2.1, false, false}, Case{2.4, true, false}}) {
    varnel::TextCache::resetStatics();
    startEndingIn(c.length);
    runSequence(20);
    EXPECT_EQ(cached("scavengerAnimationHeader1") != nullptr, c.first) << c.length;
    EXPECT_EQ(cached("scavengerAnimationHeader2Shadow") != nullptr, c.second) << c.length;
  }
}

TEST_F(HuntStart, TheCountdownTicksAsItsDigitsAppearAndEndsWithTheStartSound) {
  // A late joiner whose first frame is 2.5 s before the end hears one tick at 0.4 at once.
  startEndingIn(2.5);
  game->renderScavengerIntroSequence();
  ASSERT_EQ(partySoundNames().size(), 1u);
  EXPECT_EQ(partySoundNames()[0].substr(0, 24), "scavengerStartCountdown_");
  EXPECT_DOUBLE_EQ(partySounds[0].second, 0.4);
  EXPECT_EQ(textOf("scavengerAnimationCountdown"), "3");
  // Then "2" at 0.6, "1" at 0.8 and, on the frame past the end, the start sound: the last digit
  // is "1" at fifteen times its size.
  partySounds.clear();
  wall += 1000;
  game->renderScavengerIntroSequence();
  wall += 1000;
  game->renderScavengerIntroSequence();
  wall += 520;
  game->renderScavengerIntroSequence();
  EXPECT_TRUE(view().scavengerStartAnimationEnded);
  ASSERT_EQ(partySounds.size(), 3u);
  EXPECT_DOUBLE_EQ(partySounds[0].second, 0.6);
  EXPECT_DOUBLE_EQ(partySounds[1].second, 0.8);
  EXPECT_EQ(partySounds[2].first.substr(0, 17), "scavengerStartGo_");
  EXPECT_DOUBLE_EQ(partySounds[2].second, 1);
  EXPECT_EQ(textOf("scavengerAnimationCountdown"), "1");
  EXPECT_DOUBLE_EQ(cached("scavengerAnimationCountdown")->entity->transform.values[0], 15);
  EXPECT_EQ(cached("scavengerAnimationCountdown")->entity->layer, 17);

  // A frame exactly on the end ends it without the start sound (its step is still 1).
  startEndingIn(0.5);
  game->renderScavengerIntroSequence();
  partySounds.clear();
  wall += 500;
  game->renderScavengerIntroSequence();
  EXPECT_TRUE(view().scavengerStartAnimationEnded);
  EXPECT_TRUE(partySounds.empty());
  // A first frame more than a second past the end ends it with no sound at all.
  startEndingIn(-1.2);
  game->renderScavengerIntroSequence();
  EXPECT_TRUE(view().scavengerStartAnimationEnded);
  EXPECT_TRUE(partySounds.empty());
}

TEST_F(HuntStart, TheFrameRateChangesNeitherPlacesNorSounds) {
  // The same sequence at 50 and at 25 frames a second: every quad and every sound alike at the
  // moments both draw.
  struct Run {
    std::vector<std::vector<quorant::QuadPoolEntity::Quad>> boards;
    std::vector<std::string> sounds;
  };
  auto run = [&](double step) {
    Run out;
    const double begin = wall;
    start({"dt"}, 8);
    while (!view().scavengerStartAnimationEnded) {
      game->renderScavengerIntroSequence();
      if (std::fmod(wall - begin, 40) == 0) out.boards.push_back(used(*view().scavengerStartAnimationEntity));
      wall += step;
    }
    for (const auto& [name, volume] : partySounds) out.sounds.push_back(name.substr(0, name.size() - 2));
    partySounds.clear();
    wall = begin;
    return out;
  };
  const Run fast = run(20), slow = run(40);
  ASSERT_EQ(fast.boards.size(), slow.boards.size());
  ASSERT_EQ(fast.boards.size(), 201u);
  for (size_t f = 0; f < fast.boards.size(); ++f) {
    ASSERT_EQ(fast.boards[f].size(), 91u);
    for (size_t q = 0; q < 91; ++q) {
      EXPECT_EQ(fast.boards[f][q].position.x, slow.boards[f][q].position.x) << f << " " << q;
      EXPECT_EQ(fast.boards[f][q].position.y, slow.boards[f][q].position.y) << f << " " << q;
    }
  }
  EXPECT_EQ(fast.sounds, slow.sounds);
  // Both land exactly on the end, whose step is still that of "1": no start sound then.
  EXPECT_EQ(fast.sounds, (std::vector<std::string>{"scavengerStartCountdown", "scavengerStartCountdown",
                                                   "scavengerStartCountdown"}));
  // Half way the board stands whole: tile (7, 2) by the centre, 40 pixels, stone; the dimmer
  // covers the screen.
  const auto& middle = fast.boards[100];
  EXPECT_EQ(middle[0].size.x, 552);
  EXPECT_EQ(middle[0].size.y, 414);
  EXPECT_NEAR(middle[2 * 15 + 7 + 1].position.x, 276 - 20, 1e-9);
  EXPECT_NEAR(middle[2 * 15 + 7 + 1].position.y, 207 - 20 - 20, 1e-9);
  EXPECT_EQ(middle[2 * 15 + 7 + 1].texSize.x, 16);
}

}  // namespace
