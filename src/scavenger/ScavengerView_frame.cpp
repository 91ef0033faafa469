// The Scavenger Hunt display's frame, from the first frame of the start sequence to the end of the
// game: the dark strip, the item slots (their pop, a find's flash, spark ring and check mark, the
// tooltips), the other players' figures run, the heartbeat to the server, the timer with its
// labels, the leaderboard and, once the player has found every item, the celebration.
//
// Rebuilt every frame from the client state into the same pools (emptied, refilled, the rest
// hidden); texts come from the text cache by fixed keys. It never ends the game: the server does,
// and the timer only shows what is left, never below 0.
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "contract/AppShell.hpp"
#include "contract/GameShared.hpp"
#include "crafting/RecipeType.hpp"
#include "particles/Particle_SS_Grow.hpp"
#include "particles/Particle_SS_Spark.hpp"
#include "player/PlayerModel.hpp"
#include "player/PlayerMovement.hpp"
#include "quorant/BitmapFont.hpp"
#include "quorant/BitmapFontEntity.hpp"
#include "quorant/Color.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Matrix4.hpp"
#include "quorant/Point.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Quorant.hpp"
#include "quorant/Random.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Text.hpp"
#include "quorant/TextAlignment.hpp"
#include "quorant/Vector3.hpp"
#include "quorant/WallClock.hpp"
#include "renderers/Item.hpp"
#include "renderers/QuadPoolEntity_MatrixState.hpp"
#include "scavenger/Entity_Mob_Scavenger.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "scavenger/ScavengerView.hpp"
#include "scavenger/ScavengerViewLayout.hpp"
#include "scavenger/ScavengerViewPools.hpp"
#include "scavenger/Scavenger_Item.hpp"
#include "scavenger/Scavenger_Item_Found.hpp"
#include "scavenger/Scavenger_Member.hpp"
#include "ui/Fonts.hpp"
#include "ui/Language.hpp"
#include "ui/TextCache.hpp"
#include "world/FrameRate.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Mathz;
using namespace scavenger_layout;

namespace {

double norm(double v, double a, double b) { return Mathz::normalizeFloat(v, a, b, true); }

// A label and its shadow one pixel below it.
void drawLabel(quorant::Scene& scene, const char* key, const char* shadowKey, const char* text, double x, double y,
               quorant::TextAlignment alignment) {
  auto shadow = TextCache::get(shadowKey, text, quorant::Point(x, y + 1), Fonts::get_volter(), quorant::Color(BLACK), 1,
                               alignment);
  shadow->layer = SHADOW_LAYER;
  scene.draw(shadow);
  auto label =
      TextCache::get(key, text, quorant::Point(x, y), Fonts::get_volter(), quorant::Color(WHITE), 1, alignment);
  label->layer = TEXT_LAYER;
  scene.draw(label);
}

std::string pointsLine(const Scavenger_Item_Found& found) {
  return quorant::cat("Found for ", scavenger_pools::scoreText(found.score), " points.");
}

}  // namespace

