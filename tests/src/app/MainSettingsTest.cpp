// Start-up reads the settings and stamps the running version into them.
#include <gtest/gtest.h>

#include "app/Main.hpp"
#include "src/globalsave/SettingsFixture.hpp"
#include "support/TraceCapture.hpp"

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

// Neither the first-run save nor the version stamp stops start-up when the folder cannot be
// written: the game starts with the settings in memory, and the stored file stays as it was.
TEST_F(MainSettingsTest, SettingsThatCannotBeWrittenDoNotStopStartUp) {
  struct Case {
    const char* name;
    bool stored;  // a settings file of an older version is there
    int32_t page;
    int lines;  // the failed saves
  } cases[] = {{"first run", false, 1, 2}, {"older version", true, 2, 1}};
  for (const Case& c : cases) {
    resetAll();
    std::filesystem::remove_all(dir / "Varnel");
    if (c.stored) putSettings(Dyn::map({{"worldList", Dyn::map()}, {"soundVol", 70}, {"version", "1.30"}}));
    std::string before = c.stored ? contents() : "";
    makeUnwritable();
    varnel_test::clearTrace();

    varnel::Main app;
    quorant::LocalStorage::setDirectory(dir.string());
    app.initialize();
    ASSERT_TRUE(app.mainMenu) << c.name;
    EXPECT_TRUE(GlobalSave::loaded) << c.name;
    EXPECT_EQ(GlobalSave::version, "1.31.1") << c.name;
    EXPECT_EQ(app.mainMenu->versionDialogFrame, c.page) << c.name;
    int lines = 0;
    for (const quorant::TraceLine& l : varnel_test::traceLines()) lines += l.message.rfind(saveFailure(), 0) == 0;
    EXPECT_EQ(lines, c.lines) << c.name;
    EXPECT_TRUE(varnel_test::traced(saveFailure())) << c.name;
    EXPECT_EQ(exists(), c.stored) << c.name;
    if (c.stored) {
      EXPECT_EQ(contents(), before) << c.name;
    }
    makeWritable();
  }
}

}  // namespace
