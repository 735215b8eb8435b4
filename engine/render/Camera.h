// A view into the scene: perspective projection, what it clears to, and where on the screen it
// draws. The renderer draws every active, enabled camera in ascending depth, later ones on top.
//
// Screen points are in pixels with the origin at the top-left corner and +y down, as touches
// are. The projections need no graphics context: game code and tests call them headless. They
// use the input subsystem's screen size unless given one.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/render/Ray.h"
#include "engine/ui/DrawList.h"

namespace sl {
namespace ui {
class RectLayout;
}

class Camera : public Component {
 public:
  enum class ClearFlags {
    Sky,         // the scene's sky (the background colour when the scene has none)
    SolidColor,  // the background colour
    DepthOnly,   // keeps what earlier cameras drew, clears depth: overlays such as a weapon view
    Nothing,
  };

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.1f;
  float farClip = 1000.0f;
  ClearFlags clearFlags = ClearFlags::Sky;
  glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  float depth = 0.0f;
  // The part of the screen it draws into, in fractions of the screen, from the top-left corner.
  ui::Rect viewport{0.0f, 0.0f, 1.0f, 1.0f};
  // An overlay's rect that the picture shows through, where the UI covers all of the screen
  // outside it with something opaque (a scope and its mask). While that rect's object is
  // active, the camera shades only the pixels within it, and culls what lies wholly outside
  // it; the screen's picture is the same, for less work. Unset or inactive: the whole viewport.
  Ref<ui::RectLayout> shownThrough;
  LayerMask cullingMask = layers::everything;
  // Draws the UI's world-space canvases (health bars) as seen by this camera.
  bool drawWorldUi = true;
  // Draws the sun's shadows; without them its pass skips the shadow map's render.
  bool shadows = true;
  // When named, the camera draws into a texture of that name, `targetSize` pixels, instead of
  // the screen; image widgets show it by the name (ui::Image::texture). The background colour's
  // alpha is kept there, so a clear background lets the UI behind show through. Such a camera is
  // never the main camera.
  std::string targetTexture;
  glm::ivec2 targetSize{256, 128};
  // Draws the texture only while it does not exist yet: a still picture, made once per run.
  bool renderOnce = false;

  // The camera tagged "MainCamera" that is active and enabled, else the one drawn last to the
  // screen; or null. Cameras that draw into a texture are left out.
  static Camera* main(Engine& engine);

  // ---- projections
  glm::mat4 viewMatrix() const;
  glm::mat4 projectionMatrix(float aspect) const;
  // Its pixel rectangle on a screen of that size (top-left origin).
  ui::Rect pixelRect(glm::vec2 screen) const;
  float aspect(glm::vec2 screen) const;
  // The input subsystem's screen size.
  glm::vec2 screenSize() const;

  // x, y: screen pixels; z: distance in front of the camera along its forward axis (negative
  // behind it).
  glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 worldToScreenPoint(const glm::vec3& world, glm::vec2 screen) const;
  // The inverse: a screen point and a distance in front of the camera to a world point.
  glm::vec3 screenToWorldPoint(const glm::vec3& screenPoint) const;
  glm::vec3 screenToWorldPoint(const glm::vec3& screenPoint, glm::vec2 screen) const;
  // A ray from the near plane through a screen point, along a unit direction.
  Ray screenPointToRay(glm::vec2 screenPoint) const;
  Ray screenPointToRay(glm::vec2 screenPoint, glm::vec2 screen) const;
  // Viewport points: (0,0) top-left to (1,1) bottom-right of the camera's rectangle.
  Ray viewportPointToRay(glm::vec2 viewportPoint) const;

  void onEnable() override;
  void onDisable() override;
  std::string_view typeName() const override { return "Camera"; }
};

}  // namespace sl