void ScavengerView::renderScavengerUI() {
  const std::shared_ptr<Scavenger_Member> me = ScavengerManager::userMember;
  if (!me || !game_.scene || !scavengerUIBackdropEntity) return;
  const double now = quorant::WallClock::millisSince1970();
  const double w = game_.scene->get_width();

  // The strip across the top, with its edge line.
  scavengerUIBackdropEntity->clearPool();
  scavenger_pools::addFill(*scavengerUIBackdropEntity, 0, 0, w, STRIP_HEIGHT, 0.2);
  scavenger_pools::addFill(*scavengerUIBackdropEntity, 0, STRIP_HEIGHT, w, 1, 0.4);
  scavengerUIEntity->clearPool();
  scavengerUITopEntity->clearPool();

  renderItemRow(now);

  // The other players' figures. A figure's run may remove it (which clears the member's
  // `entity`): each runs on a reference of its own, over a copy of the list.
  const std::vector<std::shared_ptr<Scavenger_Member>> members = ScavengerManager::members;
  for (const auto& member : members) {
    if (!member || !member->entity) continue;
    const quorant::Ref<Entity_Mob_Scavenger> figure = member->entity;
    figure->run();
  }

  sendHeartbeat();

  // The slide of the timer (from the left) and the leaderboard (from the right) in the last
  // second of the start sequence.
  const double slide = 1 - Mathz::interpolateExitSmoother(1 - secondsUntilAnimationEnd);
  renderTimer(now, slide);
  renderLeaderboard(180 * slide, now);

  const auto& finds = me->itemsFound;
  if (!finds.empty() && finds.size() == ScavengerManager::items.size() && finds.back())
    renderScavengerWinSequence((now - finds.back()->collectionTimeClient) / 1000, 4);

  scavengerUIBackdropEntity->resetUnusedQuads();
  scavengerUIEntity->resetUnusedQuads();
  scavengerUITopEntity->resetUnusedQuads();
  game_.scene->draw(scavengerUIBackdropEntity);
  game_.scene->draw(scavengerUIEntity);
  game_.scene->draw(scavengerUITopEntity);
  game_.scene->draw(scavengerItemsEntity);
}

// [SECTION] the item row

