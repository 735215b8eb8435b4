// The prop toolkit: cached materials and meshes, shapes, and placing shapes in a level.
#include "content/props/PropKit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"

namespace content::props {
namespace {

using Pattern = sl::Material::Pattern;

// Materials are shared by every level: the same look is one material, whichever level asks.
std::map<std::string, MaterialPtr>& materialCache() {
  // Created on first use and kept until the program ends, so materials outlive the level that
  // first asked for them. There is no lock, so calls must come from one thread.
  static std::map<std::string, MaterialPtr> cache;
  return cache;
}

// The kind prefix keeps families apart when their numbers agree. Three decimals are enough to
// separate colour steps of 1/32, which is 0.03125.
std::string materialKey(const char* kind, int pattern, glm::vec3 c, float a, float scale) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "%s/%d/%.3f/%.3f/%.3f/%.3f/%.3f", kind, pattern, c.r, c.g, c.b, a, scale);
  return buf;
}

// Colours are rounded to steps of 1/32 before they pick a material, so slight random shade
// changes share materials (and the merged scenery stays in few batches).
glm::vec3 quantised(glm::vec3 c) { return glm::round(glm::clamp(c, 0.0f, 1.0f) * 32.0f) / 32.0f; }

// Runs make only when the key is new. The key must therefore hold every setting that make uses, or
// later callers get the first caller's version.
template <class Make>
MaterialPtr cached(const std::string& key, Make make) {
  auto& cache = materialCache();
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  MaterialPtr m = make();
  cache.emplace(key, m);
  return m;
}

// A static in a template exists once per instantiation, and each lambda has its own type, so each
// calling function gets a separate cache. Materials instead share one map across all kinds.
template <class Make>
MeshPtr cachedMesh(const std::string& key, Make make) {
  static std::map<std::string, MeshPtr> cache;
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  MeshPtr m = std::make_shared<const sl::Mesh>(make());
  cache.emplace(key, m);
  return m;
}

// The eight corners of a box placed by `transform`, as an axis-aligned box in the outer frame.
Shape::Solid boundsOf(glm::vec3 lo, glm::vec3 hi, const glm::mat4& transform) {
  glm::vec3 mn(1e30f), mx(-1e30f);
  // The three bits of i choose low or high on each axis, which visits all eight corners. For a
  // turned box the result is larger than the box: a unit square turned by 45 degrees becomes 1.41
  // wide.
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 c((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
    const glm::vec3 p = glm::vec3(transform * glm::vec4(c, 1.0f));
    mn = glm::min(mn, p), mx = glm::max(mx, p);
  }
  return {(mn + mx) * 0.5f, mx - mn};
}

}  // namespace

// ---- materials

MaterialPtr surface(Pattern pattern, glm::vec3 color, float patternScale) {
  // Rounded before both the key and the lambda use it, so the material has exactly the colour its
  // key names. For example 0.74 becomes 24 / 32 = 0.75.
  color = quantised(color);
  return cached(materialKey("world", static_cast<int>(pattern), color, 1.0f, patternScale), [&] {
    auto m = sl::Material::patterned(pattern, glm::vec4(color, 1.0f));
    m->patternScale = patternScale;
    m->patternInWorldSpace = true;
    return m;
  });
}

// As surface(), but the pattern is not fixed in world space, so it does not slide over an object
// that moves. The different key prefix stops the two from sharing a material.
MaterialPtr movingSurface(Pattern pattern, glm::vec3 color, float patternScale) {
  color = quantised(color);
  return cached(materialKey("object", static_cast<int>(pattern), color, 1.0f, patternScale), [&] {
    auto m = sl::Material::patterned(pattern, glm::vec4(color, 1.0f));
    m->patternScale = patternScale;
    return m;
  });
}

MaterialPtr plain(glm::vec3 color, float specular) {
  color = quantised(color);
  // The key's last slot, used for pattern scale elsewhere, carries the specular value here.
  return cached(materialKey("plain", 0, color, 1.0f, specular), [&] {
    auto m = sl::Material::standard(glm::vec4(color, 1.0f), "paint");
    m->specular = specular;
    return m;
  });
}

MaterialPtr concrete(glm::vec3 c) { return surface(Pattern::Concrete, c); }
MaterialPtr brick(glm::vec3 c) { return surface(Pattern::Brick, c); }
MaterialPtr corrugated(glm::vec3 c) { return surface(Pattern::CorrugatedMetal, c); }
MaterialPtr wood(glm::vec3 c) { return surface(Pattern::WoodPlanks, c); }
MaterialPtr sand(glm::vec3 c) { return surface(Pattern::Sand, c); }
MaterialPtr grass(glm::vec3 c) { return surface(Pattern::Grass, c); }
MaterialPtr asphalt(glm::vec3 c) { return surface(Pattern::Asphalt, c); }
MaterialPtr metal(glm::vec3 c) { return surface(Pattern::Metal, c); }
MaterialPtr paint(glm::vec3 c) { return plain(c, 0.25f); }

