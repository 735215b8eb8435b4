// Scene objects: hierarchy, activation and transforms.
#include "engine/core/Object.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace sl {
namespace {
// Keeps a tree in which each parent owns its children, and derives world pose and activity from
// local values and the parent chain. Setters store local values and mark the subtree dirty;
// getters rebuild the world matrix when they need it. World-space setters first convert into the
// parent's space. Activity spreads downwards, with the engine told at each object that changes.
// Pose stamps come from one counter shared by all objects, so a later change has a larger stamp.
uint64_t nextPoseStamp() {
  static uint64_t stamp = 1;
  return ++stamp;
}
constexpr float kRadToDeg = 57.29577951308232f;
constexpr float kDegToRad = 0.017453292519943295f;
}  // namespace

glm::quat lookRotation(const glm::vec3& direction) {
  const float len = glm::length(direction);
  if (len < 1e-6f) return glm::quat(1, 0, 0, 0);
  const glm::vec3 d = direction / len;
  // Close to vertical, within about 2.6 degrees, +Y is nearly parallel to the direction and fixes
  // no sideways axis, so +Z takes its place.
  const glm::vec3 up = std::abs(d.y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  return glm::quatLookAt(d, up);
}

glm::quat eulerToQuat(const glm::vec3& d) {
  const glm::quat qy = glm::angleAxis(d.y * kDegToRad, glm::vec3(0, 1, 0));
  const glm::quat qx = glm::angleAxis(d.x * kDegToRad, glm::vec3(1, 0, 0));
  const glm::quat qz = glm::angleAxis(d.z * kDegToRad, glm::vec3(0, 0, 1));
  return qy * qx * qz;
}

glm::vec3 quatToEuler(const glm::quat& q) {
  // R = Ry * Rx * Rz; r(row, col) reads the rotation matrix (glm stores columns).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  auto r = [&](int row, int col) { return m[col][row]; };
  // For this rotation order r(1, 2) is minus the sine of the pitch. Rounding can push it just past
  // 1, where asin would give NaN, hence the clamp.
  const float sx = std::clamp(-r(1, 2), -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(r(0, 2), r(2, 2));
    z = std::atan2(r(1, 0), r(1, 1));
  } else {
    // At a pitch of 90 degrees up or down, yaw and roll turn about the same axis, so roll is set
    // to 0 and yaw carries both. For example (90, 30, 10) comes back as about (90, 20, 0), the
    // same rotation.
    y = std::atan2(-r(2, 0), r(0, 0));
    z = 0;
  }
  return glm::vec3(x, y, z) * kRadToDeg;
}

Object::Object(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

Object::~Object() {
  // Components go first, while the children and the other fields still exist.
  components_.clear();
  children_.clear();
}

const std::string& Object::tag() const { return engine_->tagName(tagId_); }

void Object::setTag(std::string_view tag) { engine_->tags_.retag(this, engine_->tags_.id(tag)); }

void Object::setLayerRecursively(int layer) {
  layer_ = layer;
  for (auto& c : children_) c->setLayerRecursively(layer);
}

void Object::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  refreshActiveInHierarchy();
}

void Object::refreshActiveInHierarchy() {
  const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_) && !destroyPending_;
  // Children depend on this object only through this value, so if it has not changed the subtree
  // needs no visit.
  if (now == activeInHierarchy_) return;
  // Stored before the engine is told, so that callbacks and the children's own refresh read the
  // new state.
  activeInHierarchy_ = now;
  engine_->objectActivationChanged(this, now);
  // A callback above may have changed the hierarchy; walk it as it stands now.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActiveInHierarchy();
}

Object* Object::root() {
  Object* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

Object* Object::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)].get();
}

int Object::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : engine_->roots_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void Object::setSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : engine_->roots_;
  const int from = siblingIndex();
  if (from < 0) return;
  // The index is the final position, as the object is taken out before it is put back. In A, B, C,
  // moving A to 2 gives B, C, A.
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  auto self = std::move(list[static_cast<size_t>(from)]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + index, std::move(self));
}

