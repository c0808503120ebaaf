#pragma once
// Shared pieces of the physics tests: a behaviour that records every report it hears, and small scene
// building blocks.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "support/TestWorld.h"

namespace romp::test {

inline constexpr float kContactSlop = 0.01f;  // metres; points this far apart still touch

struct HeardReport {
  std::string kind;   // begin, stay, end, enter, exit
  std::string other;  // the other collider's object
  int64_t step;       // physics steps taken by the world when heard
  std::vector<ContactPoint> points;
};

// What every recorder of a test heard, by the name of the object that heard it; outlives the objects.
struct ReportLog {
  std::vector<std::pair<std::string, HeardReport>> entries;

  std::vector<HeardReport> Of(const std::string& listener) const {
    std::vector<HeardReport> out;
    for (const auto& [who, r] : entries) {
      if (who == listener) out.push_back(r);
    }
    return out;
  }
  // Folds runs of "stay" into "stay*", so expectations read like "begin stay* end".
  std::string Sequence(const std::string& listener) const {
    std::string out;
    std::string last;
    for (const HeardReport& r : Of(listener)) {
      if (r.kind == "stay" && last == "stay") continue;
      if (!out.empty()) out += ' ';
      out += r.kind == "stay" ? "stay*" : r.kind;
      last = r.kind;
    }
    return out;
  }
  int Count(const std::string& listener, const std::string& kind) const {
    int n = 0;
    for (const HeardReport& r : Of(listener)) n += r.kind == kind ? 1 : 0;
    return n;
  }
};

// Writes every report its object hears into a log.
class ReportRecorder : public Behaviour {
 public:
  explicit ReportRecorder(ReportLog& log) : log_(log) {}

  void OnContactBegin(const Collision& c) override { Add("begin", c); }
  void OnContactStay(const Collision& c) override { Add("stay", c); }
  void OnContactEnd(const Collision& c) override { Add("end", c); }
  void OnTriggerEnter(Collider& other) override { Put({"enter", other.Owner().name, Steps(), {}}); }
  void OnTriggerExit(Collider& other) override { Put({"exit", other.Owner().name, Steps(), {}}); }

 private:
  void Add(const char* kind, const Collision& c) {
    Put({kind, c.collider->Owner().name, Steps(),
         std::vector<ContactPoint>(c.contacts.begin(), c.contacts.end())});
  }
  void Put(HeardReport r) { log_.entries.emplace_back(Owner().name, std::move(r)); }
  int64_t Steps() const { return GetScene().System<PhysicsWorld>().StepCount(); }

  ReportLog& log_;
};

// A static floor box 20 x 1 x 20 m whose top is at y = 0.
inline SceneObject& MakeFloor(Scene& s, const std::string& name = "floor") {
  SceneObject& o = s.CreateObject(name);
  o.GetTransform().localPosition = Vec3(0, -0.5f, 0);
  o.AddComponent<BoxCollider>(Vec3(20, 1, 20));
  return o;
}

// A dynamic sphere of radius 0.5 m at the given position.
inline SceneObject& MakeBall(Scene& s, const std::string& name, const Vec3& position) {
  SceneObject& o = s.CreateObject(name);
  o.GetTransform().localPosition = position;
  o.AddComponent<Rigidbody>();
  o.AddComponent<SphereCollider>(0.5f);
  return o;
}

}  // namespace romp::test