// Opaque, with alpha 1: the look of glass comes from a dark colour and a tight highlight. Use
// seeThrough() where things behind must show.
MaterialPtr glass() {
  return cached("glass", [] {
    auto m = sl::Material::standard({0.16f, 0.20f, 0.25f, 1.0f}, "glass");
    m->specular = 0.9f;
    m->shininess = 80.0f;
    return m;
  });
}

MaterialPtr litWindow() {
  return cached("lit-window", [] {
    auto m = sl::Material::standard({0.85f, 0.68f, 0.40f, 1.0f}, "lit-window");
    m->emission = {0.55f, 0.40f, 0.18f};
    return m;
  });
}

// The colour is not rounded, unlike that of painted surfaces. Unlit and free of fog, a lamp keeps
// its full colour in the dark and at a distance.
MaterialPtr glow(glm::vec3 c) {
  return cached(materialKey("glow", 0, c, 1.0f, 1.0f), [&] {
    auto m = sl::Material::standard(glm::vec4(c, 1.0f), "lamp");
    m->emission = c;
    m->unlit = true;
    m->receivesFog = false;
    return m;
  });
}

MaterialPtr water(glm::vec3 c) {
  return cached(materialKey("water", 0, c, 1.0f, 1.0f), [&] {
    auto m = sl::Material::standard(glm::vec4(c, 1.0f), "water");
    m->specular = 0.85f;
    m->shininess = 90.0f;
    return m;
  });
}

MaterialPtr canvas(glm::vec3 c) {
  c = quantised(c);
  return cached(materialKey("canvas", 0, c, 1.0f, 1.0f), [&] {
    auto m = sl::Material::standard(glm::vec4(c, 1.0f), "canvas");
    m->specular = 0.03f;
    // Cloth is often a single sheet, so both faces are drawn.
    m->doubleSided = true;
    return m;
  });
}

MaterialPtr camoCanvas(Pattern camo) {
  return cached(materialKey("camo", static_cast<int>(camo), glm::vec3(1.0f), 1.0f, 1.0f), [&] {
    auto m = sl::Material::patterned(camo);
    m->patternInWorldSpace = true;
    m->specular = 0.03f;
    m->doubleSided = true;
    return m;
  });
}

MaterialPtr foliage(glm::vec3 c) { return surface(Pattern::Grass, c, 2.0f); }
MaterialPtr rockSurface(glm::vec3 c) { return surface(Pattern::Concrete, c, 0.5f); }

MaterialPtr seeThrough(glm::vec3 c, float alpha) {
  return cached(materialKey("clear", 0, c, alpha, 1.0f), [&] {
    auto m = sl::Material::transparent(glm::vec4(c, alpha));
    m->doubleSided = true;
    return m;
  });
}

// ---- meshes

MeshPtr unitBox() { return sl::Mesh::unitBox(); }

// The unit meshes have radius 0.5 and height 1, so a scale is a full diameter and height, not a
// radius. That is why callers pass radius * 2.
MeshPtr unitCylinder(int segments) {
  return cachedMesh("cyl" + std::to_string(segments), [&] { return sl::Mesh::cylinder(0.5f, 1.0f, segments); });
}

MeshPtr unitCone(int segments) {
  return cachedMesh("cone" + std::to_string(segments), [&] { return sl::Mesh::cone(0.5f, 1.0f, segments); });
}

MeshPtr unitBall(int segments, int rings) {
  return cachedMesh("ball" + std::to_string(segments) + "x" + std::to_string(rings),
                    [&] { return sl::Mesh::sphere(0.5f, segments, rings); });
}

MeshPtr unitPanel() {
  return cachedMesh("panel", [] {
    sl::Mesh m = sl::Mesh::plane(glm::vec2(1.0f), 1);
    m.transform(pose({0, 0, 0}, {90, 0, 0}));  // +Y up becomes +Z out
    return m;
  });
}

