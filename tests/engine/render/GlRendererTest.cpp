// The OpenGL renderer in this process, through SDL's offscreen driver (no display needed).
#include "engine/render/GlRenderer.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <SDL.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/SdlPlatform.h"
#include "engine/core/MathUtil.h"
#include "engine/loop/FrameLoop.h"
#include "engine/platform/Screenshot.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Environment.h"
#include "engine/render/GlMemory.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer2D.h"
#include "engine/scene/Behaviour.h"
#include "game/courses/RenderCheckScene.h"
#include "support/Display.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace romp {
namespace {

class GlWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* before = std::getenv("SDL_VIDEODRIVER");
    const std::string saved = before ? before : "";
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowOptions o;
    o.width = 320;
    o.height = 240;
    o.vsync = false;
    Result<std::unique_ptr<SdlPlatform>> opened = SdlPlatform::Open(o);
    const std::string error = opened ? "" : opened.Error();
    platform = opened ? std::move(opened).Value() : nullptr;
    if (before) {
      setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    } else {
      unsetenv("SDL_VIDEODRIVER");
    }
    if (!platform) {
      if (test::MustRunWindowTests()) FAIL() << "no OpenGL context through SDL's offscreen driver: " << error;
      GTEST_SKIP() << "no OpenGL context through SDL's offscreen driver: " << error;
    }
    platform->SetPaceFrames(false);
    Renderer::SetCurrent(&platform->Renderer());
    loop = std::make_unique<FrameLoop>(scenes, *platform);
    platform->Renderer().Install(*loop);
  }
  void TearDown() override {
    loop.reset();
    Renderer::SetCurrent(nullptr);
    DebugDraw::SetEnabled(false);
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) loop->RunFrame();
  }

  // Members are destroyed in reverse order, so the scene manager outlives the platform and the
  // loop that was built from both.
  SceneManager scenes;
  std::unique_ptr<SdlPlatform> platform;
  std::unique_ptr<FrameLoop> loop;
};

TEST_F(GlWindow, DrawCallsStayFlatAsCharactersAreAdded) {
  scenes.Register("Six", [](Scene& s) { BuildRenderCheck(s, 6); });
  scenes.Register("ThirtyTwo", [](Scene& s) { BuildRenderCheck(s, 32); });
  scenes.LoadScene("Six");
  Step(3);
  // The counters are copied by value, so the frames of the second scene leave this sample as it
  // was.
  const RenderStats few = platform->Renderer().Stats();
  scenes.LoadScene("ThirtyTwo");
  Step(3);
  const RenderStats many = platform->Renderer().Stats();
  // 26 more characters of ten primitives each, drawn by the same instanced calls.
  EXPECT_GT(many.meshInstances, few.meshInstances + 200);
  // Both bounds leave slack below the full count: 26 x 10 = 260 more instances against 200, and 26
  // x 6 = 156 more casters against 120. The draw call check that follows is exact.
  EXPECT_GT(many.shadowCasters, few.shadowCasters + 120);  // eyes cast no shadow: six parts each
  EXPECT_EQ(many.drawCalls, few.drawCalls);
  EXPECT_LT(many.drawCalls, 400);
  EXPECT_GT(many.shadowDrawCalls, 0);
  EXPECT_GT(many.particles, 0);
}

// Draws the icon camera's picture and a green square as 2D sprites, a magenta debug line across the
// middle of the screen, and asks for a screenshot on its third frame.
class Overlay : public Behaviour {
 public:
  // The camera is borrowed, not owned. It belongs to the same scene as this behaviour, and its
  // target is looked up again in each update.
  Overlay(const Camera* icon, std::string path) : icon_(icon), path_(std::move(path)) {}
  void OnUpdate() override {
    const TextureHandle picture = Renderer::Current().TargetTexture(icon_->target);
    // The quad is 64 by 64, the size of the render target, so one icon pixel covers one screen
    // pixel: icon column x, row y lands at (100 + x, 40 + y). The pixel checks in the test depend
    // on this.
    Renderer2D::Get().SubmitQuad(picture, Vec2(100, 40), Vec2(164, 104), Vec2(0), Vec2(1), Vec4(1));
    Renderer2D::Get().SubmitQuad({}, Vec2(200, 40), Vec2(240, 80), Vec2(0), Vec2(1), Vec4(0, 1, 0, 1));
    // At depth 10 a 60 degree view is about 7.7 wide on either side of the centre, so a line from
    // -20 to 20 crosses the full width. Height 0 puts it on the middle row, 120.
    DebugDraw::Line(Vec3(-20, 0, 10), Vec3(20, 0, 10), Vec4(1, 0, 1, 1));
    // The counter keeps rising past 3, so the request is made once.
    if (++frames_ == 3) RequestScreenshot(path_);
  }

