#include "entities/Entity_Balloon.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "blockdata/BlockData.hpp"
#include "blockdata/Colors.hpp"
#include "contract/GameShared.hpp"
#include "entities/BalloonRecord.hpp"
#include "entities/mobs/Entity_Mob_Player.hpp"
#include "items/ItemView.hpp"
#include "particles/ParticleOptionsView.hpp"
#include "quorant/Geom.hpp"
#include "quorant/ImageVector.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Point.hpp"
#include "quorant/Random.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Text.hpp"
#include "quorant/Vector3.hpp"
#include "render/WorldView.hpp"
#include "renderers/Textures.hpp"
#include "world/FrameRate.hpp"
#include "world/MobRecord.hpp"
#include "world/RecordFields.hpp"
#include "world/UniqueKey.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;
using B = BalloonRecord;

QUORANT_REGISTER_CLASS(Entity_Balloon, "entities.Entity_Balloon");

namespace entity_balloon_detail {

// A tied balloon stays within this many blocks of its string's end; beyond the second the string
// snaps.
constexpr double STRING_LENGTH = 4;
constexpr double SNAPS_AT = 8;
// The hand that holds a balloon: this far behind the player's middle, this far over the feet.
constexpr double HAND_BACK = 8.0 / 30;
constexpr double HAND_UP = 26.0 / 30;
// A free string trails this far below its balloon.
constexpr double TRAIL = 3.5;
// The balloon's box against the blocks: 1/3 block out to each side, 7/30 along them.
constexpr double REACH = 1.0 / 3;
constexpr double SIDE = 7.0 / 30;
// The quads: four tentacles and the ghast's body, or the colour balloon in the first.
constexpr int32_t QUADS = 5;
constexpr int32_t TENTACLES = 4;
constexpr int32_t FREE_FLIGHT_SECONDS = 30;
// The balloon's pictures: the colour balloon (the texture itself), the ghast's arm and body; looked
// up once per change of the atlas, not for every balloon every frame.
constexpr std::string_view PICTURES[] = {"", "ghast_arm", "ghast"};
enum Picture : size_t { COLOUR_BALLOON, GHAST_ARM, GHAST_BODY };
const quorant::Rectangle& picture(Picture p) {
  static const Textures::StateClips clips("entity_balloon", PICTURES);
  return clips[p];
}
// The attachment's fields, read every frame.
constexpr uint32_t ATTACHED_TYPE_HASH = quorant::textKeyHash(B::ATTACHED_TYPE);
constexpr uint32_t ATTACHED_ID_HASH = quorant::textKeyHash(B::ATTACHED_ID);

// The hand slot of a hand balloon's inventory record: the checked whole reading.
int32_t slotOf(const Dyn& inventory) { return RecordFields::integer(inventory.get(B::INVENTORY_SLOT)); }

}  // namespace entity_balloon_detail

Entity_Balloon::Entity_Balloon() : Entity_Base(classInfo()) {}

void Entity_Balloon::init() {
  color.reset();
  if (get_type().isNull() || ItemView::text(get_type()) != B::GHAST) {
    const Dyn entry = colourEntry();
    color = quorant::Color().fromRGB(RecordFields::number(entry.get(Colors::KEY_R)),
                                     RecordFields::number(entry.get(Colors::KEY_G)),
                                     RecordFields::number(entry.get(Colors::KEY_B)), 1);
  }
}

Dyn Entity_Balloon::colourEntry() const {
  const Dyn type = get_type();
  const Dyn entry = type.isNull() ? Dyn() : Colors::colors.get(type.asString());
  return entry.isKeyed() ? entry : Colors::colors.get(B::WHITE);
}

