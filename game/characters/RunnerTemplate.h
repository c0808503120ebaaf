#pragma once
// The runner every course races with, the player's and every bot: the dressed character (body, slippery
// capsule, ground check, animator, skin switcher with every catalogue skin, audio source) with a
// Player-derived behaviour wired to it, tuned by one RunnerTuning, with its jump and hit sounds and the
// puff it leaves on a respawn and at the goal.
//
//   Player& me = BuildRunner(scene, spot, facing, {.name = "Runner", .camera = &cam, .wearSavedSkin = true});
//   Bot& bot = BuildRunnerAs<Bot>(scene, spot, facing, {.name = "Bot1", .skin = 4});
//   Template prefab = RunnerTemplate(options, RunnerAs<Bot>());
#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Types.h"
#include "engine/scene/Template.h"
#include "game/characters/Player.h"
#include "game/characters/CharacterPrefab.h"

namespace romp {

// The feel of the runner, as tuned in the playground; course layouts are measured against it.
struct RunnerTuning {
  float mass = 1.0f;                  // kg; 1 kg makes impulses read as m/s
  float moveSpeed = 7.0f;             // brisk, still easy to steer on narrow parts
  float rotSpeed = 14.0f;             // turns in about a fifth of a second
  float jumpForce = 7.6f;             // with the extra gravity: 1.3 m high, 0.35 s to the top
  float slideForce = 4.2f;            // a short hop forward that saves a late jump
  float extraGravity = 12.0f;         // falls fast, so jumps feel snappy rather than floaty
  float platformVelocityDrag = 3.0f;  // a jump off a 2 m/s platform keeps its push for ~0.7 s
  float groundCheckRadius = kCharacterGroundCheckRadius;
  float coyoteTime = 0.15f;  // a jump pressed just after the ledge still counts
  float reviveTime = 0.6f;   // the get-up blend after the second on the floor
  AnimationCurve ragToAnimCurve = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  std::string jumpSound = "jump";  // jump and air slide
  std::string hitSound = "thud";   // knock-down; empty for a silent one
};

struct RunnerOptions {
  std::string name = "Runner";
  int skin = 0;                 // catalogue skin worn from the start; -1 wears none until SetSkin
  Transform* camera = nullptr;  // the player's camera, whose yaw orients the input
  bool wearSavedSkin = false;   // at start, wear the skin the saved record names (the player's runner)
  bool spawnPuff = true;        // a puff of dust on a respawn and at the goal
  bool effects = true;          // RunnerEffects, where anyone can see them (RunnerEffects::Wanted)
  RunnerTuning tuning;
};

// Adds the runner's behaviour to its object: Player for the player's runner, a Player-derived class
// for a bot.
using RunnerBehaviour = std::function<Player&(SceneObject& root)>;

template <class T = Player>
RunnerBehaviour RunnerAs() {
  static_assert(std::is_base_of_v<Player, T>, "a runner's behaviour is a Player");
  return [](SceneObject& root) -> Player& { return root.AddComponent<T>(); };
}

// Sets a runner's feel fields from the tuning (the body's mass included, once the runner has one).
void Tune(Player& runner, const RunnerTuning& tuning);

// Dresses an empty object as a runner; returns its behaviour.
Player& DressRunner(SceneObject& root, const RunnerOptions& options = {},
                    const RunnerBehaviour& behaviour = RunnerAs<Player>());

// Builds a runner standing at a world pose (feet at position, facing rotation * +z).
Player& BuildRunner(Scene& scene, const Vec3& position, const Quat& rotation = kIdentityQuat,
                    const RunnerOptions& options = {}, const RunnerBehaviour& behaviour = RunnerAs<Player>());

template <class T>
T& BuildRunnerAs(Scene& scene, const Vec3& position, const Quat& rotation = kIdentityQuat,
                 const RunnerOptions& options = {}) {
  return static_cast<T&>(BuildRunner(scene, position, rotation, options, RunnerAs<T>()));
}

// The runner as a template (prefab), for spawning runners at run time.
Template RunnerTemplate(const RunnerOptions& options = {}, RunnerBehaviour behaviour = RunnerAs<Player>());

// The puff a runner leaves where it respawns or qualifies; it removes itself when done.
Template SpawnPuffTemplate();

}  // namespace romp
