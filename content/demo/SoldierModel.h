// A low-poly soldier made of primitives on the humanoid rig: head with face and helmet, torso
// with a plate carrier, arms with gloves, legs with boots, all in a camouflage uniform, and a
// rifle. The body's meshes hang under the rig's bone objects, so posing the bones (directly or
// with an animator) moves the body.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "engine/animation/Pose.h"
#include "engine/render/Material.h"

namespace sl {
class Engine;
class Object;
}  // namespace sl

namespace content {

class SoldierModel {
 public:
  struct Look {
    sl::Material::Pattern camo = sl::Material::Pattern::CamoWoodland;
    glm::vec4 skin{0.78f, 0.6f, 0.47f, 1.0f};
    glm::vec4 gear{0.27f, 0.29f, 0.19f, 1.0f};  // plate carrier, pouches
    bool helmet = true;
  };

  // Builds a soldier object named `name`, with the rig's bones under it, standing at the origin
  // of `parent` (or of the scene) and facing -Z.
  static sl::Object* build(sl::Engine& engine, const std::string& name, const Look& look, sl::Object* parent = nullptr);
  // Sets every bone of a soldier's rig to the pose, without an animator.
  static void applyPose(sl::Object* soldier, const sl::Pose& pose);
  // Puts the rifle in the hands as the current pose holds them: grip in the right hand, pointing
  // through the left. Call after posing.
  static void holdRifle(sl::Object* soldier);
  // Drops the rifle: lays it on the ground at a point beside the soldier (world position).
  static void dropRifle(sl::Object* soldier, const glm::vec3& where, float yawDegrees);
  // The rifle object, made by build().
  static sl::Object* rifle(sl::Object* soldier);
  // Where the rifle's muzzle is, in the world.
  static glm::vec3 muzzle(sl::Object* soldier);
};

}  // namespace content
