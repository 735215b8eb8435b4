// Following the head's height.
#include "content/player/PostureCamera.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"

namespace content {

// Finds the head bone through the body's animator, then late in each frame eases this object's
// local height toward it.
void PostureCamera::start() {
  if (body)
    if (auto* anim = body->getComponent<sl::Animator>()) head_ = anim->boneTransform(sl::HumanBone::Head);
}

void PostureCamera::lateUpdate() {
  // Retries each frame until the animator yields a head bone.
  if (!head_ && body)
    if (auto* anim = body->getComponent<sl::Animator>()) head_ = anim->boneTransform(sl::HumanBone::Head);
  if (!head_ || !body) return;
  const float wanted = std::clamp(head_->position().y - body->position().y - belowHead, minHeight, maxHeight);
  glm::vec3 p = object().localPosition();
  // At rate 8, a 0.02 s frame closes 16% of the gap; the upper clamp stops a long frame
  // overshooting.
  p.y += (wanted - p.y) * std::clamp(rate * engine().time().deltaTime(), 0.0f, 1.0f);
  object().setLocalPosition(p);
}

}  // namespace content
