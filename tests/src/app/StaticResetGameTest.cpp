// The game's static classes start every test from their start-up values, whatever the test
// before left behind.
#include <gtest/gtest.h>

#include <algorithm>

#include "blockdata/BlockData.hpp"
#include "globalsave/GlobalSave.hpp"
#include "quorant/StaticReset.hpp"
#include "renderers/Textures.hpp"
#include "scavenger/ScavengerManager.hpp"

namespace {

using varnel::GlobalSave;

TEST(GameStaticReset, ATestLeavesGameStaticsChanged) {
  GlobalSave::hideGUI = true;
  GlobalSave::focusPause = false;
  GlobalSave::worldList.set("w1", quorant::Dyn::map());
  varnel::ScavengerManager::username = "left behind";
  varnel::Textures::state = varnel::TextureLoadingState::LOADING_IMAGES;
}

TEST(GameStaticReset, TheNextTestSeesThemReset) {
  EXPECT_FALSE(GlobalSave::hideGUI);
  EXPECT_TRUE(GlobalSave::focusPause);
  EXPECT_TRUE(GlobalSave::worldList.get("w1").isNull());
  EXPECT_EQ(varnel::ScavengerManager::username, "");
  EXPECT_EQ(varnel::Textures::state, varnel::TextureLoadingState::DONE);
}

// Every static class of the game has its reset in the one list.
TEST(GameStaticReset, EveryStaticClassIsRegistered) {
  const std::vector<std::string> names = quorant::StaticReset::names();
  for (const char* name :
       {"BlockData::reset", "Fonts::resetStatics", "GlobalSave::reset", "Game::resetStatics", "SkinLoader::reset",
        "Textures::reset", "ScavengerManager::reset", "AssetManager::reset", "Audio::reset", "Renderer::reset",
        "ShaderCaches::reset", "ExitListeners::reset", "Timers::reset"})
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

}  // namespace
