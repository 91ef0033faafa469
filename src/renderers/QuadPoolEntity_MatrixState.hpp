// A quad pool whose quads are transformed on the way in: every quad added or rewritten is
// stored with its six vertices already multiplied by `currentMatrix`, so one pool holds many
// independently rotated, scaled and moved pieces (the limbs of a model) and still draws in one
// call. Nine-slices go through the same operations and are transformed too.
//
// Two more aids serve the game's shaders with extra per-vertex attributes:
// - `attributeMultipliers`: per attribute, factors folded into each quad's values (element j
//   times m[j mod len(m)]); a quad without values of its own gets the multiplier itself, six
//   times over when it holds at most four values (one vertex's worth). Each quad gets them
//   once, whichever way it reaches its slot. An empty multiplier for a quad with values of its
//   own raises "Mod by 0 Error." and the quad is not added.
// - `overrideEmptySearchIndex`: when 0 or more, every free-slot search starts there.
//
// A slot in use that is rewritten from the very inputs of its last write (the matrix, corner,
// sizes and clip or the caller's own vertices and clip, the uvs, the caller's values and the
// multipliers, all bit for bit) is left as it is: it holds what the write would store. When only
// the matrix, the corner or the given vertices moved, only its vertices are written. This holds because the pool's
// slots change only through its operations; a caller that writes into the value arrays directly must not do so on a
// matrix-state pool.
//
// Rewriting a slot without a new position keeps its stored corner where it is: the stored
// vertices are already transformed, so they are never transformed again. A rewrite that gives
// no position, vertices, quad size or clip size leaves the vertices alone; one that gives only
// a size puts the new extent, through the matrix without its translation, at the stored corner.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "quorant/Matrix4.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Vector3.hpp"

namespace varnel {

class QuadPoolEntity_MatrixState : public quorant::QuadPoolEntity {
 public:
  quorant::Matrix4 currentMatrix;
  int32_t overrideEmptySearchIndex = -1;
  AttribValues attributeMultipliers;

  explicit QuadPoolEntity_MatrixState(quorant::Ref<quorant::Image> texture = nullptr,
                                      std::optional<quorant::shader::BlendMode> blendMode = std::nullopt,
                                      quorant::Ref<quorant::ShaderProgram> program = nullptr,
                                      std::optional<AttribValues> extraAttribsNamesAndDefaults = std::nullopt);

  // A pool of a figure or of what it holds: drawn from the block atlas (blend mode NORMAL) with
  // the program, per-vertex "color" (24 ones) and "colorOffset" (24 zeros) and the `extra`
  // attributes' defaults, on the layer, transparent and never culled.
  static quorant::Ref<QuadPoolEntity_MatrixState> atlasPool(quorant::Ref<quorant::ShaderProgram> program, int32_t layer,
                                                            AttribValues extra = {});

  // The pool as a matrix-state pool; null for any other pool.
  static QuadPoolEntity_MatrixState* of(quorant::QuadPoolEntity* pool);
  // As between drawings: the matrix the identity (bit for bit) and no multipliers, so a write
  // stores what it is given.
  bool atRest() const;

  int32_t nearestConsecutiveEmpty(int32_t count = 2, int32_t start = 0) override;
  int32_t addQuad(std::optional<quorant::Vector3> position = std::nullopt,
                  std::optional<quorant::Point> clipPosition = std::nullopt,
                  std::optional<quorant::Point> clipSize = std::nullopt, bool reuse = true,
                  std::optional<quorant::Point> quadSize = std::nullopt, const std::vector<double>* vertices = nullptr,
                  const std::vector<double>* uvs = nullptr, const AttribValues* attribValues = nullptr) override;
  // Transforms the x, y, z triples of `values` in place by `currentMatrix` (as points,
  // translation included); values after the last whole triple stay. Returns `values`.
  std::vector<double>& applyMatrixToVertices(std::vector<double>& values);
  int32_t updateQuad(int32_t index, std::optional<quorant::Vector3> position = std::nullopt,
                     std::optional<quorant::Point> clipPosition = std::nullopt,
                     std::optional<quorant::Point> clipSize = std::nullopt,
                     std::optional<quorant::Point> quadSize = std::nullopt,
                     const std::vector<double>* vertices = nullptr, const std::vector<double>* uvs = nullptr,
                     const AttribValues* attribValues = nullptr) override;
  // Always false: what a rewrite stores goes through the matrix of that moment, so a quad stored
  // under another matrix may differ; the rewrite is always made.
  bool holdsEmptyQuadAt(int32_t index, const quorant::Vector3& position) const override;

