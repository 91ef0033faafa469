// A scratch folder of the running test program, empty when handed out. Its name carries the
// id of the test run, so two test runs at once (two checkouts, or a run beside a debugging
// session) never share or delete each other's files.
#pragma once

#include <filesystem>
#include <string>

namespace varnel_test {

// `<temp>/varnel-<name>-<run id>`, emptied and created.
std::filesystem::path freshTempFolder(const std::string& name);

// `freshTempFolder` named after the running test: `<prefix>-<test name>`.
std::filesystem::path freshTempFolderForTest(const std::string& prefix);

}  // namespace varnel_test
