// The gallery's feedback sets: the damage wedges and the grenade arrow, soldiers risen to fire
// at night, the bullet camera's hold on the impact and the fall, and renders of the feedback
// sounds (the ambient beds, the confirmations and the stings).
#include <iostream>
#include <string>
#include <vector>

#include "content/audio/FeedbackSounds.h"
#include "content/effects/BulletCameraShot.h"
#include "content/enemies/Grenade.h"
#include "engine/render/Camera.h"
#include "game/player/PlayerMovement.h"
#include "tests/game/player/PlayerFixture.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/WavWriter.h"

namespace gallery {
namespace {

// Hit from the left and from behind on the right, with a grenade landed behind the player.
class ThreatSet : public Pictures<PlayerFixture> {
  void pictures() override {
    startLevel({.enemies = 0});
    auto* movement = player->getComponent<PlayerMovement>();
    aim();
    const sl::Object& cam = sl::Camera::main(e())->object();
    glm::vec3 f = cam.forward();
    f.y = 0;
    f = glm::normalize(f);
    const glm::vec3 r = glm::cross(f, glm::vec3(0, 1, 0));
    movement->reportHit(cam.position() + f * 10.0f - r * 20.0f);
    e().step();
    movement->reportHit(cam.position() - f * 10.0f + r * 6.0f);
    glm::vec3 at = cam.position() - f * 4.0f - r * 2.0f;
    at.y = 0.1f;
    e().instantiate(content::grenadeTemplate(), at, glm::quat(1, 0, 0, 0));
    e().runSeconds(0.3);
    shot("feedback-damage-and-grenade");
  }
};

// Two soldiers risen to fire down the night street, outlined by their rim light.
class NightSet : public Pictures<PlayerFixture> {
  void pictures() override {
    content::LevelRequest request;
    request.level = 1;
    request.mode = 1;
    request.enemies = 0;
    request.sky = 3;
    playLevel(request);
    findPlayerParts();
    e().runSeconds(1.0);
    player->getComponent<PlayerMovement>()->PlayerHealth = 100000;
    std::vector<sl::Object*> soldiers;
    for (const glm::vec3 at : {glm::vec3(2.5f, 0, -22), glm::vec3(-4.0f, 0, -34)}) soldiers.push_back(placeSoldier(at));
    for (sl::Object* s : soldiers) {
      auto* a = s->getComponent<sl::Animator>();
      a->setInteger(params::State, 0);
      a->setBool(params::IsShootingEnemy, true);
    }
    EnemyBehavior::IsPlayerFiring = true;
    aim();
    lookAt(chestOf(soldiers[0]) + glm::vec3(-3, 0, 0));
    for (int frame = 0; frame < 60 * 3; ++frame) {
      e().step();
      if (frame > 60 && soldiers[0]->getComponent<EnemyBehavior>()->isFiringAtTheMoment) break;
    }
    shot("feedback-night-soldiers");
  }
};

// The last kill: the bullet in flight, the strike with its blood, and the fall in slow motion.
class ImpactSet : public Pictures<PlayerFixture> {
  void pictures() override {
    startLevel({.enemies = 0});
    player->getComponent<PlayerMovement>()->PlayerHealth = 100000;
    sl::Object* soldier = placeSoldier({2.0f, 0, -30});
    GamePlayScript::EnemiesRemainig = 1;
    aim();
    lookAt(chestOf(soldier));
    tap("Fire");
    for (int frame = 0; frame < 60 * 60; ++frame) {
      e().step();
      if (frame == 300) shot("feedback-bullet-in-flight");
      if (!e().findComponents<content::ImpactHold>().empty()) break;
    }
    if (!reached(!e().findComponents<content::ImpactHold>().empty(), "the bullet striking while followed")) return;
    e().runSeconds(0.3);
    shot("feedback-bullet-impact");
    e().runSeconds(1.4);
    shot("feedback-bullet-fall");
  }
};

template <class S>
bool take(const std::string& dir) {
  S set;
  return set.take(dir);
}

bool takeFeedbackSounds(const std::string& dir) {
  return sl::WavWriter::writeAll(dir,
                                 {"ambient-wind", "ambient-fire", "ambient-city", "ambient-night", "hit-confirm",
                                  "kill-confirm", "sting-complete", "sting-fail"},
                                 [](const std::string& name) { return content::feedbackSound(name); });
}

}  // namespace

const std::vector<Set>& feedbackSets() {
  static const std::vector<Set> sets = {
      {"threats", "level 1: the damage wedges toward two shooters and the arrow to a grenade behind", take<ThreatSet>},
      {"night", "level 1 at night: two soldiers risen to fire, outlined", take<NightSet>},
      {"impact", "level 1: the bullet camera in flight, on the impact and on the fall", take<ImpactSet>},
      {"feedback-sounds", "the ambient beds, the hit and kill confirmations and the stings, as WAV",
       takeFeedbackSounds},
  };
  return sets;
}

}  // namespace gallery
