// romp: parses the flags, picks the window or the headless platform, loads the first scene and runs the loop.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/storage/DeviceStore.h"
#include "engine/storage/SqliteStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/FrameLoop.h"

namespace romp {
namespace {

CommandLine MakeCommandLine(AppOptions& o) {
  CommandLine cl;
  cl.AddFlag("--help", "show the flags and exit", [&] { o.help = true; });
  cl.AddFlag("--version", "show the version and exit", [&] { o.version = true; });
  cl.AddFlag("--headless", "run without a window: fixed frame time, as fast as the CPU allows",
             [&] { o.headless = true; });
  cl.AddOption("--scene", "NAME", "start in this scene instead of the menu", [&](const std::string& v) {
    o.scene = v;
    return std::optional<std::string>();
  });
  cl.AddOption("--seed", "N", "fix the random source (a whole number >= 0)",
               [&](const std::string& v) -> std::optional<std::string> {
                 auto n = CommandLine::ParseInteger(v);
                 if (!n || *n < 0) return "expected a whole number >= 0";
                 o.seed = static_cast<uint64_t>(*n);
                 return std::nullopt;
               });
  cl.AddOption("--frames", "N", "stop after N frames", [&](const std::string& v) -> std::optional<std::string> {
    auto n = CommandLine::ParseInteger(v);
    if (!n || *n < 0) return "expected a whole number >= 0";
    o.frames = *n;
    return std::nullopt;
  });
  cl.AddOption("--seconds", "S", "stop after S seconds of game time",
               [&](const std::string& v) -> std::optional<std::string> {
                 auto n = CommandLine::ParseNumber(v);
                 if (!n || *n < 0) return "expected a number of seconds >= 0";
                 o.seconds = *n;
                 return std::nullopt;
               });
  cl.AddOption("--frame-time", "S", "headless frame time in seconds (default 1/60)",
               [&](const std::string& v) -> std::optional<std::string> {
                 auto n = CommandLine::ParseNumber(v);
                 if (!n || *n <= 0 || *n > 1.0) return "expected a number of seconds above 0 and at most 1";
                 o.frameTime = static_cast<float>(*n);
                 return std::nullopt;
               });
  cl.AddOption("--data-dir", "DIR", "keep the saved progress in DIR instead of the XDG data folder",
               [&](const std::string& v) -> std::optional<std::string> {
                 if (v.empty()) return "expected a folder";
                 o.dataDir = v;
                 return std::nullopt;
               });
  return cl;
}

int Run(int argc, char** argv) {
  AppOptions options;
  CommandLine cl = MakeCommandLine(options);
  const auto parsed = cl.Parse(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.ok) {
    std::fprintf(stderr, "romp: %s\n", parsed.error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(cl.Help("romp").c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("romp %s\n", ROMP_VERSION);
    return 0;
  }

  SceneManager scenes;
  std::string first = options.scene;
  if (first.empty()) first = scenes.HasScene("Menu") ? "Menu" : "Empty";
  if (!scenes.HasScene(first)) {
    std::string list;
    for (const auto& n : scenes.SceneNames()) list += (list.empty() ? "" : ", ") + n;
    std::fprintf(stderr, "romp: no scene named '%s'; the scenes are: %s\n", first.c_str(), list.c_str());
    return 2;
  }
  if (options.seed) Random::Seed(*options.seed);
  if (!options.dataDir.empty()) Paths::SetDataDirOverride(options.dataDir);
  Settings::Load(Settings::DefaultPath());
  // Opening never fails: a damaged store is moved aside and the game goes on with an empty one.
  std::unique_ptr<KeyValueStore> store = SqliteStore::OpenDefault();
  DeviceStore::Set(store.get());
  struct StoreReset {
    ~StoreReset() { DeviceStore::Set(nullptr); }
  } storeReset;

  if (!options.headless) {
    std::fputs("romp: this build has no window yet; run with --headless\n", stderr);
    return 1;
  }
  NullPlatform platform;
  FrameLoop loop(scenes, platform);
  loop.SetFixedFrameTime(options.frameTime);
  scenes.LoadScene(first);
  RunLimits limits;
  limits.maxFrames = options.frames;
  limits.maxSeconds = options.seconds;
  loop.Run(limits);
  return 0;
}

}  // namespace
}  // namespace romp

int main(int argc, char** argv) { return romp::Run(argc, argv); }
