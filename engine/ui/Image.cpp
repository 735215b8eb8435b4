// Image drawing: one quad command.
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace sl::ui {

// NaN needs its own test because std::clamp would let it through.
void Image::setFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

void Image::draw(const LayoutFrame& frame, std::vector<Command>& out) const {
  Rect local = frame.rect;
  if (preserveAspect && spriteAspect > 0.0f && local.w > 0.0f && local.h > 0.0f) {
    // Takes the largest fit: a 200×100 rect at aspect 1 gives 100×100 moved right by 50, at aspect
    // 4 it gives 200×50 moved up by 25.
    const float w = std::min(local.w, local.h * spriteAspect);
    const float h = w / spriteAspect;
    local = {local.x + (local.w - w) * 0.5f, local.y + (local.h - h) * 0.5f, w, h};
  }
  const LayoutFrame::Placement p = frame.place(local);
  Command c;
  c.kind = Command::Kind::Quad;
  c.quad.rect = p.rect;
  c.quad.color = drawColor();
  c.quad.sprite = sprite;
  c.quad.texture = texture;
  c.quad.fill = fillMethod;
  // Without a fill method the whole quad shows, while the stored amount stays untouched.
  c.quad.fillAmount = fillMethod == FillMethod::None ? 1.0f : fillAmount_;
  c.quad.rotationDegrees = p.rotationDegrees;
  out.push_back(std::move(c));
}

}  // namespace sl::ui
