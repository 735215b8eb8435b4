// The vehicle HUD.
#include "content/gameplay/VehicleHud.h"

#include <string>

#include "content/effects/ThreatMarkers.h"
#include "content/player/HudFlash.h"
#include "content/player/HudParts.h"
#include "content/player/PlayerRigs.h"
#include "content/ui/HudLayout.h"
#include "content/ui/UiKit.h"
#include "engine/animation/Animator.h"
#include "game/level/SceneContract.h"
#include "game/vehicle/MiniGun.h"
#include "game/vehicle/VehiclePlayer.h"
#include "game/vehicle/csBarrelFunction.h"
#include "game/vehicle/csGun.h"

namespace content {
namespace {
using namespace kit;
using namespace hud;

// Child 0 the reticle (its images take the target colour), child 1 the range marks, child 2
// the hit marker.
sl::Object* crosshair(sl::Object* root) {
  sl::Object* o = node(root, "Vehicle Crosshair", at({0.5f, 0.5f}, {0, 0}, {160, 160}));
  sl::Object* reticle = node(o, "Reticle", fill());
  decal(reticle, "Ring", at({0.5f, 0.5f}, {0, 0}, {64, 64}), colors::white, "ring");
  const glm::vec2 ticks[4] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 d = ticks[i];
    decal(reticle, "Tick " + std::to_string(i),
          at({0.5f, 0.5f}, d * 46.0f, d.x == 0 ? glm::vec2(4, 22) : glm::vec2(22, 4)), colors::white);
  }
  decal(reticle, "Dot", at({0.5f, 0.5f}, {0, 0}, {6, 6}), colors::white, "circle");
  sl::Object* marks = node(o, "Range Marks", fill());
  for (int i = 1; i <= 3; ++i)
    decal(marks, "Mark " + std::to_string(i),
          at({0.5f, 0.5f}, {0, -40.0f - 14.0f * static_cast<float>(i)}, {14.0f - 3.0f * static_cast<float>(i), 2}),
          glm::vec4(1, 1, 1, 0.6f));
  hitMarker(o, 90, 24, {5, 20});
  return o;
}

// Red creeping in from the screen's edges when enemy fire strikes the vehicle.
void damageOverlay(sl::Object* overlay) {
  constexpr glm::vec4 kHit{0.75f, 0.08f, 0.02f, 0.7f};
  sl::Object* flash = node(overlay, "Damage", fill());
  decal(flash, "Bottom", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 180}}, kHit, "gradient-v");
  sl::ui::Image* top = decal(flash, "Top", {{0, 1}, {1, 1}, {0.5f, 0.5f}, {0, -90}, {0, 180}}, kHit, "gradient-v");
  top->object().setLocalEulerAngles({0, 0, 180});
  flash->setActive(false);
  overlay->addComponent<sl::Animator>(
      flashController({{std::string(params::BloodSplatter), 0, 0.6f, 0.04f, 0.7f, 1.04f, 1.0f}}));
}

}  // namespace

void buildVehicleHudControls(sl::Engine&, sl::Object* hudRoot, VehicleRig& rig) {
  if (!hudRoot) return;
  if (sl::Object* overlay = hudRoot->child(1)) damageOverlay(overlay);

  // The crosshair goes in the HUD's back layer, under every control.
  sl::Object* cross = crosshair(hudRoot->child(0) ? hudRoot->child(0) : hudRoot);
  sl::Animator* banner = killBanner(hudRoot, "Vehicle Kill Banner", "TARGET DOWN");

  // ---- health, top left
  sl::ui::Image* back = decal(hudRoot, "Vehicle Health", at({0, 1}, {220, -46}, {320, 32}), colors::plate, "rounded");
  sl::ui::Image* bar = decal(&back->object(), "Fill", fill(4), glm::vec4(0.35f, 0.8f, 0.3f, 1.0f), "rounded");
  bar->fillMethod = sl::ui::FillMethod::Horizontal;
  // The caption on a plate of its own: it lies over the sky.
  sl::ui::Image* captionPlate =
      decal(&back->object(), "Label Plate", at({0, 0.5f}, {-92, 0}, {86, 32}), colors::plate, "rounded");
  text(&captionPlate->object(), "Label", fill(), "ARMOR", 22, colors::white, sl::ui::TextAlign::Center, true);

  // ---- fire (held) under the right thumb, the shield under the left
  sl::Ref<csBarrelFunction> barrels = rig.barrels;
  sl::ui::Button* fire = thumbButton(hudRoot, "Vehicle Fire", {1, 0}, {-160, 180}, 220,
                                     glm::vec4(0.72f, 0.14f, 0.1f, 0.85f), "bullet", "FIRE", {0.34f, 0.8f});
  fire->hotkey = sl::Key::Space;
  fire->lockedMouseButton = sl::MouseButton::Left;
  fire->onPress.add([barrels] {
    if (barrels) barrels->Shoot(true);
  });
  fire->onRelease.add([barrels] {
    if (barrels) barrels->Shoot(false);
  });

  sl::Ref<MiniGun> shield = rig.shield;
  sl::ui::Button* shieldButton = thumbButton(hudRoot, "Vehicle Shield", {0, 0}, {150, 175}, 160,
                                             glm::vec4(0.1f, 0.32f, 0.6f, 0.9f), "ring", "SHIELD", {0.8f, 0.8f});
  // The button's own image refills like a clock during the recharge.
  if (auto* face = shieldButton->object().getComponent<sl::ui::Image>())
    face->fillMethod = sl::ui::FillMethod::Radial360;
  shieldButton->hotkey = sl::Key::F;
  shieldButton->lockedMouseButton = sl::MouseButton::Right;
  shieldButton->onPress.add([shield] {
    if (shield) shield->Shielded();
  });

  // The HUD size and the left-handed layout.
  auto* layout = hudRoot->addComponent<HudLayout>();
  layout->add(fire->object(), HudLayout::Side::Mirrored, {-190, 190});
  layout->add(shieldButton->object(), HudLayout::Side::Mirrored, {150, 150});

  if (rig.gunControl) {
    rig.gunControl->CrossHair = cross;
    rig.gunControl->SpriteShot = banner;
  }
  if (rig.shield) rig.shield->ShieldButton = shieldButton;
  if (rig.player) rig.player->health = bar;
  // Where incoming fire comes from, round the crosshair as on foot.
  buildThreatMarkers(hudRoot, rig.player);
}

}  // namespace content