// A box reduced to the faces seen from the front and above, which saves triangles where the other
// sides stay hidden. It shows holes from behind, below or the sides.
MeshPtr unitLedge() {
  return cachedMesh("ledge", [] {
    const sl::Mesh box = sl::Mesh::box();
    sl::Mesh m;
    for (size_t i = 0; i + 2 < box.indices.size(); i += 3) {
      const glm::vec3 n = box.normals[box.indices[i]];
      if (n.z < 0.5f && n.y < 0.5f) continue;  // keep the front and the top
      for (int k = 0; k < 3; ++k) {
        const uint32_t src = box.indices[i + static_cast<size_t>(k)];
        m.positions.push_back(box.positions[src]);
        m.normals.push_back(box.normals[src]);
        m.uvs.push_back(box.uvs[src]);
        m.colors.emplace_back(1.0f);
        m.indices.push_back(static_cast<uint32_t>(m.positions.size() - 1));
      }
    }
    return m;
  });
}

MeshPtr unitFacetedBall(int segments, int rings) {
  return cachedMesh("fball" + std::to_string(segments) + "x" + std::to_string(rings),
                    [&] { return faceted(sl::Mesh::sphere(0.5f, segments, rings)); });
}

MeshPtr unitFacetedCone(int segments) {
  return cachedMesh("fcone" + std::to_string(segments), [&] { return faceted(sl::Mesh::cone(0.5f, 1.0f, segments)); });
}

// Gives each triangle its own three vertices and one normal taken from its winding, so light
// breaks at every edge. Vertex colours are reset to white, and missing texture coordinates become
// zero.
sl::Mesh faceted(const sl::Mesh& in) {
  sl::Mesh out;
  for (size_t i = 0; i + 2 < in.indices.size(); i += 3) {
    const glm::vec3 a = in.positions[in.indices[i]], b = in.positions[in.indices[i + 1]],
                    c = in.positions[in.indices[i + 2]];
    const glm::vec3 cr = glm::cross(b - a, c - a);
    const float len = glm::length(cr);
    if (len < 1e-10f) continue;  // degenerate (at the poles)
    const glm::vec3 n = cr / len;
    for (int k = 0; k < 3; ++k) {
      const uint32_t src = in.indices[i + static_cast<size_t>(k)];
      out.positions.push_back(in.positions[src]);
      out.normals.push_back(n);
      out.uvs.push_back(src < in.uvs.size() ? in.uvs[src] : glm::vec2(0.0f));
      out.colors.emplace_back(1.0f);
      out.indices.push_back(static_cast<uint32_t>(out.positions.size() - 1));
    }
  }
  return out;
}

// The outline must run counter-clockwise seen from +Z, or normals and winding point inward. It
// must also be convex, or at least fully visible from its first point, because the caps are fans
// from there. Depth is centred on z = 0. Fewer than three points give an empty mesh, not null.
// Each call builds a new mesh.
MeshPtr extrusion(const std::vector<glm::vec2>& profile, float depth) {
  sl::Mesh m;
  const float h = depth * 0.5f;
  const size_t n = profile.size();
  auto vtx = [&](glm::vec3 p, glm::vec3 nrm, glm::vec2 uv) {
    m.positions.push_back(p);
    m.normals.push_back(nrm);
    m.uvs.push_back(uv);
    m.colors.emplace_back(1.0f);
    return static_cast<uint32_t>(m.positions.size() - 1);
  };
  if (n >= 3) {
    // Caps: fans, front facing +Z and back facing -Z.
    const uint32_t front = static_cast<uint32_t>(m.positions.size());
    for (const glm::vec2& p : profile) vtx({p.x, p.y, h}, {0, 0, 1}, p);
    for (size_t i = 1; i + 1 < n; ++i)
      m.indices.insert(m.indices.end(),
                       {front, front + static_cast<uint32_t>(i), front + static_cast<uint32_t>(i + 1)});
    const uint32_t back = static_cast<uint32_t>(m.positions.size());
    for (const glm::vec2& p : profile) vtx({p.x, p.y, -h}, {0, 0, -1}, p);
    // The last two indices are swapped against the front fan so that this cap faces -Z.
    for (size_t i = 1; i + 1 < n; ++i)
      m.indices.insert(m.indices.end(), {back, back + static_cast<uint32_t>(i + 1), back + static_cast<uint32_t>(i)});
    // Sides: one flat quad per edge.
    for (size_t i = 0; i < n; ++i) {
      // The modulo closes the outline. If the caller repeats the first point at the end, the extra
      // edge has no length and is skipped below.
      const glm::vec2 p = profile[i], q = profile[(i + 1) % n];
      const glm::vec2 d = q - p;
      const float len = glm::length(d);
      if (len < 1e-6f) continue;
      // The edge direction turned a quarter clockwise points outward for a counter-clockwise
      // outline: a bottom edge along +X gives (0, -1).
      const glm::vec3 nrm(d.y / len, -d.x / len, 0.0f);
      const uint32_t a = vtx({p.x, p.y, h}, nrm, {0, 0});
      const uint32_t b = vtx({p.x, p.y, -h}, nrm, {depth, 0});
      const uint32_t c = vtx({q.x, q.y, -h}, nrm, {depth, len});
      const uint32_t dd = vtx({q.x, q.y, h}, nrm, {0, len});
      m.indices.insert(m.indices.end(), {a, b, c, a, c, dd});
    }
  }
  return std::make_shared<const sl::Mesh>(std::move(m));
}

