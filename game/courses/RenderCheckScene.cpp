/*
 * Builds a still life for looking at the renderer: primitives, toy props, particle effects and
 * capsule characters on one island, under one main camera and one sun. BuildRenderCheck lays it
 * all out once, mostly through Part, and what moves afterwards is driven by the small behaviours
 * Spin and Repeater and by the emitters. One extra character stands far off on its own layer,
 * where a second camera draws it into a texture that IconPreview shows in the corner. The layer
 * masks of the two cameras and the layer of that model must agree, or the portrait shows up in the
 * wrong view.
 */
#include "game/courses/RenderCheckScene.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Environment.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Renderer2D.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/art/GameParticles.h"

namespace romp {
namespace {

// Position, turn and scale are local to parent; a null parent leaves them in world terms. Each
// call makes its own material, so a caller can change the returned object's gloss, rim or shadows
// without touching other parts.
SceneObject& Part(Scene& scene, SceneObject* parent, const char* name, MeshPtr mesh, const Vec4& color,
                  const Vec3& position, const Vec3& euler = Vec3(0.0f), const Vec3& scale = Vec3(1.0f)) {
  SceneObject& o = scene.CreateObject(name, parent);
  o.GetTransform().localPosition = position;
  o.GetTransform().localRotation = Euler(euler);
  o.GetTransform().localScale = scale;
  o.AddComponent<MeshRenderer>(std::move(mesh), Material::Colored(color));
  return o;
}

// Turns its object steadily about a local axis.
class Spin : public Behaviour {
 public:
  Spin(Vec3 axis, float degreesPerSecond) : axis_(axis), speed_(degreesPerSecond) {}
  void OnUpdate() override {
    Transform& t = GetTransform();
    // Multiplying on the right turns about the object's own axis, so a ring tipped 90 degrees
    // about x spins about the vertical when given local z. Normalizing each frame keeps rounding
    // errors from building up in the quaternion.
    t.localRotation = glm::normalize(t.localRotation * AngleAxis(speed_ * Time::DeltaTime(), axis_));
  }

 private:
  Vec3 axis_;
  float speed_;
};

// Sets off a one-shot effect at its position every few seconds; each burst removes itself.
class Repeater : public Behaviour {
 public:
  Repeater(ParticleEffect effect, float every, float firstAfter)
      : effect_(std::move(effect)), every_(every), wait_(firstAfter) {}
  void OnUpdate() override {
    wait_ -= Time::DeltaTime();
    if (wait_ > 0.0f) return;
    // Adding the period, rather than setting it, carries the overshoot over: a wait of -0.02 with
    // a period of 2.5 becomes 2.48, so the rhythm does not drift with the frame rate. A long frame
    // still sets off one burst, and the following frames catch up.
    wait_ += every_;
    // The burst is an object of its own and not a child, so its end leaves the repeater in place.
    SceneObject& burst = GetScene().CreateObject("Burst");
    burst.GetTransform().SetPositionAndRotation(GetTransform().Position(), GetTransform().Rotation());
    burst.AddComponent<ParticleEmitter>(effect_);
  }

