/*
 * Builds a show of one character per catalogue skin on rising steps, then adds the camera, the
 * light and the icon gallery. All of that is placed once; afterwards the strip defined here
 * submits its cards again in each late update, with textures asked from SkinIcons. The catalogue
 * index ties both halves together: character i and card i show the same skin.
 */
#include "game/menu/SkinParadeScene.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/MathUtil.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Environment.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer2D.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneManager.h"
#include "game/characters/CharacterPrefab.h"
#include "game/courses/CharacterSandboxScene.h"
#include "game/art/SkinCatalogue.h"
#include "game/menu/SkinIcons.h"

namespace romp {
namespace {

// Every skin's icon on a card, in catalogue order, across the top of the screen.
class IconStrip : public Behaviour {
 public:
  explicit IconStrip(SkinIcons* icons) : icons_(icons) {}
  void OnLateUpdate() override {
    const int n = icons_ ? icons_->Count() : 0;
    if (n == 0) return;
    const Vec2 screen(Camera::Main() ? Vec2(float(Camera::Main()->ViewportSize().width),
                                            float(Camera::Main()->ViewportSize().height))
                                     : Vec2(1280.0f, 720.0f));
    const float gap = 4.0f;
    // Cards shrink once n of 96 no longer fit with a gap at both ends: 20 on a screen 1280 wide
    // get (1280 - 84) / 20 = 59.8 each, and x0 comes to 4.
    const float side = std::min(96.0f, (screen.x - gap * float(n + 1)) / float(n));
    const float x0 = 0.5f * (screen.x - (side + gap) * float(n) + gap);
    Renderer2D& batch = Renderer2D::Get();
    for (int i = 0; i < n; ++i) {
      const Vec2 min(x0 + (side + gap) * float(i), 8.0f);
      batch.SubmitQuad({}, min, min + Vec2(side), Vec2(0.0f), Vec2(1.0f), Vec4(1.0f, 1.0f, 1.0f, 0.55f));
      // The first request has SkinIcons draw all missing pictures in one sitting, so that frame
      // bears the whole cost.
      batch.SubmitQuad(icons_->IconTexture(i), min, min + Vec2(side), Vec2(0.0f), Vec2(1.0f), Vec4(1.0f));
    }
  }

 private:
  Ref<SkinIcons> icons_;
};

// The characters' yaw is worked out from this point too: at x = 3.9 in the front row it is 0.6 *
// -31.4 = -18.8 degrees.
const Vec3 kCamera(0.0f, 3.0f, 6.4f);

}  // namespace

void BuildSkinParade(Scene& scene) {
  RenderSettings::Get().shadowDistance = 25.0f;
  const int count = static_cast<int>(SkinCatalogue().size());
  constexpr int kPerRow = 7;
  constexpr float kSpacing = 1.3f, kStepDepth = 1.7f, kStepRise = 0.45f;
  // Rounds up, so a part-filled last row gets its step: 15 skins make 21 / 7 = 3 rows.
  const int rows = (count + kPerRow - 1) / kPerRow;

  // Bleachers: each row stands a step higher and further back than the one before.
  for (int r = 0; r < rows; ++r) {
    const float top = kStepRise * float(r);
    SceneObject& step =
        BuildShowFloor(scene, Vec3(0.0f, top, -kStepDepth * float(r) - 0.5f * kStepDepth * float(r > 0)),
                       Vec3(10.5f, 0.6f + top, kStepDepth * (r > 0 ? 2.0f : 1.0f) + 1.0f),
                       r % 2 == 0 ? Vec4(0.74f, 0.94f, 0.82f, 1.0f) : Vec4(0.80f, 0.76f, 0.98f, 1.0f));
    step.name = "Step";
  }
  for (int i = 0; i < count; ++i) {
    const int r = i / kPerRow, k = i % kPerRow;
    // A short last row is centred by its own length: 3 skins stand at x = 1.3, 0 and -1.3, while a
    // full row runs from 3.9 to -3.9.
    const int inRow = std::min(kPerRow, count - r * kPerRow);
    // The camera looks down -z, so +x is on the left of the picture: the catalogue reads left to right.
    const Vec3 at(-kSpacing * (float(k) - 0.5f * float(inRow - 1)), kStepRise * float(r),
                  -kStepDepth * float(r));
    // Each turns a little towards the camera.
    const float yaw = 0.6f * glm::degrees(std::atan2(-at.x, kCamera.z - at.z));
    CharacterOptions options;
    options.name = "Character";
    options.skin = i;
    CharacterParts c = BuildCharacter(scene, nullptr, at, Euler(0.0f, yaw, 0.0f), options);
    // Out of step with each other, as a real crowd would be.
    c.animator->Play("Locomotion", 0.37f * float(i));
  }

  SceneObject& cam = scene.CreateObject("Camera");
  cam.GetTransform().localPosition = kCamera;
  cam.GetTransform().LookAt(Vec3(0.0f, 0.9f, -1.9f));
  Camera& camera = cam.AddComponent<Camera>();
  camera.fieldOfView = 42.0f;
  camera.isMain = true;
  // Keeps the sitter posed for the icons out of the main picture.
  camera.cullingMask = Layers::kAll & ~Layers::Bit(SkinIcons::kIconLayer);

  SceneObject& sun = scene.CreateObject("Sun");
  sun.GetTransform().localRotation = LookRotation(glm::normalize(Vec3(0.45f, -1.0f, -0.65f)));
  sun.AddComponent<DirectionalLight>();
  scene.CreateObject("Environment").AddComponent<Environment>();

  SceneObject& gallery = scene.CreateObject("Icons");
  SkinIcons& icons = gallery.AddComponent<SkinIcons>();
  // Set before the strip's first request, which makes the render targets; twice the widest card.
  icons.size = 192;
  gallery.AddComponent<IconStrip>(&icons);
}

}  // namespace romp
