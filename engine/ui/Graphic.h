// The base of the widgets that draw: a colour, whether it takes touches, and its draw commands.
// A graphic draws in its object's layout frame (its own RectLayout, or the one it inherits).
#pragma once

#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/LayoutFrame.h"

namespace sl::ui {

class Graphic : public Component {
 public:
  glm::vec4 color{1.0f};
  // Takes touches: it is found by the UI routing and blocks what lies below it. Images take
  // touches by default, texts do not.
  bool raycastTarget = true;

  // The colour multiplied in by the control that uses this graphic (pressed, disabled).
  const glm::vec4& tint() const { return tint_; }
  void setTint(const glm::vec4& tint) { tint_ = tint; }
  glm::vec4 drawColor() const { return color * tint_; }

  // Appends this graphic's commands, placed by `frame`.
  virtual void draw(const LayoutFrame& frame, std::vector<Command>& out) const = 0;
  std::string_view typeName() const override { return "Graphic"; }

 private:
  glm::vec4 tint_{1.0f};
};

}  // namespace sl::ui