 private:
  ParticleEffect effect_;
  float every_, wait_;
};

// A layer index, not a mask: the cameras turn it into a mask with Layers::Bit, while
// SetLayerRecursively takes it as it is.
constexpr int kIconLayer = 8;

// A character's portrait drawn by its own camera into a texture, shown as a 2D card in the corner:
// the way skin icons are made.
class IconPreview : public Behaviour {
 public:
  explicit IconPreview(Camera* camera) : camera_(camera) {}
  void OnStart() override {
    Renderer& r = Renderer::Current();
    target_ = r.CreateRenderTarget(192, 192);
    // From here on the camera draws into the texture that OnLateUpdate shows, instead of onto the
    // screen.
    if (camera_) camera_->target = target_;
    // A white card with rounded corners, as a 64 x 64 alpha mask.
    std::vector<uint8_t> card(64 * 64 * 4, 255);
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) {
        // Distance beyond a core reaching 20 pixels either side of the centre; with the corner
        // radius of 12 that fills the half width of 32. Pixel (0, 0) gives 11.5 both ways, a
        // distance of 16.3 and an edge of -4.3, so alpha 0. Pixel (0, 32) gives 11.5 and 0, an
        // edge of 0.5, so alpha 255.
        const float dx = std::max(std::abs(float(x) + 0.5f - 32.0f) - 20.0f, 0.0f);
        const float dy = std::max(std::abs(float(y) + 0.5f - 32.0f) - 20.0f, 0.0f);
        const float edge = 12.0f - std::sqrt(dx * dx + dy * dy);
        // Only alpha is written, as the colour is already white from the fill. The added half
        // spreads the edge over about one pixel, which smooths the corners.
        card[(y * 64 + x) * 4 + 3] = static_cast<uint8_t>(std::clamp(edge + 0.5f, 0.0f, 1.0f) * 255.0f);
      }
    }
    card_ = r.CreateTexture(64, 64, card.data());
  }
  void OnLateUpdate() override {
    Renderer2D& batch = Renderer2D::Get();
    // The card goes in before the portrait so that it lies behind it. The portrait's rectangle
    // runs from 20 to 212, the 192 of its render target, which leaves a margin of 4 all round.
    // Both are submitted again each frame.
    batch.SubmitQuad(card_, Vec2(16, 16), Vec2(216, 216), Vec2(0), Vec2(1), Vec4(1, 1, 1, 0.85f));
    batch.SubmitQuad(Renderer::Current().TargetTexture(target_), Vec2(20, 20), Vec2(212, 212), Vec2(0),
                     Vec2(1), Vec4(1));
  }
  // Gives back the two renderer resources made in OnStart, which this behaviour owns.
  void OnDestroy() override {
    Renderer::Current().DestroyRenderTarget(target_);
    Renderer::Current().DestroyTexture(card_);
  }

 private:
  Ref<Camera> camera_;
  RenderTargetHandle target_;
  TextureHandle card_;
};

const Vec4 kBodies[] = {Color::FromHex(0xFF9EB5FF).ToVec4(), Color::FromHex(0x9ED8FFFF).ToVec4(),
                        Color::FromHex(0xFFE08AFF).ToVec4(), Color::FromHex(0xB9A6FFFF).ToVec4(),
                        Color::FromHex(0x9EEBC0FF).ToVec4(), Color::FromHex(0xFFB98AFF).ToVec4(),
                        Color::FromHex(0xF7A8E0FF).ToVec4(), Color::FromHex(0x8FE3E3FF).ToVec4()};
// Picked with a stride of 3, which shares no factor with 8, so eight characters in a row get eight
// different accents.
const Vec4 kAccents[] = {Color::FromHex(0x6C5CE7FF).ToVec4(), Color::FromHex(0xFF7675FF).ToVec4(),
                         Color::FromHex(0x00B894FF).ToVec4(), Color::FromHex(0xFDCB6EFF).ToVec4(),
                         Color::FromHex(0xE17055FF).ToVec4(), Color::FromHex(0x0984E3FF).ToVec4(),
                         Color::FromHex(0x55EFC4FF).ToVec4(), Color::FromHex(0xD63031FF).ToVec4()};

// Six half-metre cylinders centred at 0.25, 0.75 and so on to 2.75 stack from the floor to 3 m.
// Colour goes in with each piece, which is why the caller gives the whole pole a plain white
// material.
MeshPtr StripedPole() {
  // A combined mesh: stripes and a flag drawn as one piece.
  MeshBuilder b;
  for (int i = 0; i < 6; ++i) {
    const Mat4 m = glm::translate(Mat4(1.0f), Vec3(0.0f, 0.25f + 0.5f * float(i), 0.0f));
    b.Append(*Primitives::Cylinder(0.09f, 0.5f, 12), m,
             i % 2 ? Color::FromHex(0xFFFFFFFF).ToVec4() : Color::FromHex(0xFF7A9AFF).ToVec4());
  }
  b.Append(*Primitives::Sphere(0.16f, 12, 8), glm::translate(Mat4(1.0f), Vec3(0.0f, 3.05f, 0.0f)),
           Color::FromHex(0xFFD65CFF).ToVec4());
  // Centred at 0.48 and 0.9 wide, the flag starts at x = 0.03, inside the pole's radius of 0.09,
  // so no gap shows.
  b.Append(*Primitives::Box(Vec3(0.9f, 0.55f, 0.04f)), glm::translate(Mat4(1.0f), Vec3(0.48f, 2.65f, 0.0f)),
           Color::FromHex(0x7EC8FFFF).ToVec4());
  return b.Build();
}

}  // namespace

