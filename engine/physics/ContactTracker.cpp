#include "engine/physics/ContactTracker.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ObjectTags.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerDispatcher.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"

namespace romp {
namespace {

int gScopeDepth = 0;

std::vector<ContactTracker*>& Trackers() {
  static std::vector<ContactTracker*> trackers;
  return trackers;
}

}  // namespace

SceneObject& Collision::Object() const {
  return collider->Owner();
}

ContactTracker::Scope::Scope() {
  ++gScopeDepth;
}

ContactTracker::Scope::~Scope() {
  if (--gScopeDepth == 0) FlushAll();
}

ContactTracker::ContactTracker() {
  Trackers().push_back(this);
}

ContactTracker::~ContactTracker() {
  auto& t = Trackers();
  t.erase(std::remove(t.begin(), t.end(), this), t.end());
}

void ContactTracker::FlushAll() {
  // By index: a report may create a world (and with it a tracker).
  for (size_t i = 0; i < Trackers().size(); ++i) Trackers()[i]->Flush();
}

void ContactTracker::Flush() {
  // Shared cursor: a report that ends more pairs flushes them (and the rest) itself.
  while (pendingHead_ < pending_.size()) {
    const PendingEnd end = pending_[pendingHead_++];
    Deliver(*end.self, *end.other, Event::End, end.trigger, nullptr, 0, false, nullptr);
  }
  pending_.clear();
  pendingHead_ = 0;
}

int ContactTracker::TouchingPairCount() const {
  int n = 0;
  for (const Pair& p : tracked_) n += (p.flags & kDead) ? 0 : 1;
  return n;
}

int ContactTracker::TriggerPairCount() const {
  int n = 0;
  for (const Pair& p : tracked_) n += (p.flags & (kDead | kTrigger)) == kTrigger ? 1 : 0;
  return n;
}

void ContactTracker::Clear() {
  tracked_.clear();
  pending_.clear();
  pendingHead_ = 0;
}

Collider* ContactTracker::Resolve(const btCollisionObject* object, int childIndex) {
  switch (object->getUserIndex()) {
    case tags::kBody:
      return static_cast<const Rigidbody*>(object->getUserPointer())->SolidAt(childIndex);
    case tags::kCollider:
      return static_cast<Collider*>(object->getUserPointer());
    default:
      return nullptr;
  }
}

void ContactTracker::ColliderLeft(Collider& collider, bool notifySelf) {
  for (Pair& p : tracked_) {
    if ((p.flags & kDead) || (p.a != &collider && p.b != &collider)) continue;
    p.flags |= kDead;
    const bool trigger = (p.flags & kTrigger) != 0;
    if ((p.flags & kDeliveredA) && (p.a != &collider || notifySelf)) pending_.push_back({p.a, p.b, trigger});
    if ((p.flags & kDeliveredB) && (p.b != &collider || notifySelf)) pending_.push_back({p.b, p.a, trigger});
  }
  if (gScopeDepth == 0) Flush();
}

void ContactTracker::Process(TriggerDispatcher& dispatcher) {
  fresh_.clear();
  freshPoints_.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int n = m->getNumContacts();
    if (n == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    const bool trigger = ((o0->getUserIndex2() | o1->getUserIndex2()) & tags::kTrigger) != 0;
    // Bullet keeps a point with the normal it was found with; inside a volume that normal goes stale and the
    // point would hold the overlap long after the bodies part. A trigger needs only this step's points, so
    // its manifold starts empty each step, unless both sides sleep and the next step will not refill it.
    struct ClearAfter {
      btPersistentManifold* m;
      bool clear;
      ~ClearAfter() {
        if (clear) m->clearManifold();
      }
    } clearAfter{m, trigger && (o0->isActive() || o1->isActive())};
    // Triggers need a real overlap; solid contacts hover around zero under the solver.
    const float threshold = trigger ? 0.0f : kContactSlop;
    int first = -1;
    for (int k = 0; k < n; ++k) {
      if (m->getContactPoint(k).getDistance() <= threshold) {
        first = k;
        break;
      }
    }
    if (first < 0) continue;
    const btManifoldPoint& p0 = m->getContactPoint(first);
    Collider* c0 = Resolve(o0, p0.m_index0);
    Collider* c1 = Resolve(o1, p0.m_index1);
    if (!c0 || !c1 || c0 == c1) continue;
    const bool swap = c0->Id() > c1->Id();
    Collider* a = swap ? c1 : c0;
    Collider* b = swap ? c0 : c1;
    // Bullet's normal points from body 1 towards body 0; store it pointing towards a.
    const float sign = swap ? -1.0f : 1.0f;
    const uint32_t start = static_cast<uint32_t>(freshPoints_.size());
    for (int k = first; k < n; ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      if (pt.getDistance() > threshold) continue;
      freshPoints_.push_back({bt::ToVec3((pt.m_positionWorldOnA + pt.m_positionWorldOnB) * 0.5f),
                              bt::ToVec3(pt.m_normalWorldOnB) * sign, pt.getDistance()});
    }
    const uint64_t key = (static_cast<uint64_t>(a->Id()) << 32) | b->Id();
    fresh_.push_back({key, a, b, start, static_cast<uint32_t>(freshPoints_.size()) - start,
                      static_cast<uint8_t>(trigger ? kTrigger : 0)});
  }
  // Trigger pairs, from their overlap tests: no points.
  const uint32_t end = static_cast<uint32_t>(freshPoints_.size());
  for (const TriggerDispatcher::OverlapTest* test : dispatcher.Tests()) {
    if (test->parts.empty()) continue;
    Collider* trigger = Resolve(test->trigger, -1);
    if (!trigger) continue;
    for (int part : test->parts) {
      Collider* other = Resolve(test->other, part);
      if (!other || other == trigger) continue;
      const bool swap = trigger->Id() > other->Id();
      Collider* a = swap ? other : trigger;
      Collider* b = swap ? trigger : other;
      fresh_.push_back({(static_cast<uint64_t>(a->Id()) << 32) | b->Id(), a, b, end, 0, kTrigger});
    }
  }
  // Ties (one pair through two manifolds) keep manifold order, so the kept one is always the same.
  std::sort(fresh_.begin(), fresh_.end(), [](const Pair& x, const Pair& y) {
    return x.key != y.key ? x.key < y.key : x.firstPoint < y.firstPoint;
  });

  // Merge with the previous step's pairs (both sorted) into begin / stay / end.
  reports_.clear();
  ended_.clear();
  size_t i = 0, j = 0;
  while (i < tracked_.size() || j < fresh_.size()) {
    if (i < tracked_.size() && (tracked_[i].flags & kDead)) {
      ++i;
      continue;
    }
    if (j < fresh_.size() && j + 1 < fresh_.size() && fresh_[j + 1].key == fresh_[j].key) {
      // The same two colliders through two manifolds (rare): keep the first.
      fresh_[j + 1].flags |= kDead;
    }
    if (j < fresh_.size() && (fresh_[j].flags & kDead)) {
      ++j;
      continue;
    }
    const bool haveOld = i < tracked_.size();
    const bool haveNew = j < fresh_.size();
    if (haveOld && (!haveNew || tracked_[i].key < fresh_[j].key)) {
      reports_.push_back({Event::End, static_cast<uint32_t>(ended_.size())});
      ended_.push_back(tracked_[i++]);
    } else if (haveNew && (!haveOld || fresh_[j].key < tracked_[i].key)) {
      reports_.push_back({Event::Begin, static_cast<uint32_t>(j++)});
    } else {
      fresh_[j].flags |= tracked_[i].flags & (kDeliveredA | kDeliveredB);
      reports_.push_back({Event::Stay, static_cast<uint32_t>(j++)});
      ++i;
    }
  }
  tracked_.swap(fresh_);
  points_.swap(freshPoints_);

  // Reports, in key order. A behaviour may switch colliders off meanwhile: their pairs turn dead and
  // their ends go out through ColliderLeft.
  for (const Report& r : reports_) {
    if (r.event == Event::End) {
      const Pair& p = ended_[r.index];
      const bool trigger = (p.flags & kTrigger) != 0;
      if (p.flags & kDeliveredA) Deliver(*p.a, *p.b, Event::End, trigger, nullptr, 0, false, nullptr);
      if (p.flags & kDeliveredB) Deliver(*p.b, *p.a, Event::End, trigger, nullptr, 0, false, nullptr);
      continue;
    }
    Pair& p = tracked_[r.index];
    const bool trigger = (p.flags & kTrigger) != 0;
    // Trigger pairs report only their enter and exit.
    if (trigger && r.event == Event::Stay) continue;
    const ContactPoint* pts = points_.data() + p.firstPoint;
    for (int side = 0; side < 2; ++side) {
      if (p.flags & kDead) break;
      Collider& self = side == 0 ? *p.a : *p.b;
      Collider& other = side == 0 ? *p.b : *p.a;
      if (r.event == Event::Begin) p.flags |= side == 0 ? kDeliveredA : kDeliveredB;
      Deliver(self, other, r.event, trigger, pts, p.pointCount, side == 1, &p.flags);
    }
  }
}

void ContactTracker::Deliver(Collider& self, Collider& other, Event event, bool trigger,
                             const ContactPoint* points, uint32_t count, bool flip, const uint8_t* flags) {
  SceneObject& object = self.Owner();
  // Most reports go to floors and walls without behaviours: told apart before anything else is read.
  if (!object.HasBehaviour() || !self.IsAlive() || !other.IsAlive() || !object.ActiveInHierarchy()) return;
  const uint8_t hook =
      trigger ? (event == Event::Begin ? Behaviour::kSkipsTriggerEnter : Behaviour::kSkipsTriggerExit)
      : event == Event::Begin ? Behaviour::kSkipsContactBegin
      : event == Event::Stay  ? Behaviour::kSkipsContactStay
                              : Behaviour::kSkipsContactEnd;
  if (object.reportSkips_ & hook) return;
  Collision collision;
  bool built = false;
  const auto& components = object.Components();
  const size_t componentCount = components.size();
  uint8_t skipped = 0xFF;  // what every behaviour here leaves empty
  // By index: a report may add components to the object.
  for (size_t k = 0; k < components.size(); ++k) {
    Behaviour* b = components[k]->AsBehaviour();
    if (!b || (b->skips_ & hook)) continue;  // the class's hook is the empty one
    if (!b->IsAlive() || !b->IsCreated() || !b->Enabled()) {
      skipped = 0;  // not asked: nothing known of it
      continue;
    }
    if (trigger) {
      if (event == Event::Begin) {
        b->OnTriggerEnter(other);
      } else {
        b->OnTriggerExit(other);
      }
    } else {
      if (!built) {
        built = true;
        collision.collider = &other;
        collision.thisCollider = &self;
        collision.rigidbody = other.AttachedRigidbody();
        if (flip && count > 0) {
          flipped_.assign(points, points + count);
          for (ContactPoint& cp : flipped_) cp.normal = -cp.normal;
          collision.contacts = std::span<const ContactPoint>(flipped_.data(), count);
        } else {
          collision.contacts = std::span<const ContactPoint>(points, count);
        }
      }
      switch (event) {
        case Event::Begin:
          b->OnContactBegin(collision);
          break;
        case Event::Stay:
          b->OnContactStay(collision);
          break;
        case Event::End:
          b->OnContactEnd(collision);
          break;
      }
    }
    skipped &= b->skips_;
    if (flags && (*flags & kDead)) return;
    if (!object.ActiveInHierarchy()) return;
  }
  // Every behaviour was asked and none had anything to hear: the next such report passes by, until the
  // object's components change.
  if (components.size() == componentCount) object.reportSkips_ |= skipped & hook;
}

}  // namespace romp
