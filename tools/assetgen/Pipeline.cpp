#include "Pipeline.hpp"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

namespace assetgen {

namespace fs = std::filesystem;

namespace {

// Bump to regenerate every asset after a change the source hashes cannot see.
constexpr uint64_t FORMAT_VERSION = 1;

bool isFamilyFile(const std::string& name) { return name.rfind("images_", 0) == 0 || name.rfind("sounds_", 0) == 0; }

struct CodeHashes {
  uint64_t shared = 0;
  std::map<std::string, uint64_t> families;
};

CodeHashes hashCode(const fs::path& dir) {
  CodeHashes out;
  std::vector<fs::path> files;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) throw std::runtime_error("no generator sources in " + dir.string());
  for (const auto& e : fs::directory_iterator(dir)) {
    auto ext = e.path().extension();
    if (e.is_regular_file() && (ext == ".cpp" || ext == ".hpp")) files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  Hasher shared;
  shared.add(FORMAT_VERSION);
  for (const auto& f : files) {
    std::string name = f.filename().string();
    Bytes b = Files::read(f);
    if (isFamilyFile(name)) {
      out.families[name] = Hasher().add(name).add(b).value();
    } else {
      shared.add(name).add(b);
    }
  }
  out.shared = shared.value();
  return out;
}

std::string relativeAssetPath(const fs::path& file, const fs::path& base) {
  return fs::relative(file, base).generic_string();
}

std::string escapeForAssembler(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '\\' || c == '"') out.push_back('\\');
    if (c == '\n' || c == '\r') throw std::runtime_error("a file name with a line break cannot be embedded");
    out.push_back(c);
  }
  return out;
}

}  // namespace

std::vector<EmbeddedFile> Pipeline::handMadeFiles(const fs::path& root) {
  std::vector<EmbeddedFile> out;
  fs::path assets = root / "assets";
  fs::path recipes = root / RECIPE_DIR;
  std::error_code ec;
  if (!fs::is_directory(assets, ec)) return out;
  for (auto it = fs::recursive_directory_iterator(assets); it != fs::recursive_directory_iterator(); ++it) {
    if (it->is_directory() && it->path() == recipes) {
      it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file()) continue;
    std::string path = relativeAssetPath(it->path(), root);
    if (!Catalog::validPath(path)) throw std::runtime_error("hand-made asset with a bad path: \"" + path + "\"");
    out.push_back({path, fs::absolute(it->path())});
  }
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
  return out;
}

std::string Pipeline::embedAssembly(std::vector<EmbeddedFile> files) {
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
  std::string data, paths, table;
  // Spelt in two pieces: the compiler cache will not cache a file whose text holds the directive.
  const std::string incbin = std::string(".inc") + "bin";
  for (size_t i = 0; i < files.size(); ++i) {
    const auto& f = files[i];
    Bytes bytes = Files::read(f.file);
    std::string n = std::to_string(i);
    data += "  .balign 16\n.Lvarnel_data_" + n + ":  /* " + f.path + ", " + std::to_string(bytes.size()) + " bytes, " +
            Hasher().add(bytes).hex() + " */\n  " + incbin + " \"" + escapeForAssembler(f.file.string()) +
            "\"\n.Lvarnel_end_" + n + ":\n  .byte 0\n";
    paths += ".Lvarnel_path_" + n + ":\n  .asciz \"" + escapeForAssembler(f.path) + "\"\n";
    table += "  VARNEL_PTR .Lvarnel_path_" + n + ", .Lvarnel_data_" + n + ", .Lvarnel_end_" + n + " - .Lvarnel_data_" +
             n + "\n";
  }
  std::string s;
  s += "/* The embedded asset table, written by assetgen. Do not edit: it is rewritten on every build. */\n";
  s += "#if __SIZEOF_POINTER__ == 8\n#define VARNEL_PTR .quad\n#else\n#define VARNEL_PTR .long\n#endif\n\n";
  s += "  .section .rodata.varnel_assets,\"a\",@progbits\n" + data + paths + "\n";
  s += "  .section .data.rel.ro.varnel_assets,\"aw\",@progbits\n  .balign 16\n";
  s += "  .globl varnel_embedded_asset_table\n  .type varnel_embedded_asset_table, @object\n";
  s += "varnel_embedded_asset_table:\n" + table;
  s += "  VARNEL_PTR 0, 0, 0\n";
  s += "  .globl varnel_embedded_asset_count\n  .type varnel_embedded_asset_count, @object\n";
  s += "varnel_embedded_asset_count:\n  VARNEL_PTR " + std::to_string(files.size()) + "\n\n";
  s += "  .section .note.GNU-stack,\"\",@progbits\n";
  return s;
}

