#include "engine/audio/ScoreRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace romp {
namespace {

using Instrument = MusicScore::Instrument;

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 2.0 * kPi;

struct Sound {
  double level;  // loudness at velocity 1
  double pan;    // -1 left .. 1 right
  // Held voices: rise over attack, decay towards sustain with time constant tau, smooth release.
  // Struck voices (held == false) ring for ring seconds whatever the note's length.
  bool held;
  double attack, tau, sustain, release;
  double ring;
};

const Sound& SoundOf(Instrument i) {
  static const Sound kSounds[MusicScore::kInstrumentCount] = {
      /* Pluck   */ {0.34, -0.30, true, 0.003, 0.30, 0.20, 0.12, 0.0},
      /* Bass    */ {0.55, 0.00, true, 0.006, 0.35, 0.70, 0.06, 0.0},
      /* Pad     */ {0.15, 0.00, true, 0.120, 1.20, 0.80, 0.30, 0.0},
      /* Lead    */ {0.30, 0.10, true, 0.012, 0.40, 0.70, 0.10, 0.0},
      /* Bell    */ {0.20, 0.35, false, 0.002, 0.55, 0.0, 0.0, 1.4},
      /* Marimba */ {0.36, -0.20, false, 0.002, 0.22, 0.0, 0.0, 0.9},
      /* Tom     */ {0.50, -0.20, false, 0.002, 0.18, 0.0, 0.0, 0.8},
      /* Kick    */ {0.90, 0.00, false, 0.002, 0.16, 0.0, 0.0, 0.6},
      /* Snare   */ {0.45, 0.05, false, 0.001, 1.00, 0.0, 0.0, 0.5},
      /* Clap    */ {0.42, 0.00, false, 0.001, 1.00, 0.0, 0.0, 0.4},
      /* HiHat   */ {0.22, 0.30, false, 0.001, 1.00, 0.0, 0.0, 0.3},
      /* OpenHat */ {0.16, 0.30, false, 0.001, 1.00, 0.0, 0.0, 0.9},
      /* Shaker  */ {0.14, -0.35, false, 0.001, 1.00, 0.0, 0.0, 0.35},
  };
  return kSounds[static_cast<size_t>(i)];
}

// A uniform value in -1..1 from a note's seed and a sample index: noise that is the same however the
// frames are split into chunks.
double Noise(uint64_t seed, int64_t index) {
  uint64_t z = seed + static_cast<uint64_t>(index) * 0x9E3779B97F4A7C15ULL;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  z ^= z >> 31;
  return static_cast<double>(z >> 11) * (2.0 / 9007199254740992.0) - 1.0;
}
// Noise with its lows taken out (first and second differences): snares and claps, then hats.
double Bright(uint64_t seed, int64_t i) {
  return 0.5 * (Noise(seed, i) - Noise(seed, i - 1));
}
double Brighter(uint64_t seed, int64_t i) {
  return 0.25 * (Noise(seed, i) - 2.0 * Noise(seed, i - 1) + Noise(seed, i - 2));
}

// sin(2 pi cycles) by a polynomial (error below 1e-7, far under what a float sample keeps): the
// synthesiser spends most of its time here, and std::sin is several times slower.
double Sine(double cycles) {
  double x = kTwoPi * (cycles - std::floor(cycles) - 0.5);  // -pi .. pi, and sin(x + pi) = -sin(x)
  if (x > kPi / 2.0) x = kPi - x;
  if (x < -kPi / 2.0) x = -kPi - x;
  const double x2 = x * x;
  const double s =
      x * (1.0 + x2 * (-1.0 / 6 +
                       x2 * (1.0 / 120 + x2 * (-1.0 / 5040 + x2 * (1.0 / 362880 + x2 * (-1.0 / 39916800))))));
  return -s;
}

// e^x for the decays (x <= 0), by 2^x = 2^whole * 2^fraction with a polynomial for the fraction
// (relative error below 1e-7); std::exp was the synthesiser's other big cost.
double Exp(double x) {
  if (x < -700.0) return 0.0;
  const double y = x * 1.4426950408889634;  // log2(e)
  const double whole = std::floor(y);
  const double f = (y - whole) * 0.6931471805599453;  // back to e: e^f, f in 0 .. ln 2
  const double p =
      1.0 + f * (1.0 + f * (1.0 / 2 +
                            f * (1.0 / 6 + f * (1.0 / 24 + f * (1.0 / 120 + f * (1.0 / 720 + f / 5040))))));
  const auto bits = static_cast<uint64_t>(static_cast<int64_t>(whole) + 1023) << 52;
  double scale;
  std::memcpy(&scale, &bits, sizeof scale);
  return p * scale;
}

double HeldEnvelope(double t, double held, const Sound& s) {
  auto holding = [&](double u) {
    if (u < s.attack) return u / s.attack;
    return s.sustain + (1.0 - s.sustain) * Exp(-(u - s.attack) / s.tau);
  };
  if (t < held) return holding(t);
  const double r = (t - held) / s.release;
  if (r >= 1.0) return 0.0;
  return holding(held) * 0.5 * (1.0 + std::cos(r * kPi));
}

// Rises over attack, then follows the voice's own decay; the last fifth of the ring fades to zero so
// cutting the voice off never clicks.
double StruckEnvelope(double t, const Sound& s) {
  const double rise = t < s.attack ? t / s.attack : 1.0;
  const double r = t / s.ring;
  const double fade = r < 0.8 ? 1.0 : 0.5 * (1.0 + std::cos((r - 0.8) / 0.2 * kPi));
  return rise * fade;
}

// Keeps peaks inside -1..1 without a hard edge; below 0.7 the signal passes untouched.
float SoftLimit(double x) {
  const double a = std::fabs(x);
  if (a <= 0.7) return static_cast<float>(x);
  const double y = 0.7 + 0.3 * std::tanh((a - 0.7) / 0.3);
  return static_cast<float>(x < 0.0 ? -y : y);
}

}  // namespace

