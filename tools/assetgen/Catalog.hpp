// The table of every asset the generator makes, by output path.
//
// Each asset family is one source file (images_*.cpp, sounds_*.cpp) that registers itself with
// ASSETGEN_FAMILY and adds its assets to the catalog when the generator starts. A family may add
// a fixed list of assets from code or one asset per entry of a recipe file in assets/recipes/.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Files.hpp"
#include "Palette.hpp"
#include "PixelImage.hpp"
#include "Synth.hpp"

namespace assetgen {

// Which build an asset belongs to: the game's embedded assets, or files only the benchmarks read.
enum class AssetSet { GAME, BENCH };
AssetSet assetSetNamed(std::string_view name);

// A region the code reads from an image: it must hold opaque pixels, or be fully transparent
// where the code expects a window.
struct Region {
  std::string name;
  Rect rect;
  bool transparent = false;
};

struct ImageCheck {
  int width = 0;
  int height = 0;
  std::vector<Region> regions;
  // A tint mask (font sheets): only opaque white and transparent pixels, so that the colour the
  // game draws it with comes out unchanged. Other images use the palette.
  bool whiteMask = false;
};

struct SoundCheck {
  int frames = 0;  // the exact length the game relies on
  int rate = RATE;
  bool loop = false;  // repeats seamlessly: its end flows into its start instead of fading out
};

struct AssetSpec {
  std::string path;  // the asset path the game asks for: "assets/sfx/ui/hit.ogg"
  AssetSet set = AssetSet::GAME;
  std::string family;               // source file of the family (filled in by the catalog)
  std::vector<std::string> inputs;  // data files it reads, relative to the repository root
  std::function<Bytes()> make;      // the file's bytes
  std::optional<ImageCheck> image;
  std::optional<SoundCheck> sound;
};

// What families may read while they declare their assets.
class GenContext {
 public:
  explicit GenContext(std::filesystem::path root);
  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path file(std::string_view relative) const { return root_ / std::filesystem::path(relative); }
  // assets/recipes/palette.json, read once (safe to call from generator threads).
  const Palette& palette() const;
  // Recipe files under a folder of the repository, sorted by name ("assets/recipes/sounds").
  std::vector<std::string> listFiles(std::string_view folder, std::string_view extension) const;

  static constexpr const char* PALETTE_FILE = "assets/recipes/palette.json";

 private:
  std::filesystem::path root_;
  mutable std::mutex lock_;
  mutable std::optional<Palette> palette_;
};

class Catalog {
 public:
  // Adds an asset; raises std::runtime_error on a duplicate path or a path that is not a plain
  // "assets/..." path of letters, digits, "_", "-", "." and "/".
  void add(AssetSpec spec);
  // An image drawn by `draw`, checked against its size and regions, written as PNG.
  void addImage(std::string path, ImageCheck check, std::vector<std::string> inputs, std::function<PixelImage()> draw,
                AssetSet set = AssetSet::GAME);
  // A sound made by `synth`, which must return exactly check.frames samples, written as mono Ogg.
  void addSound(std::string path, SoundCheck check, std::vector<std::string> inputs, std::function<Samples()> synth,
                AssetSet set = AssetSet::GAME, float quality = 0.4f);

  const std::vector<AssetSpec>& specs() const { return specs_; }
  const AssetSpec* find(std::string_view path) const;
  std::vector<const AssetSpec*> inSet(AssetSet set) const;

  // Runs every registered family.
  static Catalog build(const GenContext& ctx);
  // True for an asset path the pipeline accepts.
  static bool validPath(std::string_view path);

  // Set by the family registration while its declare function runs.
  std::string currentFamily;

 private:
  std::vector<AssetSpec> specs_;
};

using FamilyFn = void (*)(Catalog&, const GenContext&);

struct FamilyRegistration {
  FamilyRegistration(const char* sourceFile, FamilyFn declare);
};

}  // namespace assetgen

// Declares an asset family in its own source file:
//   ASSETGEN_FAMILY(uiSounds) { catalog.addSound(...); }
// The body sees `catalog` and `ctx`. The family's source file is an input of its assets, so
// editing it regenerates them and nothing else.
#define ASSETGEN_FAMILY(name)                                                    \
  static void name(assetgen::Catalog& catalog, const assetgen::GenContext& ctx); \
  static const assetgen::FamilyRegistration name##Registration(__FILE__, &name); \
  static void name([[maybe_unused]] assetgen::Catalog& catalog, [[maybe_unused]] const assetgen::GenContext& ctx)
