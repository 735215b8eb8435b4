// The on-foot HUD.
#include "content/player/FootHud.h"

#include <string>

#include "content/effects/ThreatMarkers.h"
#include "content/player/HudFlash.h"
#include "content/player/HudParts.h"
#include "content/player/PlayerRigs.h"
#include "content/ui/HudLayout.h"
#include "content/ui/UiKit.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectLayout.h"
#include "game/level/SceneContract.h"
#include "game/player/AnimationHandler.h"
#include "game/player/Crosshair.h"
#include "game/player/CrosshairManager.h"
#include "game/player/HandleShooting.h"
#include "game/player/InputManager.h"
#include "game/player/PlayerMovement.h"

namespace content {
namespace {
using namespace kit;
using namespace hud;

constexpr glm::vec4 kBlood{0.62f, 0.02f, 0.02f, 0.85f};
constexpr float kZoomStep = 4.0f;  // degrees of field of view per tap of - or +

// What the on-foot HUD shows of the player's state each frame: the zoom slider only while the
// scope is up (whatever took the scope away), its fill from the wide end to the handle so it
// grows as the view zooms in, and the aim control lit while aiming.
class FootHudView : public sl::Component {
 public:
  sl::Ref<sl::Object> scope;
  sl::Ref<sl::ui::Slider> zoom;
  sl::Ref<sl::ui::RectLayout> zoomFill;
  sl::Ref<InputManager> input;
  sl::Ref<sl::Object> aimOn;

