// Delayed release of vehicles and drones, each after its own random 5 to 10 s of game time.
#include "game/level/InvokeEnemies.h"

#include "engine/core/Engine.h"

void InvokeEnemies::start() {
  if (isEnemyDrone) EDrone();
  if (isEnemyVehicle) Evehicle();
}

void InvokeEnemies::Evehicle() { invoke("EV", engine().random().range(5.0f, 10.0f)); }
void InvokeEnemies::EDrone() { invoke("ED", engine().random().range(5.0f, 10.0f)); }

void InvokeEnemies::EV() {
  if (sl::Object* vehicle = object().child(1)) vehicle->setActive(true);
}

void InvokeEnemies::ED() {
  // At the template's own place and orientation.
  if (DronePrefab) engine().instantiate(DronePrefab);
}

bool InvokeEnemies::callOperation(std::string_view name) {
  return sl::dispatch(this, name,
                      {{"Evehicle", &InvokeEnemies::Evehicle},
                       {"EDrone", &InvokeEnemies::EDrone},
                       {"EV", &InvokeEnemies::EV},
                       {"ED", &InvokeEnemies::ED}});
}
