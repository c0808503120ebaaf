#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "engine/core/Random.h"

namespace romp {
namespace {

constexpr double kRate = Synth::kSampleRate;
constexpr double kTwoPi = 6.283185307179586;

using Buffer = std::vector<float>;

Buffer Silence(double seconds) { return Buffer(static_cast<size_t>(std::lround(seconds * kRate)), 0.0f); }
double TimeOf(size_t i) { return static_cast<double>(i) / kRate; }
size_t IndexOf(double t) { return static_cast<size_t>(std::max(0.0, std::round(t * kRate))); }

// --- Envelopes ---

// A struck sound: a linear rise over attack seconds, then exponential decay with time constant tau.
double Perc(double t, double attack, double tau) {
  if (t < 0.0) return 0.0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / tau);
}

// A held note: rise over attack, decay towards sustain with time constant tau, and from length on a
// smooth (raised-cosine) release to zero over release seconds.
double NoteEnv(double t, double length, double attack, double tau, double sustain, double release) {
  if (t < 0.0) return 0.0;
  auto held = [&](double u) {
    if (u < attack) return u / attack;
    return sustain + (1.0 - sustain) * std::exp(-(u - attack) / tau);
  };
  if (t < length) return held(t);
  const double r = (t - length) / release;
  if (r >= 1.0) return 0.0;
  return held(length) * 0.5 * (1.0 + std::cos(r * 3.141592653589793));
}

// sin^2 hump over [0, length]: a swell that starts and ends at rest.
double Hump(double t, double length) {
  if (t <= 0.0 || t >= length) return 0.0;
  const double s = std::sin(3.141592653589793 * t / length);
  return s * s;
}

// --- Oscillators (phase in cycles, 0..1) ---

double Sine(double phase) { return std::sin(kTwoPi * phase); }
double Triangle(double phase) {
  const double p = phase - std::floor(phase);
  return 4.0 * std::fabs(p - 0.5) - 1.0;
}
// A sawtooth with its step smoothed over one sample (PolyBLEP), so it does not alias harshly.
double Saw(double phase, double increment) {
  const double p = phase - std::floor(phase);
  double v = 2.0 * p - 1.0;
  if (p < increment) {
    const double x = p / increment;
    v -= x + x - x * x - 1.0;
  } else if (p > 1.0 - increment) {
    const double x = (p - 1.0) / increment;
    v -= x * x + x + x + 1.0;
  }
  return v;
}

// --- Filters ---

struct LowPass {
  double z = 0.0;
  float Run(double x, double cutoff) {
    const double a = 1.0 - std::exp(-kTwoPi * cutoff / kRate);
    z += a * (x - z);
    return static_cast<float>(z);
  }
};

// Chamberlin state-variable filter; fine for cutoffs well below a sixth of the sample rate.
struct BandPass {
  double low = 0.0, band = 0.0;
  float Run(double x, double centre, double q) {
    const double f = 2.0 * std::sin(3.141592653589793 * std::min(centre, kRate / 6.5) / kRate);
    low += f * band;
    const double high = x - low - band / q;
    band += f * high;
    return static_cast<float>(band);
  }
};

struct Noise {
  RandomSource rng;
  explicit Noise(uint64_t seed) : rng(seed) {}
  double Next() { return rng.Range(-1.0f, 1.0f); }
};

// Scales the peak to target and fades both ends so the clip starts and stops at rest.
AudioClipRef Finish(std::string name, Buffer b, float peak, double fadeIn = 0.002, double fadeOut = 0.012) {
  float max = 0.0f;
  for (float& s : b) {
    if (!std::isfinite(s)) s = 0.0f;
    max = std::max(max, std::fabs(s));
  }
  const float gain = max > 0.0f ? peak / max : 0.0f;
  for (float& s : b) s *= gain;
  const size_t in = std::min(b.size(), IndexOf(fadeIn));
  const size_t out = std::min(b.size(), IndexOf(fadeOut));
  for (size_t i = 0; i < in; ++i) b[i] *= static_cast<float>(0.5 - 0.5 * std::cos(3.141592653589793 * i / in));
  for (size_t i = 0; i < out; ++i) {
    b[b.size() - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(3.141592653589793 * i / out));
  }
  return std::make_shared<AudioClip>(std::move(name), Synth::kSampleRate, 1, std::move(b));
}

double MidiToHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// --- Instruments for the tunes ---

enum class Voice { Pluck, Bass, Stab, Lead, Bell };

void AddNote(Buffer& b, double start, double length, double hz, double amp, Voice voice) {
  struct Shape {
    double attack, tau, sustain, release;
  };
  Shape s{};
  switch (voice) {
    case Voice::Pluck: s = {0.004, 0.18, 0.25, 0.08}; break;
    case Voice::Bass: s = {0.008, 0.30, 0.60, 0.06}; break;
    case Voice::Stab: s = {0.003, 0.08, 0.00, 0.05}; break;
    case Voice::Lead: s = {0.010, 0.40, 0.60, 0.09}; break;
    case Voice::Bell: s = {0.002, 0.35, 0.00, 0.10}; break;
  }
  const size_t first = IndexOf(start);
  const size_t last = std::min(b.size(), IndexOf(start + length + s.release) + 1);
  double phase = 0.0;
  for (size_t i = first; i < last; ++i) {
    const double t = TimeOf(i - first);
    double f = hz;
    if (voice == Voice::Lead && t > 0.12) f *= 1.0 + 0.006 * std::sin(kTwoPi * 5.5 * (t - 0.12));
    phase += f / kRate;
    double w = 0.0;
    switch (voice) {
      case Voice::Pluck: w = 0.7 * Triangle(phase) + 0.3 * Sine(2.0 * phase); break;
      case Voice::Bass: w = Sine(phase) + 0.25 * Sine(2.0 * phase) + 0.08 * Sine(3.0 * phase); break;
      case Voice::Stab: w = Sine(phase) + 0.35 * Sine(2.0 * phase); break;
      case Voice::Lead:
        w = Sine(phase) + 0.2 * Sine(3.0 * phase) + (f * 5.0 < kRate / 2.5 ? 0.08 * Sine(5.0 * phase) : 0.0);
        break;
      case Voice::Bell: w = Sine(phase) + 0.35 * Sine(2.756 * phase) * std::exp(-t / 0.15); break;
    }
    b[i] += static_cast<float>(amp * w * NoteEnv(t, length, s.attack, s.tau, s.sustain, s.release));
  }
}

void AddKick(Buffer& b, double start, double amp, double tau = 0.16) {
  const size_t first = IndexOf(start);
  const size_t last = std::min(b.size(), first + IndexOf(tau * 7.0));
  double phase = 0.0;
  for (size_t i = first; i < last; ++i) {
    const double t = TimeOf(i - first);
    phase += (45.0 + 75.0 * std::exp(-t / 0.035)) / kRate;
    b[i] += static_cast<float>(amp * Sine(phase) * Perc(t, 0.002, tau));
  }
}

void AddTom(Buffer& b, double start, double hz, double amp) {
  const size_t first = IndexOf(start);
  const size_t last = std::min(b.size(), first + IndexOf(0.9));
  double phase = 0.0;
  for (size_t i = first; i < last; ++i) {
    const double t = TimeOf(i - first);
    phase += hz * (1.0 + 0.25 * std::exp(-t / 0.03)) / kRate;
    b[i] += static_cast<float>(amp * (Sine(phase) + 0.15 * Sine(2.0 * phase)) * Perc(t, 0.002, 0.14));
  }
}

// Noise through a band-pass, struck: claps, shakers and hats.
void AddHit(Buffer& b, Noise& n, double start, double amp, double centre, double q, double tau) {
  const size_t first = IndexOf(start);
  const size_t last = std::min(b.size(), first + IndexOf(tau * 8.0));
  BandPass bp;
  for (size_t i = first; i < last; ++i) {
    const double t = TimeOf(i - first);
    b[i] += static_cast<float>(amp * bp.Run(n.Next(), centre, q) * Perc(t, 0.001, tau));
  }
}

// --- Effects ---

AudioClipRef Jump() {
  Buffer b = Silence(0.34);
  double phase = 0.0;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = TimeOf(i);
    double f = 240.0 + 520.0 * (1.0 - std::exp(-t / 0.045));
    f *= 1.0 + 0.06 * std::sin(kTwoPi * 16.0 * t) * std::exp(-t / 0.12);  // the spring's wobble
    phase += f / kRate;
    const double w = Sine(phase) + 0.25 * Sine(2.0 * phase) * std::exp(-t / 0.05);
    b[i] = static_cast<float>(w * Perc(t, 0.004, 0.09));
  }
  return Finish("jump", std::move(b), 0.8f);
}

