// Any number of textured quads of one texture, in one unindexed mesh, drawn in one draw call.
//
// Every quad lives in a numbered slot: six vertices (two triangles, top-left, bottom-left,
// top-right and top-right, bottom-left, bottom-right, y growing downward), their uvs, and the
// per-vertex "texClip" (clip x, y, width, height in texture pixels, equal on all six), plus one
// value array per extra attribute of a caller-given program. Slot i owns the ranges
// [18i, 18i + 18) of the vertices, [12i, 12i + 12) of the uvs, [24i, 24i + 24) of "texClip"
// and [n·i, n·i + n) of an extra attribute whose default array holds n values.
//
// Slots are in use or free. A free slot is either collapsed (zero-sized, draws nothing) or
// uncleared (it still shows its old quad until `resetUnusedQuads` zeroes it). Freed slots are
// reused lowest index first and the buffers only grow, so a pool can be rebuilt every frame
// (`clearPool`, `addQuad`..., `resetUnusedQuads`) without new buffers. A change to one slot
// marks only that slot's ranges for upload; appends and whole-pool operations mark whole arrays.
//
// A nine-slice is nine quads in nine consecutive slots (see `pieces::NineSlice`).
//
// The three virtual operations come in this order: `addQuad`, `nearestConsecutiveEmpty`,
// `updateQuad`. Every operation of the pool that adds, finds or rewrites a slot goes through
// them, so a subclass that transforms quads on the way in transforms nine-slices too. A fourth,
// `holdsEmptyQuadAt`, only reads: such a subclass overrides it as well.
//
// Value arrays given by pointer are read, never changed; a null pointer means "not given". An
// array of the wrong length is cut or padded with zeros to its slot's length (18 vertex values,
// 12 uvs, an extra attribute's default length), so it can never shift the slots after it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "quorant/Color.hpp"
#include "quorant/Entity.hpp"
#include "quorant/Image.hpp"
#include "quorant/Point.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/Vector3.hpp"
#include "quorant/shader/BlendMode.hpp"

namespace quorant {

class QuadPoolEntity : public Entity {
 public:
  // Attribute name to the values of one quad (all six vertices).
  using AttribValues = std::map<std::string, std::vector<double>, std::less<>>;

  static constexpr int32_t VERTEX_VALUES = 18;
  static constexpr int32_t UV_VALUES = 12;
  static constexpr int32_t CLIP_VALUES = 24;
  // (0, 0), (0, 1), (1, 0), (1, 0), (0, 1), (1, 1): the uvs of a quad without its own.
  static const std::vector<double> defaultUVs;

  // The free slots, ascending. Taking the lowest and giving back one above all others cost
  // nothing, so a pool rebuilt every frame does not shuffle the list.
  class FreeSlots {
   public:
    using const_iterator = std::vector<int32_t>::const_iterator;
    const_iterator begin() const { return slots_.begin() + static_cast<std::ptrdiff_t>(head_); }
    const_iterator end() const { return slots_.end(); }
    bool empty() const { return head_ == slots_.size(); }
    size_t size() const { return slots_.size() - head_; }
    // The first free slot at or after `start`.
    const_iterator from(int32_t start) const;
    std::vector<int32_t> toVector() const { return std::vector<int32_t>(begin(), end()); }

    void clear();
    // 0, 1, ..., count - 1.
    void assignRange(int32_t count);
    void insert(int32_t slot);
    void erase(int32_t slot);

   private:
    std::vector<int32_t> slots_;
    size_t head_ = 0;
  };

  // A quad read back from the buffers.
  struct Quad {
    Vector3 position;  // the first vertex: the top-left corner
    Point texPosition;
    Point texSize;
    Point size;  // drawn width and height: third vertex x and second vertex y less the corner's
    bool used = false;
  };

  Ref<Image> texture;
  // Tint and additive colour of the whole pool: the uniforms "color" (channels / 255) and
  // "colorOffset" when `useColorUniforms`.
  Color color{0xFFFFFFFFu};
  std::vector<double> colorOffset{0, 0, 0, 0};
  // True with the default program; a pool with its own program sets no colour uniforms.
  bool useColorUniforms = true;
  // Number of slots in use.
  int32_t numQuads = 0;

