// Whether an object is active in the hierarchy is kept between changes: each answer must follow the
// switch or move that came before it, for the object itself and for everything under it.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "support/TestWorld.h"

namespace romp {
namespace {

// Top > Middle > Leaf, and Other beside them; Off is an inactive root.
struct Tree {
  SceneObject* top;
  SceneObject* middle;
  SceneObject* leaf;
  SceneObject* other;
  SceneObject* off;
};

struct Case {
  std::string name;
  std::function<void(Tree&)> change;
  bool middleAfter, leafAfter;
};
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class ActiveInHierarchy : public ::testing::TestWithParam<Case> {};

TEST_P(ActiveInHierarchy, FollowsTheChangeRightAfterAnAnswerWasGivenBeforeIt) {
  test::TestWorld world;
  Tree t{};
  world.Load("Tree", [&t](Scene& s) {
    t.top = &s.CreateObject("Top");
    t.middle = &s.CreateObject("Middle", t.top);
    t.leaf = &s.CreateObject("Leaf", t.middle);
    t.other = &s.CreateObject("Other");
    t.off = &s.CreateObject("Off");
    t.off->SetActive(false);
  });
  // Asked before the change, so any kept answer is the one from before.
  const bool middleBefore = t.middle->ActiveInHierarchy();
  const bool leafBefore = t.leaf->ActiveInHierarchy();
  GetParam().change(t);
  EXPECT_EQ(t.middle->ActiveInHierarchy(), GetParam().middleAfter) << "before: " << middleBefore;
  EXPECT_EQ(t.leaf->ActiveInHierarchy(), GetParam().leafAfter) << "before: " << leafBefore;
  // Asked again with nothing changed in between: the same answers.
  EXPECT_EQ(t.middle->ActiveInHierarchy(), GetParam().middleAfter);
  EXPECT_EQ(t.leaf->ActiveInHierarchy(), GetParam().leafAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ActiveInHierarchy,
    ::testing::Values(Case{"nothing", [](Tree&) {}, true, true},
                      Case{"top_switched_off", [](Tree& t) { t.top->SetActive(false); }, false, false},
                      Case{"middle_switched_off", [](Tree& t) { t.middle->SetActive(false); }, false, false},
                      Case{"leaf_switched_off", [](Tree& t) { t.leaf->SetActive(false); }, true, false},
                      Case{"top_off_and_on_again",
                           [](Tree& t) {
                             t.top->SetActive(false);
                             (void)t.leaf->ActiveInHierarchy();
                             t.top->SetActive(true);
                           },
                           true, true},
                      Case{"middle_moved_under_an_inactive_root",
                           [](Tree& t) { t.middle->GetTransform().SetParent(&t.off->GetTransform()); }, false,
                           false},
                      Case{"leaf_moved_under_an_active_root",
                           [](Tree& t) {
                             t.top->SetActive(false);
                             (void)t.leaf->ActiveInHierarchy();
                             t.leaf->GetTransform().SetParent(&t.other->GetTransform());
                           },
                           false, true},
                      Case{"middle_taken_out_of_an_inactive_parent",
                           [](Tree& t) {
                             t.top->SetActive(false);
                             (void)t.middle->ActiveInHierarchy();
                             t.middle->GetTransform().SetParent(nullptr);
                           },
                           true, true}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

// A behaviour switched on by its parent's switch sees itself active in its OnEnable.
class SeesItself : public Behaviour {
 public:
  void OnEnable() override { activeInOnEnable = Owner().ActiveInHierarchy(); }
  bool activeInOnEnable = false;
};

TEST(ActiveInHierarchyHooks, AnEnableHookRunByAParentsSwitchSeesTheObjectActive) {
  test::TestWorld world;
  SceneObject* parent = nullptr;
  SeesItself* child = nullptr;
  world.Load("Hooks", [&](Scene& s) {
    parent = &s.CreateObject("Parent");
    child = &s.CreateObject("Child", parent).AddComponent<SeesItself>();
  });
  world.Step();
  parent->SetActive(false);
  EXPECT_FALSE(child->Owner().ActiveInHierarchy());
  child->activeInOnEnable = false;
  parent->SetActive(true);
  EXPECT_TRUE(child->activeInOnEnable);
}

}  // namespace
}  // namespace romp