 private:
  const Camera* icon_;
  std::string path_;
  int frames_ = 0;
};

TEST_F(GlWindow, TargetsSpritesLinesAndScreenshotsMeetOnScreen) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("romp-gl-" + std::to_string(getpid()) + ".png")).string();
  constexpr int kIconLayer = 8;
  RenderTargetHandle target;
  scenes.Register("Icon", [&](Scene& s) {
    EnvironmentLook look;
    look.fog = false;
    s.CreateObject("Environment").AddComponent<Environment>(look);
    Camera& main = s.CreateObject("Main").AddComponent<Camera>();
    main.cullingMask = Layers::kAll & ~Layers::Bit(kIconLayer);
    SceneObject& iconObject = s.CreateObject("IconCamera");
    iconObject.GetTransform().localPosition = Vec3(100, 0, 0);
    Camera& icon = iconObject.AddComponent<Camera>();
    target = Renderer::Current().CreateRenderTarget(64, 64);
    icon.target = target;
    icon.clearMode = Camera::ClearMode::SolidColor;
    icon.backgroundColor = Vec4(0.0f);
    icon.cullingMask = Layers::Bit(kIconLayer);
    // A red bar in the upper half of the icon: rows 20 to 26 of 64.
    SceneObject& bar = s.CreateObject("Bar");
    bar.SetLayer(kIconLayer);
    bar.GetTransform().localPosition = Vec3(100, 0.8f, 5);
    Material red = Material::Colored(Vec4(0, 0, 0, 1));
    red.emission = Vec3(1, 0, 0);
    red.rimStrength = 0.0f;
    bar.AddComponent<MeshRenderer>(Primitives::Box(Vec3(1.2f, 0.6f, 0.2f)), red);
    s.CreateObject("Overlay").AddComponent<Overlay>(&icon, path);
  });
  DebugDraw::SetEnabled(true);
  scenes.LoadScene("Icon");
  Step(4);
  EXPECT_EQ(platform->Renderer().Stats().debugLines, 1);
  EXPECT_EQ(platform->Renderer().Stats().batches2D, 2);
  EXPECT_EQ(platform->Renderer().Stats().cameras, 2);

  // The target read back as it is shown: top row first, the bar above a clear lower half.
  std::vector<uint8_t> icon;
  ASSERT_TRUE(platform->Renderer().ReadTargetPixels(target, icon));
  ASSERT_EQ(icon.size(), 64u * 64u * 4u);
  const uint8_t* iconBar = icon.data() + (23 * 64 + 32) * 4;
  EXPECT_GT(iconBar[0], 200);
  EXPECT_EQ(iconBar[3], 255);
  EXPECT_EQ(icon[(50 * 64 + 32) * 4 + 3], 0);
  EXPECT_FALSE(platform->Renderer().ReadTargetPixels(RenderTargetHandle{}, icon));

  int w = 0, h = 0, n = 0;
  stbi_uc* png = stbi_load(path.c_str(), &w, &h, &n, 4);
  ASSERT_NE(png, nullptr);
  ASSERT_EQ(w, 320);
  ASSERT_EQ(h, 240);
  auto at = [&](int x, int y) { return png + (static_cast<size_t>(y) * w + x) * 4; };
  const stbi_uc* bar = at(132, 40 + 23);
  EXPECT_GT(bar[0], 200);
  EXPECT_LT(bar[1], 40);
  EXPECT_LT(bar[2], 40);
  const stbi_uc* belowBar = at(132, 40 + 50);  // transparent in the icon: the sky shows through
  const stbi_uc* sky = at(132, 150);
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(belowBar[c], sky[c], 6) << c;
  EXPECT_GT(sky[2], sky[0]);
  const stbi_uc* square = at(220, 60);
  EXPECT_LT(square[0], 30);
  EXPECT_GT(square[1], 220);
  const stbi_uc* line = at(40, 120);
  EXPECT_GT(line[0], 200);
  EXPECT_LT(line[1], 60);
  EXPECT_GT(line[2], 200);
  stbi_image_free(png);
  std::filesystem::remove(path);
  platform->Renderer().DestroyRenderTarget(target);
}

