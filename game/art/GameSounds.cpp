/*
 * Computes every sound effect and tune of the game from formulas and note lists instead of loading
 * audio files. Each recipe function fills a sample buffer, layer by layer, and hands it to
 * Synth::Finish under the clip's name. Noise and random choices use fixed seeds, so a recipe does
 * not depend on the clock or on shared random state. One table ties names to recipes, and name
 * listing, the music test, direct making and registration all read it. Clip registers that table
 * with the global Audio on its first call and then asks Audio for the clip.
 */
#include "game/art/GameSounds.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/Synth.h"
#include "engine/core/Random.h"

namespace romp {
namespace {

using Buffer = Synth::Buffer;
// Oscillator phases below count whole cycles: each sample adds frequency / kRate, so 1.0 is one
// full wave. Only the plain std::sin calls work in radians and need kTwoPi.
constexpr double kRate = Synth::kSampleRate;
constexpr double kTwoPi = Synth::kTwoPi;

// --- Effects ---

AudioClipRef Jump() {
  Buffer b = Synth::Silence(0.34);
  double phase = 0.0;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = Synth::TimeOf(i);
    // The pitch climbs from 240 Hz towards 760 Hz, quickly at first: after 45 ms it has covered
    // 63% of the way, about 569 Hz.
    double f = 240.0 + 520.0 * (1.0 - std::exp(-t / 0.045));
    f *= 1.0 + 0.06 * std::sin(kTwoPi * 16.0 * t) * std::exp(-t / 0.12);  // the spring's wobble
    // The phase is summed step by step because the pitch moves. Computing it as f * t would apply
    // each new pitch to all the time already past and distort the glide.
    phase += f / kRate;
    const double w = Synth::Sine(phase) + 0.25 * Synth::Sine(2.0 * phase) * std::exp(-t / 0.05);
    b[i] = static_cast<float>(w * Synth::Perc(t, 0.004, 0.09));
  }
  return Synth::Finish("jump", std::move(b), 0.8f);
}

AudioClipRef Thud() {
  Buffer b = Synth::Silence(0.4);
  Synth::Noise n(11);
  Synth::LowPass lp;
  double phase = 0.0;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = Synth::TimeOf(i);
    // The pitch drops from 140 Hz towards 45 Hz, which gives the impact its weight.
    phase += (45.0 + 95.0 * std::exp(-t / 0.05)) / kRate;
    const double body = Synth::Sine(phase) * Synth::Perc(t, 0.002, 0.10);
    const double dust = lp.Run(n.Next(), 500.0) * Synth::Perc(t, 0.001, 0.025) * 1.6;
    b[i] = static_cast<float>(body + dust);
  }
  return Synth::Finish("thud", std::move(b), 0.8f);
}

AudioClipRef Whistle() {
  Buffer b = Synth::Silence(1.0);
  Synth::Noise n(23);
  Synth::BandPass breath;
  // Start and end of each blast in seconds: a short one, then a long one.
  const double blasts[2][2] = {{0.0, 0.22}, {0.32, 0.95}};
  double phase = 0.0;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = Synth::TimeOf(i);
    double env = 0.0;
    // The hold is shortened by the 0.04 s release so that a blast ends on time: the first holds
    // 0.18 s and fades for 0.04 s, ending at 0.22 s.
    for (const auto& bl : blasts)
      env += Synth::NoteEnv(t - bl[0], bl[1] - bl[0] - 0.04, 0.015, 0.5, 0.8, 0.04);
    // The pea inside the whistle warbles both pitch and loudness.
    const double pea = std::sin(kTwoPi * 32.0 * t);
    // The pitch swings between 2760 and 2940 Hz, 32 times a second. The loudness below swings at
    // the same rate but half a radian ahead, so the two do not peak together.
    phase += (2850.0 + 90.0 * pea) / kRate;
    const double tone = (Synth::Sine(phase) + 0.12 * Synth::Sine(2.0 * phase)) *
                        (0.75 + 0.25 * std::sin(kTwoPi * 32.0 * t + 0.5));
    const double air = breath.Run(n.Next(), 2850.0, 4.0) * 0.5;
    b[i] = static_cast<float>((tone + air) * env);
  }
  return Synth::Finish("whistle", std::move(b), 0.7f);
}

