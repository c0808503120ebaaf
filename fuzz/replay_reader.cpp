// The replay file as --replay reads it. Whatever the bytes, the reader either refuses them with one line
// or gives a replay within its limits, which survives being written and read back.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "game/session/Replay.h"

using namespace romp;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const ReplayReadResult read = ReadReplay(bytes, "fuzz");
  if (!read.ok) {
    FUZZ_CHECK(!read.error.empty());
    FUZZ_CHECK(read.error.find('\n') == std::string::npos);
    FUZZ_CHECK(read.replay.frames.empty());
    return 0;
  }
  const Replay& r = read.replay;
  FUZZ_CHECK(r.gameVersion == "fuzz");
  FUZZ_CHECK(r.scene.size() <= Replay::kMaxTextBytes);
  FUZZ_CHECK(r.record.size() <= Replay::kMaxRecordBytes);
  FUZZ_CHECK(r.tournaments <= Replay::kMaxTournaments);
  FUZZ_CHECK(r.scene.empty() != (r.tournaments == 0));
  FUZZ_CHECK(r.frames.size() <= Replay::kMaxFrames && r.frames.size() < size);
  for (const ReplayFrame& f : r.frames) {
    FUZZ_CHECK(std::isfinite(f.frameTime) && f.frameTime >= 0.0f && f.frameTime <= Replay::kMaxFrameTime);
    FUZZ_CHECK(std::abs(f.stick.x) <= 1.0f && std::abs(f.stick.y) <= 1.0f);
    FUZZ_CHECK(std::isfinite(f.camera.x) && std::isfinite(f.camera.y));
  }
  const ReplayReadResult again = ReadReplay(r.Write(), "fuzz");
  FUZZ_CHECK(again.ok);
  FUZZ_CHECK(again.replay == r);
  return 0;
}
