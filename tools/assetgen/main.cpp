// assetgen: makes the game's images and sounds from the recipes in assets/ and the families in
// this folder, and writes the table that embeds them into the executable. Run by the build.
//
//   assetgen --root <repository> --out <folder> [--set game|bench] [--embed <file.S>] [--jobs N]
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <thread>

#include "Catalog.hpp"
#include "Pipeline.hpp"

namespace {
int usage() {
  std::fprintf(stderr,
               "usage: assetgen --root <repository> --out <folder> [--set game|bench] [--embed <file.S>] "
               "[--jobs N] [--verbose]\n");
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  assetgen::PipelineOptions opt;
  unsigned hw = std::thread::hardware_concurrency();
  opt.jobs = static_cast<int>(hw == 0 ? 2 : std::min(hw, 4u));
  bool verbose = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    const char* v = nullptr;
    if (a == "--verbose") {
      verbose = true;
      continue;
    }
    if (!(v = value())) return usage();
    if (a == "--root")
      opt.root = v;
    else if (a == "--out")
      opt.out = v;
    else if (a == "--embed")
      opt.embedFile = v;
    else if (a == "--jobs")
      opt.jobs = std::atoi(v);
    else if (a == "--set") {
      try {
        opt.set = assetgen::assetSetNamed(v);
      } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 2;
      }
    } else
      return usage();
  }
  if (opt.root.empty() || opt.out.empty()) return usage();
  if (verbose)
    opt.log = [](std::string_view line) { std::printf("assetgen: made %.*s\n", (int)line.size(), line.data()); };

  try {
    assetgen::GenContext ctx(opt.root);
    assetgen::Catalog catalog = assetgen::Catalog::build(ctx);
    assetgen::PipelineReport r = assetgen::Pipeline::run(catalog, opt);
    for (const auto& e : r.errors) std::fprintf(stderr, "assetgen: %s\n", e.c_str());
    if (!r.ok()) return 1;
    std::printf("assetgen: %d made (%d changed), %d unchanged, %d removed%s\n", r.made, r.written, r.skipped, r.removed,
                r.embedWritten ? ", embedding table rewritten" : "");
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "assetgen: %s\n", e.what());
    return 1;
  }
}
