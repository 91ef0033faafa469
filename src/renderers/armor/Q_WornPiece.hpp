// What the worn pieces of a figure share: a head piece or chest piece drawn by the item's own
// picture renderer (Q_WornPiece: `Q_Helmet`, `Q_Chestplate`), and leggings or boots drawn as one
// picture per leg or foot, with a dyed layer for leather (Q_WornPair: `Q_Leggings`, `Q_Boots`).
//
// A piece lives in its figure's matrix-state pool, in the first free run of quads after the
// figure's own quad (the "after" index the owner gives), and is placed by the owner's body-part
// matrices: the renderer keeps the owner's matrix objects themselves, so the owner rebuilds them
// in place every frame and the piece follows. The owner's order, once per frame and piece: set
// `parentColor`, `setItem` with the worn item, the matrices and hide flags, then `update`.
// `setItem` rebuilds only when the shown item changed; right after a rebuild every quad of the
// piece is collapsed until the next `update`. Between calls the pool's `currentMatrix` is the
// identity and its `overrideEmptySearchIndex` -1: the pieces leave them so.
//
// Item values come from saves and commands: extras that are not a record count as none.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "quorant/Dyn.hpp"
#include "quorant/Matrix4.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Rectangle.hpp"
#include "renderers/Q_Base.hpp"

namespace varnel {

class QuadPoolEntity_MatrixState;

namespace worn_pieces {
// The product of two matrices as `Matrix4(a).multiply(b)` makes it, kept with its factors: asked
// again with the same factors, bit for bit, it hands the kept product back (a figure standing
// still rebuilds no matrix per quad).
class ProductMemo {
 public:
  const std::array<double, 16>& product(const std::array<double, 16>& a, const std::array<double, 16>& b);

 private:
  bool made_ = false;
  std::array<double, 16> a_{};
  std::array<double, 16> b_{};
  std::array<double, 16> product_{};
};

// The renderer's pool as the matrix-state pool the pieces need, looked up again only when the
// renderer moved to another pool.
class MatrixPoolOf {
 public:
  QuadPoolEntity_MatrixState& operator()(const Q_Base& piece) const;

 private:
  // Held, so its address can never come back as another pool's.
  mutable quorant::Ref<quorant::QuadPoolEntity> of_;
  mutable QuadPoolEntity_MatrixState* pool_ = nullptr;
};
}  // namespace worn_pieces

class Q_WornPiece : public Q_Base {
 public:
  struct Frame {
    std::string key;
    int32_t baseQuads = 1;
    bool useItem = true;
    quorant::Matrix4 matrix;  // the piece's own transform, applied before the body part's
    std::string texture;      // an atlas name, for a piece drawn without an item renderer
  };

  // The shown kinds, in insertion order.
  std::vector<Frame> frames;
  quorant::Dyn itemData;
  quorant::Ref<Q_Base> itemRenderer;
  const quorant::Matrix4* matrix = &quorant::Matrix4::identity;  // the owner's, never a copy
  std::optional<std::vector<double>> parentColor = std::vector<double>{1, 1, 1, 1};
  bool hide = false;

  // The record of a kind, or null when the piece cannot show it.
  const Frame* frameOf(std::string_view type) const;

  // Shows the item (an item value; null or a kind without a record clears the piece) through
  // the matrix, in the first free quads after index `after`. Returns the renderer.
  Q_WornPiece& setItem(const quorant::Dyn& item, int32_t after, const quorant::Matrix4& m, bool hidden = false);
  // Whether `item` is the very value (the same list, not an equal one) that the last `setItem`
  // found already shown, the shown item untouched since. An owner that knows the value has not
  // changed since that call may then `place` the piece: all that `setItem` would do.
  bool showsHandedOver(const quorant::Dyn& item) const;
  // What `setItem` does with an item already shown: takes the matrix and the hide flag.
  Q_WornPiece& place(const quorant::Matrix4& m, bool hidden);
  void update() override;
  void destroy() override;
  // Nothing shown and no quads: `destroy`, the empty item, no item renderer.
  void remove();

