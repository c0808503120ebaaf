/*
 * Turns a laid-out course into a playable round scene. BuildCourseRound lays the course out on a
 * kit, BuildRound adds the round's own objects around it, and the rows that a door or block driver
 * reads are handed over last. BuildRound works in dependency order: the camera before the player
 * who is given it, the player before the orbit camera that follows them, the runners before the
 * driver that lists them. Values the spec leaves out come from the Default helpers, and gaps in
 * the layout are logged through Complain.
 */
#include "game/round/RoundBuilder.h"

#include <algorithm>
#include <set>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Environment.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Primitives.h"
#include "engine/scene/SceneManager.h"
#include "game/characters/Checkpoint.h"
#include "game/characters/ControlTuning.h"
#include "game/characters/GoalTrigger.h"
#include "game/characters/JumpTrigger.h"
#include "game/characters/MobileController.h"
#include "game/characters/Player.h"
#include "game/characters/ThirdPersonOrbitCamBasic.h"
#include "game/opponents/BotNames.h"
#include "game/characters/CharacterPrefab.h"
#include "game/art/GameParticles.h"
#include "game/art/GameSounds.h"
#include "game/art/MusicTracks.h"
#include "game/menu/SessionObjects.h"
#include "game/art/SkinCatalogue.h"
#include "game/opponents/AI.h"
#include "game/round/GameCanvas.h"
#include "game/round/GameCanvasLayout.h"
#include "game/round/PauseMenu.h"
#include "game/round/PlayerFilter.h"
#include "game/round/Run.h"
#include "game/session/LevelManager.h"
#include "game/round/CameraCapture.h"
#include "game/round/DoorRush.h"
#include "game/round/GuessBlock.h"
#include "game/courses/CourseEffects.h"
#include "game/opponents/DoorRushAI.h"
#include "game/opponents/GuessBlockAI.h"
#include "game/round/Framerate.h"

