// The base of the controls that take touches: buttons, sliders, scrollbars, carousels.
//
// The UI routing presses a control with each finger that lands on it (several fingers may hold
// one control) and releases it when that finger lifts, wherever it then lies; `over` tells
// whether it lifted over the control. A control that is switched off, deactivated or made
// non-interactable while held is released at once, not over it; one being destroyed (or whose
// scene unloads) lets go silently. Controls that drag (sliders, scrollbars, carousels) also get
// the finger's drag.
// While interactable the control tints its target graphic: normal or pressed colour; while
// not, the disabled colour.
#pragma once

#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutFrame.h"
#include "engine/ui/PointerEvent.h"

namespace sl::ui {

class Selectable : public Component {
 public:
  // The graphic tinted by the control's state; null: the first graphic on the control's object.
  Ref<Graphic> targetGraphic;
  glm::vec4 normalColor{1.0f};
  glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  bool interactable() const { return interactable_; }
  void setInteractable(bool interactable);
  bool pressed() const { return !pointers_.empty(); }
  bool isPressedBy(int pointerId) const;

  // ---- called by the UI routing
  void press(const PointerEvent& ev);
  // Ignored for a pointer that is not pressing this control.
  void release(const PointerEvent& ev, bool over);
  virtual bool handlesDrag() const { return false; }
  // Drags are absolute: ev.position against ev.pressPosition.
  virtual void beginDrag(const PointerEvent& ev) { (void)ev; }
  virtual void drag(const PointerEvent& ev) { (void)ev; }
  virtual void endDrag(const PointerEvent& ev) { (void)ev; }
  // Runs during layout once this control's own rect is known, before its children are laid
  // out: controls place their parts (handles, items) here. Runs no callbacks.
  virtual void arrangeChildren(const LayoutFrame& own) { (void)own; }
  // Applies the state colour to the target graphic.
  void refreshTint();

  void onEnable() override;
  void onDisable() override;
  std::string_view typeName() const override { return "Selectable"; }

 protected:
  // A pointer went down on the control; `first` when no other pointer held it.
  virtual void pointerDown(const PointerEvent& ev, bool first) { (void)ev, (void)first; }
  // A pointer let go; `last` when no other pointer holds it any more.
  virtual void pointerUp(const PointerEvent& ev, bool over, bool last) { (void)ev, (void)over, (void)last; }
  // The layout frame of this control's object, or null before the first layout.
  const LayoutFrame* frame() const;
  Graphic* tintTarget() const;
  void releaseAll();

 private:
  std::vector<int> pointers_;
  bool interactable_ = true;
};

}  // namespace sl::ui
