/*
 * Runs the player's runner under the autopilot and checks what passes through the static
 * Horizontal, Vertical and Jump values of MobileController. PlayerWorld adds a runner, a camera
 * and the controller to the bot fixture; the tests then lay out nodes, install the autopilot and
 * step. The same run made with real keys serves as the yardstick for the stick values. Input and
 * the controller's values are shared by the whole process, so every PlayerWorld clears them before
 * it builds anything.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "game/characters/MobileController.h"
#include "game/opponents/Autopilot.h"
#include "game/opponents/BotFixture.h"

namespace romp {
namespace {

using test::BotWorld;

// The bot fixture with the player's runner, its camera and the input controller in keyboard mode.
struct PlayerWorld : BotWorld {
  Player* me = nullptr;
  Transform* camera = nullptr;

  explicit PlayerWorld(float cameraYaw) {
    Input::Get().Reset();
    MobileController::Horizontal = MobileController::Vertical = 0.0f;
    MobileController::Jump = false;
    Scene& s = world.Active();
    MobileController& controller = s.CreateObject("input").AddComponent<MobileController>();
    controller.captureMouse = false;
    camera = &s.CreateObject("camera").GetTransform();
    camera->SetRotation(Euler(Vec3(20.0f, cameraYaw, 0.0f)));  // pitched: only the yaw counts
    RunnerOptions options;
    options.name = "me";
    options.camera = camera;
    me = &BuildRunner(s, Vec3(0, 0, 0), kIdentityQuat, options);
    round->player = me;
  }
  // Keys pressed through HoldKey are not released there, so they are cleared here or they would
  // still be down for the next test.
  ~PlayerWorld() { Input::Get().Reset(); }

  void HoldKey(Key key) {
    // The key is injected at the start only and stays down from then on. It is captured by value
    // because the hook outlives this call.
    world.loop.AddInputHook([key] {
      if (Time::FrameCount() <= 1) Input::Get().InjectKey(key, true);
    });
  }
  // Needs a runner that is moving over the ground: normalizing a zero vector gives no usable
  // direction.
  Vec3 Heading() const { return glm::normalize(Flat(me->rb->Velocity())); }
};

// Reads the controller's values where a runner would: after the controller and the autopilot.
class InputWatcher : public Behaviour {
 public:
  int ExecutionOrder() const override { return -45; }
  int presses = 0, doublePresses = 0;
  float largest = 0.0f;
  void OnUpdate() override {
    // Counts frames with the button down, not separate presses. Three such frames in a row give
    // presses = 3 and doublePresses = 2.
    if (MobileController::Jump) {
      ++presses;
      if (last) ++doublePresses;
    }
    last = MobileController::Jump;
    largest =
        std::max({largest, std::abs(MobileController::Horizontal), std::abs(MobileController::Vertical)});
  }

 private:
  bool last = false;
};

TEST(Autopilot, GivesTheStickValuesTheKeysWouldUnderTheCamera) {
  struct Case {
    float cameraYaw;
    Vec3 towards;  // world direction of the far node
    Key key;       // the key that runs that way under this camera
    float h, v;    // what the controller reads for it
  };
  // At yaw 90 the camera looks along +x, so W runs that way and -z lies to its right: D, h = 1. At
  // yaw 180, +x lies to its left: A, h = -1.
  const Case cases[] = {
      {0, Vec3(0, 0, 1), Key::W, 0, 1},   {0, Vec3(1, 0, 0), Key::D, 1, 0},
      {90, Vec3(1, 0, 0), Key::W, 0, 1},  {180, Vec3(1, 0, 0), Key::A, -1, 0},
      {90, Vec3(0, 0, -1), Key::D, 1, 0}, {-90, Vec3(0, 0, -1), Key::A, -1, 0},
  };
  for (const Case& c : cases) {
    Vec3 keyHeading;
    {
      // The inner block destroys the keyboard world before the autopilot world is built, so the
      // held key cannot feed the second run. Only the heading is carried over.
      PlayerWorld keys(c.cameraYaw);
      keys.HoldKey(c.key);
      keys.world.Step(60);
      EXPECT_NEAR(MobileController::Horizontal, c.h, 1e-4f);
      EXPECT_NEAR(MobileController::Vertical, c.v, 1e-4f);
      keyHeading = keys.Heading();
    }
    PlayerWorld auto_(c.cameraYaw);
    // An aim offset of at most 0.2 m at 40 m turns the direction by about 0.005, well inside the
    // 0.02 allowed below.
    auto_.Node("Far", c.towards * 40.0f, 0.2f, true);  // a small aim jitter at that distance
    Autopilot::Install(auto_.world.scenes);
    auto_.world.Step(120);  // the steering has settled
    EXPECT_NEAR(MobileController::Horizontal, c.h, 0.02f) << "camera " << c.cameraYaw;
    EXPECT_NEAR(MobileController::Vertical, c.v, 0.02f) << "camera " << c.cameraYaw;
    EXPECT_NEAR(glm::distance(auto_.Heading(), keyHeading), 0.0f, 0.02f) << "camera " << c.cameraYaw;
    EXPECT_NEAR(glm::distance(keyHeading, c.towards), 0.0f, 0.02f) << "camera " << c.cameraYaw;
  }
}

TEST(Autopilot, JumpsAWallWithTheJumpButtonAndNoOtherHelp) {
  PlayerWorld w(30.0f);
  w.kit->Block("wall", Vec3(0, 0.4f, 6), Vec3(10, 0.8f, 0.5f));
  Waypoint& beyond = w.Node("Beyond", Vec3(0, 0, 14), 1.0f, true);
  InputWatcher& watcher = w.world.Active().CreateObject("watcher").AddComponent<InputWatcher>();
  Autopilot::Install(w.world.scenes);
  // A bot's moveSpeed is lowered by 0, 1 or 2 when it starts. The value is kept to show that the
  // autopilot does not do this to the player.
  const float speed = w.me->moveSpeed;
  ASSERT_TRUE(
      w.world.StepUntil([&] { return glm::distance(w.me->rb->Position(), beyond.Position()) < 1.5f; }, 300));
  EXPECT_GE(w.me->Jumps(), 1);
  EXPECT_GE(watcher.presses, 1);
  EXPECT_EQ(watcher.doublePresses, 0) << "a button must come up between two presses";
  EXPECT_LE(watcher.largest, 1.0f);
  EXPECT_EQ(w.me->moveSpeed, speed) << "the runner's own tuning is left alone";
}

TEST(Autopilot, LetsGoOfTheControlsOnceThePlayerHasQualified) {
  PlayerWorld w(0.0f);
  w.Node("Far", Vec3(0, 0, 40), 1.0f, true);
  Autopilot::Install(w.world.scenes);
  w.world.Step(30);
  // Shows that the stick was being pushed, so the zeros below mean it was let go and not that it
  // was never used.
  ASSERT_GT(MobileController::Vertical, 0.5f);
  w.me->Qualified();
  w.world.Step();
  EXPECT_EQ(MobileController::Horizontal, 0.0f);
  EXPECT_EQ(MobileController::Vertical, 0.0f);
  EXPECT_FALSE(MobileController::Jump);
}

}  // namespace
}  // namespace romp
