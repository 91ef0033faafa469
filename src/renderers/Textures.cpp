/*
 * Packs regions of the texture pack's sheets into one atlas image, divided into square cells, and
 * keeps a map from texture name to clip. The build runs in order: `texturePackInit` reads the
 * description and requests the sheets, `texturePackCheckImages` is asked until they have arrived,
 * and it then runs `texturePackProcess`, which packs and composites. Afterwards `addTexture`
 * places runtime textures in the cells left over and evicts the oldest ones when it finds no room.
 * Packing, adding and evicting keep the free set, the occupied map and the clip map in step, and
 * `clipsGeneration` tells `StateClips` when its clips are out of date.
 */
#include "renderers/Textures.hpp"

#include <cmath>
#include <exception>

#include "platform/Assets.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Image.hpp"
#include "quorant/ImageData.hpp"
#include "quorant/Json.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/StaticReset.hpp"
#include "quorant/Text.hpp"
#include "quorant/Trace.hpp"
#include "shader/BlockShader.hpp"

namespace varnel {

// DONE covers no build yet, a finished build and one given up after an error, so it does not tell
// by itself that an atlas exists.
TextureLoadingState Textures::state = TextureLoadingState::DONE;
Textures::ClipMap Textures::blockTextureMap;
// Only ever counted up, even by `reset`: starting again from 0 could match the number a
// `StateClips` noted earlier and leave it with old clips.
uint64_t Textures::clipsGeneration = 0;
// Oldest first: `addTexture` appends and `evictOldest` takes the front.
std::vector<Textures::RuntimeTexture> Textures::runtimeBlockTextures;
quorant::Ref<quorant::Image> Textures::blockTextures;
// A cell's number is row * CELLS_PER_SIDE + column. From the build on, each cell is in either this
// set or the occupied map; before it both are empty, so no search finds room.
std::set<int32_t> Textures::blockTexturesUnoccupied;
std::map<int32_t, std::string> Textures::blockTexturesOccupied;
quorant::Dyn Textures::texturePackJson = quorant::Dyn::record();
std::map<std::string, quorant::Ref<quorant::Image>> Textures::inputTextures;

namespace textures_detail {

// The key of (name, state): name alone, or name[state]. One buffer serves every lookup, so a
// lookup allocates nothing once the buffer has grown.
std::string_view textureKey(std::string_view name, std::optional<std::string_view> state) {
  if (!state || state->empty()) return name;
  // The returned view points into this buffer, so the next lookup with a state overwrites it; use
  // the key at once and do not keep it.
  static std::string key;
  key.assign(name);
  key += '[';
  key += *state;
  key += ']';
  return key;
}

// Rounds up, so a texture one pixel wider than a cell takes two columns.
int32_t cellsFor(double pixels) { return static_cast<int32_t>(std::ceil(pixels / Textures::TEXTURE_UNIT_SIZE)); }

// A static object, because `getTexture` returns a reference that must outlive the call.
const quorant::Rectangle& noClip() {
  static const quorant::Rectangle none;
  return none;
}

// The first free block of w x h cells in ascending cell order, without a word when there is none.
// A block that would cross the right edge is refused; one that would cross the bottom edge
// includes cells past the last, which are never free.
bool freeBlock(quorant::Point& point, const std::set<int32_t>& freeCells, int32_t w, int32_t h) {
  constexpr int32_t side = Textures::CELLS_PER_SIDE;
  if (w <= 0 || h <= 0 || w > side || h > side) return false;
  for (int32_t f : freeCells) {
    const int32_t column = f % side;
    // Cell numbers run on from one row to the next, so a block too far right would wrap. With a
    // side of 8 and w = 3, columns 0 to 5 pass; from column 6 the third cell would be the first of
    // the next row.
    if (column > side - w) continue;
    bool fits = true;
    for (int32_t j = 0; j < h && fits; ++j)
      for (int32_t i = 0; i < w && fits; ++i) fits = freeCells.count(f + i + side * j) != 0;
    if (fits) {
      // The point is in cells, not pixels, and is written only on success.
      point.set(column, f / side);
      return true;
    }
  }
  return false;
}

// Called after pixels of the atlas were written. Eviction does not need it, since it only frees
// cells and leaves their pixels alone.
void markChanged(quorant::Image& image) {
  image.dirtyBuffer = true;
  image.dirtyRender = true;
}

}  // namespace textures_detail

// [SECTION] lookups

const quorant::Rectangle* Textures::findTexture(std::string_view name, std::optional<std::string_view> state) {
  // The result points into the map and is good only while its entry stays; an eviction of that
  // texture, a rebuild or a reset ends it.
  auto it = blockTextureMap.find(textures_detail::textureKey(name, state));
  return it == blockTextureMap.end() ? nullptr : &it->second;
}

bool Textures::hasTexture(std::string_view name, std::optional<std::string_view> state) {
  return findTexture(name, state) != nullptr;
}

const quorant::Rectangle& Textures::getTexture(std::string_view name, std::optional<std::string_view> state) {
  if (const quorant::Rectangle* clip = findTexture(name, state)) return *clip;
  if (const quorant::Rectangle* missing = findTexture(MISSING)) return *missing;
  return textures_detail::noClip();
}

void Textures::StateClips::refill() const {
  clips_.clear();
  for (const std::string_view state : states_) clips_.push_back(getTexture(name_, state));
  // Noting the generation lets a later comparison show that the map has changed since these clips
  // were looked up.
  generation_ = clipsGeneration;
  filled_ = true;
}

// [SECTION] the build

void Textures::texturePackInit() {
  std::optional<std::span<const uint8_t>> file = platform::Assets::find(DESCRIPTION_PATH);
  if (!file) {
    texturePackJson = quorant::Dyn::record();
    inputTextures.clear();
    quorant::trace(quorant::cat("Couldn't load texture pack JSON! no asset ", DESCRIPTION_PATH));
    state = TextureLoadingState::DONE;
    return;
  }
  texturePackInitFrom(std::string_view(reinterpret_cast<const char*>(file->data()), file->size()));
}

void Textures::texturePackInitFrom(std::string_view description) {
  texturePackJson = quorant::Dyn::record();
  inputTextures.clear();
  try {
    quorant::Dyn parsed = quorant::Json::parse(description);
    quorant::Dyn images = parsed.get("images");
    if (!images.isArray()) throw std::runtime_error("no \"images\" array");
    // Every entry is checked before the first sheet is requested, so a description with a bad
    // entry starts no loading.
    for (size_t i = 0; i < images.size(); ++i)
      if (!images.get(static_cast<int32_t>(i)).get("meta").isRecord())
        throw std::runtime_error(quorant::cat("image entry ", i, " has no \"meta\""));
    texturePackJson = parsed;
    for (size_t i = 0; i < images.size(); ++i) {
      const std::string fileName = images.get(static_cast<int32_t>(i)).get("meta").get("file").asString();
      const std::string path = quorant::cat(SOURCE_FOLDER, fileName);
      // A sheet that is not there would only ever arrive as the loader's placeholder: its textures
      // are left out (they show "missing") and the rest of the atlas is built.
      if (!platform::Assets::exists(path)) {
        quorant::trace(quorant::cat("Warning! Texture sheet ", path, " is missing; its textures show as missing."));
        continue;
      }
      // Keyed by the bare file name, which is how `texturePackProcess` finds the sheet again.
      inputTextures[fileName] = quorant::AssetManager::loadImage(path);
    }
  } catch (const std::exception& e) {
    quorant::trace(quorant::cat("Couldn't load texture pack JSON! ", e.what()));
    // The error may come after some sheets were requested, so both the description and the sheets
    // are dropped and no half-read pack remains.
    texturePackJson = quorant::Dyn::record();
    inputTextures.clear();
    state = TextureLoadingState::DONE;
    return;
  }
  // Set even when no sheet was found: the next check then has nothing to wait for and builds at
  // once.
  state = TextureLoadingState::LOADING_IMAGES;
}

// Returns false while any sheet is pending, and builds within the call that finds them all loaded.
// Stop asking after true: the build empties `inputTextures`, so a further call would pack a new
// atlas without any sheet.
bool Textures::texturePackCheckImages() {
  // The loader counts a sheet that failed to decode as arrived (with its placeholder), so this
  // wait always ends.
  for (const auto& [file, image] : inputTextures)
    if (!image || !image->imageLoaded) return false;
  texturePackProcess();
  return true;
}

void Textures::texturePackProcess() {
  using textures_detail::cellsFor;
  blockTextures = quorant::makeRef<quorant::Image>(ATLAS_SIZE, ATLAS_SIZE);
  blockTextureMap.clear();
  ++clipsGeneration;
  // Runtime textures are dropped here without their callbacks being run; only `evictOldest` runs
  // those.
  runtimeBlockTextures.clear();
  blockTexturesOccupied.clear();
  blockTexturesUnoccupied.clear();
  // The cells come in ascending order, so the end hint makes each insertion constant time.
  for (int32_t i = 0; i < CELL_COUNT; ++i) blockTexturesUnoccupied.insert(blockTexturesUnoccupied.end(), i);
  quorant::ImageData& atlas = atlasPixels();

  quorant::Point point(0, 0);
  quorant::Dyn images = texturePackJson.get("images");
  for (size_t i = 0; i < images.size(); ++i) {
    quorant::Dyn entry = images.get(static_cast<int32_t>(i));
    quorant::Dyn meta = entry.get("meta");
    const std::string file = meta.get("file").asString();
    auto source = inputTextures.find(file);
    // Sheets that `texturePackInitFrom` left out have no entry here, so their textures get no clip
    // and lookups fall back to the missing texture.
    if (source == inputTextures.end() || !source->second || !source->second->data) continue;
    const quorant::ImageData& sheet = *source->second->data;
    const double unit = meta.get("unit_size").asFloat();
    quorant::Dyn textures = entry.get("textures");
    if (!textures.isRecord()) continue;
    for (const std::string& name : textures.keys()) {
      quorant::Dyn t = textures.get(name);
      // Sizes and positions are given in units of the sheet and default to one unit for the size:
      // with a unit of 16, width 2 is 32 pixels and x 3 starts at pixel 48.
      const int32_t w =
          t.has("width") ? static_cast<int32_t>(t.get("width").asFloat() * unit) : static_cast<int32_t>(unit);
      const int32_t h =
          t.has("height") ? static_cast<int32_t>(t.get("height").asFloat() * unit) : static_cast<int32_t>(unit);
      const int32_t sx = static_cast<int32_t>(unit * t.get("x").asFloat());
      const int32_t sy = static_cast<int32_t>(unit * t.get("y").asFloat());
      // A texture reaching past its sheet (a sheet that came as the loader's placeholder, or a
      // description that does not match its sheet) is left out rather than shown half empty.
      if (w <= 0 || h <= 0 || sx < 0 || sy < 0 || sx + w > sheet.width || sy + h > sheet.height) {
        quorant::trace(quorant::cat("Warning! Texture ", name, " lies outside ", file, "; it shows as missing."));
        continue;
      }
      const int32_t cw = cellsFor(w);
      const int32_t ch = cellsFor(h);
      // No room: the texture is left out instead of being drawn over another one.
      if (!nearestUnoccupied(point, blockTexturesUnoccupied, cw, ch)) continue;
      const int32_t column = static_cast<int32_t>(point.x);
      const int32_t row = static_cast<int32_t>(point.y);
      atlas.copyPixels(sheet, {sx, sy, w, h}, column * TEXTURE_UNIT_SIZE, row * TEXTURE_UNIT_SIZE, nullptr, 0, 0, true);
      occupy(column, row, cw, ch, name);
      // The corner lies on a cell border, but the size is the texture's own, so the unused rest of
      // its last cells stays outside the clip.
      blockTextureMap[name] = quorant::Rectangle(column * TEXTURE_UNIT_SIZE, row * TEXTURE_UNIT_SIZE, w, h);
    }
  }

  // Compositing reads every layer from the packed atlas as it was before any target changed, so
  // a target may list itself as a layer (an ore's speckles over stone).
  quorant::Dyn compositing = texturePackJson.get("compositing");
  if (compositing.isRecord()) {
    quorant::Ref<quorant::ImageData> copy = atlas.clone();
    for (const std::string& target : compositing.keys()) {
      // Compositing repaints the cells a target already has; a target that was not packed is
      // skipped.
      const quorant::Rectangle* clip = findTexture(target);
      if (!clip) continue;
      std::vector<quorant::Point> corners;
      quorant::Dyn layers = compositing.get(target);
      for (size_t k = 0; k < layers.size(); ++k) {
        quorant::Dyn id = layers.get(static_cast<int32_t>(k)).get("id");
        if (!id.isString()) continue;
        // Only the layer's corner is kept, because `stackTextures` reads every layer at the
        // target's size.
        if (const quorant::Rectangle* layer = findTexture(id.asString())) corners.emplace_back(layer->x, layer->y);
      }
      stackTextures(*copy, *clip, corners);
    }
  }
  inputTextures.clear();
  textures_detail::markChanged(*blockTextures);
  state = TextureLoadingState::DONE;
}

bool Textures::nearestUnoccupied(quorant::Point& point, const std::set<int32_t>& freeCells, int32_t w, int32_t h) {
  if (textures_detail::freeBlock(point, freeCells, w, h)) return true;
  quorant::trace("Error! Failed to find available texture spot.");
  return false;
}

// `source` must be a separate copy of the atlas: the target is cleared before the first layer is
// read, so a target that layers itself would otherwise read blank pixels. Layers are copied in the
// order given, later ones over earlier ones.
void Textures::stackTextures(const quorant::ImageData& source, const quorant::Rectangle& clip,
                             const std::vector<quorant::Point>& corners) {
  quorant::ImageData& atlas = atlasPixels();
  const quorant::ImageData::Region to = quorant::ImageData::regionOf(clip);
  atlas.fillRect(to, 0);
  for (const quorant::Point& c : corners)
    atlas.copyPixels(source, {static_cast<int32_t>(c.x), static_cast<int32_t>(c.y), to.width, to.height}, to.x, to.y,
                     nullptr, 0, 0, true);
  textures_detail::markChanged(*blockTextures);
}

// [SECTION] runtime textures

void Textures::addTexture(const std::string& id, const quorant::Image& image, const quorant::Rectangle& clip,
                          std::function<void()> deleteCallback) {
  using textures_detail::cellsFor;
  // An id already in the map keeps its present clip, and the new image and callback are ignored.
  if (!blockTextures || blockTextureMap.count(id)) return;
  // At least one cell each way: `freeBlock` refuses a size of 0, which would make the loop below
  // evict every runtime texture in vain.
  const int32_t cw = std::max(1, cellsFor(clip.get_width()));
  const int32_t ch = std::max(1, cellsFor(clip.get_height()));
  quorant::Point point;
  // While older runtime textures can make room, a miss is no error: only the last search, with
  // none of them left, writes the error line.
  bool found = textures_detail::freeBlock(point, blockTexturesUnoccupied, cw, ch);
  // One eviction may not be enough, since the free cells must also adjoin to form a block.
  // Textures of the pack are not in this list and so keep their cells.
  while (!found && !runtimeBlockTextures.empty()) {
    evictOldest();
    found = textures_detail::freeBlock(point, blockTexturesUnoccupied, cw, ch);
  }
  if (!found) found = nearestUnoccupied(point, blockTexturesUnoccupied, cw, ch);
  if (!found) return;

  const int32_t column = static_cast<int32_t>(point.x);
  const int32_t row = static_cast<int32_t>(point.y);
  quorant::ImageData& atlas = atlasPixels();
  // Clears the whole cells, not just the clip's size, because an evicted texture leaves its pixels
  // behind.
  atlas.fillRect({column * TEXTURE_UNIT_SIZE, row * TEXTURE_UNIT_SIZE, cw * TEXTURE_UNIT_SIZE, ch * TEXTURE_UNIT_SIZE},
                 0);
  if (image.data)
    atlas.copyPixels(*image.data, quorant::ImageData::regionOf(clip), column * TEXTURE_UNIT_SIZE,
                     row * TEXTURE_UNIT_SIZE, nullptr, 0, 0, true);
  textures_detail::markChanged(*blockTextures);
  occupy(column, row, cw, ch, id);
  blockTextureMap[id] =
      quorant::Rectangle(column * TEXTURE_UNIT_SIZE, row * TEXTURE_UNIT_SIZE, clip.get_width(), clip.get_height());
  // Without this, a `StateClips` that looked the id up earlier would go on showing the missing
  // texture.
  ++clipsGeneration;
  // The record holds the corner in cells and the size in whole cells' pixels, unlike the clip in
  // the map; `evictOldest` divides that size back into exact cell counts.
  runtimeBlockTextures.push_back(RuntimeTexture{
      id, quorant::Point(column, row), quorant::Rectangle(0, 0, cw * TEXTURE_UNIT_SIZE, ch * TEXTURE_UNIT_SIZE),
      std::move(deleteCallback)});
}

// The list must not be empty; `addTexture` checks this before each call. The record is moved out
// first because the erase destroys its place in the list.
void Textures::evictOldest() {
  RuntimeTexture oldest = std::move(runtimeBlockTextures.front());
  runtimeBlockTextures.erase(runtimeBlockTextures.begin());
  const int32_t column = static_cast<int32_t>(oldest.point.x);
  const int32_t row = static_cast<int32_t>(oldest.point.y);
  const int32_t cw = static_cast<int32_t>(oldest.clip.get_width()) / TEXTURE_UNIT_SIZE;
  const int32_t ch = static_cast<int32_t>(oldest.clip.get_height()) / TEXTURE_UNIT_SIZE;
  for (int32_t j = 0; j < ch; ++j)
    for (int32_t i = 0; i < cw; ++i) {
      const int32_t cell = (row + j) * CELLS_PER_SIDE + column + i;
      blockTexturesOccupied.erase(cell);
      blockTexturesUnoccupied.insert(cell);
    }
  blockTextureMap.erase(oldest.id);
  // The freed cells may soon hold another texture, so clips looked up before must not be used
  // again.
  ++clipsGeneration;
  // The record has left every list before its owner hears of it, so the callback may add again.
  if (oldest.deleteCallback) oldest.deleteCallback();
}

// [SECTION] cells and state

void Textures::occupy(int32_t column, int32_t row, int32_t w, int32_t h, const std::string& name) {
  // Moves each cell from the free set to the occupied map. The block must come from a successful
  // search, which keeps it inside the atlas. With a side of 8, column 3 of row 2 is cell 19.
  for (int32_t j = 0; j < h; ++j)
    for (int32_t i = 0; i < w; ++i) {
      const int32_t cell = (row + j) * CELLS_PER_SIDE + column + i;
      blockTexturesUnoccupied.erase(cell);
      blockTexturesOccupied[cell] = name;
    }
}

// Creates the image or its pixel data when either is absent, so callers can write at once. The
// reference belongs to the current `blockTextures` and must not be kept across a rebuild or reset.
quorant::ImageData& Textures::atlasPixels() {
  if (!blockTextures) blockTextures = quorant::makeRef<quorant::Image>(ATLAS_SIZE, ATLAS_SIZE);
  if (!blockTextures->data) blockTextures->fromData(quorant::makeRef<quorant::ImageData>(ATLAS_SIZE, ATLAS_SIZE));
  return *blockTextures->data;
}

// Takes the atlas image of this moment; a rebuild puts a new image in `blockTextures`, so a pool
// made earlier was given the former one.
quorant::Ref<quorant::QuadPoolEntity> Textures::makeAtlasPool() { return makeTintedPool(blockTextures); }

quorant::Ref<quorant::QuadPoolEntity> Textures::makeTintedPool(const quorant::Ref<quorant::Image>& texture) {
  // 24 values are four for each of a quad's six vertices; ones and zeros leave the texture's
  // colours as they are.
  quorant::QuadPoolEntity::AttribValues perVertex{{"color", std::vector<double>(24, 1.0)},
                                                  {"colorOffset", std::vector<double>(24, 0.0)}};
  auto pool = quorant::makeRef<quorant::QuadPoolEntity>(
      texture, std::nullopt, shader::BlockShader::getShader(shader::BlendMode::NORMAL), std::move(perVertex));
  pool->isTransparent = true;
  return pool;
}

void Textures::reset() {
  state = TextureLoadingState::DONE;
  blockTextureMap.clear();
  ++clipsGeneration;
  runtimeBlockTextures.clear();
  blockTextures = nullptr;
  blockTexturesUnoccupied.clear();
  blockTexturesOccupied.clear();
  texturePackJson = quorant::Dyn::record();
  inputTextures.clear();
}
VARNEL_RESET_STATICS(Textures::reset);

}  // namespace varnel
