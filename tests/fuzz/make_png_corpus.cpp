// Writes the seed corpus of the PNG decoder's fuzz target into the folder given as the argument:
// small files the encoder makes, of a few sizes and alpha patterns.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Png.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s corpus-folder\n", argv[0]);
    return 2;
  }
  const int sizes[][2] = {{1, 1}, {3, 2}, {16, 16}, {7, 33}};
  int n = 0;
  for (const auto& s : sizes) {
    std::vector<uint8_t> rgba(static_cast<size_t>(s[0] * s[1] * 4));
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>((i % 4 == 3) ? (i * 13) : (i * 7 + n));
    std::vector<uint8_t> file;
    std::string error;
    if (!platform::Png::encode(s[0], s[1], rgba, file, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    std::ofstream(std::string(argv[1]) + "/png" + std::to_string(n++) + ".png", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  }
  return 0;
}
