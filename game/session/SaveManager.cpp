#include "game/session/SaveManager.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/TimeStamp.h"
#include "engine/platform/Paths.h"
#include "engine/scene/Singleton.h"
#include "engine/storage/DeviceStore.h"
#include "engine/storage/Json.h"

namespace romp {
namespace fs = std::filesystem;

Ref<SaveManager> SaveManager::Instance;

namespace {

// Writes text to a file that did not exist before (O_EXCL), synced; false with errno set otherwise.
bool WriteNewFile(const fs::path& path, const std::string& text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int saved = errno;
      ::close(fd);
      ::unlink(path.c_str());
      errno = saved;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  // The copy is all that is left of the player's progress once the next Save replaces the stored text.
  const bool synced = ::fsync(fd) == 0;
  const int saved = errno;
  ::close(fd);
  errno = saved;
  return synced;
}

// A copy of text under a free "SaveData.unreadable-<stamp>[-N].json" name in dir; nullopt with the reason.
std::optional<fs::path> KeepAside(const fs::path& dir, const std::string& text, std::string& reason) {
  if (!Paths::EnsureDir(dir)) {
    reason = "cannot create the folder " + dir.string();
    return std::nullopt;
  }
  const std::string stamp = LocalTimeStamp();
  for (int n = 0; n < 1000; ++n) {
    const fs::path target = dir / (std::string(SaveManager::kKey) + ".unreadable-" + stamp +
                                   (n > 0 ? "-" + std::to_string(n) : "") + ".json");
    if (WriteNewFile(target, text)) return target;
    if (errno == EEXIST) continue;
    reason = "cannot write " + target.string() + ": " + std::strerror(errno);
    return std::nullopt;
  }
  reason = "no free file name in " + dir.string();
  return std::nullopt;
}

}  // namespace

void SaveManager::OnCreate() {
  if (!ClaimSingleton(*this, Instance)) return;
  KeyValueStore& store = DeviceStore::Get();
  if (!store.HasKey(kKey)) return;
  const std::string text = store.GetString(kKey);
  // FromJson leaves saveData untouched on any error, so the starting record stays in use.
  if (JsonReadResult read = FromJson(text, saveData); !read) KeepUnreadable(text, read.error);
}

void SaveManager::KeepUnreadable(const std::string& text, const std::string& error) {
  std::string reason;
  if (std::optional<fs::path> kept = KeepAside(Paths::GameDataDir(), text, reason)) {
    unreadableCopy_ = *kept;
    Log::Warning("the saved progress could not be read (" + error + "); its text is kept in " +
                 kept->string() + " and the game goes on with a new player's record");
  } else {
    // The log is then the last place the text survives; a sound record is well under this size.
    constexpr size_t kShown = 4096;
    Log::Warning("the saved progress could not be read (" + error + ") nor kept aside (" + reason +
                 "); the game goes on with a new player's record, and the next save replaces it. Its text" +
                 (text.size() > kShown ? " (first " + std::to_string(kShown) + " bytes)" : std::string()) +
                 ": " + text.substr(0, kShown));
  }
}

void SaveManager::Save() {
  KeyValueStore& store = DeviceStore::Get();
  store.SetString(kKey, ToJson(saveData));
  store.Save();
}

void SaveManager::Clear() {
  KeyValueStore& store = DeviceStore::Get();
  store.DeleteAll();
  // The store stages deletions too; a clear that vanished with the next crash would surprise whoever asked.
  store.Save();
}

}  // namespace romp
