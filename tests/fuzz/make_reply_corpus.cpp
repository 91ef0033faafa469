// Writes the seed corpus of the reply target into the folder given as the argument: gateway
// replies (sessions with and without a user, refusals, pings) and key=value replies of the news
// and matchmaking kind.
#include <string>
#include <vector>

#include "CorpusFiles.hpp"

int main(int argc, char** argv) {
  const char* folder = fuzz_corpus::folderArgument(argc, argv);
  if (!folder) return 2;
  const std::vector<std::string> texts = {
      R"({"success":true,"app_id":"12345:AbCdEf12","result":{"component":"App.startSession","data":{"success":true,)"
      R"("session":{"id":"s-77","expired":false,"user":{"id":9,"name":"tester"}}}}})",
      R"({"success":true,"result":{"component":"App.startSession","data":{"success":true,)"
      R"("session":{"id":"s-78","expired":false,"user":null}}}})",
      R"({"success":true,"result":{"component":"Gateway.ping","data":{"success":true,"pong":1}}})",
      R"({"success":false,"error":{"message":"Invalid session \u00e9","code":104}})",
      R"({"success":true,"result":{"data":{"session":{"id":7,"user":{"name":["x"]}}}}})",
      R"([1,2,3])",
      "version=1.31.1&news=Hello+there%21&jump=https%3A%2F%2Fexample.org%2F&party=K3Q9",
      "1&s=127.0.0.1%3A7777&code=ABCD",
      "&&a=1=2&flag&%FF=%C3%A9&=v&n%20m=x+y",
  };
  return fuzz_corpus::writeTexts(folder, "reply", texts);
}