  // Without a program the pool draws with the engine's textured program of `NORMAL`; the blend
  // mode argument changes nothing. Extra attributes (name to the default values of one quad)
  // are kept only together with a program.
  explicit QuadPoolEntity(Ref<Image> texture = nullptr, std::optional<shader::BlendMode> blendMode = std::nullopt,
                          Ref<ShaderProgram> program = nullptr,
                          std::optional<AttribValues> extraAttribsNamesAndDefaults = std::nullopt);

  // --- slots ---
  // Slots the pool holds, used or free.
  int32_t size() const { return size_; }
  // Room for `count` slots in every array at once (more when growing: at least twice the slots
  // held), so that appends up to there move no values. Reserved room is not written: it costs
  // no memory until quads are added.
  void reserveQuads(int32_t count);
  const FreeSlots& unusedQuads() const { return unused_; }
  bool isFree(int32_t index) const { return flag(index, FREE); }
  // Free, and still showing its old quad.
  bool isUncleared(int32_t index) const { return flag(index, UNCLEARED); }
  bool hasCustomUVs(int32_t index) const { return flag(index, CUSTOM_UVS); }
  bool hasCustomAttribValues(std::string_view name, int32_t index) const;
  const AttribValues& extraAttribsNamesAndDefaults() const { return extraDefaults_; }
  // The "texClip" values, 24 per slot.
  const std::vector<double>& clip() const { return clipRecord_->value; }
  std::vector<double>& vertices() { return mesh->getVertices(); }
  const std::vector<double>& vertices() const { return mesh->vertices->value; }
  const std::vector<double>& uvs() const { return mesh->uvs->value; }
  // The values of an extra attribute; empty for a name the pool does not keep.
  const std::vector<double>& extraValues(std::string_view name) const;

  // --- uniforms and texture ---
  void updateShaderAttribs();
  void setColor(const Color& color);
  void setColorOffset(double r = 0, double g = 0, double b = 0, double a = 0);
  // A null texture changes nothing.
  const Ref<Image>& set_texture(const Ref<Image>& texture);

  // --- quads ---
  // A quad with its top-left corner at `position` (default origin) showing the clip rectangle
  // (default the whole texture, none without one), drawn at `quadSize` (default the clip size)
  // or at the given 18 `vertices`. With `reuse` the lowest free slot is rewritten; otherwise, or
  // with no free slot, a slot is appended. Returns the slot.
  virtual int32_t addQuad(std::optional<Vector3> position = std::nullopt,
                          std::optional<Point> clipPosition = std::nullopt,
                          std::optional<Point> clipSize = std::nullopt, bool reuse = true,
                          std::optional<Point> quadSize = std::nullopt, const std::vector<double>* vertices = nullptr,
                          const std::vector<double>* uvs = nullptr, const AttribValues* attribValues = nullptr);
  // The lowest free slot at or after `start` that starts `count` free slots in a row, or a run
  // of free slots that reaches the end of the pool (appends continue it); `size()` when none.
  virtual int32_t nearestConsecutiveEmpty(int32_t count = 2, int32_t start = 0);
  // Rewrites slot `index`, taking it into use when free. With none of position, clip position,
  // clip size, quad size and vertices the geometry stays; otherwise a missing clip size is the
  // slot's, a missing position the slot's top-left corner, and "texClip" is rewritten only with
  // a clip position. Uvs and extra values not given go back to the defaults. An index at or past
  // the end appends (returning the new slot), a negative one adds with reuse.
  virtual int32_t updateQuad(int32_t index, std::optional<Vector3> position = std::nullopt,
                             std::optional<Point> clipPosition = std::nullopt,
                             std::optional<Point> clipSize = std::nullopt, std::optional<Point> quadSize = std::nullopt,
                             const std::vector<double>* vertices = nullptr, const std::vector<double>* uvs = nullptr,
                             const AttribValues* attribValues = nullptr);
  // Rewrites the quad of slot `index` (in use or free) with 18 corner values, the clip and the
  // default uvs, and extra attribute k with `extras[k]` (in the name order of
  // `extraAttribsNamesAndDefaults`; null: its defaults): what `updateQuad` with given vertices, clip
  // position and clip size does, without its look-ups. False, writing nothing, for an index
  // outside the pool.
  bool writeQuad(int32_t index, const std::vector<double>& corners, const Point& clipPosition, const Point& clipSize,
                 const std::vector<double>* const* extras);
  // Changes whenever anything may have changed slot `index`'s look (its clip, uvs and extra
  // values, and whether they are the slot's own or the defaults): a rewrite of the slot, a new
  // slot, a reset that zeroes it. 0 outside the pool. A writer that keeps the stamp its last
  // write left, and what it wrote, knows the look unchanged while the stamp stays.
  uint64_t lookStamp(int32_t index) const {
    return index >= 0 && index < size_ ? lookStamps_[static_cast<size_t>(index)] : 0;
  }
  // Rewrites only the 18 corner values of slot `index` while the slot is in use and its look
  // still has the `stamp` of the caller's last write: what `writeQuad` with that write's clip and
  // extra values does, without reading the clip and values back (a pool of thousands of quads
  // redrawn every frame is read cold). With `extras` (as `writeQuad` takes them) the extra values
  // are written too, and the look takes a new stamp: what `writeQuad` with that write's clip
  // does. False, writing nothing, otherwise.
  bool writeCorners(int32_t index, const std::vector<double>& corners, uint64_t stamp,
                    const std::vector<double>* const* extras = nullptr);
  // The same with exactly 18 corner values at `corners`.
  bool writeCorners(int32_t index, const double* corners, uint64_t stamp,
                    const std::vector<double>* const* extras = nullptr);
  // What `writeCorners` with `extras` does for a pool that keeps one extra attribute of four
  // values a vertex, given as the same four `perVertex` values on all six vertices (a tint): no
  // array of them is made. False, writing nothing, where `writeCorners` is, and for a pool with
  // other extra attributes.
  bool writeCornersAndVertexExtra(int32_t index, const double* corners, uint64_t stamp,
                                  const std::array<double, 4>& perVertex);