ScoreRenderer::ScoreRenderer(const MusicScore& score, int sampleRate)
    : sampleRate_(std::max(1, sampleRate)), gain_(score.gain) {
  const double spb = score.tempo > 0.0 ? score.SecondsPerBeat() : 0.5;
  loopFrames_ = std::max<int64_t>(1, std::llround(std::max(0.0, score.lengthBeats) * spb * sampleRate_));
  endFrame_ = loopFrames_;
  uint64_t n = 0;
  for (const MusicScore::Note& note : score.notes) {
    ++n;
    if (!(note.velocity > 0.0f) || !std::isfinite(note.beat) || !std::isfinite(note.beats)) continue;
    const Sound& s = SoundOf(note.instrument);
    Voice v{};
    v.instrument = note.instrument;
    v.start = std::llround(std::max(0.0, note.beat) * spb * sampleRate_);
    v.held = std::max(0.0, note.beats * spb);
    const double seconds = s.held ? v.held + s.release : s.ring;
    v.length = std::max<int64_t>(1, static_cast<int64_t>(std::ceil(seconds * sampleRate_)));
    v.hz = MusicScore::PitchToHz(note.pitch);
    const double level = s.level * std::min(1.0f, note.velocity);
    v.left = static_cast<float>(level * std::min(1.0, 1.0 - s.pan));
    v.right = static_cast<float>(level * std::min(1.0, 1.0 + s.pan));
    v.seed = n * 0xD1B54A32D192ED03ULL;
    voices_.push_back(v);
    endFrame_ = std::max(endFrame_, v.start + v.length);
  }
}

