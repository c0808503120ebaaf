/*
 * Draws one waypoint's debug view and sorts the collected lines into links, radius segments and
 * strays. The waypoint has one successor that exists and one that was destroyed.
 */
#include <gtest/gtest.h>

#include "engine/render/DebugDraw.h"
#include "engine/scene/SceneManager.h"
#include "game/opponents/BotFixture.h"

namespace romp {
namespace {

using test::BotWorld;

// Switches debug drawing on with an empty list and off again when the scope ends, so the setting
// does not leak into other tests.
struct DebugView {
  DebugView() {
    DebugDraw::SetEnabled(true);
    DebugDraw::Clear();
  }
  ~DebugView() { DebugDraw::SetEnabled(false); }
};

TEST(Waypoint, TheDebugViewShowsItsRadiusAndALineToEachLiveSuccessor) {
  BotWorld w;
  Waypoint& node = w.Node("Node", Vec3(1, 2, 3), 2.5f);
  Waypoint& next = w.Node("Next", Vec3(1, 2, 13));
  Waypoint& gone = w.Node("Gone", Vec3(9, 2, 3));
  // Linked first and destroyed after, so the node's list has held a successor that no longer
  // exists.
  BotWorld::Link(node, {&next, &gone});
  Destroy(&gone.Owner());
  w.world.Step();

  DebugView view;
  node.DrawDebug();
  int toNext = 0, onSphere = 0, other = 0;
  for (const DebugLine& l : DebugDraw::Lines()) {
    // Next stands 10 away and the radius is 2.5, so a link can never pass for a segment of the
    // circles.
    if (l.from == node.Position() && l.to == next.Position()) {
      ++toNext;
    } else if (std::abs(glm::distance(l.from, node.Position()) - 2.5f) < 1e-4f &&
               std::abs(glm::distance(l.to, node.Position()) - 2.5f) < 1e-4f) {
      ++onSphere;
    } else {
      ++other;
    }
  }
  EXPECT_EQ(toNext, 1);
  EXPECT_GE(onSphere, 3 * 8);  // three circles of at least eight segments
  EXPECT_EQ(other, 0);         // nothing to the destroyed node

  // Off, nothing is collected.
  DebugDraw::SetEnabled(false);
  node.DrawDebug();
  EXPECT_TRUE(DebugDraw::Lines().empty());
}

}  // namespace
}  // namespace romp
