/*
 * Checks a list that is kept up to date against one worked out from scratch. A scene of eight
 * parts is put through a chain of changes, and after each one the renderers listed as active are
 * compared with those found by asking each owner whether it is active in the hierarchy. The last
 * checks look at a part that has moved to the persistent scene.
 */
#include "engine/render/RenderWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/SceneManager.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

// The active list holds exactly the mesh renderers whose objects are active in the hierarchy, through
// switching objects and their parents off and on, adding, removing, destroying and moving to another
// scene.
TEST(RenderWorld, ActiveMeshRenderersAreThoseOnActiveObjects) {
  test::TestWorld world;
  std::vector<SceneObject*> parts;
  SceneObject* parent = nullptr;
  world.Load("Parts", [&](Scene& s) {
    parent = &s.CreateObject("Parent");
    for (int i = 0; i < 8; ++i) {
      // Odd parts hang under the parent, and parts 0, 3 and 6 start switched off. Part 3 is
      // therefore hidden twice, by itself and later by its parent.
      SceneObject& o = s.CreateObject("Part" + std::to_string(i), i % 2 ? parent : nullptr);
      o.AddComponent<MeshRenderer>(Primitives::Box(), Material());
      if (i % 3 == 0) o.SetActive(false);
      parts.push_back(&o);
    }
  });
  Scene& scene = world.Active();
  auto check = [&](const char* after) {
    const RenderWorld& w = RenderWorld::Of(scene);
    std::vector<const MeshRenderer*> expected,
        listed(w.ActiveMeshRenderers().begin(), w.ActiveMeshRenderers().end());
    for (const MeshRenderer* r : w.MeshRenderers()) {
      if (r->Owner().ActiveInHierarchy()) expected.push_back(r);
    }
    // Sorting makes the order in the list irrelevant, while a missing, stale or doubled entry
    // still makes the vectors differ.
    std::sort(expected.begin(), expected.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, expected) << after;
  };
  // Each step starts from the state the one before it left, so moving or removing one changes what
  // the later ones test.
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"built", [] {}},
      {"the parent off", [&] { parent->SetActive(false); }},
      {"a hidden child switched on under the hidden parent", [&] { parts[3]->SetActive(true); }},
      {"the parent on again", [&] { parent->SetActive(true); }},
      {"every part on",
       [&] {
         for (SceneObject* p : parts) p->SetActive(true);
       }},
      {"every other part off",
       [&] {
         for (size_t i = 0; i < parts.size(); i += 2) parts[i]->SetActive(false);
       }},
      {"a renderer added to an active part",
       [&] { parts[1]->AddComponent<MeshRenderer>(Primitives::Sphere(), Material()); }},
      {"a renderer added to an inactive part",
       [&] { parts[2]->AddComponent<MeshRenderer>(Primitives::Sphere(), Material()); }},
      {"an active renderer removed",
       [&] {
         Destroy(parts[1]->GetComponent<MeshRenderer>());
         // Destruction is carried out while the frame runs, so a step is needed before the list is
         // compared.
         world.Step();
       }},
      {"an active part destroyed",
       [&] {
         Destroy(parts[5]);
         world.Step();
       }},
      {"an inactive part destroyed",
       [&] {
         Destroy(parts[4]);
         world.Step();
       }},
      {"a hidden part kept across loads", [&] { world.scenes.DontDestroyOnLoad(*parts[6]); }},
      {"all on again",
       [&] {
         // Part 4 is already destroyed, so it is left out. Part 6 is switched on only after its
         // move, so it has to enter the list of its new scene.
         for (SceneObject* p : {parts[0], parts[2], parts[6]}) p->SetActive(true);
       }},
  };
  for (const auto& [what, act] : steps) {
    act();
    check(what);
  }
  const RenderWorld& kept = RenderWorld::Of(world.scenes.PersistentScene());
  ASSERT_EQ(kept.ActiveMeshRenderers().size(), 1u);
  EXPECT_EQ(&kept.ActiveMeshRenderers()[0]->Owner(), parts[6]);
}

}  // namespace
}  // namespace romp
