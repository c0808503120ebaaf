#pragma once
// The level sequence: the level catalogue, the memory of one tournament across scene changes, and the
// one place that loads scenes. Lives for the whole run.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"
#include "game/core/LevelInfo.h"
#include "game/core/LevelResult.h"
#include "game/core/Profile.h"
#include "game/rules/Tournament.h"

namespace romp {

// Hears of the level sequence's round loads and may take over its next-level requests: the menu's side
// keeps the tournament's rounds for watching again, and sends a round being watched back to the menu.
class LevelWatcher {
 public:
  virtual ~LevelWatcher() = default;
  // A round's scene starts loading in this frame.
  virtual void RoundLoading(const LevelInfo& level) = 0;
  // A next level is asked for; true when the watcher takes the request over.
  virtual bool TakesRequest(LevelInfo::Type type) = 0;
};

class LevelManager : public Behaviour {
 public:
  // Not owned; set by the watcher, which clears it when it goes.
  static LevelWatcher* Watcher;

  // The one level manager; set by the first copy at creation, never cleared.
  static Ref<LevelManager> Instance;

  // The catalogue of every level, the menu included; set by the scene.
  std::vector<LevelInfo> levels;
  // The level being loaded or played; set by LoadNextLevel.
  LevelInfo currentLevel;
  // The current tournament: its round results in the order played, and its bots still in it, in the
  // order they entered. Emptied by the menu's pay-out.
  Tournament tournament;
  // Asked before a drawn course is loaded for the first time in the run: what is wrong with it, one
  // line each. A course with lines is logged and left out of the draw for the rest of the run, and
  // another of its stage is drawn. Unset: every level plays.
  std::function<std::vector<std::string>(const LevelInfo&)> courseProblems;
  // How long a shown interstitial may hold the game without reporting its close before the load goes on
  // anyway (real seconds), so that a broken advertisement cannot hold the game between rounds. Time in
  // which its close control waits for the player does not count.
  float interstitialTimeout = 60.0f;

  // Claims the singleton and survives scene loads.
  void OnCreate() override;

  // Picks a random level of this type and loads its scene after delay seconds (at least one frame),
  // first showing an interstitial when showAD is set and one is loaded. Returns at once.
  void LoadNextLevel(LevelInfo::Type type, float delay, bool showAD);
  // Loads this level in a later frame, with no draw and no advertisement (a round watched again, and the
  // way back from it). Not a request: it leaves the request count as it is.
  void LoadLevel(const LevelInfo& level);

  // How many times a next level has been asked for, and the type last asked for (headless rounds end
  // at the request).
  int LoadRequests() const { return loadRequests; }
  LevelInfo::Type LastRequestedType() const { return lastRequestedType; }
  // Whether the catalogue had a level of the type last asked for (currentLevel is then that level).
  bool LastRequestFound() const { return lastRequestFound; }

 private:
  // A sound one of the candidates, drawn at random (one draw when the first drawn is sound, as the
  // draw always was), or the first of them when none is.
  const LevelInfo& Draw(const std::vector<const LevelInfo*>& candidates);
  // Whether the level may be played: asks courseProblems the first time, remembers the answer.
  bool Sound(const LevelInfo& level);
  // Runs on this object, so the load survives the scene that asked for it.
  Routine LoadScene(float delay, bool showAD);

  int loadRequests = 0;
  LevelInfo::Type lastRequestedType = LevelInfo::Type::Menu;
  bool lastRequestFound = false;
  std::set<std::string> checked_;  // scene names asked about in this run
  std::set<std::string> leftOut_;  // those found unsound
};

}  // namespace romp
