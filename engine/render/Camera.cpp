/*
 * Registers each camera with its scene's render world and does the maths between world space, clip
 * space and top-left pixels. ViewportSize() feeds Aspect(), which feeds the projection; projection
 * times view takes points to the screen, and its inverse takes pixels back to rays. Main()
 * searches the render worlds' lists, so a camera can be found only while it is registered.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/Platform.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace romp {

void Camera::OnAttach() {
  active_ = Owner().ActiveInHierarchy();
  RenderWorld::Of(GetScene()).Add(this);
}

// Leaves the old scene's list before joining the new one; otherwise Main() could meet the camera
// through a scene it no longer belongs to.
void Camera::OnSceneChanged(Scene& from) {
  if (auto* w = from.FindSystem<RenderWorld>()) w->Remove(this);
  RenderWorld::Of(GetScene()).Add(this);
}

void Camera::OnRemove() {
  if (auto* w = GetScene().FindSystem<RenderWorld>()) w->Remove(this);
}

// Both sides are at least 1, so Aspect() and ScreenPointToRay() never divide by zero. A target
// without a size falls back to the screen.
IntSize Camera::ViewportSize() const {
  if (target.Valid()) {
    const IntSize s = Renderer::Current().TargetSize(target);
    if (s.width > 0 && s.height > 0) return s;
  }
  const Platform* p = CurrentPlatform();
  const ScreenInfo screen = p ? p->Screen() : ScreenInfo{};
  return {std::max(screen.width, 1), std::max(screen.height, 1)};
}

float Camera::Aspect() const {
  const IntSize s = ViewportSize();
  return float(s.width) / float(s.height);
}

// Built from position and rotation alone, so the object's scale never distorts the view.
Mat4 Camera::ViewMatrix() const {
  const Transform& t = GetTransform();
  const Mat4 world = glm::translate(Mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
  // Our +z forward becomes OpenGL's -z forward.
  return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

Mat4 Camera::ProjectionMatrix() const {
  const float nearZ = std::max(nearClip, 1e-4f);
  // Keeps far beyond near, as equal planes would divide by zero in the projection: near 0.1 with
  // far 0.05 gives far 0.1001.
  const float farZ = std::max(farClip, nearZ * 1.001f);
  return glm::perspective(glm::radians(std::clamp(fieldOfView, 1e-3f, 179.0f)), Aspect(), nearZ, farZ);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  return ClipToScreenPoint(WorldToClipMatrix(), ViewportSize(), world);
}

Vec3 Camera::ClipToScreenPoint(const Mat4& worldToClip, IntSize s, const Vec3& world) {
  const Vec4 clip = worldToClip * Vec4(world, 1.0f);
  // clip.w is the distance in front of the camera; keep its sign so points behind stay recognisable.
  float w = clip.w;
  // Guards the division only; the depth returned is the untouched clip.w. Behind the camera the
  // negative w mirrors x and y, so callers must check the sign of z first.
  if (std::abs(w) < 1e-7f) w = w < 0.0f ? -1e-7f : 1e-7f;
  const float nx = clip.x / w, ny = clip.y / w;
  return Vec3((nx * 0.5f + 0.5f) * float(s.width), (0.5f - ny * 0.5f) * float(s.height), clip.w);
}

Ray Camera::ScreenPointToRay(const Vec2& pixel) const {
  const IntSize s = ViewportSize();
  const float nx = pixel.x / float(s.width) * 2.0f - 1.0f;
  const float ny = 1.0f - pixel.y / float(s.height) * 2.0f;
  const Mat4 inv = glm::inverse(ProjectionMatrix() * ViewMatrix());
  Vec4 nearPoint = inv * Vec4(nx, ny, -1.0f, 1.0f);
  Vec4 farPoint = inv * Vec4(nx, ny, 1.0f, 1.0f);
  nearPoint /= nearPoint.w;
  farPoint /= farPoint.w;
  return {Vec3(nearPoint), glm::normalize(Vec3(farPoint - nearPoint))};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
  const Ray ray = ScreenPointToRay(Vec2(screen));
  const Vec3 eye = GetTransform().Position();
  // Depth is measured along forward, not along the ray: at 60 degrees off axis the cosine is 0.5,
  // so depth 10 lies 20 metres along the ray.
  const float along = glm::dot(ray.direction, GetTransform().Forward());
  return eye + ray.direction * (screen.z / std::max(along, 1e-6f));
}

Camera* Camera::Main() {
  SceneManager* m = SceneManager::Current();
  if (!m) return nullptr;
  // The active scene first. Asked many times a frame: no list is built.
  Scene* scenes[2] = {nullptr, nullptr};
  size_t count = 0;
  m->ForEachLiveScene([&](Scene& s) { scenes[count++] = &s; });
  std::reverse(scenes, scenes + count);
  // Two passes, so a camera marked isMain in the second scene still beats an unmarked one in the
  // first. Cameras with a target are skipped in both.
  for (bool wantMain : {true, false}) {
    for (size_t i = 0; i < count; ++i) {
      Scene* scene = scenes[i];
      const RenderWorld* w = scene->FindSystem<RenderWorld>();
      if (!w) continue;
      for (Camera* c : w->Cameras()) {
        if (c->IsActive() && !c->target.Valid() && (c->isMain || !wantMain)) return c;
      }
    }
  }
  return nullptr;
}

}  // namespace romp