// Spins (radius, height) points about the Y axis. List them from bottom to top, since both the
// side normals and the cap directions depend on that order. Fewer than three segments are raised
// to three, and an empty profile gives an empty mesh.
MeshPtr lathe(const std::vector<glm::vec2>& profile, int segments) {
  sl::Mesh m;
  segments = std::max(3, segments);
  const float twoPi = glm::two_pi<float>();
  auto vtx = [&](glm::vec3 p, glm::vec3 nrm, glm::vec2 uv) {
    m.positions.push_back(p);
    m.normals.push_back(nrm);
    m.uvs.push_back(uv);
    m.colors.emplace_back(1.0f);
    return static_cast<uint32_t>(m.positions.size() - 1);
  };
  // One band per profile edge, with that edge's slope as the normal.
  for (size_t e = 0; e + 1 < profile.size(); ++e) {
    const glm::vec2 p = profile[e], q = profile[e + 1];
    const glm::vec2 d = q - p;
    const float len = glm::length(d);
    if (len < 1e-6f) continue;
    // The edge turned a quarter clockwise. A roof edge going 0.1 inward and 0.08 up gives 0.62
    // outward and 0.78 up.
    const float nr = d.y / len, ny = -d.x / len;
    // Each band gets its own two rings instead of sharing them with its neighbour, which keeps a
    // hard crease at every profile point.
    const uint32_t lower = static_cast<uint32_t>(m.positions.size());
    // One vertex more than there are segments: the first and last coincide, but need different
    // texture coordinates at the seam.
    for (int i = 0; i <= segments; ++i) {
      const float a = static_cast<float>(i) / static_cast<float>(segments) * twoPi;
      const glm::vec3 dir(std::sin(a), 0.0f, std::cos(a));
      vtx({dir.x * p.x, p.y, dir.z * p.x}, glm::vec3(dir.x * nr, ny, dir.z * nr), {a, p.y});
    }
    const uint32_t upper = static_cast<uint32_t>(m.positions.size());
    for (int i = 0; i <= segments; ++i) {
      const float a = static_cast<float>(i) / static_cast<float>(segments) * twoPi;
      const glm::vec3 dir(std::sin(a), 0.0f, std::cos(a));
      vtx({dir.x * q.x, q.y, dir.z * q.x}, glm::vec3(dir.x * nr, ny, dir.z * nr), {a, q.y});
    }
    for (int i = 0; i < segments; ++i) {
      const uint32_t a = lower + static_cast<uint32_t>(i), b = a + 1;
      const uint32_t c = upper + static_cast<uint32_t>(i) + 1, dd = upper + static_cast<uint32_t>(i);
      m.indices.insert(m.indices.end(), {a, b, c, a, c, dd});
    }
  }
  // Flat caps at open ends.
  auto cap = [&](glm::vec2 p, float facing) {
    // A profile that already ends on the axis is closed. Any other end is filled with a disc, so
    // this function cannot make an open tube.
    if (p.x <= 1e-4f) return;
    const uint32_t centre = vtx({0, p.y, 0}, {0, facing, 0}, {0, 0});
    const uint32_t first = static_cast<uint32_t>(m.positions.size());
    for (int i = 0; i <= segments; ++i) {
      const float a = static_cast<float>(i) / static_cast<float>(segments) * twoPi;
      vtx({std::sin(a) * p.x, p.y, std::cos(a) * p.x}, {0, facing, 0}, {a, 0});
    }
    for (int i = 0; i < segments; ++i) {
      const uint32_t a = first + static_cast<uint32_t>(i), b = a + 1;
      // A disc seen from below needs the opposite winding to one seen from above.
      if (facing > 0)
        m.indices.insert(m.indices.end(), {centre, a, b});
      else
        m.indices.insert(m.indices.end(), {centre, b, a});
    }
  };
  if (!profile.empty()) {
    cap(profile.front(), -1.0f);
    cap(profile.back(), 1.0f);
  }
  return std::make_shared<const sl::Mesh>(std::move(m));
}

