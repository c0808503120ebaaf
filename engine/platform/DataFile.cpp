#include "engine/platform/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

namespace romp {

namespace {

DataFile Fail(const std::filesystem::path& path, const std::string& reason, bool missing = false) {
  DataFile file;
  file.missing = missing;
  file.error = path.string() + ": " + reason;
  return file;
}

struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

DataFile ReadDataFile(const std::filesystem::path& path, std::size_t limit) {
  if (path.empty()) return Fail(path, "no file name", true);
  // O_NONBLOCK keeps a FIFO at the path from stalling the game; regular files ignore it.
  Descriptor d{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
  if (d.fd < 0) {
    const int error = errno;
    return Fail(path, std::strerror(error), error == ENOENT || error == ENOTDIR);
  }
  struct stat info {};
  if (::fstat(d.fd, &info) != 0) return Fail(path, std::strerror(errno));
  if (S_ISDIR(info.st_mode)) return Fail(path, "is a folder, not a file");
  if (!S_ISREG(info.st_mode)) return Fail(path, "is not a regular file");
  if (static_cast<unsigned long long>(info.st_size) > limit) {
    return Fail(path, "is too large (" + std::to_string(info.st_size) + " bytes)");
  }

  DataFile file;
  try {
    file.bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
      const ssize_t n = ::read(d.fd, buffer, sizeof buffer);
      if (n < 0) {
        if (errno == EINTR) continue;
        return Fail(path, std::string("read failed after ") + std::to_string(file.bytes.size()) +
                              " bytes: " + std::strerror(errno));
      }
      if (n == 0) break;
      // The file may grow while it is read; the limit still holds.
      if (file.bytes.size() + static_cast<std::size_t>(n) > limit) return Fail(path, "is too large");
      file.bytes.append(buffer, static_cast<std::size_t>(n));
    }
  } catch (const std::bad_alloc&) {
    return Fail(path, "not enough memory to read it");
  }
  file.ok = true;
  return file;
}

bool WriteNewDataFile(const std::filesystem::path& path, const std::string& text, unsigned mode) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
  if (fd < 0) return false;
  size_t done = 0;
  bool ok = true;
  while (ok && done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      ok = false;
    } else {
      done += static_cast<size_t>(n);
    }
  }
  ok = ok && ::fsync(fd) == 0;
  int error = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(path.c_str());
    errno = error;
  }
  return ok;
}

}  // namespace romp