void Entity_Balloon::run() {
  using namespace entity_balloon_detail;
  if (!game || !world) return;
  // The maps may hold the last reference to this view: it stays alive until the end.
  quorant::Ref<Entity_Balloon> self(this);
  World& w = *world;

  // A saved speed that is no number would stall the move: it counts as 0, stored so.
  if (!std::isfinite(get_speedX())) set_speedX(0);
  if (!std::isfinite(get_speedY())) set_speedY(0);

  // 1. A hand balloon belongs to its slot's balloon item.
  if (!get_inventory().isNull() && !stillInHand()) return;
  // 2 and 3. Tied, the string's end follows what holds it and pulls the balloon back.
  double px = 0, py = 0;
  if (get_attached().isKeyed()) {
    if (!tie(px, py)) return;
  } else {
    // 4. Free, the string trails below and sways.
    const double fps = std::trunc(FrameRate::get());
    const double sway = 4 * std::sin(w.tick / (fps * 10 / 25) + get_x() / 3) / 30;
    set_stringX(get_stringX() + ((get_x() - get_stringX()) + sway) / 20);
    set_stringY(get_stringY() + (get_y() + TRAIL - get_stringY()) / 5);
  }
  // 5. The air damps it and lifts it.
  set_speedX(get_speedX() * FrameRate::migrateDampening(0.9));
  set_speedY(get_speedY() * FrameRate::migrateDampening(0.9));
  set_speedY(get_speedY() - FrameRate::migrateAcc(0.4, 0.9));
  // 6. The string's angle, a frame ahead.
  set_rotation(std::atan2((get_y() + get_speedY() / 30) - (get_stringY() + 2.0 / 3),
                          (get_x() + get_speedX() / 30) - get_stringX()));
  // 7 and 8. The move; open sky counts towards the pop.
  if (move(px, py)) set_flightTimer(Dyn(RecordFields::integer(get_flightTimer()) + 1));
  // 9. A hand balloon's item wears as its life goes.
  const Dyn inventory = get_inventory();
  if (inventory.isKeyed()) {
    const double fullLife = RecordFields::number(BlockData::get("bl", BlockProp::LIFE));
    w.setInventoryItemDamage(slotOf(inventory), quorant::Mathz::truncateToInt(std::floor(fullLife - get_life())));
  }
  // 10 and 11. Alive and not flown too long: drawn; else it pops.
  const double longest = std::trunc(FrameRate::get()) * FREE_FLIGHT_SECONDS;
  if (get_life() > 0 && RecordFields::integer(get_flightTimer()) <= longest) {
    render();
    return;
  }
  pop();
}

bool Entity_Balloon::stillInHand() {
  using namespace entity_balloon_detail;
  World& w = *world;
  const Dyn inventory = get_inventory();
  const int32_t slot = inventory.isKeyed() ? slotOf(inventory) : -1;
  const double fullLife = RecordFields::number(BlockData::get("bl", BlockProp::LIFE));
  // The colour the selected balloon item says: its extras' "type", else white.
  const Dyn extras = w.get_selectedInventoryItemExtra();
  const Dyn wanted = extras.isKeyed() && extras.has(ItemExtra::TYPE) ? extras.get(ItemExtra::TYPE) : Dyn(B::WHITE);
  const Dyn type = get_type();
  const bool sameType = type.isNull() || wanted.isNull() ? type.isNull() && wanted.isNull()
                                                         : ItemView::text(type) == ItemView::text(wanted);
  if (slot == w.selectedInventoryItem && w.get_selectedInventoryItemType() == "bl" &&
      !(get_life() > fullLife - w.getInventoryItemDamage(slot)) && sameType)
    return true;
  // Gone without a pop: a slot switch, a changed or worn item.
  remove();
  return false;
}

