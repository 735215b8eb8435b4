// Small builders for the game's screens: canvases, panels, texts, buttons and sliders placed
// with rect layout, in one consistent touch-friendly style.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace content::kit {

// Where a rect goes in its parent: anchors (0..1, +y up), pivot, offset and size in canvas units.
struct Place {
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 position{0.0f};
  glm::vec2 size{100.0f};
};
// A fixed-size rect anchored at one point of the parent (pivot at the same point).
Place at(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
// Fills the parent, inset by `inset` canvas units on every side.
Place fill(float inset = 0.0f);

namespace colors {
constexpr glm::vec4 panel{0.07f, 0.09f, 0.08f, 0.86f};
constexpr glm::vec4 dim{0.0f, 0.0f, 0.0f, 0.55f};
// A backing for text over the 3D view: dark enough for white text to read over a white sky.
constexpr glm::vec4 plate{0.0f, 0.0f, 0.0f, 0.72f};
constexpr glm::vec4 khaki{0.68f, 0.64f, 0.45f, 1.0f};
constexpr glm::vec4 olive{0.28f, 0.34f, 0.2f, 1.0f};
constexpr glm::vec4 orange{0.93f, 0.55f, 0.12f, 1.0f};
constexpr glm::vec4 red{0.78f, 0.16f, 0.12f, 1.0f};
constexpr glm::vec4 green{0.24f, 0.62f, 0.26f, 1.0f};
constexpr glm::vec4 white{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 gold{1.0f, 0.82f, 0.22f, 1.0f};
constexpr glm::vec4 grey{0.36f, 0.38f, 0.37f, 1.0f};  // dark enough for white labels
constexpr glm::vec4 clear{0.0f, 0.0f, 0.0f, 0.0f};
constexpr glm::vec4 ink{0.06f, 0.06f, 0.05f, 1.0f};  // text on bright buttons
}  // namespace colors

sl::Object* canvas(sl::Engine& e, std::string name, int sortOrder = 0, sl::Object* parent = nullptr);
sl::Object* node(sl::Object* parent, std::string name, const Place& place);
sl::ui::Image* image(sl::Object* parent, std::string name, const Place& place, glm::vec4 color,
                     std::string sprite = "");
sl::ui::Text* text(sl::Object* parent, std::string name, const Place& place, std::string content, float size,
                   glm::vec4 color = colors::white, sl::ui::TextAlign align = sl::ui::TextAlign::Center,
                   bool bold = false);
// A button with a background image and a centred label (label may be empty). The label is
// white, or near-black on a background too bright for white to read on.
sl::ui::Button* button(sl::Object* parent, std::string name, const Place& place, std::string label,
                       glm::vec4 color = colors::olive, std::string sprite = "rounded", float labelSize = 30.0f);
// The label colour that reads on `background`: white, or ink on a bright one.
glm::vec4 labelColorOn(glm::vec4 background);
// A horizontal slider with a track, a fill and a round handle.
sl::ui::Slider* slider(sl::Object* parent, std::string name, const Place& place, float minValue, float maxValue,
                       float value);

}  // namespace content::kit
