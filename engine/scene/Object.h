#pragma once
// Base of everything that lives in a scene, and the weak reference that reads as absent once it is destroyed.
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Assert.h"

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

  // False once the object has been destroyed (at the end of the frame it was destroyed in). Only for
  // an object whose memory is known to be there; anything kept across frames is held as a Ref.
  bool IsAlive() const { return token_->alive; }
  const std::shared_ptr<LifeToken>& Token() const { return token_; }

 protected:
  void MarkDead() { token_->alive = false; }

 private:
  std::shared_ptr<LifeToken> token_;
};

// A weak reference to a scene object, a component or a transform: Get() is null once the target is
// destroyed, and -> or * on an empty or dead reference stops a debug build. Types that are not
// Objects (transforms, interfaces that components implement) name the token of the object they live
// on with an overload of LifeTokenOf found next to their declaration.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target), token_(target ? TokenOf(*target) : nullptr) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const { return (ptr_ && token_ && token_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() {
    ptr_ = nullptr;
    token_.reset();
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  static std::shared_ptr<LifeToken> TokenOf(T& target) {
    if constexpr (std::is_base_of_v<Object, std::remove_cv_t<T>>) {
      return target.Token();
    } else {
      return LifeTokenOf(target);
    }
  }
  T* Checked() const {
    T* p = Get();
    ROMP_ASSERT(p != nullptr, "dereferenced an empty or destroyed Ref; test it with Get() or bool first");
    return p;
  }

  T* ptr_ = nullptr;
  std::shared_ptr<LifeToken> token_;
};

}  // namespace romp
