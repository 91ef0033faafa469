// The layers, checked on every #include of the tree: the platform layer is the only place for
// outside libraries and the operating system's headers, the engine reaches the platform only
// downward, the game sees a short list of platform headers, the world, the block classes and the
// block table include nothing of the world screen (src/app/) nor any folder that reaches it, the
// game's folders include each other one way (no circle of folders), and the asset generator
// shares two headers with the game and the engine.
//
// Include paths cannot hide system and library headers (they all live under /usr/include), so
// this reads the files themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path ROOT = VARNEL_SOURCE_DIR;

// The C++ standard library, C's headers in their <cname> form included.
const std::set<std::string> STANDARD = {"algorithm",
                                        "any",
                                        "array",
                                        "atomic",
                                        "bit",
                                        "bitset",
                                        "cassert",
                                        "cctype",
                                        "cerrno",
                                        "cfloat",
                                        "charconv",
                                        "chrono",
                                        "cinttypes",
                                        "climits",
                                        "clocale",
                                        "cmath",
                                        "compare",
                                        "complex",
                                        "concepts",
                                        "condition_variable",
                                        "csignal",
                                        "cstdarg",
                                        "cstddef",
                                        "cstdint",
                                        "cstdio",
                                        "cstdlib",
                                        "cstring",
                                        "ctime",
                                        "cwchar",
                                        "cwctype",
                                        "deque",
                                        "exception",
                                        "execution",
                                        "filesystem",
                                        "format",
                                        "forward_list",
                                        "fstream",
                                        "functional",
                                        "future",
                                        "initializer_list",
                                        "iomanip",
                                        "ios",
                                        "iosfwd",
                                        "iostream",
                                        "istream",
                                        "iterator",
                                        "latch",
                                        "limits",
                                        "list",
                                        "locale",
                                        "map",
                                        "memory",
                                        "memory_resource",
                                        "mutex",
                                        "new",
                                        "numbers",
                                        "numeric",
                                        "optional",
                                        "ostream",
                                        "queue",
                                        "random",
                                        "ranges",
                                        "ratio",
                                        "regex",
                                        "scoped_allocator",
                                        "semaphore",
                                        "set",
                                        "shared_mutex",
                                        "source_location",
                                        "span",
                                        "sstream",
                                        "stack",
                                        "stdexcept",
                                        "stop_token",
                                        "streambuf",
                                        "string",
                                        "string_view",
                                        "syncstream",
                                        "system_error",
                                        "thread",
                                        "tuple",
                                        "type_traits",
                                        "typeindex",
                                        "typeinfo",
                                        "unordered_map",
                                        "unordered_set",
                                        "utility",
                                        "valarray",
                                        "variant",
                                        "vector",
                                        "version"};

// Operating-system interfaces: POSIX and Linux.
bool isSystemHeader(const std::string& h) {
  static const std::regex SYSTEM(
      R"(^(sys|linux|netinet|arpa|net|asm|bits)/.*|^(unistd|fcntl|dirent|poll|pthread|signal|dlfcn|errno|termios|netdb|spawn|pwd|grp|syslog|time|sched|semaphore|glob|fnmatch|wordexp|limits|stdio|stdlib|string|strings|stdint|inttypes|math|assert|ctype|locale|wchar|setjmp|stdarg|stddef)\.h$)");
  return std::regex_match(h, SYSTEM);
}

// The platform headers the game may include; everything else of the platform it reaches through
// the engine. Signals is the process entry's, like System; InputScript is the test builds'
// scripted input (the process entry and the world frame tell it what it needs).
const std::set<std::string> GAME_PLATFORM_HEADERS = {"platform/Window.hpp",      "platform/InputTypes.hpp",
                                                     "platform/System.hpp",      "platform/Signals.hpp",
                                                     "platform/Assets.hpp",      "platform/services/DiscordRpc.hpp",
                                                     "platform/InputScript.hpp"};

// The two headers the asset generator shares, so the font sheets and the glyph tables agree.
const std::set<std::string> GENERATOR_SHARED_HEADERS = {"quorant/pieces/BitmapFontDefaults.hpp", "ui/FontLayouts.hpp"};

enum class Layer { PLATFORM, ENGINE, GAME, GENERATOR };

struct Include {
  fs::path file;  // relative to the repository
  int line;
  std::string header;
  bool angled;
};

