// One behavioural table run against every store, so the test double and the real store cannot drift.
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/TempDir.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/SqliteStore.h"

namespace romp {
namespace {

using testing_support::TempDir;

enum class Backend { Memory, Sqlite };

// Opens a store and reopens it the way a later run of the game would see it.
class Harness {
 public:
  explicit Harness(Backend backend) : backend_(backend) {}

  std::unique_ptr<KeyValueStore> Open() {
    // The same path is used on each call, so a reopened store finds what the earlier one saved in
    // the file.
    if (backend_ == Backend::Sqlite) return std::make_unique<SqliteStore>(dir_ / "store.sqlite3");
    return std::make_unique<MemoryStore>(committed_);
  }

  void Reopen(std::unique_ptr<KeyValueStore>& store) {
    // A memory store loses its contents when destroyed, so the harness must take the snapshot
    // before the reset below. It has to hold saved values only, or the cases that expect unsaved
    // changes to be dropped would fail.
    if (backend_ == Backend::Memory) committed_ = static_cast<MemoryStore&>(*store).Snapshot();
    // The old store is destroyed before the new one opens. Assigning straight from Open() would
    // have two stores on the same file for a moment.
    store.reset();
    store = Open();
  }

 private:
  Backend backend_;
  TempDir dir_;
  // Stays empty for the Sqlite backend, whose saved state lives in the file under dir_.
  MemoryStore::Map committed_;
};

// One step of a scripted case. The helpers below build these so that a case reads as a list of
// calls, and Behaves runs them in order on a single store.
struct Op {
  enum class Kind { Set, Delete, DeleteAll, Save, Reopen, Expect } kind;
  std::string key;
  std::optional<std::string> value;  // for Expect: nullopt means the key must be absent
};

Op Set(std::string key, std::string value) {
  return {Op::Kind::Set, std::move(key), std::move(value)};
}
Op Delete(std::string key) {
  return {Op::Kind::Delete, std::move(key), std::nullopt};
}
Op DeleteAll() {
  return {Op::Kind::DeleteAll, "", std::nullopt};
}
Op Save() {
  return {Op::Kind::Save, "", std::nullopt};
}
Op Reopen() {
  return {Op::Kind::Reopen, "", std::nullopt};
}
Op Expect(std::string key, std::optional<std::string> value) {
  return {Op::Kind::Expect, std::move(key), std::move(value)};
}

struct StoreCase {
  const char* name;
  std::vector<Op> ops;
};

// Quotes, a semicolon and a comment mark would break out of a statement built by joining strings,
// so this key has to be handled purely as data.
const std::string kAwkwardKey = "'; DROP TABLE kv; --";
const std::string kAwkwardValue = "\"quoted\" 'single'; semi;colon -- ñandú 日本語 🎉\n\ttab \\ back";
// The length is given because the text contains a NUL: 6 + 1 + 5 = 12 bytes. Built from the
// literal alone, the string would end after "before".
const std::string kWithNul = std::string("before\0after", 12);
const std::string kLong(200000, 'x');

// These entries copy the strings above while being initialised, so those constants must stay
// earlier in the file.
const StoreCase kCases[] = {
    {"MissingKeyGivesFallback", {Expect("nothing", std::nullopt)}},
    {"PendingValueIsReadBack", {Set("a", "1"), Expect("a", "1")}},
    {"SavedValueSurvivesReopen", {Set("a", "1"), Save(), Reopen(), Expect("a", "1")}},
    {"UnsavedValueIsDroppedOnReopen",
     {Set("a", "1"), Save(), Set("a", "2"), Set("b", "x"), Expect("a", "2"), Reopen(), Expect("a", "1"),
      Expect("b", std::nullopt)}},
    {"LastWriteWins",
     {Set("a", "1"), Set("a", "2"), Save(), Set("a", "3"), Save(), Reopen(), Expect("a", "3")}},
    {"EmptyValueIsStillAValue", {Set("a", ""), Save(), Reopen(), Expect("a", "")}},
    {"DeleteKeyIsDurable",
     {Set("a", "1"), Set("b", "2"), Save(), Delete("a"), Expect("a", std::nullopt), Save(), Reopen(),
      Expect("a", std::nullopt), Expect("b", "2")}},
    {"UnsavedDeleteIsDropped", {Set("a", "1"), Save(), Delete("a"), Reopen(), Expect("a", "1")}},
    {"DeleteOfMissingKeyIsHarmless", {Delete("ghost"), Save(), Reopen(), Expect("ghost", std::nullopt)}},
    {"SetAfterDeleteRestores",
     {Set("a", "1"), Save(), Delete("a"), Set("a", "2"), Save(), Reopen(), Expect("a", "2")}},
    {"DeleteAllEmptiesDurably",
     {Set("a", "1"), Set("b", "2"), Save(), Set("c", "3"), DeleteAll(), Expect("a", std::nullopt),
      Expect("c", std::nullopt), Save(), Reopen(), Expect("a", std::nullopt), Expect("b", std::nullopt),
      Expect("c", std::nullopt)}},
    {"UnsavedDeleteAllIsDropped", {Set("a", "1"), Save(), DeleteAll(), Reopen(), Expect("a", "1")}},
    {"SetAfterDeleteAllIsKept",
     {Set("a", "1"), Set("b", "2"), Save(), DeleteAll(), Set("b", "new"), Expect("b", "new"), Save(),
      Reopen(), Expect("a", std::nullopt), Expect("b", "new")}},
    {"AwkwardTextRoundTripsExactly",
     {Set(kAwkwardKey, kAwkwardValue), Set(kAwkwardValue, kAwkwardKey), Set("plain", "kept"),
      Set("nul", kWithNul), Set("long", kLong), Save(), Reopen(), Expect(kAwkwardKey, kAwkwardValue),
      Expect(kAwkwardValue, kAwkwardKey), Expect("plain", "kept"), Expect("nul", kWithNul),
      Expect("long", kLong)}},
    {"KeysAreCaseSensitive",
     {Set("Key", "upper"), Set("key", "lower"), Save(), Reopen(), Expect("Key", "upper"),
      Expect("key", "lower"), Expect("KEY", std::nullopt)}},
};

// The test library finds these printers by argument type and uses them to describe parameters, so
// a failure shows the case name instead of raw bytes.
void PrintTo(const StoreCase& c, std::ostream* os) {
  *os << c.name;
}
void PrintTo(Backend b, std::ostream* os) {
  *os << (b == Backend::Memory ? "Memory" : "Sqlite");
}

class KeyValueStoreTest : public testing::TestWithParam<std::tuple<Backend, StoreCase>> {};

TEST_P(KeyValueStoreTest, Behaves) {
  const auto& [backend, storeCase] = GetParam();
  Harness harness(backend);
  // Declared after the harness, so it is destroyed first and the store closes before the harness
  // lets go of its directory.
  std::unique_ptr<KeyValueStore> store = harness.Open();
  // No case stores this text, so getting it back can only mean that the key was absent.
  const std::string fallback = "<fallback>";
  int step = 0;
  for (const Op& op : storeCase.ops) {
    // Steps count from zero, matching the position in the case's list, so a failure among several
    // Expect steps can be told apart.
    SCOPED_TRACE("step " + std::to_string(step++));
    switch (op.kind) {
      case Op::Kind::Set:
        // The value must be present here, which the Set helper guarantees; a Set step written by
        // hand without one would dereference an empty optional.
        store->SetString(op.key, *op.value);
        break;
      case Op::Kind::Delete:
        store->DeleteKey(op.key);
        break;
      case Op::Kind::DeleteAll:
        store->DeleteAll();
        break;
      case Op::Kind::Save:
        store->Save();
        break;
      case Op::Kind::Reopen:
        harness.Reopen(store);
        break;
      case Op::Kind::Expect:
        // Both calls are checked because they must agree. For an empty stored value, HasKey has to
        // be true and GetString must return "" and not the fallback.
        EXPECT_EQ(store->HasKey(op.key), op.value.has_value());
        EXPECT_EQ(store->GetString(op.key, fallback), op.value.value_or(fallback));
        break;
    }
  }
}

// Each case runs once per backend, so a new entry in the table covers both stores with no further
// code.
INSTANTIATE_TEST_SUITE_P(Stores, KeyValueStoreTest,
                         testing::Combine(testing::Values(Backend::Memory, Backend::Sqlite),
                                          testing::ValuesIn(kCases)),
                         [](const testing::TestParamInfo<KeyValueStoreTest::ParamType>& info) {
                           // Builds names such as Memory_LastWriteWins. Test names must be unique
                           // and limited to letters, digits and underscores, so the case names in
                           // the table have to follow that as well.
                           return std::string(std::get<0>(info.param) == Backend::Memory ? "Memory_"
                                                                                         : "Sqlite_") +
                                  std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace romp
