// The gallery's on-foot sets: the grenade, the fight, the enemy machines, the player and the
// store's weapons.
#include <string>
#include <vector>

#include "content/enemies/Grenade.h"
#include "content/player/WeaponModels.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/enemies/DroneSys.h"
#include "game/enemies/VehicleAI.h"
#include "game/player/PlayerMovement.h"
#include "tests/game/enemies/MachineFixture.h"
#include "tests/game/player/PlayerFixture.h"
#include "tools/gallery/Gallery.h"

namespace gallery {
namespace {

// The warning ring round a hiding player, and the blast as that player sees it.
class GrenadeSet : public Pictures<PlayerFixture> {
  // Seconds of game time, or as many frames' worth once a failed level has frozen it.
  void run(double seconds) {
    const double until = e().time().time() + seconds;
    for (int frame = 0; frame < static_cast<int>(seconds * 60) + 2 && e().time().time() < until - 1e-6; ++frame)
      e().step();
  }
  void pictures() override {
    startLevel({.enemies = 0});
    player->getComponent<PlayerMovement>()->PlayerHealth = 1e6f;  // the view stays put for the pictures
    e().instantiate(content::grenadeTemplate(), player->position());
    run(1.52);  // just after a beep: the ring at its brightest
    shot("grenade-warning");
    run(content::kGrenadeFuse - 1.52 + 0.12);
    shot("grenade-blast");
    run(0.5);
    shot("grenade-blast-late");
    run(1.5);
    shot("grenade-scorch");
  }
};

// Soldiers in cover and shooting with their laser sights, the bullet camera in flight and the
// completion panel after the slow-motion kill.
class FightSet : public Pictures<PlayerFixture> {
  void pictures() override {
    startLevel({.enemies = 0});
    auto* movement = player->getComponent<PlayerMovement>();
    movement->PlayerHealth = 100000;  // survives the wait for the picture
    // Three soldiers in the street: two risen to shoot with their lasers, one crouched in cover.
    std::vector<sl::Object*> soldiers;
    for (const glm::vec3 at : {glm::vec3(1.5f, 0, -13), glm::vec3(-3.5f, 0, -19), glm::vec3(4.5f, 0, -24)})
      soldiers.push_back(placeSoldier(at));
    for (size_t i = 0; i < soldiers.size(); ++i) {
      auto* a = soldiers[i]->getComponent<sl::Animator>();
      a->setInteger(params::State, 0);
      a->setBool(i == 1 ? params::Cover : params::IsShootingEnemy, true);
    }
    EnemyBehavior::IsPlayerFiring = true;
    aim();
    lookAt(chestOf(soldiers[1]));
    for (int frame = 0; frame < 60 * 3; ++frame) {
      e().step();
      if (frame > 60 && soldiers[0]->getComponent<EnemyBehavior>()->isFiringAtTheMoment) break;
    }
    shot("enemy-cover-and-fire");

    // Down to the last soldier: the shot at it flies behind the bullet camera.
    for (size_t i = 1; i < soldiers.size(); ++i) e().destroy(soldiers[i]);
    GamePlayScript::EnemiesRemainig = 1;
    e().runSeconds(0.1);
    lookAt(chestOf(soldiers[0]));
    tap("Fire");
    // The HUD goes a twentieth of a second of game time in, which at the slow scale is seconds.
    for (int frame = 0; frame < 200; ++frame) e().step();
    shot("enemy-bullet-camera");
    GamePlayScript& gc = *GamePlayScript::Instance();
    for (int frame = 0; frame < 60 * 60 && !gc.completed(); ++frame) e().step();
    if (!reached(gc.completed(), "the level's completion")) return;
    for (int frame = 0; frame < 90; ++frame) e().step();
    shot("enemy-level-complete");
  }
};

// The enemy vehicle and the drone in a level's fight.
class MachinesSet : public Pictures<MachineFixture> {
  void pictures() override {
    startOnFoot(6);                 // the forest edge, which both join
    movement->PlayerHealth = 1e6f;  // the view stays put for the pictures
    aim();
    // Until both are out and the vehicle has stopped to fire.
    sl::Object* vehicle = nullptr;
    sl::Object* drone = nullptr;
    secondsUntil(
        [&] {
          vehicle = e().findWithTag(tags::EnemyVehicle);
          drone = e().findWithTag(tags::Drone);
          return vehicle && drone && vehicle->getComponent<VehicleAI>()->firing();
        },
        40);
    if (!reached(vehicle && drone, "the enemy vehicle and the drone joining")) return;
    lookAt(vehicle->position() + glm::vec3(0, 1.2f, 0));
    e().runSeconds(0.3);
    shot("enemy-vehicle");
    lookAt(drone->position());
    e().runSeconds(0.3);
    shot("enemy-drone");
  }
};

// The on-foot player: hiding, aiming the rifle, a soldier hit with its health display, and the
// sniper rifle hidden and zoomed in its scope.
class PlayerSet : public Pictures<PlayerFixture> {
  void pictures() override {
    startLevel();
    shot("player-hiding");

    aim();
    e().runSeconds(0.5);
    shot("player-aiming-rifle");

    sl::Object* soldier = placeSoldier({1.5f, 0, -14});
    lookAt(chestOf(soldier));
    press("Fire");
    e().runSeconds(0.3);
    release("Fire");
    e().runSeconds(0.1);
    shot("player-soldier-hit");

    tap("Aim");
    tap("Switch");
    e().runSeconds(1.2);
    shot("player-sniper-hiding");
    aim();
    // Drag the zoom to the near end.
    const glm::vec2 from = centreOf("Zoom");
    in().pressTouch(3, from);
    e().step();
    in().moveTouch(3, from + glm::vec2(200, 0));
    e().step();
    in().releaseTouch(3, from + glm::vec2(200, 0));
    e().runSeconds(0.6);
    lookAt(headOf(soldier));
    e().runSeconds(0.3);
    shot("player-sniper-scope");
  }
};

// Every store model side by side: rifles on the left, sniper rifles on the right.
class WeaponsSet : public Pictures<PlayerFixture> {
  void pictures() override {
    e().createObject("Sun")->addComponent<sl::Light>();
    sl::Object* cam = e().createObject("Camera");
    cam->setTag(tags::MainCamera);
    auto* camera = cam->addComponent<sl::Camera>();
    camera->fieldOfView = 40;
    camera->clearFlags = sl::Camera::ClearFlags::SolidColor;
    camera->backgroundColor = {0.55f, 0.6f, 0.65f, 1};
    cam->setPosition({0, 0, 3.4f});
    for (int i = 0; i < content::kRifleModelCount; ++i) {
      sl::Object* holder = e().createObject("Rifle Holder");
      holder->setPosition({-1.25f, 0.9f - 0.3f * static_cast<float>(i), -0.5f});
      holder->setEulerAngles({0, 90, 0});
      content::buildRifleModel(e(), holder, i);
    }
    for (int i = 0; i < content::kSniperModelCount; ++i) {
      sl::Object* holder = e().createObject("Sniper Holder");
      holder->setPosition({0.05f, 0.9f - 0.33f * static_cast<float>(i), -0.5f});
      holder->setEulerAngles({0, 90, 0});
      content::buildSniperModel(e(), holder, i);
    }
    e().step();
    shot("player-weapon-gallery");
  }
};

template <class S>
bool take(const std::string& dir) {
  S set;
  return set.take(dir);
}

}  // namespace

const std::vector<Set>& footSets() {
  static const std::vector<Set> sets = {
      {"grenade", "level 1: the grenade's warning ring, its blast and its scorch mark", take<GrenadeSet>},
      {"fight", "level 1: soldiers in cover and firing, the bullet camera, the completion panel", take<FightSet>},
      {"machines", "level 6: the enemy vehicle and the drone", take<MachinesSet>},
      {"player", "level 1: hiding, aiming, a soldier hit, the sniper rifle and its scope", take<PlayerSet>},
      {"weapons", "every rifle and sniper rifle the store sells", take<WeaponsSet>},
  };
  return sets;
}

}  // namespace gallery
