// Keeps a display (an enemy's health bar) facing the way the main camera looks. It starts
// turning a little after it appears, once the camera is surely there.
#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace sl {
class Camera;
}

class CameraFacingBillboard : public sl::Component {
 public:
  sl::Ref<sl::Camera> m_Camera;
  bool isOK = false;

  void start() override;
  void update() override;
  void lte();
  bool callOperation(std::string_view name) override;
  std::string_view typeName() const override { return "CameraFacingBillboard"; }
};