AudioClipRef Thud() {
  Buffer b = Silence(0.4);
  Noise n(11);
  LowPass lp;
  double phase = 0.0;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = TimeOf(i);
    phase += (45.0 + 95.0 * std::exp(-t / 0.05)) / kRate;
    const double body = Sine(phase) * Perc(t, 0.002, 0.10);
    const double dust = lp.Run(n.Next(), 500.0) * Perc(t, 0.001, 0.025) * 1.6;
    b[i] = static_cast<float>(body + dust);
  }
  return Finish("thud", std::move(b), 0.8f);
}

AudioClipRef Whistle() {
  Buffer b = Silence(1.0);
  Noise n(23);
  BandPass breath;
  const double blasts[2][2] = {{0.0, 0.22}, {0.32, 0.95}};
  double phase = 0.0;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = TimeOf(i);
    double env = 0.0;
    for (const auto& bl : blasts) env += NoteEnv(t - bl[0], bl[1] - bl[0] - 0.04, 0.015, 0.5, 0.8, 0.04);
    // The pea inside the whistle warbles both pitch and loudness.
    const double pea = std::sin(kTwoPi * 32.0 * t);
    phase += (2850.0 + 90.0 * pea) / kRate;
    const double tone = (Sine(phase) + 0.12 * Sine(2.0 * phase)) * (0.75 + 0.25 * std::sin(kTwoPi * 32.0 * t + 0.5));
    const double air = breath.Run(n.Next(), 2850.0, 4.0) * 0.5;
    b[i] = static_cast<float>((tone + air) * env);
  }
  return Finish("whistle", std::move(b), 0.7f);
}

