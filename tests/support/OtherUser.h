#pragma once
// Runs a piece of a test in a child process as a user whom a file of mode 000 forbids: the same user
// when the tests run unprivileged, the user "nobody" when they run as root (root ignores file modes).
// The child's stderr comes back as text, and its exit code tells the parent what it found.
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>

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

// A folder that the other user can reach whatever the clone's own folders allow (a clone in a home
// or temporary folder of mode 0700 is closed to it): a fresh folder of mode 0755 directly under /tmp,
// removed with what it holds.
class SharedFolder {
 public:
  SharedFolder() {
    std::string pattern = "/tmp/romp-shared-XXXXXX";
    if (const char* dir = ::mkdtemp(pattern.data())) {
      path_ = dir;
      ::chmod(dir, 0755);
    }
  }
  ~SharedFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  SharedFolder(const SharedFolder&) = delete;
  SharedFolder& operator=(const SharedFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

  // Puts the file in the folder under name, keeping its mode: a hard link when the file system
  // allows one (the program is large), else a copy. Empty when neither worked.
  std::filesystem::path Place(const std::filesystem::path& file, const std::string& name) const {
    const std::filesystem::path target = path_ / name;
    std::error_code ec;
    std::filesystem::create_hard_link(file, target, ec);
    if (ec) std::filesystem::copy_file(file, target, ec);
    return ec ? std::filesystem::path() : target;
  }

 private:
  std::filesystem::path path_;
};

// Why the user RunAsForbiddenUser runs as cannot start the program at path; nothing when it can.
inline std::optional<std::string> WhyOtherUserCannotRun(const std::filesystem::path& program) {
  if (program.empty()) return "the program could not be placed where that user can reach it";
  const ChildOutcome reach = RunAsForbiddenUser([&] { return ::access(program.c_str(), X_OK) == 0 ? 0 : 1; });
  if (reach.exitCode == 0) return std::nullopt;
  if (reach.exitCode == 125) return "cannot switch to the user nobody";
  return "the user nobody cannot run " + program.string();
}

}  // namespace romp::test
