#pragma once
// A small headless round: a flat island with a start grid, one checkpoint and a goal, assembled by
// the round builder with bots that have no waypoints (they stand still, so the test qualifies runners
// by putting them into the goal), a short opening flight, the session objects on an in-memory store,
// a level catalogue whose every level is this scene again, and the recording audio backend.
#include <functional>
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
#include "game/characters/Player.h"
#include "game/characters/ThirdPersonOrbitCamBasic.h"
#include "game/courses/CourseKit.h"
#include "game/menu/SessionObjects.h"
#include "game/opponents/AI.h"
#include "game/round/GameCanvas.h"
#include "game/round/Minigame.h"
#include "game/round/PlayerFilter.h"
#include "game/round/RoundBuilder.h"
#include "game/session/LevelManager.h"
#include "game/session/SaveManager.h"
#include "support/Controls.h"
#include "support/TestWorld.h"

namespace romp::test {

struct RoundSetup {
  int bots = 3;
  int target = 2;
  float flightSeconds = 0.5f;
  AnimationCurve flightCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  bool touch = false;  // the joystick and the jump button on the HUD
  std::vector<std::string> names = {"Ada", "Bo", "Cy", "Di", "Ed", "Flo"};
  // Course additions (waypoints, hazards) made before the round is assembled.
  std::function<void(CourseKit&)> extra = nullptr;
  BotFactory makeBot = nullptr;  // unset: plain AI
};

class RoundWorld {
 public:
  static constexpr const char* kScene = "Round";
  static constexpr float kFrame = 1.0f / 60.0f;

  TestWorld world{kFrame};
  MemoryStore store;
  LocalAdProvider ads;  // fills no request: no interstitial between rounds
  RecordingAudioBackend* audio = nullptr;
  RoundSetup setup;
  BuiltRound round;
  Vec3 goalCentre{0.0f, 1.0f, 16.0f};
  int loads = 0;  // round scenes built so far

  explicit RoundWorld(RoundSetup s = {}, uint64_t seed = 7) : setup(std::move(s)) {
    Random::Seed(seed);
    DeviceStore::Set(&store);
    ads.fill = false;
    AdProvider::Set(&ads);
    audio = &RecordingAudioBackend::Install();
    ReleaseControls();
    world.Load(kScene, [this](Scene& scene) { Build(scene); });
    // Before the first frame, when the round looks itself up in the catalogue.
    Levels().levels = {{LevelInfo::Type::Beginning, "Meadow Dash", kScene},
                       {LevelInfo::Type::Middle, "Middle Mile", kScene},
                       {LevelInfo::Type::End, "Final Hill", kScene},
                       {LevelInfo::Type::Menu, "Menu", kScene}};
  }
  ~RoundWorld() {
    ReleaseControls();
    Audio::Shutdown();
    DeviceStore::Set(nullptr);
    AdProvider::Set(nullptr);
  }

  Minigame& Driver() const { return *round.driver; }
  GameCanvas& Hud() const { return *round.hud; }
  PlayerFilter& Ceremony() const { return *round.ceremony; }
  Player& Me() const { return *round.player; }
  AI& Bot(size_t i) const { return *round.bots.at(i); }
  LevelManager& Levels() const { return *LevelManager::Instance; }
  Transform* Followed() const { return round.orbit->player.Get(); }
  bool BannerShown() const { return Hud().banner->Owner().ActiveSelf(); }

  // Frames for a span of game time.
  static int Frames(float seconds) { return static_cast<int>(seconds / kFrame + 0.5f); }
  void StepSeconds(float seconds) { world.Step(Frames(seconds)); }
  // Steps to the "go" (at most the flight and the count, with a margin).
  void StepToGo() {
    world.StepUntil([&] { return Driver().IsGameStarted(); }, Frames(setup.flightSeconds + 5.0f));
  }

  // Puts the runner into the goal volume; it qualifies at the next physics step.
  void IntoGoal(Player& runner) { runner.rb->SetPosition(goalCentre - Vec3(0.0f, 0.9f, 0.0f)); }
  // Puts the runner into the goal and steps until it has qualified.
  bool Qualify(Player& runner) {
    IntoGoal(runner);
    return world.StepUntil([&] { return runner.IsQualified(); }, 10);
  }
  // Steps until the ceremony has asked for the next level.
  bool StepToLevelRequest() {
    return world.StepUntil([&] { return round.ceremony && round.ceremony->Finished(); }, Frames(60.0f));
  }

  std::vector<double> TimesOf(const std::string& clip) const {
    std::vector<double> times;
    for (const PlayRecord& r : audio->PlaysOf(clip)) times.push_back(r.time);
    return times;
  }

 private:
  void Build(Scene& scene) {
    ++loads;
    CourseKit kit(scene);
    kit.FallPlane(-6.0f);
    kit.Island("Field", Vec3(0, 0, 6), Vec2(30, 30));
    const int runners = setup.bots + 1;
    kit.StartGrid(Vec3(0, 0.05f, -6), runners, 8, 1.5f);
    kit.AddCheckpoint("StartCheckpoint", Vec3(0, 1.5f, -4), Vec3(30, 3, 8));
    kit.Goal("Goal", Vec3(0, 0, goalCentre.z), Vec3(6, 2, 2));
    if (setup.extra) setup.extra(kit);

    RoundSpec spec;
    spec.bots = setup.bots;
    spec.qualifiedTarget = setup.target;
    spec.flightSeconds = setup.flightSeconds;
    spec.flightCurve = setup.flightCurve;
    spec.names = setup.names;
    spec.pedestals = PedestalRows(Vec3(60, 0, 0), runners, 8, 2.2f);
    spec.touchControls = setup.touch;
    round = BuildRound(kit, spec, {.makeBot = setup.makeBot, .makeDriver = nullptr});
  }
};

}  // namespace romp::test
