#pragma once
// The advertising provider behind the game's placements. The program installs one at start; until then
// (and in tests that install nothing) a LocalAdProvider stands in.
#include <functional>
#include <memory>
#include <string>

#include "engine/ads/AdPlacement.h"

namespace romp {

class AdProvider {
 public:
  virtual ~AdProvider() = default;

  // Starts the provider; onDone runs on the main thread once it is ready (placements work before that).
  virtual void Initialize(std::function<void()> onDone) = 0;
  // A new placement for an ad unit identifier, not loading yet.
  virtual std::unique_ptr<AdPlacement> CreatePlacement(AdPlacement::Format format,
                                                       const std::string& unitId) = 0;
  // Once per frame on the main thread: advances by this many real (unscaled) seconds and delivers the
  // events reported since the last call.
  virtual void Update(float unscaledSeconds) = 0;

  static AdProvider& Get();
  // Not owned; pass nullptr to go back to the local stand-in.
  static void Set(AdProvider* provider);
};

}  // namespace romp
