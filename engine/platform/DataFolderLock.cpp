#include "engine/platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/platform/Paths.h"

namespace romp {
namespace fs = std::filesystem;

namespace {

bool IsPermission(int error) {
  return error == EACCES || error == EPERM || error == EROFS;
}

pid_t ReadPid(int fd) {
  char text[32] = {};
  const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
  if (n <= 0) return 0;
  char* end = nullptr;
  const long pid = std::strtol(text, &end, 10);
  return pid > 0 && end != text ? static_cast<pid_t>(pid) : 0;
}

}  // namespace

DataFolderLock::DataFolderLock(fs::path dir) : dir_(std::move(dir)) {
  Paths::EnsureDir(dir_);
  const fs::path file = dir_ / kFileName;
  // O_NOFOLLOW: a link planted in the folder must not lead the owner to truncate some other file.
  fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  bool writable = fd_ >= 0;
  if (fd_ < 0 && IsPermission(errno)) {
    // A lock file left by another user (as after a run with sudo) still locks when opened to read.
    const int writeError = errno;
    fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd_ < 0) {
      folderReadOnly_ = ::faccessat(AT_FDCWD, dir_.c_str(), W_OK | X_OK, AT_EACCESS) != 0;
      problem_ = "cannot open " + file.string() + ": " + std::strerror(writeError);
      return;
    }
  } else if (fd_ < 0) {
    problem_ = "cannot open " + file.string() + ": " + std::strerror(errno);
    return;
  }
  int rc;
  while ((rc = ::flock(fd_, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (rc != 0) {
    if (errno == EWOULDBLOCK) {
      state_ = State::Taken;
      ownerPid_ = ReadPid(fd_);
    } else {
      problem_ = "cannot lock " + file.string() + ": " + std::strerror(errno);
    }
    ::close(fd_);
    fd_ = -1;
    return;
  }
  state_ = State::Owned;
  if (writable) {
    // The id is only a courtesy to whoever finds the folder taken: failing to write it changes nothing.
    const std::string pid = std::to_string(::getpid()) + "\n";
    const bool written = ::ftruncate(fd_, 0) == 0 && ::pwrite(fd_, pid.data(), pid.size(), 0) > 0;
    static_cast<void>(written);
  }
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace romp
