// Writes the seed corpus of the world file target into the folder given as the argument: world
// files and backups as the game writes them (texts whose shifted units land on quotes,
// backslashes, control characters and lone surrogates among them), and the damaged and foreign
// forms a player may pick: plain JSON, a list, a backup without worlds, a file cut short.
#include <string>
#include <vector>

#include "CorpusFiles.hpp"
#include "persistence/WorldFile.hpp"
#include "persistence/WorldText.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Json.hpp"

using quorant::Dyn;
using varnel::WorldFile;

int main(int argc, char** argv) {
  const char* folder = fuzz_corpus::folderArgument(argc, argv);
  if (!folder) return 2;
  Dyn scene = Dyn::array();
  for (int i = 0; i < 12; ++i) scene.push(Dyn::array({"r", "d", i % 3 == 0 ? Dyn("air") : Dyn("s")}));
  Dyn save = Dyn::record({{"scene1", scene},
                          {"health", 19.5},
                          {"signs1", Dyn::record({{"blockX3Y4", "\xC3\xA9 \xED\x9F\xBF \xEF\xBF\xBF \xF0\x9F\x91\x8D\xF0\x9F\x8F\xBF \" \\ \t"}})},
                          {"inventoryList", Dyn::array({Dyn::array({"dt", 3, 0, Dyn::record()})})},
                          {"worldVer", "1.31.1"}});
  Dyn record = Dyn::map({{"name", "My World"}, {"seed", "12345"}, {"version", "1.31.1"}, {"data", "My_World"},
                         {"date", 1765000000000.0}});
  Dyn undated = Dyn::map({{"name", "Restored"}, {"seed", "7"}, {"version", "1.30"}, {"data", "Restored"}});
  const std::string world = WorldFile::worldFileText(save, record);
  const std::string backupWorld = WorldFile::backupWorldText(save, undated);
  // A text whose shifted units include lone surrogates, as the backup writer escapes them.
  std::string surrogates;
  for (int i = 0; i < 40; ++i) surrogates += "\xED\x9F\xBF\xF4\x8F\xBF\xBF";
  Dyn settings = Dyn::record({{"focusPause", true}, {"soundVol", 80}, {"qual", 2}, {"particles", 1},
                              {"keyBindings", Dyn::record({{"left", Dyn::record({{"id", 65}, {"name", "A"}})}})}});
  std::vector<std::string> texts = {
      world,
      world.substr(0, world.size() / 2),
      quorant::Json::stringify(save),
      varnel::encodeWorldText("[1,2,3]"),
      varnel::encodeWorldText(R"({"fileInfo":{"data":"../Varnel","name":"x"}})"),
      varnel::encodeWorldText(R"({"fileInfo":{"data":"x.tmp-1-","fileTimestamp":1e400}})"),
      varnel::encodeWorldText(surrogates),
      WorldFile::backupText(settings, Dyn::record({{"My_World", backupWorld}, {"abc", backupWorld}})),
      WorldFile::backupText(settings, Dyn::record({{"odd", varnel::encodeWorldText(surrogates)}})),
      R"({"settings":{"soundVol":1000,"qual":-4},"worlds":{"a":5,"..":"x","":""}})",
      R"({"settings":null})",
      "[]",
  };
  return fuzz_corpus::writeTexts(folder, "world", texts);
}
