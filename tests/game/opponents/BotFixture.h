#pragma once
// A small headless course for bot tests: a 60 m floor, a round driver that has already said "go", and
// helpers to lay out waypoints and put bots built by the runner template on it.
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "game/courses/CourseKit.h"
#include "game/characters/RunnerTemplate.h"
#include "game/core/Waypoint.h"
#include "game/opponents/AI.h"
#include "game/round/Minigame.h"
#include "support/TestWorld.h"

namespace romp::test {

// Lets a test knock a bot down without building a hazard for it.
class TestBot : public AI {
 public:
  using Player::KnockDown;
};

struct BotWorld {
  static constexpr uint64_t kSeed = 1234;

  TestWorld world{1.0f / 60.0f};
  Minigame* round = nullptr;
  CourseKit* kit = nullptr;

  // The floor's top is at y = 0, a square of floorSize about the origin.
  explicit BotWorld(float floorSize = 60.0f) {
    Random::Seed(kSeed);
    world.Load("BotFixture", [&](Scene& s) {
      kit_ = std::make_unique<CourseKit>(s);
      kit = kit_.get();
      kit->Block("floor", Vec3(0, -0.5f, 0), Vec3(floorSize, 1, floorSize));
      round = &s.CreateObject("round").AddComponent<Minigame>();
      round->qualifiedTarget = 8;
    });
    round->StartRound();
  }

  // A node of the graph, in allWaypoints (and startWaypoints when start is set).
  Waypoint& Node(const std::string& name, const Vec3& at, float radius = 1.0f, bool start = false) {
    Waypoint& w = kit->WaypointNode(name, at).AddComponent<Waypoint>();
    w.radius = radius;
    round->allWaypoints.emplace_back(&w);
    if (start) round->startWaypoints.emplace_back(&w);
    return w;
  }
  static void Link(Waypoint& from, std::initializer_list<Waypoint*> to) {
    for (Waypoint* w : to) from.nextWaypoints.emplace_back(w);
  }

  // A bot standing at feet, facing yaw degrees, heading first for preset (or a start node when null).
  template <class T = AI>
  T& Bot(const Vec3& feet, float yaw = 0.0f, Waypoint* preset = nullptr) {
    RunnerOptions options;
    options.name = "bot" + std::to_string(++bots_);
    T& bot = BuildRunnerAs<T>(world.Active(), feet, Euler(0.0f, yaw, 0.0f), options);
    bot.currentWaypoint = preset;
    round->AIPlayers.emplace_back(&bot);
    return bot;
  }

  static Vec3 Feet(const AI& bot) { return bot.rb->Position(); }
  static Vec3 Flat(Vec3 v) { return Vec3(v.x, 0.0f, v.z); }

 private:
  std::unique_ptr<CourseKit> kit_;
  int bots_ = 0;
};

}  // namespace romp::test