// The root carries only place and yaw, with its origin on the floor; the parts are children in
// local space, with the face on +z. Moving or turning the root therefore moves the whole figure.
SceneObject& BuildCapsuleCharacter(Scene& scene, const Vec3& position, float yawDegrees, const Vec4& body,
                                   const Vec4& accent) {
  SceneObject& root = scene.CreateObject("Character");
  root.GetTransform().localPosition = position;
  root.GetTransform().localRotation = Euler(0.0f, yawDegrees, 0.0f);
  SceneObject& torso =
      Part(scene, &root, "Body", Primitives::Capsule(0.42f, 1.45f, 20, 6), body, Vec3(0.0f, 0.95f, 0.0f));
  torso.GetComponent<MeshRenderer>()->material.rimStrength = 0.3f;
  const Vec4 white = Color::FromHex(0xFFFFFFFF).ToVec4(), ink = Color::FromHex(0x2D2A40FF).ToVec4();
  // One pass per side: side mirrors the x offsets and the tilt of the arm.
  for (float side : {-1.0f, 1.0f}) {
    // Eyes sit on the body: their shadows would never show, so they cast none.
    Material& eye = Part(scene, &root, "Eye", Primitives::Sphere(0.11f, 12, 8), white,
                         Vec3(side * 0.15f, 1.32f, 0.36f), Vec3(0.0f), Vec3(1.0f, 1.25f, 0.7f))
                        .GetComponent<MeshRenderer>()
                        ->material;
    eye.glossiness = 0.6f;
    eye.castShadows = false;
    // The pupil reaches z = 0.43 + 0.06 * 0.6 = 0.466, just past the white's 0.437, so it stays
    // visible in front of it.
    Part(scene, &root, "Pupil", Primitives::Sphere(0.06f, 8, 6), ink, Vec3(side * 0.15f, 1.31f, 0.43f),
         Vec3(0.0f), Vec3(1.0f, 1.3f, 0.6f))
        .GetComponent<MeshRenderer>()
        ->material.castShadows = false;
    Part(scene, &root, "Arm", Primitives::Capsule(0.1f, 0.55f, 10, 3), body, Vec3(side * 0.5f, 0.9f, 0.02f),
         Vec3(0.0f, 0.0f, side * 28.0f));
    Part(scene, &root, "Foot", Primitives::Sphere(0.16f, 12, 8), accent, Vec3(side * 0.18f, 0.1f, 0.06f),
         Vec3(0.0f), Vec3(1.0f, 0.6f, 1.4f));
  }
  SceneObject& hat = Part(scene, &root, "Hat", Primitives::Cone(0.24f, 0.45f, 20), accent,
                          Vec3(0.0f, 1.86f, -0.02f), Vec3(-8.0f, 0.0f, 6.0f));
  hat.GetComponent<MeshRenderer>()->material.glossiness = 0.3f;
  return root;
}

