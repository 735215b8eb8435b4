// The soldier's body parts, posing and the rifle.
#include "content/demo/SoldierModel.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "content/MeshPart.h"
#include "engine/animation/HumanBone.h"
#include "engine/animation/HumanoidRig.h"
#include "engine/core/Engine.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace content {
namespace {

using sl::HumanBone;
using sl::Material;
using sl::Mesh;

// Moves a finished mesh into shared, read-only storage, so that many renderers can use it without
// copies.
std::shared_ptr<const Mesh> shared(Mesh m) { return std::make_shared<const Mesh>(std::move(m)); }

// The body's meshes, made once.
struct Parts {
  std::shared_ptr<const Mesh> box = Mesh::unitBox();
  // With a diameter of 1, the scale given to meshPart() is directly the size of the part, as with
  // the unit box.
  std::shared_ptr<const Mesh> sphere = shared(Mesh::sphere(0.5f, 12, 8));
  std::shared_ptr<const Mesh> upperArm = shared(Mesh::capsule(0.058f, 0.34f, 10, 3));
  std::shared_ptr<const Mesh> lowerArm = shared(Mesh::capsule(0.05f, 0.3f, 10, 3));
  std::shared_ptr<const Mesh> upperLeg = shared(Mesh::capsule(0.085f, 0.5f, 10, 3));
  std::shared_ptr<const Mesh> lowerLeg = shared(Mesh::capsule(0.068f, 0.48f, 10, 3));
  std::shared_ptr<const Mesh> neck = shared(Mesh::cylinder(0.05f, 0.12f, 10));
  std::shared_ptr<const Mesh> helmet = shared([] {
    // A dome with a short brim all round.
    Mesh m = Mesh::sphere(0.5f, 14, 10);
    Mesh dome;
    std::vector<uint32_t> keep;
    // Keeps the triangles whose centre lies above -0.12, which cuts the bottom off the sphere.
    // Whole triangles stay or go, so the rim follows the sphere's own rows.
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
      const float y =
          (m.positions[m.indices[i]].y + m.positions[m.indices[i + 1]].y + m.positions[m.indices[i + 2]].y) / 3.0f;
      if (y > -0.12f) keep.insert(keep.end(), {m.indices[i], m.indices[i + 1], m.indices[i + 2]});
    }
    // Only the index list shrinks. The vertices stay, so the kept indices remain valid, and the
    // unused ones are never drawn.
    m.indices = keep;
    // The brim, from -0.13 to -0.07, covers the cut edge and stands 0.03 out from the dome.
    m.append(Mesh::cylinder(0.53f, 0.06f, 14), glm::translate(glm::mat4(1.0f), glm::vec3(0, -0.1f, 0)));
    return m;
  }());
  std::shared_ptr<const Mesh> rifle = shared([] {
    // Along -Z from the grip at the origin: receiver, barrel, magazine, stock, sight, handguard.
    Mesh m;
    // The box is scaled first and moved afterwards, so the offset is in the rifle's own units and
    // not multiplied by the size.
    const auto place = [](glm::vec3 at, glm::vec3 size) {
      return glm::scale(glm::translate(glm::mat4(1.0f), at), size);
    };
    const glm::vec4 dark(0.16f, 0.16f, 0.15f, 1.0f), mid(0.25f, 0.25f, 0.23f, 1.0f);
    m.append(Mesh::box(), place({0, 0.04f, -0.12f}, {0.05f, 0.07f, 0.34f}), mid);    // receiver
    m.append(Mesh::box(), place({0, 0.045f, -0.4f}, {0.055f, 0.06f, 0.26f}), dark);  // handguard
    // A cylinder stands along Y, and the quarter turn about X lays it along the barrel. It ends at
    // -0.63 - 0.24 / 2 = -0.75; muzzle() relies on that end and on the height of 0.05.
    m.append(Mesh::cylinder(0.012f, 0.24f, 8),
             glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(0, 0.05f, -0.63f)), glm::radians(90.0f),
                         glm::vec3(1, 0, 0)),
             dark);                                                                  // barrel
    m.append(Mesh::box(), place({0, -0.05f, -0.2f}, {0.035f, 0.14f, 0.07f}), dark);  // magazine
    m.append(Mesh::box(), place({0, -0.03f, 0.0f}, {0.035f, 0.09f, 0.04f}), dark);   // pistol grip
    m.append(Mesh::box(), place({0, 0.025f, 0.17f}, {0.045f, 0.08f, 0.22f}), mid);   // stock
    m.append(Mesh::box(), place({0, 0.095f, -0.12f}, {0.03f, 0.04f, 0.1f}), dark);   // sight
    return m;
  }());
};

// Builds the meshes on the first call and keeps them until the program ends; later soldiers share
// them.
const Parts& parts() {
  static const Parts p;
  return p;
}

