// A reload trigger for binding: starts the reload animation unless one is running. Magazines
// are refilled by InputManager::ReloadWeapon, not here.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace sl {
class Animator;
}

class StatesManager;

class HandleAnimation : public sl::Component {
 public:
  sl::Ref<sl::Animator> anim;
  sl::Ref<StatesManager> states;

  void StartReloading();

  void start() override;
  bool callOperation(std::string_view name) override;
  std::string_view typeName() const override { return "HandleAnimation"; }
};
