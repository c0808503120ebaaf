/*
 * Checks how the player's record is loaded, repaired, kept aside, saved and cleared, and how the
 * player is told when saves do not last. A typical test puts a store behind DeviceStore, loads a
 * menu scene whose SaveManager carries a starting record, and then compares the record in memory,
 * the store's contents, the files in the data folder and the lines on stderr. DeviceStore and the
 * data folder override are shared by the whole process, so both must be set before the scene
 * loads, and the store must be detached before it is destroyed.
 */
#include "game/session/SaveManager.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/TempDir.h"
#include "engine/core/TimeStamp.h"
#include "engine/platform/Paths.h"
#include "engine/storage/DeviceStore.h"
#include "engine/storage/Json.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/SqliteStore.h"
#include "engine/ui/Canvas.h"
#include "game/rules/Economy.h"
#include "game/session/LanguageManager.h"
#include "game/session/SaveDataRepair.h"
#include "support/FileText.h"
#include "support/OtherUser.h"
#include "support/TestWorld.h"

namespace romp {

// Failures show the record as its stored text.
void PrintTo(const SaveData& record, std::ostream* out) {
  *out << ToJson(record);
}

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;
using test::Count;
using test::ReadBytes;
using test::WriteBytes;

// Name and skins differ from those of a default SaveData, so the tests can tell a fallback to the
// starting record from a fallback to an empty one.
SaveData Starting() {
  SaveData r;
  r.playerName = "Player";
  r.unlockedSkins = {"common_sunny", "common_minty"};
  r.currentSkin = "common_sunny";
  return r;
}

std::vector<fs::path> UnreadableCopies(const fs::path& dir) {
  // The whole name must match: a date, a time and, when that name was taken, a number, as in
  // SaveData.unreadable-20200101-000000-1.json. Copies of repaired records and other files are not
  // counted.
  static const std::regex kName(R"(SaveData\.unreadable-\d{8}-\d{6}(-\d+)?\.json)");
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (std::regex_match(entry.path().filename().string(), kName)) found.push_back(entry.path());
  }
  return found;
}

// A menu scene with the save manager, holding the given starting record.
void BuildMenu(Scene& scene, const SaveData& starting) {
  // Set while the scene is being built, before the creation hooks run, so this is what the manager
  // falls back on when the store has no usable record.
  scene.CreateObject("SaveManager").AddComponent<SaveManager>().saveData = starting;
}

