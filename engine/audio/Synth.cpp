/*
 * Builds sounds sample by sample in a mono float buffer and turns the result into a clip. The path
 * runs from Silence, which fixes the length, through any number of Add calls that sum into the
 * buffer, to Finish, which sets the level and fades the ends. Because the instruments add instead
 * of overwriting, sounds may overlap, and after Finish only their amplitudes relative to each
 * other matter. AddHit advances the caller's noise source, so the order of hits changes the
 * samples.
 */
#include "engine/audio/Synth.h"

namespace romp {
namespace {

constexpr double kRate = Synth::kSampleRate;
constexpr double kPi = 3.141592653589793;

}  // namespace

Synth::Buffer Synth::Silence(double seconds) {
  return Buffer(static_cast<size_t>(std::lround(std::max(0.0, seconds) * kRate)), 0.0f);
}

// Clamps before the cast, because converting a negative double to size_t is undefined.
size_t Synth::IndexOf(double t) {
  return static_cast<size_t>(std::max(0.0, std::round(t * kRate)));
}

double Synth::Perc(double t, double attack, double tau) {
  if (t < 0.0) return 0.0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / tau);
}

// The release scales the level reached at length, so a note that ends early does not jump: with
// attack 0.004 and length 0.002 it fades from 0.5.
double Synth::NoteEnv(double t, double length, double attack, double tau, double sustain, double release) {
  if (t < 0.0) return 0.0;
  auto held = [&](double u) {
    if (u < attack) return u / attack;
    return sustain + (1.0 - sustain) * std::exp(-(u - attack) / tau);
  };
  if (t < length) return held(t);
  const double r = (t - length) / release;
  if (r >= 1.0) return 0.0;
  return held(length) * 0.5 * (1.0 + std::cos(r * kPi));
}

double Synth::Hump(double t, double length) {
  if (t <= 0.0 || t >= length) return 0.0;
  const double s = std::sin(kPi * t / length);
  return s * s;
}

double Synth::Triangle(double phase) {
  const double p = phase - std::floor(phase);
  // Runs from 1 at phase 0 through 0 at 0.25 to -1 at 0.5, then back up.
  return 4.0 * std::fabs(p - 0.5) - 1.0;
}

double Synth::Saw(double phase, double increment) {
  const double p = phase - std::floor(phase);
  double v = 2.0 * p - 1.0;
  // Within one increment of the wrap a polynomial is subtracted so both sides meet at 0: at p = 0
  // the raw -1 is corrected by -1, and just below p = 1 the raw 1 by 1.
  if (p < increment) {
    const double x = p / increment;
    v -= x + x - x * x - 1.0;
  } else if (p > 1.0 - increment) {
    const double x = (p - 1.0) / increment;
    v -= x * x + x + x + 1.0;
  }
  return v;
}

float Synth::LowPass::Run(double x, double cutoff) {
  const double a = 1.0 - std::exp(-kTwoPi * cutoff / kRate);
  z += a * (x - z);
  return static_cast<float>(z);
}

float Synth::BandPass::Run(double x, double centre, double q) {
  // The cap, about 6785 Hz, holds f near 0.93 at most; the filter becomes unstable when f grows
  // too large.
  const double f = 2.0 * std::sin(kPi * std::min(centre, kRate / 6.5) / kRate);
  low += f * band;
  const double high = x - low - band / q;
  band += f * high;
  return static_cast<float>(band);
}

