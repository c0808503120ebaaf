/*
 * Runs a load, wait, fire and reload cycle as a small state machine stepped by physics time.
 * OnStart picks the holder and loads the first projectile; from then on OnFixedUpdate takes one
 * branch per step, chosen by arrowReady and the two countdowns, and calls Shoot or CreateArrow
 * when a phase ends. Shoot leaves arrowReady set and CreateArrow clears it, which is how the
 * reload wait is told from growth.
 */
#include "game/obstacles/Dispenser.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/VariantPicker.h"
#include "engine/time/Time.h"

namespace romp {
namespace {

// Parents before children, in sibling order; inactive objects and what hangs below them are skipped.
Transform* FindNamed(Transform& t, const std::string& part) {
  if (!t.Owner().ActiveInHierarchy()) return nullptr;
  // A substring match, so a name with a suffix also counts. The search begins at the dispenser
  // itself, which can be its own holder.
  if (t.Owner().name.find(part) != std::string::npos) return &t;
  for (Transform* child : t.Children()) {
    if (Transform* found = FindNamed(*child, part)) return found;
  }
  return nullptr;
}

}  // namespace

Transform* Dispenser::FindHolder() const {
  return FindNamed(GetTransform(), kHolderName);
}

void Dispenser::OnStart() {
  Transform* holder = FindHolder();
  if (!holder) {
    // Loading at the dispenser itself keeps the hazard working, only off its muzzle.
    Log::Write(LogLevel::Warning, "Dispenser '" + Owner().name + "' has no active '" + kHolderName +
                                      "' object; projectiles load at the dispenser itself");
    holder = &GetTransform();
  }
  arrowsParent = holder;
  CreateArrow();
}

void Dispenser::CreateArrow() {
  // Reset before the early return, so a dispenser without a template still keeps cycling and shows
  // its particles.
  arrowReady = false;
  arrowSize = 0.0f;
  currentArrow = nullptr;
  timeToShoot = shootingDelay;
  if (!projectilePrefab.Valid() || !arrowsParent) return;
  SceneObject& arrow = projectilePrefab.Instantiate(Owner().GetScene(), &arrowsParent->Owner());
  currentArrow = &arrow;
  if (auto* picker = arrow.GetComponent<VariantPicker>()) picker->PickRandom();
  if (auto* body = arrow.GetComponent<Rigidbody>()) {
    body->SetKinematic(true);
  } else {
    Log::Once(
        LogLevel::Warning, "Dispenser.NoBody." + projectilePrefab.Name(),
        "Projectile '" + projectilePrefab.Name() + "' has no rigid body; it will drop where it is fired");
  }
  arrow.GetTransform().localScale = Vec3(0.0f);
}

void Dispenser::OnFixedUpdate() {
  const float dt = Time::FixedDeltaTime();
  if (!arrowReady) {
    // With a step of 0.02 s each adds 0.08, so the 13th reaches 1.04, which Clamp01 shows as full
    // size.
    arrowSize += kGrowRate * dt;
    if (SceneObject* arrow = currentArrow.Get()) arrow->GetTransform().localScale = Vec3(Clamp01(arrowSize));
    if (arrowSize >= 1.0f) arrowReady = true;
  } else if (delayToSpawn > 0.0f) {
    delayToSpawn -= dt;
    if (delayToSpawn <= 0.0f) CreateArrow();
  } else if (timeToShoot > 0.0f) {
    timeToShoot -= dt;
  } else {
    Shoot();
  }
}

void Dispenser::Shoot() {
  Scene& scene = Owner().GetScene();
  const Vec3 muzzle = arrowsParent ? arrowsParent->Position() : GetTransform().Position();
  if (particlePrefab.Valid()) particlePrefab.Instantiate(scene, muzzle, kIdentityQuat);
  if (SceneObject* arrow = currentArrow.Get()) {
    arrow->GetTransform().SetParent(nullptr, true);
    if (auto* body = arrow->GetComponent<Rigidbody>()) {
      // Dynamic again before the push, since a kinematic body does not respond to forces.
      body->SetKinematic(false);
      const float f = Random::Range(randomPowerMinMultiplier, randomPowerMaxMultiplier);
      body->AddForce(GetTransform().Up() * (power * f), Rigidbody::ForceMode::Impulse);
    }
  }
  currentArrow = nullptr;
  delayToSpawn = kReloadDelay;
}

}  // namespace romp
