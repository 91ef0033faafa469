/*
 * Runs a small state machine on the block at the particle's point: water makes it a bubble, air a
 * droplet, and anything else ends it. A change of state takes a frame of its own; after that, each
 * unpaused frame damps, moves, ages and draws the particle.
 */
#include "particles/Particle_Water.hpp"

#include <cmath>
#include <numbers>

#include "quorant/Random.hpp"
#include "renderers/Textures.hpp"
#include "world/FrameRate.hpp"
#include "world/World.hpp"

namespace varnel {

Particle_Water::Particle_Water(double px, double py, GameShared* g, World* w) : Particle_Base(px, py, g, w) {
  construct();
  x += (quorant::Random::uniform() * 10 - 5) / 30;
  y += (quorant::Random::uniform() * 10 - 5) / 30;
}

void Particle_Water::init() {
  // An unset horizontal speed marks the first run. Later runs keep the picks and only convert them
  // again: a pick of -8 becomes -4, then -2.
  if (!xqSpeed) {
    xqSpeed = (quorant::Random::uniform() * 20 - 10) * 0.5;
    yqSpeed = -(quorant::Random::uniform() * 40) / 5;
    randomStartingNumber = quorant::Random::uniform();
  }
  xqSpeed = FrameRate::migrateSpeed(*xqSpeed);
  yqSpeed = FrameRate::migrateSpeed(yqSpeed);
}

void Particle_Water::become(int32_t state) {
  currentFrame = state;
  // Kept in use with nothing shown, so the pool's reset does not hand the index to another.
  writeEmptyQuad();
}

void Particle_Water::update() {
  if (!paused()) {
    const std::string& here = world->getFG(x, -y);
    if (here == "wr") {
      wasABubble = true;
      if (bubbleDirection == "down") {
        yqSpeed = FrameRate::migrateSpeed(3);
        // The random start shifts each bubble's sine, so neighbours do not sway in step.
        const double phase = 2 * std::numbers::pi * randomStartingNumber + world->tick * 0.25 * 25 / FrameRate::get();
        xqSpeed = FrameRate::migrateSpeed(2 * std::sin(phase));
      } else {
        yqSpeed = FrameRate::migrateSpeed(-1.5);
        xqSpeed = 0;
      }
      if (currentFrame != BUBBLE) return become(BUBBLE);
    } else if (here == "air" && !wasABubble) {
      yqSpeed += FrameRate::migrateAcc(1, 1);
      if (currentFrame != DROPLET) {
        // Starting from 0 makes the droplet's first moving frame pick a quarter turn.
        frame = 0;
        return become(DROPLET);
      }
    } else {
      // A solid block, another liquid, or air over a bubble (the surface): it bursts.
      remove();
      return;
    }
    xqSpeed = xqSpeed.value_or(0) * FrameRate::migrateDampening(0.9);
    x += *xqSpeed / 30;
    y += yqSpeed / 30;
    // Droplets spend this too, so one that falls into water has less life left as a bubble.
    alpha -= FrameRate::migrateSpeed(0.05);
    if (currentFrame == DROPLET) {
      if (frame % 4 == 0) {
        rotation = std::floor(quorant::Random::uniform() * 4) * 90;
        // Tested only on multiples of 4, so a droplet ends at frame 24, not 21.
        if (frame > 20) {
          remove();
          return;
        }
      }
      ++frame;
    }
    if (alpha <= 0) {
      remove();
      return;
    }
  }
  texture = Textures::getTexture(currentFrame == DROPLET ? "particle_water" : "particle_bubble");
  resetMatrix().translate(-1.0 / 12, -1.0 / 12).rotate2D(rotation * std::numbers::pi / 180);
  writeQuad(texture, 1.0 / 6, 1.0 / 6);
}

}  // namespace varnel
