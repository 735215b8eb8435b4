// GLSL ES 3.00 sources. Colours given by materials and skies are display (sRGB-like) values;
// lighting happens in linear space and the result is encoded again for the screen.
#include "engine/render/ShaderLibrary.h"

#include <string>

#include "engine/render/Material.h"

namespace sl {
namespace {

// The start of a fragment program that comes in variants, one program per value of `name`
// (a pattern, a shape, a sprite): the software rasteriser runs every branch of a shader, taken
// or not, so a variant chosen by a uniform would cost all of them on every pixel.
std::string variant(const char* name, int value) {
  // The version directive has to be the very first thing in a GLSL ES 3.00 source, so this string
  // comes first and the pieces joined after it must not carry one of their own. Fragment programs
  // have no default precision for floats, hence the last line. For ("PATTERN", 4) the text is the
  // version line, then "#define PATTERN 4", then the precision line, each ended by a newline so
  // the next piece starts on a line of its own.
  return std::string("#version 300 es\n#define ") + name + " " + std::to_string(value) + "\nprecision highp float;\n";
}

// Hashes of a point to [0, 1).
constexpr const char* kHash13 = R"(
float hash13(vec3 p) {
  p = fract(p * 0.1031);
  p += dot(p, p.zyx + 31.32);
  return fract((p.x + p.y) * p.z);
}
)";
// Called directly by the lit program for one random value per brick or plank row. kValueNoise2
// repeats this arithmetic inline instead of calling it, so the constants 0.1031 and 33.33 must
// change in both places or the two stop giving the same values. The third component is x again,
// which is why the shared form over there has only x and y terms.
constexpr const char* kHash12 = R"(
float hash12(vec2 p) {
  vec3 q = fract(vec3(p.xyx) * 0.1031);
  q += dot(q, q.yzx + 33.33);
  return fract((q.x + q.y) * q.z);
}
)";
// Value noise in [0, 1): smooth random values between the hashed lattice points. The 3-D one
// works out kHash13 for its eight corners at once, the 2-D one kHash12 for its four: each
// corner's hash is made of parts that depend on one or two of its coordinates, so those parts
// are shared between the corners (far less work than separate hashes, the same values).
constexpr const char* kValueNoise3 = R"(
float vnoise(vec3 p) {
  vec3 i = floor(p);
  vec3 f = fract(p);
  vec3 u = f * f * (3.0 - 2.0 * f);
  // hash13's first step per axis, for the corner below and the one above.
  vec3 q0 = fract(i * 0.1031), q1 = fract((i + 1.0) * 0.1031);
  // Corners (x, z) in the order (0, 0), (1, 0), (0, 1), (1, 1); y is taken one layer at a time.
  vec4 x = vec4(q0.x, q1.x, q0.x, q1.x), z = vec4(q0.zz, q1.zz);
  // hash13's dot(q, q.zyx + 31.32) is x (z + 31.32) + y (y + 31.32) + z (x + 31.32).
  vec4 xz = x * (z + 31.32), zx = z * (x + 31.32);
  vec2 y = vec2(q0.y, q1.y), yy = y * (y + 31.32);
  vec4 d0 = xz + yy.x + zx, d1 = xz + yy.y + zx;
  vec4 h0 = fract((x + d0 + (y.x + d0)) * (z + d0));
  vec4 h1 = fract((x + d1 + (y.y + d1)) * (z + d1));
  vec2 m0 = mix(h0.xz, h0.yw, u.x), m1 = mix(h1.xz, h1.yw, u.x);
  vec2 m = mix(m0, m1, u.y);
  return mix(m.x, m.y, u.z);
}
)";
// Has the same name as the 3-D noise and differs by its argument, so GLSL would accept both in one
// program. It needs no hash function joined in front of it. The weight f * f * (3 - 2f) has zero
// slope at 0 and 1, which hides the lattice lines: f = 0.25 gives 0.15625, f = 0.5 gives 0.5. The
// result is a weighted average of four hashes, so it keeps their range.
constexpr const char* kValueNoise2 = R"(
float vnoise(vec2 p) {
  vec2 i = floor(p);
  vec2 f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  // hash12's first step per axis, for the corner below and the one above.
  vec2 q0 = fract(i * 0.1031), q1 = fract((i + 1.0) * 0.1031);
  // Corners (x, y) in the order (0, 0), (1, 0), (0, 1), (1, 1).
  vec4 x = vec4(q0.x, q1.x, q0.x, q1.x), y = vec4(q0.yy, q1.yy);
  // hash12's dot(q, q.yzx + 33.33), with q = (x, y, x).
  vec4 d = x * (y + 33.33) + y * (x + 33.33) + x * (x + 33.33);
  vec4 h = fract((x + d + (y + d)) * (x + d));
  return mix(mix(h.x, h.y, u.x), mix(h.z, h.w, u.x), u.y);
}
)";

}  // namespace

// Turns a material's pattern into the PATTERN value litFragment() is built with. Membership is
// decided by the same lookups that hand out the shared programs' parameters, so a pattern sent to
// a shared program has a parameter set to go with it. The two shared constants have to equal the
// numbers tested in the GLSL, 1 for camouflage and 5 for grain, since the blocks there are chosen
// by literal number.
int ShaderLibrary::litPattern(int materialPattern) {
  if (camouflage(materialPattern)) return kCamouflage;
  if (grain(materialPattern)) return kGrained;
  // The remaining patterns keep their own number, which must match a block in patternColor(): 4,
  // 6, 7, 8, 10 and 11 have one. A number without a block still compiles and shows the plain base
  // colour.
  return materialPattern;
}

// Returns the parameters of a pattern that uses the grained program, or null for the others, which
// litPattern() reads as "not grained". The result points at a static that lasts until the program
// ends, so callers may keep the pointer and must not delete it. Adding a case here also moves that
// pattern to the shared program.
const ShaderLibrary::Grain* ShaderLibrary::grain(int materialPattern) {
  // Each pair is a floor and a depth for a noise in [0, 1): the broad factor runs from 0.93 to
  // 1.03, the fine one from 0.9 to 1.0. The two very different fine scales make the brushing: at
  // pattern scale 1, streaks are about 25 cm long on the face's first axis and 11 mm wide on its
  // second. Far away the fine noise fades to 0 and leaves the 0.9 floor.
  static const Grain kMetal{
      .broad = {0.93f, 0.1f}, .broadScale = 1.5f, .fine = {0.9f, 0.1f}, .fineScale = {4.0f, 90.0f}, .brushed = true};
  // Speckled, so the program samples the grain in three dimensions with fineScale.x alone, and the
  // second number is not read. At 70 features per metre a grain is about 14 mm across. Deeper
  // ranges than the metal's make it rougher: the fine factor runs from 0.88 to 1.18 and the broad
  // one from 0.86 to 1.08.
  static const Grain kAsphalt{.broad = {0.86f, 0.22f},
                              .broadScale = 1.1f,
                              .fine = {0.88f, 0.3f},
                              .fineScale = {70.0f, 70.0f},
                              .brushed = false};
  switch (static_cast<Material::Pattern>(materialPattern)) {
    case Material::Pattern::Metal:
      return &kMetal;
    case Material::Pattern::Asphalt:
      return &kAsphalt;
    default:
      return nullptr;
  }
}

