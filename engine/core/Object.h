// Scene objects: name, tag, layer, active flag, transform, ordered children and components.
//
// Axes: right-handed, +Y up, forward is -Z, right is +X (the OpenGL convention), so a camera
// looks down its forward axis. Euler angles are in degrees, applied yaw (Y), then pitch (X),
// then roll (Z): rotation = Ry * Rx * Rz.
#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"

namespace sl {

class Component;
class Engine;

// A component as a T, or null (Component::as; defined with Component).
template <class T>
T* componentAs(Component* component);

class Object : public Handled {
 public:
  ~Object() override;

  Engine& engine() const { return *engine_; }

  // Identity.
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const;
  int tagId() const { return tagId_; }
  void setTag(std::string_view tag);
  bool compareTag(std::string_view tag) const { return this->tag() == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }
  void setLayerRecursively(int layer);

  // Activation.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);
  bool destroyed() const { return destroyPending_; }
  bool persistent() const { return persistent_; }

  // Hierarchy; children keep the order they were added in.
  Object* parent() const { return parent_; }
  Object* root();
  int childCount() const { return static_cast<int>(children_.size()); }
  // The child at a 0-based position, or null when out of range.
  Object* child(int index) const;
  int siblingIndex() const;
  void setSiblingIndex(int index);
  // Moves under another parent (null: the scene root). Keeps the world pose unless told not to.
  void setParent(Object* parent, bool keepWorldPose = true);
  bool isChildOf(const Object* ancestor) const;
  // A direct child by name, or a path of names joined by '/'.
  Object* findChild(std::string_view nameOrPath) const;
  // Depth first through the subtree below (not this object).
  Object* findDescendant(std::string_view name) const;

  // Local pose, relative to the parent.
  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  void setLocalPosition(const glm::vec3& p);
  void setLocalRotation(const glm::quat& r);
  void setLocalScale(const glm::vec3& s);
  glm::vec3 localEulerAngles() const;
  void setLocalEulerAngles(const glm::vec3& degrees);

  // World pose.
  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 lossyScale() const;
  void setPosition(const glm::vec3& p);
  void setRotation(const glm::quat& r);
  void setPositionAndRotation(const glm::vec3& p, const glm::quat& r);
  glm::vec3 eulerAngles() const;
  void setEulerAngles(const glm::vec3& degrees);
  const glm::mat4& localToWorld() const;
  glm::mat4 worldToLocal() const;

  glm::vec3 forward() const;
  glm::vec3 right() const;
  glm::vec3 up() const;
  void setForward(const glm::vec3& forward);
  void lookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
  void translate(const glm::vec3& delta, bool worldSpace = false);
  void rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);

  glm::vec3 transformPoint(const glm::vec3& p) const;
  glm::vec3 inverseTransformPoint(const glm::vec3& p) const;
  glm::vec3 transformDirection(const glm::vec3& d) const;
  glm::vec3 inverseTransformDirection(const glm::vec3& d) const;

  // Raised whenever this object's world pose may have changed (its own or an ancestor's).
  uint64_t poseStamp() const { return poseStamp_; }

  // Components.
  template <class T, class... Args>
  T* addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    attach(std::move(c));
    return raw;
  }
  template <class T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (auto* t = componentAs<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = componentAs<T>(c.get())) out.push_back(t);
    return out;
  }
  // This object, then its subtree depth first; inactive objects only when asked.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (const auto& ch : children_)
      if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren(out, includeInactive);
    return out;
  }
  // This object, then its ancestors.
  template <class T>
  T* getComponentInParent() const {
    for (const Object* o = this; o; o = o->parent_)
      if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  const std::vector<std::unique_ptr<Object>>& children() const { return children_; }

 private:
  friend class Engine;
  friend class Component;
  friend class TagIndex;
  Object(Engine& engine, std::string name);

  void attach(std::unique_ptr<Component> c);
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (auto* t = componentAs<T>(c.get())) out.push_back(t);
    for (const auto& ch : children_) ch->collectInChildren(out, includeInactive);
  }
  void markPoseDirty();
  void updateWorld() const;
  void refreshActiveInHierarchy();

  Engine* engine_;
  std::string name_;
  int tagId_ = 0;
  int tagSlot_ = -1;  // position in its tag's list of active objects (TagIndex)
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool live_ = false;  // components get lifecycle calls only once the object is live
  bool destroyPending_ = false;
  bool persistent_ = false;
  Object* parent_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;

  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  mutable glm::mat4 world_{1.0f};
  mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable bool worldDirty_ = true;
  uint64_t poseStamp_ = 1;
};

// Euler angles in degrees to a rotation and back, in the order the header comment gives.
glm::quat eulerToQuat(const glm::vec3& degrees);
// The rotation whose forward axis (-Z) points along `direction`, kept upright; straight up or
// down any roll will do. A zero direction gives no rotation.
glm::quat lookRotation(const glm::vec3& direction);
glm::vec3 quatToEuler(const glm::quat& q);

}  // namespace sl
