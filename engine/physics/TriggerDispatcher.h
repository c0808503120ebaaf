#pragma once
// The collision dispatcher of our worlds. A pair with a trigger volume in it gets an overlap test
// instead of contact generation (no contact points, no penetration depth, no solver work): Bullet keeps
// the test with the pair while their bounds overlap, runs it for each step's collision pass (skipping it,
// and keeping its answer, while both objects sleep), and the contact tracker reads the answers after the
// step. Shapes the overlap test cannot handle (neither convex nor a compound of convex parts) fall back
// to ordinary contact manifolds.
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace romp {

class TriggerDispatcher : public btCollisionDispatcher {
 public:
  // The overlap test of one trigger pair; it lives as long as Bullet keeps the pair.
  class OverlapTest : public btCollisionAlgorithm {
   public:
    OverlapTest(const btCollisionAlgorithmConstructionInfo& info, TriggerDispatcher& owner,
                const btCollisionObject* trigger, const btCollisionObject* other);
    ~OverlapTest() override;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
      return 1.0f;
    }
    void getAllContactManifolds(btManifoldArray&) override {}

    const btCollisionObject* trigger;
    const btCollisionObject* other;
    std::vector<int> parts;  // the other object's overlapping parts at the last test (-1: the whole shape)

   private:
    friend class TriggerDispatcher;
    TriggerDispatcher& owner_;
    size_t index_ = 0;  // in owner_.tests_
  };

  explicit TriggerDispatcher(btCollisionConfiguration* config);

  btCollisionAlgorithm* findAlgorithm(const btCollisionObjectWrapper* body0,
                                      const btCollisionObjectWrapper* body1,
                                      btPersistentManifold* sharedManifold,
                                      ebtDispatcherQueryType queryType) override;

  // Every live overlap test; an empty parts list means the two do not overlap.
  const std::vector<OverlapTest*>& Tests() const { return tests_; }
  // Runs the tests of the last collision pass at the poses it found the pairs in. The pass only notes
  // them: done in its midst, between the contact pairs, the two kinds of test took turns to push each
  // other's code out of the cache.
  void RunNotedTests();

 private:
  struct Noted {
    OverlapTest* test;
    btTransform triggerPose, otherPose;
  };
  std::vector<OverlapTest*> tests_;
  std::vector<Noted> noted_;
};

}  // namespace romp
