#include "game/opponents/Autopilot.h"

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/characters/MobileController.h"
#include "game/characters/Player.h"
#include "game/opponents/BotSteering.h"

namespace romp {

Autopilot& Autopilot::Install(SceneManager& scenes) {
  return scenes.PersistentScene().CreateObject("Autopilot").AddComponent<Autopilot>();
}

void Autopilot::OnStart() {
  StartRoutine(Noise());
}

// As a bot's noise, without the changes to the runner's own speed: a new aim offset every 0.25 s to
// 1 s, and now and then a press in the air.
Routine Autopilot::Noise() {
  float wait = 0.5f;
  while (true) {
    if (const Waypoint* node = currentWaypoint.Get()) randomNoisePoint = BotSteering::DrawNoisePoint(*node);
    Player* p = runner.Get();
    if (Random::Range(0, 3) == 0 && p && p->IsJumping()) jump = true;
    // What the others have found out since: a special course may send it elsewhere.
    BotRound* current = round.Get();
    if (current && p && currentWaypoint && current->IsGameStarted())
      currentWaypoint = current->RecheckWaypoint(*p, currentWaypoint.Get());
    co_await WaitSeconds{wait};
    wait = Random::Range(0.25f, 1.0f);
  }
}

bool Autopilot::Follow(BotRound* current) {
  Player* player = current ? current->PlayerRunner() : nullptr;
  if (!player) return false;
  if (round == current && runner == player) return true;
  round = current;
  runner = player;
  currentWaypoint.Reset();
  randomNoisePoint = currentInput = Vec3(0.0f);
  jump = pressed = wasHitted = false;
  fallsSeen = player->Falls();
  return true;
}

void Autopilot::Release() {
  if (!steering) return;
  // Hands the controls back as a released stick would.
  MobileController::Horizontal = MobileController::Vertical = 0.0f;
  MobileController::Jump = false;
  steering = false;
}

void Autopilot::OnUpdate() {
  BotRound* current = BotRound::Instance.Get();
  if (!Follow(current)) {
    Release();
    return;
  }
  Player& p = *runner;
  steering = true;
  // Whatever the keys or the stick said, the autopilot holds the controls.
  MobileController::Horizontal = MobileController::Vertical = 0.0f;
  const bool pressedLastFrame = pressed;
  pressed = false;
  MobileController::Jump = false;
  if (pressedLastFrame && p.Jumps() != jumpsAtPress) jump = false;  // it took off

  if (!current->IsGameStarted()) return;
  // The round driver says where to go: the graph on a plain race, its own rules on a special course.
  if (!currentWaypoint) currentWaypoint = current->NextWaypointFor(p, nullptr);
  const Vec3 feet = p.rb ? p.rb->Position() : p.GetTransform().Position();
  // Back on its feet, or back at the checkpoint after a fall: by default the nearest node, as a bot does.
  if (wasHitted && !p.IsHitted()) currentWaypoint = current->WaypointAfterGetUp(p, feet);
  if (p.Falls() != fallsSeen) currentWaypoint = current->WaypointAfterRespawn(p, feet);
  wasHitted = p.IsHitted();
  fallsSeen = p.Falls();
  if (p.IsQualified() || current->IsGameEnded()) {
    currentInput = Vec3(0.0f);
    jump = false;
    return;
  }

  Vec3 target(0.0f);
  if (Waypoint* node = currentWaypoint.Get()) {
    const Vec3 at = p.rb ? p.rb->Position() : p.GetTransform().Position();
    const BotSteering::Aim aim = BotSteering::AimAt(*node, at, randomNoisePoint);
    if (aim.arrived) {
      currentWaypoint = current->NextWaypointFor(p, node);
    } else {
      target = aim.target;
    }
  }
  currentInput = BotSteering::Smooth(currentInput, target, Time::DeltaTime());

  // The stick that gives this world direction under the camera: the runner adds the camera's yaw.
  const float cameraYaw = p.mainCamera ? YawDegrees(p.mainCamera->Rotation()) : 0.0f;
  const Vec3 stick = Euler(Vec3(0.0f, -cameraYaw, 0.0f)) * currentInput;
  MobileController::Horizontal = std::clamp(stick.x, -1.0f, 1.0f);
  MobileController::Vertical = std::clamp(stick.z, -1.0f, 1.0f);

  // A button goes down at most every other frame, as a real one must come up between presses.
  if (jump && !pressedLastFrame) {
    MobileController::Jump = true;
    pressed = true;
    jumpsAtPress = p.Jumps();
  }
}

void Autopilot::OnFixedUpdate() {
  const Player* p = runner.Get();
  const BotRound* current = round.Get();
  const Waypoint* node = currentWaypoint.Get();
  if (!p || !current || !node || !p->rb || p->IsHitted() || p->IsJumping() || node->stopJump) return;
  if (p->IsQualified() || current->IsGameEnded()) return;
  if (BotSteering::SeesJump(p->rb->Position(), p->rb->Rotation() * kWorldForward, checkJumpRayDistance,
                            checkJumpRayOffset, p->layer, BotSteering::FallHeight(*p))) {
    jump = true;
  }
}

}  // namespace romp
