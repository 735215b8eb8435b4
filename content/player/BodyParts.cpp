// The body parts on the bones. Bone frames have the identity as rest rotation: limbs hang along
// -Y, spine, neck and head point up +Y, the character faces -Z.
#include "content/player/BodyParts.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "content/MeshPart.h"
#include "engine/animation/HumanBone.h"
#include "engine/animation/HumanoidRig.h"
#include "engine/core/Engine.h"
#include "engine/render/Mesh.h"

namespace content {
namespace {

using B = sl::HumanBone;

// The shortest rotation that turns direction `a` onto `b` (both unit length).
glm::quat fromTo(const glm::vec3& a, const glm::vec3& b) {
  // For unit vectors the dot product is the cosine of the angle between them, which the tests and
  // acos below depend on.
  const float d = glm::dot(a, b);
  // Nearly parallel directions have a cross product close to zero, which can't be normalised into
  // an axis, so no turn is made.
  if (d > 0.9999f) return glm::quat(1, 0, 0, 0);
  // Opposite directions leave the axis open as well. The X axis is right for an `a` perpendicular
  // to it, such as the +Y that limb passes; a limb hanging along -Y takes this path.
  if (d < -0.9999f) return glm::angleAxis(3.14159265f, glm::vec3(1, 0, 0));
  // The order of the cross product sets the sense of the turn: from +Y to +X it gives 90 degrees
  // about -Z.
  return glm::angleAxis(std::acos(d), glm::normalize(glm::cross(a, b)));
}

// A capsule from the bone's joint to its tip, `radius` thick.
void limb(sl::Engine& e, sl::Object* bone, B which, float radius, const std::shared_ptr<sl::Material>& material,
          float lengthScale = 1.0f) {
  // The offset must not be zero, since its direction is normalised below.
  const glm::vec3 tip = sl::HumanoidRig::tipOffset(which);
  const float length = glm::length(tip) * lengthScale;
  const glm::vec3 dir = glm::normalize(tip);
  // The capsule stands along +Y, so it is turned onto the bone. With a tip 0.3 away and radius
  // 0.06 it is centred at 0.15 and 0.36 long, reaching 0.03 past joint and tip so that
  // neighbouring limbs overlap.
  const glm::quat turn = fromTo(glm::vec3(0, 1, 0), dir);
  // The unit capsule is 1 wide and 2 tall; its caps take `radius` at each end.
  meshPart(e, bone, std::string(sl::humanBoneName(which)) + " Part", sl::Mesh::unitCapsule(), material,
           dir * (length * 0.5f), {radius * 2, (length + radius) * 0.5f, radius * 2}, turn);
}

}  // namespace

// Hangs rigid parts on the bones found by name, so the skeleton must exist before the call; a
// missing bone just goes without its parts. The returned Dressing holds the leg and body materials
// that the clothing parts share.
Dressing dressHumanoid(sl::Engine& e, sl::Object* character, const Outfit& o) {
  Dressing d;
  if (o.military) {
    d.legs = sl::Material::patterned(o.camo, o.camoTint);
    d.legs->patternScale = o.camoScale;
    // The same camouflage, 5 percent brighter, so the jacket stands out from the trousers; alpha
    // is left as it is.
    d.body = sl::Material::patterned(o.camo, o.camoTint * glm::vec4(1.05f, 1.05f, 1.05f, 1.0f));
    d.body->patternScale = o.camoScale;
  } else {
    d.legs = sl::Material::standard(o.trousers);
    d.body = sl::Material::standard(o.shirt);
  }
  auto vest = sl::Material::patterned(sl::Material::Pattern::CorrugatedMetal, o.vest);
  vest->patternScale = 6.0f;
  vest->specular = 0.05f;
  auto helmet = sl::Material::standard(o.helmet);
  helmet->specular = 0.25f;
  auto skin = sl::Material::standard(o.skin);
  skin->specular = 0.05f;
  auto gloves = sl::Material::standard(o.gloves);
  auto boots = sl::Material::standard(o.boots);
  auto goggles = sl::Material::standard(o.goggles);
  goggles->specular = 0.8f;
  goggles->shininess = 64;
  // The vest's colour at 80 percent, so pouches stay visible against it whatever the outfit: a
  // channel of 0.5 becomes 0.4.
  auto pouch = sl::Material::standard(o.vest * glm::vec4(0.8f, 0.8f, 0.8f, 1.0f));

  auto bone = [&](B b) { return character->findDescendant(sl::humanBoneName(b)); };
  const auto box = sl::Mesh::unitBox();
  const auto sphere = sl::Mesh::unitSphere();
  const auto cylinder = sl::Mesh::unitCylinder();

  if (sl::Object* hips = bone(B::Hips)) {
    meshPart(e, hips, "Pelvis", box, d.legs, {0, 0.0f, 0}, {0.33f, 0.2f, 0.21f});
    // Slightly larger than the pelvis in width and depth, so its faces stand 0.01 outside instead
    // of flickering in the same plane.
    meshPart(e, hips, "Belt", box, gloves, {0, 0.08f, 0}, {0.35f, 0.05f, 0.23f});
    if (o.military) meshPart(e, hips, "Belt Pouch", box, pouch, {-0.12f, 0.04f, 0.1f}, {0.08f, 0.09f, 0.06f});
  }
  if (sl::Object* spine = bone(B::Spine)) meshPart(e, spine, "Waist", box, d.body, {0, 0.08f, 0}, {0.31f, 0.18f, 0.2f});
  // Both branches build the same torso; the military one lays the gear over it.
  if (sl::Object* chest = bone(B::Chest); chest && !o.military) {
    meshPart(e, chest, "Torso", box, d.body, {0, 0.11f, 0.0f}, {0.38f, 0.26f, 0.23f});
    meshPart(e, chest, "Collar", box, d.body, {0, 0.22f, 0.01f}, {0.18f, 0.04f, 0.15f});
  } else if (chest) {
    meshPart(e, chest, "Torso", box, d.body, {0, 0.11f, 0.0f}, {0.38f, 0.26f, 0.23f});
    // Stands 0.01 outside the torso at the sides and 0.02 at front and back, which keeps the two
    // surfaces apart.
    meshPart(e, chest, "Vest", box, vest, {0, 0.09f, 0.0f}, {0.4f, 0.23f, 0.27f});
    // Places the pouches at x = -0.1, 0 and 0.1. Negative z is the front, and each pouch sinks
    // 0.01 into the vest so no gap shows.
    for (int i = 0; i < 3; ++i)
      meshPart(e, chest, "Mag Pouch " + std::to_string(i), box, pouch,
               {-0.1f + 0.1f * static_cast<float>(i), 0.02f, -0.15f}, {0.075f, 0.1f, 0.05f});
    meshPart(e, chest, "Collar", box, d.body, {0, 0.22f, 0.01f}, {0.2f, 0.04f, 0.16f});
    meshPart(e, chest, "Shoulder Pad L", box, vest, {-0.18f, 0.2f, 0}, {0.1f, 0.05f, 0.15f});
    meshPart(e, chest, "Shoulder Pad R", box, vest, {0.18f, 0.2f, 0}, {0.1f, 0.05f, 0.15f});
    // Positive z is the back; the pack starts at 0.125, inside the vest's rear face at 0.135.
    meshPart(e, chest, "Back Pack", box, pouch, {0, 0.07f, 0.175f}, {0.28f, 0.3f, 0.1f});
    meshPart(e, chest, "Back Pack Top", box, vest, {0, 0.23f, 0.165f}, {0.24f, 0.05f, 0.08f});
  }
  if (sl::Object* neck = bone(B::Neck)) limb(e, neck, B::Neck, 0.06f, o.military ? d.body : skin);
  if (sl::Object* head = bone(B::Head)) {
    meshPart(e, head, "Face", sphere, skin, {0, 0.1f, -0.005f}, {0.19f, 0.22f, 0.21f});
    meshPart(e, head, "Nose", box, skin, {0, 0.09f, -0.105f}, {0.03f, 0.045f, 0.03f});
    if (o.military) {
      meshPart(e, head, "Goggles", box, goggles, {0, 0.125f, -0.09f}, {0.16f, 0.045f, 0.05f});
      meshPart(e, head, "Helmet", sphere, helmet, {0, 0.16f, 0.005f}, {0.25f, 0.17f, 0.27f});
      meshPart(e, head, "Helmet Rim", cylinder, helmet, {0, 0.135f, 0.005f}, {0.26f, 0.025f, 0.28f});
      meshPart(e, head, "Chin Strap", box, gloves, {0, 0.04f, -0.04f}, {0.17f, 0.015f, 0.08f});
    } else {
      meshPart(e, head, "Hair", sphere, sl::Material::standard(o.hair), {0, 0.15f, 0.012f}, {0.2f, 0.15f, 0.21f});
      // Civilians wear no goggles, but their eyes use that material, so the outfit's goggles
      // colour sets the eye colour here.
      meshPart(e, head, "Eyes", box, goggles, {0, 0.125f, -0.095f}, {0.1f, 0.02f, 0.02f});
    }
  }
  for (bool left : {true, false}) {
    const B upper = left ? B::LeftUpperArm : B::RightUpperArm;
    const B lower = left ? B::LeftLowerArm : B::RightLowerArm;
    const B hand = left ? B::LeftHand : B::RightHand;
    if (sl::Object* b = bone(upper)) limb(e, b, upper, 0.06f, d.body);
    if (sl::Object* b = bone(lower)) {
      limb(e, b, lower, 0.05f, d.body);
      // A fixed distance down the bone, like the boot tops below, while the limb follows
      // tipOffset. If the rig's bone lengths change, these offsets need to change too.
      meshPart(e, b, left ? "Cuff L" : "Cuff R", cylinder, gloves, {0, -0.23f, 0}, {0.1f, 0.05f, 0.1f});
    }
    // The part is built for both outfits; a civilian's is simply a bare hand in the skin material.
    if (sl::Object* b = bone(hand))
      meshPart(e, b, left ? "Glove L" : "Glove R", box, o.military ? gloves : skin, {0, -0.07f, 0},
               {0.075f, 0.15f, 0.04f});

    const B thigh = left ? B::LeftUpperLeg : B::RightUpperLeg;
    const B shin = left ? B::LeftLowerLeg : B::RightLowerLeg;
    const B foot = left ? B::LeftFoot : B::RightFoot;
    if (sl::Object* b = bone(thigh)) {
      limb(e, b, thigh, 0.085f, d.legs);
      // The left side is negative x, so the sign puts each pocket on the outside of its leg.
      if (o.military)
        meshPart(e, b, left ? "Thigh Pocket L" : "Thigh Pocket R", box, d.legs, {left ? -0.08f : 0.08f, -0.22f, 0},
                 {0.04f, 0.12f, 0.1f});
    }
    if (sl::Object* b = bone(shin)) {
      limb(e, b, shin, 0.068f, d.legs);
      // Reaches forward to z = -0.085, past the shin's radius of 0.068, so the pad shows in front
      // of the trousers.
      if (o.military)
        meshPart(e, b, left ? "Knee Pad L" : "Knee Pad R", box, pouch, {0, -0.02f, -0.06f}, {0.11f, 0.1f, 0.05f});
      meshPart(e, b, left ? "Boot Top L" : "Boot Top R", cylinder, boots, {0, -0.36f, 0}, {0.14f, 0.14f, 0.14f});
    }
    // Shifted forwards, from z = -0.195 at the toes to 0.075 at the heel, since the ankle sits
    // near the back of the foot.
    if (sl::Object* b = bone(foot))
      meshPart(e, b, left ? "Boot L" : "Boot R", box, boots, {0, -0.03f, -0.06f}, {0.11f, 0.09f, 0.27f});
  }
  return d;
}

}  // namespace content
