// The world round a course: moving scenery that nothing in the round can meet, and a look of its own
// for every course.
#include "game/courses/CourseWorlds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/ads/AdProvider.h"
#include "engine/ads/LocalAdProvider.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Environment.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/DeviceStore.h"
#include "engine/storage/MemoryStore.h"
#include "game/characters/Player.h"
#include "game/courses/CourseCatalogue.h"
#include "game/courses/CourseFile.h"
#include "game/courses/CourseKit.h"
#include "game/courses/RoundCheckScene.h"
#include "game/courses/SceneryKit.h"
#include "game/menu/Scenes.h"
#include "game/menu/SessionObjects.h"
#include "game/round/RoundBuilder.h"
#include "game/opponents/AI.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

// Every vertex drawn under the object, in world space.
std::vector<Vec3> DrawnPoints(const SceneObject& o) {
  // Points come out in component order, then vertex order, so two calls on the same object pair up
  // by index as long as its renderers and meshes stay the same. LargestMove depends on that
  // pairing.
  std::vector<Vec3> out;
  for (const MeshRenderer* r : o.GetComponentsInChildren<MeshRenderer>()) {
    const Mat4 toWorld = r->GetTransform().LocalToWorld();
    for (const MeshVertex& v : r->mesh->Vertices()) out.push_back(Vec3(toWorld * Vec4(v.position, 1.0f)));
  }
  return out;
}

// The greatest distance that any one vertex travelled between two samples, paired by index. Shifts
// of 0, 0.02 and 0.05 m give 0.05. Points beyond the shorter list are ignored, and an empty list
// gives 0, which reads as no movement.
float LargestMove(const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
  float most = 0.0f;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) most = std::max(most, glm::length(a[i] - b[i]));
  return most;
}

