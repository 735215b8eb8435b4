// A line through a list of points, drawn as a flat ribbon that always faces the camera: laser
// sights, bullet tracers. Width and colour blend from the first point to the last.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace sl {

class LineRenderer : public Component {
 public:
  std::vector<glm::vec3> positions;
  // World-space points, or points in the object's own space that move with it.
  bool useWorldSpace = true;
  float startWidth = 0.02f;
  float endWidth = 0.02f;
  glm::vec4 startColor{1.0f, 0.1f, 0.1f, 1.0f};
  glm::vec4 endColor{1.0f, 0.1f, 0.1f, 1.0f};
  // Glows (adds its colour) rather than covering what lies behind it.
  bool additive = true;

  void setPositions(std::vector<glm::vec3> points) { positions = std::move(points); }
  void setPosition(int index, const glm::vec3& point);
  int positionCount() const { return static_cast<int>(positions.size()); }
  void setPositionCount(int count);
  void setWidth(float width) { startWidth = endWidth = width; }
  void setColor(const glm::vec4& color) { startColor = endColor = color; }
  // The points in world space.
  std::vector<glm::vec3> worldPositions() const;

  void onEnable() override;
  void onDisable() override;
  std::string_view typeName() const override { return "LineRenderer"; }
};

}  // namespace sl
