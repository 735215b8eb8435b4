// The UI subsystem: lays out the canvases, routes touches and hotkeys to the controls, and
// builds the draw list the renderer consumes.
//
// Each frame, right after Input (order -90), it lays the UI out and routes every touch on its
// own: a finger that goes down is given to the topmost thing that takes touches under it (later
// siblings and children over parents, higher canvas sort orders over lower). If that thing or
// its nearest ancestor carrying a control has an interactable control, the control is pressed;
// a non-interactable control, or a graphic without a control, swallows the touch. The finger
// keeps its control until it lifts. A drag goes to the nearest draggable control from the
// touched object upward: at once when it is the pressed control itself (sliders), or once the
// finger has moved dragThreshold pixels when it is an ancestor of a pressed button (a carousel
// of buttons): the button is then released without a click. The touch's startedOverUi is set
// when the finger went down on anything that takes touches.
// After the frame's lateUpdate it lays out again and rebuilds drawList(): one layer per root
// canvas, the canvas' objects depth first; inactive objects and switched-off components draw
// nothing.
#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Subsystem.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/LayoutFrame.h"
#include "engine/ui/PointerEvent.h"

namespace sl::ui {

class Canvas;
class Selectable;

class UiSystem : public Subsystem {
 public:
  static constexpr float dragThreshold = 10.0f;  // screen pixels

  UiSystem() = default;
  // Finds or adds the UI subsystem, and the input subsystem it reads.
  static UiSystem& of(Engine& engine);
  int order() const override { return -90; }

  // The draw list of the last frame (built after its lateUpdate).
  const DrawList& drawList() const { return drawList_; }
  // Lays out and rebuilds the draw list now, for the current screen size.
  void rebuild();
  // Lays out now: for reading rects right after building a screen.
  void layoutNow();

  // The control last pressed (by touch or hotkey); a touch that lands on no control clears it.
  Object* selected() const { return selected_.get(); }
  void setSelected(Object* object) { selected_ = object; }

  // The topmost object that takes touches at a screen point, or null.
  Object* hitTest(glm::vec2 screen) const;
  bool isPointerOverControl(glm::vec2 screen) const { return hitTest(screen) != nullptr; }

  // Text measuring, owned by the renderer's font: width of one line at a size (same units).
  // Defaults to estimateTextWidth.
  std::function<float(std::string_view, float size)> measureText;
  float textWidth(std::string_view line, float size) const;
  // 0.55 × size per character (UTF-8 code point).
  static float estimateTextWidth(std::string_view line, float size);

  // The layout frame an object lies in: its own RectLayout's, else its parent's, up to its root
  // canvas. Null outside any canvas.
  static const LayoutFrame* frameOf(const Object& object);

  // ---- registration by canvases and controls
  void addCanvas(Canvas* canvas);
  void removeCanvas(Canvas* canvas);
  void addSelectable(Selectable* selectable);
  void removeSelectable(Selectable* selectable);

  void beginFrame(Engine& engine) override;
  void afterLateUpdate(Engine& engine) override;
  void sceneUnloading(Engine& engine) override;

 private:
  struct Node {
    Ref<Object> object;
    LayoutFrame frame;
    int layer = 0;
    bool takesTouches = false;
  };
  struct LayerInfo {
    Ref<Canvas> canvas;
    bool worldSpace = false;
  };
  struct Pointer {
    int fingerId = 0;
    Ref<Selectable> pressed;
    Ref<Selectable> dragTarget;
    bool dragging = false;
    glm::vec2 pressPosition{0.0f};
  };

  void layout(Engine& engine);
  void layOutObject(Object& object, const LayoutFrame& parent, int layer, bool isRoot);
  void buildDrawList();
  void routeTouches(Engine& engine);
  void routeHotkeys(Engine& engine);
  Pointer* findPointer(int fingerId);
  // The topmost node that takes touches at a screen point, or null.
  const Node* topNodeAt(glm::vec2 screen) const;
  // Whether something drawn in front of the object takes the touches at its centre, so that a
  // finger there would not reach it (a panel's dim over a screen covers the controls under it).
  bool coveredAtCentre(const Object& object) const;
  void followFinger(int fingerId, const PointerEvent& ev);
  // The control a touch on `hit` presses: the nearest control at or above it, if interactable.
  Selectable* pressTargetOf(Object* hit) const;
  Selectable* dragTargetOf(Object* hit) const;

  Engine* engine_ = nullptr;
  DrawList drawList_;
  std::vector<Ref<Canvas>> canvases_;
  std::vector<Ref<Selectable>> selectables_;
  std::vector<Node> nodes_;
  std::vector<LayerInfo> layers_;
  std::vector<Pointer> pointers_;
  Ref<Object> selected_;
};

}  // namespace sl::ui