void BuildRenderCheck(Scene& scene, int characters) {
  // This is set on the shared render settings, not on the scene being built.
  RenderSettings::Get().shadowDistance = 30.0f;

  SceneObject& cameraObject = scene.CreateObject("Camera");
  cameraObject.GetTransform().localPosition = Vec3(0.0f, 6.8f, -14.5f);
  cameraObject.GetTransform().LookAt(Vec3(0.0f, 0.9f, 2.5f));
  Camera& camera = cameraObject.AddComponent<Camera>();
  camera.fieldOfView = 45.0f;
  camera.isMain = true;
  camera.cullingMask = Layers::kAll & ~Layers::Bit(kIconLayer);

  SceneObject& sun = scene.CreateObject("Sun");
  // The light travels towards +x, down and +z, so faces turned to -z and up are lit and +x faces
  // are turned away.
  sun.GetTransform().localRotation = LookRotation(glm::normalize(Vec3(0.55f, -1.0f, 0.45f)));
  sun.AddComponent<DirectionalLight>();
  scene.CreateObject("Environment").AddComponent<Environment>();

  // The island over the void, with a darker layer under its lip.
  Part(scene, nullptr, "Ground", Primitives::RoundedBox(Vec3(22.0f, 1.0f, 15.0f), 0.45f, 5),
       Color::FromHex(0xBDF0D2FF).ToVec4(), Vec3(0.0f, -0.5f, 2.5f));
  // Its top at -0.7 lies inside the ground slab, which ends at -1, and it is half a metre narrower
  // on each side, so the slab overhangs it.
  Part(scene, nullptr, "GroundBase", Primitives::RoundedBox(Vec3(21.0f, 1.6f, 14.0f), 0.7f, 5),
       Color::FromHex(0xB7A8E8FF).ToVec4(), Vec3(0.0f, -1.5f, 2.5f));

  // Tests may rely on this name, size and lighting, as the header says, so keep them in step. Its
  // centre at half its height rests it on the floor at y = 0.
  SceneObject& big = Part(scene, nullptr, "BigBox", Primitives::Box(Vec3(3.0f)),
                          Color::FromHex(0xFFC9A8FF).ToVec4(), Vec3(-5.5f, 1.5f, 2.5f));
  big.GetComponent<MeshRenderer>()->material.rimStrength = 0.0f;

  SceneObject& rounded =
      Part(scene, nullptr, "RoundedBox", Primitives::RoundedBox(Vec3(1.6f), 0.3f, 5),
           Color::FromHex(0xC9B6FFFF).ToVec4(), Vec3(-2.2f, 0.8f, 0.8f), Vec3(0.0f, 20.0f, 0.0f));
  (void)rounded;
  SceneObject& ball = Part(scene, nullptr, "Sphere", Primitives::Sphere(0.8f, 32, 20),
                           Color::FromHex(0xFF9EC4FF).ToVec4(), Vec3(0.0f, 0.8f, -0.4f));
  ball.GetComponent<MeshRenderer>()->material.glossiness = 0.5f;
  Part(scene, nullptr, "Cylinder", Primitives::Cylinder(0.6f, 1.6f, 32), Color::FromHex(0x8FD3FFFF).ToVec4(),
       Vec3(2.2f, 0.8f, 0.8f));
  Part(scene, nullptr, "Cone", Primitives::Cone(0.7f, 1.6f, 32), Color::FromHex(0xFFE58FFF).ToVec4(),
       Vec3(4.4f, 0.8f, 1.0f));
  // Tiles 0.35 high are stacked in steps of 0.36: the first ends at 0.35 and the next begins at
  // 0.36, so no two faces coincide and flicker.
  for (int i = 0; i < 3; ++i) {
    Part(scene, nullptr, "HexTile", Primitives::HexPrism(0.75f, 0.35f),
         i % 2 ? Color::FromHex(0x9EE6C4FF).ToVec4() : Color::FromHex(0x7FD8B0FF).ToVec4(),
         Vec3(6.6f - 0.2f * float(i), 0.175f + 0.36f * float(i), 1.6f + 0.1f * float(i)),
         Vec3(0.0f, 12.0f * float(i), 0.0f));
  }
  SceneObject& ring =
      Part(scene, nullptr, "Torus", Primitives::Torus(0.75f, 0.22f, 40, 16),
           Color::FromHex(0xFF8F80FF).ToVec4(), Vec3(0.4f, 1.3f, 5.0f), Vec3(90.0f, 0.0f, 0.0f));
  ring.AddComponent<Spin>(Vec3(0, 0, 1), 40.0f);
  Part(scene, nullptr, "Pole", StripedPole(), Vec4(1.0f), Vec3(-8.5f, 0.0f, 6.5f));

  // A chequered start line of plain planes, all one mesh, so they draw in one call.
  for (int i = 0; i < 16; ++i) {
    for (int row = 0; row < 2; ++row) {
      const bool light = (i + row) % 2 == 0;
      // Raised 5 mm above the ground's top at y = 0, so the two surfaces do not fight for the same
      // depth. The step equals the tile size, so the tiles meet edge to edge.
      Part(scene, nullptr, "StartTile", Primitives::Plane(0.6f, 0.6f),
           light ? Color::FromHex(0xFFFFFFFF).ToVec4() : Color::FromHex(0xFF8FB1FF).ToVec4(),
           Vec3(-4.5f + 0.6f * float(i), 0.005f, -2.6f + 0.6f * float(row)));
    }
  }

  // A floating gem with sparkles round it.
  SceneObject& gem =
      Part(scene, nullptr, "Gem", Primitives::HexPrism(0.35f, 0.22f), Color::FromHex(0x7FE3FFFF).ToVec4(),
           Vec3(-2.2f, 2.3f, 0.8f), Vec3(90.0f, 0.0f, 0.0f));
  gem.GetComponent<MeshRenderer>()->material.emission = Vec3(0.12f, 0.18f, 0.22f);
  gem.GetComponent<MeshRenderer>()->material.glossiness = 0.8f;
  gem.AddComponent<Spin>(Vec3(0, 0, 1), 60.0f);
  // An object of its own at the gem's position, so the gem's spin does not turn the emitter. The
  // lookup by name on the next line needs the name to be unique in the scene.
  scene.CreateObject("Sparkles").AddComponent<ParticleEmitter>(GameParticles::Sparkle());
  scene.Find("Sparkles")->GetTransform().localPosition = Vec3(-2.2f, 2.3f, 0.8f);

  // Round bushes and a bouncy mushroom in the foreground.
  for (const Vec3& p : {Vec3(-7.5f, 0.0f, -3.2f), Vec3(8.0f, 0.0f, -2.6f)}) {
    for (int k = 0; k < 3; ++k) {
      // Radii run 0.55, 0.43, 0.31. Scaling a sphere of radius 0.5 by 2r gives radius r, and a
      // centre at 0.8r sinks the ball a little into the ground.
      const float r = 0.55f - 0.12f * float(k);
      Part(scene, nullptr, "Bush", Primitives::Sphere(0.5f, 20, 12),
           k == 1 ? Color::FromHex(0x8ED9A8FF).ToVec4() : Color::FromHex(0x7CCB98FF).ToVec4(),
           p + Vec3(0.45f * float(k) - 0.4f, r * 0.8f, 0.25f * float(k % 2)), Vec3(0.0f), Vec3(2.0f * r));
    }
  }
  Part(scene, nullptr, "MushroomStem", Primitives::Cylinder(0.22f, 0.7f, 16),
       Color::FromHex(0xFFF4E0FF).ToVec4(), Vec3(-5.8f, 0.35f, -3.6f));
  // Flattened to a half height of 0.33 around y = 0.72, the cap hides the stem's top at 0.7.
  Part(scene, nullptr, "MushroomCap", Primitives::Sphere(0.6f, 24, 14), Color::FromHex(0xFF8FA3FF).ToVec4(),
       Vec3(-5.8f, 0.72f, -3.6f), Vec3(0.0f), Vec3(1.0f, 0.55f, 1.0f));

  // A chimney that smokes.
  Part(scene, nullptr, "Hut", Primitives::RoundedBox(Vec3(2.2f, 1.8f, 2.0f), 0.2f, 3),
       Color::FromHex(0xFFF1C9FF).ToVec4(), Vec3(7.5f, 0.9f, 6.0f));
  // The cone spans 1.8 to 3.0, starting where the hut ends. The chimney reaches 3.2, and the smoke
  // starts just above it at 3.3.
  Part(scene, nullptr, "Roof", Primitives::Cone(1.7f, 1.2f, 6), Color::FromHex(0xFF9C8AFF).ToVec4(),
       Vec3(7.5f, 2.4f, 6.0f));
  Part(scene, nullptr, "Chimney", Primitives::Cylinder(0.22f, 1.2f, 16), Color::FromHex(0xD9C8FFFF).ToVec4(),
       Vec3(8.2f, 2.6f, 6.4f));
  SceneObject& smoke = scene.CreateObject("Smoke");
  smoke.GetTransform().localPosition = Vec3(8.2f, 3.3f, 6.4f);
  smoke.AddComponent<ParticleEmitter>(GameParticles::Smoke());

  // Cloud banks drifting in the sky.
  for (const Vec3& p : {Vec3(-11.0f, 5.0f, 24.0f), Vec3(9.0f, 6.5f, 30.0f), Vec3(-1.0f, 8.0f, 40.0f)}) {
    SceneObject& cloud = scene.CreateObject("Cloud");
    cloud.GetTransform().localPosition = p;
    cloud.AddComponent<ParticleEmitter>(GameParticles::Cloud());
  }

  // Confetti and dust puffs, set off again and again; each burst removes its own object.
  SceneObject& party = scene.CreateObject("ConfettiCannon");
  party.GetTransform().localPosition = Vec3(1.5f, 0.2f, 3.0f);
  // With no first delay the confetti goes off on the first update; the dust below waits a tenth of
  // a second.
  party.AddComponent<Repeater>(GameParticles::Confetti(), 2.5f, 0.0f);
  SceneObject& dust = scene.CreateObject("DustPuffs");
  dust.GetTransform().localPosition = Vec3(4.0f, 0.1f, -1.2f);
  dust.AddComponent<Repeater>(GameParticles::Puff(), 1.2f, 0.1f);

  // Characters: a few in front, the rest in rows behind the shapes.
  const int n = std::max(characters, 0);
  for (int i = 0; i < n; ++i) {
    Vec3 p;
    if (i < 3) {
      p = Vec3(-1.0f + 2.5f * float(i), 0.0f, -1.6f + 0.3f * float(i % 2));
    } else {
      const int k = i - 3, perRow = 9;
      // Odd rows shift by half a step to show between those in front: k = 0 stands at x = -5.6, z
      // = 7, and k = 9 opens the second row at x = -4.9, z = 8.5.
      p = Vec3(-5.6f + 1.4f * float(k % perRow) + 0.7f * float((k / perRow) % 2), 0.0f,
               7.0f + 1.5f * float(k / perRow));
    }
    // 180 degrees faces the camera on the -z side. The sine varies this by up to 25 degrees
    // without randomness, so the same index gets the same yaw in each build.
    const float yaw = 180.0f + 25.0f * std::sin(float(i) * 1.7f);
    BuildCapsuleCharacter(scene, p, yaw, kBodies[i % 8], kAccents[(i * 3 + 1) % 8]);
  }

  // A portrait of one more character, standing far away on a layer only its own camera sees.
  SceneObject& model =
      BuildCapsuleCharacter(scene, Vec3(200.0f, 0.0f, 0.0f), 200.0f, kBodies[3], kAccents[2]);
  // Done once all parts exist, because each part carries its own layer; a part left out would be
  // missing from the portrait.
  model.SetLayerRecursively(kIconLayer);
  SceneObject& iconObject = scene.CreateObject("IconCamera");
  iconObject.GetTransform().localPosition = Vec3(200.0f, 1.5f, -3.6f);
  iconObject.GetTransform().LookAt(Vec3(200.0f, 1.05f, 0.0f));
  Camera& icon = iconObject.AddComponent<Camera>();
  icon.fieldOfView = 40.0f;
  icon.clearMode = Camera::ClearMode::SolidColor;
  // Zero alpha keeps the background clear, so the white card shows around the character.
  icon.backgroundColor = Vec4(1.0f, 1.0f, 1.0f, 0.0f);
  icon.cullingMask = Layers::Bit(kIconLayer);
  // Sits on the camera's own object and hands that camera its render target in OnStart.
  iconObject.AddComponent<IconPreview>(&icon);
}

}  // namespace romp
