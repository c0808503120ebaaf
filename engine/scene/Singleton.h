#pragma once
// The one-line singleton of behaviours that live for the whole run:
//
//   void OnCreate() override { if (!ClaimSingleton(*this, Instance)) return; ... }
//
// The first copy sets Instance and survives scene loads; a later copy (the first scene loaded again)
// destroys its own object and returns false, so the first copy and its state stay in use.
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"

namespace romp {

template <class T>
bool ClaimSingleton(T& self, Ref<T>& instance) {
  if (instance && instance.Get() != &self) {
    Destroy(&self.Owner());
    return false;
  }
  instance = &self;
  DontDestroyOnLoad(self.Owner());
  return true;
}

}  // namespace romp
