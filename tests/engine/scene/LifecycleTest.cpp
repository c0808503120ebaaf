/*
 * Checks when and in what order a behaviour's hooks run. Behaviours append a line to one shared
 * event log from their hooks; a test clears the log, builds a scene, steps the world a set number
 * of frames, and then compares positions, counts or the whole sequence of lines. The test of the
 * stall reads the loop's step count instead. Since the log is global, a test that reads it must
 * clear it before its world is built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/TestWorld.h"

namespace romp {
namespace {

std::vector<std::string> gEvents;

// Gives the first match, or -1 when the event never happened. As -1 sorts before any real
// position, some rules also ask for an index of at least 0.
int IndexOf(const std::string& e) {
  auto it = std::find(gEvents.begin(), gEvents.end(), e);
  return it == gEvents.end() ? -1 : static_cast<int>(it - gEvents.begin());
}
// rfind with position 0 can match only at the start of the string, which makes it a prefix test.
int LastIndexWithPrefix(const std::string& p) {
  int last = -1;
  for (size_t i = 0; i < gEvents.size(); ++i)
    if (gEvents[i].rfind(p, 0) == 0) last = static_cast<int>(i);
  return last;
}
int FirstIndexWithPrefix(const std::string& p) {
  for (size_t i = 0; i < gEvents.size(); ++i)
    if (gEvents[i].rfind(p, 0) == 0) return static_cast<int>(i);
  return -1;
}

// Logs each hook as its name and the probe's id. The hooks that run repeatedly add the frame
// number, as in "Update:A:1", so a test can pick out one frame; Create and Start carry none.
class Probe : public Behaviour {
 public:
  explicit Probe(std::string id, int order = 0) : id_(std::move(id)), order_(order) {}
  int ExecutionOrder() const override { return order_; }
  void OnCreate() override { gEvents.push_back("Create:" + id_); }
  void OnStart() override { gEvents.push_back("Start:" + id_); }
  void OnFixedUpdate() override {
    gEvents.push_back("Fixed:" + id_ + ":" + std::to_string(Time::FrameCount()));
  }
  void OnUpdate() override {
    gEvents.push_back("Update:" + id_ + ":" + std::to_string(Time::FrameCount()));
    // Adds an object in the middle of an update pass, to show how a behaviour that joins a running
    // frame is treated.
    if (spawnOnFrame == Time::FrameCount()) {
      GetScene().CreateObject("late").AddComponent<Probe>("Added");
    }
  }
  void OnLateUpdate() override {
    gEvents.push_back("Late:" + id_ + ":" + std::to_string(Time::FrameCount()));
  }
  // No frame has the number -1, so a probe spawns nothing unless a test sets this.
  int64_t spawnOnFrame = -1;

 private:
  std::string id_;
  int order_;
};

// The second object's probe reads the first's OnCreate effects: creation of all precedes any start.
void BuildLifecycleScene(Scene& s) {
  s.CreateObject("a").AddComponent<Probe>("A", 0);
  SceneObject& b = s.CreateObject("b");
  b.AddComponent<Probe>("Early", -10);
  // Late10 has the highest order and updates last, so its spawn in frame 2 comes after the other
  // probes' updates.
  s.CreateObject("child", &b).AddComponent<Probe>("Late10", 10).spawnOnFrame = 2;
}

// The check is a function because it reads the log only when called, after the frames have run;
// the rule text is printed if it fails.
struct OrderCase {
  const char* rule;
  std::function<bool()> holds;
};

TEST(Lifecycle, FrameOrderRules) {
  gEvents.clear();
  test::TestWorld world(0.05f);  // 0.05 s frames: two or three fixed steps each
  world.Load("Lifecycle", BuildLifecycleScene);
  // The spawn happens in frame 2, and the third frame leaves time for the added probe to get its
  // update.
  world.Step(3);

  const std::vector<OrderCase> cases = {
      {"every object of a loaded scene is created before any starts",
       [] {
         const int lastCreate =
             std::max({IndexOf("Create:A"), IndexOf("Create:Early"), IndexOf("Create:Late10")});
         return lastCreate < FirstIndexWithPrefix("Start:");
       }},
      {"a start comes before the first frame hook",
       [] {
         return IndexOf("Start:A") < FirstIndexWithPrefix("Fixed:A") &&
                IndexOf("Start:A") < IndexOf("Update:A:1");
       }},
      {"fixed steps of a frame come before its per-frame hooks",
       [] {
         // Several fixed steps of one frame log the same text, so the last of them is compared
         // with the first update of that frame. The test for 0 rules out a frame without any fixed
         // step.
         return LastIndexWithPrefix("Fixed:A:2") >= 0 &&
                LastIndexWithPrefix("Fixed:A:2") < IndexOf("Update:Early:2");
       }},
      {"late hooks run after all per-frame hooks",
       [] { return IndexOf("Update:Late10:1") < IndexOf("Late:Early:1"); }},
      {"execution order decides between classes",
       [] {
         return IndexOf("Update:Early:1") < IndexOf("Update:A:1") &&
                IndexOf("Update:A:1") < IndexOf("Update:Late10:1");
       }},
      {"creation follows execution order too", [] { return IndexOf("Create:Early") < IndexOf("Create:A"); }},
      {"a behaviour added during a frame starts before its first frame hook",
       [] {
         const int start = IndexOf("Start:Added");
         return start >= 0 && IndexOf("Create:Added") < start &&
                start < FirstIndexWithPrefix("Update:Added") && start < FirstIndexWithPrefix("Fixed:Added") &&
                FirstIndexWithPrefix("Update:Added") >= 0;
       }},
      {"a behaviour added during a frame is created at once",
       [] { return IndexOf("Create:Added") == IndexOf("Update:Late10:2") + 1; }},
  };
  for (const auto& c : cases) EXPECT_TRUE(c.holds()) << c.rule;
}

TEST(Lifecycle, FixedStepsFollowFrameTime) {
  struct Case {
    float frameTime;
    int frames;
    int expectedSteps;
  };
  // Each case covers one second, such as 60 frames of 1/60 s. Fifty steps in that second mean a
  // fixed step of 0.02 s, whatever the frame rate.
  for (const Case c : {Case{1.0f / 60.0f, 60, 50}, Case{1.0f / 30.0f, 30, 50}, Case{0.01f, 100, 50}}) {
    gEvents.clear();
    test::TestWorld world(c.frameTime);
    world.Load("One", [](Scene& s) { s.CreateObject("a").AddComponent<Probe>("A"); });
    world.Step(c.frames);
    const auto steps = std::count_if(gEvents.begin(), gEvents.end(),
                                     [](const std::string& e) { return e.rfind("Fixed:A", 0) == 0; });
    // One step either way is allowed, as adding up rounded frame times can put the last step just
    // inside or outside the second.
    EXPECT_NEAR(static_cast<int>(steps), c.expectedSteps, 1) << "frame time " << c.frameTime;
  }
}

TEST(Lifecycle, StallIsCappedAndNotCaughtUp) {
  test::TestWorld world(0.25f);
  // Raised above the five-second stall, so that the frame time is not the limit and the cap on
  // steps is what gets tested.
  world.loop.SetMaxFrameTime(10.0f);
  world.loop.SetFixedFrameTime(5.0f);  // a five-second stall
  world.Load("Empty", [](Scene&) {});
  world.Step();
  EXPECT_EQ(world.loop.LastFixedSteps(), world.loop.GetClock().maxFixedStepsPerFrame);
  world.loop.SetFixedFrameTime(0.02f);
  world.Step();
  // A frame of 0.02 s earns one step. If the time dropped by the cap were carried over, this frame
  // would run many more.
  EXPECT_EQ(world.loop.LastFixedSteps(), 1);
}

TEST(Lifecycle, InactiveObjectIsCreatedWhenFirstSwitchedOn) {
  gEvents.clear();
  test::TestWorld world;
  SceneObject* hidden = nullptr;
  world.Load("Hidden", [&](Scene& s) {
    hidden = &s.CreateObject("hidden");
    // Switched off before the probe is added, so that adding it does not create it.
    hidden->SetActive(false);
    hidden->AddComponent<Probe>("H");
  });
  world.Step(2);
  EXPECT_EQ(IndexOf("Create:H"), -1);
  hidden->SetActive(true);
  // Creation happens inside SetActive, before the next step, and is the first event in the log.
  EXPECT_EQ(IndexOf("Create:H"), 0);
  world.Step();
  EXPECT_LT(IndexOf("Start:H"), FirstIndexWithPrefix("Update:H"));
}

// Logs bare names without an id, so the sequence is readable only with a single one of these in
// the scene.
class EnableProbe : public Behaviour {
 public:
  void OnEnable() override { gEvents.push_back("Enable"); }
  void OnDisable() override { gEvents.push_back("Disable"); }
  void OnDestroy() override { gEvents.push_back("Destroy"); }
  void OnUpdate() override { gEvents.push_back("Update"); }
};

TEST(Lifecycle, EnableDisableAndDestroyPairing) {
  gEvents.clear();
  test::TestWorld world;
  EnableProbe* p = nullptr;
  SceneObject* parent = nullptr;
  world.Load("E", [&](Scene& s) {
    parent = &s.CreateObject("parent");
    p = &s.CreateObject("child", parent).AddComponent<EnableProbe>();
  });
  world.Step();
  p->SetEnabled(false);
  world.Step();  // no update while disabled
  p->SetEnabled(true);
  parent->SetActive(false);  // switching a parent off disables the child
  world.Step();
  parent->SetActive(true);
  Destroy(parent);
  world.Step();
  // The first step gives Enable and Update. SetEnabled then gives Disable and, after a step that
  // logs nothing, Enable; the parent's switch gives the next Disable and Enable in the same way.
  const std::vector<std::string> expected = {"Enable", "Update", "Disable", "Enable", "Disable",
                                             "Enable", "Update", "Disable", "Destroy"};
  EXPECT_EQ(gEvents, expected);
}

// A behaviour with no per-frame hook of its own.
class Quiet : public Behaviour {
 public:
  explicit Quiet(int order) : order_(order) {}
  int ExecutionOrder() const override { return order_; }
  void OnStart() override { gEvents.push_back("Start:Quiet"); }

 private:
  int order_;
};

// Passes that leave out behaviours without a hook of their own keep the others in execution order,
// whatever joins, wakes or goes between frames.
TEST(Lifecycle, HookPassesKeepExecutionOrderAsBehavioursComeAndGo) {
  gEvents.clear();
  test::TestWorld world(0.02f);
  SceneObject* doomed = nullptr;
  Probe* off = nullptr;
  world.Load("Passes", [&](Scene& s) {
    // Their orders fall before, between and after those of the probes, so leaving them out of a
    // pass must not disturb the order of the rest.
    for (int order : {-20, -5, 3, 7, 20}) s.CreateObject("quiet").AddComponent<Quiet>(order);
    doomed = &s.CreateObject("doomed");
    doomed->AddComponent<Quiet>(1);
    // Shares its object and its order with a quiet behaviour, so one destroyed object holds both
    // kinds.
    doomed->AddComponent<Probe>("Doomed", 1);
    s.CreateObject("early").AddComponent<Probe>("Early", -10);
    s.CreateObject("late").AddComponent<Probe>("Late", 10);
    off = &s.CreateObject("off").AddComponent<Probe>("Off", 5);
    off->SetEnabled(false);
  });
  world.Step(3);
  Destroy(doomed);
  world.Step();
  // Mid joins last, yet its order of 0 must place it between Early and Off rather than at the end.
  world.Active().CreateObject("mid").AddComponent<Probe>("Mid", 0);
  off->SetEnabled(true);
  world.Step(2);

  // Lists the ids that ran a hook in frame n, in log order. For "Update" and 2, the event
  // "Update:Early:2" loses "Update:" and ":2" and leaves "Early". The colon in the suffix keeps
  // frame 12 from matching frame 2.
  auto frame = [](const std::string& hook, int64_t n) {
    std::vector<std::string> ids;
    const std::string suffix = ":" + std::to_string(n);
    for (const std::string& e : gEvents) {
      if (e.rfind(hook + ":", 0) == 0 && e.size() > suffix.size() &&
          e.compare(e.size() - suffix.size(), suffix.size(), suffix) == 0) {
        ids.push_back(e.substr(hook.size() + 1, e.size() - hook.size() - 1 - suffix.size()));
      }
    }
    return ids;
  };
  using Ids = std::vector<std::string>;
  // Five quiet objects and the one on doomed; each starts once, even without a hook that runs
  // every frame.
  EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "Start:Quiet"), 6);
  for (const char* hook : {"Fixed", "Update", "Late"}) {
    SCOPED_TRACE(hook);
    EXPECT_EQ(frame(hook, 2), (Ids{"Early", "Doomed", "Late"}));
    EXPECT_EQ(frame(hook, 4), (Ids{"Early", "Late"}));
    // Orders -10, 0, 5 and 10. Frames last 0.02 s, one fixed step each, so the same list holds for
    // the fixed hook without repeats.
    EXPECT_EQ(frame(hook, 6), (Ids{"Early", "Mid", "Off", "Late"}));
  }
  // Off was disabled while loading and enabled after four frames, so its start must come before
  // its first update, in frame 5.
  EXPECT_LT(IndexOf("Start:Off"), IndexOf("Update:Off:5"));
}

}  // namespace
}  // namespace romp
