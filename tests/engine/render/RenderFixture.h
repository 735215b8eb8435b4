// A headless engine with an offscreen OpenGL ES context (surfaceless EGL) and a renderer, plus
// helpers to place a camera and objects and to draw a picture of them.
#pragma once

#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/EglContext.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"

namespace sl {

class RenderFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 180;

  RenderFixture() {
    Input::of(engine).setScreenSize(kWidth, kHeight);
    if (!context.valid()) return;
    target = std::make_unique<RenderTarget>(kWidth, kHeight, 0);
    target->bind();
    renderer = std::make_unique<Renderer>(engine);
  }

  void SetUp() override {
    if (!context.valid()) GTEST_SKIP() << "no OpenGL ES context: " << context.error();
    ASSERT_TRUE(renderer->valid());
  }

  // A camera at `position` looking at `target`.
  Camera* addCamera(glm::vec3 position, glm::vec3 lookTarget) {
    Object* o = engine.createObject("Camera");
    o->setPosition(position);
    o->lookAt(lookTarget);
    return o->addComponent<Camera>();
  }

  Object* addBox(glm::vec3 position, glm::vec3 size, std::shared_ptr<Material> material) {
    Object* o = engine.createObject("Box");
    o->setPosition(position);
    o->setLocalScale(size);
    o->addComponent<MeshRenderer>(Mesh::unitBox(), std::move(material));
    return o;
  }

  // Runs a frame (so the UI builds its draw list) and draws it.
  Bitmap frame() {
    engine.step();
    return draw();
  }
  Bitmap draw() {
    target->bind();
    renderer->render(kWidth, kHeight);
    return target->read();
  }

  static bool near(glm::vec4 a, glm::vec4 b, float tolerance = 0.06f) {
    const glm::vec4 d = glm::abs(a - b);
    return d.r <= tolerance && d.g <= tolerance && d.b <= tolerance;
  }

  Engine engine;
  EglContext context;
  std::unique_ptr<RenderTarget> target;
  std::unique_ptr<Renderer> renderer;
};

}  // namespace sl
