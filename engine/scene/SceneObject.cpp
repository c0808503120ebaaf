/*
 * Keeps a scene node's layer, active state, component list and place among the scene roots
 * consistent. Whether a node is active depends on its own flag and those of its ancestors, and the
 * answer is cached against one global revision counter that switching, reparenting and component
 * changes advance. When the effective state flips, the change runs down the subtree, enabling,
 * disabling or queueing behaviours on the way. Transform calls the reparent hooks here around its
 * own relinking.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace romp {

Scene& Component::GetScene() const {
  return owner_->GetScene();
}

SceneObject::SceneObject(Scene& scene, std::string n)
    : name(std::move(n)), scene_(&scene), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) {
  // Clamped before the comparison, so asking for 40 on an object already at 31 notifies nobody.
  layer = std::clamp(layer, 0, 31);
  if (layer == layer_) return;
  layer_ = layer;
  for (auto& c : components_) c->OnLayerChanged();
}

void SceneObject::SetLayerRecursively(int layer) {
  SetLayer(layer);
  for (Transform* c : transform_.Children()) c->Owner().SetLayerRecursively(layer);
}

bool SceneObject::RunsWhilePaused() const {
  for (const Transform* t = &transform_; t; t = t->Parent()) {
    if (t->Owner().runsWhilePaused_) return true;
  }
  return false;
}

namespace {
uint64_t gHierarchyRevision = 0;
}

bool SceneObject::ActiveInHierarchy() const {
  // Asked by every hook pass, report and renderer for every object: kept until the hierarchy changes.
  if (activeRevision_ == gHierarchyRevision) return activeInHierarchy_;
  bool active = true;
  for (const Transform* t = &transform_; t; t = t->Parent()) {
    if (!t->Owner().activeSelf_) {
      active = false;
      break;
    }
  }
  activeInHierarchy_ = active;
  activeRevision_ = gHierarchyRevision;
  return active;
}

uint64_t SceneObject::HierarchyRevision() {
  return gHierarchyRevision;
}

void SceneObject::BumpHierarchyRevision() {
  ++gHierarchyRevision;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // This first bump makes the next line work out the old state afresh; the one after the
  // assignment keeps that answer from being reused for the new state.
  BumpHierarchyRevision();
  const bool was = ActiveInHierarchy();
  activeSelf_ = active;
  BumpHierarchyRevision();
  HierarchyActiveMaybeChanged(was);
}

void SceneObject::HierarchyActiveMaybeChanged(bool wasActive) {
  const bool now = ActiveInHierarchy();
  // Switching an object under an inactive ancestor leaves its effective state as it was, so no
  // hooks run.
  if (now != wasActive) PropagateActive(now);
}

void SceneObject::PropagateActive(bool active) {
  SceneManager& m = scene_->Manager();
  // Copy: a hook may add components.
  std::vector<Component*> comps;
  comps.reserve(components_.size());
  for (auto& c : components_) comps.push_back(c.get());
  for (Component* c : comps) {
    if (Behaviour* b = c->AsBehaviour()) {
      if (active) {
        if (!b->created_) {
          m.QueueCreate(*b);
        } else if (b->enabled_ && !b->live_) {
          // Set before the hook, so code that the hook calls already sees the behaviour as live.
          b->live_ = true;
          b->OnEnable();
        }
      } else {
        if (b->live_) {
          b->live_ = false;
          b->OnDisable();
        }
        // Routines stop even for a behaviour that was not live.
        m.Routines().StopOwner(b);
      }
    }
    c->OnActiveChanged(active);
  }
  for (Transform* child : std::vector<Transform*>(transform_.Children())) {
    // A child switched off itself was inactive before and stays so, hence its whole branch is
    // skipped.
    if (child->Owner().activeSelf_) child->Owner().PropagateActive(active);
  }
}

void SceneObject::ComponentsChanged() {
  lookups_.clear();
  reportSkips_ = 0;
  hasBehaviour_ = std::any_of(components_.begin(), components_.end(),
                              [](const auto& c) { return c->AsBehaviour() != nullptr; });
  BumpHierarchyRevision();
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  // The owner comes first because the component reaches its scene through it; the lookups are
  // reset before OnAttach so that the hook can find the new component.
  c->owner_ = this;
  components_.push_back(std::move(component));
  ComponentsChanged();
  c->OnAttach();
  if (Behaviour* b = c->AsBehaviour()) {
    SceneManager& m = scene_->Manager();
    m.RegisterBehaviour(*b);
    if (ActiveInHierarchy()) m.QueueCreate(*b);
  }
}

int SceneObject::RootIndex() const {
  const auto& r = scene_->roots_;
  // Gives the number of roots when this object is not among them.
  return static_cast<int>(std::find(r.begin(), r.end(), this) - r.begin());
}

void SceneObject::SetRootIndex(int index) {
  auto& r = scene_->roots_;
  r.erase(std::find(r.begin(), r.end(), this));
  index = std::clamp(index, 0, static_cast<int>(r.size()));
  r.insert(r.begin() + index, this);
}

void SceneObject::BeforeReparent(Transform* newParent) {
  // Runs while the old parent link still stands, since that link tells whether the object is
  // listed as a root.
  if (!transform_.Parent()) scene_->RemoveRoot(this);
  // The whole subtree follows its new parent into the other scene.
  if (newParent && &newParent->Owner().GetScene() != scene_)
    scene_->MoveSubtreeTo(*this, newParent->Owner().GetScene());
}

void SceneObject::AfterReparent() {
  if (!transform_.Parent()) scene_->AddRoot(this);
}

SceneObject* SceneObject::Find(std::string_view path) const {
  Transform* t = transform_.Find(path);
  return t ? &t->Owner() : nullptr;
}

}  // namespace romp
