// The game's one palette, read from assets/recipes/palette.json: 32 named colours and the ramps
// that shading steps along (darker to lighter).
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "PixelImage.hpp"

namespace assetgen {

class Palette {
 public:
  static constexpr int SIZE = 32;

  // Raises std::runtime_error on a malformed file, a colour count other than SIZE, a duplicate
  // name or a ramp naming an unknown colour.
  static Palette load(const std::filesystem::path& file);
  static Palette parse(std::string_view json);

  // The colour by name; raises std::runtime_error for a name the palette lacks, so that a typo
  // fails the build instead of shipping a wrong colour.
  Rgba operator[](std::string_view name) const;
  bool has(std::string_view name) const;
  bool contains(Rgba c) const;
  const std::vector<std::pair<std::string, Rgba>>& colors() const { return colors_; }
  const std::vector<std::string>& ramp(std::string_view name) const;
  // Shading without dithering: the colour `delta` steps lighter (positive) or darker (negative)
  // along the first ramp that lists it, held at the ramp's ends. A colour in no ramp is returned
  // unchanged.
  Rgba shade(std::string_view name, int delta) const;

 private:
  std::vector<std::pair<std::string, Rgba>> colors_;
  std::map<std::string, std::vector<std::string>, std::less<>> ramps_;
  std::vector<std::string> rampOrder_;
};

}  // namespace assetgen
