// A run of text laid out by the renderer inside its rect, vertically centred. The font size is
// in canvas units (it scales with the canvas and the object's scale). Texts do not take
// touches unless raycastTarget is set.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace sl::ui {

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  float fontSize = 24.0f;
  TextAlign align = TextAlign::Center;
  bool bold = false;

  // The width of the widest line at fontSize, in canvas units, by UiSystem::measureText.
  float preferredWidth() const;

  void draw(const LayoutFrame& frame, std::vector<Command>& out) const override;
  std::string_view typeName() const override { return "Text"; }
};

}  // namespace sl::ui
