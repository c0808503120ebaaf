#pragma once
// Scalar, vector and rotation helpers. Angles are in degrees, times in seconds, lengths in metres.
// World axes: +x right, +y up, +z forward. Euler angles are applied about z first, then x, then y.
#include <limits>

#include "engine/core/Types.h"

namespace romp {

inline constexpr Vec3 kWorldUp{0.0f, 1.0f, 0.0f};       // +y
inline constexpr Vec3 kWorldForward{0.0f, 0.0f, 1.0f};  // +z
inline constexpr Vec3 kWorldRight{1.0f, 0.0f, 0.0f};    // +x

// --- Scalars ---

// Clamps value into [min, max]; expects min <= max.
float Clamp(float value, float min, float max);
// Clamps value into [0, 1].
float Clamp01(float value);
// a + (b - a) * t with t clamped to [0, 1].
float Lerp(float a, float b, float t);
// a + (b - a) * t for any t.
float LerpUnclamped(float a, float b, float t);
// Where value lies between a and b as a fraction clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float value);
// Steps current towards target by at most maxDelta and never past it (a negative maxDelta moves away).
float MoveTowards(float current, float target, float maxDelta);
// MoveTowards for angles in degrees, going the shortest way round; the result is not wrapped.
float MoveTowardsAngle(float current, float target, float maxDelta);
// Shortest signed difference target - current in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
// Wraps t into [0, length); 0 when length <= 0.
float Repeat(float t, float length);
// Bounces t back and forth between 0 and length.
float PingPong(float t, float length);
// True when a and b differ by no more than a millionth of their magnitude (or 1e-6 near zero).
bool Approximately(float a, float b);
// Moves current towards target like a critically damped spring that settles in about smoothTime
// seconds. velocity (units per second) carries state between calls; speed is capped at maxSpeed.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = std::numeric_limits<float>::infinity());

// --- Vectors ---

// Component-wise Lerp with t clamped to [0, 1].
Vec3 Lerp(Vec3 a, Vec3 b, float t);
// Steps current towards target by a distance of at most maxDistance and never past it.
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance);
// SmoothDamp for points; never overshoots target.
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = std::numeric_limits<float>::infinity());
// Angle in degrees between from and to, in [-180, 180]; positive when turning about axis by the
// right-hand rule (so AngleAxis(SignedAngle(a, b, n), n) turns a towards b). 0 for zero vectors.
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);
// Removes from v its component along the plane normal n (n need not be unit; zero n returns v).
Vec3 ProjectOnPlane(Vec3 v, Vec3 n);
// v shortened to maxLength if it is longer.
Vec3 ClampMagnitude(Vec3 v, float maxLength);

// --- Rotations (unit quaternions) ---

// Rotation of deg degrees about axis (right-hand rule); identity for a zero axis.
Quat AngleAxis(float deg, Vec3 axis);
// Rotation about z by zDeg, then about x by xDeg, then about y by yDeg: qy * qx * qz.
Quat Euler(float xDeg, float yDeg, float zDeg);
// Euler with deg = (x, y, z).
Quat Euler(Vec3 deg);
// Euler angles (x, y, z) in degrees, each in [0, 360), such that Euler(EulerAngles(q)) == q.
Vec3 EulerAngles(Quat q);
// EulerAngles(q).y, remembering the last rotation asked about (bit for bit): every runner asks for the
// same camera's yaw each frame.
float YawDegrees(const Quat& q);
// Rotation mapping +z to forward and +y as near to up as possible; identity for a zero forward.
Quat LookRotation(Vec3 forward, Vec3 up = kWorldUp);
// Shortest rotation turning direction from onto direction to; identity if either is zero.
Quat FromToRotation(Vec3 from, Vec3 to);
// Angle in degrees, [0, 180], of the rotation taking a to b.
float Angle(Quat a, Quat b);
// Turns from towards to by at most maxDeg degrees, never past to (a negative maxDeg stays at from).
Quat RotateTowards(Quat from, Quat to, float maxDeg);
// Normalised linear interpolation along the shortest path, t clamped to [0, 1].
Quat Nlerp(Quat a, Quat b, float t);
// Constant-speed spherical interpolation along the shortest path, t clamped to [0, 1].
Quat Slerp(Quat a, Quat b, float t);
// Slerp for any t (t outside [0, 1] extrapolates).
Quat SlerpUnclamped(Quat a, Quat b, float t);

}  // namespace romp