void Synth::AddNote(Buffer& b, double start, double length, double hz, double amp, Voice voice) {
  struct Shape {
    double attack, tau, sustain, release;
  };
  Shape s{};
  switch (voice) {
    case Voice::Pluck:
      s = {0.004, 0.18, 0.25, 0.08};
      break;
    case Voice::Bass:
      s = {0.008, 0.30, 0.60, 0.06};
      break;
    case Voice::Stab:
      s = {0.003, 0.08, 0.00, 0.05};
      break;
    case Voice::Lead:
      s = {0.010, 0.40, 0.60, 0.09};
      break;
    case Voice::Bell:
      s = {0.002, 0.35, 0.00, 0.10};
      break;
  }
  const size_t first = IndexOf(start);
  // A start past the buffer's end leaves first above last, so nothing is written.
  const size_t last = std::min(b.size(), IndexOf(start + length + s.release) + 1);
  double phase = 0.0;
  for (size_t i = first; i < last; ++i) {
    const double t = TimeOf(i - first);
    double f = hz;
    if (voice == Voice::Lead && t > 0.12) f *= 1.0 + 0.006 * std::sin(kTwoPi * 5.5 * (t - 0.12));
    // Phase is summed per sample, not computed as f * t, so vibrato bends the pitch without making
    // the waveform jump.
    phase += f / kRate;
    double w = 0.0;
    switch (voice) {
      case Voice::Pluck:
        w = 0.7 * Triangle(phase) + 0.3 * Sine(2.0 * phase);
        break;
      case Voice::Bass:
        w = Sine(phase) + 0.25 * Sine(2.0 * phase) + 0.08 * Sine(3.0 * phase);
        break;
      case Voice::Stab:
        w = Sine(phase) + 0.35 * Sine(2.0 * phase);
        break;
      case Voice::Lead:
        w = Sine(phase) + 0.2 * Sine(3.0 * phase) + (f * 5.0 < kRate / 2.5 ? 0.08 * Sine(5.0 * phase) : 0.0);
        break;
      case Voice::Bell:
        w = Sine(phase) + 0.35 * Sine(2.756 * phase) * std::exp(-t / 0.15);
        break;
    }
    b[i] += static_cast<float>(amp * w * NoteEnv(t, length, s.attack, s.tau, s.sustain, s.release));
  }
}

void Synth::AddKick(Buffer& b, double start, double amp, double tau) {
  const size_t first = IndexOf(start);
  // After seven time constants the envelope is down to about 0.001, so the cut is hardly audible.
  const size_t last = std::min(b.size(), first + IndexOf(tau * 7.0));
  double phase = 0.0;
  for (size_t i = first; i < last; ++i) {
    const double t = TimeOf(i - first);
    phase += (45.0 + 75.0 * std::exp(-t / 0.035)) / kRate;
    b[i] += static_cast<float>(amp * Sine(phase) * Perc(t, 0.002, tau));
  }
}

void Synth::AddTom(Buffer& b, double start, double hz, double amp) {
  const size_t first = IndexOf(start);
  const size_t last = std::min(b.size(), first + IndexOf(0.9));
  double phase = 0.0;
  for (size_t i = first; i < last; ++i) {
    const double t = TimeOf(i - first);
    phase += hz * (1.0 + 0.25 * std::exp(-t / 0.03)) / kRate;
    b[i] += static_cast<float>(amp * (Sine(phase) + 0.15 * Sine(2.0 * phase)) * Perc(t, 0.002, 0.14));
  }
}

void Synth::AddHit(Buffer& b, Noise& n, double start, double amp, double centre, double q, double tau) {
  const size_t first = IndexOf(start);
  const size_t last = std::min(b.size(), first + IndexOf(tau * 8.0));
  // A new filter for each hit, so no ringing carries over from the one before.
  BandPass bp;
  for (size_t i = first; i < last; ++i) {
    const double t = TimeOf(i - first);
    b[i] += static_cast<float>(amp * bp.Run(n.Next(), centre, q) * Perc(t, 0.001, tau));
  }
}

AudioClipRef Synth::Finish(std::string name, Buffer b, float peak, double fadeIn, double fadeOut) {
  float max = 0.0f;
  for (float& s : b) {
    // Must come before the peak is measured: one infinite sample would bring the gain to 0 and
    // silence the clip.
    if (!std::isfinite(s)) s = 0.0f;
    max = std::max(max, std::fabs(s));
  }
  const float gain = max > 0.0f ? peak / max : 0.0f;
  for (float& s : b) s *= gain;
  const size_t in = std::min(b.size(), IndexOf(fadeIn));
  const size_t out = std::min(b.size(), IndexOf(fadeOut));
  // The factor is 0 at i = 0, so the first sample is exactly zero. A zero-length fade skips the
  // loop and its division.
  for (size_t i = 0; i < in; ++i) b[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / in));
  for (size_t i = 0; i < out; ++i)
    b[b.size() - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / out));
  return std::make_shared<AudioClip>(std::move(name), kSampleRate, 1, std::move(b));
}

}  // namespace romp