// Searches by name through the soldier's descendants on each call, so renaming a bone's object
// breaks it. The result is null when no such object exists.
sl::Object* bone(sl::Object* soldier, HumanBone b) { return soldier->findDescendant(sl::humanBoneName(b)); }

}  // namespace

// Hangs rigid parts under the rig's bones, each with an offset in its bone's space, so a later
// pose only has to turn the bones. Meshes are shared by all soldiers, but materials are made anew
// per call, so changing one soldier's colours leaves the others alone. The rifle is attached but
// not yet aimed.
sl::Object* SoldierModel::build(sl::Engine& e, const std::string& name, const Look& look, sl::Object* parent) {
  const Parts& p = parts();
  sl::Object* soldier = e.createObject(name, parent);
  // The rig comes first, since the parts below look up its bones.
  sl::HumanoidRig::build(e, soldier);

  auto uniform = Material::patterned(look.camo);
  auto trousers = Material::patterned(look.camo, glm::vec4(0.9f, 0.9f, 0.9f, 1.0f));
  auto gear = Material::standard(look.gear);
  auto skin = Material::standard(look.skin);
  skin->specular = 0.2f;
  auto boots = Material::standard({0.12f, 0.1f, 0.08f, 1.0f});
  auto gloves = Material::standard({0.14f, 0.13f, 0.11f, 1.0f});
  auto eyes = Material::standard({0.05f, 0.05f, 0.06f, 1.0f});
  eyes->specular = 0.8f, eyes->shininess = 60.0f;
  auto helmet = Material::patterned(look.camo, glm::vec4(0.8f, 0.82f, 0.78f, 1.0f));

  const auto at = [&](HumanBone b) { return bone(soldier, b); };
  // Torso: pelvis, belly, chest with the plate carrier and its pouches.
  meshPart(e, at(HumanBone::Hips), "Pelvis", p.box, trousers, {0, 0.02f, 0}, {0.34f, 0.2f, 0.21f});
  meshPart(e, at(HumanBone::Hips), "Belt", p.box, gear, {0, 0.1f, 0}, {0.35f, 0.05f, 0.22f});
  meshPart(e, at(HumanBone::Spine), "Belly", p.box, uniform, {0, 0.08f, 0}, {0.33f, 0.2f, 0.2f});
  meshPart(e, at(HumanBone::Chest), "Chest", p.box, uniform, {0, 0.12f, 0}, {0.42f, 0.28f, 0.23f});
  // The vest is deeper than the chest but narrower, so it covers front and back and leaves the
  // uniform visible at the sides.
  meshPart(e, at(HumanBone::Chest), "Vest", p.box, gear, {0, 0.08f, -0.005f}, {0.36f, 0.3f, 0.27f});
  // Forward is -Z: the pouches reach z = -0.175, ahead of the vest's front at -0.14, while the
  // pack below sits at positive z on the back.
  for (int i = -1; i <= 1; ++i)
    meshPart(e, at(HumanBone::Chest), "Pouch", p.box, gear, {0.1f * static_cast<float>(i), -0.02f, -0.15f},
             {0.085f, 0.1f, 0.05f});
  meshPart(e, at(HumanBone::Chest), "Pack", p.box, gear, {0, 0.1f, 0.17f}, {0.3f, 0.3f, 0.1f});
  // Head: neck, head, eyes, helmet.
  meshPart(e, at(HumanBone::Neck), "NeckSkin", p.neck, skin, {0, 0.05f, 0});
  meshPart(e, at(HumanBone::Head), "Face", p.sphere, skin, {0, 0.1f, -0.005f}, {0.19f, 0.23f, 0.21f});
  meshPart(e, at(HumanBone::Head), "Nose", p.box, skin, {0, 0.085f, -0.105f}, {0.03f, 0.05f, 0.03f});
  meshPart(e, at(HumanBone::Head), "Eyes", p.box, eyes, {0, 0.12f, -0.09f}, {0.15f, 0.035f, 0.04f});
  // The brim comes to 0.16 - 0.1 * 0.2 = 0.14, just over the eyes centred at 0.12.
  if (look.helmet)
    meshPart(e, at(HumanBone::Head), "Helmet", p.helmet, helmet, {0, 0.16f, 0.005f}, {0.25f, 0.2f, 0.27f});
  // Arms.
  for (bool right : {false, true}) {
    // Only the shoulder pads need mirroring. The other parts are centred on their bones, which run
    // down along -Y, so left and right use the same offsets.
    const float side = right ? 1.0f : -1.0f;
    meshPart(e, at(right ? HumanBone::RightShoulder : HumanBone::LeftShoulder), "ShoulderPad", p.sphere, uniform,
             {side * 0.13f, -0.01f, 0}, {0.14f, 0.13f, 0.15f});
    meshPart(e, at(right ? HumanBone::RightUpperArm : HumanBone::LeftUpperArm), "UpperArm", p.upperArm, uniform,
             {0, -0.145f, 0});
    meshPart(e, at(right ? HumanBone::RightLowerArm : HumanBone::LeftLowerArm), "LowerArm", p.lowerArm, uniform,
             {0, -0.13f, 0});
    meshPart(e, at(right ? HumanBone::RightHand : HumanBone::LeftHand), "Glove", p.box, gloves, {0, -0.07f, 0},
             {0.06f, 0.14f, 0.08f});
    meshPart(e, at(right ? HumanBone::RightUpperLeg : HumanBone::LeftUpperLeg), "Thigh", p.upperLeg, trousers,
             {0, -0.22f, 0});
    meshPart(e, at(right ? HumanBone::RightLowerLeg : HumanBone::LeftLowerLeg), "Shin", p.lowerLeg, trousers,
             {0, -0.215f, 0});
    meshPart(e, at(right ? HumanBone::RightFoot : HumanBone::LeftFoot), "Boot", p.box, boots, {0, -0.02f, -0.05f},
             {0.11f, 0.1f, 0.26f});
  }
  // The rifle, held once the soldier is posed.
  sl::Object* rifle = e.createObject("Rifle", at(HumanBone::RightHand));
  // The mesh carries its own dark and mid tones, and a white material leaves them as they are.
  rifle->addComponent<sl::MeshRenderer>(p.rifle, Material::standard({1.0f, 1.0f, 1.0f, 1.0f}));
  rifle->getComponent<sl::MeshRenderer>()->material->specular = 0.45f;
  return soldier;
}

