// The title page's two jumping texts: each picks a text of the list (with "!"), is drawn once
// into its small scene, and jumps up from below the page's bottom edge, blurred while it moves.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "quorant/Image.hpp"
#include "quorant/Random.hpp"
#include "quorant/Scene.hpp"
#include "quorant/WallClock.hpp"
#include "screens/Menu_Main.hpp"

namespace varnel {

const std::vector<std::string> Menu_Main::DEFAULT_JUMP_TEXTS = {
    "Topaz",      "Boom",          "<3",          "Made with code", "A game",      "Since 2011",      "Be a scavenger",
    "With friends", "Beta",        "Flash free",  "Sheep stache",   "Chicken shades", "Pixels",       "Now in low-res",
    "Now in 2D",  "Hay there",     "Drop the beet", "Fishy fishy",  "Woof",        "Whee",            "Oooh",
    "Aaah",       "Cake",          "Pie",         "Lemons",         "Lol",         "Enchanting",      "Afro",
    ":)",         "Mooshrooms",    "Rotten flesh", "Rawr",          "Flaming chickens", "Dragons",    "Spooky",
    "Odd",        "WOOHOO",        "Redstone",    "Dungeons",       "SSSsss",      "Oink",            "Moo",
    "1.31.1",     "Orvath",        "Varnel",      "Dirt",           "Lava",        "Jumping text",    "Cactus cake",
    "Hearts",     "Caves",         "World",       "Ender",          "Nether",      "Diamonds",        "Iron",
    "Coal",       "Gold"};

// Three days have lists of their own, by the local date.
void Menu_Main::setJumpTexts(std::optional<std::vector<std::string>> texts) {
  if (texts) {
    jumpTexts = std::move(*texts);
    return;
  }
  const quorant::WallClock::Date today = quorant::WallClock::localDate();
  if (today.day == 25 && today.month == 12)
    jumpTexts = {"Merry", "Christmas", "Ho ho ho", "Coal please"};
  else if (today.day == 1 && today.month == 1)
    jumpTexts = {"Happy", "New", "Year", std::to_string(today.year)};
  else if (today.day == 1 && today.month == 4)
    jumpTexts = {"Happy", "April", "Fools", "Gottem"};
  else
    jumpTexts = DEFAULT_JUMP_TEXTS;
}

void Menu_Main::resetJumper1() { resetJumper(jumper1, jumper1Scene, jumper1Blurs, jumper1Rotation); }

void Menu_Main::resetJumper2() { resetJumper(jumper2, jumper2Scene, jumper2Blurs, jumper2Rotation); }

// The text index is drawn first, then the tilt. An empty list shows "!" alone.
void Menu_Main::resetJumper(const quorant::Ref<quorant::BitmapFontEntity>& text,
                            const quorant::Ref<quorant::Scene>& jumperScene, JumperBlurs& blurs, double& rotation) {
  auto pick = static_cast<size_t>(std::floor(quorant::Random::uniform() * static_cast<double>(jumpTexts.size())));
  const std::string chosen = pick < jumpTexts.size() ? jumpTexts[pick] : std::string();
  if (text && jumperScene) {
    text->setText(chosen + "!");
    jumperScene->clear();
    // Centred in the small scene at twice the font's size; drawn into it now, once per jump.
    text->transform.reset().scale(2, 2, 2).setPosition(jumperScene->get_width() / 2.0 - text->calculatedWidth,
                                                       jumperScene->get_height() / 2.0 - text->calculatedHeight, 0);
    jumperScene->draw(text, true);
    blurs.forget();
  }
  rotation = (quorant::Random::uniform() * 10 - 5) / 180 * M_PI;
}

void Menu_Main::renderJumpers() {
  renderJumper(jumper1Time, jumper1Rotation, jumper1BlurImage, jumper1Blurs, blurredJumper1Entity, jumper1Scene,
               -JUMPER_SIDE, &Menu_Main::resetJumper1);
  renderJumper(jumper2Time, jumper2Rotation, jumper2BlurImage, jumper2Blurs, blurredJumper2Entity, jumper2Scene,
               JUMPER_SIDE, &Menu_Main::resetJumper2);
}

void Menu_Main::renderJumper(int32_t& time, const double& rotation, const quorant::Ref<quorant::Image>& blurImage,
                             JumperBlurs& blurs, const quorant::Ref<quorant::Entity>& entity,
                             const quorant::Ref<quorant::Scene>& jumperScene, double side,
                             void (Menu_Main::*reset)()) {
  time += 1;
  // A random part of the pause is skipped, so the two drift apart.
  if (time == JUMP_FRAMES) time += static_cast<int32_t>(std::floor(quorant::Random::uniform() * JUMP_FRAMES));
  if (time >= JUMP_CYCLE) {
    time = 0;
    (this->*reset)();
  }
  if (time > JUMP_FRAMES || !scene || !blurImage || !entity || !jumperScene) return;
  const double t = time;
  const double e = 1 - (t - 20) * (t - 20) / 400;
  // Sharp at the top of the jump, blurred by up to 15 pixels at its ends. The fall passes the
  // radii of the rise again: each is blurred once per text.
  const double radius = std::max(1.0, 15 - 15 * e);
  entity->setTextureBuffer("texture", blurs.blurred(*jumperScene, radius));
  const double W = scene->get_width();
  const double H = scene->get_height();
  entity->transform.reset().rotate2D(rotation).translate(W / 2 + side, H + 20 - 100 * e + jumperScene->get_height() / 2.0,
                                                         0);
  scene->draw(entity);
}

}  // namespace varnel
