// The single-instance step shared by the objects that persist across scene loads: the first
// instance registers itself and survives loads; a later copy removes its own object at creation.
#pragma once

#include "engine/core/Engine.h"

template <class T>
bool claimSingleInstance(T* self, sl::Ref<T>& registered) {
  if (registered && registered.get() != self) {
    self->engine().destroy(&self->object());
    return false;
  }
  registered = self;
  self->engine().dontDestroyOnLoad(&self->object());
  return true;
}
