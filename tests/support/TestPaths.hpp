// Where the test programs find the source tree, the generated assets, the committed sample files,
// the game's program and the folder for pictures a person may look at. Every test file sees these
// names (the build includes this header first in each of them).
//
// The folders are compiled into one file of the support library (TestPaths.cpp) instead of being
// definitions on every test file's command line: a command line that names the checkout's own path
// differs between two clones, and the compiler cache could never share a test file between them.
#pragma once

namespace varnel_test::paths {

const char* sourceDir();      // the top of the source tree
const char* gameAssetDir();   // the generated assets of the game
const char* testOutputDir();  // pictures and proposals the tests leave for a person
const char* testDataDir();    // tests/data: committed sample files
const char* gameBinary();     // the game's program

}  // namespace varnel_test::paths

#define VARNEL_SOURCE_DIR (::varnel_test::paths::sourceDir())
#define VARNEL_GAME_ASSET_DIR (::varnel_test::paths::gameAssetDir())
#define VARNEL_TEST_OUTPUT_DIR (::varnel_test::paths::testOutputDir())
#define VARNEL_TEST_DATA_DIR (::varnel_test::paths::testDataDir())
#define VARNEL_GAME_BINARY (::varnel_test::paths::gameBinary())
