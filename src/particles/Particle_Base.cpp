#include "particles/Particle_Base.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "contract/GameShared.hpp"
#include "particles/ParticlePass.hpp"
#include "quorant/Image.hpp"
#include "quorant/ImageData.hpp"
#include "renderers/Textures.hpp"
#include "world/UniqueKey.hpp"

namespace varnel {

quorant::FlatMatrix Particle_Base::entityMatrix;
std::optional<Particle_Base::ViewBounds> Particle_Base::viewBounds;

namespace {

// Scratch of the quad being written, reused by every particle: no allocation per quad.
std::vector<double>& cornerBuffer() {
  static std::vector<double> corners(18);
  return corners;
}
// Bit for bit, as the pool compares what it holds (a -0 for a 0 is a change).
bool sameBits(const std::array<double, 4>& a, const std::array<double, 4>& b) {
  uint64_t differs = 0;
  for (size_t k = 0; k < 4; ++k) differs |= std::bit_cast<uint64_t>(a[k]) ^ std::bit_cast<uint64_t>(b[k]);
  return differs == 0;
}
quorant::QuadPoolEntity::AttribValues& colorBuffer() {
  static quorant::QuadPoolEntity::AttribValues values{{"color", std::vector<double>(24, 1.0)}};
  return values;
}

}  // namespace

Particle_Base::Particle_Base(double px, double py, GameShared* g, World* w) : game(g), world(w), x(px), y(py) {}

ParticleMap& Particle_Base::getDataContainerEntity() { return game->particles; }

quorant::Ref<quorant::QuadPoolEntity> Particle_Base::getParticleEntity() { return game->particleEntity; }

bool Particle_Base::paused() const { return game->get_pawsed(); }

std::string Particle_Base::generateID() {
  ParticleMap& container = getDataContainerEntity();
  ParticleMap::iterator at = container.end();
  id = uniqueKey("particle", [&](const std::string& key) {
    at = container.lower_bound(key);
    return at != container.end() && at->first == key;
  });
  // The last look-up was for the key handed back, unless every key was taken.
  freeSlot_ = at;
  freeSlotKnown_ = at == container.end() || at->first != id;
  return id;
}

bool Particle_Base::claimID() {
  quadPosition = -1;
  freeSlotKnown_ = false;
  generateID();
  if (freeSlotKnown_) return true;
  // A kind that gives one key to particles at one place keeps the first of them.
  return getDataContainerEntity().count(id) == 0;
}

void Particle_Base::join(bool atFreeSlot) {
  ParticleMap& container = getDataContainerEntity();
  if (atFreeSlot && freeSlotKnown_)
    container.emplace_hint(freeSlot_, id, quorant::Ref<Particle_Base>(this));
  else
    container.emplace(id, quorant::Ref<Particle_Base>(this));
  freeSlotKnown_ = false;
  entity = getParticleEntity();
  quadPosition = entity->nearestConsecutiveEmpty(1, 0);
  writeEmptyQuad();
  init();
}

void Particle_Base::remove() {
  ParticleMap& container = getDataContainerEntity();
  auto it = container.find(id);
  const int32_t quad = quadPosition;
  quadPosition = -1;
  if (quad != -1 && entity) entity->removeQuad(quad, false);
  // Last: the container's reference may be the particle's last one. A running pass keeps it
  // until it ends (its snapshot still points here); otherwise it goes now.
  if (it != container.end() && it->second.get() == this) {
    quorant::Ref<Particle_Base> held = std::move(it->second);
    container.erase(it);
    ParticlePass::keepUntilPassEnds(std::move(held));
  }
}

void Particle_Base::step() {
  // Removed earlier in this pass (by another particle): nothing is left to move or draw.
  if (!registered()) return;
  if (!std::isfinite(x) || !std::isfinite(y)) {
    remove();
    return;
  }
  update();
}

void Particle_Base::writeFadingQuad(const quorant::Rectangle& clip, double w, double h, double alpha) {
  const std::array<double, 4> rgba = {1, 1, 1, std::min(alpha, 1.0)};
  writeQuad(clip, w, h, &rgba);
}

void Particle_Base::writeQuadPart(const quorant::Rectangle& clip, const quorant::Rectangle& part, double w, double h,
                                  const std::array<double, 4>* rgba) {
  const double cw = clip.get_width();
  const double ch = clip.get_height();
  if (!(cw > 0 && ch > 0)) return writeQuad(clip, w, h, rgba);
  // The part's corners are the whole quad's points over them: the same place on the screen.
  const Box drawn = box(part.x * w / cw, part.y * h / ch, part.get_width() * w / cw, part.get_height() * h / ch);
  const Box shown = box(clip.x + part.x, clip.y + part.y, part.get_width(), part.get_height());
  writeQuadOf(drawn, {shown.x, shown.y, shown.w, shown.h}, rgba);
}

quorant::Rectangle Particle_Base::opaquePart(const quorant::Rectangle& clip) {
  const quorant::Rectangle whole(0, 0, clip.get_width(), clip.get_height());
  const auto& atlas = Textures::blockTextures;
  if (!atlas || !atlas->data) return whole;
  // Each picture is scanned once: the answers are kept with the store they came from, which a
  // new atlas replaces. The kinds that fit their quads use a dozen pictures in all.
  struct Known {
    quorant::Rectangle clip;
    quorant::Rectangle part;
  };
  static quorant::Ref<quorant::ImageData> knownStore;
  static std::vector<Known> known;
  // (A caller with clips of its own cannot grow the list without bound.)
  if (knownStore != atlas->data || known.size() >= 64) {
    knownStore = atlas->data;
    known.clear();
  }
  for (const Known& k : known)
    if (k.clip.x == clip.x && k.clip.y == clip.y && k.clip.get_width() == clip.get_width() &&
        k.clip.get_height() == clip.get_height())
      return k.part;
  const quorant::ImageData& store = *atlas->data;
  const auto x0 = static_cast<int32_t>(clip.x);
  const auto y0 = static_cast<int32_t>(clip.y);
  const auto cw = static_cast<int32_t>(clip.get_width());
  const auto ch = static_cast<int32_t>(clip.get_height());
  int32_t left = cw, top = ch, right = -1, bottom = -1;
  for (int32_t y = 0; y < ch; ++y)
    for (int32_t x = 0; x < cw; ++x) {
      if ((store.getPixel32(x0 + x, y0 + y) >> 24) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  // A clip with no texel showing keeps its whole quad: it shows nothing either way.
  const quorant::Rectangle part = right < 0 ? whole : quorant::Rectangle(left, top, right - left + 1, bottom - top + 1);
  known.push_back({clip, part});
  return part;
}

void Particle_Base::writeEmptyQuad() {
  // Inside the view, an empty quad leaves the batch on the rasteriser's fast path.
  std::optional<quorant::Vector3> at;
  if (game && viewBounds && quadPosition < entity->size()) {
    const double* corner = entity->vertices().data() + static_cast<size_t>(quadPosition) * 18;
    if (!viewBounds->contains(corner[0], corner[1])) at = quorant::Vector3(viewBounds->parkX, viewBounds->parkY, 0);
  }
  if (!at && emptyStamp_ != 0 && emptyStamp_ == entity->lookStamp(quadPosition) && !entity->isFree(quadPosition)) return;
  entity->updateQuad(quadPosition, at, std::nullopt, quorant::Point(0, 0));
  emptyStamp_ = entity->lookStamp(quadPosition);
}

Particle_Base::Box Particle_Base::box(double x, double y, double w, double h) {
  if (w < 0) {
    x += w;
    w = -w;
  }
  if (h < 0) {
    y += h;
    h = -h;
  }
  return {x, y, w, h};
}

void Particle_Base::writeQuad(const quorant::Rectangle& clip, double w, double h, const std::array<double, 4>* rgba) {
  writeQuadOf(box(0, 0, w, h), {clip.x, clip.y, clip.get_width(), clip.get_height()}, rgba);
}

namespace {

// Whether the quad's four corners apart (see `fitToView`) all lie inside the view.
inline bool insideView(const Particle_Base::ViewBounds& view, const double* c) {
  const double minX = std::min({c[0], c[3], c[6], c[15]}), maxX = std::max({c[0], c[3], c[6], c[15]});
  const double minY = std::min({c[1], c[4], c[7], c[16]}), maxY = std::max({c[1], c[4], c[7], c[16]});
  return minX >= view.left && maxX <= view.right && minY >= view.top && maxY <= view.bottom;
}

}  // namespace

bool Particle_Base::fitToView(const ViewBounds& view, double* corners, std::array<double, 4>& clip) {
  // The corners in the pool's order: top-left, bottom-left, top-right, top-right, bottom-left,
  // bottom-right (of the picture; a mirrored quad has them the other way round on the screen).
  // The four apart are the first three and the last.
  const double* c = corners;
  double minX = c[0], maxX = c[0], minY = c[1], maxY = c[1];
  for (const size_t k : {size_t{3}, size_t{6}, size_t{15}}) {
    minX = std::min(minX, c[k]);
    maxX = std::max(maxX, c[k]);
    minY = std::min(minY, c[k + 1]);
    maxY = std::max(maxY, c[k + 1]);
  }
  // Not a number anywhere: left as it is (it draws nothing either way).
  if (!(minX <= maxX && minY <= maxY)) return true;
  if (maxX < view.left || minX > view.right || maxY < view.top || minY > view.bottom) return false;
  if (minX >= view.left && maxX <= view.right && minY >= view.top && maxY <= view.bottom) return true;
  const double x0 = corners[0], y0 = corners[1], x1 = corners[6], y1 = corners[4];
  const bool upright = corners[3] == x0 && corners[7] == y0 && corners[15] == x1 && corners[16] == y1;
  // A turned quad across an edge stays whole (cutting it would take more than one quad).
  if (!upright) return true;
  // Across an edge with no area: it covers no pixel.
  if (x0 == x1 || y0 == y1) return false;
  const double cx0 = std::clamp(x0, view.left, view.right), cx1 = std::clamp(x1, view.left, view.right);
  const double cy0 = std::clamp(y0, view.top, view.bottom), cy1 = std::clamp(y1, view.top, view.bottom);
  // The clip follows the corners along the picture's own axes.
  const double u0 = (cx0 - x0) / (x1 - x0), u1 = (cx1 - x0) / (x1 - x0);
  const double v0 = (cy0 - y0) / (y1 - y0), v1 = (cy1 - y0) / (y1 - y0);
  const double cw = clip[2], ch = clip[3];
  // As a rectangle keeps it: a negative extent moves the corner by it (the picture's axes may run
  // the other way along the screen's).
  const quorant::Rectangle cut(clip[0] + u0 * cw, clip[1] + v0 * ch, (u1 - u0) * cw, (v1 - v0) * ch);
  clip = {cut.x, cut.y, cut.get_width(), cut.get_height()};
  for (size_t k = 0; k < 18; k += 3) {
    corners[k] = corners[k] == x0 ? cx0 : cx1;
    corners[k + 1] = corners[k + 1] == y0 ? cy0 : cy1;
  }
  return true;
}

void Particle_Base::writeQuadOf(const Box& quad, const std::array<double, 4>& clip, const std::array<double, 4>* rgba) {
  emptyStamp_ = 0;
  // Snapped in doubles: a far position stays a number and never reaches an integer cast.
  if (game) {
    const double zoom = game->zoom;
    entityMatrix.translate(std::floor(zoom * x) / zoom, std::floor(zoom * y) / zoom);
  } else {
    entityMatrix.translate(std::floor(x), std::floor(y));
  }
  // On the stack: the usual frame hands them to the pool as they are.
  double corners[quorant::QuadPoolEntity::VERTEX_VALUES];
  entityMatrix.quadCorners(quad.x, quad.y, quad.w, quad.h, corners);
  std::array<double, 4> clipNow = clip;
  // A quad inside the view (the usual one) has nothing to fit.
  if (game && viewBounds && !insideView(*viewBounds, corners) && !fitToView(*viewBounds, corners, clipNow)) {
    entity->updateQuad(quadPosition, quorant::Vector3(viewBounds->parkX, viewBounds->parkY, 0), quorant::Point(0, 0),
                       quorant::Point(0, 0), quorant::Point(0, 0));
    return;
  }
  // The pools particles draw into keep the tint as their one extra attribute: written straight
  // into the slot, every frame of every particle; only the corners while the clip and the tint
  // are the ones the slot already holds (the usual frame: the particle moves), the corners and
  // the tint while only the tint changed (a fading particle). A stamp is kept only from a write
  // into such a pool (the particle's own, for its whole life).
  const bool tinted = rgba != nullptr;
  const bool sameClip = lookStamp_ != 0 && sameBits(clipNow, lastClip_);
  if (sameClip && tinted == lastTinted_ && (!tinted || sameBits(*rgba, lastTint_)) &&
      entity->writeCorners(quadPosition, corners, lookStamp_))
    return;
  quorant::QuadPoolEntity::AttribValues& tintValues = colorBuffer();
  if (entity.get() != tintPool_) {
    const quorant::QuadPoolEntity::AttribValues& extras = entity->extraAttribsNamesAndDefaults();
    tintOnly_ = extras.size() == 1 && extras.begin()->first == tintValues.begin()->first;
    tintPool_ = entity.get();
  }
  const bool tintOnly = tintOnly_;
  // A fading particle: the same clip, a new tint (the usual frame of a kind that fades).
  if (tintOnly && sameClip && rgba && entity->writeCornersAndVertexExtra(quadPosition, corners, lookStamp_, *rgba)) {
    lookStamp_ = entity->lookStamp(quadPosition);
    lastTinted_ = true;
    lastTint_ = *rgba;
    return;
  }
  std::vector<double>& cornerValues = cornerBuffer();
  std::copy(std::begin(corners), std::end(corners), cornerValues.begin());
  const quorant::QuadPoolEntity::AttribValues* values = nullptr;
  if (rgba) {
    std::vector<double>& color = tintValues.begin()->second;
    for (size_t v = 0; v < 6; ++v)
      for (size_t k = 0; k < 4; ++k) color[v * 4 + k] = (*rgba)[k];
    values = &tintValues;
  }
  const quorant::Point clipAt(clipNow[0], clipNow[1]), clipSize(clipNow[2], clipNow[3]);
  if (tintOnly) {
    const std::vector<double>* tint = values ? &values->begin()->second : nullptr;
    // The same clip and the pool's white back, or a new clip.
    if ((sameClip && entity->writeCorners(quadPosition, corners, lookStamp_, &tint)) ||
        entity->writeQuad(quadPosition, cornerValues, clipAt, clipSize, &tint)) {
      lookStamp_ = entity->lookStamp(quadPosition);
      lastClip_ = clipNow;
      lastTinted_ = tinted;
      if (tinted) lastTint_ = *rgba;
      return;
    }
  }
  lookStamp_ = 0;
  entity->updateQuad(quadPosition, std::nullopt, clipAt, clipSize, std::nullopt, &cornerValues, nullptr, values);
}

}  // namespace varnel
