#pragma once
// The process's resident memory as the system counts it: everything mapped in, the GL driver's
// memory and ours alike.
#include <cstdint>

namespace romp::process_memory {

// Now; 0 where the system does not say.
int64_t ResidentBytes();
// The most it has been since the process started (at least what it is now); 0 where the system
// does not say.
int64_t PeakResidentBytes();

}  // namespace romp::process_memory