// Returns the palette and shape of a camouflage, or null for any other pattern. As with grain(),
// the pointer is to a static, and null is what keeps a pattern out of the shared camouflage
// program. The first colour is the ground; the other three are painted over it in order, each
// where its own noise passes the threshold at the same position, so a later overlay hides an
// earlier one.
const ShaderLibrary::Camouflage* ShaderLibrary::camouflage(int materialPattern) {
  // Rising thresholds make each overlay rarer than the one before. With noises 0.55, 0.60 and
  // 0.50, the first two overlays pass 0.5 and 0.56 and the third misses 0.62, so the point gets
  // the third colour, the brown. The stretch multiplies the point before the noise is taken, so
  // 1.5 on y packs features closer: 7 per metre along x and z, 10.5 along y.
  static const Camouflage kWoodland{
      .colors = {{0.36f, 0.38f, 0.24f}, {0.20f, 0.28f, 0.14f}, {0.33f, 0.24f, 0.15f}, {0.09f, 0.09f, 0.07f}},
      .scale = 7.0f,
      .stretch = {1.0f, 1.5f, 1.0f},
      .cells = 0.0f,
      .thresholds = {0.5f, 0.56f, 0.62f},
      .soft = true};
  // Shares the woodland's thresholds and stretch, so only the palette and a slightly larger
  // feature size (6 per metre, about 17 cm) set it apart. The lightest colour comes last and so
  // lies on top. Zero cells makes the program skip its snapping step, which would otherwise divide
  // by zero.
  static const Camouflage kDesert{
      .colors = {{0.78f, 0.68f, 0.50f}, {0.64f, 0.52f, 0.35f}, {0.50f, 0.40f, 0.28f}, {0.86f, 0.80f, 0.66f}},
      .scale = 6.0f,
      .stretch = {1.0f, 1.5f, 1.0f},
      .cells = 0.0f,
      .thresholds = {0.5f, 0.56f, 0.62f},
      .soft = true};
  // Three cells per feature snap the point to a grid before the noise is taken: at x = 2.5 in
  // feature units, floor(7.5) / 3 gives 2.333 for the whole cell. At 8 features per metre a cell
  // is 1/24 m, about 4 cm. The overlays take their noise from the same snapped point, so their
  // edges fall on one grid. Hard cuts keep the squares flat and crisp, and the equal stretch keeps
  // them square.
  static const Camouflage kUrban{
      .colors = {{0.55f, 0.56f, 0.57f}, {0.36f, 0.37f, 0.39f}, {0.78f, 0.78f, 0.78f}, {0.14f, 0.14f, 0.15f}},
      .scale = 8.0f,
      .stretch = {1.0f, 1.0f, 1.0f},
      .cells = 3.0f,
      .thresholds = {0.5f, 0.57f, 0.63f},
      .soft = false};
  switch (static_cast<Material::Pattern>(materialPattern)) {
    case Material::Pattern::CamoWoodland:
      return &kWoodland;
    case Material::Pattern::CamoDesert:
      return &kDesert;
    case Material::Pattern::CamoUrban:
      return &kUrban;
    default:
      return nullptr;
  }
}

const char* ShaderLibrary::litVertex() {
  return R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
// Per instance: where the mesh is, how its normals turn, and its scale along its own axes.
layout(location = 4) in mat4 a_model;
layout(location = 8) in mat3 a_normalMatrix;
layout(location = 11) in vec3 a_objectScale;
uniform mat4 u_viewProj;
uniform mat4 u_lightViewProj;
uniform int u_patternWorld;
uniform float u_shadowNormalOffset;
out vec3 v_worldPos;
out vec3 v_normal;
out vec3 v_patternPos;
out vec3 v_patternNormal;
out vec2 v_uv;
out vec4 v_color;
// Where the point falls in the shadow map, in [0, 1] texture coordinates and depth: the light's
// projection is orthographic, so it needs no divide and interpolates as it is.
out vec3 v_shadowPos;
void main() {
  vec4 wp = a_model * vec4(a_position, 1.0);
  v_worldPos = wp.xyz;
  v_normal = normalize(a_normalMatrix * a_normal);
  if (u_patternWorld == 1) {
    v_patternPos = wp.xyz;
    v_patternNormal = v_normal;
  } else {
    v_patternPos = a_position * a_objectScale;
    v_patternNormal = a_normal;
  }
  v_uv = a_uv;
  v_color = a_color;
  v_shadowPos = (u_lightViewProj * vec4(wp.xyz + v_normal * u_shadowNormalOffset, 1.0)).xyz * 0.5 + 0.5;
  gl_Position = u_viewProj * wp;
}
)";
}

