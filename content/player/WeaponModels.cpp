// The weapon models.
#include "content/player/WeaponModels.h"

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>

#include "content/MeshPart.h"
#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace content {
namespace {

using Mat = std::shared_ptr<sl::Material>;
using P = sl::Material::Pattern;

// Builds rifle and sniper models from scaled boxes, cylinders and spheres hung under a named root
// object. The small material functions set up the surfaces, Builder turns centres, sizes and z
// ranges into parts, and the two build functions pick a parts list by index. All parts share one
// frame: the butt lies near z = 0, the muzzle points along -Z, and +Y is up. Neighbouring parts
// are joined only by matching numbers, so moving one usually means moving those that meet it.
Mat metal(glm::vec4 c) {
  auto m = sl::Material::patterned(P::Metal, c);
  m->specular = 0.55f;
  m->shininess = 48;
  return m;
}
Mat polymer(glm::vec4 c) {
  auto m = sl::Material::standard(c);
  m->specular = 0.2f;
  return m;
}
Mat camo(P pattern, glm::vec4 tint = glm::vec4(1)) {
  auto m = sl::Material::patterned(pattern, tint);
  m->patternScale = 5.0f;
  return m;
}
Mat wood() {
  auto m = sl::Material::patterned(P::WoodPlanks, {0.55f, 0.32f, 0.16f, 1});
  m->patternScale = 4.0f;
  m->specular = 0.35f;
  return m;
}
// The colour has alpha 1, so the glassy look comes from the strong, tight highlight, while the
// faint blue emission keeps a lens from going fully black in shadow.
Mat glass() {
  auto m = sl::Material::standard({0.15f, 0.35f, 0.45f, 1});
  m->specular = 1.0f;
  m->shininess = 96;
  m->emission = {0.02f, 0.06f, 0.08f};
  return m;
}

// Finishes.
const glm::vec4 kBlack{0.09f, 0.09f, 0.1f, 1};
const glm::vec4 kGunmetal{0.22f, 0.23f, 0.25f, 1};
const glm::vec4 kTan{0.64f, 0.55f, 0.38f, 1};
const glm::vec4 kOlive{0.28f, 0.32f, 0.2f, 1};
const glm::vec4 kGold{0.85f, 0.66f, 0.22f, 1};
const glm::vec4 kWhite{0.86f, 0.88f, 0.9f, 1};

// A short-lived helper that owns neither the engine nor the root. Its methods place parts in the
// root's frame, so the root must exist before the first call.
struct Builder {
  sl::Engine& e;
  sl::Object* root;

