// Record keys are named once: game code reads and writes a record through its view (ItemView,
// FurnaceRecord ...) whose key constants are the only place a key is spelt. A literal key
// (`.get("type")`, `.set("type", v)`) or a bare index (`.get(3)`, `.set(3, v)`) in src/ is a
// fault waiting: a misspelt key reads as null and compiles. They are allowed only in the view
// headers themselves (files named *View.hpp or *Record.hpp) and in src/persistence/ and
// src/globalsave/, which read and write the world files' and the settings file's own keys.
//
// The uses older code still has are listed in literal-keys.txt beside this file, counted per file
// and use, so that moving lines inside a file changes nothing. The list must match the tree: a use
// beyond its file's count fails with the lines of that use, and a count above what the file has
// fails too, so the list goes down as soon as a use goes. When code moves between files (or uses
// are removed), rewrite the list with tests/tree/update-literal-keys: it takes the tree's counts,
// and refuses when any use's total over all files would rise.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

// Named, so that a unity batch with the layering test keeps the two files' helpers apart.
namespace literal_keys_test {
namespace {

namespace fs = std::filesystem;

const fs::path ROOT = VARNEL_SOURCE_DIR;
const fs::path ALLOW_LIST = ROOT / "tests/tree/literal-keys.txt";
// Where a failing run leaves the list as the tree has it, for update-literal-keys to copy.
const fs::path PROPOSAL = fs::path(VARNEL_TEST_OUTPUT_DIR) / "literal-keys.txt";

struct Use {
  int line;
  std::string use;  // get("type"), set("type"), get(3), set(3)
};

// The text of a file with its comments blanked (string and character literals kept, so a "//"
// inside a text stays), lines kept.
std::vector<std::string> codeLines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> out;
  std::string text;
  bool inBlock = false;
  while (std::getline(in, text)) {
    std::string code;
    char quote = 0;  // the open literal's quote
    for (size_t i = 0; i < text.size(); ++i) {
      char c = text[i];
      char next = i + 1 < text.size() ? text[i + 1] : '\0';
      if (inBlock) {
        if (c == '*' && next == '/') {
          inBlock = false;
          ++i;
        }
        code += ' ';
      } else if (quote) {
        code += c;
        if (c == '\\' && next) {
          code += next;
          ++i;
        } else if (c == quote) {
          quote = 0;
        }
      } else if (c == '/' && next == '/') {
        break;
      } else if (c == '/' && next == '*') {
        inBlock = true;
        ++i;
        code += ' ';
      } else {
        if (c == '"' || c == '\'') quote = c;
        code += c;
      }
    }
    out.push_back(code);
  }
  return out;
}

// The literal keys and bare indices of a line of code.
std::vector<std::string> usesOf(const std::string& code) {
  static const std::regex USE(R"((?:\.|->)\s*(get|set)\s*\(\s*("(?:[^"\\]|\\.)*"|[0-9]+)\s*([,)]))");
  std::vector<std::string> out;
  for (auto it = std::sregex_iterator(code.begin(), code.end(), USE); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    const bool get = m[1] == "get";
    // A read names its key alone; a write names it before the value.
    if (get != (m[3] == ")")) continue;
    out.push_back(m[1].str() + "(" + m[2].str() + ")");
  }
  return out;
}

// Whether a file of src/ may spell record keys: the views and the save format's readers and writers.
bool mayNameKeys(const fs::path& relative) {
  const std::string name = relative.filename().string();
  auto endsWith = [&](std::string_view s) { return name.size() >= s.size() && name.ends_with(s); };
  const std::string path = relative.string();
  return path.starts_with("src/persistence/") || path.starts_with("src/globalsave/") || endsWith("View.hpp") ||
         endsWith("Record.hpp");
}

// Every use in src/ outside the files that may name keys: file -> its uses, in line order.
std::map<std::string, std::vector<Use>> usesInTree() {
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(ROOT / "src")) {
    const std::string ext = e.path().extension().string();
    if (e.is_regular_file() && (ext == ".cpp" || ext == ".hpp" || ext == ".h")) files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  std::map<std::string, std::vector<Use>> out;
  for (const fs::path& file : files) {
    const fs::path relative = fs::relative(file, ROOT);
    if (mayNameKeys(relative)) continue;
    const std::vector<std::string> lines = codeLines(file);
    for (size_t i = 0; i < lines.size(); ++i)
      for (std::string& use : usesOf(lines[i])) out[relative.string()].push_back({static_cast<int>(i + 1), use});
  }
  return out;
}

// (file, use) -> count.
using Counts = std::map<std::pair<std::string, std::string>, int>;

Counts countsOf(const std::map<std::string, std::vector<Use>>& uses) {
  Counts out;
  for (const auto& [file, list] : uses)
    for (const Use& u : list) ++out[{file, u.use}];
  return out;
}

// The allow-list: lines "<count> <file> <use>"; blank lines and lines starting with # are notes.
Counts readAllowList(std::string& error) {
  Counts out;
  std::ifstream in(ALLOW_LIST);
  if (!in) error = "cannot read " + ALLOW_LIST.string();
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    int count = 0;
    std::string file, use;
    if (!(fields >> count >> file) || !std::getline(fields >> std::ws, use) || use.empty() || count < 1) {
      error += "literal-keys.txt:" + std::to_string(n) + ": not \"<count> <file> <use>\"\n";
      continue;
    }
    out[{file, use}] += count;
  }
  return out;
}

