// The screen builders.
#include "content/ui/UiKit.h"

#include <cmath>

namespace content::kit {

// Builds screen objects in layers: a Place describes a rect, node() turns it into a child object
// with a RectLayout, and image() and text() add one visible component to such a node. button() and
// slider() are put together from those, with the background or track image as the parent of the
// label, fill and knob. canvas() stands apart, as it makes an object with a Canvas and no rect of
// its own. The builders hand back what they made, so that the caller can attach listeners or more
// children.
Place at(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) { return {anchor, anchor, anchor, position, size}; }
// With the anchors at the parent's corners, size is added to the parent's size: fill(4) gives -8
// on each axis, 4 off each side of the centred pivot.
Place fill(float inset) { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset}}; }

sl::Object* canvas(sl::Engine& e, std::string name, int sortOrder, sl::Object* parent) {
  sl::Object* o = e.createObject(std::move(name), parent);
  auto* c = o->addComponent<sl::ui::Canvas>();
  c->sortOrder = sortOrder;
  return o;
}

sl::Object* node(sl::Object* parent, std::string name, const Place& place) {
  sl::Object* o = parent->engine().createObject(std::move(name), parent);
  auto* r = o->addComponent<sl::ui::RectLayout>();
  r->anchorMin = place.anchorMin;
  r->anchorMax = place.anchorMax;
  r->pivot = place.pivot;
  r->anchoredPosition = place.position;
  r->sizeDelta = place.size;
  return o;
}

sl::ui::Image* image(sl::Object* parent, std::string name, const Place& place, glm::vec4 color, std::string sprite) {
  auto* img = node(parent, std::move(name), place)->addComponent<sl::ui::Image>();
  img->color = color;
  img->sprite = std::move(sprite);
  return img;
}

sl::ui::Text* text(sl::Object* parent, std::string name, const Place& place, std::string content, float size,
                   glm::vec4 color, sl::ui::TextAlign align, bool bold) {
  auto* t = node(parent, std::move(name), place)->addComponent<sl::ui::Text>();
  t->text = std::move(content);
  t->fontSize = size;
  t->color = color;
  t->align = align;
  t->bold = bold;
  return t;
}

namespace {
float channel(float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float luminance(glm::vec4 c) { return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b); }
}  // namespace

// Compares by the WCAG contrast ratio, ignoring alpha. Olive has a luminance near 0.08, so white
// reaches about 7.9:1 and is used; orange is near 0.37, where white gets only 2.5:1, so the label
// is ink.
glm::vec4 labelColorOn(glm::vec4 background) {
  // White reads at 4.5:1 on anything darker than a luminance of about 0.18.
  return (1.05f / (luminance(background) + 0.05f)) >= 4.5f ? colors::white : colors::ink;
}

sl::ui::Button* button(sl::Object* parent, std::string name, const Place& place, std::string label, glm::vec4 color,
                       std::string sprite, float labelSize) {
  sl::ui::Image* bg = image(parent, std::move(name), place, color, std::move(sprite));
  auto* b = bg->object().addComponent<sl::ui::Button>();
  if (!label.empty())
    text(&bg->object(), "Label", fill(4), std::move(label), labelSize, labelColorOn(color), sl::ui::TextAlign::Center,
         true);
  return b;
}

sl::ui::Slider* slider(sl::Object* parent, std::string name, const Place& place, float minValue, float maxValue,
                       float value) {
  sl::ui::Image* track = image(parent, std::move(name), place, glm::vec4(0.15f, 0.17f, 0.16f, 0.95f), "rounded");
  sl::Object* o = &track->object();
  auto* s = o->addComponent<sl::ui::Slider>();
  sl::ui::Image* fillImage = image(o, "Fill", fill(4), colors::orange, "rounded");
  // The fill lies over the track, so it must not take the touches meant for the slider.
  fillImage->raycastTarget = false;
  const float h = place.size.y;
  sl::ui::Image* knob = image(o, "Handle", at({0, 0.5f}, {0, 0}, {h * 1.3f, h * 1.3f}), colors::white, "circle");
  s->fill = &fillImage->object();
  s->handle = &knob->object();
  s->targetGraphic = knob;
  // The range goes in before the value that is measured against it, and the value is set without
  // notifying, so building a slider reports no change.
  s->setRange(minValue, maxValue);
  s->setValueWithoutNotify(value);
  return s;
}

}  // namespace content::kit