// Turns each bone relative to its parent, and moves only the hips. The rifle is not aimed anew, so
// holdRifle() has to follow.
void SoldierModel::applyPose(sl::Object* soldier, const sl::Pose& pose) {
  for (int i = 0; i < sl::kHumanBoneCount; ++i) {
    const HumanBone b = sl::boneAt(i);
    sl::Object* o = bone(soldier, b);
    if (!o) continue;
    o->setLocalRotation(pose[b]);
    // Starts from the rest offset and not from the current position, so applying poses repeatedly
    // does not add up the shifts.
    if (b == HumanBone::Hips) o->setLocalPosition(sl::HumanoidRig::restOffset(b) + pose.hipsOffset);
  }
}

// Finds the rifle in the hand or dropped, as dropRifle() keeps it under the soldier; null when
// there is none.
sl::Object* SoldierModel::rifle(sl::Object* soldier) { return soldier->findDescendant("Rifle"); }

// Works from the hands' world positions at this moment. Afterwards the rifle follows the right
// hand only, so a new pose needs another call. Without a rifle or either hand it does nothing.
void SoldierModel::holdRifle(sl::Object* soldier) {
  sl::Object* r = rifle(soldier);
  sl::Object* rightHand = bone(soldier, HumanBone::RightHand);
  sl::Object* leftHand = bone(soldier, HumanBone::LeftHand);
  if (!r || !rightHand || !leftHand) return;
  // Takes back a dropped rifle. Its old place does not matter, as position and rotation are both
  // set below.
  if (r->parent() != rightHand) r->setParent(rightHand, false);
  // Grip in the right palm, the barrel through the left hand.
  const glm::vec3 grip = rightHand->transformPoint({0, -0.06f, 0});
  const glm::vec3 support = leftHand->position();
  glm::vec3 along = support - grip;
  // Hands less than a millimetre apart give no usable direction, and normalising a zero vector
  // would yield NaN, so the rifle then points where the soldier faces.
  if (glm::length(along) < 1e-3f) along = soldier->forward();
  r->setPosition(grip);
  // The barrel is modelled along -Z, the direction lookAt() turns to the target; world up keeps
  // the sight on top.
  r->lookAt(grip + glm::normalize(along), glm::vec3(0, 1, 0));
}

void SoldierModel::dropRifle(sl::Object* soldier, const glm::vec3& where, float yawDegrees) {
  sl::Object* r = rifle(soldier);
  if (!r) return;
  r->setParent(soldier, false);
  // Raises the grip above the given ground point, so callers pass a height of 0.
  r->setPosition(where + glm::vec3(0, 0.09f, 0));
  // The 90 degree roll lays the rifle on its side, and the yaw chooses where it points.
  r->setRotation(sl::eulerToQuat({0.0f, yawDegrees, 90.0f}));
}

// The point lies 0.01 beyond the barrel's end, so effects start clear of the metal. It is only
// meaningful once the rifle has been placed; with no rifle it is the soldier's own position.
glm::vec3 SoldierModel::muzzle(sl::Object* soldier) {
  sl::Object* r = rifle(soldier);
  return r ? r->transformPoint({0, 0.05f, -0.76f}) : soldier->position();
}

}  // namespace content