 private:
  // The values of each extra attribute (in the pool's name order) with the multipliers folded
  // in, null where neither given nor multiplied: the caller's own values where there is nothing
  // to fold into them, otherwise `foldedValues_`. Names the pool does not keep are dropped once
  // folded, so a quad's write reaches every attribute by index.
  const std::vector<double>* const* fold(const AttribValues* given);
  // The first half of `fold`: the caller's values per kept attribute into `extraValues_`, and
  // `inputs_` made of them, the multipliers and the uvs; raises as `fold` does. `foldCollected`
  // then folds the multipliers in.
  void collect(const AttribValues* given, const std::vector<double>* uvs);
  const std::vector<double>* const* foldCollected();
  // `addQuad` and `updateQuad` on values already folded.
  int32_t addFolded(std::optional<quorant::Vector3> position, quorant::Point clipPosition, quorant::Point clipSize,
                    bool reuse, std::optional<quorant::Point> quadSize, const std::vector<double>* vertices,
                    const std::vector<double>* uvs, const std::vector<double>* const* extras);
  int32_t updateFolded(int32_t index, std::optional<quorant::Vector3> position,
                       std::optional<quorant::Point> clipPosition, std::optional<quorant::Point> clipSize,
                       std::optional<quorant::Point> quadSize, const std::vector<double>* vertices,
                       const std::vector<double>* uvs, const std::vector<double>* const* extras);

  // The quad of w x h from corner p through `currentMatrix`, into `transformed_`.
  void transformedQuad(const quorant::Vector3& p, double w, double h);

  // What a slot's last write was made from. `colour` is `inputs_` of that write. A PLACED write
  // gave a corner, clip position, clip size and quad size (no vertices), a GIVEN one its own
  // vertices (kept in `given`) with a clip position and size: with the matrix, either settles the
  // vertices and the clip. A HIDDEN write gave a clip position and a clip of no size alone (a
  // part hidden where it stands): made again under the same finite matrix and multipliers, with
  // the slot's look unchanged since (`stamp`), it stores what the slot holds.
  enum class Form : uint8_t { OTHER, PLACED, GIVEN, HIDDEN };
  struct Written {
    bool valid = false;
    Form form = Form::OTHER;
    bool finite = false;  // a HIDDEN write's matrix: every value finite
    uint64_t stamp = 0;   // a HIDDEN write's lookStamp
    std::array<double, 16> matrix{};
    // Corner x, y, z, clip x, y, clip width, height, quad width, height (zeros where not given).
    std::array<double, 9> place{};
    std::vector<double> colour;
    std::vector<double> given;
  };
  Written& written(int32_t index);

  // The names of the extra attributes the pool keeps, in their order, read once when the pool
  // is made (they never change): a write matches the caller's names against these.
  std::vector<std::string> keptNames_;
  // The vertex values handed on to the base, reused from call to call.
  std::vector<double> transformed_;
  // Per extra attribute: the values a write hands on, and the folded values it owns, both
  // rewritten in place from call to call, so the steady state allocates nothing.
  std::vector<const std::vector<double>*> extraValues_;
  std::vector<std::vector<double>> foldedValues_;
  // Per slot, and the inputs of the write being made.
  std::vector<Written> written_;
  std::vector<double> inputs_;
};

}  // namespace varnel
