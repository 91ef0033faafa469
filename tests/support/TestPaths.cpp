#include "support/TestPaths.hpp"

// The VARNEL_*_PATH definitions come from tests/CMakeLists.txt, on this file alone.
namespace varnel_test::paths {

const char* sourceDir() { return VARNEL_SOURCE_PATH; }
const char* gameAssetDir() { return VARNEL_GAME_ASSET_PATH; }
const char* testOutputDir() { return VARNEL_TEST_OUTPUT_PATH; }
const char* testDataDir() { return VARNEL_TEST_DATA_PATH; }
const char* gameBinary() { return VARNEL_GAME_BINARY_PATH; }

}  // namespace varnel_test::paths
