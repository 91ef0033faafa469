// The toy's rules: its mouse handling and its simulation. Its pictures are in
// ChickenNonsense_drawing.cpp.
#include "screens/ChickenNonsense.hpp"

#include <cmath>
#include <memory>

#include "contract/AppShell.hpp"
#include "globalsave/GlobalSave.hpp"
#include "particles/Particle_SS_Grow.hpp"
#include "particles/Particle_SS_Heart.hpp"
#include "particles/Particle_SS_Mining.hpp"
#include "platform/InputTypes.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Random.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Sound.hpp"
#include "quorant/Text.hpp"
#include "renderers/Textures.hpp"

namespace varnel {

namespace chicken_nonsense_detail {
using quorant::Point;
using quorant::Random;

const char* const CRUNCHES[] = {"crunch1", "crunch2", "crunch3"};
constexpr int32_t CRACKS_TO_HATCH = 3;
constexpr int32_t CRACK_FRAGMENTS = 3;
constexpr int32_t GOLDEN_HEARTS = 4;
constexpr int32_t GROW_SPARKLES = 5;
// An egg released lower than this above the floor was clicked, not carried.
constexpr double EGG_ON_FLOOR = 18;
// Seeds nearer the floor than this are worth walking to.
constexpr double SEED_NEAR_FLOOR = 30;
// Feet this close to a seed's bottom middle reach it.
constexpr double SEED_REACH = 16;
// Closer than this to its target a chicken is no longer pushed.
constexpr double TARGET_SLACK = 5;
constexpr double JUMP_PUSH = 15;
constexpr double HOP = -8;
// Each entry shows for two ticks of `animationTick`, so the cycle lasts 24 frames, and a repeated
// number holds that picture longer. The 12 and 9 used as divisors in `updateChicken` must match
// the lengths of these two tables.
const int32_t AIR_FRAMES[] = {6, 6, 7, 7, 8, 8, 9, 9, 9, 10, 10, 11};
const int32_t WALK_FRAMES[] = {2, 2, 3, 3, 3, 4, 4, 5, 5};
constexpr int32_t HELD_FRAME = 6;
constexpr int32_t STANDING_FRAME = 1;

// Picks a time between `least` and `least + spread` seconds and turns it into whole frames: at 60
// frames a second, (3, 10) gives 180 up to nearly 780.
int32_t randomFrames(const AppShell& app, double least, double spread) {
  return static_cast<int32_t>(std::floor((least + spread * Random::uniform()) * app.get_fps()));
}

// The scene's size; a toy without a scene has nothing to measure and does nothing.
bool measure(const quorant::Scene* scene, double& W, double& H) {
  if (!scene) return false;
  W = scene->get_width();
  H = scene->get_height();
  return true;
}
// A landing: a fall faster than 3 pixels a frame bounces back at half speed; a slower one stops
// and halves the slide.
void land(Point& v) {
  // Gravity pushes a resting object into the floor again each frame, so this also runs while it
  // lies there, and the repeated halving brakes a slide quickly. A fall at 8 comes back up at 4.
  if (v.y > 3) {
    v.y = -std::abs(0.5 * v.y);
  } else {
    v.y = 0;
    v.x *= 0.5;
  }
}

// One frame of an object's motion: held, it takes the pointer's place less the grip and its speed
// is the step it made (so it flies on when let go); free, it falls with the air's drag.
void move(Point& p, Point& v, bool held, const Point& mouse, const Point& grip, double drag) {
  if (held) {
    const Point to(mouse.x - grip.x, mouse.y - grip.y);
    // The speed must be taken before `p` is overwritten, or the step would come out as zero.
    v.set(to.x - p.x, to.y - p.y);
    p = to;
  } else {
    // Gravity and drag together cap the fall at 0.5 * drag / (1 - drag): 2 pixels a frame for a
    // chicken (0.8), 9.5 for a seed (0.95), 24.5 for an egg (0.98). A chicken that simply drops
    // therefore stays under the bounce limit in `land`; one thrown down hard can bounce.
    v.y += 0.5;
    v.multiply(drag);
    p.add(v);
  }
}
}  // namespace chicken_nonsense_detail

ChickenNonsense::ChickenNonsense(AppShell& app, const quorant::Point& start) : app_(app) {
  eggs.emplace_back(app, start, -0.5, 6.0);
}

void ChickenNonsense::playSound(AppShell& app, const std::string& name, double x, double speed) {
  if (app.MUTED) return;
  std::shared_ptr<quorant::Sound> sound = quorant::AssetManager::getSound(name);
  if (!sound) return;
  const double W = app.scene ? app.scene->get_width() : 0;
  // With no scene width the sound plays in the middle, which also avoids dividing by zero. At x =
  // 150 in a scene 600 wide the pan is -0.25.
  sound->play(GlobalSave::soundVol / 100.0, W > 0 ? x / W - 0.5 : 0, 0, 0, 1, true, speed);
}

// --- the mouse ---

void ChickenNonsense::prepareInteraction() {
  // Walked by index with the length read again: a hatching egg leaves the list.
  for (size_t i = 0; i < eggs.size();)
    if (!handleEggMouse(i)) ++i;
  // A chick hatched by the loop above is already at the end of this list and gets its turn in the
  // same frame.
  for (size_t i = 0; i < chickens.size(); ++i) handleChickenMouse(chickens[i]);
}

bool ChickenNonsense::handleEggMouse(size_t index) {
  using namespace chicken_nonsense_detail;
  double W = 0, H = 0;
  if (!measure(app_.scene.get(), W, H)) return false;
  MenuEgg& egg = eggs[index];
  const Point& mouse = app_.mouse;
  // The 16-pixel picture has a margin of 3 pixels on each side. A dragged egg skips this test, so
  // a fast pointer can't slip off it.
  if (!egg.dragging && !quorant::Rectangle(egg.position.x - 3, egg.position.y - 3, 22, 22).containsPoint(mouse))
    return false;
  const std::string id = quorant::cat("menuChickenEgg", egg.id);
  app_.setUIHover(id, false);
  // When something else holds the hover, the egg is let go without counting as a click.
  if (app_.getUIHover() != id) {
    egg.dragging = false;
    return false;
  }
  app_.cursor = platform::MouseCursor::POINTER;
  const int32_t pressed = app_.mouseDown();
  if (pressed == 1) egg.clickOffset = Point(mouse.x - egg.position.x, mouse.y - egg.position.y);
  // `dragging` still holds last frame's state here, so together with a button that is up it marks
  // the frame of release. A resting egg lies at H - 16, which leaves 2 pixels of slack.
  if (egg.dragging && pressed == 0 && egg.position.y > H - EGG_ON_FLOOR) {
    crack(egg);
    if (egg.cracking >= CRACKS_TO_HATCH) {
      const Point at = egg.position;
      chickens.emplace_back(app_, at);
      // Chickens are never removed, so the count passes ten once. The front one is the oldest; if
      // it has already grown, `updateChicken` then gives it the golden grown size.
      if (chickens.size() == MAX_POPULATION) {
        chickens.front().size = MenuChicken::GOLDEN_CHICK_SIZE;
        chickens.front().golden = true;
        app_.unlockNewgroundsMedal(GOLDEN_MEDAL);
      }
      playSound(app_, "pop_0", at.x);
      // `egg` refers into this vector and must not be used after the erase. Returning true tells
      // the caller to look at the same index again, where the next egg now stands.
      eggs.erase(eggs.begin() + static_cast<std::ptrdiff_t>(index));
      return true;
    }
  }
  // This has to come after the release test above, which needs the old value.
  egg.dragging = pressed > 0;
  return false;
}

void ChickenNonsense::crack(MenuEgg& egg) {
  using namespace chicken_nonsense_detail;
  egg.speed.y = -5;
  egg.cracking += 1;
  egg.crackAnimation = static_cast<int32_t>(std::floor(0.5 * app_.get_fps()));
  if (!app_.MUTED) {
    auto pick = static_cast<size_t>(std::floor(3 * Random::uniform()));
    // Keeps the index inside the table should the random number ever come out as 1.
    if (pick > 2) pick = 2;
    const double pitch = 1.5 + 0.1 * (Random::uniform() - 0.5);
    playSound(app_, quorant::cat(CRUNCHES[pick], "_0"), egg.position.x, pitch);
  }
  for (int32_t i = 0; i < CRACK_FRAGMENTS; ++i)
    quorant::makeRef<Particle_SS_Mining>(egg.position.x, egg.position.y, app_);
}

void ChickenNonsense::handleChickenMouse(MenuChicken& chicken) {
  using namespace chicken_nonsense_detail;
  double W = 0, H = 0;
  if (!measure(app_.scene.get(), W, H)) return;
  const Point& mouse = app_.mouse;
  const double x = chicken.position.x;
  const double y = chicken.position.y;
  const double s = chicken.size;
  if (!chicken.dragging && !quorant::Rectangle(x - 5, y - 5, 14 * s + 10, 18 * s + 10).containsPoint(mouse)) return;
  const std::string id = quorant::cat("menuChicken", chicken.id);
  app_.setUIHover(id, false);
  if (app_.getUIHover() != id) {
    chicken.dragging = false;
    return;
  }
  app_.cursor = platform::MouseCursor::POINTER;
  const int32_t pressed = app_.mouseDown();
  if (pressed == 1) chicken.clickOffset = Point(mouse.x - x, mouse.y - y);
  if (chicken.dragging && pressed == 0) {
    // A standing chicken has y = H - 15 * s, so a release within 3 * s + 2 pixels of the floor
    // counts as a click: 8 pixels at size 2. Higher up it is a drop, which makes no hearts and no
    // hop.
    if (y > H - 18 * s - 2) {
      const double hx = x + 7 * s;
      const double hy = y - 10;
      if (chicken.golden) {
        for (int32_t i = 0; i < GOLDEN_HEARTS; ++i) quorant::makeRef<Particle_SS_Heart>(hx, hy, app_);
        // The wave spreads from the golden chicken across the scene in 1.5 seconds a width.
        const Point from = chicken.position;
        // The golden chicken is in this loop too, at distance 0. The added 1 matters because a
        // timer of 0 means no jump is waiting. At 60 frames a second, a chicken half a scene width
        // away gets 45 + 1 = 46 frames.
        for (MenuChicken& other : chickens)
          other.jumpTimer =
              static_cast<int32_t>(std::floor(other.position.distanceTo(from) / W * app_.get_fps() * 1.5)) + 1;
      } else {
        quorant::makeRef<Particle_SS_Heart>(hx, hy, app_);
        chicken.speed.y = HOP;
        chicken.makeSound(app_);
      }
    }
    // Click or drop, the chicken forgets where it was going and picks a new target after 3 to 13
    // seconds on the floor.
    chicken.movementTimer = randomFrames(app_, 3, 10);
    chicken.target = -1;
  }
  chicken.dragging = pressed > 0;
}

// --- one frame ---

void ChickenNonsense::updateAndRender(const quorant::Ref<quorant::Scene>& scene) {
  using namespace chicken_nonsense_detail;
  if (eggs.empty() && chickens.empty()) return;
  double W = 0, H = 0;
  if (!measure(scene.get(), W, H)) return;
  if (!entity) createEntity();
  // The atlas may have been built after the toy was made.
  if (Textures::blockTextures && entity->texture != Textures::blockTextures) entity->set_texture(Textures::blockTextures);
  // The update calls below both move the objects and add their quads, so the pool must be emptied
  // before them and its leftover quads reset after them.
  entity->clearPool();
  const quorant::Rectangle& seedClip = Textures::getTexture("seeds");
  for (Seed& seed : seeds) updateSeed(seed, W, H, seedClip);
  // Chickens come after seeds, so they see where the seeds lie this frame, and before eggs, so a
  // newly laid egg is moved and drawn at once. The step changes the egg and seed lists but not
  // this one.
  for (size_t i = chickens.size(); i-- > 0;) updateChicken(chickens[i], W, H);
  for (MenuEgg& egg : eggs) updateEgg(egg, W, H);
  entity->resetUnusedQuads();
  if (entity->numQuads >= 1) scene->draw(entity);
}

void ChickenNonsense::updateSeed(Seed& seed, double W, double H, const quorant::Rectangle& seedClip) {
  using namespace chicken_nonsense_detail;
  Point& p = seed.position;
  Point& v = seed.speed;
  move(p, v, false, Point(), Point(), 0.95);
  if (p.y > H - 16) {
    p.y = H - 16;
    land(v);
  }
  if (p.x < 0) {
    p.x = 0;
    // A hit faster than 1 pixel a frame returns at half speed, -4 becoming 2; a slower one stops
    // at the wall.
    v.x = v.x < -1 ? std::abs(0.5 * v.x) : 0;
  }
  if (p.x > W - 16) {
    p.x = W - 16;
    v.x = v.x > 1 ? -std::abs(0.5 * v.x) : 0;
  }
  drawSeed(seed, seedClip);
}

void ChickenNonsense::updateChicken(MenuChicken& c, double W, double H) {
  using namespace chicken_nonsense_detail;
  const double fps = app_.get_fps();
  // A stand far outside the scene, so that the first seed near the floor is closer; a value still
  // negative below means that none was found.
  double seedTarget = -10000;
  if (!c.grown()) {
    const double middle = c.position.x + 7 * c.size;
    for (const Seed& seed : seeds)
      if (seed.position.y > H - SEED_NEAR_FLOOR && std::abs(middle - seedTarget) > std::abs(middle - seed.position.x))
        seedTarget = std::floor(seed.position.x);
    if (!c.dragging) {
      const Point feet(middle, c.position.y + 15 * c.size);
      for (size_t i = 0; i < seeds.size(); ++i) {
        const Point bottom(seeds[i].position.x + 8, seeds[i].position.y + 16);
        if (bottom.distanceTo(feet) >= SEED_REACH) continue;
        // The countdown further down takes 1 back each frame, so the net gain is 1 and a seed
        // takes about 2 seconds: at 60 frames a second the limit of 120 is passed on the 120th
        // frame. Away from seeds the progress drains again.
        c.eatTimer += 2;
        if (c.eatTimer > 2 * fps) {
          c.eatTimer = 0;
          c.seedsEaten += 1;
          seeds.erase(seeds.begin() + static_cast<std::ptrdiff_t>(i));
          if (c.seedsEaten == MenuChicken::SEEDS_TO_GROW)
            for (int32_t k = 0; k < GROW_SPARKLES; ++k)
              quorant::makeRef<Particle_SS_Grow>(c.position.x + 7 * c.size, c.position.y - 10, app_);
        }
        // One seed in reach is enough for a frame: a second must not speed up the eating, and
        // after an erase the index no longer fits the list.
        break;
      }
    }
  }
  if (c.grown()) {
    const double grownSize = c.golden ? MenuChicken::GOLDEN_GROWN_SIZE : MenuChicken::GROWN_SIZE;
    // This also catches a grown chicken that has just turned golden. Going from size 2 to 3 shifts
    // it 7 pixels left, half of the 14 pixels gained in width; the floor check below then lifts it
    // to its new height.
    if (c.size != grownSize) {
      // It grows about its middle.
      c.position.x -= 7 * (grownSize - c.size);
      c.size = grownSize;
    }
    bool eggLeft = false;
    for (const MenuEgg& egg : eggs) eggLeft = eggLeft || egg.id == c.lastEgg;
    // The countdown rests while the chicken's last egg is still in the list.
    if (!eggLeft) c.layTimer -= 1;
    // Laying is the step that raises the total, since hatching swaps an egg for a chicken; testing
    // for less than the limit here therefore keeps the sum at ten or below. When there is no room
    // the timer stays run out.
    if (c.layTimer <= 0 && eggs.size() + chickens.size() < MAX_POPULATION) {
      c.setLayTimer(app_);
      // Thrown up and backward.
      eggs.insert(eggs.begin(), MenuEgg(app_, c.position, c.direction ? -3 : 3, -5));
      c.lastEgg = eggs.front().id;
      c.speed.y = HOP;
    }
  }
  if (c.eatTimer > 0) c.eatTimer -= 1;

  Point& p = c.position;
  Point& v = c.speed;
  const double s = c.size;
  move(p, v, c.dragging, app_.mouse, c.clickOffset, 0.8);
  if (p.y < 0) {
    p.y = 0;
    if (v.y < -3) v.y = std::abs(0.5 * v.y);
  }
  if (p.y > H - 15 * s) {
    // The same expression decides below whether the chicken is in the air, so a clamped one
    // compares as exactly on the floor.
    p.y = H - 15 * s;
    land(v);
  }
  if (p.x < 0) {
    p.x = 0;
    v.x = std::abs(0.5 * v.x);
  }
  if (p.x > W - 16 * s) {
    p.x = W - 16 * s;
    v.x = -std::abs(0.5 * v.x);
  }
  bool jumpDue = false;
  // The timer runs in the air and in the hand as well. If it ends there, the chicken clucks but
  // the jump is lost, because `jumpDue` lasts for this frame and is read on the floor.
  if (c.jumpTimer > 0) {
    c.jumpTimer -= 1;
    if (c.jumpTimer == 0) {
      c.makeSound(app_);
      jumpDue = true;
    }
  }

  int32_t frame = STANDING_FRAME;
  bool restless = true;  // in the air or held: the head turns back sooner
  if (c.dragging) {
    c.animation = 3;
    frame = HELD_FRAME;
    c.target = -1;
  } else if (p.y < H - 15 * s) {
    // Starting the tick afresh on a change of state makes the cycle begin at its first picture.
    if (c.animation != 2) {
      c.animation = 2;
      c.animationTick = 0;
    }
    frame = AIR_FRAMES[(c.animationTick / 2) % 12];
  } else {
    restless = false;
    if (jumpDue) v.y -= JUMP_PUSH;
    c.movementTimer -= 1;
    if (c.movementTimer <= 0) {
      // A chicken turns to a seed only when its timer runs out.
      const double gameW = app_.scene ? app_.scene->get_width() : W;
      // The target is for the chicken's left edge, so the random choice leaves out its own width
      // of 16 * s at the right.
      c.target = seedTarget > 0 ? static_cast<int32_t>(seedTarget)
                                : static_cast<int32_t>(std::floor(Random::uniform() * (gameW - 16 * s)));
      c.movementTimer = randomFrames(app_, 5, 5);
    }
    if (c.target != -1) {
      const double d = c.target - p.x;
      if (d > TARGET_SLACK) {
        // Drag (0.8) and the floor's halving work against this push, so the speed settles near
        // 0.83 * s; at size 2 that is a walk of about 1.3 pixels a frame.
        v.x += 0.5 * s;
        if (!c.direction) {
          c.direction = true;
          c.headFlipped = false;
        }
      } else if (d < -TARGET_SLACK) {
        v.x -= 0.5 * s;
        if (c.direction) {
          c.direction = false;
          c.headFlipped = false;
        }
      }
    }
    // Judged by speed and not by the target, so a chicken sliding after a throw moves its legs
    // too.
    if (std::abs(v.x) > 0.3) {
      if (c.animation != 1) {
        c.animation = 1;
        c.animationTick = 0;
      }
      frame = WALK_FRAMES[(c.animationTick / 2) % 9];
    } else {
      c.animation = 0;
      frame = STANDING_FRAME;
    }
  }
  c.animationTick += 1;
  // The head turns about every 15 seconds and back after about 8 (3 in the air or held).
  if (Random::uniform() < 1 / (15 * fps)) c.headFlipped = true;
  if (Random::uniform() < 1 / ((restless ? 3 : 8) * fps)) c.headFlipped = false;
  drawChicken(c, frame);
}

void ChickenNonsense::bump(const MenuEgg& egg) {
  if (app_.MUTED) return;
  playSound(app_, "pop_0", egg.position.x, 1.5 + 0.5 * quorant::Random::uniform());
}

void ChickenNonsense::updateEgg(MenuEgg& egg, double W, double H) {
  using namespace chicken_nonsense_detail;
  Point& p = egg.position;
  Point& v = egg.speed;
  move(p, v, egg.dragging, app_.mouse, egg.clickOffset, 0.98);
  if (p.y < 0) {
    p.y = 0;
    // The sound test reads the speed of the impact, so it must come before the bounce changes it.
    if (!egg.dragging && v.y < -1) bump(egg);
    if (v.y < -3) v.y = std::abs(0.5 * v.y);
  }
  if (p.y > H - 16) {
    p.y = H - 16;
    // A resting egg gains 0.49 a frame from gravity, which stays under this limit and keeps it
    // silent.
    if (!egg.dragging && v.y > 1) bump(egg);
    land(v);
  }
  if (p.x < 0) {
    p.x = 0;
    if (v.x < -1) {
      v.x = std::abs(0.5 * v.x);
      if (!egg.dragging) bump(egg);
    } else {
      v.x = 0;
    }
  }
  if (p.x > W - 16) {
    p.x = W - 16;
    if (v.x > 1) {
      v.x = -std::abs(0.5 * v.x);
      if (!egg.dragging) bump(egg);
    } else {
      v.x = 0;
    }
  }
  if (egg.crackAnimation > 0) egg.crackAnimation -= 1;
  drawEgg(egg);
}

}  // namespace varnel