bool Entity_Balloon::tie(double& px, double& py) {
  using namespace entity_balloon_detail;
  World& w = *world;
  const Dyn attached = get_attached();
  // Read once each: the tie is followed every frame.
  const std::string player = w.player ? w.player->id : std::string(Entity_Mob_Player::PLAYER_ID);
  const std::string kind = ItemView::text(attached.get(B::ATTACHED_TYPE, ATTACHED_TYPE_HASH));
  const std::string attachedId = ItemView::text(attached.get(B::ATTACHED_ID, ATTACHED_ID_HASH));
  if (attachedId == player) {
    set_stringX(w.worldX - game->playerControls().facing * HAND_BACK);
    set_stringY(w.worldY - HAND_UP);
  } else if (kind == B::ATTACHED_TO_MOB) {
    const MobRecord mob(tiedMob(attachedId));
    if (!mob.exists()) {
      set_attached(Dyn());
    } else {
      const auto field = [&](TiedField f) { return keptField(mob.value(), tiedFields_, f, TIED_KEYS, TIED_HASHES); };
      const auto numberOr0 = [&](TiedField f) { return MobValue::number(field(f)).value_or(0); };
      // Tied at the mob's back: 10/30 behind it the way it faces, a frame ahead.
      const double d = RecordFields::number(field(T_DIRECTION)) > 0 ? 10 : -10;
      set_stringX(numberOr0(T_X) + (d + numberOr0(T_SPEED_X)) / 30);
      set_stringY(numberOr0(T_Y) + numberOr0(T_SPEED_Y) / 30 - 1);
    }
  } else if (kind == B::ATTACHED_TO_BLOCK) {
    const double bx = RecordFields::number(attached.get(B::ATTACHED_X));
    const double by = RecordFields::number(attached.get(B::ATTACHED_Y));
    const std::string& cell = w.getFG(bx, by);
    if (cell != "fnc" && cell != "nfnc") {
      // The fence was mined: the balloon flies free from the next frame.
      set_attached(Dyn());
    } else {
      set_stringX((quorant::Mathz::truncateToInt(bx * 30) + 15) / 30.0);
      set_stringY(-by - 1);
    }
  }
  set_flightTimer(Dyn(0));
  const double dx = get_x() - get_stringX(), dy = get_y() - get_stringY();
  const double a = std::atan2(dy, dx);
  const double dist = std::sqrt(dx * dx + dy * dy);
  if (dist > STRING_LENGTH) {
    // Back towards the string's reach: half the excess this frame, and speed that way.
    const double tx = get_stringX() + STRING_LENGTH * std::cos(a) - get_x();
    const double ty = get_stringY() + STRING_LENGTH * std::sin(a) - get_y();
    set_speedX(get_speedX() + FrameRate::migrateAcc(2 * tx, 0.9));
    set_speedY(get_speedY() + FrameRate::migrateAcc(2 * ty, 0.9));
    px += 15 * tx;
    py += 15 * ty;
  }
  if (dist > SNAPS_AT) {
    // The string snaps: a held balloon leaves the hotbar, and the record flies on free under a
    // new key (the next pass gives it a view).
    const Dyn inventory = get_inventory();
    if (inventory.isKeyed() && ItemView::text(inventory.get(B::INVENTORY_OF)) == player)
      w.setInventoryItem(slotOf(inventory), ItemView::emptyItem());
    set_attached(Dyn());
    set_inventory(Dyn());
    w.balloons.set(uniqueRecordKey(w.balloons, "balloon"), data);
    remove();
    return false;
  }
  return true;
}

const std::array<std::string_view, Entity_Balloon::T_COUNT> Entity_Balloon::TIED_KEYS{
    MobRecord::X.key, MobRecord::Y.key, MobRecord::SPEED_X.key, MobRecord::SPEED_Y.key, MobRecord::DIRECTION.key};
const std::array<uint32_t, Entity_Balloon::T_COUNT> Entity_Balloon::TIED_HASHES{
    MobRecord::X.hash, MobRecord::Y.hash, MobRecord::SPEED_X.hash, MobRecord::SPEED_Y.hash, MobRecord::DIRECTION.hash};

Dyn Entity_Balloon::tiedMob(const std::string& mobId) {
  if (mobId != tiedId_) {
    tiedId_ = mobId;
    tiedPlace_ = FieldPlaces<1>();
  }
  return keptValue(world->mobs, tiedPlace_, tiedId_, quorant::textKeyHash(tiedId_));
}

bool Entity_Balloon::move(double px, double py) {
  using namespace entity_balloon_detail;
  const double most = std::max(std::fabs(get_speedX() + px), std::fabs(get_speedY() + py)) / 5;
  // The pull can be huge too (a balloon carried far from a tie): the steps are capped.
  const int32_t n = most < MAX_SUB_STEPS ? static_cast<int32_t>(most) + 1 : MAX_SUB_STEPS;
  const double step = REACH;
  bool free = false;
  for (int32_t i = 0; i < n; ++i) {
    const double x = get_x(), y = get_y();
    if (game->collision(x - REACH, y - SIDE, 0, 2 * SIDE, step)) {
      if (get_speedX() < 0) set_speedX(0);
      if (px < 0) px = 0;
    }
    if (game->collision(x + REACH, y - SIDE, 0, 2 * SIDE, step)) {
      if (get_speedX() > 0) set_speedX(0);
      if (px > 0) px = 0;
    }
    if (game->collision(x - SIDE, y - REACH, 2 * SIDE, 0, step)) {
      // Pressed against a ceiling the balloon is held, not flying.
      set_flightTimer(Dyn(0));
      if (get_speedY() < 0) set_speedY(0);
      if (py < 0) py = 0;
    } else {
      free = true;
    }
    if (game->collision(x - SIDE, y + REACH, 2 * SIDE, 0, step)) {
      if (get_speedY() > 0) set_speedY(0);
      if (py > 0) py = 0;
    }
    set_x(get_x() + get_speedX() / n / 30);
    set_y(get_y() + get_speedY() / n / 30);
    set_x(get_x() + px / n / 30);
    set_y(get_y() + py / n / 30);
  }
  return free;
}

