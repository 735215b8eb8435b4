// A mark on a surface: a small dark quad lying flat on it, such as a bullet hole. The quad lies
// in its object's local XZ plane and faces the object's up axis (+Y); create() places and turns
// a new object so that it faces along a surface normal, lifted off the surface a little.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace sl {

class Decal : public Component {
 public:
  enum class Kind {
    BulletHole,  // dark round hole with a scorched rim
    Scorch,      // a wide soft burn mark
    Splat,       // a blotch in its colour (a spatter)
  };

  float size = 0.08f;  // metres across
  glm::vec4 color{0.05f, 0.045f, 0.04f, 0.95f};
  Kind kind = Kind::BulletHole;

  // Makes an object with a decal at `point` facing along `normal`, under `parent` if given
  // (so it moves with what was hit), turned by a random angle about the normal.
  static Decal* create(Engine& engine, const glm::vec3& point, const glm::vec3& normal, float size = 0.08f,
                       Kind kind = Kind::BulletHole, Object* parent = nullptr);
  // The rotation that turns +Y onto `normal`, then by `spinDegrees` about it.
  static glm::quat orientation(const glm::vec3& normal, float spinDegrees = 0.0f);

  void onEnable() override;
  void onDisable() override;
  std::string_view typeName() const override { return "Decal"; }
};

}  // namespace sl
