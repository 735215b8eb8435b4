// Points the gun's fire points at what the camera looks at. The fire points sit at the
// muzzles, a little off the camera's axis; turned onto the point under the crosshair, their
// rays strike what the player aims at, near or far.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"

class GunConvergence : public sl::Component {
 public:
  // The camera whose centre is the crosshair.
  sl::Ref<sl::Object> sight;
  // What the sight's ray may stop on (the vehicle's own layer left out), and how far it looks.
  sl::LayerMask mask = sl::layers::defaultRaycast;
  float range = 1000;

  void lateUpdate() override;
  std::string_view typeName() const override { return "GunConvergence"; }
};
