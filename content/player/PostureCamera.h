// Keeps the look rig's pivot at the player's head height, so the camera sinks behind cover when
// the player hides and rises over it when the player stands to aim. It eases toward the head
// bone's height above the player's feet and leaves the pivot's rotation to the look.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace content {

class PostureCamera : public sl::Component {
 public:
  sl::Ref<sl::Object> body;  // the player (its animator's head bone)
  float belowHead = 0.08f;   // the pivot sits this far under the head joint
  float minHeight = 0.7f;
  float maxHeight = 1.8f;
  float rate = 8.0f;  // per second

  void start() override;
  void lateUpdate() override;
  std::string_view typeName() const override { return "PostureCamera"; }

 private:
  sl::Ref<sl::Object> head_;
};

}  // namespace content
