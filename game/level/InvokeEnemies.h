// Releases a level's enemy vehicle and drone a few seconds into the level: the vehicle waits
// hidden at child 1 of this object, the drone is cloned from its template.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Template.h"

class InvokeEnemies : public sl::Component {
 public:
  bool isEnemyVehicle = false;
  bool isEnemyDrone = false;
  sl::Template DronePrefab;

  void start() override;
  void Evehicle();
  void EDrone();
  void EV();
  void ED();
  bool callOperation(std::string_view name) override;
  std::string_view typeName() const override { return "InvokeEnemies"; }
};
