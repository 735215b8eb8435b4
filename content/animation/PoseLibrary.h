// Procedural pose clips for the humanoid rig: a soldier idling, walking, running, crouching behind
// cover, aiming and firing with the rifle at the shoulder, reloading, throwing, rolling, and three
// deaths that end lying on the ground. Every clip keeps the body on the ground (y = 0 of the
// character) and carries the length, looping and ground speed it was made for.
#pragma once

#include <memory>

#include "engine/animation/PoseClip.h"

namespace content {

class PoseLibrary {
 public:
  // Standing at ease, rifle held low; breathing. Loops, 3 s.
  static std::shared_ptr<const sl::PoseClip> idle();
  // Walking with the rifle held low. Loops, 1.1 s per two steps, 1.4 m/s forward.
  static std::shared_ptr<const sl::PoseClip> walk();
  // Running with the rifle across the chest. Loops, 0.7 s per two steps, 3.6 m/s forward.
  static std::shared_ptr<const sl::PoseClip> run();
  // Kneeling on the right knee behind cover, rifle held close. Loops, 3 s.
  static std::shared_ptr<const sl::PoseClip> crouch();
  // Standing, rifle at the right shoulder, left hand on the handguard. Loops, 2 s.
  static std::shared_ptr<const sl::PoseClip> aim();
  // The aim pose with one shot's recoil per loop. Loops, 0.15 s.
  static std::shared_ptr<const sl::PoseClip> fire();
  // Rifle lowered, magazine out, a fresh one from the belt, charging handle. 2.2 s.
  static std::shared_ptr<const sl::PoseClip> reload();
  // Wind-up behind the head and an overarm throw of the right hand. 1.3 s.
  static std::shared_ptr<const sl::PoseClip> throwGrenade();
  // A forward roll from running into the kneeling cover pose. 1 s, 2 m/s forward.
  static std::shared_ptr<const sl::PoseClip> roll();
  // Deaths: falling onto the back, onto the face, onto the right side. 1.4 s, then lying still.
  static std::shared_ptr<const sl::PoseClip> deathBackward();
  static std::shared_ptr<const sl::PoseClip> deathForward();
  static std::shared_ptr<const sl::PoseClip> deathSide();
};

}  // namespace content
