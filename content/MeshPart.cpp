/*
 * Creates an object under a given parent, poses it in that parent's frame and attaches a mesh
 * renderer.
 */
#include "content/MeshPart.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"

namespace content {

sl::Object* meshPart(sl::Engine& e, sl::Object* parent, std::string name, std::shared_ptr<const sl::Mesh> mesh,
                     std::shared_ptr<sl::Material> material, glm::vec3 at, glm::vec3 scale, glm::quat rotation) {
  sl::Object* o = e.createObject(std::move(name), parent);
  o->setLocalPosition(at);
  o->setLocalRotation(rotation);
  o->setLocalScale(scale);
  // Both pointers came by value, so this hands on the call's own references; don't use them
  // afterwards.
  o->addComponent<sl::MeshRenderer>(std::move(mesh), std::move(material));
  return o;
}

}  // namespace content
