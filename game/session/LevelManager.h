#pragma once
// The level sequence: the level catalogue, the memory of one tournament across scene changes, and the
// one place that loads scenes. Lives for the whole run.
#include <memory>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"
#include "game/core/LevelInfo.h"
#include "game/core/LevelResult.h"
#include "game/core/Profile.h"
#include "game/rules/Tournament.h"

namespace romp {

class LevelManager : public Behaviour {
 public:
  // The one level manager; set by the first copy at creation, never cleared.
  static Ref<LevelManager> Instance;

  // The catalogue of every level, the menu included; set by the scene.
  std::vector<LevelInfo> levels;
  // The level being loaded or played; set by LoadNextLevel.
  LevelInfo currentLevel;
  // The current tournament: its round results in the order played, and its bots still in it, in the
  // order they entered. Emptied by the menu's pay-out.
  Tournament tournament;
  // How long a shown interstitial may hold the game without reporting its close before the load goes on
  // anyway (real seconds), so that a broken advertisement cannot hold the game between rounds. Time in
  // which its close control waits for the player does not count.
  float interstitialTimeout = 60.0f;

  // Claims the singleton and survives scene loads.
  void OnCreate() override;

  // Picks a random level of this type and loads its scene after delay seconds (at least one frame),
  // first showing an interstitial when showAD is set and one is loaded. Returns at once.
  void LoadNextLevel(LevelInfo::Type type, float delay, bool showAD);

  // How many times a next level has been asked for, and the type last asked for (headless rounds end
  // at the request).
  int LoadRequests() const { return loadRequests; }
  LevelInfo::Type LastRequestedType() const { return lastRequestedType; }
  // Whether the catalogue had a level of the type last asked for (currentLevel is then that level).
  bool LastRequestFound() const { return lastRequestFound; }

 private:
  // Runs on this object, so the load survives the scene that asked for it.
  Routine LoadScene(float delay, bool showAD);

  int loadRequests = 0;
  LevelInfo::Type lastRequestedType = LevelInfo::Type::Menu;
  bool lastRequestFound = false;
};

}  // namespace romp
