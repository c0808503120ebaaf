/*
 * Scalar, vector and quaternion helpers that step, wrap, blend and convert values, written so that
 * degenerate input such as a zero span, a zero axis or parallel directions takes an early return
 * instead of a division by zero. The larger functions are built from the small ones: angle steps
 * go through DeltaAngle and Repeat, and RotateTowards measures with Angle before it interpolates.
 * State lives in two places between calls: the velocity that SmoothDamp's caller owns, and the
 * single remembered rotation in YawDegrees.
 */
#include "engine/core/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/constants.hpp>

namespace romp {

namespace {

// Compared with squared lengths, so vectors shorter than about 1e-6 count as having no direction.
constexpr float kDirectionEpsilonSq = 1e-12f;

// Zero counts as positive, so the result is never 0.
float Sign(float v) {
  return v < 0.0f ? -1.0f : 1.0f;
}

// Wraps into [0, 360) in double so the result never rounds up to 360.
float WrapDegrees(double deg) {
  // fmod keeps the sign of its input: -90 stays -90 and becomes 270 below.
  double r = std::fmod(deg, 360.0);
  if (r < 0.0) r += 360.0;
  float f = static_cast<float>(r);
  // A tiny negative angle such as -1e-9 is just under 360 as a double but rounds to 360 as a
  // float, hence the second check.
  return f >= 360.0f ? 0.0f : f;
}

}  // namespace

// --- Scalars ---

float Clamp(float value, float min, float max) {
  return value < min ? min : (value > max ? max : value);
}

float Clamp01(float value) {
  return Clamp(value, 0.0f, 1.0f);
}

float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}

float LerpUnclamped(float a, float b, float t) {
  return a + (b - a) * t;
}

float InverseLerp(float a, float b, float value) {
  // Avoids 0 / 0. A reversed range still works: a = 10, b = 0, value = 7.5 gives 0.25.
  if (a == b) return 0.0f;
  return Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
  const float diff = target - current;
  if (std::fabs(diff) <= maxDelta) return target;
  return current + Sign(diff) * maxDelta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = DeltaAngle(current, target);
  // Adds delta rather than returning target, so the value stays continuous: 350 towards 10 with
  // maxDelta 30 gives 370.
  if (std::fabs(delta) <= maxDelta) return current + delta;
  return current + Sign(delta) * maxDelta;
}

float DeltaAngle(float current, float target) {
  // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it wraps to 340, which the next
  // line turns into -20.
  float d = Repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

float Repeat(float t, float length) {
  // Written as a negated test so that a NaN length also returns 0.
  if (!(length > 0.0f)) return 0.0f;
  float r = t - std::floor(t / length) * length;
  // Rounding can land exactly on length (tiny negative t) or just below zero.
  if (r >= length || r < 0.0f) r = 0.0f;
  return r;
}

float PingPong(float t, float length) {
  if (!(length > 0.0f)) return 0.0f;
  // One full cycle is there and back, twice length. With length 3, t = 4 gives 3 - |4 - 3| = 2.
  const float r = Repeat(t, length * 2.0f);
  return length - std::fabs(r - length);
}

bool Approximately(float a, float b) {
  const float scale = std::max(std::fabs(a), std::fabs(b));
  return std::fabs(a - b) <= std::max(1e-6f * scale, 1e-6f);
}

// The spring is the usual critically damped closed form with exp(-x) replaced by a cheap Pade-like
// polynomial; it is stable for any frame time.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  if (!(deltaTime > 0.0f)) return current;
  // The floor keeps omega finite when smoothTime is zero or negative.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float goal = target;
  const float maxChange = maxSpeed * smoothTime;
  // Speed is capped by limiting the distance the spring sees; target is then moved to match, while
  // goal keeps the real one for the overshoot test.
  const float change = Clamp(current - target, -maxChange, maxChange);
  target = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  // temp must come from the old velocity, and output reuses it. From 0 to 10 at rest, smoothTime 1
  // and deltaTime 0.1: decay is about 0.819, temp -2, velocity becomes about 3.28 and output about
  // 0.17.
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // True when output has passed goal on the side away from current; velocity is cleared so the
  // next call starts at rest.
  if ((goal - current > 0.0f) == (output > goal)) {
    output = goal;
    velocity = 0.0f;
  }
  return output;
}

