// The zenity dialogs: the argument vector, and the outcomes of a stand-in program that behaves
// like zenity (prints the path and exits 0, exits 1 on cancel).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ZenityDialogs.hpp"
#include "support/TempFolder.hpp"

namespace fs = std::filesystem;
using platform::DialogResult;
using platform::ZenityDialogs;
using Outcome = platform::DialogResult::Outcome;

namespace {

// The whole vector is compared, so the order of the options counts too. An empty title, filter or
// default path drops its option altogether. A comma list is split twice over: "vlw,vlwb" gives the
// label "vlw, vlwb" and the patterns "*.vlw *.vlwb".
TEST(ZenityDialogs, BuildsTheArgumentVector) {
  ZenityDialogs z;
  struct Case {
    bool save;
    std::string title, filter, defaultPath;
    std::vector<std::string> args;
  } cases[] = {
      {false, "Open File", "png", "", {"zenity", "--file-selection", "--title=Open File", "--file-filter=png | *.png"}},
      {false,
       "Open File",
       "vlw,vlwb",
       "",
       {"zenity", "--file-selection", "--title=Open File", "--file-filter=vlw, vlwb | *.vlw *.vlwb"}},
      {false, "Open File", "", "", {"zenity", "--file-selection", "--title=Open File"}},
      {true,
       "",
       "vlw",
       "export.vlw",
       {"zenity", "--file-selection", "--save", "--confirm-overwrite", "--file-filter=vlw | *.vlw",
        "--filename=export.vlw"}},
      {true, "Save File", "", "", {"zenity", "--file-selection", "--save", "--confirm-overwrite", "--title=Save File"}},
  };
  for (const Case& c : cases) EXPECT_EQ(z.arguments(c.save, c.title, c.filter, c.defaultPath), c.args) << c.filter;
}

// Puts a shell script in zenity's place: a test hands the path from program() to ZenityDialogs,
// and the script leaves its arguments in dir, where recordedArgs() finds them until TearDown().
class FakeZenity : public testing::Test {
 protected:
  void SetUp() override { dir = varnel_test::freshTempFolder("zenity"); }
  void TearDown() override { fs::remove_all(dir); }

  // A program that writes its arguments one per line to args.txt, prints `output` (a printf format) and exits
  // with `status`.
  std::string program(const std::string& output, int status) {
    fs::path p = dir / "zenity";
    // The quoted "$@" keeps an argument with spaces in one piece. The stream is a temporary,
    // closed at the end of this statement; Linux refuses to execute a file still open for writing.
    std::ofstream(p) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << (dir / "args.txt").string()
                     << "'\nprintf '" << output << "'\nexit " << status << "\n";
    fs::permissions(p, fs::perms::owner_all);
    return p.string();
  }
  // The program name is not in the list, as "$@" starts after it. If the script never ran, the
  // list is empty.
  std::vector<std::string> recordedArgs() {
    std::ifstream in(dir / "args.txt");
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
  fs::path dir;
};

TEST_F(FakeZenity, ReportsTheChosenPathACancelAndAFailure) {
  struct Case {
    std::string output;
    int status;
    Outcome outcome;
    std::string path;
  } cases[] = {
      {"/home/me/world one.vlw\\n", 0, Outcome::CHOSEN, "/home/me/world one.vlw"},
      {"", 1, Outcome::CANCELLED, ""},
      {"", 0, Outcome::CANCELLED, ""},
      {"", 5, Outcome::FAILED, ""},
  };
  // Exit status 0 with nothing printed counts as a cancel, not as an empty choice. The newline
  // after the path is stripped, the space inside it kept.
  for (const Case& c : cases) {
    ZenityDialogs z(program(c.output, c.status));
    DialogResult r = z.openFile("Open File", "vlw", "");
    EXPECT_EQ(r.outcome, c.outcome) << c.status;
    EXPECT_EQ(r.path, c.path);
    if (c.outcome == Outcome::FAILED) {
      EXPECT_NE(r.error.find("status 5"), std::string::npos) << r.error;
    }
  }
}

TEST_F(FakeZenity, ArgumentsReachTheProgramUntouchedByAnyShell) {
  fs::path marker = dir / "marker";
  // Were a shell to parse this name, the ";" or the "$(...)" would run touch and create the
  // marker.
  std::string name = "a b;touch " + marker.string() + ";$(touch " + marker.string() + ")`id`.vlw";
  ZenityDialogs z(program("", 1));
  z.saveFile("", "vlw", name);
  std::vector<std::string> args = recordedArgs();
  // Stops here if nothing was recorded, since back() on an empty vector is undefined.
  ASSERT_FALSE(args.empty());
  EXPECT_EQ(args.back(), "--filename=" + name);
  EXPECT_FALSE(fs::exists(marker));
}

TEST(ZenityDialogs, AMissingProgramIsAFailureWithAReason) {
  ZenityDialogs z("varnel-no-such-dialog-program");
  DialogResult r = z.openFile("Open File", "", "");
  EXPECT_EQ(r.outcome, Outcome::FAILED);
  EXPECT_NE(r.error.find("could not be started"), std::string::npos) << r.error;
}

}  // namespace
