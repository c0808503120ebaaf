#include "game/session/SaveManager.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/TempDir.h"
#include "engine/core/TimeStamp.h"
#include "engine/platform/Paths.h"
#include "engine/storage/DeviceStore.h"
#include "engine/storage/Json.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/SqliteStore.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

SaveData Starting() {
  SaveData r;
  r.playerName = "Player";
  r.unlockedSkins = {"common_sunny", "common_minty"};
  r.currentSkin = "common_sunny";
  return r;
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::vector<fs::path> UnreadableCopies(const fs::path& dir) {
  static const std::regex kName(R"(SaveData\.unreadable-\d{8}-\d{6}(-\d+)?\.json)");
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (std::regex_match(entry.path().filename().string(), kName)) found.push_back(entry.path());
  }
  return found;
}

size_t Count(const std::string& haystack, const std::string& needle) {
  size_t count = 0;
  for (size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1))
    ++count;
  return count;
}

// A menu scene with the save manager, holding the given starting record.
void BuildMenu(Scene& scene, const SaveData& starting) {
  scene.CreateObject("SaveManager").AddComponent<SaveManager>().saveData = starting;
}

class SaveManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { Paths::SetDataDirOverride(dir.Path()); }
  void TearDown() override {
    DeviceStore::Set(nullptr);
    Paths::SetDataDirOverride({});
  }

  SaveManager& OpenMenu(test::TestWorld& world, const SaveData& starting = Starting()) {
    world.Load("Menu", [starting](Scene& s) { BuildMenu(s, starting); });
    world.Step();
    return *SaveManager::Instance;
  }

  TempDir dir;
};

TEST_F(SaveManagerTest, FirstRunUsesTheStartingRecordAndWritesNothingUntilTheFirstSave) {
  MemoryStore store;
  DeviceStore::Set(&store);
  test::TestWorld world;
  SaveManager& saves = OpenMenu(world);
  world.Step(5);
  EXPECT_EQ(saves.saveData, Starting());
  EXPECT_FALSE(store.HasKey("SaveData"));
  EXPECT_EQ(store.SavedCount(), 0u);
  EXPECT_FALSE(store.HasPending());

  saves.saveData.playerName = "Kim";
  saves.Save();
  const MemoryStore::Map expected = {
      {"SaveData", R"({"playerName":"Kim","coins":0,"gems":0,"trophies":0,"crowns":0,)"
                   R"("unlockedSkins":["common_sunny","common_minty"],"currentSkin":"common_sunny"})"}};
  EXPECT_EQ(store.Snapshot(), expected);  // committed, not merely staged
}

TEST_F(SaveManagerTest, RecordsSurviveAReopenedStoreExactly) {
  SaveData rich = Starting();
  rich.playerName = "Ñandú \"7\"";
  rich.coins = 1250;
  rich.gems = 3;
  rich.trophies = 40;
  rich.crowns = 2;
  rich.unlockedSkins.push_back("legendary_comet");
  rich.currentSkin = "legendary_comet";
  SaveData noSkins;
  noSkins.playerName = "Bare";
  SaveData other;
  other.playerName = "Someone else";
  other.coins = 999;
  other.unlockedSkins = {"x"};

  int run = 0;
  for (const SaveData& record : {rich, noSkins}) {
    const fs::path file = dir / ("store" + std::to_string(run++) + ".sqlite3");
    {
      SqliteStore store(file);
      DeviceStore::Set(&store);
      test::TestWorld world;
      OpenMenu(world).saveData = record;
      SaveManager::Instance->Save();
      DeviceStore::Set(nullptr);
    }
    SqliteStore reopened(file);
    DeviceStore::Set(&reopened);
    const std::string text = reopened.GetString("SaveData");
    // Compact, every key, in declaration order.
    const OrderedJson json = OrderedJson::parse(text);
    EXPECT_EQ(json.dump(), text);
    std::vector<std::string> keys;
    for (const auto& item : json.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"playerName", "coins", "gems", "trophies", "crowns",
                                              "unlockedSkins", "currentSkin"}));

    test::TestWorld world;
    EXPECT_EQ(OpenMenu(world, other).saveData, record) << text;
    DeviceStore::Set(nullptr);
  }
}

