/*
 * Renders one short score in several ways and compares the samples. The first three tests work on
 * the track itself: a streamed play must match a rendered clip, the loop must match the one-shot
 * render folded onto itself, and a loud mix must stay within full scale. The last test plays a
 * track and a clip through scene components and a recording backend, then checks volumes and
 * groups. Settings and the audio system are shared by the whole process, so that test's fixture
 * puts them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/ScoreTrack.h"
#include "engine/platform/Settings.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

using Instrument = MusicScore::Instrument;
constexpr int kRate = 8000;  // low, so the whole renders stay quick

// Two beats at 240 bpm (0.5 s) with something of every instrument, and a bell and a pad that ring on
// well past the end of the loop.
MusicScore Fixture(float gain = 0.5f) {
  // At 240 bpm a beat lasts 0.25 s, so the 2.0 beats take 0.5 s, or 4000 frames at kRate.
  MusicScore s("fixture", 240.0, 2.0);
  s.gain = gain;
  s.AddPattern(Instrument::Kick, 0.0, 0.5, "x.x.");
  s.AddPattern(Instrument::HiHat, 0.0, 0.25, "xoxoxoxo");
  s.Add(Instrument::Snare, 0.5, 0.5, 0)
      .Add(Instrument::Clap, 1.5, 0.5, 0)
      .Add(Instrument::Shaker, 1.25, 0.25, 0);
  s.Add(Instrument::OpenHat, 1.75, 0.25, 0).Add(Instrument::Tom, 1.0, 0.5, 45);
  s.AddLine(Instrument::Pluck, 0.0, {{72, 0.5}, {-1, 0.25}, {76, 0.25}, {79, 1.0}});
  s.Add(Instrument::Bass, 0.0, 1.0, 36)
      .Add(Instrument::Lead, 1.0, 1.0, 84)
      .Add(Instrument::Marimba, 0.5, 0.5, 67);
  s.Add(Instrument::Bell, 1.75, 0.25, 88);
  s.AddChord(Instrument::Pad, 1.0, 1.0, {60, 64, 67}, 0.6f);
  return s;
}

// Returns interleaved stereo, which is why offsets into the buffer are doubled. Blocks of 777
// frames do not divide a 4000 frame loop, so its seam falls inside a block: five blocks end at
// 3885 and the sixth crosses it.
std::vector<float> MixFrames(Mixer& m, int frames) {
  std::vector<float> out(static_cast<size_t>(frames) * 2);
  for (int done = 0; done < frames;) {
    const int n = std::min(frames - done, 777);
    m.Mix(out.data() + static_cast<size_t>(done) * 2, n);
    done += n;
  }
  return out;
}

TEST(ScoreTrack, StreamedPlayGivesTheSamplesOfAWholeRender) {
  const ScoreTrack track(Fixture(), kRate);
  for (bool loop : {false, true}) {
    Mixer whole(kRate), streamed(kRate);
    whole.Start({track.RenderClip(loop), 1.0f, 1.0f, loop});
    // The clip is null because the sound comes from the stream set on the next line; the other
    // values must match those of the clip voice, or the samples would differ.
    Mixer::VoiceParams p{nullptr, 1.0f, 1.0f, loop};
    p.stream = track.Open(loop);
    streamed.Start(p);
    // Two and a half passes, 10000 frames here, so the looped case crosses the seam twice and the
    // other case runs on past the end of the bar.
    const int frames = static_cast<int>(track.Renderer().LoopFrames() * 5 / 2);
    const auto a = MixFrames(whole, frames);
    const auto b = MixFrames(streamed, frames);
    for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << "loop " << loop << " at " << i / 2;
    // Two silent mixes would also be equal, so this proves that something was heard.
    EXPECT_GT(*std::max_element(a.begin(), a.end()), 0.05f);
  }
}

TEST(ScoreTrack, ALoopCarriesTheTailsOfItsLastNotesOverItsStart) {
  // Played once, the notes ring on past the end; the loop must be that whole sound folded onto one pass
  // (so a note cut at the seam, or a tail lost, shows). The gain stays below the soft limit.
  const ScoreTrack track(Fixture(0.3f), kRate);
  // Plain auto copies the samples, so they outlive the temporary clip they come from.
  const auto once = track.RenderClip(false)->Samples();
  const auto loop = track.RenderClip(true)->Samples();
  const int64_t period = track.Renderer().LoopFrames();
  ASSERT_GT(track.Renderer().EndFrame(), 2 * period);  // the bell rings over more than one seam
  ASSERT_EQ(static_cast<int64_t>(loop.size()), period * 2);
  std::vector<double> folded(loop.size(), 0.0);
  // The index wraps at 8000 samples, an even number, so left and right never swap: sample 8001,
  // the right side of frame 4000, is added to index 1.
  for (size_t i = 0; i < once.size(); ++i) folded[i % folded.size()] += once[i];
  double peak = 0.0;
  for (size_t i = 0; i < loop.size(); ++i) {
    ASSERT_NEAR(loop[i], folded[i], 1e-5) << i / 2;
    peak = std::max(peak, std::fabs(folded[i]));
  }
  EXPECT_LT(peak, 0.7);  // the check above ran below the limiter
}

TEST(ScoreTrack, ALoudMixIsLimitedWithoutClipping) {
  MusicScore s = Fixture(4.0f);
  const auto samples = ScoreTrack(s, kRate).RenderClip(true)->Samples();
  float peak = 0.0f;
  for (float x : samples) peak = std::max(peak, std::fabs(x));
  EXPECT_LE(peak, 1.0f);
  // The lower bound rules out a limiter that passes by making the mix far too quiet.
  EXPECT_GT(peak, 0.9f);
}

// SetUp copies the settings before the test body changes them. The world is a member, so it is
// built before SetUp and destroyed only after TearDown has shut the audio down.
class TrackSourceTest : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = Settings::Get(); }
  void TearDown() override {
    Settings::Get() = saved_;
    Audio::Shutdown();
  }
  test::TestWorld world{0.1f};

 private:
  Settings saved_;
};

TEST_F(TrackSourceTest, ATrackPlaysInTheMusicGroupAndClipsInTheEffectsGroup) {
  auto& rec = RecordingAudioBackend::Install(RecordingAudioBackend::Advance::Manual, kRate);
  const auto track = std::make_shared<ScoreTrack>(Fixture(), kRate);
  // Ten seconds without looping outlast the 3000 frames of a case, so the effect adds a constant
  // 0.2 throughout.
  const auto effect = std::make_shared<AudioClip>("hum", kRate, 1, std::vector<float>(kRate * 10, 0.2f));
  AudioSource* music = nullptr;
  AudioSource* sound = nullptr;
  world.Load("Fixture", [&](Scene& s) {
    music = &s.CreateObject("music").AddComponent<AudioSource>();
    music->track = track;
    music->loop = true;
    sound = &s.CreateObject("sound").AddComponent<AudioSource>();
    sound->clip = effect;
  });
  world.Step();
  // Less than the 4000 frames of one pass, so the reference can be indexed directly without
  // wrapping.
  const int frames = 3000;
  const auto reference = track->RenderClip(true)->Samples();

  struct Case {
    float master, music, effects;
  };
  const Case cases[] = {{1.0f, 1.0f, 1.0f}, {1.0f, 0.5f, 1.0f}, {0.5f, 1.0f, 0.25f}, {0.8f, 0.0f, 0.5f}};
  for (const Case& c : cases) {
    Settings::Get().masterVolume = c.master;
    Settings::Get().musicVolume = c.music;
    Settings::Get().effectsVolume = c.effects;
    Audio::Get().ApplySettings();
    // Forgets the plays of the previous case; the count of two below relies on it.
    rec.Clear();
    music->Play();
    sound->Play();
    const auto out = rec.Render(frames);
    for (size_t i = 0; i < out.size(); ++i) {
      // Group volume applies to its own part and master to the sum. With 0.5, 1.0 and 0.25 a
      // sample is 0.5 * (reference + 0.05).
      const float expected = c.master * (c.music * reference[i] + c.effects * 0.2f);
      ASSERT_NEAR(out[i], expected, 1e-5f)
          << c.master << " " << c.music << " " << c.effects << " at " << i / 2;
    }
    ASSERT_EQ(rec.Plays().size(), 2u);
    EXPECT_EQ(rec.Plays()[0].clip, "fixture");
    EXPECT_EQ(rec.Plays()[0].group, Mixer::Group::Music);
    EXPECT_TRUE(rec.Plays()[0].loop);
    EXPECT_EQ(rec.Plays()[1].group, Mixer::Group::Effects);
    music->Stop();
    sound->Stop();
    rec.Render(100);  // the stopped voices fade out before the next case
  }
}

}  // namespace
}  // namespace romp