AudioClipRef Cheer() {
  const double length = 2.4;
  Buffer voices = Synth::Silence(length);
  // One generator serves the voices and later the claps, so adding, removing or reordering a draw
  // changes everything after it.
  RandomSource rng(37);
  for (int v = 0; v < 28; ++v) {
    const double base = rng.Range(180.0f, 420.0f);
    const double onset = rng.Range(0.0f, 0.35f);
    const double held = rng.Range(1.1f, 1.8f);
    const double rate = rng.Range(4.5f, 7.0f);
    const double amp = rng.Range(0.5f, 1.0f);
    double phase = rng.Value();
    const size_t first = Synth::IndexOf(onset);
    // The clamp is needed: a voice starting at 0.35 s, held 1.8 s and released over 0.4 s would
    // end at 2.55 s, past the 2.4 s buffer.
    const size_t last = std::min(voices.size(), Synth::IndexOf(onset + held + 0.4));
    for (size_t i = first; i < last; ++i) {
      // Time runs from the voice's own onset, so its slide and envelope start when it does.
      const double t = Synth::TimeOf(i - first);
      // "Yay": each voice slides up a little as it opens.
      const double f =
          base * (1.0 + 0.08 * (1.0 - std::exp(-t / 0.12))) * (1.0 + 0.02 * std::sin(kTwoPi * rate * t));
      const double inc = f / kRate;
      phase += inc;
      voices[i] +=
          static_cast<float>(amp * Synth::Saw(phase, inc) * Synth::NoteEnv(t, held, 0.12, 0.8, 0.7, 0.4));
    }
  }
  Buffer b = Synth::Silence(length);
  Synth::BandPass f1, f2, f3, crowd;
  Synth::Noise n(41);
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = Synth::TimeOf(i);
    const double x = voices[i];
    // Three resonances turn the raw buzz into an open vowel. They run on the sum of the voices,
    // which needs three filters in place of three for each of the 28.
    const double vowel = f1.Run(x, 750.0, 3.0) + 0.7 * f2.Run(x, 1200.0, 4.0) + 0.3 * f3.Run(x, 2600.0, 5.0);
    const double murmur = crowd.Run(n.Next(), 1000.0, 0.7) * 2.0 * Synth::Hump(t, length);
    b[i] = static_cast<float>(vowel + murmur);
  }
  // The claps go in after the vowel filters, so they stay dry, but before the fade below, so they
  // die away with the crowd.
  for (int c = 0; c < 60; ++c)
    Synth::AddHit(b, n, rng.Range(0.1f, 2.0f), rng.Range(0.3f, 0.9f), 1800.0, 1.2, 0.012);
  // Voices can still be sounding where the buffer ends, so the last 0.6 s is faded to avoid a cut:
  // at 2.1 s the gain is 0.5. The first 0.2 s fades in the same way.
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = Synth::TimeOf(i);
    b[i] *= static_cast<float>(std::min(1.0, t / 0.2) * std::min(1.0, (length - t) / 0.6));
  }
  return Synth::Finish("cheer", std::move(b), 0.75f, 0.002, 0.02);
}

AudioClipRef Smoke() {
  Buffer b = Synth::Silence(0.6);
  Synth::Noise n(53);
  Synth::LowPass a, c;
  double phase = 0.0;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = Synth::TimeOf(i);
    // The cutoff falls from 2750 Hz towards 250 Hz, so the puff opens bright and turns dull. Two
    // low-passes in a row take off more of the top than one would.
    const double cutoff = 250.0 + 2500.0 * std::exp(-t / 0.12);
    const double puff = c.Run(a.Run(n.Next(), cutoff), cutoff) * Synth::Perc(t, 0.012, 0.16) * 3.0;
    phase += 70.0 / kRate;
    const double whump = 0.5 * Synth::Sine(phase) * Synth::Perc(t, 0.005, 0.08);
    b[i] = static_cast<float>(puff + whump);
  }
  return Synth::Finish("smoke", std::move(b), 0.75f);
}

