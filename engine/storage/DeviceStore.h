#pragma once
// The device's key-value store that the game reads and writes. The program installs the SQLite store
// at start; until then (and in tests that install nothing) an in-memory store stands in.
#include "engine/storage/KeyValueStore.h"

namespace romp {

class DeviceStore {
 public:
  static KeyValueStore& Get();
  // Not owned; pass nullptr to go back to the in-memory stand-in.
  static void Set(KeyValueStore* store);
};

}  // namespace romp
