/*
 * Checks how the Paths functions turn environment variables, a process-wide override and the disk
 * into folders. Each test sets the variables it depends on through ScopedEnv before it asks for a
 * path. The fixture fixes HOME and clears the override afterwards, since both would otherwise
 * carry over into later tests.
 */
#include "engine/platform/Paths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "engine/ScopedEnv.h"
#include "engine/TempDir.h"

namespace romp {
namespace {

namespace fs = std::filesystem;
using testing_support::ScopedEnv;
using testing_support::TempDir;

class PathsTest : public testing::Test {
 protected:
  // An empty path removes the override. It runs after a failed assertion too, so a test that stops
  // early leaves no store folder behind for the next one.
  void TearDown() override { Paths::SetDataDirOverride({}); }
  // The fallback folders are built from HOME, so the expected /home/tester paths hold on any
  // machine.
  ScopedEnv home_{"HOME", "/home/tester"};
};

struct XdgCase {
  const char* name;
  // nullopt stands for a variable that is not set, which is a different case from one set to an
  // empty string.
  std::optional<std::string> value;
  const char* expectedData;
  const char* expectedConfig;
};

TEST_F(PathsTest, XdgDirectoriesFollowTheBaseDirectoryRules) {
  const XdgCase cases[] = {
      {"unset", std::nullopt, "/home/tester/.local/share", "/home/tester/.config"},
      {"empty", "", "/home/tester/.local/share", "/home/tester/.config"},
      {"absolute", "/srv/xdg", "/srv/xdg", "/srv/xdg"},
      {"relative is ignored", "xdg/here", "/home/tester/.local/share", "/home/tester/.config"},
  };
  for (const XdgCase& c : cases) {
    ScopedEnv data("XDG_DATA_HOME", c.value);
    ScopedEnv config("XDG_CONFIG_HOME", c.value);
    EXPECT_EQ(Paths::DataHome(), fs::path(c.expectedData)) << c.name;
    EXPECT_EQ(Paths::ConfigHome(), fs::path(c.expectedConfig)) << c.name;
    EXPECT_EQ(Paths::GameDataDir(), fs::path(c.expectedData) / "romp") << c.name;
    EXPECT_EQ(Paths::GameConfigDir(), fs::path(c.expectedConfig) / "romp") << c.name;
  }
}

TEST_F(PathsTest, DataDirOverrideReplacesOnlyTheStoreFolder) {
  ScopedEnv data("XDG_DATA_HOME", "/srv/data");
  ScopedEnv config("XDG_CONFIG_HOME", "/srv/config");
  Paths::SetDataDirOverride("/tmp/romp-elsewhere");
  EXPECT_EQ(Paths::GameDataDir(), fs::path("/tmp/romp-elsewhere"));
  EXPECT_EQ(Paths::DataHome(), fs::path("/srv/data"));
  EXPECT_EQ(Paths::GameConfigDir(), fs::path("/srv/config/romp"));

  Paths::SetDataDirOverride("relative/store");
  // A relative override is taken from the current directory and normalised, so the result is
  // absolute.
  EXPECT_EQ(Paths::GameDataDir(), (fs::current_path() / "relative/store").lexically_normal());

  Paths::SetDataDirOverride({});
  EXPECT_EQ(Paths::GameDataDir(), fs::path("/srv/data/romp"));
}

TEST_F(PathsTest, EnsureDirCreatesNestedFoldersAndRefusesFiles) {
  TempDir temp;
  const fs::path nested = temp / "a/b/c";
  EXPECT_TRUE(Paths::EnsureDir(nested));
  EXPECT_TRUE(fs::is_directory(nested));
  EXPECT_TRUE(Paths::EnsureDir(nested));  // already there

  std::ofstream(temp / "file") << "x";
  EXPECT_FALSE(Paths::EnsureDir(temp / "file"));
  // The parent here is a regular file, so no folder can be made below it.
  EXPECT_FALSE(Paths::EnsureDir(temp / "file/below"));
}

TEST_F(PathsTest, AssetDirPrefersTheEnvironment) {
  {
    ScopedEnv env("ROMP_DATA_DIR", "/opt/romp-data");
    EXPECT_EQ(Paths::AssetDir(), fs::path("/opt/romp-data"));
  }
  // An empty variable must not come back as an empty path.
  ScopedEnv env("ROMP_DATA_DIR", "");
  EXPECT_NE(Paths::AssetDir(), fs::path());
}

TEST_F(PathsTest, ExecutableDirHoldsTheRunningProgram) {
  const fs::path dir = Paths::ExecutableDir();
  ASSERT_TRUE(dir.is_absolute());
  EXPECT_TRUE(fs::exists(dir / "romp_tests"));
}

}  // namespace
}  // namespace romp
