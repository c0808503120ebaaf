#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace romp {

TEST(Log, OnceWritesOnlyTheFirstTime) {
  testing::internal::CaptureStderr();
  Log::Once(LogLevel::Warning, "log-test-key", "first");
  Log::Once(LogLevel::Warning, "log-test-key", "second");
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
  Log::SetLevel(saved);
  EXPECT_EQ(out.find("hidden"), std::string::npos);
  EXPECT_NE(out.find("shown"), std::string::npos);
}

}  // namespace romp
