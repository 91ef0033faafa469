#include "world/CellMap.hpp"

#include <array>
#include <charconv>
#include <cstddef>
#include <string>

#include "quorant/Text.hpp"

namespace varnel {

namespace cell_map_detail {

// A whole decimal number as positionKey writes it: an optional minus and digits, nothing else.
bool readNumber(std::string_view text, int32_t& out) {
  if (text.empty() || text.front() == '+') return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace cell_map_detail

std::string CellMap::positionKey(int32_t x, int32_t y, int32_t layer) {
  // Built with one allocation at most (the usual key fits in the text itself): every save writes
  // one for each cell of its maps.
  std::array<char, 12> number{};
  auto append = [&number](std::string& to, int32_t v) {
    const auto written = std::to_chars(number.data(), number.data() + number.size(), v);
    to.append(number.data(), written.ptr);
  };
  std::string key;
  key.append("blockX");
  append(key, x);
  key.push_back('Y');
  append(key, y);
  if (layer == 2 || layer == 3) {
    key.push_back('_');
    key.push_back(static_cast<char>('0' + layer));
  }
  return key;
}

std::optional<PositionKey> CellMap::parsePositionKey(std::string_view text) {
  constexpr std::string_view PREFIX = "blockX";
  if (!text.starts_with(PREFIX)) return std::nullopt;
  std::string_view key = text.substr(PREFIX.size());
  PositionKey out;
  if (key.size() > 2 && key[key.size() - 2] == '_') {
    char layer = key.back();
    if (layer != '2' && layer != '3') return std::nullopt;
    out.layer = layer - '0';
    key.remove_suffix(2);
  }
  size_t split = key.find('Y');
  if (split == std::string_view::npos) return std::nullopt;
  if (!cell_map_detail::readNumber(key.substr(0, split), out.x)) return std::nullopt;
  if (!cell_map_detail::readNumber(key.substr(split + 1), out.y)) return std::nullopt;
  // Only the key's one spelling: no leading zeros, no "-0".
  if (positionKey(out.x, out.y, out.layer) != text) return std::nullopt;
  return out;
}

std::vector<std::pair<int32_t, int32_t>> CellMap::cells() const {
  std::vector<std::pair<int32_t, int32_t>> out;
  out.reserve(size());
  forEach([&](int32_t x, int32_t y, const quorant::Dyn&) { out.emplace_back(x, y); });
  return out;
}

}  // namespace varnel
