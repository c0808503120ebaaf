/*
 * Tests a picker that shows one of several looks under an object and hides the others. A template
 * builds an arrow with three child looks, and the fixture supplies a world with an empty active
 * scene to copy it into. Draws come from the global random source, so tests seed it and run a
 * second generator with the same seed beside it to predict each pick. The remaining tests cover
 * destroyed children and looks that are built from a template when shown.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/scene/Template.h"
#include "engine/scene/VariantPicker.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

// A projectile with three looks as children, as an obstacle template carries them.
Template ArrowTemplate(bool pickOnCreate) {
  return Template("Arrow", [pickOnCreate](SceneObject& root) {
    Scene& scene = root.GetScene();
    auto& picker = root.AddComponent<VariantPicker>();
    // The flag and the looks are set after the component has been added, so the pick on creation
    // has to wait until this builder is done; otherwise it would not see all three looks.
    picker.pickOnCreate = pickOnCreate;
    for (const char* look : {"Red", "Green", "Blue"}) picker.AddVariant(scene.CreateObject(look, &root));
  });
}

std::vector<std::string> ShownChildren(const SceneObject& root) {
  std::vector<std::string> shown;
  for (const Transform* child : root.GetTransform().Children()) {
    if (child->Owner().ActiveSelf()) shown.push_back(child->Owner().name);
  }
  return shown;
}

class VariantPickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Load("Fixture", [](Scene&) {});
  }
  // The global source is shared by the whole test program, so a seed set by one test must not leak
  // into the next.
  void TearDown() override { Random::Seed(RandomSource::kDefaultSeed); }
  test::TestWorld world;
};

TEST_F(VariantPickerTest, EveryCopyShowsOneLookDrawnFromTheGlobalSource) {
  Random::Seed(42);
  RandomSource expected(42);
  const Template arrow = ArrowTemplate(true);
  std::array<int, 3> counts{};
  for (int copy = 0; copy < 300; ++copy) {
    SceneObject& root = arrow.Instantiate(world.Active());
    const auto* picker = root.GetComponent<VariantPicker>();
    // Any extra or missing draw inside the picker would put the two generators out of step and
    // fail this copy or a later one.
    const int want = expected.Range(0, 3);  // one draw per copy, in order
    ASSERT_EQ(picker->Current(), want) << copy;
    const auto shown = ShownChildren(root);
    ASSERT_EQ(shown.size(), 1u) << copy;
    EXPECT_EQ(picker->CurrentObject()->name, shown[0]);
    counts[static_cast<size_t>(want)] += 1;
  }
  // Of 300 copies about 100 should show each look. The fixed seed makes the counts repeatable, so
  // the loose bound of 60 cannot fail at random.
  for (int c : counts) EXPECT_GT(c, 60);  // every look turns up
}

TEST_F(VariantPickerTest, WithoutPickOnCreateTheCopyKeepsItsLooksUntilAsked) {
  Random::Seed(7);
  RandomSource untouched(7);
  SceneObject& root = ArrowTemplate(false).Instantiate(world.Active());
  auto* picker = root.GetComponent<VariantPicker>();
  EXPECT_EQ(picker->Current(), -1);
  EXPECT_EQ(ShownChildren(root).size(), 3u);
  // Comparing also advances both generators by one draw, so they stay level for the pick predicted
  // below.
  EXPECT_EQ(Random::Global().NextBits(), untouched.NextBits());  // nothing was drawn
  const int picked = picker->PickRandom();
  EXPECT_EQ(picked, untouched.Range(0, 3));
  EXPECT_EQ(ShownChildren(root), std::vector<std::string>{picker->CurrentObject()->name});
}

TEST_F(VariantPickerTest, ADestroyedChildIsNeverPicked) {
  SceneObject& root = ArrowTemplate(false).Instantiate(world.Active());
  auto* picker = root.GetComponent<VariantPicker>();
  Destroy(root.Find("Green"));
  world.Step();
  // "Green" was added second and keeps index 1 after its destruction; the indices of the others do
  // not shift down to fill the gap.
  EXPECT_FALSE(picker->Show(1));
  for (int i = 0; i < 60; ++i) {
    const int picked = picker->PickRandom();
    ASSERT_NE(picked, 1);
    ASSERT_NE(picked, -1);
  }
  Destroy(root.Find("Red"));
  Destroy(root.Find("Blue"));
  world.Step();
  // With no look left to show, the pick reports -1 rather than an index.
  EXPECT_EQ(picker->PickRandom(), -1);
  EXPECT_EQ(picker->CurrentObject(), nullptr);
}

TEST_F(VariantPickerTest, ABuiltLookReplacesThePreviousOne) {
  SceneObject& root = world.Active().CreateObject("Crate");
  auto& picker = root.AddComponent<VariantPicker>();
  picker.pickOnCreate = false;
  SceneObject& plain = world.Active().CreateObject("Plain", &root);
  picker.AddVariant(plain);
  // This look is a template, not an existing child, so a copy is built under the root each time
  // index 1 is shown.
  picker.AddVariant(Template(
      "Striped", [](SceneObject& r) { r.GetScene().CreateObject("Stripe", &r); }, Vec3(0.0f, 1.0f, 0.0f)));

  ASSERT_TRUE(picker.Show(1));
  SceneObject* striped = picker.CurrentObject();
  ASSERT_NE(striped, nullptr);
  EXPECT_EQ(striped->name, "Striped");
  EXPECT_EQ(striped->GetTransform().Parent(), &root.GetTransform());
  EXPECT_EQ(striped->GetTransform().localPosition, Vec3(0.0f, 1.0f, 0.0f));
  EXPECT_FALSE(plain.ActiveSelf());

  const Ref<SceneObject> first(striped);
  ASSERT_TRUE(picker.Show(1));  // built again: a fresh copy, the old one hidden at once and then gone
  EXPECT_NE(picker.CurrentObject(), first.Get());
  // The old copy can still be dereferenced because its destruction waits for the end of the frame;
  // it must be hidden until then, or two looks would show together.
  EXPECT_FALSE(first->ActiveSelf());
  ASSERT_TRUE(picker.Show(0));
  EXPECT_TRUE(plain.ActiveSelf());
  world.Step();
  EXPECT_FALSE(first);
  EXPECT_EQ(root.GetTransform().Children().size(), 1u);  // only the plain look is left
  EXPECT_EQ(picker.CurrentObject(), &plain);
}

}  // namespace
}  // namespace romp
