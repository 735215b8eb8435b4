// UI layout, touch and hotkey routing, and the building of the draw list.
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Selectable.h"

namespace sl::ui {

UiSystem& UiSystem::of(Engine& engine) {
  UiSystem& ui = engine.subsystemOrAdd<UiSystem>();
  ui.engine_ = &engine;
  Input::of(engine);
  return ui;
}

// ---- text

float UiSystem::estimateTextWidth(std::string_view line, float size) {
  size_t codePoints = 0;
  for (const char ch : line)
    if ((static_cast<unsigned char>(ch) & 0xC0u) != 0x80u) ++codePoints;
  return 0.55f * size * static_cast<float>(codePoints);
}

float UiSystem::textWidth(std::string_view line, float size) const {
  return measureText ? measureText(line, size) : estimateTextWidth(line, size);
}

// ---- registration

void UiSystem::addCanvas(Canvas* canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void UiSystem::removeCanvas(Canvas* canvas) {
  canvases_.erase(
      std::remove_if(canvases_.begin(), canvases_.end(), [canvas](const Ref<Canvas>& c) { return !c || c == canvas; }),
      canvases_.end());
}

void UiSystem::addSelectable(Selectable* selectable) {
  if (std::find(selectables_.begin(), selectables_.end(), selectable) == selectables_.end())
    selectables_.push_back(selectable);
}

void UiSystem::removeSelectable(Selectable* selectable) {
  selectables_.erase(std::remove_if(selectables_.begin(), selectables_.end(),
                                    [selectable](const Ref<Selectable>& s) { return !s || s == selectable; }),
                     selectables_.end());
}

// ---- layout

const LayoutFrame* UiSystem::frameOf(const Object& object) {
  for (const Object* o = &object; o; o = o->parent()) {
    if (const Canvas* c = o->getComponent<Canvas>(); c && c->isRoot()) return &c->frame();
    if (const RectLayout* r = o->getComponent<RectLayout>()) return &r->frame();
  }
  return nullptr;
}

void UiSystem::layoutNow() {
  if (engine_) layout(*engine_);
}

void UiSystem::rebuild() {
  if (!engine_) return;
  layout(*engine_);
  buildDrawList();
}

void UiSystem::layout(Engine& engine) {
  const Input* input = engine.subsystem<Input>();
  const glm::vec2 screen = input ? input->screenSize() : glm::vec2(1280.0f, 720.0f);
  nodes_.clear();
  layers_.clear();

  std::vector<Canvas*> roots;
  for (const Ref<Canvas>& ref : canvases_)
    if (Canvas* c = ref.get(); c && c->isActiveAndEnabled() && c->isRoot()) roots.push_back(c);
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });

  for (Canvas* root : roots) {
    const LayoutFrame f = root->rootFrame(screen);
    root->setFrame(f);
    layers_.push_back({root, f.worldSpace});
    layOutObject(root->object(), f, static_cast<int>(layers_.size()) - 1, true);
  }
}

void UiSystem::layOutObject(Object& object, const LayoutFrame& parent, int layer, bool isRoot) {
  if (!object.activeInHierarchy()) return;
  LayoutFrame frame = parent;
  if (!isRoot) {
    // A nested canvas that is switched off hides what it groups.
    if (const Canvas* nested = object.getComponent<Canvas>(); nested && !nested->enabled()) return;
    if (RectLayout* r = object.getComponent<RectLayout>()) {
      r->layOut(parent);
      frame = r->frame();
    }
  }
  bool takesTouches = false;
  for (const auto& component : object.components()) {
    if (auto* s = component->as<Selectable>()) {
      if (!s->isActiveAndEnabled()) continue;
      s->refreshTint();
      s->arrangeChildren(frame);
      takesTouches = true;
    } else if (auto* g = component->as<Graphic>()) {
      if (g->isActiveAndEnabled() && g->raycastTarget) takesTouches = true;
    }
  }
  nodes_.push_back({&object, frame, layer, takesTouches && !frame.worldSpace});
  for (size_t i = 0; i < object.children().size(); ++i) layOutObject(*object.children()[i], frame, layer, false);
}

void UiSystem::buildDrawList() {
  drawList_.clear();
  for (const LayerInfo& info : layers_) {
    Layer l;
    l.worldSpace = info.worldSpace;
    if (const Canvas* c = info.canvas.get()) {
      l.sortOrder = c->sortOrder;
      if (info.worldSpace) l.world = c->object().localToWorld();
    }
    drawList_.layers.push_back(std::move(l));
  }
  for (const Node& node : nodes_) {
    const Object* o = node.object.get();
    if (!o || !o->activeInHierarchy()) continue;
    auto& commands = drawList_.layers[static_cast<size_t>(node.layer)].commands;
    for (const auto& component : o->components())
      if (auto* g = component->as<const Graphic>(); g && g->isActiveAndEnabled()) g->draw(node.frame, commands);
  }
}

