/*
 * Asks the kernel for the process's memory use: the current figure from the resident page count in
 * /proc/self/statm, the peak from getrusage.
 */
#include "engine/platform/ProcessMemory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace romp::process_memory {

int64_t ResidentBytes() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  long long size = 0, resident = 0;
  const bool read = std::fscanf(f, "%lld %lld", &size, &resident) == 2;
  std::fclose(f);
  const long page = sysconf(_SC_PAGESIZE);
  return read && page > 0 ? int64_t(resident) * page : 0;
}

int64_t PeakResidentBytes() {
  rusage usage{};
  // Linux gives ru_maxrss in units of 1024 bytes, so 2048 there means 2,097,152 bytes.
  const int64_t counted = getrusage(RUSAGE_SELF, &usage) == 0 ? int64_t(usage.ru_maxrss) * 1024 : 0;
  // The system's mark lags a little behind the pages just touched.
  return std::max(counted, ResidentBytes());
}

}  // namespace romp::process_memory
