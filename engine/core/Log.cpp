/*
 * Writes prefixed lines to stderr, dropping those below the current level. The per-level calls and
 * Once all end in Write, which holds one mutex while printing and flushing so that lines from
 * several threads do not mix.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <string>

namespace romp {
namespace {
LogLevel gLevel = LogLevel::Info;
std::mutex gMutex;
std::set<std::string>& OnceKeys() {
  static std::set<std::string> keys;
  return keys;
}
const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "romp: debug: ";
    case LogLevel::Info:
      return "romp: ";
    case LogLevel::Warning:
      return "romp: warning: ";
    case LogLevel::Error:
      return "romp: error: ";
    case LogLevel::Off:
      break;
  }
  return "romp: ";
}
}  // namespace

void Log::SetLevel(LogLevel level) {
  gLevel = level;
}
LogLevel Log::Level() {
  return gLevel;
}
void Log::Debug(std::string_view m) {
  Write(LogLevel::Debug, m);
}
void Log::Info(std::string_view m) {
  Write(LogLevel::Info, m);
}
void Log::Warning(std::string_view m) {
  Write(LogLevel::Warning, m);
}
void Log::Error(std::string_view m) {
  Write(LogLevel::Error, m);
}

void Log::Write(LogLevel level, std::string_view message) {
  // With the threshold at Off even Error is lower and is dropped; the second test refuses messages
  // that are themselves at level Off.
  if (level < gLevel || level == LogLevel::Off) return;
  std::lock_guard lock(gMutex);
  std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
  std::fflush(stderr);
}

void Log::Once(LogLevel level, std::string_view key, std::string_view message) {
  {
    // The lock ends before Write, which takes the same non-recursive mutex. The key is used up
    // even if Write then filters the message out.
    std::lock_guard lock(gMutex);
    if (!OnceKeys().insert(std::string(key)).second) return;
  }
  Write(level, message);
}

}  // namespace romp
