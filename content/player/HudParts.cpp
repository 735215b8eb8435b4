// Shared heads-up display pieces.
#include "content/player/HudParts.h"

#include "content/audio/FeedbackSounds.h"
#include "content/player/HudFlash.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/SceneContract.h"

namespace content::hud {

using namespace kit;

// Builds small HUD pieces from the kit's images, texts and buttons, and attaches animators to the
// ones that pop. Decals and labels are the building blocks of the thumb button, hit marker and
// kill banner. The two animated pieces keep their graphics in children that start inactive, and a
// flash controller on the parent shows them by child index, so creation order matters.
sl::ui::Image* decal(sl::Object* parent, std::string name, const Place& place, glm::vec4 color, std::string sprite) {
  sl::ui::Image* img = image(parent, std::move(name), place, color, std::move(sprite));
  img->raycastTarget = false;
  return img;
}

sl::ui::Text* label(sl::Object* parent, std::string name, const Place& place, std::string content, float size,
                    glm::vec4 color, bool bold) {
  return text(parent, std::move(name), place, std::move(content), size, color, sl::ui::TextAlign::Center, bold);
}

sl::ui::Button* thumbButton(sl::Object* parent, std::string name, glm::vec2 anchor, glm::vec2 position, float size,
                            glm::vec4 color, std::string icon, std::string caption, glm::vec2 iconShape) {
  sl::ui::Button* b = button(parent, std::move(name), at(anchor, position, {size, size}), "", color, "circle");
  b->pressedColor = {0.7f, 0.7f, 0.7f, 1.0f};
  decal(&b->object(), "Rim", fill(0), glm::vec4(1, 1, 1, 0.35f), "ring");
  decal(&b->object(), "Icon", at({0.5f, 0.5f}, {0, size * 0.1f}, iconShape * (size * 0.42f)), colors::white,
        std::move(icon));
  label(&b->object(), "Caption", at({0.5f, 0.5f}, {0, -size * 0.27f}, {size, size * 0.2f}), std::move(caption),
        size * 0.15f);
  return b;
}

sl::Object* hitMarker(sl::Object* crossHair, float size, float spread, glm::vec2 stroke) {
  sl::Object* o = node(crossHair, "Hit Marker", at({0.5f, 0.5f}, {0, 0}, {size, size}));
  // The strokes share one child so that the flash can hide and scale them together while the
  // animator's object stays active.
  sl::Object* marks = node(o, "Marks", fill());
  for (int i = 0; i < 4; ++i) {
    // The signs visit the corners in the order (+,+), (-,+), (+,-), (-,-).
    const float sx = i % 2 == 0 ? 1.0f : -1.0f;
    const float sy = i < 2 ? 1.0f : -1.0f;
    sl::ui::Image* m = decal(marks, "Mark " + std::to_string(i), at({0.5f, 0.5f}, {sx * spread, sy * spread}, stroke),
                             {1.0f, 0.95f, 0.9f, 1});
    m->object().setLocalEulerAngles({0, 0, sx * sy * 45.0f});
  }
  // "Hidden" has no callback to hide the marks, so they must start inactive.
  marks->setActive(false);
  // The hit is heard as well as seen.
  o->addComponent<sl::AudioSource>();
  // Opaque at once, the marks shrink from 1.5 to 1 and fade over the last 60 % of 0.28 s, from
  // about 0.11 s on. HudFlash looks for the audio source on this same object.
  o->addComponent<sl::Animator>(flashController(
      {{std::string(params::IsShooting), 0, 0.28f, 0.0f, 0.6f, 1.5f, 1.0f, feedbackSound("hit-confirm")}}));
  return o;
}

sl::Animator* killBanner(sl::Object* root, std::string name, std::string bodyText) {
  // Narrow enough to sit between the clock and the cover arrows at any HUD size, on either hand,
  // even at the height of its pop.
  sl::Object* o = node(root, std::move(name), at({0.5f, 1}, {0, -104}, {kKillBannerSize.x, kKillBannerSize.y}));
  // This plate must remain child 0 and the head-shot plate child 1, the indices the effects below
  // use.
  sl::ui::Image* body = decal(o, "Body Shot", fill(), glm::vec4(0.05f, 0.06f, 0.05f, 0.9f), "rounded");
  label(&body->object(), "Text", fill(4), std::move(bodyText), 26, colors::orange);
  body->object().setActive(false);
  sl::ui::Image* head = decal(o, "Head Shot", fill(), glm::vec4(0.45f, 0.04f, 0.03f, 0.92f), "rounded");
  label(&head->object(), "Text", fill(4), "HEADSHOT!", 28, colors::gold);
  head->object().setActive(false);
  // The kill is heard as well as seen.
  o->addComponent<sl::AudioSource>();
  const auto kill = feedbackSound("kill-confirm");
  // The body plate fades in over 0.06 × 1.6 = 0.096 s and out over the last 0.48 s; the head-shot
  // plate stays 0.2 s longer.
  return o->addComponent<sl::Animator>(
      flashController({{std::string(params::BodyShot), 0, 1.6f, 0.06f, 0.3f, kKillBannerPop, 1.0f, kill},
                       {std::string(params::HeadShot), 1, 1.8f, 0.06f, 0.3f, kKillBannerPop, 1.0f, kill}}));
}

}  // namespace content::hud