namespace romp {
namespace {

// Said once per problem; the round goes on with a stand-in.
void Complain(const Scene& scene, const std::string& what) {
  Log::Warning("round scene " + scene.Name() + ": " + what);
}

Transform& Marker(Scene& scene, const std::string& name, const CameraPose& pose) {
  Transform& t = scene.CreateObject(name).GetTransform();
  t.SetPositionAndRotation(pose.position, pose.Rotation());
  return t;
}

// The mean of the points. An empty list gives the origin instead of a division by zero, which the
// Default helpers rely on when a course has no start spots.
Vec3 Centroid(const std::vector<Vec3>& points) {
  Vec3 sum(0.0f);
  for (const Vec3& p : points) sum += p;
  return points.empty() ? sum : sum / float(points.size());
}

// Looks at the first goal from 22 above it and 16 further along z: a goal at (0, 0, 90) puts the
// camera at (0, 22, 106). Without a goal it aims 60 along z from the middle of the start grid, and
// without a grid at the origin.
CameraPose DefaultFlightStart(const CourseLayout& layout) {
  Vec3 goal = layout.startSpots.empty() ? Vec3(0.0f) : Centroid(layout.startSpots) + Vec3(0, 0, 60);
  if (!layout.goals.empty() && layout.goals.front()) goal = layout.goals.front()->GetTransform().Position();
  return {.position = goal + Vec3(0.0f, 22.0f, 16.0f), .lookAt = goal};
}

// Ends the flight 9 behind the middle of the grid and 4.5 above it, looking at a point 6 ahead.
// Behind and ahead follow the start rotation, so a turned grid still works.
CameraPose DefaultFlightEnd(const CourseLayout& layout) {
  const Vec3 grid = Centroid(layout.startSpots);
  const Vec3 forward = layout.startRotation * kWorldForward;
  return {.position = grid - forward * 9.0f + Vec3(0.0f, 4.5f, 0.0f), .lookAt = grid + forward * 6.0f};
}

// Stands on the low z side of the pedestals and backs away and up as the rows get deeper. Rows
// spanning 4.4 in z put the camera 4.32 above the centre and 7.14 before the nearest row.
CameraPose DefaultCeremonyCamera(const std::vector<Vec3>& pedestals) {
  float minZ = 0.0f, maxZ = 0.0f;
  for (size_t i = 0; i < pedestals.size(); ++i) {
    minZ = i == 0 ? pedestals[i].z : std::min(minZ, pedestals[i].z);
    maxZ = i == 0 ? pedestals[i].z : std::max(maxZ, pedestals[i].z);
  }
  Vec3 centre = Centroid(pedestals);
  // The middle of the z extent replaces the mean, so a row with more pedestals than the others
  // does not pull the aim towards itself.
  centre.z = 0.5f * (minZ + maxZ);
  const float depth = maxZ - minZ;
  return {.position = Vec3(centre.x, centre.y + 3.0f + 0.3f * depth, minZ - 4.5f - 0.6f * depth),
          .lookAt = centre + Vec3(0.0f, 1.2f, 0.0f)};
}

// Each entry of the graph that no other entry names as a successor; the first node when every node
// has a predecessor.
std::vector<Ref<Waypoint>> GraphStarts(const std::vector<Ref<Waypoint>>& all) {
  // With links A to B, B to C and D to B, the set holds B and C, so A and D are the starts. A link
  // from a node to itself is ignored, otherwise that node could never be a start.
  std::set<const Waypoint*> successors;
  for (const Ref<Waypoint>& w : all) {
    if (!w) continue;
    for (const Ref<Waypoint>& next : w->nextWaypoints) {
      if (next && next.Get() != w.Get()) successors.insert(next.Get());
    }
  }
  std::vector<Ref<Waypoint>> starts;
  for (const Ref<Waypoint>& w : all) {
    if (w && !successors.count(w.Get())) starts.push_back(w);
  }
  // A closed loop leaves no candidate, so the bots get one fixed place to enter it.
  if (starts.empty() && !all.empty()) starts.push_back(all.front());
  return starts;
}

// A round started directly (not through the level sequence) names itself from the catalogue, so the
// flight shows its name and the ceremony records it.
class LevelLookup : public Behaviour {
 public:
  // Before the round driver's start, which shows the name.
  int ExecutionOrder() const override { return -60; }
  // Leaves currentLevel alone when it already belongs to this scene. Otherwise it tries the
  // catalogue, then the spec's own level, then the bare scene name, so the name is settled before
  // the driver reads it.
  void OnStart() override {
    LevelManager* levels = LevelManager::Instance.Get();
    const std::string& scene = GetScene().Name();
    if (!levels || levels->currentLevel.sceneName == scene) return;
    const auto level = std::find_if(levels->levels.begin(), levels->levels.end(),
                                    [&](const LevelInfo& l) { return l.sceneName == scene; });
    if (level != levels->levels.end()) {
      levels->currentLevel = *level;
    } else if (unlisted && unlisted->sceneName == scene) {
      // A course file the catalogue does not list (one of the player's) goes by what it says it is.
      levels->currentLevel = *unlisted;
    } else {
      // A round the catalogue does not list (a sandbox) goes by its scene's name.
      levels->currentLevel = LevelInfo{LevelInfo::Type::Beginning, scene, scene};
    }
  }

