// The vehicle HUD.
#include "content/gameplay/VehicleHud.h"

#include <string>

#include "content/player/HudFlash.h"
#include "content/player/PlayerRigs.h"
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

// A decorative image: it never takes touches, so the view can be dragged through it.
sl::ui::Image* decal(sl::Object* parent, std::string name, const Place& place, glm::vec4 color,
                     std::string sprite = "") {
  sl::ui::Image* img = image(parent, std::move(name), place, color, std::move(sprite));
  img->raycastTarget = false;
  return img;
}

sl::ui::Button* roundButton(sl::Object* parent, std::string name, glm::vec2 anchor, glm::vec2 position, float size,
                            glm::vec4 color, std::string icon, glm::vec2 iconShape, std::string caption) {
  sl::ui::Button* b = button(parent, std::move(name), at(anchor, position, {size, size}), "", color, "circle");
  b->pressedColor = {0.7f, 0.7f, 0.7f, 1.0f};
  decal(&b->object(), "Rim", fill(0), glm::vec4(1, 1, 1, 0.35f), "ring");
  decal(&b->object(), "Icon", at({0.5f, 0.5f}, {0, size * 0.1f}, iconShape * (size * 0.42f)), colors::white,
        std::move(icon));
  text(&b->object(), "Caption", at({0.5f, 0.5f}, {0, -size * 0.27f}, {size, size * 0.2f}), std::move(caption),
       size * 0.15f, colors::white, sl::ui::TextAlign::Center, true);
  return b;
}

// Child 0 the reticle (its images take the target colour), child 1 the range marks, child 2
// the hit marker.
sl::Object* crosshair(sl::Object* root) {
  sl::Object* o = node(root, "Vehicle Crosshair", at({0.5f, 0.5f}, {0, 0}, {160, 160}));
  sl::Object* reticle = node(o, "Reticle", fill());
  decal(reticle, "Ring", at({0.5f, 0.5f}, {0, 0}, {64, 64}), colors::white, "ring");
  const glm::vec2 ticks[4] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 d = ticks[i];
    decal(reticle, "Tick " + std::to_string(i), at({0.5f, 0.5f}, d * 46.0f, d.x == 0 ? glm::vec2(4, 22) : glm::vec2(22, 4)),
          colors::white);
  }
  decal(reticle, "Dot", at({0.5f, 0.5f}, {0, 0}, {6, 6}), colors::white, "circle");
  sl::Object* marks = node(o, "Range Marks", fill());
  for (int i = 1; i <= 3; ++i)
    decal(marks, "Mark " + std::to_string(i), at({0.5f, 0.5f}, {0, -40.0f - 14.0f * static_cast<float>(i)}, {14.0f - 3.0f * static_cast<float>(i), 2}),
          glm::vec4(1, 1, 1, 0.6f));
  sl::Object* hit = node(o, "Hit Marker", at({0.5f, 0.5f}, {0, 0}, {90, 90}));
  sl::Object* strokes = node(hit, "Marks", fill());
  for (int i = 0; i < 4; ++i) {
    const float sx = i % 2 == 0 ? 1.0f : -1.0f;
    const float sy = i < 2 ? 1.0f : -1.0f;
    sl::ui::Image* m = decal(strokes, "Mark " + std::to_string(i), at({0.5f, 0.5f}, {sx * 24, sy * 24}, {5, 20}),
                             {1.0f, 0.95f, 0.9f, 1});
    m->object().setLocalEulerAngles({0, 0, sx * sy * 45.0f});
  }
  strokes->setActive(false);
  hit->addComponent<sl::Animator>(flashController({{std::string(params::IsShooting), 0, 0.28f, 0.0f, 0.6f, 1.5f, 1.0f}}));
  return o;
}

sl::Animator* killBanner(sl::Object* root) {
  sl::Object* o = node(root, "Vehicle Kill Banner", at({0.5f, 1}, {0, -150}, {440, 76}));
  sl::ui::Image* body = decal(o, "Body Shot", fill(), glm::vec4(0.05f, 0.06f, 0.05f, 0.8f), "rounded");
  text(&body->object(), "Text", fill(4), "TARGET DOWN", 40, colors::orange, sl::ui::TextAlign::Center, true);
  body->object().setActive(false);
  sl::ui::Image* head = decal(o, "Head Shot", fill(), glm::vec4(0.5f, 0.05f, 0.04f, 0.85f), "rounded");
  text(&head->object(), "Text", fill(4), "HEADSHOT!", 44, colors::gold, sl::ui::TextAlign::Center, true);
  head->object().setActive(false);
  return o->addComponent<sl::Animator>(
      flashController({{std::string(params::BodyShot), 0, 1.6f, 0.06f, 0.3f, 1.35f, 1.0f},
                       {std::string(params::HeadShot), 1, 1.8f, 0.06f, 0.3f, 1.6f, 1.0f}}));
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

  sl::Object* cross = crosshair(hudRoot);
  sl::Animator* banner = killBanner(hudRoot);

  // ---- health, top left
  sl::ui::Image* back = decal(hudRoot, "Vehicle Health", at({0, 1}, {220, -46}, {340, 32}), colors::dim, "rounded");
  sl::ui::Image* bar = decal(&back->object(), "Fill", fill(4), glm::vec4(0.35f, 0.8f, 0.3f, 1.0f), "rounded");
  bar->fillMethod = sl::ui::FillMethod::Horizontal;
  text(&back->object(), "Label", at({0, 0.5f}, {-84, 0}, {76, 30}), "ARMOR", 22, colors::khaki,
       sl::ui::TextAlign::Right, true);

  // ---- fire (held) under the right thumb, the shield under the left
  sl::Ref<csBarrelFunction> barrels = rig.barrels;
  sl::ui::Button* fire = roundButton(hudRoot, "Vehicle Fire", {1, 0}, {-160, 180}, 220, glm::vec4(0.72f, 0.14f, 0.1f, 0.85f),
                                     "bullet", {0.34f, 0.8f}, "FIRE");
  fire->hotkey = sl::Key::Space;
  fire->onPress.add([barrels] {
    if (barrels) barrels->Shoot(true);
  });
  fire->onRelease.add([barrels] {
    if (barrels) barrels->Shoot(false);
  });

  sl::Ref<MiniGun> shield = rig.shield;
  sl::ui::Button* shieldButton = roundButton(hudRoot, "Vehicle Shield", {0, 0}, {150, 175}, 160,
                                             glm::vec4(0.16f, 0.42f, 0.7f, 0.9f), "ring", {0.8f, 0.8f}, "SHIELD");
  // The button's own image refills like a clock during the recharge.
  if (auto* face = shieldButton->object().getComponent<sl::ui::Image>()) face->fillMethod = sl::ui::FillMethod::Radial360;
  shieldButton->hotkey = sl::Key::F;
  shieldButton->onPress.add([shield] {
    if (shield) shield->Shielded();
  });

  if (rig.gunControl) {
    rig.gunControl->CrossHair = cross;
    rig.gunControl->SpriteShot = banner;
  }
  if (rig.shield) rig.shield->ShieldButton = shieldButton;
  if (rig.player) rig.player->health = bar;
}

}  // namespace content
