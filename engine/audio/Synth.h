#pragma once
// A small synthesiser for making clips in code: oscillators, envelopes, filters, noise, a few
// instruments (plucked, bass, stab, lead, bell notes; kick, tom and noise hits) and the finishing step
// that sets the peak and fades both ends so a clip starts and stops at rest. Times are seconds, phases
// are in cycles (0..1 per period), frequencies in hertz. Deterministic: the same input, the same clip.
//
//   Synth::Buffer b = Synth::Silence(0.3);
//   Synth::AddNote(b, 0.0, 0.2, Synth::MidiToHz(72), 0.5, Synth::Voice::Bell);
//   AudioClipRef clip = Synth::Finish("ding", std::move(b), 0.7f);
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"

namespace romp {

class Synth {
 public:
  static constexpr int kSampleRate = 44100;  // mono clips at this rate
  static constexpr double kTwoPi = 6.283185307179586;

  using Buffer = std::vector<float>;  // mono samples at kSampleRate

  // --- Buffers ---

  // seconds of zeros.
  static Buffer Silence(double seconds);
  // The time of sample i, and the sample at time t (rounded, never negative).
  static double TimeOf(size_t i) { return static_cast<double>(i) / kSampleRate; }
  static size_t IndexOf(double t);

  // --- Envelopes (0 before t = 0) ---

  // A struck sound: a linear rise over attack, then exponential decay with time constant tau.
  static double Perc(double t, double attack, double tau);
  // A held note: rise over attack, decay towards sustain (0..1) with time constant tau, and from length on
  // a smooth (raised-cosine) release to zero over release.
  static double NoteEnv(double t, double length, double attack, double tau, double sustain, double release);
  // sin^2 hump over [0, length]: a swell that starts and ends at rest.
  static double Hump(double t, double length);

  // --- Oscillators ---

  static double Sine(double phase) { return std::sin(kTwoPi * phase); }
  static double Triangle(double phase);
  // A sawtooth with its step smoothed over one sample (PolyBLEP); increment is the phase step per sample.
  static double Saw(double phase, double increment);
  static double MidiToHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

  // --- Filters and noise ---

  // One-pole low-pass.
  struct LowPass {
    double z = 0.0;
    float Run(double x, double cutoff);
  };
  // Chamberlin state-variable band-pass; fine for centres well below a sixth of the sample rate.
  struct BandPass {
    double low = 0.0, band = 0.0;
    float Run(double x, double centre, double q);
  };
  // White noise in -1..1 from its own seeded source.
  struct Noise {
    RandomSource rng;
    explicit Noise(uint64_t seed) : rng(seed) {}
    double Next() { return rng.Range(-1.0f, 1.0f); }
  };

  // --- Instruments (each adds into b from start on, cut at the buffer's end) ---

  enum class Voice {
    Pluck,  // triangle with a soft octave: a plucked melody
    Bass,   // round sine with a little of its overtones
    Stab,   // short chord hits
    Lead,   // sustained with vibrato after the onset
    Bell,   // bright, with an inharmonic partial that dies quickly
  };
  // One note of length seconds (plus the voice's release) at hz, amplitude amp.
  static void AddNote(Buffer& b, double start, double length, double hz, double amp, Voice voice);
  // A kick drum: a falling sine, decay time constant tau.
  static void AddKick(Buffer& b, double start, double amp, double tau = 0.16);
  // A tom at hz.
  static void AddTom(Buffer& b, double start, double hz, double amp);
  // Noise through a band-pass at centre with q, struck with decay tau: claps, shakers and hats.
  static void AddHit(Buffer& b, Noise& n, double start, double amp, double centre, double q, double tau);

  // --- Finishing ---

  // The clip named name: non-finite samples zeroed, the peak scaled to peak, and both ends faded (fadeIn
  // and fadeOut seconds, raised cosine) so it starts and stops at rest.
  static AudioClipRef Finish(std::string name, Buffer b, float peak, double fadeIn = 0.002,
                             double fadeOut = 0.012);
};

}  // namespace romp