TEST_F(SaveManagerTest, ReadableStoredTextsReplaceTheStartingRecord) {
  struct Case {
    const char* text;
    SaveData expected;
  };
  SaveData emptySkins;
  emptySkins.playerName = "Ana";
  emptySkins.coins = 3;
  SaveData onlyCoins;
  onlyCoins.coins = 7;
  SaveData bo;
  bo.playerName = "Bo";
  bo.unlockedSkins = {"b"};
  bo.currentSkin = "b";
  const Case cases[] = {
      // An empty list stays empty: it is not taken as missing and filled from the starting record.
      {R"({"playerName":"Ana","coins":3,"gems":0,"trophies":0,"crowns":0,"unlockedSkins":[],"currentSkin":""})",
       emptySkins},
      // Missing keys keep the values of a new record, not those of the starting record.
      {R"({"coins":7})", onlyCoins},
      {R"({"currentSkin":"b","hat":"red","unlockedSkins":["b"],"playerName":"Bo"})", bo},
  };
  for (const Case& c : cases) {
    MemoryStore store(MemoryStore::Map{{"SaveData", c.text}});
    DeviceStore::Set(&store);
    test::TestWorld world;
    testing::internal::CaptureStderr();
    SaveManager& saves = OpenMenu(world);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.text;
    EXPECT_EQ(saves.saveData, c.expected) << c.text;
    EXPECT_TRUE(saves.UnreadableCopy().empty());
    EXPECT_EQ(store.SavedCount(), 0u);
    DeviceStore::Set(nullptr);
  }
  EXPECT_TRUE(UnreadableCopies(dir.Path()).empty());
}

TEST_F(SaveManagerTest, UnreadableStoredTextIsKeptAsideAndTheStartingRecordUsed) {
  const char* cases[] = {
      R"({"playerName":"Ana","coins":12)",     // cut short
      "",                                      // empty value
      "null",                                  // not an object
      R"(["Ana",12])",                         // not an object
      R"({"playerName":"Ana","coins":"12"})",  // a field of the wrong type
      R"({"coins":99999999999})",              // out of range
      "{\"playerName\":\"\xff\xfe\"}garbage",  // bytes after the object
  };
  for (const char* bad : cases) {
    const TempDir caseDir;
    Paths::SetDataDirOverride(caseDir.Path());
    MemoryStore store(MemoryStore::Map{{"SaveData", bad}, {"unrelated", "kept"}});
    DeviceStore::Set(&store);
    test::TestWorld world;
    testing::internal::CaptureStderr();
    SaveManager& saves = OpenMenu(world);
    world.Step(3);
    const std::string log = testing::internal::GetCapturedStderr();

    EXPECT_EQ(saves.saveData, Starting()) << bad;
    EXPECT_EQ(SaveManager::Instance.Get(), &saves);
    const std::vector<fs::path> copies = UnreadableCopies(caseDir.Path());
    ASSERT_EQ(copies.size(), 1u) << bad;
    EXPECT_EQ(saves.UnreadableCopy(), copies[0]);
    EXPECT_EQ(ReadBytes(copies[0]), bad);
    EXPECT_EQ(Count(log, "\n"), 1u) << log;
    EXPECT_NE(log.find(copies[0].string()), std::string::npos) << log;
    // The store itself is untouched: no new key, nothing written.
    EXPECT_EQ(store.Snapshot(), (MemoryStore::Map{{"SaveData", bad}, {"unrelated", "kept"}}));
    EXPECT_FALSE(store.HasPending());

    saves.Save();
    EXPECT_EQ(store.Snapshot(), (MemoryStore::Map{{"SaveData", ToJson(Starting())}, {"unrelated", "kept"}}));
    EXPECT_EQ(ReadBytes(copies[0]), bad);
    DeviceStore::Set(nullptr);
  }
}

TEST_F(SaveManagerTest, KeptCopiesNeverOverwriteEarlierFiles) {
  const std::string bad = R"({"playerName":)";
  // Files already holding the names the next loads would pick, this second and the next.
  const std::time_t now = std::time(nullptr);
  std::set<fs::path> earlier;
  for (std::time_t t : {now, now + 1}) {
    for (const char* suffix : {"", "-1"}) {
      const fs::path path = dir / ("SaveData.unreadable-" + LocalTimeStamp(t) + suffix + ".json");
      WriteBytes(path, "earlier copy");
      earlier.insert(path);
    }
  }

  std::set<fs::path> kept;
  for (int run = 0; run < 2; ++run) {
    MemoryStore store(MemoryStore::Map{{"SaveData", bad}});
    DeviceStore::Set(&store);
    test::TestWorld world;
    testing::internal::CaptureStderr();
    kept.insert(OpenMenu(world).UnreadableCopy());
    testing::internal::GetCapturedStderr();
    DeviceStore::Set(nullptr);
  }
  EXPECT_EQ(kept.size(), 2u);
  for (const fs::path& path : earlier) {
    EXPECT_EQ(kept.count(path), 0u);
    EXPECT_EQ(ReadBytes(path), "earlier copy");
  }
  for (const fs::path& path : kept) EXPECT_EQ(ReadBytes(path), bad);
  EXPECT_EQ(UnreadableCopies(dir.Path()).size(), 6u);
}