// Builds one lit program's text. `pattern` is expected to have gone through litPattern(), because
// the blocks test the shared numbers. The defines come before the code that tests them, and the
// noise before the functions that call it, as GLSL needs a function declared before use. In the
// program, the pattern gives a display colour and a height, the edge frame adjusts both, the
// colour goes to linear space, is lit or left unlit, then fogged; the rim is added last and the
// sum encoded. Alpha is passed on without being multiplied into the colour.
std::string ShaderLibrary::litFragment(int pattern, bool frame, bool wideShadowFilter) {
  std::string src = variant("PATTERN", pattern);
  // Defined as 0 rather than left out, because GLSL ES treats an undefined name in an #if as an
  // error instead of as zero. The HEIGHT test below relies on it too.
  src += frame ? "#define FRAME 1\n" : "#define FRAME 0\n";
  // The five taps weigh 0.4 + 4 × 0.15 = 1, so a fully lit point stays at exactly full light;
  // changed weights have to keep that sum. The outer four sit on a slightly turned square about
  // 1.1 texels from the centre, which softens edges without lining up with the map's rows.
  src += wideShadowFilter ? "#define SHADOW_TAPS 5\n" : "#define SHADOW_TAPS 1\n";
  // The shadow sampler needs a stated precision, since GLSL ES gives that type no default. A
  // pattern that starts to set a height must be added to HEIGHT, or main() leaves the normal
  // unbumped. Colours go through toLinear() before lighting and toDisplay() once at the very end:
  // 0.5 becomes about 0.2176 and comes back as about 0.5. Negative inputs are raised to 0 first
  // because the square root of a negative is undefined.
  src += R"(precision highp sampler2DShadow;
// Whether the surface has a height to bump the normal by: the edge frame and some patterns.
#define HEIGHT (FRAME == 1 || PATTERN == 4 || PATTERN == 6 || PATTERN == 7 || PATTERN == 10 || PATTERN == 11)
in vec3 v_worldPos;
in vec3 v_normal;
in vec3 v_patternPos;
in vec3 v_patternNormal;
in vec2 v_uv;
in vec4 v_color;
in vec3 v_shadowPos;
out vec4 fragColor;

uniform vec4 u_baseColor;
uniform float u_patternScale;
uniform float u_frame;
uniform vec3 u_emission;
uniform vec3 u_rim;
uniform float u_specular;
uniform float u_shininess;
uniform int u_unlit;
uniform int u_doubleSided;
uniform int u_receiveShadows;
uniform int u_fogEnabled;

// Light, ambient, fog and emission colours arrive already in linear space.
uniform vec3 u_cameraPos;
uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientGround;
uniform vec3 u_fogColor;
uniform float u_fogStart;
uniform float u_fogEnd;
uniform int u_shadowEnabled;
uniform float u_shadowStrength;
uniform float u_shadowTexel;
uniform sampler2DShadow u_shadowMap;

// The 2.2 gamma curve both ways, as sums of square roots rather than pow (which costs a log and
// an exponential per channel on a software rasteriser): within 0.3 of a step of 8-bit colour
// of the exact curve over [0, 1]. The screen keeps [0, 1], so colours are clamped to it first.
vec3 toLinear(vec3 c) {
  c = max(c, vec3(0.0));
  return c * c * (0.396684 + 0.83395 * sqrt(c) - 0.231997 * c);
}
vec3 toDisplay(vec3 c) {
  c = clamp(c, 0.0, 1.0);
  vec3 s = sqrt(c), q = sqrt(s);
  return 0.043925 * q + (1.185899 - 0.32838 * q) * s + 0.098811 * c;
}
)";
  // For the brick and plank blocks, which call hash12 by name; the noise joined next works out its
  // own hashes.
  src += kHash12;
  src += kValueNoise3;
  // fbm's weights add up to 0.5 + 0.25 + 0.125 = 0.875, so dividing by that brings it back to [0,
  // 1), the range the thresholds expect. Bricks: at scale 1, the face point (0.6, 0.1) is at (2.4,
  // 1.33) in bricks; row 1 is odd and shifts by half, giving cell 2 and fraction 0.9. That is
  // 0.025 m from the nearest joints, past 0.007, so it is brick and not mortar. Dividing the
  // distance by the scale keeps joints equally wide at any pattern scale. `detail` falls from 1 at
  // the eye to 0 at 45 m.
  src += R"(
float fbm(vec3 p) {
  float s = 0.0, a = 0.5;
  for (int i = 0; i < 3; ++i) {
    s += a * vnoise(p);
    p = p * 2.03 + vec3(1.7, 9.2, 3.1);
    a *= 0.5;
  }
  return s / 0.875;
}
// Fine grain that fades out with `detail`: not worked out where it has faded away entirely.
float fineNoise(vec3 p, float detail) { return detail > 0.0 ? vnoise(p) : 0.0; }
// A soft step at threshold t that is about one pixel wide, so pattern edges do not shimmer.
float band(float v, float t) {
  float w = fwidth(v) * 0.75 + 1e-4;
  return smoothstep(t - w, t + w, v);
}
// Surface coordinates on the face's dominant plane.
vec2 planar(vec3 p, vec3 n) {
  vec3 a = abs(n);
  if (a.y >= a.x && a.y >= a.z) return p.xz;
  if (a.x >= a.z) return vec2(p.z, p.y);
  return p.xy;
}

#if PATTERN == 1
// The camouflages share this program: their palettes and shapes come as uniforms.
uniform vec3 u_camo0, u_camo1, u_camo2, u_camo3;  // the ground colour and three overlays
uniform float u_camoScale;                         // features per metre
uniform vec3 u_camoStretch;                        // features stretched along each axis
uniform float u_camoCells;                         // square cells per feature, 0 for none
uniform vec3 u_camoThresholds;                     // where each overlay shows
uniform int u_camoSoft;                            // overlays blend over a pixel (1) or cut hard (0)
vec3 camoLayer(vec3 col, vec3 c, float v, float t) {
  return u_camoSoft == 1 ? mix(col, c, band(v, t)) : (v > t ? c : col);
}
vec3 camo(vec3 p) {
  vec3 q = p * u_camoStretch;
  q = u_camoCells > 0.0 ? floor(q * u_camoCells) / u_camoCells : q;
  vec3 col = u_camo0;
  col = camoLayer(col, u_camo1, fbm(q), u_camoThresholds.x);
  col = camoLayer(col, u_camo2, fbm(q * 1.3 + 13.7), u_camoThresholds.y);
  col = camoLayer(col, u_camo3, fbm(q * 1.7 + 31.1), u_camoThresholds.z);
  return col;
}
#endif

#if PATTERN == 5
// Metal and asphalt share this program: a broad variation times a fine grain, brushed along the
// face or speckled in every direction.
uniform vec2 u_grainBroad;        // the broad variation's floor and depth
uniform float u_grainBroadScale;  // its features per metre
uniform vec2 u_grainFine;         // the grain's floor and depth
uniform vec2 u_grainFineScale;    // grain features per metre: along the face's two axes, or .x everywhere
uniform int u_grainBrushed;       // brushed along the face (1) or speckled (0)
#endif

