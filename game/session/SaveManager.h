#pragma once
// Keeps the player's record for the whole run and writes it, as one JSON text under the key "SaveData",
// to the device's key-value store. Coins, gems, trophies, crowns and owned skins change only through
// Economy::Apply (one write per change, this manager being its RecordKeeper); the name and the worn
// skin are changed in place and saved at once.
//
// A stored text that cannot be read is not thrown away: its exact bytes are kept in a file beside the
// store, "SaveData.unreadable-YYYYMMDD-HHMMSS[-N].json" in Paths::GameDataDir() (never overwritten;
// bytes already kept in such a file are not written again), one warning says so, and the game goes on
// with the scene's starting record. A stored record that reads but breaks the record's rules is
// repaired in the smallest way (RepairSaveData), its original text kept the same way as
// "SaveData.repaired-...json", with one warning.
//
// While the store cannot keep what is saved (PersistenceProblem of the store), a small notice at the
// top of the screen says that progress is not being saved.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/core/SaveData.h"
#include "game/core/SkinOwnership.h"
#include "game/rules/Economy.h"

namespace romp {

class SaveManager : public SkinOwnership, public RecordKeeper {
 public:
  // The one key the game uses in the store.
  static constexpr const char* kKey = "SaveData";

  // The one save manager; set by the first copy at creation, never cleared.
  static Ref<SaveManager> Instance;

  // The live record. The scene sets a new player's starting record; a stored record replaces it at
  // creation.
  SaveData saveData;

  // Before the other behaviours of the menu scene, so their creation hooks already see the stored record.
  int ExecutionOrder() const override { return -100; }

  // Claims the singleton and reads the stored record; writes nothing.
  void OnCreate() override;
  // Shows or hides the notice as the store's state changes.
  void OnUpdate() override;

  // Writes the whole record as compact JSON under "SaveData" and flushes the store to disk at once.
  void Save();
  // The economy's way in: the live record, and Save reporting whether it lasted (empty when it did,
  // else the store's reason).
  SaveData& Record() override { return saveData; }
  std::string Write() override;
  // What a skin asks: whether saveData.unlockedSkins lists the id.
  bool OwnsSkin(std::string_view id) const override;
  // Deletes every key of the store (not only "SaveData") and flushes; the record in memory stays as is.
  void Clear();

  // Where an unreadable stored text was kept at creation; empty when there was none or it could not be kept.
  const std::filesystem::path& UnreadableCopy() const { return unreadableCopy_; }
  // Where the original text of a repaired record was kept at creation; empty when none was repaired.
  const std::filesystem::path& RepairedCopy() const { return repairedCopy_; }
  // The notice's text while it is shown, else empty.
  std::string NoticeText() const;

  // The notice in the player's language; the English words when the table lacks them.
  static std::string NoticeWords();

  // True the first time in the run that a warning about the stored record, named by key, is to be
  // said: the menu looks at the record anew at every visit, but what it finds wrong is said once.
  bool FirstWarning(const std::string& key) { return warned_.insert(key).second; }

 private:
  void KeepUnreadable(const std::string& text, const std::string& error);
  void KeepRepaired(const std::string& text, const std::vector<std::string>& repairs);
  void UpdateNotice();

  std::set<std::string> warned_;
  std::filesystem::path unreadableCopy_;
  std::filesystem::path repairedCopy_;
  Ref<SceneObject> noticeCanvas_;
  Ref<Text> notice_;
};

}  // namespace romp
