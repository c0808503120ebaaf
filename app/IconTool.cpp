// romp-icon: draws the program's desktop icon with the game's renderer, off screen, into
// OUTDIR/hicolor/<N>x<N>/apps/romp.png for every installed size. The build runs it; nothing else does.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/SdlPlatform.h"
#include "engine/loop/FrameLoop.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "game/menu/DesktopIcon.h"

namespace romp {
namespace {

int Run(int argc, char** argv) {
  if (argc != 2 || std::string(argv[1]).empty() || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: romp-icon OUTDIR (writes OUTDIR/hicolor/<N>x<N>/apps/romp.png)\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  // The picture needs OpenGL but no display: the offscreen driver gives the same context through EGL.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  WindowOptions window;
  window.title = "romp-icon";
  window.width = window.height = 64;
  window.vsync = false;
  // Without OpenGL the build still gets an icon: the plain one, said in one line.
  IconPicture largest;
  const std::span<const int> sizes = DesktopIcon::Sizes();
  Result<std::unique_ptr<SdlPlatform>> opened = SdlPlatform::Open(window);
  std::string error = opened ? "" : opened.Error();
  std::unique_ptr<SdlPlatform> platform = opened ? std::move(opened).Value() : nullptr;
  if (platform) {
    Renderer::SetCurrent(&platform->Renderer());
    {
      SceneManager scenes;
      scenes.Register("DesktopIcon", [](Scene&) {});
      FrameLoop loop(scenes, *platform);
      Scene& scene = scenes.LoadScene("DesktopIcon");
      largest = DesktopIcon::Render(scene, sizes.back());
      loop.RunFrame();  // lets the studio's destruction finish before the scene goes
    }
    Renderer::SetCurrent(nullptr);
    if (largest.Empty()) error = "the picture could not be read back";
  }
  if (largest.Empty()) {
    std::fprintf(stderr, "romp-icon: cannot draw with OpenGL (%s); writing the plain icon instead\n",
                 error.c_str());
    largest = DesktopIcon::Plain(sizes.back());
  }
  int status = 0;
  for (size_t i = 0; status == 0 && i < sizes.size(); ++i) {
    const int n = sizes[i];
    const IconPicture picture = n == largest.size ? largest : DesktopIcon::Reduce(largest, n);
    const std::string name = std::to_string(n) + "x" + std::to_string(n);
    const std::filesystem::path file = out / "hicolor" / name / "apps" / "romp.png";
    if (!PngWriter::Write(file.string(), n, n, picture.rgba.data())) {
      std::fprintf(stderr, "romp-icon: could not write %s\n", file.c_str());
      status = 1;
    }
  }
  return status;
}

}  // namespace
}  // namespace romp

int main(int argc, char** argv) {
  return romp::Run(argc, argv);
}
