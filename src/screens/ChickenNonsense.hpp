// The golden chicken toy of the title screen, woken by the modal dialog's chicken: an egg drops
// into the menu; three clicks on the floor hatch a chick; chicks eat the seeds the settings
// screen's dispenser throws, grow after three and lay eggs of their own, up to ten eggs and
// chickens together. The tenth chicken turns the oldest golden (once a run, with its medal), and
// a click on the golden one sends a jumping wave through them all. Eggs and chickens can be
// carried and thrown.
//
// The main menu calls `prepareInteraction` early in each of its frames (before the dialog and the
// page take the mouse) and `updateAndRender` after the page is drawn; elsewhere the toy waits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "quorant/Dyn.hpp"
#include "quorant/Point.hpp"
#include "screens/MenuChicken.hpp"
#include "screens/MenuEgg.hpp"

namespace quorant {
class QuadPoolEntity;
class Rectangle;
class Scene;
}  // namespace quorant

namespace varnel {

class AppShell;

class ChickenNonsense : public quorant::Object {
 public:
  // The first egg falls from `start` (scene pixels).
  ChickenNonsense(AppShell& app, const quorant::Point& start);

  // The eggs on screen; a laid egg goes to the front.
  std::vector<MenuEgg> eggs;
  // The chickens, oldest first; only ever appended to.
  std::vector<MenuChicken> chickens;

  // A seed thrown from the dispenser: pixels per frame, a number in [0, 1) of its own (the phase
  // of its bobbing), and the top-left corner of its 16 × 16 picture in scene pixels.
  struct Seed {
    quorant::Point speed;
    double random = 0;
    quorant::Point position;
  };
  // The seeds on screen, oldest first.
  std::vector<Seed> seeds;
  // The seeds the dispenser has left to throw.
  static constexpr int32_t START_SEEDS = 30;
  int32_t seedsToDispense = START_SEEDS;

  // The toy's one drawable, made on its first drawn frame and kept.
  quorant::Ref<quorant::QuadPoolEntity> entity;

  // Eggs and chickens together never pass this.
  static constexpr size_t MAX_POPULATION = 10;
  static constexpr const char* GOLDEN_MEDAL = "Hatch a Golden Chicken";
  static constexpr int32_t LAYER = 42;

  // This frame's mouse handling: eggs first, then chickens, in list order.
  void prepareInteraction();
  // One frame of the toy (seeds, then chickens from the newest, then eggs), drawn into `scene`.
  void updateAndRender(const quorant::Ref<quorant::Scene>& scene);
  void createEntity();

  // A sound of the toy from x in the game scene: the sound volume, panned from −0.5 at the left
  // edge to 0.5 at the right, at the playback speed; nothing when muted or the sound is missing.
  static void playSound(AppShell& app, const std::string& name, double x, double speed = 1);

 private:
  AppShell& app_;

  // Returns whether the egg hatched (and left the list).
  bool handleEggMouse(size_t index);
  void handleChickenMouse(MenuChicken& chicken);
  void updateSeed(Seed& seed, double W, double H, const quorant::Rectangle& seedClip);
  void updateChicken(MenuChicken& chicken, double W, double H);
  void updateEgg(MenuEgg& egg, double W, double H);
  void crack(MenuEgg& egg);
  void bump(const MenuEgg& egg);
  // The pictures, each added right after its object's step.
  void drawSeed(const Seed& seed, const quorant::Rectangle& seedClip);
  // The body in animation frame `n` (1 to 11), then the head.
  void drawChicken(const MenuChicken& chicken, int32_t n);
  void drawEgg(const MenuEgg& egg);
};

}  // namespace varnel
