// The skins pages in the real program, driven by an input script against the loopback skin
// database: from the title page through "Settings/Skins", "Character skin", "Skin database",
// "View" and "Use this skin!" to the main menu; the settings file then keeps that skin as the
// player's, and started again the skins menu shows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "globalsave/GlobalSave.hpp"
#include "quorant/Unserializer.hpp"
#include "src/app/ProgramFixture.hpp"
#include "src/skins/SkinTestSupport.hpp"

namespace {

using program_fixture::Program;

// A skin whose clothes are one bright colour: drawn in the viewer, it shows there.
constexpr uint32_t SHIRT = 0xFFFF2000u;

std::string shirtSkin() {
  auto picture = varnel_test::skinPicture(0x00000000u, 0xFF102030u);
  // Every pose's body: columns 4 to 11 of rows 9 to 16.
  for (int32_t pose = 0; pose < 17; ++pose) picture->data->fillRect({16 * pose + 4, 9, 8, 8}, SHIRT);
  return varnel_test::pngOf(*picture->data);
}

TEST_F(Program, ASkinFromTheDatabaseBecomesThePlayersAndStaysSo) {
  varnel_test::SkinDatabase db([](const varnel_test::TestHttpRequest& r) {
    varnel_test::TestHttpReply reply;
    if (r.path == "/1/scripts/getSkins")
      reply.body = "s=1&id1=4711&n1=Magenta+Man&a1=Wren&date1=1600000000";
    else
      reply.status = 404;
    return reply;
  });
  db.put("4711", shirtSkin());
  const std::string site = db.server().url("");
  const std::filesystem::path shots = std::filesystem::path(VARNEL_TEST_OUTPUT_DIR);
  std::filesystem::create_directories(shots);
  const std::filesystem::path details = shots / "script-skin-details.png", menu = shots / "script-skins-menu.png";
  for (const auto& p : {details, menu}) std::filesystem::remove(p);

  // The title page shows from about frame 280 on. "Settings/Skins" (154, 232), "Character skin"
  // (169, 123), "Skin database" (348, 127), the first "View" (111, 239), "Use this skin!"
  // (264, 231), "Back to menu" (142, 374).
  const std::string opening = "0 services " + site + " - -\n" + click(330, 154, 232) + click(340, 169, 123);
  std::string script = opening + click(350, 348, 127) + "353 wait-idle\n" + click(360, 111, 239) +
                       click(370, 264, 231) + "373 wait-idle\n" + "380 shot " + details.string() + "\n" +
                       click(382, 142, 374) + "390 quit\n";
  ASSERT_TRUE(runScript("skins.txt", script));
  const std::vector<std::string> targets = db.targets();
  EXPECT_NE(std::find(targets.begin(), targets.end(), "/1/skins/4711.png"), targets.end()) << output;

  // Entry 0 of the saved skins is that skin: column 4's row 9 the shirt, its background keyed out.
  const quorant::Dyn stored = quorant::Unserializer::run(settingsText());
  const quorant::Dyn saved = stored.get("skins").get(0);
  ASSERT_TRUE(saved.isArray()) << output;
  EXPECT_EQ(saved.get(4).get(9).asInt(), static_cast<int32_t>(SHIRT));
  EXPECT_EQ(saved.get(0).get(0).asInt(), 0);

  // Started again: the skins menu's viewer wears the shirt. The viewer at (98, 98), 114 wide,
  // draws pose 0 from (106.1, 106.1) at 6.37 pixels a skin pixel: column 4 to 11, row 9 to 16 is
  // about (132 to 176, 163 to 208).
  ASSERT_TRUE(runScript("again.txt", opening + "360 shot " + menu.string() + "\n362 quit\n"));
  const std::vector<int> shirt = shotPixel(menu, 552, 414, 150, 185);
  ASSERT_EQ(shirt.size(), 3u);
  EXPECT_GT(shirt[0], 200);
  EXPECT_LT(shirt[1], 80);
  EXPECT_LT(shirt[2], 60);
}

}  // namespace
