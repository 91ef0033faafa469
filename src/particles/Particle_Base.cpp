#include "particles/Particle_Base.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "app/GameShared.hpp"
#include "app/UniqueKey.hpp"
#include "quorant/Geom.hpp"
#include "quorant/Image.hpp"
#include "quorant/ImageData.hpp"
#include "renderers/Textures.hpp"

namespace varnel {

quorant::Matrix4 Particle_Base::entityMatrix;
std::optional<Particle_Base::ViewBounds> Particle_Base::viewBounds;

namespace {

// Scratch of the quad being written, reused by every particle: no allocation per quad.
std::vector<double>& cornerBuffer() {
  static std::vector<double> corners(18);
  return corners;
}
// Bit for bit, as the pool compares what it holds (a -0 for a 0 is a change).
bool sameBits(const std::array<double, 4>& a, const std::array<double, 4>& b) {
  return std::memcmp(a.data(), b.data(), sizeof(a)) == 0;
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
  // Last: the container's reference may be the particle's last one.
  if (it != container.end() && it->second.get() == this) container.erase(it);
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
  writeQuadOf(
      quorant::Rectangle(part.x * w / cw, part.y * h / ch, part.get_width() * w / cw, part.get_height() * h / ch),
      quorant::Rectangle(clip.x + part.x, clip.y + part.y, part.get_width(), part.get_height()), rgba);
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
  entity->updateQuad(quadPosition, at, std::nullopt, quorant::Point(0, 0));
}

void Particle_Base::writeQuad(const quorant::Rectangle& clip, double w, double h, const std::array<double, 4>* rgba) {
  writeQuadOf(quorant::Rectangle(0, 0, w, h), clip, rgba);
}

bool Particle_Base::fitToView(const ViewBounds& view, std::vector<double>& corners, quorant::Rectangle& clip) {
  // The corners in the pool's order: top-left, bottom-left, top-right, top-right, bottom-left,
  // bottom-right (of the picture; a mirrored quad has them the other way round on the screen).
  double minX = corners[0], maxX = corners[0], minY = corners[1], maxY = corners[1];
  for (size_t k = 3; k < 18; k += 3) {
    minX = std::min(minX, corners[k]);
    maxX = std::max(maxX, corners[k]);
    minY = std::min(minY, corners[k + 1]);
    maxY = std::max(maxY, corners[k + 1]);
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
  const double cw = clip.get_width(), ch = clip.get_height();
  clip = quorant::Rectangle(clip.x + u0 * cw, clip.y + v0 * ch, (u1 - u0) * cw, (v1 - v0) * ch);
  for (size_t k = 0; k < 18; k += 3) {
    corners[k] = corners[k] == x0 ? cx0 : cx1;
    corners[k + 1] = corners[k + 1] == y0 ? cy0 : cy1;
  }
  return true;
}

void Particle_Base::writeQuadOf(const quorant::Rectangle& quad, const quorant::Rectangle& clip,
                                const std::array<double, 4>* rgba) {
  // Snapped in doubles: a far position stays a number and never reaches an integer cast.
  if (game) {
    const double zoom = game->zoom;
    entityMatrix.translate(std::floor(zoom * x) / zoom, std::floor(zoom * y) / zoom);
  } else {
    entityMatrix.translate(std::floor(x), std::floor(y));
  }
  std::vector<double>& corners = cornerBuffer();
  quorant::Geom::quadMatrixHelper(quad, entityMatrix, corners);
  quorant::Rectangle shown = clip;
  if (game && viewBounds && !fitToView(*viewBounds, corners, shown)) {
    entity->updateQuad(quadPosition, quorant::Vector3(viewBounds->parkX, viewBounds->parkY, 0), quorant::Point(0, 0),
                       quorant::Point(0, 0), quorant::Point(0, 0));
    return;
  }
  // The pools particles draw into keep the tint as their one extra attribute: written straight
  // into the slot, every frame of every particle; only the corners while the clip and the tint
  // are the ones the slot already holds (the usual frame: the particle moves), the corners and
  // the tint while only the tint changed (a fading particle).
  quorant::QuadPoolEntity::AttribValues& tintValues = colorBuffer();
  const quorant::QuadPoolEntity::AttribValues& extras = entity->extraAttribsNamesAndDefaults();
  const bool tintOnly = extras.size() == 1 && extras.begin()->first == tintValues.begin()->first;
  const std::array<double, 4> clipNow = {shown.x, shown.y, shown.get_width(), shown.get_height()};
  const bool tinted = rgba != nullptr;
  const bool sameClip = tintOnly && lookStamp_ != 0 && sameBits(clipNow, lastClip_);
  if (sameClip && tinted == lastTinted_ && (!tinted || sameBits(*rgba, lastTint_)) &&
      entity->writeCorners(quadPosition, corners, lookStamp_))
    return;
  const quorant::QuadPoolEntity::AttribValues* values = nullptr;
  if (rgba) {
    std::vector<double>& color = tintValues.begin()->second;
    for (size_t v = 0; v < 6; ++v)
      for (size_t k = 0; k < 4; ++k) color[v * 4 + k] = (*rgba)[k];
    values = &tintValues;
  }
  const quorant::Point clipAt(shown.x, shown.y), clipSize(shown.get_width(), shown.get_height());
  if (tintOnly) {
    const std::vector<double>* tint = values ? &values->begin()->second : nullptr;
    // A fading particle: the same clip, a new tint.
    if ((sameClip && entity->writeCorners(quadPosition, corners, lookStamp_, &tint)) ||
        entity->writeQuad(quadPosition, corners, clipAt, clipSize, &tint)) {
      lookStamp_ = entity->lookStamp(quadPosition);
      lastClip_ = clipNow;
      lastTinted_ = tinted;
      if (tinted) lastTint_ = *rgba;
      return;
    }
  }
  lookStamp_ = 0;
  entity->updateQuad(quadPosition, std::nullopt, clipAt, clipSize, std::nullopt, &corners, nullptr, values);
}

}  // namespace varnel
