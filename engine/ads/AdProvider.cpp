/*
 * Picks the provider afresh on each Get, so Set affects later calls only.
 */
#include "engine/ads/AdProvider.h"

#include "engine/ads/LocalAdProvider.h"

namespace romp {
namespace {
AdProvider* gProvider = nullptr;
LocalAdProvider& StandIn() {
  // Built on first use, then keeps its placements and settings until exit.
  static LocalAdProvider provider;
  return provider;
}
}  // namespace

AdProvider& AdProvider::Get() {
  return gProvider ? *gProvider : StandIn();
}

void AdProvider::Set(AdProvider* provider) {
  gProvider = provider;
}

}  // namespace romp
