#pragma once
// The game's sounds, made in code: short effects with soft envelopes (no clicks at either end, peaks
// kept below full scale) and three loops of music. Deterministic: the same clip every run.
//
//   effects: "jump" (springy boing), "thud" (soft fall), "whistle" (referee, two blasts), "cheer"
//            (crowd), "smoke" (puff), "confetti" (pop and sparkles), "coin" (two-note jingle),
//            "click" (UI tick), "pop" (bubble), "swoosh" (whoosh)
//   music:   "drum_loop" (low drums for the ceremony), "menu_tune" (cheerful, 16 s), "reward_tune"
//            (celebration, about 7 s); each loops seamlessly
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace romp {

class Synth {
 public:
  static constexpr int kSampleRate = 44100;  // mono clips at this rate

  // Every clip name the synthesiser knows, effects first.
  static const std::vector<std::string>& Names();
  // True for the music loops (play them looping in the music group).
  static bool IsMusic(std::string_view name);
  // Makes the named clip now (a few milliseconds for an effect, more for the tunes); null for an
  // unknown name.
  static AudioClipRef Make(std::string_view name);
};

}  // namespace romp
