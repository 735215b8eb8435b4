// The enemy soldier: its hit points, behaviour class and health display, as the player's shots
// read and lower them. (The alert, cover cycles and return fire join this class later.)
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace sl::ui {
class Image;
}

class EnemyBehavior : public sl::Component {
 private:
  bool isDead = false;

 public:
  // Hit points; 100 fills the health bar.
  float Health = 100;
  // Behaviour class: 1 and 2 react to the alert, 2 walks waypoint paths (its path follower is
  // stopped at its death).
  int EnemyState = 1;
  // The names of the two waypoint paths the soldier switches between.
  std::array<std::string, 2> PathName;
  // The alert flag shared by every soldier: false at level start, raised when the player fires
  // or a soldier is spawned, never cleared during a level.
  static bool IsPlayerFiring;
  // The health display, found when first active under the first canvas among the children:
  // the panel (canvas child 0), its bar (panel child 0, child 0) and its floating number
  // (panel child 1, with a text and the "ShowHealth" trigger).
  sl::Ref<sl::ui::Image> EnemyHealthBar;
  sl::Ref<sl::Object> EnemyFloatingHealth;
  sl::Ref<sl::Object> healthCanvas;

  void start() override;
  void update() override;
  std::string_view typeName() const override { return "EnemyBehavior"; }

  bool dead() const { return isDead; }

 private:
  void findHealthDisplay();
};
