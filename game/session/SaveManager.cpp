#include "game/session/SaveManager.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/TimeStamp.h"
#include "engine/platform/DataFile.h"
#include "engine/platform/Paths.h"
#include "engine/scene/Singleton.h"
#include "engine/storage/DeviceStore.h"
#include "engine/storage/Json.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "game/session/LanguageManager.h"
#include "game/session/SaveDataRepair.h"

namespace romp {
namespace fs = std::filesystem;

Ref<SaveManager> SaveManager::Instance;

namespace {

// A file in dir named like the copies of the given kind ("SaveData.<kind>-...json") whose bytes are text.
std::optional<fs::path> AlreadyKept(const fs::path& dir, const std::string& kind, const std::string& text) {
  const std::string prefix = std::string(SaveManager::kKey) + "." + kind + "-";
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) != 0 || name.size() < 5 || name.substr(name.size() - 5) != ".json") continue;
    std::error_code sizeError;
    if (!it->is_regular_file(sizeError) || it->file_size(sizeError) != text.size() || sizeError) continue;
    const Result<std::string> kept = ReadDataFile(it->path());
    if (kept && *kept == text) return it->path();
  }
  return std::nullopt;
}

struct KeptCopy {
  fs::path path;
  bool fresh = false;  // a new file was written, rather than one found that holds these bytes
};

// A copy of text under a free "SaveData.<kind>-<stamp>[-N].json" name in dir, or the copy that already
// holds these bytes.
Result<KeptCopy> KeepAside(const fs::path& dir, const std::string& kind, const std::string& text) {
  if (!Paths::EnsureDir(dir)) return Fail("cannot create the folder " + dir.string());
  // The same damaged record would otherwise be copied again at every launch until the next save.
  if (std::optional<fs::path> kept = AlreadyKept(dir, kind, text)) return KeptCopy{*kept, false};
  const std::string stamp = LocalTimeStamp();
  for (int n = 0; n < 1000; ++n) {
    const fs::path target = dir / (std::string(SaveManager::kKey) + "." + kind + "-" + stamp +
                                   (n > 0 ? "-" + std::to_string(n) : "") + ".json");
    // The copy is all that is left of the player's progress once the next Save replaces the stored text.
    const Result<void> written = WriteNewDataFile(target, text, 0600);
    if (written) return KeptCopy{target, true};
    if (written.ErrorCode() == EEXIST) continue;
    return Fail(written.Error());
  }
  return Fail("no free file name in " + dir.string());
}

// The text itself for the log, when it could not be kept anywhere else; a sound record is well under this.
std::string ShownText(const std::string& text) {
  constexpr size_t kShown = 4096;
  return std::string(" Its text") +
         (text.size() > kShown ? " (first " + std::to_string(kShown) + " bytes)" : "") + ": " +
         text.substr(0, kShown);
}

}  // namespace

void SaveManager::OnCreate() {
  if (!ClaimSingleton(*this, Instance)) return;
  SkinOwnership::Instance = this;
  KeyValueStore& store = DeviceStore::Get();
  if (!store.HasKey(kKey)) return;
  const std::string text = store.GetString(kKey);
  Result<StoredRecord> stored = ReadStoredRecord(text, saveData);
  // On any error the starting record stays in use.
  if (!stored) {
    KeepUnreadable(text, stored.Error());
    return;
  }
  saveData = std::move(stored->record);
  if (!stored->repairs.empty()) KeepRepaired(text, stored->repairs);
}

bool SaveManager::OwnsSkin(std::string_view id) const {
  const auto& owned = saveData.unlockedSkins;
  return std::find(owned.begin(), owned.end(), id) != owned.end();
}

void SaveManager::KeepUnreadable(const std::string& text, const std::string& error) {
  if (Result<KeptCopy> kept = KeepAside(Paths::GameDataDir(), "unreadable", text)) {
    unreadableCopy_ = kept->path;
    Log::Warning("the saved progress could not be read (" + error + "); its text is " +
                 (kept->fresh ? "kept in " : "already kept in ") + kept->path.string() +
                 " and the game goes on with a new player's record");
  } else {
    Log::Warning("the saved progress could not be read (" + error + ") nor kept aside (" + kept.Error() +
                 "); the game goes on with a new player's record, and the next save replaces it." +
                 ShownText(text));
  }
}

void SaveManager::KeepRepaired(const std::string& text, const std::vector<std::string>& repairs) {
  std::string what;
  for (const std::string& repair : repairs) what += (what.empty() ? "" : "; ") + repair;
  if (Result<KeptCopy> kept = KeepAside(Paths::GameDataDir(), "repaired", text)) {
    repairedCopy_ = kept->path;
    Log::Warning("the saved progress broke its rules and was repaired (" + what + "); the original text is " +
                 (kept->fresh ? "kept in " : "already kept in ") + kept->path.string());
  } else {
    Log::Warning("the saved progress broke its rules and was repaired (" + what +
                 "); the original could not be kept (" + kept.Error() + ")." + ShownText(text));
  }
}

void SaveManager::OnUpdate() {
  if (Instance.Get() != this) return;
  UpdateNotice();
}

std::string SaveManager::NoticeWords() {
  constexpr const char* kKeyOfNotice = "notsaving";
  if (LanguageManager* language = LanguageManager::Instance.Get()) {
    std::string words = language->Text(kKeyOfNotice);
    if (words != LanguageManager::kErrorText) return words;
  }
  return "Progress is not being saved";
}

std::string SaveManager::NoticeText() const {
  const Text* text = notice_.Get();
  return text && text->Owner().ActiveInHierarchy() ? text->GetText() : std::string();
}

void SaveManager::UpdateNotice() {
  const bool wanted = !DeviceStore::Get().PersistenceProblem().empty();
  Text* text = notice_.Get();
  if (wanted && !text) {
    // Its own canvas in front of every scene's, kept across loads like this manager.
    Canvas& canvas = UiBuilder::CreateCanvas(Owner().GetScene(), "SaveNotice", 1000);
    DontDestroyOnLoad(canvas.Owner());
    Image& strip = UiBuilder::CreatePanel(canvas.Owner(), "Strip", Color(0.1f, 0.1f, 0.12f, 0.8f),
                                          Vec2(0.5f, 0.0f), Vec2(0.0f, 12.0f), Vec2(900.0f, 60.0f), false);
    strip.raycastTarget = false;
    text = &UiBuilder::CreateText(strip.Owner(), "Text", NoticeWords(), 30.0f, Color(1.0f, 0.85f, 0.3f, 1.0f),
                                  Vec2(0.5f, 0.5f), Vec2(0.0f), Vec2(880.0f, 50.0f));
    text->raycastTarget = false;
    notice_ = text;
    noticeCanvas_ = &canvas.Owner();
  }
  if (SceneObject* canvas = noticeCanvas_.Get(); canvas && canvas->ActiveSelf() != wanted)
    canvas->SetActive(wanted);
}

void SaveManager::Save() {
  KeyValueStore& store = DeviceStore::Get();
  store.SetString(kKey, ToJson(saveData));
  store.Save();
}

std::string SaveManager::Write() {
  Save();
  return DeviceStore::Get().PersistenceProblem();
}

void SaveManager::Clear() {
  KeyValueStore& store = DeviceStore::Get();
  store.DeleteAll();
  // The store stages deletions too; a clear that vanished with the next crash would surprise whoever asked.
  store.Save();
}

}  // namespace romp