// Reads the next screenshot of the running frame loop back as RGBA pixels.
std::vector<uint8_t> Capture(const std::function<void()>& step, int& width, int& height) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("romp-gl-capture-" + std::to_string(getpid()) + ".png"))
          .string();
  RequestScreenshot(path);
  // The request has to come first, since the frame run by step takes the picture. The file is read
  // as soon as step returns, so step must run at least one frame.
  step();
  int n = 0;
  stbi_uc* png = stbi_load(path.c_str(), &width, &height, &n, 4);
  std::vector<uint8_t> out;
  // If the file can't be loaded the result stays empty, so callers check its size before they
  // index into it.
  if (png) out.assign(png, png + static_cast<size_t>(width) * height * 4);
  stbi_image_free(png);
  std::filesystem::remove(path);
  return out;
}

// Asks for a screenshot after drawing, as the developer screenshot key does, and notes what is on disk
// when the request answers.
class Capturer : public Behaviour {
 public:
  explicit Capturer(std::string path) : path_(std::move(path)) {}
  void Capture() { StartRoutine(Shoot()); }
  std::vector<std::string> log;
  bool onDisk = false;
  int width = 0, height = 0;

 private:
  // The request goes out only at the end of the frame in which the routine runs. The callback
  // writes to this object's fields, so the object has to live until the answer comes.
  Routine Shoot() {
    co_await WaitEndOfFrame{};
    RequestScreenshot(path_, [this](const ScreenshotResult& r) {
      int n = 0;
      stbi_uc* png = stbi_load(r.path.c_str(), &width, &height, &n, 4);
      // Decoding the file inside the callback shows that a whole picture is on disk at the moment
      // of the answer, not just some time later.
      onDisk = png != nullptr;
      stbi_image_free(png);
      if (r.status == ScreenshotResult::Status::Written) log.push_back("Done.");
    });
  }
  std::string path_;
};

TEST_F(GlWindow, AScreenshotRequestAnswersOnceThePngIsOnDisk) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("romp-done-" + std::to_string(getpid()) + ".png")).string();
  std::filesystem::remove(path);
  Capturer* capturer = nullptr;
  scenes.Register("Capture",
                  [&](Scene& s) { capturer = &s.CreateObject("Tool").AddComponent<Capturer>(path); });
  scenes.LoadScene("Capture");
  Step(1);
  for (int press = 1; press <= 2; ++press) {  // the second picture replaces the first
    capturer->Capture();
    EXPECT_TRUE(capturer->log.size() == static_cast<size_t>(press - 1)) << "not before the frame is drawn";
    Step(1);
    ASSERT_EQ(capturer->log.size(), static_cast<size_t>(press));
    EXPECT_TRUE(capturer->onDisk);
    EXPECT_EQ(capturer->width, 320);
    EXPECT_EQ(capturer->height, 240);
    capturer->onDisk = false;
  }
  std::filesystem::remove(path);
}

// Twelve blocks of as many sizes and colours in a row in view, one of them mirrored.
std::vector<SceneObject*> BuildBlocks(Scene& s, bool standStill) {
  EnvironmentLook look;
  look.fog = false;
  look.cloudCover = 0.0f;  // no drifting clouds: pictures taken at other times stay comparable
  look.sea = false;
  s.CreateObject("Environment").AddComponent<Environment>(look);
  s.CreateObject("Camera").AddComponent<Camera>();
  std::vector<SceneObject*> blocks;
  for (int i = 0; i < 12; ++i) {
    SceneObject& o = s.CreateObject("Block" + std::to_string(i));
    // All on one side of x = 0, so in one patch of ground.
    o.GetTransform().localPosition = Vec3(0.4f + 0.5f * float(i), -0.6f + 0.1f * float(i % 3), 10.0f);
    o.GetTransform().localRotation = Euler(10.0f * float(i), 25.0f, 0.0f);
    if (i == 5) o.GetTransform().localScale = Vec3(-1, 1, 1);
    const Vec3 size(0.4f, 0.5f + 0.05f * float(i), 0.4f);
    const Vec4 colour(0.2f + 0.06f * float(i), 0.9f - 0.05f * float(i), 0.3f + 0.04f * float(i % 4), 1.0f);
    o.AddComponent<MeshRenderer>(Primitives::RoundedBox(size, 0.1f, 3), Material::Colored(colour))
        .standsStill = standStill;
    blocks.push_back(&o);
  }
  return blocks;
}

