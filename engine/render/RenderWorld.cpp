/*
 * Keeps a scene's drawable components in lists of plain pointers that it does not own, and runs
 * their work around drawing. Mesh renderers are split into an active front part and an inactive
 * rest; each stores its own index, so joining, leaving and switching take a few swaps instead of a
 * search. Drawing scales go on after the emitters have stepped and come off after drawing.
 */
#include "engine/render/RenderWorld.h"

#include <utility>

#include "engine/render/DirectionalLight.h"
#include "engine/render/DrawScale.h"
#include "engine/render/Environment.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/time/Time.h"

namespace romp {

void RenderWorld::AfterLateUpdate() {
  const float dt = Time::DeltaTime();
  // An emitter that finishes may destroy its object; that happens at the end of the frame, so the
  // list stays valid while we walk it.
  for (ParticleEmitter* e : std::vector<ParticleEmitter*>(emitters_)) {
    if (e->IsActive()) e->Step(dt);
  }
  for (DrawScale* d : drawScales_) d->Apply();
}

void RenderWorld::AfterDraw() {
  for (DrawScale* d : drawScales_) d->Restore();
}

DirectionalLight* RenderWorld::ActiveLight() const {
  // Registration order decides between several active lights.
  for (DirectionalLight* l : lights_) {
    if (l->IsActive()) return l;
  }
  return nullptr;
}

Environment* RenderWorld::ActiveEnvironment() const {
  for (Environment* e : environments_) {
    if (e->IsActive()) return e;
  }
  return nullptr;
}

// Keeps each stored index in line with its slot; the caller adjusts activeMeshRenderers_ and
// listedActive_.
void RenderWorld::SwapMeshRenderers(int i, int j) {
  std::swap(meshRenderers_[static_cast<size_t>(i)], meshRenderers_[static_cast<size_t>(j)]);
  meshRenderers_[static_cast<size_t>(i)]->worldIndex_ = i;
  meshRenderers_[static_cast<size_t>(j)]->worldIndex_ = j;
}

void RenderWorld::Add(MeshRenderer* c) {
  c->worldIndex_ = static_cast<int>(meshRenderers_.size());
  // The end of the list belongs to the inactive part, so it joins as inactive and ActiveChanged
  // moves it forward if needed.
  c->listedActive_ = false;
  meshRenderers_.push_back(c);
  ActiveChanged(c);
}

void RenderWorld::Remove(MeshRenderer* c) {
  const int i = c->worldIndex_;
  if (i < 0 || i >= static_cast<int>(meshRenderers_.size()) || meshRenderers_[static_cast<size_t>(i)] != c) {
    return;
  }
  // Leaves the active part first, so that no inactive one lands there. Removing A from [A B C | D
  // E] gives [C B | A D E], then [C B | E D] once A is swapped to the end and popped.
  if (c->listedActive_) {
    SwapMeshRenderers(i, --activeMeshRenderers_);
    c->listedActive_ = false;
  }
  // The index is read again because the swap above may have moved c.
  SwapMeshRenderers(c->worldIndex_, static_cast<int>(meshRenderers_.size()) - 1);
  meshRenderers_.pop_back();
  c->worldIndex_ = -1;
}

void RenderWorld::ActiveChanged(MeshRenderer* c) {
  const int i = c->worldIndex_;
  if (i < 0 || i >= static_cast<int>(meshRenderers_.size()) || meshRenderers_[static_cast<size_t>(i)] != c) {
    return;
  }
  // A repeated notice changes nothing, which keeps the active count right.
  if (c->active_ == c->listedActive_) return;
  if (c->active_) {
    // Trades places with the first inactive one; the other branch trades with the last active one.
    SwapMeshRenderers(i, activeMeshRenderers_++);
  } else {
    SwapMeshRenderers(i, --activeMeshRenderers_);
  }
  c->listedActive_ = c->active_;
}

}  // namespace romp
