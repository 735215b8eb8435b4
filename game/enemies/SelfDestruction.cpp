// Timed self-destruction in game time.
#include "game/enemies/SelfDestruction.h"

#include "engine/core/Engine.h"

void SelfDestruction::start() {
  invoke("Dest", DestroyAfter);
  if (object().name().find("indicator") != std::string::npos) {
    // The piece at child 2 stays where it is when the indicator goes.
    if (sl::Object* keep = object().child(2)) keep->setParent(nullptr, true);
    invoke("explosive", DestroyAfter - 1);
  }
}

void SelfDestruction::Dest() { engine().destroy(&object()); }

void SelfDestruction::explosive() {
  if (sl::Object* blast = object().child(1)) blast->setActive(true);
}

bool SelfDestruction::callOperation(std::string_view name) {
  return sl::dispatch(this, name, {{"Dest", &SelfDestruction::Dest}, {"explosive", &SelfDestruction::explosive}});
}
