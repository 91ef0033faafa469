/*
 * Keeps many textured quads in one mesh, where a slot's index picks its range in each of the
 * parallel arrays: vertices, uvs, clip, extras, flags and look stamps. Adding a quad refills a
 * free slot or appends one to all the arrays at once; updates go through `writeSlot`, which takes
 * the slot into use, stamps it and writes its ranges. Writes to slots that already exist compare
 * bits first and mark for upload just the ranges that changed. Removing a quad only frees its
 * slot, so indices stay valid until the buffers are cleared, and values left standing by a removal
 * wait for `resetUnusedQuads`. The sorted free list, the FREE flags and `numQuads` describe the
 * same state and have to change together.
 */
#include "quorant/QuadPoolEntity.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "quorant/Geom.hpp"
#include "quorant/pieces/Attrib.hpp"
#include "quorant/pieces/NineSlice.hpp"
#include "quorant/shader/BasicTexture.hpp"

namespace quorant {

using pieces::Attrib;

namespace {

constexpr const char* CLIP_NAME = "texClip";
constexpr const char* TEXTURE_NAME = "texture";

// `record.setDirty(false, start, length)`: a slot's range joining a range already pending (the
// common case while a pool is rewritten slot by slot) is merged here, as setDirty merges it,
// without the call.
[[gnu::always_inline]] inline void markRange(Attrib& record, int32_t start, int32_t length) {
  // Merging needs a range that is already pending; a clean record, or one whose `dirtyLength` is
  // set, takes the full call below.
  if (record.dirtyBuffer && record.dirtyStart != -1 && !record.dirtyLength) {
    ++record.marks;
    // Summed in 64 bits so that start + length cannot overflow before the clamp. The end is
    // exclusive, and the union covers the gap as well: with 18 to 36 pending, a write of 18 values
    // at 54 leaves 18 to 72.
    const int64_t end = static_cast<int64_t>(start) + length;
    record.dirtyStart = std::min(start, record.dirtyStart);
    record.dirtyEnd = std::max(record.dirtyEnd, static_cast<int32_t>(std::clamp<int64_t>(end, INT32_MIN, INT32_MAX)));
    return;
  }
  record.setDirty(false, start, length);
}

// Whether `stored` already holds `values` (`given` of them) and then `zeros` zeros, bit for bit
// (so a -0 for a 0, or another NaN, counts as a change). A range rewritten with what it holds is
// left alone: its values are uploaded already or still pending, so neither the copy nor the
// upload mark would change anything, and a slot redrawn unchanged sends nothing.
inline bool holdsBits(const double* stored, const double* values, size_t given, size_t zeros) {
  // The count is tested first because an empty vector's data pointer may be null, which `memcmp`
  // must not be given.
  if (given > 0 && std::memcmp(stored, values, given * sizeof(double)) != 0) return false;
  uint64_t bits = 0;
  for (size_t k = 0; k < zeros; ++k) bits |= std::bit_cast<uint64_t>(stored[given + k]);
  return bits == 0;
}

// What `writeRange` does for a whole slot's range of `N` values inside the record: the pool's
// corners and its four-value vertex attributes are rewritten for every particle of every frame,
// and with the count fixed the compare and the copy are made in place of calls.
template <size_t N>
[[gnu::always_inline]] inline void writeHeld(Attrib& record, size_t first, const double* values) {
  // The record must already reach `first + N`: nothing here checks or grows it, so callers test
  // the size first.
  double* stored = record.value.data() + first;
  uint64_t differs = 0;
  for (size_t k = 0; k < N; ++k) differs |= std::bit_cast<uint64_t>(stored[k]) ^ std::bit_cast<uint64_t>(values[k]);
  if (differs == 0) return;
  std::memcpy(stored, values, N * sizeof(double));
  markRange(record, static_cast<int32_t>(first), static_cast<int32_t>(N));
}

// `writeHeld<N * COPIES>` of `values` (N of them) repeated COPIES times, none of the copies made
// first: the tint of a quad's six vertices.
template <size_t N, size_t COPIES>
[[gnu::always_inline]] inline void writeHeldRepeated(Attrib& record, size_t first, const double* values) {
  double* stored = record.value.data() + first;
  uint64_t differs = 0;
  // Each copy in the record is compared with the same N values, so one vertex that differs
  // rewrites the whole slot's range.
  for (size_t c = 0; c < COPIES; ++c)
    for (size_t k = 0; k < N; ++k)
      differs |= std::bit_cast<uint64_t>(stored[c * N + k]) ^ std::bit_cast<uint64_t>(values[k]);
  if (differs == 0) return;
  for (size_t c = 0; c < COPIES; ++c) std::memcpy(stored + c * N, values, N * sizeof(double));
  markRange(record, static_cast<int32_t>(first), static_cast<int32_t>(N * COPIES));
}

Ref<ShaderProgram> programOrDefault(const Ref<ShaderProgram>& program) {
  return program ? program : shader::BasicTexture::getShader(shader::BlendMode::NORMAL);
}

// The values a caller gave, asked for attribute by attribute in name order (the pool's extras are
// in that order, as the caller's map is): one walk along the map answers them all.
class GivenValues {
 public:
  // With no map both iterators stay value-initialised and compare equal, so `next` answers null
  // for each name.
  explicit GivenValues(const QuadPoolEntity::AttribValues* values) {
    if (values) {
      at_ = values->begin();
      end_ = values->end();
    }
  }
  // The values given for `name`; none when the caller gave none for it.
  const std::vector<double>* next(const std::string& name) {
    // Names have to be asked in ascending order, since the walk does not go back. Entries sorting
    // before `name` are passed over for good, while one sorting after it is kept for a later call:
    // with "glow" and "size" given, asking for "fade" stops at "glow" and returns null, and asking
    // for "glow" next still finds it.
    for (; at_ != end_; ++at_) {
      const int order = at_->first.compare(name);
      if (order == 0) return &(at_++)->second;
      if (order > 0) break;
    }
    return nullptr;
  }

