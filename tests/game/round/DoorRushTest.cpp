/*
 * Checks how doorways are chosen to break and what happens when something hits them. The rule for
 * one row is tested alone with fixed draws, then in a small physics scene where the course driver
 * sets up real doors from a seeded random generator. The scene hands its rows to the driver while
 * it loads, and the tests step the world once before they read which doorways break. After that a
 * thrown ball either bursts a breakable doorway or marks a solid one as explored.
 */
#include "game/round/DoorRush.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Layers.h"
#include "game/courses/CourseKit.h"
#include "game/obstacles/DoorwayDoor.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

// Asks the rule about each doorway of the row in turn, so a doorway that is drawn twice is still
// counted once.
int BreakableCount(int n, int a, int b, int c) {
  int count = 0;
  for (int j = 0; j < n; ++j) count += DoorRush::IsBreakable(j, n, a, b, c);
  return count;
}

TEST(DoorRush, ARowOfSevenBreaksAtAllThreeDrawsAndAnyOtherRowAtTwo) {
  struct Case {
    int n, a, b, c, breakable;
  };
  // The expected number is that of the different draws that count. A row of seven with 2, 2 and 5
  // breaks at doorways 2 and 5, so two; a row of five with 4, 4 and 0 ignores the 0 and breaks at
  // 4 alone.
  const Case cases[] = {
      {7, 3, 3, 3, 1},  // all three the same
      {7, 0, 6, 3, 3},  // all different
      {7, 2, 2, 5, 2},  // the third adds one
      {5, 1, 3, 3, 2},  // a and b differ; c does not count
      {5, 4, 4, 0, 1},  // a and b the same; c still does not count
      {6, 0, 1, 2, 2},  // neither does it in a row of six
      {1, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BreakableCount(c.n, c.a, c.b, c.c), c.breakable)
        << "row of " << c.n << " with " << c.a << ", " << c.b << ", " << c.c;
  }
}

// A floor with rows of doorways and the Door Rush driver, nothing else.
struct DoorScene {
  // At 50 steps a second, Step(50) is one second of play and Step(25) half of one.
  test::TestWorld world{1.0f / 50.0f};
  RecordingAudioBackend* audio = nullptr;
  DoorRush* course = nullptr;
  std::vector<std::vector<Doorway*>> rows;
  std::unique_ptr<CourseKit> kit;

  explicit DoorScene(const std::vector<int>& widths, uint64_t seed = 1) {
    // Seeded before anything is built, so that a seed gives the same doors on each run.
    Random::Seed(seed);
    audio = &RecordingAudioBackend::Install();
    world.Load("Doors", [&](Scene& s) {
      kit = std::make_unique<CourseKit>(s);
      // The floor grows by 12 for each row, the distance between rows, with 20 to spare: two rows
      // give a length of 44.
      kit->Block("Floor", Vec3(0, -0.5f, 0), Vec3(40, 1, 12 * float(widths.size()) + 20));
      course = &s.CreateObject("Round").AddComponent<DoorRush>();
      for (size_t r = 0; r < widths.size(); ++r) {
        rows.push_back(kit->DoorRow("Row" + std::to_string(r), Vec3(0, 0, 12.0f * float(r)), 0.0f,
                                    {.doorways = widths[r]}));
        DoorWayGroup group;
        for (Doorway* d : rows.back()) group.doorways.emplace_back(d);
        course->doorWayGroups.push_back(group);
      }
    });
  }
  ~DoorScene() { Audio::Shutdown(); }

  // The first leaf speaks for the whole doorway, as both leaves are set alike. Gives null when the
  // row has no doorway of that kind; a row of seven has both, since it breaks at one to three of
  // them.
  Doorway* First(size_t row, bool breakable) const {
    for (Doorway* d : rows[row]) {
      if (d->doors[0]->breakable == breakable) return d;
    }
    return nullptr;
  }
  // A heavy ball rolling into the doorway's leaves from the near side.
  void Throw(const Doorway& d) {
    SceneObject& ball = world.Active().CreateObject("Ball");
    // The ball starts 3 units in front of the doorway and at 8 units a second needs about 0.4 s,
    // or some 19 steps, to get there. This is well within the 50 steps the tests wait.
    ball.GetTransform().localPosition = d.GetTransform().Position() + Vec3(0.3f, -0.6f, -3.0f);
    ball.AddComponent<SphereCollider>(0.4f);
    Rigidbody& body = ball.AddComponent<Rigidbody>();
    body.SetMass(20.0f);
    body.SetVelocity(Vec3(0.0f, 0.0f, 8.0f));
  }
};

