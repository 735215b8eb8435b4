// Shows one crosshair widget of the scene at a time: the plain crosshair (index 0) or the
// sniper scope (index 1). Aiming, reloading and switching set `index` and run the selection.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class Crosshair;

class CrosshairManager : public sl::Component {
 public:
  int index = 0;
  sl::Ref<Crosshair> activeCrosshair;
  std::vector<sl::Ref<Crosshair>> crosshairs;
  static sl::Ref<CrosshairManager> instace;

  static CrosshairManager* GetInstance() { return instace.get(); }
  void DefineCrosshairByIndex(int findIndex);
  void DefineCrosshairByName(std::string_view name);

  void awake() override;
  // The selection: hides every widget, then shows the one at `index`. Other components run it
  // again after changing `index`.
  void start() override;
  std::string_view typeName() const override { return "CrosshairManager"; }
};
