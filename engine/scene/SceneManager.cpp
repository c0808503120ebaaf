/*
 * Takes a persistent scene and one replaceable active scene through the frame, and decides when
 * their behaviours are created, started, run and destroyed. A registered behaviour waits in added_
 * until MergeAdded sorts it into the hook lists; StartPending then starts it, and ForEachLive runs
 * its hooks. Destroy only queues, and FlushDestroyed frees what was queued. Pause requests and
 * asynchronous loads are recorded in the same way, and taken up by BeginFrame and
 * ProcessPendingLoad.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/time/Time.h"

namespace romp {
namespace {
SceneManager* gCurrent = nullptr;
}

SceneManager::SceneManager()
    : persistent_(std::make_unique<Scene>(*this, "DontDestroyOnLoad")), previous_(gCurrent) {
  gCurrent = this;
}

SceneManager::~SceneManager() {
  // The scenes are reset by hand because routines_ is declared after them and would otherwise be
  // destroyed first, while tearing down a behaviour still calls StopOwner on it.
  routines_.Clear();
  active_.reset();
  persistent_.reset();
  routines_.Clear();
  if (gCurrent == this) gCurrent = previous_;
}

SceneManager* SceneManager::Current() {
  return gCurrent;
}

void SceneManager::Register(const std::string& name, SceneBuilder builder) {
  if (!builders_.contains(name)) order_.push_back(name);
  builders_[name] = std::move(builder);
}

const std::string& SceneManager::FirstScene() const {
  // Gives the returned reference something lasting to point at when no scene is registered.
  static const std::string kNone;
  return order_.empty() ? kNone : order_.front();
}

bool SceneManager::HasScene(const std::string& name) const {
  return builders_.count(name) != 0;
}

std::vector<std::string> SceneManager::SceneNames() const {
  return order_;
}

std::vector<Scene*> SceneManager::LiveScenes() const {
  std::vector<Scene*> out{persistent_.get()};
  if (active_) out.push_back(active_.get());
  return out;
}

Scene& SceneManager::Replace(const std::string& requested) {
  std::string name = requested;
  auto it = builders_.find(name);
  if (it == builders_.end()) {
    // A bad name (a level list out of step with the game, a typo) must not end the run.
    if (order_.empty()) {
      Log::Error("no scene named \"" + name + "\" and none to fall back to; it opens empty");
    } else {
      Log::Error("no scene named \"" + name + "\"; loading \"" + order_.front() + "\" instead");
      name = order_.front();
      it = builders_.find(name);
    }
  }
  // A new scene never starts paused, whatever the last one was doing.
  pauseRequested_ = false;
  // Takes up the cleared pause now. Otherwise paused_ and the held routines would stay as they
  // were until the next BeginFrame, and the new scene would be built under the old pause.
  BeginFrame();
  // The old scene ends completely before the new one is built.
  if (active_) {
    active_.reset();
    MergeAdded();
  }
  // Set before the builder runs, so ActiveScene() already gives the new scene to the hooks called
  // when the build closes.
  active_ = std::make_unique<Scene>(*this, name);
  Scene& scene = *active_;
  if (it != builders_.end()) Build([&] { it->second(scene); });
  return scene;
}

Scene& SceneManager::LoadScene(const std::string& name) {
  if (inFrame_) Log::Warning("LoadScene inside a frame; the load happens now and may surprise running hooks");
  return Replace(name);
}

std::shared_ptr<AsyncSceneLoad> SceneManager::LoadSceneAsync(const std::string& name) {
  // Only the latest request is loaded. Earlier handles are kept so that they too read as done once
  // it finishes, and nobody polling one waits forever.
  if (pending_) superseded_.push_back(pending_);
  pending_ = std::make_shared<AsyncSceneLoad>(name);
  return pending_;
}

void SceneManager::ProcessPendingLoad() {
  if (!pending_) return;
  // Taken out before the load, so that a hook asking for another scene during the build sets a
  // fresh pending_ for the next call to handle.
  auto load = std::move(pending_);
  pending_.reset();
  Replace(load->SceneName());
  load->done_ = true;
  for (auto& s : superseded_) s->done_ = true;
  superseded_.clear();
}

void SceneManager::DontDestroyOnLoad(SceneObject& object) {
  SceneObject& root = object.GetTransform().Root().Owner();
  Scene& from = root.GetScene();
  if (&from == persistent_.get()) return;
  from.MoveSubtreeTo(root, *persistent_);
  persistent_->AddRoot(&root);
}

void SceneManager::Destroy(SceneObject* object, float delaySeconds) {
  if (object == nullptr || !object->IsAlive()) return;
  // One object may have several delays: the earliest destroys it, and the others are dropped once
  // their Ref reads empty. A delay of zero or less goes straight to the queue for the end of the
  // frame.
  if (delaySeconds > 0.0f) {
    delayed_.push_back({Ref<SceneObject>(object), Time::GameTime() + delaySeconds});
    return;
  }
  if (object->destroyQueued_) return;
  // Keeps the object from being queued twice, and silences it from here on: the start and
  // per-frame passes skip behaviours whose owner has this flag.
  object->destroyQueued_ = true;
  destroyQueue_.emplace_back(object);
}

void SceneManager::Destroy(Component* component) {
  if (component != nullptr && component->IsAlive()) componentDestroyQueue_.emplace_back(component);
}

void SceneManager::BeginBuild() {
  ++buildDepth_;
}

void SceneManager::EndBuild() {
  // An inner build only counts down; its behaviours wait for the outermost one to close.
  if (--buildDepth_ > 0) return;
  // Every object of the build exists before any of them is created, in execution order.
  while (!createQueue_.empty()) {
    std::vector<Behaviour*> batch;
    batch.swap(createQueue_);
    std::stable_sort(batch.begin(), batch.end(), [](const Behaviour* a, const Behaviour* b) {
      return a->order_ != b->order_ ? a->order_ < b->order_ : a->sequence_ < b->sequence_;
    });
    for (Behaviour* b : batch) {
      if (b->IsAlive() && !b->created_ && b->Owner().ActiveInHierarchy()) CreateBehaviour(*b);
    }
  }
}

void SceneManager::QueueCreate(Behaviour& b) {
  // Outside a build, OnCreate has run by the time this returns.
  if (b.created_) return;
  if (buildDepth_ > 0) {
    if (std::find(createQueue_.begin(), createQueue_.end(), &b) == createQueue_.end())
      createQueue_.push_back(&b);
    return;
  }
  CreateBehaviour(b);
}

void SceneManager::CreateBehaviour(Behaviour& b) {
  // Set before the hook, so a request made inside OnCreate cannot create it again. If OnCreate
  // disables and re-enables the behaviour, SetEnabled has already called OnEnable, and the live_
  // test below prevents a second call.
  b.created_ = true;
  b.OnCreate();
  // OnCreate may have switched the object off or destroyed it.
  if (b.IsAlive() && b.enabled_ && !b.live_ && b.Owner().ActiveInHierarchy() && !b.Owner().destroyQueued_) {
    b.live_ = true;
    b.OnEnable();
  }
}

void SceneManager::RegisterBehaviour(Behaviour& b) {
  b.sequence_ = nextSequence_++;
  // Read once and kept: a later change in what ExecutionOrder returns does not move the behaviour.
  b.order_ = b.ExecutionOrder();
  b.registered_ = true;
  ++registered_;
  added_.push_back(&b);
}

void SceneManager::UnregisterBehaviour(Behaviour& b) {
  if (!b.registered_) return;
  b.registered_ = false;
  --registered_;
  auto drop = [&](std::vector<Behaviour*>& v) { v.erase(std::remove(v.begin(), v.end(), &b), v.end()); };
  // From every list, whatever its flags: a hook pass drops the ones it finished only after the pass.
  drop(unstarted_);
  drop(fixed_);
  drop(update_);
  drop(late_);
  drop(added_);
  drop(createQueue_);
}

void SceneManager::MergeAdded() {
  if (added_.empty()) return;
  auto less = [](const Behaviour* a, const Behaviour* b) {
    return a->order_ != b->order_ ? a->order_ < b->order_ : a->sequence_ < b->sequence_;
  };
  std::stable_sort(added_.begin(), added_.end(), less);
  std::vector<Behaviour*> added;
  added.swap(added_);
  unstartedGrew_ = true;
  // A newcomer joins all four lists, since which hooks its class has is not known yet. With orders
  // 0 and 5 listed and 0 and 3 joining, the result is 0, 0, 3, 5, the older 0 first.
  for (std::vector<Behaviour*>* list : {&unstarted_, &fixed_, &update_, &late_}) {
    const size_t mid = list->size();
    list->insert(list->end(), added.begin(), added.end());
    std::inplace_merge(list->begin(), list->begin() + static_cast<std::ptrdiff_t>(mid), list->end(), less);
  }
}

// A behaviour added during a pass gets no per-frame hook until StartPending has started it. An
// override must not call the base version of its hook: that would set the skip bit, and the
// behaviour would be dropped from the list.
template <class F>
void SceneManager::ForEachLive(std::vector<Behaviour*>& list, uint8_t skips, F&& hook) {
  MergeAdded();
  // Indexing, not iterators: hooks only append to added_, never to the lists.
  bool dropped = false;
  for (size_t i = 0; i < list.size(); ++i) {
    Behaviour* b = list[i];
    // An object destroyed this frame gets no further hooks.
    if (b->started_ && b->enabled_ && !b->Owner().destroyQueued_ && b->Owner().ActiveInHierarchy() &&
        Runs(*b)) {
      hook(*b);
      dropped = dropped || (b->skips_ & skips);
    }
  }
  // Dropped only once it ran the empty hook: the class may still have its own until it has run it.
  if (dropped) std::erase_if(list, [skips](const Behaviour* b) { return (b->skips_ & skips) != 0; });
}

void SceneManager::StartPending() {
  // Set ahead of the early return, so LoadScene can warn even in frames where nothing starts.
  // FlushDestroyed clears it.
  inFrame_ = true;
  MergeAdded();
  // What keeps a behaviour from starting (not created, disabled, switched off) changes only with the
  // hierarchy revision, so while it stands and none joined, none can start (unless paused: an object may
  // come to run while paused without a change of revision).
  const uint64_t revision = SceneObject::HierarchyRevision();
  if (!unstartedGrew_ && !paused_ && revision == startsTried_) return;
  unstartedGrew_ = false;
  bool started = false;
  for (size_t i = 0; i < unstarted_.size(); ++i) {
    Behaviour* b = unstarted_[i];
    if (!b->started_ && b->created_ && b->enabled_ && !b->Owner().destroyQueued_ &&
        b->Owner().ActiveInHierarchy() && Runs(*b)) {
      b->started_ = true;
      started = true;
      b->OnStart();
    }
  }
  if (started) std::erase_if(unstarted_, [](const Behaviour* b) { return b->started_; });
  // A start that switched something or added a behaviour leaves the pass to be tried again next frame.
  startsTried_ = SceneObject::HierarchyRevision() == revision && !unstartedGrew_ ? revision : ~uint64_t(0);
}

void SceneManager::BeginFrame() {
  if (paused_ == pauseRequested_) return;
  paused_ = pauseRequested_;
  if (paused_) {
    // Routines without an owner are not held and go on through a pause.
    routines_.SetHeld([](const Behaviour* owner) { return owner && !owner->Owner().RunsWhilePaused(); });
  } else {
    routines_.SetHeld(nullptr);
  }
}

bool SceneManager::Runs(const Behaviour& b) const {
  return !paused_ || b.Owner().RunsWhilePaused();
}

void SceneManager::FixedUpdate() {
  ForEachLive(fixed_, Behaviour::kSkipsFixedUpdate, [](Behaviour& b) { b.OnFixedUpdate(); });
}

// Pause is not looked at here, since Runs filters behaviours and not systems; the caller must
// leave out the step when physics should stand still.
void SceneManager::SystemsFixedStep(float dt) {
  ForEachLiveScene([dt](Scene& s) {
    for (auto& sys : s.Systems()) sys->FixedStep(dt);
  });
}

void SceneManager::Update() {
  ForEachLive(update_, Behaviour::kSkipsUpdate, [](Behaviour& b) { b.OnUpdate(); });
}

void SceneManager::SystemsAfterUpdate() {
  ForEachLiveScene([](Scene& s) {
    for (auto& sys : s.Systems()) sys->AfterUpdate();
  });
}

void SceneManager::LateUpdate() {
  ForEachLive(late_, Behaviour::kSkipsLateUpdate, [](Behaviour& b) { b.OnLateUpdate(); });
}

void SceneManager::SystemsAfterLateUpdate() {
  ForEachLiveScene([](Scene& s) {
    for (auto& sys : s.Systems()) sys->AfterLateUpdate();
  });
}

void SceneManager::SystemsAfterDraw() {
  ForEachLiveScene([](Scene& s) {
    for (auto& sys : s.Systems()) sys->AfterDraw();
  });
}

void SceneManager::DestroyComponentNow(Component& c) {
  SceneObject::BumpHierarchyRevision();
  if (Behaviour* b = c.AsBehaviour()) {
    if (b->live_) {
      b->live_ = false;
      b->OnDisable();
    }
    if (b->created_) b->OnDestroy();
    // After OnDestroy, so that a routine started by that hook is stopped as well. The component is
    // marked dead last, which keeps Refs to it readable during its own hooks.
    routines_.StopOwner(b);
    UnregisterBehaviour(*b);
  }
  c.OnRemove();
  c.MarkDead();
}

void SceneManager::DestroyNow(SceneObject& root) {
  std::vector<SceneObject*> subtree;
  std::vector<SceneObject*> stack{&root};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    subtree.push_back(o);
    o->destroyQueued_ = true;
    const auto& ch = o->GetTransform().Children();
    // Pushed in reverse so they pop in order: a root A with children B and C is visited as A, B,
    // C, parents before their children.
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->Owner());
  }
  // Every behaviour hears OnDisable before any hears OnDestroy.
  for (SceneObject* o : subtree) {
    for (auto& c : o->components_) {
      if (Behaviour* b = c->AsBehaviour(); b && b->live_) {
        b->live_ = false;
        b->OnDisable();
      }
    }
  }
  for (SceneObject* o : subtree) {
    for (auto& c : o->components_) DestroyComponentNow(*c);
    // Dead, but not freed until the last loop: a child's OnDestroy, which runs after its parent's,
    // finds a Ref to the parent empty while the memory is still there.
    o->MarkDead();
  }
  root.GetTransform().DetachFromParent();
  Scene& scene = root.GetScene();
  for (SceneObject* o : subtree) o->GetTransform().children_.clear();
  for (SceneObject* o : subtree) {
    scene.RemoveRoot(o);
    scene.owned_.erase(o);
  }
}

void SceneManager::FlushDestroyed() {
  const double now = Time::GameTime();
  for (auto it = delayed_.begin(); it != delayed_.end();) {
    if (!it->object) {
      it = delayed_.erase(it);
    } else if (now >= it->at) {
      Destroy(it->object.Get());
      it = delayed_.erase(it);
    } else {
      ++it;
    }
  }
  // Destroy hooks may queue more destruction; run until nothing is left.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<Ref<Component>> comps;
    comps.swap(componentDestroyQueue_);
    for (auto& ref : comps) {
      Component* c = ref.Get();
      // A component queued twice is already dead when its second entry comes up.
      if (!c) continue;
      SceneObject& o = c->Owner();
      DestroyComponentNow(*c);
      auto& v = o.components_;
      v.erase(std::remove_if(v.begin(), v.end(), [c](const auto& p) { return p.get() == c; }), v.end());
      o.ComponentsChanged();
    }
    std::vector<Ref<SceneObject>> objs;
    objs.swap(destroyQueue_);
    for (auto& ref : objs) {
      if (SceneObject* o = ref.Get()) DestroyNow(*o);
    }
  }
  inFrame_ = false;
}

// Goes through the object's own scene rather than Current(), so the right manager is used when
// several exist.
void Destroy(SceneObject* object, float delaySeconds) {
  if (object != nullptr && object->IsAlive()) object->GetScene().Manager().Destroy(object, delaySeconds);
}

void Destroy(Component* component) {
  if (component != nullptr && component->IsAlive())
    component->Owner().GetScene().Manager().Destroy(component);
}

void DontDestroyOnLoad(SceneObject& object) {
  object.GetScene().Manager().DontDestroyOnLoad(object);
}

}  // namespace romp
