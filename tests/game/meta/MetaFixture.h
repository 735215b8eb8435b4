// The menu screens with the objects that persist for the run: a first run's store, the energy
// countdowns, the ad network stand-ins.
#pragma once

#include "../GameFixture.h"
#include "engine/services/AdNetworks.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/meta/MainMenu.h"
#include "game/meta/missionStatus.h"
#include "game/meta/spinReward.h"

class MetaFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    MainMenu::isCash = MainMenu::isGold = MainMenu::isEnergy = false;
    spinReward::energyTime = spinReward::RewardTime = 0;
  }
  // A control of the screen, or of the ad placeholders drawn over every screen.
  sl::Object* control(std::string_view name) override {
    if (sl::Object* o = GameFixture::control(name)) return o;
    return e().find(name);
  }
  // A countdown far from its end, so no energy point comes during the test.
  void holdRegeneration() { store().setInt(prefkeys::energyTimer, 100); }
  // Loads a scene and lets it run its first frame.
  void open(int sceneIndex) {
    e().loadSceneNow(sceneIndex);
    e().step();
  }
  void seconds(float s) { e().runFrames(static_cast<int>(s * 60.0f + 0.5f)); }
  sl::AdNetworks& ads() { return sl::AdNetworks::of(e()); }
  int stored(std::string_view key) { return store().getInt(key); }
  // Presses and lifts a finger on the control.
  void tapControl(std::string_view name) {
    press(name);
    e().step();
    release(name);
    e().step();
  }
  bool shown(std::string_view name) {
    sl::Object* o = control(name);
    return o && o->activeInHierarchy();
  }
};
