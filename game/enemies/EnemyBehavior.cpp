// The enemy soldier's hit points and health display.
#include "game/enemies/EnemyBehavior.h"

#include <cmath>
#include <cstdio>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

bool EnemyBehavior::IsPlayerFiring = false;

void EnemyBehavior::findHealthDisplay() {
  sl::ui::Canvas* canvas = nullptr;
  for (const auto& child : object().children())
    if ((canvas = child->getComponentInChildren<sl::ui::Canvas>(true))) break;
  if (!canvas) return;
  healthCanvas = canvas->object().child(0);
  if (!healthCanvas) return;
  if (sl::Object* barHolder = healthCanvas->child(0))
    if (sl::Object* bar = barHolder->child(0)) EnemyHealthBar = bar->getComponent<sl::ui::Image>();
  EnemyFloatingHealth = healthCanvas->child(1);
}

void EnemyBehavior::start() {
  isDead = false;
  findHealthDisplay();
}

void EnemyBehavior::update() {
  if (Health < 0) {
    // A kill that overshoots: the soldier lies still where it fell. A kill that lands on exactly
    // 0 leaves the soldier to its killer's bookkeeping.
    isDead = true;
    Health = 0;
    if (auto* capsule = getComponent<sl::CapsuleCollider>()) capsule->setEnabled(false);
    if (auto* body = getComponent<sl::PhysicsBody>()) body->setConstraints(sl::BodyConstraints::FreezeAll);
  }
  if (EnemyHealthBar && EnemyHealthBar->fillAmount() != Health / 100.0f) {
    EnemyHealthBar->setFillAmount(Health / 100.0f);
    if (EnemyFloatingHealth)
      if (auto* text = EnemyFloatingHealth->getComponent<sl::ui::Text>()) {
        char number[32];
        std::snprintf(number, sizeof number, "%.0f", static_cast<double>(Health));
        text->text = number;
      }
  }
}
