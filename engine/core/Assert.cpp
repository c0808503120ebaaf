#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace romp {

void AssertFailed(const char* file, int line, const char* condition, std::string_view message) {
  // Straight to stderr: the log may be switched off, and nothing else should run before the abort.
  std::fprintf(stderr, "%s:%d: assertion failed: %s: %.*s\n", file, line, condition,
               static_cast<int>(message.size()), message.data());
  std::fflush(stderr);
  std::abort();
}

}  // namespace romp
