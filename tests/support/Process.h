#pragma once
// Runs a command through the shell and returns its exit code and combined output.
#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <string>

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

}  // namespace romp::test
