/*
 * Fills in one-shot particle settings for a bursting door and a vanishing block, and wraps them in
 * templates that a scene can spawn. Each effect function returns a fresh ParticleEffect by value,
 * and the template builders hand it to a ParticleEmitter when the template is run on its root
 * object.
 */
#include "game/courses/CourseEffects.h"

#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Scene.h"

namespace romp {

ParticleEffect CourseEffects::Splinters(const Color& door, const Color& trim) {
  ParticleEffect e;
  e.style = ParticleEffect::Style::Confetti;
  e.burst = 40;
  e.lifetime = {1.0f, 1.6f};
  e.speed = {3.0f, 7.0f};
  e.direction = {0, 0.6f, 1};
  e.spread = 70.0f;
  e.emitRadius = 0.8f;
  e.startSize = {0.12f, 0.3f};
  e.aspect = 0.35f;  // long thin slivers
  e.gravity = {0, -12.0f, 0};
  e.drag = 1.2f;
  e.spin = {300.0f, 800.0f};
  // The middle colour is the door's at four fifths brightness with alpha kept, so a channel of 0.5
  // becomes 0.4.
  e.colors = {door.ToVec4(), door.ToVec4() * Vec4(0.8f, 0.8f, 0.8f, 1.0f), trim.ToVec4()};
  e.fadeIn = 0.0f;
  e.fadeOut = 0.2f;
  e.destroyObjectWhenDone = true;
  return e;
}

ParticleEffect CourseEffects::DoorDust() {
  ParticleEffect e;
  e.style = ParticleEffect::Style::Puff;
  e.burst = 18;
  e.lifetime = {0.8f, 1.3f};
  e.speed = {1.0f, 2.6f};
  e.direction = {0, 0.3f, 1};
  e.spread = 85.0f;
  e.emitRadius = 0.9f;
  e.startSize = {0.5f, 0.9f};
  e.endSize = 2.2f;
  e.drag = 3.0f;
  // Upward, unlike the splinters' pull, so the dust lifts a little while the drag slows it.
  e.gravity = {0, 0.4f, 0};
  e.colors = {{0.93f, 0.88f, 0.80f, 0.9f}, {0.86f, 0.82f, 0.76f, 0.9f}};
  e.fadeOut = 0.55f;
  e.destroyObjectWhenDone = true;
  return e;
}

ParticleEffect CourseEffects::BlockCloud() {
  ParticleEffect e;
  e.style = ParticleEffect::Style::Cloud;
  e.burst = 16;
  e.lifetime = {0.7f, 1.1f};
  e.speed = {1.5f, 3.0f};
  e.direction = {0, 1, 0};
  e.spread = 90.0f;
  e.emitRadius = 1.0f;
  e.startSize = {0.8f, 1.3f};
  e.endSize = 1.8f;
  e.drag = 3.5f;
  e.spin = {-40.0f, 40.0f};
  e.colors = {Vec4(1.0f), Vec4(0.95f, 0.95f, 1.0f, 1.0f)};
  e.fadeOut = 0.5f;
  e.destroyObjectWhenDone = true;
  return e;
}

Template CourseEffects::DoorBurst(const Color& door, const Color& trim) {
  // The colours are captured by copy because the template outlives the references passed in.
  return Template("DoorBurst", [door, trim](SceneObject& root) {
    root.AddComponent<ParticleEmitter>(Splinters(door, trim));
    // The dust gets a child object of its own, which lets it start 1.2 below the splinters.
    SceneObject& dust = root.GetScene().CreateObject("Dust", &root);
    dust.GetTransform().localPosition = Vec3(0.0f, -1.2f, 0.0f);
    dust.AddComponent<ParticleEmitter>(DoorDust());
  });
}

Template CourseEffects::VanishCloud() {
  return Template("Cloud", [](SceneObject& root) { root.AddComponent<ParticleEmitter>(BlockCloud()); });
}

}  // namespace romp
