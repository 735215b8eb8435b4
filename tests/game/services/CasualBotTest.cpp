// The casual bot wins the first levels within a person's limits: it turns to a soldier no sooner
// than its reaction time after he shows on screen, and the view never turns faster than a thumb.
#include <cmath>
#include <glm/geometric.hpp>
#include <map>
#include <string>

#include "../GameFixture.h"
#include "engine/render/Camera.h"
#include "game/player/AnimationHandler.h"
#include "game/services/AutoPlayer.h"
#include "game/services/HumanLimits.h"

namespace {

class CasualBotTest : public GameFixture {};

TEST_F(CasualBotTest, WinsTheFirstLevelsReactingLateAndTurningNoFasterThanAThumb) {
  for (const int level : {1, 2, 3}) {
    SCOPED_TRACE("level " + std::to_string(level));
    GamePlayScript& gc = playLevel({.level = level});
    AutoPlayer& bot = AutoPlayer::install(e(), AutoPlayer::Goal::Casual, level, level);
    const HumanLimits* limits = bot.humanLimits();
    ASSERT_NE(limits, nullptr);
    std::map<const sl::Object*, double> firstSeen;  // when each soldier came on screen
    const sl::Object* engagedWith = nullptr;
    double now = 0, fastest = 0, fastestAllowed = 0;
    glm::vec3 lastForward{0.0f};
    long frames = 0;
    int reactions = 0;
    while (!gc.ended() && frames < 60L * 60 * 5) {
      e().step();
      ++frames;
      const double dt = e().time().unscaledDeltaTime();
      now += dt;
      sl::Camera* cam = sl::Camera::main(e());
      if (!cam) continue;
      const glm::vec2 screen = cam->screenSize();
      for (sl::Object* soldier : e().findAllWithTag(tags::EnemyBody)) {
        // Where a person looks for him: the head and the chest.
        const sl::Object* head = soldier->findDescendant("Head Hitbox");
        const bool seen =
            (head && head->activeInHierarchy() && limits->visible(e(), *cam, screen, *soldier, head->position())) ||
            limits->visible(e(), *cam, screen, *soldier, soldier->position() + glm::vec3(0, 1.0f, 0));
        if (seen) firstSeen.try_emplace(soldier, now);
      }
      // The first frame of each new fight: the soldier has been on screen for the reaction time.
      if (limits->engaged() && limits->fighting() != engagedWith) {
        engagedWith = limits->fighting();
        if (auto it = firstSeen.find(engagedWith); it != firstSeen.end()) {
          EXPECT_GE(now - it->second, HumanLimits::kReactionSeconds - 1.5 * dt);
          ++reactions;
        }
      }
      // The thumb's speed, outside the cover moves (which turn the body, not the view), the
      // vehicle's intro and the bullet camera.
      const glm::vec3 forward = cam->object().forward();
      if (e().time().timeScale() < 1.0f) {
        lastForward = glm::vec3(0.0f);
        continue;
      }
      const sl::Object* player = e().findWithTag(tags::Player);
      const auto* cover = player ? player->getComponent<AnimationHandler>() : nullptr;
      if (glm::length(lastForward) > 0.5f && !(cover && cover->moving()) && dt > 0) {
        const double turn = std::acos(std::clamp(glm::dot(forward, lastForward), -1.0f, 1.0f)) / dt;
        const double focal = screen.y * 0.5 / std::tan(glm::radians(cam->fieldOfView) * 0.5);
        const double allowed = HumanLimits::kLookSpeedScreens * 2.0 * std::atan(screen.x * 0.5 / focal);
        if (turn / allowed > fastest / std::max(fastestAllowed, 1e-9)) {
          fastest = turn;
          fastestAllowed = allowed;
        }
      }
      lastForward = forward;
    }
    EXPECT_TRUE(gc.completed()) << "after " << frames << " frames";
    EXPECT_GT(reactions, 0);
    // The view trails the thumb a little (the look's smoothing), never by much.
    EXPECT_LE(fastest, fastestAllowed * 1.25) << "turned at " << fastest << " rad/s";
    TearDown();
    SetUp();
  }
}

}  // namespace
