#pragma once
// Window tests: a display of their own for each run, and no silent skip on the CI machine.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/Process.h"

namespace romp::test {

// On CI a window test that cannot get a display is a broken set-up, not a reason to pass.
inline bool MustRunWindowTests() {
  const char* ci = std::getenv("CI");
  return ci && std::string(ci) == "true";
}

// The shell prefix that runs a command under its own Xvfb server of the given screen size.
inline std::string UnderXvfb(const std::string& screen = "1280x720x24") {
  return std::string("'" ROMP_TEST_SUPPORT_DIR "/with-xvfb' ") + screen + " ";
}

inline bool XvfbInstalled() {
  return RunCommand("command -v Xvfb").exitCode == 0;
}

}  // namespace romp::test

// Skips a window test on a machine without Xvfb, and fails it instead when CI=true.
#define ROMP_REQUIRE_XVFB()                                                                   \
  do {                                                                                        \
    if (!::romp::test::XvfbInstalled()) {                                                     \
      if (::romp::test::MustRunWindowTests()) FAIL() << "Xvfb is not installed (apt-get install xvfb)"; \
      GTEST_SKIP() << "Xvfb is not installed (apt-get install xvfb)";                        \
    }                                                                                         \
  } while (0)
