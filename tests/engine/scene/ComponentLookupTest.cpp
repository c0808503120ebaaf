// Lookups by type are kept per object: what they answer must follow every change of its components.
#include <gtest/gtest.h>

#include <vector>

#include "support/TestWorld.h"

namespace romp {
namespace {

// The id lets a test tell parts apart and check their order by number.
class Part : public Behaviour {
 public:
  explicit Part(int id = 0) : id(id) {}
  int id;
};
class Wheel : public Part {
 public:
  using Part::Part;
};
class Plain : public Component {};

// Keeps the order of the lookup's answer, so comparing ids checks the order as well as the
// contents.
std::vector<int> Ids(const std::vector<Part*>& parts) {
  std::vector<int> out;
  for (const Part* p : parts) out.push_back(p->id);
  return out;
}

class ComponentLookup : public ::testing::Test {
 protected:
  // Each test gets a world and a bare object of its own, so no lookup kept by one test reaches
  // another.
  void SetUp() override {
    world.Load("Lookup", [this](Scene& scene) { object = &scene.CreateObject("Object"); });
  }
  test::TestWorld world;
  SceneObject* object = nullptr;
};

TEST_F(ComponentLookup, ALookupThatFoundNothingFindsWhatIsAddedLater) {
  // Asked first on purpose: an answer of "nothing" may be kept, and adding a component must
  // replace it.
  EXPECT_EQ(object->GetComponent<Part>(), nullptr);
  EXPECT_EQ(object->GetComponent<Plain>(), nullptr);
  Wheel& wheel = object->AddComponent<Wheel>(1);
  EXPECT_EQ(object->GetComponent<Part>(), &wheel);  // a derived class answers for its base
  EXPECT_EQ(object->GetComponent<Plain>(), nullptr);
  Plain& plain = object->AddComponent<Plain>();
  EXPECT_EQ(object->GetComponent<Plain>(), &plain);
  object->AddComponent<Part>(2);
  // The wheel counts as a part with id 1, ahead of the plain part added after it.
  EXPECT_EQ(Ids(object->GetComponents<Part>()), (std::vector<int>{1, 2}));
  EXPECT_EQ(object->GetComponents<Wheel>().size(), 1u);
}

TEST_F(ComponentLookup, ADestroyedComponentGoesAtTheFrameEndAndTheNextOneAnswers) {
  Part& first = object->AddComponent<Part>(1);
  object->AddComponent<Part>(2);
  object->AddComponent<Part>(3);
  EXPECT_EQ(object->GetComponent<Part>(), &first);
  Destroy(&first);
  world.Step();
  EXPECT_EQ(object->GetComponent<Part>()->id, 2);
  EXPECT_EQ(Ids(object->GetComponents<Part>()), (std::vector<int>{2, 3}));
  object->AddComponent<Part>(4);
  // Part 1 is already gone, so the first answer, and the one destroyed, is part 2.
  Destroy(object->GetComponent<Part>());
  EXPECT_EQ(Ids(object->GetComponents<Part>()), (std::vector<int>{2, 3, 4}));  // until the frame's end
  world.Step();
  EXPECT_EQ(Ids(object->GetComponents<Part>()), (std::vector<int>{3, 4}));
}

TEST_F(ComponentLookup, LookupsInChildrenFollowComponentsAddedUnderneath) {
  SceneObject& child = world.Active().CreateObject("Child");
  child.GetTransform().SetParent(&object->GetTransform());
  EXPECT_EQ(object->GetComponentInChildren<Part>(), nullptr);
  Part& part = child.AddComponent<Part>(7);
  EXPECT_EQ(object->GetComponentInChildren<Part>(), &part);
  EXPECT_EQ(child.GetComponentInParent<Part>(), &part);
  Part& top = object->AddComponent<Part>(8);
  // The search upwards starts at the child itself, so its own part 7 wins over part 8 on the
  // parent.
  EXPECT_EQ(child.GetComponentInParent<Part>(), &part);
  // The object's own parts come before those of its children, although 7 was added before 8.
  EXPECT_EQ(Ids(object->GetComponentsInChildren<Part>()), (std::vector<int>{8, 7}));
  Destroy(&part);
  world.Step();
  // With part 7 gone the search climbs to the parent, so the earlier answer must not be kept.
  EXPECT_EQ(child.GetComponentInParent<Part>(), &top);
}

}  // namespace
}  // namespace romp
