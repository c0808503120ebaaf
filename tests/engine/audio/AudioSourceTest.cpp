/*
 * Drives audio sources in a world stepped at 0.1 s a frame, and checks which sounds start, how
 * loud they are and when they end. Most tests install a recording backend, whose list of plays or
 * rendered samples they read; world steps move the sounds on, except where a test renders by hand.
 * The settings and the audio system are shared by the whole process, so the fixture restores the
 * first and shuts down the second after each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/Settings.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

// A mono clip with the same value in every sample, so rendered output is simply that value times
// the volumes. The length becomes a whole number of samples: 0.25 s at 48000 gives 12000.
AudioClipRef Constant(const char* name, float value, double seconds, int rate = 48000) {
  return std::make_shared<AudioClip>(name, rate, 1,
                                     std::vector<float>(static_cast<size_t>(seconds * rate), value));
}

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A copy, taken before the test can change the shared settings.
    saved_ = Settings::Get();
    world.Load("A", [this](Scene& s) {
      SceneObject& o = s.CreateObject("runner");
      source = &o.AddComponent<AudioSource>();
    });
  }
  void TearDown() override {
    Settings::Get() = saved_;
    // The world is a member and outlives this call, so its source is destroyed after the audio
    // system has shut down.
    Audio::Shutdown();
  }

  test::TestWorld world{0.1f};
  AudioSource* source = nullptr;

 private:
  Settings saved_;
};

TEST_F(AudioSourceTest, RecordingListsEveryPlayWithItsVolumeAndPitch) {
  auto& rec = RecordingAudioBackend::Install();
  const auto jump = Constant("jump", 0.1f, 0.3);
  // One step first, which is why the jump is later found recorded at frame 1.
  world.Step();
  source->SetVolume(0.8f);
  source->PlayOneShot(jump, 0.35f);
  // A pitch set in the frame of the play is the pitch the sound is heard at.
  source->SetPitch(1.25f);
  world.Step();
  source->SetPitch(1.0f);  // a later frame's change leaves the record alone
  source->clip = Constant("music", 0.1f, 1.0);
  source->loop = true;
  source->Play();

  // An assertion that ends the test, since the lines below index both entries.
  ASSERT_EQ(rec.Plays().size(), 2u);
  const PlayRecord& a = rec.Plays()[0];
  EXPECT_EQ(a.clip, "jump");
  EXPECT_EQ(a.source, "runner");
  // The source's volume times the one-shot's own scale: 0.8 * 0.35.
  EXPECT_FLOAT_EQ(a.volume, 0.28f);
  EXPECT_FLOAT_EQ(a.volumeScale, 0.35f);
  EXPECT_FLOAT_EQ(a.pitch, 1.25f);
  EXPECT_TRUE(a.oneShot);
  EXPECT_FALSE(a.loop);
  EXPECT_EQ(a.frame, 1);
  const PlayRecord& b = rec.Plays()[1];
  EXPECT_EQ(b.clip, "music");
  EXPECT_FLOAT_EQ(b.volume, 0.8f);
  EXPECT_FLOAT_EQ(b.pitch, 1.0f);
  EXPECT_FALSE(b.oneShot);
  EXPECT_TRUE(b.loop);
  EXPECT_EQ(rec.PlaysOf("jump").size(), 1u);
}

TEST_F(AudioSourceTest, OneShotsEndWithRunTimeAndPlayDoesNotCutThem) {
  RecordingAudioBackend::Install();
  world.Step();
  // The clips last 0.25, 0.15 and 0.45 s, so each later check falls between two endings: after 0.2
  // s only the short one is over, and after 0.3 s the hum is too.
  source->clip = Constant("hum", 0.1f, 0.25);
  source->Play();
  source->PlayOneShot(Constant("short", 0.1f, 0.15));
  source->PlayOneShot(Constant("long", 0.1f, 0.45));
  EXPECT_EQ(source->OneShotsPlaying(), 2);
  source->Play();  // restarts the own clip only
  EXPECT_EQ(source->OneShotsPlaying(), 2);
  world.Step(2);  // 0.2 s
  EXPECT_EQ(source->OneShotsPlaying(), 1);
  EXPECT_TRUE(source->IsPlaying());
  world.Step(1);  // 0.3 s
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(source->OneShotsPlaying(), 1);
  // Unlike Play, Stop ends the one-shots too; the long one still had 0.15 s to go.
  source->Stop();
  EXPECT_EQ(source->OneShotsPlaying(), 0);
}

TEST_F(AudioSourceTest, PitchTwoEndsInHalfTheRunTime) {
  RecordingAudioBackend::Install();
  world.Step();
  source->clip = Constant("tone", 0.1f, 0.4);
  // At pitch 2 the 0.4 s clip lasts 0.2 s. The checks fall at 0.1 s and 0.3 s, clear of the end
  // itself.
  source->SetPitch(2.0f);
  source->Play();
  world.Step(1);  // 0.1 s of 0.2
  EXPECT_TRUE(source->IsPlaying());
  world.Step(2);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, VolumeSettingsScaleWhatIsHeard) {
  Settings::Get().masterVolume = 0.5f;
  Settings::Get().musicVolume = 0.5f;
  Settings::Get().effectsVolume = 1.0f;
  // With manual advance the test produces the sound itself through Render, so the output can be
  // checked sample by sample.
  auto& rec = RecordingAudioBackend::Install(RecordingAudioBackend::Advance::Manual);
  world.Step();
  source->group = AudioSource::Group::Music;
  source->clip = Constant("tune", 0.8f, 1.0);
  source->SetVolume(0.5f);
  source->Play();
  Audio::Get().PlayClip(Constant("click", 0.1f, 1.0));  // effects: master only
  const auto out = rec.Render(32);
  // The tune passes the source, music and master volumes and gives 0.1; the click passes only the
  // master and gives 0.05. Together that is 0.15.
  for (float s : out) ASSERT_FLOAT_EQ(s, 0.8f * 0.5f * 0.5f * 0.5f + 0.1f * 0.5f);

  Settings::Get().masterVolume = 1.0f;
  // Changed settings reach the running sounds through this call. Only the last sample is compared,
  // so earlier ones may still be on their way from the old volume to 0.3.
  Audio::Get().ApplySettings();
  const auto louder = rec.Render(32);
  EXPECT_FLOAT_EQ(louder.back(), 0.8f * 0.5f * 0.5f + 0.1f);
}

TEST_F(AudioSourceTest, PlayOnEnableStartsAndSwitchingOffStops) {
  auto& rec = RecordingAudioBackend::Install();
  AudioSource* music = nullptr;
  world.Load("Menu", [&](Scene& s) {
    music = &s.CreateObject("music").AddComponent<AudioSource>();
    // These fields are set after the component was added, so the automatic play must use them as
    // they stand when the scene starts.
    music->clip = Constant("menu_tune", 0.1f, 2.0);
    music->loop = true;
    music->playOnEnable = true;
    music->group = AudioSource::Group::Music;
  });
  world.Step();
  ASSERT_TRUE(music->IsPlaying());
  ASSERT_EQ(rec.Plays().size(), 1u);
  EXPECT_EQ(rec.Plays()[0].group, Mixer::Group::Music);
  music->Owner().SetActive(false);
  EXPECT_FALSE(music->IsPlaying());
  music->Owner().SetActive(true);
  EXPECT_TRUE(music->IsPlaying());
  // A second record shows that switching on starts a new play and does not resume the old one.
  EXPECT_EQ(rec.Plays().size(), 2u);
}

TEST_F(AudioSourceTest, SilentBackendStillEndsSounds) {
  Audio::Init(std::make_unique<NullAudioBackend>());
  EXPECT_FALSE(Audio::Get().Backend().Audible());
  world.Step();
  source->clip = Constant("tone", 0.1f, 0.15);
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  // The clip lasts 0.15 s and this is 0.2 s: game code waiting for a sound to end works without
  // any output.
  world.Step(2);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ClipsByNameComeFromTheirRecipesOnce) {
  Audio& audio = Audio::Get();
  int made = 0;
  audio.RegisterRecipe("test-bell", [&made] {
    // Counts the recipe's runs, which tells making a clip from handing out the kept one.
    ++made;
    return Constant("test-bell", 0.3f, 0.05);
  });
  EXPECT_TRUE(audio.Has("test-bell"));
  EXPECT_EQ(made, 0) << "made on first use, not when registered";
  const AudioClipRef bell = audio.Clip("test-bell");
  ASSERT_TRUE(bell);
  EXPECT_EQ(bell->Name(), "test-bell");
  EXPECT_EQ(audio.Clip("test-bell"), bell);
  EXPECT_EQ(made, 1) << "made once and kept";

  EXPECT_FALSE(audio.Has("no-such-sound"));
  EXPECT_EQ(audio.Clip("no-such-sound"), nullptr);

  // Whichever registration came last wins, clip or recipe. The lengths differ, 0.1 s here and 0.2
  // s from the next recipe, so the final check can tell them apart.
  audio.RegisterClip(Constant("test-bell", 0.2f, 0.1));
  EXPECT_NE(audio.Clip("test-bell"), bell) << "a registered clip replaces the made one";
  audio.RegisterRecipe("test-bell", [] { return Constant("test-bell", 0.1f, 0.2); });
  const AudioClipRef remade = audio.Clip("test-bell");
  ASSERT_TRUE(remade);
  EXPECT_DOUBLE_EQ(remade->Length(), 0.2) << "a new recipe takes over";
}

}  // namespace
}  // namespace romp