TEST_F(SaveManagerTest, UnreadableTextThatCannotBeKeptIsShownInTheOneMessage) {
  // The data folder is a file, so nothing can be created in it.
  const fs::path blocked = dir / "not-a-folder";
  WriteBytes(blocked, "");
  Paths::SetDataDirOverride(blocked);
  const std::string bad = R"({"playerName":"Ana","coins":12)";
  MemoryStore store(MemoryStore::Map{{"SaveData", bad}});
  DeviceStore::Set(&store);
  test::TestWorld world;
  testing::internal::CaptureStderr();
  SaveManager& saves = OpenMenu(world);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(saves.saveData, Starting());
  EXPECT_TRUE(saves.UnreadableCopy().empty());
  EXPECT_EQ(Count(log, "\n"), 1u) << log;
  EXPECT_NE(log.find(bad), std::string::npos) << log;
  EXPECT_EQ(store.Snapshot(), (MemoryStore::Map{{"SaveData", bad}}));
}

TEST_F(SaveManagerTest, ClearDeletesEveryKeyAndTheNextSaveWritesTheWholeRecordBack) {
  SaveData stored = Starting();
  stored.coins = 4321;
  stored.crowns = 3;
  MemoryStore store(MemoryStore::Map{{"SaveData", ToJson(stored)}, {"volume", "0.5"}});
  DeviceStore::Set(&store);
  test::TestWorld world;
  SaveManager& saves = OpenMenu(world);

  saves.Clear();
  EXPECT_TRUE(store.Snapshot().empty());
  EXPECT_EQ(saves.saveData, stored);

  saves.Save();
  EXPECT_EQ(store.Snapshot(), (MemoryStore::Map{{"SaveData", ToJson(stored)}}));
}

TEST_F(SaveManagerTest, ASecondCopyGivesWayAndTheFirstRecordStaysInUse) {
  MemoryStore store;
  DeviceStore::Set(&store);
  test::TestWorld world;
  world.scenes.Register("Round", [](Scene& s) { s.CreateObject("Root"); });
  SaveManager& first = OpenMenu(world);
  first.saveData.coins = 300;  // a reward not yet saved
  // Something else in the store now: a second read would show.
  SaveData elsewhere;
  elsewhere.playerName = "Stored later";
  store.SetString("SaveData", ToJson(elsewhere));
  store.Save();

  world.scenes.LoadSceneAsync("Round");
  world.Step();
  world.scenes.LoadSceneAsync("Menu");
  world.Step(2);
  EXPECT_EQ(SaveManager::Instance.Get(), &first);
  EXPECT_EQ(first.saveData.coins, 300);
  EXPECT_EQ(first.saveData.playerName, "Player");
  EXPECT_EQ(world.Active().FindAll<SaveManager>().size(), 0u);
  EXPECT_EQ(world.scenes.PersistentScene().FindAll<SaveManager>().size(), 1u);
}

// Reads the record in its own creation hook, as the menu's other objects may.
class EarlyReader : public Behaviour {
 public:
  void OnCreate() override { seen = SaveManager::Instance ? SaveManager::Instance->saveData.coins : -1; }
  int seen = -2;
};

TEST_F(SaveManagerTest, TheStoredRecordIsInPlaceBeforeOtherCreationHooksOfTheScene) {
  SaveData stored = Starting();
  stored.coins = 77;
  MemoryStore store(MemoryStore::Map{{"SaveData", ToJson(stored)}});
  DeviceStore::Set(&store);
  test::TestWorld world;
  EarlyReader* reader = nullptr;
  world.Load("Menu", [&](Scene& s) {
    reader = &s.CreateObject("Reader").AddComponent<EarlyReader>();
    BuildMenu(s, Starting());
  });
  EXPECT_EQ(reader->seen, 77);
}

}  // namespace
}  // namespace romp
