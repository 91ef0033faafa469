/*
 * Keeps the trace lines of the running test in one list behind gLock, so that a test can query
 * them and a fault it did not ask about fails it. TraceGuard empties the list and installs the
 * sink when a test starts, then removes the sink and judges the list when it ends. Between the
 * two, traced marks the lines it matches as expected, while traceLines only copies them out.
 */
#include "support/TraceCapture.hpp"

#include <cstdio>

namespace varnel_test {

namespace {
struct Captured {
  quorant::TraceLine line;
  bool expected = false;
};
std::mutex gLock;
std::vector<Captured> gLines;
}  // namespace

std::vector<quorant::TraceLine> traceLines() {
  std::lock_guard<std::mutex> g(gLock);
  std::vector<quorant::TraceLine> out;
  for (auto& c : gLines) out.push_back(c.line);
  return out;
}

void expectNoShaderErrors() {
  for (const auto& line : traceLines()) {
    EXPECT_EQ(line.message.find("shader error"), std::string::npos) << line.message;
    EXPECT_EQ(line.message.find("link error"), std::string::npos) << line.message;
  }
}

bool traced(const std::string& text) {
  std::lock_guard<std::mutex> g(gLock);
  bool found = false;
  for (auto& c : gLines) {
    if (c.line.message.find(text) != std::string::npos) {
      // The loop goes on after a match, so one call excuses repeated errors too.
      c.expected = true;
      found = true;
    }
  }
  return found;
}

void clearTrace() {
  std::lock_guard<std::mutex> g(gLock);
  gLines.clear();
}

void TraceGuard::OnTestStart(const testing::TestInfo&) {
  clearTrace();
  quorant::setTraceSink([](const quorant::TraceLine& l) {
    std::lock_guard<std::mutex> g(gLock);
    gLines.push_back(Captured{l, false});
  });
}

void TraceGuard::OnTestEnd(const testing::TestInfo&) {
  quorant::setTraceSink(nullptr);
  std::lock_guard<std::mutex> g(gLock);
  for (auto& c : gLines) {
    const std::string& m = c.line.message;
    // rfind at position 0 tests the prefix only: "Error: x" is a fault, "an Error" is not.
    bool fault = m.rfind("Error", 0) == 0 || m.rfind("Fatal", 0) == 0;
    if (fault && !c.expected) {
      ADD_FAILURE() << "unexpected error line: " << c.line.file << ":" << c.line.line << ": " << m;
    }
  }
  gLines.clear();
}

}  // namespace varnel_test