AudioClipRef Confetti() {
  Buffer b = Synth::Silence(1.4);
  Synth::Noise n(61);
  Synth::LowPass lp;
  Synth::BandPass air;
  double phase = 0.0;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = Synth::TimeOf(i);
    // The sample is kept because the crack needs the same value twice: noise minus its low-passed
    // self leaves just the high part. Two separate draws would not cancel.
    const double x = n.Next();
    const double crack = (x - lp.Run(x, 1500.0)) * Synth::Perc(t, 0.0005, 0.012);
    // The chirp rises in a straight line from 500 to 1500 Hz over 40 ms, then stays there.
    phase += (500.0 + 1000.0 * std::min(1.0, t / 0.04)) / kRate;
    const double chirp = 0.6 * Synth::Sine(phase) * Synth::Perc(t, 0.001, 0.03);
    const double whoosh = 0.3 * air.Run(n.Next(), 3000.0, 1.0) * Synth::Hump(t, 0.5);
    b[i] = static_cast<float>(crack + chirp + whoosh);
  }
  // Sparkles on a pentatonic scale, denser just after the pop.
  static constexpr double kSparkle[] = {1047, 1175, 1319, 1568, 1760, 2093, 2349, 2637, 3136, 3520};
  RandomSource rng(67);
  for (int s = 0; s < 22; ++s) {
    // The power pulls the times towards the pop: a draw of 0.5 becomes about 0.33 and lands at
    // 0.37 s instead of 0.54 s. Later sparkles are also quieter.
    const double at = 0.04 + std::pow(rng.Value(), 1.6f);
    // The bound 10 is the length of kSparkle; change both together.
    const double hz = kSparkle[rng.Range(0, 10)];
    Synth::AddNote(b, at, 0.02, hz, 0.35 * (1.0 - 0.6 * at), Synth::Voice::Bell);
  }
  return Synth::Finish("confetti", std::move(b), 0.75f);
}

AudioClipRef Coin() {
  Buffer b = Synth::Silence(0.5);
  // The first three odd harmonics give a soft, hollow square tone without the harsh top of a true
  // square wave.
  auto square = [](double p) {
    return Synth::Sine(p) + 0.3 * Synth::Sine(3.0 * p) + 0.12 * Synth::Sine(5.0 * p);
  };
  double p1 = 0.0, p2 = 0.0;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = Synth::TimeOf(i);
    p1 += 987.77 / kRate;   // B5
    p2 += 1318.51 / kRate;  // E6
    const double first = square(p1) * Synth::NoteEnv(t, 0.075, 0.001, 1.0, 1.0, 0.006);
    // The second note takes over at 75 ms, just as the first one's hold ends. The test keeps it
    // silent until then and spares Perc a negative time.
    const double second = square(p2) * (t >= 0.075 ? Synth::Perc(t - 0.075, 0.001, 0.14) : 0.0);
    b[i] = static_cast<float>(first + second);
  }
  return Synth::Finish("coin", std::move(b), 0.6f);
}

AudioClipRef Click() {
  Buffer b = Synth::Silence(0.04);
  Synth::Noise n(71);
  Synth::LowPass lp;
  double phase = 0.0;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = Synth::TimeOf(i);
    phase += 1800.0 / kRate;
    const double x = n.Next();
    b[i] = static_cast<float>(Synth::Sine(phase) * Synth::Perc(t, 0.0005, 0.006) +
                              0.3 * (x - lp.Run(x, 3000.0)) * Synth::Perc(t, 0.0003, 0.003));
  }
  return Synth::Finish("click", std::move(b), 0.6f, 0.0005, 0.005);
}