// A slab of ground with one of each moving piece standing on it or over it.
void SceneryStage(Scene& s) {
  CourseKit kit(s);
  // Centred half a metre down and one metre thick, so its top is at y = 0 and it reaches 20 m from
  // the origin along x and z. The ray checks below count on both.
  kit.Block("Ground", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
  const Color colours[] = {Color::FromHex(0xFF8FB1FF), Color::FromHex(0x8FD3FFFF)};
  SwayingTree(kit, "Tree", Vec3(-6, 0, 0), 2.5f, colours[0], colours[1], 2);
  FlowerPatch(kit, "Flowers", Vec3(-2, 0, 4), 1.2f, 6, colours, 1);
  BobbingIsland(kit, "Island", Vec3(6, 6, 6), 3.0f, 4);
  Balloons(kit, "Balloons", Vec3(3, 2, -4), 3, colours, 1);
  Birds(kit, "Birds", Vec3(0, 5, 0), 6.0f, 4, Color::White, 3);
  Bunting(kit, "Bunting", Vec3(-8, 3, -8), Vec3(8, 3, -8), colours, 0);
  Banner(kit, "Banner", Vec3(10, 0, -2), 4.0f, Color::White, colours[0], 1);
}

// Samples each piece's vertices twice, 50 steps apart, to show that it moves, then probes the
// physics world where those vertices are drawn to show that nothing solid or trigger is there.
TEST(MovingScenery, MovesWhileNoRayOrSphereEverMeetsIt) {
  Random::Seed(5);
  // Taken after seeding and before the scene is built, so a draw made while building or while
  // stepping would show up in the comparison at the end.
  const RandomSource::State before = Random::Global().GetState();
  test::TestWorld world;
  Scene& s = world.Load("Scenery", SceneryStage);
  world.Step(30);
  // These must match the names given in SceneryStage, because the result of Find is dereferenced
  // without a check.
  const char* pieces[] = {"Tree", "Flowers", "Island", "Balloons", "Birds", "Bunting", "Banner"};
  std::vector<std::vector<Vec3>> early;
  for (const char* name : pieces) early.push_back(DrawnPoints(*s.Find(name)));
  world.Step(50);
  for (size_t i = 0; i < std::size(pieces); ++i) {
    SCOPED_TRACE(pieces[i]);
    const SceneObject& piece = *s.Find(pieces[i]);
    const std::vector<Vec3> now = DrawnPoints(piece);
    // With no points the probing loop would have nothing to check and would pass without testing
    // anything.
    ASSERT_FALSE(now.empty());
    // One vertex moving more than 3 cm is enough; the rest of the piece, such as a trunk, may
    // stand still.
    EXPECT_GT(LargestMove(early[i], now), 0.03f) << "it moves";
    // Straight down through every drawn point, with every layer and triggers too: only the ground is
    // there, at its top, under whatever part of the piece the ray went through.
    for (size_t k = 0; k < now.size(); k += 7) {
      // Every seventh vertex is probed, starting from the first. The ray starts 40 m above the
      // point and ends 40 m below it: for a vertex at y = 6 it runs from 46 down to -34 and
      // crosses the ground's top on the way. A collider on the piece would be hit before the
      // ground and give another name.
      const Vec3 p = now[k];
      RaycastHit hit;
      const bool any = Physics::Raycast(p + Vec3(0, 40, 0), Vec3(0, -1, 0), hit, 80.0f, Layers::kAll,
                                        Physics::TriggerQuery::Collide);
      // The ground ends at 20 m, so a ray that is expected to hit it comes down at least half a
      // metre inside the edge.
      if (std::abs(p.x) < 19.5f && std::abs(p.z) < 19.5f) {
        ASSERT_TRUE(any) << "a ray at " << p.x << ", " << p.z;
        EXPECT_EQ(hit.Object().name, "Ground");
        EXPECT_NEAR(hit.point.y, 0.0f, 0.02f);  // the top, within the collision margin
      } else {
        EXPECT_FALSE(any) << "beside the ground at " << p.x << ", " << p.z;
      }
      // The sphere's radius is 0.15 m, so a point above 0.2 m keeps it at least 5 cm clear of the
      // ground. Lower down, the sphere could meet the ground itself and say nothing about the
      // piece.
      if (p.y > 0.2f) {
        EXPECT_FALSE(Physics::CheckSphere(p, 0.15f, Layers::kAll, Physics::TriggerQuery::Collide))
            << "at " << p.x << ", " << p.y << ", " << p.z;
      }
    }
  }
  EXPECT_EQ(Random::Global().GetState(), before) << "scenery never draws from the game's random source";
}

// A renderer that claims to draw, so the round builds what only a window shows.
class DrawingRenderer : public NullRenderer {
 public:
  bool Headless() const override { return false; }
};

// What is kept of a finished round for comparison. Everything is copied by value, because the
// world it came from is gone by the time two of these are compared.
struct Snapshot {
  std::vector<Vec3> runners;
  RandomSource::State random;
  bool scenery = false;
};

// The small round check course played for ten seconds from one seed.
Snapshot PlayRound(bool drawing) {
  // The store, ads and renderer are locals installed through global pointers, so they must outlive
  // the world and be unset before this function returns.
  MemoryStore store;
  DeviceStore::Set(&store);
  LocalAdProvider ads;
  ads.fill = false;
  AdProvider::Set(&ads);
  RecordingAudioBackend::Install();
  DrawingRenderer renderer;
  // Installed before the scene loads, since whether to build scenery is decided while the round is
  // being built.
  if (drawing) Renderer::SetCurrent(&renderer);
  Random::Seed(11);
  Snapshot out;
  {
    // The inner block destroys the world while the store, ads, audio and renderer are still
    // installed; they are taken down only afterwards.
    test::TestWorld world;
    RegisterGameScenes(world.scenes);
    world.scenes.LoadScene("RoundCheck");
    world.Step(600);
    Scene& s = world.Active();
    for (const Player* p : s.FindAll<Player>(true)) out.runners.push_back(p->rb->Position());
    out.random = Random::Global().GetState();
    // True only when both objects are found, one of the far islands and the bunting at the start.
    out.scenery = s.Find("FarIsland1") != nullptr && s.Find("StartBunting") != nullptr;
  }
  Renderer::SetCurrent(nullptr);
  Audio::Shutdown();
  AdProvider::Set(nullptr);
  DeviceStore::Set(nullptr);
  return out;
}

// Plays the same seed twice and compares the outcomes exactly. Scenery that touched a runner or
// drew a random number could send the two rounds apart, and 600 steps give a small difference time
// to grow.
TEST(MovingScenery, AWindowsRoundIsTheHeadlessRoundWithSceneryAdded) {
  const Snapshot headless = PlayRound(false);
  const Snapshot window = PlayRound(true);
  EXPECT_FALSE(headless.scenery) << "headless rounds build none of it";
  EXPECT_TRUE(window.scenery);
  ASSERT_EQ(headless.runners.size(), window.runners.size());
  // More than one runner is required, so the comparison below covers a round with opponents and
  // not an empty or lone field.
  ASSERT_GT(headless.runners.size(), 1u);
  for (size_t i = 0; i < headless.runners.size(); ++i) {
    EXPECT_EQ(headless.runners[i], window.runners[i]) << "runner " << i;
  }
  EXPECT_EQ(headless.random, window.random);
}

// A small race as a course file: a world of its own when world is given, and a tree and balloons.
std::string SmallCourse(const std::string& world) {
  // The text is spliced from two raw strings. When world is empty the key is left out altogether,
  // not written with an empty value; otherwise it is inserted as given with a comma after it, so
  // world must be a complete JSON value.
  return R"({"version": 1, "id": "SmallWorld", "name": "Small World", "kind": "race", "stages": ["beginning"],)" +
         (world.empty() ? std::string() : "\"world\": " + world + ",") + R"(
    "pieces": [
      {"piece": "island", "name": "Start", "at": [0, 0, 10], "size": [20, 40]},
      {"piece": "startGrid", "name": "StartGrid", "at": [0, 0.05, 0], "perRow": 8, "spacing": 1.5},
      {"piece": "checkpoint", "name": "StartCheckpoint", "at": [0, 1.5, 2], "size": [20, 3, 8]},
      {"piece": "goal", "name": "Goal", "at": [0, 0, 26], "size": [12, 3, 2]},
      {"piece": "swayingTree", "name": "Tree", "at": [-30, 0, 10], "height": 3, "variant": 2},
      {"piece": "balloons", "name": "Balloons1", "at": [16, 12, 12], "count": 4, "variant": 5}
    ],
    "waypoints": [
      {"name": "Start", "at": [0, 0, 4], "radius": 4, "next": ["Goal"]},
      {"name": "Goal", "at": [0, 0, 26.5], "radius": 2.5, "next": []}
    ],
    "round": {"ceremony": {"front": [-60, -14, 10], "perRow": 8}}})";
}