// Merges the parts at full detail and, when some part has a coarse version and all are small
// enough, attaches a merged coarse mesh as well. Parts without a coarse version keep their full
// mesh in it.
MeshPtr mergePlacedShared(const std::vector<sl::Mesh::Part>& parts) {
  // Parts wider than this would need the coarse version only from so far off that it is not
  // worth keeping.
  constexpr float kLargestDetail = 1.5f;
  sl::Mesh merged = mergePlaced(parts);
  const bool anyCoarse =
      std::any_of(parts.begin(), parts.end(), [](const sl::Mesh::Part& p) { return p.mesh && p.mesh->coarse; });
  if (!anyCoarse) return std::make_shared<const sl::Mesh>(std::move(merged));
  float detail = 0.0f;
  for (const sl::Mesh::Part& p : parts) {
    if (!p.mesh || p.mesh->positions.empty()) continue;
    const sl::Mesh::Bounds b = p.mesh->bounds();
    // The length of each matrix column is the scale along that axis, whatever the rotation.
    const glm::vec3 s(glm::length(glm::vec3(p.transform[0])), glm::length(glm::vec3(p.transform[1])),
                      glm::length(glm::vec3(p.transform[2])));
    // The largest half-diagonal among the parts decides for the whole mesh. A box of 2 by 1 by 2
    // gives 1.5 and just passes; one larger part rules out the coarse version for all.
    detail = std::max(detail, glm::length(b.size() * s) * 0.5f);
  }
  if (detail <= kLargestDetail) {
    std::vector<sl::Mesh::Part> coarse = parts;
    for (sl::Mesh::Part& p : coarse)
      if (p.mesh && p.mesh->coarse) p.mesh = p.mesh->coarse.get();
    merged.coarse = std::make_shared<const sl::Mesh>(mergePlaced(coarse));
    merged.detailRadius = detail;
  }
  return std::make_shared<const sl::Mesh>(std::move(merged));
}

// Counts first, sizes the arrays once, then writes the parts one after another: v is the next free
// vertex and k the next free index.
sl::Mesh mergePlaced(const std::vector<sl::Mesh::Part>& parts) {
  // The loops below step through the vectors as plain floats, which needs these types to have no
  // padding.
  static_assert(sizeof(glm::vec3) == 3 * sizeof(float) && sizeof(glm::vec2) == 2 * sizeof(float) &&
                sizeof(glm::vec4) == 4 * sizeof(float));
  sl::Mesh out;
  size_t vertices = 0, indices = 0;
  for (const sl::Mesh::Part& p : parts)
    if (p.mesh) vertices += p.mesh->positions.size(), indices += p.mesh->indices.size();
  out.positions.resize(vertices);
  out.normals.resize(vertices);
  // Parts that lack texture coordinates or colours keep these defaults, zero and white.
  out.uvs.resize(vertices, glm::vec2(0.0f));
  out.colors.resize(vertices, glm::vec4(1.0f));
  out.indices.resize(indices);
  size_t v = 0, k = 0;
  for (const sl::Mesh::Part& part : parts) {
    if (!part.mesh || part.mesh->positions.empty()) continue;
    const sl::Mesh& in = *part.mesh;
    const float* m = &part.transform[0][0];  // column-major
    // Normals need the inverse transpose, as an uneven scale would otherwise tilt them off the
    // surface.
    const glm::mat3 nm3 = glm::transpose(glm::inverse(glm::mat3(part.transform)));
    const float* nm = &nm3[0][0];
    // A negative determinant means the part is mirrored, which turns its triangles inside out.
    // Swapping two indices of each triangle below turns them back.
    const bool mirrored = glm::determinant(glm::mat3(part.transform)) < 0.0f;
    const size_t n = in.positions.size();
    const float* src = &in.positions[0].x;
    float* dst = &out.positions[v].x;
    for (size_t i = 0; i < n; ++i, src += 3, dst += 3) {
      const float x = src[0], y = src[1], z = src[2];
      dst[0] = m[0] * x + m[4] * y + m[8] * z + m[12];
      dst[1] = m[1] * x + m[5] * y + m[9] * z + m[13];
      dst[2] = m[2] * x + m[6] * y + m[10] * z + m[14];
    }
    const size_t nn = std::min(n, in.normals.size());
    const float* ns = nn ? &in.normals[0].x : nullptr;
    float* nd = &out.normals[v].x;
    for (size_t i = 0; i < n; ++i, nd += 3) {
      float x = 0.0f, y = 1.0f, z = 0.0f;
      if (i < nn) x = ns[3 * i], y = ns[3 * i + 1], z = ns[3 * i + 2];
      float a = nm[0] * x + nm[3] * y + nm[6] * z, b = nm[1] * x + nm[4] * y + nm[7] * z,
            c = nm[2] * x + nm[5] * y + nm[8] * z;
      const float len2 = a * a + b * b + c * c;
      // Normals that come out with no usable length, NaN included, fall back to straight up.
      if (len2 > 1e-24f) {
        const float inv = 1.0f / std::sqrt(len2);
        a *= inv, b *= inv, c *= inv;
      } else {
        a = 0.0f, b = 1.0f, c = 0.0f;
      }
      nd[0] = a, nd[1] = b, nd[2] = c;
    }
    if (!in.uvs.empty())
      std::copy(in.uvs.begin(), in.uvs.begin() + static_cast<std::ptrdiff_t>(std::min(n, in.uvs.size())),
                out.uvs.begin() + static_cast<std::ptrdiff_t>(v));
    if (!in.colors.empty())
      std::copy(in.colors.begin(), in.colors.begin() + static_cast<std::ptrdiff_t>(std::min(n, in.colors.size())),
                out.colors.begin() + static_cast<std::ptrdiff_t>(v));
    // A part's indices count from its own first vertex, so they are shifted by the vertices
    // already written.
    const uint32_t base = static_cast<uint32_t>(v);
    const size_t ni = in.indices.size() - in.indices.size() % 3;
    for (size_t i = 0; i < ni; i += 3) {
      out.indices[k++] = base + in.indices[i];
      out.indices[k++] = base + in.indices[mirrored ? i + 2 : i + 1];
      out.indices[k++] = base + in.indices[mirrored ? i + 1 : i + 2];
    }
    v += n;
  }
  // The count above can be too high, as it includes meshes with indices but no vertices and
  // indices that do not fill a triangle. The surplus is cut off here.
  out.indices.resize(k);
  out.markChanged();
  return out;
}