  void update() override {
    if (zoom) {
      const bool scoped = scope && scope->activeSelf();
      if (zoom->object().activeSelf() != scoped) zoom->object().setActive(scoped);
      // The slider runs right to left (its value is the field of view): the handle sits at
      // 1 - t of the track.
      if (zoomFill) {
        zoomFill->anchorMin = {0, 0};
        zoomFill->anchorMax = {1.0f - zoom->normalizedValue(), 1};
      }
    }
    if (aimOn) {
      const bool aiming = input && input->mouse2 >= 0.5f;
      if (aimOn->activeSelf() != aiming) aimOn->setActive(aiming);
    }
  }
  std::string_view typeName() const override { return "FootHudView"; }
};

sl::Object* plainCrosshair(sl::Object* crossHair, Crosshair*& out) {
  sl::Object* o = node(crossHair, "Plain Crosshair", at({0.5f, 0.5f}, {0, 0}, {80, 80}));
  auto* c = o->addComponent<Crosshair>();
  struct Tick {
    const char* name;
    glm::vec2 up;
    glm::vec2 size;
  };
  // The five images the shots colour: four ticks and a thin ring round the aim point. The
  // reticle is open: each tick starts at the spread and runs outward and the ring is hollow, so
  // a soldier a few pixels tall under the aim point stays in plain view.
  const Tick ticks[5] = {{"Tick Up", {0, 1}, {3, 14}},
                         {"Tick Down", {0, -1}, {3, 14}},
                         {"Tick Left", {-1, 0}, {14, 3}},
                         {"Tick Right", {1, 0}, {14, 3}},
                         {"Ring", {0, 0}, {12, 12}}};
  for (const Tick& t : ticks) {
    kit::Place place = at({0.5f, 0.5f}, t.up * c->defaultSpread, t.size);
    place.pivot = glm::vec2(0.5f) - t.up * 0.5f;  // the inner end sits at the spread
    sl::ui::Image* img = decal(o, t.name, place, colors::white, t.up == glm::vec2(0) ? "ring" : "");
    c->parts.push_back({img, t.up});
  }
  out = c;
  return o;
}

// The sniper scope: a lens with black all round it, on any screen's shape. The main camera
// draws only within the lens's square while it shows (its picture is hidden elsewhere).
sl::Object* sniperScope(sl::Object* crossHair, Crosshair*& out, sl::Camera* camera) {
  sl::Object* o = node(crossHair, "Sniper Scope", fill());
  auto* c = o->addComponent<Crosshair>();
  // The scope stays whole: no spread, no spin.
  c->allowSpread = false;
  c->allowRotating = false;
  c->defaultSpread = 0;
  const glm::vec4 black{0.02f, 0.02f, 0.02f, 1};
  sl::ui::Image* lens = decal(o, "Lens", at({0.5f, 0.5f}, {0, 0}, {720, 720}), black, "scope");
  decal(&lens->object(), "Mask Left", {{0, 0}, {0, 1}, {1, 0.5f}, {0, 0}, {1400, 400}}, black);
  decal(&lens->object(), "Mask Right", {{1, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {1400, 400}}, black);
  decal(&lens->object(), "Mask Top", {{0, 1}, {1, 1}, {0.5f, 0}, {0, 0}, {2800, 1400}}, black);
  decal(&lens->object(), "Mask Bottom", {{0, 0}, {1, 0}, {0.5f, 1}, {0, 0}, {2800, 1400}}, black);
  if (camera) camera->shownThrough = lens->object().getComponent<sl::ui::RectLayout>();
  decal(&lens->object(), "Red Dot", at({0.5f, 0.5f}, {0, 0}, {5, 5}), {1.0f, 0.1f, 0.05f, 1}, "circle");
  c->parts.push_back({lens, {0, 0}});
  out = c;
  o->setActive(false);
  return o;
}

void bloodOverlay(sl::Object* overlay) {
  sl::Object* blood = node(overlay, "Blood", fill());
  // Red creeping in from the screen's edges, heaviest at the edge.
  decal(blood, "Bottom", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 220}}, kBlood, "gradient-v");
  sl::ui::Image* top = decal(blood, "Top", {{0, 1}, {1, 1}, {0.5f, 0.5f}, {0, -110}, {0, 220}}, kBlood, "gradient-v");
  top->object().setLocalEulerAngles({0, 0, 180});
  sl::ui::Image* left =
      decal(blood, "Left", {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {130, 0}, {900, 260}}, kBlood, "gradient-v");
  left->object().setLocalEulerAngles({0, 0, -90});
  sl::ui::Image* right =
      decal(blood, "Right", {{1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-130, 0}, {900, 260}}, kBlood, "gradient-v");
  right->object().setLocalEulerAngles({0, 0, 90});
  const glm::vec3 drops[] = {{-500, 230, 70}, {520, -200, 90}, {-430, -250, 50}, {470, 260, 60}, {-560, 20, 40}};
  for (size_t i = 0; i < std::size(drops); ++i)
    decal(blood, "Drop " + std::to_string(i), at({0.5f, 0.5f}, {drops[i].x, drops[i].y}, {drops[i].z, drops[i].z}),
          {0.5f, 0.0f, 0.0f, 0.8f}, "circle");
  blood->setActive(false);
  overlay->addComponent<sl::Animator>(
      flashController({{std::string(params::BloodSplatter), 0, 1.1f, 0.04f, 0.75f, 1.06f, 1.0f}}));
}

}  // namespace