void Entity_Balloon::pop() {
  using namespace entity_balloon_detail;
  World& w = *world;
  const int32_t k = static_cast<int32_t>(quorant::Random::uniform() * 4 + 1);
  game->requestSound(quorant::cat("balloon", k), get_x() - w.worldX, get_y() - w.worldY);
  const Dyn inventory = get_inventory();
  if (inventory.isKeyed()) w.setInventoryItem(slotOf(inventory), ItemView::emptyItem());
  const Dyn entry = colourEntry();
  const Dyn rgb = Dyn::array({Dyn(RecordFields::number(entry.get(Colors::KEY_R))),
                              Dyn(RecordFields::number(entry.get(Colors::KEY_G))),
                              Dyn(RecordFields::number(entry.get(Colors::KEY_B)))});
  game->addParticles("mining", 0, 5, {get_x() - REACH, 2 * REACH}, {get_y() - REACH, 2 * REACH}, false,
                     Dyn::record({{ParticleOptionsView::COLOR, rgb}}));
  remove();
}

const std::vector<int32_t>& Entity_Balloon::render(int32_t) {
  using namespace entity_balloon_detail;
  const std::vector<int32_t>& quads = Entity_Base::render(QUADS);
  if (!entity || quads.size() < QUADS || !game || !world) return quads;
  const double zoom = game->zoom;
  const double x = get_x(), y = get_y(), turn = get_rotation() + std::numbers::pi / 2;
  const double width = game->scene ? game->scene->get_width() : 0;
  const double height = game->scene ? game->scene->get_height() : 0;
  entityMatrix.reset();
  entityMatrix.translate(std::floor(-game->camera.x * zoom) / zoom, std::floor(-game->camera.y * zoom) / zoom);
  entityMatrix.translate(std::floor(x * zoom) / zoom, std::floor(y * zoom) / zoom);
  entityMatrix.scale(zoom, zoom, zoom);
  entityMatrix.translate(width / 2, height / 2);

  static std::vector<double> corners(18);
  const auto write = [&](int32_t quad, const quorant::Rectangle& clip,
                         const quorant::QuadPoolEntity::AttribValues* attributes = nullptr) {
    quorant::Geom::quadMatrixHelper(quorant::Rectangle(0, 0, clip.get_width() / 30, clip.get_height() / 30),
                                    balloonMatrix, corners);
    entity->updateQuad(quads[static_cast<size_t>(quad)], std::nullopt, quorant::Point(clip.x, clip.y),
                       quorant::Point(clip.get_width(), clip.get_height()), std::nullopt, &corners, nullptr,
                       attributes);
  };
  const quorant::Vector3 axis(0, 0, -1);
  if (!color) {
    // The ghast: its tentacles hang from the turning body, each swinging by up to 10 degrees.
    const double fps = std::trunc(FrameRate::get());
    const quorant::Rectangle arm = picture(GHAST_ARM);
    for (int32_t i = 0; i < TENTACLES; ++i) {
      const double swing = 10 * std::numbers::pi / 180 * std::sin((i + 1) + world->tick / (fps * 15 / 25));
      balloonMatrix.reset();
      balloonMatrix.translate(-1.0 / 30, -1.0 / 30);
      balloonMatrix.scale(2.88, 2.88);
      balloonMatrix.rotate(swing - turn, quorant::Vector3(axis));
      balloonMatrix.translate((9.683333333333334 * i - 10.25) / 30, 0.6166666666666667);
      balloonMatrix.rotate(turn, quorant::Vector3(axis));
      balloonMatrix.translate(x, y);
      write(i, arm);
    }
    const quorant::Rectangle body = picture(GHAST_BODY);
    balloonMatrix.reset();
    balloonMatrix.scale(2.687225, 2.687225);
    balloonMatrix.translate(-0.575, -0.6266666666666667);
    balloonMatrix.rotate(turn, quorant::Vector3(axis));
    balloonMatrix.translate(x, y);
    write(TENTACLES, body);
  } else {
    static quorant::QuadPoolEntity::AttribValues tint{{"color", std::vector<double>(24, 1.0)}};
    std::vector<double>& rgba = tint.begin()->second;
    for (size_t v = 0; v < 6; ++v) {
      rgba[v * 4] = color->get_r() / 255.0;
      rgba[v * 4 + 1] = color->get_g() / 255.0;
      rgba[v * 4 + 2] = color->get_b() / 255.0;
      rgba[v * 4 + 3] = 1;
    }
    const quorant::Rectangle clip = picture(COLOUR_BALLOON);
    balloonMatrix.reset();
    balloonMatrix.scale(2.4, 2.4);
    balloonMatrix.translate(-0.56, -0.72);
    balloonMatrix.rotate(turn, quorant::Vector3(axis));
    balloonMatrix.translate(x, y);
    write(0, clip, &tint);
  }

  // The string: a curve from the balloon to its end, sagging towards the end.
  quorant::ImageVector* vector = game->worldView.vectorRenderer.get();
  if (!vector) return quads;
  const double sx = get_stringX() - x, sy = get_stringY() - y;
  const quorant::Vector3 p0 = entityMatrix.apply(quorant::Vector3(0, 0, 0));
  const quorant::Vector3 p1 = entityMatrix.apply(quorant::Vector3(sx / 2, 0.75 * sy, 0));
  const quorant::Vector3 p2 = entityMatrix.apply(quorant::Vector3(sx, sy, 0));
  vector->beginPath();
  vector->lineStyle(2 * zoom / 30, quorant::Color::white);
  vector->moveTo(p0.x, p0.y);
  vector->curveTo(p1.x, p1.y, p2.x, p2.y);
  vector->stroke();
  vector->endPath();
  return quads;
}