  // Sizes are full extents, not half extents: the carbine's stock, centred at z -0.07 and 0.14
  // long, runs from 0 to -0.14. A positive pitch swings the lower end toward the muzzle and drops
  // the butt end; a negative one does the opposite. That is why magazines take positive angles and
  // the grip takes -18.
  sl::Object* box(const char* name, glm::vec3 center, glm::vec3 size, const Mat& m, float pitchDegrees = 0) {
    return meshPart(e, root, name, sl::Mesh::unitBox(), m, center, size,
                    glm::angleAxis(glm::radians(pitchDegrees), glm::vec3(1, 0, 0)));
  }
  // A cylinder along -Z from z0 (near the butt) to z1 (toward the muzzle).
  sl::Object* tube(const char* name, float y, float z0, float z1, float radius, const Mat& m, float x = 0) {
    // The quarter turn about X lays the cylinder's Y axis along Z, so the length goes into the y
    // scale. z0 must be greater than z1 to keep that scale positive: -0.77 to -0.96 gives a length
    // of 0.19 centred at -0.865.
    return meshPart(e, root, name, sl::Mesh::unitCylinder(), m, {x, y, (z0 + z1) * 0.5f},
                    {radius * 2, z0 - z1, radius * 2}, glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
  }
  sl::Object* ball(const char* name, glm::vec3 center, glm::vec3 size, const Mat& m) {
    return meshPart(e, root, name, sl::Mesh::unitSphere(), m, center, size);
  }

  // A telescopic sight: tube, bells and turrets, over the receiver.
  void scope(float z0, float z1, float radius, const Mat& body, float height = 0.085f) {
    // The main tube is thinner than both bells, at 0.62 of the given radius, so the radius passed
    // in is that of the front bell, the widest of the three.
    tube("Scope Tube", height, z0, z1, radius * 0.62f, body);
    tube("Scope Eyepiece", height, z0 + 0.02f, z0 - 0.06f, radius * 0.85f, body);
    tube("Scope Objective", height, z1 + 0.07f, z1, radius, body);
    // Runs 4 mm past the front of the objective bell. Ending it flush or further back would hide
    // the glass inside the solid cylinder.
    tube("Scope Lens", height, z1 + 0.005f, z1 - 0.004f, radius * 0.85f, glass());
    const float mid = (z0 + z1) * 0.5f;
    box("Scope Turret", {0, height + radius * 0.8f, mid}, {0.025f, 0.03f, 0.03f}, body);
    box("Scope Knob", {radius * 0.8f, height, mid}, {0.03f, 0.025f, 0.03f}, body);
    // Both mounts reach from y 0.03 up to the scope's axis, so height must be above 0.03. With
    // height 0.095 the centre is 0.0625 and the size 0.065. They stand at z0 - 0.07 and z1 + 0.1,
    // which would coincide for a scope 0.17 long; the bullpup's, at 0.2, leaves them just
    // touching.
    box("Scope Mount Rear", {0, (height + 0.03f) * 0.5f, z0 - 0.07f}, {0.03f, height - 0.03f, 0.03f}, body);
    box("Scope Mount Front", {0, (height + 0.03f) * 0.5f, z1 + 0.1f}, {0.03f, height - 0.03f, 0.03f}, body);
  }
  void redDot(float z, const Mat& body) {
    box("Sight Base", {0, 0.06f, z}, {0.035f, 0.02f, 0.06f}, body);
    tube("Sight Body", 0.085f, z + 0.03f, z - 0.03f, 0.022f, body);
    // Sticks out 3 mm beyond the front of the sight body, which ends at z - 0.03, so that the
    // glass can be seen.
    tube("Sight Glass", 0.085f, z - 0.028f, z - 0.033f, 0.018f, glass());
  }
  void holo(float z, const Mat& body) {
    box("Holo Base", {0, 0.062f, z}, {0.045f, 0.02f, 0.09f}, body);
    box("Holo Hood L", {-0.022f, 0.09f, z - 0.01f}, {0.006f, 0.04f, 0.07f}, body);
    box("Holo Hood R", {0.022f, 0.09f, z - 0.01f}, {0.006f, 0.04f, 0.07f}, body);
    box("Holo Top", {0, 0.112f, z - 0.01f}, {0.05f, 0.006f, 0.07f}, body);
    // Set 5 mm behind the front edge of the hood, which ends at z - 0.045, and narrower than the
    // gap between its two sides.
    box("Holo Window", {0, 0.088f, z - 0.04f}, {0.036f, 0.03f, 0.003f}, glass());
  }
  void carryHandle(float z0, float z1, const Mat& body) {
    box("Handle Rear", {0, 0.075f, z0}, {0.02f, 0.05f, 0.03f}, body);
    box("Handle Front", {0, 0.075f, z1}, {0.02f, 0.05f, 0.03f}, body);
    // The posts are centred on z0 and z1 and are 0.03 deep, so the extra 0.03 takes the bar to
    // their outer faces. For -0.3 and -0.48 it is 0.21 long, from -0.285 to -0.495.
    box("Handle Bar", {0, 0.1f, (z0 + z1) * 0.5f}, {0.022f, 0.015f, z0 - z1 + 0.03f}, body);
  }
  void ironSights(float rear, float front, const Mat& body) {
    box("Rear Sight", {0, 0.06f, rear}, {0.03f, 0.025f, 0.02f}, body);
    box("Front Sight", {0, 0.05f, front}, {0.008f, 0.05f, 0.01f}, body);
  }
  void bipod(float z, const Mat& body) {
    sl::Object* l = box("Bipod L", {-0.03f, -0.1f, z}, {0.012f, 0.18f, 0.012f}, body);
    // box() can only pitch about X, so the sideways splay is set afterwards and replaces the
    // part's rotation. Minus 12 degrees about Z moves the left foot about 19 mm further toward -X;
    // the right leg mirrors it.
    l->setLocalRotation(glm::angleAxis(glm::radians(-12.0f), glm::vec3(0, 0, 1)));
    sl::Object* r = box("Bipod R", {0.03f, -0.1f, z}, {0.012f, 0.18f, 0.012f}, body);
    r->setLocalRotation(glm::angleAxis(glm::radians(12.0f), glm::vec3(0, 0, 1)));
  }
  // The position is fixed, which puts the grip at the same spot under the root in every rifle and
  // sniper model. Changing it here moves it on all of them.
  void grip(const Mat& m) { box("Grip", {0, -0.075f, -0.30f}, {0.035f, 0.1f, 0.05f}, m, -18); }
  void trigger(const Mat& m) {
    box("Trigger Guard", {0, -0.045f, -0.345f}, {0.012f, 0.012f, 0.07f}, m);
    box("Trigger", {0, -0.035f, -0.33f}, {0.006f, 0.03f, 0.008f}, m);
  }
};

sl::Object* makeRoot(sl::Engine& e, sl::Object* parent, const std::string& name) {
  sl::Object* root = e.createObject(name, parent);
  return root;
}

}  // namespace

// Creates the model under parent and returns its root. The order of the names must match the case
// numbers below. Index 6, the last name, has no case of its own and is built by default, so a new
// rifle needs a name, a larger count and a case.
sl::Object* buildRifleModel(sl::Engine& e, sl::Object* parent, int index) {
  static const char* const names[kRifleModelCount] = {"Carbine",     "Kalash",    "Battle Rifle", "Bullpup",
                                                      "Tactical SD", "Squad LMG", "Golden Eagle"};
  // For an index of 0 or more, the modulo keeps the lookup inside the name table. The number in
  // the object's name is the index as passed in.
  sl::Object* root =
      makeRoot(e, parent, std::string("Rifle ") + std::to_string(index) + " " + names[index % kRifleModelCount]);
  Builder b{e, root};
  const Mat black = polymer(kBlack);
  const Mat steel = metal(kGunmetal);
  const Mat dark = metal(kBlack);
  switch (index) {
    case 0: {  // carbine: black, telescoping stock, curved mag, red dot, flash hider
      b.box("Stock", {0, -0.01f, -0.07f}, {0.045f, 0.09f, 0.14f}, black);
      // Bridges the stock and the receiver: it starts inside the stock, which ends at -0.14, and
      // stops at -0.24, the receiver's rear face.
      b.tube("Buffer Tube", 0.0f, -0.1f, -0.24f, 0.016f, dark);
      b.box("Receiver", {0, 0.01f, -0.40f}, {0.055f, 0.085f, 0.32f}, dark);
      b.box("Rail", {0, 0.057f, -0.45f}, {0.03f, 0.01f, 0.34f}, dark);
      b.grip(black);
      b.trigger(dark);
      b.box("Magazine", {0, -0.12f, -0.44f}, {0.035f, 0.16f, 0.07f}, black, 12);
      b.box("Handguard", {0, 0.012f, -0.66f}, {0.062f, 0.068f, 0.22f}, black);
      // Starts at the handguard's front face, -0.66 - 0.11 = -0.77, and ends where the flash hider
      // begins. Lengthening the barrel means shifting the hider as well.
      b.tube("Barrel", 0.01f, -0.77f, -0.96f, 0.011f, steel);
      b.tube("Flash Hider", 0.01f, -0.96f, -1.02f, 0.016f, dark);
      b.redDot(-0.38f, dark);
      b.box("Front Post", {0, 0.06f, -0.74f}, {0.01f, 0.05f, 0.015f}, dark);
      break;
    }
    case 1: {  // kalash: wood furniture, banana mag, long gas tube, muzzle brake
      const Mat w = wood();
      b.box("Stock", {0, -0.03f, -0.12f}, {0.045f, 0.11f, 0.24f}, w, 6);
      b.box("Receiver", {0, 0.0f, -0.40f}, {0.055f, 0.08f, 0.32f}, steel);
      b.box("Dust Cover", {0, 0.045f, -0.40f}, {0.05f, 0.02f, 0.3f}, steel);
      b.grip(w);
      b.trigger(steel);
      b.box("Magazine Top", {0, -0.09f, -0.44f}, {0.034f, 0.1f, 0.075f}, metal({0.35f, 0.2f, 0.1f, 1}), 8);
      // The second segment tilts 28 degrees against 8 for the one above, which makes the forward
      // curve. The upper box ends near y -0.14 and z -0.447, and this one starts near y -0.136 and
      // z -0.452, so the ends overlap and no gap shows at the bend.
      b.box("Magazine Curve", {0, -0.18f, -0.475f}, {0.034f, 0.1f, 0.07f}, metal({0.35f, 0.2f, 0.1f, 1}), 28);
      b.box("Handguard", {0, 0.0f, -0.64f}, {0.06f, 0.06f, 0.18f}, w);
      b.tube("Gas Tube", 0.045f, -0.56f, -0.82f, 0.012f, w);
      b.tube("Barrel", 0.005f, -0.73f, -0.99f, 0.011f, steel);
      b.box("Muzzle Brake", {0, 0.005f, -1.01f}, {0.028f, 0.028f, 0.05f}, dark);
      b.ironSights(-0.52f, -0.93f, steel);
      break;
    }
    case 2: {  // battle rifle: tan, skeleton stock, straight mag, holographic sight
      const Mat tan = polymer(kTan);
      b.box("Stock Top", {0, 0.01f, -0.11f}, {0.045f, 0.03f, 0.22f}, tan);
      // The negative pitch raises the rear end toward the butt pad and lowers the front, leaving
      // an open gap below the top bar.
      b.box("Stock Bottom", {0, -0.06f, -0.1f}, {0.045f, 0.025f, 0.2f}, tan, -12);
      b.box("Butt Pad", {0, -0.02f, -0.01f}, {0.05f, 0.12f, 0.02f}, black);
      b.box("Receiver", {0, 0.015f, -0.41f}, {0.06f, 0.09f, 0.34f}, tan);
      b.grip(black);
      b.trigger(dark);
      b.box("Magazine", {0, -0.125f, -0.44f}, {0.036f, 0.17f, 0.07f}, black);
      b.box("Handguard", {0, 0.015f, -0.67f}, {0.065f, 0.075f, 0.2f}, tan);
      b.tube("Barrel", 0.01f, -0.77f, -1.0f, 0.012f, steel);
      b.tube("Flash Hider", 0.01f, -1.0f, -1.05f, 0.016f, dark);
      b.holo(-0.42f, dark);
      break;
    }
    case 3: {  // bullpup: olive, magazine behind the grip, integrated optic, short barrel
      const Mat olive = polymer(kOlive);
      b.box("Body", {0, 0.0f, -0.27f}, {0.07f, 0.11f, 0.54f}, olive);
      b.box("Butt", {0, -0.02f, -0.02f}, {0.07f, 0.13f, 0.04f}, black);
      b.grip(olive);
      b.box("Fore Grip", {0, -0.09f, -0.52f}, {0.035f, 0.1f, 0.045f}, olive, -8);
      // Sits at z -0.14, behind the shared grip at -0.30, which is what makes the layout a
      // bullpup. Its colour has alpha 0.9, where the other colours in these models have 1.
      b.box("Magazine", {0, -0.11f, -0.14f}, {0.034f, 0.14f, 0.07f}, polymer({0.8f, 0.82f, 0.78f, 0.9f}), 10);
      // Replaces the call to trigger(): this wide guard is part of the olive body, and this rifle
      // has no separate trigger blade.
      b.box("Trigger Guard", {0, -0.06f, -0.33f}, {0.05f, 0.03f, 0.14f}, olive);
      b.tube("Barrel Shroud", 0.01f, -0.54f, -0.68f, 0.025f, olive);
      b.tube("Barrel", 0.01f, -0.68f, -0.95f, 0.011f, steel);
      b.tube("Flash Hider", 0.01f, -0.95f, -1.0f, 0.015f, dark);
      b.scope(-0.24f, -0.44f, 0.022f, olive, 0.085f);
      break;
    }
    case 4: {  // tactical with suppressor: urban camouflage, carry handle
      const Mat urban = camo(P::CamoUrban);
      b.box("Stock", {0, -0.01f, -0.09f}, {0.045f, 0.1f, 0.18f}, urban);
      b.box("Receiver", {0, 0.01f, -0.40f}, {0.056f, 0.085f, 0.32f}, urban);
      b.grip(black);
      b.trigger(dark);
      b.box("Magazine", {0, -0.12f, -0.44f}, {0.034f, 0.16f, 0.07f}, polymer({0.25f, 0.25f, 0.27f, 1}), 6);
      b.box("Handguard", {0, 0.01f, -0.65f}, {0.062f, 0.066f, 0.2f}, urban);
      b.carryHandle(-0.3f, -0.48f, dark);
      // Only 5 cm of barrel shows, from the handguard's front at -0.75 to the suppressor at -0.8.
      b.tube("Barrel", 0.01f, -0.75f, -0.8f, 0.011f, steel);
      b.tube("Suppressor", 0.01f, -0.8f, -1.03f, 0.024f, polymer({0.12f, 0.12f, 0.12f, 1}));
      break;
    }
    case 5: {  // squad machine gun: drum magazine, bipod, long heavy barrel
      const Mat olive = polymer(kOlive);
      b.box("Stock", {0, -0.02f, -0.11f}, {0.05f, 0.12f, 0.22f}, olive, 4);
      b.box("Receiver", {0, 0.015f, -0.42f}, {0.07f, 0.1f, 0.36f}, dark);
      b.box("Feed Cover", {0, 0.075f, -0.42f}, {0.07f, 0.025f, 0.24f}, dark);
      b.grip(olive);
      b.trigger(dark);
      // A sphere squashed to 0.06 in width but 0.2 in height and depth, so it reads as a round
      // drum seen from the side.
      b.ball("Drum", {0, -0.13f, -0.45f}, {0.06f, 0.2f, 0.2f}, olive);
      b.box("Handguard", {0, 0.0f, -0.68f}, {0.07f, 0.07f, 0.22f}, olive);
      b.tube("Barrel", 0.01f, -0.79f, -1.08f, 0.015f, steel);
      b.tube("Flash Hider", 0.01f, -1.08f, -1.13f, 0.019f, dark);
      b.carryHandle(-0.5f, -0.62f, dark);
      b.bipod(-0.85f, dark);
      b.ironSights(-0.3f, -1.04f, dark);
      break;
    }
    default: {  // golden eagle: gold receiver, black furniture, long magazine, suppressor, red dot and laser
      const Mat gold = metal(kGold);
      b.box("Stock", {0, -0.01f, -0.09f}, {0.046f, 0.1f, 0.18f}, black);
      b.box("Cheek Rest", {0, 0.045f, -0.1f}, {0.04f, 0.02f, 0.12f}, gold);
      b.box("Receiver", {0, 0.01f, -0.40f}, {0.058f, 0.088f, 0.32f}, gold);
      b.box("Rail", {0, 0.058f, -0.45f}, {0.03f, 0.01f, 0.34f}, dark);
      b.grip(black);
      b.trigger(gold);
      b.box("Magazine", {0, -0.15f, -0.45f}, {0.035f, 0.22f, 0.07f}, gold, 14);
      b.box("Handguard", {0, 0.012f, -0.66f}, {0.064f, 0.07f, 0.22f}, black);
      // Offset to the right: it spans x 0.03 to 0.05, while the handguard's side is at 0.032, so
      // it is sunk 2 mm and looks attached.
      b.box("Laser", {0.04f, 0.0f, -0.7f}, {0.02f, 0.02f, 0.06f}, polymer({0.6f, 0.05f, 0.05f, 1}));
      b.tube("Barrel", 0.01f, -0.77f, -0.8f, 0.011f, gold);
      b.tube("Suppressor", 0.01f, -0.8f, -1.04f, 0.023f, gold);
      b.redDot(-0.38f, dark);
      break;
    }
  }
  return root;
}

// Works like buildRifleModel, with its own name table and parts lists. Here index 5 is the one
// built by default.
sl::Object* buildSniperModel(sl::Engine& e, sl::Object* parent, int index) {
  static const char* const names[kSniperModelCount] = {"Hunter",        "Tactical",  "Urban SD",
                                                       "Anti-Materiel", "Thumbhole", "Arctic Elite"};
  sl::Object* root =
      makeRoot(e, parent, std::string("Sniper ") + std::to_string(index) + " " + names[index % kSniperModelCount]);
  Builder b{e, root};
  const Mat black = polymer(kBlack);
  const Mat steel = metal(kGunmetal);
  const Mat dark = metal(kBlack);
  // Shared by the bolt-action models; the anti-materiel rifle does not call it. The handle reaches
  // x 0.07 and the knob starts at 0.061, so the two overlap.
  auto bolt = [&](const Mat& m) {
    b.box("Bolt Handle", {0.045f, 0.02f, -0.34f}, {0.05f, 0.012f, 0.012f}, m);
    b.ball("Bolt Knob", {0.072f, 0.02f, -0.34f}, {0.022f, 0.022f, 0.022f}, m);
  };
  switch (index) {
    case 0: {  // hunter: full wooden stock, blued barrel, medium scope
      const Mat w = wood();
      b.box("Stock", {0, -0.04f, -0.14f}, {0.045f, 0.12f, 0.28f}, w, 8);
      b.box("Stock Body", {0, -0.02f, -0.5f}, {0.055f, 0.07f, 0.5f}, w);
      b.grip(w);
      b.box("Receiver", {0, 0.02f, -0.42f}, {0.045f, 0.05f, 0.26f}, steel);
      bolt(steel);
      b.trigger(steel);
      // Begins at -0.55, the receiver's front face, and lies partly in the wooden stock body,
      // which runs on to -0.75.
      b.tube("Barrel", 0.02f, -0.55f, -1.18f, 0.012f, metal({0.12f, 0.14f, 0.2f, 1}));
      b.scope(-0.3f, -0.58f, 0.026f, dark, 0.095f);
      break;
    }
    case 1: {  // tactical: black chassis, skeleton stock, box mag, bipod, big scope
      b.box("Stock Top", {0, 0.02f, -0.12f}, {0.045f, 0.03f, 0.24f}, black);
      b.box("Stock Bottom", {0, -0.07f, -0.1f}, {0.045f, 0.025f, 0.2f}, black, -10);
      b.box("Butt Pad", {0, -0.02f, -0.01f}, {0.05f, 0.13f, 0.02f}, polymer({0.2f, 0.2f, 0.2f, 1}));
      b.box("Chassis", {0, 0.0f, -0.5f}, {0.06f, 0.08f, 0.5f}, black);
      b.grip(black);
      b.box("Magazine", {0, -0.08f, -0.43f}, {0.04f, 0.08f, 0.08f}, dark);
      bolt(dark);
      b.trigger(dark);
      b.tube("Barrel", 0.02f, -0.75f, -1.15f, 0.013f, dark);
      b.tube("Brake", 0.02f, -1.15f, -1.2f, 0.018f, dark);
      b.bipod(-0.7f, dark);
      b.scope(-0.28f, -0.62f, 0.03f, dark, 0.1f);
      break;
    }
    case 2: {  // urban, suppressed
      const Mat urban = camo(P::CamoUrban);
      b.box("Stock", {0, -0.03f, -0.13f}, {0.05f, 0.11f, 0.26f}, urban, 6);
      b.box("Body", {0, -0.01f, -0.48f}, {0.058f, 0.075f, 0.46f}, urban);
      b.grip(urban);
      b.box("Magazine", {0, -0.08f, -0.42f}, {0.04f, 0.07f, 0.08f}, dark);
      bolt(dark);
      b.trigger(dark);
      b.tube("Barrel", 0.02f, -0.7f, -0.86f, 0.012f, dark);
      b.tube("Suppressor", 0.02f, -0.86f, -1.16f, 0.026f, polymer({0.16f, 0.16f, 0.17f, 1}));
      b.scope(-0.28f, -0.56f, 0.026f, polymer({0.3f, 0.31f, 0.33f, 1}), 0.095f);
      break;
    }
    case 3: {  // anti-materiel: massive, desert tan, huge brake and scope
      const Mat tan = polymer(kTan);
      b.box("Stock", {0, -0.02f, -0.12f}, {0.06f, 0.13f, 0.24f}, tan);
      b.box("Monopod", {0, -0.1f, -0.1f}, {0.02f, 0.08f, 0.02f}, dark);
      b.box("Upper Receiver", {0, 0.02f, -0.45f}, {0.08f, 0.08f, 0.42f}, tan);
      b.box("Lower Receiver", {0, -0.04f, -0.4f}, {0.07f, 0.05f, 0.3f}, tan);
      b.grip(black);
      b.box("Magazine", {0, -0.11f, -0.47f}, {0.05f, 0.1f, 0.11f}, dark);
      b.trigger(dark);
      b.tube("Barrel", 0.02f, -0.66f, -1.2f, 0.019f, steel);
      b.box("Muzzle Brake", {0, 0.02f, -1.23f}, {0.07f, 0.04f, 0.07f}, dark);
      // Shares the brake's centre but is 5 mm wider, so a steel strip shows 2.5 mm proud on either
      // side. At equal widths the side faces would coincide and could flicker.
      b.box("Brake Port", {0, 0.02f, -1.23f}, {0.075f, 0.02f, 0.02f}, steel);
      b.bipod(-0.62f, dark);
      b.scope(-0.3f, -0.7f, 0.036f, dark, 0.11f);
      break;
    }
    case 4: {  // thumbhole: olive laminated stock with a cut-out, fluted barrel
      const Mat olive = polymer(kOlive);
      b.box("Butt", {0, -0.03f, -0.06f}, {0.05f, 0.14f, 0.12f}, olive);
      // The thumbhole is simply empty space: the comb's underside is at y 0.015 and the lower
      // bar's top at -0.075, which leaves a 9 cm opening in front of the butt. Thickening either
      // bar narrows it.
      b.box("Comb", {0, 0.03f, -0.16f}, {0.05f, 0.03f, 0.12f}, olive);
      b.box("Thumbhole Bottom", {0, -0.09f, -0.17f}, {0.05f, 0.03f, 0.12f}, olive);
      b.box("Fore End", {0, -0.02f, -0.52f}, {0.056f, 0.07f, 0.46f}, olive);
      b.grip(olive);
      b.box("Receiver", {0, 0.025f, -0.42f}, {0.046f, 0.05f, 0.26f}, steel);
      bolt(steel);
      b.trigger(steel);
      b.tube("Barrel", 0.025f, -0.75f, -1.2f, 0.013f, steel);
      // Centred on the top line of the barrel, 0.025 + 0.013 = 0.038, so half of this thin dark
      // rod stands out as a stripe. A change to the barrel's height or radius must be carried over
      // here.
      b.tube("Flute", 0.038f, -0.8f, -1.1f, 0.004f, dark);
      b.scope(-0.3f, -0.6f, 0.028f, polymer({0.2f, 0.22f, 0.16f, 1}), 0.1f);
      break;
    }
    default: {  // arctic elite: white with gold, long scope, suppressor, bipod
      const Mat white = polymer(kWhite);
      const Mat gold = metal(kGold);
      b.box("Stock", {0, -0.02f, -0.12f}, {0.05f, 0.12f, 0.24f}, white);
      b.box("Cheek Piece", {0, 0.045f, -0.14f}, {0.045f, 0.02f, 0.12f}, gold);
      b.box("Chassis", {0, 0.0f, -0.5f}, {0.062f, 0.08f, 0.5f}, white);
      b.grip(white);
      b.box("Magazine", {0, -0.08f, -0.43f}, {0.04f, 0.08f, 0.08f}, gold);
      bolt(gold);
      b.trigger(gold);
      b.tube("Barrel", 0.02f, -0.75f, -0.9f, 0.013f, gold);
      // Nearly twice the barrel's radius and starting where the barrel ends, at -0.9, it brings
      // the overall length to 1.2.
      b.tube("Suppressor", 0.02f, -0.9f, -1.2f, 0.025f, white);
      b.bipod(-0.7f, gold);
      b.scope(-0.25f, -0.68f, 0.03f, gold, 0.1f);
      break;
    }
  }
  return root;
}

}  // namespace content