// --- Vectors ---

Vec3 Lerp(Vec3 a, Vec3 b, float t) {
  return a + (b - a) * Clamp01(t);
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance) {
  const Vec3 diff = target - current;
  const float dist = glm::length(diff);
  // The zero test matters for a negative maxDistance, where the first test fails and the division
  // below would be by 0.
  if (dist <= maxDistance || dist == 0.0f) return target;
  return current + diff * (maxDistance / dist);
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed) {
  if (!(deltaTime > 0.0f)) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const Vec3 goal = target;
  const Vec3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
  target = current - change;
  const Vec3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  Vec3 output = target + (change + temp) * decay;
  // A positive dot product means output lies beyond the plane through goal at right angles to the
  // path, the vector form of the scalar overshoot test.
  if (glm::dot(goal - current, output - goal) > 0.0f) {
    output = goal;
    velocity = Vec3(0.0f);
  }
  return output;
}

float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
  const Vec3 c = glm::cross(from, to);
  // atan2 of cross length and dot product needs no unit vectors, since both scale by the same
  // lengths.
  const float unsignedDeg = glm::degrees(std::atan2(glm::length(c), glm::dot(from, to)));
  return glm::dot(c, axis) < 0.0f ? -unsignedDeg : unsignedDeg;
}

Vec3 ProjectOnPlane(Vec3 v, Vec3 n) {
  const float lenSq = glm::dot(n, n);
  if (lenSq < kDirectionEpsilonSq) return v;
  // Dividing by the squared length stands in for normalising n twice.
  return v - n * (glm::dot(v, n) / lenSq);
}

Vec3 ClampMagnitude(Vec3 v, float maxLength) {
  const float lenSq = glm::dot(v, v);
  if (lenSq <= maxLength * maxLength) return v;
  return v * (maxLength / std::sqrt(lenSq));
}

// --- Rotations ---

Quat AngleAxis(float deg, Vec3 axis) {
  const float lenSq = glm::dot(axis, axis);
  if (lenSq < kDirectionEpsilonSq) return kIdentityQuat;
  return glm::angleAxis(glm::radians(deg), axis / std::sqrt(lenSq));
}

Quat Euler(float xDeg, float yDeg, float zDeg) {
  // The rightmost factor acts first, so z is applied before x and y. EulerAngles relies on this
  // order.
  return AngleAxis(yDeg, kWorldUp) * AngleAxis(xDeg, kWorldRight) * AngleAxis(zDeg, kWorldForward);
}

Quat Euler(Vec3 deg) {
  return Euler(deg.x, deg.y, deg.z);
}

// For R = Ry * Rx * Rz the matrix entries give: R12 = -sin x, (R02, R22) = cos x (sin y, cos y),
// (R10, R11) = cos x (sin z, cos z). At cos x == 0 only y - z or y + z is defined; z is then 0.
Vec3 EulerAngles(Quat q) {
  // Normalising in double lets a slightly drifted quaternion still give consistent matrix entries.
  const double len = std::sqrt(double(q.w) * q.w + double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z);
  if (len == 0.0) return Vec3(0.0f);
  const double w = q.w / len, x = q.x / len, y = q.y / len, z = q.z / len;
  const double r02 = 2.0 * (x * z + w * y);
  const double r12 = 2.0 * (y * z - w * x);
  const double r22 = 1.0 - 2.0 * (x * x + y * y);
  const double r10 = 2.0 * (x * y + w * z);
  const double r11 = 1.0 - 2.0 * (x * x + z * z);
  const double cosX = std::sqrt(r10 * r10 + r11 * r11);
  double ex, ey, ez;
  if (cosX > 1e-6) {
    // cosX is a square root, so x comes out in [-90, 90] before wrapping: a pitch of -30 is
    // returned as 330.
    ex = std::atan2(-r12, cosX);
    ey = std::atan2(r02, r22);
    ez = std::atan2(r10, r11);
  } else {
    const double r00 = 1.0 - 2.0 * (y * y + z * z);
    const double r20 = 2.0 * (x * z - w * y);
    ex = r12 < 0.0 ? glm::half_pi<double>() : -glm::half_pi<double>();
    // With z taken as 0 the matrix is Ry * Rx, whose first column holds cos y and -sin y.
    ey = std::atan2(-r20, r00);
    ez = 0.0;
  }
  return Vec3(WrapDegrees(glm::degrees(ex)), WrapDegrees(glm::degrees(ey)), WrapDegrees(glm::degrees(ez)));
}

