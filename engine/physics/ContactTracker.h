#pragma once
// Turns Bullet's contact manifolds into begin / stay / end and trigger enter / exit reports. After each
// step it lists the touching collider pairs, sorted by collider ids (a stable, repeatable order),
// compares them with the previous step's list and tells the behaviours on both objects. A collider that
// leaves the world between steps ends its pairs at once, so every begin is matched by an end.
#include <cstdint>
#include <vector>

#include "engine/physics/Collision.h"

class btCollisionObject;

namespace romp {

class Collider;
class TriggerDispatcher;

class ContactTracker {
 public:
  // Held by every physics operation that may end pairs: end reports wait until the outermost operation
  // is complete, so game code never runs while the world is half changed.
  class Scope {
   public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
  };

  ContactTracker();
  ~ContactTracker();
  ContactTracker(const ContactTracker&) = delete;
  ContactTracker& operator=(const ContactTracker&) = delete;

  // Points further apart than this (m) do not count as touching; Bullet keeps points up to 0.02 m.
  static constexpr float kContactSlop = 0.01f;

  // Reads the manifolds and the trigger overlap tests after a step and delivers the reports.
  void Process(TriggerDispatcher& dispatcher);
  // Ends every pair of the collider (reported when the outermost Scope closes). The collider's own object
  // hears it only when notifySelf is set (it is not when the object was switched off or the collider is being
  // destroyed).
  void ColliderLeft(Collider& collider, bool notifySelf);
  // Forgets every pair without reports (the world is going away).
  void Clear();

  // Pairs touching after the last step (ended ones excluded), and how many of them are trigger overlaps.
  int TouchingPairCount() const;
  int TriggerPairCount() const;

  // The collider behind a Bullet object of this layer; childIndex picks a compound body's child.
  static Collider* Resolve(const btCollisionObject* object, int childIndex);

 private:
  enum Flag : uint8_t { kTrigger = 1, kDeliveredA = 2, kDeliveredB = 4, kDead = 8 };
  enum class Event : uint8_t { Begin, Stay, End };

  struct Pair {
    uint64_t key;  // lower collider id << 32 | higher id
    Collider* a;   // the collider with the lower id
    Collider* b;
    uint32_t firstPoint;  // into points_, normals pointing towards a
    uint32_t pointCount;
    uint8_t flags;
  };
  struct Report {
    Event event;
    uint32_t index;  // into tracked_ (begin, stay) or ended_ (end)
  };

  struct PendingEnd {
    Collider* self;
    Collider* other;
    bool trigger;
  };

  static void FlushAll();
  void Flush();
  // Tells the behaviours on self's object; stops early when *flags turns dead (begin and stay).
  void Deliver(Collider& self, Collider& other, Event event, bool trigger, const ContactPoint* points,
               uint32_t count, bool flip, const uint8_t* flags);

  std::vector<Pair> tracked_;  // after the last step, sorted by key
  std::vector<Pair> fresh_;
  std::vector<Pair> ended_;
  std::vector<Report> reports_;
  std::vector<ContactPoint> points_;
  std::vector<ContactPoint> freshPoints_;
  std::vector<ContactPoint> flipped_;
  std::vector<PendingEnd> pending_;
  size_t pendingHead_ = 0;
};

}  // namespace romp
