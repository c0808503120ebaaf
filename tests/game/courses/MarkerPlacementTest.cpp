// A course's floating markers hang higher than the camera's pivot over a runner at the top of its jump:
// the camera sweeps out from that pivot, so a pivot inside a marker would put the camera inside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/core/MathUtil.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/time/Time.h"
#include "game/characters/GoalTrigger.h"
#include "game/characters/RunnerFixture.h"
#include "game/characters/ThirdPersonOrbitCamBasic.h"
#include "game/characters/CharacterPrefab.h"
#include "game/courses/CourseKit.h"
#include "game/courses/CourseRun.h"
#include "game/obstacles/Pointer.h"

namespace romp {
namespace {

// How high a runner's feet rise in a jump from flat ground, with the game's tuning.
float JumpHeight() {
  test::RunnerWorld w;
  w.world.Step(10);
  const float ground = w.Position().y;
  w.PressJump();
  float top = ground;
  for (int f = 0; f < 90; ++f) {
    w.world.Step();
    top = std::max(top, w.Position().y);
  }
  return top - ground;
}

TEST(MarkerPlacement, NoJumpingRunnerBringsTheCameraPivotIntoAMarker) {
  const float jump = JumpHeight();
  ASSERT_GT(jump, 1.0f);
  int markers = 0;
  test::CourseRunner runner;
  for (const std::string& name : runner.world.scenes.SceneNames()) {
    runner.world.scenes.LoadScene(name);
    runner.world.Step();
    const Scene& scene = runner.world.Active();
    const ThirdPersonOrbitCamBasic* orbit = scene.FindFirst<ThirdPersonOrbitCamBasic>();
    if (!scene.FindFirst<CourseLayout>() || !orbit) continue;
    SCOPED_TRACE(name);
    // The pivot's reach at the top of a jump, over the feet.
    const float reach = orbit->pivotOffset.y + jump + orbit->collisionRadius;
    for (const Pointer* marker : scene.FindAll<Pointer>()) {
      ++markers;
      // The cone's tip at the bottom of its bob, over the highest ground under the marker and round it.
      Vec3 at = marker->GetTransform().Position();
      at.y -= marker->moveMagnitude * std::sin(static_cast<float>(Time::GameTime()) * marker->moveSpeed);
      const float tip = at.y - marker->moveMagnitude - 0.5f;
      // The arch over a goal is out of a runner's reach: the ground is what lies under it.
      std::set<std::string> arches;
      for (const Ref<GoalTrigger>& goal : scene.FindFirst<CourseLayout>()->goals) {
        if (goal) arches.insert({goal->Owner().name + "Bar", goal->Owner().name + "Post"});
      }
      float ground = -1e9f;
      for (float dx : {-1.0f, 0.0f, 1.0f}) {
        for (float dz : {-1.0f, 0.0f, 1.0f}) {
          for (const RaycastHit& hit :
               Physics::RaycastAll(Vec3(at.x + dx, tip, at.z + dz), -kWorldUp, 30.0f, CharacterGroundMask(),
                                   Physics::TriggerQuery::Ignore)) {
            if (arches.count(hit.Object().name)) continue;
            ground = std::max(ground, hit.point.y);
            break;
          }
        }
      }
      EXPECT_GT(tip - ground, reach) << marker->Owner().name << ": its tip " << tip - ground
                                     << " m over the ground, a jumping runner's camera pivot reaches "
                                     << reach;
    }
  }
  EXPECT_GE(markers, 5) << "the courses have their markers";
}

}  // namespace
}  // namespace romp
