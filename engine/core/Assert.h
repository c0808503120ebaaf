#pragma once
// Programmer invariants: ROMP_ASSERT(cond, msg) prints file:line, the condition and the message, then
// aborts. On in debug builds and wherever ROMP_ASSERTS is defined (the sanitizer test build); compiled
// out otherwise, without evaluating its arguments.
#include <string_view>

#if !defined(NDEBUG) || defined(ROMP_ASSERTS)
#define ROMP_ASSERTS_ENABLED 1
#else
#define ROMP_ASSERTS_ENABLED 0
#endif

namespace romp {

[[noreturn]] void AssertFailed(const char* file, int line, const char* condition, std::string_view message);

}  // namespace romp

#if ROMP_ASSERTS_ENABLED
#define ROMP_ASSERT(cond, msg) \
  ((cond) ? static_cast<void>(0) : ::romp::AssertFailed(__FILE__, __LINE__, #cond, (msg)))
#else
#define ROMP_ASSERT(cond, msg) static_cast<void>(sizeof(!(cond)))
#endif
