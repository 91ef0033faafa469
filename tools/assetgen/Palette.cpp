/*
 * Reads the palette JSON into named colours and ramps and answers lookups on them. parse fills the
 * colours first, because each ramp name is checked against them, and load puts the file name in
 * front of any error parse raises. Lookups by name scan the colours in file order, and shade tries
 * the ramps in file order too, which the sorted map alone would lose.
 */
#include "Palette.hpp"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <stdexcept>

#include "Files.hpp"

namespace assetgen {

namespace {
Rgba parseHex(std::string_view hex) {
  auto bad = [&] { return std::runtime_error("palette: bad colour \"" + std::string(hex) + "\" (want #rrggbb)"); };
  // The length is checked first, so the fixed offsets 1, 3 and 5 below stay inside the text.
  if (hex.size() != 7 || hex[0] != '#') throw bad();
  auto nibble = [&](char ch) -> int {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    throw bad();
  };
  // Two digits make one byte: "c8" gives 12 * 16 + 8 = 200.
  auto byte = [&](size_t at) { return static_cast<uint8_t>(nibble(hex[at]) * 16 + nibble(hex[at + 1])); };
  return Rgba{byte(1), byte(3), byte(5), 255};
}
}  // namespace

Palette Palette::load(const std::filesystem::path& file) {
  try {
    return parse(Files::readText(file));
  } catch (const std::runtime_error& e) {
    throw std::runtime_error(file.string() + ": " + e.what());
  }
}

Palette Palette::parse(std::string_view json) {
  rapidjson::Document doc;
  // The size is passed along because a string_view need not end in a zero byte.
  doc.Parse(json.data(), json.size());
  if (doc.HasParseError())
    throw std::runtime_error(std::string("palette: ") + rapidjson::GetParseError_En(doc.GetParseError()));
  // HasMember has to come before the [] access, since RapidJSON asserts on a missing member.
  if (!doc.IsObject() || !doc.HasMember("colors") || !doc["colors"].IsArray())
    throw std::runtime_error("palette: no \"colors\" list");
  Palette p;
  for (const auto& c : doc["colors"].GetArray()) {
    if (!c.IsObject() || !c.HasMember("name") || !c["name"].IsString() || !c.HasMember("hex") || !c["hex"].IsString())
      throw std::runtime_error("palette: every colour needs a \"name\" and a \"hex\"");
    std::string name = c["name"].GetString();
    // A second colour of the same name could never be found, as lookups stop at the first match.
    if (p.has(name)) throw std::runtime_error("palette: colour \"" + name + "\" appears twice");
    p.colors_.emplace_back(name, parseHex(c["hex"].GetString()));
  }
  if (p.colors_.size() != SIZE)
    throw std::runtime_error("palette: " + std::to_string(p.colors_.size()) + " colours, want " + std::to_string(SIZE));
  if (doc.HasMember("ramps")) {
    if (!doc["ramps"].IsObject()) throw std::runtime_error("palette: \"ramps\" must be an object");
    for (const auto& r : doc["ramps"].GetObject()) {
      std::vector<std::string> names;
      if (!r.value.IsArray()) throw std::runtime_error("palette: a ramp must be a list of names");
      for (const auto& n : r.value.GetArray()) {
        if (!n.IsString() || !p.has(n.GetString()))
          throw std::runtime_error(std::string("palette: ramp \"") + r.name.GetString() + "\" names an unknown colour");
        names.emplace_back(n.GetString());
      }
      p.rampOrder_.emplace_back(r.name.GetString());
      p.ramps_[r.name.GetString()] = std::move(names);
    }
  }
  return p;
}

Rgba Palette::operator[](std::string_view name) const {
  for (const auto& [n, c] : colors_)
    if (n == name) return c;
  throw std::runtime_error("palette has no colour \"" + std::string(name) + "\"");
}

bool Palette::has(std::string_view name) const {
  return std::any_of(colors_.begin(), colors_.end(), [&](const auto& e) { return e.first == name; });
}

// Alpha is compared too, and parseHex makes every colour opaque, so a half-transparent copy of a
// palette colour is not contained.
bool Palette::contains(Rgba c) const {
  return std::any_of(colors_.begin(), colors_.end(), [&](const auto& e) { return e.second == c; });
}

// The reference points into this palette, so it must not outlive it.
const std::vector<std::string>& Palette::ramp(std::string_view name) const {
  auto it = ramps_.find(name);
  if (it == ramps_.end()) throw std::runtime_error("palette has no ramp \"" + std::string(name) + "\"");
  return it->second;
}

Rgba Palette::shade(std::string_view name, int delta) const {
  for (const auto& rampName : rampOrder_) {
    // The lookup cannot miss: parse adds each name to rampOrder_ and ramps_ together.
    const auto& r = ramps_.find(rampName)->second;
    auto at = std::find(r.begin(), r.end(), name);
    if (at == r.end()) continue;
    int i = static_cast<int>(at - r.begin()) + delta;
    // With four names, index 2 and delta 3 give 5, held at 3; delta -5 gives -3, held at 0. An
    // empty ramp never gets here, because the search above finds nothing in it.
    i = std::clamp(i, 0, static_cast<int>(r.size()) - 1);
    return (*this)[r[static_cast<size_t>(i)]];
  }
  return (*this)[name];
}

}  // namespace assetgen
