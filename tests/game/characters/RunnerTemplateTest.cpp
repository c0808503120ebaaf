/*
 * Runners made by the runner template are put into small scenes and stepped frame by frame, to
 * check that what the options ask for shows up in play. A self-steering subclass is made both
 * directly and through a template copy, and must pass the same run, jump, fall and respawn.
 * Another scene sets a runner that takes its skin from the save beside one given a catalogue
 * index. The last test measures one jump on the fixture's floor. Audio and storage are global, so
 * the tests that replace them put them back through local guard objects.
 */
#include "game/characters/RunnerTemplate.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/storage/DeviceStore.h"
#include "engine/storage/MemoryStore.h"
#include "engine/time/Time.h"
#include "game/characters/Checkpoint.h"
#include "game/characters/PlayerSkin.h"
#include "game/characters/RunnerFixture.h"
#include "game/courses/CourseKit.h"
#include "game/art/SkinCatalogue.h"
#include "game/session/SaveManager.h"
#include "support/Controls.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

using test::RunnerWorld;

// A runner that steers itself, as a bot does: always forward, jumping whenever it is on the ground.
class Hopper : public Player {
 public:
  int respawns = 0;

 protected:
  // The ground check comes before isGrounded is read, so the jump is decided on this frame's
  // footing.
  void OnUpdate() override {
    SetMoveFromInput(Vec3(0.0f, 0.0f, 1.0f), 0.0f);
    GroundCheck();
    if (isGrounded) TryJump();
    previousY = rb->Position().y;
    CheckpointCheck();
  }
  void OnRespawn() override { ++respawns; }
};

int Puffs(const Scene& s) {
  return static_cast<int>(s.FindAll<ParticleEmitter>().size());
}

TEST(RunnerTemplate, ABehaviourDerivedFromPlayerRunsTheDressedRunner) {
  for (const bool fromTemplate : {false, true}) {
    SCOPED_TRACE(fromTemplate ? "copied from the template" : "built in place");
    RecordingAudioBackend& audio = RecordingAudioBackend::Install(RecordingAudioBackend::Advance::Manual);
    // Declared before the world, so it is destroyed after it: audio shuts down once the scene is
    // gone, even when an ASSERT returns early.
    struct Silence {
      ~Silence() { Audio::Shutdown(); }
    } silence;
    test::TestWorld world;
    test::ReleaseControls();  // the bot must not need the player's input
    Hopper* bot = nullptr;
    world.Load("Bots", [&](Scene& s) {
      CourseKit kit(s);
      kit.Island("Ground", Vec3(0, 0, 0), Vec2(6, 6));  // runs off its far edge at z = 3
      kit.FallPlane(-4.0f);
      Checkpoint& start = kit.AddCheckpoint("Start", Vec3(0, 1, 0), Vec3(2, 2, 2), 0.0f);
      RunnerOptions options;
      options.name = "Bot";
      options.skin = 3;
      const Vec3 at(0, 0.01f, -1);
      if (fromTemplate) {
        // The copy is looked up by type, which is unambiguous because the scene holds a single
        // Hopper.
        RunnerTemplate(options, RunnerAs<Hopper>()).Instantiate(s, at, kIdentityQuat);
        bot = s.FindFirst<Hopper>();
      } else {
        bot = &BuildRunnerAs<Hopper>(s, at, kIdentityQuat, options);
      }
      bot->checkpoint = &start;
    });
    ASSERT_NE(bot, nullptr);
    // The lookup is by base class, so a plain Player left beside the Hopper would make the count
    // 2.
    EXPECT_EQ(bot->Owner().GetComponents<Player>().size(), 1u) << "one runner behaviour on the object";
    ASSERT_NE(bot->playerSkin->CurrentSkin(), nullptr);
    EXPECT_EQ(bot->playerSkin->CurrentSkin()->id, SkinCatalogue()[3].id);

    world.Step(30);
    EXPECT_NEAR(bot->rb->Velocity().z, RunnerTuning().moveSpeed, 1e-3f) << "runs at the tuned speed";
    EXPECT_GE(audio.PlaysOf("jump").size(), 1u) << "and jumps with its sound";
    // Off the edge, below the fall plane, back at the start with a puff that clears itself away.
    ASSERT_TRUE(world.StepUntil([&] { return bot->respawns > 0; }, 240));
    EXPECT_EQ(Puffs(world.Active()), 1);
    EXPECT_TRUE(world.StepUntil([&] { return Puffs(world.Active()) == 0; }, 120));
  }
}

TEST(RunnerTemplate, ThePlayersRunnerWearsTheSkinOfTheSavedRecord) {
  MemoryStore store;
  DeviceStore::Set(&store);
  // Sits between store and world, so teardown runs world, then this reset, then the store, and
  // DeviceStore never points at a dead object.
  struct PutBack {
    ~PutBack() { DeviceStore::Set(nullptr); }
  } putBack;
  test::TestWorld world;
  Player* player = nullptr;
  Player* other = nullptr;
  world.Load("Saved", [&](Scene& s) {
    SaveManager& save = s.CreateObject("SaveManager").AddComponent<SaveManager>();
    save.saveData.currentSkin = "common_foxy";
    RunnerOptions mine;
    mine.wearSavedSkin = true;
    player = &BuildRunner(s, Vec3(0, 0, 0), kIdentityQuat, mine);
    RunnerOptions theirs;
    theirs.skin = 2;
    other = &BuildRunner(s, Vec3(2, 0, 0), kIdentityQuat, theirs);
  });
  world.Step();
  ASSERT_NE(player->playerSkin->CurrentSkin(), nullptr);
  EXPECT_EQ(player->playerSkin->CurrentSkin()->id, "common_foxy");
  ASSERT_NE(other->playerSkin->CurrentSkin(), nullptr);
  EXPECT_EQ(other->playerSkin->CurrentSkin()->id, SkinCatalogue()[2].id);
}

// The course layout figures (gap widths, ledge heights) are measured from this jump; a tuning that
// fails this needs the layout figures worked out again.
TEST(RunnerTemplate, TheTunedRunnerJumpsAsTheCourseLayoutAssumes) {
  RunnerWorld w;
  // The floor spans z = -20 to 20, so starting at -15 leaves 35 m for the run-up and the jump.
  w.body->SetPosition(Vec3(0, 0.01f, -15));
  w.world.Step(5);
  w.Input(0, 1);
  w.world.Step(30);  // up to full speed
  const Vec3 start = w.Position();
  const double t0 = Time::GameTime();
  w.PressJump();
  float apex = 0.0f;
  // The condition also records the highest point, as it runs after each frame. The limit of 120
  // frames is 2 s at the fixture's 60 frames a second, well beyond the expected 0.68 s.
  ASSERT_TRUE(w.world.StepUntil(
      [&] {
        apex = std::max(apex, w.Position().y - start.y);
        return !w.runner->IsJumping();
      },
      120));
  EXPECT_NEAR(apex, 1.27f, 0.07f) << "apex";
  EXPECT_NEAR(Time::GameTime() - t0, 0.68, 0.06) << "time in the air";
  EXPECT_NEAR(w.Position().z - start.z, 4.7f, 0.4f) << "flat jump length at full speed";
}

}  // namespace
}  // namespace romp
