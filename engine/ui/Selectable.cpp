// Press bookkeeping, tinting and registration shared by every control.
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"

namespace sl::ui {

void Selectable::setInteractable(bool interactable) {
  if (interactable_ == interactable) return;
  interactable_ = interactable;
  // interactable_ is already false here, so press() turns away any new pointer while the held ones
  // are let go.
  if (!interactable_) releaseAll();
  refreshTint();
}

bool Selectable::isPressedBy(int pointerId) const {
  return std::find(pointers_.begin(), pointers_.end(), pointerId) != pointers_.end();
}

void Selectable::press(const PointerEvent& ev) {
  if (!interactable_ || !isActiveAndEnabled() || isPressedBy(ev.pointerId)) return;
  pointers_.push_back(ev.pointerId);
  pointerDown(ev, pointers_.size() == 1);
}

void Selectable::release(const PointerEvent& ev, bool over) {
  auto it = std::find(pointers_.begin(), pointers_.end(), ev.pointerId);
  if (it == pointers_.end()) return;
  pointers_.erase(it);
  // The pointer leaves the list before pointerUp() runs, so the handler sees pressed() as it now
  // stands, and `last` is true once the list is empty.
  pointerUp(ev, over, pointers_.empty());
}

// Takes the back pointer afresh on each pass because release() erases from pointers_ and its
// handler may change the list further. The events carry only a pointer id, with no position.
void Selectable::releaseAll() {
  while (!pointers_.empty()) {
    PointerEvent ev;
    ev.pointerId = pointers_.back();
    release(ev, false);
  }
}

Graphic* Selectable::tintTarget() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return object().getComponent<Graphic>();
}

void Selectable::refreshTint() {
  if (Graphic* g = tintTarget()) g->setTint(!interactable_ ? disabledColor : pressed() ? pressedColor : normalColor);
}

const LayoutFrame* Selectable::frame() const { return UiSystem::frameOf(object()); }

void Selectable::onEnable() {
  UiSystem::of(engine()).addSelectable(this);
  refreshTint();
}

void Selectable::onDisable() {
  // Objects being destroyed let go silently: the callbacks' targets may be gone already.
  if (object().destroyed())
    pointers_.clear();
  else
    releaseAll();
  // White undoes the state colour, so a switched-off control leaves its graphic untinted.
  if (Graphic* g = tintTarget()) g->setTint(glm::vec4(1.0f));
  // Looks the system up instead of calling of(), which would add one if none existed.
  if (UiSystem* ui = engine().subsystem<UiSystem>()) ui->removeSelectable(this);
}

}  // namespace sl::ui