  // Asks the processor to start loading slot `index`'s corners, extra values and look stamp,
  // which its writer is about to rewrite: a writer that visits thousands of slots in an order of
  // its own (a pass over particles in key order) would otherwise wait on each. Nothing outside
  // the pool.
  void prefetchSlot(int32_t index) const {
    if (index < 0 || index >= size_) return;
    const size_t at = static_cast<size_t>(index);
    prefetchRange(vertices().data() + at * VERTEX_VALUES, VERTEX_VALUES);
    for (const Extra& e : extras_) prefetchRange(e.record->value.data() + at * e.defaults.size(), e.defaults.size());
    __builtin_prefetch(lookStamps_.data() + at, 1);
  }

  // Whether slot `index` is in use and already holds exactly what `updateQuad`(index, position,
  // clip position (0, 0), clip size (0, 0), quad size (0, 0)) would store: a zero-sized quad at
  // `position` with a zero clip, the default uvs and the default extra values. A renderer that
  // writes an unshown quad every frame can skip the rewrite then (no upload either). A subclass
  // that transforms quads on the way in answers false unless it knows better.
  virtual bool holdsEmptyQuadAt(int32_t index, const Vector3& position) const;

  // Frees a slot. Collapsing shrinks its quad to a point at the origin with a zero clip and
  // restores default uvs and extra values; otherwise the quad keeps showing until
  // `resetUnusedQuads`. An index outside the pool does nothing.
  void removeQuad(int32_t index = 0, bool collapse = true);
  // Frees every slot. `clearBuffers` drops all slots; otherwise the buffers stay and every slot
  // in use becomes uncleared, or collapsed at once with `zeroVertices`.
  void clearPool(bool clearBuffers = false, bool zeroVertices = false);
  // Zeroes the quads of uncleared slots and marks their ranges alone. Slots in use are never
  // touched.
  void resetUnusedQuads();

  // --- nine-slices ---
  // Nine quads in the lowest run of nine free slots (or at the end): corners at their clip size
  // times `borderScale`, edges stretched along one axis, the centre along both. `clipRect`
  // defaults to the whole texture. Returns the first slot.
  int32_t add9Slice(const Rectangle& target, std::optional<Rectangle> clipRect, const Rectangle& centre,
                    double depth = 0, const AttribValues* attribValues = nullptr, double borderScale = 1);
  // Rewrites the nine slots from `index` on; returns `index`.
  int32_t update9Slice(int32_t index, const Rectangle& target, const Rectangle& clipRect, const Rectangle& centre,
                       double depth = 0, const AttribValues* attribValues = nullptr, double borderScale = 1);
  void remove9Slice(int32_t index, bool collapse = true);

  // --- reading back ---
  // Slot `index` as its buffers hold it; nothing outside the pool.
  std::optional<Quad> quadAt(int32_t index) const;
  // The top-left corner (first vertex) of slot `index`; nothing outside the pool.
  std::optional<Point> quadTopLeft(int32_t index) const;