int CountDifferent(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  if (a.size() != b.size()) return -1;
  int n = 0;
  for (size_t i = 0; i + 3 < a.size(); i += 4) {
    int d = 0;
    for (size_t k = 0; k < 3; ++k) d = std::max(d, std::abs(int(a[i + k]) - int(b[i + k])));
    n += d > 6 ? 1 : 0;
  }
  return n;
}

TEST_F(GlWindow, PiecesThatStandStillDrawAsOneCallAndLookAsTheyDid) {
  std::vector<SceneObject*> apart, merged;
  scenes.Register("Apart", [&](Scene& s) { apart = BuildBlocks(s, false); });
  scenes.Register("Merged", [&](Scene& s) { merged = BuildBlocks(s, true); });
  int w = 0, h = 0;
  // The same changes on both: one block lifted, one gone.
  auto change = [](std::vector<SceneObject*>& blocks) {
    blocks[3]->GetTransform().localPosition += Vec3(0, 0.5f, 0);
    blocks[8]->SetActive(false);
  };

  scenes.LoadScene("Apart");
  Step(3);
  const int apartDraws = platform->Renderer().Stats().drawCalls;
  const std::vector<uint8_t> apartPicture = Capture([&] { Step(1); }, w, h);
  change(apart);
  Step(1);
  const std::vector<uint8_t> apartChanged = Capture([&] { Step(1); }, w, h);

  scenes.LoadScene("Merged");
  Step(3);
  EXPECT_EQ(platform->Renderer().Stats().drawCalls, apartDraws - 11);
  const std::vector<uint8_t> mergedPicture = Capture([&] { Step(1); }, w, h);
  ASSERT_EQ(mergedPicture.size(), 320u * 240u * 4u);
  EXPECT_LT(CountDifferent(apartPicture, mergedPicture), 20);
  EXPECT_GT(CountDifferent(apartPicture, apartChanged), 200) << "the changes show";

  // The lifted block leaves the batch, the one gone with it; the rest stay as one.
  change(merged);
  Step(1);
  EXPECT_EQ(platform->Renderer().Stats().drawCalls, apartDraws - 11 + 1);
  const std::vector<uint8_t> mergedChanged = Capture([&] { Step(1); }, w, h);
  EXPECT_LT(CountDifferent(apartChanged, mergedChanged), 20);
  // Once it has stood still for a while it joins again.
  Step(40);
  EXPECT_EQ(platform->Renderer().Stats().drawCalls, apartDraws - 11);
  EXPECT_LT(CountDifferent(apartChanged, Capture([&] { Step(1); }, w, h)), 20);
}

TEST_F(GlWindow, MirroredObjectsStillShowTheirFrontFaces) {
  scenes.Register("Mirror", [](Scene& s) {
    s.CreateObject("Camera").AddComponent<Camera>();
    for (float side : {-1.0f, 1.0f}) {
      // A single-sided square facing the camera: seen from behind it would be culled away.
      SceneObject& o = s.CreateObject("Square");
      o.GetTransform().localPosition = Vec3(side * 1.5f, 0, 6);
      // The plane is built flat, without height, so it is tilted upright to face the camera.
      o.GetTransform().localRotation = Euler(-90, 0, 0);
      // A negative scale on one axis reverses the winding on screen. A renderer that ignored this
      // would cull the green square and the left sample would fail.
      o.GetTransform().localScale = Vec3(side, 1, 1);  // the left one is mirrored
      Material m = Material::Colored(Vec4(0, 0, 0, 1));
      m.emission = side < 0 ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
      m.rimStrength = 0.0f;
      o.AddComponent<MeshRenderer>(Primitives::Plane(2, 2), m);
    }
  });
  scenes.LoadScene("Mirror");
  Step(1);
  int w = 0, h = 0;
  const std::vector<uint8_t> px = Capture([&] { Step(1); }, w, h);
  // This also stops the test when the screenshot could not be read, because the pixel list is then
  // empty.
  ASSERT_EQ(px.size(), 320u * 240u * 4u);
  auto at = [&](int x, int y) { return px.data() + (static_cast<size_t>(y) * w + x) * 4; };
  // 1.5 m off centre at 6 m, with a 60 degree view: about 56 px either side of the middle.
  const uint8_t* left = at(160 - 56, 120);
  const uint8_t* right = at(160 + 56, 120);
  EXPECT_TRUE(left[0] < 40 && left[1] > 200 && left[2] < 40) << int(left[0]) << " " << int(left[1]);
  EXPECT_TRUE(right[0] > 200 && right[1] < 40 && right[2] < 40) << int(right[0]) << " " << int(right[1]);
}

