// The block texture atlas: one 1024 x 1024 texture holding every picture that the quad pools draw
// (blocks, items, particles, some entities, the selector and the cracks), built once at start-up
// from the description "assets/images/world/blocks.json" and its source images, and grown at run
// time by textures made from player skins (mob heads).
//
// The atlas is a grid of 64 x 64 cells of 16 x 16 pixels; a texture takes a whole-cell block and
// its clip (x, y, width, height in atlas pixels, y downward from the top) starts at the block's
// top-left corner with the texture's own size. The pixels are built on the CPU (packing and
// compositing need no GL) in the store of `blockTextures`, which uploads itself to its texture at
// the next draw after any change: the build, a runtime texture and an eviction each mark it.
//
// Lookups by name: `getTexture("torch", "wall")` is the clip of "torch[wall]", and a name the
// atlas does not hold gives the clip of "missing"; `hasTexture` tells a real texture from that
// fallback.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "quorant/Dyn.hpp"
#include "quorant/Point.hpp"
#include "quorant/Rectangle.hpp"
#include "renderers/TextureLoadingState.hpp"

namespace quorant {
class Image;
class ImageData;
class QuadPoolEntity;
}  // namespace quorant

namespace varnel {

class Textures {
 public:
  // The side of one atlas cell in pixels.
  static constexpr int32_t TEXTURE_UNIT_SIZE = 16;
  static constexpr int32_t ATLAS_SIZE = 1024;
  static constexpr int32_t CELLS_PER_SIDE = ATLAS_SIZE / TEXTURE_UNIT_SIZE;
  static constexpr int32_t CELL_COUNT = CELLS_PER_SIDE * CELLS_PER_SIDE;
  static constexpr const char* DESCRIPTION_PATH = "assets/images/world/blocks.json";
  static constexpr const char* SOURCE_FOLDER = "assets/images/world/";
  static constexpr const char* MISSING = "missing";

  struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using ClipMap = std::unordered_map<std::string, quorant::Rectangle, StringHash, std::equal_to<>>;

  // A texture added at run time (`addTexture`), oldest first in `runtimeBlockTextures`.
  struct RuntimeTexture {
    std::string id;
    quorant::Point point;                  // column and row of its top-left cell
    quorant::Rectangle clip;               // the whole-cell block it occupies; only width and height are read
    std::function<void()> deleteCallback;  // may be empty
  };

  // DONE before anything runs and once built; LOADING_IMAGES from texturePackInit until every
  // source image has arrived.
  static TextureLoadingState state;
  // Texture name ("torch[wall]") to clip.
  static ClipMap blockTextureMap;
  // Counts the changes to blockTextureMap (a build, a runtime texture added or evicted, a reset):
  // a clip copied together with the count stays the lookup's answer while the count is the same.
  static uint64_t clipsGeneration;
  static std::vector<RuntimeTexture> runtimeBlockTextures;
  // The atlas image (1024 x 1024 once built, transparent where no texture is); null before.
  static quorant::Ref<quorant::Image> blockTextures;
  // The free cells (cell index = row x 64 + column), searched in ascending order; and the name of
  // the texture that covers each taken cell. A cell is in exactly one of the two.
  static std::set<int32_t> blockTexturesUnoccupied;
  static std::map<int32_t, std::string> blockTexturesOccupied;
  // The parsed description; an empty record before texturePackInit or when it failed.
  static quorant::Dyn texturePackJson;
  // The source images by file name while they load and during the build.
  static std::map<std::string, quorant::Ref<quorant::Image>> inputTextures;

  // The clip of name, or of name[state] with a state that is not empty; the clip of "missing"
  // when the atlas does not hold it; an empty rectangle (nothing drawn) before the atlas is
  // built. The reference is the map's own: copy it, it changes when a runtime texture goes.
  static const quorant::Rectangle& getTexture(std::string_view name,
                                              std::optional<std::string_view> state = std::nullopt);
  // One texture's clips in a fixed list of states (a particle's frames), as `getTexture` gives
  // them: each is looked up once per change of the atlas's clips (`clipsGeneration`), not at
  // every ask, for a kind that picks its frame every frame.
  class StateClips {
   public:
    // The list of states of a texture drawn as itself: its clips hold the one clip, [0].
    static constexpr std::string_view ITSELF[] = {""};
    // `name` and `states` must outlive the list (string literals and constant tables do).
    StateClips(std::string_view name, std::span<const std::string_view> states) : name_(name), states_(states) {}
    // The clip of state `i` (below the number of states).
    const quorant::Rectangle& operator[](size_t i) const {
      if (!filled_ || generation_ != clipsGeneration) refill();
      return clips_[i];
    }

   private:
    void refill() const;

    std::string_view name_;
    std::span<const std::string_view> states_;
    mutable std::vector<quorant::Rectangle> clips_;
    mutable uint64_t generation_ = 0;
    mutable bool filled_ = false;
  };

  // Whether the atlas holds exactly that texture.
  static bool hasTexture(std::string_view name, std::optional<std::string_view> state = std::nullopt);
  // The clip, or null when the atlas does not hold exactly that texture.
  static const quorant::Rectangle* findTexture(std::string_view name,
                                               std::optional<std::string_view> state = std::nullopt);

  // Starts the build: reads the description and starts loading its source images. When the
  // description cannot be read, writes why and ends at once without an atlas.
  static void texturePackInit();
  // The same from a description's text (texturePackInit passes the embedded file's).
  static void texturePackInitFrom(std::string_view description);
  // The per-frame poll while LOADING_IMAGES: false while a source image is on its way; otherwise
  // builds the atlas and returns true.
  static bool texturePackCheckImages();
  // Packs and composites the atlas from the description and the arrived source images.
  static void texturePackProcess();
  // The first free block of w x h cells (in ascending cell order) into point (column, row); true
  // when found. When none fits, writes the error line and leaves point unchanged.
  static bool nearestUnoccupied(quorant::Point& point, const std::set<int32_t>& freeCells, int32_t w, int32_t h);
  // Composites one target: clears the clip, then draws each layer (the clip-sized rectangle at
  // each corner of `source`) over it in order.
  static void stackTextures(const quorant::ImageData& source, const quorant::Rectangle& clip,
                            const std::vector<quorant::Point>& corners);
  // Adds the clip of image as the runtime texture id, evicting the oldest runtime textures while
  // the atlas has no room. A name already present changes nothing. When even an atlas without
  // runtime textures has no room, the texture is refused: no entry, so lookups give "missing".
  static void addTexture(const std::string& id, const quorant::Image& image, const quorant::Rectangle& clip,
                         std::function<void()> deleteCallback = nullptr);

  // A new quad pool that draws from the atlas with the block shader (blend mode NORMAL) and the
  // per-vertex "color" (24 ones) and "colorOffset" (24 zeros) of every quad, marked transparent:
  // the pool of a render chunk and of anything else drawn from the atlas with per-quad tints.
  static quorant::Ref<quorant::QuadPoolEntity> makeAtlasPool();
  // The same pool on any texture (an interface sheet): quads with their own values are tinted.
  static quorant::Ref<quorant::QuadPoolEntity> makeTintedPool(const quorant::Ref<quorant::Image>& texture);

  // Tests: the state before anything ran.
  static void reset();

 private:
  // Takes the w x h cells from (column, row) for name.
  static void occupy(int32_t column, int32_t row, int32_t w, int32_t h, const std::string& name);
  static void evictOldest();
  // The atlas's store, made when missing.
  static quorant::ImageData& atlasPixels();
};

}  // namespace varnel