AudioClipRef Cheer() {
  const double length = 2.4;
  Buffer voices = Silence(length);
  RandomSource rng(37);
  for (int v = 0; v < 28; ++v) {
    const double base = rng.Range(180.0f, 420.0f);
    const double onset = rng.Range(0.0f, 0.35f);
    const double held = rng.Range(1.1f, 1.8f);
    const double rate = rng.Range(4.5f, 7.0f);
    const double amp = rng.Range(0.5f, 1.0f);
    double phase = rng.Value();
    const size_t first = IndexOf(onset);
    const size_t last = std::min(voices.size(), IndexOf(onset + held + 0.4));
    for (size_t i = first; i < last; ++i) {
      const double t = TimeOf(i - first);
      // "Yay": each voice slides up a little as it opens.
      const double f = base * (1.0 + 0.08 * (1.0 - std::exp(-t / 0.12))) * (1.0 + 0.02 * std::sin(kTwoPi * rate * t));
      const double inc = f / kRate;
      phase += inc;
      voices[i] += static_cast<float>(amp * Saw(phase, inc) * NoteEnv(t, held, 0.12, 0.8, 0.7, 0.4));
    }
  }
  Buffer b = Silence(length);
  BandPass f1, f2, f3, crowd;
  Noise n(41);
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = TimeOf(i);
    const double x = voices[i];
    const double vowel = f1.Run(x, 750.0, 3.0) + 0.7 * f2.Run(x, 1200.0, 4.0) + 0.3 * f3.Run(x, 2600.0, 5.0);
    const double murmur = crowd.Run(n.Next(), 1000.0, 0.7) * 2.0 * Hump(t, length);
    b[i] = static_cast<float>(vowel + murmur);
  }
  for (int c = 0; c < 60; ++c) AddHit(b, n, rng.Range(0.1f, 2.0f), rng.Range(0.3f, 0.9f), 1800.0, 1.2, 0.012);
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = TimeOf(i);
    b[i] *= static_cast<float>(std::min(1.0, t / 0.2) * std::min(1.0, (length - t) / 0.6));
  }
  return Finish("cheer", std::move(b), 0.75f, 0.002, 0.02);
}