void ScavengerView::renderItemRow(double now) {
  const auto& items = ScavengerManager::items;
  const Scavenger_Member& me = *ScavengerManager::userMember;
  const int32_t n = static_cast<int32_t>(items.size());
  const double w = game_.scene->get_width();
  const quorant::Point mouse = quorant::Quorant::instance ? quorant::Quorant::instance->mouse : quorant::Point();
  AppShell* app = game_.shell;
  quorant::QuadPoolEntity& slots = *scavengerUIEntity;
  quorant::QuadPoolEntity& top = *scavengerUITopEntity;

  for (int32_t i = 0; i < n; ++i) {
    const size_t at = static_cast<size_t>(i);
    Scavenger_Item_Found* found = at < me.isItemFound.size() ? me.isItemFound[at].get() : nullptr;
    const double t = found ? (now - found->collectionTimeClient) / 1000 : 0;
    const double x = getScavengerItemPosition(i, true, t);
    const double y = getScavengerItemPosition(i, false, t);
    const double s = getScavengerItemScale(i);
    const double half = 14 * s;
    const double drawn = std::floor(SLOT * s);

    // A fresh find bulges, most at 0.9 seconds.
    double b = s;
    if (t < 1.5) {
      const double k = norm(t, 0.3, 1.5);
      b = s * (1 + 0.6 * std::pow(1 - (2 * k - 1) * (2 * k - 1), 0.3));
    }

    slots.addQuad(quorant::Vector3(x - half, y - half, 0), SLOT_CLIP, SLOT_SIZE, true, quorant::Point(drawn, drawn));

    const Scavenger_Item* item = items[at].get();
    Item* icon = at < scavengerItems.size() ? scavengerItems[at].get() : nullptr;
    if (icon) {
      QuadPoolEntity_MatrixState& pool = *scavengerItemsEntity;
      pool.currentMatrix.reset().translate(-0.5, -0.5).scale2D(b * ICON_UNITS).translate(x, y);
      icon->render();

      const double slotLeft = (i - (n - 1) / 2.0 - 0.5) * SLOT + w / 2;
      if (scavengerStartAnimationEnded && item && quorant::Rectangle(slotLeft, 0, SLOT, SLOT).containsPoint(mouse)) {
        const std::string name = game_.getItemName(item->item);
        if (found) {
          game_.showBottomTooltip(name, pointsLine(*found));
        } else {
          const Scavenger_Item::TooltipData& tip = item->tooltipData;
          if (!tip.sc.isNull())
            game_.showBottomTooltip(name, tip.t, RECIPE_TYPE::SMALL_CRAFTING, tip.sc);
          else if (!tip.bc.isNull())
            game_.showBottomTooltip(name, tip.t, RECIPE_TYPE::BIG_CRAFTING, tip.bc);
          else
            game_.showBottomTooltip(name, tip.t, RECIPE_TYPE::NONE, quorant::Dyn::array());
        }
      }

      if (item && item->spawnSparkles) {
        items[at]->spawnSparkles = false;
        for (int32_t k = 0; k < 4; ++k) {
          const double r = quorant::Random::uniform();
          const double r2 = quorant::Random::uniform();
          if (app) quorant::makeRef<Particle_SS_Grow>(x + 20 * r - 10, y + 20 * r2, *app);
        }
      }
    } else {
      // A secret item: its slot dimmed under a question mark.
      if (scavengerStartAnimationEnded &&
          quorant::Rectangle(x - half, y - half, SLOT * s, SLOT * s).containsPoint(mouse)) {
        if (found) {
          game_.showBottomTooltip("Secret item", pointsLine(*found));
        } else {
          const double left =
              (ScavengerManager::getEndTime() - ScavengerManager::secondsFromEndToReveal * 1000.0 - now) / 1000;
          const int32_t secs = Mathz::truncateToInt(std::ceil(std::max(0.0, left)));
          game_.showBottomTooltip("Secret item",
                                  quorant::cat("Reveals in ", Language::shortCountdownString(secs), "."));
        }
      }
      scavenger_pools::addFill(top, x - half, y - half, SLOT * s, SLOT * s, 0.5);
      top.addQuad(quorant::Vector3(x - 6 * s, y - 8 * s, 0), QUESTION_CLIP, QUESTION_SIZE, true,
                  quorant::Point(std::floor(12 * s), std::floor(16 * s)));
    }

    if (found) {
      // The ring of sparks, once per find record whatever its age.
      if (!found->didParticleEffect) {
        found->didParticleEffect = true;
        for (int32_t j = 0; j < 12; ++j) {
          const double a = 2 * std::numbers::pi * j / 12;
          const double ry = quorant::Random::uniform();
          const double rx = quorant::Random::uniform();
          if (app)
            quorant::makeRef<Particle_SS_Spark>(x + 8 * std::cos(a), y + 8 * std::sin(a), *app,
                                                std::cos(a) * (0.45 + 0.2 * rx), std::sin(a) * (0.45 + 0.2 * ry));
        }
      }
      // A white flash fading out, then nothing, then the slot darkening to half.
      if (t < 0.5)
        scavenger_pools::addTint(top, x - half, y - half, drawn, drawn, 1, 1, 1, 1 - 2 * t);
      else if (t > 1.5)
        scavenger_pools::addTint(top, x - half, y - half, drawn, drawn, 0, 0, 0, 0.5 * norm(t, 1.5, 2));
      else
        scavenger_pools::addTint(top, x - half, y - half, drawn, drawn, 0, 0, 0, 0);
      // The check mark grows in between 1 and 1.5 seconds, settling below the centre line.
      const double k = norm(t, 1, 1.5);
      const double c = k * s;
      top.addQuad(quorant::Vector3(x - 9.5 * c, y - 8 * c + 8 - 4 * k, 0), CHECK_CLIP, CHECK_SIZE, true,
                  quorant::Point(std::floor(19 * c), std::floor(16 * c)));
    }
  }
}

// [SECTION] the heartbeat

