/*
 * Picks the store on each Get call, so a reference taken before Set still names the old store.
 */
#include "engine/storage/DeviceStore.h"

#include "engine/storage/MemoryStore.h"

namespace romp {
namespace {
KeyValueStore* gStore = nullptr;
MemoryStore& StandIn() {
  static MemoryStore store;
  return store;
}
}  // namespace

KeyValueStore& DeviceStore::Get() {
  return gStore ? *gStore : StandIn();
}
void DeviceStore::Set(KeyValueStore* store) {
  gStore = store;
}

}  // namespace romp
