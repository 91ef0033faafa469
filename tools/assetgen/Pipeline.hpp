// Runs the catalog: makes what changed, keeps what did not, and writes the embedding table.
//
// Each asset's inputs (its family's source file, the generator's shared sources and the data
// files it reads) are hashed; an asset whose hash matches the record of the last run and whose
// output exists is skipped. A regenerated output is only written when its bytes differ, and the
// assembler table only when some embedded byte changed, so the build re-embeds only when needed.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Catalog.hpp"

namespace assetgen {

struct PipelineOptions {
  std::filesystem::path root;  // repository root (assets/ and tools/assetgen/ below it)
  std::filesystem::path out;   // output folder: an asset lands at out/<asset path>
  AssetSet set = AssetSet::GAME;
  // The assembler file of the embedding table to write (the game set only).
  std::optional<std::filesystem::path> embedFile;
  // Where the generator's sources are hashed from; empty means root/tools/assetgen.
  std::filesystem::path codeDir;
  int jobs = 1;
  std::function<void(std::string_view)> log;  // one line per asset made; null for quiet
};

struct PipelineReport {
  int made = 0;     // assets whose generator ran
  int written = 0;  // outputs whose bytes changed on disk
  int skipped = 0;  // assets whose inputs had not changed
  int removed = 0;  // outputs of assets no longer in the catalog
  bool embedWritten = false;
  std::vector<std::string> errors;
  bool ok() const { return errors.empty(); }
};

// A file the executable embeds under an asset path.
struct EmbeddedFile {
  std::string path;
  std::filesystem::path file;
};

class Pipeline {
 public:
  static PipelineReport run(const Catalog& catalog, const PipelineOptions& options);
  // The hand-made files: everything under root/assets except the recipes in assets/recipes/.
  static std::vector<EmbeddedFile> handMadeFiles(const std::filesystem::path& root);
  // The assembler source of the embedding table (entries sorted by path). Each entry carries a
  // hash of its bytes, so the text changes whenever any embedded file does.
  static std::string embedAssembly(std::vector<EmbeddedFile> files);

  static constexpr const char* STATE_DIR = ".assetgen";
  static constexpr const char* RECIPE_DIR = "assets/recipes";
};

}  // namespace assetgen