void ScavengerView::sendHeartbeat() {
  const quorant::Quorant* q = quorant::Quorant::instance;
  if (!q || !game_.world) return;
  const uint32_t tick = q->tick;
  const int64_t fps = FrameRate::whole(FrameRate::get());
  // Every second frame while the others report; every half second once none has for a second.
  int64_t period = 2;
  if (static_cast<int64_t>(tick - static_cast<uint32_t>(ScavengerManager::lastSeenSomeone)) > fps)
    period = static_cast<int64_t>(std::floor(fps * 0.5));
  // A frame rate below 2 would make no period at all: then every frame.
  period = std::max<int64_t>(1, period);
  if (tick % static_cast<uint64_t>(period) != 0) return;
  if (game_.shell && game_.shell->frame == "respawn") return;

  const World& world = *game_.world;
  // While the player falls (y speed below 0): the first block met along its motion within ten
  // steps, to the half block, for the other clients' figure of the player.
  double collideY = 0;
  if (world.ySpeed < 0) {
    for (int32_t j = 0; j <= 10; ++j) {
      const double px = world.worldX + j * world.xSpeed / 30;
      const double py = world.worldY - j * world.ySpeed / 30;
      if (game_.collision(px, py, 0, 0, 1)) {
        collideY = std::floor(2 * py + 0.5) * 0.5;
        break;
      }
    }
  }
  ScavengerManager::packetToServer_heartbeat(world.worldX, world.worldY, world.xSpeed, world.ySpeed,
                                             game_.model.characterCurrentFrame, game_.model.characterFrameNumber,
                                             game_.model.characterFrameTimer, game_.movement.sneaking,
                                             game_.movement.wasSprinting, collideY, world.get_sceneNum(), world.dead);
}

// [SECTION] the timer and the labels

void ScavengerView::renderTimer(double now, double slide) {
  quorant::Scene& scene = *game_.scene;
  const double w = scene.get_width();
  const double endTime = ScavengerManager::getEndTime();
  double left = Mathz::clamp(0, std::max(0, ScavengerManager::secondsForGameplay), (endTime - now) / 1000);
  if (std::isnan(left)) left = 0;
  if (scavengerStartedEndSfx && endTime == -1) left = 0;

  const double A = slide;
  const double pulse = std::pow(2 * std::pow(Mathz::modulus(left - 0.05, 1), 4) - 1, 4);
  const double U = Mathz::interpolateSmootherstep(1 - norm(left, 0, 11)) * (1 - pulse);
  const double V = Mathz::interpolateSmootherstep(1 - norm(left, 30, 32));

  if (!scavengerStartedEndSfx && left <= 10) {
    scavengerStartedEndSfx = true;
    ScavengerManager::playPartySound("scavengerEnd", 1, 0);
  }

  if (A != 1) {
    const int32_t secs = Mathz::truncateToInt(std::ceil(left));
    const std::string text = Language::shortCountdownString(secs);
    const double S = 3 + V + U;
    quorant::Color colour;
    colour.fromRGB(1, 1 - U, 1 - U);
    colour.setHex();
    auto shadow = TextCache::get("scavengerTimerShadow", text, quorant::Point(0, 0), Fonts::get_volter(),
                                 quorant::Color(BLACK), 1, quorant::TextAlignment::LEFT);
    const double fh = Fonts::get_volter() ? Fonts::get_volter()->height : 0;
    quorant::Matrix4& m = shadow->transform;
    m.reset();
    m.translate(-shadow->calculatedWidth * V / 2, -fh * V / 2);
    m.scale2D(S);
    m.translate((5 - 150 * A) * (1 - V), 7 * (1 - V));
    m.translate(68 * V, 28 * V);
    shadow->layer = SHADOW_LAYER;
    scene.draw(shadow);
    auto timer = TextCache::get("scavengerTimer", text, quorant::Point(0, 0), Fonts::get_volter(), colour, 1,
                                quorant::TextAlignment::LEFT);
    timer->transform = m;
    timer->transform.translate(0, -S);
    timer->layer = TEXT_LAYER;
    scene.draw(timer);
  }

  if (A != 1 && V != 1)
    drawLabel(scene, "scavengerTimerLabel", "scavengerTimerLabelShadow", "Time remaining", 5 - 120 * A - 120 * V, 35,
              quorant::TextAlignment::LEFT);
  if (secondsUntilAnimationEnd < 0.56)
    drawLabel(scene, "scavengerItemsLabel", "scavengerItemsLabelShadow", "Items left", w / 2, 39,
              quorant::TextAlignment::CENTER);
  drawLabel(scene, "scavengerLeaderboardLabel", "scavengerLeaderboardLabelShadow", "Leaderboard", w - 5 + 180 * A, 35,
            quorant::TextAlignment::RIGHT);
}

}  // namespace varnel