// The sky and sun stay at zero when the scene has no Environment or DirectionalLight, and the
// flags stay false when an object isn't found.
struct FileRound {
  Vec3 skyTop{0.0f};
  Vec3 sunDirection{0.0f};
  bool tree = false, balloons = false, startBunting = false;
  std::vector<Vec3> runners;
  RandomSource::State random;
};

// The course of text played for frames from one seed, headless or as a window would.
FileRound PlayFile(const std::string& text, bool drawing, int frames) {
  CourseDoc doc;
  // Each finding is recorded as a test failure, but the function carries on and plays whatever was
  // read.
  for (const CourseFinding& f : ReadCourseText(text, "small.json", doc)) ADD_FAILURE() << f.Line();
  MemoryStore store;
  DeviceStore::Set(&store);
  LocalAdProvider ads;
  ads.fill = false;
  AdProvider::Set(&ads);
  RecordingAudioBackend::Install();
  DrawingRenderer renderer;
  if (drawing) Renderer::SetCurrent(&renderer);
  Random::Seed(3);
  FileRound out;
  {
    test::TestWorld world;
    RegisterGameScenes(world.scenes);
    // The scene is registered under the document's own id and loaded by that id below. The builder
    // holds doc by reference, which works because doc is declared outside the block and so
    // outlives the world.
    world.scenes.Register(doc.id, [&doc](Scene& scene) {
      BuildCourseRound(scene, [&doc](CourseKit& kit) { return BuildCourse(kit, doc); });
    });
    world.scenes.LoadScene(doc.id);
    world.Step(frames);
    Scene& s = world.Active();
    if (const Environment* e = s.FindFirst<Environment>()) out.skyTop = e->look.skyTop;
    if (const DirectionalLight* sun = s.FindFirst<DirectionalLight>()) out.sunDirection = sun->Direction();
    out.tree = s.Find("Tree") != nullptr;
    out.balloons = s.Find("Balloons1") != nullptr;
    out.startBunting = s.Find("StartBunting") != nullptr;
    for (const Player* p : s.FindAll<Player>(true)) out.runners.push_back(p->rb->Position());
    out.random = Random::Global().GetState();
  }
  Renderer::SetCurrent(nullptr);
  Audio::Shutdown();
  AdProvider::Set(nullptr);
  DeviceStore::Set(nullptr);
  return out;
}

