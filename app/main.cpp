// romp: parses the flags, picks the window or the headless platform, loads the first scene and runs the loop.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "engine/ads/AdProvider.h"
#include "engine/ads/LocalAdProvider.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/backend/NullPlatform.h"
#include "engine/backend/SdlAudioBackend.h"
#include "engine/backend/SdlPlatform.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/ScriptParser.h"
#include "engine/input/ScriptRunner.h"
#include "engine/loop/FrameLoop.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/Paths.h"
#include "engine/platform/ProcessMemory.h"
#include "engine/platform/Settings.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/GlMemory.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/DeviceStore.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/SqliteStore.h"
#include "engine/ui/StatsOverlay.h"
#include "engine/ui/UiModule.h"
#include "game/art/GameSounds.h"
#include "game/menu/Scenes.h"
#include "game/characters/ReplayControls.h"
#include "game/art/StartWarmup.h"
#include "game/courses/CourseCatalogue.h"
#include "game/round/RoundBuilder.h"
#include "game/opponents/Autopilot.h"
#include "game/session/Replay.h"
#include "game/session/SaveManager.h"
#include "game/tools/RoundReport.h"
#include "game/tools/TournamentRun.h"

namespace romp {
namespace {

CommandLine MakeCommandLine(AppOptions& o) {
  CommandLine cl;
  cl.AddFlag("--help", "show the flags and exit", [&] { o.help = true; });
  cl.AddFlag("--version", "show the version and exit", [&] { o.version = true; });
  cl.AddFlag("--paths", "show where the game data, the settings and the saved progress are, and exit",
             [&] { o.paths = true; });
  cl.AddFlag("--headless",
             "run without a window: fixed frame time, as fast as the CPU allows; a round started with "
             "--scene plays to its end, prints one JSON line and exits when the next level is asked for",
             [&] { o.headless = true; });
  cl.AddOption("--scene", "NAME", "start in this scene instead of the menu", [&](const std::string& v) {
    o.scene = v;
    return std::optional<std::string>();
  });
  cl.AddOption("--course", "FILE", "play this course file as a round (see docs/courses.md)",
               [&](const std::string& v) {
                 o.course = v;
                 return std::optional<std::string>();
               });
  // Every seed the game prints must be one it can be given back.
  cl.AddOption("--seed", "N", "fix the random source (a whole number from 0 to 18446744073709551615)",
               [&](const std::string& v) -> std::optional<std::string> {
                 auto n = CommandLine::ParseUnsigned(v);
                 if (!n) return "expected a whole number from 0 to 18446744073709551615, in plain digits";
                 o.seed = *n;
                 return std::nullopt;
               });
  cl.AddOption("--frames", "N", "stop after N frames",
               [&](const std::string& v) -> std::optional<std::string> {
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
  cl.AddOption("--frame-time", "S", "headless frame time in seconds, from 0.0001 to 1 (default 1/60)",
               [&](const std::string& v) -> std::optional<std::string> {
                 // Far shorter frames add nothing and, near zero, game time would stop advancing.
                 constexpr double kShortest = 0.0001, kLongest = 1.0;
                 auto n = CommandLine::ParseNumber(v);
                 if (!n || *n < kShortest || *n > kLongest)
                   return "expected a number of seconds from 0.0001 to 1";
                 o.frameTime = static_cast<float>(*n);
                 return std::nullopt;
               });
  cl.AddOption("--data-dir", "DIR", "keep the saved progress in DIR instead of the XDG data folder",
               [&](const std::string& v) -> std::optional<std::string> {
                 if (v.empty()) return "expected a folder";
                 o.dataDir = v;
                 return std::nullopt;
               });
  cl.AddFlag("--fullscreen", "open the window fullscreen at the desktop's size (F11 or Alt+Enter toggles)",
             [&] { o.fullscreen = true; });
  cl.AddFlag("--windowed", "open a window, not fullscreen (the default)", [&] { o.fullscreen = false; });
  cl.AddOption("--size", "WxH", "window size in screen points, e.g. 1280x720 (headless: the screen size)",
               [&](const std::string& v) -> std::optional<std::string> {
                 const size_t x = v.find_first_of("xX");
                 if (x == std::string::npos) return "expected WIDTHxHEIGHT, e.g. 1280x720";
                 auto w = CommandLine::ParseInteger(v.substr(0, x));
                 auto h = CommandLine::ParseInteger(v.substr(x + 1));
                 if (!w || !h || *w < 64 || *h < 64 || *w > 16384 || *h > 16384) {
                   return "expected WIDTHxHEIGHT with each side from 64 to 16384";
                 }
                 o.width = static_cast<int>(*w);
                 o.height = static_cast<int>(*h);
                 return std::nullopt;
               });
  cl.AddOption("--screenshot", "FILE", "save the last frame as a PNG file at exit (window runs)",
               [&](const std::string& v) -> std::optional<std::string> {
                 if (v.empty()) return "expected a file name";
                 o.screenshot = v;
                 return std::nullopt;
               });
  cl.AddOption("--script", "FILE", "feed the input from a script file (see docs/scripts.md)",
               [&](const std::string& v) -> std::optional<std::string> {
                 if (v.empty()) return "expected a file name";
                 std::error_code ec;
                 if (std::filesystem::is_directory(v, ec)) return "is a folder; expected a script file";
                 o.script = v;
                 return std::nullopt;
               });
  cl.AddFlag("--touch", "use the on-screen joystick and jump button instead of keyboard and mouse",
             [&] { o.touch = true; });
  cl.AddFlag("--autoplay",
             "the player's runner is steered like a bot, through the same stick and jump button values "
             "that the keys or a controller give",
             [&] { o.autoplay = true; });
  cl.AddFlag("--no-ads", "no advertisements: their offers do nothing and none plays between rounds",
             [&] { o.noAds = true; });
  cl.AddOption("--tournaments", "N",
               "from the menu, play N whole tournaments with the autopilot (implies --autoplay; in a window "
               "they play in real time); a line per round and per tournament and a summary; exit 0 when "
               "all reached the reward page",
               [&](const std::string& v) -> std::optional<std::string> {
                 auto n = CommandLine::ParseInteger(v);
                 if (!n || *n < 1 || *n > 1000000) return "expected a whole number from 1 to 1000000";
                 o.tournaments = static_cast<int>(*n);
                 return std::nullopt;
               });
  cl.AddFlag("--no-wall-time", "leave the wall-clock fields out of the tournament lines",
             [&] { o.wallTime = false; });
  cl.AddOption("--record", "FILE",
               "write a replay of the round (--scene) or the tournaments (--tournaments) to FILE at exit: "
               "the seed, the record it started from and every frame's time and controls (see docs/replays.md)",
               [&](const std::string& v) -> std::optional<std::string> {
                 if (v.empty()) return "expected a file name";
                 std::error_code ec;
                 if (std::filesystem::is_directory(v, ec)) return "is a folder; expected a replay file";
                 o.record = v;
                 return std::nullopt;
               });
  cl.AddOption("--replay", "FILE",
               "play a replay file back, in a window or headless (--headless): the same round lines; the "
               "saved progress is left as it is",
               [&](const std::string& v) -> std::optional<std::string> {
                 if (v.empty()) return "expected a file name";
                 std::error_code ec;
                 if (std::filesystem::is_directory(v, ec)) return "is a folder; expected a replay file";
                 o.replay = v;
                 return std::nullopt;
               });
  cl.AddFlag("--stats", "keep the frame rate and frame-phase times on screen (else F3); summary at exit",
             [&] { o.stats = true; });
  return cl;
}

// Unset flags pass on their negative defaults, -1 frames and -1.0 seconds, unchanged.
RunLimits Limits(const AppOptions& options) {
  RunLimits limits;
  limits.maxFrames = options.frames;
  limits.maxSeconds = options.seconds;
  return limits;
}

// The scenes the run showed, in order, each once per visit.
std::vector<std::string>& VisitedScenes() {
  // Built on the first call and shared from then on: the end-of-frame hook in PrepareLoop fills it
  // and PrintStats reads it after the run.
  static std::vector<std::string> visited;
  return visited;
}

// The separator goes before each name once something has been written: "A" and "B" give "A, B",
// and an empty list gives "no scene".
std::string Joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out.empty() ? "no scene" : out;
}

double Megabytes(int64_t bytes) {
  return double(bytes) / (1024.0 * 1024.0);
}

// The process's memory and, apart from it, the GL storage our renderer holds (none headless).
std::string MemoryText(int64_t resident, const GlMemory::Bytes& gl) {
  char line[200];
  std::snprintf(line, sizeof line,
                "RSS %.1f MB, our GL storage %.1f MB (buffers %.1f, textures and render buffers %.1f)",
                Megabytes(resident), Megabytes(gl.Total()), Megabytes(gl.buffers), Megabytes(gl.images));
  return line;
}

// The run's frame-phase timings, on stderr so that standard output stays the run's own. A headless
// run, which shows nothing, always says in one line what it ran and where its time went.
void PrintStats(const AppOptions& options, FrameLoop& loop) {
  if (options.headless) {
    const FrameStats& stats = loop.Stats();
    const FrameTimings mean = stats.RunMean();
    int slowest = 0;
    for (int i = 1; i < kFramePhaseCount; ++i) {
      if (mean.phases[size_t(i)] > mean.phases[size_t(slowest)]) slowest = i;
    }
    std::fprintf(stderr,
                 "romp: ran %s headless: %lld frames, %.2f s of game time at %.4f s a frame, seed %llu; "
                 "%.3f s of wall time, %.0f frames per second, most in %s (%.3f ms a frame)\n",
                 Joined(VisitedScenes()).c_str(), static_cast<long long>(stats.Frames()),
                 loop.GetClock().time, options.frameTime,
                 static_cast<unsigned long long>(options.seed.value_or(RandomSource::kDefaultSeed)),
                 stats.RunSeconds(), stats.RunFramesPerSecond(),
                 FramePhaseName(static_cast<FramePhase>(slowest)), mean.phases[size_t(slowest)] * 1000.0);
  }
  if (options.stats) {
    std::fprintf(stderr, "romp stats: %s", loop.Stats().SummaryText().c_str());
    const GlMemory::Bytes peak = GlMemory::Peak();
    std::fprintf(stderr,
                 "romp memory: peak RSS %.1f MB; our GL storage peak %.1f MB (buffers %.1f, textures and "
                 "render buffers %.1f), %.1f MB live at exit\n",
                 Megabytes(process_memory::PeakResidentBytes()), Megabytes(GlMemory::PeakTotal()),
                 Megabytes(peak.buffers), Megabytes(peak.images), Megabytes(GlMemory::Live().Total()));
  }
}

// A replay being written or played by the run.
struct ReplayJob {
  std::shared_ptr<Replay> recording;      // --record: filled frame by frame
  std::shared_ptr<const Replay> playing;  // --replay
};

// What both kinds of run add to the loop: scripted input, a replay and the physics debug view.
std::shared_ptr<ScriptRunner> PrepareLoop(FrameLoop& loop, std::optional<Script>& script, const ReplayJob& replay,
                                          bool stats) {
  std::shared_ptr<ScriptRunner> runner;
  if (script) runner = ScriptRunner::Install(loop, std::move(*script));
  if (replay.recording) ReplayControls::Record(loop.Scenes(), loop, replay.recording);
  if (replay.playing) ReplayControls::Play(loop.Scenes(), loop, replay.playing);
  loop.AddEndOfFrameHook([&loop, stats] {
    const Scene* active = loop.Scenes().ActiveScene();
    std::vector<std::string>& visited = VisitedScenes();
    if (active && (visited.empty() || visited.back() != active->Name())) {
      visited.push_back(active->Name());
      // The level each scene starts from, to compare across scenes and rounds.
      if (stats) {
        std::fprintf(stderr, "romp memory: %s started: %s\n", active->Name().c_str(),
                     MemoryText(process_memory::ResidentBytes(), GlMemory::Live()).c_str());
      }
    }
  });
  loop.AddDrawHook([&loop] {
    if (!DebugDraw::Enabled()) return;
    std::vector<DebugLine> lines;
    for (Scene* scene : loop.Scenes().LiveScenes()) {
      if (const PhysicsWorld* world = scene->FindSystem<PhysicsWorld>()) world->CollectDebugLines(lines);
    }
    for (const DebugLine& l : lines) DebugDraw::Line(l.from, l.to, l.color);
  });
  return runner;
}

// A save that failed in play (another program held the store) is still pending: one more try, and if
// that fails too the player must hear of it, not find the coins gone at the next launch.
bool SaveBeforeExit(SqliteStore& store, bool window) {
  if (store.Flush()) return true;
  const std::string line = "could not save the progress to " + store.FilePath().string() + " (" +
                           store.LastSaveError() + "); what this run earned since its last save is lost";
  std::fprintf(stderr, "romp: %s\n", line.c_str());
  if (window) SdlPlatform::ShowError("Romp could not save your progress.\n\n" + line + ".");
  return false;
}

// What writes the lines of a run: a line per round, and the tournaments that play themselves.
struct RunLines {
  RoundReport* report = nullptr;
  TournamentRun* tournaments = nullptr;
};

RunLines InstallRunLines(const AppOptions& options, SceneManager& scenes) {
  RunLines out;
  // Every round writes its line; a round started by name ends the run when it asks for the next level.
  RoundReport& report = RoundReport::Install(scenes, options.seed.value_or(RandomSource::kDefaultSeed));
  report.endRunAtRequest = !options.scene.empty();
  out.report = &report;
  if (options.tournaments > 0) {
    report.endRunAtMenu = false;
    out.tournaments = &TournamentRun::Install(scenes, options.tournaments,
                                              options.seed.value_or(RandomSource::kDefaultSeed));
    out.tournaments->report = &report;
    out.tournaments->wallTime = options.wallTime;
  }
  return out;
}

int RunHeadless(const AppOptions& options, SceneManager& scenes, const std::string& first,
                std::optional<Script>& script, const ReplayJob& replay) {
  ScreenInfo screen;
  if (options.width) {
    screen.width = *options.width;
    screen.height = *options.height;
  }
  NullPlatform platform(screen);
  NullRenderer renderer;
  Renderer::SetCurrent(&renderer);
  Audio::Init(std::make_unique<NullAudioBackend>());
  FrameLoop loop(scenes, platform);
  const auto runner = PrepareLoop(loop, script, replay, options.stats);
  renderer.Install(loop);
  UiModule::Install(loop, false);  // laid out every frame as in a window, with nothing to draw it
  loop.SetFixedFrameTime(options.frameTime);
  const RunLines lines = InstallRunLines(options, scenes);
  RoundReport& report = *lines.report;
  TournamentRun* tournaments = lines.tournaments;
  scenes.LoadScene(first);
  loop.Run(Limits(options));
  if (tournaments) {
    tournaments->Abandon();  // nothing when the run played them all
    PrintStats(options, loop);
    Audio::Shutdown();
    Renderer::SetCurrent(nullptr);
    if (runner && runner->Failed()) return 2;
    return tournaments->Succeeded() && !report.GaveUp() ? 0 : 1;
  }
  // Stopped by a frame or time limit mid-round: its line so far, with no next level.
  if (const auto line = report.Unfinished()) std::printf("%s\n", line->c_str());
  PrintStats(options, loop);
  Audio::Shutdown();
  Renderer::SetCurrent(nullptr);
  if (!options.screenshot.empty()) {
    std::fprintf(stderr, "romp: --screenshot needs a window; nothing was saved\n");
  }
  if (runner && runner->Failed()) return 2;
  return report.GaveUp() ? 1 : 0;
}

// What the window says about itself at exit: its size when not fullscreen, and fullscreen.
void KeepWindowSettings(const SdlPlatform& platform) {
  Settings& settings = Settings::Get();
  settings.windowWidth = platform.WindowedSize().width;
  settings.windowHeight = platform.WindowedSize().height;
  settings.fullscreen = platform.Fullscreen();
  Settings::SaveToFile();
}

int RunWindow(const AppOptions& options, SceneManager& scenes, const std::string& first,
              std::optional<Script>& script, SqliteStore* store, const ReplayJob& replay) {
  const StartWarmup warmup;  // meanwhile the window and the GL context open
  Settings& settings = Settings::Get();
  WindowOptions window;
  window.width = options.width.value_or(settings.windowWidth);
  window.height = options.height.value_or(settings.windowHeight);
  window.fullscreen = options.fullscreen.value_or(settings.fullscreen);
  window.vsync = settings.vsync;
  window.msaaSamples = settings.msaaSamples;
  // Declared before the platform so that its handler outlives the window's own shutdown.
  const SdlPlatform* open = nullptr;
  struct DisplayLostReset {
    ~DisplayLostReset() { SdlPlatform::SetDisplayLostHandler(nullptr); }
  } displayLostReset;
  Result<std::unique_ptr<SdlPlatform>> opened = SdlPlatform::Open(window);
  if (!opened) {
    std::fprintf(stderr, "%s\n", opened.Error().c_str());
    return 1;
  }
  std::unique_ptr<SdlPlatform> platform = std::move(opened).Value();
  open = platform.get();
  // The window destroyed by another program, or the display server gone: the run ends as a quit would,
  // short of what needs the display.
  SdlPlatform::SetDisplayLostHandler([&open, store] {
    std::fprintf(stderr,
                 "romp: lost the connection to the display (the window was closed by another program or "
                 "the display server ended); the settings and progress are saved and the game stops\n");
    if (open) KeepWindowSettings(*open);
    if (store) SaveBeforeExit(*store, false);
    return 1;
  });
  GlRenderer& renderer = platform->Renderer();
  Renderer::SetCurrent(&renderer);
  Audio::Init(SdlAudioBackend::Open());
  int status = 0;
  {
    FrameLoop loop(scenes, *platform);
    const auto runner = PrepareLoop(loop, script, replay, options.stats);
    renderer.Install(loop);
    UiModule::Install(loop);
    StatsOverlay::Install(loop, options.stats);  // after the UI: drawn in front of it
    renderer.SetKeepLastFrame(!options.screenshot.empty());
    // A run recorded or replayed in a window, and tournaments played in one, print the lines they would
    // headless and end where they would.
    const RunLines lines =
        replay.playing || replay.recording || options.tournaments > 0 ? InstallRunLines(options, scenes) : RunLines{};
    scenes.LoadScene(first);
    loop.Run(Limits(options));
    if (lines.tournaments) {
      lines.tournaments->Abandon();  // nothing when the run played them all
      if (!lines.tournaments->Succeeded() || lines.report->GaveUp()) status = 1;
    } else if (lines.report) {
      if (const auto line = lines.report->Unfinished()) std::printf("%s\n", line->c_str());
    }
    PrintStats(options, loop);
    if (options.stats) std::fprintf(stderr, "romp render: %s", renderer.RunStats().SummaryText().c_str());
    if (!options.screenshot.empty() && !renderer.SaveLastFrame(options.screenshot)) {
      std::fprintf(stderr, "romp: could not save the screenshot to %s\n", options.screenshot.c_str());
      status = 1;
    }
    if (runner && runner->Failed()) status = 2;
  }
  Audio::Shutdown();
  KeepWindowSettings(*platform);
  open = nullptr;  // written; a display lost while the window closes has only the progress left to save
  Renderer::SetCurrent(nullptr);
  return status;
}

int Run(int argc, char** argv) {
  AppOptions options;
  CommandLine cl = MakeCommandLine(options);
  const auto parsed = cl.Parse(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed) {
    std::fprintf(stderr, "romp: %s\n", parsed.Error().c_str());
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

  // A replay names its own start: the round or the tournaments, the seed, the autopilot, the ads.
  ReplayJob replay;
  if (!options.replay.empty()) {
    const char* clash = !options.record.empty() ? "--record"
                        : !options.script.empty() ? "--script"
                        : !options.scene.empty()  ? "--scene"
                        : options.seed            ? "--seed"
                        : options.tournaments > 0 ? "--tournaments"
                        : options.autoplay        ? "--autoplay"
                                                  : nullptr;
    if (clash) {
      std::fprintf(stderr, "romp: --replay plays what its file recorded; leave out %s\n", clash);
      return 2;
    }
    ReplayReadResult read = ReadReplayFile(options.replay, ROMP_VERSION);
    if (!read.ok) {
      std::fprintf(stderr, "romp: %s: %s\n", options.replay.c_str(), read.error.c_str());
      return 2;
    }
    auto playing = std::make_shared<Replay>(std::move(read.replay));
    options.scene = playing->scene;
    options.seed = playing->seed;
    options.tournaments = static_cast<int>(playing->tournaments);
    options.autoplay = playing->autoplay;
    // The run ends where the recording did, whatever ended it then.
    if (options.frames < 0) options.frames = static_cast<int64_t>(playing->frames.size());
    replay.playing = playing;
  }
  if (!options.record.empty()) {
    if (options.scene.empty() && options.tournaments <= 0) {
      std::fprintf(stderr,
                   "romp: --record needs a round (--scene) or --tournaments; the menu's buttons are not "
                   "recorded\n");
      return 2;
    }
    replay.recording = std::make_shared<Replay>();
    // The replay seeds the source where the run does; an unseeded run is the default seed's.
    if (!options.seed) options.seed = RandomSource::kDefaultSeed;
  }

  SceneManager scenes;
  RegisterGameScenes(scenes);
  if (!options.course.empty()) {
    const char* clash = !options.scene.empty()     ? "--scene"
                        : options.tournaments > 0  ? "--tournaments"
                        : !options.replay.empty()  ? "--replay"
                        : !options.record.empty()  ? "--record"
                                                   : nullptr;
    if (clash) {
      std::fprintf(stderr, "romp: --course plays one course file as its round; leave out %s\n", clash);
      return 2;
    }
    CourseDoc doc;
    const std::vector<CourseFinding> findings = ReadCourseFile(options.course, doc);
    for (const CourseFinding& finding : findings) std::fprintf(stderr, "romp: %s\n", finding.Line().c_str());
    if (!findings.empty()) return 2;
    // Under its own id: the file is played even where a shipped course has the same one.
    scenes.Register(doc.id, [doc](Scene& scene) {
      BuildCourseRound(scene, [&doc](CourseKit& kit) { return BuildCourse(kit, doc); });
    });
    options.scene = doc.id;
  }
  GameSounds::Register(Audio::Get());
  const std::string first = options.scene.empty() ? scenes.FirstScene() : options.scene;
  if (!scenes.HasScene(first)) {
    std::string list;
    for (const auto& n : scenes.SceneNames()) list += (list.empty() ? "" : ", ") + n;
    std::fprintf(stderr, "romp: no scene named '%s'; the scenes are: %s\n", first.c_str(), list.c_str());
    return 2;
  }
  if (options.seed) Random::Seed(*options.seed);
  if (!options.dataDir.empty()) Paths::SetDataDirOverride(options.dataDir);
  if (options.paths) {
    std::printf("data: %s\nsettings: %s\nprogress: %s\ncourses: %s\n", Paths::AssetDir().c_str(),
                Settings::DefaultPath().c_str(), SqliteStore::DefaultPath().c_str(), PlayerCoursesDir().c_str());
    return 0;
  }
  // From here on a hang-up, Ctrl+C or a plain kill ends the run the way a quit does.
  FrameLoop::QuitOnSignals();
  // Each copy writes its whole record, so a second copy on the folder would undo what the first earns.
  // Taken before the store is opened, held until the process ends.
  DataFolderLock folderLock(Paths::GameDataDir());
  if (folderLock.GetState() == DataFolderLock::State::Taken) {
    const std::string line =
        "another copy of the game is already running on the data folder " + folderLock.Folder().string() +
        (folderLock.OwnerPid() > 0 ? " (process " + std::to_string(folderLock.OwnerPid()) + ")" : "") +
        "; close it first, or give this one a folder of its own with --data-dir";
    std::fprintf(stderr, "romp: %s\n", line.c_str());
    if (!options.headless) SdlPlatform::ShowError("Romp is already running.\n\n" + line + ".");
    return 1;
  }
  if (folderLock.GetState() == DataFolderLock::State::Unavailable && !folderLock.FolderReadOnly()) {
    Log::Warning(folderLock.Problem() +
                 "; the game goes on, but another copy on the same folder could undo "
                 "this run's progress");
  }
  Settings::Load(Settings::DefaultPath());
  // --touch is for this run only: the file keeps what it said, unless the player turns touch controls
  // off on the settings page (then off is what they chose).
  const bool fileTouchMode = Settings::Get().touchMode;
  Settings::SetFile(Settings::DefaultPath(), [touchRun = options.touch, fileTouchMode](Settings& s) {
    if (touchRun && s.touchMode) s.touchMode = fileTouchMode;
  });
  if (options.touch) Settings::Get().touchMode = true;
  if (options.tournaments > 0) {
    // They start at the menu and need nobody at the controls.
    if (!options.scene.empty()) {
      std::fprintf(stderr, "romp: --tournaments starts at the menu (no --scene)\n");
      return 2;
    }
    options.autoplay = true;
  }
  if (options.autoplay) Autopilot::Install(scenes);
  // Our own advertisement provider. In a window a finished ad waits for its close control; headless, in a
  // replay (as when it was recorded) or with tournaments played unattended, it closes by itself, so such a
  // run never waits on one.
  LocalAdProvider ads;
  ads.fill = replay.playing ? replay.playing->ads : !(options.noAds || Settings::Get().noAds);
  ads.holdAfterCountdown = !options.headless && !replay.playing && options.tournaments == 0;
  AdProvider::Set(&ads);
  struct AdsReset {
    ~AdsReset() { AdProvider::Set(nullptr); }
  } adsReset;
  UiModule::RegisterScriptActions();
  std::optional<Script> script;
  if (!options.script.empty()) {
    auto parsed = ScriptParser::ParseFile(options.script);
    if (!parsed) {
      std::fprintf(stderr, "romp: %s\n", parsed.Error().c_str());
      return 2;
    }
    script = std::move(parsed).Value();
  }
  // A replay plays on the record it was recorded from, kept in memory: the saved progress is not read,
  // and what the replay earns is never saved.
  std::optional<SqliteStore> file;
  std::optional<MemoryStore> memory;
  if (replay.playing) {
    MemoryStore::Map recorded;
    if (!replay.playing->record.empty()) recorded[SaveManager::kKey] = replay.playing->record;
    memory.emplace(std::move(recorded));
    DeviceStore::Set(&*memory);
  } else {
    // Opening never fails: a damaged store is moved aside and the game goes on with an empty one.
    file.emplace(SqliteStore::DefaultPath());
    DeviceStore::Set(&*file);
  }
  struct StoreReset {
    ~StoreReset() { DeviceStore::Set(nullptr); }
  } storeReset;
  if (replay.recording) {
    Replay& r = *replay.recording;
    r.gameVersion = ROMP_VERSION;
    r.scene = options.scene;
    r.seed = options.seed.value_or(RandomSource::kDefaultSeed);
    r.tournaments = static_cast<uint32_t>(std::max(options.tournaments, 0));
    r.autoplay = options.autoplay;
    r.ads = ads.fill;
    r.record = DeviceStore::Get().GetString(SaveManager::kKey);
  }

  int status = options.headless ? RunHeadless(options, scenes, first, script, replay)
                                : RunWindow(options, scenes, first, script, file ? &*file : nullptr, replay);
  if (const int signal = FrameLoop::QuitSignal())
    std::fprintf(stderr, "romp: stopped by SIG%s\n", sigabbrev_np(signal));
  if (replay.recording) {
    if (const std::string error = WriteReplayFile(options.record, *replay.recording); !error.empty()) {
      std::fprintf(stderr, "romp: %s\n", error.c_str());
      if (status == 0) status = 1;
    }
  }
  if (file && !SaveBeforeExit(*file, !options.headless)) return status != 0 ? status : 1;
  return status;
}

}  // namespace
}  // namespace romp

int main(int argc, char** argv) {
  return romp::Run(argc, argv);
}