// Applied to a point, the order is scale, roll about Z, pitch about X, yaw about Y, then the move.
// Scaling first keeps it along the part's own axes. Angles are in degrees.
glm::mat4 pose(glm::vec3 position, glm::vec3 euler, glm::vec3 scale) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
  if (euler.y != 0.0f) m = glm::rotate(m, glm::radians(euler.y), glm::vec3(0, 1, 0));
  if (euler.x != 0.0f) m = glm::rotate(m, glm::radians(euler.x), glm::vec3(1, 0, 0));
  if (euler.z != 0.0f) m = glm::rotate(m, glm::radians(euler.z), glm::vec3(0, 0, 1));
  return glm::scale(m, scale);
}

// An xorshift step. The state must not be 0, as it would stay 0 for good. Dropping 8 of 32 bits
// leaves 24, which a float holds exactly, so the result reaches 0 but stays below 1.
float Dice::unit() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ >> 8) / 16777216.0f;
}

// An n of 1 or less returns 0 without advancing the dice. The min() holds the result to n - 1
// whatever the float product rounds to.
int Dice::below(int n) { return n <= 1 ? 0 : std::min(n - 1, static_cast<int>(unit() * static_cast<float>(n))); }

// ---- shapes

Shape& Shape::box(const MaterialPtr& m, glm::vec3 center, glm::vec3 size, bool isSolid, glm::vec3 euler) {
  const glm::mat4 xf = pose(center, euler, size);
  parts_.push_back({m, unitBox(), xf});
  if (isSolid) {
    // An unturned box keeps its exact size. A turned one gets the upright box around it, which is
    // larger: a 2 by 2 box yawed by 45 degrees collides as 2.83 by 2.83.
    if (euler == glm::vec3(0.0f))
      solids_.push_back({center, size});
    else
      solids_.push_back(boundsOf(glm::vec3(-0.5f), glm::vec3(0.5f), xf));
  }
  return *this;
}

// The position given is the middle of the foot, while the unit mesh is centred, hence the lift by
// half the height.
Shape& Shape::cylinder(const MaterialPtr& m, glm::vec3 base, float radius, float height, bool isSolid, int segments) {
  const glm::vec3 c = base + glm::vec3(0, height * 0.5f, 0);
  parts_.push_back({m, unitCylinder(segments), pose(c, {}, {radius * 2, height, radius * 2})});
  // The collider sits inside the round surface, so a shot at the edge may pass: fair for cover.
  if (isSolid) solids_.push_back({c, {radius * 1.6f, height, radius * 1.6f}});
  return *this;
}

