// A filled rectangle or a named procedural sprite (see DrawList.h for the names), optionally
// filled only in part (bars, radial timers). It turns with its object.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace sl::ui {

class Image : public Graphic {
 public:
  std::string sprite;  // "" draws a plain rectangle
  // Names a texture the renderer holds (a camera's target texture); drawn instead of the sprite.
  std::string texture;
  FillMethod fillMethod = FillMethod::None;
  // Fits the sprite inside the rect at `spriteAspect` (width ÷ height), centred.
  bool preserveAspect = false;
  float spriteAspect = 1.0f;

  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1.
  void setFillAmount(float amount);

  void draw(const LayoutFrame& frame, std::vector<Command>& out) const override;
  std::string_view typeName() const override { return "Image"; }

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace sl::ui