 protected:
  explicit Q_WornPiece(const quorant::ClassInfo* cls);
  // The pool as the matrix-state pool the pieces need; a programming error otherwise.
  QuadPoolEntity_MatrixState& matrixPool() const;
  // Whether the item, of the kind already shown, is the one shown (then setItem keeps the
  // quads): the whole item by default.
  virtual bool sameContents(const quorant::Dyn& item) const;
  // The record of the shown item's kind, null when it has none: looked up once per shown item
  // (the kinds are fixed when the renderer is made, and the shown item is a clone of its own
  // that nothing changes).
  const Frame* shownFrame() const;
  // Hooks of the head piece around the item renderer's update, and its own drawing.
  virtual void beforeItemUpdate() {}
  virtual void afterItemUpdate() {}
  virtual void drawOwn(const Frame&) {}
  // The colour factor with the hide flag applied (missing elements read 0).
  std::vector<double> shownColor(bool hidden) const;

 private:
  // The "color" multiplier entry lent to the pool around each update, kept between updates so
  // no frame makes it anew.
  quorant::QuadPoolEntity::AttribValues::node_type colorEntry_;
  worn_pieces::MatrixPoolOf matrixPool_;
  // The item value the last `setItem` found already shown and the shown item then, both held
  // (so neither address can come back as another value's); null after any other outcome.
  quorant::Dyn handedOver_;
  quorant::Dyn handedOverShown_;
  // The shown item `shownFrame` last looked up (held) and its record.
  mutable quorant::Dyn shownOf_;
  mutable const Frame* shown_ = nullptr;
  // The pool's matrix times the kind's, then times the owner's.
  worn_pieces::ProductMemo withFrame_;
  worn_pieces::ProductMemo withOwner_;
};

class Q_WornPair : public Q_Base {
 public:
  struct Frame {
    std::string key;
    int32_t baseQuads = 2;
    std::string texture;
  };

  std::vector<Frame> frames;
  quorant::Dyn itemData;
  const quorant::Matrix4* matrix1 = &quorant::Matrix4::identity;
  const quorant::Matrix4* matrix2 = &quorant::Matrix4::identity;
  std::optional<std::vector<double>> parentColor = std::vector<double>{1, 1, 1, 1};
  std::optional<quorant::Rectangle> textureColorClip;
  std::vector<double> colorUV;  // r, g, b, a for the six corners of a dye quad
  bool hide1 = false;
  bool hide2 = false;

  const Frame* frameOf(std::string_view type) const;

  Q_WornPair& setItem(const quorant::Dyn& item, int32_t after, const quorant::Matrix4& m1, const quorant::Matrix4& m2,
                      bool hidden1 = false, bool hidden2 = false);
  // As the head and chest pieces' (see there).
  bool showsHandedOver(const quorant::Dyn& item) const;
  Q_WornPair& place(const quorant::Matrix4& m1, const quorant::Matrix4& m2, bool hidden1, bool hidden2);
  void update() override;
  void remove();

 protected:
  // The point of the unit quad (in quad widths and heights) that a part's matrix origin holds.
  Q_WornPair(const quorant::ClassInfo* cls, double pivotX, double pivotY);
  // As the head and chest pieces' (see there).
  virtual bool sameContents(const quorant::Dyn& item) const;
  const Frame* shownFrame() const;

 private:
  // The one or two quads of the first or second part, from quadPositions[k]; returns the next k.
  size_t drawPart(size_t part, size_t k, const quorant::Matrix4& m, bool hidden);
  // The per-corner colours of the quads being written, reused from quad to quad.
  quorant::QuadPoolEntity::AttribValues partColor_;
  worn_pieces::MatrixPoolOf matrixPool_;
  quorant::Dyn handedOver_;
  quorant::Dyn handedOverShown_;
  mutable quorant::Dyn shownOf_;
  mutable const Frame* shown_ = nullptr;
  // The move of the pivot to the origin, then each part's matrix after it.
  quorant::Matrix4 toPivot_;
  std::array<worn_pieces::ProductMemo, 2> partMatrices_;
};

namespace worn_pieces {
// `held` made `value` unless it is that value already (no count of references changes then).
void hold(quorant::Dyn& held, const quorant::Dyn& value);
// Every quad of the piece written with a size of (0, 0) only: used and collapsed.
void collapse(Q_Base& piece);
}  // namespace worn_pieces

}  // namespace varnel
