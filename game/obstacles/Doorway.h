#pragma once
// A door frame of Door Rush with its leaves: open once a breakable leaf has been hit, explored once a
// solid one has. The flags are the knowledge every bot shares.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Template.h"
#include "game/core/Waypoint.h"

namespace romp {

class DoorwayDoor;

class Doorway : public Behaviour {
 public:
  std::vector<Ref<DoorwayDoor>> doors;  // its leaves; the set-up uses the first two
  bool isOpened = false;                // a breakable leaf was hit: the doorway is open
  bool isExplored = false;              // a solid leaf was hit: the doorway is known to be closed
  Ref<Waypoint> waypoint;               // the node that leads through the doorway

  Template burstEffect;          // left in the frame when it bursts open
  AudioClipRef burstClip;        // heard when it bursts open
  float leavesGoneAfter = 0.0f;  // s after the burst until the fallen leaves go; 0 keeps them
  Template leavesGoneEffect;     // left where each leaf goes

  // Fills empty doors and waypoint from the objects below it and points each leaf at this doorway.
  void OnCreate() override;

  // A breakable leaf was hit: every leaf below the doorway's object falls, and it is open. The first
  // time, the leaves are knocked on along push (the frame's forward when it has no horizontal part),
  // the splinters and dust fly and the crack sounds.
  void BurstOpen(const Vec3& push = Vec3(0.0f));

  static constexpr float kBurstSpeed = 3.5f;  // m/s the leaves are knocked on at
  // A solid leaf was hit.
  void MarkExplored() { isExplored = true; }
};

}  // namespace romp