AudioClipRef Pop() {
  Buffer b = Synth::Silence(0.14);
  double phase = 0.0;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = Synth::TimeOf(i);
    // The pitch jumps from 350 Hz towards 1250 Hz and is already near 919 Hz after 20 ms.
    phase += (350.0 + 900.0 * (1.0 - std::exp(-t / 0.02))) / kRate;
    b[i] = static_cast<float>(Synth::Sine(phase) * Synth::Perc(t, 0.001, 0.035));
  }
  return Synth::Finish("pop", std::move(b), 0.7f);
}

AudioClipRef Swoosh() {
  const double length = 0.5;
  Buffer b = Synth::Silence(length);
  Synth::Noise n(79);
  Synth::BandPass bp;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = Synth::TimeOf(i);
    // The filter's sweep is stretched to 0.6 s while the loudness takes 0.5 s, so the sweep is
    // still under way when the sound ends.
    const double centre = 500.0 + 3000.0 * Synth::Hump(t, length * 1.2);
    b[i] = static_cast<float>(bp.Run(n.Next(), centre, 1.5) * Synth::Hump(t, length));
  }
  return Synth::Finish("swoosh", std::move(b), 0.6f);
}

// A door bursting: a sharp split of wood, the boards' hollow knock, and splinters after it.
AudioClipRef Crack() {
  Buffer b = Synth::Silence(0.7);
  Synth::Noise n(101);
  Synth::LowPass lp, body;
  Synth::BandPass board;
  double phase = 0.0;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = Synth::TimeOf(i);
    // A single noise sample per step feeds the split, the knock and the rumble, so the three
    // layers move as one event.
    const double x = n.Next();
    const double split = (x - lp.Run(x, 2200.0)) * Synth::Perc(t, 0.0004, 0.018) * 1.4;
    const double knock =
        board.Run(x, 420.0 + 180.0 * std::exp(-t / 0.05), 6.0) * Synth::Perc(t, 0.001, 0.07) * 2.2;
    phase += (95.0 + 60.0 * std::exp(-t / 0.03)) / kRate;
    const double thump = 0.7 * Synth::Sine(phase) * Synth::Perc(t, 0.002, 0.09);
    const double rumble = body.Run(x, 300.0) * Synth::Hump(t - 0.05, 0.5) * 0.8;
    b[i] = static_cast<float>(split + knock + thump + rumble);
  }
  // The splinters: short dry ticks thinning out after the split.
  RandomSource rng(103);
  for (int k = 0; k < 16; ++k) {
    // The power crowds the ticks towards the split: a draw of 0.5 lands at about 0.16 s, and the
    // latest near 0.48 s.
    const double at = 0.03 + 0.45 * std::pow(rng.Value(), 1.8f);
    Synth::AddHit(b, n, at, 0.5 * (1.0 - at), rng.Range(2500.0f, 5000.0f), 2.0, 0.006);
  }
  return Synth::Finish("crack", std::move(b), 0.8f);
}

// A short brass-bright call for the one runner left: up the chord and a held top note.
AudioClipRef Fanfare() {
  Buffer b = Synth::Silence(1.7);
  // Times are in seconds. The notes G, C, E, G climb a C major chord, and the last ends at 1.47 s,
  // leaving 0.23 s for its tail.
  const struct {
    double at, length;
    int midi;
  } call[] = {{0.0, 0.12, 67}, {0.14, 0.12, 72}, {0.28, 0.12, 76}, {0.42, 1.05, 79}};
  for (const auto& n : call) {
    Synth::AddNote(b, n.at, n.length, Synth::MidiToHz(n.midi), 0.28, Synth::Voice::Stab);
    Synth::AddNote(b, n.at, n.length, Synth::MidiToHz(n.midi + 12), 0.07, Synth::Voice::Bell);
  }
  // The full chord enters together with the held top note, at 0.42 s; the two times must stay
  // equal.
  for (int midi : {60, 64, 67}) Synth::AddNote(b, 0.42, 1.0, Synth::MidiToHz(midi), 0.1, Synth::Voice::Pluck);
  return Synth::Finish("fanfare", std::move(b), 0.75f);
}

