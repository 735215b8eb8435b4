// Ray against box, sphere and capsule, in the shape's own frame.
#include "engine/physics/RayIntersection.h"

#include <cmath>

namespace sl::bullet {
namespace {

// First entry of the ray o + t d (|d| = 1) into the sphere, for t in [0, maxT].
bool raySphere(const btVector3& o, const btVector3& d, const btVector3& center, float r, float maxT, float& t,
               btVector3& normal) {
  const btVector3 m = o - center;
  const float c = m.length2() - r * r;
  if (c <= 0) return false;  // starts inside
  const float b = m.dot(d);
  if (b > 0) return false;  // outside and pointing away
  const float disc = b * b - c;
  if (disc < 0) return false;
  const float enter = -b - std::sqrt(disc);
  if (enter > maxT) return false;
  t = enter < 0 ? 0 : enter;
  normal = (m + d * t) / r;
  return true;
}

bool rayBox(const btVector3& o, const btVector3& d, const btVector3& half, float maxT, float& t, btVector3& normal) {
  float fraction = 1.0f;
  btVector3 n(0, 0, 0);
  if (!btRayAabb(o, o + d * maxT, -half, half, fraction, n)) return false;
  if (n.length2() == 0) return false;  // starts inside
  t = fraction * maxT;
  normal = -n;  // btRayAabb reports the face normal pointing into the box
  return true;
}

// A capsule along `axis` is a finite cylinder and two end spheres; with the origin outside all
// three, the first entry into the capsule is the earliest entry into any of them.
bool rayCapsule(const btVector3& o, const btVector3& d, int axis, float r, float halfHeight, float maxT, float& t,
                btVector3& normal) {
  const int u = (axis + 1) % 3, v = (axis + 2) % 3;
  btVector3 top(0, 0, 0), bottom(0, 0, 0);
  top[axis] = halfHeight;
  bottom[axis] = -halfHeight;
  const float radial = o[u] * o[u] + o[v] * o[v] - r * r;
  if (radial <= 0 && std::abs(o[axis]) <= halfHeight) return false;  // inside the cylinder part
  if ((o - top).length2() <= r * r || (o - bottom).length2() <= r * r) return false;

  bool found = false;
  float best = maxT;
  const float a = d[u] * d[u] + d[v] * d[v];
  if (a > 1e-12f && radial > 0) {
    const float b = o[u] * d[u] + o[v] * d[v];
    const float disc = b * b - a * radial;
    if (disc >= 0) {
      const float enter = (-b - std::sqrt(disc)) / a;
      const float along = o[axis] + d[axis] * enter;
      if (enter >= 0 && enter <= best && std::abs(along) <= halfHeight) {
        best = enter;
        normal.setValue(0, 0, 0);
        normal[u] = (o[u] + d[u] * enter) / r;
        normal[v] = (o[v] + d[v] * enter) / r;
        found = true;
      }
    }
  }
  for (const btVector3& end : {top, bottom}) {
    float te;
    btVector3 ne;
    if (raySphere(o, d, end, r, best, te, ne) && (!found || te < best)) {
      best = te;
      normal = ne;
      found = true;
    }
  }
  if (found) t = best;
  return found;
}

}  // namespace

bool rayCastShape(const btCollisionShape& shape, const btTransform& pose, const btVector3& origin,
                  const btVector3& direction, float maxDistance, ShapeHit& hit) {
  const btMatrix3x3& basis = pose.getBasis();
  const btVector3 o = pose.invXform(origin);
  const btVector3 d = basis.transpose() * direction;
  float t = 0;
  btVector3 n(0, 0, 0);
  bool found = false;
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      found = rayBox(o, d, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), maxDistance, t, n);
      break;
    case SPHERE_SHAPE_PROXYTYPE:
      found =
          raySphere(o, d, btVector3(0, 0, 0), static_cast<const btSphereShape&>(shape).getRadius(), maxDistance, t, n);
      break;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      found = rayCapsule(o, d, capsule.getUpAxis(), capsule.getRadius(), capsule.getHalfHeight(), maxDistance, t, n);
      break;
    }
    default:
      break;
  }
  if (!found) return false;
  hit.distance = t;
  hit.normal = (basis * n).normalized();
  return true;
}

}  // namespace sl::bullet
