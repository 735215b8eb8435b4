// The look rig's middle layer: finds the camera below the rig and the object it pitches.
#pragma once

#include <string_view>

#include "game/player/FollowTarget.h"

class Pivot : public FollowTarget {
 public:
  sl::Ref<sl::Object> cam;
  sl::Ref<sl::Object> pivot;

  void Follow(float deltaTime) override { (void)deltaTime; }

  void awake() override;
  void start() override;
  void update() override {}
  std::string_view typeName() const override { return "Pivot"; }
};
