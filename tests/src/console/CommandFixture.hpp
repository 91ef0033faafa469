// A world screen with cheats on for running command lines: the fixture world (40 x 20, stone up
// to row 9, the player standing at column 20, row 10) and the replies of one line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "items/ItemView.hpp"
#include "quorant/LocalStorage.hpp"
#include "src/app/GameFixture.hpp"
#include "ui/Console.hpp"

namespace varnel_test {

class CommandFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    varnel::Console::clearAll();
    world->cheats = true;
  }
  void TearDown() override {
    quorant::LocalStorage::flushSaves();
    varnel::Console::clearAll();
    GameFixture::TearDown();
  }

  // The lines a command line adds, oldest first.
  std::vector<std::string> run(std::string_view line) {
    varnel::Console::clearAll();
    game->interpretCommand(line);
    std::vector<std::string> lines;
    for (const varnel::ConsoleMessage& m : varnel::Console::messageHistory) lines.insert(lines.begin(), m.text);
    return lines;
  }
  // The same with the game rule "sendcommandfeedback" off, and back on after.
  std::vector<std::string> quietly(std::string_view line) {
    world->gameRules.set("sendcommandfeedback", quorant::Dyn(false));
    std::vector<std::string> lines = run(line);
    world->gameRules.set("sendcommandfeedback", quorant::Dyn(true));
    return lines;
  }
  static std::vector<std::string> one(std::string line) { return {std::move(line)}; }
  // The same value of the same kind (2 is not 2.0).
  static bool same(const quorant::Dyn& a, const quorant::Dyn& b) { return a.kind() == b.kind() && a.deepEquals(b); }

  // Slot contents as "type count", "-" for an empty slot.
  std::string slot(int32_t i) const {
    varnel::ItemView item(world->inventoryList.get(i));
    if (varnel::ItemView::isEmptyItem(world->inventoryList.get(i))) return "-";
    return item.type() + " " + std::to_string(item.count());
  }
  // The ids of a row of cells, from column x0 for n columns, "." for air.
  std::string row(int32_t y, int32_t x0, int32_t n) const {
    std::string out;
    for (int32_t x = x0; x < x0 + n; ++x) {
      const std::string& id = world->getFG(x, y);
      out += (out.empty() ? "" : " ") + (id == "air" ? std::string(".") : id);
    }
    return out;
  }
};

}  // namespace varnel_test
