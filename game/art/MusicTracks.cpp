#include "game/art/MusicTracks.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/ScoreTrack.h"

namespace romp {
namespace {

using I = MusicScore::Instrument;
using Line = std::initializer_list<std::pair<int, double>>;
constexpr int kRest = -1;

struct Chord {
  std::array<int, 3> pad;  // voicing around middle C
  int root;                // the bass's note
};

// The chord of every bar, held on the pad.
void AddPads(MusicScore& s, const std::vector<Chord>& bars, float padVelocity) {
  for (size_t bar = 0; bar < bars.size(); ++bar) {
    const double b = 4.0 * static_cast<double>(bar);
    const Chord& c = bars[bar];
    s.AddChord(I::Pad, b, 3.8, {c.pad[0], c.pad[1], c.pad[2]}, padVelocity);
  }
}

MusicScore MakeMenu() {
  MusicScore s("menu_music", 112.0, 32.0);
  s.gain = 0.5f;
  // C G Am F, then C G F G that turns back to the top.
  const std::vector<Chord> bars = {
      {{60, 64, 67}, 36}, {{59, 62, 67}, 43}, {{57, 60, 64}, 45}, {{57, 60, 65}, 41},
      {{60, 64, 67}, 36}, {{59, 62, 67}, 43}, {{57, 60, 65}, 41}, {{59, 62, 67}, 43},
  };
  AddPads(s, bars, 0.45f);
  for (size_t bar = 0; bar < bars.size(); ++bar) {
    const double b = 4.0 * static_cast<double>(bar);
    const Chord& c = bars[bar];
    const int r = c.root;
    // A bouncing bass: root, octave, root, fifth, octave, fifth.
    s.AddLine(I::Bass, b, {{r, 1.0}, {r + 12, 0.5}, {r, 0.5}, {r + 7, 1.0}, {r + 12, 0.5}, {r + 7, 0.5}},
              0.8f);
    // Off-beat chord plucks.
    for (double off : {0.5, 1.5, 2.5, 3.5})
      s.AddChord(I::Pluck, b + off, 0.25, {c.pad[0], c.pad[1], c.pad[2]}, 0.3f);
    s.AddPattern(I::Kick, b, 0.25, "x.......x.x.....", 60, 0.9f);
    s.AddPattern(I::Clap, b, 0.25, "....x.......x...", 60, 0.7f);
    s.AddPattern(I::HiHat, b, 0.5, "oxoxoxox", 60, 0.6f);
    s.AddPattern(I::Shaker, b, 0.25, "..x...x...x...x.", 60, 0.6f);
  }
  // The last bar ends on a little fill back into the top.
  s.AddPattern(I::Tom, 30.5, 0.25, "xx", 50, 0.6f).AddPattern(I::Tom, 31.0, 0.25, "xx", 45, 0.7f);
  s.AddPattern(I::Snare, 31.0, 0.25, "oxxX", 60, 0.6f, 0.9f);

  s.AddLine(I::Marimba, 0.0,
            Line{{76, .5}, {79, .5}, {84, 1},  {83, .5}, {79, .5},  {76, 1},   // C
                 {74, .5}, {79, .5}, {83, 1},  {81, .5}, {79, .5},  {74, 1},   // G
                 {76, .5}, {81, .5}, {84, 1},  {83, .5}, {81, .5},  {76, 1},   // Am
                 {77, .5}, {81, .5}, {84, .5}, {81, .5}, {79, 1.5}, {77, .5},  // F
                 {76, 1},  {79, .5}, {76, .5}, {72, 1},  {74, .5},  {76, .5},  // C
                 {74, 1},  {71, .5}, {74, .5}, {79, 2},                        // G
                 {81, .5}, {79, .5}, {77, .5}, {76, .5}, {77, 1},   {81, 1},   // F
                 {79, .5}, {77, .5}, {76, .5}, {74, .5}, {71, 1},   {74, 1}},  // G, back to the top
            0.85f);
  // Sparkles an octave over the long notes.
  for (const auto& [at, pitch] : {std::pair{1.0, 96}, {5.0, 95}, {9.0, 96}, {14.0, 91}, {22.0, 91}}) {
    s.Add(I::Bell, at, 0.5, pitch, 0.25f);
  }
  return s;
}

MusicScore MakeReward() {
  MusicScore s("reward_music", 128.0, 32.0);
  s.gain = 0.5f;
  // F Bb C F, Dm Bb C C.
  const std::vector<Chord> bars = {
      {{57, 60, 65}, 41}, {{58, 62, 65}, 46}, {{55, 60, 64}, 48}, {{57, 60, 65}, 41},
      {{57, 62, 65}, 50}, {{58, 62, 65}, 46}, {{55, 60, 64}, 48}, {{55, 60, 64}, 48},
  };
  AddPads(s, bars, 0.5f);
  for (size_t bar = 0; bar < bars.size(); ++bar) {
    const double b = 4.0 * static_cast<double>(bar);
    const Chord& c = bars[bar];
    // Octave-jumping bass in eighths.
    for (int e = 0; e < 8; ++e)
      s.Add(I::Bass, b + 0.5 * e, 0.4, c.root + (e % 2 ? 12 : 0), e % 2 ? 0.6f : 0.85f);
    // Bells climbing through the chord an octave above the pad.
    const int arp[8] = {0, 1, 2, 1, 0, 1, 2, 1};
    for (int e = 0; e < 8; ++e) s.Add(I::Bell, b + 0.5 * e + 0.25, 0.25, c.pad[arp[e]] + 24, 0.22f);
    s.AddPattern(I::Kick, b, 0.25, "x...x...x...x...", 60, 0.9f);
    s.AddPattern(I::Clap, b, 0.25, "....x.......x...", 60, 0.75f);
    s.AddPattern(I::OpenHat, b, 0.25, "..x...x...x...x.", 60, 0.6f);
    s.AddPattern(I::HiHat, b, 0.25, "o.o.o.o.o.o.o.o.", 60, 0.7f);
  }
  s.AddPattern(I::Snare, 29.0, 0.25, "ooooxxxxxxxX", 60, 0.7f, 1.0f);

  s.AddLine(I::Lead, 0.0,
            Line{{72, .5},  {77, .5}, {81, .5}, {84, 1.5}, {81, .5}, {84, .5},   // F
                 {74, .5},  {77, .5}, {82, .5}, {86, 1.5}, {84, .5}, {82, .5},   // Bb
                 {79, .5},  {76, .5}, {79, .5}, {84, .5},  {82, 1},  {79, 1},    // C
                 {81, 1.5}, {79, .5}, {77, .5}, {79, .5},  {81, 1},              // F
                 {74, .5},  {77, .5}, {81, .5}, {86, 1.5}, {84, 1},              // Dm
                 {82, .5},  {81, .5}, {82, .5}, {86, 1.5}, {84, 1},              // Bb
                 {84, .5},  {82, .5}, {81, .5}, {79, .5},  {76, 1},  {79, 1},    // C
                 {84, 1},   {79, .5}, {76, .5}, {72, 1},   {76, .5}, {79, .5}},  // C, up into the top
            0.8f);
  return s;
}

MusicScore MakeCeremony() {
  MusicScore s("ceremony_music", 100.0, 32.0);
  s.gain = 0.55f;
  // Am F G E, Am F Dm E: the E major chord keeps it leaning back to the top.
  const std::vector<Chord> bars = {
      {{57, 60, 64}, 45}, {{57, 60, 65}, 41}, {{55, 59, 62}, 43}, {{56, 59, 64}, 40},
      {{57, 60, 64}, 45}, {{57, 60, 65}, 41}, {{57, 62, 65}, 38}, {{56, 59, 64}, 40},
  };
  AddPads(s, bars, 0.4f);
  for (size_t bar = 0; bar < bars.size(); ++bar) {
    const double b = 4.0 * static_cast<double>(bar);
    const Chord& c = bars[bar];
    // A pulse of short bass notes.
    for (int e = 0; e < 8; ++e)
      s.Add(I::Bass, b + 0.5 * e, 0.3, c.root + (e == 6 ? 12 : 0), e % 2 ? 0.55f : 0.8f);
    s.AddPattern(I::Tom, b, 0.25, "x..x..x...x.x...", 43, 0.75f);
    s.AddPattern(I::Tom, b, 0.25, "..........o...x.", 50, 0.7f);
    s.AddPattern(I::Kick, b, 0.25, "x.......x.......", 60, 0.85f);
    s.AddPattern(I::Snare, b, 0.25, "....x..o....x.o.", 60, 0.6f);
    s.AddPattern(I::Shaker, b, 0.25, "xoxoxoxoxoxoxoxo", 60, 0.55f);
  }
  // A tom roll climbing into the top of the loop.
  s.AddPattern(I::Tom, 30.0, 0.25, "xxxx", 43, 0.6f).AddPattern(I::Tom, 31.0, 0.25, "xxxX", 50, 0.65f, 0.8f);

  const Line first = {{76, 1}, {kRest, .5}, {72, .5}, {69, 1},  {71, .5}, {72, .5},  // Am
                      {77, 1}, {kRest, .5}, {76, .5}, {72, 1},  {69, 1},             // F
                      {74, 1}, {kRest, .5}, {71, .5}, {67, 1},  {71, .5}, {74, .5},  // G
                      {76, 1}, {80, 1},     {83, 1},  {80, .5}, {76, .5}};           // E
  const Line second = {{81, .5}, {79, .5}, {76, 1},  {72, .5}, {76, .5}, {81, 1},    // Am
                       {84, .5}, {81, .5}, {77, 1},  {81, 1},  {79, 1},              // F
                       {74, .5}, {77, .5}, {81, 1},  {77, .5}, {74, .5}, {69, 1},    // Dm
                       {71, 1},  {80, 1},  {83, .5}, {80, .5}, {76, 1}};             // E
  s.AddLine(I::Pluck, 0.0, first, 0.8f);
  s.AddLine(I::Pluck, 16.0, second, 0.75f);
  s.AddLine(I::Bell, 16.0, second, 0.2f);
  return s;
}

AudioTrackRef Shared(MusicScore (*make)()) {
  return std::make_shared<ScoreTrack>(make());
}

}  // namespace

MusicScore MusicTracks::MenuScore() {
  return MakeMenu();
}
MusicScore MusicTracks::RewardScore() {
  return MakeReward();
}
MusicScore MusicTracks::CeremonyScore() {
  return MakeCeremony();
}

AudioTrackRef MusicTracks::Menu() {
  static const AudioTrackRef track = Shared(MakeMenu);
  return track;
}

AudioTrackRef MusicTracks::Reward() {
  static const AudioTrackRef track = Shared(MakeReward);
  return track;
}

AudioTrackRef MusicTracks::Ceremony() {
  static const AudioTrackRef track = Shared(MakeCeremony);
  return track;
}

}  // namespace romp