 protected:
  // The 18 vertex values of a w x h quad with its top-left corner at `p`, into `out`.
  static void quadVertices(const Vector3& p, double w, double h, std::vector<double>& out);
  static void quadVertices(const Vector3& p, double w, double h, double* out);
  // The clip size an add without one gets: the texture's, or (0, 0) without a texture.
  Point defaultClipSize() const;
  // The whole write of slot `index` (in the pool), its attributes reached by index: what
  // `updateQuad` stores once it has worked out the vertices and matched the caller's names.
  // Takes the slot into use; writes `vertices` (cut or padded to 18) unless null; "texClip" at
  // `clipPosition` when given, with `clipSize` or the slot's own size; `uvs`, or the defaults
  // back when null; `extras[k]` as extra attribute k's values (in the name order of
  // `extraAttribsNamesAndDefaults`), the defaults back for a null one. `extras` may be null when
  // the pool keeps no extra attributes or none is given.
  void writeSlot(int32_t index, const std::vector<double>* vertices, std::optional<Point> clipPosition,
                 std::optional<Point> clipSize, const std::vector<double>* uvs,
                 const std::vector<double>* const* extras);
  // Writes `values`, cut or padded to `count`, over [count·index, count·index + count) of the
  // record and marks that range; a range that already holds them, bit for bit, is left as it is.
  static void writeRange(pieces::Attrib& record, int32_t index, int32_t count, const std::vector<double>& values);
  // Extra attribute k of slot `at` from `extras[k]`, or its defaults back for a null one (or no
  // `extras`), as `writeSlot` writes them.
  void writeExtras(size_t at, const std::vector<double>* const* extras);

 private:
  static constexpr uint8_t FREE = 1;
  static constexpr uint8_t UNCLEARED = 2;
  static constexpr uint8_t CUSTOM_UVS = 4;

  // In name order (the order of the defaults' map), as every AttribValues map is.
  struct Extra {
    std::string name;
    std::vector<double> defaults;
    Ref<pieces::Attrib> record;
    // Per slot: the slot holds caller-given values.
    std::vector<uint8_t> custom;
  };

  // Every cache line of `count` values from `first`, for writing.
  static void prefetchRange(const double* first, size_t count) {
    const char* from = reinterpret_cast<const char*>(first);
    const char* last = reinterpret_cast<const char*>(first + count) - 1;
    for (const char* line = from; line < last; line += 64) __builtin_prefetch(line, 1);
    __builtin_prefetch(last, 1);
  }
  bool flag(int32_t index, uint8_t bit) const {
    return index >= 0 && index < size_ && (slotFlags_[static_cast<size_t>(index)] & bit) != 0;
  }
  void setFlag(int32_t index, uint8_t bit, bool on);
  // This entity's data record of an attribute, made when the entity has none.
  Ref<pieces::Attrib> recordOf(const std::string& name);
  static void appendPadded(std::vector<double>& target, const std::vector<double>& values, size_t count);
  void writeClip(int32_t index, const Point& position, const Point& size);
  void takeSlot(int32_t index);
  void stampLook(size_t at) { lookStamps_[at] = ++lastLookStamp_; }
  // Slot `index` is in use and its look has `stamp`: a corners-only write stands.
  bool holdsLook(int32_t index, uint64_t stamp) const {
    return index >= 0 && index < size_ && !isFree(index) && lookStamps_[static_cast<size_t>(index)] == stamp;
  }
  // The 18 corner values of slot `index` (in the pool); inline in its file, where the quad
  // writers use it.
  void writeCornerValues(int32_t index, const double* corners);

  int32_t size_ = 0;
  FreeSlots unused_;
  // Per slot: FREE, UNCLEARED, CUSTOM_UVS.
  std::vector<uint8_t> slotFlags_;
  // Per slot: its `lookStamp`, from a count that never goes back.
  std::vector<uint64_t> lookStamps_;
  uint64_t lastLookStamp_ = 0;
  int32_t unclearedCount_ = 0;
  AttribValues extraDefaults_;
  std::vector<Extra> extras_;
  Ref<pieces::Attrib> clipRecord_;
  // The vertex values `updateQuad` builds, reused from call to call.
  std::vector<double> arr_;
  // The caller's values `updateQuad` found per extra attribute, reused from call to call.
  std::vector<const std::vector<double>*> givenExtras_;
};

}  // namespace quorant
