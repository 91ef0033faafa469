#include "platform/Assets.hpp"

#include <algorithm>

// The table is written by the asset generator as assembler (.incbin of every file), sorted by
// path, with a zero row at its end.
extern "C" {
struct VarnelEmbeddedAsset {
  const char* path;
  const uint8_t* data;
  size_t size;
};
extern const VarnelEmbeddedAsset varnel_embedded_asset_table[];
extern const size_t varnel_embedded_asset_count;
}

namespace platform {

namespace {
std::span<const VarnelEmbeddedAsset> table() { return {varnel_embedded_asset_table, varnel_embedded_asset_count}; }
}  // namespace

std::optional<std::span<const uint8_t>> Assets::find(std::string_view path) {
  auto t = table();
  auto it = std::lower_bound(t.begin(), t.end(), path, [](const VarnelEmbeddedAsset& a, std::string_view p) {
    return std::string_view(a.path) < p;
  });
  if (it == t.end() || std::string_view(it->path) != path) return std::nullopt;
  return std::span<const uint8_t>(it->data, it->size);
}

std::vector<std::string_view> Assets::paths() {
  std::vector<std::string_view> out;
  for (const auto& a : table()) out.emplace_back(a.path);
  return out;
}

size_t Assets::totalBytes() {
  size_t n = 0;
  for (const auto& a : table()) n += a.size;
  return n;
}

}  // namespace platform