AudioClipRef Smoke() {
  Buffer b = Silence(0.6);
  Noise n(53);
  LowPass a, c;
  double phase = 0.0;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = TimeOf(i);
    const double cutoff = 250.0 + 2500.0 * std::exp(-t / 0.12);
    const double puff = c.Run(a.Run(n.Next(), cutoff), cutoff) * Perc(t, 0.012, 0.16) * 3.0;
    phase += 70.0 / kRate;
    const double whump = 0.5 * Sine(phase) * Perc(t, 0.005, 0.08);
    b[i] = static_cast<float>(puff + whump);
  }
  return Finish("smoke", std::move(b), 0.75f);
}

AudioClipRef Confetti() {
  Buffer b = Silence(1.4);
  Noise n(61);
  LowPass lp;
  BandPass air;
  double phase = 0.0;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = TimeOf(i);
    const double x = n.Next();
    const double crack = (x - lp.Run(x, 1500.0)) * Perc(t, 0.0005, 0.012);
    phase += (500.0 + 1000.0 * std::min(1.0, t / 0.04)) / kRate;
    const double chirp = 0.6 * Sine(phase) * Perc(t, 0.001, 0.03);
    const double whoosh = 0.3 * air.Run(n.Next(), 3000.0, 1.0) * Hump(t, 0.5);
    b[i] = static_cast<float>(crack + chirp + whoosh);
  }
  // Sparkles on a pentatonic scale, denser just after the pop.
  static constexpr double kSparkle[] = {1047, 1175, 1319, 1568, 1760, 2093, 2349, 2637, 3136, 3520};
  RandomSource rng(67);
  for (int s = 0; s < 22; ++s) {
    const double at = 0.04 + std::pow(rng.Value(), 1.6f);
    const double hz = kSparkle[rng.Range(0, 10)];
    AddNote(b, at, 0.02, hz, 0.35 * (1.0 - 0.6 * at), Voice::Bell);
  }
  return Finish("confetti", std::move(b), 0.75f);
}

AudioClipRef Coin() {
  Buffer b = Silence(0.5);
  auto square = [](double p) { return Sine(p) + 0.3 * Sine(3.0 * p) + 0.12 * Sine(5.0 * p); };
  double p1 = 0.0, p2 = 0.0;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = TimeOf(i);
    p1 += 987.77 / kRate;   // B5
    p2 += 1318.51 / kRate;  // E6
    const double first = square(p1) * NoteEnv(t, 0.075, 0.001, 1.0, 1.0, 0.006);
    const double second = square(p2) * (t >= 0.075 ? Perc(t - 0.075, 0.001, 0.14) : 0.0);
    b[i] = static_cast<float>(first + second);
  }
  return Finish("coin", std::move(b), 0.6f);
}

AudioClipRef Click() {
  Buffer b = Silence(0.04);
  Noise n(71);
  LowPass lp;
  double phase = 0.0;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = TimeOf(i);
    phase += 1800.0 / kRate;
    const double x = n.Next();
    b[i] = static_cast<float>(Sine(phase) * Perc(t, 0.0005, 0.006) + 0.3 * (x - lp.Run(x, 3000.0)) * Perc(t, 0.0003, 0.003));
  }
  return Finish("click", std::move(b), 0.6f, 0.0005, 0.005);
}

AudioClipRef Pop() {
  Buffer b = Silence(0.14);
  double phase = 0.0;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = TimeOf(i);
    phase += (350.0 + 900.0 * (1.0 - std::exp(-t / 0.02))) / kRate;
    b[i] = static_cast<float>(Sine(phase) * Perc(t, 0.001, 0.035));
  }
  return Finish("pop", std::move(b), 0.7f);
}

AudioClipRef Swoosh() {
  const double length = 0.5;
  Buffer b = Silence(length);
  Noise n(79);
  BandPass bp;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = TimeOf(i);
    const double centre = 500.0 + 3000.0 * Hump(t, length * 1.2);
    b[i] = static_cast<float>(bp.Run(n.Next(), centre, 1.5) * Hump(t, length));
  }
  return Finish("swoosh", std::move(b), 0.6f);
}

