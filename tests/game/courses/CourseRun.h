#pragma once
// A headless bot-only round of one of the game's courses: the scene as the game registers it, the
// player's runner left standing, a fixed frame time, stepped until the target is reached (and, if
// asked, on through the ceremony to its request for the next level). Every frame it
// watches each bot's progress towards its target node, so a bot that stops getting closer (stuck on a
// wall, in a loop of falls) shows up with where it was and what it was heading for.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ads/AdProvider.h"
#include "engine/ads/LocalAdProvider.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/storage/DeviceStore.h"
#include "engine/storage/MemoryStore.h"
#include "engine/time/Time.h"
#include "game/characters/MobileController.h"
#include "game/courses/CourseKit.h"
#include "game/menu/Scenes.h"
#include "game/core/Waypoint.h"
#include "game/opponents/AI.h"
#include "game/round/Minigame.h"
#include "game/session/LevelManager.h"
#include "support/Controls.h"
#include "support/TestWorld.h"

namespace romp::test {

struct BotTrace {
  std::string name;
  double finish = -1.0;  // game seconds from the go to the goal; -1 when not qualified
  int falls = 0;
  int knockDowns = 0;
  double longestStall = 0.0;  // s without getting 0.5 m closer to its target node
  std::string stallTarget;    // the node it was heading for then
  Vec3 stallAt{0.0f};         // and where it stood when it stopped getting closer
};

struct CourseRun {
  bool ended = false;         // the target was reached
  double raceTime = 0.0;      // game seconds from the go to the target reached (or the give-up)
  double requestTime = -1.0;  // game seconds from the first frame to the next level's request
  LevelInfo::Type next = LevelInfo::Type::Menu;  // the level type it asked for
  std::vector<BotTrace> bots;
  std::vector<Vec3> fallSpots;       // where a bot last stood before it was put back
  std::vector<Vec3> knockDownSpots;  // where a bot was knocked down

  int Falls() const {
    int n = 0;
    for (const BotTrace& b : bots) n += b.falls;
    return n;
  }
  int KnockDowns() const {
    int n = 0;
    for (const BotTrace& b : bots) n += b.knockDowns;
    return n;
  }
  // Finish times of the qualified bots, earliest first.
  std::vector<double> Finishes() const {
    std::vector<double> t;
    for (const BotTrace& b : bots) {
      if (b.finish >= 0.0) t.push_back(b.finish);
    }
    std::sort(t.begin(), t.end());
    return t;
  }
  const BotTrace& WorstStall() const {
    return *std::max_element(bots.begin(), bots.end(), [](const BotTrace& a, const BotTrace& b) {
      return a.longestStall < b.longestStall;
    });
  }
};

class CourseRunner {
 public:
  explicit CourseRunner(float frameTime = 1.0f / 60.0f) : world(frameTime), frameTime_(frameTime) {
    DeviceStore::Set(&store);
    ads.fill = false;
    AdProvider::Set(&ads);
    RecordingAudioBackend::Install();
    ReleaseControls();
    RegisterGameScenes(world.scenes);
  }
  ~CourseRunner() {
    Audio::Shutdown();
    DeviceStore::Set(nullptr);
    AdProvider::Set(nullptr);
  }

  // Plays the course with the given seed until its target is reached or maxRaceSeconds of racing have
  // passed after the go.
  // With throughCeremony, goes on after the target is reached until the ceremony asks for the next
  // level.
  CourseRun Play(const std::string& scene, uint64_t seed, double maxRaceSeconds,
                 bool throughCeremony = false) {
    Random::Seed(seed);
    world.scenes.LoadScene(scene);
    Minigame* round = Minigame::Instance.Get();
    CourseRun run;
    if (!round) return run;
    world.StepUntil([&] { return round->IsGameStarted(); }, static_cast<int>(30.0 / frameTime_));
    const double go = Time::GameTime();

    struct Watch {
      const Waypoint* target = nullptr;
      float best = 0.0f;
      double since = 0.0;
      int falls = 0;
      int knockDowns = 0;
      Vec3 ground{0.0f};
    };
    std::vector<Watch> watches(round->AIPlayers.size());
    run.bots.resize(round->AIPlayers.size());
    for (size_t i = 0; i < run.bots.size(); ++i) run.bots[i].name = round->AIPlayers[i]->Owner().name;

    while (!round->IsGameEnded() && Time::GameTime() - go < maxRaceSeconds) {
      world.Step();
      const double now = Time::GameTime();
      for (size_t i = 0; i < watches.size(); ++i) {
        const AI* bot = round->AIPlayers[i].Get();
        if (!bot || !bot->rb) continue;
        BotTrace& trace = run.bots[i];
        Watch& w = watches[i];
        if (bot->Falls() != w.falls) run.fallSpots.push_back(w.ground);
        if (bot->KnockDowns() != w.knockDowns) run.knockDownSpots.push_back(bot->rb->Position());
        w.knockDowns = bot->KnockDowns();
        if (bot->IsGrounded()) w.ground = bot->rb->Position();
        if (bot->IsQualified()) {
          if (trace.finish < 0.0) trace.finish = now - go;
          continue;
        }
        const Waypoint* target = bot->currentWaypoint.Get();
        if (!target) continue;
        const float d = glm::distance(bot->rb->Position(), target->Position());
        if (target != w.target || bot->Falls() != w.falls || d < w.best - 0.5f) {
          w.target = target;
          w.best = d;
          w.since = now;
          w.falls = bot->Falls();
          continue;
        }
        if (now - w.since > trace.longestStall) {
          trace.longestStall = now - w.since;
          trace.stallTarget = target->Owner().name;
          trace.stallAt = bot->rb->Position();
        }
      }
    }
    run.ended = round->IsGameEnded();
    run.raceTime = Time::GameTime() - go;
    for (size_t i = 0; i < run.bots.size(); ++i) {
      if (const AI* bot = round->AIPlayers[i].Get()) {
        run.bots[i].falls = bot->Falls();
        run.bots[i].knockDowns = bot->KnockDowns();
        if (bot->IsQualified() && run.bots[i].finish < 0.0) run.bots[i].finish = run.raceTime;
      }
    }
    if (throughCeremony && run.ended) {
      // The round-over banner, the ceremony, and its request for the next level.
      LevelManager* levels = LevelManager::Instance.Get();
      const int before = levels ? levels->LoadRequests() : 0;
      if (levels && world.StepUntil([&] { return levels->LoadRequests() > before; },
                                    static_cast<int>(60.0 / frameTime_))) {
        run.requestTime = Time::GameTime();
        run.next = levels->LastRequestedType();
      }
    }
    return run;
  }

  TestWorld world;
  MemoryStore store;
  LocalAdProvider ads;

 private:
  float frameTime_;
};

}  // namespace romp::test