std::vector<Include> includesOf(const fs::path& file) {
  static const std::regex INCLUDE(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<Include> out;
  std::ifstream in(file);
  std::string text;
  int n = 0;
  while (std::getline(in, text)) {
    ++n;
    std::smatch m;
    if (std::regex_search(text, m, INCLUDE)) out.push_back({fs::relative(file, ROOT), n, m[2], m[1] == "<"});
  }
  return out;
}

std::vector<fs::path> sourcesUnder(const fs::path& dir) {
  std::vector<fs::path> out;
  for (const auto& e : fs::recursive_directory_iterator(ROOT / dir)) {
    const std::string ext = e.path().extension().string();
    if (e.is_regular_file() && (ext == ".cpp" || ext == ".hpp" || ext == ".h")) out.push_back(e.path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The world, the block classes and the block table tell the world screen what changed through
// the world's listener and reach it through the world view: they include nothing of it.
bool belowTheScreen(const fs::path& file) {
  const std::string f = file.generic_string();
  return f.starts_with("src/world/") || f.starts_with("src/blocks/") || f.starts_with("src/blockdata/");
}

// Whether a quoted include names one of the tree's own headers: beside the including file, or
// under one of the include roots (the layers, the game, the generator), or the generated settings.
bool ownHeader(const Include& inc) {
  if (inc.header == "settings/Settings.hpp") return true;
  for (const fs::path& dir : {ROOT / inc.file.parent_path(), ROOT, ROOT / "src", ROOT / "tools/assetgen"})
    if (fs::is_regular_file(dir / inc.header)) return true;
  return false;
}

// What is wrong with one include of a file in `layer`, or "" when it is fine.
std::string problem(Layer layer, const Include& inc) {
  const std::string& h = inc.header;
  const bool source = inc.file.extension() == ".cpp";
  // A quoted include of a header the tree does not have ("SDL2/SDL.h") reaches outside like an
  // angled one: the compiler finds it on the system's paths.
  if (inc.angled || !ownHeader(inc)) {
    if (STANDARD.count(h)) return "";
    if (layer == Layer::PLATFORM) return "";
    if (isSystemHeader(h)) return "an operating-system header outside the platform layer";
    // The engine's JSON reader and regular expressions use their libraries privately.
    if (layer == Layer::ENGINE && source && (h.starts_with("rapidjson/") || h == "pcre2.h")) return "";
    // The generator is a host program with its own encoders and font reader.
    if (layer == Layer::GENERATOR &&
        (h == "png.h" || h.starts_with("vorbis/") || h == "ft2build.h" || h.starts_with("rapidjson/")))
      return "";
    return "an outside library's header outside the platform layer";
  }
  if (h == "settings/Settings.hpp") return "";  // the generated build settings
  const bool platform = h.starts_with("platform/");
  const bool engine = h.starts_with("quorant/");
  switch (layer) {
    case Layer::PLATFORM:
      if (engine) return "the platform layer reaches up into the engine";
      if (!platform) return "the platform layer reaches up into the game";
      return "";
    case Layer::ENGINE:
      if (!platform && !engine) return "the engine reaches up into the game";
      return "";
    case Layer::GAME:
      if (platform && !GAME_PLATFORM_HEADERS.count(h))
        return "a platform header the game reaches only through the engine";
      if (h.starts_with("app/") && belowTheScreen(inc.file))
        return "the world, the blocks and the block table reach the world screen only through the world's "
               "listener and view";
      return "";
    case Layer::GENERATOR:
      if (GENERATOR_SHARED_HEADERS.count(h)) return "";
      if (h.find('/') == std::string::npos) return "";  // its own folder
      return "the generator shares only the font layout headers";
  }
  return "";
}

std::vector<std::string> violations() {
  const std::vector<std::pair<fs::path, Layer>> layers = {{"platform", Layer::PLATFORM},
                                                          {"quorant", Layer::ENGINE},
                                                          {"src", Layer::GAME},
                                                          {"tools/assetgen", Layer::GENERATOR}};
  std::vector<std::string> out;
  for (const auto& [dir, layer] : layers)
    for (const fs::path& file : sourcesUnder(dir))
      for (const Include& inc : includesOf(file))
        if (std::string why = problem(layer, inc); !why.empty())
          out.push_back(inc.file.string() + ":" + std::to_string(inc.line) + ": " + (inc.angled ? "<" : "\"") +
                        inc.header + (inc.angled ? ">" : "\"") + ": " + why);
  return out;
}

TEST(Layering, EveryIncludeStaysInItsLayer) {
  const std::vector<std::string> found = violations();
  std::string list;
  for (const std::string& v : found) list += "\n  " + v;
  EXPECT_TRUE(found.empty()) << found.size() << " include(s) break the layers:" << list;
}

// The check itself: a table of includes and whether each layer may have them.
TEST(Layering, TellsWhichIncludesBreakALayer) {
  struct Case {
    Layer layer;
    const char* file;
    const char* header;
    bool angled;
    bool allowed;
  };
  const Case cases[] = {
      {Layer::GAME, "src/app/Main.cpp", "vector", true, true},
      {Layer::GAME, "src/app/Main.cpp", "SDL2/SDL.h", true, false},
      {Layer::GAME, "src/app/Main.cpp", "curl/curl.h", true, false},
      {Layer::GAME, "src/app/Main.cpp", "unistd.h", true, false},
      {Layer::GAME, "src/app/Main.cpp", "sys/stat.h", true, false},
      {Layer::GAME, "src/app/Main.cpp", "GLES2/gl2.h", true, false},
      {Layer::GAME, "src/app/Main.cpp", "rapidjson/document.h", true, false},
      {Layer::GAME, "src/app/Main.cpp", "platform/Window.hpp", false, true},
      {Layer::GAME, "src/app/Main.cpp", "platform/SdlKit.hpp", false, false},
      {Layer::GAME, "src/app/Main.cpp", "platform/net/Http.hpp", false, false},
      {Layer::GAME, "src/app/Main.cpp", "quorant/Dyn.hpp", false, true},
      {Layer::GAME, "src/app/Game.cpp", "app/Main.hpp", false, true},
      {Layer::GAME, "src/render/Lighting.cpp", "app/Game.hpp", false, true},
      {Layer::GAME, "src/world/World.cpp", "app/Game.hpp", false, false},
      {Layer::GAME, "src/world/WorldAccess.hpp", "app/Main.hpp", false, false},
      {Layer::GAME, "src/blocks/Block.cpp", "app/Game.hpp", false, false},
      {Layer::GAME, "src/blocks/redstone/Block_Lever.cpp", "app/GameWorldAccess.hpp", false, false},
      {Layer::GAME, "src/blockdata/BlockData.cpp", "app/Game.hpp", false, false},
      {Layer::GAME, "src/world/World.cpp", "world/WorldListener.hpp", false, true},
      {Layer::GAME, "src/worldgen/Game_trees.cpp", "app/Game.hpp", false, true},
      {Layer::GAME, "src/app/Main.cpp", "Main.hpp", false, true},
      {Layer::GAME, "src/contract/AppInfo.cpp", "settings/Settings.hpp", false, true},
      {Layer::GAME, "src/app/Main.cpp", "SDL2/SDL.h", false, false},
      {Layer::GAME, "src/app/Main.cpp", "curl/curl.h", false, false},
      {Layer::GAME, "src/app/Main.cpp", "unistd.h", false, false},
      {Layer::GAME, "src/app/Main.cpp", "vector", false, true},
      {Layer::ENGINE, "quorant/Json.cpp", "rapidjson/document.h", true, true},
      {Layer::ENGINE, "quorant/Json.hpp", "rapidjson/document.h", true, false},
      {Layer::ENGINE, "quorant/Helpers.cpp", "pcre2.h", true, true},
      {Layer::ENGINE, "quorant/Audio.cpp", "AL/al.h", true, false},
      {Layer::ENGINE, "quorant/Audio.cpp", "AL/al.h", false, false},
      {Layer::ENGINE, "quorant/Audio.cpp", "blocks/Block.hpp", false, false},
      {Layer::ENGINE, "quorant/Audio.cpp", "platform/AudioSource.hpp", false, true},
      {Layer::PLATFORM, "platform/Window.cpp", "SDL2/SDL.h", true, true},
      {Layer::PLATFORM, "platform/Window.cpp", "SDL2/SDL.h", false, true},
      {Layer::PLATFORM, "platform/Window.cpp", "quorant/Dyn.hpp", false, false},
      {Layer::PLATFORM, "platform/Window.cpp", "app/Main.hpp", false, false},
      {Layer::GENERATOR, "tools/assetgen/PngCodec.cpp", "png.h", true, true},
      {Layer::GENERATOR, "tools/assetgen/Catalog.cpp", "ui/FontLayouts.hpp", false, true},
      {Layer::GENERATOR, "tools/assetgen/Catalog.cpp", "blocks/Block.hpp", false, false},
      {Layer::GENERATOR, "tools/assetgen/Catalog.cpp", "platform/Png.hpp", false, false},
      {Layer::GENERATOR, "tools/assetgen/Catalog.cpp", "SDL2/SDL.h", true, false},
      {Layer::GENERATOR, "tools/assetgen/Catalog.cpp", "SDL2/SDL.h", false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(problem(c.layer, {c.file, 1, c.header, c.angled}).empty(), c.allowed) << c.file << " " << c.header;
}

// [SECTION] the folders below the screen
//
// The world, the block classes and the block table sit below the world screen not only by their
// own includes: no folder they include, nor any folder those include, may include src/app/, or
// the screen's folder and theirs would include each other in a circle. The folders they reach
// (the renderers, the item values, recipes and potions, the shaders) are as much below the
// screen as they are.

const std::vector<std::string> BELOW_THE_SCREEN = {"world", "blocks", "blockdata"};

// An include of one src/ folder's file by another's: the folders and where it stands.
struct FolderEdge {
  std::string from;
  std::string to;
  std::string where;  // "src/world/World.cpp:9: "items/ItemView.hpp""
};

std::vector<FolderEdge> folderEdges() {
  std::vector<FolderEdge> out;
  for (const fs::path& file : sourcesUnder("src")) {
    const fs::path relative = fs::relative(file, ROOT / "src");
    if (std::distance(relative.begin(), relative.end()) < 2) continue;  // main.cpp
    const std::string from = relative.begin()->string();
    for (const Include& inc : includesOf(file)) {
      const fs::path header(inc.header);
      if (inc.angled || std::distance(header.begin(), header.end()) < 2) continue;
      if (!fs::is_regular_file(ROOT / "src" / header)) continue;
      const std::string to = header.begin()->string();
      if (to != from)
        out.push_back({from, to, inc.file.string() + ":" + std::to_string(inc.line) + ": \"" + inc.header + "\""});
    }
  }
  return out;
}

// The includes by which a folder below the screen reaches src/app/, one per folder on the way
// (the first found); empty when none does.
std::vector<std::string> chainToTheScreen(const std::vector<FolderEdge>& edges) {
  std::map<std::string, const FolderEdge*> reachedBy;  // folder -> the include that reached it
  std::vector<std::string> queue;
  for (const std::string& folder : BELOW_THE_SCREEN) {
    reachedBy[folder] = nullptr;
    queue.push_back(folder);
  }
  for (size_t next = 0; next < queue.size(); ++next)
    for (const FolderEdge& e : edges) {
      if (e.from != queue[next] || reachedBy.contains(e.to)) continue;
      reachedBy[e.to] = &e;
      queue.push_back(e.to);
    }
  std::vector<std::string> chain;
  if (!reachedBy.contains("app")) return chain;
  for (const FolderEdge* e = reachedBy["app"]; e; e = reachedBy[e->from])
    chain.insert(chain.begin(), e->from + " -> " + e->to + ": " + e->where);
  return chain;
}

TEST(Layering, TheWorldTheBlocksAndTheBlockTableAreInNoCircleWithTheScreen) {
  const std::vector<std::string> chain = chainToTheScreen(folderEdges());
  std::string list;
  for (const std::string& step : chain) list += "\n  " + step;
  EXPECT_TRUE(chain.empty()) << "src/app/ is reached from below the screen:" << list;
}

// The search itself, on planted includes.
TEST(Layering, FindsTheWayFromBelowTheScreenToIt) {
  const FolderEdge worldToItems{"world", "items", "src/world/World.cpp:3"};
  const FolderEdge itemsToApp{"items", "app", "src/renderers/Item.cpp:6"};
  const FolderEdge appToWorld{"app", "world", "src/app/Game.cpp:9"};
  const FolderEdge entitiesToApp{"entities", "app", "src/entities/Entity_Mob.cpp:5"};
  const FolderEdge blocksToEntities{"blocks", "entities", "src/blocks/PistonRules.cpp:11"};

  EXPECT_TRUE(chainToTheScreen({}).empty());
  // The screen may include everything below it, and a folder above may include the screen.
  EXPECT_TRUE(chainToTheScreen({appToWorld, worldToItems, entitiesToApp}).empty());
  const std::vector<std::string> twoSteps = chainToTheScreen({appToWorld, worldToItems, itemsToApp});
  ASSERT_EQ(twoSteps.size(), 2u);
  EXPECT_EQ(twoSteps[0], "world -> items: src/world/World.cpp:3");
  EXPECT_EQ(twoSteps[1], "items -> app: src/renderers/Item.cpp:6");
  const std::vector<std::string> fromBlocks = chainToTheScreen({blocksToEntities, entitiesToApp});
  ASSERT_EQ(fromBlocks.size(), 2u);
  EXPECT_EQ(fromBlocks[0], "blocks -> entities: src/blocks/PistonRules.cpp:11");
}

// [SECTION] the folders include one way
//
// The game's folders include each other in one order, like the layers: no folder reaches, through
// the includes of its files, a folder that reaches it back. Otherwise a subsystem can reach any
// other and a change to one header rebuilds nearly everything. A circle is reported with the
// includes that make each of its steps, so the one against the order (usually the step with the
// fewest) is easy to find.

// An include that closes a circle and stays, with the reason it must (none today).
struct KnownCircleInclude {
  const char* file;    // "src/world/World.cpp"
  const char* header;  // "blocks/Block.hpp"
  const char* why;
};
const std::vector<KnownCircleInclude> KNOWN_CIRCLE_INCLUDES = {};

// The file and the header of an edge's `where` ("src/a/F.cpp:12: "b/H.hpp"").
std::pair<std::string, std::string> fileAndHeaderOf(const std::string& where) {
  const size_t colon = where.find(':');
  const size_t quote = where.find('"');
  if (colon == std::string::npos || quote == std::string::npos) return {where, ""};
  return {where.substr(0, colon), where.substr(quote + 1, where.size() - quote - 2)};
}

bool isKnown(const FolderEdge& e, const std::vector<KnownCircleInclude>& known) {
  const auto [file, header] = fileAndHeaderOf(e.where);
  return std::any_of(known.begin(), known.end(),
                     [&](const KnownCircleInclude& k) { return file == k.file && header == k.header; });
}

// The circles among the folders: for each group of two or more folders that reach each other, the
// shortest circle through its first folder (by name), as lines
//   "circle: a -> b -> a (the group: a b)"
//   "  a -> b: src/a/F.cpp:3: "b/H.hpp""
// A step names its includes when there are at most three, else the first three and how many more.
std::vector<std::string> circlesOf(const std::vector<FolderEdge>& edges,
                                   const std::vector<KnownCircleInclude>& known) {
  std::map<std::string, std::map<std::string, std::vector<const FolderEdge*>>> graph;
  std::set<std::string> folders;
  for (const FolderEdge& e : edges) {
    folders.insert(e.from);
    folders.insert(e.to);
    if (!isKnown(e, known)) graph[e.from][e.to].push_back(&e);
  }
  auto reachable = [&](const std::string& from) {
    std::set<std::string> seen;
    std::vector<std::string> todo{from};
    while (!todo.empty()) {
      const std::string at = todo.back();
      todo.pop_back();
      for (const auto& [to, _] : graph[at])
        if (seen.insert(to).second) todo.push_back(to);
    }
    return seen;
  };
  std::map<std::string, std::set<std::string>> reach;
  for (const std::string& f : folders) reach[f] = reachable(f);
  std::set<std::string> placed;
  std::vector<std::string> out;
  for (const std::string& first : folders) {  // in name order: the first of a group leads it
    if (placed.contains(first) || !reach[first].contains(first)) continue;
    std::set<std::string> group;
    for (const std::string& f : folders)
      if (reach[first].contains(f) && reach[f].contains(first)) group.insert(f);
    placed.insert(group.begin(), group.end());
    // The shortest way from `first` back to itself, inside the group.
    std::map<std::string, std::string> cameFrom;
    std::vector<std::string> queue{first};
    bool closed = false;
    for (size_t next = 0; next < queue.size() && !closed; ++next)
      for (const auto& [to, _] : graph[queue[next]]) {
        if (!group.contains(to)) continue;
        if (to == first) {
          cameFrom[first] = queue[next];
          closed = true;
          break;
        }
        if (cameFrom.contains(to)) continue;
        cameFrom[to] = queue[next];
        queue.push_back(to);
      }
    std::vector<std::string> way{first};
    for (std::string at = cameFrom[first]; at != first; at = cameFrom[at]) way.insert(way.begin(), at);
    way.insert(way.begin(), first);
    std::string head = "circle:";
    for (const std::string& f : way) head += (head == "circle:" ? " " : " -> ") + f;
    head += " (the group:";
    for (const std::string& f : group) head += " " + f;
    out.push_back(head + ")");
    for (size_t i = 0; i + 1 < way.size(); ++i) {
      const std::vector<const FolderEdge*>& step = graph[way[i]][way[i + 1]];
      std::string line = "  " + way[i] + " -> " + way[i + 1] + ": ";
      for (size_t k = 0; k < step.size() && k < 3; ++k) line += (k ? "; " : "") + step[k]->where;
      if (step.size() > 3) line += " and " + std::to_string(step.size() - 3) + " more";
      out.push_back(line);
    }
  }
  return out;
}

TEST(Layering, TheGameFoldersIncludeOneWay) {
  std::string list;
  for (const std::string& line : circlesOf(folderEdges(), KNOWN_CIRCLE_INCLUDES)) list += "\n" + line;
  EXPECT_TRUE(list.empty()) << "the folders of src/ include each other in a circle:" << list;
}

// The search itself, on planted includes.
TEST(Layering, NamesTheIncludesOnEachCircle) {
  auto edge = [](const char* from, const char* to, int line) {
    return FolderEdge{from, to, std::string("src/") + from + "/F.cpp:" + std::to_string(line) + ": \"" + to + "/H.hpp\""};
  };
  struct Case {
    const char* what;
    std::vector<FolderEdge> edges;
    std::vector<KnownCircleInclude> known;
    std::vector<std::string> circles;
  };
  const std::vector<Case> cases = {
      {"no includes", {}, {}, {}},
      {"a chain", {edge("a", "b", 1), edge("b", "c", 2)}, {}, {}},
      {"two folders that include each other",
       {edge("a", "b", 1), edge("b", "a", 2)},
       {},
       {"circle: a -> b -> a (the group: a b)", "  a -> b: src/a/F.cpp:1: \"b/H.hpp\"",
        "  b -> a: src/b/F.cpp:2: \"a/H.hpp\""}},
      {"the shortest way round a group of three",
       {edge("a", "b", 1), edge("b", "c", 2), edge("c", "a", 3), edge("a", "c", 4)},
       {},
       {"circle: a -> c -> a (the group: a b c)", "  a -> c: src/a/F.cpp:4: \"c/H.hpp\"",
        "  c -> a: src/c/F.cpp:3: \"a/H.hpp\""}},
      {"two separate circles",
       {edge("a", "b", 1), edge("b", "a", 2), edge("x", "y", 3), edge("y", "x", 4), edge("b", "x", 5)},
       {},
       {"circle: a -> b -> a (the group: a b)", "  a -> b: src/a/F.cpp:1: \"b/H.hpp\"",
        "  b -> a: src/b/F.cpp:2: \"a/H.hpp\"", "circle: x -> y -> x (the group: x y)",
        "  x -> y: src/x/F.cpp:3: \"y/H.hpp\"", "  y -> x: src/y/F.cpp:4: \"x/H.hpp\""}},
      {"a step of five includes names three",
       {edge("a", "b", 1), edge("b", "a", 2), edge("b", "a", 3), edge("b", "a", 4), edge("b", "a", 5),
        edge("b", "a", 6)},
       {},
       {"circle: a -> b -> a (the group: a b)", "  a -> b: src/a/F.cpp:1: \"b/H.hpp\"",
        "  b -> a: src/b/F.cpp:2: \"a/H.hpp\"; src/b/F.cpp:3: \"a/H.hpp\"; src/b/F.cpp:4: \"a/H.hpp\" and 2 more"}},
      {"a known include that was the only one of its step",
       {edge("a", "b", 1), edge("b", "a", 2)},
       {{"src/b/F.cpp", "a/H.hpp", "planted"}},
       {}},
  };
  for (const Case& c : cases) EXPECT_EQ(circlesOf(c.edges, c.known), c.circles) << c.what;
}

// A known include must still be in the tree: a row left behind after its include went would
// excuse the next include of the same file and header.
TEST(Layering, EveryKnownCircleIncludeIsInTheTree) {
  for (const KnownCircleInclude& k : KNOWN_CIRCLE_INCLUDES) {
    bool found = false;
    if (fs::is_regular_file(ROOT / k.file))
      for (const Include& inc : includesOf(ROOT / k.file)) found = found || inc.header == k.header;
    EXPECT_TRUE(found) << k.file << " no longer includes " << k.header << " (" << k.why << "): remove the row";
  }
}

}  // namespace
