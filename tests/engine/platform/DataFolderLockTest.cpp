#include "engine/platform/DataFolderLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "engine/TempDir.h"
#include "support/OtherUser.h"

namespace romp {
namespace {

using testing_support::TempDir;
using State = DataFolderLock::State;

TEST(DataFolderLock, OneOwnerAtATimeAndTheNextOneOnceItLetsGo) {
  TempDir dir;
  const auto folder = dir / "data";
  {
    DataFolderLock first(folder);
    ASSERT_EQ(first.GetState(), State::Owned) << first.Problem();
    // A second open of the file is a lock of its own, in this process as in another.
    DataFolderLock second(folder);
    EXPECT_EQ(second.GetState(), State::Taken);
    EXPECT_EQ(second.OwnerPid(), ::getpid());
    EXPECT_EQ(second.Folder(), folder);
  }
  DataFolderLock next(folder);
  EXPECT_EQ(next.GetState(), State::Owned) << next.Problem();
}

// The kernel drops the lock of a process that dies, however it dies: a killed run blocks nobody.
TEST(DataFolderLock, AKilledOwnerLeavesTheFolderFree) {
  TempDir dir;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(ready[0]);
    DataFolderLock lock(dir.Path());
    const char state = lock.GetState() == State::Owned ? 'o' : 'x';
    if (::write(ready[1], &state, 1) != 1) ::_exit(1);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char state = 0;
  ASSERT_EQ(::read(ready[0], &state, 1), 1);
  ::close(ready[0]);
  ASSERT_EQ(state, 'o');
  {
    DataFolderLock meanwhile(dir.Path());
    EXPECT_EQ(meanwhile.GetState(), State::Taken);
    EXPECT_EQ(meanwhile.OwnerPid(), child);
  }
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  DataFolderLock after(dir.Path());
  EXPECT_EQ(after.GetState(), State::Owned) << after.Problem();
}

// A lock file that this user may only read (left by a run as another user, as with sudo) still keeps
// copies apart.
TEST(DataFolderLock, AFileThisUserMayOnlyReadStillLocks) {
  test::SharedFolder shared;
  ASSERT_FALSE(shared.Path().empty());
  std::ofstream(shared.Path() / DataFolderLock::kFileName) << "1\n";
  ::chmod((shared.Path() / DataFolderLock::kFileName).c_str(), 0444);
  const test::ChildOutcome child = test::RunAsForbiddenUser([&] {
    DataFolderLock first(shared.Path());
    if (first.GetState() != State::Owned) return 1;
    DataFolderLock second(shared.Path());
    return second.GetState() == State::Taken ? 0 : 2;
  });
  EXPECT_EQ(child.exitCode, 0) << child.stderrText;
}

TEST(DataFolderLock, AFolderThatCannotBeMadeIsSaid) {
  TempDir dir;
  std::ofstream(dir / "file") << "x";
  DataFolderLock lock(dir / "file" / "data");
  EXPECT_EQ(lock.GetState(), State::Unavailable);
  EXPECT_NE(lock.Problem().find((dir / "file" / "data").string()), std::string::npos) << lock.Problem();
}

}  // namespace
}  // namespace romp