// ---- hit testing

const UiSystem::Node* UiSystem::topNodeAt(glm::vec2 screen) const {
  // Nodes are in drawing order, layers ascending: the last one containing the point is on top.
  for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
    if (!it->takesTouches) continue;
    const Object* o = it->object.get();
    if (o && o->activeInHierarchy() && it->frame.containsScreenPoint(screen)) return &*it;
  }
  return nullptr;
}

Object* UiSystem::hitTest(glm::vec2 screen) const {
  const Node* top = topNodeAt(screen);
  return top ? top->object.get() : nullptr;
}

bool UiSystem::coveredAtCentre(const Object& object) const {
  auto own = std::find_if(nodes_.begin(), nodes_.end(), [&](const Node& n) { return n.object.get() == &object; });
  if (own == nodes_.end() || own->frame.worldSpace) return false;
  const Rect b = own->frame.screenBounds();
  const Node* top = topNodeAt({b.x + b.w * 0.5f, b.y + b.h * 0.5f});
  if (!top) return false;
  // The button itself, or a part of it (its label, its icon), takes the touch there.
  for (const Object* o = top->object.get(); o; o = o->parent())
    if (o == &object) return false;
  return true;
}

Selectable* UiSystem::pressTargetOf(Object* hit) const {
  for (Object* o = hit; o; o = o->parent()) {
    for (Selectable* s : o->getComponents<Selectable>())
      if (s->isActiveAndEnabled()) return s->interactable() ? s : nullptr;
    if (const Canvas* c = o->getComponent<Canvas>(); c && c->isRoot()) break;
  }
  return nullptr;
}

Selectable* UiSystem::dragTargetOf(Object* hit) const {
  for (Object* o = hit; o; o = o->parent()) {
    for (Selectable* s : o->getComponents<Selectable>())
      if (s->isActiveAndEnabled() && s->interactable() && s->handlesDrag()) return s;
    if (const Canvas* c = o->getComponent<Canvas>(); c && c->isRoot()) break;
  }
  return nullptr;
}

// ---- routing

void UiSystem::beginFrame(Engine& engine) {
  engine_ = &engine;
  layout(engine);
  routeTouches(engine);
  routeHotkeys(engine);
}

void UiSystem::afterLateUpdate(Engine& engine) {
  engine_ = &engine;
  layout(engine);
  buildDrawList();
}

void UiSystem::sceneUnloading(Engine&) {
  pointers_.clear();
  selected_.reset();
}

UiSystem::Pointer* UiSystem::findPointer(int fingerId) {
  for (Pointer& p : pointers_)
    if (p.fingerId == fingerId) return &p;
  return nullptr;
}

// Callbacks run from here may change the pointer list (a scene loaded at once clears it), so the
// pointer is looked up again after each one.
void UiSystem::followFinger(int fingerId, const PointerEvent& ev) {
  Pointer* p = findPointer(fingerId);
  Selectable* target = p ? p->dragTarget.get() : nullptr;
  if (!target || !target->isActiveAndEnabled()) return;
  if (p->dragging) {
    if (ev.delta != glm::vec2(0.0f)) target->drag(ev);
    return;
  }
  if (glm::length(ev.position - p->pressPosition) < dragThreshold) return;
  // The finger left its button to drag what holds the button: the button lets go, no click.
  const Ref<Selectable> pressed = p->pressed;
  const Ref<Selectable> dragTarget = p->dragTarget;
  p->pressed.reset();
  p->dragging = true;
  if (Selectable* s = pressed.get(); s && s != target) s->release(ev, false);
  if (Selectable* d = dragTarget.get(); d && d->isActiveAndEnabled() && findPointer(fingerId)) {
    d->beginDrag(ev);
    d->drag(ev);
  }
}