 private:
  QuadPoolEntity::AttribValues::const_iterator at_{};
  QuadPoolEntity::AttribValues::const_iterator end_{};
};

}  // namespace

// The pool's quads have the corner order of the engine's quad mesh, so they take its uvs.
const std::vector<double> QuadPoolEntity::defaultUVs(Geom::quadUVs.begin(), Geom::quadUVs.end());

// --- free slots ---

QuadPoolEntity::FreeSlots::const_iterator QuadPoolEntity::FreeSlots::from(int32_t start) const {
  // The lowest free slot at or after `start`, or `end()`; the binary search relies on the list
  // being in ascending order.
  return std::lower_bound(begin(), end(), start);
}

void QuadPoolEntity::FreeSlots::clear() {
  slots_.clear();
  head_ = 0;
}

// Makes every slot from 0 to count - 1 free, already in order; a negative count gives an empty
// list.
void QuadPoolEntity::FreeSlots::assignRange(int32_t count) {
  slots_.resize(static_cast<size_t>(std::max(count, 0)));
  for (size_t i = 0; i < slots_.size(); ++i) slots_[i] = static_cast<int32_t>(i);
  head_ = 0;
}

// Keeps the list ascending. A slot above the last is appended, and one below the first goes into
// the gap that `erase` left before `head_`; only a slot in between shifts others. Duplicates are
// not looked for, so a caller must know that the slot is not in the list yet, which `removeQuad`
// learns from the FREE flag.
void QuadPoolEntity::FreeSlots::insert(int32_t slot) {
  if (empty()) {
    clear();
    slots_.push_back(slot);
  } else if (slot > slots_.back()) {
    slots_.push_back(slot);
  } else if (head_ > 0 && slot < slots_[head_]) {
    slots_[--head_] = slot;
  } else {
    auto at = std::lower_bound(slots_.begin() + static_cast<std::ptrdiff_t>(head_), slots_.end(), slot);
    slots_.insert(at, slot);
  }
}

// Taking the first slot only moves `head_`, so filling the pool from its lowest free slot shifts
// nothing. From 0, 1, 2, 3, erasing 0 sets `head_` to 1, and inserting 0 again puts it back in the
// same place. A slot that is not listed is ignored.
void QuadPoolEntity::FreeSlots::erase(int32_t slot) {
  if (empty()) return;
  if (slots_[head_] == slot) {
    ++head_;
    // Taken from the front one by one, the list is dropped as a whole once used up.
    if (head_ == slots_.size()) clear();
    return;
  }
  auto first = slots_.begin() + static_cast<std::ptrdiff_t>(head_);
  auto at = std::lower_bound(first, slots_.end(), slot);
  if (at != slots_.end() && *at == slot) slots_.erase(at);
}

// --- construction ---

QuadPoolEntity::QuadPoolEntity(Ref<Image> tex, std::optional<shader::BlendMode>, Ref<ShaderProgram> program,
                               std::optional<AttribValues> extra)
    : Entity({}, makeRef<Mesh>(std::vector<double>{}, std::nullopt, std::vector<double>{}), programOrDefault(program)) {
  // Extras are taken only along with a program of the caller's, and such a program gets no colour
  // uniforms. `extras_` is filled in the map's order, which `GivenValues` depends on; the records
  // stay null until `updateShaderAttribs` below sets them.
  if (program) {
    useColorUniforms = false;
    if (extra) {
      extraDefaults_ = std::move(*extra);
      for (const auto& [name, defaults] : extraDefaults_) extras_.push_back(Extra{name, defaults, nullptr, {}});
    }
  }
  clipRecord_ = recordOf(CLIP_NAME);
  arr_.resize(VERTEX_VALUES);
  set_texture(tex);
  updateShaderAttribs();
}

// Finds the record by name before making one, so asking again returns the same record with its
// values and adds no second entry to `attribs`.
Ref<Attrib> QuadPoolEntity::recordOf(const std::string& name) {
  if (Attrib* existing = getAttrib(name)) return Ref<Attrib>(existing);
  // Kept even when the program lacks the attribute: the pool's bookkeeping reads it, and a draw
  // only sends what the program declares.
  Ref<Attrib> record = makeRef<Attrib>(name, "float");
  attribs.emplace_back(name, record);
  return record;
}

void QuadPoolEntity::updateShaderAttribs() {
  setColor(color);
  // `colorOffset` may hold fewer than four values; the absent ones count as 0.
  const auto offset = [this](size_t i) { return i < colorOffset.size() ? colorOffset[i] : 0.0; };
  setColorOffset(offset(0), offset(1), offset(2), offset(3));
  clipRecord_ = recordOf(CLIP_NAME);
  clipRecord_->setDirty();
  // Has to run before any slot is written, because the writers use `e.record` without a null test.
  for (Extra& e : extras_) e.record = recordOf(e.name);
  set_texture(texture);
}

void QuadPoolEntity::setColor(const Color& c) {
  color = c;
  if (useColorUniforms) {
    // Channels of 0 to 255 become 0 to 1, so 51 is sent as 0.2.
    setUniform("color", {color.get_r() / 255.0, color.get_g() / 255.0, color.get_b() / 255.0, color.get_a() / 255.0});
  }
}

void QuadPoolEntity::setColorOffset(double r, double g, double b, double a) {
  colorOffset = {r, g, b, a};
  if (useColorUniforms) setUniform("colorOffset", {r, g, b, a});
}

const Ref<Image>& QuadPoolEntity::set_texture(const Ref<Image>& tex) {
  // A null image leaves the present texture and its uniforms in place. The return value is the
  // argument itself, so it is null in that case.
  if (tex) {
    texture = tex;
    setTextureBuffer(TEXTURE_NAME, tex);
    setUniform("texSize", {static_cast<double>(tex->width), static_cast<double>(tex->height)});
  }
  return tex;
}

// --- slot bookkeeping ---

void QuadPoolEntity::setFlag(int32_t index, uint8_t bit, bool on) {
  uint8_t& f = slotFlags_[static_cast<size_t>(index)];
  const bool was = (f & bit) != 0;
  // Setting a flag to the value it has must change nothing, or `unclearedCount_` would count a
  // slot twice and `resetUnusedQuads` could no longer trust it to tell when there is nothing to
  // do.
  if (was == on) return;
  f = static_cast<uint8_t>(on ? f | bit : f & ~bit);
  if (bit == UNCLEARED) unclearedCount_ += on ? 1 : -1;
}

// Tells whether the slot's values for this extra came from a caller rather than from the defaults;
// an unknown name or an index outside the pool gives false.
bool QuadPoolEntity::hasCustomAttribValues(std::string_view name, int32_t index) const {
  if (index < 0 || index >= size_) return false;
  for (const Extra& e : extras_)
    if (e.name == name) return e.custom[static_cast<size_t>(index)] != 0;
  return false;
}

const std::vector<double>& QuadPoolEntity::extraValues(std::string_view name) const {
  // Static, so the reference returned for an unknown name stays valid after the call.
  static const std::vector<double> none;
  for (const Extra& e : extras_)
    if (e.name == name) return e.record->value;
  return none;
}

// Puts a free slot back into use; one in use already is left as it is, so it is not counted twice.
// UNCLEARED has to go too: otherwise the next `resetUnusedQuads` would zero the quad about to be
// written here.
void QuadPoolEntity::takeSlot(int32_t index) {
  if (!isFree(index)) return;
  ++numQuads;
  unused_.erase(index);
  setFlag(index, FREE, false);
  setFlag(index, UNCLEARED, false);
}

// The whole texture, or no area while there is none.
Point QuadPoolEntity::defaultClipSize() const { return texture ? Point(texture->width, texture->height) : Point(0, 0); }

// --- writing values ---

void QuadPoolEntity::quadVertices(const Vector3& p, double w, double h, std::vector<double>& out) {
  out.resize(VERTEX_VALUES);
  quadVertices(p, w, h, out.data());
}

// Writes two triangles that share the diagonal from top-right to bottom-left. A 4 x 3 quad at (10,
// 20) gives (10, 20), (10, 23), (14, 20), then (14, 20), (10, 23), (14, 23), each followed by the
// same z. `out` must have room for 18 values.
void QuadPoolEntity::quadVertices(const Vector3& p, double w, double h, double* out) {
  // Top-left, bottom-left, top-right, then top-right, bottom-left, bottom-right.
  static constexpr bool RIGHT[6] = {false, false, true, true, false, true};
  static constexpr bool BOTTOM[6] = {false, true, false, false, true, true};
  for (size_t k = 0; k < 6; ++k) {
    out[k * 3] = RIGHT[k] ? p.x + w : p.x;
    out[k * 3 + 1] = BOTTOM[k] ? p.y + h : p.y;
    out[k * 3 + 2] = p.z;
  }
}

// Appends exactly `count` values, dropping surplus ones and filling with zeros, so that a caller's
// short or long vector cannot shift the slots after it. `values` must not be `target` itself, as a
// vector cannot insert from its own range.
void QuadPoolEntity::appendPadded(std::vector<double>& target, const std::vector<double>& values, size_t count) {
  const size_t given = std::min(values.size(), count);
  target.insert(target.end(), values.begin(), values.begin() + static_cast<std::ptrdiff_t>(given));
  target.resize(target.size() + (count - given), 0.0);
}

// Writes a slot's `count` values with the padding of `appendPadded`, but in place. For an extra of
// 24 values, a caller who gives 4 gets those 4 followed by 20 zeros: the values are not repeated
// for each vertex.
void QuadPoolEntity::writeRange(Attrib& record, int32_t index, int32_t count, const std::vector<double>& values) {
  const size_t first = static_cast<size_t>(index) * static_cast<size_t>(count);
  std::vector<double>& v = record.value;
  const size_t given = std::min(values.size(), static_cast<size_t>(count));
  // The fixed-size writers pad nothing and grow nothing, so they serve only a complete set of
  // values landing inside the record.
  if (given == static_cast<size_t>(count) && v.size() >= first + given) {
    if (count == VERTEX_VALUES) return writeHeld<VERTEX_VALUES>(record, first, values.data());
    if (count == CLIP_VALUES) return writeHeld<CLIP_VALUES>(record, first, values.data());
  }
  if (v.size() >= first + static_cast<size_t>(count) &&
      holdsBits(v.data() + first, values.data(), given, static_cast<size_t>(count) - given))
    return;
  // Reached when a value differs or the record ends before this slot; growing fills whatever lies
  // in between with zeros.
  if (v.size() < first + static_cast<size_t>(count)) v.resize(first + static_cast<size_t>(count), 0.0);
  std::copy_n(values.begin(), given, v.begin() + static_cast<std::ptrdiff_t>(first));
  std::fill_n(v.begin() + static_cast<std::ptrdiff_t>(first + given), static_cast<size_t>(count) - given, 0.0);
  markRange(record, static_cast<int32_t>(first), count);
}

void QuadPoolEntity::writeClip(int32_t index, const Point& p, const Point& s) {
  std::vector<double>& c = clipRecord_->value;
  const size_t first = static_cast<size_t>(index) * CLIP_VALUES;
  double values[CLIP_VALUES];
  // All six vertices carry the same clip position and size, four values each.
  for (size_t k = 0; k < CLIP_VALUES; k += 4) {
    values[k] = p.x;
    values[k + 1] = p.y;
    values[k + 2] = s.x;
    values[k + 3] = s.y;
  }
  // `writeHeld` skips the write and the mark when the clip is unchanged; a record too short for
  // the slot is grown below and marked in any case.
  if (c.size() >= first + CLIP_VALUES) return writeHeld<CLIP_VALUES>(*clipRecord_, first, values);
  c.resize(first + CLIP_VALUES, 0.0);
  std::copy_n(values, CLIP_VALUES, c.begin() + static_cast<std::ptrdiff_t>(first));
  markRange(*clipRecord_, static_cast<int32_t>(first), CLIP_VALUES);
}

// --- quads ---

int32_t QuadPoolEntity::addQuad(std::optional<Vector3> position, std::optional<Point> clipPosition,
                                std::optional<Point> clipSize, bool reuse, std::optional<Point> quadSize,
                                const std::vector<double>* givenVertices, const std::vector<double>* givenUVs,
                                const AttribValues* attribValues) {
  const Point clipAt = clipPosition.value_or(Point(0, 0));
  const Point clipExtent = clipSize.value_or(defaultClipSize());
  // Reuse takes the lowest free slot. The clip is passed on with its defaults filled in, so
  // `updateQuad` does not fall back on the clip size of the quad that was there before.
  if (reuse && !unused_.empty()) {
    const int32_t i = nearestConsecutiveEmpty(1);
    return updateQuad(i, position, clipAt, clipExtent, quadSize, givenVertices, givenUVs, attribValues);
  }

  // From here each array must gain exactly one slot's worth of values, in step with `size_`,
  // because readers find a slot by index times its count.
  const int32_t i = size_;
  reserveQuads(size_ + 1);
  std::vector<double>& v = mesh->getVertices();
  if (givenVertices) {
    appendPadded(v, *givenVertices, VERTEX_VALUES);
  } else {
    // Without a size of its own the quad is drawn as large as its clip, one unit per texel.
    const Point extent = quadSize.value_or(clipExtent);
    quadVertices(position.value_or(Vector3()), extent.x, extent.y, arr_);
    v.insert(v.end(), arr_.begin(), arr_.end());
  }
  std::vector<double>& uv = *mesh->getUVs();
  appendPadded(uv, givenUVs ? *givenUVs : defaultUVs, UV_VALUES);
  // A new slot is in use at once, so neither FREE nor UNCLEARED is set.
  slotFlags_.push_back(givenUVs ? CUSTOM_UVS : 0);
  lookStamps_.push_back(++lastLookStamp_);
  // The arrays have become longer, so the records are marked without a range here, unlike the
  // writes to slots that exist already.
  mesh->vertices->setDirty();
  mesh->uvs->setDirty();

  std::vector<double>& c = clipRecord_->value;
  for (int k = 0; k < 6; ++k) c.insert(c.end(), {clipAt.x, clipAt.y, clipExtent.x, clipExtent.y});
  clipRecord_->setDirty();

  GivenValues givenValues(attribValues);
  for (Extra& e : extras_) {
    // Asked for in the order of `extras_`, as `GivenValues` requires. The length of the defaults
    // sets the count per slot, whatever length the caller gave.
    const std::vector<double>* given = givenValues.next(e.name);
    e.custom.push_back(given ? 1 : 0);
    appendPadded(e.record->value, given ? *given : e.defaults, e.defaults.size());
    e.record->setDirty();
  }

  ++numQuads;
  ++size_;
  return i;
}

void QuadPoolEntity::reserveQuads(int32_t count) {
  std::vector<double>& v = mesh->getVertices();
  // The capacity of the vertex array stands for all the others, which holds as long as they are
  // reserved together here.
  if (count <= 0 || v.capacity() >= static_cast<size_t>(count) * VERTEX_VALUES) return;
  // Every array grows here, together and geometrically, rather than each on its own append.
  const size_t slots = std::max({static_cast<size_t>(count), static_cast<size_t>(size_) * 2, size_t{16}});
  v.reserve(slots * VERTEX_VALUES);
  if (std::vector<double>* uv = mesh->getUVs()) uv->reserve(slots * UV_VALUES);
  clipRecord_->value.reserve(slots * CLIP_VALUES);
  slotFlags_.reserve(slots);
  lookStamps_.reserve(slots);
  for (Extra& e : extras_) {
    e.custom.reserve(slots);
    e.record->value.reserve(slots * e.defaults.size());
  }
}

// Finds the lowest free slot at or after `start` from which `count` slots can be written in a row.
// In a pool of 12 with 4, 10 and 11 free, a run of 3 fails at 4 because 5 is in use, and is
// accepted at 10: slots 10 and 11 are free and the third will be appended as 12.
int32_t QuadPoolEntity::nearestConsecutiveEmpty(int32_t count, int32_t start) {
  for (auto it = unused_.from(start); it != unused_.end(); ++it) {
    const int32_t u = *it;
    bool accepted = true;
    for (int32_t k = 1; k < count; ++k) {
      // A run that reaches the end is continued by appends.
      if (u + k >= size_) break;
      if (!isFree(u + k)) {
        accepted = false;
        break;
      }
    }
    if (accepted) return u;
  }
  // No run fits, so the answer is one past the end, an index that `updateQuad` turns into an
  // append.
  return size_;
}

int32_t QuadPoolEntity::updateQuad(int32_t index, std::optional<Vector3> position, std::optional<Point> clipPosition,
                                   std::optional<Point> clipSize, std::optional<Point> quadSize,
                                   const std::vector<double>* givenVertices, const std::vector<double>* givenUVs,
                                   const AttribValues* attribValues) {
  // An index past the end appends, and a negative one may refill a free slot. The slot actually
  // written is the return value, which need not be the index passed in.
  if (index >= size_ || index < 0) {
    return addQuad(position, clipPosition, clipSize, index < 0, quadSize, givenVertices, givenUVs, attribValues);
  }

  const std::vector<double>* vertexValues = givenVertices;
  std::optional<Point> clipExtent = clipSize;
  // The corners are worked out afresh as soon as any of these is given; with none of them the
  // vertices and the clip stay untouched.
  if (position || clipPosition || clipSize || givenVertices || quadSize) {
    const size_t at = static_cast<size_t>(index);
    if (!clipExtent) {
      // The stored clip size stands in for one not given. It must be read before `writeSlot`
      // changes the record.
      const std::vector<double>& c = clipRecord_->value;
      clipExtent = Point(c[at * CLIP_VALUES + 2], c[at * CLIP_VALUES + 3]);
    }
    if (!givenVertices) {
      const std::vector<double>& v = mesh->vertices->value;
      const size_t first = at * VERTEX_VALUES;
      const Vector3 corner = position ? *position : Vector3(v[first], v[first + 1], v[first + 2]);
      // The drawn size is not remembered: a quad stretched to something other than its clip needs
      // `quadSize` again whenever its position or clip is updated.
      const Point extent = quadSize.value_or(*clipExtent);
      quadVertices(corner, extent.x, extent.y, arr_);
      vertexValues = &arr_;
    }
  }

  // Scratch like `arr_`: the pointers lead into the caller's map and mean something only until
  // this call returns.
  givenExtras_.resize(extras_.size());
  GivenValues givenValues(attribValues);
  for (size_t k = 0; k < extras_.size(); ++k) givenExtras_[k] = givenValues.next(extras_[k].name);
  writeSlot(index, vertexValues, clipPosition, clipExtent, givenUVs, givenExtras_.data());
  return index;
}

// For callers with the corners worked out already. `extras` holds one pointer for each extra in
// the order of `extras_`, a null one meaning the defaults; the uvs go back to the defaults as
// well. Unlike `updateQuad`, an index outside the pool is refused rather than appended.
bool QuadPoolEntity::writeQuad(int32_t index, const std::vector<double>& corners, const Point& clipPosition,
                               const Point& clipSize, const std::vector<double>* const* extras) {
  if (index < 0 || index >= size_) return false;
  writeSlot(index, &corners, clipPosition, clipSize, nullptr, extras);
  return true;
}

// Moves a quad whose look the caller wrote earlier: it succeeds only while the slot is in use and
// still carries `stamp`, so a slot that was freed or rewritten since is left alone and false comes
// back. Moving the corners alone does not restamp the slot, so the same stamp serves for further
// moves.
bool QuadPoolEntity::writeCorners(int32_t index, const std::vector<double>& corners, uint64_t stamp,
                                  const std::vector<double>* const* extras) {
  // A full set of corners takes the pointer overload; any other length is padded or cut by
  // `writeRange` below.
  if (corners.size() == static_cast<size_t>(VERTEX_VALUES)) return writeCorners(index, corners.data(), stamp, extras);
  if (index < 0 || index >= size_ || isFree(index) || lookStamps_[static_cast<size_t>(index)] != stamp) return false;
  writeRange(*mesh->vertices, index, VERTEX_VALUES, corners);
  if (!extras) return true;
  const size_t at = static_cast<size_t>(index);
  stampLook(at);
  writeExtras(at, extras);
  return true;
}

[[gnu::always_inline]] inline void QuadPoolEntity::writeCornerValues(int32_t index, const double* corners) {
  Attrib& record = *mesh->vertices;
  const size_t first = static_cast<size_t>(index) * VERTEX_VALUES;
  // The vector built for the other branch is needed only when the record is too short for the
  // slot.
  if (record.value.size() >= first + VERTEX_VALUES)
    writeHeld<VERTEX_VALUES>(record, first, corners);
  else
    writeRange(record, index, VERTEX_VALUES, std::vector<double>(corners, corners + VERTEX_VALUES));
}

bool QuadPoolEntity::writeCorners(int32_t index, const double* corners, uint64_t stamp,
                                  const std::vector<double>* const* extras) {
  // Tested before anything is written, so a false return leaves the slot as it was.
  if (!holdsLook(index, stamp)) return false;
  writeCornerValues(index, corners);
  if (!extras) return true;
  // New extra values change the look: written as `writeSlot` writes them, the clip and uvs
  // left standing.
  const size_t at = static_cast<size_t>(index);
  stampLook(at);
  writeExtras(at, extras);
  return true;
}

bool QuadPoolEntity::writeCornersAndVertexExtra(int32_t index, const double* corners, uint64_t stamp,
                                                const std::array<double, 4>& perVertex) {
  constexpr size_t VERTICES = 6, VALUES = 4 * VERTICES;
  // Fits only a pool with exactly one extra of 24 values, four for each of six vertices.
  // Everything is tested before the first write, so on false the caller can still write the quad
  // another way.
  if (extras_.size() != 1 || extras_.front().defaults.size() != VALUES || !holdsLook(index, stamp)) return false;
  writeCornerValues(index, corners);
  const size_t at = static_cast<size_t>(index);
  stampLook(at);
  Extra& e = extras_.front();
  // Marked as custom so that a later write without values for this extra puts the defaults back.
  e.custom[at] = 1;
  Attrib& record = *e.record;
  const size_t first = at * VALUES;
  if (record.value.size() >= first + VALUES) {
    writeHeldRepeated<4, VERTICES>(record, first, perVertex.data());
  } else {
    std::vector<double> values;
    for (size_t v = 0; v < VERTICES; ++v) values.insert(values.end(), perVertex.begin(), perVertex.end());
    writeRange(record, index, static_cast<int32_t>(VALUES), values);
  }
  return true;
}

void QuadPoolEntity::writeSlot(int32_t index, const std::vector<double>* vertexValues,
                               std::optional<Point> clipPosition, std::optional<Point> clipSize,
                               const std::vector<double>* givenUVs, const std::vector<double>* const* extras) {
  // Comes first, so that writing to a free slot also brings it back into use. The index must lie
  // inside the pool; callers have checked it.
  takeSlot(index);
  const size_t at = static_cast<size_t>(index);
  stampLook(at);
  if (clipPosition) {
    const std::vector<double>& c = clipRecord_->value;
    // The size is written along with the position, taken from the record when the caller has none.
    writeClip(index, *clipPosition, clipSize ? *clipSize : Point(c[at * CLIP_VALUES + 2], c[at * CLIP_VALUES + 3]));
  }
  if (vertexValues) writeRange(*mesh->vertices, index, VERTEX_VALUES, *vertexValues);

  if (givenUVs) {
    setFlag(index, CUSTOM_UVS, true);
    writeRange(*mesh->uvs, index, UV_VALUES, *givenUVs);
  } else if (hasCustomUVs(index)) {
    setFlag(index, CUSTOM_UVS, false);
    writeRange(*mesh->uvs, index, UV_VALUES, defaultUVs);
  }

  writeExtras(at, extras);
}

void QuadPoolEntity::writeExtras(size_t at, const std::vector<double>* const* extras) {
  const int32_t index = static_cast<int32_t>(at);
  for (size_t k = 0; k < extras_.size(); ++k) {
    Extra& e = extras_[k];
    const int32_t n = static_cast<int32_t>(e.defaults.size());
    // A null array stands for no values at all, a null entry for none for that extra. In both
    // cases a slot with custom values returns to the defaults, and one that holds the defaults
    // already is skipped.
    if (const std::vector<double>* given = extras ? extras[k] : nullptr) {
      e.custom[at] = 1;
      writeRange(*e.record, index, n, *given);
    } else if (e.custom[at]) {
      e.custom[at] = 0;
      writeRange(*e.record, index, n, e.defaults);
    }
  }
}

// True when the slot is in use and already holds a quad without area at `position`, with an
// all-zero clip, default uvs and default extras, so that writing such a quad again would change no
// value.
bool QuadPoolEntity::holdsEmptyQuadAt(int32_t index, const Vector3& position) const {
  // In use, not uncleared, default uvs: no flag set.
  if (index < 0 || index >= size_ || slotFlags_[static_cast<size_t>(index)] != 0) return false;
  const size_t at = static_cast<size_t>(index);
  for (const Extra& e : extras_)
    if (e.custom[at]) return false;
  const std::vector<double>& v = mesh->vertices->value;
  const std::vector<double>& c = clipRecord_->value;
  // The arrays are measured before the raw pointers below read a whole slot from them.
  if (v.size() < (at + 1) * VERTEX_VALUES || c.size() < (at + 1) * CLIP_VALUES) return false;
  // Bit for bit what a rewrite would store (a -0 or NaN corner included), all bits or-ed together
  // so the test does not branch per value.
  double expected[VERTEX_VALUES];
  quadVertices(position, 0, 0, expected);
  uint64_t differs = 0;
  const double* stored = v.data() + at * VERTEX_VALUES;
  for (size_t k = 0; k < VERTEX_VALUES; ++k)
    differs |= std::bit_cast<uint64_t>(stored[k]) ^ std::bit_cast<uint64_t>(expected[k]);
  const double* clipValues = c.data() + at * CLIP_VALUES;
  for (size_t k = 0; k < CLIP_VALUES; ++k) differs |= std::bit_cast<uint64_t>(clipValues[k]);
  return differs == 0;
}

void QuadPoolEntity::removeQuad(int32_t index, bool collapse) {
  if (index < 0 || index >= size_) return;
  if (collapse) {
    // Goes through the normal update, which takes a slot that is already free back into use; the
    // lines below then free it again, so the count and the free list come out right either way.
    updateQuad(index, Vector3(0, 0, 0), Point(0, 0), Point(0, 0));
  } else {
    // The values stay in the arrays, and the quad keeps its area, until `resetUnusedQuads` zeroes
    // the slot or a new quad is written there.
    setFlag(index, UNCLEARED, true);
  }
  // Stops a slot that is free already from being counted off or listed a second time.
  if (isFree(index)) return;
  --numQuads;
  unused_.insert(index);
  setFlag(index, FREE, true);
}

// Empties the pool in one of three ways: `clearBuffers` drops the slots themselves, `zeroVertices`
// keeps them but takes away their area at once, and with neither the slots that were in use are
// left for `resetUnusedQuads` to zero.
void QuadPoolEntity::clearPool(bool clearBuffers, bool zeroVertices) {
  numQuads = 0;
  if (clearBuffers) {
    mesh->getVertices().clear();
    mesh->vertices->setDirty();
    mesh->getUVs()->clear();
    mesh->uvs->setDirty();
    clipRecord_->value.clear();
    clipRecord_->setDirty();
    for (Extra& e : extras_) {
      e.custom.clear();
      e.record->value.clear();
      e.record->setDirty();
    }
    unused_.clear();
    slotFlags_.clear();
    // `lastLookStamp_` is not set back, so a stamp taken before the clear cannot match a new slot
    // that gets the same index.
    lookStamps_.clear();
    unclearedCount_ = 0;
    size_ = 0;
    return;
  }
  if (zeroVertices) {
    std::vector<double>& v = mesh->getVertices();
    std::fill(v.begin(), v.end(), 0.0);
    mesh->vertices->setDirty(false, 0, static_cast<int32_t>(v.size()));
  }
  // The list is rebuilt whole and the flags are set directly below; freeing slot by slot through
  // `removeQuad` would list them twice.
  unused_.assignRange(size_);
  for (int32_t i = 0; i < size_; ++i) {
    // A slot that was free before keeps its flags, including an UNCLEARED still waiting.
    if (isFree(i)) continue;
    setFlag(i, FREE, true);
    if (!zeroVertices) setFlag(i, UNCLEARED, true);
  }
}

// Completes the removals made without `collapse`: each slot flagged UNCLEARED gets zeros for its
// clip and corners, which leaves it no area. The uvs and extras are left standing.
void QuadPoolEntity::resetUnusedQuads() {
  // Run by many screens every frame: only the slots it zeroes are sent again (a pool of
  // thousands of particles would otherwise send its whole clip array each frame for nothing).
  if (unclearedCount_ == 0) return;
  std::vector<double>& v = mesh->getVertices();
  std::vector<double>& c = clipRecord_->value;
  for (int32_t i = 0; i < size_; ++i) {
    if (!isUncleared(i)) continue;
    const size_t at = static_cast<size_t>(i);
    std::fill_n(c.begin() + static_cast<std::ptrdiff_t>(at * CLIP_VALUES), CLIP_VALUES, 0.0);
    std::fill_n(v.begin() + static_cast<std::ptrdiff_t>(at * VERTEX_VALUES), VERTEX_VALUES, 0.0);
    // Only these two slot ranges are marked; the records keep their length, so nothing else has to
    // be sent.
    markRange(*clipRecord_, static_cast<int32_t>(at * CLIP_VALUES), CLIP_VALUES);
    markRange(*mesh->vertices, static_cast<int32_t>(at * VERTEX_VALUES), VERTEX_VALUES);
    setFlag(i, UNCLEARED, false);
    stampLook(at);
  }
}

// --- nine-slices ---

int32_t QuadPoolEntity::add9Slice(const Rectangle& target, std::optional<Rectangle> clipRect, const Rectangle& centre,
                                  double depth, const AttribValues* attribValues, double borderScale) {
  const Rectangle clipArea = clipRect ? *clipRect : Rectangle(0, 0, defaultClipSize().x, defaultClipSize().y);
  // Asks for a run of slots because the pieces are addressed by their offset from the first. The
  // index may equal the pool's size, in which case every piece is appended.
  const int32_t i = nearestConsecutiveEmpty(pieces::NineSlice::PIECES);
  update9Slice(i, target, clipArea, centre, depth, attribValues, borderScale);
  return i;
}

int32_t QuadPoolEntity::update9Slice(int32_t index, const Rectangle& target, const Rectangle& clipRect,
                                     const Rectangle& centre, double depth, const AttribValues* attribValues,
                                     double borderScale) {
  const auto pieces = pieces::NineSlice::layout(target, clipRect, centre, depth, borderScale);
  for (int32_t k = 0; k < pieces::NineSlice::PIECES; ++k) {
    const pieces::NineSlice::Piece& p = pieces[static_cast<size_t>(k)];
    // Pieces are written in ascending order, so when the run passes the end each append lands on
    // exactly `index + k`. All the pieces share the same extra values.
    updateQuad(index + k, p.position, p.clipPosition, p.clipSize, p.drawnSize, nullptr, nullptr, attribValues);
  }
  return index;
}

// `index` must be the first piece's slot; offsets that fall outside the pool are ignored by
// `removeQuad`.
void QuadPoolEntity::remove9Slice(int32_t index, bool collapse) {
  for (int32_t k = 0; k < pieces::NineSlice::PIECES; ++k) removeQuad(index + k, collapse);
}

// --- reading back ---

std::optional<QuadPoolEntity::Quad> QuadPoolEntity::quadAt(int32_t index) const {
  if (index < 0 || index >= size_) return std::nullopt;
  const size_t v = static_cast<size_t>(index) * VERTEX_VALUES;
  const size_t c = static_cast<size_t>(index) * CLIP_VALUES;
  const std::vector<double>& vs = vertices();
  const std::vector<double>& cs = clip();
  Quad q;
  q.position = Vector3(vs[v], vs[v + 1], vs[v + 2]);
  q.texPosition = Point(cs[c], cs[c + 1]);
  q.texSize = Point(cs[c + 2], cs[c + 3]);
  // The width is the third vertex's x less the first's, and the height the second vertex's y less
  // the first's: 14 - 10 and 23 - 20 give 4 x 3. This is the size of an upright quad; corners
  // given turned yield only those differences.
  q.size = Point(vs[v + 6] - vs[v], vs[v + 4] - vs[v + 1]);
  q.used = !isFree(index);
  return q;
}

// The slot's first vertex as stored, whether or not the slot is in use; nothing for an index
// outside the pool.
std::optional<Point> QuadPoolEntity::quadTopLeft(int32_t index) const {
  if (index < 0 || index >= size_) return std::nullopt;
  const size_t v = static_cast<size_t>(index) * VERTEX_VALUES;
  return Point(vertices()[v], vertices()[v + 1]);
}

}  // namespace quorant
