/*
 * Drives the scene manager through a test world whose frames advance when Step is called, so a
 * check can say what holds before and after a frame ends. Builder functions registered by name
 * fill the scenes, which tests then load at once or asynchronously. Small behaviours record what
 * happened to them in counters and in a static Ref to the instance that claimed it. Other tests
 * cover deferred and delayed destruction, template copies, sibling order and reparenting. Static
 * state outlives a test's world, so the tests that load a Keeper reset its Instance first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/Singleton.h"
#include "engine/scene/Template.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

class Keeper : public Behaviour {
 public:
  static Ref<Keeper> Instance;
  int value = 0;
  void OnCreate() override {
    // A second Keeper loses the claim and returns here, so claimed stays false on it and Instance
    // keeps pointing at the first.
    if (!ClaimSingleton(*this, Instance)) return;
    claimed = true;
  }
  bool claimed = false;
};
Ref<Keeper> Keeper::Instance;

class Counter : public Behaviour {
 public:
  int updates = 0;
  void OnUpdate() override { ++updates; }
};

void BuildMenu(Scene& s) {
  s.CreateObject("Keeper").AddComponent<Keeper>();
  s.CreateObject("MenuThing").AddComponent<Counter>();
}
void BuildRound(Scene& s) {
  s.CreateObject("RoundThing").AddComponent<Counter>();
}

TEST(SceneManager, AsyncLoadWithSurvivingSingleton) {
  Keeper::Instance.Reset();
  test::TestWorld world;
  world.scenes.Register("Round", BuildRound);
  world.Load("Menu", BuildMenu);
  world.Step();
  Keeper* first = Keeper::Instance.Get();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->claimed);
  first->value = 42;
  // Held as a Ref because the load below destroys this object; a raw pointer would dangle by the
  // time it is checked.
  Ref<SceneObject> menuThing = world.Active().Find("MenuThing");

  auto load = world.scenes.LoadSceneAsync("Round");
  EXPECT_FALSE(load->IsDone());
  EXPECT_EQ(world.Active().Name(), "Menu");  // nothing changes inside the asking frame
  world.Step();
  EXPECT_TRUE(load->IsDone());
  EXPECT_EQ(world.Active().Name(), "Round");
  EXPECT_FALSE(menuThing);                   // the old scene's objects are gone
  EXPECT_EQ(Keeper::Instance.Get(), first);  // the singleton survived

  // Back to the menu: its second keeper destroys itself; the first and its state stay.
  world.scenes.LoadSceneAsync("Menu");
  // The load does not happen inside the asking frame, and the duplicate's destruction is deferred
  // too, so the checks wait for two frames.
  world.Step(2);
  EXPECT_EQ(Keeper::Instance.Get(), first);
  EXPECT_EQ(first->value, 42);
  EXPECT_EQ(world.Active().FindAll<Keeper>().size(), 0u);
  EXPECT_EQ(world.scenes.PersistentScene().FindAll<Keeper>().size(), 1u);
}

TEST(SceneManager, NamesKeepTheOrderOfFirstRegistration) {
  test::TestWorld world;
  EXPECT_TRUE(world.scenes.SceneNames().empty()) << "a manager starts with no scenes";
  EXPECT_EQ(world.scenes.FirstScene(), "");
  world.scenes.Register("Title", BuildMenu);
  world.scenes.Register("Round", BuildRound);
  world.scenes.Register("Title", BuildRound);  // a new builder, the same place
  EXPECT_EQ(world.scenes.SceneNames(), (std::vector<std::string>{"Title", "Round"}));
  EXPECT_EQ(world.scenes.FirstScene(), "Title");
  // BuildMenu would have made a "MenuThing" instead, so finding "RoundThing" shows that the second
  // registration of "Title" replaced the builder.
  EXPECT_TRUE(world.scenes.LoadScene("Title").Find("RoundThing")) << "the later builder builds it";
}

struct FallbackCase {
  const char* what;
  bool async;
};

TEST(SceneManager, AnUnknownSceneLogsOneLineAndLoadsTheFirstScene) {
  for (const FallbackCase c : {FallbackCase{"at once", false}, FallbackCase{"asynchronously", true}}) {
    SCOPED_TRACE(c.what);
    Keeper::Instance.Reset();
    test::TestWorld world;
    world.scenes.Register("Menu", BuildMenu);
    world.scenes.Register("Round", BuildRound);
    world.scenes.LoadScene("Round");
    // Starting from a running "Round" means that finding "Menu" active later can only come from
    // the fallback, not from the initial state.
    world.Step();
    testing::internal::CaptureStderr();
    if (c.async) {
      auto load = world.scenes.LoadSceneAsync("Nowhere");
      world.Step();
      EXPECT_TRUE(load->IsDone());
    } else {
      world.scenes.LoadScene("Nowhere");
    }
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(world.Active().Name(), "Menu");
    EXPECT_TRUE(world.Active().Find("MenuThing"));
    EXPECT_NE(log.find("Nowhere"), std::string::npos) << log;
    EXPECT_NE(log.find("Menu"), std::string::npos) << log;
    // Exactly one newline: the warning must name both the missing scene and its replacement
    // without spreading over several lines.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    world.Step(2);  // and the run goes on
    // The asynchronous path has already stepped once, and that frame updated the new scene: 1 + 2
    // = 3. The immediate load has had no frame of its own before the two steps, so its counter
    // reads 2.
    EXPECT_EQ(world.Active().FindFirst<Counter>()->updates, c.async ? 3 : 2);
  }
}

TEST(SceneManager, WithNoScenesAnUnknownLoadOpensAnEmptyScene) {
  test::TestWorld world;
  testing::internal::CaptureStderr();
  Scene& scene = world.scenes.LoadScene("Nowhere");
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(scene.RootObjects().empty());
  EXPECT_EQ(world.scenes.ActiveScene(), &scene);
  EXPECT_NE(log.find("Nowhere"), std::string::npos) << log;
  // Stepping an empty scene must work too, since a run carries on after the failed load.
  world.Step(2);
}

TEST(SceneManager, DestroyTakesEffectAtEndOfFrameAndRefsReadAbsent) {
  test::TestWorld world;
  SceneObject* parent = nullptr;
  Counter* childCounter = nullptr;
  world.Load("D", [&](Scene& s) {
    parent = &s.CreateObject("parent");
    childCounter = &s.CreateObject("child", parent).AddComponent<Counter>();
  });
  world.Step();
  // The raw pointers dangle after the next step, so the Refs are taken now and are all that the
  // later checks use. The child was created under the parent and must go with it, though only the
  // parent is destroyed.
  Ref<SceneObject> parentRef = parent;
  Ref<Counter> childRef = childCounter;
  Destroy(parent);
  EXPECT_TRUE(parentRef);  // still there during this frame
  EXPECT_TRUE(childRef);
  world.Step();
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(world.Active().ObjectCount(), 0u);
}

TEST(SceneManager, DelayedDestroyWaitsForGameTime) {
  test::TestWorld world(0.1f);
  SceneObject* o = nullptr;
  world.Load("D", [&](Scene& s) { o = &s.CreateObject("o"); });
  Ref<SceneObject> ref = o;
  // With frames of 0.1 s, three steps reach 0.3, short of 0.35, and the fourth reaches 0.4, so the
  // object goes in that frame.
  Destroy(o, 0.35f);
  world.Step(3);
  EXPECT_TRUE(ref);
  world.Step(1);
  EXPECT_FALSE(ref);
}

TEST(SceneManager, DestroyingAComponentKeepsItsObject) {
  test::TestWorld world;
  SceneObject* o = nullptr;
  world.Load("D", [&](Scene& s) {
    o = &s.CreateObject("o");
    o->AddComponent<Counter>();
  });
  Destroy(o->GetComponent<Counter>());
  world.Step();
  // The raw pointer is still good here because only the component was destroyed, not the object
  // that held it.
  EXPECT_EQ(o->GetComponent<Counter>(), nullptr);
  EXPECT_TRUE(o->IsAlive());
}

TEST(SceneManager, TemplatesBuildUnderAParentAndFindComponentsDepthFirst) {
  test::TestWorld world;
  const Template tpl(
      "Tower",
      [](SceneObject& root) {
        auto& a = root.GetScene().CreateObject("a", &root);
        a.AddComponent<Counter>();
        root.GetScene().CreateObject("a1", &a).AddComponent<Counter>();
        root.GetScene().CreateObject("b", &root).AddComponent<Counter>();
      },
      Vec3(1, 2, 3));
  SceneObject* holder = nullptr;
  world.Load("T", [&](Scene& s) {
    holder = &s.CreateObject("holder");
    holder->GetTransform().localPosition = Vec3(10, 0, 0);
  });
  SceneObject& copy = tpl.Instantiate(world.Active(), holder);
  // The template's offset is local to the holder: (10, 0, 0) + (1, 2, 3) = (11, 2, 3).
  EXPECT_EQ(copy.GetTransform().Position(), Vec3(11, 2, 3));
  auto all = copy.GetComponentsInChildren<Counter>();
  ASSERT_EQ(all.size(), 3u);
  // Depth first puts "a1" straight after its parent "a" and before "b"; a breadth-first walk would
  // give a, b, a1.
  EXPECT_EQ(all[0]->Owner().name, "a");
  EXPECT_EQ(all[1]->Owner().name, "a1");
  EXPECT_EQ(all[2]->Owner().name, "b");
  EXPECT_EQ(world.Active().Find("holder/Tower/a/a1"), &all[1]->Owner());
  copy.Find("a")->SetActive(false);
  // Switching off "a" also hides "a1" beneath it, which leaves only "b". Passing true counts
  // inactive objects as well, so all three return.
  EXPECT_EQ(copy.GetComponentsInChildren<Counter>().size(), 1u);
  EXPECT_EQ(copy.GetComponentsInChildren<Counter>(true).size(), 3u);
}

TEST(SceneManager, SiblingOrderAndReparenting) {
  test::TestWorld world;
  world.Load("S", [](Scene& s) {
    auto& p = s.CreateObject("p");
    p.GetTransform().localPosition = Vec3(0, 5, 0);
    s.CreateObject("x", &p);
    s.CreateObject("y", &p);
    s.CreateObject("z", &p);
  });
  SceneObject* p = world.Active().Find("p");
  SceneObject* z = p->Find("z");
  z->GetTransform().SetAsFirstSibling();
  EXPECT_EQ(p->GetTransform().GetChild(0)->Owner().name, "z");
  EXPECT_EQ(z->GetTransform().SiblingIndex(), 0);
  z->GetTransform().localPosition = Vec3(1, 0, 0);
  z->GetTransform().SetParent(nullptr, true);  // keeps the world pose
  // The parent sits at (0, 5, 0) and z at (1, 0, 0) inside it, so its world position is (1, 5, 0).
  // Without the true argument's promise to keep the pose, leaving the parent could move it.
  EXPECT_EQ(z->GetTransform().Position(), Vec3(1, 5, 0));
  EXPECT_EQ(p->GetTransform().ChildCount(), 2);
  // The roots are now "p" and the detached "z"; "x" and "y" remain under "p".
  EXPECT_EQ(world.Active().RootObjects().size(), 2u);
}

}  // namespace
}  // namespace romp

namespace romp {
namespace {

class SelfDestroyer : public Behaviour {
 public:
  // Static because the instance is gone by the time the test reads the counts.
  static int starts, updates;
  void OnCreate() override { Destroy(&Owner()); }
  void OnStart() override { ++starts; }
  void OnUpdate() override { ++updates; }
};
int SelfDestroyer::starts = 0;
int SelfDestroyer::updates = 0;

TEST(SceneManager, AnObjectDestroyedAtCreationNeverStartsOrUpdates) {
  test::TestWorld world;
  world.Load("X", [](Scene& s) { s.CreateObject("x").AddComponent<SelfDestroyer>(); });
  world.Step(2);
  EXPECT_EQ(SelfDestroyer::starts, 0);
  EXPECT_EQ(SelfDestroyer::updates, 0);
  EXPECT_EQ(world.Active().ObjectCount(), 0u);
}

}  // namespace
}  // namespace romp
