// The on-foot player's weapons: every physics step it marks what the player aims at, runs the
// firing cadence and magazine of the weapon in use, ejects casings and resolves each shot with a
// hitscan ray from the muzzle toward the look point (scenery effects and bullet holes, pushes on
// loose blocks, civilians; a shot at an enemy goes to the enemy, which takes its damage and dies).
// The shot that hits the last soldier goes to the bullet camera instead. It also shows the
// ammunition counter and removes enemy bullets that reach the player.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"

namespace sl {
class Animator;
class Collider;
class ParticleSystem;
struct RaycastHit;
namespace ui {
class Text;
}
}  // namespace sl

class StatesManager;

class HandleShooting : public sl::Component {
 private:
  sl::Ref<StatesManager> states;

 public:
  sl::Ref<sl::Animator> weaponAnim;
  float fireRate = 0.1f;

 private:
  float timer = 0;

 public:
  sl::Ref<sl::Object> bulletSpawnPoint;
  std::array<sl::Template, 3> smokePArticle;
  std::vector<sl::Ref<sl::Object>> muzzle;
  sl::Template casingPrefab;
  sl::Ref<sl::Object> caseSpawn;
  sl::Template bullet;
  sl::Template bulletS;
  float muzzleVelocity = 200;
  std::array<int, 2> curBullets{30, 1};
  sl::Template bulletHole;
  static std::string selectedGun;
  sl::Ref<sl::Object> CrossHair;

 private:
  bool shoot = false;
  bool emptyGun = false;

 public:
  static bool isSniperEmpty;

 private:
  bool isSlowMo = false;

 public:
  static bool isSlowMoTrue;
  static bool EndSlowMobullet;
  bool finishSlowMo = false;

 private:
  sl::Ref<sl::Object> HealthCanvasTemp;

 public:
  sl::Ref<sl::Animator> SpriteShot;
  sl::Ref<sl::ParticleSystem> flashSlowMotion;
  sl::Ref<sl::ui::Text> BulletsText;

 private:
  float sniperDifficulties = 1;
  float rifleDifficulties = 1;

 public:
  // Where the shot at the last soldier goes: the bullet camera installs its start here. The shot
  // itself deals no damage; without a bullet camera installed it does nothing at all.
  static void (*startBulletCamera)(HandleShooting& shooter, const sl::RaycastHit& hit);

  void awake() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onTriggerEnter(sl::Collider& other) override;
  bool callOperation(std::string_view name) override;
  std::string_view typeName() const override { return "HandleShooting"; }

  // The damage divisors worked out at creation; for tests and the store's power display.
  float sniperDivisor() const { return sniperDifficulties; }
  float rifleDivisor() const { return rifleDifficulties; }
  // The health display shown because the player aims at its owner, if any.
  sl::Object* markedHealthDisplay() const { return HealthCanvasTemp.get(); }

  // The divisors for a stored model index at difficulty D.
  static float sniperDivisorFor(int modelIndex, float difficulty);
  static float rifleDivisorFor(int modelIndex, float difficulty);

 private:
  void RaycastShoot();
  // The bullet camera: its start (installed in startBulletCamera) and the certain kill one
  // second of game time after the shot.
  static void beginBulletCamera(HandleShooting& shooter, const sl::RaycastHit& hit);
  sl::Routine lastBullet(sl::Ref<sl::Object> obj, std::string name);
  void levelComplete();
  void stopSlowMotion();
  void destroySlowMotion();

  void markTarget();
  void fireRifle(float dt);
  void fireSniper(float dt);
  void ejectCasing();
  // The target rows: the struck target takes the shot; true when it did.
  bool hitTarget(const sl::RaycastHit& hit);
  void setCrosshairColor(const glm::vec4& color);
  void runCrosshairSelection(int index);

  sl::Ref<sl::Object> loggedMark_;
};
