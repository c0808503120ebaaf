/*
 * Number conversion here rests on the C library: writing tries printf precisions until strtof or
 * strtod gives the value back, and reading wraps the same two functions with stricter rules on
 * what may start a number. The float and double overloads in std share one template per direction.
 * The two system functions at the end are plain substitutes that keep no state.
 */
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

template <class T>
bool ReadsBack(const char* text, T value) {
  // A float must be parsed at its own width: "0.1" read as a double differs from 0.1f, so the
  // short text would be refused.
  if constexpr (sizeof(T) == sizeof(float)) return std::strtof(text, nullptr) == value;
  return std::strtod(text, nullptr) == value;
}

template <class T>
std::to_chars_result Shortest(char* first, char* last, T value) {
  char best[64] = "";
  if (std::isnan(value)) {
    std::snprintf(best, sizeof best, "%s", std::signbit(value) ? "-nan" : "nan");
  } else if (std::isinf(value)) {
    std::snprintf(best, sizeof best, "%s", value < 0 ? "-inf" : "inf");
  } else {
    // Nine significant digits identify any float and seventeen any double, so the loop ends with a
    // text that reads back.
    constexpr int kMost = sizeof(T) == sizeof(float) ? 9 : 17;
    char text[64];
    for (int p = 1; p <= kMost; ++p) {  // exponent form, or %g's own choice
      std::snprintf(text, sizeof text, "%.*g", p, double(value));
      if (ReadsBack(text, value)) break;
    }
    std::snprintf(best, sizeof best, "%s", text);
    // Fixed form, when no longer: 100 rather than 1e+02.
    if (std::fabs(double(value)) < 1e17) {
      // Below 1e17 the longest text is a sign, 17 digits, a point and 39 decimals: 58 characters,
      // which fits the buffer.
      for (int digits = 0; digits <= kMost + 30 && digits < 40; ++digits) {
        std::snprintf(text, sizeof text, "%.*f", digits, double(value));
        if (ReadsBack(text, value)) {
          // A tie goes to the fixed form. 100000 stays "1e+05", five characters against six.
          if (std::strlen(text) <= std::strlen(best)) std::snprintf(best, sizeof best, "%s", text);
          break;
        }
      }
    }
  }
  const size_t n = std::strlen(best);
  // Nothing is written when the text does not fit; on success no terminating zero is added.
  if (size_t(last - first) < n) return {last, std::errc::value_too_large};
  std::memcpy(first, best, n);
  return {first + n, std::errc()};
}

template <class T>
std::from_chars_result Read(const char* first, const char* last, T& value, std::chars_format fmt) {
  // The range need not end in a zero, which strtof and strtod require, hence the copy.
  const std::string text(first, last);
  if (text.empty() || text[0] == '+' || std::isspace(static_cast<unsigned char>(text[0])))
    return {first, std::errc::invalid_argument};
  if (fmt == std::chars_format::fixed && text.find_first_of("eEpPxX") != std::string::npos) {
    // Only the part before the exponent is read, as the standard does for fixed.
    const size_t cut = text.find_first_of("eEpPxX");
    if (cut == 0) return {first, std::errc::invalid_argument};
    // "1.5e3" is cut to "1.5" and the result points at the 'e'. The cut text holds none of these
    // letters, so this recurses only once.
    return Read(first, first + cut, value, fmt);
  }
  // The C functions set errno only on failure, so an old ERANGE would look like this call's.
  errno = 0;
  char* end = nullptr;
  const T read = sizeof(T) == sizeof(float) ? T(std::strtof(text.c_str(), &end)) : T(std::strtod(text.c_str(), &end));
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  // Returns before the assignment, leaving the caller's value untouched.
  if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
  value = read;
  return {stop, std::errc()};
}

}  // namespace

namespace std {

to_chars_result to_chars(char* first, char* last, float value) {
  return Shortest(first, last, value);
}
to_chars_result to_chars(char* first, char* last, double value) {
  return Shortest(first, last, value);
}
from_chars_result from_chars(const char* first, const char* last, float& value, chars_format fmt) {
  return Read(first, last, value, fmt);
}
from_chars_result from_chars(const char* first, const char* last, double& value, chars_format fmt) {
  return Read(first, last, value, fmt);
}

}  // namespace std

extern "C" int renameat2(int, const char*, int, const char*, unsigned int) {
  errno = ENOSYS;
  return -1;
}

// The names are string literals: the caller must not free them.
extern "C" const char* sigabbrev_np(int signal) {
  switch (signal) {
    case SIGINT: return "INT";
    case SIGTERM: return "TERM";
    case SIGHUP: return "HUP";
    case SIGQUIT: return "QUIT";
    default: return nullptr;
  }
}
