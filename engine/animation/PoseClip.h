// A pose clip: a named function from normalized time (0 at the start, 1 at the end) to a Pose,
// with the length and looping it was made for and the ground speed it implies (root motion).
#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <utility>

#include "engine/animation/Pose.h"

namespace sl {

class PoseClip {
 public:
  using Sampler = std::function<Pose(float normalizedTime)>;

  // `rootVelocity` is in character space (forward is -Z), metres per second when the clip plays
  // over `length` seconds; the animator scales it when a state plays the clip faster or slower.
  PoseClip(std::string name, Sampler sampler, float length = 1.0f, bool loop = false,
           glm::vec3 rootVelocity = glm::vec3(0.0f))
      : name_(std::move(name)),
        sampler_(std::move(sampler)),
        length_(length > 1e-4f ? length : 1e-4f),
        loop_(loop),
        rootVelocity_(rootVelocity) {}

  static std::shared_ptr<const PoseClip> make(std::string name, Sampler sampler, float length = 1.0f, bool loop = false,
                                              glm::vec3 rootVelocity = glm::vec3(0.0f)) {
    return std::make_shared<const PoseClip>(std::move(name), std::move(sampler), length, loop, rootVelocity);
  }

  // The pose at `normalizedTime`: wrapped into [0, 1) for a looping clip, clamped to [0, 1] otherwise.
  Pose sample(float normalizedTime) const;

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  bool loop() const { return loop_; }
  const glm::vec3& rootVelocity() const { return rootVelocity_; }

 private:
  std::string name_;
  Sampler sampler_;
  float length_;
  bool loop_;
  glm::vec3 rootVelocity_;
};

}  // namespace sl
