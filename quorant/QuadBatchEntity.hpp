// The quads of a `QuadPoolEntity` drawn with fewer vertices than its six a quad: for a pool of
// many small quads, where the software rasteriser's cost is its work per vertex (shading, setup,
// binning) rather than its fill. The pool stays the store its writers and readers use; `build`
// makes this entity's arrays from the pool's slots before a draw.
//
// Both forms draw in one call, the quads in slot order (the pool's drawing order), and leave out
// the quads without area (free and empty slots):
// - INDEXED: four corners a quad (top-left, bottom-left, top-right, bottom-right) and six 16-bit
//   indices, so the two triangles share their corners' vertex work; at most 16,384 quads a draw
//   (the rest are left out). The pool's own program draws it: the same attributes.
// - OVER_POOL: the same triangles as INDEXED, indexed into the pool's own arrays (the corners
//   0, 1, 2 and 5 of each slot's six vertices), which this entity draws from as they stand: no
//   value is copied, and the pool's arrays reach GL as a draw of the pool would send them. For
//   a pool of at most 10,922 slots (16-bit indices reach 65,536 of its vertices): a larger one
//   draws nothing. The pool's own program draws it.
// - POINTS: one point sprite a quad, a square over the quad's bounding box on the screen with a
//   quarter pixel to spare each side; a quad wider than the largest point is cut into equal tiles, each
//   a point (tiles the quad does not touch are left out). Its program (`pointProgram` below
//   describes what it reads) works out each pixel's place in the quad from gl_PointCoord and
//   discards the pixels outside the quad or its tile, so a turned or long quad (a 1 x 24 streak)
//   covers its own pixels only. Points need a flat view (a scale per axis, no turn) and quads
//   with the pool's default uvs; the quads are cut to the part of the view the caller gives,
//   since a point whose centre leaves the view is dropped whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "quorant/Entity.hpp"
#include "quorant/Rectangle.hpp"

namespace quorant {

class QuadPoolEntity;

class QuadBatchEntity : public Entity {
 public:
  enum class Form : uint8_t { INDEXED, POINTS, OVER_POOL };

  // Where the pool's units fall on the screen: pixels per unit along x (right) and along y
  // (down the screen; negative when the pool's y grows upward), and the part of the pool's
  // plane the view shows (a hair inside its edges).
  struct FlatView {
    double pixelsX = 1;
    double pixelsY = 1;
    Rectangle shown;
    // The faces culled where the pool's triangles are: 1 the back faces (a mirrored quad, its
    // corners turning the other way on the screen, shows nothing), -1 the front faces, 0 none.
    int32_t culled = 0;
  };

  // The attributes a point sprite carries besides its centre ("vertexPosition") and the pool's
  // per-vertex attributes ("texClip" and the extras, the first vertex's values):
  // "sprite" = (half the width and half the height of its tile in pixels, the quad's (u, v) at the
  // centre) and "spriteMap" = the rows of the matrix from a pixel's offset from the centre
  // (x right, y down, in pixels) to its change of (u, v). The point is 2 max(halves) + 1/2 pixels
  // wide; a pixel at offset d draws when d lies in [-half, half) on each axis and
  // (u, v) = centre's + map x d in [0, 1) on both.
  static constexpr const char* SPRITE = "sprite";
  static constexpr const char* SPRITE_MAP = "spriteMap";
  // The largest point this entity draws, in pixels: what every ES 2 driver of a desktop offers
  // (the software rasteriser 255); larger quads are tiled.
  static constexpr int32_t LARGEST_POINT = 128;
  // Quads an indexed draw holds: 16-bit indices reach 65,536 vertices.
  static constexpr int32_t MAX_INDEXED_QUADS = 16384;
  // The pool slots a draw over the pool reaches: six vertices each.
  static constexpr int32_t MAX_OVER_POOL_SLOTS = 65536 / 6;

  QuadBatchEntity(Form form, Ref<ShaderProgram> program);

  Form form() const { return form_; }
  // Rebuilds the arrays from the pool and takes over its texture, uniforms, transform, camera
  // and draw settings. Points need `view`; without one (or for the indexed form) it is unused.
  void build(const QuadPoolEntity& pool, const FlatView* view = nullptr);
  // Quads the last build put in (left-out ones not counted) and the vertices drawn for them.
  int32_t quads() const { return quads_; }
  int32_t vertexCount() const { return form_ == Form::POINTS ? mesh->numVertices() : quads_ * 4; }

 private:
  void buildIndexed(const QuadPoolEntity& pool);
  void buildPoints(const QuadPoolEntity& pool, const FlatView& view);
  void buildOverPool(const QuadPoolEntity& pool);
  // Draws from the pool's record of the attribute in place of one of its own.
  void share(const std::string& name, const QuadPoolEntity& pool);
  void takeSettings(const QuadPoolEntity& pool);
  // Where each of the pool's extra attributes is copied: this entity's record (emptied), the
  // pool's values and their count per vertex.
  struct ExtraCopy {
    std::vector<double>* out;
    const std::vector<double>* in;
    size_t perVertex;
  };
  std::vector<ExtraCopy> extraCopies(const QuadPoolEntity& pool);
  // This entity's data record of a per-vertex attribute, made on first use.
  Ref<pieces::Attrib> record(const std::string& name);

  Form form_;
  int32_t quads_ = 0;
};

}  // namespace quorant
