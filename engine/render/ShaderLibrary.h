// The renderer's GLSL ES 3.00 sources: lit surfaces with procedural patterns, shadow depth, the
// sky, effects (particles, lines, decals) and the UI (procedural sprites and distance-field text).
#pragma once

#include <string>

namespace sl {

class ShaderLibrary {
 public:
  static const char* litVertex();
  // The lit fragment shader for one Material::Pattern (its number), with or without the
  // material's edge frame. `wideShadowFilter`: the shadow map's texels are as fine as the filter's
  // footprint, so it takes five filtered taps across it; without, the map's own 2×2 filter alone
  // covers that footprint and one tap does.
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
  // The effect fragment shader for one EffectShape.
  static std::string effectFragment(int shape);
  static const char* uiVertex();
  // The UI fragment shader for one UiMode.
  static std::string uiFragment(int mode);

  // Codes shared with the C++ side.
  enum EffectShape { Ribbon = 0, SoftDisc = 1, Puff = 2, Flash = 3, Streak = 4, BulletHole = 5, Scorch = 6, Splat = 7 };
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
};

}  // namespace sl
