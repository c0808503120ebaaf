#include "game/session/LevelManager.h"

#include <cstddef>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Singleton.h"
#include "engine/time/Time.h"
#include "game/session/Interstitials.h"
#include "game/session/MenuRewardTarget.h"

namespace romp {

namespace {
const char* StageWord(LevelInfo::Type type) {
  switch (type) {
    case LevelInfo::Type::Beginning:
      return "beginning";
    case LevelInfo::Type::Middle:
      return "middle";
    case LevelInfo::Type::End:
      return "end";
    case LevelInfo::Type::Menu:
      break;
  }
  return "menu";
}
}  // namespace

Ref<LevelManager> LevelManager::Instance;
LevelWatcher* LevelManager::Watcher = nullptr;

void LevelManager::OnCreate() {
  ClaimSingleton(*this, Instance);
}

void LevelManager::LoadNextLevel(LevelInfo::Type type, float delay, bool showAD) {
  if (Watcher && Watcher->TakesRequest(type)) return;
  ++loadRequests;
  lastRequestedType = type;
  lastRequestFound = false;
  std::vector<const LevelInfo*> candidates;
  for (const LevelInfo& level : levels) {
    if (level.type == type) candidates.push_back(&level);
  }
  if (candidates.empty()) {
    // A gap in the scene's catalogue; loading nothing keeps the current scene rather than crash.
    Log::Error("the level catalogue has no level of type " + std::to_string(static_cast<int>(type)));
    return;
  }
  lastRequestFound = true;
  currentLevel = Draw(candidates);
  StartRoutine(LoadScene(delay, showAD));
}

const LevelInfo& LevelManager::Draw(const std::vector<const LevelInfo*>& candidates) {
  std::vector<const LevelInfo*> left;
  for (const LevelInfo* level : candidates) {
    if (!leftOut_.contains(level->sceneName)) left.push_back(level);
  }
  while (!left.empty()) {
    const size_t drawn = static_cast<size_t>(Random::Range(0, static_cast<int>(left.size())));
    if (Sound(*left[drawn])) return *left[drawn];
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(drawn));
  }
  // A round of something beats no round: the tournament and what it pays go on.
  const LevelInfo& first = *candidates.front();
  Log::Error(std::string("no course of the ") + StageWord(first.type) + " stage is sound; playing " +
             first.sceneName + ", the first of the stage, all the same");
  return first;
}

bool LevelManager::Sound(const LevelInfo& level) {
  if (!courseProblems || level.type == LevelInfo::Type::Menu) return true;
  if (checked_.insert(level.sceneName).second) {
    const std::vector<std::string> problems = courseProblems(level);
    for (const std::string& line : problems) Log::Warning("course " + line + "; left out of the draw");
    if (!problems.empty()) leftOut_.insert(level.sceneName);
  }
  return !leftOut_.contains(level.sceneName);
}

void LevelManager::LoadLevel(const LevelInfo& level) {
  currentLevel = level;
  StartRoutine(LoadScene(0.0f, false));
}

Routine LevelManager::LoadScene(float delay, bool showAD) {
  // Resumes in a later frame even for a delay of 0.
  co_await WaitSeconds{delay};

  Interstitials* ads = Interstitials::Instance.Get();
  if (showAD && ads != nullptr && ads->InterstitialAd() != nullptr && ads->InterstitialAd()->IsLoaded()) {
    ads->IsIntertitialShowing = true;
    ads->InterstitialAd()->Show();
    // Only time the ad holds the game on its own counts: a card whose close control is up waits for
    // the player, and the round must not start under it.
    double stuckFor = 0.0;
    while (true) {
      // From the next frame on, so the load never starts in the frame of the show.
      co_await WaitNextFrame{};
      Interstitials* current = Interstitials::Instance.Get();
      if (current == nullptr || !current->IsIntertitialShowing) break;
      if (!current->WaitsForClose()) stuckFor += static_cast<double>(Time::UnscaledDeltaTime());
      if (stuckFor >= static_cast<double>(interstitialTimeout)) break;
    }
    if (Interstitials* current = Interstitials::Instance.Get(); current && current->IsIntertitialShowing) {
      current->IsIntertitialShowing = false;
    }
  }

  const LevelInfo level = currentLevel;
  if (Watcher && level.type != LevelInfo::Type::Menu) Watcher->RoundLoading(level);
  std::shared_ptr<AsyncSceneLoad> load = Owner().GetScene().Manager().LoadSceneAsync(level.sceneName);
  if (level.type != LevelInfo::Type::Menu) co_return;

  // A plain pointer into this frame, not the shared_ptr: GCC 12 destroys a lambda closure built inside a
  // co_await expression twice, which frees a non-trivial capture twice.
  const AsyncSceneLoad* pending = load.get();
  co_await WaitUntil{[pending] { return pending->IsDone(); }};
  if (MenuRewardTarget* menu = MenuRewardTarget::Instance.Get()) menu->Reward();
}

}  // namespace romp
