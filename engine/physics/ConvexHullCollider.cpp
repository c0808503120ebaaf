/*
 * Builds a Bullet convex hull from a point set stored unscaled, applying the object's scale each
 * time a shape is made. Hulls with enough volume are shrunk and given a matching margin, while the
 * others use their points directly. Replacing the points goes through ShapeChanged, so the cached
 * shape is rebuilt.
 */
#include "engine/physics/ConvexHullCollider.h"

#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletMath.h"
#include "engine/physics/ShapeSizes.h"

namespace romp {

ConvexHullCollider::ConvexHullCollider(std::vector<Vec3> points, const Vec3& center)
    : points_(std::move(points)) {
  SetCenter(center);
}

void ConvexHullCollider::SetPoints(std::vector<Vec3> points) {
  points_ = std::move(points);
  ShapeChanged();
}

std::vector<Vec3> ConvexHullCollider::Prism(int sides, float radius, float height) {
  std::vector<Vec3> out;
  // At least three sides are needed for a volume; this also keeps zero out of the division and
  // negative values out of the reserve.
  if (sides < 3) sides = 3;
  out.reserve(static_cast<size_t>(2 * sides));
  for (int i = 0; i < sides; ++i) {
    // With 6 sides and radius 1, i = 1 gives 60 degrees, so x = 0.5 and z is about 0.87, once at
    // the top and once at the bottom.
    const float a = 2.0f * 3.14159265358979f * static_cast<float>(i) / static_cast<float>(sides);
    const float x = radius * std::cos(a);
    const float z = radius * std::sin(a);
    out.emplace_back(x, 0.5f * height, z);
    out.emplace_back(x, -0.5f * height, z);
  }
  return out;
}

std::unique_ptr<btCollisionShape> ConvexHullCollider::BuildShape(const Vec3& scale) const {
  std::vector<float> coords;
  coords.reserve(points_.size() * 3);
  // With no points the extent stays zero, which leads to the fallback below.
  Vec3 lo(0.0f), hi(0.0f);
  for (size_t i = 0; i < points_.size(); ++i) {
    const Vec3 p = points_[i] * scale;
    lo = i == 0 ? p : glm::min(lo, p);
    hi = i == 0 ? p : glm::max(hi, p);
    coords.insert(coords.end(), {p.x, p.y, p.z});
  }
  auto shape = std::make_unique<btConvexHullShape>();
  const Vec3 extent = hi - lo;
  const float thinnest = std::min({extent.x, extent.y, extent.z});
  if (points_.size() >= 4 && thinnest > shape_sizes::kMinExtent) {
    // Bullet rounds a hull by its margin outside the points: shrink the faces by that margin first so the
    // surface stays where the points say.
    btConvexHullComputer hull;
    // A hull 0.2 m thin asks for 0.02 m; from 0.4 m upwards the cap of 0.04 m applies.
    const float wanted = std::min(0.04f, 0.1f * thinnest);
    // The result is the shrink actually achieved, which the 0.25 clamp can make smaller than
    // wanted, so the margin uses it and not the request.
    const btScalar shrunk = hull.compute(coords.data(), static_cast<int>(3 * sizeof(float)),
                                         static_cast<int>(points_.size()), wanted, 0.25f);
    if (shrunk > 0.0f && hull.vertices.size() >= 4) {
      // Passing false puts off the bounds update, which then runs once after all points and the
      // margin are set.
      for (int i = 0; i < hull.vertices.size(); ++i) shape->addPoint(hull.vertices[i], false);
      shape->setMargin(shrunk);
      shape->recalcLocalAabb();
      shape->initializePolyhedralFeatures();
      return shape;
    }
  }
  // Degenerate point sets (a flat or empty hull) still give a valid shape: a tiny one with no margin.
  for (size_t i = 0; i < points_.size(); ++i) shape->addPoint(bt::ToBt(points_[i] * scale), false);
  if (points_.empty()) shape->addPoint(btVector3(0, 0, 0), false);
  shape->setMargin(std::max(0.5f * thinnest, shape_sizes::kMinExtent));
  shape->recalcLocalAabb();
  return shape;
}

}  // namespace romp