// One course text is played headless and as a window would. The sky and sun must reach both
// rounds, the scenery only the window's, and the runners and the random state must come out
// identical.
TEST(CourseWorlds, ACourseFilesWorldAndSceneryReachItsRoundAndOnlyAWindowBuildsTheScenery) {
  const std::string text = SmallCourse(
      R"({"sky": {"top": "#123456"}, "sun": {"azimuth": 90, "elevation": 30}, "bunting": false})");
  const FileRound headless = PlayFile(text, false, 240);
  const FileRound window = PlayFile(text, true, 240);
  // The six-digit colour in the file has no alpha, so it matches the eight-digit value with FF at
  // the end; the conversion to Vec3 drops the alpha.
  const Vec3 top(Color::FromHex(0x123456FF).ToVec4());
  EXPECT_EQ(headless.skyTop, top);
  EXPECT_EQ(window.skyTop, top);
  // The light travels away from the sun, due +x and 30 degrees up.
  const Vec3 towardsSun(std::cos(glm::radians(30.0f)), std::sin(glm::radians(30.0f)), 0.0f);
  // For two unit vectors the dot product is 1 only when they point the same way. Here towardsSun
  // is about (0.866, 0.5, 0), so the light should run along (-0.866, -0.5, 0). The tolerance
  // allows an angle of roughly 0.8 degrees.
  EXPECT_NEAR(glm::dot(headless.sunDirection, -towardsSun), 1.0f, 1e-4f);
  EXPECT_FALSE(headless.tree || headless.balloons) << "headless rounds build no scenery";
  EXPECT_TRUE(window.tree && window.balloons);
  EXPECT_FALSE(window.startBunting) << "the world asked for no bunting";
  ASSERT_GT(headless.runners.size(), 1u);
  ASSERT_EQ(headless.runners.size(), window.runners.size());
  for (size_t i = 0; i < headless.runners.size(); ++i) EXPECT_EQ(headless.runners[i], window.runners[i]) << i;
  EXPECT_EQ(headless.random, window.random);
}

TEST(CourseWorlds, ACourseFileWithNoWorldHasTheDefaultOneWithItsStartDressed) {
  // Two frames are enough, because this looks only at what the round was built with and not at how
  // it plays out.
  const FileRound window = PlayFile(SmallCourse(""), true, 2);
  EXPECT_EQ(window.skyTop, DefaultWorld().look.skyTop);
  EXPECT_TRUE(window.startBunting);
}

// The courses of the catalogue, by scene name.
std::vector<std::string> Courses() {
  // Every catalogue entry that isn't a menu counts as a course, in catalogue order.
  std::vector<std::string> out;
  for (const LevelInfo& level : LevelCatalogue()) {
    if (level.type != LevelInfo::Type::Menu) out.push_back(level.sceneName);
  }
  return out;
}

// The world a shipped course's file gives it.
CourseWorld ShippedWorld(const std::string& id) {
  // The id passed in is a scene name from the catalogue, so this relies on a course's scene name
  // and its file's id being the same. An unknown id fails the test but still returns a usable
  // world, so the caller can go on to the other courses.
  for (const CatalogueCourse& c : ShippedCourses()) {
    if (c.doc.id == id) return WorldOf(c.doc);
  }
  ADD_FAILURE() << "no shipped course " << id;
  return DefaultWorld();
}

// Tells a course that names its own world from one that falls back. ShippedWorld can't show this,
// since it returns a complete world in both cases. An unknown id also gives false.
bool GivesAWorld(const std::string& id) {
  for (const CatalogueCourse& c : ShippedCourses()) {
    if (c.doc.id == id) return !c.doc.world.empty();
  }
  return false;
}

// The largest difference in any one channel, not a distance: (0.2, 0.5, 0.9) against (0.3, 0.5,
// 0.6) gives 0.3.
float ColourGap(const Vec3& a, const Vec3& b) {
  const Vec3 d = glm::abs(a - b);
  return std::max({d.r, d.g, d.b});
}

TEST(CourseWorlds, EveryCourseHasAWorldOfItsOwnThatLooksLikeNoOther) {
  const std::vector<std::string> courses = Courses();
  // With fewer than two courses there would be no pair to compare.
  ASSERT_GE(courses.size(), 2u);
  std::vector<std::shared_ptr<const HorizonProfile>> skylines;
  std::vector<CourseWorld> worlds;
  for (const std::string& c : courses) {
    EXPECT_TRUE(GivesAWorld(c)) << c << " falls back to the default world";
    worlds.push_back(ShippedWorld(c));
    // Worlds and skylines are filled in step with courses, so one index serves all three in the
    // pair loop.
    skylines.push_back(MakeSkyline(worlds.back()));
  }
  for (size_t i = 0; i < courses.size(); ++i) {
    // Starting at i + 1 compares each pair once and never a course with itself; four courses make
    // six pairs.
    for (size_t j = i + 1; j < courses.size(); ++j) {
      SCOPED_TRACE(courses[i] + " and " + courses[j]);
      // A clear difference in either sky colour is enough: a gap of 0.02 overhead and 0.08 at the
      // horizon passes. The skylines must differ as well, whatever the colours do.
      const EnvironmentLook& a = worlds[i].look;
      const EnvironmentLook& b = worlds[j].look;
      // Told apart at a glance: the sky overhead or at the horizon, and the skyline's shapes.
      EXPECT_GT(std::max(ColourGap(a.skyTop, b.skyTop), ColourGap(a.skyHorizon, b.skyHorizon)), 0.05f);
      float shapeGap = 0.0f;
      for (int k = 0; k < HorizonProfile::kSamples; ++k) {
        const auto& p = skylines[i]->samples[size_t(k)];
        const auto& q = skylines[j]->samples[size_t(k)];
        // Tops below the horizon are raised to 0 first, so differences that lie below it don't
        // count: -0.05 against 0.03 adds 0.03, and two negative tops add nothing. Dividing each
        // term by the sample count makes the sum a mean.
        shapeGap += std::abs(std::max(p.nearTop, 0.0f) - std::max(q.nearTop, 0.0f)) / HorizonProfile::kSamples;
      }
      EXPECT_GT(shapeGap, 0.004f) << "mean gap of the near skyline, radians";
    }
  }
  const CourseWorld none = WorldOf(CourseDoc{});
  EXPECT_EQ(none.look.skyTop, DefaultWorld().look.skyTop) << "a course with no world gets the default";
  EXPECT_EQ(none.skyline, DefaultWorld().skyline);
}

TEST(CourseWorlds, EverySkylineRisesOnTheHorizonAndStaysLow) {
  // The default is checked along with the courses, because a course file without a world gets it.
  std::vector<std::pair<std::string, CourseWorld>> all{{"the default", DefaultWorld()}};
  for (const std::string& c : Courses()) all.emplace_back(c, ShippedWorld(c));
  for (const auto& [name, w] : all) {
    SCOPED_TRACE(name);
    const std::shared_ptr<const HorizonProfile> skyline = MakeSkyline(w);
    float highest = -1.0f, shown = 0.0f;
    for (const HorizonProfile::Sample& s : skyline->samples) {
      highest = std::max({highest, s.farTop, s.nearTop});
      // The condition adds 1 to the count when either layer shows, and still only 1 when both do.
      // A layer shows when its top is above its own bottom and more than 0.004 radians, about 0.2
      // degrees, above the horizon.
      shown += (s.farTop > s.farBottom && s.farTop > 0.004f) || (s.nearTop > s.nearBottom && s.nearTop > 0.004f);
    }
    // 0.01745 is one degree in radians, so the highest top must lie between about 0.035 and 0.262.
    EXPECT_GT(highest, 2.0f * 0.01745f) << "somewhere it stands 2 degrees tall";
    EXPECT_LT(highest, 15.0f * 0.01745f) << "a backdrop, not a wall";
    EXPECT_GT(shown / HorizonProfile::kSamples, 0.3f) << "it shows round a good part of the horizon";
  }
}

// Every course in a window: its floating islands stand off the course, out of the runners' way, and
// away from the ceremony's pedestals, out of the ceremony camera's view of them.
TEST(CourseWorlds, FloatingIslandsKeepClearOfTheCourseAndTheCeremony) {
  MemoryStore store;
  DeviceStore::Set(&store);
  LocalAdProvider ads;
  ads.fill = false;
  AdProvider::Set(&ads);
  RecordingAudioBackend::Install();
  DrawingRenderer renderer;
  // Far islands are scenery, so without a renderer that claims to draw there would be none to
  // measure.
  Renderer::SetCurrent(&renderer);
  for (const std::string& course : Courses()) {
    SCOPED_TRACE(course);
    // Each course gets a fresh world that is destroyed at the end of its pass, while the store,
    // ads, audio and renderer serve all the courses.
    test::TestWorld world;
    RegisterGameScenes(world.scenes);
    world.scenes.LoadScene(course);
    world.Step();
    Scene& s = world.Active();
    const CourseLayout* layout = s.FindFirst<CourseLayout>();
    ASSERT_NE(layout, nullptr);
    std::vector<Vec3> ground;
    // The course is represented by its start spots and its checkpoints' respawn positions; the
    // ground between them is not sampled.
    for (const Vec3& p : layout->startSpots) ground.push_back(p);
    for (const CourseCheckpoint& c : layout->checkpoints) ground.push_back(c.respawnPosition);
    std::vector<Vec3> pedestals;
    for (const Transform* t : s.Find("Pedestals")->GetTransform().Children()) pedestals.push_back(t->Position());
    // An empty list would let the pedestal distances below pass with nothing measured.
    ASSERT_FALSE(pedestals.empty());
    int islands = 0;
    for (SceneObject* root : s.RootObjects()) {
      // A prefix test: rfind from position 0 can match only at the start of the name, so
      // "FarIsland1" passes. Only root objects are looked at, so an island parented under
      // something else would not be counted.
      if (root->name.rfind("FarIsland", 0) != 0) continue;
      ++islands;
      const Vec3 at = root->GetTransform().Position();
      // Height is ignored, so an island straight below a checkpoint counts as 0 m away. One at
      // (30, -20, 40) is 50 m from the origin.
      auto flat = [](const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); };
      // Measured from the island's own position and not from its edge, so the limit has to cover
      // its half-width too.
      for (const Vec3& p : ground) EXPECT_GT(flat(at, p), 25.0f) << root->name << " over the course";
      for (const Vec3& p : pedestals) EXPECT_GT(flat(at, p), 40.0f) << root->name << " by the ceremony";
    }
    // Also makes sure the distance checks above ran at all.
    EXPECT_GE(islands, 3);
  }
  Renderer::SetCurrent(nullptr);
  Audio::Shutdown();
  AdProvider::Set(nullptr);
  DeviceStore::Set(nullptr);
}