// --- Music ---

AudioClipRef DrumLoop() {
  const double beat = 60.0 / 96.0;
  Buffer b = Silence(8 * beat);
  Noise n(83);
  for (double k : {0.0, 1.5, 2.0, 4.0, 5.5, 6.0}) AddKick(b, k * beat, 1.0);
  AddTom(b, 3.0 * beat, 98.0, 0.55);
  AddTom(b, 3.5 * beat, 110.0, 0.5);
  AddTom(b, 6.75 * beat, 98.0, 0.5);
  AddTom(b, 7.0 * beat, 110.0, 0.5);
  AddTom(b, 7.25 * beat, 123.0, 0.45);
  for (int s = 0; s < 16; ++s) AddHit(b, n, s * 0.5 * beat, s % 2 ? 0.22 : 0.12, 6000.0, 1.5, 0.018);
  return Finish("drum_loop", std::move(b), 0.8f, 0.002, 0.02);
}

struct Note {
  double beat;
  double length;  // beats
  int midi;
};

AudioClipRef MenuTune() {
  const double beat = 60.0 / 120.0;
  Buffer b = Silence(32 * beat);
  Noise n(89);
  // C, G, Am, F twice; the last bar breathes out so the loop restarts cleanly.
  const Note melody[] = {
      {0, 1, 76},     {1, .5, 79},    {1.5, .5, 76},  {2, 1, 72},     {3, .5, 74},    {3.5, .5, 76},
      {4, 1, 74},     {5, .5, 71},    {5.5, .5, 74},  {6, 2, 79},
      {8, 1, 72},     {9, .5, 76},    {9.5, .5, 81},  {10, 1, 79},    {11, 1, 76},
      {12, .5, 77},   {12.5, .5, 76}, {13, .5, 74},   {13.5, .5, 72}, {14, 2, 74},
      {16, .5, 76},   {16.5, .5, 79}, {17, 1, 84},    {18, .5, 83},   {18.5, .5, 81}, {19, 1, 79},
      {20, .5, 81},   {20.5, .5, 79}, {21, 1, 74},    {22, 2, 79},
      {24, .5, 76},   {24.5, .5, 77}, {25, 1, 79},    {26, .5, 81},   {26.5, .5, 79}, {27, 1, 76},
      {28, .5, 74},   {28.5, .5, 76}, {29, 2, 72},
  };
  for (const Note& m : melody) {
    AddNote(b, m.beat * beat, m.length * beat * 0.9, MidiToHz(m.midi), 0.38, Voice::Pluck);
    AddNote(b, m.beat * beat, m.length * beat * 0.5, MidiToHz(m.midi + 12), 0.06, Voice::Bell);
  }
  const int chords[4][3] = {{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60}};
  const int roots[4] = {48, 43, 45, 41};
  for (int bar = 0; bar < 8; ++bar) {
    const double t0 = bar * 4.0;
    const int c = bar % 4;
    const int beats = bar == 7 ? 3 : 4;
    for (int k = 0; k < beats; ++k) {
      for (int note : chords[c]) AddNote(b, (t0 + k + 0.5) * beat, 0.3 * beat, MidiToHz(note), 0.09, Voice::Stab);
    }
    const int r = roots[c];
    AddNote(b, t0 * beat, 0.9 * beat, MidiToHz(r), 0.2, Voice::Bass);
    AddNote(b, (t0 + 1.5) * beat, 0.45 * beat, MidiToHz(r), 0.17, Voice::Bass);
    AddNote(b, (t0 + 2) * beat, 0.9 * beat, MidiToHz(r + 7), 0.18, Voice::Bass);
    if (bar != 7) AddNote(b, (t0 + 3) * beat, 0.75 * beat, MidiToHz(r + 12), 0.16, Voice::Bass);
    for (int k = 0; k < beats; ++k) {
      if (k % 2 == 0) AddKick(b, (t0 + k) * beat, 0.28, 0.1);
      else AddHit(b, n, (t0 + k) * beat, 0.35, 1500.0, 1.0, 0.05);
    }
    for (int e = 0; e < beats * 2; ++e) AddHit(b, n, (t0 + e * 0.5) * beat, e % 2 ? 0.1 : 0.06, 7000.0, 2.0, 0.015);
  }
  return Finish("menu_tune", std::move(b), 0.75f, 0.003, 0.03);
}