// Pattern colour for the surface (the program's PATTERN), and a height used to bump the normal.
vec3 patternColor(vec3 base, vec3 p, vec3 n, float detail, out float height) {
  height = 0.0;
  float s = u_patternScale;
#if PATTERN == 1  // camouflage
  {
    return base * camo(p * u_camoScale * s);
  }
#endif
#if PATTERN == 4  // concrete: cast in slabs 3 m across, with fine grit and faint stains
  {
    vec3 c = base * (0.9 + 0.12 * fbm(p * 2.5 * s)) * (0.94 + 0.1 * fineNoise(p * 35.0 * s, detail) * detail);
    c *= 1.0 - 0.05 * band(fbm(p * 0.5 * s + 5.0), 0.6);
    vec2 slab = planar(p, n) * s / 3.0;
    vec2 f = abs(fract(slab) - 0.5);
    float joint = 1.0 - band(0.5 - max(f.x, f.y), 0.004 * s);
    height = -joint * 0.003;
    return c * (1.0 - 0.35 * joint);
  }
#endif
#if PATTERN == 5  // metal, brushed, and asphalt, speckled
  {
    vec2 uv = planar(p, n) * s;
    vec3 g = u_grainBrushed == 1 ? vec3(uv * u_grainFineScale, 0.0) : p * u_grainFineScale.x * s;
    float fine = fineNoise(g, detail);
    return base * (u_grainFine.x + u_grainFine.y * fine * detail) *
           (u_grainBroad.x + u_grainBroad.y * fbm(p * u_grainBroadScale * s));
  }
#endif
#if PATTERN == 6  // brick
  {
    vec2 uv = planar(p, n) * s / vec2(0.25, 0.075);
    float row = floor(uv.y);
    uv.x += mod(row, 2.0) * 0.5;
    vec2 cell = floor(uv);
    vec2 f = fract(uv);
    float dx = min(f.x, 1.0 - f.x) * 0.25, dy = min(f.y, 1.0 - f.y) * 0.075;
    float brick = band(min(dx, dy) / s, 0.007);
    height = brick * 0.004;
    vec3 b = base * (0.78 + 0.36 * hash12(cell)) * (0.9 + 0.14 * fineNoise(p * 30.0 * s, detail) * detail);
    return mix(vec3(0.58, 0.56, 0.52), b, brick);
  }
#endif
#if PATTERN == 7  // sand
  {
    float r = sin(dot(p.xz * s, vec2(5.0, 1.7)) + fbm(p * 0.8 * s) * 6.0);
    height = r * 0.004;
    return base * (0.88 + 0.14 * fbm(p * 1.2 * s)) * (0.96 + 0.04 * r) * (0.95 + 0.08 * fineNoise(p * 60.0 * s, detail) * detail);
  }
#endif
#if PATTERN == 8  // grass
  {
    vec3 c = base * (0.72 + 0.5 * fbm(p * 1.6 * s));
    c = mix(c, vec3(0.50, 0.48, 0.26), band(fbm(p * 0.25 * s + 7.0), 0.6) * 0.55);
    return c * (0.88 + 0.24 * fineNoise(p * 14.0 * s, detail) * detail);
  }
#endif
#if PATTERN == 10  // wood planks
  {
    vec2 uv = planar(p, n) * s;
    float w = 0.14;
    float row = floor(uv.y / w);
    float fy = fract(uv.y / w);
    float seam = band(min(fy, 1.0 - fy) * w / s, 0.005);
    float along = uv.x + hash12(vec2(row, 3.1)) * 5.0;
    float grain = 0.5 + 0.5 * sin((along * 1.5 + fbm(vec3(along * 0.7, uv.y * 9.0, row)) * 5.0) * 7.0);
    height = seam * 0.003;
    vec3 c = base * (0.8 + 0.3 * hash12(vec2(row, 7.7))) * (0.86 + 0.16 * grain * detail);
    return c * mix(0.45, 1.0, seam);
  }
#endif
#if PATTERN == 11  // corrugated metal: ridges across the faces' horizontal axis
  {
    vec3 a = abs(n);
    float coord = (a.x > a.z && a.x >= a.y) ? p.z : p.x;
    float ph = coord * s / 0.13 * 6.2831853;
    // Ridges closer than a few pixels apart would shimmer: fade them into the flat colour.
    float ridges = clamp((2.2 - fwidth(ph)) / 1.4, 0.0, 1.0);
    height = sin(ph) * 0.012 * ridges;
    vec3 c = base * (0.96 + 0.16 * (0.5 * cos(ph) * ridges));
    c *= 0.84 + 0.22 * fbm(vec3(p.x * 3.0, p.y * 0.6, p.z * 3.0) * s);
    return c;
  }
#endif
  return base;
}

// Bumps a normal by a height field, using screen-space derivatives (no tangents needed).
vec3 bump(vec3 N, vec3 P, float h) {
  vec3 dpdx = dFdx(P), dpdy = dFdy(P);
  float dhdx = dFdx(h), dhdy = dFdy(h);
  vec3 r1 = cross(dpdy, N), r2 = cross(N, dpdx);
  float det = dot(dpdx, r1);
  if (abs(det) < 1e-12) return N;
  vec3 grad = sign(det) * (dhdx * r1 + dhdy * r2);
  return normalize(abs(det) * N - grad);
}

float shadowTerm(vec3 N) {
  if (u_shadowEnabled == 0 || u_receiveShadows == 0) return 1.0;
  vec3 c = v_shadowPos;
  if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
  float bias = 0.0008;
  float z = c.z - bias;
#if SHADOW_TAPS == 5
  float t = u_shadowTexel;
  float s = texture(u_shadowMap, vec3(c.xy, z)) * 0.4;
  s += texture(u_shadowMap, vec3(c.xy + vec2(t, 0.5 * t), z)) * 0.15;
  s += texture(u_shadowMap, vec3(c.xy + vec2(-t, -0.5 * t), z)) * 0.15;
  s += texture(u_shadowMap, vec3(c.xy + vec2(0.5 * t, -t), z)) * 0.15;
  s += texture(u_shadowMap, vec3(c.xy + vec2(-0.5 * t, t), z)) * 0.15;
  return s;
#else
  // The taps would fall within half a texel of the centre: the one filtered tap covers them.
  return texture(u_shadowMap, vec3(c.xy, z));
#endif
}

