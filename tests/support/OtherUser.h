#pragma once
// Runs a piece of a test in a child process as a user whom a file of mode 000 forbids: the same user
// when the tests run unprivileged, the user "nobody" when they run as root (root ignores file modes).
// The child's stderr comes back as text, and its exit code tells the parent what it found.
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

namespace romp::test {

struct ChildOutcome {
  int exitCode = -1;  // -1 when the child did not exit normally
  std::string stderrText;
};

// The uid and gid of "nobody" on Debian.
inline constexpr uid_t kNobody = 65534;

// Forbids every access to path for the user that RunAsForbiddenUser runs as.
inline void Forbid(const std::filesystem::path& path) {
  ::chmod(path.c_str(), 0);
}

// Lets that user create and rename files in dir (a folder the test made).
inline void OpenToAll(const std::filesystem::path& dir) {
  ::chmod(dir.c_str(), 0777);
}

inline ChildOutcome RunAsForbiddenUser(const std::function<int()>& body) {
  ChildOutcome outcome;
  int fds[2];
  if (::pipe(fds) != 0) return outcome;
  const pid_t pid = ::fork();
  if (pid < 0) return outcome;
  if (pid == 0) {
    ::close(fds[0]);
    ::dup2(fds[1], STDERR_FILENO);
    if (::geteuid() == 0) {
      if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(125);
    }
    ::_exit(body());
  }
  ::close(fds[1]);
  char buffer[4096];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
    outcome.stderrText.append(buffer, size_t(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

}  // namespace romp::test
