// The object templates of the player's shots: impact effects (dust on scenery, blood on
// soldiers, sparks on containers), the bullet-hole decal, the spent casing and the tracer.
// Each cleans up after itself.
#pragma once

#include <string>

#include "engine/core/Layers.h"
#include "engine/core/Template.h"

namespace content {

// Layers of the player's rig: the player's own (the look and the shots pass through it) and the
// shot debris (casings, tracers), which never touches the player.
inline constexpr int kPlayerLayer = 8;
inline constexpr int kDebrisLayer = 9;
// What the default rays see, less the player's rig and the shot debris: the world around them.
inline constexpr sl::LayerMask kWorldOnlyMask =
    sl::layers::defaultRaycast & ~sl::layers::bit(kPlayerLayer) & ~sl::layers::bit(kDebrisLayer);
// Names the two layers and keeps debris off the player and off itself.
void defineShotLayers(sl::Engine& engine);

const sl::Template& impactDustTemplate();
const sl::Template& impactBloodTemplate();
const sl::Template& impactSparksTemplate();
const sl::Template& bulletHoleTemplate();
const sl::Template& casingTemplate();
const sl::Template& tracerTemplate();
// The tracer's glowing streak on a new object on the debris layer, trailing behind it (+Z)
// as it flies along -Z; what moves it is up to the caller.
sl::Object* tracerStreak(sl::Engine& engine, const std::string& name);

}  // namespace content
