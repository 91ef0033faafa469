// The pipeline on a small repository of its own: what it makes, skips, rewrites and embeds.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "Pipeline.hpp"
#include "support/TempFolder.hpp"

namespace fs = std::filesystem;
namespace assetgen {

namespace {

// Gives each test a small source tree of its own under root and an output folder inside it. Tests
// chain several runs on that one tree, so every run starts from what the last one left. The map
// made adds up callback calls over a whole test, while PipelineReport::made is compared per run.
class PipelineTest : public testing::Test {
 protected:
  void SetUp() override {
    root = varnel_test::freshTempFolderForTest("assetgen");
    write("tools/assetgen/sounds_fake.cpp", "family v1");
    write("tools/assetgen/Shared.hpp", "shared v1");
    write("assets/recipes/a.json", "{\"a\": 1}");
    write("assets/hand/notes.txt", "hand-made");
    out = root / "build";
  }
  void TearDown() override { fs::remove_all(root); }

  // Takes a path relative to root, the source side; stamp below takes one relative to out.
  void write(const std::string& rel, const std::string& text) {
    fs::create_directories((root / rel).parent_path());
    Files::writeIfChanged(root / rel, text);
  }

  // Builds a new catalog on each call. The make callbacks hold this, so a catalog must not outlive
  // the fixture.
  Catalog catalog(bool withB = true) {
    Catalog c;
    c.currentFamily = "sounds_fake.cpp";
    AssetSpec a;
    a.path = "assets/gen/a.bin";
    // Only a declares a data input, so an edit to a.json should remake a and leave b alone.
    a.inputs = {"assets/recipes/a.json"};
    // The output of a is a copy of its recipe and so follows every edit, while b returns the same
    // three bytes each time it succeeds.
    a.make = [this] {
      ++made["a"];
      return Files::read(root / "assets/recipes/a.json");
    };
    c.add(a);
    if (withB) {
      AssetSpec b;
      b.path = "assets/gen/sub/b.bin";
      b.make = [this] {
        // Counted before the possible throw, so a failed attempt counts too.
        ++made["b"];
        if (failB) throw std::runtime_error("synthesis failed");
        return Bytes{1, 2, 3};
      };
      c.add(b);
    }
    return c;
  }

  PipelineReport run(const Catalog& c) {
    PipelineOptions opt;
    opt.root = root;
    opt.out = out;
    opt.embedFile = out / "table.S";
    opt.jobs = 2;
    return Pipeline::run(c, opt);
  }

  // Throws when the file is missing, which fails the test instead of comparing a made-up time.
  fs::file_time_type stamp(const std::string& rel) { return fs::last_write_time(out / rel); }

