// A headless engine with a 1280×720 screen and one overlay canvas, plus helpers that build
// widgets and feed touches through the input subsystem the way a host does.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiSystem.h"

namespace sl::ui {

// How often a button's callbacks ran.
struct ButtonCounts {
  int press = 0;
  int release = 0;
  int click = 0;
  bool operator==(const ButtonCounts&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const ButtonCounts& c) {
  return out << "{press " << c.press << ", release " << c.release << ", click " << c.click << "}";
}

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    input.setScreenSize(1280, 720);
    canvasObject = engine.createObject("Canvas");
    canvas = canvasObject->addComponent<Canvas>();
  }

  // A rect anchored at the parent's centre, `position` from it (canvas units, +y up).
  Object* addRect(Object* parent, const std::string& name, glm::vec2 size, glm::vec2 position = {0, 0}) {
    Object* o = engine.createObject(name, parent);
    o->addComponent<RectLayout>()->setFixed({0.5f, 0.5f}, size, position);
    return o;
  }

  Button* addButton(Object* parent, const std::string& name, glm::vec2 size, glm::vec2 position = {0, 0}) {
    Object* o = addRect(parent, name, size, position);
    o->addComponent<Image>();
    return o->addComponent<Button>();
  }

  static void watch(Button* b, ButtonCounts& counts) {
    b->onPress.add([&counts] { ++counts.press; });
    b->onRelease.add([&counts] { ++counts.release; });
    b->onClick.add([&counts] { ++counts.click; });
  }

  // The centre of an object's rect on the screen, in pixels.
  glm::vec2 centreOf(const Object* o) {
    ui.layoutNow();
    const Rect r = o->getComponent<RectLayout>()->screenRect();
    return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
  }
  glm::vec2 centreOf(const Component* c) { return centreOf(&c->object()); }

  // A finger goes down, and lifts, each followed by one frame.
  void tap(int finger, glm::vec2 at) {
    input.pressTouch(finger, at);
    engine.step();
    input.releaseTouch(finger, at);
    engine.step();
  }

  // Moves a finger in equal steps, one frame each.
  void dragTo(int finger, glm::vec2 from, glm::vec2 to, int frames = 4) {
    for (int i = 1; i <= frames; ++i) {
      input.moveTouch(finger, from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
      engine.step();
    }
  }

  Engine engine;
  Input& input = Input::of(engine);
  UiSystem& ui = UiSystem::of(engine);
  Object* canvasObject = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace sl::ui
