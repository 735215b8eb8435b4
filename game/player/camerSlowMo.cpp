// The bullet camera's animation end.
#include "game/player/camerSlowMo.h"

#include "game/player/bulletRotation.h"

// Passes the end of the camera's animation on to the latest bullet, or does nothing if that bullet
// is already destroyed.
void camerSlowMo::stop() {
  if (bulletRotation::insctance) bulletRotation::insctance->AnimationFunction();
}

bool camerSlowMo::callOperation(std::string_view name) {
  return sl::dispatch(this, name, {{"stop", &camerSlowMo::stop}}) || sl::Component::callOperation(name);
}
