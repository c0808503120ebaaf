/*
 * Passes over frames of a stream by reading them into a scratch buffer and dropping them, for
 * streams without a cheaper Skip of their own.
 */
#include "engine/audio/AudioStream.h"

#include <algorithm>
#include <vector>

namespace romp {

int64_t AudioStream::Skip(int64_t frames) {
  constexpr int kChunk = 1024;
  std::vector<float> scratch(static_cast<size_t>(kChunk) * static_cast<size_t>(std::max(1, Channels())));
  int64_t done = 0;
  while (done < frames) {
    const int want = static_cast<int>(std::min<int64_t>(kChunk, frames - done));
    const int got = Read(scratch.data(), want);
    done += got;
    // A short read means the end: Skip(3000) with 2500 frames left reads 1024, 1024 and 452 and
    // returns 2500.
    if (got < want) break;
  }
  return done;
}

}  // namespace romp
