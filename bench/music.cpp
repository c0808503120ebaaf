// Cost of streamed music: how much of one core the mixer's reads of each game track take while it
// plays (48 kHz stereo, chunks of Mixer::kStreamChunk frames), against mixing a whole-rendered clip.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/ScoreTrack.h"
#include "game/art/MusicTracks.h"

namespace romp {
namespace {

constexpr int kRate = 48000;
constexpr int kBlock = 512;  // frames a device asks for at a time

void Mix(benchmark::State& state, Mixer& mixer) {
  std::vector<float> out(kBlock * 2);
  int64_t frames = 0;
  for (auto _ : state) {
    mixer.Mix(out.data(), kBlock);
    benchmark::DoNotOptimize(out.data());
    frames += kBlock;
  }
  // Seconds of music made per second of work: above 100 the audio thread stays below 1 % of a core.
  state.counters["realtime_x"] =
      benchmark::Counter(static_cast<double>(frames) / kRate, benchmark::Counter::kIsRate);
}

void Streamed(benchmark::State& state, MusicScore (*score)()) {
  const ScoreTrack track(score(), kRate);
  Mixer mixer(kRate);
  Mixer::VoiceParams p{nullptr, 1.0f, 1.0f, true, Mixer::Group::Music};
  p.stream = track.Open(true);
  mixer.Start(p);
  Mix(state, mixer);
}

void WholeClip(benchmark::State& state) {
  const ScoreTrack track(MusicTracks::MenuScore(), kRate);
  Mixer mixer(kRate);
  mixer.Start({track.RenderClip(true), 1.0f, 1.0f, true, Mixer::Group::Music});
  Mix(state, mixer);
}

BENCHMARK_CAPTURE(Streamed, menu, &MusicTracks::MenuScore);
BENCHMARK_CAPTURE(Streamed, reward, &MusicTracks::RewardScore);
BENCHMARK_CAPTURE(Streamed, ceremony, &MusicTracks::CeremonyScore);
BENCHMARK(WholeClip);

}  // namespace
}  // namespace romp

BENCHMARK_MAIN();
