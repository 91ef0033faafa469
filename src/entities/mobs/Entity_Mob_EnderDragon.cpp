/*
 * Animates the dragon as a chain of clips, the head and fourteen links, with cuts of the mob sheet
 * hung on them. steer turns the head towards the flight and lets each link ease after the one
 * ahead; chainOnClip then carries a cut through its fixed transform, its keyframe if it has one,
 * and its clip's pose. Drawing and point lookups share that chain, so a point follows the links as
 * last steered. In a tick followFlight comes before render: it steers and sets steeredByFlight_,
 * which tells render not to steer again.
 */
#include "entities/mobs/Entity_Mob_EnderDragon.hpp"

#include <cmath>
#include <numbers>

#include "contract/GameShared.hpp"
#include "entities/mobs/MobDrawing.hpp"
#include "quorant/StaticReset.hpp"
#include "quorant/Vector3.hpp"
#include "world/MobRecord.hpp"

namespace varnel {

namespace entity_mob_ender_dragon_detail {

using Clip = EnderDragonMovie::Clip;
using D = Entity_Mob_EnderDragon;

constexpr double PI = std::numbers::pi;
constexpr double PIXEL = 1.0 / 30;
// Every part is drawn at this many times its sheet size (the jaw takes it from its keyframes).
constexpr double RIG_SCALE = 4.412704;
constexpr double WING_SQUASH = 0.695694;
constexpr double HEAD_TURN = 10;     // degrees a frame
constexpr double LINK_EASING = 0.1;  // a quarter of the gap a frame
constexpr double LINK = 25.0 / 30;
constexpr double FIRST_TAIL_LINK = 190.0 / 30;  // from the body to the first tail link
constexpr double FLIP_LIMIT = 90;

// One step of a fixed transform, in the order it acts on a point: S(s), S(sx, sy), R(degrees),
// T(px, py) in sheet pixels, H(k) a shear along x.
struct Op {
  // A row may list fewer than four steps: the slots left over stay NONE and change nothing.
  enum Kind : uint8_t { NONE, S, SXY, R, T, H } kind = NONE;
  double a = 0, b = 0;
};
constexpr Op S(double s) { return {Op::S, s, 0}; }
constexpr Op SXY(double x, double y) { return {Op::SXY, x, y}; }
constexpr Op R(double degrees) { return {Op::R, degrees, 0}; }
constexpr Op T(double px, double py) { return {Op::T, px, py}; }
constexpr Op H(double k) { return {Op::H, k, 0}; }
using Ops = std::array<Op, 4>;

// Each step acts after those before it, so a move listed before a scale is scaled too: the head's
// T(-6.5, -5.5) followed by S(4.412704) shifts it by about (-28.7, -24.3) sheet pixels, while the
// calf's T, coming after its S and R, counts in plain unscaled pixels.
quorant::Matrix4 build(const Ops& ops) {
  quorant::Matrix4 m;
  for (const Op& op : ops) {
    switch (op.kind) {
      case Op::NONE:
        break;
      case Op::S:
        m.scale2D(op.a);
        break;
      case Op::SXY:
        m.scale(op.a, op.b);
        break;
      case Op::R:
        m.rotate2D(op.a * PI / 180);
        break;
      case Op::T:
        m.translate(op.a * PIXEL, op.b * PIXEL);
        break;
      case Op::H:
        m.shear2D(op.a, 0);
        break;
    }
  }
  return m;
}

// A row's index serves as the Part value, the index into pieces and the quad number at once, so
// moving a row changes the drawing order and must go together with the Part enum.
struct PartRow {
  std::string_view name;
  Clip clip;
  bool animated;
  int x, y, w, h;  // the cut of the mob sheet
  Ops transform;
};

// In drawing order.
constexpr PartRow PART_ROWS[] = {
    {"jaw", Clip::H, true, 152, 181, 12, 3, {}},
    {"head", Clip::H, false, 129, 181, 23, 15, {T(-6.5, -5.5), S(RIG_SCALE)}},
    {"tail1", Clip::T5, false, 129, 165, 6, 6, {S(RIG_SCALE)}},
    {"tail2", Clip::T6, false, 129, 165, 6, 6, {S(RIG_SCALE)}},
    {"body", Clip::T4, false, 144, 144, 43, 14, {T(18.5, 3.5), S(RIG_SCALE)}},
    {"neck1", Clip::T1, false, 129, 165, 6, 6, {S(RIG_SCALE)}},
    {"tail3", Clip::T7, false, 129, 171, 6, 5, {S(RIG_SCALE)}},
    {"nose", Clip::H, false, 137, 190, 8, 4, {T(-14, -2), S(RIG_SCALE)}},
    {"neck2", Clip::T2, false, 129, 165, 6, 6, {S(RIG_SCALE)}},
    {"tail4", Clip::T8, false, 129, 171, 6, 5, {S(RIG_SCALE)}},
    {"neck3", Clip::T3, false, 129, 165, 6, 6, {S(RIG_SCALE)}},
    {"tail5", Clip::T9, false, 129, 171, 6, 5, {S(RIG_SCALE)}},
    {"wing1", Clip::T4, true, 144, 158, 45, 22, {S(RIG_SCALE), SXY(1, WING_SQUASH)}},
    {"tail6", Clip::T10, false, 129, 171, 6, 5, {S(RIG_SCALE)}},
    {"wing2", Clip::T4, true, 189, 144, 47, 37, {S(RIG_SCALE), SXY(1, WING_SQUASH)}},
    {"tail7", Clip::T11, false, 129, 176, 6, 4, {S(RIG_SCALE)}},
    {"tail8", Clip::T12, false, 129, 176, 6, 4, {S(RIG_SCALE)}},
    {"calf", Clip::T4, false, 136, 155, 8, 14, {S(RIG_SCALE), R(90), T(202.8, 57.4)}},
    {"tail9", Clip::T13, false, 129, 176, 6, 4, {S(RIG_SCALE)}},
    {"arm", Clip::T4, false, 129, 144, 5, 12, {S(RIG_SCALE), R(60), T(21.5, 47.3)}},
    {"leg", Clip::T4, false, 134, 144, 10, 11, {S(RIG_SCALE), R(45), T(168.6, 41.9)}},
    {"foot", Clip::T4, false, 141, 169, 3, 12, {S(RIG_SCALE), R(15), T(230.1, 68)}},
    {"tail10", Clip::T14, false, 129, 176, 6, 4, {S(RIG_SCALE)}},
    {"hand", Clip::T4, false, 131, 156, 3, 9, {S(RIG_SCALE), R(15), T(46.1, 69.8)}},
};
// Checks the number of rows only; that their order agrees with the Part enum is left to whoever
// edits the table.
static_assert(std::size(PART_ROWS) == D::PART_COUNT);

// The jaw turns about its corner (6, -1.5) pixels from its centre, placed at (-5, -1) pixels; a
// positive angle lowers its far end. Keyframe 0 is the shut jaw.
constexpr double JAW_ANGLES[] = {0, 23.1, 35.5, 20.5, 13.4, 6.2};
// Indexed by half the clip's frame, so each entry lasts two frames. Frames 6 to 17 all fall on
// keyframe 2, the jaw held open at 35.5 degrees.
constexpr int32_t JAW_STEPS[] = {0, 0, 1, 2, 2, 2, 2, 2, 2, 3, 4, 5};
static_assert(std::size(JAW_ANGLES) == 6 && std::size(JAW_STEPS) == 12);

// A wing keyframe: H(k), S(1, sy), T(tx, ty), then the common move; `vanishes` draws it as a
// point (S(0, 0)) for the step where the wing turns through its edge.
struct WingKey {
  double k, sy, tx, ty;
  bool vanishes = false;
};
constexpr double WING_X = 47.4, WING_Y = -2.6;
constexpr WingKey WING1_KEYS[] = {
    {0.9277471957, -0.247471171007, 16.6, 9.4},
    {1.08286896857, -0.105052142379, 16.6, 2.2},
    {1.3756611422475, 0.109963362297, 26.8, -4.9},
    {1.1977635985466668, 0.35648383385, -1.8, -17.2},
    {0.8411239989466667, 0.492570189761, 2.9, -17.2},
    {0.6087503201953334, 0.629163950213, 12.8, -19.5},
    {0.651891798738, 0.763999469558, 13.2, -27.0},
    {0.436889257541, 0.890704573134, 12.3, -30.3},
    {0.256756360368, 1.00054640545, 22.6, -27.6},
    {0.441052551858, 0.949728135228, 11.4, -30.3},
    {0.656877222401, 0.87341869263, 4.3, -29.4},
    {0.929257344636, 0.769902586626, 4.8, -26.1},
    {1.29852646588, 0.645533583408, 4.8, -20.9},
    {1.24855571758, 0.501627653499, -6.5, -14.8},
    {1.46874035016, 0.345791090982, -10.7, -11.6},
    {1.3709501666119999, 0.155904697081, -5.1, -3.1},
    {0, 0, 0, 0, true},
    {1.195152872886, -0.180562080812, 10.0, 9.1},
    {1.45210543884, -0.358124969903, -13.5, 10.5},
    {1.2278472573533332, -0.528214747607, -7.9, 15.2},
    {1.28455656218, -0.68431371291, 2.4, 21.3},
    {0.919547137907, -0.826637028835, 2.9, 26.9},
    {0.945652991022, -0.789786667345, 3.9, 27.4},
    {0.979272350726, -0.751625258974, 3.4, 25.5},
    {1.00349676506, -0.718577258951, 4.3, 24.6},
    {1.03905937655, -0.683234796704, 5.2, 23.9},
    {1.00341399846, -0.448800546436, 6.7, 15.2},
};
constexpr WingKey WING2_KEYS[] = {
    {0.602376973955, -0.295701940533, -43.0, 34.2},    {0.884725264556, -0.283854218179, -44.9, 21.8},
    {1.0020369678333334, -0.233264638304, -62.6, 2.6}, {1.2546435603750001, -0.0486450428936, -77.4, -27.5},
    {1.1966825030925, 0.162369865162, -91.0, -43.5},   {1.2644458462933332, 0.39782780421, -81.1, -62.2},
    {0.88784154585, 0.631141588381, -62.8, -85.7},     {0.229030574197, 0.839269388199, -24.5, -104.0},
    {0.121013296765, 0.822003079118, -1.0, -107.8},    {0.227194425799, 0.805473366656, -23.0, -105.0},
    {0.34432761329, 0.779107306294, -47.3, -97.9},     {0.468434229634, 0.745283121586, -58.1, -88.5},
    {0.603238566747, 0.703851543541, -68.9, -78.2},    {0.761795854734, 0.652288254301, -91.9, -65.1},
    {0.945652991022, 0.595791230196, -107.4, -56.6},   {1.3318749515, 0.47913533981, -103.6, -34.6},
    {0.977085673085, 0.354413937828, -68.9, -15.8},    {1.58579740118, 0.237858287408, -84.4, 2.1},
    {1.46003560638, 0.100022376884, -107.9, 15.2},     {1.59102579769, -0.0224901034999, -101.8, 33.5},
    {0.983031406214, -0.13856071442, -91.4, 51.3},     {0.85495578948, -0.245194580569, -90.5, 68.7},
    {0.71940571911, -0.3549838391, -78.8, 73.9},       {0.881618592363, -0.427563309689, -71.1, 74.4},
    {0.527240188753, -0.458212945161, -60.3, 74.4},    {0.254181316126, -0.452706609563, -41.3, 70.9},
    {0.487732588566, -0.361315206612, -56.0, 48.8},
};
// Both wings read their keyframes through the one WING_STEPS table, so the two lists must stay
// equally long. The range check on the steps names WING1_KEYS only and holds for WING2_KEYS
// through this line.
static_assert(std::size(WING1_KEYS) == 27 && std::size(WING2_KEYS) == 27);
// One wing beat, both wings alike: it lingers up (6 to 10) and down (22 to 25).
constexpr int32_t WING_STEPS[] = {0,  1,  2,  3,  4,  5,  6,  6,  7,  7,  7,  8,  8,  8,  8,  9,  9,  10, 10, 11,
                                  12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 22, 23, 23, 24, 24, 25, 25, 25, 26};
static_assert(std::size(WING_STEPS) == 40);

// Run at compile time: a step that points past the keyframes stops the build, which lets
// keyframe() index with a step's value without testing it.
template <size_t N>
constexpr bool stepsWithin(const int32_t (&steps)[N], size_t keyframes) {
  for (int32_t s : steps)
    if (s < 0 || static_cast<size_t>(s) >= keyframes) return false;
  return true;
}
static_assert(stepsWithin(JAW_STEPS, std::size(JAW_ANGLES)) && stepsWithin(WING_STEPS, std::size(WING1_KEYS)));

// The shut jaw needs no turn, so its two moves fold into one: (-6, 1.5) and (-5, -1) add up to
// (-11, 0.5). The scale stands here because the jaw's row has no transform of its own.
std::vector<quorant::Matrix4> jawKeyframes() {
  std::vector<quorant::Matrix4> keys;
  for (double a : JAW_ANGLES)
    keys.push_back(a == 0 ? build({T(-11, 0.5), S(RIG_SCALE)}) : build({T(-6, 1.5), R(a), T(-5, -1), S(RIG_SCALE)}));
  return keys;
}

// The moves come after the squash and the shear, so neither distorts them. A vanishing key
// collapses the wing to a point; in WING1_KEYS that is keyframe 16, between heights of 0.156 and
// -0.181, shown on frames 48 and 49.
template <size_t N>
std::vector<quorant::Matrix4> wingKeyframes(const WingKey (&table)[N]) {
  std::vector<quorant::Matrix4> keys;
  for (const WingKey& k : table)
    keys.push_back(k.vanishes ? build({SXY(0, 0)}) : build({H(k.k), SXY(1, k.sy), T(k.tx, k.ty), T(WING_X, WING_Y)}));
  return keys;
}

// Multiplies each row's steps out once, so that a drawing or a point lookup applies one finished
// matrix per part.
std::array<EnderDragonPart, D::PART_COUNT> buildPieces() {
  std::array<EnderDragonPart, D::PART_COUNT> parts;
  for (size_t i = 0; i < D::PART_COUNT; ++i) {
    const PartRow& row = PART_ROWS[i];
    parts[i] = {row.name, row.animated, row.clip, quorant::Rectangle(row.x, row.y, row.w, row.h), build(row.transform)};
  }
  return parts;
}

// A link drawn upside down past the flip limits, so that a turned dragon stays upright.
void flipPast90(EnderDragonClip& c) {
  // Set from the absolute value, so calling it again at the same angle doesn't flip the link back.
  // Exactly 90 or -90 still counts as upright; 120 is flipped.
  c.scaleY = (c.rotation < -FLIP_LIMIT || c.rotation > FLIP_LIMIT) ? -std::fabs(c.scaleY) : std::fabs(c.scaleY);
}

// One run of a clip's keyframe animation: a frame further while it plays, back to rest at 0 after
// its last frame.
void stepAnimation(EnderDragonClip& c, int32_t lastFrame) {
  // A resting clip keeps its frame. With a last frame of 3, a run from 0 goes 1, 2, 3 and then
  // back to 0 with playing cleared, so it takes one call more than the last frame's number.
  if (!c.playing) return;
  if (++c.frame > lastFrame) {
    c.frame = 0;
    c.playing = false;
  }
}

}  // namespace entity_mob_ender_dragon_detail

const std::array<EnderDragonPart, Entity_Mob_EnderDragon::PART_COUNT> Entity_Mob_EnderDragon::pieces =
    entity_mob_ender_dragon_detail::buildPieces();
// Indexed by Animated, in the same order as anims below. The wings share one step table and both
// read the frame of clip T4, which keeps their beats together.
const std::array<std::span<const int32_t>, Entity_Mob_EnderDragon::ANIMATED_COUNT> Entity_Mob_EnderDragon::animFrames{
    std::span<const int32_t>(entity_mob_ender_dragon_detail::JAW_STEPS),
    std::span<const int32_t>(entity_mob_ender_dragon_detail::WING_STEPS),
    std::span<const int32_t>(entity_mob_ender_dragon_detail::WING_STEPS)};
const std::array<std::vector<quorant::Matrix4>, Entity_Mob_EnderDragon::ANIMATED_COUNT> Entity_Mob_EnderDragon::anims{
    entity_mob_ender_dragon_detail::jawKeyframes(),
    entity_mob_ender_dragon_detail::wingKeyframes(entity_mob_ender_dragon_detail::WING1_KEYS),
    entity_mob_ender_dragon_detail::wingKeyframes(entity_mob_ender_dragon_detail::WING2_KEYS)};

// The pointer leads into this movie's own clips and is good only as long as the movie is; an
// unknown name gives null.
EnderDragonClip* EnderDragonMovie::find(std::string_view name) {
  for (size_t i = 0; i < CLIP_COUNT; ++i)
    if (NAMES[i] == name) return &clips[i];
  return nullptr;
}

// The cast only borrows the other find, which changes nothing itself, and the result is const
// again on return.
const EnderDragonClip* EnderDragonMovie::find(std::string_view name) const {
  return const_cast<EnderDragonMovie*>(this)->find(name);
}

QUORANT_REGISTER_CLASS(Entity_Mob_EnderDragon, "entities.Entity_Mob_EnderDragon");

#if VARNEL_TEST_HOOKS
// When set, it is asked first for any point looked up by name; an empty answer falls back to the
// real one.
std::function<std::optional<quorant::Point>(const Entity_Mob_EnderDragon&, std::string_view, double, double)>
    Entity_Mob_EnderDragon::pointsForTests;
VARNEL_RESET_STATICS([] { Entity_Mob_EnderDragon::pointsForTests = nullptr; });
#endif

Entity_Mob_EnderDragon::Entity_Mob_EnderDragon() : Entity_Mob(classInfo()) {}

std::optional<Entity_Mob_EnderDragon::Part> Entity_Mob_EnderDragon::partNamed(std::string_view name) {
  for (size_t i = 0; i < PART_COUNT; ++i)
    if (pieces[i].name == name) return static_cast<Part>(i);
  return std::nullopt;
}

// Names the same three parts that the rows mark as animated. render goes by this switch and not by
// the mark, so a newly animated part needs both.
std::optional<Entity_Mob_EnderDragon::Animated> Entity_Mob_EnderDragon::animationOf(Part part) {
  switch (part) {
    case JAW:
      return JAW_ANIMATION;
    case WING1:
      return WING1_ANIMATION;
    case WING2:
      return WING2_ANIMATION;
    default:
      return std::nullopt;
  }
}

const quorant::Matrix4& Entity_Mob_EnderDragon::keyframe(Animated animation, int32_t frame) {
  const std::span<const int32_t> steps = animFrames[animation];
  // Each step lasts two frames: jaw frame 9 gives step 4, which holds keyframe 2. A step outside
  // the table, such as 40 for a wing at frame 80 or -1 for frame -1, falls back to keyframe 0.
  const int64_t step = static_cast<int64_t>(std::floor(0.5 * frame));
  const int32_t index = step >= 0 && step < static_cast<int64_t>(steps.size()) ? steps[static_cast<size_t>(step)] : 0;
  return anims[animation][static_cast<size_t>(index)];
}

// Asked by name and not by Part, since only the lookup by name passes through the test hook.
quorant::Point Entity_Mob_EnderDragon::get_bodyCenter() const { return getPointOnPart("body", 0.5, 0.5); }
quorant::Point Entity_Mob_EnderDragon::get_headCenter() const { return getPointOnPart("head", 0.5, 0.5); }

void Entity_Mob_EnderDragon::chainOnClip(quorant::Matrix4& m, const EnderDragonPart& part,
                                         const quorant::Matrix4* key) const {
  using namespace entity_mob_ender_dragon_detail;
  const EnderDragonClip& c = mobMovie[part.movie];
  // Puts the cut's middle on the origin first, so the part's own steps scale and turn it about its
  // centre.
  m.reset().translate(-0.5 * part.clip.get_width() * PIXEL, -0.5 * part.clip.get_height() * PIXEL);
  m.multiply(part.thisTransform.values);
  if (key) m.multiply(key->values);
  // The flip held in scaleY comes before the turn, so it mirrors the part across the clip's own
  // axis at any angle. The move comes last, so the clip's x and y are neither turned nor scaled by
  // its own pose.
  m.scale(c.scaleX, c.scaleY).rotate2D(-c.rotation / 180 * PI).translate(c.x, c.y);
}

quorant::Point Entity_Mob_EnderDragon::getPointOnPart(std::string_view name, double fx, double fy) const {
#if VARNEL_TEST_HOOKS
  if (pointsForTests)
    if (std::optional<quorant::Point> p = pointsForTests(*this, name, fx, fy)) return *p;
#endif
  if (std::optional<Part> part = partNamed(name)) return getPointOnPart(*part, fx, fy);
  // A name that is no part's gives the dragon's own origin, carried through the closing transform
  // alone.
  quorant::Matrix4 m;
  MobDrawing::closeChain(*this, m, 1);
  return quorant::Point(m.getX(), m.getY());
}

quorant::Point Entity_Mob_EnderDragon::getPointOnPart(Part p, double fx, double fy) const {
  using namespace entity_mob_ender_dragon_detail;
  const EnderDragonPart& part = pieces[p];
  // The drawing's own chain without the keyframe, on a matrix of its own: asking for a point
  // never disturbs a drawing in progress.
  quorant::Matrix4 m;
  chainOnClip(m, part, nullptr);
  MobDrawing::closeChain(*this, m, 1);
  // fx and fy are fractions of the cut from its corner: (0.5, 0.5) is its middle. For the 43 by 14
  // body that is pixel (21.5, 7), which the centring brings to 0 and the row's T and S then take
  // to about (81.6, 15.4) pixels from its clip.
  quorant::Vector3 v(part.clip.get_width() * PIXEL * fx, part.clip.get_height() * PIXEL * fy, 0);
  m.apply(v);
  return quorant::Point(v.x, v.y);
}

void Entity_Mob_EnderDragon::steer() {
  using namespace entity_mob_ender_dragon_detail;
  const MobRecord mob(record());
  const double vx = mob.numberOr0(MobRecord::SPEED_X);
  const double vy = mob.numberOr0(MobRecord::SPEED_Y);
  EnderDragonClip& h = mobMovie.head();
  // Upright pointing left, flipped pointing right: the flip follows the flight at once, the turn
  // over the frames after.
  const double facing = vx < 0 ? 1 : -1;
  if (h.scaleY != facing * std::fabs(h.scaleY)) h.scaleY = facing * std::fabs(h.scaleY);
  // A hovering dragon (vx 0) has -vx = -0.0, a heading of 180: it turns to face right.
  h.rotateTo = std::atan2(vy, -vx) * 180 / PI;
  h.rotation = getRotD(h.rotateTo, h.rotation, HEAD_TURN);
  EnderDragonClip& first = mobMovie[Clip::T1];
  // Eases after the head's new angle, so the head has to be turned first. The first link gets only
  // an angle here; its place stays as it was and anchors the links behind it.
  first.rotation = getRotD(h.rotation, first.rotation, LINK_EASING);
  flipPast90(first);
  // Each link turns after the one ahead and hangs its length behind it along that one's own x.
  for (size_t i = Clip::T2; i <= Clip::T14; ++i) {
    // Taken in rising order, so the link ahead already has this step's angle and place. Going the
    // other way, each link would hang on where its neighbour stood a step ago and the chain would
    // come apart in turns.
    const EnderDragonClip& ahead = mobMovie.clips[i - 1];
    EnderDragonClip& c = mobMovie.clips[i];
    c.rotation = getRotD(ahead.rotation, c.rotation, LINK_EASING);
    flipPast90(c);
    // T5 carries the first tail part and hangs on T4, the clip of the body, so the gap has to span
    // the body.
    const double length = i == Clip::T5 ? FIRST_TAIL_LINK : LINK;
    // The sine and cosine of 90 minus the angle are the cosine and sine of the angle: behind a
    // link at 0 degrees the next lies its length further along x, behind one at 90 degrees its
    // length further along y.
    const double along = (90 - ahead.rotation) / 180 * PI;
    c.x = ahead.x + length * std::sin(along);
    c.y = ahead.y + length * std::cos(along);
  }
}

// Places the view and bends the chain ahead of the drawing, so points asked for in between already
// match this tick's flight. With no record it leaves the pose and the mark alone.
void Entity_Mob_EnderDragon::followFlight() {
  const MobRecord mob(record());
  if (!mob.exists()) return;
  placeAsRecorded(mob);
  steer();
  steeredByFlight_ = true;
}

const std::vector<int32_t>& Entity_Mob_EnderDragon::render(int32_t) {
  using namespace entity_mob_ender_dragon_detail;
  Entity_Mob::render(QUADS);
  // Once a tick: a drawing without a flight step before it (the dying dragon's) steers here.
  if (!steeredByFlight_) steer();
  // Cleared at each drawing, so one flight step excuses one drawing from steering; left set, a
  // dragon whose flight has ended would stop turning.
  steeredByFlight_ = false;
  // Stepped before the test for an entity, so jaw and wings keep time even when nothing can be
  // drawn. A run that starts at frame 0 is first drawn at frame 1.
  stepAnimation(mobMovie.head(), JAW_LAST_FRAME);
  stepAnimation(mobMovie.body(), WING_LAST_FRAME);
  if (!entity) return quadPositions;
  for (size_t k = 0; k < PART_COUNT; ++k) {
    const EnderDragonPart& part = pieces[k];
    const std::optional<Animated> animation = animationOf(static_cast<Part>(k));
    // The keyframes live as long as the program, so pointing at one is enough. Parts without an
    // animation pass null, and chainOnClip leaves that step out.
    const quorant::Matrix4* key = animation ? &keyframe(*animation, mobMovie[part.movie].frame) : nullptr;
    chainOnClip(entityMatrix, part, key);
    MobDrawing::closeChain(*this, entityMatrix, 1);
    MobDrawing::part(*this, k, part.clip);
  }
  return quadPositions;
}

}  // namespace varnel