// --- Music ---

AudioClipRef DrumLoop() {
  // 96 beats a minute make a beat 0.625 s, so the eight-beat loop lasts 5 s.
  const double beat = 60.0 / 96.0;
  Buffer b = Synth::Silence(8 * beat);
  Synth::Noise n(83);
  // The kicks repeat the same figure in both bars; the toms answer at the end of each, more busily
  // in the second.
  for (double k : {0.0, 1.5, 2.0, 4.0, 5.5, 6.0}) Synth::AddKick(b, k * beat, 1.0);
  Synth::AddTom(b, 3.0 * beat, 98.0, 0.55);
  Synth::AddTom(b, 3.5 * beat, 110.0, 0.5);
  Synth::AddTom(b, 6.75 * beat, 98.0, 0.5);
  Synth::AddTom(b, 7.0 * beat, 110.0, 0.5);
  Synth::AddTom(b, 7.25 * beat, 123.0, 0.45);
  for (int s = 0; s < 16; ++s) Synth::AddHit(b, n, s * 0.5 * beat, s % 2 ? 0.22 : 0.12, 6000.0, 1.5, 0.018);
  return Synth::Finish("drum_loop", std::move(b), 0.8f, 0.002, 0.02);
}

// A melody note placed in beats from the start of the tune. The tunes multiply by the length of a
// beat on use, so changing the tempo moves the notes without editing the lists.
struct Note {
  double beat;
  double length;  // beats
  int midi;
};

AudioClipRef MenuTune() {
  const double beat = 60.0 / 120.0;
  // At half a second a beat, eight bars of four beats come to 16 s.
  Buffer b = Synth::Silence(32 * beat);
  Synth::Noise n(89);
  // C, G, Am, F twice; the last bar breathes out so the loop restarts cleanly.
  const Note melody[] = {
      {0, 1, 76},     {1, .5, 79},    {1.5, .5, 76}, {2, 1, 72},     {3, .5, 74},    {3.5, .5, 76},
      {4, 1, 74},     {5, .5, 71},    {5.5, .5, 74}, {6, 2, 79},     {8, 1, 72},     {9, .5, 76},
      {9.5, .5, 81},  {10, 1, 79},    {11, 1, 76},   {12, .5, 77},   {12.5, .5, 76}, {13, .5, 74},
      {13.5, .5, 72}, {14, 2, 74},    {16, .5, 76},  {16.5, .5, 79}, {17, 1, 84},    {18, .5, 83},
      {18.5, .5, 81}, {19, 1, 79},    {20, .5, 81},  {20.5, .5, 79}, {21, 1, 74},    {22, 2, 79},
      {24, .5, 76},   {24.5, .5, 77}, {25, 1, 79},   {26, .5, 81},   {26.5, .5, 79}, {27, 1, 76},
      {28, .5, 74},   {28.5, .5, 76}, {29, 2, 72},
  };
  // Each note sounds for 90% of its written length, so repeated pitches stay separate. A shorter,
  // quiet bell an octave up adds sparkle to the attack.
  for (const Note& m : melody) {
    Synth::AddNote(b, m.beat * beat, m.length * beat * 0.9, Synth::MidiToHz(m.midi), 0.38,
                   Synth::Voice::Pluck);
    Synth::AddNote(b, m.beat * beat, m.length * beat * 0.5, Synth::MidiToHz(m.midi + 12), 0.06,
                   Synth::Voice::Bell);
  }
  const int chords[4][3] = {{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60}};
  // One bass root for each chord above, in the same order; both are indexed by the bar modulo
  // four.
  const int roots[4] = {48, 43, 45, 41};
  for (int bar = 0; bar < 8; ++bar) {
    const double t0 = bar * 4.0;
    const int c = bar % 4;
    // Dropping the fourth beat of bar 7 leaves beat 31 to 32 to the tails alone, before the loop
    // returns to the start.
    const int beats = bar == 7 ? 3 : 4;
    // The chords fall half a beat after each beat, between the bass and drum strokes.
    for (int k = 0; k < beats; ++k) {
      for (int note : chords[c])
        Synth::AddNote(b, (t0 + k + 0.5) * beat, 0.3 * beat, Synth::MidiToHz(note), 0.09, Synth::Voice::Stab);
    }
    const int r = roots[c];
    Synth::AddNote(b, t0 * beat, 0.9 * beat, Synth::MidiToHz(r), 0.2, Synth::Voice::Bass);
    Synth::AddNote(b, (t0 + 1.5) * beat, 0.45 * beat, Synth::MidiToHz(r), 0.17, Synth::Voice::Bass);
    // Seven semitones up is the fifth of the chord: for C, 48 becomes 55. The twelve below is the
    // octave.
    Synth::AddNote(b, (t0 + 2) * beat, 0.9 * beat, Synth::MidiToHz(r + 7), 0.18, Synth::Voice::Bass);
    // This note would fall on the beat that the last bar leaves out.
    if (bar != 7)
      Synth::AddNote(b, (t0 + 3) * beat, 0.75 * beat, Synth::MidiToHz(r + 12), 0.16, Synth::Voice::Bass);
    for (int k = 0; k < beats; ++k) {
      if (k % 2 == 0)
        Synth::AddKick(b, (t0 + k) * beat, 0.28, 0.1);
      else
        Synth::AddHit(b, n, (t0 + k) * beat, 0.35, 1500.0, 1.0, 0.05);
    }
    for (int e = 0; e < beats * 2; ++e)
      Synth::AddHit(b, n, (t0 + e * 0.5) * beat, e % 2 ? 0.1 : 0.06, 7000.0, 2.0, 0.015);
  }
  return Synth::Finish("menu_tune", std::move(b), 0.75f, 0.003, 0.03);
}

