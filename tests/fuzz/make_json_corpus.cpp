// Writes the seed corpus of the JSON target into the folder given as the argument: replies of the
// kind the gateway sends, world-like objects the writer makes, and number and text forms at the
// edges of what the reader takes.
#include <limits>
#include <string>
#include <vector>

#include "CorpusFiles.hpp"
#include "quorant/Json.hpp"

using quorant::Dyn;
using quorant::Json;

int main(int argc, char** argv) {
  const char* folder = fuzz_corpus::folderArgument(argc, argv);
  if (!folder) return 2;
  std::vector<std::string> texts = {
      R"({"success":true,"app_id":"12345:AbCdEf12","result":{"component":"App.startSession","data":{"success":true,)"
      R"("session":{"id":"s-77","expired":false,"user":{"id":9,"name":"tester"}}}}})",
      R"({"success":false,"error":{"message":"Invalid app_id","code":102}})",
      R"({"success":true,"result":{"component":"Gateway.ping","data":{"success":true,"pong":1}}})",
      R"([0,-0,-0.0,2147483647,2147483648,-2147483649,1e2,1E+2,1e-2,0.30000000000000004,123456789.123456789])",
      R"([2.7966931403572463e-334,68901234931348623157e308,0e-80,1.2345678901234567e-330,1.79769313486232e+308])",
      R"([4.9406564584124654e-324,2.2250738585072014e-308,1.7976931348623157e308,123456789012345678901234567890])",
      R"(["\u00e9\u2122","\ud83d\ude00","\ud800","\udc00x","\\ud800","tab\there\n","\u0000"])",
      "[\"\xC3\xA9\xE2\x84\xA2\",\"\xFF\",\"\xED\xA0\x80\",\"\xF0\x9F\x98\x80\"]",
      R"({"a":{"b":{"c":[[[[{"d":null}]]]]}},"e":[true,false,null],"a":2})",
      "  {\n  \"pretty\": [\n    1,\n    2.5\n  ]\n}\n",
  };
  Dyn scene = Dyn::record();
  for (int i = 0; i < 20; ++i) {
    scene.set("blockX" + std::to_string(i) + "Y" + std::to_string(-i),
              Dyn::array({"dt", i, 0.5 * i, Dyn::record({{"sharpness2", "enchant"}})}));
  }
  texts.push_back(Json::stringify(Dyn::record({{"scene1", scene},
                                               {"health", 19.5},
                                               {"big", 1e21},
                                               {"tiny", std::numeric_limits<double>::denorm_min()},
                                               {"worldVer", "1.31.1"}})));
  return fuzz_corpus::writeTexts(folder, "json", texts);
}
