// A real World with a world screen that reaches it, for the structure builders; grids are
// compared with golden text pictures kept in tests/data/worldgen/.
//
// A golden grid is written once (VARNEL_WRITE_GOLDEN=1 writes every grid a test compares into the
// source tree instead of comparing), looked at by a person, and committed; after that a builder
// that places one cell differently fails its test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

#include "src/world/WorldFixture.hpp"
#include "worldgen/WorldRandom.hpp"

namespace varnel_test {

// One character per block id in the pictures.
inline const std::map<std::string, char, std::less<>>& gridLegend() {
  static const std::map<std::string, char, std::less<>> legend{
      {"air", '.'},  {"r", '#'},     {"dt", '"'},      {"sd", ':'},    {"ss", '='},         {"wr", '~'},
      {"la", '^'},   {"ad", '%'},    {"wd1", 'T'},     {"lv", 'L'},    {"lv1", 'a'},        {"lv2", 'o'},
      {"lv3", 'g'},  {"lv4", 'y'},   {"sl", 's'},      {"msb1", 'R'},  {"msb2", '|'},       {"msb3", 'B'},
      {"msb4", '!'}, {"cs", 'c'},    {"ms", 'm'},      {"chest", 'C'}, {"mobSpawner", 'S'}, {"sb", 'b'},
      {"web", '*'},  {"books", 'K'}, {"bdbooks", 'k'}, {"th", 't'},    {"pf", 'P'},         {"ladder", 'H'},
      {"dr3", 'd'},  {"dr4", 'D'},   {"idr3", 'i'},    {"idr4", 'I'},  {"pp", '_'},         {"in", 'x'},
      {"cy1", 'z'},  {"coral", 'q'}, {"wd", 'w'},      {"ct", 'v'},    {"sw", 'e'},
      // Terrain, plants, ores and the other scenes.
      {"n", 'n'},    {"ob", 'O'},    {"boneb", 'U'},   {"glow", 'G'},  {"portalstone", 'Q'}, {"portal", 'p'},
      {"br", '@'},   {"es", 'E'},    {"egem", 'F'},    {"bdob", '0'},  {"sign", '$'},       {"snow", 'W'},
      {"myc", 'M'},  {"moss", 'J'},  {"lp", 'l'},      {"bb", 'A'},    {"pk", 'N'},         {"shrub", 'h'},
      {"ds", 'f'},   {"sc", 'Z'},    {"lgr", 'r'},     {"fw1", '1'},   {"fw2", '2'},        {"ms1", '3'},
      {"ms2", '4'},  {"clore", 'u'}, {"gd", '5'},      {"lap", '6'},   {"rs", '7'},         {"dmore", '8'},
      {"to", '9'},   {"os", 'V'},    {"gv", '+'},      {"j", 'X'}};
  return legend;
}

// Whether a value is the whole number n (int kind, not float).
inline bool isInt(const quorant::Dyn& v, int32_t n) { return v.isInt() && v.asInt() == n; }

class WorldGenTest : public WorldTest {
 protected:
  // Starts again on an empty world.
  void newWorld() {
    world = std::make_shared<varnel::World>();
    game->world = world;
  }
  // Fills a rectangle of cells (both corners included) with one id.
  void fill(int32_t x0, int32_t y0, int32_t x1, int32_t y1, std::string_view id) {
    for (int32_t x = x0; x <= x1; ++x)
      for (int32_t y = y0; y <= y1; ++y) world->setFG(x, y, id);
  }
  // The state after n steps from a state.
  static double stepped(double state, int n) {
    for (int i = 0; i < n; ++i) state = varnel::WorldRandom::next(state);
    return state;
  }
  // How many steps lead from one state to another (up to a limit; -1 when not reached).
  static int stepsBetween(double from, double to, int limit = 100000) {
    for (int i = 0; i <= limit; ++i, from = varnel::WorldRandom::next(from))
      if (from == to) return i;
    return -1;
  }

  // The cells of a rectangle as text: the top row first, one character per cell.
  std::string picture(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const {
    std::string out;
    for (int32_t y = y1; y >= y0; --y) {
      for (int32_t x = x0; x <= x1; ++x) {
        const std::string& id = world->getFG(x, y);
        auto it = gridLegend().find(id);
        out += it == gridLegend().end() ? '?' : it->second;
      }
      out += '\n';
    }
    return out;
  }

  // Compares a rectangle with the golden picture of that name.
  void expectGolden(const std::string& name, const std::string& what, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    std::ostringstream text;
    text << "# " << what << "\n# columns " << x0 << " to " << x1 << ", rows " << y1 << " (top) to " << y0 << "\n";
    text << picture(x0, y0, x1, y1);
    text << "# legend:";
    std::string shown = picture(x0, y0, x1, y1);
    for (const auto& [id, c] : gridLegend())
      if (shown.find(c) != std::string::npos) text << ' ' << c << ' ' << id << ',';
    text << '\n';
    const std::string path = std::string(VARNEL_TEST_DATA_DIR) + "/worldgen/" + name + ".txt";
    const char* write = std::getenv("VARNEL_WRITE_GOLDEN");
    if (write && std::string_view(write) == "1") {
      std::ofstream(path, std::ios::binary) << text.str();
      return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "no golden grid " << path;
    std::stringstream golden;
    golden << in.rdbuf();
    EXPECT_EQ(golden.str(), text.str()) << "the grid differs from " << path;
  }
};

}  // namespace varnel_test
