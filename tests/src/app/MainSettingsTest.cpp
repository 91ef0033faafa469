// Start-up reads the settings and stamps the running version into them.
#include <gtest/gtest.h>

#include "app/Main.hpp"
#include "src/persistence/SettingsFixture.hpp"

namespace {

using quorant::Dyn;
using varnel::GlobalSave;

using MainSettingsTest = varnel_test::SettingsFixture;

TEST_F(MainSettingsTest, FirstStartStoresTheVersionWithoutTheWhatsNewPage) {
  varnel::Main app;
  quorant::LocalStorage::setDirectory(dir.string());  // the constructor chose the player's folder
  app.initialize();
  ASSERT_TRUE(app.mainMenu);
  EXPECT_TRUE(GlobalSave::loaded);
  EXPECT_EQ(app.mainMenu->versionDialogFrame, 1);
  EXPECT_EQ(writes, 2);  // the start values, then the stamp
  Dyn file = stored();
  EXPECT_EQ(file.size(), 16u);
  EXPECT_EQ(file.get("version").asString(), "1.31.1");
  EXPECT_FALSE(file.get("completedTutorial").asBool());
}

TEST_F(MainSettingsTest, StoredVersionsDecideThePageAndTheStamp) {
  struct Case {
    const char* name;
    bool hasKey;
    Dyn version;  // stored under "version" when hasKey
    int32_t page;
    int writes;
  } cases[] = {
      {"current", true, "1.31.1", 1, 0},  {"older", true, "1.30", 2, 1},     {"none stored", false, Dyn(), 2, 1},
      {"null stored", true, Dyn(), 2, 1}, {"never stamped", true, "", 1, 1},
  };
  for (const Case& c : cases) {
    resetAll();
    writes = 0;
    Dyn settings = Dyn::map({{"worldList", Dyn::map()}, {"soundVol", 70}});
    if (c.hasKey) settings.set("version", c.version);
    putSettings(settings);
    std::string before = contents();

    varnel::Main app;
    quorant::LocalStorage::setDirectory(dir.string());
    app.initialize();
    EXPECT_EQ(app.mainMenu->versionDialogFrame, c.page) << c.name;
    EXPECT_EQ(GlobalSave::version, "1.31.1") << c.name;
    EXPECT_EQ(GlobalSave::soundVol, 70) << c.name;
    EXPECT_EQ(writes, c.writes) << c.name;
    if (c.writes == 0) {
      EXPECT_EQ(contents(), before) << c.name;
    }
    EXPECT_EQ(stored().get("version").asString(), "1.31.1") << c.name;
    EXPECT_EQ(stored().get("soundVol").asInt(), 70) << c.name;
  }
}

}  // namespace