TEST_F(GlWindow, TintedVerticesShowTheirMaterialsTintsAsBakedColoursWould) {
  const Vec4 red(0.9f, 0.15f, 0.1f, 1.0f), green(0.1f, 0.8f, 0.3f, 1.0f);
  // Two squares side by side in one mesh: once with their colours in the vertices, once naming the
  // material's first and second tint.
  const MeshPtr half = Primitives::Plane(1, 2);
  MeshBuilder baked, tinted;
  const Mat4 left = glm::translate(Mat4(1.0f), Vec3(-0.5f, 0, 0)), right = glm::translate(Mat4(1.0f), Vec3(0.5f, 0, 0));
  baked.Append(*half, left, red);
  baked.Append(*half, right, green);
  tinted.Append(*half, left, Vec4(1.0f), 1);
  tinted.Append(*half, right, Vec4(1.0f), 2);
  const MeshPtr bakedMesh = baked.Build(), tintedMesh = tinted.Build();
  scenes.Register("Tints", [&](Scene& s) {
    EnvironmentLook look;
    look.fog = false;
    look.ambientSky = look.ambientGround = Vec3(1.0f);  // unlit: the colour as it is
    s.CreateObject("Environment").AddComponent<Environment>(look);
    s.CreateObject("Camera").AddComponent<Camera>();
    for (float side : {-1.0f, 1.0f}) {
      SceneObject& o = s.CreateObject("Squares");
      o.GetTransform().localPosition = Vec3(side * 1.5f, 0, 6);
      o.GetTransform().localRotation = Euler(-90, 0, 0);
      Material m;
      m.rimStrength = 0.0f;
      m.tints[0] = PackColor(red);
      m.tints[1] = PackColor(green);
      if (side > 0) m.tints = {0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu};  // not for baked colours
      o.AddComponent<MeshRenderer>(side < 0 ? tintedMesh : bakedMesh, m);
    }
  });
  scenes.LoadScene("Tints");
  Step(1);
  int w = 0, h = 0;
  const std::vector<uint8_t> px = Capture([&] { Step(1); }, w, h);
  ASSERT_EQ(px.size(), 320u * 240u * 4u);
  auto at = [&](int x, int y) { return px.data() + (static_cast<size_t>(y) * w + x) * 4; };
  // 1.5 m off centre at 6 m: about 56 px either side of the middle, each half about 18 px off that.
  for (const auto& [dx, colour] : {std::pair(-18, red), std::pair(18, green)}) {
    const uint8_t* t = at(160 - 56 + dx, 120);
    const uint8_t* b = at(160 + 56 + dx, 120);
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(t[k], b[k], 3) << "channel " << k << " at " << dx;
      EXPECT_NEAR(t[k], colour[k] * 255.0f, 40) << "channel " << k << " at " << dx;
    }
  }
}

