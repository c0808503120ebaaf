#pragma once
// The round driver: one per round scene. It dresses the runners (the saved skin on the player's, a
// tournament profile on every bot), flies the camera over the course, counts "3", "2", "1", go, counts
// the qualified runners against the target, greets a qualified player and lets them watch the bots,
// and when the target is reached blows the whistle, shows the round-over banner and starts the
// ceremony. It also keeps the name tags over the runners. Runners read whether the round has started
// or ended from it; a scene without one is a free playground.
//
// It uses the scene's GameCanvas, PlayerFilter and orbit camera, and the session's LevelManager,
// SaveManager and LanguageManager, each when present: a fixture scene may leave any of them out.
#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Types.h"
#include "engine/scene/Behaviour.h"
#include "engine/time/Routine.h"
#include "engine/ui/Text.h"
#include "game/characters/Checkpoint.h"
#include "game/characters/Player.h"
#include "game/characters/RunnerRound.h"
#include "game/core/Waypoint.h"
#include "game/opponents/BotRound.h"
#include "game/rules/RoundState.h"

namespace romp {

class AI;

class Minigame : public BotRound {
 public:
  // The round driver of the loaded round scene; set at creation, never cleared.
  static Ref<Minigame> Instance;

  std::vector<Ref<Waypoint>> startWaypoints;  // where the bots' navigation begins
  std::vector<Ref<Waypoint>> allWaypoints;    // every waypoint, searched by GetClosestWaypoint
  Ref<Checkpoint> startCheckpoint;            // where every runner starts and first respawns
  Ref<Transform> startCinematicCameraPoint;   // camera pose at the start of the opening flight
  Ref<Transform> endCinematicCameraPoint;     // camera pose at its end
  AnimationCurve animationCurve =
      AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);  // flight time to fraction
  float cinematicSpeed = 0.2f;                 // flight time units per second: lasts 1 / cinematicSpeed s
  Ref<Player> player;                          // the player's runner
  std::vector<Ref<AI>> AIPlayers;              // the bots; their order hands out profiles and tags
  std::vector<Ref<Text>> nameTags;             // one per bot in AIPlayers order, then the player's
  std::vector<std::string> randomNames;        // the bots' name pool
  int qualifiedTarget = 1;                     // runners that must reach the goal to end the round
  bool showQualified = false;                  // the player's qualified banner has been shown
  std::vector<Ref<Player>> playersToSpectate;  // spectating candidates
  int spectatingIndex = -1;                    // the watched entry of playersToSpectate
  bool isSpetating = false;                    // spectating has begun

  // Runs before the runners, which read it at their start.
  int ExecutionOrder() const override { return -40; }
  void OnCreate() override {
    Instance = this;
    RunnerRound::Instance = this;
    BotRound::Instance = this;
  }
  void OnStart() override;
  void OnLateUpdate() override;

  // True from the "go" on.
  bool IsGameStarted() const override { return isGameStarted; }
  bool IsGameEnded() const override { return state.IsOver(qualifiedTarget); }
  bool IsSpectating() const override { return isSpetating; }
  Checkpoint* StartCheckpoint() const override { return startCheckpoint.Get(); }
  // A runner reached the goal (null or one the round does not list: counted without a place of its
  // own). Returns its place, 1 for the first; 0 when it was not counted (the round was over, or the
  // runner had qualified already).
  int Qualified(const Player* runner = nullptr) override;
  // Runners that reached the goal so far.
  int QualifiedCount() const { return state.QualifiedCount(); }
  // Who reached the goal in which order, and who is out; runners by their place in the round's list
  // (the bots in AIPlayers order, then the player's runner).
  const RoundState& State() const { return state; }
  // The runner's place in that list, or RoundState::kUnlisted.
  int RunnerIndex(const Player* runner) const;
  // Releases the runners at once, without the count (fixtures and sandboxes).
  void StartRound() { isGameStarted = true; }

  // The camera follows the next bot still racing among those that were when spectating began, or
  // the player's runner once none is left.
  void SpectateNextPlayer();
  // The nearest waypoint of allWaypoints (the first of equally near ones), or null when there is none.
  Waypoint* GetClosestWaypoint(const Vec3& position) const override;
  const std::vector<Ref<Waypoint>>& StartWaypoints() const override { return startWaypoints; }
  Player* PlayerRunner() const override { return player.Get(); }

  // --- How the player's autopilot picks its nodes (a course with rules of its own replaces these) ---
  // The node to head for next after arriving at current, or the first one when current is null. The
  // plain race walks the graph from a start node, as a bot does.
  Waypoint* NextWaypointFor(Player& runner, Waypoint* current) override;
  // The node to head for after getting up at position: the nearest one.
  Waypoint* WaypointAfterGetUp(Player& runner, const Vec3& position) override;
  // The node to head for after a fall put the runner back at its checkpoint, at position: the nearest.
  Waypoint* WaypointAfterRespawn(Player& runner, const Vec3& position) override;
  // Asked now and then while heading for current: the node to head for from now on, still current.
  Waypoint* RecheckWaypoint(Player& /*runner*/, Waypoint* current) override { return current; }

  // The number of runners: the bots and the player.
  int RunnerCount() const { return static_cast<int>(AIPlayers.size()) + 1; }

  // Heights of the name tags over a bot and over the player's runner (m).
  static constexpr float kBotTagHeight = 2.0f;
  static constexpr float kPlayerTagHeight = 1.85f;

 protected:
  bool isGameStarted = false;
  RoundState state;

 private:
  void InitializePlayers();
  Routine StartCinematic();
  Routine Gameplay();
  void UpdateNameTags();
  // The point lies 60 degrees or more off the camera's view direction, or at the camera.
  bool IsBehind(const Vec3& position) const;
  Transform* MainCamera() const;
  // This frame's tags: shown by their rule and the player's choice, and their runners' distances.
  std::vector<bool> tagShown_;
  std::vector<float> tagDistance_;
};

}  // namespace romp
