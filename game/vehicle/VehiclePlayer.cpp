// The vehicle's health check and health bar.
#include "game/vehicle/VehiclePlayer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "game/level/GamePlayScript.h"

void VehiclePlayer::update() {
  // The controller keeps the first outcome, so calling it every frame fails the level once.
  if (PlayerHealth <= 0)
    if (GamePlayScript* gc = GamePlayScript::Instance()) gc->Levelfail();
  if (!health) return;
  const float target = PlayerHealth / 100.0f;
  const float fill = health->fillAmount();
  if (fill >= target) {
    // The bar only ever drains toward the health.
    const float k = std::clamp(2.0f * engine().time().deltaTime(), 0.0f, 1.0f);
    health->setFillAmount(fill + (target - fill) * k);
  } else if (sl::Object* effects = object().child(1)) {
    if (sl::Object* mark = effects->child(3)) mark->setActive(true);
  }
}