void main() {
  float dist = length(v_worldPos - u_cameraPos);
  float detail = clamp(1.0 - dist / 45.0, 0.0, 1.0);
  float height;
  vec4 base = u_baseColor * v_color;
  vec3 albedo = patternColor(base.rgb, v_patternPos, normalize(v_patternNormal), detail, height);
#if FRAME == 1
  {
    float e = min(min(v_uv.x, 1.0 - v_uv.x), min(v_uv.y, 1.0 - v_uv.y));
    float inside = band(e, u_frame);
    albedo *= mix(0.72, 1.0, inside);
    height += inside * 0.01;
  }
#endif
  vec3 color;
  vec3 rim = vec3(0.0);
  if (u_unlit == 1) {
    color = toLinear(albedo) + u_emission;
  } else {
    vec3 N = normalize(v_normal);
    if (u_doubleSided == 1 && !gl_FrontFacing) N = -N;
#if HEIGHT
    N = bump(N, v_worldPos, height);
#endif
    vec3 L = -u_lightDir;
    vec3 V = normalize(u_cameraPos - v_worldPos);
    float ndl = max(dot(N, L), 0.0);
    float sh = mix(1.0, shadowTerm(N), u_shadowStrength);
    vec3 lin = toLinear(albedo);
    vec3 ambient = mix(u_ambientGround, u_ambientSky, N.y * 0.5 + 0.5);
    vec3 light = u_lightColor;
    vec3 H = normalize(L + V);
    float spec = ndl > 0.0 ? u_specular * pow(max(dot(N, H), 0.0), u_shininess) : 0.0;
    color = lin * (ambient + light * ndl * sh) + light * spec * sh + u_emission;
    float edge = 1.0 - max(dot(N, V), 0.0);
    rim = u_rim * (edge * edge * edge);
  }
  if (u_fogEnabled == 1) {
    float f = clamp((dist - u_fogStart) / max(u_fogEnd - u_fogStart, 1e-3), 0.0, 1.0);
    color = mix(color, u_fogColor, f);
  }
  // The rim reads through the fog: it is there to outline a figure at a distance.
  color += rim;
  fragColor = vec4(toDisplay(color), base.a);
}
)";
  // A mistake inside a pattern's block shows only when a program with that PATTERN is built, as
  // the preprocessor drops the block from the others. After changing the text, build each pattern,
  // with and without the frame and with both tap counts.
  return src;
}

// Takes the finished product of light and model matrices, so a vertex costs one matrix
// multiplication instead of two. The matrix sits at locations 4 to 7 and the position at 0, as in
// litVertex(), and no other vertex data is read. The instance data must therefore be refilled
// whenever the light's view or a caster's model changes.
const char* ShaderLibrary::shadowVertex() {
  return R"(#version 300 es
layout(location = 0) in vec3 a_position;
// The light's view-projection times the caster's model matrix, one per instance.
layout(location = 4) in mat4 a_lightMvp;
void main() { gl_Position = a_lightMvp * vec4(a_position, 1.0); }
)";
}

// The body is empty because the pass only needs depth, which the rasteriser writes from the vertex
// position. The program still has to exist: OpenGL ES 3 does not link a program without a fragment
// stage.
const char* ShaderLibrary::shadowFragment() {
  return R"(#version 300 es
precision mediump float;
void main() {}
)";
}

// Needs no vertex buffer: drawing three vertices gives corners (-1, -1), (3, -1) and (-1, 3) from
// gl_VertexID alone, and the parts outside the screen are clipped. With z equal to w the depth is
// exactly 1, so where the depth buffer was cleared to 1 the sky passes only a test that accepts
// equal values, such as GL_LEQUAL.
const char* ShaderLibrary::skyVertex() {
  return R"(#version 300 es
out vec2 v_ndc;
void main() {
  // One triangle that covers the screen.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  v_ndc = p;
  // On the far plane: drawn after the opaque surfaces, it only fills what they left uncovered.
  gl_Position = vec4(p, 1.0, 1.0);
}
)";
}

// Each pixel is carried back through the inverse view-projection to the far plane, and the
// direction to it from the camera picks the colour. Colours are mixed and written as display
// values, with no conversion to or from linear space, unlike in litFragment(). Below the horizon
// the ground colour is reached in full at a height of -0.25, about 14 degrees down.
std::string ShaderLibrary::skyFragment(bool night) {
  // Day skies draw clouds; night skies a moon and stars instead.
  std::string src = variant("NIGHT", night ? 1 : 0);
  // Follows directly on the header from variant(), so it has no version or precision line. u_stars
  // is read only in the night program; a compiler may drop it from the day one, where its location
  // is then -1 and setting it does nothing.
  src += R"(in vec2 v_ndc;
out vec4 fragColor;
uniform mat4 u_invViewProj;
uniform vec3 u_cameraPos;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform vec3 u_ground;
uniform float u_horizonSharpness;
uniform vec3 u_sunDir;
uniform vec3 u_sunColor;
uniform float u_sunSize;
uniform float u_sunGlow;
uniform float u_stars;
)";
  // The stars call hash13 directly for their presence, place and brightness; the clouds and the
  // moon's markings use the noise joined after it.
  src += kHash13;
  src += kValueNoise3;
  // The glow's exponents are 4 + 2 = 6 and 64 + 16 + 8 + 2 = 90, and its weights 0.25 and 0.75 add
  // up to 1 when looking straight at the sun. For stars, the direction times 180 is cut into
  // cells, and a cell holds one when its hash reaches 1 - 0.035 × u_stars, so about 3.5 % of cells
  // at 1. The disc is mixed in after the stars, so the moon hides those behind it. Its edge is
  // softened by the angle one pixel spans.
  src += R"(
