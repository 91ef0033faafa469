// Captures the trace lines written during a test.
#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "quorant/Trace.hpp"

namespace varnel_test {

// All lines written since the current test began.
std::vector<quorant::TraceLine> traceLines();
// True when some line of the current test contains `text`; marks such lines as expected.
bool traced(const std::string& text);
// Forgets the lines of the current test.
void clearTrace();
// Fails the test for every line of it that reports a shader that did not compile or link.
void expectNoShaderErrors();
// Lines that mean a fault (they start with "Error" or "Fatal") fail the test unless a test
// called `traced` on them.
class TraceGuard : public testing::EmptyTestEventListener {
 public:
  void OnTestStart(const testing::TestInfo&) override;
  void OnTestEnd(const testing::TestInfo&) override;
};

}  // namespace varnel_test
