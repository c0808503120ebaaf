#pragma once
// A perspective camera looking along its object's forward (+z) with +y up. Screen points are in
// pixels of the drawable area with the origin at the TOP-LEFT corner, x to the right, y downwards
// (the same convention as Renderer2D and SDL's mouse), plus depth in metres along the view direction.
// Pure data: it works headless, taking the screen size from the current platform.
#include "engine/core/Types.h"
#include "engine/render/Ray.h"
#include "engine/render/RenderHandles.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace romp {

class Camera : public Component {
 public:
  enum class ClearMode {
    Sky,         // the environment's sky gradient
    SolidColor,  // backgroundColor (alpha 0 gives a transparent render-to-texture background)
  };

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.1f;      // metres
  float farClip = 400.0f;     // metres
  ClearMode clearMode = ClearMode::Sky;
  Vec4 backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
  uint32_t cullingMask = Layers::kAll;  // layers of the objects it draws
  bool isMain = false;                  // preferred over other cameras for the screen
  bool enabled = true;
  // Draws into this target instead of the screen, once per frame while active (none = the screen).
  RenderTargetHandle target;

  bool IsActive() const { return enabled && active_; }

  // Pixel size of what it draws into: its target, or the screen.
  IntSize ViewportSize() const;
  float Aspect() const;

  // World to view space (right-handed, looking down -z, as OpenGL wants).
  Mat4 ViewMatrix() const;
  // View to clip space, depth -1..1.
  Mat4 ProjectionMatrix() const;

  // (x px, y px from the top-left, depth metres in front of the camera; negative when behind).
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  // The same in two halves, for many points seen by a camera that does not move meanwhile: the matrix
  // once, then each point through it (the same result as WorldToScreenPoint's).
  Mat4 WorldToClipMatrix() const { return ProjectionMatrix() * ViewMatrix(); }
  static Vec3 ClipToScreenPoint(const Mat4& worldToClip, IntSize viewport, const Vec3& world);
  // The ray from the near plane through the pixel (top-left origin), in world space.
  Ray ScreenPointToRay(const Vec2& pixel) const;
  // The world point at the pixel (x, y) and depth z metres in front of the camera.
  Vec3 ScreenToWorldPoint(const Vec3& screen) const;

  // The camera that draws the screen: the first active one marked isMain, else the first active one
  // without a target; the active scene is searched before the persistent one. Null when none.
  static Camera* Main();

 protected:
  void OnAttach() override;
  void OnActiveChanged(bool active) override { active_ = active; }
  void OnSceneChanged(Scene& from) override;
  void OnRemove() override;

 private:
  bool active_ = false;
};

}  // namespace romp