void main() {
  vec4 w = u_invViewProj * vec4(v_ndc, 1.0, 1.0);
  vec3 dir = normalize(w.xyz / w.w - u_cameraPos);
  float h = dir.y;
  // Up to the zenith above the horizon, down to the ground below it: one pow for either side
  // (the rasteriser works out both sides of a branch).
  bool up = h >= 0.0;
  float t = pow(up ? h : min(1.0, -h * 4.0), up ? u_horizonSharpness : 0.6);
  vec3 col = mix(u_horizon, up ? u_zenith : u_ground, t);
  // Soft clouds near the horizon band, for depth; faint at night.
#if NIGHT == 0
  if (h > 0.0) {
    vec2 cp = dir.xz / (h + 0.15);
    float c = vnoise(vec3(cp * 1.6, 0.0)) * 0.6 + vnoise(vec3(cp * 4.1, 3.0)) * 0.4;
    float cover = smoothstep(0.55, 0.85, c) * smoothstep(0.0, 0.12, h) * (1.0 - smoothstep(0.5, 0.9, h));
    col = mix(col, mix(u_horizon, vec3(1.0), 0.55), cover * 0.55);
  }
#endif
  float d = dot(dir, u_sunDir);
  float ang = acos(clamp(d, -1.0, 1.0));
  float aa = max(fwidth(ang), 1e-4);
  float disc = 1.0 - smoothstep(u_sunSize - aa, u_sunSize + aa, ang);
  // max(d, 0) to the 6th and the 90th power, by multiplying.
  float d2 = max(d, 0.0) * max(d, 0.0), d4 = d2 * d2, d8 = d4 * d4, d16 = d8 * d8, d64 = d16 * d16 * d16 * d16;
  float glow = d4 * d2 * 0.25 + d64 * d16 * d8 * d2 * 0.75;
  col += u_sunColor * glow * u_sunGlow;
#if NIGHT == 1
  if (h > 0.0) {
    vec3 cell = floor(dir * 180.0);
    float r = hash13(cell);
    vec3 centre = (cell + 0.5 + (vec3(hash13(cell + 1.7), hash13(cell + 4.1), hash13(cell + 9.3)) - 0.5) * 0.6) / 180.0;
    float dd = length(dir - normalize(centre)) * 180.0;
    float star = step(1.0 - 0.035 * u_stars, r) * (1.0 - smoothstep(0.05, 0.35, dd));
    col += vec3(0.9, 0.92, 1.0) * star * smoothstep(0.0, 0.15, h) * (0.5 + 0.5 * hash13(cell + 2.2));
  }
  if (disc > 0.0) {
    // A pale disc, darker maria from noise, lit from one side (only where the disc shows).
    vec3 side = normalize(cross(u_sunDir, vec3(0.0, 1.0, 0.0)));
    vec3 up = cross(side, u_sunDir);
    vec2 q = vec2(dot(dir, side), dot(dir, up)) / max(sin(u_sunSize), 1e-4);
    float maria = vnoise(vec3(q * 2.5, 1.0)) * 0.6 + vnoise(vec3(q * 6.0, 2.0)) * 0.4;
    vec3 moonCol = u_sunColor * (0.82 - 0.28 * smoothstep(0.45, 0.8, maria)) * (0.85 + 0.15 * q.x);
    col = mix(col, moonCol, disc);
  }
#else
  col = mix(col, min(u_sunColor * 1.35, vec3(1.0)), disc);
#endif
  fragColor = vec4(col, 1.0);
}
)";
  return src;
}

// The same three-vertex trick as the sky, but texture coordinates run from 0 to 2 along the
// triangle's sides, so the visible part covers exactly 0 to 1. The depth is in the middle of the
// range instead of at the far plane, so a depth test left on could reject pixels here.
const char* ShaderLibrary::stretchVertex() {
  return R"(#version 300 es
out vec2 v_uv;
void main() {
  // One triangle that covers the target, its picture's corners at the target's corners.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  v_uv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";
}

// Writes alpha 1 whatever the picture holds, so alpha left behind by see-through surfaces does not
// reach the target. How smooth the enlargement looks is decided by the texture's filter, not by
// this code.
const char* ShaderLibrary::stretchFragment() {
  return R"(#version 300 es
precision mediump float;
in vec2 v_uv;
uniform sampler2D u_picture;
out vec4 fragColor;
void main() { fragColor = vec4(texture(u_picture, v_uv).rgb, 1.0); }
)";
}

// Copies texel for pixel with no filtering, so source and target must have the same size and the
// viewport must start at the origin; reading outside the source is undefined. The explicit highp
// matters, as a plain sampler2D defaults to lowp and could round the depths. The texture's compare
// mode has to be off to be read this way, and GL writes depth only while the depth test is
// enabled, so a plain overwrite needs it on with a test that always passes.
const char* ShaderLibrary::depthCopyFragment() {
  return R"(#version 300 es
precision highp float;
uniform highp sampler2D u_depth;
void main() { gl_FragDepth = texelFetch(u_depth, ivec2(gl_FragCoord.xy), 0).r; }
)";
}

// Positions arrive in world space, with no model matrix. The params hold the shape in x and the
// glow switch in y; they are interpolated like the other outputs, so all corners of a quad must
// carry the same values or the shape would change across it.
const char* ShaderLibrary::effectVertex() {
  return R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_params;
uniform mat4 u_viewProj;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_params;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_params = a_params;
  gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";
}

// Groups shapes that can be drawn by one program, so quads of different shapes in a group need no
// program change between them. The shape itself must still travel in each quad's params.x, because
// the shared program picks its branch from that. Such a group runs all its branches on a software
// rasteriser, so only cheap or similar shapes belong together.
int ShaderLibrary::effectProgram(int shape) {
  switch (shape) {
    case Ribbon:
    case SoftDisc:
    case Streak:
      // Built as SHAPE 0. Inside it 0 is the ribbon and 4 the streak, while any other value draws
      // the soft disc.
      return kEffectSoft;
    case BulletHole:
    case Scorch:
    case Splat:
      // Built as SHAPE 5. Inside it 5 is the bullet hole and 6 the scorch, while any other value
      // draws the splat.
      return kEffectMarks;
    default:
      // The puff (2) and the flash (3) have blocks of their own. A number without a block would
      // fill the whole quad at the vertex colour's alpha.
      return shape;
  }
}

// `program` is a result of effectProgram(), not a raw shape. The output is premultiplied, so one
// blend state, GL_ONE with GL_ONE_MINUS_SRC_ALPHA, serves both kinds of quad. A glow with colour
// 1, 0.5, 0 at alpha 0.5 writes (0.5, 0.25, 0, 0), which adds light and hides nothing; a covering
// quad writes its alpha and dims what is behind. Only covering quads take the light's tint, since
// glows give off their own light.
std::string ShaderLibrary::effectFragment(int program) {
  std::string src = variant("SHAPE", program);
  src += R"(in vec2 v_uv;
in vec4 v_color;
in vec2 v_params;  // y: 1 when it glows (adds light) rather than covers
out vec4 fragColor;
uniform vec3 u_lightTint;
)";
  src += kValueNoise2;
  // The soft disc is (1 - r²)², so at r = 0.5 it is 0.5625, and it meets the rim with no visible
  // edge. The puff moves its noise by the colour's alpha, so its outline changes as it fades. The
  // flash's |cos(2.5 × angle)| peaks every 72 degrees, giving five rays, and it is 0 on both sides
  // of the jump in atan, so no seam shows. Marks add noise to the radius before the soft step,
  // which makes their outlines ragged.
  src += R"(
