/*
 * Builds keyframe tracks and writes their values into scene objects. Vector, colour and float
 * tracks become one curve per component, while rotation and active tracks keep sorted key lists;
 * each track records its end time for Length. Apply resolves the track paths and passes each
 * target to ApplyTrack, which clamps the time and acts on the track's kind. Events are only stored
 * here in time order; applying a clip does not call them.
 */
#include "engine/animation/PropertyClip.h"

#include <algorithm>

#include "engine/core/MathUtil.h"
#include "engine/scene/SceneObject.h"

namespace romp {
namespace {

template <class T>
std::vector<PropertyClip::Key<T>> Sorted(std::vector<PropertyClip::Key<T>> keys) {
  // The sort must be stable: when two rotation or switch keys share a time, KeyAtOrBefore picks
  // the later in the list, which is then the one given last.
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  return keys;
}

template <class T>
float LastTime(const std::vector<PropertyClip::Key<T>>& keys) {
  return keys.empty() ? 0.0f : keys.back().time;
}

float LastTime(const AnimationCurve& c) {
  return c.KeyCount() ? c.Keys().back().time : 0.0f;
}

// A component of a vector or colour key list, as a float key list.
template <class T, class F>
std::vector<PropertyClip::Key<float>> Channel(const std::vector<PropertyClip::Key<T>>& keys, F pick) {
  std::vector<PropertyClip::Key<float>> out;
  out.reserve(keys.size());
  for (const auto& k : keys) out.push_back({k.time, pick(k.value)});
  return out;
}

// Index of the last key at or before t (0 when t precedes every key).
template <class T>
size_t KeyAtOrBefore(const std::vector<PropertyClip::Key<T>>& keys, float t) {
  // With keys at 0, 1, 1 and 2, a time of 1 gives index 2. An empty list also gives 0, so callers
  // must rule that out before indexing.
  size_t i = 0;
  while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
  return i;
}

}  // namespace

PropertyClip::PropertyClip(std::string name) : name_(std::move(name)) {}

float PropertyClip::Length() const {
  // A set length wins even when it is shorter than the keys; ApplyTrack clamps to it, so later
  // keys are then never reached.
  if (length_ > 0.0f) return length_;
  float end = 0.0f;
  for (const Track& t : tracks_) end = std::max(end, t.end);
  for (const Event& e : events_) end = std::max(end, e.time);
  return end;
}

AnimationCurve PropertyClip::MakeCurve(const std::vector<Key<float>>& unsorted, Ease ease) {
  const std::vector<Key<float>> keys = Sorted(unsorted);
  const size_t n = keys.size();
  auto slope = [&](size_t a, size_t b) {
    const float dt = keys[b].time - keys[a].time;
    // Keys at the same time get a slope of zero instead of a division by zero.
    return dt > 0.0f ? (keys[b].value - keys[a].value) / dt : 0.0f;
  };
  AnimationCurve curve;
  for (size_t i = 0; i < n; ++i) {
    Keyframe k{keys[i].time, keys[i].value, 0.0f, 0.0f};
    // A single key has no neighbour to take a slope from and keeps zero tangents.
    if (n > 1) {
      switch (ease) {
        case Ease::Linear:
          // Each side takes the slope of its own segment, and the end keys use their only segment
          // for both sides. For keys (0, 0), (1, 2) and (3, 2), the middle key gets 2 coming in
          // and 0 going out.
          k.inTangent = slope(i == 0 ? 0 : i - 1, i == 0 ? 1 : i);
          k.outTangent = slope(i + 1 < n ? i : i - 1, i + 1 < n ? i + 1 : i);
          break;
        case Ease::Smooth:
          // An inner key takes the slope between its two neighbours: for (0, 0), (1, 3) and (2, 4)
          // the middle tangent is 4 / 2 = 2. The end keys keep zero tangents, which gives the
          // easing there.
          if (i > 0 && i + 1 < n) k.inTangent = k.outTangent = slope(i - 1, i + 1);
          break;
        case Ease::Flat:
          break;
      }
    }
    curve.AddKey(k);
  }
  return curve;
}

PropertyClip& PropertyClip::AddVectorTrack(Kind kind, std::string path, const std::vector<Key<Vec3>>& keys,
                                           Ease ease) {
  return AddCurveTrack(kind, std::move(path),
                       {MakeCurve(Channel(keys, [](Vec3 v) { return v.x; }), ease),
                        MakeCurve(Channel(keys, [](Vec3 v) { return v.y; }), ease),
                        MakeCurve(Channel(keys, [](Vec3 v) { return v.z; }), ease), AnimationCurve()});
}

PropertyClip& PropertyClip::AddCurveTrack(Kind kind, std::string path, std::array<AnimationCurve, 4> curves) {
  Track t;
  t.kind = kind;
  t.path = std::move(path);
  t.curves = std::move(curves);
  for (const AnimationCurve& c : t.curves) t.end = std::max(t.end, LastTime(c));
  tracks_.push_back(std::move(t));
  return *this;
}

PropertyClip& PropertyClip::AddLocalPosition(std::string path, const std::vector<Key<Vec3>>& keys,
                                             Ease ease) {
  return AddVectorTrack(Kind::Position, std::move(path), keys, ease);
}

PropertyClip& PropertyClip::AddLocalPositionCurves(std::string path, AnimationCurve x, AnimationCurve y,
                                                   AnimationCurve z) {
  return AddCurveTrack(Kind::Position, std::move(path), {std::move(x), std::move(y), std::move(z), {}});
}

PropertyClip& PropertyClip::AddLocalEuler(std::string path, const std::vector<Key<Vec3>>& keys, Ease ease) {
  return AddVectorTrack(Kind::Euler, std::move(path), keys, ease);
}

PropertyClip& PropertyClip::AddLocalEulerCurves(std::string path, AnimationCurve x, AnimationCurve y,
                                                AnimationCurve z) {
  return AddCurveTrack(Kind::Euler, std::move(path), {std::move(x), std::move(y), std::move(z), {}});
}

PropertyClip& PropertyClip::AddLocalRotation(std::string path, const std::vector<Key<Quat>>& keys,
                                             Ease ease) {
  Track t;
  t.kind = Kind::Rotation;
  t.path = std::move(path);
  t.rotations = Sorted(keys);
  // Only rotation tracks store the ease, because they are interpolated when applied; for curves
  // built from keys, MakeCurve has already put it into the tangents.
  t.ease = ease;
  t.end = LastTime(t.rotations);
  tracks_.push_back(std::move(t));
  return *this;
}

PropertyClip& PropertyClip::AddLocalScale(std::string path, const std::vector<Key<Vec3>>& keys, Ease ease) {
  return AddVectorTrack(Kind::Scale, std::move(path), keys, ease);
}

PropertyClip& PropertyClip::AddLocalScaleCurves(std::string path, AnimationCurve x, AnimationCurve y,
                                                AnimationCurve z) {
  return AddCurveTrack(Kind::Scale, std::move(path), {std::move(x), std::move(y), std::move(z), {}});
}

PropertyClip& PropertyClip::AddActive(std::string path, const std::vector<Key<bool>>& keys) {
  Track t;
  t.kind = Kind::Active;
  t.path = std::move(path);
  t.switches = Sorted(keys);
  t.end = LastTime(t.switches);
  tracks_.push_back(std::move(t));
  return *this;
}

PropertyClip& PropertyClip::AddFloat(std::string path, AnimationCurve curve, FloatSetter setter) {
  AddCurveTrack(Kind::Float, std::move(path), {std::move(curve), {}, {}, {}});
  // AddCurveTrack has just appended this track, so back() is the one that needs the setter.
  tracks_.back().floatSetter = std::move(setter);
  return *this;
}

PropertyClip& PropertyClip::AddColor(std::string path, const std::vector<Key<Color>>& keys, Ease ease,
                                     ColorSetter setter) {
  AddCurveTrack(Kind::Color, std::move(path),
                {MakeCurve(Channel(keys, [](const Color& c) { return c.r; }), ease),
                 MakeCurve(Channel(keys, [](const Color& c) { return c.g; }), ease),
                 MakeCurve(Channel(keys, [](const Color& c) { return c.b; }), ease),
                 MakeCurve(Channel(keys, [](const Color& c) { return c.a; }), ease)});
  tracks_.back().colorSetter = std::move(setter);
  return *this;
}

PropertyClip& PropertyClip::AddEvent(float time, std::string operation) {
  // Negative times are moved to the clip start.
  Event e{std::max(time, 0.0f), std::move(operation)};
  // Finds the first event later than the new one, so inserting there keeps the list sorted and
  // puts the new event after those of equal time.
  auto at = std::upper_bound(events_.begin(), events_.end(), e.time,
                             [](float t, const Event& x) { return t < x.time; });
  events_.insert(at, std::move(e));
  return *this;
}

void PropertyClip::Apply(SceneObject& root, float time) const {
  for (size_t i = 0; i < tracks_.size(); ++i) {
    // Paths are looked up on every call, and a track whose object is not found is skipped while
    // the rest still apply. Tracks run in the order they were added, so the later of two writing
    // the same property wins.
    SceneObject* target = tracks_[i].path.empty() ? &root : root.Find(tracks_[i].path);
    if (target) ApplyTrack(i, *target, time);
  }
}

void PropertyClip::ApplyTrack(size_t i, SceneObject& target, float time) const {
  if (i >= tracks_.size()) return;
  const Track& tr = tracks_[i];
  // The limit is the length of the whole clip, not the end of this track, so a short track is
  // still applied after its last key.
  time = Clamp(time, 0.0f, std::max(Length(), 0.0f));
  Transform& t = target.GetTransform();
  // An axis without keys keeps what it has, so one clip can move x while another owns y.
  auto blendAxes = [&](Vec3 current) {
    for (int a = 0; a < 3; ++a) {
      if (tr.curves[a].KeyCount()) current[a] = tr.curves[a].Evaluate(time);
    }
    return current;
  };
  switch (tr.kind) {
    case Kind::Position:
      t.localPosition = blendAxes(t.localPosition);
      break;
    case Kind::Scale:
      t.localScale = blendAxes(t.localScale);
      break;
    case Kind::Euler:
      // The rotation is rebuilt from all three angles, so unlike position and scale, an axis
      // without keys does not keep its current value.
      t.localRotation =
          Euler(tr.curves[0].Evaluate(time), tr.curves[1].Evaluate(time), tr.curves[2].Evaluate(time));
      break;
    case Kind::Rotation: {
      if (tr.rotations.empty()) break;
      const size_t k = KeyAtOrBefore(tr.rotations, time);
      // Before the first key, exactly on a key or past the last one there is nothing to blend, so
      // the key's value is held. Getting past this test means a.time < time < b.time, so the
      // division below cannot be by zero.
      if (k + 1 >= tr.rotations.size() || time <= tr.rotations[k].time) {
        t.localRotation = glm::normalize(tr.rotations[k].value);
        break;
      }
      const auto& a = tr.rotations[k];
      const auto& b = tr.rotations[k + 1];
      float s = (time - a.time) / (b.time - a.time);
      // Smooth and Flat act alike here: a fraction of 0.25 becomes 0.0625 * 2.5 = 0.15625, while
      // 0, 0.5 and 1 stay put.
      if (tr.ease != Ease::Linear) s = s * s * (3.0f - 2.0f * s);
      t.localRotation = Slerp(a.value, b.value, s);
      break;
    }
    case Kind::Active:
      // With keys true at 0 and false at 2, time 1.9 gives true and time 2 gives false. Before the
      // first key, that key's value already applies.
      if (!tr.switches.empty()) target.SetActive(tr.switches[KeyAtOrBefore(tr.switches, time)].value);
      break;
    case Kind::Float:
      // A track without a setter has no effect.
      if (tr.floatSetter) tr.floatSetter(target, tr.curves[0].Evaluate(time));
      break;
    case Kind::Color:
      if (tr.colorSetter) {
        tr.colorSetter(target, Color(tr.curves[0].Evaluate(time), tr.curves[1].Evaluate(time),
                                     tr.curves[2].Evaluate(time), tr.curves[3].Evaluate(time)));
      }
      break;
  }
}

}  // namespace romp