double ScoreRenderer::Sample(const Voice& v, int64_t index) const {
  const double t = static_cast<double>(index) / sampleRate_;
  const Sound& s = SoundOf(v.instrument);
  const double f = v.hz;
  const double phase = f * t;
  switch (v.instrument) {
    case Instrument::Pluck: {
      // Upper partials die first, as on a string.
      const double fall = Exp(-t * 9.0);
      double w = 0.0, keep = 1.0;
      for (int h = 1; h <= 5; ++h, keep *= fall) w += Sine(h * phase) * keep / h;
      return w * 0.65 * HeldEnvelope(t, v.held, s);
    }
    case Instrument::Bass:
      return (Sine(phase) + 0.35 * Sine(2.0 * phase) * Exp(-t / 0.1) + 0.1 * Sine(3.0 * phase)) *
             HeldEnvelope(t, v.held, s);
    case Instrument::Pad: {
      // Two slightly detuned copies beat slowly against each other, which makes the chord breathe.
      const double w = 0.5 * (Sine(phase * 1.004) + Sine(phase * 0.996)) + 0.25 * Sine(2.0 * phase) +
                       0.1 * Sine(3.0 * phase * 1.002);
      return w * HeldEnvelope(t, v.held, s);
    }
    case Instrument::Lead: {
      // Vibrato (as phase modulation) that sets in after the note has spoken.
      const double depth = std::clamp((t - 0.15) / 0.3, 0.0, 1.0) * 0.006 * f / (kTwoPi * 5.5);
      const double p = phase + depth * std::sin(kTwoPi * 5.5 * t);
      const double w = Sine(p) - Sine(3.0 * p) / 9.0 + Sine(5.0 * p) / 25.0 + 0.2 * Sine(2.0 * p);
      return w * HeldEnvelope(t, v.held, s);
    }
    case Instrument::Bell:
      return (Sine(phase) + 0.45 * Sine(2.76 * phase) * Exp(-t / 0.15) +
              0.25 * Sine(5.4 * phase) * Exp(-t / 0.07)) *
             Exp(-t / s.tau) * StruckEnvelope(t, s);
    case Instrument::Marimba:
      return (Sine(phase) + 0.35 * Sine(4.0 * phase) * Exp(-t / 0.03) +
              0.1 * Sine(10.0 * phase) * Exp(-t / 0.01)) *
             Exp(-t / s.tau) * StruckEnvelope(t, s);
    case Instrument::Tom: {
      const double p = f * (t + 0.35 * 0.05 * (1.0 - Exp(-t / 0.05)));  // the skin's pitch drop
      return (Sine(p) + 0.1 * Sine(2.0 * p)) * Exp(-t / s.tau) * StruckEnvelope(t, s);
    }
    case Instrument::Kick: {
      const double p = 48.0 * t + 80.0 * 0.03 * (1.0 - Exp(-t / 0.03));
      return (Sine(p) + 0.15 * Noise(v.seed, index) * Exp(-t / 0.003)) * Exp(-t / s.tau) *
             StruckEnvelope(t, s);
    }
    case Instrument::Snare: {
      const double body = 0.55 * Sine(190.0 * t) * Exp(-t / 0.045) + 0.3 * Sine(340.0 * t) * Exp(-t / 0.03);
      const double wires = 0.9 * Bright(v.seed, index) * Exp(-t / 0.12);
      return (body + wires) * StruckEnvelope(t, s);
    }
    case Instrument::Clap: {
      // Three quick slaps, then the room.
      double e = Exp(-t / 0.006);
      if (t >= 0.011) e += Exp(-(t - 0.011) / 0.006);
      if (t >= 0.022) e += Exp(-(t - 0.022) / 0.09);
      return Bright(v.seed, index) * e * StruckEnvelope(t, s);
    }
    case Instrument::HiHat:
      return 1.6 * Brighter(v.seed, index) * Exp(-t / 0.03) * StruckEnvelope(t, s);
    case Instrument::OpenHat:
      return 1.6 * Brighter(v.seed, index) * Exp(-t / 0.22) * StruckEnvelope(t, s);
    case Instrument::Shaker: {
      const double e = t < 0.012 ? t / 0.012 : Exp(-(t - 0.012) / 0.045);
      return Bright(v.seed, index) * e * StruckEnvelope(t, s);
    }
  }
  return 0.0;
}

void ScoreRenderer::Render(int64_t first, float* out, int frames, bool loop) const {
  if (frames <= 0) return;
  // Kept per thread, so the audio thread does not allocate for every chunk.
  thread_local std::vector<double> mix;
  mix.assign(static_cast<size_t>(frames) * kChannels, 0.0);
  const int64_t end = first + frames;
  const int64_t period = loopFrames_;
  for (const Voice& v : voices_) {
    // Every pass k of the loop starts the note at v.start + k * period; played once, only pass 0.
    int64_t kFirst = 0, kLast = 0;
    if (loop) {
      const auto floorDiv = [](int64_t a, int64_t b) {
        return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
      };
      kFirst = floorDiv(first - v.start - v.length, period) + 1;
      kLast = floorDiv(end - 1 - v.start, period);
    }
    for (int64_t k = kFirst; k <= kLast; ++k) {
      const int64_t onset = v.start + k * period;
      const int64_t from = std::max(first, onset);
      const int64_t to = std::min(end, onset + v.length);
      for (int64_t frame = from; frame < to; ++frame) {
        const double x = Sample(v, frame - onset);
        const auto i = static_cast<size_t>(frame - first) * kChannels;
        mix[i] += x * v.left;
        mix[i + 1] += x * v.right;
      }
    }
  }
  for (size_t i = 0; i < mix.size(); ++i) out[i] = SoftLimit(mix[i] * gain_);
}

}  // namespace romp