TEST_F(GlWindow, WindowKeysSaveScreenshotsAndToggleTheDebugView) {
  const std::string dir =
      (std::filesystem::temp_directory_path() / ("romp-keys-" + std::to_string(getpid()))).string();
  const char* before = std::getenv("XDG_DATA_HOME");
  const std::string saved = before ? before : "";
  // Sends screenshots to a folder of this process, so that the count below starts from nothing and
  // the user's own data folder is left alone.
  setenv("XDG_DATA_HOME", dir.c_str(), 1);
  scenes.Register("Empty", [](Scene&) {});
  scenes.LoadScene("Empty");
  // Only queues a key-down event; the key has its effect when the next Step runs a frame.
  auto press = [](SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  };
  press(SDLK_F12);
  press(SDLK_F3);
  Step(1);
  // The toggle can switch the view on only where debug drawing is available, so the expected state
  // is Available() and not plain true.
  EXPECT_EQ(DebugDraw::Enabled(), DebugDraw::Available());
  press(SDLK_F3);
  Step(1);
  EXPECT_FALSE(DebugDraw::Enabled());
  press(SDLK_F11);
  Step(1);
  EXPECT_TRUE(platform->Fullscreen());
  // Alt+Return undoes what F11 did, so both keys drive the same fullscreen switch.
  press(SDLK_RETURN, KMOD_LALT);
  Step(1);
  EXPECT_FALSE(platform->Fullscreen());
  EXPECT_EQ(platform->WindowedSize().width, 320);
  const std::filesystem::path folder = ScreenshotFolder();
  EXPECT_EQ(folder, std::filesystem::path(dir) / "romp" / "screenshots");
  int shots = 0;
  std::error_code ec;
  // With the error code overload a missing folder gives an empty loop, and the test fails on the
  // count instead of on an exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    shots += entry.path().extension() == ".png" ? 1 : 0;
  }
  EXPECT_EQ(shots, 1);
  // The checks above are EXPECTs, which don't leave the test, so a failed one still reaches this
  // restore and the removal of the folder.
  if (before) {
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
  std::filesystem::remove_all(dir);
}

// What every scene of the memory test has: a camera, a sun and a shadow-casting box of the shared
// primitives (the shadow map and the screen's buffers stay made from one scene to the next).
void MemoryStage(Scene& s) {
  s.CreateObject("Camera").AddComponent<Camera>();
  SceneObject& sun = s.CreateObject("Sun");
  sun.GetTransform().localRotation = LookRotation(glm::normalize(Vec3(-0.5f, -1.0f, 0.3f)));
  sun.AddComponent<DirectionalLight>();
  SceneObject& box = s.CreateObject("Box");
  box.GetTransform().localPosition = Vec3(0.0f, -1.0f, 5.0f);
  box.AddComponent<MeshRenderer>(Primitives::Box(), Material());
}

// A texture and a render target of its own for as long as its object lives, drawn by an icon camera.
class OwnPictures : public Behaviour {
 public:
  void OnCreate() override {
    const std::vector<uint8_t> pixels(48 * 40 * 4, 200);
    texture_ = Renderer::Current().CreateTexture(48, 40, pixels.data());
    target_ = Renderer::Current().CreateRenderTarget(96, 64);
    Owner().AddComponent<Camera>().target = target_;
  }
  void OnDestroy() override {
    Renderer::Current().DestroyTexture(texture_);
    Renderer::Current().DestroyRenderTarget(target_);
  }

 private:
  TextureHandle texture_;
  RenderTargetHandle target_;
};

