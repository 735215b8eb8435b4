// Heads-up markers that tell the player where danger is: a red wedge around the crosshair toward
// whoever hit the player, on foot or in the vehicle, fading over a second and a half (one per
// shooter, kept pointing at the shooter as the view turns), and on foot an arrow toward a live
// grenade that is off the screen.
#pragma once

#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/combat/HitDirection.h"

namespace sl {
class Camera;
class Engine;
class Object;
}  // namespace sl

class PlayerMovement;
class VehiclePlayer;

namespace content {

// Degrees, clockwise from the top of the screen, of `from` around a view at `eye` looking along
// `forward` (world up is up): 0 ahead, 90 to the right, 180 behind, -90 to the left.
float screenBearing(const glm::vec3& eye, const glm::vec3& forward, const glm::vec3& from);
// Where an arrow toward `world` points, in the same degrees from the centre of a screen of size
// `screen` (pixels), when `world` is off that screen or behind the camera; none while it shows.
std::optional<float> offscreenBearing(const sl::Camera& camera, const glm::vec3& world, glm::vec2 screen);

class DamageIndicator : public sl::Component {
 public:
  static constexpr int kWedges = 4;
  static constexpr float kShowSeconds = 1.5f;
  static constexpr float kRadius = 170.0f;  // canvas units from the centre
  // Hits less than this many degrees apart count as one shooter and share a wedge.
  static constexpr float kSameShooter = 25.0f;

  std::array<sl::Ref<sl::Object>, kWedges> wedges;

  // Follows the hits on `target` (the body on foot or the vehicle) while it lives.
  template <class T>
  void follow(T* target) {
    owner_ = target;
    hits_ = target;
  }

  void update() override;
  std::string_view typeName() const override { return "DamageIndicator"; }

 private:
  struct Shooter {
    glm::vec3 from{0.0f};
    float left = 0.0f;  // seconds still shown
  };
  sl::Ref<sl::Component> owner_;
  const HitDirection* hits_ = nullptr;  // read only while owner_ lives
  std::array<Shooter, kWedges> shooters_{};
  int hitsSeen_ = 0;
};

class GrenadeArrow : public sl::Component {
 public:
  static constexpr float kRadius = 250.0f;  // canvas units from the centre
  sl::Ref<sl::Object> arrow;

  void update() override;
  std::string_view typeName() const override { return "GrenadeArrow"; }
};

// Builds the wedges and the grenade arrow under the on-foot HUD's root, for that player.
void buildThreatMarkers(sl::Object* hudRoot, PlayerMovement* player);
// Builds the wedges under the vehicle HUD's root, for that vehicle.
void buildThreatMarkers(sl::Object* hudRoot, VehiclePlayer* vehicle);

}  // namespace content