// No drawing renderer is installed here, so this also shows that a headless round gets its
// course's sky, sea, horizon and sun.
TEST(CourseWorlds, TheRoundTakesItsCoursesSkyAndSun) {
  MemoryStore store;
  DeviceStore::Set(&store);
  LocalAdProvider ads;
  ads.fill = false;
  AdProvider::Set(&ads);
  RecordingAudioBackend::Install();
  // Each name is used both to load the registered scene and to find the course file, so it has to
  // exist in both places.
  for (const std::string& course : {std::string("CannonCauseway"), std::string("WhirlSummit")}) {
    SCOPED_TRACE(course);
    test::TestWorld world;
    RegisterGameScenes(world.scenes);
    world.scenes.LoadScene(course);
    world.Step();
    const CourseWorld expected = ShippedWorld(course);
    const Environment* environment = world.Active().FindFirst<Environment>();
    const DirectionalLight* sun = world.Active().FindFirst<DirectionalLight>();
    ASSERT_NE(environment, nullptr);
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(environment->look.skyTop, expected.look.skyTop);
    EXPECT_TRUE(environment->look.sea);
    ASSERT_NE(environment->look.horizon, nullptr);
    // The light travels away from where the sun stands.
    const float a = glm::radians(expected.sunAzimuth), e = glm::radians(expected.sunElevation);
    // Azimuth turns from +z towards +x and elevation rises from the horizon: 0 and 0 give +z,
    // while 90 and 30 give about (0.866, 0.5, 0). The result has length 1, as the dot product
    // below needs.
    const Vec3 towardsSun(std::sin(a) * std::cos(e), std::sin(e), std::cos(a) * std::cos(e));
    EXPECT_NEAR(glm::dot(sun->Direction(), -towardsSun), 1.0f, 1e-4f);
  }
  Audio::Shutdown();
  AdProvider::Set(nullptr);
  DeviceStore::Set(nullptr);
}

}  // namespace
}  // namespace romp
