/*
 * Gathers the declarations of generated assets and wraps images and sounds in functions that make,
 * check and encode them. Families put themselves on a shared list through FamilyRegistration, and
 * build later runs them in file-name order on one catalog, where add turns away bad or repeated
 * entries. Declaring an image or sound does not draw or synthesise it: that happens when the
 * entry's make is called, so a size mismatch shows up only then.
 */
#include "Catalog.hpp"

#include <algorithm>
#include <stdexcept>

#include "OggEncoder.hpp"
#include "PngCodec.hpp"

namespace assetgen {

namespace fs = std::filesystem;

namespace {
struct Family {
  std::string file;
  FamilyFn declare;
};
std::vector<Family>& families() {
  // A static inside a function is set up on first use, so registrations made during program
  // start-up work in whatever order the source files are initialised.
  static std::vector<Family> f;
  return f;
}
}  // namespace

AssetSet assetSetNamed(std::string_view name) {
  if (name == "game") return AssetSet::GAME;
  if (name == "bench") return AssetSet::BENCH;
  throw std::runtime_error("unknown asset set \"" + std::string(name) + "\" (want game or bench)");
}

FamilyRegistration::FamilyRegistration(const char* sourceFile, FamilyFn declare) {
  families().push_back({fs::path(sourceFile).filename().string(), declare});
}

GenContext::GenContext(fs::path root) : root_(std::move(root)) {}

const Palette& GenContext::palette() const {
  std::lock_guard<std::mutex> g(lock_);
  // Loaded on the first call, under the lock so that two threads cannot both load it. Later calls
  // leave it in place, so references handed out earlier still hold.
  if (!palette_) palette_ = Palette::load(file(PALETTE_FILE));
  return *palette_;
}

// A missing folder gives an empty list. The extension is compared with its dot, and the sort is
// needed because directory order is unspecified.
std::vector<std::string> GenContext::listFiles(std::string_view folder, std::string_view extension) const {
  std::vector<std::string> out;
  fs::path dir = file(folder);
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return out;
  for (const auto& e : fs::directory_iterator(dir)) {
    if (e.is_regular_file() && e.path().extension() == extension)
      out.push_back(std::string(folder) + "/" + e.path().filename().string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

bool Catalog::validPath(std::string_view path) {
  if (path.rfind("assets/", 0) != 0 || path.size() <= 7 || path.back() == '/') return false;
  for (char c : path) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
              c == '.' || c == '/';
    if (!ok) return false;
  }
  // No empty, "." or ".." segments.
  size_t start = 0;
  // Dots and slashes pass the character test, so "assets/../x" is caught only here. The last
  // segment sets start to size + 1, which ends the loop.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view seg = path.substr(start, end - start);
    if (seg.empty() || seg == "." || seg == "..") return false;
    start = end + 1;
  }
  return true;
}

void Catalog::add(AssetSpec spec) {
  if (!validPath(spec.path)) throw std::runtime_error("bad asset path \"" + spec.path + "\"");
  if (find(spec.path)) throw std::runtime_error("asset \"" + spec.path + "\" is declared twice");
  if (!spec.make) throw std::runtime_error("asset \"" + spec.path + "\" has nothing that makes it");
  if (spec.family.empty()) spec.family = currentFamily;
  specs_.push_back(std::move(spec));
}

namespace {
AssetSpec baseSpec(const std::string& path, AssetSet set, std::vector<std::string> inputs) {
  AssetSpec spec;
  spec.path = path;
  spec.set = set;
  spec.inputs = std::move(inputs);
  return spec;
}
}  // namespace

void Catalog::addImage(std::string path, ImageCheck check, std::vector<std::string> inputs,
                       std::function<PixelImage()> draw, AssetSet set) {
  AssetSpec spec = baseSpec(path, set, std::move(inputs));
  spec.image = check;
  // Captured by value, because make runs after this call has returned and its parameters are gone.
  spec.make = [draw, check, path] {
    PixelImage img = draw();
    if (img.width() != check.width || img.height() != check.height)
      throw std::runtime_error(path + ": drawn " + std::to_string(img.width()) + "x" + std::to_string(img.height()) +
                               ", declared " + std::to_string(check.width) + "x" + std::to_string(check.height));
    return PngCodec::encode(img);
  };
  add(std::move(spec));
}

void Catalog::addSound(std::string path, SoundCheck check, std::vector<std::string> inputs,
                       std::function<Samples()> synth, AssetSet set, float quality) {
  AssetSpec spec = baseSpec(path, set, std::move(inputs));
  spec.sound = check;
  spec.make = [synth, check, path, quality] {
    Samples s = synth();
    if (static_cast<int>(s.size()) != check.frames)
      throw std::runtime_error(path + ": made " + std::to_string(s.size()) + " frames, declared " +
                               std::to_string(check.frames));
    return OggEncoder::encode(s, check.rate, quality, OggEncoder::serialFor(path));
  };
  add(std::move(spec));
}

const AssetSpec* Catalog::find(std::string_view path) const {
  for (const auto& s : specs_)
    if (s.path == path) return &s;
  return nullptr;
}

std::vector<const AssetSpec*> Catalog::inSet(AssetSet set) const {
  std::vector<const AssetSpec*> out;
  // The pointers lead into specs_, so they last no longer than the catalog.
  for (const auto& s : specs_)
    if (s.set == set) out.push_back(&s);
  return out;
}

Catalog Catalog::build(const GenContext& ctx) {
  Catalog c;
  // Sorts a copy, since registration order can vary with how the program is linked. currentFamily
  // must be set before declare runs, as add copies it into entries that name no family.
  auto all = families();
  std::sort(all.begin(), all.end(), [](const Family& a, const Family& b) { return a.file < b.file; });
  for (const auto& f : all) {
    c.currentFamily = f.file;
    f.declare(c, ctx);
  }
  c.currentFamily.clear();
  return c;
}

}  // namespace assetgen