// The total of each use over all files.
std::map<std::string, int> totalsOf(const Counts& counts) {
  std::map<std::string, int> out;
  for (const auto& [at, count] : counts) out[at.second] += count;
  return out;
}

int totalOf(const Counts& counts) {
  int sum = 0;
  for (const auto& [at, count] : counts) sum += count;
  return sum;
}

std::string allowListText(const Counts& counts) {
  std::string out =
      "# Literal record keys (.get(\"key\"), .set(\"key\", ...)) and bare indices (.get(3), .set(3, ...)) that\n"
      "# older code in src/ still has, counted per file and use. The tree test LiteralKeys fails on a use\n"
      "# beyond these counts and on a count the tree no longer has. Name new keys in their record's view.\n"
      "# Rewrite this list with tests/tree/update-literal-keys after moving code between files or\n"
      "# removing uses; it refuses when any use's total would rise. Uses in all: " +
      std::to_string(totalOf(counts)) + "\n";
  for (const auto& [at, count] : counts) out += std::to_string(count) + " " + at.first + " " + at.second + "\n";
  return out;
}

TEST(LiteralKeys, NoNewLiteralKeysInGameCode) {
  std::string error;
  const Counts allowed = readAllowList(error);
  ASSERT_TRUE(error.empty()) << error;
  const std::map<std::string, std::vector<Use>> uses = usesInTree();
  const Counts found = countsOf(uses);

  std::string beyond;
  for (const auto& [at, count] : found) {
    auto a = allowed.find(at);
    const int allowedCount = a == allowed.end() ? 0 : a->second;
    if (count <= allowedCount) continue;
    beyond += "\n  " + at.second + " in " + at.first + ": " + std::to_string(count) + " use(s), " +
              std::to_string(allowedCount) + " allowed; one of these is new:";
    for (const Use& u : uses.at(at.first))
      if (u.use == at.second) beyond += "\n    " + at.first + ":" + std::to_string(u.line) + ": " + u.use;
  }
  std::string gone;
  for (const auto& [at, count] : allowed) {
    auto f = found.find(at);
    const int foundCount = f == found.end() ? 0 : f->second;
    if (foundCount < count)
      gone += "\n  " + at.first + " " + at.second + ": " + std::to_string(count) + " allowed, " +
              std::to_string(foundCount) + " left";
  }

  // The totals of the uses: moving code between files keeps them, a new use raises one.
  const std::map<std::string, int> before = totalsOf(allowed);
  std::string risen;
  for (const auto& [use, total] : totalsOf(found)) {
    auto b = before.find(use);
    const int was = b == before.end() ? 0 : b->second;
    if (total > was)
      risen += "\n  " + use + ": " + std::to_string(was) + " allowed in all, " + std::to_string(total) + " found";
  }
  fs::remove(PROPOSAL);
  if ((!beyond.empty() || !gone.empty()) && risen.empty()) {
    fs::create_directories(PROPOSAL.parent_path());
    std::ofstream(PROPOSAL) << allowListText(found);
  }

  EXPECT_TRUE(beyond.empty()) << "Literal record keys or bare indices beyond literal-keys.txt (name the key in its "
                                 "record's view, e.g. ItemView, FurnaceRecord):"
                              << beyond
                              << (risen.empty() ? "\nNo use's total rose: if code only moved between files, run "
                                                  "tests/tree/update-literal-keys."
                                                : "\nTotals that rose:" + risen);
  EXPECT_TRUE(gone.empty()) << "literal-keys.txt allows uses the tree no longer has; lower it with "
                               "tests/tree/update-literal-keys:"
                            << gone;
}