  // Filled by BuildRound from the spec. It counts only when the catalogue has no entry for the
  // scene and its scene name matches.
  std::optional<LevelInfo> unlisted;
};

Template ConfettiTemplate() {
  return Template("Confetti", [](SceneObject& root) {
    root.AddComponent<ParticleEmitter>(GameParticles::Confetti());  // removes its object when done
  });
}

}  // namespace

// The returned pointers refer to objects the scene holds, so they are good only as long as those
// objects exist.
BuiltRound BuildRound(CourseKit& kit, const RoundSpec& spec, const RoundMakers& makers) {
  Scene& s = kit.GetScene();
  CourseLayout& layout = kit.Layout();
  BuiltRound built;
  // A negative count means no bots, which keeps runners at 1 or more. The clamp of the target
  // further down needs that.
  const int bots = std::max(0, spec.bots);
  const int runners = bots + 1;

  SetUpCharacterLayers();
  AddSessionObjects(s);
  s.Manager().Build([&] {
    s.CreateObject("LevelLookup").AddComponent<LevelLookup>().unlisted = spec.level;
    SceneObject& tools = s.CreateObject("Tools");
    tools.AddComponent<Framerate>();
    if (spec.captureKey) tools.AddComponent<CameraCapture>().key = *spec.captureKey;
    SceneObject& sun = s.CreateObject("Sun");
    sun.GetTransform().localRotation = LookRotation(glm::normalize(Vec3(0.45f, -1.0f, 0.6f)));
    sun.AddComponent<DirectionalLight>();
    s.CreateObject("Environment").AddComponent<Environment>();

    SceneObject& input = s.CreateObject("Input");
    MobileController& controller = input.AddComponent<MobileController>();
    // The spec's choice wins over the player's saved touch setting. The HUD below is given the
    // resulting flag, so both agree.
    controller.isActive = spec.touchControls.value_or(Settings::Get().touchMode);
    controller.sensitivity = control_tuning::kSwipeSensitivity;
    controller.smooth = control_tuning::kSwipeSmooth;
    built.input = &controller;

    // value_or works out its argument even when the spec has a pose, so the Default helpers run
    // for every course and must cope with an empty layout.
    const CameraPose flightStart = spec.flightStart.value_or(DefaultFlightStart(layout));
    const CameraPose flightEnd = spec.flightEnd.value_or(DefaultFlightEnd(layout));
    SceneObject& cameraObject = s.CreateObject("Camera");
    cameraObject.GetTransform().SetPositionAndRotation(flightStart.position, flightStart.Rotation());
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.isMain = true;
    camera.fieldOfView = 60.0f;
    built.camera = &camera;

    built.hud = &BuildGameCanvas(s, {.controller = &controller, .touchControls = controller.isActive});
    std::vector<Ref<Text>> tags = BuildNameTags(s, runners);

    // The start grid: the player on a random spot, the bots on the others in order.
    std::vector<Vec3> spots = layout.startSpots;
    // Runners beyond the grid reuse its spots, 2 higher for each time round: with 3 spots and 8
    // runners, index 3 stands 2 above spot 0 and index 6 stands 4 above it. With no spots at all
    // they form a row along x, 1.5 apart.
    if (static_cast<int>(spots.size()) < runners) {
      Complain(s, "the start grid has " + std::to_string(spots.size()) + " spots for " +
                      std::to_string(runners) + " runners; the others start stacked above them");
      const Vec3 base = spots.empty() ? Vec3(0.0f, 0.05f, 0.0f) : Vec3(0.0f);
      const size_t have = spots.size();
      for (size_t i = have; i < size_t(runners); ++i) {
        spots.push_back(have ? spots[i % have] + Vec3(0.0f, 2.0f * float(i / have), 0.0f)
                             : base + Vec3(1.5f * float(i), 0.0f, 0.0f));
      }
    }
    // The draw covers as many spots as there are runners, so spots beyond that number on a larger
    // grid stay empty.
    const int playerSpot = Random::Range(0, runners);
    const int skinCount = static_cast<int>(SkinCatalogue().size());

    RunnerOptions me;
    me.name = "Player";
    // The camera object has to exist by now, which is why it is created ahead of the runners
    // although its orbit behaviour comes after them.
    me.camera = &cameraObject.GetTransform();
    me.tuning = spec.tuning;
    Player& player = BuildRunner(s, spots[size_t(playerSpot)], layout.startRotation, me);
    built.player = &player;

    const BotFactory makeBot = makers.makeBot ? makers.makeBot : BotsAs<AI>();
    // spot runs ahead of i by one once it has passed the player's place. With 3 bots and the
    // player on spot 1, the bots take spots 0, 2 and 3.
    for (int i = 0, spot = 0; i < bots; ++i, ++spot) {
      if (spot == playerSpot) ++spot;
      RunnerOptions options;
      options.name = "Bot" + std::to_string(i + 1);
      // Counting starts at skin 1 and wraps round: with 5 skins, Bot1 to Bot4 wear 1 to 4 and Bot5
      // wears 0. The check for an empty catalogue avoids a remainder by zero.
      options.skin = skinCount > 0 ? (i + 1) % skinCount : 0;
      options.tuning = spec.tuning;
      built.bots.push_back(&makeBot(s, spots[size_t(spot)], layout.startRotation, options));
    }

    ThirdPersonOrbitCamBasic& orbit = cameraObject.AddComponent<ThirdPersonOrbitCamBasic>();
    orbit.player = &player.GetTransform();
    orbit.horizontalAimingSpeed = control_tuning::kAimingSpeed;
    orbit.verticalAimingSpeed = control_tuning::kAimingSpeed;
    orbit.pivotOffset = Vec3(0, 1.3f, 0);
    orbit.camOffset = Vec3(0.3f, 0.0f, -4.4f);
    // The round driver flies the camera first and lets the orbit camera take over at the count.
    orbit.SetEnabled(false);
    built.orbit = &orbit;

    // Bots jump as they leave the course's jump volumes.
    for (const Ref<SceneObject>& volume : layout.jumpVolumes) {
      // A volume that already carries a trigger keeps it, so the course builder may add and tune
      // its own.
      if (volume && !volume->GetComponent<JumpTrigger>()) volume->AddComponent<JumpTrigger>();
    }

    SceneObject& driverObject = s.CreateObject("RoundDriver");
    Minigame& driver = makers.makeDriver ? makers.makeDriver(driverObject) : driverObject.AddComponent<Run>();
    built.driver = &driver;
    // The order of the nodes is kept, since GraphStarts falls back on the first one. Nodes without
    // a Waypoint are passed over.
    for (const Ref<SceneObject>& node : layout.waypointNodes) {
      if (Waypoint* w = node ? node->GetComponent<Waypoint>() : nullptr) driver.allWaypoints.emplace_back(w);
    }
    // When no node of the kit carries a Waypoint, those found in the scene itself serve as the
    // graph.
    if (driver.allWaypoints.empty()) {
      for (Waypoint* w : s.FindAll<Waypoint>(true)) driver.allWaypoints.emplace_back(w);
    }
    driver.startWaypoints =
        spec.startWaypoints.empty() ? GraphStarts(driver.allWaypoints) : spec.startWaypoints;
    if (driver.allWaypoints.empty() && bots > 0)
      Complain(s, "the course has no waypoints; the bots stand still");
    driver.startCheckpoint = spec.startCheckpoint;
    // The spec's checkpoint comes first, then the first one the course added. The check after this
    // also catches an entry whose checkpoint is unset.
    if (!driver.startCheckpoint && !layout.checkpoints.empty()) {
      driver.startCheckpoint = layout.checkpoints.front().checkpoint;
    }
    if (!driver.startCheckpoint) Complain(s, "the course has no checkpoint; fallen runners do not come back");
    if (layout.goals.empty()) Complain(s, "the course has no goal; the round cannot end");
    driver.startCinematicCameraPoint = &Marker(s, "FlightStart", flightStart);
    driver.endCinematicCameraPoint = &Marker(s, "FlightEnd", flightEnd);
    driver.animationCurve = spec.flightCurve;
    // The driver wants a rate, not a duration: a flight of 4 seconds becomes 0.25 per second. The
    // floor of 0.1 seconds limits the rate to 10 and keeps a zero from dividing.
    driver.cinematicSpeed = 1.0f / std::max(0.1f, spec.flightSeconds);
    driver.player = &player;
    // Same order as built.bots, so an index means the same bot in both lists.
    for (AI* bot : built.bots) driver.AIPlayers.emplace_back(bot);
    driver.nameTags = tags;
    driver.randomNames = spec.names.empty() ? LoadBotNames() : spec.names;
    // At least one runner and at most all of them can qualify: with 8 runners, a target of 0
    // becomes 1 and a target of 12 becomes 8.
    driver.qualifiedTarget = std::clamp(spec.qualifiedTarget, 1, runners);
    if (driver.qualifiedTarget != spec.qualifiedTarget) {
      Complain(s, "a target of " + std::to_string(spec.qualifiedTarget) + " for " + std::to_string(runners) +
                      " runners; it is " + std::to_string(driver.qualifiedTarget));
    }

    // The ceremony.
    SceneObject& ceremonyObject = s.CreateObject("Ceremony");
    PlayerFilter& filter = ceremonyObject.AddComponent<PlayerFilter>();
    built.ceremony = &filter;
    std::vector<Vec3> pedestals = spec.pedestals;
    if (static_cast<int>(pedestals.size()) < runners) {
      Complain(s, "the ceremony has " + std::to_string(pedestals.size()) + " pedestals for " +
                      std::to_string(runners) + " runners; the others get a row of their own");
      // The added pedestals start 2.2 further along z than the last one given and 0.35 higher.
      // With none given they are placed around y = -40, well below the origin. Only the shortfall
      // is requested: 5 pedestals for 8 runners ask for 3 more.
      const Vec3 last = pedestals.empty() ? Vec3(0.0f, -40.0f, 0.0f) : pedestals.back();
      const std::vector<Vec3> extra =
          PedestalRows(last + Vec3(0, 0.35f, 2.2f), runners - int(pedestals.size()), 8, 2.2f);
      pedestals.insert(pedestals.end(), extra.begin(), extra.end());
    }
    // Taken after the list has been filled up, so that the default view frames the added pedestals
    // too.
    const CameraPose ceremonyCamera = spec.ceremonyCamera.value_or(DefaultCeremonyCamera(pedestals));
    Transform& cameraPoint = Marker(s, "CeremonyCamera", ceremonyCamera);
    filter.cameraPoint = &cameraPoint;
    // The reverse of the camera's view direction; by default the winner's offset is 4 along it and
    // 1.2 up, so it leads towards the viewer.
    const Vec3 towardsCamera = -(ceremonyCamera.Rotation() * kWorldForward);
    filter.winnerOffset = spec.winnerOffset.value_or(towardsCamera * 4.0f + Vec3(0.0f, 1.2f, 0.0f));
    SceneObject& pedestalRoot = s.CreateObject("Pedestals");
    for (size_t i = 0; i < pedestals.size(); ++i) {
      // Dropping the height difference turns each pedestal towards the camera without tilting it.
      Vec3 facing = ceremonyCamera.position - pedestals[i];
      facing.y = 0.0f;
      SceneObject& pedestal = s.CreateObject("Pedestal" + std::to_string(i), &pedestalRoot);
      pedestal.GetTransform().SetPositionAndRotation(pedestals[i], LookRotation(facing));
      kit.Visual("Top", Primitives::HexPrism(0.85f, 0.7f), i % 2 ? Pastel::Sky : Pastel::Butter,
                 Vec3(0.0f, 0.35f, 0.0f), Vec3(0.0f), &pedestal);
      kit.Visual("Rim", Primitives::HexPrism(0.95f, 0.12f), Pastel::Lilac, Vec3(0.0f, 0.06f, 0.0f),
                 Vec3(0.0f), &pedestal);
      // Pedestals start hidden and are handed to the ceremony in list order.
      pedestal.SetActive(false);
      filter.hexagons.emplace_back(&pedestal);
    }
    filter.confetti = ConfettiTemplate();
    AudioSource& source = ceremonyObject.AddComponent<AudioSource>();
    source.loop = true;
    filter.audioSource = &source;
    filter.filterClip = GameSounds::Clip("drum_loop");
    filter.filterTrack = MusicTracks::Ceremony();
    filter.smokeClip = GameSounds::Clip("smoke");
    filter.cheerClip = GameSounds::Clip("cheer");
    filter.confettiClip = GameSounds::Clip("confetti");
    filter.whistleClip = GameSounds::Clip("whistle");

    built.pause = &BuildPauseMenu(s);
  });
  return built;
}

// An unset maker means the default of BuildRound, so a race needs none and a new kind names only
// what differs from a race.
RoundMakers MakersFor(RoundKind kind) {
  switch (kind) {
    case RoundKind::Race:
      return {};
    case RoundKind::Doors:
      return {.makeBot = BotsAs<DoorRushAI>(), .makeDriver = DriverAs<DoorRush>()};
    case RoundKind::GuessBlocks:
      return {.makeBot =
                  [](Scene& scene, const Vec3& position, const Quat& rotation, const RunnerOptions& options) -> AI& {
                GuessBlockAI& bot = BuildRunnerAs<GuessBlockAI>(scene, position, rotation, options);
                bot.maxIdleTime = 1.2f;
                return bot;
              },
              .makeDriver = DriverAs<GuessBlock>()};
  }
  // Reached only by a value outside the three kinds, which then plays as a race.
  return {};
}

// The layout must run first, because BuildRound reads the start spots, goals, checkpoints and
// waypoints that it leaves in the kit.
BuiltRound BuildCourseRound(Scene& scene, const CourseLayOut& layOut) {
  CourseKit kit(scene);
  CourseRound course = layOut(kit);
  const BuiltRound round = BuildRound(kit, course.spec, MakersFor(course.kind));
  // Before the round starts, which is when the driver picks the breakable doors or carves the path.
  if (auto* doors = dynamic_cast<DoorRush*>(round.driver)) doors->doorWayGroups = std::move(course.doorRows);
  // The casts tell the kinds apart: in a plain race both give null and the course's rows go
  // unused.
  if (auto* blocks = dynamic_cast<GuessBlock*>(round.driver)) {
    blocks->platformGroups = std::move(course.blockRows);
    blocks->colliderScale = course.blockColliderScale;
    blocks->recursive = 1;
    blocks->cloudParticle = CourseEffects::VanishCloud();
  }
  return round;
}

}  // namespace romp
