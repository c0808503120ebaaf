#pragma once
// The game's uniform random source: a PCG32 generator (XSH-RR output, 64-bit state), so a seed gives
// the same sequence on every platform and standard library.
//
// Ranges:
//   Value()                 [0, 1], both ends included.
//   Range(float min, max)   [min, max], both ends included; min > max is allowed and gives [max, min].
//   Range(int min, max)     [min, max), max excluded; returns min when max <= min.
// Not thread-safe; the global source belongs to the main thread.
#include <cstdint>

#include "engine/core/Types.h"

namespace romp {

class RandomSource {
 public:
  static constexpr uint64_t kDefaultSeed = 0x853c49e6748fea9bULL;
  static constexpr uint64_t kDefaultStream = 0xda3e39cb94b95bdbULL;

  // Same seed and stream give the same sequence; streams are independent sequences.
  explicit RandomSource(uint64_t seed = kDefaultSeed, uint64_t stream = kDefaultStream);

  // Restarts the sequence for seed, keeping the stream.
  void Seed(uint64_t seed);
  // Where the sequence stands: set back, it goes on exactly as from there.
  struct State {
    uint64_t state = 0;
    uint64_t increment = 1;
    bool operator==(const State&) const = default;
  };
  State GetState() const { return {state_, increment_}; }
  void SetState(const State& s) {
    state_ = s.state;
    increment_ = s.increment | 1u;
  }
  // Next raw 32 uniform bits.
  uint32_t NextBits();

  // Uniform in [0, 1], both ends included.
  float Value();
  // Uniform in [min, max], both ends included (either order).
  float Range(float min, float max);
  // Uniform integer in [min, max), or min when max <= min. Unbiased.
  int Range(int min, int max);
  // Uniform point in the unit ball (length <= 1).
  Vec3 InsideUnitSphere();
  // Uniform unit direction.
  Vec3 OnUnitSphere();
  // Uniform point in the unit disc (length <= 1).
  Vec2 InsideUnitCircle();
  // Uniform random rotation.
  Quat Rotation();

  // The map from raw bits to Value(): 0 gives 0, UINT32_MAX gives 1, monotonic between.
  static float UnitFromBits(uint32_t bits);
  // The map from a unit value to Range(min, max): 0 gives exactly min, 1 exactly max.
  static float RangeFromUnit(float unit, float min, float max);

 private:
  uint64_t state_ = 0;
  uint64_t increment_ = 1;  // odd; selects the stream
};

// Static front end to the one global RandomSource.
class Random {
 public:
  // The global source behind the static calls.
  static RandomSource& Global();
  static void Seed(uint64_t seed) { Global().Seed(seed); }
  static float Value() { return Global().Value(); }
  static float Range(float min, float max) { return Global().Range(min, max); }
  static int Range(int min, int max) { return Global().Range(min, max); }
  static Vec3 InsideUnitSphere() { return Global().InsideUnitSphere(); }
  static Vec3 OnUnitSphere() { return Global().OnUnitSphere(); }
  static Vec2 InsideUnitCircle() { return Global().InsideUnitCircle(); }
  static Quat Rotation() { return Global().Rotation(); }
};

}  // namespace romp