AudioClipRef RewardTune() {
  const double beat = 60.0 / 132.0;
  // At 132 beats a minute the 16 beats last about 7.27 s.
  Buffer b = Synth::Silence(16 * beat);
  Synth::Noise n(97);
  // C, F, G, C: arpeggios that climb, ending half a beat early for a clean loop.
  const Note melody[] = {
      {0, .5, 72}, {0.5, .5, 76}, {1, .5, 79},  {1.5, 1.5, 84}, {3, .5, 79}, {3.5, .5, 88},
      {4, .5, 77}, {4.5, .5, 81}, {5, .5, 84},  {5.5, 1.5, 89}, {7, .5, 88}, {7.5, .5, 86},
      {8, .5, 86}, {8.5, .5, 83}, {9, .5, 79},  {9.5, .5, 83},  {10, 1, 86}, {11, 1, 91},
      {12, 1, 88}, {13, 1, 84},   {14, .5, 79}, {14.5, 1, 84},
  };
  for (const Note& m : melody)
    Synth::AddNote(b, m.beat * beat, m.length * beat * 0.92, Synth::MidiToHz(m.midi), 0.26,
                   Synth::Voice::Lead);
  // The notes of F and G are reordered to stay near the C chord, so the harmony shifts by small
  // steps instead of leaping.
  const int chords[4][3] = {{60, 64, 67}, {60, 65, 69}, {59, 62, 67}, {60, 64, 67}};
  const int roots[4] = {48, 41, 43, 48};
  for (int bar = 0; bar < 4; ++bar) {
    const double t0 = bar * 4.0;
    // As in the menu tune, the accompaniment rests on the final beat; the melody runs on to beat
    // 15.5.
    const int beats = bar == 3 ? 3 : 4;
    for (int k = 0; k < beats; ++k) {
      for (int note : chords[bar])
        Synth::AddNote(b, (t0 + k) * beat, 0.25 * beat, Synth::MidiToHz(note), 0.07, Synth::Voice::Stab);
      if (k % 2 == 0)
        Synth::AddKick(b, (t0 + k) * beat, 0.28, 0.1);
      else
        Synth::AddHit(b, n, (t0 + k) * beat, 0.4, 1600.0, 1.0, 0.05);
    }
    for (int e = 0; e < beats * 2; ++e) {
      // The bass bounces between the root and its octave on every half beat.
      const int r = roots[bar] + (e % 2 ? 12 : 0);
      Synth::AddNote(b, (t0 + e * 0.5) * beat, 0.4 * beat, Synth::MidiToHz(r), 0.18, Synth::Voice::Bass);
      // Bells fill the gaps a quarter beat after each bass note, cycling through the three chord
      // notes two octaves up: steps 0 to 7 take notes 0, 1, 2, 0, 1, 2, 0, 1.
      Synth::AddNote(b, (t0 + e * 0.5 + 0.25) * beat, 0.1 * beat, Synth::MidiToHz(chords[bar][e % 3] + 24),
                     0.05, Synth::Voice::Bell);
    }
    for (int s = 0; s < beats * 4; ++s)
      Synth::AddHit(b, n, (t0 + s * 0.25) * beat, s % 2 ? 0.05 : 0.08, 7500.0, 2.0, 0.012);
  }
  return Synth::Finish("reward_tune", std::move(b), 0.75f, 0.003, 0.03);
}

