#pragma once
// The elimination ceremony at the end of a round: every runner of the round stands on a pedestal in
// front of a fixed camera, those that did not qualify vanish one after the other in a puff of smoke,
// the survivors dance under confetti, the camera closes in on a single winner, and the round's result
// is recorded before the next level is asked for: the tournament's stage that starts with as many
// runners as remain, the menu otherwise, and always the menu when the player did not qualify.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioStream.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/Types.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Template.h"
#include "engine/time/Routine.h"
#include "engine/ui/ActionList.h"
#include "game/core/LevelInfo.h"

namespace romp {

class PlayerFilter : public Behaviour {
 public:
  // The ceremony of the loaded round scene; set at creation, never cleared.
  static Ref<PlayerFilter> Instance;

  std::vector<Ref<SceneObject>>
      hexagons;                // pedestals, one per runner (bots, then the player); hidden until used
  Ref<Transform> cameraPoint;  // the camera's pose during the ceremony
  AnimationCurve animationCurve =
      AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);  // the move to the winner
  Vec3 winnerOffset{0.0f, 2.0f, 5.0f};  // where the camera goes, from the winner's position (m)
  Template confetti;                    // copied above every surviving runner
  Template winnerEffect;                // copied over the single winner as the camera closes in
  Ref<AudioSource> audioSource;         // plays the ceremony's sounds and the round's cheer and whistle
  AudioClipRef filterClip;              // background of the ceremony, the source's own clip
  AudioTrackRef filterTrack;            // music streamed instead of filterClip when set
  AudioClipRef smokeClip;               // one elimination
  AudioClipRef cheerClip;               // the player's qualification
  AudioClipRef confettiClip;            // the celebration
  AudioClipRef whistleClip;             // the end of the round
  AudioClipRef winnerClip;              // the single winner's moment

  // Off for a try-out: the ceremony plays, but records no result and asks for no next level.
  bool handOver = true;

  // Told the level type just before the ceremony asks the level sequence for it.
  ActionList<LevelInfo::Type> onNextLevel;

  void OnCreate() override { Instance = this; }

  // Starts the ceremony on this object.
  void StartFilter();

  // Runners still in the round while the ceremony runs (-1 before it starts).
  int Remaining() const { return remaining; }
  // The level type asked for at the end of the ceremony; Menu until then.
  LevelInfo::Type NextLevel() const { return nextLevel; }
  bool Finished() const { return finished; }

  // The level that follows a round with remaining runners left (Tournament::StageAfter).
  static LevelInfo::Type NextLevelFor(int remaining, bool playerQualified);

 private:
  Routine Filter();

  int remaining = -1;
  LevelInfo::Type nextLevel = LevelInfo::Type::Menu;
  bool finished = false;
};

}  // namespace romp
