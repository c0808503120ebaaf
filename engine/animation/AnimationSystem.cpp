#include "engine/animation/AnimationSystem.h"

#include <algorithm>

#include "engine/animation/AnimationBehaviour.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

namespace romp {

void AnimationSystem::AfterUpdate() {
  const float scaled = Time::DeltaTime();
  const float unscaled = Time::UnscaledDeltaTime();
  const SceneManager* manager = SceneManager::Current();
  stepping_ = true;
  // Indexing: an event may add members (appended) or remove them (nulled until the pass ends).
  for (size_t i = 0; i < members_.size(); ++i) {
    AnimationBehaviour* m = members_[i];
    // A paused game holds its animations too, also those on unscaled time; a pause menu's run on.
    if (m && m->IsAlive() && m->IsActiveAndEnabled() && (!manager || manager->Runs(*m))) {
      m->Advance(m->useUnscaledTime ? unscaled : scaled);
    }
  }
  stepping_ = false;
  members_.erase(std::remove(members_.begin(), members_.end(), nullptr), members_.end());
}

void AnimationSystem::Add(AnimationBehaviour& member) {
  if (std::find(members_.begin(), members_.end(), &member) == members_.end()) members_.push_back(&member);
}

void AnimationSystem::Remove(AnimationBehaviour& member) {
  auto it = std::find(members_.begin(), members_.end(), &member);
  if (it == members_.end()) return;
  if (stepping_) {
    *it = nullptr;
  } else {
    members_.erase(it);
  }
}

size_t AnimationSystem::Count() const {
  return static_cast<size_t>(
      std::count_if(members_.begin(), members_.end(), [](auto* m) { return m != nullptr; }));
}

}  // namespace romp
