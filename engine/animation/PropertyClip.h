#pragma once
// Keyframed tracks of object properties (local position, rotation, scale, the active switch, and any
// float or colour reached through a setter) with events that call a named operation at given times.
//
//   auto clip = std::make_shared<PropertyClip>("Show");
//   clip->AddLocalScale("", {{0.0f, Vec3(0.0f)}, {0.25f, Vec3(1.1f)}, {0.4f, Vec3(1.0f)}})
//        .AddColor("Label", {{0.0f, Color::Clear}, {0.2f, Color::White}}, PropertyClip::Ease::Linear,
//        setLabelColor) .AddEvent(2.0f, "SelfDisable");
//
// Track paths name a descendant of the animated object by '/'-separated names; "" is the object itself.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Assert.h"
#include "engine/core/Color.h"
#include "engine/core/Types.h"

namespace romp {

class SceneObject;

class PropertyClip {
 public:
  // How a list of keys is joined.
  enum class Ease {
    Linear,  // straight segments
    Smooth,  // smooth through the inner keys, easing in and out at the ends
    Flat,    // eases in and out of every key
  };
  template <class T>
  struct Key {
    float time = 0.0f;  // seconds from the clip start
    T value{};
  };
  using FloatSetter = std::function<void(SceneObject& target, float value)>;
  using ColorSetter = std::function<void(SceneObject& target, const Color& value)>;
  struct Event {
    float time = 0.0f;      // seconds from the clip start
    std::string operation;  // the operation name a behaviour of the animated object exposes
  };

  explicit PropertyClip(std::string name = {});

  const std::string& Name() const { return name_; }
  // Seconds: the set length, else the time of the last key or event.
  float Length() const;
  // A length of 0 or less goes back to the length of the keys and events.
  void SetLength(float seconds) { length_ = seconds; }
  // Whether a player starts the clip over when it reaches its end.
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }

  // Local position (metres); an axis curve without keys leaves that axis alone.
  PropertyClip& AddLocalPosition(std::string path, const std::vector<Key<Vec3>>& keys,
                                 Ease ease = Ease::Smooth);
  PropertyClip& AddLocalPositionCurves(std::string path, AnimationCurve x, AnimationCurve y,
                                       AnimationCurve z);
  // Local rotation from Euler angles in degrees (z, then x, then y), each axis its own curve.
  PropertyClip& AddLocalEuler(std::string path, const std::vector<Key<Vec3>>& keys, Ease ease = Ease::Smooth);
  PropertyClip& AddLocalEulerCurves(std::string path, AnimationCurve x, AnimationCurve y, AnimationCurve z);
  // Local rotation from quaternion keys, spherically interpolated (eased unless Ease::Linear).
  PropertyClip& AddLocalRotation(std::string path, const std::vector<Key<Quat>>& keys,
                                 Ease ease = Ease::Smooth);
  // Local scale (factors); an axis curve without keys leaves that axis alone.
  PropertyClip& AddLocalScale(std::string path, const std::vector<Key<Vec3>>& keys, Ease ease = Ease::Smooth);
  PropertyClip& AddLocalScaleCurves(std::string path, AnimationCurve x, AnimationCurve y, AnimationCurve z);
  // The target's active switch: each key holds until the next one.
  PropertyClip& AddActive(std::string path, const std::vector<Key<bool>>& keys);
  // Any float (alpha, a light's intensity), handed to setter each time the clip is applied.
  PropertyClip& AddFloat(std::string path, AnimationCurve curve, FloatSetter setter);
  // Any colour (a UI element's tint), handed to setter each time the clip is applied.
  PropertyClip& AddColor(std::string path, const std::vector<Key<Color>>& keys, Ease ease,
                         ColorSetter setter);
  // At time seconds, calls the named operation on the behaviours of the animated object.
  PropertyClip& AddEvent(float time, std::string operation);

  // Events sorted by time (equal times keep the order they were added in).
  const std::vector<Event>& Events() const { return events_; }
  size_t TrackCount() const { return tracks_.size(); }
  // The path of track i, relative to the animated object.
  const std::string& TrackPath(size_t i) const {
    ROMP_ASSERT(i < tracks_.size(), "a track index below the clip's track count");
    return tracks_[i].path;
  }

  // Applies every track's value at time seconds (clamped to 0..length) to the objects below root.
  void Apply(SceneObject& root, float time) const;
  // Applies track i at time seconds to target, the object its path names.
  void ApplyTrack(size_t i, SceneObject& target, float time) const;

  // A curve through keys joined as ease says.
  static AnimationCurve MakeCurve(const std::vector<Key<float>>& keys, Ease ease);

 private:
  enum class Kind { Position, Euler, Rotation, Scale, Active, Float, Color };
  struct Track {
    Kind kind = Kind::Position;
    std::string path;
    std::array<AnimationCurve, 4> curves;
    std::vector<Key<Quat>> rotations;
    std::vector<Key<bool>> switches;
    Ease ease = Ease::Smooth;
    FloatSetter floatSetter;
    ColorSetter colorSetter;
    float end = 0.0f;  // time of the last key
  };
  PropertyClip& AddVectorTrack(Kind kind, std::string path, const std::vector<Key<Vec3>>& keys, Ease ease);
  PropertyClip& AddCurveTrack(Kind kind, std::string path, std::array<AnimationCurve, 4> curves);

  std::string name_;
  float length_ = 0.0f;
  bool loop_ = false;
  std::vector<Track> tracks_;
  std::vector<Event> events_;
};

}  // namespace romp