Shape& Shape::rod(const MaterialPtr& m, glm::vec3 a, glm::vec3 b, float radius, bool isSolid, int segments) {
  const glm::vec3 d = b - a;
  const float len = glm::length(d);
  // Without this, a rod between two equal points would divide by zero when its direction is worked
  // out.
  if (len < 1e-5f) return *this;
  const glm::vec3 dir = d / len;
  // Turn +Y onto the rod's direction.
  glm::mat4 rot(1.0f);
  const glm::vec3 up(0, 1, 0);
  const float c = glm::dot(up, dir);
  // Straight down, the cross product below has no length and gives no axis, so a half turn about X
  // is used. Straight up needs no turn.
  if (c < -0.9999f) {
    rot = glm::rotate(glm::mat4(1.0f), glm::pi<float>(), glm::vec3(1, 0, 0));
  } else if (c < 0.9999f) {
    rot = glm::rotate(glm::mat4(1.0f), std::acos(c), glm::normalize(glm::cross(up, dir)));
  }
  const glm::mat4 xf = glm::translate(glm::mat4(1.0f), (a + b) * 0.5f) * rot *
                       glm::scale(glm::mat4(1.0f), glm::vec3(radius * 2, len, radius * 2));
  parts_.push_back({m, unitCylinder(segments), xf});
  // The collider is upright even when the rod slants. A solid rod from (0, 0, 0) to (4, 4, 0)
  // blocks the whole square it crosses, so long slanting rods are better left not solid.
  if (isSolid) solids_.push_back(boundsOf(glm::vec3(-0.35f, -0.5f, -0.35f), glm::vec3(0.35f, 0.5f, 0.35f), xf));
  return *this;
}

Shape& Shape::cone(const MaterialPtr& m, glm::vec3 base, float radius, float height, bool isSolid, int segments,
                   bool facetedLook) {
  const glm::vec3 c = base + glm::vec3(0, height * 0.5f, 0);
  parts_.push_back(
      {m, facetedLook ? unitFacetedCone(segments) : unitCone(segments), pose(c, {}, {radius * 2, height, radius * 2})});
  // Only the lower 60% of the cone collides, in a box a little over half as wide as its foot.
  if (isSolid)
    solids_.push_back({base + glm::vec3(0, height * 0.3f, 0), {radius * 1.1f, height * 0.6f, radius * 1.1f}});
  return *this;
}

Shape& Shape::ball(const MaterialPtr& m, glm::vec3 center, glm::vec3 radii, bool isSolid, bool facetedLook,
                   glm::vec3 euler) {
  const glm::mat4 xf = pose(center, euler, radii * 2.0f);
  parts_.push_back({m, facetedLook ? unitFacetedBall() : unitBall(), xf});
  // The values given are half-extents. The collider reaches 0.36 / 0.5 = 72% of each before any
  // turn.
  if (isSolid) solids_.push_back(boundsOf(glm::vec3(-0.36f), glm::vec3(0.36f), xf));
  return *this;
}

Shape& Shape::mesh(const MaterialPtr& m, const MeshPtr& meshPtr, const glm::mat4& transform, bool isSolid) {
  parts_.push_back({m, meshPtr, transform});
  if (isSolid) addBoundsSolid(meshPtr, transform);
  return *this;
}

void Shape::addBoundsSolid(const MeshPtr& meshPtr, const glm::mat4& transform) {
  const sl::Mesh::Bounds b = meshPtr->bounds();
  solids_.push_back(boundsOf(b.min, b.max, transform));
}

Shape& Shape::solid(glm::vec3 center, glm::vec3 size) {
  solids_.push_back({center, size});
  return *this;
}

// Copies the other shape's parts and solids into this one. Turned solids are boxed again here, so
// they grow with each nested turn. The other shape must not be this one, since its lists are read
// while these grow.
Shape& Shape::add(const Shape& other, const glm::mat4& transform) {
  for (const Part& p : other.parts_) parts_.push_back({p.material, p.mesh, transform * p.transform});
  for (const Solid& s : other.solids_)
    solids_.push_back(boundsOf(s.center - s.size * 0.5f, s.center + s.size * 0.5f, transform));
  return *this;
}

// ---- level kit

LevelKit::LevelKit(sl::Engine& engine, sl::Object* root) : engine_(engine), root_(root) {}

// Nothing is finished here: untagged shapes are drawn only if finish() was called.
LevelKit::~LevelKit() = default;

sl::Object* LevelKit::create(std::string_view name, glm::vec3 position, float yaw) {
  sl::Object* o = engine_.createObject(std::string(name), root_);
  o->setLocalPosition(position);
  if (yaw != 0.0f) o->setLocalEulerAngles({0.0f, yaw, 0.0f});
  return o;
}

