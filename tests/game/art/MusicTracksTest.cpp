#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/ScoreTrack.h"
#include "game/art/MusicTracks.h"

namespace romp {
namespace {

constexpr int kRate = 16000;
constexpr double kPi = 3.141592653589793;

// Power of one frequency over a stretch of samples.
double Goertzel(const std::vector<float>& x, size_t from, size_t to, double hz) {
  const double w = 2.0 * kPi * hz / kRate, c = 2.0 * std::cos(w);
  double s1 = 0.0, s2 = 0.0;
  for (size_t i = from; i < to; ++i) {
    const double s0 = x[i] + c * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  return (s1 * s1 + s2 * s2 - c * s1 * s2) / static_cast<double>(to - from);
}

// Energy per pitch class of the notes lowest .. highest over a stretch.
std::vector<double> Chroma(const std::vector<float>& x, size_t from, size_t to, int lowest, int highest) {
  std::vector<double> c(12, 0.0);
  for (int p = lowest; p <= highest; ++p)
    c[static_cast<size_t>(p % 12)] += Goertzel(x, from, to, MusicScore::PitchToHz(p));
  return c;
}

struct Heard {
  double seconds, peak, rms;
  int onsets;
  std::vector<int> barBass;  // the strongest low pitch class of each bar
  int melodyClasses;
  int tonalWindows = 0;  // percent
  double loud = 0.0;     // pitch classes that carry a tenth of the strongest one's energy, up high
};

Heard Listen(const MusicScore& score) {
  const ScoreTrack track(score, kRate);
  const auto stereo = track.RenderClip(true)->Samples();
  std::vector<float> x(stereo.size() / 2);
  for (size_t i = 0; i < x.size(); ++i) x[i] = 0.5f * (stereo[2 * i] + stereo[2 * i + 1]);
  Heard h{};
  h.seconds = track.Length();
  double sum = 0.0;
  for (float s : stereo) {
    h.peak = std::max(h.peak, static_cast<double>(std::fabs(s)));
    if (std::fabs(s) > 0.7f) h.loud += 1.0 / static_cast<double>(stereo.size());
    sum += s * s;
  }
  h.rms = std::sqrt(sum / static_cast<double>(stereo.size()));
  // Onsets: bright energy in 10 ms windows jumping well above the windows before.
  const size_t window = kRate / 100;
  std::vector<double> e;
  for (size_t i = window; i + window <= x.size(); i += window) {
    double v = 0.0;
    for (size_t j = i; j < i + window; ++j) v += (x[j] - x[j - 1]) * (x[j] - x[j - 1]);
    e.push_back(v);
  }
  for (size_t i = 5; i < e.size(); ++i) {
    double before = 0.0;
    for (size_t j = i - 5; j < i; ++j) before += e[j] / 5.0;
    if (e[i] > 2.0 * before + 1e-4 && e[i] > e[i - 1]) ++h.onsets;
  }
  const size_t bar = static_cast<size_t>(std::llround(4.0 * score.SecondsPerBeat() * kRate));
  for (size_t b = 0; b + bar / 2 <= x.size(); b += bar) {
    const auto c = Chroma(x, b, std::min(x.size(), b + bar), 36, 52);
    h.barBass.push_back(static_cast<int>(std::max_element(c.begin(), c.end()) - c.begin()));
  }
  // The tune: the strongest high pitch class of every half beat.
  const size_t half = static_cast<size_t>(std::llround(0.5 * score.SecondsPerBeat() * kRate));
  std::set<int> tune;
  int windows = 0;
  for (size_t b = 0; b + half <= x.size(); b += half) {
    auto c = Chroma(x, b, b + half, 69, 96);
    const double top = *std::max_element(c.begin(), c.end());
    tune.insert(static_cast<int>(std::max_element(c.begin(), c.end()) - c.begin()));
    std::nth_element(c.begin(), c.begin() + 6, c.end());
    if (top > 4.0 * c[6]) ++h.tonalWindows;
    ++windows;
  }
  h.tonalWindows = h.tonalWindows * 100 / windows;
  h.melodyClasses = static_cast<int>(tune.size());
  return h;
}

TEST(MusicTracks, EachSoundsLikeMusicNotATone) {
  for (const MusicScore& score :
       {MusicTracks::MenuScore(), MusicTracks::RewardScore(), MusicTracks::CeremonyScore()}) {
    const Heard h = Listen(score);
    const std::set<int> bass(h.barBass.begin(), h.barBass.end());
    SCOPED_TRACE(score.name);
    EXPECT_GE(h.seconds, 8.0);
    EXPECT_LE(h.seconds, 30.0);
    EXPECT_GT(h.peak, 0.3);  // clearly heard, and never clipped
    EXPECT_LE(h.peak, 1.0);
    EXPECT_LT(h.loud, 0.01);  // the limiter only catches the odd peak
    EXPECT_GT(h.rms, 0.05);
    EXPECT_GE(h.onsets, static_cast<int>(score.lengthBeats));  // drums: at least a hit a beat
    EXPECT_GE(static_cast<int>(bass.size()), 3);               // the chords move under the tune
    EXPECT_GE(h.melodyClasses, 5);                             // a tune of several notes...
    EXPECT_GE(h.tonalWindows, 60);                             // ...that sounds pitched, not like noise
  }
}

TEST(MusicTracks, TheSharedTracksAreTheScoresByName) {
  const struct {
    AudioTrackRef track;
    MusicScore score;
  } cases[] = {{MusicTracks::Menu(), MusicTracks::MenuScore()},
               {MusicTracks::Reward(), MusicTracks::RewardScore()},
               {MusicTracks::Ceremony(), MusicTracks::CeremonyScore()}};
  std::set<std::string> names;
  for (const auto& c : cases) {
    ASSERT_TRUE(c.track);
    EXPECT_EQ(c.track->Name(), c.score.name);
    EXPECT_NEAR(c.track->Length(), c.score.LengthSeconds(), 1e-3);
    names.insert(c.track->Name());
  }
  EXPECT_EQ(names.size(), 3u);
  EXPECT_EQ(MusicTracks::Menu(), MusicTracks::Menu());  // made once and shared
}

}  // namespace
}  // namespace romp