AudioClipRef RewardTune() {
  const double beat = 60.0 / 132.0;
  Buffer b = Silence(16 * beat);
  Noise n(97);
  // C, F, G, C: arpeggios that climb, ending half a beat early for a clean loop.
  const Note melody[] = {
      {0, .5, 72},  {0.5, .5, 76},  {1, .5, 79},  {1.5, 1.5, 84}, {3, .5, 79},  {3.5, .5, 88},
      {4, .5, 77},  {4.5, .5, 81},  {5, .5, 84},  {5.5, 1.5, 89}, {7, .5, 88},  {7.5, .5, 86},
      {8, .5, 86},  {8.5, .5, 83},  {9, .5, 79},  {9.5, .5, 83},  {10, 1, 86},  {11, 1, 91},
      {12, 1, 88},  {13, 1, 84},    {14, .5, 79}, {14.5, 1, 84},
  };
  for (const Note& m : melody) AddNote(b, m.beat * beat, m.length * beat * 0.92, MidiToHz(m.midi), 0.26, Voice::Lead);
  const int chords[4][3] = {{60, 64, 67}, {60, 65, 69}, {59, 62, 67}, {60, 64, 67}};
  const int roots[4] = {48, 41, 43, 48};
  for (int bar = 0; bar < 4; ++bar) {
    const double t0 = bar * 4.0;
    const int beats = bar == 3 ? 3 : 4;
    for (int k = 0; k < beats; ++k) {
      for (int note : chords[bar]) AddNote(b, (t0 + k) * beat, 0.25 * beat, MidiToHz(note), 0.07, Voice::Stab);
      if (k % 2 == 0) AddKick(b, (t0 + k) * beat, 0.28, 0.1);
      else AddHit(b, n, (t0 + k) * beat, 0.4, 1600.0, 1.0, 0.05);
    }
    for (int e = 0; e < beats * 2; ++e) {
      const int r = roots[bar] + (e % 2 ? 12 : 0);
      AddNote(b, (t0 + e * 0.5) * beat, 0.4 * beat, MidiToHz(r), 0.18, Voice::Bass);
      AddNote(b, (t0 + e * 0.5 + 0.25) * beat, 0.1 * beat, MidiToHz(chords[bar][e % 3] + 24), 0.05, Voice::Bell);
    }
    for (int s = 0; s < beats * 4; ++s) AddHit(b, n, (t0 + s * 0.25) * beat, s % 2 ? 0.05 : 0.08, 7500.0, 2.0, 0.012);
  }
  return Finish("reward_tune", std::move(b), 0.75f, 0.003, 0.03);
}

struct Recipe {
  std::string name;
  AudioClipRef (*make)();
  bool music;
};

const std::vector<Recipe>& Recipes() {
  static const std::vector<Recipe> recipes = {
      {"jump", Jump, false},          {"thud", Thud, false},         {"whistle", Whistle, false},
      {"cheer", Cheer, false},        {"smoke", Smoke, false},       {"confetti", Confetti, false},
      {"coin", Coin, false},          {"click", Click, false},       {"pop", Pop, false},
      {"swoosh", Swoosh, false},      {"drum_loop", DrumLoop, true}, {"menu_tune", MenuTune, true},
      {"reward_tune", RewardTune, true},
  };
  return recipes;
}

}  // namespace

const std::vector<std::string>& Synth::Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const Recipe& r : Recipes()) out.push_back(r.name);
    return out;
  }();
  return names;
}

bool Synth::IsMusic(std::string_view name) {
  for (const Recipe& r : Recipes()) {
    if (r.name == name) return r.music;
  }
  return false;
}

AudioClipRef Synth::Make(std::string_view name) {
  for (const Recipe& r : Recipes()) {
    if (r.name == name) return r.make();
  }
  return nullptr;
}

}  // namespace romp
