/*
 * Captures the standard error stream around log calls to see which messages get through, first for
 * a key already used and then for a level below the threshold.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace romp {

TEST(Log, OnceWritesOnlyTheFirstTime) {
  // A fresh key per run, so repeated runs in one process test the same thing.
  static int run = 0;
  const std::string key = "log-test-key-" + std::to_string(run++);
  testing::internal::CaptureStderr();
  Log::Once(LogLevel::Warning, key, "first");
  Log::Once(LogLevel::Warning, key, "second");
  const std::string out = testing::internal::GetCapturedStderr();
  EXPECT_NE(out.find("first"), std::string::npos);
  EXPECT_EQ(out.find("second"), std::string::npos);
}

TEST(Log, LevelFiltersLowerMessages) {
  const LogLevel saved = Log::Level();
  Log::SetLevel(LogLevel::Error);
  testing::internal::CaptureStderr();
  Log::Warning("hidden");
  Log::Error("shown");
  const std::string out = testing::internal::GetCapturedStderr();
  // The level is shared by the process, so it is restored before the results are checked and later
  // tests see the old one.
  Log::SetLevel(saved);
  EXPECT_EQ(out.find("hidden"), std::string::npos);
  EXPECT_NE(out.find("shown"), std::string::npos);
}

}  // namespace romp
