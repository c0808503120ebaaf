#pragma once
// Base of everything that lives in a scene, and the weak reference that reads as absent once it is destroyed.
#include <memory>
#include <type_traits>

namespace romp {

// Shared by an object and every reference to it; outlives the object so a reference can tell it is gone.
struct LifeToken {
  bool alive = true;
};

class Object {
 public:
  Object() : token_(std::make_shared<LifeToken>()) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { token_->alive = false; }

  // False once the object has been destroyed (at the end of the frame it was destroyed in).
  bool IsAlive() const { return token_->alive; }
  const std::shared_ptr<LifeToken>& Token() const { return token_; }

 protected:
  void MarkDead() { token_->alive = false; }

 private:
  std::shared_ptr<LifeToken> token_;
};

// A weak reference to a scene object or component: Get() is null once the target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target), token_(target ? target->Token() : nullptr) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const { return (ptr_ && token_ && token_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() {
    ptr_ = nullptr;
    token_.reset();
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<LifeToken> token_;
};

// True when the pointer names a live object (the engine's destroyed-object test).
inline bool IsAlive(const Object* o) {
  return o != nullptr && o->IsAlive();
}

}  // namespace romp