TEST(DoorRush, EveryRowGetsItsBreakableDoorwaysHangingAndTheOthersBouncing) {
  // Collects the numbers of breakable doorways that turn up over the 40 seeds, one set for each
  // width.
  std::set<int> sevens, fives;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    DoorScene s({7, 5}, seed);
    s.world.Step();
    for (size_t r = 0; r < s.rows.size(); ++r) {
      int breakable = 0;
      for (Doorway* d : s.rows[r]) {
        ASSERT_EQ(d->doors.size(), 2u);
        const bool breaks = d->doors[0]->breakable;
        breakable += breaks;
        for (const Ref<DoorwayDoor>& door : d->doors) {
          EXPECT_EQ(door->doorway.Get(), d);
          EXPECT_EQ(door->breakable, breaks) << "both leaves of a doorway alike";
          EXPECT_EQ(door->bounce, !breaks);
          // A solid leaf is kinematic, so no impact can move it. A breakable one is left to the
          // physics but without gravity, which lets it hang in place until it is hit.
          EXPECT_EQ(door->rb->IsKinematic(), !breaks);
          if (breaks) {
            EXPECT_FALSE(door->rb->UseGravity());
            EXPECT_EQ(door->Owner().Layer(), Layers::Default);
          }
        }
      }
      (r == 0 ? sevens : fives).insert(breakable);
    }
    // Hanging leaves stay where they hang until something touches them.
    const std::vector<Vec3> before = [&] {
      std::vector<Vec3> p;
      for (Doorway* d : s.rows[0]) p.push_back(d->doors[0]->rb->Position());
      return p;
    }();
    s.world.Step(25);
    for (size_t j = 0; j < s.rows[0].size(); ++j) {
      EXPECT_LT(glm::distance(s.rows[0][j]->doors[0]->rb->Position(), before[j]), 1e-4f);
      EXPECT_FALSE(s.rows[0][j]->isOpened);
      EXPECT_FALSE(s.rows[0][j]->isExplored);
    }
  }
  // The comparison is exact: it fails if a number turns up that the rule does not allow, and also
  // if an allowed one never does.
  EXPECT_EQ(sevens, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(fives, (std::set<int>{1, 2}));
}

TEST(DoorRush, ABreakableDoorThatIsHitBurstsOnceAndBothLeavesFall) {
  DoorScene s({7});
  s.world.Step();
  Doorway* d = s.First(0, true);
  ASSERT_NE(d, nullptr);
  // The height before the hit, against which the fall is measured.
  const float top = d->doors[0]->rb->Position().y;
  s.Throw(*d);
  ASSERT_TRUE(s.world.StepUntil([&] { return d->isOpened; }, 50));
  EXPECT_FALSE(d->isExplored);
  for (const Ref<DoorwayDoor>& door : d->doors) EXPECT_TRUE(door->rb->UseGravity());
  s.world.Step(50);
  for (const Ref<DoorwayDoor>& door : d->doors) {
    ASSERT_TRUE(door) << "still there a second after the burst";
    EXPECT_LT(door->rb->Position().y, top - 0.5f) << "fallen out of the frame";
  }
  EXPECT_EQ(s.audio->PlaysOf("crack").size(), 1u);
  EXPECT_NE(s.world.Active().Find("DoorBurst"), nullptr) << "splinters and dust";
  // Another hit changes nothing further: no second burst.
  s.Throw(*d);
  s.world.Step(50);
  EXPECT_EQ(s.audio->PlaysOf("crack").size(), 1u);
  // The fallen leaves are cleared away after a while.
  s.world.Step(50 * 3);
  // A Ref tests false once its object is gone, so the doorway can outlive its leaves and still say
  // that it was opened.
  for (const Ref<DoorwayDoor>& door : d->doors) EXPECT_FALSE(door);
  EXPECT_TRUE(d->isOpened);
}

TEST(DoorRush, ASolidDoorHitByAnyBodyIsExploredAndStaysInItsFrame) {
  DoorScene s({7});
  s.world.Step();
  Doorway* d = s.First(0, false);
  ASSERT_NE(d, nullptr);
  const Vec3 at = d->doors[0]->rb->Position();
  s.Throw(*d);  // a ball, not a runner
  ASSERT_TRUE(s.world.StepUntil([&] { return d->isExplored; }, 50));
  s.world.Step(50);
  EXPECT_FALSE(d->isOpened);
  // Position is compared a full second after the hit, long enough for a leaf that had come loose
  // to have moved.
  EXPECT_LT(glm::distance(d->doors[0]->rb->Position(), at), 1e-4f);
  EXPECT_TRUE(s.audio->PlaysOf("crack").empty());
  int explored = 0;
  // Adding up the flags of the row shows that the neighbours were not marked along with the
  // doorway that was hit.
  for (Doorway* other : s.rows[0]) explored += other->isExplored;
  EXPECT_EQ(explored, 1) << "only the doorway that was hit";
}

}  // namespace
}  // namespace romp
