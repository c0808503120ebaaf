// What emscripten's C and C++ libraries lack next to the desktop's glibc and libstdc++, bridged in this
// one header, which the browser build includes ahead of every source file (with <coroutine> beside it):
// floating-point to_chars and from_chars, renameat2 (absent: callers take their fallback) and
// sigabbrev_np; std::bit_cast; and <sstream>, which libstdc++'s headers bring along and libc++'s do not.
#pragma once
#ifdef __cplusplus
#include <bit>
#include <charconv>
#include <sstream>
#include <system_error>
#include <type_traits>

namespace std {

#ifndef __cpp_lib_bit_cast
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>);
  return __builtin_bit_cast(To, from);
}
#endif

// The shortest text that reads back as the value, fixed or exponent form, whichever is shorter.
to_chars_result to_chars(char* first, char* last, float value);
to_chars_result to_chars(char* first, char* last, double value);
// Plain decimal text as the standard reads it: no leading space or plus sign; fixed rejects an exponent.
from_chars_result from_chars(const char* first, const char* last, float& value,
                             chars_format fmt = chars_format::general);
from_chars_result from_chars(const char* first, const char* last, double& value,
                             chars_format fmt = chars_format::general);

}  // namespace std

extern "C" {
#endif

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif
// Always fails with ENOSYS: the browser's file system renames only the plain way.
int renameat2(int olddirfd, const char* oldpath, int newdirfd, const char* newpath, unsigned int flags);
// The signal's short name ("INT", "TERM"), or a null pointer for an unknown one.
const char* sigabbrev_np(int signal);

#ifdef __cplusplus
}
#endif
