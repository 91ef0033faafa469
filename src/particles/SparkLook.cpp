/*
 * Moves and ages one flickering spark and picks its picture: start sets the values, initSpark
 * converts the speeds, then move advances the age from which pick derives the texture and whether
 * it shows.
 */
#include "particles/SparkLook.hpp"

#include <array>
#include <cmath>
#include <string_view>

#include "quorant/Mathz.hpp"
#include "quorant/Random.hpp"
#include "renderers/Textures.hpp"
#include "world/FrameRate.hpp"

namespace varnel {

namespace {

// The pictures: the start, the five colours, the end.
constexpr std::array<std::string_view, 7> PICTURES = {"start", "1", "2", "3", "4", "5", "end"};
constexpr size_t START = 0, END = 6;

}  // namespace

void SparkLook::start(std::optional<double> xs, std::optional<double> ys) {
  xSpeed = xs.value_or(0);
  ySpeed = ys.value_or(0);
  rotation = 0;
  scale = 1;
  color = static_cast<int32_t>(std::floor(quorant::Random::uniform() * 5 + 1));
  age = 0;
}

void SparkLook::initSpark() {
  // Converts in place, so it must run once after each start; a second run would convert the speeds
  // again.
  xSpeed = FrameRate::migrateSpeed(xSpeed);
  ySpeed = FrameRate::migrateSpeed(ySpeed);
  texture = Textures::getTexture("particle_spark", "start");
}

void SparkLook::move(double& x, double& y) {
  const double damping = FrameRate::migrateDampening(0.95);
  xSpeed *= damping;
  ySpeed *= damping;
  x += xSpeed;
  y += ySpeed;
  // Dividing by the frame rate makes the age grow by about 0.5 a second on average, whatever the
  // rate.
  age += quorant::Random::uniform() / FrameRate::get();
}

bool SparkLook::pick() {
  using quorant::Mathz;
  size_t picture = color >= 1 && color <= 5 ? static_cast<size_t>(color) : 1;
  bool shown = true;
  if (age > 1) {
    picture = END;
    // Age 1.1 leaves 0.2 and shows; age 1.25 leaves 0.05 and hides.
    shown = Mathz::modulus(age, 0.3) > 0.15;
  } else if (age > 0.5) {
    shown = Mathz::modulus(age, 0.1) > 0.05;
  } else if (Mathz::modulus(age, 0.1) > 0.05) {
    picture = START;
  }
  static const Textures::StateClips pictures("particle_spark", PICTURES);
  texture = pictures[picture];
  return shown;
}

}  // namespace varnel