float YawDegrees(const Quat& q) {
  struct Last {
    bool valid = false;
    Quat q;
    float yaw;
  };
  static Last last;
  // One entry serves all callers, so alternating between two rotations recomputes each time. The
  // byte compare treats 0 and -0 as different, which only costs a recompute.
  if (!last.valid || std::memcmp(&last.q, &q, sizeof q) != 0) last = Last{true, q, EulerAngles(q).y};
  return last.yaw;
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  const float fLenSq = glm::dot(forward, forward);
  if (fLenSq < kDirectionEpsilonSq) return kIdentityQuat;
  const Vec3 f = forward / std::sqrt(fLenSq);
  Vec3 r = glm::cross(up, f);
  const float rLenSq = glm::dot(r, r);
  // A zero up vector also ends here, as the cross product vanishes in both cases.
  if (rLenSq < kDirectionEpsilonSq) return FromToRotation(kWorldForward, f);  // up is along forward
  r /= std::sqrt(rLenSq);
  const Vec3 u = glm::cross(f, r);
  // The columns are the images of +x, +y and +z; r, u, f in this order form a right-handed basis,
  // which quat_cast needs.
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
  const float fromLenSq = glm::dot(from, from);
  const float toLenSq = glm::dot(to, to);
  if (fromLenSq < kDirectionEpsilonSq || toLenSq < kDirectionEpsilonSq) return kIdentityQuat;
  const Vec3 a = from / std::sqrt(fromLenSq);
  const Vec3 b = to / std::sqrt(toLenSq);
  const float d = glm::dot(a, b);
  if (d < -0.999999f) {
    // Opposite: any axis perpendicular to a will do; pick the one least aligned with a.
    Vec3 axis = glm::cross(std::fabs(a.x) < 0.9f ? kWorldRight : kWorldUp, a);
    return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
  }
  const Vec3 c = glm::cross(a, b);
  // (1 + cos, sin * axis) points along the half-angle quaternion, so normalising is enough.
  // Turning +x to +y gives (1, 0, 0, 1), then w = z = 0.707, which is 90 degrees about z.
  return glm::normalize(Quat(1.0f + d, c.x, c.y, c.z));
}

float Angle(Quat a, Quat b) {
  const Quat d = glm::conjugate(a) * b;
  const float vecLen = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // q and -q are the same rotation; the absolute w picks the shorter one, keeping the result
  // within 180.
  return glm::degrees(2.0f * std::atan2(vecLen, std::fabs(d.w)));
}

Quat RotateTowards(Quat from, Quat to, float maxDeg) {
  const float angle = Angle(from, to);
  if (angle == 0.0f || maxDeg >= angle) return to;
  if (maxDeg <= 0.0f) return from;
  return SlerpUnclamped(from, to, maxDeg / angle);
}

Quat Nlerp(Quat a, Quat b, float t) {
  t = Clamp01(t);
  // Negating b leaves its rotation unchanged but puts it on the same side as a, so the blend takes
  // the short way.
  if (glm::dot(a, b) < 0.0f) b = -b;
  const Quat q(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
  return glm::normalize(q);
}

Quat Slerp(Quat a, Quat b, float t) {
  return SlerpUnclamped(a, b, Clamp01(t));
}

Quat SlerpUnclamped(Quat a, Quat b, float t) {
  float d = glm::dot(a, b);
  if (d < 0.0f) {
    b = -b;
    d = -d;
  }
  if (d > 0.9995f) {
    // Nearly equal: the sine ratio loses precision; a straight blend is indistinguishable.
    const Quat q(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
    return glm::normalize(q);
  }
  const float theta = std::acos(std::min(d, 1.0f));
  const float s = std::sin(theta);
  // The near-equal case has already returned, so s is well away from 0 here.
  const float wa = std::sin((1.0f - t) * theta) / s;
  const float wb = std::sin(t * theta) / s;
  return glm::normalize(a * wa + b * wb);
}

}  // namespace romp
