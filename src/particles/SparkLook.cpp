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

constexpr std::array<std::string_view, 6> COLOURS = {"start", "1", "2", "3", "4", "5"};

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
  age += quorant::Random::uniform() / FrameRate::get();
}

bool SparkLook::pick() {
  using quorant::Mathz;
  const std::string_view own = COLOURS[color >= 1 && color <= 5 ? static_cast<size_t>(color) : 1];
  std::string_view frame = own;
  bool shown = true;
  if (age > 1) {
    frame = "end";
    shown = Mathz::modulus(age, 0.3) > 0.15;
  } else if (age > 0.5) {
    shown = Mathz::modulus(age, 0.1) > 0.05;
  } else if (Mathz::modulus(age, 0.1) > 0.05) {
    frame = "start";
  }
  texture = Textures::getTexture("particle_spark", frame);
  return shown;
}

}  // namespace varnel