void main() {
  vec2 c = v_uv * 2.0 - 1.0;
  float r = length(c);
  float a = 1.0;
  vec3 rgb = v_color.rgb;
#if SHAPE == 0  // kEffectSoft: ribbons, soft discs and streaks, each quad's own given by its params.x
  {
    int shape = int(v_params.x + 0.5);
    if (shape == 0) {  // ribbon: soft across its width
      float e = abs(v_uv.y * 2.0 - 1.0);
      a = 1.0 - e * e;
    } else if (shape == 4) {  // streak along u
      float across = abs(v_uv.y * 2.0 - 1.0);
      float along = abs(v_uv.x * 2.0 - 1.0);
      a = (1.0 - across * across) * (1.0 - along * along * along);
    } else {  // soft disc
      a = clamp(1.0 - r * r, 0.0, 1.0);
      a *= a;
    }
  }
#elif SHAPE == 2  // puff: a soft, uneven cloud
  {
    float n = vnoise(v_uv * 5.0 + v_color.a * 13.0) * 0.5 + vnoise(v_uv * 11.0) * 0.25;
    a = clamp(1.0 - smoothstep(0.35, 1.0, r + (n - 0.35) * 0.6), 0.0, 1.0);
  }
#elif SHAPE == 3  // flash: hot core and rays
  {
    float ang = atan(c.y, c.x);
    float rays = pow(abs(cos(ang * 2.5)), 6.0) * (1.0 - smoothstep(0.2, 1.0, r));
    a = clamp(exp(-r * r * 9.0) * 1.4 + rays * 0.8, 0.0, 1.0) * (1.0 - smoothstep(0.9, 1.0, r));
    rgb = mix(rgb, vec3(1.0), exp(-r * r * 20.0) * 0.8);
  }
#elif SHAPE == 5  // kEffectMarks: bullet holes, scorches and splats, each quad's own given by its params.x
  {
    int shape = int(v_params.x + 0.5);
    if (shape == 5) {  // bullet hole: dark core, scorched rim, soft edge
      float core = 1.0 - smoothstep(0.38, 0.48, r);
      float rim = 1.0 - smoothstep(0.5, 1.0, r + (vnoise(v_uv * 9.0) - 0.5) * 0.25);
      rgb = mix(rgb * 1.9 + 0.03, rgb * 0.3, core);
      a = max(core, rim * 0.55);
    } else if (shape == 6) {  // scorch
      a = (1.0 - smoothstep(0.2, 1.0, r + (vnoise(v_uv * 6.0) - 0.5) * 0.4)) * 0.9;
    } else {  // splat
      float n = vnoise(v_uv * 7.0) * 0.6 + vnoise(v_uv * 17.0) * 0.4;
      a = 1.0 - smoothstep(0.5, 0.75, r + (n - 0.5) * 0.7);
    }
  }
#endif
  a *= v_color.a;
#if SHAPE == 2
  a = clamp(a, 0.0, 1.0);
#endif
  if (v_params.y > 0.5) {
    // Glows add to what lies behind (premultiplied colour, no coverage).
    fragColor = vec4(rgb * a, 0.0);
  } else {
    fragColor = vec4(rgb * u_lightTint * a, a);
  }
}
)";
  return src;
}

// Carries the quad's size to each pixel so that shapes can be measured in layer units and keep
// round corners and even line widths on stretched quads. Size and params must be the same at all
// corners of a quad, because they are interpolated.
const char* ShaderLibrary::uiVertex() {
  return R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_params;
layout(location = 4) in vec2 a_size;
uniform mat4 u_transform;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_params;
out vec2 v_size;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_params = a_params;
  v_size = a_size;
  gl_Position = u_transform * vec4(a_position, 0.0, 1.0);
}
)";
}

// Sends the small shapes to one program, so mixed icons need no program change between them;
// params.x then tells them apart. A new shape needs both a case here and a branch in
// shapeDistance(), which draws a circle for numbers it does not know.
int ShaderLibrary::uiProgram(int mode) {
  switch (mode) {
    case Circle:
    case Ring:
    case Star:
    case Crosshair:
    case Heart:
    case Bullet:
    case ArrowLeft:
    case ArrowRight:
    case Pause:
      return kUiShapes;
    default:
      // Modes 1, 6, 12, 100 and 101 have blocks of their own in uiFragment(). Another number would
      // give a plain filled quad, since alpha starts at 1.
      return mode;
  }
}

// Takes a result of uiProgram(). Most shapes are signed distances, negative inside, which cover()
// turns into an edge one pixel wide: 0.5 on the outline, 1 from half a pixel inside, 0 from half a
// pixel outside. The colour leaves premultiplied. The atlas is sampled only in modes 100 and 101,
// so the other programs do not depend on which texture is bound.
std::string ShaderLibrary::uiFragment(int program) {
  std::string src = variant("MODE", program);
  // Text treats 0.5 in the atlas as the glyph's outline and ignores fills. For a clockwise fill, a
  // point straight right of the centre is at 90 degrees, or 0.25, so it appears once the amount
  // reaches 0.25; straight left is 0.75. A crosshair with R = 40 has half-width 2 and ticks from
  // 12.8 to 40; the half-width never falls below 1 unit, so small ones stay visible. Rendered
  // textures are divided by their alpha, with zero guarded, because the last step multiplies by it
  // again.
  src += R"(in vec2 v_uv;      // sprites: 0..1 over the quad, v down; text: atlas coordinates
in vec4 v_color;
in vec4 v_params;  // y: fill method, z: fill amount
in vec2 v_size;    // the quad's size in its layer's units
out vec4 fragColor;
uniform sampler2D u_atlas;

float sdBox(vec2 p, vec2 b) {
  vec2 d = abs(p) - b;
  return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0);
}
float sdRoundBox(vec2 p, vec2 b, float r) { return sdBox(p, b - vec2(r)) - r; }
float sdSegment(vec2 p, vec2 a, vec2 b) {
  vec2 pa = p - a, ba = b - a;
  float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
  return length(pa - ba * h);
}
float sdStar5(vec2 p, float r, float rf) {
  const vec2 k1 = vec2(0.809016994375, -0.587785252292);
  const vec2 k2 = vec2(-k1.x, k1.y);
  p.x = abs(p.x);
  p -= 2.0 * max(dot(k1, p), 0.0) * k1;
  p -= 2.0 * max(dot(k2, p), 0.0) * k2;
  p.x = abs(p.x);
  p.y -= r;
  vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0, 1);
  float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
  return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