void buildFootHudControls(sl::Engine&, sl::Object* hudRoot, FootRig& rig) {
  if (!hudRoot) return;
  InputManager* input = rig.input;
  HandleShooting* shooting = rig.shooting;

  // Child 1 is the hit overlay the enemies' hits splash.
  if (sl::Object* overlay = hudRoot->child(1)) bloodOverlay(overlay);

  // ---- crosshair, in the HUD's back layer (under every control): child 0 the plain crosshair
  // (its five images take the target colour), child 1 the sniper scope, child 2 the hit marker.
  sl::Object* crossHair = node(hudRoot->child(0) ? hudRoot->child(0) : hudRoot, "Crosshair", fill());
  Crosshair* plain = nullptr;
  Crosshair* scope = nullptr;
  plainCrosshair(crossHair, plain);
  sl::Object* scopeObject = sniperScope(crossHair, scope, rig.camera);
  hitMarker(crossHair, 60, 16, {4, 14});
  auto* manager = crossHair->addComponent<CrosshairManager>();
  manager->crosshairs = {plain, scope};
  manager->index = 0;

  sl::Animator* banner = killBanner(hudRoot, "Kill Banner", "BODY SHOT");

  // ---- health, top left
  sl::ui::Image* healthBack = decal(hudRoot, "Health", at({0, 1}, {200, -46}, {300, 30}), colors::dim, "rounded");
  sl::ui::Image* healthFill =
      decal(&healthBack->object(), "Fill", fill(4), glm::vec4(0.35f, 0.8f, 0.3f, 1.0f), "rounded");
  healthFill->fillMethod = sl::ui::FillMethod::Horizontal;
  decal(&healthBack->object(), "Heart", at({0, 0.5f}, {-22, 0}, {36, 36}), glm::vec4(0.9f, 0.2f, 0.2f, 1), "heart");

  // ---- ammunition, beside the fire control
  sl::ui::Image* ammoBack = decal(hudRoot, "Ammo", at({1, 0}, {-330, 250}, {150, 60}), colors::dim, "rounded");
  decal(&ammoBack->object(), "Bullet", at({0, 0.5f}, {26, 0}, {18, 42}), colors::gold, "bullet");
  sl::ui::Text* ammo = label(&ammoBack->object(), "Count", at({0.5f, 0.5f}, {14, 0}, {100, 56}), "30", 40);

  // ---- sniper zoom, bottom centre, shown while scoped; its value is the field of view, so the
  // right end (the smaller angle) zooms in. - and + step it; it sits low enough that they stay
  // clear of reload (and, left-handed, of its mirror) at every HUD size.
  sl::ui::Slider* zoom = slider(hudRoot, "Zoom", at({0.5f, 0}, {0, 24}, {160, 34}), footrig::kSniperFovMin,
                                footrig::kSniperFovMax, footrig::kSniperFovStart);
  zoom->direction = sl::ui::SlideDirection::RightToLeft;
  sl::ui::RectLayout* zoomFill = zoom->fill ? zoom->fill->getComponent<sl::ui::RectLayout>() : nullptr;
  zoom->fill = nullptr;  // FootHudView fills it from the wide end
  sl::ui::Image* caption =
      decal(&zoom->object(), "Caption Back", at({0.5f, 1}, {0, 30}, {120, 36}), colors::dim, "rounded");
  label(&caption->object(), "Caption", fill(), "ZOOM", 26);
  sl::Ref<sl::ui::Slider> zoomRef = zoom;
  for (const bool wider : {true, false}) {
    sl::ui::Button* step = button(&zoom->object(), wider ? "Zoom Out" : "Zoom In",
                                  at({wider ? 0.0f : 1.0f, 0.5f}, {wider ? -44.0f : 44.0f, 0}, {64, 64}),
                                  wider ? "-" : "+", glm::vec4(0.2f, 0.22f, 0.21f, 0.9f), "circle", 40);
    step->hotkey = wider ? sl::Key::Minus : sl::Key::Equals;
    step->onClick.add([zoomRef, wider] {
      if (zoomRef) zoomRef->setValue(zoomRef->value() + (wider ? kZoomStep : -kZoomStep));
    });
  }
  zoom->object().setActive(false);

  // ---- the thumb controls
  sl::Ref<InputManager> in = input;
  sl::ui::Button* aim =
      thumbButton(hudRoot, "Aim", {0, 0}, {150, 175}, 180, glm::vec4(0.28f, 0.34f, 0.2f, 0.85f), "crosshair", "AIM");
  aim->hotkey = sl::Key::Q;
  aim->lockedMouseButton = sl::MouseButton::Right;
  // Lit while aiming: a bright ring and a caption that says what the next press does.
  sl::Object* aimOn = node(&aim->object(), "Aim On", fill());
  decal(aimOn, "Ring", fill(-6), colors::orange, "ring");
  // Over the caption "AIM", on a plate of the button's own colour.
  sl::ui::Image* plate = decal(aimOn, "Plate", at({0.5f, 0.5f}, {0, -180 * 0.27f}, {150, 36}),
                               glm::vec4(0.28f, 0.34f, 0.2f, 1.0f), "rounded");
  label(&plate->object(), "Caption", fill(), "AIMING", 27);
  aimOn->setActive(false);
  // A toggle: rises to aim, or ducks back into cover. A reload drops the aim, so the next press
  // aims again.
  aim->onPress.add([in] {
    if (in) in->aim(in->mouse2 < 0.5f);
  });
  sl::ui::Button* fire = thumbButton(hudRoot, "Fire", {1, 0}, {-150, 175}, 200, glm::vec4(0.72f, 0.14f, 0.1f, 0.85f),
                                     "bullet", "FIRE", {0.34f, 0.8f});
  fire->hotkey = sl::Key::Space;
  fire->lockedMouseButton = sl::MouseButton::Left;
  fire->onPress.add([in] {
    if (in) in->isShoot(true);
  });
  fire->onRelease.add([in] {
    if (in) in->isShoot(false);
  });
  sl::ui::Button* reload = thumbButton(hudRoot, "Reload", {1, 0}, {-330, 95}, 124, glm::vec4(0.2f, 0.22f, 0.21f, 0.85f),
                                       "ring", "RELOAD", {0.8f, 0.8f});
  reload->hotkey = sl::Key::R;
  reload->onPress.add([in] {
    if (in) in->ReloadWeapon();
  });
  sl::ui::Button* swap = thumbButton(hudRoot, "Switch", {1, 0}, {-150, 372}, 124, glm::vec4(0.2f, 0.22f, 0.21f, 0.85f),
                                     "arrow-right", "SWITCH");
  swap->hotkey = sl::Key::E;
  swap->onPress.add([in] {
    if (in) in->SwitchWeapon();
  });

  // Cover moves to the neighbouring hide point, above the left thumb.
  sl::Ref<sl::Object> player = rig.player;
  sl::Object* cover[2] = {nullptr, nullptr};
  for (const bool leftward : {true, false}) {
    sl::ui::Button* move =
        thumbButton(hudRoot, leftward ? "Move Left" : "Move Right", {0, 0}, {leftward ? 110.0f : 370.0f, 470}, 110,
                    glm::vec4(0.2f, 0.22f, 0.21f, 0.85f), leftward ? "arrow-left" : "arrow-right", "COVER");
    move->hotkey = leftward ? sl::Key::Z : sl::Key::C;
    cover[leftward ? 0 : 1] = &move->object();
    move->onClick.add([player, leftward] {
      if (!player) return;
      if (auto* handler = player->getComponent<AnimationHandler>())
        handler->ButtonAssignment(leftward ? controls::Left : controls::Right);
    });
  }

  // The HUD size and the left-handed layout: the thumb controls and the ammunition beside the
  // fire control change sides; health stays top left.
  // At 150 % the right thumb's controls close up around the fire control and the cover arrows
  // come down beside each other, clear of the top bar (centres from each control's corner).
  auto* layout = hudRoot->addComponent<HudLayout>();
  layout->add(aim->object(), HudLayout::Side::Mirrored, {180, 170});
  layout->add(fire->object(), HudLayout::Side::Mirrored, {-180, 170});
  layout->add(reload->object(), HudLayout::Side::Mirrored, {-420, 100});
  layout->add(swap->object(), HudLayout::Side::Mirrored, {-110, 420});
  layout->add(ammoBack->object(), HudLayout::Side::Mirrored, {-467, 260});
  layout->addPair(*cover[0], {100, 400}, *cover[1], {290, 400});

  auto* view = hudRoot->addComponent<FootHudView>();
  view->scope = scopeObject;
  view->zoom = zoom;
  view->zoomFill = zoomFill;
  view->input = input;
  view->aimOn = aimOn;

  if (input) input->slider = zoom;
  if (shooting) {
    shooting->CrossHair = crossHair;
    shooting->SpriteShot = banner;
    shooting->BulletsText = ammo;
  }
  if (rig.movement) rig.movement->health = healthFill;
  buildThreatMarkers(hudRoot, rig.movement);
}

}  // namespace content