  fs::path root, out;
  std::map<std::string, int> made;
  bool failB = false;
};

}  // namespace

// The steps build on each other: each run is judged against the output and the inputs left by the
// one before, so they cannot be reordered.
TEST_F(PipelineTest, RebuildingMakesOnlyWhatChanged) {
  PipelineReport first = run(catalog());
  ASSERT_TRUE(first.ok()) << first.errors.front();
  EXPECT_EQ(first.made, 2);
  EXPECT_EQ(first.written, 2);
  EXPECT_TRUE(first.embedWritten);
  EXPECT_EQ(Files::read(out / "assets/gen/sub/b.bin"), (Bytes{1, 2, 3}));
  // These times are the baseline: an equal stamp later shows that a file was left alone, not
  // rewritten with equal bytes.
  auto tableTime = stamp("table.S"), bTime = stamp("assets/gen/sub/b.bin");

  PipelineReport again = run(catalog());
  EXPECT_EQ(again.made, 0);
  EXPECT_EQ(again.skipped, 2);
  EXPECT_FALSE(again.embedWritten);
  EXPECT_EQ(stamp("table.S"), tableTime);

  // A data input changes: only its asset is made again, and the table follows the new bytes.
  write("assets/recipes/a.json", "{\"a\": 2}");
  PipelineReport data = run(catalog());
  EXPECT_EQ(data.made, 1);
  // One call in the first run and one now; the run between them added none.
  EXPECT_EQ(made["a"], 2);
  EXPECT_EQ(made["b"], 1);
  EXPECT_TRUE(data.embedWritten);
  EXPECT_EQ(stamp("assets/gen/sub/b.bin"), bTime);

  // The family's code changes: both are made again, but bytes that came out the same are not
  // rewritten, so nothing downstream rebuilds.
  write("tools/assetgen/sounds_fake.cpp", "family v2 (reformatted)");
  PipelineReport code = run(catalog());
  EXPECT_EQ(code.made, 2);
  // The recipe still reads {"a": 2} and b is constant, so both results match the files already
  // there.
  EXPECT_EQ(code.written, 0);
  EXPECT_FALSE(code.embedWritten);
  EXPECT_EQ(stamp("assets/gen/sub/b.bin"), bTime);

  // So does a change to the shared code.
  write("tools/assetgen/Shared.hpp", "shared v2");
  EXPECT_EQ(run(catalog()).made, 2);
}

TEST_F(PipelineTest, TheTableEmbedsGeneratedAndHandMadeFilesButNoRecipes) {
  ASSERT_TRUE(run(catalog()).ok());
  std::string table = Files::readText(out / "table.S");
  // The quotes belong to the search text, so a longer path that merely contains one of these does
  // not match.
  for (const char* path : {"\"assets/gen/a.bin\"", "\"assets/gen/sub/b.bin\"", "\"assets/hand/notes.txt\""})
    EXPECT_NE(table.find(path), std::string::npos) << path;
  EXPECT_EQ(table.find("recipes"), std::string::npos);
  // Two generated files and one hand-made file; a.json would have made it 4.
  EXPECT_NE(table.find("VARNEL_PTR 3\n"), std::string::npos) << "the count";
  EXPECT_LT(table.find("assets/gen/a.bin"), table.find("assets/hand/notes.txt")) << "sorted by path";
}

TEST_F(PipelineTest, AnAssetLeavingTheCatalogLeavesTheOutput) {
  // The first run has to produce b, or the second would have nothing to remove.
  ASSERT_TRUE(run(catalog()).ok());
  PipelineReport r = run(catalog(false));
  EXPECT_EQ(r.removed, 1);
  EXPECT_FALSE(fs::exists(out / "assets/gen/sub/b.bin"));
  EXPECT_EQ(Files::readText(out / "table.S").find("b.bin"), std::string::npos);
}

TEST_F(PipelineTest, FailuresAreReportedAndRetried) {
  failB = true;
  PipelineReport r = run(catalog());
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_EQ(r.errors[0], "assets/gen/sub/b.bin: synthesis failed");
  EXPECT_FALSE(fs::exists(out / "table.S")) << "no table from a failed run";

  failB = false;
  PipelineReport retry = run(catalog());
  EXPECT_TRUE(retry.ok());
  EXPECT_EQ(retry.made, 1) << "the failed asset runs again; the good one is kept";

  // This goes into the source tree, not the output, so the path is claimed by both a hand-made
  // file and the catalog.
  write("assets/gen/sub/b.bin", "a hand-made file under a generated path");
  PipelineReport clash = run(catalog());
  ASSERT_EQ(clash.errors.size(), 1u);
  EXPECT_NE(clash.errors[0].find("both hand-made"), std::string::npos);
  // Cleared away so that the next run has the missing recipe as its single error.
  fs::remove(root / "assets/gen/sub/b.bin");

  fs::remove(root / "assets/recipes/a.json");
  PipelineReport missing = run(catalog());
  ASSERT_EQ(missing.errors.size(), 1u);
  EXPECT_NE(missing.errors[0].find("cannot read"), std::string::npos);
}

TEST(Catalog, RefusesBadAndDuplicatePaths) {
  auto spec = [](std::string path) {
    AssetSpec s;
    s.path = std::move(path);
    s.make = [] { return Bytes{}; };
    return s;
  };
  Catalog c;
  // In turn: empty, no file name, outside assets/, absolute, a parent step, an empty segment, a
  // space, a backslash, a dot segment and a non-ASCII letter.
  for (const char* bad : {"", "assets/", "sfx/a.ogg", "/assets/a.ogg", "assets/../a.ogg", "assets//a.ogg",
                          "assets/a b.ogg", "assets/a\\b.ogg", "assets/./a.ogg", "assets/é.ogg"}) {
    EXPECT_THROW(c.add(spec(bad)), std::runtime_error) << bad;
  }
  // Must be accepted first: it shows that capitals, digits, hyphens and underscores are allowed,
  // and it makes the next add a duplicate.
  c.add(spec("assets/sfx/Piston-in_2.ogg"));
  EXPECT_THROW(c.add(spec("assets/sfx/Piston-in_2.ogg")), std::runtime_error);
  // The path is fine here; what is lacking is a make callback.
  AssetSpec nothing;
  nothing.path = "assets/x.png";
  EXPECT_THROW(c.add(nothing), std::runtime_error);
}

}  // namespace assetgen
