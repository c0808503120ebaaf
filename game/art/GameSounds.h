#pragma once
// The game's sounds, made by the synthesiser: short effects with soft envelopes (no clicks at either
// end, peaks kept below full scale) and three loops of music. Deterministic: the same clip every run.
//
//   effects: "jump" (springy boing), "thud" (soft fall), "whistle" (referee, two blasts), "cheer"
//            (crowd), "smoke" (puff), "confetti" (pop and sparkles), "coin" (two-note jingle),
//            "click" (UI tick), "pop" (bubble), "swoosh" (whoosh),
//            "crack" (a door bursting open), "fanfare" (the winner's call)
//   music:   "drum_loop" (low drums for the ceremony), "menu_tune" (cheerful, 16 s), "reward_tune"
//            (celebration, about 7 s); each loops seamlessly
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace romp {

class Audio;

class GameSounds {
 public:
  // Every sound name of the game, effects first.
  static const std::vector<std::string>& Names();
  // True for the music loops (play them looping in the music group).
  static bool IsMusic(std::string_view name);
  // Makes the named clip now (a few milliseconds for an effect, more for the tunes); null for an
  // unknown name.
  static AudioClipRef Make(std::string_view name);
  // Makes every game sound known to the audio system by name, each made on its first use; a name the
  // audio system already knows is left as it is.
  static void Register(Audio& audio);
  // The named sound from the audio system, registering the game's sounds there first if need be.
  static AudioClipRef Clip(const std::string& name);
};

}  // namespace romp