double Entity_Balloon::get_x() const { return fields_.number(data, F_X); }
double Entity_Balloon::get_y() const { return fields_.number(data, F_Y); }
double Entity_Balloon::set_x(double v) { return fields_.setNumber(data, F_X, v); }
double Entity_Balloon::set_y(double v) { return fields_.setNumber(data, F_Y, v); }
double Entity_Balloon::get_stringX() const { return fields_.number(data, F_STRING_X); }
double Entity_Balloon::set_stringX(double v) { return fields_.setNumber(data, F_STRING_X, v); }
double Entity_Balloon::get_stringY() const { return fields_.number(data, F_STRING_Y); }
double Entity_Balloon::set_stringY(double v) { return fields_.setNumber(data, F_STRING_Y, v); }
double Entity_Balloon::get_speedX() const { return fields_.number(data, F_SPEED_X); }
double Entity_Balloon::set_speedX(double v) { return fields_.setNumber(data, F_SPEED_X, v); }
double Entity_Balloon::get_speedY() const { return fields_.number(data, F_SPEED_Y); }
double Entity_Balloon::set_speedY(double v) { return fields_.setNumber(data, F_SPEED_Y, v); }
Dyn Entity_Balloon::get_flightTimer() const { return fields_.get(data, F_FLIGHT_TIMER); }
Dyn Entity_Balloon::set_flightTimer(Dyn v) {
  fields_.set(data, F_FLIGHT_TIMER, v);
  return v;
}
double Entity_Balloon::get_rotation() const { return fields_.number(data, F_ROTATION); }
double Entity_Balloon::set_rotation(double v) { return fields_.setNumber(data, F_ROTATION, v); }
Dyn Entity_Balloon::get_attached() const { return RecordFields::map(fields_.get(data, F_ATTACHED)); }
Dyn Entity_Balloon::set_attached(Dyn v) {
  Dyn kept = RecordFields::map(v);
  fields_.set(data, F_ATTACHED, kept);
  return kept;
}
Dyn Entity_Balloon::get_inventory() const { return RecordFields::map(fields_.get(data, F_INVENTORY)); }
Dyn Entity_Balloon::set_inventory(Dyn v) {
  Dyn kept = RecordFields::map(v);
  fields_.set(data, F_INVENTORY, kept);
  return kept;
}
int32_t Entity_Balloon::get_life() const { return fields_.integer(data, F_LIFE); }
Dyn Entity_Balloon::get_type() const { return RecordFields::text(fields_.get(data, F_TYPE)); }

}  // namespace varnel
