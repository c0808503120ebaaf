/*
 * Takes one in-memory store through staged edits, saves and a clear, checking after each step that
 * the snapshot moves only on a save.
 */
#include "engine/storage/MemoryStore.h"

#include <gtest/gtest.h>

namespace romp {
namespace {

TEST(MemoryStore, SnapshotShowsOnlyWhatASaveCommitted) {
  MemoryStore store(MemoryStore::Map{{"old", "1"}});
  store.SetString("new", "2");
  store.DeleteKey("old");
  EXPECT_TRUE(store.HasPending());
  EXPECT_EQ(store.SavedCount(), 0u);
  EXPECT_EQ(store.Snapshot(), (MemoryStore::Map{{"old", "1"}}));

  store.Save();
  EXPECT_FALSE(store.HasPending());
  EXPECT_EQ(store.SavedCount(), 1u);
  EXPECT_EQ(store.Snapshot(), (MemoryStore::Map{{"new", "2"}}));

  store.DeleteAll();
  EXPECT_EQ(store.Snapshot(), (MemoryStore::Map{{"new", "2"}}));
  store.Save();
  // Nothing is pending by now, yet this save is counted too, bringing the total to 3.
  store.Save();
  EXPECT_EQ(store.SavedCount(), 3u);
  EXPECT_TRUE(store.Snapshot().empty());
}

}  // namespace
}  // namespace romp