float dot2(vec2 v) { return dot(v, v); }
float sdHeart(vec2 p) {
  p.x = abs(p.x);
  if (p.y + p.x > 1.0) return sqrt(dot2(p - vec2(0.25, 0.75))) - sqrt(2.0) / 4.0;
  return sqrt(min(dot2(p - vec2(0.00, 1.00)), dot2(p - 0.5 * max(p.x + p.y, 0.0)))) * sign(p.x - p.y);
}
float sdTriangle(vec2 p, vec2 p0, vec2 p1, vec2 p2) {
  vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
  vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
  vec2 pq0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
  vec2 pq1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
  vec2 pq2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
  float s = sign(e0.x * e2.y - e0.y * e2.x);
  vec2 d = min(min(vec2(dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                   vec2(dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
               vec2(dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
  return -sqrt(d.x) * sign(d.y);
}
float cover(float d) {
  float aa = max(fwidth(d), 1e-4);
  return clamp(0.5 - d / aa, 0.0, 1.0);
}
// The signed distance to one of the shapes that share a program: q is the point from the
// quad's centre (y up), half_ the quad's half size and R the smaller of the two. A bullet also
// shades its tip and rim in `color`.
float shapeDistance(int shape, vec2 q, vec2 half_, float R, inout vec4 color) {
  if (shape == 3) return abs(length(q) - R * 0.86) - R * 0.12;  // ring
  if (shape == 4) return sdStar5(q + vec2(0.0, R * 0.06), R, 0.45);
  if (shape == 5) {  // crosshair: four ticks around a gap and a centre dot
    float t = max(1.0, R * 0.05);
    float gap = R * 0.32;
    float d = sdBox(vec2(abs(q.x) - (gap + R) * 0.5, q.y), vec2((R - gap) * 0.5, t));
    d = min(d, sdBox(vec2(q.x, abs(q.y) - (gap + R) * 0.5), vec2(t, (R - gap) * 0.5)));
    return min(d, length(q) - t * 1.2);
  }
  if (shape == 7) {  // heart
    vec2 hp = q / (R * 1.1) + vec2(0.0, 0.55);
    return sdHeart(hp) * R * 1.1;
  }
  if (shape == 8) {  // a cartridge pointing up: pointed tip, case, rim
    vec2 b = half_;
    float w = b.x * 0.8;
    float caseTop = b.y * 0.15;
    float d = sdBox(q - vec2(0.0, (caseTop - b.y) * 0.5), vec2(w, (caseTop + b.y) * 0.5));
    vec2 tq = vec2(q.x / w, (q.y - caseTop) / (b.y - caseTop));
    float tip = (length(vec2(tq.x, max(tq.y, 0.0))) - 1.0) * w;
    tip = max(tip, caseTop - q.y);
    if (q.y > caseTop) color.rgb *= 0.8;
    if (q.y < -b.y * 0.8) color.rgb *= 0.75;
    return min(d, tip);
  }
  if (shape == 9 || shape == 10) {  // arrows: a chevron pointing left or right
    vec2 a = shape == 9 ? q : vec2(-q.x, q.y);
    float t = R * 0.16;
    return min(sdSegment(a, vec2(-R * 0.45, 0.0), vec2(R * 0.35, R * 0.8)),
               sdSegment(a, vec2(-R * 0.45, 0.0), vec2(R * 0.35, -R * 0.8))) - t;
  }
  if (shape == 11)  // pause: two bars
    return min(sdRoundBox(q - vec2(R * 0.38, 0.0), vec2(R * 0.22, R * 0.8), R * 0.06),
               sdRoundBox(q + vec2(R * 0.38, 0.0), vec2(R * 0.22, R * 0.8), R * 0.06));
  return length(q) - R;  // circle
}

void main() {
  vec4 color = v_color;
#if MODE == 100
  {
    float d = texture(u_atlas, v_uv).r;
    float w = max(fwidth(d) * 0.7, 1e-3);
    fragColor = vec4(color.rgb, color.a * smoothstep(0.5 - w, 0.5 + w, d));
    fragColor.rgb *= fragColor.a;
  }
#else
  // Partial fills: left to right, bottom to top, or clockwise from 12 o'clock.
  int fill = int(v_params.y + 0.5);
  float amount = v_params.z;
  if (fill == 1 && v_uv.x > amount) discard;
  if (fill == 2 && 1.0 - v_uv.y > amount) discard;
  vec2 p = (v_uv - 0.5) * v_size;  // centred, y down
  if (fill == 3) {
    float a = atan(p.x, -p.y);
    if (a < 0.0) a += 6.2831853;
    if (a / 6.2831853 > amount) discard;
  }
  vec2 q = vec2(p.x, -p.y);  // y up, for the shapes
  vec2 half_ = v_size * 0.5;
  float R = min(half_.x, half_.y);
  float alpha = 1.0;

#if MODE == 1
  {
    alpha = cover(sdRoundBox(q, half_, R * 0.45));
  }
#elif MODE == 2  // kUiShapes: the small outlined shapes, each quad's own given by its params.x
  {
    alpha = cover(shapeDistance(int(v_params.x + 0.5), q, half_, R, color));
  }
#elif MODE == 6  // telescopic sight: black outside the lens, thin cross-hairs with heavy posts
  {
    float lens = R * 0.98;
    float r = length(q);
    float outside = clamp((r - lens) / max(fwidth(r), 1e-4) + 0.5, 0.0, 1.0);
    float vignette = smoothstep(lens * 0.78, lens, r) * 0.55;
    float thin = max(0.7, R * 0.004);
    float hair = min(abs(q.x), abs(q.y)) - thin;
    float postW = R * 0.018;
    float posts = min(sdBox(vec2(abs(q.x) - lens * 0.8, q.y), vec2(lens * 0.2, postW)),
                      sdBox(vec2(q.x, q.y + lens * 0.8), vec2(postW, lens * 0.2)));
    posts = min(posts, sdBox(vec2(q.x, q.y - lens * 0.8), vec2(postW, lens * 0.2)));
    float marks = 1e9;
    for (int i = 1; i <= 4; ++i) {
      float o = float(i) * lens * 0.1;
      marks = min(marks, length(vec2(abs(q.x) - o, q.y)) - thin * 2.6);
      marks = min(marks, length(vec2(q.x, abs(q.y) - o)) - thin * 2.6);
    }
    float lines = max(cover(hair), max(cover(posts), cover(marks)));
    alpha = max(outside, max(vignette, lines));
  }
#elif MODE == 12  // opaque at the bottom, clear at the top
  {
    alpha = v_uv.y;
  }
#elif MODE == 101  // a rendered texture: bottom row first, premultiplied
  {
    vec4 t = texture(u_atlas, vec2(v_uv.x, 1.0 - v_uv.y));
    color.rgb *= t.a > 0.0 ? t.rgb / t.a : vec3(0.0);
    alpha = t.a;
  }
#endif
  float a = color.a * alpha;
  fragColor = vec4(color.rgb * a, a);
#endif
}
)";
  return src;
}

}  // namespace sl
