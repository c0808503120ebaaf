#include "game/menu/DesktopIcon.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/animation/Avatar.h"
#include "engine/core/Color.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/characters/PlayerSkin.h"
#include "game/characters/CharacterPrefab.h"
#include "game/menu/SkinIcons.h"

namespace romp {
namespace {

// Far from anything a scene shows, and apart from the skin icons' studio.
const Vec3 kStudio(0.0f, -2400.0f, 0.0f);
constexpr std::array<int, 8> kSizes{16, 24, 32, 48, 64, 128, 256, 512};
// Drawn at twice the size asked for and reduced: smoother edges than the target's multisampling alone.
constexpr int kSupersample = 2;

}  // namespace

std::span<const int> DesktopIcon::Sizes() {
  return kSizes;
}

IconPicture DesktopIcon::Render(Scene& scene, int size) {
  IconPicture picture;
  Renderer& renderer = Renderer::Current();
  if (size <= 0 || renderer.Headless()) return picture;

  SceneObject& studio = scene.CreateObject("DesktopIconStudio");
  studio.GetTransform().localPosition = kStudio;
  CharacterOptions options;
  options.name = "IconSitter";
  CharacterParts sitter = BuildCharacter(scene, &studio, kStudio, Euler(0.0f, -18.0f, 0.0f), options);
  sitter.body->SetKinematic(true);
  if (Skin* skin = sitter.skin->CurrentSkin(); skin && skin->avatar)
    skin->avatar->ApplyPose(SkinIcons::PortraitPose());

  // A light of its own, from the upper left and in front, so the face is lit whatever the scene has.
  SceneObject& sun = scene.CreateObject("IconSun", &studio);
  sun.GetTransform().SetPosition(kStudio + Vec3(0.0f, 5.0f, 5.0f));
  sun.GetTransform().localRotation = Euler(50.0f, 150.0f, 0.0f);
  DirectionalLight& light = sun.AddComponent<DirectionalLight>();
  light.shadows = false;

  // Framed a little tighter than the skin icons: at small sizes the character must fill the square.
  SceneObject& lens = scene.CreateObject("IconCamera", &studio);
  lens.GetTransform().SetPosition(kStudio + Vec3(0.04f, 0.8f, 3.05f));
  lens.GetTransform().LookAt(kStudio + Vec3(0.04f, 0.64f, 0.0f));
  Camera& camera = lens.AddComponent<Camera>();
  camera.fieldOfView = 30.0f;
  camera.clearMode = Camera::ClearMode::SolidColor;
  // Black and clear: the resolved edges then hold colour times coverage, which Reduce undoes.
  camera.backgroundColor = Vec4(0.0f);
  camera.cullingMask = Layers::Bit(SkinIcons::kIconLayer);
  camera.enabled = false;
  studio.SetLayerRecursively(SkinIcons::kIconLayer);

  const int drawn = size * kSupersample;
  const RenderTargetHandle target = renderer.CreateRenderTarget(drawn, drawn);
  if (target.Valid()) {
    camera.target = target;
    renderer.RenderCamera(camera);
    IconPicture big;
    if (renderer.ReadTargetPixels(target, big.rgba)) {
      big.size = drawn;
      // The target holds colour times coverage; straight alpha is what the files keep.
      for (size_t i = 0; i < big.rgba.size(); i += 4) {
        const int a = big.rgba[i + 3];
        for (size_t c = 0; c < 3; ++c) {
          big.rgba[i + c] =
              a == 0 ? 0 : static_cast<uint8_t>(std::min(255, (big.rgba[i + c] * 255 + a / 2) / a));
        }
      }
      picture = Reduce(big, size);
    }
    renderer.DestroyRenderTarget(target);
  }
  studio.SetActive(false);
  scene.Manager().Destroy(&studio);
  return picture;
}

IconPicture DesktopIcon::Reduce(const IconPicture& from, int size) {
  IconPicture out;
  if (from.Empty() || size <= 0 || size > from.size) return out;
  out.size = size;
  out.rgba.assign(static_cast<size_t>(size) * size * 4, 0);
  for (int y = 0; y < size; ++y) {
    const int y0 = y * from.size / size, y1 = (y + 1) * from.size / size;
    for (int x = 0; x < size; ++x) {
      const int x0 = x * from.size / size, x1 = (x + 1) * from.size / size;
      double rgb[3] = {0.0, 0.0, 0.0}, alpha = 0.0;
      for (int sy = y0; sy < y1; ++sy) {
        for (int sx = x0; sx < x1; ++sx) {
          const uint8_t* p = from.rgba.data() + (static_cast<size_t>(sy) * from.size + sx) * 4;
          const double a = p[3] / 255.0;
          for (int c = 0; c < 3; ++c) rgb[c] += p[c] * a;
          alpha += a;
        }
      }
      const int count = (x1 - x0) * (y1 - y0);
      uint8_t* q = out.rgba.data() + (static_cast<size_t>(y) * size + x) * 4;
      for (int c = 0; c < 3; ++c) {
        q[c] = alpha > 0.0 ? static_cast<uint8_t>(std::lround(std::clamp(rgb[c] / alpha, 0.0, 255.0))) : 0;
      }
      q[3] = static_cast<uint8_t>(std::lround(255.0 * alpha / count));
    }
  }
  return out;
}

IconPicture DesktopIcon::Plain(int size) {
  IconPicture picture;
  if (size <= 0) return picture;
  picture.size = size;
  picture.rgba.assign(size_t(size) * size_t(size) * 4, 0);
  // Shapes on a unit square, y down; the first that covers a point gives its colour.
  struct Disc {
    float x, y, r;
    Color color;
  };
  const Color body = Color::FromHex(0xFFE27AFF), cap = Color::FromHex(0xFF8A3DFF),
              outline = Color::FromHex(0x4A2A12FF), white = Color::White, pupil = Color::FromHex(0x1E1E28FF);
  const Disc discs[] = {
      {0.38f, 0.53f, 0.035f, pupil}, {0.62f, 0.53f, 0.035f, pupil},  // pupils
      {0.38f, 0.52f, 0.075f, white}, {0.62f, 0.52f, 0.075f, white},  // eyes
      {0.50f, 0.14f, 0.055f, white},   {0.50f, 0.14f, 0.085f, outline},  // the cap's bobble
  };
  auto colourAt = [&](float x, float y) -> Color {
    for (const Disc& d : discs)
      if ((x - d.x) * (x - d.x) + (y - d.y) * (y - d.y) <= d.r * d.r) return d.color;
    const float dx = x - 0.5f, dy = y - 0.55f, r2 = dx * dx + dy * dy;
    if (r2 <= 0.36f * 0.36f) return y < 0.40f ? cap : body;
    if (r2 <= 0.40f * 0.40f) return outline;
    return Color::Clear;
  };
  // Four by four samples a pixel, straight alpha: a soft edge with no dark fringe.
  constexpr int kSamples = 4;
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const Color c = colourAt((float(px) + (float(sx) + 0.5f) / kSamples) / float(size),
                                   (float(py) + (float(sy) + 0.5f) / kSamples) / float(size));
          r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
        }
      }
      uint8_t* out = &picture.rgba[(size_t(py) * size_t(size) + size_t(px)) * 4];
      if (a > 0.0f) {
        out[0] = uint8_t(std::lround(r / a * 255.0f));
        out[1] = uint8_t(std::lround(g / a * 255.0f));
        out[2] = uint8_t(std::lround(b / a * 255.0f));
      }
      out[3] = uint8_t(std::lround(a / (kSamples * kSamples) * 255.0f));
    }
  }
  return picture;
}

}  // namespace romp
