#pragma once
// Scenes by name, the asynchronous load, objects that survive loads, deferred destruction, and the
// behaviours and routines of every live scene in execution order.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/time/Routine.h"

namespace romp {

class Behaviour;

using SceneBuilder = std::function<void(Scene&)>;

// The state of one asynchronous load; polled once per frame by whoever asked for it.
class AsyncSceneLoad {
 public:
  explicit AsyncSceneLoad(std::string name) : sceneName_(std::move(name)) {}
  bool IsDone() const { return done_; }
  const std::string& SceneName() const { return sceneName_; }

 private:
  friend class SceneManager;
  std::string sceneName_;
  bool done_ = false;
};

class SceneManager {
 public:
  // Starts with no scenes: whoever runs the loop registers them (the game with one call).
  SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;
  ~SceneManager();

  // The manager of the running loop (the last one made that still exists).
  static SceneManager* Current();

  // Makes a scene loadable by name; registering a name again replaces its builder and keeps its place.
  void Register(const std::string& name, SceneBuilder builder);
  bool HasScene(const std::string& name) const;
  // The registered names, in the order they were first registered.
  std::vector<std::string> SceneNames() const;
  // The first registered scene: the one a load falls back to. Empty when none is registered.
  const std::string& FirstScene() const;

  // Replaces the active scene at once. Not for use inside a frame's hooks: use LoadSceneAsync there.
  // A name that is not registered logs one line and loads FirstScene() instead (an empty scene of the
  // asked name when nothing is registered).
  Scene& LoadScene(const std::string& name);
  // Replaces the active scene at the start of the next frame, falling back as LoadScene does; IsDone()
  // reads true from then on.
  std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(const std::string& name);
  bool IsLoading() const { return pending_ != nullptr; }

  Scene* ActiveScene() const { return active_.get(); }
  Scene& PersistentScene() { return *persistent_; }
  // Moves the object's root, with its subtree, to the scene that survives loads.
  void DontDestroyOnLoad(SceneObject& object);

  // Destroyed at the end of the frame (or after delaySeconds of game time).
  void Destroy(SceneObject* object, float delaySeconds = 0.0f);
  void Destroy(Component* component);
  // Runs the given recipe in a build scope: its behaviours are created only when it returns.
  template <class F>
  decltype(auto) Build(F&& recipe) {
    BeginBuild();
    struct End {
      SceneManager* m;
      ~End() { m->EndBuild(); }
    } end{this};
    return recipe();
  }
  void BeginBuild();
  void EndBuild();
  bool Building() const { return buildDepth_ > 0; }

  RoutineScheduler& Routines() { return routines_; }

  // Pauses the game from the next frame on, or resumes it from the next frame on: a paused frame gives
  // hooks (and routines, and animations) only to behaviours of objects that run while paused, and the
  // frame loop stops game time, the physics and the sounds of scene objects. Whole frames are paused,
  // so a round resumes exactly where it stopped. Loading a scene ends a pause.
  void SetPaused(bool paused) { pauseRequested_ = paused; }
  // This frame is paused.
  bool Paused() const { return paused_; }
  // The state the next frame will have.
  bool PauseRequested() const { return pauseRequested_; }
  // Whether the behaviour gets its hooks in this frame (not held by a pause).
  bool Runs(const Behaviour& b) const;
  // The frame loop's call at the start of every frame: takes up the requested pause.
  void BeginFrame();

  // Frame loop entry points, in frame order.
  void ProcessPendingLoad();
  void StartPending();
  void FixedUpdate();
  void SystemsFixedStep(float dt);
  void Update();
  void SystemsAfterUpdate();
  void LateUpdate();
  void SystemsAfterLateUpdate();
  void SystemsAfterDraw();
  void FlushDestroyed();

  size_t BehaviourCount() const { return registered_; }
  // Every live scene: the persistent scene first, then the active one.
  std::vector<Scene*> LiveScenes() const;
  // The same scenes in the same order, for the per-frame walks that should not build a list each time.
  template <class F>
  void ForEachLiveScene(F&& f) const {
    f(*persistent_);
    if (active_) f(*active_);
  }

 private:
  friend class SceneObject;
  friend class Behaviour;
  friend class Scene;

  void RegisterBehaviour(Behaviour& b);
  void UnregisterBehaviour(Behaviour& b);
  void MergeAdded();
  void CreateBehaviour(Behaviour& b);
  void QueueCreate(Behaviour& b);
  void DestroyNow(SceneObject& object);
  void DestroyComponentNow(Component& component);
  Scene& Replace(const std::string& name);
  template <class F>
  void ForEachLive(std::vector<Behaviour*>& list, uint8_t skips, F&& hook);

  std::map<std::string, SceneBuilder> builders_;
  std::vector<std::string> order_;  // registration order; front() is the fallback scene
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> active_;
  std::shared_ptr<AsyncSceneLoad> pending_;
  std::vector<std::shared_ptr<AsyncSceneLoad>> superseded_;
  // Each sorted by execution order, then creation: those not yet started, and those whose class has its
  // own fixed, frame or late hook (or that have not run it yet).
  std::vector<Behaviour*> unstarted_, fixed_, update_, late_;
  std::vector<Behaviour*> added_;  // registered since the last merge
  size_t registered_ = 0;
  bool unstartedGrew_ = false;           // behaviours joined the not-started list since the last pass
  uint64_t startsTried_ = ~uint64_t(0);  // the hierarchy revision the last pass over it left standing
  std::vector<Behaviour*> createQueue_;
  struct DelayedDestroy {
    Ref<SceneObject> object;
    double at;
  };
  std::vector<DelayedDestroy> delayed_;
  std::vector<Ref<SceneObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  RoutineScheduler routines_;
  int buildDepth_ = 0;
  bool paused_ = false;
  bool pauseRequested_ = false;
  uint64_t nextSequence_ = 1;
  bool inFrame_ = false;
  SceneManager* previous_ = nullptr;
};

// Shorthands for game code.
void Destroy(SceneObject* object, float delaySeconds = 0.0f);
void Destroy(Component* component);
void DontDestroyOnLoad(SceneObject& object);

}  // namespace romp
