#include "engine/platform/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

// The way from the installed program's folder to its data (the build sets it from the install dirs).
#ifndef ROMP_DATA_FROM_BIN
#define ROMP_DATA_FROM_BIN "../share/romp"
#endif

namespace romp {
namespace fs = std::filesystem;

namespace {

std::mutex gOverrideMutex;
fs::path& DataDirOverride() {
  static fs::path dir;
  return dir;
}

// The XDG rules say a relative value is invalid and must be ignored.
fs::path XdgDir(const char* variable, const char* homeRelativeDefault) {
  const char* value = std::getenv(variable);
  if (value != nullptr && value[0] != '\0') {
    fs::path dir(value);
    if (dir.is_absolute()) return dir;
  }
  return Paths::HomeDir() / homeRelativeDefault;
}

bool IsDir(const fs::path& dir) {
  std::error_code ec;
  return fs::is_directory(dir, ec);
}

}  // namespace

fs::path Paths::HomeDir() {
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') return fs::path(home);
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr && found->pw_dir[0] != '\0') {
    return fs::path(found->pw_dir);
  }
  // No home at all (a stripped-down container): keep files beside wherever we were started.
  std::error_code ec;
  return fs::current_path(ec);
}

fs::path Paths::DataHome() {
  return XdgDir("XDG_DATA_HOME", ".local/share");
}

fs::path Paths::ConfigHome() {
  return XdgDir("XDG_CONFIG_HOME", ".config");
}

fs::path Paths::GameDataDir() {
  {
    std::lock_guard lock(gOverrideMutex);
    if (!DataDirOverride().empty()) return DataDirOverride();
  }
  return DataHome() / "romp";
}

fs::path Paths::GameConfigDir() {
  return ConfigHome() / "romp";
}

void Paths::SetDataDirOverride(const fs::path& dir) {
  fs::path absolute;
  if (!dir.empty()) {
    std::error_code ec;
    absolute = fs::absolute(dir, ec);
    if (ec) absolute = dir;
  }
  std::lock_guard lock(gOverrideMutex);
  DataDirOverride() = absolute.lexically_normal();
}

bool Paths::EnsureDir(const fs::path& dir) {
  if (dir.empty()) return false;
  std::error_code ec;
  fs::create_directories(dir, ec);
  return IsDir(dir);
}

fs::path Paths::ExecutableDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return {};
  return exe.parent_path();
}

fs::path Paths::AssetDir() {
  if (const char* env = std::getenv("ROMP_DATA_DIR"); env != nullptr && env[0] != '\0') return fs::path(env);
  if (fs::path exeDir = ExecutableDir(); !exeDir.empty()) {
    // Beside the executable for a build or unpacked folder; share/romp for an installed prefix.
    if (fs::path beside = exeDir / "data"; IsDir(beside)) return beside;
    if (fs::path installed = (exeDir / ROMP_DATA_FROM_BIN).lexically_normal(); IsDir(installed)) {
      return installed;
    }
  }
  return fs::path(ROMP_SOURCE_DATA_DIR);
}

}  // namespace romp
