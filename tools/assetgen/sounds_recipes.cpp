// Sound effects described as data: one asset per recipe in assets/recipes/sounds/*.json.
#include "Catalog.hpp"
#include "SoundRecipe.hpp"

// Parses every recipe file up front and hands the catalog a closure per recipe to render it; one
// file may yield several sounds.
ASSETGEN_FAMILY(recipeSounds) {
  for (const std::string& file : ctx.listFiles("assets/recipes/sounds", ".json")) {
    for (assetgen::SoundRecipe& r : assetgen::SoundRecipes::parse(assetgen::Files::readText(ctx.file(file)), file)) {
      // A crossfade of 0 still counts as a loop; only a negative one does not.
      assetgen::SoundCheck check{r.frames, r.rate, r.loopCrossfade >= 0};
      std::string path = r.path;
      float quality = r.quality;
      // The closure copies r because the parsed list dies with the inner loop.
      catalog.addSound(
          path, check, {file}, [r] { return assetgen::SoundRecipes::render(r); }, assetgen::AssetSet::GAME, quality);
    }
  }
}