// The scanner itself: which lines hold a literal key or a bare index.
TEST(LiteralKeys, FindsLiteralKeysAndBareIndices) {
  struct Case {
    const char* code;
    std::vector<std::string> uses;
  };
  const Case cases[] = {
      {R"(Dyn t = item.get("type");)", {R"(get("type"))"}},
      {R"(record->set("fuel", Dyn(1));)", {R"(set("fuel"))"}},
      {R"(a.get(3).asInt() + b . get ( 0 ))", {"get(3)", "get(0)"}},
      {R"(list.set(2, v);)", {"set(2)"}},
      {R"(m.get("a").get("b\"c"))", {R"(get("a"))", R"(get("b\"c"))"}},
      {R"(x.get(ItemView::TYPE); x.get(i); x.set(KEY, v); x.get(i + 1);)", {}},
      // A write names its value; a read has none. Other calls are not record reads.
      {R"(x.get("a", b); x.set("a"); std::get<0>(t); ptr.get(); BlockData::get("oven");)", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(usesOf(c.code), c.uses) << c.code;

  // Comments are no code; a "//" inside a text is.
  const fs::path file = fs::path(VARNEL_TEST_OUTPUT_DIR) / "literal-keys-sample.cpp";
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "a.get(\"one\"); // b.get(\"two\")\n"
                         "/* c.get(\"three\")\n"
                         "   d.get(4) */ e.set(\"five\", f);\n"
                         "g.get(\"http://six\");\n";
  const std::vector<std::string> lines = codeLines(file);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(usesOf(lines[0]), std::vector<std::string>{R"(get("one"))"});
  EXPECT_TRUE(usesOf(lines[1]).empty());
  EXPECT_EQ(usesOf(lines[2]), std::vector<std::string>{R"(set("five"))"});
  EXPECT_EQ(usesOf(lines[3]), std::vector<std::string>{R"(get("http://six"))"});
  fs::remove(file);

  EXPECT_TRUE(mayNameKeys("src/items/ItemView.hpp"));
  EXPECT_TRUE(mayNameKeys("src/world/FurnaceRecord.hpp"));
  EXPECT_TRUE(mayNameKeys("src/persistence/World_save.cpp"));
  EXPECT_TRUE(mayNameKeys("src/globalsave/GlobalSave.cpp"));
  EXPECT_FALSE(mayNameKeys("src/items/ItemView.cpp"));
  EXPECT_FALSE(mayNameKeys("src/world/Game_furnace.cpp"));
}

}  // namespace
}  // namespace literal_keys_test
