// The renderer's GLSL ES 3.00 sources: lit surfaces with procedural patterns, shadow depth, the
// sky, effects (particles, lines, decals) and the UI (procedural sprites and distance-field text).
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>

#include "engine/render/Material.h"

namespace sl {

class ShaderLibrary {
 public:
  static const char* litVertex();
  // The lit program a Material::Pattern (its number) is drawn with: the pattern's own, but the
  // camouflages share one, and metal and asphalt another, each told apart by its look
  // (Camouflage, Grain) set on the program.
  static int litPattern(int materialPattern);
  // Each shared program is numbered as the first of its patterns.
  static constexpr int kCamouflage = static_cast<int>(Material::Pattern::CamoWoodland);
  static constexpr int kGrained = static_cast<int>(Material::Pattern::Metal);
  // A camouflage's look: its colours, the size and stretch of its blotches, and whether they
  // come in square cells with hard edges (digital) or blend over a pixel.
  struct Camouflage {
    glm::vec3 colors[4];  // the ground colour, then the three overlays from first to last
    float scale;          // features per metre
    glm::vec3 stretch;
    float cells;  // square cells per feature, 0 for none
    glm::vec3 thresholds;
    bool soft;
  };
  // For the camouflage patterns, the look to set on the kCamouflage program; nullptr for others.
  static const Camouflage* camouflage(int materialPattern);
  // A grained surface's look: a broad variation times a fine grain, each a floor and a depth;
  // the grain brushed along the face (its features per metre along the face's two axes) or
  // speckled (fineScale.x in every direction).
  struct Grain {
    glm::vec2 broad;
    float broadScale;  // features per metre
    glm::vec2 fine;
    glm::vec2 fineScale;
    bool brushed;
  };
  // For metal and asphalt, the look to set on the kGrained program; nullptr for others.
  static const Grain* grain(int materialPattern);
  // The lit fragment shader for one litPattern, with or without the material's edge frame.
  // `wideShadowFilter`: the shadow map's texels are as fine as the filter's footprint, so it takes
  // five filtered taps across it; without, the map's own 2×2 filter alone covers that footprint
  // and one tap does.
  static std::string litFragment(int pattern, bool frame, bool wideShadowFilter);
  static const char* shadowVertex();
  static const char* shadowFragment();
  static const char* skyVertex();
  // Day skies (clouds) or night skies (moon and stars).
  static std::string skyFragment(bool night);
  // Stretches a picture over the whole target (the 3-D views drawn at a lower render scale).
  static const char* stretchVertex();
  static const char* stretchFragment();
  // With stretchVertex: writes a depth texture's depths into the bound depth buffer.
  static const char* depthCopyFragment();
  static const char* effectVertex();
  // The effect program that draws an EffectShape. Shapes of about the same cost share one,
  // each quad telling its own shape: ribbons, soft discs and streaks kEffectSoft's, the marks
  // left on surfaces kEffectMarks's. Puffs (large, and drawn over each other) and flashes keep
  // programs of their own.
  static int effectProgram(int shape);
  // The effect fragment shader for one effectProgram.
  static std::string effectFragment(int program);
  static const char* uiVertex();
  // The UI program that draws a UiMode. The small outlined shapes (circle, ring, star, crosshair,
  // heart, bullet, arrows, pause) share kUiShapes's, each quad telling its own shape: each
  // program holds about a megabyte of a software driver's memory, and those shapes cover
  // little of the screen. Plain and rounded quads (panels, buttons, bars), the scope and the
  // gradient can fill much of it, so they keep programs of their own.
  static int uiProgram(int mode);
  // The UI fragment shader for one uiProgram.
  static std::string uiFragment(int program);

  // Codes shared with the C++ side.
  enum EffectShape { Ribbon = 0, SoftDisc = 1, Puff = 2, Flash = 3, Streak = 4, BulletHole = 5, Scorch = 6, Splat = 7 };
  static constexpr int kEffectSoft = Ribbon;
  static constexpr int kEffectMarks = BulletHole;
  enum UiMode {
    Plain = 0,
    Rounded,
    Circle,
    Ring,
    Star,
    Crosshair,
    Scope,
    Heart,
    Bullet,
    ArrowLeft,
    ArrowRight,
    Pause,
    GradientV,
    Text = 100,
    Texture = 101  // a named texture, stored bottom row first with premultiplied alpha
  };
  static constexpr int kUiShapes = Circle;
};

}  // namespace sl
