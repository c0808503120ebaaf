#pragma once
// The game's music, written as scores for the engine's synthesiser and streamed while it plays. Each
// is a loop of eight bars with melody, chords, bass and drums that starts over without a seam:
//
//   "menu_music"      bright and bouncy, C major, 112 bpm (about 17 s)
//   "reward_music"    a fanfare for the reward page, F major, 128 bpm (15 s)
//   "ceremony_music"  drums and a tense little tune under the elimination ceremony, A minor, 100 bpm
//                     (about 19 s)
//
// Play a track on a source (source.track = MusicTracks::Menu(); source.loop = true); it is heard in
// the music volume group.
#include "engine/audio/AudioStream.h"
#include "engine/audio/MusicScore.h"

namespace romp {

class MusicTracks {
 public:
  static MusicScore MenuScore();
  static MusicScore RewardScore();
  static MusicScore CeremonyScore();

  // The scores as streamed tracks at the mixer's usual rate, made on first use and shared.
  static AudioTrackRef Menu();
  static AudioTrackRef Reward();
  static AudioTrackRef Ceremony();
};

}  // namespace romp
