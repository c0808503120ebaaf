#include "game/menu/WatchAgain.h"

#include "engine/core/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Singleton.h"

namespace romp {
namespace {

WatchAgain::Times Now(const Clock& c) {
  return {c.time, c.fixedTime, c.unscaledTime};
}

void Set(Clock& c, const WatchAgain::Times& t) {
  c.time = t.time;
  c.fixedTime = t.fixedTime;
  c.unscaledTime = t.unscaledTime;
}

}  // namespace

Ref<WatchAgain> WatchAgain::Instance;

void WatchAgain::OnCreate() {
  if (!ClaimSingleton(*this, Instance)) return;
  LevelManager::Watcher = this;
}

void WatchAgain::OnDestroy() {
  if (LevelManager::Watcher == this) LevelManager::Watcher = nullptr;
  StopTape();
}

int WatchAgain::Rounds() const {
  return paid ? static_cast<int>(rounds.size()) : 0;
}

void WatchAgain::Paid(const Reward& reward) {
  StopTape();
  shown = reward;
  paid = true;
}

std::optional<WatchAgain::Reward> WatchAgain::TakeReturn() {
  if (!returning) return std::nullopt;
  returning = false;
  return shown;
}

void WatchAgain::StopTape() {
  if (ReplayControls* t = tape.Get()) {
    t->Stop();
    Destroy(&t->Owner());
  }
  tape.Reset();
}

void WatchAgain::RoundLoading(const LevelInfo& level) {
  FrameLoop* loop = FrameLoop::Current();
  LevelManager* levels = LevelManager::Instance.Get();
  if (!loop || !levels) return;
  SceneManager& scenes = Owner().GetScene().Manager();
  StopTape();
  if (watching >= 0) {
    // The round starts as it started then, from its first frame on.
    std::shared_ptr<Round> round = rounds[static_cast<size_t>(watching)];
    // The clock too: waits end at game times, and the drawn poses between physics steps follow from
    // how far the game time is past the last step.
    auto times = std::make_shared<std::pair<Times, Times>>();
    setBack = times;
    tape = &ReplayControls::Play(scenes, *loop, round->replay, [round, loop, times] {
      Random::Global().SetState(round->random);
      loop->SetFixedStepBacklog(round->backlog);
      *times = {Now(loop->GetClock()), round->clock};
      Set(loop->GetClock(), round->clock);
    });
    return;
  }
  // The first round of a tournament: the last one's rounds are gone.
  if (levels->tournament.LevelResults().empty()) {
    rounds.clear();
    paid = false;
  }
  auto round = std::make_shared<Round>();
  round->level = level;
  round->tournament = levels->tournament;
  rounds.push_back(round);
  tape = &ReplayControls::Record(scenes, *loop, round->replay, [round, loop] {
    round->random = Random::Global().GetState();
    round->backlog = loop->FixedStepBacklog();
    round->clock = Now(loop->GetClock());
  });
}

bool WatchAgain::Watch(int i) {
  LevelManager* levels = LevelManager::Instance.Get();
  if (!levels || watching >= 0 || i < 0 || i >= Rounds()) return false;
  const Round& round = *rounds[static_cast<size_t>(i)];
  kept = levels->tournament;
  levels->tournament = round.tournament;
  watching = i;
  levels->LoadLevel(round.level);
  return true;
}

bool WatchAgain::TakesRequest(LevelInfo::Type) {
  if (watching < 0) return false;
  LevelManager* levels = LevelManager::Instance.Get();
  StopTape();
  watching = -1;
  // The clock goes on from where it was set back, by the time the round took.
  if (FrameLoop* loop = FrameLoop::Current(); loop && setBack) {
    const Times now = Now(loop->GetClock());
    const Times& before = setBack->first;
    const Times& round = setBack->second;
    Set(loop->GetClock(),
        {before.time + (now.time - round.time), before.fixedTime + (now.fixedTime - round.fixedTime),
         before.unscaledTime + (now.unscaledTime - round.unscaledTime)});
  }
  setBack.reset();
  if (!levels) return true;
  // What the round watched again did to the tournament's lists is undone.
  levels->tournament = kept;
  kept = Tournament();
  for (const LevelInfo& level : levels->levels) {
    if (level.type == LevelInfo::Type::Menu) {
      returning = true;
      levels->LoadLevel(level);
      return true;
    }
  }
  Log::Error("the level catalogue has no menu to come back to after a round watched again");
  return true;
}

}  // namespace romp