// One row of the table. The recipe is a plain function pointer, so building the table synthesises
// nothing.
struct Recipe {
  std::string name;
  AudioClipRef (*make)();
  bool music;
};

// Adding a sound means writing its function and adding a row here. The table is built on first
// use, so it is ready even for a caller that runs during static initialisation, and the reference
// stays valid afterwards.
const std::vector<Recipe>& Recipes() {
  static const std::vector<Recipe> recipes = {
      {"jump", Jump, false},         {"thud", Thud, false},         {"whistle", Whistle, false},
      {"cheer", Cheer, false},       {"smoke", Smoke, false},       {"confetti", Confetti, false},
      {"coin", Coin, false},         {"click", Click, false},       {"pop", Pop, false},
      {"swoosh", Swoosh, false},     {"crack", Crack, false},       {"fanfare", Fanfare, false},
      {"drum_loop", DrumLoop, true}, {"menu_tune", MenuTune, true}, {"reward_tune", RewardTune, true},
  };
  return recipes;
}

}  // namespace

// Copied from the table once, in the table's order.
const std::vector<std::string>& GameSounds::Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const Recipe& r : Recipes()) out.push_back(r.name);
    return out;
  }();
  return names;
}

// An unknown name counts as not music.
bool GameSounds::IsMusic(std::string_view name) {
  for (const Recipe& r : Recipes()) {
    if (r.name == name) return r.music;
  }
  return false;
}

// Runs the recipe anew on each call and keeps nothing, so repeated calls repeat the whole
// synthesis. An unknown name gives null.
AudioClipRef GameSounds::Make(std::string_view name) {
  for (const Recipe& r : Recipes()) {
    if (r.name == name) return r.make();
  }
  return nullptr;
}

void GameSounds::Register(Audio& audio) {
  for (const Recipe& r : Recipes()) {
    // A name that Audio already has is left as it is, so an earlier entry wins and calling this
    // twice does no harm.
    if (!audio.Has(r.name)) audio.RegisterRecipe(r.name, r.make);
  }
}

AudioClipRef GameSounds::Clip(const std::string& name) {
  // The comma expression registers the recipes and yields true. As the initialiser of a local
  // static it runs just once, on the first call, and a second thread arriving meanwhile waits for
  // it to finish.
  static const bool registered = (Register(Audio::Get()), true);
  (void)registered;
  return Audio::Get().Clip(name);
}

}  // namespace romp
