// Text drawing: one text command.
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"

namespace sl::ui {

float Text::preferredWidth() const {
  const UiSystem* ui = engine().subsystem<UiSystem>();
  float widest = 0.0f;
  size_t start = 0;
  // The `<=` lets empty text or a trailing newline count as one empty line. The last line sets
  // start to size + 1, which ends the loop.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string_view line(text.data() + start, end - start);
    widest = std::max(widest, ui ? ui->textWidth(line, fontSize) : UiSystem::estimateTextWidth(line, fontSize));
    start = end + 1;
  }
  return widest;
}

void Text::draw(const LayoutFrame& frame, std::vector<Command>& out) const {
  if (text.empty()) return;
  const LayoutFrame::Placement p = frame.place(frame.rect);
  Command c;
  c.kind = Command::Kind::Text;
  c.text.rect = p.rect;
  c.text.text = text;
  // World-space text leaves out the canvas's scale factor: at fontSize 24, scale 1.5 and factor 2
  // it is 36, against 72 on screen.
  c.text.size = fontSize * p.scale.y * (frame.worldSpace ? 1.0f : frame.scaleFactor);
  c.text.color = drawColor();
  c.text.align = align;
  c.text.bold = bold;
  out.push_back(std::move(c));
}

}  // namespace sl::ui