bool Object::isChildOf(const Object* ancestor) const {
  for (const Object* o = parent_; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

void Object::setParent(Object* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  // A cycle would make the walks up the parent chain, such as root(), run forever.
  if (parent == this || (parent && parent->isChildOf(this))) {
    log::error("setParent: '", name_, "' cannot become a child of itself or of its own descendant");
    return;
  }
  // The world pose has to be read before parent_ changes, because these getters go through the
  // parent.
  const glm::vec3 worldPos = position();
  const glm::quat worldRot = rotation();
  const glm::vec3 worldScale = lossyScale();

  auto& from = parent_ ? parent_->children_ : engine_->roots_;
  auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
  if (it == from.end()) return;
  // The list entry owns this object, so ownership moves to a local first; erasing the entry while
  // it still held the pointer would delete the object in the middle of the call.
  std::unique_ptr<Object> self = std::move(*it);
  from.erase(it);
  parent_ = parent;
  (parent ? parent->children_ : engine_->roots_).push_back(std::move(self));
  // Only a root keeps the persistent flag through this call.
  if (parent) persistent_ = false;

  if (keepWorldPose) {
    if (parent) {
      localPosition_ = parent->inverseTransformPoint(worldPos);
      localRotation_ = glm::normalize(glm::inverse(parent->rotation()) * worldRot);
      const glm::vec3 ps = parent->lossyScale();
      // Undoes the parent's scale on each axis: a world scale of 6 under a parent scale of 2 gives
      // 3. An axis the parent flattens to 0 gets 0 instead of a division by zero.
      localScale_ = glm::vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                              ps.z != 0 ? worldScale.z / ps.z : 0);
    } else {
      localPosition_ = worldPos;
      localRotation_ = worldRot;
      localScale_ = worldScale;
    }
  }
  // Needed even when the local pose is kept, since a new parent changes the world pose.
  markPoseDirty();
  refreshActiveInHierarchy();
}

// Goes down one name per round: "a/b" finds child a, then b among its children. Where siblings
// share a name the first one is taken, with no return to try the others. An empty path gives null.
Object* Object::findChild(std::string_view path) const {
  const Object* at = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Object* next = nullptr;
    for (const auto& c : at->children_)
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    at = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return at == this ? nullptr : const_cast<Object*>(at);
}

Object* Object::findDescendant(std::string_view name) const {
  for (const auto& c : children_) {
    // A child is tested before its subtree, and that whole subtree before the next sibling, so a
    // deep match under the first child beats the second child itself.
    if (c->name_ == name) return c.get();
    if (Object* d = c->findDescendant(name)) return d;
  }
  return nullptr;
}

// ---- transforms

void Object::markPoseDirty() {
  worldDirty_ = true;
  poseStamp_ = nextPoseStamp();
  // Does not stop at objects already dirty, because each descendant needs a new stamp as well. It
  // also means a clean object has no dirty ancestor, which lets updateWorld return early.
  for (auto& c : children_) c->markPoseDirty();
}

void Object::updateWorld() const {
  if (!worldDirty_) return;
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_);
  local = glm::scale(local, localScale_);
  if (parent_) {
    // The parent's matrix may be stale too, so it is brought up to date before use.
    parent_->updateWorld();
    world_ = parent_->world_ * local;
    // Rotation is carried separately from the matrix, whose axes also contain scale.
    worldRotation_ = parent_->worldRotation_ * localRotation_;
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
  }
  worldDirty_ = false;
}

void Object::setLocalPosition(const glm::vec3& p) {
  localPosition_ = p;
  markPoseDirty();
}
void Object::setLocalRotation(const glm::quat& r) {
  localRotation_ = glm::normalize(r);
  markPoseDirty();
}
void Object::setLocalScale(const glm::vec3& s) {
  localScale_ = s;
  markPoseDirty();
}
glm::vec3 Object::localEulerAngles() const { return quatToEuler(localRotation_); }
void Object::setLocalEulerAngles(const glm::vec3& d) { setLocalRotation(eulerToQuat(d)); }

glm::vec3 Object::position() const {
  updateWorld();
  return glm::vec3(world_[3]);
}
glm::quat Object::rotation() const {
  updateWorld();
  return worldRotation_;
}
// Multiplies scales axis by axis and ignores rotation, so under a rotated parent with uneven scale
// it only approximates the real stretch.
glm::vec3 Object::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }
void Object::setPosition(const glm::vec3& p) { setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p); }
void Object::setRotation(const glm::quat& r) { setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * r : r); }
// Writes both fields directly so the subtree is marked once, not once for each setter.
void Object::setPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
  if (parent_) {
    localPosition_ = parent_->inverseTransformPoint(p);
    localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * r);
  } else {
    localPosition_ = p;
    localRotation_ = glm::normalize(r);
  }
  markPoseDirty();
}
glm::vec3 Object::eulerAngles() const { return quatToEuler(rotation()); }
void Object::setEulerAngles(const glm::vec3& d) { setRotation(eulerToQuat(d)); }

const glm::mat4& Object::localToWorld() const {
  updateWorld();
  return world_;
}
// Inverts the matrix on each call; the result is not cached.
glm::mat4 Object::worldToLocal() const { return glm::inverse(localToWorld()); }

glm::vec3 Object::forward() const { return rotation() * glm::vec3(0, 0, -1); }
glm::vec3 Object::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Object::up() const { return rotation() * glm::vec3(0, 1, 0); }

void Object::setForward(const glm::vec3& f) {
  if (glm::length(f) < 1e-6f) return;
  setRotation(lookRotation(f));
}

void Object::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  const glm::vec3 d = target - position();
  const float len = glm::length(d);
  if (len < 1e-6f) return;
  const glm::vec3 dir = d / len;
  glm::vec3 upHint = worldUp;
  if (std::abs(glm::dot(dir, glm::normalize(worldUp))) > 0.999f) upHint = glm::vec3(0, 0, 1);
  setRotation(glm::quatLookAt(dir, upHint));
}

void Object::translate(const glm::vec3& delta, bool worldSpace) {
  // A local delta is rotated but not scaled, so the distance moved in world space equals its
  // length.
  setPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Object::rotate(const glm::vec3& e, bool worldSpace) {
  // Multiplying on the left turns about the world axes, on the right about the object's own.
  if (worldSpace)
    setRotation(eulerToQuat(e) * rotation());
  else
    setLocalRotation(localRotation_ * eulerToQuat(e));
}

glm::vec3 Object::transformPoint(const glm::vec3& p) const { return glm::vec3(localToWorld() * glm::vec4(p, 1)); }
glm::vec3 Object::inverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(worldToLocal() * glm::vec4(p, 1));
}
// Directions ignore position and scale, so their length is kept.
glm::vec3 Object::transformDirection(const glm::vec3& d) const { return rotation() * d; }
glm::vec3 Object::inverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }

// ---- components

void Object::attach(std::unique_ptr<Component> c) {
  c->object_ = this;
  Component& added = *c;
  c->class_ = Component::classNumber(typeid(added));
  components_.push_back(std::move(c));
  // While objects are being constructed, waking is put off by queuing the object, once for each
  // component attached. Otherwise a live, active object is woken at once, and for any other
  // nothing more happens here.
  if (engine_->constructionDepth_ > 0)
    engine_->constructed_.push_back(this);
  else if (live_ && activeInHierarchy_)
    engine_->wake(this);
}

}  // namespace sl