void LevelKit::addColliders(sl::Object* o, const Shape& shape) {
  for (const Shape::Solid& s : shape.solids()) {
    // Flat solids are thickened to at least 0.01 on each axis, so no collider has zero size.
    auto* c = o->addComponent<sl::BoxCollider>(glm::max(s.size, glm::vec3(0.01f)));
    c->setCenter(s.center);
  }
}

// Finds the batch by pointer, not by look, which works because the material functions return one
// shared pointer per look. Use the returned reference at once, as adding another batch may move
// it.
LevelKit::Batch& LevelKit::batchFor(const MaterialPtr& m) {
  for (Batch& b : batches_)
    if (b.material == m) return b;
  batches_.push_back({m, {}});
  return batches_.back();
}

// A tagged shape becomes an object with its own meshes. An untagged one is queued for the merged
// scenery, and the returned object holds only its colliders, so moving it does not move what is
// drawn.
sl::Object* LevelKit::place(const Shape& shape, glm::vec3 position, float yaw, std::string_view name,
                            std::string_view tag) {
  if (!tag.empty()) return placeOwn(shape, position, yaw, name, tag);
  const glm::mat4 xf = pose(position, {0.0f, yaw, 0.0f});
  for (const Shape::Part& p : shape.parts()) {
    // The queued part holds a bare pointer, so the mesh is kept alive here until finish() has
    // copied its vertices.
    keepAlive_.push_back(p.mesh);
    batchFor(p.material).parts.push_back({p.mesh.get(), xf * p.transform, glm::vec4(1.0f)});
  }
  // With no solids there is nothing to return, so callers must expect null.
  if (shape.solids().empty()) return nullptr;
  sl::Object* o = create(name, position, yaw);
  addColliders(o, shape);
  return o;
}

sl::Object* LevelKit::placeOwn(const Shape& shape, glm::vec3 position, float yaw, std::string_view name,
                               std::string_view tag) {
  sl::Object* o = create(name, position, yaw);
  if (!tag.empty()) o->setTag(tag);
  // One merged mesh per material, in the order the materials first appear.
  std::vector<MaterialPtr> order;
  for (const Shape::Part& p : shape.parts())
    if (std::find(order.begin(), order.end(), p.material) == order.end()) order.push_back(p.material);
  for (const MaterialPtr& m : order) {
    std::vector<sl::Mesh::Part> parts;
    // Parts keep their local transforms because the object itself carries position and yaw.
    for (const Shape::Part& p : shape.parts())
      if (p.material == m) parts.push_back({p.mesh.get(), p.transform, glm::vec4(1.0f)});
    o->addComponent<sl::MeshRenderer>(mergePlacedShared(parts), m);
  }
  addColliders(o, shape);
  return o;
}

// Call once, after the last place(). Later calls return at once, so untagged shapes queued after
// the first are never drawn.
void LevelKit::finish() {
  if (finished_) return;
  finished_ = true;
  // Each material's parts are merged per square of ground, so what is out of view is not drawn
  // (a sniper's view takes in a narrow wedge of the level); very large squares are split again
  // so no single mesh grows past what a phone draws comfortably.
  constexpr float kSquare = 32.0f;
  constexpr size_t kMaxVertices = 60000;
  int index = 0;
  for (Batch& b : batches_) {
    std::map<std::pair<int, int>, std::vector<sl::Mesh::Part>> squares;
    for (const sl::Mesh::Part& part : b.parts) {
      // A part belongs to the square that holds its origin, even if it reaches into others.
      // Rounding down matters below zero: x = -5 falls in square -1, where a plain cast would put
      // it in square 0 with x = 5.
      const glm::vec3 at(part.transform[3]);
      squares[{static_cast<int>(std::floor(at.x / kSquare)), static_cast<int>(std::floor(at.z / kSquare))}].push_back(
          part);
    }
    for (const auto& [square, parts] : squares) {
      size_t start = 0;
      while (start < parts.size()) {
        std::vector<sl::Mesh::Part> chunk;
        size_t vertices = 0;
        // An empty chunk accepts any part, so one that exceeds the limit alone still gets its own
        // mesh; without that the loop would never advance.
        while (start < parts.size() &&
               (chunk.empty() || vertices + parts[start].mesh->positions.size() <= kMaxVertices)) {
          vertices += parts[start].mesh->positions.size();
          chunk.push_back(parts[start++]);
        }
        sl::Object* o = create("Scenery " + std::to_string(index++) + " (" + b.material->name + ")");
        o->addComponent<sl::MeshRenderer>(mergePlacedShared(chunk), b.material);
      }
    }
  }
  // The queued parts point into the kept meshes, so they are dropped first. The merged meshes hold
  // their own copies.
  batches_.clear();
  keepAlive_.clear();
}

}  // namespace content::props
