// The world screen's methods and static operations by name, against the committed list of the
// names the game gives them (GameMemberNames.txt beside this file).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/Game.hpp"

namespace {

using varnel::Game;

// Section name -> the names listed under it, in the file's order.
std::map<std::string, std::vector<std::string>> readNameList() {
  std::ifstream in(std::string(VARNEL_SOURCE_DIR) + "/tests/src/app/GameMemberNames.txt");
  std::map<std::string, std::vector<std::string>> sections;
  std::string line;
  std::string section;
  while (std::getline(in, line)) {
    line.erase(0, line.find_first_not_of(" \t"));
    line.erase(line.find_last_not_of(" \t\r") + 1);
    if (line.empty() || line[0] == '#') continue;
    if (line.front() == '[' && line.back() == ']') section = line.substr(1, line.size() - 2);
    else sections[section].push_back(line);
  }
  return sections;
}

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& name : names) out += " " + name;
  return out;
}

TEST(GameMemberNames, EveryListedNameHasItsClosureAndNoOtherSectionDoes) {
  auto sections = readNameList();
  ASSERT_FALSE(sections["methods"].empty()) << "tests/src/app/GameMemberNames.txt is missing or empty";
  const std::vector<std::string> methods = Game::methodNames();
  const std::vector<std::string> statics = Game::staticOperationNames();
  const std::set<std::string> methodSet(methods.begin(), methods.end());
  const std::set<std::string> staticSet(statics.begin(), statics.end());

  std::vector<std::string> missingMethods;
  for (const std::string& name : sections["methods"])
    if (!methodSet.contains(name)) missingMethods.push_back(name);
  EXPECT_TRUE(missingMethods.empty()) << "methods missing from the method table:" << joined(missingMethods);

  std::vector<std::string> missingStatics;
  for (const std::string& name : sections["static operations"])
    if (!staticSet.contains(name)) missingStatics.push_back(name);
  EXPECT_TRUE(missingStatics.empty()) << "static operations missing from the method table:" << joined(missingStatics);

  // A name still listed as without a closure, or as not built, that the table holds has moved on:
  // the list says so too.
  for (const char* section : {"without a closure", "not built yet"}) {
    std::vector<std::string> present;
    for (const std::string& name : sections[section])
      if (methodSet.contains(name) || staticSet.contains(name)) present.push_back(name);
    EXPECT_TRUE(present.empty()) << "in the method table, listed under [" << section << "]:" << joined(present);
  }

  // Every name is listed once.
  std::vector<std::string> all;
  for (const auto& [section, names] : sections) all.insert(all.end(), names.begin(), names.end());
  std::sort(all.begin(), all.end());
  std::vector<std::string> twice;
  for (size_t i = 1; i < all.size(); ++i)
    if (all[i] == all[i - 1]) twice.push_back(all[i]);
  EXPECT_TRUE(twice.empty()) << "listed more than once:" << joined(twice);
}

}  // namespace
