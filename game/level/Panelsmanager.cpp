// Entering a death state fails the level two seconds of game time later.
#include "game/level/Panelsmanager.h"

#include "game/level/GamePlayScript.h"

void Panelsmanager::onStateEnter(sl::Animator&, const sl::StateInfo&) {
  if (GamePlayScript* gc = GamePlayScript::Instance()) gc->InvokeFail();
}