// Gives each test an empty data folder of its own, so that kept copies can be counted and nothing
// touches the real saves.
class SaveManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { Paths::SetDataDirOverride(dir.Path()); }
  // Also runs when an ASSERT leaves a test early. The test's local store is gone by then, and
  // DeviceStore must not go on pointing at it.
  void TearDown() override {
    DeviceStore::Set(nullptr);
    Paths::SetDataDirOverride({});
  }

  SaveManager& OpenMenu(test::TestWorld& world, const SaveData& starting = Starting()) {
    // The starting record is captured by value because the scene can be built again later, when
    // the test loads "Menu" a second time. A reference to the default argument would be dangling
    // by then.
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
  // A staged write would count as a fault too: it would reach the disk with the next save of
  // anything else.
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
  // Quotes and letters outside ASCII make the name depend on correct escaping and encoding in both
  // directions.
  rich.playerName = "Ñandú \"7\"";
  rich.coins = 1250;
  rich.gems = 3;
  rich.trophies = 40;
  rich.crowns = 2;
  rich.unlockedSkins.push_back("legendary_comet");
  rich.currentSkin = "legendary_comet";
  SaveData bare;  // nothing but the one skin the rules ask for
  bare.unlockedSkins = {"only"};
  bare.currentSkin = "only";
  // Used as the starting record on the second launch. It matches neither stored record, so a load
  // that quietly fell back on it would show.
  SaveData other;
  other.playerName = "Someone else";
  other.coins = 999;
  other.unlockedSkins = {"x"};

  int run = 0;
  for (const SaveData& record : {rich, bare}) {
    // A separate database for each record keeps the first one's contents out of the second run.
    const fs::path file = dir / ("store" + std::to_string(run++) + ".sqlite3");
    {
      SqliteStore store(file);
      DeviceStore::Set(&store);
      test::TestWorld world;
      OpenMenu(world).saveData = record;
      SaveManager::Instance->Save();
      // Detached while the store still exists. World and store are then destroyed at the end of
      // the block, so the text read below must come from the file.
      DeviceStore::Set(nullptr);
    }
    SqliteStore reopened(file);
    DeviceStore::Set(&reopened);
    const std::string text = reopened.GetString("SaveData");
    // Compact, every key, in declaration order.
    const OrderedJson json = OrderedJson::parse(text);
    // OrderedJson keeps the keys in the order they were read, and dump without an indent adds no
    // spaces. Getting the same text back therefore proves that the stored form is compact.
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
  SaveData ana;
  ana.playerName = "Ana";
  ana.coins = 3;
  ana.unlockedSkins = {"a"};
  ana.currentSkin = "a";
  // The name is left at its default, not "Player", since the stored text gives none.
  SaveData onlyCoins;
  onlyCoins.coins = 7;
  onlyCoins.unlockedSkins = {"b"};
  onlyCoins.currentSkin = "b";
  // The stored text for this one has its keys in another order and an unknown key, "hat". Neither
  // counts as damage, and the unknown key is simply dropped.
  SaveData bo;
  bo.playerName = "Bo";
  bo.unlockedSkins = {"b"};
  bo.currentSkin = "b";
  const Case cases[] = {
      {R"({"playerName":"Ana","coins":3,"gems":0,"trophies":0,"crowns":0,"unlockedSkins":["a"],"currentSkin":"a"})",
       ana},
      // Missing keys keep the values of a new record, not those of the starting record.
      {R"({"coins":7,"unlockedSkins":["b"],"currentSkin":"b"})", onlyCoins},
      {R"({"currentSkin":"b","hat":"red","unlockedSkins":["b"],"playerName":"Bo"})", bo},
  };
  for (const Case& c : cases) {
    MemoryStore store(MemoryStore::Map{{"SaveData", c.text}});
    DeviceStore::Set(&store);
    test::TestWorld world;
    testing::internal::CaptureStderr();
    SaveManager& saves = OpenMenu(world);
    // Loading a good record must be silent. Any output here would mean that it was taken for
    // broken.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.text;
    EXPECT_EQ(saves.saveData, c.expected) << c.text;
    EXPECT_TRUE(saves.UnreadableCopy().empty());
    EXPECT_TRUE(saves.RepairedCopy().empty());
    EXPECT_EQ(store.SavedCount(), 0u);
    DeviceStore::Set(nullptr);
  }
  // Checked once after all cases, as they share the folder: none of them may have left a copy.
  EXPECT_TRUE(fs::is_empty(dir.Path()));
}

TEST_F(SaveManagerTest, ARecordThatBreaksTheRulesIsRepairedMinimallyAndItsOriginalKept) {
  struct Case {
    const char* name;
    const char* text;
    SaveData expected;
  };
  // Gems, trophies and crowns stay as in a new record, so the expected records name only what the
  // cases vary.
  auto record = [](const char* name, int coins, std::vector<std::string> skins, const char* current) {
    SaveData r;
    r.playerName = name;
    r.coins = coins;
    r.unlockedSkins = std::move(skins);
    r.currentSkin = current;
    return r;
  };
  // Each negative counter becomes 0 by itself, down to the lowest int32_t, while the valid 4
  // trophies beside them are kept.
  SaveData negative = record("Neg", 0, {"b"}, "b");
  negative.trophies = 4;
  const Case cases[] = {
      {"no skin owned", R"({"playerName":"Ana","coins":3,"unlockedSkins":[],"currentSkin":""})",
       record("Ana", 3, {"common_sunny", "common_minty"}, "common_sunny")},
      {"no skin list", R"({"playerName":"Ana","coins":3})",
       record("Ana", 3, {"common_sunny", "common_minty"}, "common_sunny")},
      // A worn skin that the restored starting skins lack gives way to the first of them.
      {"no skin owned, one worn",
       R"({"playerName":"Ana","unlockedSkins":[],"currentSkin":"legendary_comet"})",
       record("Ana", 0, {"common_sunny", "common_minty"}, "common_sunny")},
      {"worn skin not owned", R"({"playerName":"Bo","coins":9,"unlockedSkins":["b","c"],"currentSkin":"z"})",
       record("Bo", 9, {"b", "c"}, "b")},
      {"no worn skin", R"({"playerName":"Bo","unlockedSkins":["c","b"]})", record("Bo", 0, {"c", "b"}, "c")},
      {"negative counters",
       R"({"playerName":"Neg","coins":-5,"gems":-1,"trophies":4,"crowns":-2147483648,"unlockedSkins":["b"],"currentSkin":"b"})",
       negative},
      {"a skin owned twice", R"({"playerName":"Cy","unlockedSkins":["b","c","b","c"],"currentSkin":"c"})",
       record("Cy", 0, {"b", "c"}, "c")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case gets its own folder, because the file count below expects exactly one copy.
    const TempDir caseDir;
    Paths::SetDataDirOverride(caseDir.Path());
    fs::path firstCopy;
    // Both launches begin with the same broken text in a fresh store, like a player who quits
    // before anything is saved.
    for (int launch = 0; launch < 2; ++launch) {
      MemoryStore store(MemoryStore::Map{{"SaveData", c.text}});
      DeviceStore::Set(&store);
      test::TestWorld world;
      testing::internal::CaptureStderr();
      SaveManager& saves = OpenMenu(world);
      const std::string log = testing::internal::GetCapturedStderr();
      EXPECT_EQ(saves.saveData, c.expected);
      ASSERT_FALSE(saves.RepairedCopy().empty());
      EXPECT_EQ(ReadBytes(saves.RepairedCopy()), c.text);
      // The repair is told in a single line, however many fields it touched; the case with
      // negative counters changes three.
      EXPECT_EQ(Count(log, "\n"), 1u) << log;
      EXPECT_NE(log.find(saves.RepairedCopy().string()), std::string::npos) << log;
      // A second launch over the same stored text finds its copy and writes no other.
      if (launch == 0) firstCopy = saves.RepairedCopy();
      EXPECT_EQ(saves.RepairedCopy(), firstCopy);
      // Counts everything in the folder, so a second copy under any name would be caught, as would
      // a leftover temporary file.
      EXPECT_EQ(std::distance(fs::directory_iterator(caseDir.Path()), fs::directory_iterator()), 1);
      // Nothing is written until the next save, which writes the repaired record.
      EXPECT_EQ(store.Snapshot(), (MemoryStore::Map{{"SaveData", c.text}}));
      saves.Save();
      EXPECT_EQ(store.Snapshot(), (MemoryStore::Map{{"SaveData", ToJson(c.expected)}}));
      DeviceStore::Set(nullptr);
    }
  }
}

// Repeats of owned skins were once named one by one: 100,000 of them made a warning line megabytes long.
TEST_F(SaveManagerTest, ManySkinsOwnedMoreThanOnceAreRepairedInOneShortPhrase) {
  // Each repeat adds one more "b" to a list that already holds it. The count is of surplus
  // entries, not of different skins: with three repeats the phrase names "b" three times, and with
  // 100000 it names three and counts the other 99997.
  const struct {
    int repeats;
    const char* phrase;
  } cases[] = {{1, "skin \"b\" was owned twice"},
               {3, "3 skins were owned more than once (\"b\", \"b\", \"b\")"},
               {100000, "100000 skins were owned more than once (\"b\", \"b\", \"b\" and 99997 more)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.repeats);
    const TempDir caseDir;
    Paths::SetDataDirOverride(caseDir.Path());
    std::string skins = R"("a","b")";
    for (int i = 0; i < c.repeats; ++i) skins += R"(,"b")";
    MemoryStore store(MemoryStore::Map{
        {"SaveData", R"({"playerName":"Cy","unlockedSkins":[)" + skins + R"(],"currentSkin":"b"})"}});
    DeviceStore::Set(&store);
    test::TestWorld world;
    testing::internal::CaptureStderr();
    SaveManager& saves = OpenMenu(world);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(saves.saveData.unlockedSkins, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Count(log, "\n"), 1u);
    // Prints only the start of the log on failure, since the very fault tested for could make it
    // megabytes long.
    EXPECT_NE(log.find(c.phrase), std::string::npos) << log.substr(0, 400);
    // Leaves room for the rest of the warning, the path of the copy included, but not for a list
    // that grows with the repeats.
    EXPECT_LT(log.size(), 600u);
    DeviceStore::Set(nullptr);
  }
}

// The names of the record's counters, from the record itself, so a counter added later is covered too.
struct CounterNames {
  // Filled by the record's Fields, which calls the visitor with each key and its field.
  std::vector<std::string> names;
  template <class F>
  void operator()(std::string_view key, F&) {
    // Counters are recognised by their type alone. F is int32_t only for a field that is not
    // const; for a const one it would be const int32_t and no name would be collected.
    if constexpr (std::is_same_v<F, int32_t>) names.emplace_back(key);
  }
};

// Sets the counter of that name.
struct CounterSetter {
  std::string name;
  int32_t value;
  template <class F>
  void operator()(std::string_view key, F& field) {
    // Decided at compile time, because the assignment below would not compile for the list of
    // skins.
    if constexpr (std::is_same_v<F, int32_t>) {
      if (key == name) field = value;
    }
  }
};

// A count far out of range once made the whole record unreadable and started a new player's.
TEST_F(SaveManagerTest, ACountItsFieldCannotHoldIsClampedAndTheRestOfTheRecordKept) {
  // The four counters all differ and none is zero, so a clamp that hit the wrong field or reset a
  // neighbour would show.
  SaveData base;
  base.playerName = "Ana";
  base.coins = 70;
  base.gems = 8;
  base.trophies = 31;
  base.crowns = 2;
  base.unlockedSkins = {"common_minty", "legendary_comet"};
  base.currentSkin = "legendary_comet";
  CounterNames counters;
  base.Fields(counters);
  // Guards against a visitor that finds nothing, which would let the loops below pass without
  // testing anything. A counter added to the record must raise this number.
  ASSERT_EQ(counters.names.size(), 4u);
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  // Covers the first whole numbers outside int32_t on both sides, numbers too large for 64 bits,
  // and fractions. A fraction loses its decimals, so 12.75 becomes 12, and whatever is below zero
  // ends at 0, so -3.5 does too.
  const struct {
    const char* value;
    int32_t becomes;
  } values[] = {
      {"2147483648", kMax},           {"18446744073709551616", kMax}, {"1e30", kMax}, {"-1e30", 0},
      {"-2147483649", 0},             {"12.75", 12},                  {"-3.5", 0},
  };
  for (const std::string& counter : counters.names) {
    for (const auto& v : values) {
      SCOPED_TRACE(counter + " " + v.value);
      const TempDir caseDir;
      Paths::SetDataDirOverride(caseDir.Path());
      std::string text = ToJson(base);
      const std::string field = "\"" + counter + "\":";
      // Replaces what stands between the key and the next comma, so "gems":8, becomes "gems":1e30,
      // in one case. This relies on every counter being followed by another field in the stored
      // text.
      const size_t at = text.find(field) + field.size();
      text.replace(at, text.find(',', at) - at, v.value);
      MemoryStore store(MemoryStore::Map{{"SaveData", text}});
      DeviceStore::Set(&store);
      test::TestWorld world;
      testing::internal::CaptureStderr();
      SaveManager& saves = OpenMenu(world);
      const std::string log = testing::internal::GetCapturedStderr();
      // The expected record is the base with just the one counter changed, so the comparison also
      // proves that name, skins and the other counters were kept.
      SaveData expected = base;
      CounterSetter set{counter, v.becomes};
      expected.Fields(set);
      EXPECT_EQ(saves.saveData, expected);
      // Such a record counts as repaired, not as unreadable, and its original text is kept under
      // the repaired copy instead.
      EXPECT_TRUE(saves.UnreadableCopy().empty());
      ASSERT_FALSE(saves.RepairedCopy().empty());
      EXPECT_EQ(ReadBytes(saves.RepairedCopy()), text);
      EXPECT_EQ(Count(log, "\n"), 1u) << log;
      // The space after the name makes sure that the message names this counter as a word of its
      // own.
      EXPECT_NE(log.find(counter + " "), std::string::npos) << log;
      EXPECT_NE(log.find("became " + std::to_string(v.becomes)), std::string::npos) << log;
      saves.Save();
      EXPECT_EQ(store.Snapshot(), (MemoryStore::Map{{"SaveData", ToJson(expected)}}));
      DeviceStore::Set(nullptr);
    }
  }
}

TEST_F(SaveManagerTest, UnreadableStoredTextIsKeptAsideAndTheStartingRecordUsed) {
  const char* cases[] = {
      R"({"playerName":"Ana","coins":12)",     // cut short
      "",                                      // empty value
      "null",                                  // not an object
      R"(["Ana",12])",                         // not an object
      R"({"playerName":"Ana","coins":"12"})",  // a field of the wrong type
      R"({"unlockedSkins":["a",7]})",          // an element of the wrong type
      "{\"playerName\":\"\xff\xfe\"}garbage",  // bytes after the object
  };
  for (const char* bad : cases) {
    const TempDir caseDir;
    Paths::SetDataDirOverride(caseDir.Path());
    // The second key shows that neither the failed load nor the later save touches anything else
    // in the store.
    MemoryStore store(MemoryStore::Map{{"SaveData", bad}, {"unrelated", "kept"}});
    DeviceStore::Set(&store);
    test::TestWorld world;
    testing::internal::CaptureStderr();
    SaveManager& saves = OpenMenu(world);
    // Further frames run inside the capture, so a warning repeated on every frame would break the
    // count of one line.
    world.Step(3);
    const std::string log = testing::internal::GetCapturedStderr();

    EXPECT_EQ(saves.saveData, Starting()) << bad;
    EXPECT_EQ(SaveManager::Instance.Get(), &saves);
    const std::vector<fs::path> copies = UnreadableCopies(caseDir.Path());
    // Stops the test before the first element is used.
    ASSERT_EQ(copies.size(), 1u) << bad;
    EXPECT_EQ(saves.UnreadableCopy(), copies[0]);
    // Compared byte for byte: one of the texts holds bytes that are not valid UTF-8, and they must
    // arrive in the copy unchanged.
    EXPECT_EQ(ReadBytes(copies[0]), bad);
    EXPECT_EQ(Count(log, "\n"), 1u) << log;
    EXPECT_NE(log.find(copies[0].string()), std::string::npos) << log;
    // The store itself is untouched: no new key, nothing written.
    EXPECT_EQ(store.Snapshot(), (MemoryStore::Map{{"SaveData", bad}, {"unrelated", "kept"}}));
    EXPECT_FALSE(store.HasPending());

    saves.Save();
    // The save overwrites the bad text in the store, so from here on the copy is the only place
    // that still holds it.
    EXPECT_EQ(store.Snapshot(), (MemoryStore::Map{{"SaveData", ToJson(Starting())}, {"unrelated", "kept"}}));
    EXPECT_EQ(ReadBytes(copies[0]), bad);
    DeviceStore::Set(nullptr);
  }
}

TEST_F(SaveManagerTest, KeptCopiesNeverOverwriteEarlierFiles) {
  // Files already holding the names the next loads would pick, this second and the next.
  const std::time_t now = std::time(nullptr);
  std::set<fs::path> earlier;
  // Two seconds with two names each make four files in the way. Whether the load falls in this
  // second or the next, both its plain name and the one ending in -1 are taken.
  for (std::time_t t : {now, now + 1}) {
    for (const char* suffix : {"", "-1"}) {
      const fs::path path = dir / ("SaveData.unreadable-" + LocalTimeStamp(t) + suffix + ".json");
      WriteBytes(path, "earlier copy");
      earlier.insert(path);
    }
  }

  std::set<fs::path> kept;
  // The texts must differ, because a text that already has a copy is not written again.
  const std::string bad[] = {R"({"playerName":)", R"({"coins":)"};
  for (const std::string& text : bad) {
    MemoryStore store(MemoryStore::Map{{"SaveData", text}});
    DeviceStore::Set(&store);
    test::TestWorld world;
    testing::internal::CaptureStderr();
    const fs::path copy = OpenMenu(world).UnreadableCopy();
    // The text is not needed, but the call ends the capture; the next round could not start one
    // otherwise.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReadBytes(copy), text);
    kept.insert(copy);
    DeviceStore::Set(nullptr);
  }
  EXPECT_EQ(kept.size(), 2u);
  for (const fs::path& path : earlier) {
    EXPECT_EQ(kept.count(path), 0u);
    EXPECT_EQ(ReadBytes(path), "earlier copy");
  }
  // Four planted files and two new copies. The count also shows that the new names still follow
  // the usual pattern.
  EXPECT_EQ(UnreadableCopies(dir.Path()).size(), 6u);
}

TEST_F(SaveManagerTest, TheSameUnreadableTextIsKeptOnceOverManyLaunches) {
  const std::string bad = R"({"playerName":"Ana","coins":12)";
  // Differs from the bad text only in its last digit, so comparing sizes alone would take its copy
  // for the right one.
  const std::string other = R"({"playerName":"Ana","coins":13)";
  // A kept copy of a different text of the same length does not count.
  WriteBytes(dir / "SaveData.unreadable-20200101-000000.json", other);
  fs::path first;
  for (int launch = 0; launch < 4; ++launch) {
    // The store is seeded with the bad text anew on every launch, as if the player had left each
    // time without saving.
    MemoryStore store(MemoryStore::Map{{"SaveData", bad}});
    DeviceStore::Set(&store);
    test::TestWorld world;
    testing::internal::CaptureStderr();
    SaveManager& saves = OpenMenu(world);
    const std::string log = testing::internal::GetCapturedStderr();
    // The first launch writes the copy. The three after it must find that file by its contents and
    // report the same path.
    if (launch == 0) first = saves.UnreadableCopy();
    EXPECT_EQ(saves.UnreadableCopy(), first);
    EXPECT_EQ(Count(log, "\n"), 1u) << log;
    EXPECT_NE(log.find(first.string()), std::string::npos) << log;
    EXPECT_EQ(saves.saveData, Starting());
    DeviceStore::Set(nullptr);
  }
  EXPECT_EQ(ReadBytes(first), bad);
  // The planted copy and the one from the first launch.
  EXPECT_EQ(UnreadableCopies(dir.Path()).size(), 2u);
}

TEST_F(SaveManagerTest, UnreadableTextThatCannotBeKeptIsShownInTheOneMessage) {
  // The data folder is a file, so nothing can be created in it.
  const fs::path blocked = dir / "not-a-folder";
  // An ordinary file in place of the folder blocks the writing for every user, even one whom
  // permission bits would not stop.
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
  // With no copy on disk, the message itself has to carry the text so that the progress can still
  // be recovered from it.
  EXPECT_NE(log.find(bad), std::string::npos) << log;
  EXPECT_NE(log.find("nor kept aside (cannot create the folder " + blocked.string() + ")"), std::string::npos)
      << log;
  EXPECT_EQ(store.Snapshot(), (MemoryStore::Map{{"SaveData", bad}}));
}

TEST_F(SaveManagerTest, ARepairedRecordWhoseOriginalCannotBeKeptSaysWhyAndShowsIt) {
  const fs::path blocked = dir / "not-a-folder";
  WriteBytes(blocked, "");
  Paths::SetDataDirOverride(blocked);
  // Readable, but the worn skin "z" is not owned, so it takes the repair path and not the
  // unreadable one.
  const std::string broken = R"({"playerName":"Bo","coins":9,"unlockedSkins":["b"],"currentSkin":"z"})";
  MemoryStore store(MemoryStore::Map{{"SaveData", broken}});
  DeviceStore::Set(&store);
  test::TestWorld world;
  testing::internal::CaptureStderr();
  SaveManager& saves = OpenMenu(world);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(saves.saveData.coins, 9);
  // The repair goes ahead although its original could not be kept: the first owned skin is worn
  // and the coins stay.
  EXPECT_EQ(saves.saveData.currentSkin, "b");
  EXPECT_TRUE(saves.RepairedCopy().empty());
  EXPECT_EQ(Count(log, "\n"), 1u) << log;
  EXPECT_NE(log.find("the original could not be kept (cannot create the folder " + blocked.string() + ")"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find(broken), std::string::npos) << log;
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
  // Clear empties the store only. The record in memory is left alone, which is why the next save
  // can write it back whole.
  EXPECT_EQ(saves.saveData, stored);

  saves.Save();
  // "volume" does not return, because a save writes nothing but the record's own key.
  EXPECT_EQ(store.Snapshot(), (MemoryStore::Map{{"SaveData", ToJson(stored)}}));
}

TEST_F(SaveManagerTest, ASecondCopyGivesWayAndTheFirstRecordStaysInUse) {
  MemoryStore store;
  DeviceStore::Set(&store);
  test::TestWorld world;
  world.scenes.Register("Round", [](Scene& s) { s.CreateObject("Root"); });
  SaveManager& first = OpenMenu(world);
  // This value exists only in memory, so reading the store again would lose it.
  first.saveData.coins = 300;  // a reward not yet saved
  // Something else in the store now: a second read would show.
  SaveData elsewhere;
  elsewhere.playerName = "Stored later";
  store.SetString("SaveData", ToJson(elsewhere));
  store.Save();

  // Leaving the menu and coming back runs its builder a second time, which creates a second
  // SaveManager while the first is still in use.
  world.scenes.LoadSceneAsync("Round");
  world.Step();
  world.scenes.LoadSceneAsync("Menu");
  world.Step(2);
  EXPECT_EQ(SaveManager::Instance.Get(), &first);
  EXPECT_EQ(first.saveData.coins, 300);
  EXPECT_EQ(first.saveData.playerName, "Player");
  // The second copy is gone from the menu, and the one manager that remains lives in the
  // persistent scene, which outlasts scene changes.
  EXPECT_EQ(world.Active().FindAll<SaveManager>().size(), 0u);
  EXPECT_EQ(world.scenes.PersistentScene().FindAll<SaveManager>().size(), 1u);
}

// Reads the record in its own creation hook, as the menu's other objects may.
class EarlyReader : public Behaviour {
 public:
  // Records -1 when there is no manager yet, and the starting record would give 0, so the number
  // seen tells which step came too late.
  void OnCreate() override { seen = SaveManager::Instance ? SaveManager::Instance->saveData.coins : -1; }
  // Still -2 after loading would mean that the hook did not run at all.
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
    // Created before the SaveManager on purpose: if hooks simply ran in order of creation, this
    // one would come first and miss the stored record.
    reader = &s.CreateObject("Reader").AddComponent<EarlyReader>();
    BuildMenu(s, Starting());
  });
  EXPECT_EQ(reader->seen, 77);
}

// A store whose saves do not last, as the real one reports when it could not be opened or the disk fails.
class UnsavedStore final : public KeyValueStore {
 public:
  bool HasKey(const std::string& key) const override { return inner.HasKey(key); }
  std::string GetString(const std::string& key, const std::string& fallback) const override {
    return inner.GetString(key, fallback);
  }
  void SetString(const std::string& key, const std::string& value) override { inner.SetString(key, value); }
  void DeleteKey(const std::string& key) override { inner.DeleteKey(key); }
  void DeleteAll() override { inner.DeleteAll(); }
  void Save() override { inner.Save(); }
  std::string PersistenceProblem() const override { return problem; }

  MemoryStore inner;
  // Empty means that saves last. A test changes it to switch the problem on and off while the
  // store goes on working.
  std::string problem;
};

// A store whose saves can be made to fail: nothing is committed, the writes stay pending, and it says why.
class FailingStore final : public KeyValueStore {
 public:
  bool HasKey(const std::string& key) const override { return inner.HasKey(key); }
  std::string GetString(const std::string& key, const std::string& fallback) const override {
    return inner.GetString(key, fallback);
  }
  void SetString(const std::string& key, const std::string& value) override { inner.SetString(key, value); }
  void DeleteKey(const std::string& key) override { inner.DeleteKey(key); }
  void DeleteAll() override { inner.DeleteAll(); }
  void Save() override {
    // Counts failed attempts as well, so the tests can see how often a write was asked for.
    ++saves;
    // On failure the inner store is not told to commit, so its snapshot keeps showing the last
    // good state.
    if (!failing) inner.Save();
  }
  std::string PersistenceProblem() const override { return failing ? "the last save failed" : ""; }

  MemoryStore inner;
  bool failing = false;
  int saves = 0;
};

TEST_F(SaveManagerTest, AnEconomyChangeIsOneWriteAndAFailedWriteCommitsNoneOfIt) {
  FailingStore store;
  DeviceStore::Set(&store);
  test::TestWorld world;
  SaveData start = Starting();
  start.coins = 1200;
  SaveManager& saves = OpenMenu(world, start);
  // Commits the starting record first, so there is a stored state for the failed write to leave
  // untouched.
  saves.Save();
  const MemoryStore::Map before = store.inner.Snapshot();
  const int savesBefore = store.saves;

  store.failing = true;
  const Economy::Outcome failed =
      Economy::Apply(saves, Economy::Purchase(Economy::Item::CommonSkin, "common_pearl"));
  EXPECT_EQ(failed.status, Economy::Status::NotWritten);
  EXPECT_EQ(failed.message, "the last save failed");
  // Price and skin go out in a single save. With two, a failure between them could store one
  // without the other.
  EXPECT_EQ(store.saves, savesBefore + 1);
  EXPECT_EQ(store.inner.Snapshot(), before) << "neither the price nor the skin reached the disk";
  // The purchase took 1000 of the 1200 coins and stands in memory, although nothing of it was
  // written.
  EXPECT_EQ(saves.saveData.coins, 200) << "the run goes on with what the player has";

  store.failing = false;
  // Each save writes the whole record, so this one also stores the purchase that failed to be
  // written before: 200 coins and the new skin, next to the 5 gems paid out here.
  EXPECT_EQ(Economy::Apply(saves, Economy::AdPayout(Economy::Currency::Gems)).status, Economy::Status::Done);
  EXPECT_EQ(store.saves, savesBefore + 2);
  const Result<StoredRecord> read = ReadStoredRecord(store.inner.Snapshot().at("SaveData"), Starting());
  ASSERT_TRUE(read.Ok()) << read.Error();
  const SaveData& stored = read->record;
  EXPECT_EQ(stored.coins, 200);
  EXPECT_EQ(stored.gems, 5);
  EXPECT_EQ(stored.unlockedSkins, (std::vector<std::string>{"common_sunny", "common_minty", "common_pearl"}));

  // A price the balance does not cover is not asked to be written at all.
  EXPECT_EQ(Economy::Apply(saves, Economy::Purchase(Economy::Item::CommonSkin, "common_coral")).status,
            Economy::Status::Short);
  EXPECT_EQ(store.saves, savesBefore + 2);
}

bool NoticeDrawn() {
  for (Canvas* canvas : Canvas::ActiveCanvases()) {
    // Looks at the active canvases only, so a notice that exists but is hidden counts as not
    // drawn.
    if (canvas->Owner().name == "SaveNotice") return true;
  }
  return false;
}

TEST_F(SaveManagerTest, WhileSavesDoNotLastANoticeSaysSoAcrossScenes) {
  UnsavedStore store;
  DeviceStore::Set(&store);
  test::TestWorld world;
  world.scenes.Register("Round", [](Scene& s) { s.CreateObject("Root"); });
  SaveManager& saves = OpenMenu(world);
  world.Step(2);
  EXPECT_EQ(saves.NoticeText(), "");
  EXPECT_FALSE(NoticeDrawn());

  // No save is made between this line and the check. The manager has to notice the store's state
  // by itself within one step.
  store.problem = "the last save failed";
  world.Step();
  EXPECT_EQ(saves.NoticeText(), "Progress is not being saved");
  EXPECT_TRUE(NoticeDrawn());
  // The menu goes away with this load, so a notice that belonged to its scene would vanish while
  // the problem lasts.
  world.scenes.LoadSceneAsync("Round");
  world.Step(2);
  EXPECT_EQ(saves.NoticeText(), "Progress is not being saved");
  EXPECT_TRUE(NoticeDrawn());

  store.problem.clear();
  world.Step();
  // The notice follows the store's present state and disappears without a restart or a scene
  // change.
  EXPECT_EQ(saves.NoticeText(), "");
  EXPECT_FALSE(NoticeDrawn());
}

TEST_F(SaveManagerTest, TheNoticeSpeaksThePlayersLanguage) {
  UnsavedStore store;
  store.problem = "the saved progress cannot be opened";
  DeviceStore::Set(&store);
  test::TestWorld world;
  world.Load("Menu", [](Scene& s) {
    BuildMenu(s, Starting());
    LanguageManager& language = s.CreateObject("LanguageManager").AddComponent<LanguageManager>();
    // A table of a single row: key, English, Spanish. The English text differs from the built-in
    // "Progress is not being saved", so the expected words can only come from this row's last
    // column.
    language.fileContent = "notsaving,Not saving,No se guarda\n";
    language.languageOverride = SystemLanguage::Spanish;
  });
  world.Step();
  EXPECT_EQ(SaveManager::Instance->NoticeText(), "No se guarda");
}

TEST_F(SaveManagerTest, AStoreThisUserMayNotOpenKeepsItsRecordAndTheGameSaysItIsNotSaving) {
  const fs::path path = dir / "store.sqlite3";
  SaveData stored = Starting();
  stored.coins = 4321;
  {
    SqliteStore store(path);
    store.SetString("SaveData", ToJson(stored));
    store.Save();
  }
  // Taken after the store has closed, so these are the file's final bytes to compare with at the
  // end.
  const std::string before = ReadBytes(path);
  test::Forbid(path);
  test::OpenToAll(dir.Path());
  const test::ChildOutcome child = test::RunAsForbiddenUser([&] {
    SqliteStore store(path);
    DeviceStore::Set(&store);
    test::TestWorld world;
    SaveManager& saves = OpenMenu(world);
    // Tries to overwrite the record with a different one. The 4321 coins must still be in the file
    // afterwards.
    saves.saveData.coins = 1;
    saves.Save();
    world.Step(2);
    // The exit code carries the result to the parent: 1 when there is no notice text, 2 when there
    // is a text but nothing is drawn, 0 when both are there.
    const int result = saves.NoticeText().empty() ? 1 : NoticeDrawn() ? 0 : 2;
    DeviceStore::Set(nullptr);
    return result;
  });
  ::chmod(path.c_str(), 0644);
  ::chmod(dir.Path().c_str(), 0755);
  EXPECT_EQ(child.exitCode, 0) << child.stderrText;
  // Opening, saving and two more steps together may complain only once, and the line must name the
  // file.
  EXPECT_EQ(Count(child.stderrText, "\n"), 1u) << child.stderrText;
  EXPECT_NE(child.stderrText.find(path.string()), std::string::npos) << child.stderrText;
  EXPECT_EQ(ReadBytes(path), before);
  // The database is still the only file, so it was neither moved aside nor joined by a new one.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
  // Opened again with access restored, to show that the record is not just present but still
  // readable as a whole.
  SqliteStore reopened(path);
  SaveData back;
  ASSERT_TRUE(FromJson(reopened.GetString("SaveData"), back));
  EXPECT_EQ(back, stored);
}

}  // namespace
}  // namespace romp
