#pragma once
// Running the real program from tests: a command through the shell with its exit code and combined
// output; a fresh folder of its own for each run (the program lets only one running copy own a data
// folder, so runs in parallel must never share one); and a program left running in the background
// while the test does something to it.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

namespace romp::test {

struct ProcessResult {
  int exitCode = -1;
  std::string output;
};

inline ProcessResult RunCommand(const std::string& command) {
  ProcessResult r;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return r;
  std::array<char, 4096> buf{};
  size_t n = 0;
  while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) r.output.append(buf.data(), n);
  const int status = pclose(pipe);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// A private folder for one run of the program, removed with everything the run left in it.
class RunFolder {
 public:
  RunFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "romp-run-XXXXXX").string();
    if (const char* dir = ::mkdtemp(pattern.data())) path_ = dir;
  }
  ~RunFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path Data() const { return path_ / "data"; }
  std::filesystem::path Config() const { return path_ / "config"; }
  // The program with its data, settings and XDG folders all inside this folder; args follow.
  std::string Romp(const std::string& args) const {
    return "env XDG_DATA_HOME='" + (path_ / "xdg-data").string() + "' XDG_CONFIG_HOME='" + Config().string() +
           "' " ROMP_BINARY " --data-dir '" + Data().string() + "' " + args;
  }

 private:
  std::filesystem::path path_;
};

// Runs the program once in a folder of its own; redirect goes after its arguments (e.g. "2>/dev/null").
inline ProcessResult RunRomp(const std::string& args, const std::string& redirect = "") {
  RunFolder folder;
  return RunCommand("{ " + folder.Romp(args) + " " + redirect + "; }");
}

// A shell command running in the background with its combined output collected as it comes.
class Background {
 public:
  explicit Background(const std::string& command) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(fds[1], STDOUT_FILENO);
      ::dup2(fds[1], STDERR_FILENO);
      ::setpgid(0, 0);  // its own group, so that a stop or a kill reaches the whole command
      ::execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    out_ = fds[0];
    if (pid_ < 0) Close();
  }
  ~Background() {
    if (pid_ > 0 && !done_) {
      ::kill(-pid_, SIGKILL);
      Wait();
    }
    Close();
  }
  Background(const Background&) = delete;
  Background& operator=(const Background&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  // Signals the command itself (the process the shell became).
  void Signal(int signal) const {
    if (pid_ > 0 && !done_) ::kill(pid_, signal);
  }

  // Reads output until it holds text or the seconds run out; true when it does.
  bool WaitForOutput(const std::string& text, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (output_.find(text) == std::string::npos) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      if (left.count() <= 0 || !ReadSome(static_cast<int>(left.count()))) return false;
    }
    return true;
  }
  // Waits for the command to end and returns its exit code (-1 when a signal ended it) and output.
  ProcessResult Wait() {
    while (ReadSome(-1)) {
    }
    if (pid_ > 0 && !done_) {
      int status = 0;
      while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
      }
      done_ = true;
      exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return {exitCode_, output_};
  }
  const std::string& Output() const { return output_; }

 private:
  // False at the end of the output or when nothing came within the milliseconds (-1: no limit).
  bool ReadSome(int milliseconds) {
    if (out_ < 0) return false;
    pollfd p{out_, POLLIN, 0};
    const int ready = ::poll(&p, 1, milliseconds);
    if (ready <= 0) return false;
    char buffer[4096];
    const ssize_t n = ::read(out_, buffer, sizeof buffer);
    if (n <= 0) {
      Close();
      return false;
    }
    output_.append(buffer, size_t(n));
    return true;
  }
  void Close() {
    if (out_ >= 0) ::close(out_);
    out_ = -1;
  }

  pid_t pid_ = -1;
  int out_ = -1;
  bool done_ = false;
  int exitCode_ = -1;
  std::string output_;
};

// Waits until the file exists and is not empty; true when it did within the seconds.
inline bool WaitForFile(const std::filesystem::path& path, double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  std::error_code ec;
  while (!(std::filesystem::exists(path, ec) && std::filesystem::file_size(path, ec) > 0 && !ec)) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

}  // namespace romp::test
