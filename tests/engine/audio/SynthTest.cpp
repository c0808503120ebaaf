/*
 * Exercises the synth at both ends of its work. Notes and drums are added into a plain sample
 * buffer, and Finish turns a buffer into a clip with a set peak and faded ends. The tests feed it
 * bad samples, measure where each voice starts and stops, and let sounds run past the buffer's
 * end.
 */
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace romp {
namespace {

TEST(Synth, FinishSetsThePeakZeroesBadSamplesAndStartsAndEndsAtRest) {
  Synth::Buffer b(4410, 0.5f);
  // The largest magnitude is negative, so the peak must be found by absolute value; the scale is
  // then 0.8 / 2.0 = 0.4.
  b[1000] = -2.0f;
  b[20] = std::numeric_limits<float>::quiet_NaN();
  // Infinity has to be dropped before the peak is measured, or it would become the peak and scale
  // the finite samples to zero.
  b[30] = std::numeric_limits<float>::infinity();
  const AudioClipRef clip = Synth::Finish("block", b, 0.8f, 0.002, 0.012);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Name(), "block");
  EXPECT_EQ(clip->SampleRate(), Synth::kSampleRate);
  const auto& s = clip->Samples();
  ASSERT_EQ(s.size(), b.size());
  float peak = 0.0f;
  for (float x : s) {
    ASSERT_TRUE(std::isfinite(x));
    peak = std::max(peak, std::fabs(x));
  }
  EXPECT_NEAR(peak, 0.8f, 1e-3f);
  EXPECT_EQ(s[20], 0.0f);
  EXPECT_NEAR(s[2000], 0.2f, 1e-4f) << "the body keeps its shape: 0.5 of a 2.0 peak scaled to 0.8";
  EXPECT_LT(std::fabs(s.front()), 1e-3f);
  EXPECT_LT(std::fabs(s.back()), 1e-3f);
  // The fade-out takes 0.012 s: half way through it the level is about half.
  const size_t mid = s.size() - 1 - Synth::IndexOf(0.006);
  // The body level is 0.5 * 0.4 = 0.2, and half of that is 0.1.
  EXPECT_NEAR(s[mid], 0.1f, 0.02f);
}

TEST(Synth, EveryVoicePlaysOnlyFromItsStartToTheEndOfItsRelease) {
  using V = Synth::Voice;
  for (V voice : {V::Pluck, V::Bass, V::Stab, V::Lead, V::Bell}) {
    SCOPED_TRACE(static_cast<int>(voice));
    Synth::Buffer b = Synth::Silence(1.0);
    ASSERT_EQ(b.size(), static_cast<size_t>(Synth::kSampleRate));
    Synth::AddNote(b, 0.1, 0.3, Synth::MidiToHz(69), 0.5, voice);
    double energy = 0.0;
    for (size_t i = 0; i < b.size(); ++i) {
      const double t = Synth::TimeOf(i);
      ASSERT_TRUE(std::isfinite(b[i]));
      ASSERT_LE(std::fabs(b[i]), 1.0f);
      // The note is held from 0.1 s to 0.4 s, which leaves up to 0.11 s for the release. Outside
      // that span the samples must be exactly zero, not just quiet.
      if (t < 0.1 || t > 0.51) {
        ASSERT_EQ(b[i], 0.0f) << "sample at " << t << " s";
      }
      energy += static_cast<double>(b[i]) * b[i];
    }
    // The mean is taken over the whole second, silence included, so the note itself is louder than
    // this figure.
    EXPECT_GT(std::sqrt(energy / b.size()), 0.01) << "audible";
  }
}

TEST(Synth, ANoteNearTheEndIsCutAtTheBuffer) {
  Synth::Buffer b = Synth::Silence(0.1);
  Synth::AddNote(b, 0.05, 1.0, 440.0, 0.5, Synth::Voice::Lead);
  Synth::AddKick(b, 0.09, 1.0);
  // The note would last until 1.05 s. The buffer must keep its size, yet sound up to its last
  // sample.
  EXPECT_EQ(b.size(), Synth::IndexOf(0.1));
  EXPECT_NE(b.back(), 0.0f);
}

}  // namespace
}  // namespace romp
