/*
 * Reads whole files under a size limit and writes them so that a failure does not leave half a
 * text under the final name. ReplaceDataFile builds on WriteNewDataFile: the text goes to a fresh
 * temporary file in the same folder, is synced, and is then renamed over the target. Failures come
 * back as a message with an errno-style code, which callers can branch on; ReplaceDataFile itself
 * does so for EEXIST.
 */
#include "engine/platform/DataFile.h"

#include "engine/platform/StorageSync.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

namespace romp {

namespace {

Error Refused(const std::filesystem::path& path, const std::string& reason, int code) {
  return Fail(path.string() + ": " + reason, code);
}

// Closes the descriptor on each way out of ReadDataFile, including an exception.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

Result<std::string> ReadDataFile(const std::filesystem::path& path, std::size_t limit) {
  if (path.empty()) return Refused(path, "no file name", ENOENT);
  // O_NONBLOCK keeps a FIFO at the path from stalling the game; regular files ignore it.
  Descriptor d{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
  if (d.fd < 0) {
    const int error = errno;
    // A path that runs through a plain file counts as missing, so callers can test for ENOENT
    // alone; the message keeps the system's reason.
    return Refused(path, std::strerror(error), error == ENOTDIR ? ENOENT : error);
  }
  struct stat info {};
  // Asks about the open descriptor rather than the path, so the checks apply to the very file
  // being read even if the name is changed meanwhile.
  if (::fstat(d.fd, &info) != 0) return Refused(path, std::strerror(errno), errno);
  if (S_ISDIR(info.st_mode)) return Refused(path, "is a folder, not a file", EISDIR);
  if (!S_ISREG(info.st_mode)) return Refused(path, "is not a regular file", EINVAL);
  // A file of exactly limit bytes is accepted.
  if (static_cast<unsigned long long>(info.st_size) > limit) {
    return Refused(path, "is too large (" + std::to_string(info.st_size) + " bytes)", EFBIG);
  }

  std::string bytes;
  try {
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
      const ssize_t n = ::read(d.fd, buffer, sizeof buffer);
      if (n < 0) {
        if (errno == EINTR) continue;
        const int error = errno;
        return Refused(
            path, "read failed after " + std::to_string(bytes.size()) + " bytes: " + std::strerror(error),
            error);
      }
      // The end is a read of zero bytes, not the size from fstat, which is used only for the early
      // check and the reservation.
      if (n == 0) break;
      // The file may grow while it is read; the limit still holds.
      if (bytes.size() + static_cast<std::size_t>(n) > limit) return Refused(path, "is too large", EFBIG);
      bytes.append(buffer, static_cast<std::size_t>(n));
    }
  } catch (const std::bad_alloc&) {
    return Refused(path, "not enough memory to read it", ENOMEM);
  }
  return bytes;
}

Result<void> WriteNewDataFile(const std::filesystem::path& path, const std::string& text, unsigned mode) {
  const auto refused = [&path](int error) {
    return Fail("cannot write " + path.string() + ": " + std::strerror(error), error);
  };
  // O_EXCL makes an existing file fail with EEXIST instead of being overwritten, so the unlink
  // below can only concern a file created here.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
  if (fd < 0) return refused(errno);
  size_t done = 0;
  bool ok = true;
  while (ok && done < text.size()) {
    // A write may take only part of the text: if 4 of 10 bytes go out, the next call starts at
    // offset 4 with 6 left.
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A zero-byte write sets no errno, so one is supplied for the report.
      if (n == 0) errno = EIO;
      ok = false;
    } else {
      done += static_cast<size_t>(n);
    }
  }
  ok = ok && ::fsync(fd) == 0;
  // Saved before close can change errno; a close error counts only if nothing failed earlier.
  int error = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(path.c_str());
    return refused(error);
  }
  return {};
}

Result<void> ReplaceDataFile(const std::filesystem::path& path, const std::string& text) {
  namespace fs = std::filesystem;
  // The temporary file must share the target's folder, since rename cannot cross file systems.
  const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
  std::error_code ec;
  fs::create_directories(dir, ec);
  // The process id keeps two running programs apart; the counter then steps past leftovers, as in
  // "a.tmp-42", "a.tmp-42-1", up to "-99".
  const std::string stem = path.filename().string() + ".tmp-" + std::to_string(::getpid());
  for (int n = 0; n < 100; ++n) {
    const fs::path temp = dir / (stem + (n > 0 ? "-" + std::to_string(n) : ""));
    if (Result<void> written = WriteNewDataFile(temp, text); !written) {
      // Only a taken name is worth another try; other errors, such as a folder that could not be
      // created, are returned at once.
      if (written.ErrorCode() == EEXIST) continue;
      return written;
    }
    // Until this succeeds the old file stays untouched; afterwards a reader opening the path gets
    // the complete new text.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
      const int error = errno;
      ::unlink(temp.c_str());
      return Fail("cannot write " + path.string() + ": " + std::strerror(error), error);
    }
    // The rename itself lasts only once the folder is synced too.
    if (const int folder = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); folder >= 0) {
      ::fsync(folder);
      ::close(folder);
    }
    FileWritten(path);  // the browser build copies it to lasting storage
    return {};
  }
  return Fail("cannot write " + path.string() + ": no free name beside it for the new text", EEXIST);
}

}  // namespace romp
