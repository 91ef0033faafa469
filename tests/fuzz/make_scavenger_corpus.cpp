// Writes the seed corpus of the Scavenger Hunt target into the folder given as the argument:
// messages of every server code, welcomes and refusals, restart notices and matchmaking replies.
#include <string>
#include <vector>

#include "CorpusFiles.hpp"

int main(int argc, char** argv) {
  const char* folder = fuzz_corpus::folderArgument(argc, argv);
  if (!folder) return 2;
  const std::vector<std::string> texts = {
      "0;1abc",
      "0;01",
      "0;0",
      "5;{\"e\":[]}",
      "5;a;b",
      "9;x",
      "no code",
      "1;tok;5;60;",
      "1;tok;2.5;60;wss://b.test:8080/",
      "1;tok;-5;1e12;ws://b.test/",
      "1;tok;nan;inf;http://b.test/",
      "6;1;t%20ok;0.5;60",
      "1s=server1:8080",
      "1x=1&s=ws%3A%2F%2Fh%3A1",
      "07Server full, come back soon",
      "05",
      "0",
      "",
  };
  return fuzz_corpus::writeTexts(folder, "scavenger", texts);
}
