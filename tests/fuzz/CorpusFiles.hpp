// The seed corpus makers' common end: each text as one file in the folder named on the command
// line, "<prefix>-<n>".
#pragma once

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace fuzz_corpus {

// The folder argument, or null (after the usage line) when the command line has none.
inline const char* folderArgument(int argc, char** argv) {
  if (argc == 2) return argv[1];
  std::fprintf(stderr, "usage: %s corpus-folder\n", argc > 0 ? argv[0] : "corpus");
  return nullptr;
}

// The process's exit code: 0 when every file was written.
inline int writeTexts(const char* folder, const std::string& prefix, const std::vector<std::string>& texts) {
  for (size_t i = 0; i < texts.size(); ++i) {
    std::ofstream out(std::string(folder) + "/" + prefix + "-" + std::to_string(i), std::ios::binary);
    out << texts[i];
    if (!out) {
      std::fprintf(stderr, "cannot write the corpus\n");
      return 1;
    }
  }
  return 0;
}

}  // namespace fuzz_corpus
