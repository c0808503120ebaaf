/*
 * Checks that a Ref reads as absent once its target is destroyed, whether it is held by concrete
 * type or through an interface. The first test builds a scene, queues destruction and steps the
 * world to the end of the frame before looking again. The second, built only when asserts are
 * enabled, runs each bad dereference in a death test and matches the assertion text.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Assert.h"
#include "engine/ui/TextTarget.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

class Label : public Component, public TextTarget {
 public:
  void SetText(const std::string& t) override { text = t; }
  std::string text;
};

TEST(Ref, TransformsAndInterfacesReadAbsentWithTheirObject) {
  test::TestWorld world;
  Ref<Transform> transform;
  Ref<TextTarget> label;
  Ref<TextTarget> removedLabel;
  SceneObject* kept = nullptr;
  world.Load("R", [&](Scene& s) {
    SceneObject& doomed = s.CreateObject("doomed");
    transform = &doomed.GetTransform();
    label = &doomed.AddComponent<Label>();
    kept = &s.CreateObject("kept");
    removedLabel = &kept->AddComponent<Label>();
  });
  world.Step();
  ASSERT_TRUE(transform && label && removedLabel);
  label->SetText("through the interface");
  EXPECT_EQ(static_cast<Label*>(label.Get())->text, "through the interface");

  // Destroying the owner takes its transform and Label along, while the next line removes only the
  // component from "kept". Owner() is reached through the Ref, so this must run before the step
  // that empties it.
  Destroy(&transform->Owner());
  Destroy(kept->GetComponent<Label>());
  EXPECT_TRUE(transform) << "still there until the end of the frame";
  world.Step();
  EXPECT_EQ(transform.Get(), nullptr);
  EXPECT_EQ(label.Get(), nullptr);
  EXPECT_EQ(removedLabel.Get(), nullptr) << "a removed component reads absent while its object stays";
  EXPECT_TRUE(world.Active().Find("kept"));
}

#if ROMP_ASSERTS_ENABLED
TEST(RefDeathTest, DereferencingAnEmptyOrDestroyedRefStops) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* name;
    std::function<void()> dereference;
  };
  const Case cases[] = {
      {"empty",
       [] {
         Ref<SceneObject> none;
         (void)none->name;
       }},
      {"reset",
       [] {
         test::TestWorld world;
         Ref<SceneObject> r;
         world.Load("R", [&](Scene& s) { r = &s.CreateObject("o"); });
         r.Reset();
         (void)(*r).name;
       }},
      {"destroyed",
       [] {
         test::TestWorld world;
         Ref<Transform> r;
         world.Load("R", [&](Scene& s) { r = &s.CreateObject("o").GetTransform(); });
         Destroy(&r->Owner());
         world.Step();
         r->localPosition.x = 1.0f;
       }},
  };
  for (const Case& c : cases) {
    // The pattern ties the death to the assertion in Object.h, so a crash elsewhere does not pass.
    EXPECT_DEATH(c.dereference(), "Object\\.h:[0-9]+: assertion failed: .*empty or destroyed Ref") << c.name;
  }
}
#endif

}  // namespace
}  // namespace romp
