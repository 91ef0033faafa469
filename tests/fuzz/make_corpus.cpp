// Writes the seed corpus of the reader's fuzz target into the folder given as the argument:
// texts the writer makes of values like the game's saves, and the forms only the reader knows.
#include <limits>
#include <string>
#include <vector>

#include "CorpusFiles.hpp"
#include "FormatTypes.hpp"
#include "quorant/Serializer.hpp"

using format_test::colorEnum;
using format_test::sample;
using format_test::sampleClass;
using format_test::shapeEnum;
using quorant::Dyn;

// Turns sample values into text with the serializer, adds a few hand-written texts, and passes
// them all to writeTexts, whose result is the exit status. The values go from a settings map and a
// scene of blocks to rarer kinds: maps keyed by ints or objects, bytes, dates, enums and class
// references. Without a folder nothing is written and the status is 2.
int main(int argc, char** argv) {
  const char* folder = fuzz_corpus::folderArgument(argc, argv);
  if (!folder) return 2;
  std::vector<Dyn> values;
  values.push_back(format_test::workedExample());
  values.push_back(Dyn::map(
      {{"touchControls", false},
       {"soundVol", 100},
       {"songVol", 50},
       {"keyBindings", Dyn::map({{"jump", 32}, {"left", 65}})},
       {"worldList",
        Dyn::map({{"My_world", Dyn::map({{"name", "My world"}, {"date", 1700000000000.0}, {"version", "1.31.1"}})}})},
       {"scavengerUsername", "sp ace+%\xC3\xA9"}}));
  // The keys run from blockX0Y0 and blockX1Y-1 to blockX39Y-39. Each block repeats the same "dt"
  // and the same inner record, so one value holds many equal strings.
  Dyn scene = Dyn::map();
  for (int i = 0; i < 40; ++i) {
    scene.set("blockX" + std::to_string(i) + "Y" + std::to_string(-i),
              Dyn::array({"dt", i, 0, Dyn::record({{"sharpness2", "enchant"}})}));
  }
  values.push_back(Dyn::map({{"data", Dyn::record({{"scene1", scene}, {"health", 19.5}, {"worldVer", "1.31.1"}})}}));
  // Covers a negative key, and a whole number (1e21) that is too large for a 64-bit int and so has
  // to stay a double.
  Dyn intMap = Dyn::intMap();
  intMap.set(7, Dyn::array({nullptr, nullptr, nullptr}));
  intMap.set(-3, 1e21);
  Dyn objectMap = Dyn::objectMap();
  objectMap.objectMap_().set(Dyn::array({1}), "array key");
  objectMap.objectMap_().set(Dyn(5), Dyn::date(-1.5));
  Dyn list = Dyn::list();
  list.push(Dyn());
  list.push(Dyn::bytes({0, 1, 2, 253, 254, 255, 7}));
  // The "inf" array holds doubles that are easy to lose in text: both infinities, a zero with a
  // sign, and 1/3, which has no finite decimal form.
  values.push_back(Dyn::map({{"q", intMap},
                             {"M", objectMap},
                             {"l", list},
                             {"when", Dyn::date(1700000000000.0)},
                             {"inf", Dyn::array({std::numeric_limits<double>::infinity(),
                                                 -std::numeric_limits<double>::infinity(), -0.0, 1.0 / 3.0})},
                             {"color", Dyn::enumValue(colorEnum(), 2)},
                             {"shape", Dyn::enumValue(shapeEnum(), 1, {3, Dyn::array({4.5})})},
                             {"thing", sample({{"a", "alpha"}, {"b", Dyn::record({{"c", true}})}})},
                             {"classes", Dyn::array({Dyn::classRef(sampleClass()), Dyn::classRef(colorEnum())})}}));

  std::vector<std::string> texts;
  for (const Dyn& v : values) texts.push_back(quorant::Serializer::run(v));
  // Forms the writer never makes.
  texts.push_back("aazhr1v5r2h");
  // Names the enum value by its index; the writer uses the constructor name instead.
  texts.push_back("jy11:tests.Color:1:0");
  texts.push_back("v2024-03-05 06:07:08");
  texts.push_back("au1000h");
  texts.push_back("xoy4:codei7g");
  texts.push_back("Cy12:tests.Sampleg");
  // The count 5 covers all of a+b%2, so the text ends one digit after the percent sign.
  texts.push_back("y5:a+b%2");

  return fuzz_corpus::writeTexts(folder, "seed", texts);
}