// The sky paints what lies far away (the sea below, the skyline, the clouds above) in colours of its
// own here, with a red box 6 m ahead of the camera; however far the camera goes, the painted world
// comes along and the box stays in front of it.
TEST_F(GlWindow, TheSkysSeaSkylineAndCloudsFollowTheCameraAndStayBehindEveryObject) {
  struct Pose {
    const char* name;
    Vec3 position;
    float yaw;
    bool sea;
  };
  const Pose poses[] = {
      {"at the origin", Vec3(0.0f), 0.0f, true},
      {"far off, high up and turned", Vec3(5000.0f, 30.0f, -3000.0f), 120.0f, true},
      {"with the sea switched off", Vec3(0.0f), 0.0f, false},
  };
  for (const Pose& pose : poses) {
    SCOPED_TRACE(pose.name);
    scenes.Register(pose.name, [&](Scene& s) {
      EnvironmentLook look;
      look.skyTop = look.skyHorizon = look.skyBottom = Vec3(0.2f);
      look.sunGlow = 0.0f;
      look.fogColor = Vec3(0.0f, 0.0f, 1.0f);
      look.cloudCover = 1.0f;
      look.cloudColor = look.cloudShade = Vec3(1.0f, 1.0f, 0.0f);
      look.sea = pose.sea;
      look.seaHeight = -50.0f;
      look.seaFadeEnd = 100000.0f;
      look.seaColor = look.seaShade = Vec3(0.0f, 1.0f, 0.0f);
      auto skyline = std::make_shared<HorizonProfile>();
      for (HorizonProfile::Sample& sample : skyline->samples) {
        sample.nearTop = 0.10f;  // a band floating from 0.02 to 0.10 radians, all the way round
        sample.nearBottom = 0.02f;
      }
      skyline->nearColor = Vec3(1.0f, 0.0f, 1.0f);
      look.horizon = skyline;
      s.CreateObject("Environment").AddComponent<Environment>(look);
      SceneObject& eye = s.CreateObject("Camera");
      const Quat turn = Euler(0.0f, pose.yaw, 0.0f);
      eye.GetTransform().SetPositionAndRotation(pose.position, turn);
      eye.AddComponent<Camera>();
      SceneObject& box = s.CreateObject("Box");
      box.GetTransform().SetPositionAndRotation(pose.position + turn * Vec3(0, 0, 6), turn);
      Material red = Material::Colored(Vec4(0, 0, 0, 1));
      red.emission = Vec3(1, 0, 0);
      red.rimStrength = 0.0f;
      box.AddComponent<MeshRenderer>(Primitives::Box(Vec3(1.0f)), red);
    });
    scenes.LoadScene(pose.name);
    Step(1);
    int w = 0, h = 0;
    const std::vector<uint8_t> px = Capture([&] { Step(1); }, w, h);
    ASSERT_EQ(px.size(), 320u * 240u * 4u);
    auto at = [&](int x, int y) { return px.data() + (static_cast<size_t>(y) * w + x) * 4; };
    auto is = [&](int x, int y, int r, int g, int b) {
      const uint8_t* p = at(x, y);
      return std::abs(p[0] - r) < 40 && std::abs(p[1] - g) < 40 && std::abs(p[2] - b) < 40;
    };
    EXPECT_TRUE(is(160, 120, 255, 0, 0)) << "the box";
    // 240 rows span 60 degrees: the band's middle (0.06 rad) is about 12 rows above the middle row.
    EXPECT_TRUE(is(40, 108, 255, 0, 255)) << "the skyline";
    if (pose.sea) {
      EXPECT_TRUE(is(160, 230, 0, 255, 0)) << "the sea under the camera";
    } else {
      EXPECT_TRUE(is(160, 230, 51, 51, 51)) << "the bare sky below";
    }
    int cloudy = 0;
    for (int x = 0; x < 320; ++x) cloudy += is(x, 2, 240, 240, 20);
    EXPECT_GT(cloudy, 160) << "the clouds above";
  }
}

TEST_F(GlWindow, OurGlStorageComesBackWhenASceneIsGone) {
  scenes.Register("Bare", [](Scene& s) { MemoryStage(s); });
  scenes.Register("Full", [](Scene& s) {
    MemoryStage(s);
    // Meshes of this scene alone (not the shared primitives, which live for the run).
    for (int i = 0; i < 5; ++i) {
      MeshBuilder b;
      b.Append(*Primitives::Sphere(0.5f, 24, 16), glm::translate(Mat4(1.0f), Vec3(float(i), 0.0f, 4.0f)));
      s.CreateObject("Ball").AddComponent<MeshRenderer>(b.Build(), Material());
    }
    s.CreateObject("Pictures").AddComponent<OwnPictures>();
  });
  // Once through first: buffers refilled every frame keep the store of their last use.
  scenes.LoadScene("Full");
  Step(3);
  scenes.LoadScene("Bare");
  Step(3);
  const GlMemory::Bytes bare = GlMemory::Live();
  EXPECT_GT(bare.images, 0);  // the screen's buffers and the shadow map
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    scenes.LoadScene("Full");
    Step(3);
    const GlMemory::Bytes full = GlMemory::Live();
    // The balls' vertices and indices, and the texture with the target's colour and depth.
    EXPECT_GT(full.buffers, bare.buffers + 5 * 24 * 16 * int64_t(sizeof(MeshVertex)));
    EXPECT_GE(full.images, bare.images + GlMemory::PictureBytes(48, 40) + GlMemory::PictureBytes(96, 64) * 2);
    scenes.LoadScene("Bare");
    Step(2);  // the copies of the gone scene's meshes go with its first frame
    EXPECT_EQ(GlMemory::Live().buffers, bare.buffers);
    EXPECT_EQ(GlMemory::Live().images, bare.images);
  }
}

}  // namespace
}  // namespace romp
