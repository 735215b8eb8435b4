// A picture for an image widget: a procedural sprite name, or a named texture (a rendered
// picture) in its place, and the colour it is drawn in.
#pragma once

#include <glm/vec4.hpp>
#include <string>

#include "engine/ui/Image.h"

struct Sprite {
  std::string name;
  glm::vec4 color{1.0f};
  std::string texture;

  void applyTo(sl::ui::Image& image) const {
    image.sprite = name;
    image.color = color;
    image.texture = texture;
  }
};
