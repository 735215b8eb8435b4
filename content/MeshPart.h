// A child object showing a mesh at a pose in its parent's frame: how the characters, the
// machines and the vehicle gun are put together from meshes under their bones and parts.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>

namespace sl {
class Engine;
class Material;
class Mesh;
class Object;
}  // namespace sl

namespace content {

// A child of `parent` named `name` that draws `mesh` in `material`, standing at `at` in the
// parent's frame, scaled by `scale` and turned by `rotation`.
sl::Object* meshPart(sl::Engine& e, sl::Object* parent, std::string name, std::shared_ptr<const sl::Mesh> mesh,
                     std::shared_ptr<sl::Material> material, glm::vec3 at, glm::vec3 scale = glm::vec3(1.0f),
                     glm::quat rotation = glm::quat(1, 0, 0, 0));

}  // namespace content
