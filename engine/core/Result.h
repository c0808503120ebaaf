#pragma once
// What a call that can fail hands back: its value, or an error with a one-line message for the log or
// the terminal. The caller decides what the failure means (a fallback, a warning, an exit code).
//
//   Result<std::string> ReadName(const Path& path);
//   if (Result<std::string> name = ReadName(path)) Use(*name);
//   else Log::Warning(name.Error() + "; using the default name");
//
// Asking a failed result for its value, or a good one for its error, is a programmer's mistake and
// stops at ROMP_ASSERT.
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/core/Assert.h"

namespace romp {

// A failure on its way into a Result. code is for the rare caller that must tell failures apart (a
// file that is not there from one that cannot be read: errno); 0 when nobody needs to.
struct Error {
  std::string message;
  int code = 0;
};

inline Error Fail(std::string message, int code = 0) { return Error{std::move(message), code}; }

template <class T>
class [[nodiscard]] Result {
  static_assert(!std::is_same_v<std::decay_t<T>, romp::Error>, "a Result holds a value or an Error, not an Error value");

 public:
  // A value, or anything that makes one (so `return text;` works in a function returning Result<T>).
  template <class U = T>
  requires std::is_constructible_v<T, U&&> && (!std::is_same_v<std::decay_t<U>, romp::Error>) &&
           (!std::is_same_v<std::decay_t<U>, Result>)
  Result(U&& value) : state_(std::in_place_index<0>, std::forward<U>(value)) {}
  Result(romp::Error error) : state_(std::in_place_index<1>, std::move(error)) {}

  bool Ok() const { return state_.index() == 0; }
  explicit operator bool() const { return Ok(); }

  T& Value() & { return *Held(); }
  const T& Value() const& { return *Held(); }
  T&& Value() && { return std::move(*Held()); }
  T& operator*() & { return Value(); }
  const T& operator*() const& { return Value(); }
  T&& operator*() && { return std::move(*Held()); }
  T* operator->() { return Held(); }
  const T* operator->() const { return Held(); }

  // The value, or fallback when the call failed.
  template <class U>
  T ValueOr(U&& fallback) const& {
    return Ok() ? std::get<0>(state_) : static_cast<T>(std::forward<U>(fallback));
  }
  template <class U>
  T ValueOr(U&& fallback) && {
    return Ok() ? std::move(std::get<0>(state_)) : static_cast<T>(std::forward<U>(fallback));
  }

  const std::string& Error() const { return Failure().message; }
  int ErrorCode() const { return Failure().code; }

 private:
  T* Held() {
    ROMP_ASSERT(Ok(), "the value of a failed Result was read; test it first");
    return std::get_if<0>(&state_);
  }
  const T* Held() const {
    ROMP_ASSERT(Ok(), "the value of a failed Result was read; test it first");
    return std::get_if<0>(&state_);
  }
  const romp::Error& Failure() const {
    ROMP_ASSERT(!Ok(), "the error of a Result that holds a value was read");
    static const romp::Error kNone;
    const romp::Error* error = std::get_if<1>(&state_);
    return error ? *error : kNone;
  }

  std::variant<T, romp::Error> state_;
};

// A call that can fail with nothing to hand back when it works: `return {};` says it worked.
template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(romp::Error error) : failed_(true), error_(std::move(error)) {}

  bool Ok() const { return !failed_; }
  explicit operator bool() const { return Ok(); }

  const std::string& Error() const {
    ROMP_ASSERT(failed_, "the error of a Result that worked was read");
    return error_.message;
  }
  int ErrorCode() const {
    ROMP_ASSERT(failed_, "the error of a Result that worked was read");
    return error_.code;
  }

 private:
  bool failed_ = false;
  romp::Error error_;
};

}  // namespace romp