void UiSystem::routeTouches(Engine& engine) {
  Input* input = engine.subsystem<Input>();
  if (!input) return;

  // Fingers the input no longer lists (it never should) let go without a click.
  for (size_t i = pointers_.size(); i-- > 0;) {
    if (input->findTouch(pointers_[i].fingerId)) continue;
    const Pointer p = pointers_[i];
    pointers_.erase(pointers_.begin() + static_cast<std::ptrdiff_t>(i));
    PointerEvent ev;
    ev.pointerId = p.fingerId;
    if (Selectable* s = p.pressed.get()) s->release(ev, false);
    if (Selectable* d = p.dragTarget.get(); d && p.dragging) d->endDrag(ev);
  }

  for (int t = 0; t < input->touchCount(); ++t) {
    const Touch touch = input->touch(t);
    const PointerEvent ev{touch.fingerId, touch.position, touch.deltaPosition, touch.startPosition};

    if (touch.phase == TouchPhase::Began) {
      pointers_.erase(std::remove_if(pointers_.begin(), pointers_.end(),
                                     [&](const Pointer& p) { return p.fingerId == touch.fingerId; }),
                      pointers_.end());
      // The press lands where the finger went down, even if it moved before this frame.
      Object* hit = hitTest(touch.startPosition);
      input->setTouchStartedOverUi(touch.fingerId, hit != nullptr);
      const Ref<Selectable> press = pressTargetOf(hit);
      const Ref<Selectable> drag = dragTargetOf(hit);
      selected_ = press ? &press->object() : nullptr;
      Pointer p;
      p.fingerId = touch.fingerId;
      p.pressed = press;
      p.dragTarget = drag;
      p.dragging = drag && drag == press;
      p.pressPosition = touch.startPosition;
      pointers_.push_back(p);
      if (press) press->press(ev);
      if (Selectable* d = drag.get(); d && d == press.get() && d->isActiveAndEnabled() && findPointer(touch.fingerId))
        d->beginDrag(ev);
      followFinger(touch.fingerId, ev);
      continue;
    }
    if (!findPointer(touch.fingerId)) continue;  // went down before the UI existed
    followFinger(touch.fingerId, ev);
    if (touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled) continue;
    Pointer* found = findPointer(touch.fingerId);
    if (!found) continue;
    const Pointer p = *found;
    pointers_.erase(pointers_.begin() + (found - pointers_.data()));
    if (Selectable* s = p.pressed.get()) {
      const bool over = touch.phase == TouchPhase::Ended && pressTargetOf(hitTest(touch.position)) == s;
      s->release(ev, over);
    }
    if (Selectable* d = p.dragTarget.get(); d && p.dragging) d->endDrag(ev);
  }
}

void UiSystem::routeHotkeys(Engine& engine) {
  const Input* input = engine.subsystem<Input>();
  if (!input) return;
  const std::vector<Ref<Selectable>> snapshot = selectables_;
  // What stands in for a finger on a button: its key, and while the pointer is locked (a desktop
  // player looking with the mouse, so no pointer lies on the screen) its mouse button. Each has
  // its own pointer id, below the touches' ids.
  struct Binding {
    int pointerId;
    bool pressed;
    bool released;
  };
  const auto bindingsOf = [&](const Button& b) {
    std::vector<Binding> out;
    if (b.hotkey)
      out.push_back({-1 - static_cast<int>(*b.hotkey), input->keyPressed(*b.hotkey), input->keyReleased(*b.hotkey)});
    if (b.lockedMouseButton && input->cursorLocked())
      out.push_back({-1 - static_cast<int>(Key::Count) - static_cast<int>(*b.lockedMouseButton),
                     input->mousePressed(*b.lockedMouseButton), input->mouseReleased(*b.lockedMouseButton)});
    return out;
  };
  // A press goes to one button only: of the shown, interactable buttons bound to it, the one made
  // last, which is the one in front (a panel opened over a screen answers its back key, not the
  // screen under it). A button that something in front covers at its centre, as a panel's dim
  // covers the screen under it or a full-screen ad the game, is out of a finger's reach and so
  // out of its key's too.
  std::vector<std::pair<int, Button*>> chosen;
  for (const Ref<Selectable>& ref : snapshot) {
    auto* button = ref->as<Button>();
    if (!button || !button->isActiveAndEnabled() || !button->interactable()) continue;
    for (const Binding& bind : bindingsOf(*button)) {
      if (!bind.pressed || coveredAtCentre(button->object())) continue;
      auto it = std::find_if(chosen.begin(), chosen.end(), [&](const auto& c) { return c.first == bind.pointerId; });
      if (it == chosen.end())
        chosen.emplace_back(bind.pointerId, button);
      else
        it->second = button;
    }
  }
  for (auto& [pointerId, button] : chosen) {
    PointerEvent ev;
    ev.pointerId = pointerId;
    selected_ = &button->object();
    button->press(ev);
  }
  for (const Ref<Selectable>& ref : snapshot) {
    auto* button = ref->as<Button>();
    if (!button) continue;
    for (const Binding& bind : bindingsOf(*button)) {
      if (!bind.released) continue;
      PointerEvent ev;
      ev.pointerId = bind.pointerId;
      button->release(ev, true);
    }
  }
}

}  // namespace sl::ui