PipelineReport Pipeline::run(const Catalog& catalog, const PipelineOptions& opt) {
  PipelineReport report;
  std::vector<const AssetSpec*> specs = catalog.inSet(opt.set);
  CodeHashes code;
  try {
    code = hashCode(opt.codeDir.empty() ? opt.root / "tools" / "assetgen" : opt.codeDir);
  } catch (const std::exception& e) {
    report.errors.push_back(e.what());
    return report;
  }
  const fs::path state = opt.out / STATE_DIR;

  std::mutex lock;
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < specs.size(); i = next++) {
      const AssetSpec& spec = *specs[i];
      try {
        auto fam = code.families.find(spec.family);
        if (fam == code.families.end())
          throw std::runtime_error("its family source \"" + spec.family + "\" is not among the generator sources");
        Hasher h;
        h.add(spec.path).add(code.shared).add(fam->second);
        for (const auto& in : spec.inputs) h.add(in).add(Files::read(opt.root / fs::path(in)));
        std::string hash = h.hex();
        fs::path output = opt.out / fs::path(spec.path);
        fs::path record = state / fs::path(spec.path + ".inputs");
        std::error_code ec;
        if (fs::is_regular_file(output, ec) && fs::is_regular_file(record, ec) && Files::readText(record) == hash) {
          std::lock_guard<std::mutex> g(lock);
          ++report.skipped;
          continue;
        }
        Bytes bytes = spec.make();
        bool changed = Files::writeIfChanged(output, bytes);
        Files::writeIfChanged(record, hash);
        std::lock_guard<std::mutex> g(lock);
        ++report.made;
        if (changed) ++report.written;
        if (opt.log) opt.log(spec.path + (changed ? "" : " (unchanged)"));
      } catch (const std::exception& e) {
        std::lock_guard<std::mutex> g(lock);
        report.errors.push_back(spec.path + ": " + e.what());
      }
    }
  };
  int jobs = std::clamp(opt.jobs, 1, 16);
  std::vector<std::thread> pool;
  for (int j = 1; j < jobs; ++j) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
  std::sort(report.errors.begin(), report.errors.end());
  if (!report.ok()) return report;

  try {
    // Outputs of assets that left the catalog would otherwise linger and be embedded by nobody.
    std::set<std::string> wanted;
    for (const auto* s : specs) wanted.insert(s->path);
    std::error_code ec;
    fs::path assetsOut = opt.out / "assets";
    std::vector<fs::path> stale;
    if (fs::is_directory(assetsOut, ec)) {
      for (const auto& e : fs::recursive_directory_iterator(assetsOut))
        if (e.is_regular_file() && !wanted.count(relativeAssetPath(e.path(), opt.out))) stale.push_back(e.path());
    }
    for (const auto& f : stale) {
      fs::remove(f);
      fs::remove(state / fs::path(relativeAssetPath(f, opt.out) + ".inputs"), ec);
      ++report.removed;
    }

    if (opt.embedFile) {
      std::vector<EmbeddedFile> files = handMadeFiles(opt.root);
      std::set<std::string> handMade;
      for (const auto& f : files) handMade.insert(f.path);
      for (const auto* s : specs) {
        if (handMade.count(s->path))
          throw std::runtime_error("\"" + s->path + "\" is both hand-made under assets/ and generated");
        files.push_back({s->path, fs::absolute(opt.out / fs::path(s->path))});
      }
      report.embedWritten = Files::writeIfChanged(*opt.embedFile, embedAssembly(std::move(files)));
    }
  } catch (const std::exception& e) {
    report.errors.push_back(e.what());
  }
  return report;
}

}  // namespace assetgen
