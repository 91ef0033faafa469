// Writes the seed corpus of the Scavenger Hunt target into the folder given as the argument:
// messages of every server code, welcomes and refusals, restart notices and matchmaking replies.
#include <string>
#include <vector>

#include "CorpusFiles.hpp"

// The argument check comes first and the list is built in memory, so the folder is touched by the
// last statement alone.
int main(int argc, char** argv) {
  const char* folder = fuzz_corpus::folderArgument(argc, argv);
  // A null folder ends the program with status 2 before a seed is built.
  if (!folder) return 2;
  // Adjacent literals with no comma between them join into one seed, so a JSON reply spread over
  // two lines is still a single text. A comma added or lost there would split a reply or merge two
  // seeds. Numbers stand in the seeds as text, which is how nan, inf, 1e12, 1e400 and negative
  // values get in.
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
      // The party's replies and the heartbeat.
      "1{\"u\":\"Ana\",\"s\":\"AAAA\"}",
      "1{\"t\":\"K3Q9ZZA\",\"h\":\"m1\",\"m\":[{\"id\":\"m1\",\"n\":\"Ana\",\"s\":\"\"}]}",
      "1{\"t\":\"K3Q9ZZA\",\"h\":\"m1\",\"sp\":1,\"s\":30,\"e\":200,\"i\":20,\"m\":[{\"id\":\"m2\",\"n\":\"Bo\","
      "\"s\":\"\",\"j\":1,\"x\":0,\"i\":[{\"i\":0,\"s\":10,\"t\":5},{\"i\":1001,\"s\":1}]}]}",
      "[{\"p\":0,\"m\":{\"id\":\"m3\",\"n\":\"Cy\"}},{\"p\":\"1\",\"r\":1,\"i\":10,\"s\":0,\"e\":300}]",
      "[{\"p\":2,\"s\":12345,\"r\":60,\"i\":[{\"id\":\"dt\"},null,{\"id\":\"wool\",\"type\":\"red\",\"tt\":"
      "{\"t\":\"Soft\",\"sc\":[\"st\",null,\"st;x;y\",\";v\"],\"bc\":[],\"oq\":4}}]}]",
      "[{\"p\":4,\"i\":[{\"id\":\"r\"}]},{\"p\":5,\"m\":\"m2\",\"i\":{\"i\":2,\"s\":25,\"t\":9}},{\"p\":3}]",
      "[{\"p\":6,\"m\":\"m2\",\"h\":\"12.35;-40.5;0.13;0;3;4;2;1;0;0;1;0\"},{\"p\":7,\"m\":\"m2\"},"
      "{\"p\":8,\"m\":\"m2\",\"d\":\"hi\"}]",
      "[{\"p\":9,\"m\":\"m2\",\"i\":\"[\\\"dt\\\",3,0,{\\\"type\\\":{}}]\"},{\"p\":11,\"m\":\"m2\"},"
      "{\"p\":12,\"m\":\"m2\",\"i\":7,\"x\":\" 10px\",\"y\":20,\"s\":\"+30\",\"a\":\"1e400\"},"
      "{\"p\":13,\"i\":7,\"h\":1},{\"p\":14,\"s\":\"1\"},{\"p\":99}]",
  };
  // The result of the writing becomes the exit status unchanged.
  return fuzz_corpus::writeTexts(folder, "scavenger", texts);
}
