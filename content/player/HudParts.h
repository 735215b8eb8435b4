// Pieces both heads-up displays (on foot and in the vehicle) are built from: decorative images
// that let drags through, centred captions, round thumb buttons, the crosshair's hit marker and
// the kill banner.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "content/ui/UiKit.h"

namespace sl {
class Animator;
class Object;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace sl

namespace content::hud {

// A decorative image: it never takes touches, so the view can be dragged through it.
sl::ui::Image* decal(sl::Object* parent, std::string name, const kit::Place& place, glm::vec4 color,
                     std::string sprite = "");
// A caption centred in its place.
sl::ui::Text* label(sl::Object* parent, std::string name, const kit::Place& place, std::string content, float size,
                    glm::vec4 color = kit::colors::white, bool bold = true);
// A round thumb control with an icon (`iconShape` scales it) over its caption.
sl::ui::Button* thumbButton(sl::Object* parent, std::string name, glm::vec2 anchor, glm::vec2 position, float size,
                            glm::vec4 color, std::string icon, std::string caption, glm::vec2 iconShape = {1, 1});
// The crosshair's hit marker, "Hit Marker", `size` across: four diagonal strokes of `stroke`
// set `spread` from the centre, popped by the trigger "isShooting".
sl::Object* hitMarker(sl::Object* crossHair, float size, float spread, glm::vec2 stroke);
// The kill banner at the top of the screen: `bodyText` on a dark plate for a body kill
// ("bodyShot"), "HEADSHOT!" on a red one for a head shot ("headShot").
sl::Animator* killBanner(sl::Object* root, std::string name, std::string bodyText);
inline constexpr glm::vec2 kKillBannerSize{190, 56};
inline constexpr float kKillBannerPop = 1.08f;  // the banner's scale at the height of its pop

}  // namespace content::hud
